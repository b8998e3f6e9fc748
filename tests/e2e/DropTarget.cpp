// SPDX-License-Identifier: MIT
// A window that takes one drop, as another program or a file manager takes
// it: "Drop target", which says "entered" on its standard output when a drag
// comes over it and, on the drop, writes each format it was offered into
// the folder it is given (formats.txt lists them; each is written as
// <n>.data in that order; where a file is named, "file-exists" or
// "file-missing" beside it), says "dropped" and ends.
#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

constexpr int kSide = 300;

void say(const char* what) {
    std::printf("%s\n", what);
    std::fflush(stdout);
}

bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class DropTarget final : public QWidget {
  public:
    explicit DropTarget(QString folder) : folder_(std::move(folder)) {
        setWindowTitle(QStringLiteral("Drop target"));
        setFixedSize(kSide, kSide);
        setAcceptDrops(true);
    }

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override {
        event->acceptProposedAction();
        say("entered");
    }

    void dropEvent(QDropEvent* event) override {
        const QMimeData* offered = event->mimeData();
        const QDir folder(folder_);
        const QStringList formats = offered->formats();
        write(folder.filePath(QStringLiteral("formats.txt")), formats.join(u'\n').toUtf8());
        for (qsizetype i = 0; i < formats.size(); ++i) {
            write(folder.filePath(QStringLiteral("%1.data").arg(i)), offered->data(formats.at(i)));
        }
        // A file manager copies the file at the drop: it must be there then.
        for (const QUrl& url : offered->urls()) {
            const bool there = url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile();
            QFile::copy(url.toLocalFile(), folder.filePath(QStringLiteral("dropped-file")));
            write(folder.filePath(there ? QStringLiteral("file-exists")
                                        : QStringLiteral("file-missing")),
                  url.toLocalFile().toUtf8());
        }
        event->acceptProposedAction();
        say("dropped");
        QApplication::quit();
    }

  private:
    QString folder_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) return 2;
    DropTarget target(QString::fromLocal8Bit(argv[1]));
    target.show();
    return QApplication::exec();
}
