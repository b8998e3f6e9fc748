// SPDX-License-Identifier: MIT
#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QShortcut>
#include <QString>

class PictureBox;

// What the picture offers beside the figure: Copy and Save As…, in its
// context menu (the right button, the Menu key, Shift+F10) and as Ctrl+C and
// Ctrl+S anywhere in its window. Saving writes only the file the user names.
class PictureMenu final : public QObject {
    Q_OBJECT

  public:
    // Installs itself on `picture`, which outlives it: its actions, menu and keys.
    explicit PictureMenu(PictureBox& picture);

    // The menu, at a point of the picture.
    void popUp(QPoint at);
    // Puts the picture on the clipboard: its image in device pixels and its words.
    void copy();
    // Asks for a file and saves the picture there.
    void saveAs();
    // Saves the picture to `path` in the format its extension names, or that
    // of `filter` added to it; a failure is told in a message box. The file
    // saved, or nothing.
    QString saveTo(const QString& path, const QString& filter = QString());

    [[nodiscard]] QMenu& menu() { return menu_; }
    [[nodiscard]] QAction& copyAction() { return copy_; }
    [[nodiscard]] QAction& saveAsAction() { return saveAs_; }

  private:
    PictureBox* picture_;
    QAction copy_;
    QAction saveAs_;
    QMenu menu_;
    QShortcut menuKey_;
    // Where the dialog starts next time, in this run only.
    QString lastPath_;
    QString lastFilter_;
};
