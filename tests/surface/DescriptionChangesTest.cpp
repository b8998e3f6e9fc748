// SPDX-License-Identifier: MIT
// When the picture's words are news: a picture of one kind of mark alone is
// not blank, and a listener that comes late hears only of words that change.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "description/DescriptionChanges.h"
#include "description/FigureDescription.h"
#include "plot/PlotScript.h"
#include "recording/RecordingSurface.h"
#include "support/FigureCurves.h"

namespace {

using R = RecordingSurface;

struct OneKind {
    const char* name;
    R::Call call;
};

const OneKind kOneKind[] = {
    {"Circle", R::CircleCall{0, 0, 1}},
    {"PSet", R::PSetCall{0, 0}},
    {"Line", R::LineCall{0, 0, 1, 1}},
    {"Print", R::PrintCall{{std::string("a")}}},
};

class OfOneKindAlone : public testing::TestWithParam<OneKind> {};

TEST_P(OfOneKindAlone, IsNotBlank) {
    const std::vector<R::Call> calls(2, GetParam().call);
    const FigureDescription d = describeFigure(calls, figureCurves());
    EXPECT_FALSE(d.blank());
    EXPECT_NE(figureText(d), figureText(FigureDescription{}));
}

INSTANTIATE_TEST_SUITE_P(Marks, OfOneKindAlone, testing::ValuesIn(kOneKind), [](const auto& row) {
    return std::string(row.param.name);
});

std::vector<R::Call> onePressCalls() {
    RecordingSurface recording;
    PlotState state;
    EXPECT_FALSE(runPlotScript(state, recording).has_value());
    return recording.calls();
}

TEST(DescriptionChanges, AreToldOfWhatAListenerHasNotRead) {
    const std::vector<NamedCurve> curves = figureCurves();
    std::vector<R::Call> kept;
    DescriptionChanges changes;
    EXPECT_FALSE(changes.changed(kept, curves, true)) << "nothing drawn yet";
    kept = onePressCalls();
    EXPECT_TRUE(changes.changed(kept, curves, true));
    EXPECT_FALSE(changes.changed(kept, curves, true)) << "a press over the figure";
    // Calls that leave the words as they were: a Scale is not told.
    kept.emplace_back(R::ScaleCall{-3, 3, 3, -3});
    EXPECT_FALSE(changes.changed(kept, curves, true));
    kept.emplace_back(R::PSetCall{2, 2});
    EXPECT_TRUE(changes.changed(kept, curves, true));
}

// Nobody listened to the first press; one that comes after it reads the
// words itself, and a press over the figure is no news to it.
TEST(DescriptionChanges, ALateListenerHearsOnlyOfNewWords) {
    const std::vector<NamedCurve> curves = figureCurves();
    std::vector<R::Call> kept = onePressCalls();
    DescriptionChanges changes;
    EXPECT_FALSE(changes.changed(kept, curves, false)) << "told with nobody listening";
    EXPECT_FALSE(changes.changed(kept, curves, true)) << "a press over the figure, now listened to";
    kept.emplace_back(R::PSetCall{2, 2});
    EXPECT_TRUE(changes.changed(kept, curves, true));
}

}  // namespace
