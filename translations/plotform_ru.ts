<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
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
        <translation>(%1; %2)</translation>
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
        <translation>Координаты: x %1, y %2.</translation>
    </message>
    <message>
        <source>the %1 axis</source>
        <translation>ось %1</translation>
    </message>
    <message>
        <source>%1 axis from %2.</source>
        <translation>Ось %1: %2.</translation>
    </message>
    <message numerus="yes">
        <source>%1, %n point(s), x from %2.</source>
        <translation><numerusform>%1: %n точка, x %2.</numerusform><numerusform>%1: %n точки, x %2.</numerusform><numerusform>%1: %n точек, x %2.</numerusform></translation>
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
        <translation>Надпись: %1.</translation>
    </message>
    <message>
        <source>Text at %1.</source>
        <translation>Надпись в точке %1.</translation>
    </message>
    <message>
        <source>Text at %1, printed %2.</source>
        <translation>Надпись в точке %1: %2.</translation>
    </message>
    <message numerus="yes">
        <source>%n tick(s) on the %1 axis.</source>
        <translation><numerusform>На оси %1 %n деление.</numerusform><numerusform>На оси %1 %n деления.</numerusform><numerusform>На оси %1 %n делений.</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n tick(s) on the %1 axis, labelled %2.</source>
        <translation><numerusform>На оси %1 %n деление, подпись: %2.</numerusform><numerusform>На оси %1 %n деления, подписи: %2.</numerusform><numerusform>На оси %1 %n делений, подписи: %2.</numerusform></translation>
    </message>
    <message>
        <source>Labels on the %1 axis.</source>
        <translation>Подписи на оси %1.</translation>
    </message>
    <message>
        <source>Labels on the %1 axis, %2.</source>
        <translation>Подписи на оси %1: %2.</translation>
    </message>
    <message>
        <source>ticks and labels on the %1 axis</source>
        <translation>деления и подписи на оси %1</translation>
    </message>
    <message>
        <source>Crossing of %1, marked at %2 with a dot and a circle.</source>
        <translation>Пересечение (%1) отмечено в точке %2 точкой и кружком.</translation>
    </message>
    <message>
        <source>Crossing of %1, marked at %2 with a dot and a circle, printed %3.</source>
        <translation>Пересечение (%1) отмечено в точке %2 точкой и кружком, напечатано: %3.</translation>
    </message>
    <message>
        <source>Circle of radius %1 around %2.</source>
        <translation>Окружность радиуса %1 с центром в точке %2.</translation>
    </message>
    <message>
        <source>Circle of radius %1 around %2, printed %3.</source>
        <translation>Окружность радиуса %1 с центром в точке %2, напечатано: %3.</translation>
    </message>
    <message numerus="yes">
        <source>Hatching, %n vertical stroke(s), x from %1.</source>
        <translation><numerusform>Штриховка: %n вертикальный штрих, x %1.</numerusform><numerusform>Штриховка: %n вертикальных штриха, x %1.</numerusform><numerusform>Штриховка: %n вертикальных штрихов, x %1.</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>Hatching between %1, %n vertical stroke(s), x from %2.</source>
        <translation><numerusform>Штриховка между кривыми (%1): %n вертикальный штрих, x %2.</numerusform><numerusform>Штриховка между кривыми (%1): %n вертикальных штриха, x %2.</numerusform><numerusform>Штриховка между кривыми (%1): %n вертикальных штрихов, x %2.</numerusform></translation>
    </message>
    <message>
        <source>the hatching</source>
        <translation>штриховка</translation>
    </message>
    <message>
        <source>The picture shows %1, a line each in its text.</source>
        <translation>На рисунке: %1; в тексте рисунка каждому своя строка.</translation>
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
</context>
<context>
    <name>PlotForm</name>
    <message>
        <source>Draws the figure of the cubic, the unit circle, their crossings and the hatching between them.</source>
        <translation>Строит график кубической параболы и единичной окружности, отмечает точки их пересечения и штрихует область между ними.</translation>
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
        <translation>%1; %2</translation>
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
        <translation><numerusform>Рисунок построен. Кривые пересекаются в точке: %1.</numerusform><numerusform>Рисунок построен. Кривые пересекаются в точках: %1.</numerusform><numerusform>Рисунок построен. Кривые пересекаются в точках: %1.</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>The same figure again, the curves crossing %1.</source>
        <translation><numerusform>Тот же рисунок. Точка пересечения: %1.</numerusform><numerusform>Тот же рисунок. Точки пересечения: %1.</numerusform><numerusform>Тот же рисунок. Точки пересечения: %1.</numerusform></translation>
    </message>
    <message>
        <source>digits</source>
        <comment>How the notice says numbers: digits, or Russian words (ru)</comment>
        <translation>ru</translation>
    </message>
</context>
</TS>
