// SPDX-License-Identifier: MIT
#include "picture/PictureMenu.h"

#include <memory>
#include <new>
#include <optional>

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QKeySequence>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "export/PdfPage.h"

namespace {

// One filter a format, in the order of FigureFormat; the first is the default.
// In the user's language, asked each time: the translator is installed after start.
QStringList filters() {
    return {
        PictureMenu::tr("PNG image (*.png)"),
        PictureMenu::tr("SVG drawing (*.svg)"),
        PictureMenu::tr("PDF document (*.pdf)"),
    };
}

// The filter's extension without its dot: "png" of "PNG image (*.png)".
QString suffixOf(const QString& filter) {
    const qsizetype at = filter.indexOf(QLatin1String("(*."));
    return at < 0 ? QStringLiteral("png") : filter.mid(at + 3).chopped(1);
}

// The name as saved: its own extension where it names a format, else the filter's added.
QString withExtension(const QString& path, const QString& filter) {
    if (formatOfName(path)) return path;
    return path + u'.' + suffixOf(filter);
}

QString filterOf(FigureFormat format) {
    return filters().at(static_cast<qsizetype>(format));
}

// Where a desktop program saves a picture first: the user's Pictures folder
// where there is one, else the home folder; never the working folder, which
// from a desktop's menu is the home folder and from a clone the clone.
QString firstFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

constexpr auto kFirstName = "figure.png";

// Qt's CUPS engine hands the job these options, names and values in turn;
// its print dialog sets them under the same key.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
constexpr auto kPostScriptConverter = "pdftops-renderer";

// Whether the job's options already say how CUPS makes its PostScript.
bool namesConverter(const QStringList& options) {
    for (qsizetype name = 0; name < options.size(); name += 2) {
        if (options.at(name) == QLatin1String(kPostScriptConverter)) return true;
    }
    return false;
}

// A virtual PDF printer takes PostScript, and the converter CUPS uses by
// default turns the figure's embedded font into bitmaps: the file written
// holds no text, and its labels cannot be searched or copied. Poppler's
// cairo converter keeps the glyphs as a font named glyph by glyph, which the
// printer's PDF maps back to text. Other printers keep CUPS's own choice.
void keepTextOnPdfPrinter(QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::NativeFormat) return;
    if (!QPrinterInfo(printer).makeAndModel().contains(QLatin1String("PDF"), Qt::CaseInsensitive)) {
        return;
    }
    QPrintEngine* engine = printer.printEngine();
    QStringList options = engine->property(kCupsOptions).toStringList();
    if (namesConverter(options)) return;
    options << QLatin1String(kPostScriptConverter) << QStringLiteral("pdftocairo");
    engine->setProperty(kCupsOptions, options);
}

// The PDF a print to a file left there, with spaces in its text map as a
// saved PDF has them; false where it could not be read or written again.
// Its length does not change, so it is written over itself.
[[nodiscard]] bool withSpacesInPrintedFile(const QPrinter& printer) {
    if (printer.outputFileName().isEmpty()) return true;
    QFile file(printer.outputFileName());
    if (!file.open(QIODevice::ReadWrite)) return false;
    const QByteArray written = file.readAll();
    const QByteArray mended = withSpacesInTextMap(written);
    if (mended == written) return true;
    return file.seek(0) && file.write(mended) == mended.size() && file.flush();
}

// The Save As dialog, which takes the extension of the filter it is left
// at, however that filter was chosen, for a name typed without one.
class SaveDialog final : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;

    void accept() override {
        setDefaultSuffix(suffixOf(selectedNameFilter()));
        QFileDialog::accept();
    }
};

}  // namespace

PictureMenu::PictureMenu(QWidget& picture, const FigureSource& source)
    : picture_(&picture),
      source_(&source),
      copy_(tr("Copy")),
      saveAs_(tr("Save As…")),
      print_(tr("Print…")),
      menu_(&picture),
      menuKey_(QKeySequence(Qt::SHIFT | Qt::Key_F10), &picture),
      lastFilter_(filters().front()) {
    copy_.setShortcut(QKeySequence::Copy);
    saveAs_.setShortcut(QKeySequence::Save);
    print_.setShortcut(QKeySequence::Print);
    // Anywhere in the window, whichever control has the focus.
    for (QAction* action : {&copy_, &saveAs_, &print_}) {
        action->setShortcutContext(Qt::WindowShortcut);
        picture.addAction(action);
        menu_.addAction(action);
    }
    connect(&copy_, &QAction::triggered, this, &PictureMenu::copy);
    connect(&saveAs_, &QAction::triggered, this, &PictureMenu::saveAs);
    connect(&print_, &QAction::triggered, this, &PictureMenu::print);

    // The right button and the Menu key ask for it; Shift+F10 is the other key for it.
    picture.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&picture, &QWidget::customContextMenuRequested, this,
            qOverload<QPoint>(&PictureMenu::popUp));
    menuKey_.setContext(Qt::WidgetShortcut);
    connect(&menuKey_, &QShortcut::activated, this, [this] {
        popUp(picture_->rect().center(), Opened::FromKeyboard);
    });
    // The Menu key comes as a context menu event of the keyboard's.
    picture.installEventFilter(this);
}

bool PictureMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picture_ && event->type() == QEvent::ContextMenu) {
        const auto reason = static_cast<QContextMenuEvent*>(event)->reason();
        nextOpened_ =
            reason == QContextMenuEvent::Keyboard ? Opened::FromKeyboard : Opened::ByMouse;
    }
    return QObject::eventFilter(watched, event);
}

void PictureMenu::popUp(QPoint at) {
    popUp(at, nextOpened_);
    nextOpened_ = Opened::ByMouse;
}

void PictureMenu::popUp(QPoint at, Opened opened) {
    menu_.popup(picture_->mapToGlobal(at));
    // From the keyboard the first item stands highlighted, so that it is heard
    // and Return takes it, as menus opened so do.
    if (opened == Opened::FromKeyboard) menu_.setActiveAction(&copy_);
}

namespace {

// The image as a PNG, or nothing where it could not be made: no image (past
// the size a picture keeps, or refused) or no memory to encode it.
QByteArray pngOf(const QImage& image) {
    if (image.isNull()) return {};
    QByteArray png;
    try {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (!writer.write(image)) return {};
    } catch (const std::bad_alloc&) {
        return {};
    }
    return png;
}

}  // namespace

void PictureMenu::tell(const QString& text) const {
    if (room_ != nullptr) return room_->tell(text);
    QMessageBox::critical(picture_->window(), QStringLiteral("Form1"), text);
}

std::unique_ptr<QMimeData> PictureMenu::figureData(const Figure& figure) const {
    auto data = std::make_unique<QMimeData>();
    data->setText(QString::fromStdString(source_->description()));
    // Its resolution goes with it, for those who read it from the PNG; one
    // copy for both, which is null where its memory is refused.
    const QImage image =
        figure.image.isNull() ? QImage() : withResolution(figure.image, figure.look.ratio);
    // Encoded now rather than when a reader asks, so that a PNG that
    // cannot be made is said, not handed out empty.
    const QByteArray png = pngOf(image);
    if (png.isEmpty()) return data;
    data->setData(QStringLiteral("image/png"), png);
    data->setImageData(image);
    // As vectors too, for the editors and office suites that take them;
    // with the image only, which a short memory leaves out whole.
    const std::string svg = svgDocument(figure.calls, figure.look);
    data->setData(QStringLiteral("image/svg+xml"),
                  QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    return data;
}

void PictureMenu::copy() {
    bool imageCopied = false;
    try {
        std::unique_ptr<QMimeData> data = figureData(source_->figure());
        imageCopied = data->hasFormat(QStringLiteral("image/png"));
        // The clipboard owns it from here.
        QGuiApplication::clipboard()->setMimeData(data.release());
    } catch (const std::bad_alloc&) {
        tell(tr("The picture could not be copied: there is no memory for it."));
        return;
    }
    if (!imageCopied) {
        tell(
            tr("The picture could not be copied as an image: there is no memory for it. Its "
               "words were copied."));
    }
}

std::optional<QString> PictureMenu::dragFile(const Figure& figure) {
    if (!dragFolder_) {
        dragFolder_ = std::make_unique<QTemporaryDir>(
            QDir(QDir::tempPath()).filePath(QStringLiteral("plotform-drag-XXXXXX")));
    }
    if (!dragFolder_->isValid()) return std::nullopt;
    const QString file = dragFolder_->filePath(QLatin1String(kFirstName));
    if (saveFigure(file, FigureFormat::Png, figure)) return std::nullopt;
    return file;
}

void PictureMenu::drag() {
    try {
        const Figure figure = source_->figure();
        std::unique_ptr<QMimeData> data = figureData(figure);
        // For file managers: a file of the picture, made for this drag.
        if (data->hasFormat(QStringLiteral("image/png"))) {
            if (const std::optional<QString> file = dragFile(figure)) {
                data->setUrls({QUrl::fromLocalFile(*file)});
            }
        }
        // Qt deletes the drag once it is over.
        auto* dragged = new QDrag(picture_);
        dragged->setMimeData(data.release());
        if (!figure.image.isNull()) {
            constexpr int kThumbnailSide = 96;
            dragged->setPixmap(QPixmap::fromImage(figure.image.scaled(
                kThumbnailSide, kThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
            dragged->setHotSpot(QPoint(kThumbnailSide / 2, kThumbnailSide / 2));
        }
        dragged->exec(Qt::CopyAction);
    } catch (const std::bad_alloc&) {
        tell(tr("The picture could not be dragged: there is no memory for it."));
    }
}

void PictureMenu::saveAs() {
    if (room_ != nullptr && !room_->roomForDialog()) {
        tell(tr("The Save As dialog could not be opened: there is no memory for it."));
        return;
    }
    // Looked up at the first Save As, not at start: the folder may be made meanwhile.
    if (lastPath_.isEmpty()) lastPath_ = QDir(firstFolder()).filePath(QLatin1String(kFirstName));
    QString file = lastPath_;
    QString filter = lastFilter_;
    do {
        const std::optional<QString> chosen = askForFile(file, filter);
        if (!chosen) return;
        file = withExtension(*chosen, filter);
        // Not to be replaced: the dialog again, at the name it would have written.
    } while (!mayReplace(file));
    const QString saved = saveTo(file);
    if (saved.isEmpty()) return;
    // The next dialog offers the file written, in its own format, whichever filter was chosen.
    lastPath_ = saved;
    lastFilter_ = filterOf(*formatOfName(saved));
}

std::optional<QString> PictureMenu::askForFile(const QString& file, QString& filter) {
    SaveDialog dialog(picture_->window(), tr("Save As"), QString(),
                      filters().join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog asks nothing itself: it would ask about the name typed,
    // before the filter's extension is added, not about the file written.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The filter first: chosen after the name, it would put its extension on the name.
    dialog.selectNameFilter(filter);
    dialog.setDirectory(QFileInfo(file).absolutePath());
    dialog.selectFile(file);
    // A name typed without an extension comes back with the filter's, so
    // that the dialog hands on and records the name of the file written.
    dialog.setDefaultSuffix(suffixOf(filter));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& chosen) {
        dialog.setDefaultSuffix(suffixOf(chosen));
    });
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    filter = dialog.selectedNameFilter();
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
    return chosen.front();
}

bool PictureMenu::mayReplace(const QString& file) {
    // Only a plain file is asked about: anything else at the name the save
    // refuses, and says why.
    const QFileInfo standing(file);
    if (standing.isSymLink() || !standing.isFile()) return true;
    QMessageBox question(
        QMessageBox::Warning, QStringLiteral("Form1"),
        tr("“%1” already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(file)),
        QMessageBox::Yes | QMessageBox::No, picture_->window());
    question.setDefaultButton(QMessageBox::No);
    question.exec();
    return question.clickedButton() == question.button(QMessageBox::Yes);
}

void PictureMenu::print() {
    if (room_ != nullptr && !room_->roomForDialog()) {
        tell(tr("The Print dialog could not be opened: there is no memory for it."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(picture_->window()->windowTitle());
    QPrintDialog dialog(&printer, picture_->window());
    dialog.setWindowTitle(tr("Print"));
    // The one choice of the figure's own: its real size, or the page's.
    QWidget figureTab;
    figureTab.setWindowTitle(tr("Figure"));
    QCheckBox fit(tr("&Fit to the page"), &figureTab);
    auto* column = new QVBoxLayout(&figureTab);
    column->addWidget(&fit);
    column->addStretch();
    dialog.setOptionTabs({&figureTab});
    if (dialog.exec() != QDialog::Accepted) return;
    if (!printOn(printer, fit.isChecked() ? PrintSize::FitToPage : PrintSize::Real)) {
        tell(tr("The picture could not be printed."));
    }
}

bool PictureMenu::printOn(QPrinter& printer, PrintSize size) {
    keepTextOnPdfPrinter(printer);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const Figure figure = source_->figure();
    const QRectF printable(QPointF(), printer.pageRect(QPrinter::DevicePixel).size());
    printFigure(painter, printedRect(figure.look.area, printable, printer.resolution(), size),
                figure.calls, figure.look);
    return painter.end() && withSpacesInPrintedFile(printer);
}

QString PictureMenu::saveTo(const QString& path, const QString& filter) {
    QString file = withExtension(path, filter.isEmpty() ? filters().front() : filter);
    const std::optional<QString> failure = saveFigure(file, *formatOfName(file), source_->figure());
    if (!failure) return file;
    QMessageBox::critical(
        picture_->window(), QStringLiteral("Form1"),
        tr("“%1” could not be saved: %2.").arg(QDir::toNativeSeparators(file), *failure));
    return {};
}
