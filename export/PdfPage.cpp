// SPDX-License-Identifier: MIT
#include "export/PdfPage.h"

#include <array>
#include <string_view>
#include <utility>

#include <QIODevice>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace {

constexpr int kDipsPerInch = 96;
constexpr double kPointsPerInch = 72.0;

QPageLayout pageOf(QSize area) {
    const QSizeF points(area.width() * kPointsPerInch / kDipsPerInch,
                        area.height() * kPointsPerInch / kDipsPerInch);
    return {QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
            QPageLayout::Portrait, QMarginsF()};
}

}  // namespace

QByteArray withSpacesInTextMap(QByteArray pdf) {
    // The ranges and single characters of a ToUnicode map, in Qt's form:
    // "<0001> <000F> [<002D> ... <0009> ...]" between these words.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kSections{{
        {"beginbfrange", "endbfrange"},
        {"beginbfchar", "endbfchar"},
    }};
    static constexpr std::string_view kTab = "<0009>";
    static constexpr std::string_view kSpace = "<0020>";
    for (const auto& [begin, end] : kSections) {
        qsizetype from = 0;
        while ((from = pdf.indexOf(begin.data(), from)) >= 0) {
            const qsizetype to = pdf.indexOf(end.data(), from);
            if (to < 0) break;
            qsizetype tab = from;
            while ((tab = pdf.indexOf(kTab.data(), tab)) >= 0 && tab < to) {
                pdf.replace(tab, static_cast<qsizetype>(kSpace.size()), kSpace.data(),
                            static_cast<qsizetype>(kSpace.size()));
                tab += static_cast<qsizetype>(kSpace.size());
            }
            from = to;
        }
    }
    return pdf;
}

PdfPage::PdfPage(QIODevice& device, QSize area, QColor paper, QColor ink, const QFont& font)
    : device_(&device), writer_(&buffer_), ink_(ink), frame_(area.width(), area.height()) {
    buffer_.open(QIODevice::WriteOnly);
    writer_.setResolution(kDipsPerInch);
    writer_.setPageLayout(pageOf(area));
    writer_.setTitle(QStringLiteral("Form1"));
    writer_.setCreator(QStringLiteral("plotform"));
    if (!painter_.begin(&writer_)) return;
    const QRectF page(0.0, 0.0, area.width(), area.height());
    painter_.fillRect(page, paper);
    painter_.setClipRect(page);
    painter_.setFont(font);
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setPen(QPen(ink_, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter_.setBrush(Qt::NoBrush);
}

void PdfPage::frame(const page::UserFrame& frame) {
    frame_ = frame;
}

void PdfPage::line(float x1, float y1, float x2, float y2) {
    painter_.drawLine(QPointF(frame_.dipX(x1), frame_.dipY(y1)),
                      QPointF(frame_.dipX(x2), frame_.dipY(y2)));
}

void PdfPage::point(float x, float y) {
    painter_.fillRect(QRectF(frame_.column(x), frame_.row(y), 1.0, 1.0), ink_);
}

void PdfPage::circle(float x, float y, float radius) {
    const double r = frame_.radius(radius);
    painter_.drawEllipse(QPointF(frame_.dipX(x), frame_.dipY(y)), r, r);
}

void PdfPage::text(const PlacedText& text) {
    painter_.drawText(
        QPointF(text.left, text.baseline),
        QString::fromUtf8(text.text.data(), static_cast<qsizetype>(text.text.size())));
}

bool PdfPage::finish() {
    if (!painter_.end()) return false;
    const QByteArray document = withSpacesInTextMap(document_);
    return device_->write(document) == document.size();
}
