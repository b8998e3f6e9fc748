// SPDX-License-Identifier: MIT
#include "description/FigureDescription.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <variant>

#include "drawing/FloatingPointEnvironment.h"
#include "recording/NumberText.h"

namespace {

using R = RecordingSurface;

constexpr std::string_view kBlank = "The picture is blank.";
constexpr std::string_view kCoordinates = "coordinates";
// How far off a named curve a point may lie: its coordinates are 32-bit floats.
constexpr double kOnCurve = 1e-3;
// A tick is short beside the frame it stands in.
constexpr float kTickShareOfFrame = 0.1f;

using Kind = FigureDescription::Kind;

// The kinds a figure may hold many of, each titled as one of them; a run of
// them is told counted: "2 crossings".
struct Countable {
    Kind kind;
    std::string_view one;
    std::string_view many;
};
constexpr std::array<Countable, 4> kCountable{{
    {Kind::Crossing, "a crossing", "crossings"},
    {Kind::Circle, "a circle", "circles"},
    {Kind::Line, "a line", "lines"},
    {Kind::Text, "a text", "texts"},
}};

const Countable* countable(Kind kind) {
    const auto* found =
        std::find_if(kCountable.begin(), kCountable.end(), [kind](const Countable& c) {
            return c.kind == kind;
        });
    return found == kCountable.end() ? nullptr : found;
}

std::string titleOf(Kind kind) {
    return std::string(countable(kind)->one);
}

enum class Axis { X = 0, Y = 1 };
constexpr std::array<std::string_view, 2> kAxisName = {"x axis", "y axis"};

std::string number(float value) {
    return numberText(value);
}

// The line a Print writes, joined as the picture joins it.
std::string printedText(const R::PrintCall& call) {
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

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items, std::string_view last = " and ") {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? std::string(last) : std::string(", ");
        text += items[i];
    }
    return text;
}

std::string counted(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + ' ' + std::string(n == 1 ? one : many);
}

std::string point(float x, float y) {
    return number(x) + ", " + number(y);
}

struct Range {
    float low = 0;
    float high = 0;
    bool empty = true;

    void add(float v) {
        low = empty ? v : std::min(low, v);
        high = empty ? v : std::max(high, v);
        empty = false;
    }
    [[nodiscard]] std::string text() const {
        return low == high ? number(low) : number(low) + " to " + number(high);
    }
};

// Collects the parts in the order they first appear.
class Describer {
  public:
    explicit Describer(std::span<const NamedCurve> curves)
        : curves_(curves), curvePoints_(curves.size()), curveRanges_(curves.size()) {}

    void read(std::span<const R::Call> calls) {
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const std::span<const R::Call> rest = calls.subspan(i + 1);
            std::visit(
                [this, rest](const auto& call) {
                    take(call, rest);
                },
                calls[i]);
        }
    }

    [[nodiscard]] FigureDescription result() const {
        FigureDescription d;
        for (const Key& key : order_) d.parts.push_back(part(key));
        // Coordinates alone show nothing.
        if (d.parts.size() == 1 && order_.front().group == Group::Frame) d.parts.clear();
        return d;
    }

  private:
    // The calls a part is read from.
    enum class Group { Frame, AxisLine, AxisMarks, Curve, Points, Mark, Hatching, Line, Text };
    struct Key {
        Group group;
        std::size_t index;
        bool operator==(const Key&) const = default;
    };
    struct Marks {
        std::size_t ticks = 0;
        std::vector<std::string> labels;
    };
    struct Mark {
        float x, y, radius;
        std::vector<std::string> lines;
    };
    // Texts printed at a point on no axis, or at no point.
    struct Text {
        std::string at;
        std::vector<std::string> lines;
    };

    void seen(Key key) {
        // Parts come in runs: the last one seen is nearly always the one again.
        if (!order_.empty() && order_.back() == key) return;
        if (std::find(order_.begin(), order_.end(), key) == order_.end()) order_.push_back(key);
    }

    [[nodiscard]] bool onCurve(std::size_t c, float x, float y) const {
        return std::abs(curves_[c].offset(x, y)) <= kOnCurve;
    }
    [[nodiscard]] std::vector<std::size_t> curvesThrough(float x, float y) const {
        std::vector<std::size_t> through;
        for (std::size_t c = 0; c < curves_.size(); ++c) {
            if (onCurve(c, x, y)) through.push_back(c);
        }
        return through;
    }

    void take(const R::ScaleCall& call, std::span<const R::Call> /*rest*/) {
        frame_ = call;
        seen({Group::Frame, 0});
        endGroups();
    }

    [[nodiscard]] float frameExtent(Axis along) const {
        if (!frame_) return 0;
        return along == Axis::X ? std::abs(float(frame_->x2) - float(frame_->x1))
                                : std::abs(float(frame_->y2) - float(frame_->y1));
    }
    [[nodiscard]] bool edgeToEdge(float a, float b, Axis along) const {
        if (!frame_) return false;
        const float lowEdge =
            along == Axis::X ? std::min(frame_->x1, frame_->x2) : std::min(frame_->y1, frame_->y2);
        const float highEdge =
            along == Axis::X ? std::max(frame_->x1, frame_->x2) : std::max(frame_->y1, frame_->y2);
        return std::min(a, b) == lowEdge && std::max(a, b) == highEdge;
    }

    // Which axis a short segment straddles at right angles, if any.
    [[nodiscard]] std::optional<Axis> tickOf(const R::LineCall& l) const {
        const bool vertical = l.x1 == l.x2 && l.y1 != l.y2;
        const bool horizontal = l.y1 == l.y2 && l.x1 != l.x2;
        if (!vertical && !horizontal) return std::nullopt;
        const Axis across = vertical ? Axis::X : Axis::Y;
        const float a = vertical ? l.y1 : l.x1;
        const float b = vertical ? l.y2 : l.x2;
        const Axis along = vertical ? Axis::Y : Axis::X;
        if (std::abs(a + b) > 1e-6f || std::abs(b - a) > kTickShareOfFrame * frameExtent(along)) {
            return std::nullopt;
        }
        return across;
    }

    void take(const R::LineCall& l, std::span<const R::Call> /*rest*/) {
        endGroups();
        if (l.y1 == 0 && l.y2 == 0 && edgeToEdge(l.x1, l.x2, Axis::X)) {
            addAxis(Axis::X, l.x1, l.x2);
        } else if (l.x1 == 0 && l.x2 == 0 && edgeToEdge(l.y1, l.y2, Axis::Y)) {
            addAxis(Axis::Y, l.y1, l.y2);
        } else if (const std::optional<Axis> axis = tickOf(l)) {
            ++marks_[static_cast<std::size_t>(*axis)].ticks;
            seen({Group::AxisMarks, static_cast<std::size_t>(*axis)});
        } else if (l.x1 == l.x2) {
            addStroke(l);
        } else {
            lines_.push_back("Line from " + point(l.x1, l.y1) + " to " + point(l.x2, l.y2) + ".");
            seen({Group::Line, lines_.size() - 1});
        }
    }

    void addAxis(Axis axis, float a, float b) {
        auto& range = axisRanges_[static_cast<std::size_t>(axis)];
        range.add(a);
        range.add(b);
        seen({Group::AxisLine, static_cast<std::size_t>(axis)});
    }

    void addStroke(const R::LineCall& l) {
        ++strokes_;
        strokeRange_.add(l.x1);
        for (const float y : {l.y1, l.y2}) {
            for (const std::size_t c : curvesThrough(l.x1, y)) strokeEnds_.push_back(c);
        }
        seen({Group::Hatching, 0});
    }

    void take(const R::PSetCall& p, std::span<const R::Call> rest) {
        const bool labelled = !rest.empty() && std::holds_alternative<R::PrintCall>(rest[0]);
        const bool dotted = !rest.empty() && std::holds_alternative<R::CircleCall>(rest[0]);
        if (labelled || dotted) {
            // A mark's later lines stand at points below it, not at a new mark.
            if (!labelled || !mark_) mark_.reset();
            labelAxis_.reset();
            text_.reset();
            if (labelled && !mark_) startLabel(p, rest.subspan(1));
            return;
        }
        endGroups();
        addCurvePoint(p.x, p.y);
    }

    // Whatever a Print belonged to ends with the next operation of another kind.
    void endGroups() {
        mark_.reset();
        labelAxis_.reset();
        text_.reset();
    }

    // A label at a point of one axis belongs to it; at the origin, to the
    // axis its tick crosses; at any other point it is a text of its own.
    void startLabel(const R::PSetCall& p, std::span<const R::Call> after) {
        if (p.y == 0 && p.x != 0) {
            labelAxis_ = Axis::X;
        } else if (p.x == 0 && p.y != 0) {
            labelAxis_ = Axis::Y;
        } else if (p.x == 0 && p.y == 0) {
            const auto* tick = after.empty() ? nullptr : std::get_if<R::LineCall>(after.data());
            labelAxis_ = (tick == nullptr ? std::nullopt : tickOf(*tick)).value_or(Axis::X);
        } else {
            startText(point(p.x, p.y));
        }
    }

    void startText(std::string at) {
        texts_.push_back(Text{std::move(at), {}});
        text_ = texts_.size() - 1;
        seen({Group::Text, *text_});
    }

    void addCurvePoint(float x, float y) {
        if (!current_ || !onCurve(*current_, x, y)) {
            const std::vector<std::size_t> through = curvesThrough(x, y);
            current_ = through.empty() ? std::nullopt : std::optional(through.front());
        }
        if (!current_) {
            ++otherPoints_;
            seen({Group::Points, 0});
            return;
        }
        ++curvePoints_[*current_];
        curveRanges_[*current_].add(x);
        seen({Group::Curve, *current_});
    }

    void take(const R::CircleCall& c, std::span<const R::Call> /*rest*/) {
        endGroups();
        marksDrawn_.push_back(Mark{c.x, c.y, c.radius, {}});
        mark_ = marksDrawn_.size() - 1;
        seen({Group::Mark, *mark_});
    }

    void take(const R::PrintCall& call, std::span<const R::Call> /*rest*/) {
        std::string text = printedText(call);
        if (mark_) {
            marksDrawn_[*mark_].lines.push_back(std::move(text));
            return;
        }
        if (labelAxis_) {
            const auto axis = static_cast<std::size_t>(*labelAxis_);
            marks_[axis].labels.push_back(std::move(text));
            seen({Group::AxisMarks, axis});
            return;
        }
        if (!text_) startText({});
        texts_[*text_].lines.push_back(std::move(text));
    }

    [[nodiscard]] FigureDescription::Part part(const Key& key) const {
        switch (key.group) {
            case Group::Frame:
                return {Kind::Coordinates,
                        std::string(kCoordinates),
                        "Coordinates, x from " + frameRange(Axis::X) + ", y from " +
                            frameRange(Axis::Y) + ".",
                        {}};
            case Group::AxisLine: {
                const std::string name(kAxisName[key.index]);
                return {Kind::Axis,
                        "the " + name,
                        name + " from " + axisRanges_[key.index].text() + ".",
                        {}};
            }
            case Group::AxisMarks:
                return axisMarks(key.index);
            case Group::Curve: {
                const NamedCurve& curve = curves_[key.index];
                return {Kind::Curve,
                        std::string(curve.shortName),
                        std::string(curve.name) + ", " +
                            counted(curvePoints_[key.index], "point", "points") + ", x from " +
                            curveRanges_[key.index].text() + ".",
                        {}};
            }
            case Group::Points:
                return {Kind::Points,
                        "points",
                        counted(otherPoints_, "point", "points") + " on no named curve.",
                        {}};
            case Group::Mark:
                return mark(marksDrawn_[key.index]);
            case Group::Hatching:
                return hatching();
            case Group::Line:
                return {Kind::Line, titleOf(Kind::Line), lines_[key.index], {}};
            case Group::Text: {
                const Text& t = texts_[key.index];
                std::string line = t.at.empty() ? "Text" : "Text at " + t.at;
                if (!t.lines.empty()) line += ", printed " + listed(t.lines, ", ");
                return {Kind::Text, titleOf(Kind::Text), line + ".", t.lines};
            }
        }
        return {};
    }

    [[nodiscard]] std::string frameRange(Axis axis) const {
        Range r;
        r.add(axis == Axis::X ? frame_->x1 : frame_->y1);
        r.add(axis == Axis::X ? frame_->x2 : frame_->y2);
        return r.text();
    }

    [[nodiscard]] FigureDescription::Part axisMarks(std::size_t axis) const {
        const Marks& m = marks_[axis];
        const std::string name(kAxisName[axis]);
        std::string line = m.ticks > 0 ? counted(m.ticks, "tick", "ticks") + " on the " + name
                                       : "Labels on the " + name;
        if (!m.labels.empty())
            line += (m.ticks > 0 ? ", labelled " : ", ") + listed(m.labels, ", ");
        return {Kind::TicksAndLabels, "ticks and labels on the " + name, line + ".", m.labels};
    }

    [[nodiscard]] std::vector<std::string> shortNames(std::vector<std::size_t> curves) const {
        std::sort(curves.begin(), curves.end());
        curves.erase(std::unique(curves.begin(), curves.end()), curves.end());
        std::vector<std::string> names;
        names.reserve(curves.size());
        for (const std::size_t c : curves) names.emplace_back(curves_[c].shortName);
        return names;
    }

    [[nodiscard]] FigureDescription::Part mark(const Mark& m) const {
        const std::vector<std::string> through = shortNames(curvesThrough(m.x, m.y));
        std::string line = through.size() > 1 ? "Crossing of " + listed(through) + ", marked at " +
                                                    point(m.x, m.y) + " with a dot and a circle"
                                              : "Circle of radius " + number(m.radius) +
                                                    " around " + point(m.x, m.y);
        if (!m.lines.empty()) line += ", printed " + listed(m.lines, ", ");
        const Kind kind = through.size() > 1 ? Kind::Crossing : Kind::Circle;
        return {kind, titleOf(kind), line + ".", m.lines};
    }

    [[nodiscard]] FigureDescription::Part hatching() const {
        const std::vector<std::string> between = shortNames(strokeEnds_);
        std::string line = "Hatching";
        if (!between.empty()) line += " between " + listed(between);
        line += ", " + counted(strokes_, "vertical stroke", "vertical strokes") + ", x from " +
                strokeRange_.text() + ".";
        return {Kind::Hatching, "the hatching", line, {}};
    }

    std::span<const NamedCurve> curves_;
    std::vector<Key> order_;
    std::optional<R::ScaleCall> frame_;
    std::array<Range, 2> axisRanges_{};
    std::array<Marks, 2> marks_{};
    std::vector<std::size_t> curvePoints_;
    std::vector<Range> curveRanges_;
    std::optional<std::size_t> current_;
    std::size_t otherPoints_ = 0;
    std::vector<Mark> marksDrawn_;
    // The mark whose lines are being printed, while they are.
    std::optional<std::size_t> mark_;
    // The axis whose label is being printed, or the text, while it is.
    std::optional<Axis> labelAxis_;
    std::vector<Text> texts_;
    std::optional<std::size_t> text_;
    std::size_t strokes_ = 0;
    Range strokeRange_;
    std::vector<std::size_t> strokeEnds_;
    std::vector<std::string> lines_;
};

}  // namespace

FigureDescription describeFigure(std::span<const RecordingSurface::Call> calls,
                                 std::span<const NamedCurve> curves) {
    // The printed numbers are copied on their way to text, and the points
    // tested against the curves: not in the caller's modes.
    const FloatingPointEnvironment ieee;
    Describer describer(curves);
    describer.read(calls);
    return describer.result();
}

std::string figureText(const FigureDescription& description) {
    if (description.blank()) return std::string(kBlank);
    std::string text;
    for (const FigureDescription::Part& part : description.parts) {
        if (!text.empty()) text += '\n';
        text += part.line;
    }
    return text;
}

std::string figureSummary(const FigureDescription& description) {
    if (description.blank()) return std::string(kBlank);
    // Parts of a countable kind in a row are told once, counted: "2 crossings".
    const std::vector<FigureDescription::Part>& parts = description.parts;
    std::vector<std::string> titles;
    std::size_t run = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Kind kind = parts[i].kind;
        if (kind == Kind::Coordinates) continue;
        ++run;
        const Countable* many = countable(kind);
        const bool last = i + 1 == parts.size();
        if (many != nullptr && !last && parts[i + 1].kind == kind) continue;
        titles.push_back(run == 1 ? parts[i].title
                                  : std::to_string(run) + ' ' + std::string(many->many));
        run = 0;
    }
    return "The picture shows " + listed(titles) + ", a line each in its text.";
}
