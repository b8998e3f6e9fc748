<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>Copyright (c) 2026 plotform developers
License: MIT.
</source>
        <translation>Авторские права (c) 2026 разработчики plotform
Лицензия: MIT.
</translation>
    </message>
    <message>
        <source>cannot write: %1</source>
        <translation>не удалось записать: %1</translation>
    </message>
    <message>
        <source>Usage: plotform [QT-OPTION]...
Opens the window Form1. Each press of its button "Построить" ("Plot")
draws the cubic y = -x^3 and the unit circle and marks where they cross.

  -h, --help  show this help and exit
  --version   show the version and exit

Qt's own options work as in every Qt program, among them -display DISPLAY,
-platform NAME, -qwindowgeometry +X+Y and -style STYLE.

Keys: Space, Return or Enter press the focused button; Tab moves the focus;
Ctrl+C copies the figure and Ctrl+S saves it (PNG, SVG or PDF), as the
picture's menu does (right click, the Menu key or Shift+F10);
Ctrl+Q or Ctrl+W closes the window.
See plotform(1).
</source>
        <translation>Использование: plotform [ПАРАМЕТР-QT]...
Открывает окно Form1. Каждое нажатие его кнопки «Построить» строит
кубическую параболу y = -x^3 и единичную окружность и отмечает точки
их пересечения.

  -h, --help  показать эту справку и выйти
  --version   показать версию и выйти

Работают и обычные параметры любой программы на Qt, среди них
-display ДИСПЛЕЙ, -platform ИМЯ, -qwindowgeometry +X+Y и -style СТИЛЬ.

Клавиши: пробел, Return или Enter нажимают кнопку в фокусе; Tab переводит
фокус; Ctrl+C копирует рисунок, Ctrl+S сохраняет его (PNG, SVG или PDF),
как и меню рисунка (правая кнопка мыши, клавиша Menu или Shift+F10);
Ctrl+Q или Ctrl+W закрывает окно.
Подробнее: plotform(1).
</translation>
    </message>
    <message>
        <source>unknown argument %1 (see plotform --help)</source>
        <translation>неизвестный аргумент %1 (см. plotform --help)</translation>
    </message>
</context>
<context>
    <name>DisplayGuard</name>
    <message>
        <source>no Wayland compositor at %1</source>
        <translation>нет композитора Wayland по адресу %1</translation>
    </message>
    <message>
        <source>no Wayland compositor: XDG_RUNTIME_DIR is not set</source>
        <translation>нет композитора Wayland: переменная XDG_RUNTIME_DIR не задана</translation>
    </message>
    <message>
        <source>no X server: DISPLAY is not set</source>
        <translation>нет X-сервера: переменная DISPLAY не задана</translation>
    </message>
    <message>
        <source>no X server at %1</source>
        <translation>нет X-сервера по адресу %1</translation>
    </message>
    <message>
        <source>there is no platform plugin &quot;%1&quot;</source>
        <translation>нет модуля платформы &quot;%1&quot;</translation>
    </message>
    <message>
        <source>cannot open a display: out of memory</source>
        <translation>не удаётся открыть дисплей: не хватает памяти</translation>
    </message>
    <message>
        <source>cannot show the window: the %1 platform has no screen</source>
        <translation>не удаётся показать окно: у платформы %1 нет экрана</translation>
    </message>
    <message>
        <source>cannot show the window on the %1 platform</source>
        <translation>не удаётся показать окно на платформе %1</translation>
    </message>
    <message>
        <source>cannot open a display: no windowing system could start</source>
        <translation>не удаётся открыть дисплей: не запустилась ни одна оконная система</translation>
    </message>
    <message>
        <source>cannot open a display: %1</source>
        <translation>не удаётся открыть дисплей: %1</translation>
    </message>
</context>
<context>
    <name>DisplayLoss</name>
    <message>
        <source>cannot go on: the connection to the X server at %1 broke</source>
        <translation>не удаётся продолжить работу: прервалось соединение с X-сервером по адресу %1</translation>
    </message>
    <message>
        <source>cannot go on: the connection to an X server broke</source>
        <translation>не удаётся продолжить работу: прервалось соединение с X-сервером</translation>
    </message>
    <message>
        <source>cannot go on: the connection to the Wayland compositor at %1 broke</source>
        <translation>не удаётся продолжить работу: прервалось соединение с композитором Wayland по адресу %1</translation>
    </message>
    <message>
        <source>cannot go on: the connection to the %1 platform broke</source>
        <translation>не удаётся продолжить работу: прервалось соединение с платформой %1</translation>
    </message>
    <message>
        <source>cannot go on: out of memory; the connection to the X server at %1 broke</source>
        <translation>не удаётся продолжить работу: не хватает памяти; прервалось соединение с X-сервером по адресу %1</translation>
    </message>
    <message>
        <source>cannot go on: out of memory; the connection to an X server broke</source>
        <translation>не удаётся продолжить работу: не хватает памяти; прервалось соединение с X-сервером</translation>
    </message>
    <message>
        <source>cannot go on: out of memory; the connection to the Wayland compositor at %1 broke</source>
        <translation>не удаётся продолжить работу: не хватает памяти; прервалось соединение с композитором Wayland по адресу %1</translation>
    </message>
    <message>
        <source>cannot go on: out of memory; the connection to the %1 platform broke</source>
        <translation>не удаётся продолжить работу: не хватает памяти; прервалось соединение с платформой %1</translation>
    </message>
</context>
<context>
    <name>FigureCurves</name>
    <message>
        <source>Cubic y = minus x cubed</source>
        <translation>Кубическая парабола y = минус x в кубе</translation>
    </message>
    <message>
        <source>the cubic</source>
        <translation>кубическая парабола</translation>
    </message>
    <message>
        <source>Unit circle x squared + y squared = 1</source>
        <translation>Единичная окружность x в квадрате + y в квадрате = 1</translation>
    </message>
    <message>
        <source>the circle</source>
        <translation>окружность</translation>
    </message>
</context>
<context>
    <name>FigureDescription</name>
    <message>
        <source>The picture is blank.</source>
        <translation>Рисунок пуст.</translation>
    </message>
    <message>
        <source>coordinates</source>
        <translation>координаты</translation>
    </message>
    <message>
        <source>a crossing</source>
        <translation>пересечение</translation>
    </message>
    <message numerus="yes">
        <source>%n crossing(s)</source>
        <translation><numerusform>%n пересечение</numerusform><numerusform>%n пересечения</numerusform><numerusform>%n пересечений</numerusform></translation>
    </message>
    <message>
        <source>a circle</source>
        <translation>окружность</translation>
    </message>
    <message numerus="yes">
        <source>%n circle(s)</source>
        <translation><numerusform>%n окружность</numerusform><numerusform>%n окружности</numerusform><numerusform>%n окружностей</numerusform></translation>
    </message>
    <message>
        <source>a line</source>
        <translation>отрезок</translation>
    </message>
    <message numerus="yes">
        <source>%n line(s)</source>
        <translation><numerusform>%n отрезок</numerusform><numerusform>%n отрезка</numerusform><numerusform>%n отрезков</numerusform></translation>
    </message>
    <message>
        <source>a text</source>
        <translation>надпись</translation>
    </message>
    <message numerus="yes">
        <source>%n text(s)</source>
        <translation><numerusform>%n надпись</numerusform><numerusform>%n надписи</numerusform><numerusform>%n надписей</numerusform></translation>
    </message>
    <message>
        <source>.</source>
        <extracomment>The decimal mark of the numbers the description writes (not of those the figure prints).</extracomment>
        <translation>,</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 и %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>A point of the figure, x then y.</extracomment>
        <translation>x %1, y %2</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <extracomment>A range of values: "from -3 to 3" when it follows "from".</extracomment>
        <translation>от %1 до %2</translation>
    </message>
    <message>
        <source>Line from %1 to %2.</source>
        <translation>Отрезок от точки %1 до точки %2.</translation>
    </message>
    <message>
        <source>Coordinates, x from %1, y from %2.</source>
        <translation>Координаты x %1, y %2.</translation>
    </message>
    <message>
        <source>the %1 axis</source>
        <translation>ось %1</translation>
    </message>
    <message>
        <source>%1 axis from %2.</source>
        <translation>Ось %1 %2.</translation>
    </message>
    <message numerus="yes">
        <source>%1, %n point(s), x from %2.</source>
        <translation><numerusform>%1, %n точка, x %2.</numerusform><numerusform>%1, %n точки, x %2.</numerusform><numerusform>%1, %n точек, x %2.</numerusform></translation>
    </message>
    <message>
        <source>points</source>
        <translation>точки</translation>
    </message>
    <message numerus="yes">
        <source>%n point(s) on no named curve.</source>
        <translation><numerusform>%n точка вне названных кривых.</numerusform><numerusform>%n точки вне названных кривых.</numerusform><numerusform>%n точек вне названных кривых.</numerusform></translation>
    </message>
    <message>
        <source>Text.</source>
        <translation>Надпись.</translation>
    </message>
    <message>
        <source>Text, printed %1.</source>
        <translation>Надпись, напечатано %1.</translation>
    </message>
    <message>
        <source>Text at %1.</source>
        <translation>Надпись в точке %1.</translation>
    </message>
    <message>
        <source>Text at %1, printed %2.</source>
        <translation>Надпись в точке %1, напечатано %2.</translation>
    </message>
    <message numerus="yes">
        <source>%n tick(s) on the %1 axis.</source>
        <translation><numerusform>На оси %1 %n деление.</numerusform><numerusform>На оси %1 %n деления.</numerusform><numerusform>На оси %1 %n делений.</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n tick(s) on the %1 axis, labelled %2.</source>
        <translation><numerusform>На оси %1 %n деление с подписью %2.</numerusform><numerusform>На оси %1 %n деления с подписями %2.</numerusform><numerusform>На оси %1 %n делений с подписями %2.</numerusform></translation>
    </message>
    <message>
        <source>Labels on the %1 axis.</source>
        <translation>Подписи на оси %1.</translation>
    </message>
    <message>
        <source>Labels on the %1 axis, %2.</source>
        <translation>Подписи на оси %1, %2.</translation>
    </message>
    <message>
        <source>ticks and labels on the %1 axis</source>
        <translation>деления и подписи на оси %1</translation>
    </message>
    <message>
        <source>Crossing of %1, marked at %2 with a dot and a circle.</source>
        <translation>Пересекаются %1, отмечено точкой и кружком в точке %2.</translation>
    </message>
    <message>
        <source>Crossing of %1, marked at %2 with a dot and a circle, printed %3.</source>
        <translation>Пересекаются %1, отмечено точкой и кружком в точке %2, напечатано %3.</translation>
    </message>
    <message>
        <source>Circle of radius %1 around %2.</source>
        <translation>Окружность радиуса %1 с центром в точке %2.</translation>
    </message>
    <message>
        <source>Circle of radius %1 around %2, printed %3.</source>
        <translation>Окружность радиуса %1 с центром в точке %2, напечатано %3.</translation>
    </message>
    <message numerus="yes">
        <source>Hatching, %n vertical stroke(s), x from %1.</source>
        <translation><numerusform>Штриховка из %n вертикального штриха, x %1.</numerusform><numerusform>Штриховка из %n вертикальных штрихов, x %1.</numerusform><numerusform>Штриховка из %n вертикальных штрихов, x %1.</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>Hatching between %1, %n vertical stroke(s), x from %2.</source>
        <translation><numerusform>Кривые %1 соединены штриховкой из %n вертикального штриха, x %2.</numerusform><numerusform>Кривые %1 соединены штриховкой из %n вертикальных штрихов, x %2.</numerusform><numerusform>Кривые %1 соединены штриховкой из %n вертикальных штрихов, x %2.</numerusform></translation>
    </message>
    <message>
        <source>the hatching</source>
        <translation>штриховка</translation>
    </message>
    <message>
        <source>The picture shows %1, a line each in its text.</source>
        <translation>На рисунке %1, каждая часть отдельной строкой в тексте рисунка.</translation>
    </message>
</context>
<context>
    <name>FigureFile</name>
    <message>
        <source>there is no memory for the image</source>
        <translation>не хватает памяти для изображения</translation>
    </message>
    <message>
        <source>the PDF could not be started</source>
        <translation>не удалось начать PDF</translation>
    </message>
    <message>
        <source>the PDF could not be finished</source>
        <translation>не удалось завершить PDF</translation>
    </message>
    <message>
        <source>unknown format</source>
        <translation>неизвестный формат</translation>
    </message>
</context>
<context>
    <name>FileReplacement</name>
    <message>
        <source>the name is a symbolic link, which a save does not follow</source>
        <translation>это имя символьной ссылки, а по ссылкам сохранение не идёт</translation>
    </message>
    <message>
        <source>the name is a named pipe, not a file</source>
        <translation>это имя именованного канала, а не файла</translation>
    </message>
    <message>
        <source>the name is a device, not a file</source>
        <translation>это имя устройства, а не файла</translation>
    </message>
    <message>
        <source>the name is a socket, not a file</source>
        <translation>это имя сокета, а не файла</translation>
    </message>
    <message>
        <source>the name is not a plain file</source>
        <translation>это имя не обычного файла</translation>
    </message>
</context>
<context>
    <name>OutOfMemory</name>
    <message>
        <source>cannot go on: out of memory</source>
        <translation>не удаётся продолжить работу: не хватает памяти</translation>
    </message>
    <message>
        <source>cannot start: out of memory</source>
        <translation>не удаётся запустить программу: не хватает памяти</translation>
    </message>
    <message>
        <source>cannot start: a thread could not be started: out of memory</source>
        <translation>не удаётся запустить программу: не удалось запустить поток: не хватает памяти</translation>
    </message>
    <message>
        <source>cannot show the window: out of memory</source>
        <translation>не удаётся показать окно: не хватает памяти</translation>
    </message>
</context>
<context>
    <name>PictureMenu</name>
    <message>
        <source>PNG image (*.png)</source>
        <translation>Изображение PNG (*.png)</translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation>Рисунок SVG (*.svg)</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>Документ PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Save As…</source>
        <translation>Сохранить как…</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>“%1” could not be saved: %2.</source>
        <translation>Не удалось сохранить «%1»: %2.</translation>
    </message>
    <message>
        <source>The picture could not be copied: there is no memory for it.</source>
        <translation>Не удалось скопировать рисунок: не хватает памяти.</translation>
    </message>
    <message>
        <source>The picture could not be copied as an image: there is no memory for it. Its words were copied.</source>
        <translation>Не удалось скопировать рисунок как изображение: не хватает памяти. Скопировано его текстовое описание.</translation>
    </message>
    <message>
        <source>The Save As dialog could not be opened: there is no memory for it.</source>
        <translation>Не удалось открыть окно «Сохранить как»: не хватает памяти.</translation>
    </message>
    <message>
        <source>“%1” already exists.
Do you want to replace it?</source>
        <translation>«%1» уже существует.
Заменить его?</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Печать…</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Figure</source>
        <translation>Рисунок</translation>
    </message>
    <message>
        <source>&amp;Fit to the page</source>
        <translation>&amp;Во всю страницу</translation>
    </message>
    <message>
        <source>The Print dialog could not be opened: there is no memory for it.</source>
        <translation>Не удалось открыть окно печати: для него нет памяти.</translation>
    </message>
    <message>
        <source>The picture could not be printed.</source>
        <translation>Не удалось напечатать рисунок.</translation>
    </message>
    <message>
        <source>The picture could not be dragged: there is no memory for it.</source>
        <translation>Не удалось перетащить рисунок: для этого нет памяти.</translation>
    </message>
</context>
<context>
    <name>PlotForm</name>
    <message>
        <source>Draws the figure of the cubic, the unit circle, their crossings and the hatching between them.</source>
        <translation>Строит график кубической параболы и единичной окружности, отмечает точки их пересечения и штрихует область между ними.</translation>
    </message>
    <message>
        <source>cannot show the window: no memory for its image of %1 by %2 pixels</source>
        <translation>не удаётся показать окно: не хватает памяти для его изображения размером %1 × %2 пикс.</translation>
    </message>
</context>
<context>
    <name>PressFailure</name>
    <message>
        <source>Arithmetic fault: invalid operation.</source>
        <translation>Арифметическая ошибка: недопустимая операция.</translation>
    </message>
    <message>
        <source>Arithmetic fault: division by zero.</source>
        <translation>Арифметическая ошибка: деление на ноль.</translation>
    </message>
    <message>
        <source>Arithmetic fault: overflow.</source>
        <translation>Арифметическая ошибка: переполнение.</translation>
    </message>
    <message>
        <source>The operation %1 failed on %2: it could not get the memory it needs.</source>
        <translation>Операция %1 не выполнена на %2: не хватило памяти.</translation>
    </message>
    <message>
        <source>The operation %1 failed on %2.</source>
        <translation>Операция %1 не выполнена на %2.</translation>
    </message>
</context>
<context>
    <name>PressNotice</name>
    <message>
        <source>at x = %1, y = %2</source>
        <translation>икс %1, игрек %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 и %2</translation>
    </message>
    <message>
        <source>Figure drawn.</source>
        <translation>Рисунок построен.</translation>
    </message>
    <message>
        <source>The same figure was drawn again.</source>
        <translation>Тот же рисунок построен ещё раз.</translation>
    </message>
    <message numerus="yes">
        <source>Figure drawn, the curves crossing %1.</source>
        <translation><numerusform>Рисунок построен. Кривые пересекаются в точке %1.</numerusform><numerusform>Рисунок построен. Кривые пересекаются в точках %1.</numerusform><numerusform>Рисунок построен. Кривые пересекаются в точках %1.</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>The same figure again, the curves crossing %1.</source>
        <translation><numerusform>Тот же рисунок. Кривые пересекаются в той же точке %1.</numerusform><numerusform>Тот же рисунок. Кривые пересекаются в тех же точках %1.</numerusform><numerusform>Тот же рисунок. Кривые пересекаются в тех же точках %1.</numerusform></translation>
    </message>
    <message>
        <source>digits</source>
        <comment>How the notice says numbers: digits, or Russian words (ru)</comment>
        <translation>ru</translation>
    </message>
</context>
<context>
    <name>ScaleSettings</name>
    <message>
        <source>the X resource %1</source>
        <translation>ресурс X %1</translation>
    </message>
    <message>
        <source>a scale factor must be a number from %1 to %2</source>
        <translation>коэффициент масштабирования должен быть числом от %1 до %2</translation>
    </message>
    <message>
        <source>a scale factor must be a number from %1 to %2, one a screen</source>
        <translation>коэффициент масштабирования каждого экрана должен быть числом от %1 до %2</translation>
    </message>
    <message>
        <source>a font resolution must be a number of dots per inch from %1 to %2</source>
        <translation>разрешение шрифта должно быть числом точек на дюйм от %1 до %2</translation>
    </message>
    <message>
        <source>with %1 the window would be scaled past %2</source>
        <translation>при %1 окно было бы увеличено более чем в %2 раза</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2</source>
        <translation>%1 нельзя использовать: %2</translation>
    </message>
</context>
<context>
    <name>SmallScale</name>
    <message>
        <source>%1 by %2</source>
        <translation>%1 × %2</translation>
    </message>
    <message>
        <source>%1 with %2</source>
        <translation>%1 и %2</translation>
    </message>
    <message>
        <source>a font resolution of %1 dots per inch</source>
        <translation>разрешении шрифта %1 dpi</translation>
    </message>
    <message>
        <source>%1 would make the form %2 of its size, below %3, the smallest it can be read at; it is shown at %4 of its size</source>
        <translation>при %1 форма уменьшилась бы до %2 своего размера, меньше %3 — наименьшего, при котором её можно прочесть; она показана в %4 своего размера</translation>
    </message>
    <message>
        <source>the window would be %1 pixels, larger than the %2 the screen has free for it; it is shown at %3, the smallest its form can be read at</source>
        <translation>окно было бы размером %1 пикс., больше свободной для него области экрана %2; оно показано размером %3 — наименьшим, при котором его форму можно прочесть</translation>
    </message>
    <message>
        <source>the window would be %1 pixels, larger than the %2 the screen has free for it; it is shown at %3</source>
        <translation>окно было бы размером %1 пикс., больше свободной для него области экрана %2; оно показано размером %3</translation>
    </message>
</context>
<context>
    <name>StartupLimit</name>
    <message>
        <source>cannot open a display: no answer from the X server at %1 in %2 s</source>
        <translation>не удаётся открыть дисплей: X-сервер по адресу %1 не ответил за %2 с</translation>
    </message>
    <message>
        <source>cannot open a display: no answer from an X server in %1 s</source>
        <translation>не удаётся открыть дисплей: X-сервер не ответил за %1 с</translation>
    </message>
    <message>
        <source>cannot open a display: no answer from the Wayland compositor at %1 in %2 s</source>
        <translation>не удаётся открыть дисплей: композитор Wayland по адресу %1 не ответил за %2 с</translation>
    </message>
    <message>
        <source>cannot open a display: no answer from the %1 platform in %2 s</source>
        <translation>не удаётся открыть дисплей: платформа %1 не ответила за %2 с</translation>
    </message>
    <message>
        <source>cannot show the window: the X server at %1 did not show it in %2 s</source>
        <translation>не удаётся показать окно: X-сервер по адресу %1 не показал его за %2 с</translation>
    </message>
    <message>
        <source>cannot show the window: an X server did not show it in %1 s</source>
        <translation>не удаётся показать окно: X-сервер не показал его за %1 с</translation>
    </message>
    <message>
        <source>cannot show the window: the Wayland compositor at %1 did not show it in %2 s</source>
        <translation>не удаётся показать окно: композитор Wayland по адресу %1 не показал его за %2 с</translation>
    </message>
    <message>
        <source>cannot show the window: the %1 platform did not show it in %2 s</source>
        <translation>не удаётся показать окно: платформа %1 не показала его за %2 с</translation>
    </message>
    <message>
        <source>cannot start: out of memory; the start did not finish in %1 s</source>
        <translation>не удаётся запустить программу: не хватает памяти; запуск не завершился за %1 с</translation>
    </message>
</context>
<context>
    <name>plot-render</name>
    <message>
        <source>--scale %1: not a positive number</source>
        <translation>--scale %1: не положительное число</translation>
    </message>
    <message>
        <source>--scale %1: the image would be wider than %2 pixels</source>
        <translation>--scale %1: изображение было бы шире %2 пикселей</translation>
    </message>
    <message>
        <source>--scale needs a ratio</source>
        <translation>после --scale нужен масштаб</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>неизвестный параметр %1</translation>
    </message>
    <message>
        <source>one output file is needed (see --help)</source>
        <translation>нужен ровно один выходной файл (см. --help)</translation>
    </message>
    <message>
        <source>%1: unknown file type; the name must end in .png, .svg or .pdf</source>
        <translation>%1: неизвестный тип файла; имя должно оканчиваться на .png, .svg или .pdf</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>не удалось записать %1: %2</translation>
    </message>
    <message>
        <source>there is no memory for the image</source>
        <translation>не хватает памяти для изображения</translation>
    </message>
    <message>
        <source>Usage: plot-render [--scale R] FILE
Draws the figure of one press of plotform and writes it to FILE, without a
display. The extension of FILE gives the format: .png, .svg or .pdf.

  --scale R   device pixels to a dip in a PNG (default 1; 1.5 and other
              fractions too); SVG and PDF are drawn as vectors at any size
  -h, --help  show this help and exit
  --version   show the version and exit

Exit status: 0 when the file is written, 1 when the press or the write
failed, 2 for a bad option, an unknown extension or a ratio whose image
would be less than a pixel or more than 4096 pixels wide.
</source>
        <translation>Использование: plot-render [--scale R] ФАЙЛ
Строит рисунок одного нажатия кнопки plotform и записывает его в ФАЙЛ без
дисплея. Формат задаётся расширением ФАЙЛА: .png, .svg или .pdf.

  --scale R   пикселей устройства на dip в PNG (по умолчанию 1; можно и
              дробные, например 1.5); SVG и PDF рисуются векторами
  -h, --help  показать эту справку и выйти
  --version   показать версию и выйти

Код возврата: 0, если файл записан; 1, если не удалось нажатие или запись;
2 при неверном параметре, неизвестном расширении или масштабе, при котором
изображение было бы меньше пикселя или шире 4096 пикселей.
</translation>
    </message>
    <message>
        <source>--scale %1: the image would be less than a pixel wide</source>
        <translation>--scale %1: изображение было бы меньше пикселя</translation>
    </message>
    <message>
        <source>cannot write: %1</source>
        <translation>не удалось записать: %1</translation>
    </message>
</context>
<context>
    <name>WebPage</name>
    <message>
        <source>This browser computes %1 wrong. The figure depends on every bit of its arithmetic, so it is not drawn.</source>
        <translation>Этот браузер неверно вычисляет %1. Рисунок зависит от каждого бита вычислений, поэтому он не будет построен.</translation>
    </message>
    <message>
        <source>The figure cannot be drawn here: %1.</source>
        <translation>Построить рисунок здесь нельзя: %1.</translation>
    </message>
    <message>
        <source>there is no memory for the picture</source>
        <translation>не хватает памяти для рисунка</translation>
    </message>
    <message>
        <source>The picture could not be copied: the browser did not allow it.</source>
        <translation>Не удалось скопировать рисунок: браузер этого не разрешил.</translation>
    </message>
    <message>
        <source>The picture could not be saved: the browser did not allow it.</source>
        <translation>Не удалось сохранить рисунок: браузер этого не разрешил.</translation>
    </message>
    <message>
        <source>a subnormal product (2^-1060 / 2)</source>
        <translation>субнормальное произведение (2^-1060 / 2)</translation>
    </message>
    <message>
        <source>a division that rounds (1 / 3)</source>
        <translation>деление с округлением (1 / 3)</translation>
    </message>
    <message>
        <source>a sum that rounds (0.1 + 0.2)</source>
        <translation>сумму с округлением (0.1 + 0.2)</translation>
    </message>
    <message>
        <source>a square root (sqrt 2)</source>
        <translation>квадратный корень (sqrt 2)</translation>
    </message>
    <message>
        <source>a narrowing to float that rounds (0.564)</source>
        <translation>приведение к float с округлением (0.564)</translation>
    </message>
    <message>
        <source>the cube of a crossing's x (-0.826^3)</source>
        <translation>куб абсциссы пересечения (-0.826^3)</translation>
    </message>
</context>
</TS>
