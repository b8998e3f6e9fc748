// SPDX-License-Identifier: MIT
#include "recording/Transcript.h"

#include <array>

#include "recording/NumberText.h"

namespace {

using R = RecordingSurface;

// Writes recorded calls as lines of text in which equal numbers of one type read the same.
// transcriptLine starts with the operation's name, and each field then brings its own leading
// space, so no line ends in one. Scale's integers go through std::to_string, all other numbers
// through formatNumber, which returns a view into a local buffer that is appended before the
// buffer goes.
template <class T>
void appendNumber(std::string& line, const T& value) {
    std::array<char, kMaxNumberText> buffer{};
    line += ' ';
    line += formatNumber(value, buffer);
}

// The tag keeps the two widths apart where the digits agree: 0.5 is f:0.5 as a float and d:0.5 as
// a double.
void appendItem(std::string& line, const RecordingSurface::Item& item) {
    line += ' ';
    if (const auto* text = std::get_if<std::string>(&item)) {
        line += '"';
        line += *text;
        line += '"';
        return;
    }
    std::array<char, kMaxNumberText> buffer{};
    if (const auto* single = std::get_if<float>(&item)) {
        line += "f:";
        line += formatNumber(*single, buffer);
    } else {
        line += "d:";
        line += formatNumber(std::get<double>(item), buffer);
    }
}

}  // namespace

std::string transcriptLine(const RecordingSurface::Call& call) {
    std::string line(operationName(operationOf(call)));
    std::visit(
        [&line](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, R::ScaleCall>) {
                for (int v : {c.x1, c.y1, c.x2, c.y2}) {
                    line += ' ';
                    line += std::to_string(v);
                }
            } else if constexpr (std::is_same_v<T, R::LineCall>) {
                for (float v : {c.x1, c.y1, c.x2, c.y2}) {
                    appendNumber(line, v);
                }
            } else if constexpr (std::is_same_v<T, R::PSetCall>) {
                appendNumber(line, c.x);
                appendNumber(line, c.y);
            } else if constexpr (std::is_same_v<T, R::CircleCall>) {
                for (float v : {c.x, c.y, c.radius}) {
                    appendNumber(line, v);
                }
            } else {
                // A Print without items leaves the bare name.
                for (const R::Item& item : c.items) {
                    appendItem(line, item);
                }
            }
        },
        call);
    return line;
}

std::string transcript(const std::vector<RecordingSurface::Call>& calls) {
    std::string text;
    for (const auto& call : calls) {
        text += transcriptLine(call);
        // The last line is ended too, so transcripts can be joined end to end; no calls give an
        // empty text.
        text += '\n';
    }
    return text;
}
