// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QShortcut>
#include <QString>
#include <QTemporaryDir>

#include "export/FigureFile.h"
#include "export/PrintPage.h"

class QMimeData;
class QPrinter;
class QWidget;

// What the menu copies and saves, asked for at the moment it does.
class FigureSource {
  public:
    // What is shown, ready to be saved: everything drawn, in its present
    // paper, ink and font, with its backing image.
    [[nodiscard]] virtual Figure figure() const = 0;
    // What is shown, in words: its text alternative.
    [[nodiscard]] virtual std::string description() const = 0;

  protected:
    FigureSource() = default;
    FigureSource(const FigureSource&) = default;
    FigureSource(FigureSource&&) = default;
    FigureSource& operator=(const FigureSource&) = default;
    FigureSource& operator=(FigureSource&&) = default;
    ~FigureSource() = default;
};

// Where the menu looks before it opens a window of its own, and where it says
// what it could not do: the picture's window keeps room for its messages.
class MenuRoom {
  public:
    // Whether a dialog over the window can be made and painted now.
    [[nodiscard]] virtual bool roomForDialog() const = 0;
    // Says what could not be done.
    virtual void tell(const QString& text) = 0;

  protected:
    MenuRoom() = default;
    MenuRoom(const MenuRoom&) = default;
    MenuRoom(MenuRoom&&) = default;
    MenuRoom& operator=(const MenuRoom&) = default;
    MenuRoom& operator=(MenuRoom&&) = default;
    ~MenuRoom() = default;
};

// What the picture offers beside the figure: Copy, Save As… and Print…, in
// its context menu (the right button, the Menu key, Shift+F10) and as Ctrl+C,
// Ctrl+S and Ctrl+P anywhere in its window. Saving writes only the file the
// user names.
class PictureMenu final : public QObject {
    Q_OBJECT

  public:
    // Installs itself on `picture`: its actions, menu and keys. What it
    // copies and saves it asks `source` for. Both outlive it.
    PictureMenu(QWidget& picture, const FigureSource& source);

    // How the menu was asked for: from the keyboard its first item is highlighted.
    enum class Opened { ByMouse, FromKeyboard };
    // The menu, at a point of the picture, as the last context menu event asked.
    void popUp(QPoint at);
    void popUp(QPoint at, Opened opened);
    // Puts the picture on the clipboard: its image in device pixels, as an
    // SVG drawing, and its words.
    void copy();
    // Drags the picture out of the window: its image, its drawing, its words
    // and, for file managers, a PNG file made for the drag, which is removed
    // with the menu.
    void drag();
    // Asks for a file and saves the picture there. The dialog starts in the
    // Pictures folder (else home), then at the file last saved, in its
    // format. The name typed gets its extension first; a plain file of the
    // name so made is replaced only once the user agrees, else the dialog
    // comes back.
    void saveAs();
    // Asks for a printer in the print dialog, and whether the figure is to
    // fill the page, and prints it there.
    void print();
    // Prints the picture on `printer`, centred on its page, as vectors at
    // its resolution, its texts as text a reader finds: on a PDF printer
    // through CUPS, and in a file printed to. False where the printer could
    // not be started or ended, or the file not mended.
    [[nodiscard]] bool printOn(QPrinter& printer, PrintSize size);
    // Saves the picture to `path` in the format its extension names, or that
    // of `filter` added to it; a failure is told in a message box. The file
    // saved, or nothing.
    QString saveTo(const QString& path, const QString& filter = QString());

    // Where it asks for room and says what it could not do from now on;
    // `room` outlives it. Until then it asks nobody and tells in a message box.
    void setRoom(MenuRoom& room) { room_ = &room; }

    [[nodiscard]] QMenu& menu() { return menu_; }
    [[nodiscard]] QAction& copyAction() { return copy_; }
    [[nodiscard]] QAction& saveAsAction() { return saveAs_; }
    [[nodiscard]] QAction& printAction() { return print_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // What Copy and a drag hand on: the words, and where the image can be
    // made, its PNG and its SVG drawing.
    [[nodiscard]] std::unique_ptr<QMimeData> figureData(const Figure& figure) const;
    // The PNG file a drag hands file managers, in a private folder; nothing
    // where it could not be written.
    [[nodiscard]] std::optional<QString> dragFile(const Figure& figure);
    // What could not be done, said where the room says it.
    void tell(const QString& text) const;
    // The file the user chooses in the Save As dialog, which starts at `file`
    // and `filter`, and the filter chosen in it; nothing where it was closed.
    [[nodiscard]] std::optional<QString> askForFile(const QString& file, QString& filter);
    // Whether `file` may be written: asked of the user where a file of that name is there.
    [[nodiscard]] bool mayReplace(const QString& file);

    QWidget* picture_;
    const FigureSource* source_;
    MenuRoom* room_ = nullptr;
    QAction copy_;
    QAction saveAs_;
    QAction print_;
    QMenu menu_;
    QShortcut menuKey_;
    // Where the dialog starts next time, in this run only: empty until a Save As.
    QString lastPath_;
    QString lastFilter_;
    // Where drags leave their files, made at the first drag.
    std::unique_ptr<QTemporaryDir> dragFolder_;
    // What the context menu event on its way to popUp came from.
    Opened nextOpened_ = Opened::ByMouse;
};
