// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <vector>

#include <QPushButton>
#include <QRect>
#include <QRegion>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

#include "app/FailureBox.h"
#include "app/KeptRoom.h"
#include "app/PressNotice.h"
#include "description/FigureDescription.h"
#include "page/DesignArea.h"
#include "picture/PictureBox.h"
#include "plot/PlotState.h"

class QEvent;
class QPaintEvent;
class Surface;

// The program's one window: the picture control Picture1, the button Com1 and
// the plot state of the presses. Its only behaviour is Com1_Click; it never
// clears the picture. It is also where Picture1's menu asks for room and says
// what it could not do.
class PlotForm : public QWidget, private MenuRoom {
    Q_OBJECT

  public:
    // The layout in twips of the client area, as the form was designed.
    struct TwipRect {
        int left, top, width, height;
    };
    static constexpr int kClientWidthTwips = 5844;
    static constexpr int kClientHeightTwips = 6324;
    static constexpr TwipRect kPicture1Twips{120, 120, 5532, 5532};
    static constexpr TwipRect kCom1Twips{1680, 5880, 2292, 252};

    // As designed: 15 twips to a device-independent pixel (dip), a logical
    // inch of 96 dips; each edge is rounded on its own.
    static constexpr int twipsToPixels(int twips) { return (twips + 7) / 15; }
    static constexpr QRect pixelRect(TwipRect r) {
        const int left = twipsToPixels(r.left);
        const int top = twipsToPixels(r.top);
        return {left, top, twipsToPixels(r.left + r.width) - left,
                twipsToPixels(r.top + r.height) - top};
    }

    // The text, in points at 96 dips to the inch, that the layout was designed
    // round: its caption fits its button and its labels their places.
    static constexpr double kDesignPointSize = 9.0;
    // Twips to a dip for a logical inch of `logicalDpi` dips and a text of
    // `pointSize`, the whole form made `scale` times its size: a twip is
    // 1/1440 of a logical inch, and a larger text than the design's grows
    // the layout with it, so that every text keeps its room.
    [[nodiscard]] static double twipsPerDip(double logicalDpi, double pointSize,
                                            double scale = 1.0);
    static int twipsToPixels(int twips, double twipsPerDip);
    static QRect pixelRect(TwipRect r, double twipsPerDip);

    // The curves the figure is drawn of, as Picture1's words name them.
    [[nodiscard]] static std::vector<NamedCurve> figureCurves();

    // The calls one press draws on Picture1, all of which it keeps.
    static constexpr std::size_t kCallsPerPress = 10074;

    // `scale` shrinks the whole form, layout and text alike (a scale factor
    // below 1, which Qt would not draw right); 1 leaves it as designed.
    explicit PlotForm(QWidget* parent = nullptr, double scale = 1.0);

    // The twips to a dip of this form.
    [[nodiscard]] double twipsPerDip() const { return twipsPerDip_; }
    // Where the focused Picture1 is marked: a band in the form's margin round
    // the picture, clear of it, so that the mark covers none of the figure.
    [[nodiscard]] QRegion focusMarkRegion() const;

    // Click of Com1: one press of the plot script on Picture1, then Picture1 shows it.
    void Com1_Click();

  protected:
    // The surface a press draws on; tests put a failing one in front of Picture1.
    virtual Surface& pictureSurface();
    void paintEvent(QPaintEvent* event) override;
    // Picture1's focus coming or going repaints the mark; Com1 is painted
    // only where its caption can be.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Before the controls, which are laid out with it.
    const double twipsPerDip_;
    PictureBox Picture1;
    QPushButton Com1;

  private:
    // Loaded at the first frame, before the controls lay out their texts, in
    // the room kept for them since the window was made: its image is made
    // first and must not take that room, for a font that cannot be loaded
    // crashes Qt.
    void loadFonts();
    // Once the first frame is out: the failure box's icon and button, the
    // window's icon, and the texts and memory of a press made ready; what
    // there was no room for is tried again at the next paint.
    void finishShowing();
    // The window's image could not be had: said, and the program ends.
    [[noreturn]] void cannotPaint();
    // Whether Com1 can be painted now; the first frame ends the program
    // without it, a later one leaves the button out and tries again.
    [[nodiscard]] bool com1Paintable();
    // The room rendering a text at the window's ratio takes, where it must be tried.
    [[nodiscard]] unsigned long long textRoom() const;
    // Whether every text a press prints is ready, so that it takes no room.
    [[nodiscard]] bool textsReady() const;
    // The menu's: room for the Save As dialog, and its failures in the box.
    [[nodiscard]] bool roomForDialog() const override;
    void tell(const QString& text) override;
    // After a press that ended: what it drew, to assistive technology.
    void tellThePress(std::size_t drawnBefore);

    PlotState state_;
    FailureBox failureBox_;
    // Tells a listener what a press drew, wherever the focus is.
    PressNotice notice_{this};
    // The desktop's keys for closing a window: each closes it as its title bar does.
    QShortcut closeByCtrlQ_;
    QShortcut closeByCtrlW_;
    // Once the first frame is out, readies the failure box, sets the window's
    // icon and has Picture1 make its texts ready: the window is mapped and
    // painted without waiting for any of them, and the first press does not
    // wait for the texts.
    QTimer afterFirstFrame_;
    bool textsPrepared_ = false;
    // The texts a whole rehearsal made ready; none until one ran through.
    std::size_t textsOfAPress_ = 0;
    bool firstFrameOut_ = false;
    // Com1 left out for want of room: said once, painted again after a while.
    QTimer com1Again_;
    bool com1Missing_ = false;
    // Until the first frame loads the fonts.
    KeptRoom fontRoom_;
};

// A figure drawn without the window, to a file, takes its area from below the
// window: the two may not drift apart.
static_assert(PlotForm::pixelRect(PlotForm::kPicture1Twips).width() == page::kDesignWidth &&
                  PlotForm::pixelRect(PlotForm::kPicture1Twips).height() == page::kDesignHeight,
              "Picture1 as designed is not the figure's design area");
