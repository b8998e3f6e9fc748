// SPDX-License-Identifier: MIT
// Every number that leaves a press is made in the IEEE default environment,
// whatever modes the caller runs in: the transcript, the replay of what was
// kept onto a new surface, and the picture's words.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "description/FigureDescription.h"
#include "fenv/ForeignModes.h"
#include "fenv/GoldenStream.h"
#include "plot/PlotScript.h"
#include "recording/KeepingSurface.h"
#include "recording/NumberText.h"
#include "recording/RecordingSurface.h"
#include "recording/Transcript.h"

namespace {

// Runs `what` in the foreign modes, or in the test's own.
template <class What>
auto inForeignModes(bool foreign, What&& what) {
    if (!foreign) return what();
    const ForeignModes modes;
    return what();
}

std::vector<std::string> pressedThenWritten(bool foreignPress, bool foreignTranscript) {
    RecordingSurface recording;
    inForeignModes(foreignPress, [&] {
        PlotState state;
        EXPECT_FALSE(runPlotScript(state, recording).has_value());
        return 0;
    });
    return inForeignModes(foreignTranscript, [&] {
        return linesOf(transcript(recording.calls()));
    });
}

// What was kept of a clean press, drawn again onto a new surface and written,
// both in foreign modes.
std::vector<std::string> replayedInForeignModes() {
    RecordingSurface first;
    KeepingSurface keeping(first);
    PlotState state;
    EXPECT_FALSE(runPlotScript(state, keeping).has_value());
    return inForeignModes(true, [&] {
        RecordingSurface again;
        keeping.drawKeptOn(again);
        return linesOf(transcript(again.calls()));
    });
}

struct StreamCase {
    const char* name;
    std::function<std::vector<std::string>()> stream;
};

const StreamCase kStreams[] = {
    {"TranscriptOfACleanPress",
     [] {
         return pressedThenWritten(false, true);
     }},
    {"PressAndTranscript",
     [] {
         return pressedThenWritten(true, true);
     }},
    {"ReplayOntoANewSurface", replayedInForeignModes},
};

void PrintTo(const StreamCase& c, std::ostream* out) {
    *out << c.name;
}

class LeavingThePress : public testing::TestWithParam<StreamCase> {};

// Operation 3,046 holds the press's one subnormal, the cubic's y at x = -2.19e-13.
TEST_P(LeavingThePress, TheStreamIsTheGoldenOne) {
    EXPECT_TRUE(matchesGolden(GetParam().stream()));
}

INSTANTIATE_TEST_SUITE_P(InForeignModes, LeavingThePress, testing::ValuesIn(kStreams),
                         [](const testing::TestParamInfo<StreamCase>& row) {
                             return std::string(row.param.name);
                         });

// Subnormal and rounded items, kept in the test's own modes.
RecordingSurface subnormalsAndThirds() {
    RecordingSurface recording;
    EXPECT_EQ(recording.Scale(-3, 3, 3, -3), Status::Ok);
    EXPECT_EQ(recording.PSet(-2.1938701e-13f, 1.0559241e-38f), Status::Ok);
    const std::array<PrintItem, 2> single = {PrintItem{std::string_view("y =")},
                                             PrintItem{1.0559241e-38f}};
    const std::array<PrintItem, 2> wide = {PrintItem{std::string_view("x =")},
                                           PrintItem{4.9406564584124654e-324}};
    const std::array<PrintItem, 1> third = {PrintItem{1.0 / 3.0}};
    for (std::span<const PrintItem> items :
         {std::span<const PrintItem>(single), std::span<const PrintItem>(wide),
          std::span<const PrintItem>(third)}) {
        EXPECT_EQ(recording.Print(items), Status::Ok);
    }
    return recording;
}

TEST(PictureWords, InForeignModesAreThoseOfACleanRun) {
    const RecordingSurface recording = subnormalsAndThirds();
    const std::string words = inForeignModes(true, [&] {
        return figureText(describeFigure(recording.calls(), {}));
    });
    EXPECT_EQ(words,
              "Coordinates, x from -3 to 3, y from -3 to 3.\n"
              "Text at -2.1938701e-13, 1.0559241e-38, printed y = 1.0559241e-38, x = 5e-324, "
              "0.3333333333333333.");
}

TEST(NumberText, InForeignModesIsThatOfACleanRun) {
    const double third = 1.0 / 3.0;
    const ForeignModes foreign;
    EXPECT_EQ(numberText(1.0559241e-38f), "1.0559241e-38");
    EXPECT_EQ(numberText(4.9406564584124654e-324), "5e-324");
    EXPECT_EQ(numberText(third), "0.3333333333333333");
    EXPECT_EQ(numberText(-0.0), "-0");
}

}  // namespace
