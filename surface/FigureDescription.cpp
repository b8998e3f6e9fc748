// SPDX-License-Identifier: MIT
#include "surface/FigureDescription.h"

#include <string_view>
#include <variant>

#include "surface/FloatingPointEnvironment.h"
#include "surface/NumberText.h"

namespace {

using R = RecordingSurface;

constexpr std::string_view kBlank = "The picture is blank.";
constexpr std::string_view kPrinted = "Printed, in order:";

// The line a Print writes, joined as the picture joins it.
std::string printedText(const R::PrintCall& call) {
    // The views built below borrow from the strings inside `call`, so `items` serves only while
    // `call` lives; the finished line owns its text.
    std::vector<PrintItem> items;
    items.reserve(call.items.size());
    for (const R::Item& item : call.items) {
        std::visit(
            [&items](const auto& value) {
                items.emplace_back(PrintItem(value));
            },
            item);
    }
    std::string line;
    appendPrintText(line, items);
    return line;
}

struct Count {
    std::size_t number;
    std::string_view one;
    std::string_view many;
};

// "3 points", "1 line".
std::string counted(const Count& count) {
    // One is the singular and zero takes the plural, though summary() leaves zero counts out
    // before they get here.
    return std::to_string(count.number) + ' ' +
           std::string(count.number == 1 ? count.one : count.many);
}

// "a", "a and b", "a, b and c": the counts that are not zero.
std::string summary(const FigureDescription& d) {
    std::vector<std::string> parts;
    for (const Count& count : {Count{d.points, "point", "points"}, Count{d.lines, "line", "lines"},
                               Count{d.circles, "circle", "circles"}}) {
        if (count.number > 0) parts.push_back(counted(count));
    }
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The joiner depends on what is still to come: with three parts, the second is preceded by
        // ", " and the third by " and ", while with two parts the second is also the last and gets
        // " and ".
        if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
        text += parts[i];
    }
    return text;
}

}  // namespace

FigureDescription describeFigure(std::span<const RecordingSurface::Call> calls) {
    // The printed numbers are copied on their way to text; not in the caller's modes.
    const FloatingPointEnvironment ieee;
    FigureDescription d;
    // A Scale matches none of the branches, so a picture that was only scaled still counts as
    // blank. A Print adds a text even when its line is empty, and so makes the picture not blank.
    for (const R::Call& call : calls) {
        if (const auto* print = std::get_if<R::PrintCall>(&call)) {
            d.texts.push_back(printedText(*print));
        } else if (std::holds_alternative<R::PSetCall>(call)) {
            ++d.points;
        } else if (std::holds_alternative<R::LineCall>(call)) {
            ++d.lines;
        } else if (std::holds_alternative<R::CircleCall>(call)) {
            ++d.circles;
        }
    }
    return d;
}

std::string figureText(const FigureDescription& description) {
    if (description.blank()) return std::string(kBlank);
    std::string text;
    if (!description.texts.empty()) {
        text += kPrinted;
        for (const std::string& line : description.texts) {
            text += '\n';
            text += line;
        }
    }
    const std::string drawn = summary(description);
    if (!drawn.empty()) {
        if (!text.empty()) text += '\n';
        // The wording follows whether texts came first: no texts, 3 points and 1 line give "Drawn:
        // 3 points and 1 line.", and with texts the same counts follow on a new line after "Also
        // drawn: ".
        text += description.texts.empty() ? "Drawn: " : "Also drawn: ";
        text += drawn;
        text += '.';
    }
    return text;
}
