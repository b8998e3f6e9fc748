// SPDX-License-Identifier: MIT
#include "export/PdfPage.h"

#include <array>
#include <string_view>
#include <utility>

#include <QIODevice>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

namespace {

// Makes a one-page PDF in memory and hands it to the device only at the end. The constructor sets
// up the writer, starts the painter on it and puts the drawing page on top; finish() ends the
// painter, corrects the text map in the finished bytes and writes them out. The resolution must be
// set before the painter begins, so that one painter unit is one dip.
constexpr int kDipsPerInch = 96;
constexpr double kPointsPerInch = 72.0;

QPageLayout pageOf(QSize area) {
    const QSizeF points(area.width() * kPointsPerInch / kDipsPerInch,
                        area.height() * kPointsPerInch / kDipsPerInch);
    // 400 dips become 300 points. ExactMatch keeps that size instead of snapping to a standard
    // paper of nearly the same size, and empty margins let the drawing start at the page's corner.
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
            // A section without its end word is left alone.
            if (to < 0) break;
            qsizetype tab = from;
            while ((tab = pdf.indexOf(kTab.data(), tab)) >= 0 && tab < to) {
                // Both codes are six bytes long, so the replacement moves nothing: `to` stays
                // right, as do the stream lengths and byte offsets the PDF records.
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
    : device_(&device), writer_(&buffer_) {
    buffer_.open(QIODevice::WriteOnly);
    writer_.setResolution(kDipsPerInch);
    writer_.setPageLayout(pageOf(area));
    writer_.setTitle(QStringLiteral("Form1"));
    writer_.setCreator(QStringLiteral("plotform"));
    // If the painter cannot begin, drawn_ stays empty and there is no page to draw on.
    if (!painter_.begin(&writer_)) return;
    drawn_.emplace(painter_, area, paper, ink, font);
}

bool PdfPage::finish() {
    // Ending the painter completes the document, so the bytes are read only afterwards.
    if (!painter_.end()) return false;
    const QByteArray document = withSpacesInTextMap(document_);
    // A short write counts as a failure too.
    return device_->write(document) == document.size();
}
