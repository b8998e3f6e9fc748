// SPDX-License-Identifier: MIT
// The scale and font-resolution settings: what Qt can use passes as it is,
// what it cannot is refused with a line naming the setting and its value.
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "startup/ScaleSettings.h"

namespace {

using Settings = std::map<std::string, std::string>;

std::optional<std::string> refusalIn(const Settings& settings) {
    return ScaleSettings::refusal([&settings](const char* name) -> const char* {
        const auto found = settings.find(name);
        return found == settings.end() ? nullptr : found->second.c_str();
    });
}

template <class Row>
std::string labelOf(const ::testing::TestParamInfo<Row>& row) {
    return row.param.label;
}

struct Usable {
    const char* label;
    Settings settings;
};

class UsableSettings : public ::testing::TestWithParam<Usable> {};

TEST_P(UsableSettings, PassAsTheyAre) {
    EXPECT_EQ(refusalIn(GetParam().settings), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UsableSettings,
    ::testing::Values(Usable{"none", {}}, Usable{"whole", {{"QT_SCALE_FACTOR", "2"}}},
                      Usable{"fraction", {{"QT_SCALE_FACTOR", "1.25"}}},
                      Usable{"spaced", {{"QT_SCALE_FACTOR", " 2 "}}},
                      Usable{"empty", {{"QT_SCALE_FACTOR", ""}}},
                      Usable{"smallest", {{"QT_SCALE_FACTOR", "0.125"}}},
                      Usable{"largest", {{"QT_SCALE_FACTOR", "64"}}},
                      Usable{"screens", {{"QT_SCREEN_SCALE_FACTORS", "1;2"}}},
                      Usable{"named_screens", {{"QT_SCREEN_SCALE_FACTORS", "DP-1=2;HDMI-1=1;"}}},
                      Usable{"both_at_the_top",
                             {{"QT_SCALE_FACTOR", "8"}, {"QT_SCREEN_SCALE_FACTORS", "8"}}},
                      Usable{"font_resolution", {{"QT_FONT_DPI", "192"}}}),
    labelOf<Usable>);

struct Unusable {
    const char* label;
    Settings settings;
    const char* line;
};

class UnusableSettings : public ::testing::TestWithParam<Unusable> {};

TEST_P(UnusableSettings, AreRefusedWithOneLine) {
    EXPECT_EQ(refusalIn(GetParam().settings), std::optional<std::string>(GetParam().line));
}

#define FACTOR "a scale factor must be a number from 0.125 to 64"
#define DPI "a font resolution must be a number of dots per inch from 12 to 6144"
INSTANTIATE_TEST_SUITE_P(
    Table, UnusableSettings,
    ::testing::Values(
        Unusable{"zero",
                 {{"QT_SCALE_FACTOR", "0"}},
                 "plotform: QT_SCALE_FACTOR=0 cannot be used: " FACTOR},
        Unusable{"negative",
                 {{"QT_SCALE_FACTOR", "-1"}},
                 "plotform: QT_SCALE_FACTOR=-1 cannot be used: " FACTOR},
        Unusable{"nan",
                 {{"QT_SCALE_FACTOR", "nan"}},
                 "plotform: QT_SCALE_FACTOR=nan cannot be used: " FACTOR},
        Unusable{"inf",
                 {{"QT_SCALE_FACTOR", "inf"}},
                 "plotform: QT_SCALE_FACTOR=inf cannot be used: " FACTOR},
        Unusable{"huge",
                 {{"QT_SCALE_FACTOR", "1e9"}},
                 "plotform: QT_SCALE_FACTOR=1e9 cannot be used: " FACTOR},
        Unusable{"tiny",
                 {{"QT_SCALE_FACTOR", "1e-9"}},
                 "plotform: QT_SCALE_FACTOR=1e-9 cannot be used: " FACTOR},
        Unusable{"trailing_text",
                 {{"QT_SCALE_FACTOR", "2x"}},
                 "plotform: QT_SCALE_FACTOR=2x cannot be used: " FACTOR},
        Unusable{"one_bad_screen",
                 {{"QT_SCREEN_SCALE_FACTORS", "2;nan"}},
                 "plotform: QT_SCREEN_SCALE_FACTORS=2;nan cannot be used: " FACTOR
                 ", one a screen"},
        Unusable{"product_too_large",
                 {{"QT_SCALE_FACTOR", "16"}, {"QT_SCREEN_SCALE_FACTORS", "8"}},
                 "plotform: QT_SCREEN_SCALE_FACTORS=8 cannot be used: with QT_SCALE_FACTOR=16 "
                 "the window would be scaled past 64"},
        Unusable{
            "dpi_huge", {{"QT_FONT_DPI", "1e9"}}, "plotform: QT_FONT_DPI=1e9 cannot be used: " DPI},
        Unusable{
            "dpi_zero", {{"QT_FONT_DPI", "0"}}, "plotform: QT_FONT_DPI=0 cannot be used: " DPI}),
    labelOf<Unusable>);

}  // namespace
