// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QList>

class XWindow;

// The images of a window's icon as a window manager reads them from the
// window's _NET_WM_ICON: one image for each size the program offers.
class WindowIcon {
  public:
    // The largest size a window offers (PLOTFORM_LARGEST_WINDOW_ICON); the
    // theme has larger ones.
    static constexpr int kLargestWindowIcon = 256;

    explicit WindowIcon(const XWindow& window);

    [[nodiscard]] const QList<QImage>& images() const { return images_; }
    // One of the images is `icon`, pixel for pixel; a pixel that is fully
    // transparent in `icon` only has to be fully transparent, a partly
    // transparent one the same to a step of rounding.
    [[nodiscard]] bool shows(const QImage& icon) const;

  private:
    QList<QImage> images_;
};
