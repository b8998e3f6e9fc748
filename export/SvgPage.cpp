// SPDX-License-Identifier: MIT
#include "export/SvgPage.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include <QFont>
#include <QFontInfo>
#include <QString>

#include "drawing/FloatingPointEnvironment.h"
#include "recording/NumberText.h"

namespace {

// CSS pixels to the point: fonts are sized in points, the page in dips.
constexpr double kPixelsPerPoint = 96.0 / 72.0;

std::string colourText(QColor colour) {
    return colour.name(QColor::HexRgb).toStdString();
}

void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
}

// The generic family a reader without the font falls back to: of the same
// kind, so that the labels keep their look (a sans-serif stays one).
std::string_view genericFamilyOf(const QFont& font) {
    const QFontInfo info(font);
    if (info.fixedPitch()) return "monospace";
    // Qt knows no face's kind but by its hint; a family's name mostly tells it.
    const QString family = info.family();
    const bool namedSerif = family.contains(QLatin1String("Serif"), Qt::CaseInsensitive) &&
                            !family.contains(QLatin1String("Sans"), Qt::CaseInsensitive);
    if (namedSerif || font.styleHint() == QFont::Serif) return "serif";
    return "sans-serif";
}

// The family Qt resolved as a CSS string, quoted: "'DejaVu Sans'".
std::string cssFamilyName(const QString& family) {
    std::string out = "'";
    for (const char c : family.toStdString()) {
        if (c == '\\' || c == '\'') out += '\\';
        out += c;
    }
    return out + "'";
}

// The font as CSS knows it: the family Qt resolved, then a generic family
// for a reader that lacks it, its size in pixels at 96 to the inch, as the
// picture's images have it, its weight and slant. The size is a clean run's:
// rounded upward, 10 points are 13.333333333333334 pixels.
std::string fontAttributesOf(const QFont& font) {
    const FloatingPointEnvironment ieee;
    std::string out = " font-family=\"";
    appendEscaped(
        out, cssFamilyName(QFontInfo(font).family()) + ", " + std::string(genericFamilyOf(font)));
    out += "\" font-size=\"";
    const double pixels =
        font.pointSizeF() > 0 ? font.pointSizeF() * kPixelsPerPoint : font.pixelSize();
    out += numberText(pixels);
    out += "px\" font-weight=\"" + std::to_string(static_cast<int>(font.weight())) + '"';
    if (font.italic()) out += " font-style=\"italic\"";
    return out;
}

}  // namespace

SvgPage::SvgPage(QSize area, QColor paper, QColor ink, const QFont& font)
    : ink_(colourText(ink)),
      fontAttributes_(fontAttributesOf(font)),
      frame_(area.width(), area.height()) {
    const std::string width = std::to_string(area.width());
    const std::string height = std::to_string(area.height());
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out_ +=
        "<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" width=\"" +
        width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + ' ' + height + "\">\n";
    out_ += "<title>Form1</title>\n";
    out_ += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"" + colourText(paper) +
            "\"/>\n";
}

void SvgPage::number(float value) {
    std::array<char, kMaxNumberText> buffer{};
    out_ += formatNumber(value, buffer);
}

void SvgPage::number(double value) {
    std::array<char, kMaxNumberText> buffer{};
    out_ += formatNumber(value, buffer);
}

void SvgPage::frame(const page::UserFrame& frame) {
    closeGroup();
    frame_ = frame;
    ++frames_;
    squareDefined_ = false;
}

void SvgPage::openGroup() {
    if (groupOpen_) return;
    groupOpen_ = true;
    // Its numbers are a clean run's whatever modes the caller left: upward
    // rounding would change the y scale's last digit.
    const FloatingPointEnvironment ieee;
    // User units to dips, the user corners on the centres of the corner dips.
    out_ += "<g transform=\"matrix(";
    number(frame_.xScale());
    out_ += " 0 0 ";
    number(frame_.yScale());
    out_ += ' ';
    number(frame_.dipX(0.0));
    out_ += ' ';
    number(frame_.dipY(0.0));
    out_ += ")\" fill=\"none\" stroke=\"" + ink_ + "\" stroke-width=\"";
    number(1.0 / std::abs(frame_.xScale()));
    // Crisp, as the picture draws them: each mark on whole dips where the renderer can.
    out_ += "\" stroke-linecap=\"square\" shape-rendering=\"crispEdges\">\n";
    if (squareDefined_) return;
    squareDefined_ = true;
    // The point's square: one dip on a side in user units, centred on the point.
    const double width = 1.0 / std::abs(frame_.xScale());
    const double height = 1.0 / std::abs(frame_.yScale());
    out_ += "<defs><rect id=\"p" + std::to_string(frames_) + "\" x=\"";
    number(-width / 2);
    out_ += "\" y=\"";
    number(-height / 2);
    out_ += "\" width=\"";
    number(width);
    out_ += "\" height=\"";
    number(height);
    out_ += "\" fill=\"" + ink_ + "\" stroke=\"none\"/></defs>\n";
}

void SvgPage::closeGroup() {
    if (!groupOpen_) return;
    groupOpen_ = false;
    out_ += "</g>\n";
}

void SvgPage::line(float x1, float y1, float x2, float y2) {
    openGroup();
    out_ += "<line x1=\"";
    number(x1);
    out_ += "\" y1=\"";
    number(y1);
    out_ += "\" x2=\"";
    number(x2);
    out_ += "\" y2=\"";
    number(y2);
    out_ += "\"/>\n";
}

void SvgPage::point(float x, float y) {
    openGroup();
    out_ += "<use xlink:href=\"#p" + std::to_string(frames_) + "\" x=\"";
    number(x);
    out_ += "\" y=\"";
    number(y);
    out_ += "\"/>\n";
}

void SvgPage::circle(float x, float y, float radius) {
    openGroup();
    out_ += "<circle cx=\"";
    number(x);
    out_ += "\" cy=\"";
    number(y);
    out_ += "\" r=\"";
    number(radius);
    out_ += "\"/>\n";
}

void SvgPage::text(const PlacedText& text) {
    // In dips, upright: outside the user frame, whose y may run upwards.
    closeGroup();
    out_ += "<text x=\"";
    number(text.left);
    out_ += "\" y=\"";
    number(text.baseline);
    out_ += '"' + fontAttributes_ + R"( fill=")" + ink_ + R"(" xml:space="preserve">)";
    appendEscaped(out_, text.text);
    out_ += "</text>\n";
}

std::string SvgPage::finish() {
    closeGroup();
    out_ += "</svg>\n";
    return std::move(out_);
}
