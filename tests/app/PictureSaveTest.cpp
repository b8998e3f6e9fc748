// SPDX-License-Identifier: MIT
// What leaves the window: Save As… writes the picture as it shows it (its
// pixels at its ratio, what a failed press drew, a dark theme's paper and
// ink), plot-render writes the same pixels, Copy puts the image and the
// words on the clipboard, and the menu opens from the keyboard. Offscreen
// screens at ratios 1, 1.5 and 2.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPalette>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/PlotForm.h"
#include "export/FigureFile.h"
#include "support/FailingSurface.h"
#include "support/FormTest.h"
#include "support/MessageBoxWatcher.h"

namespace {

// PlotForm with a failing surface in front of Picture1's own.
class FailingPlotForm final : public PlotForm {
  public:
    // The qualified call is needed: failing_ is not yet constructed here, and a plain
    // pictureSurface() would reach the override below and hand failing_ a reference to itself.
    // PlotForm is the base and so already complete, which lets its own surface be wrapped.
    explicit FailingPlotForm(FailingSurface::Rule rule)
        : failing_(PlotForm::pictureSurface(), rule) {}

  protected:
    Surface& pictureSurface() override { return failing_; }

  private:
    FailingSurface failing_;
};

// The conversion matters because QImage's == is false for images of different formats, whatever
// their pixels. A file that cannot be read gives a null image, which then differs from what the
// picture shows.
QImage readPng(const QString& path) {
    return QImage(path, "png").convertToFormat(QImage::Format_RGB32);
}

// Empty when the file cannot be opened, so a missing file fails the comparison that follows.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test gets its own directory and a form not yet shown, so a test can set a palette or choose
// a screen before the first frame. picture_ and com1_ are ready only after showOn.
class PictureSave : public FormTest {
  protected:
    // A fatal failure in SetUp keeps the test's body from running, so no test writes to a
    // directory that was not made.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    // The palette belongs to the application, not to the form, and would carry over into the next
    // test.
    void TearDown() override { QApplication::setPalette(QPalette()); }

    // The form is moved before it is shown, so that its first frame is already at the wanted
    // ratio. It is a parameter because one test shows a FailingPlotForm in place of form_.
    void showOn(PlotForm& form, double ratio) {
        moveToScreenAt(form, ratio);
        showForm(form);
        ASSERT_EQ(picture_->devicePixelRatioF(), ratio);
    }
    [[nodiscard]] QString path(const QString& name) const { return dir_.filePath(name); }
    [[nodiscard]] PictureMenu& menu() const { return picture_->menu(); }
    // In the same format as readPng gives, so that the two can be compared with ==.
    [[nodiscard]] QImage shown() const { return picture().convertToFormat(QImage::Format_RGB32); }

    QTemporaryDir dir_;
    PlotForm form_;
};

class AtRatio : public PictureSave, public testing::WithParamInterface<double> {};

TEST_P(AtRatio, PngIsTheBackingImageAndPlotRenderDrawsTheSame) {
    const double ratio = GetParam();
    showOn(form_, ratio);
    press();
    const QString saved = menu().saveTo(path(QStringLiteral("figure.png")));
    ASSERT_EQ(saved, path(QStringLiteral("figure.png")));
    const QImage read(saved, "png");
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), shown());
    // 96 dots to an inch of 0.0254 m is 3779.5 dots per metre, so 3780 is expected at ratio 1,
    // 5669 at 1.5 and 7559 at 2: the file has more pixels at a higher ratio but keeps its size in
    // inches.
    EXPECT_EQ(read.dotsPerMeterX(), std::lround(96.0 / 0.0254 * ratio));

    const QString rendered = path(QStringLiteral("rendered.png"));
    QProcess render;
    // A separate process given only the ratio, so it has to arrive at the same pixels without this
    // form, its screen or its palette.
    render.start(QStringLiteral(PLOTFORM_RENDER),
                 {QStringLiteral("--scale"), QString::number(ratio), rendered});
    // False also when the program could not be started, so the exit code is read only from a run
    // that ended.
    ASSERT_TRUE(render.waitForFinished(30000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    EXPECT_EQ(readPng(rendered), shown()) << "plot-render draws otherwise at ratio " << ratio;
}

TEST_P(AtRatio, CopyPutsTheImageInDevicePixelsTheDrawingAndTheWordsOnTheClipboard) {
    showOn(form_, GetParam());
    press();
    // From the button: the keys work anywhere in the window.
    com1_->setFocus();
    QTest::keyClick(com1_, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32),
              shown());
    EXPECT_EQ(data->text().toStdString(), picture_->description());
    // The same drawing as Save As writes to an SVG file.
    EXPECT_EQ(data->data(QStringLiteral("image/svg+xml")).toStdString(),
              svgDocument(picture_->drawing().calls(), picture_->figure().look));
}

INSTANTIATE_TEST_SUITE_P(Ratios, AtRatio, testing::Values(1.0, 1.5, 2.0),
                         [](const testing::TestParamInfo<double>& row) {
                             // Times ten because a test's name may hold only letters, digits and
                             // underscores: 1.5 becomes Ratio15.
                             return "Ratio" + std::to_string(std::lround(row.param * 10));
                         });

TEST_F(PictureSave, ABlankPictureCopiesABlankImageAndItsWords) {
    showOn(form_, 1.0);
    QTest::keyClick(picture_, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QImage image = qvariant_cast<QImage>(data->imageData());
    // Widget and image sizes agree only because the ratio is 1 here; the loop below relies on the
    // image not being empty.
    ASSERT_EQ(image.size(), picture_->size());
    const QColor paper = picture_->palette().color(QPalette::Base);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) ASSERT_EQ(image.pixelColor(x, y), paper);
    }
    EXPECT_EQ(data->text(), QStringLiteral("The picture is blank."));
}

TEST_F(PictureSave, AfterAFailedPressWhatWasDrawnIsSaved) {
    constexpr std::size_t kDrawn = 5000;
    FailingPlotForm form(FailingSurface::Rule{kDrawn + 1, std::nullopt, 0});
    showOn(form, 1.0);
    {
        MessageBoxWatcher watcher;
        press();
        ASSERT_EQ(watcher.seen().size(), 1u);
    }
    ASSERT_EQ(picture_->drawing().calls().size(), kDrawn);
    ASSERT_FALSE(menu().saveTo(path(QStringLiteral("part.png"))).isEmpty());
    EXPECT_EQ(readPng(path(QStringLiteral("part.png"))), shown());
    ASSERT_FALSE(menu().saveTo(path(QStringLiteral("part.svg"))).isEmpty());
    EXPECT_EQ(readAll(path(QStringLiteral("part.svg"))).toStdString(),
              svgDocument(picture_->drawing().calls(), picture_->figure().look));
}

TEST_F(PictureSave, ADarkThemeIsSavedInItsPaperAndInk) {
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(0x20, 0x22, 0x28));
    dark.setColor(QPalette::Text, QColor(0xe8, 0xe6, 0xe0));
    // Set before the form is shown, so the picture starts out in these colours and is not redrawn
    // into them.
    QApplication::setPalette(dark);
    showOn(form_, 1.0);
    press();
    ASSERT_FALSE(menu().saveTo(path(QStringLiteral("dark.png"))).isEmpty());
    ASSERT_FALSE(menu().saveTo(path(QStringLiteral("dark.svg"))).isEmpty());
    const QImage png = readPng(path(QStringLiteral("dark.png")));
    EXPECT_EQ(png, shown());
    EXPECT_EQ(png.pixelColor(0, 0), QColor(0x20, 0x22, 0x28));
    const QByteArray svg = readAll(path(QStringLiteral("dark.svg")));
    // The paper's 0x20, 0x22, 0x28 written as an SVG colour; the ink below follows from its three
    // numbers in the same way.
    EXPECT_TRUE(svg.contains("fill=\"#202228\"/>")) << "paper";
    EXPECT_TRUE(svg.contains("stroke=\"#e8e6e0\"")) << "ink";
}

TEST_F(PictureSave, TheNameOrTheFilterGivesTheFormat) {
    showOn(form_, 1.0);
    press();
    struct Case {
        const char* name;
        const char* filter;
        const char* saved;
        // The first bytes of the file, which show the format really written and not just the name
        // it was given.
        const char* magic;
    };
    const Case cases[] = {
        {"a.svg", "PNG image (*.png)", "a.svg", "<?xml"},
        {"b.PDF", "SVG drawing (*.svg)", "b.PDF", "%PDF-"},
        {"c", "PDF document (*.pdf)", "c.pdf", "%PDF-"},
        {"d.jpg", "PNG image (*.png)", "d.jpg.png", "\x89PNG"},
    };
    // A known suffix wins over the filter, in capitals too (b.PDF). Without a suffix the filter's
    // is added (c becomes c.pdf), and an unknown one is kept with the filter's after it (d.jpg
    // becomes d.jpg.png).
    for (const Case& c : cases) {
        const QString saved = menu().saveTo(path(QLatin1String(c.name)), QLatin1String(c.filter));
        EXPECT_EQ(saved, path(QLatin1String(c.saved)));
        EXPECT_TRUE(readAll(saved).startsWith(c.magic)) << c.name;
    }
}

TEST_F(PictureSave, AFailedSaveNamesTheFileAndTheReason) {
    showOn(form_, 1.0);
    press();
    // The directory "gone" is never made, so the file cannot be opened for writing.
    const QString missing = path(QStringLiteral("gone/figure.pdf"));
    MessageBoxWatcher watcher;
    EXPECT_TRUE(menu().saveTo(missing).isEmpty());
    ASSERT_EQ(watcher.seen().size(), 1u);
    const SeenBox& box = watcher.seen().front();
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_TRUE(box.text.contains(missing)) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("No such file or directory")))
        << box.text.toStdString();
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(PictureSave, CtrlSAsksForTheFileAndSavesThere) {
    showOn(form_, 1.0);
    press();
    const QString target = path(QStringLiteral("chosen.svg"));
    bool answered = false;
    // The dialog is modal: it is answered from the event loop it runs.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitFor([] {
            return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr;
        }));
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        dialog->selectFile(target);
        QMetaObject::invokeMethod(dialog, "accept");
        answered = true;
    });
    QTest::keyClick(com1_, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(answered);
    EXPECT_EQ(readAll(target).toStdString(),
              svgDocument(picture_->drawing().calls(), picture_->figure().look));
}

// A user at the Save As dialog: goes to `folder`, chooses `filter`, types
// `typed` and presses Return; answers each question with `answer`, and
// closes the dialog should it come back. Every message box's text is kept,
// and the name the dialog came back with.
class SaveAsUser {
  public:
    SaveAsUser(QString folder, QString typed, QString filter, QMessageBox::StandardButton answer)
        : folder_(std::move(folder)),
          typed_(std::move(typed)),
          filter_(std::move(filter)),
          answer_(answer) {
        constexpr int kPollMs = 5;
        timer_.setInterval(kPollMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            act();
        });
        timer_.start();
    }

    // What the dialog offered when it first came: its folder, name and filter.
    struct Offer {
        QString folder;
        QString name;
        QString filter;
    };

    [[nodiscard]] const QStringList& boxes() const { return boxes_; }
    [[nodiscard]] const QString& cameBackWith() const { return cameBackWith_; }
    [[nodiscard]] const Offer& offered() const { return offered_; }
    // The names the dialog handed on as chosen, as a platform's dialog records them.
    [[nodiscard]] const QStringList& selected() const { return selected_; }

  private:
    void act() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes_ << box->text();
            QAbstractButton* button = box->button(answer_);
            if (button == nullptr) button = box->button(QMessageBox::Ok);
            if (button != nullptr) {
                QTest::mouseClick(button, Qt::LeftButton);
            } else {
                box->reject();
            }
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            if (dialog != seen_) {
                seen_ = dialog;
                offered_ = {dialog->directory().absolutePath(), name->text(),
                            dialog->selectedNameFilter()};
                QObject::connect(dialog, &QFileDialog::fileSelected, [this](const QString& file) {
                    selected_ << file;
                });
            }
            if (typed_.isEmpty()) {
                cameBackWith_ = name->text();
                dialog->reject();
                return;
            }
            // A user types into the dialog once it has the focus.
            if (QApplication::activeWindow() != dialog) return;
            dialog->setDirectory(folder_);
            dialog->selectNameFilter(filter_);
            name->clear();
            QTest::keyClicks(name, std::exchange(typed_, QString()));
            // From a timer of its own: a question the dialog asks in its own
            // loop is then answered from this one, which Qt does not run
            // again while it waits inside it.
            QTimer::singleShot(0, name, [name] {
                QTest::keyClick(name, Qt::Key_Return);
            });
        }
    }

    QString folder_;
    QString typed_;
    QString filter_;
    QMessageBox::StandardButton answer_;
    QTimer timer_;
    QStringList boxes_;
    QString cameBackWith_;
    QPointer<QFileDialog> seen_;
    Offer offered_;
    QStringList selected_;
};

constexpr char kPngFilter[] = "PNG image (*.png)";
constexpr char kSvgFilter[] = "SVG drawing (*.svg)";
constexpr char kPdfFilter[] = "PDF document (*.pdf)";
constexpr char kEarlier[] = "an earlier file\n";

// One Save As… over a file already there.
struct OverwriteCase {
    const char* name;
    const char* existing;
    const char* typed;
    const char* filter;
    QMessageBox::StandardButton answer;
    // The file the question names; null where none is to be asked.
    const char* asked;
    // The file the picture is saved to; null where nothing is saved.
    const char* saved;
    // The magic of its format.
    const char* magic;
};

void PrintTo(const OverwriteCase& row, std::ostream* out) {
    *out << row.name;
}

class SaveAsOver : public PictureSave, public testing::WithParamInterface<OverwriteCase> {};

// The question is asked about the file the save would write, with its
// extension, once, and before anything is written.
TEST_P(SaveAsOver, AsksAboutTheFileItWouldWrite) {
    const OverwriteCase& row = GetParam();
    showOn(form_, 1.0);
    const QString existing = path(QLatin1String(row.existing));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(kEarlier), qint64{sizeof kEarlier - 1});
    }
    SaveAsUser user(dir_.path(), QLatin1String(row.typed), QLatin1String(row.filter), row.answer);
    QTest::keyClick(com1_, Qt::Key_S, Qt::ControlModifier);

    if (row.asked != nullptr) {
        ASSERT_EQ(user.boxes().size(), 1) << user.boxes().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(user.boxes().front().contains(path(QLatin1String(row.asked))))
            << "the question: " << user.boxes().front().toStdString();
        // Not to be replaced: the dialog is back, at the name it would have written.
        if (row.saved == nullptr) {
            EXPECT_EQ(user.cameBackWith(), QLatin1String(row.asked));
        }
    } else {
        EXPECT_TRUE(user.boxes().isEmpty())
            << "asked: " << user.boxes().join(QStringLiteral(" | ")).toStdString();
    }
    QStringList files{QLatin1String(row.existing)};
    if (row.saved != nullptr) {
        EXPECT_TRUE(readAll(path(QLatin1String(row.saved))).startsWith(row.magic)) << row.saved;
        files << QLatin1String(row.saved);
    }
    if (row.saved == nullptr || std::string_view(row.saved) != row.existing) {
        EXPECT_EQ(readAll(existing), kEarlier) << "the file there was written";
    }
    files.removeDuplicates();
    files.sort();
    EXPECT_EQ(QDir(dir_.path())
                  .entryList(QDir::Files | QDir::Hidden, QDir::Name)
                  .join(u' ')
                  .toStdString(),
              files.join(u' ').toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Names, SaveAsOver,
    testing::Values(OverwriteCase{"ThePngFilterNamesTheFileKept", "precious.png", "precious",
                                  kPngFilter, QMessageBox::No, "precious.png", nullptr, nullptr},
                    OverwriteCase{"ThePngFilterNamesTheFileReplaced", "precious.png", "precious",
                                  kPngFilter, QMessageBox::Yes, "precious.png", "precious.png",
                                  "\x89PNG"},
                    OverwriteCase{"AnotherExtensionGetsTheFilters", "figure.jpg.png", "figure.jpg",
                                  kPngFilter, QMessageBox::No, "figure.jpg.png", nullptr, nullptr},
                    OverwriteCase{"TheNameTypedIsNotTheFileWritten", "figure.jpg", "figure.jpg",
                                  kPngFilter, QMessageBox::No, nullptr, "figure.jpg.png",
                                  "\x89PNG"},
                    OverwriteCase{"ThePdfFilterNamesTheFile", "c.pdf", "c", kPdfFilter,
                                  QMessageBox::No, "c.pdf", nullptr, nullptr},
                    OverwriteCase{"AWholeNameIsAskedAboutOnce", "exact.svg", "exact.svg",
                                  kPngFilter, QMessageBox::Yes, "exact.svg", "exact.svg", "<?xml"}),
    [](const testing::TestParamInfo<OverwriteCase>& row) {
        return std::string(row.param.name);
    });

// An environment variable set for a test and put back after it.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }

  private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// Where the first Save As starts: the user's Pictures folder as the desktop
// names it (user-dirs.dirs), or home where that folder is not there.
struct FirstFolderCase {
    const char* name;
    bool picturesThere;
    // Where the dialog starts, under the test's folder.
    const char* folder;
};

void PrintTo(const FirstFolderCase& row, std::ostream* out) {
    *out << row.name;
}

class FirstFolder : public PictureSave, public testing::WithParamInterface<FirstFolderCase> {};

TEST_P(FirstFolder, IsPicturesWhereItIsThereElseHome) {
    const FirstFolderCase& row = GetParam();
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("home/.config")));
    if (row.picturesThere) {
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("Bilder")));
    }
    {
        QFile dirs(path(QStringLiteral("home/.config/user-dirs.dirs")));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_PICTURES_DIR=\"" + path(QStringLiteral("Bilder")).toUtf8() + "\"\n");
    }
    const ScopedVariable home("HOME", path(QStringLiteral("home")).toUtf8());
    const ScopedVariable config("XDG_CONFIG_HOME", path(QStringLiteral("home/.config")).toUtf8());
    showOn(form_, 1.0);
    const SaveAsUser user(dir_.path(), QString(), QLatin1String(kPngFilter), QMessageBox::No);
    QTest::keyClick(com1_, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(user.offered().folder.toStdString(), path(QLatin1String(row.folder)).toStdString());
    EXPECT_EQ(user.offered().name.toStdString(), "figure.png");
    EXPECT_EQ(user.offered().filter.toStdString(), kPngFilter);
}

INSTANTIATE_TEST_SUITE_P(Desktops, FirstFolder,
                         testing::Values(FirstFolderCase{"PicturesThere", true, "Bilder"},
                                         FirstFolderCase{"PicturesNotThere", false, "home"}),
                         [](const testing::TestParamInfo<FirstFolderCase>& row) {
                             return std::string(row.param.name);
                         });

// The next Save As offers the file last written in its own format, whichever
// filter was chosen for it; nothing else is remembered from a dialog closed.
TEST_F(PictureSave, TheNextSaveAsOffersTheFileWrittenInItsFormat) {
    showOn(form_, 1.0);
    {
        const SaveAsUser user(dir_.path(), QStringLiteral("rep.svg"), QLatin1String(kPngFilter),
                              QMessageBox::No);
        QTest::keyClick(com1_, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(user.boxes().isEmpty()) << "a new file was asked about";
    }
    ASSERT_TRUE(readAll(path(QStringLiteral("rep.svg"))).startsWith("<?xml"));
    for (int again = 0; again < 2; ++again) {
        const SaveAsUser user(dir_.path(), QString(), QLatin1String(kPngFilter), QMessageBox::No);
        // What Ctrl+S does; the window is not made active again after a dialog offscreen.
        menu().saveAs();
        EXPECT_EQ(user.offered().folder.toStdString(), dir_.path().toStdString())
            << "time " << again;
        EXPECT_EQ(user.offered().name.toStdString(), "rep.svg") << "time " << again;
        EXPECT_EQ(user.offered().filter.toStdString(), kSvgFilter) << "time " << again;
    }
}

// A print to a file, as the print dialog's "Print to File" makes: the PDF
// Qt's printer writes there holds each crossing's label with its spaces, as a
// saved PDF does, not the tab Qt's text map gives the space. Ghostscript's
// text device reads the map as it is (poppler's tools show a tab as a space).
TEST_F(PictureSave, APrintToAFileHoldsTheLabelsWithTheirSpaces) {
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    if (gs.isEmpty())
        GTEST_SKIP() << "gs is not installed (tools/install-deps.sh installs ghostscript)";
    showOn(form_, 1.0);
    press();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(path(QStringLiteral("printed.pdf")));
    ASSERT_TRUE(menu().printOn(printer, PrintSize::Real));
    QProcess reader;
    reader.start(gs, {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                      QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=txtwrite"),
                      QStringLiteral("-sOutputFile=-"), path(QStringLiteral("printed.pdf"))});
    ASSERT_TRUE(reader.waitForFinished(-1)) << reader.errorString().toStdString();
    QStringList lines = QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n');
    for (QString& line : lines) line = line.trimmed();
    for (const char* label :
         {"x = -0.8259999999999998", "y = 0.564", "x = 0.8260000000000015", "y = -0.564"}) {
        EXPECT_TRUE(lines.contains(QLatin1String(label))) << label << " is not a line of:\n"
                                                          << lines.join(u'\n').toStdString();
    }
}

// The dialog hands on the name of the file written, extension and all: what
// a platform's dialog records among the recent files is a file that is there.
TEST_F(PictureSave, TheDialogHandsOnTheNameWithTheExtensionAdded) {
    showOn(form_, 1.0);
    const SaveAsUser user(dir_.path(), QStringLiteral("rep"), QLatin1String(kPdfFilter),
                          QMessageBox::No);
    QTest::keyClick(com1_, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(user.selected(), QStringList{path(QStringLiteral("rep.pdf"))});
    EXPECT_TRUE(readAll(path(QStringLiteral("rep.pdf"))).startsWith("%PDF-"));
}

TEST_F(PictureSave, TheMenuOpensFromTheKeyboardAndForAssistiveTechnology) {
    showOn(form_, 1.0);
    picture_->setFocus();
    QMenu& shown = menu().menu();
    QStringList texts;
    for (QAction* action : shown.actions()) texts << action->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Copy"), QStringLiteral("Save As…"),
                                  QStringLiteral("Print…")}));

    // Opened from the keyboard, its first item stands highlighted, to be heard
    // and taken with Return; opened by the mouse, none is.
    auto expectOpens = [&](const char* how, const QAction* highlighted,
                           const std::function<void()>& ask) {
        ask();
        EXPECT_TRUE(QTest::qWaitFor([&shown] {
            return shown.isVisible();
        })) << how;
        EXPECT_EQ(shown.activeAction(), highlighted) << how;
        shown.hide();
    };
    auto contextMenuEvent = [this](QContextMenuEvent::Reason reason) {
        const QPoint centre = picture_->rect().center();
        QContextMenuEvent event(reason, centre, picture_->mapToGlobal(centre));
        QApplication::sendEvent(picture_, &event);
    };
    QAction* copy = &menu().copyAction();
    // What the platform makes of the Menu key; the real key is pressed end to end.
    expectOpens("the menu event of the keyboard", copy, [&] {
        contextMenuEvent(QContextMenuEvent::Keyboard);
    });
    expectOpens("the right button", nullptr, [&] {
        contextMenuEvent(QContextMenuEvent::Mouse);
    });
    expectOpens("Shift+F10", copy, [this] {
        QTest::keyClick(picture_, Qt::Key_F10, Qt::ShiftModifier);
    });
    expectOpens("the menu event of the keyboard after the right button", copy, [&] {
        contextMenuEvent(QContextMenuEvent::Keyboard);
    });
    expectOpens("its accessible action", nullptr, [this] {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(picture_);
        QAccessibleActionInterface* actions = accessible->actionInterface();
        ASSERT_NE(actions, nullptr);
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
        EXPECT_TRUE(actions->actionNames().contains(QStringLiteral("Copy")));
        EXPECT_TRUE(actions->actionNames().contains(QStringLiteral("Save As…")));
        EXPECT_EQ(actions->keyBindingsForAction(QStringLiteral("Copy")),
                  QStringList{QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText)});
        actions->doAction(QAccessibleActionInterface::showMenuAction());
    });
}

// Shift+F10 and Return copy, with no other key between.
TEST_F(PictureSave, ReturnInTheMenuOpenedFromTheKeyboardCopies) {
    showOn(form_, 1.0);
    press();
    picture_->setFocus();
    QGuiApplication::clipboard()->clear();
    QMenu& shown = menu().menu();
    QTest::keyClick(picture_, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&shown] {
        return shown.isVisible();
    }));
    QTest::keyClick(&shown, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([this] {
        return QGuiApplication::clipboard()->text() ==
               QString::fromStdString(picture_->description());
    }));
    EXPECT_FALSE(shown.isVisible());
}

}  // namespace
