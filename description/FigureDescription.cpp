// SPDX-License-Identifier: MIT
#include "description/FigureDescription.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <variant>

#include "description/Wording.h"
#include "drawing/FloatingPointEnvironment.h"
#include "recording/NumberText.h"

namespace {

using R = RecordingSurface;
using wording::filled;

// Every text of the description is looked up whole in this context.
constexpr const char* kContext = "FigureDescription";
// The default of -1 stands for a text without a count; a text with %n is given its number here.
std::string said(const char* source, int n = -1) {
    return wording::said(kContext, source, n);
}
// The curves' names are the plot's, marked there.
std::string curveName(std::string_view name) {
    // The copy gives the name the closing null that a view need not have and a C string must.
    return wording::said("FigureCurves", std::string(name).c_str());
}

// The macro only marks the literal for translation and leaves it as it is; the lookup happens at
// each use, through said().
constexpr const char* kBlank = QT_TRANSLATE_NOOP("FigureDescription", "The picture is blank.");
constexpr const char* kCoordinates = QT_TRANSLATE_NOOP("FigureDescription", "coordinates");
// How far off a named curve a point may lie: its coordinates are 32-bit floats.
constexpr double kOnCurve = 1e-3;
// A tick is short beside the frame it stands in.
constexpr float kTickShareOfFrame = 0.1f;

using Kind = FigureDescription::Kind;

// The kinds a figure may hold many of, each titled as one of them; a run of
// them is told counted: "2 crossings".
struct Countable {
    Kind kind;
    const char* one;
    const char* many;  // with %n
};
constexpr std::array<Countable, 4> kCountable{{
    {Kind::Crossing, QT_TRANSLATE_NOOP("FigureDescription", "a crossing"),
     QT_TRANSLATE_N_NOOP("FigureDescription", "%n crossing(s)")},
    {Kind::Circle, QT_TRANSLATE_NOOP("FigureDescription", "a circle"),
     QT_TRANSLATE_N_NOOP("FigureDescription", "%n circle(s)")},
    {Kind::Line, QT_TRANSLATE_NOOP("FigureDescription", "a line"),
     QT_TRANSLATE_N_NOOP("FigureDescription", "%n line(s)")},
    {Kind::Text, QT_TRANSLATE_NOOP("FigureDescription", "a text"),
     QT_TRANSLATE_N_NOOP("FigureDescription", "%n text(s)")},
}};

// Null for a kind that is not in the table, which figureSummary() takes to mean that its parts are
// told one by one.
const Countable* countable(Kind kind) {
    const auto* found =
        std::find_if(kCountable.begin(), kCountable.end(), [kind](const Countable& c) {
            return c.kind == kind;
        });
    return found == kCountable.end() ? nullptr : found;
}

// Only for a kind in kCountable, since the pointer is used unchecked; the callers pass Line, Text,
// Crossing and Circle.
std::string titleOf(Kind kind) {
    return said(countable(kind)->one);
}

// The values serve as indexes into kAxisLetter, axisRanges_ and marks_, and as the index of a Key,
// so they must stay 0 and 1.
enum class Axis { X = 0, Y = 1 };
// The axes by their letters, which every language writes so.
constexpr std::array<std::string_view, 2> kAxisLetter = {"x", "y"};

// In the listener's writing: "0.564", or "0,564" where a comma is the decimal mark.
std::string number(float value) {
    std::string text = numberText(value);
    //: The decimal mark of the numbers the description writes (not of those the figure prints).
    const std::string mark = said(QT_TRANSLATE_NOOP("FigureDescription", "."));
    // Only the first point is replaced, and a text without one is returned as it is.
    if (mark == ".") return text;
    const std::size_t at = text.find('.');
    if (at != std::string::npos) text.replace(at, 1, mark);
    return text;
}

// The line a Print writes, joined as the picture joins it.
std::string printedText(const R::PrintCall& call) {
    std::vector<PrintItem> items;
    items.reserve(call.items.size());
    for (const R::Item& item : call.items) {
        // The lambda is generic, so a PrintItem must be constructible from each alternative of
        // Item; how the items are spaced is left to appendPrintText().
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
std::string listedWithAnd(const std::vector<std::string>& items) {
    if (items.empty()) return {};
    std::string text = items.front();
    for (std::size_t i = 1; i < items.size(); ++i) {
        // The text so far becomes the first half of the last join. With a, b, c the step at 1
        // gives "a, b" and the step at 2, being the last, gives "a, b and c"; with two items the
        // first step is already the last.
        text = i + 1 == items.size()
                   ? filled(said(QT_TRANSLATE_NOOP("FigureDescription", "%1 and %2")),
                            {text, items[i]})
                   : text + ", " + items[i];
    }
    return text;
}

// The texts printed, as printed, in a row.
std::string printedList(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

int count(std::size_t n) {
    return static_cast<int>(n);
}

std::string point(float x, float y) {
    //: A point of the figure, x then y.
    return filled(said(QT_TRANSLATE_NOOP("FigureDescription", "%1, %2")), {number(x), number(y)});
}

// The span of the values added, in whatever order they come. Equal bounds are told as one number,
// so a curve with a single point at 2 reads "x from 2".
struct Range {
    float low = 0;
    float high = 0;
    bool empty = true;

    void add(float v) {
        low = empty ? v : std::min(low, v);
        high = empty ? v : std::max(high, v);
        // Cleared last because both bounds test it. Were it cleared before high is set, a first
        // value of -3 would be compared with the initial 0 and the range would end at 0.
        empty = false;
    }
    [[nodiscard]] std::string text() const {
        //: A range of values: "from -3 to 3" when it follows "from".
        return low == high ? number(low)
                           : filled(said(QT_TRANSLATE_NOOP("FigureDescription", "%1 to %2")),
                                    {number(low), number(high)});
    }
};

// Collects the parts in the order they first appear.
class Describer {
  public:
    // The counts and ranges get one entry for each curve, so an index into curves_ is valid in all
    // three. The curves are not copied and must outlive the describer.
    explicit Describer(std::span<const NamedCurve> curves)
        : curves_(curves), curvePoints_(curves.size()), curveRanges_(curves.size()) {}

    // One pass in drawing order. The type of each call picks its take(), so every alternative of
    // Call needs one. The calls that follow go along because a PSet can only be understood by what
    // comes after it; the other overloads ignore them.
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

    // The parts are worded only now, after the whole pass, because counts, ranges and printed
    // lines go on growing after a part is first seen.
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
    // What the index means depends on the group: the axis for AxisLine and AxisMarks, the curve
    // for Curve, the position in marksDrawn_, lines_ or texts_ for Mark, Line and Text. Frame,
    // Points and Hatching occur once at most and use 0.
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

    // Puts a part in the order at its first appearance only. Points on curve 0, then 1, then 0
    // again give two parts, with curve 0 first.
    void seen(Key key) {
        // Parts come in runs: the last one seen is nearly always the one again.
        if (!order_.empty() && order_.back() == key) return;
        if (std::find(order_.begin(), order_.end(), key) == order_.end()) order_.push_back(key);
    }

    // An offset that is not a number fails the comparison, so such a point is off the curve.
    [[nodiscard]] bool onCurve(std::size_t c, float x, float y) const {
        return std::abs(curves_[c].offset(x, y)) <= kOnCurve;
    }
    // The indexes come in ascending order. A point where curves meet yields several of them, which
    // is how mark() recognises a crossing.
    [[nodiscard]] std::vector<std::size_t> curvesThrough(float x, float y) const {
        std::vector<std::size_t> through;
        for (std::size_t c = 0; c < curves_.size(); ++c) {
            if (onCurve(c, x, y)) through.push_back(c);
        }
        return through;
    }

    // A later Scale replaces the frame, but the part keeps its first place, so the description
    // tells the last coordinates. Lines are judged as they are read, against the frame in force at
    // that moment.
    void take(const R::ScaleCall& call, std::span<const R::Call> /*rest*/) {
        frame_ = call;
        seen({Group::Frame, 0});
        endGroups();
    }

    // Without a frame the extent is 0, which leaves tickOf() no room for a segment of any length:
    // nothing is a tick before a Scale.
    [[nodiscard]] float frameExtent(Axis along) const {
        if (!frame_) return 0;
        return along == Axis::X ? std::abs(float(frame_->x2) - float(frame_->x1))
                                : std::abs(float(frame_->y2) - float(frame_->y1));
    }
    // The edges are compared exactly, but the direction is free: in a frame from -3 to 3, a line
    // from 3 to -3 passes and one from -3 to 2.9 does not.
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
        // A slanted line is neither, and so is one whose two ends are the same point.
        if (!vertical && !horizontal) return std::nullopt;
        const Axis across = vertical ? Axis::X : Axis::Y;
        const float a = vertical ? l.y1 : l.x1;
        const float b = vertical ? l.y2 : l.x2;
        const Axis along = vertical ? Axis::Y : Axis::X;
        // A tick must be centred on the axis and no longer than a tenth of the frame along it.
        // With y from -3 to 3 the limit is 0.6: a vertical segment at x = 2 from -0.1 to 0.1 sums
        // to 0, is 0.2 long and belongs to the x axis. One from 0 to 0.2 sums to 0.2 and is
        // refused.
        if (std::abs(a + b) > 1e-6f || std::abs(b - a) > kTickShareOfFrame * frameExtent(along)) {
            return std::nullopt;
        }
        return across;
    }

    void take(const R::LineCall& l, std::span<const R::Call> /*rest*/) {
        endGroups();
        // The order of the tests matters. Past the axes and ticks, whatever has equal x at both
        // ends counts as a hatching stroke, so a y axis tested after that would be lost in the
        // hatching. A horizontal line that is neither axis nor tick ends up as a plain line.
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
            // Worded at once, unlike the other parts, because nothing read later can add to a
            // line.
            lines_.push_back(
                filled(said(QT_TRANSLATE_NOOP("FigureDescription", "Line from %1 to %2.")),
                       {point(l.x1, l.y1), point(l.x2, l.y2)}));
            seen({Group::Line, lines_.size() - 1});
        }
    }

    // An axis drawn again widens the range of the same part instead of starting another.
    void addAxis(Axis axis, float a, float b) {
        auto& range = axisRanges_[static_cast<std::size_t>(axis)];
        range.add(a);
        range.add(b);
        seen({Group::AxisLine, static_cast<std::size_t>(axis)});
    }

    void addStroke(const R::LineCall& l) {
        ++strokes_;
        strokeRange_.add(l.x1);
        // Each end is tested by itself, so a stroke from curve 0 to curve 1 adds both. The list
        // fills with repeats, one set for each stroke, which hatching() removes through
        // shortNames().
        for (const float y : {l.y1, l.y2}) {
            for (const std::size_t c : curvesThrough(l.x1, y)) strokeEnds_.push_back(c);
        }
        seen({Group::Hatching, 0});
    }

    void take(const R::PSetCall& p, std::span<const R::Call> rest) {
        // The next call decides what the point is: before a Print it only places the text, before
        // a Circle it is the dot of a mark, and otherwise it is a point of the drawing.
        const bool labelled = !rest.empty() && std::holds_alternative<R::PrintCall>(rest[0]);
        const bool dotted = !rest.empty() && std::holds_alternative<R::CircleCall>(rest[0]);
        if (labelled || dotted) {
            // A mark's later lines stand at points below it, not at a new mark.
            if (!labelled || !mark_) mark_.reset();
            labelAxis_.reset();
            text_.reset();
            // While a mark is open no label is started, so the coming Print goes to the mark.
            // Otherwise the Print itself is skipped, so that startLabel() sees first the call
            // after it, where a tick may stand.
            if (labelled && !mark_) startLabel(p, rest.subspan(1));
            // Such a point is not counted on any curve, although the dot of a crossing lies on
            // several; the Circle that follows records the mark from its own centre.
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
            // At the origin both axes fit, so the line drawn right after the Print decides. A
            // short horizontal segment from -0.1 to 0.1 there is a tick of the y axis and gives it
            // the label; without a tick the label goes to the x axis.
            const auto* tick = after.empty() ? nullptr : std::get_if<R::LineCall>(after.data());
            labelAxis_ = (tick == nullptr ? std::nullopt : tickOf(*tick)).value_or(Axis::X);
        } else {
            startText(point(p.x, p.y));
        }
    }

    // An empty `at` marks a text printed at no known point, and text() words it without a place.
    void startText(std::string at) {
        texts_.push_back(Text{std::move(at), {}});
        // An index rather than a pointer, because the vector may move its elements as it grows;
        // mark_ is kept the same way.
        text_ = texts_.size() - 1;
        seen({Group::Text, *text_});
    }

    void addCurvePoint(float x, float y) {
        // The current curve is kept as long as the points lie on it. Where curves 0 and 1 cross, a
        // point of curve 1 lies on both, and taking the first match would count it for curve 0.
        // Only a point off the current curve starts a new search, and then the lowest index wins.
        if (!current_ || !onCurve(*current_, x, y)) {
            const std::vector<std::size_t> through = curvesThrough(x, y);
            current_ = through.empty() ? std::nullopt : std::optional(through.front());
        }
        if (!current_) {
            // Stray points share one part wherever they occur, and having left the current curve,
            // the next point is looked up afresh.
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
        // Whether this is a crossing or a plain circle is not settled here; mark() decides by the
        // curves through the centre.
        marksDrawn_.push_back(Mark{c.x, c.y, c.radius, {}});
        mark_ = marksDrawn_.size() - 1;
        seen({Group::Mark, *mark_});
    }

    void take(const R::PrintCall& call, std::span<const R::Call> /*rest*/) {
        std::string text = printedText(call);
        // At most one of mark_, labelAxis_ and text_ is set when a Print arrives, because whatever
        // opens one of them has closed the others. All of them stay set after it, so several
        // Prints in a row join the same part.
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
        // With nothing open, the Print begins a text without a place, and the Prints right after
        // it add their lines there.
        if (!text_) startText({});
        texts_[*text_].lines.push_back(std::move(text));
    }

    // Words one part from what the pass collected. The key must come from order_: its index is
    // used unchecked, and the Frame case reads frame_, which is set before that key is ever added.
    [[nodiscard]] FigureDescription::Part part(const Key& key) const {
        switch (key.group) {
            case Group::Frame:
                return {Kind::Coordinates,
                        said(kCoordinates),
                        filled(said(QT_TRANSLATE_NOOP("FigureDescription",
                                                      "Coordinates, x from %1, y from %2.")),
                               {frameRange(Axis::X), frameRange(Axis::Y)}),
                        {}};
            case Group::AxisLine: {
                const std::string_view letter = kAxisLetter[key.index];
                return {
                    Kind::Axis,
                    filled(said(QT_TRANSLATE_NOOP("FigureDescription", "the %1 axis")), {letter}),
                    filled(said(QT_TRANSLATE_NOOP("FigureDescription", "%1 axis from %2.")),
                           {letter, axisRanges_[key.index].text()}),
                    {}};
            }
            case Group::AxisMarks:
                return axisMarks(key.index);
            case Group::Curve: {
                const NamedCurve& curve = curves_[key.index];
                // The title takes the curve's short name and the line its full one. The count goes
                // in with the lookup, since the plural form depends on it, and the numbered places
                // are filled afterwards.
                return {Kind::Curve,
                        curveName(curve.shortName),
                        filled(said(QT_TRANSLATE_N_NOOP("FigureDescription",
                                                        "%1, %n point(s), x from %2."),
                                    count(curvePoints_[key.index])),
                               {curveName(curve.name), curveRanges_[key.index].text()}),
                        {}};
            }
            case Group::Points:
                return {
                    Kind::Points,
                    said(QT_TRANSLATE_NOOP("FigureDescription", "points")),
                    said(QT_TRANSLATE_N_NOOP("FigureDescription", "%n point(s) on no named curve."),
                         count(otherPoints_)),
                    {}};
            case Group::Mark:
                return mark(marksDrawn_[key.index]);
            case Group::Hatching:
                return hatching();
            case Group::Line:
                return {Kind::Line, titleOf(Kind::Line), lines_[key.index], {}};
            case Group::Text:
                return text(texts_[key.index]);
        }
        // Each enumerator returns above; this only gives the function a value at its end.
        return {};
    }

    // Going through Range puts the lower bound first even when the frame runs downwards: a Scale
    // with y from 3 to -3 is told as "-3 to 3".
    [[nodiscard]] std::string frameRange(Axis axis) const {
        Range r;
        r.add(axis == Axis::X ? frame_->x1 : frame_->y1);
        r.add(axis == Axis::X ? frame_->x2 : frame_->y2);
        return r.text();
    }

    // The printed lines are told twice: joined with commas in the sentence, and separately in the
    // part, for a reader that wants them one by one.
    [[nodiscard]] FigureDescription::Part text(const Text& t) const {
        const std::string printed = printedList(t.lines);
        std::string line;
        if (t.at.empty()) {
            line = t.lines.empty()
                       ? said(QT_TRANSLATE_NOOP("FigureDescription", "Text."))
                       : filled(said(QT_TRANSLATE_NOOP("FigureDescription", "Text, printed %1.")),
                                {printed});
        } else {
            line =
                t.lines.empty()
                    ? filled(said(QT_TRANSLATE_NOOP("FigureDescription", "Text at %1.")), {t.at})
                    : filled(
                          said(QT_TRANSLATE_NOOP("FigureDescription", "Text at %1, printed %2.")),
                          {t.at, printed});
        }
        return {Kind::Text, titleOf(Kind::Text), line, t.lines};
    }

    [[nodiscard]] FigureDescription::Part axisMarks(std::size_t axis) const {
        const Marks& m = marks_[axis];
        const std::string_view letter = kAxisLetter[axis];
        const std::string labels = printedList(m.labels);
        const int ticks = count(m.ticks);
        std::string line;
        // Ticks and labels are collected separately, so either may be missing. Each case has a
        // whole sentence of its own, as pieces put together would not fit every language.
        if (m.ticks > 0) {
            line = m.labels.empty()
                       ? filled(said(QT_TRANSLATE_N_NOOP("FigureDescription",
                                                         "%n tick(s) on the %1 axis."),
                                     ticks),
                                {letter})
                       : filled(said(QT_TRANSLATE_N_NOOP("FigureDescription",
                                                         "%n tick(s) on the %1 axis, labelled %2."),
                                     ticks),
                                {letter, labels});
        } else {
            line =
                m.labels.empty()
                    ? filled(said(QT_TRANSLATE_NOOP("FigureDescription", "Labels on the %1 axis.")),
                             {letter})
                    : filled(said(QT_TRANSLATE_NOOP("FigureDescription",
                                                    "Labels on the %1 axis, %2.")),
                             {letter, labels});
        }
        return {
            Kind::TicksAndLabels,
            filled(said(QT_TRANSLATE_NOOP("FigureDescription", "ticks and labels on the %1 axis")),
                   {letter}),
            line, m.labels};
    }

    // Takes a copy because it reorders it. Sorting has to come first, as unique() drops only
    // neighbours: 1, 0, 1, 0 becomes 0, 0, 1, 1 and then 0, 1. The names therefore follow the
    // order of the curves given, not that of the drawing.
    [[nodiscard]] std::vector<std::string> shortNames(std::vector<std::size_t> curves) const {
        std::sort(curves.begin(), curves.end());
        curves.erase(std::unique(curves.begin(), curves.end()), curves.end());
        std::vector<std::string> names;
        names.reserve(curves.size());
        for (const std::size_t c : curves) names.push_back(curveName(curves_[c].shortName));
        return names;
    }

    [[nodiscard]] FigureDescription::Part mark(const Mark& m) const {
        const std::vector<std::string> through = shortNames(curvesThrough(m.x, m.y));
        // Two curves through the centre make a crossing. A circle on a single curve, or on none,
        // is told as a circle with its radius.
        const bool crossing = through.size() > 1;
        const std::string at = point(m.x, m.y);
        const std::string printed = printedList(m.lines);
        std::string line;
        if (crossing) {
            const std::string curves = listedWithAnd(through);
            line =
                m.lines.empty()
                    ? filled(said(QT_TRANSLATE_NOOP("FigureDescription",
                                                    "Crossing of %1, marked at %2 with a dot and a "
                                                    "circle.")),
                             {curves, at})
                    : filled(said(QT_TRANSLATE_NOOP("FigureDescription",
                                                    "Crossing of %1, marked at %2 with a dot and a "
                                                    "circle, printed %3.")),
                             {curves, at, printed});
        } else {
            const std::string radius = number(m.radius);
            line =
                m.lines.empty()
                    ? filled(said(QT_TRANSLATE_NOOP("FigureDescription",
                                                    "Circle of radius %1 around %2.")),
                             {radius, at})
                    : filled(said(QT_TRANSLATE_NOOP("FigureDescription",
                                                    "Circle of radius %1 around %2, printed %3.")),
                             {radius, at, printed});
        }
        const Kind kind = crossing ? Kind::Crossing : Kind::Circle;
        // Only a mark passes on its position besides the words; the other parts leave that field
        // at its default.
        return {kind, titleOf(kind), line, m.lines, {m.x, m.y}};
    }

    [[nodiscard]] FigureDescription::Part hatching() const {
        // Twenty strokes between two curves leave forty entries in strokeEnds_, which come down to
        // two names here. Strokes that end on no curve are still counted, and if none does, the
        // sentence names no curves.
        const std::vector<std::string> between = shortNames(strokeEnds_);
        const int strokes = count(strokes_);
        const std::string range = strokeRange_.text();
        const std::string line =
            between.empty()
                ? filled(said(QT_TRANSLATE_N_NOOP("FigureDescription",
                                                  "Hatching, %n vertical stroke(s), x from %1."),
                              strokes),
                         {range})
                : filled(said(QT_TRANSLATE_N_NOOP(
                                  "FigureDescription",
                                  "Hatching between %1, %n vertical stroke(s), x from %2."),
                              strokes),
                         {listedWithAnd(between), range});
        return {
            Kind::Hatching, said(QT_TRANSLATE_NOOP("FigureDescription", "the hatching")), line, {}};
    }

    // Borrowed from the caller of describeFigure(), not owned.
    std::span<const NamedCurve> curves_;
    // The parts in the order they are told; the members below hold what each is made of, found by
    // the key's index.
    std::vector<Key> order_;
    std::optional<R::ScaleCall> frame_;
    std::array<Range, 2> axisRanges_{};
    std::array<Marks, 2> marks_{};
    std::vector<std::size_t> curvePoints_;
    std::vector<Range> curveRanges_;
    // The curve the last drawn point lay on. It is not cleared by endGroups(), so a curve
    // interrupted by a label or a mark goes on as the same one.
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
    // This has to happen while `ieee` is still in place, because result() writes numbers and tests
    // the marks against the curves.
    return describer.result();
}

std::string figureText(const FigureDescription& description) {
    if (description.blank()) return said(kBlank);
    std::string text;
    for (const FigureDescription::Part& part : description.parts) {
        // The break goes between lines only, so the text neither starts nor ends with one.
        if (!text.empty()) text += '\n';
        text += part.line;
    }
    return text;
}

std::string figureSummary(const FigureDescription& description) {
    if (description.blank()) return said(kBlank);
    // Parts of a countable kind in a row are told once, counted: "2 crossings".
    const std::vector<FigureDescription::Part>& parts = description.parts;
    std::vector<std::string> titles;
    std::size_t run = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Kind kind = parts[i].kind;
        // Skipped before the run is counted. A run has always ended by then, since the part before
        // saw a different kind following it.
        if (kind == Kind::Coordinates) continue;
        ++run;
        const Countable* many = countable(kind);
        const bool last = i + 1 == parts.size();
        // The title waits until the run ends. For two crossings and a line, the first crossing
        // sets the run to 1 and moves on, the second makes it 2 and adds "2 crossings", and the
        // line starts again at 1 and adds "a line".
        if (many != nullptr && !last && parts[i + 1].kind == kind) continue;
        // `many` is never null where the run is above 1: a kind outside the table is added at once
        // and resets the run.
        titles.push_back(run == 1 ? parts[i].title : said(many->many, count(run)));
        run = 0;
    }
    return filled(said(QT_TRANSLATE_NOOP("FigureDescription",
                                         "The picture shows %1, a line each in its text.")),
                  {listedWithAnd(titles)});
}
