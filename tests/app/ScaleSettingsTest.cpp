// SPDX-License-Identifier: MIT
// The scale and font-resolution settings, each on its own and as the one
// scale they make together: what Qt can use passes as it is, what it cannot
// is refused with a line naming the setting and its value, shown so that no
// value reaches the terminal as it was typed. Xft.dpi as Qt's X11 platform
// finds it among the X resources.
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "startup/ScaleSettings.h"
#include "startup/ShownText.h"
#include "startup/XResources.h"

namespace {

using Settings = std::map<std::string, std::string>;

// Runs the check on a map in place of the process's environment, so no test has to set a variable.
// A name not in the map gives null, as getenv does, which keeps an unset setting apart from an
// empty one. The pointers handed out belong to the map's strings and hold only while the map is
// left unchanged. Xft.dpi goes through the same lookup as the variables.
std::optional<std::string> refusalIn(const Settings& settings) {
    return ScaleSettings::refusal([&settings](const char* name) -> const char* {
        const auto found = settings.find(name);
        return found == settings.end() ? nullptr : found->second.c_str();
    });
}

// Names each case after its row's label. googletest accepts only letters, digits and underscores
// here, and no label may occur twice in one table.
template <class Row>
std::string labelOf(const ::testing::TestParamInfo<Row>& row) {
    return row.param.label;
}

// Settings that must draw no refusal; a name left out of the map counts as unset.
struct Usable {
    const char* label;
    Settings settings;
};

class UsableSettings : public ::testing::TestWithParam<Usable> {};

TEST_P(UsableSettings, PassAsTheyAre) {
    EXPECT_EQ(refusalIn(GetParam().settings), std::nullopt);
}

// The rows at the top sit exactly on the limit of 64, which is still allowed. Two factors of 8
// multiply to 64. A font resolution counts as a multiple of 96, so 3072 is 32 times, and with a
// factor of 2 that is 64 again.
INSTANTIATE_TEST_SUITE_P(
    Table, UsableSettings,
    ::testing::Values(
        Usable{"none", {}}, Usable{"whole", {{"QT_SCALE_FACTOR", "2"}}},
        Usable{"fraction", {{"QT_SCALE_FACTOR", "1.25"}}},
        Usable{"spaced", {{"QT_SCALE_FACTOR", " 2 "}}}, Usable{"empty", {{"QT_SCALE_FACTOR", ""}}},
        Usable{"smallest", {{"QT_SCALE_FACTOR", "0.125"}}},
        Usable{"largest", {{"QT_SCALE_FACTOR", "64"}}},
        Usable{"screens", {{"QT_SCREEN_SCALE_FACTORS", "1;2"}}},
        Usable{"a_screen_below_one", {{"QT_SCREEN_SCALE_FACTORS", "0.5"}}},
        Usable{"named_screens", {{"QT_SCREEN_SCALE_FACTORS", "DP-1=2;HDMI-1=1;"}}},
        Usable{"both_at_the_top", {{"QT_SCALE_FACTOR", "8"}, {"QT_SCREEN_SCALE_FACTORS", "8"}}},
        Usable{"font_resolution", {{"QT_FONT_DPI", "192"}}},
        Usable{"font_resolution_at_the_top", {{"QT_SCALE_FACTOR", "2"}, {"QT_FONT_DPI", "3072"}}},
        Usable{"x_resource", {{"Xft.dpi", "192"}}},
        // Qt's X11 platform passes over a resolution that is no number above 0.
        Usable{"x_resource_zero", {{"Xft.dpi", "0"}}},
        Usable{"x_resource_text", {{"Xft.dpi", "lots"}}},
        // QT_FONT_DPI stands in for the X resource.
        Usable{"x_resource_overridden", {{"Xft.dpi", "12288"}, {"QT_FONT_DPI", "96"}}}),
    labelOf<Usable>);

// Settings that must be refused, with the complete line expected, without a newline at its end.
struct Unusable {
    const char* label;
    Settings settings;
    const char* line;
};

class UnusableSettings : public ::testing::TestWithParam<Unusable> {};

TEST_P(UnusableSettings, AreRefusedWithOneLine) {
    // Compares the whole line, so a changed word or a second complaint fails the row.
    EXPECT_EQ(refusalIn(GetParam().settings), std::optional<std::string>(GetParam().line));
}

// Macros rather than constants, because the rows join them to the text before them as adjacent
// string literals, which the compiler does only with literals.
#define FACTOR "a scale factor must be a number from 0.125 to 64"
#define DPI "a font resolution must be a number of dots per inch from 24 to 6144"
// Each value breaks a limit alone or together with another. Alone, 12288 dots per inch is 128
// times 96, and 12 is below 24. Together, 16 * 8 = 128 is past 64, as are 2 * 6144 / 96 = 128 and
// 64 * 192 / 96 = 128. In those pairs the line blames the screen factors or the font resolution
// and quotes QT_SCALE_FACTOR as the other half. The rows with control characters and a hundred
// nines show that the value is escaped and cut inside the line too.
INSTANTIATE_TEST_SUITE_P(
    Table, UnusableSettings,
    ::testing::Values(
        Unusable{"zero",
                 {{"QT_SCALE_FACTOR", "0"}},
                 "plotform: QT_SCALE_FACTOR='0' cannot be used: " FACTOR},
        Unusable{"negative",
                 {{"QT_SCALE_FACTOR", "-1"}},
                 "plotform: QT_SCALE_FACTOR='-1' cannot be used: " FACTOR},
        Unusable{"nan",
                 {{"QT_SCALE_FACTOR", "nan"}},
                 "plotform: QT_SCALE_FACTOR='nan' cannot be used: " FACTOR},
        Unusable{"inf",
                 {{"QT_SCALE_FACTOR", "inf"}},
                 "plotform: QT_SCALE_FACTOR='inf' cannot be used: " FACTOR},
        Unusable{"huge",
                 {{"QT_SCALE_FACTOR", "1e9"}},
                 "plotform: QT_SCALE_FACTOR='1e9' cannot be used: " FACTOR},
        Unusable{"tiny",
                 {{"QT_SCALE_FACTOR", "1e-9"}},
                 "plotform: QT_SCALE_FACTOR='1e-9' cannot be used: " FACTOR},
        Unusable{"trailing_text",
                 {{"QT_SCALE_FACTOR", "2x"}},
                 "plotform: QT_SCALE_FACTOR='2x' cannot be used: " FACTOR},
        Unusable{"a_new_line",
                 {{"QT_SCALE_FACTOR", "1\n2"}},
                 "plotform: QT_SCALE_FACTOR='1\\n2' cannot be used: " FACTOR},
        Unusable{"an_escape_sequence",
                 {{"QT_SCALE_FACTOR", "\x1b[2J\x1b]0;owned\a"}},
                 "plotform: QT_SCALE_FACTOR='\\x1b[2J\\x1b]0;owned\\x07' cannot be used: " FACTOR},
        Unusable{"a_long_value",
                 {{"QT_SCALE_FACTOR", std::string(100, '9')}},
                 "plotform: QT_SCALE_FACTOR='9999999999999999999999999999999999999999...' "
                 "cannot be used: " FACTOR},
        Unusable{"one_bad_screen",
                 {{"QT_SCREEN_SCALE_FACTORS", "2;nan"}},
                 "plotform: QT_SCREEN_SCALE_FACTORS='2;nan' cannot be used: " FACTOR
                 ", one a screen"},
        Unusable{"a_screen_too_small",
                 {{"QT_SCREEN_SCALE_FACTORS", "DP-1=0.1"}},
                 "plotform: QT_SCREEN_SCALE_FACTORS='DP-1=0.1' cannot be used: " FACTOR
                 ", one a screen"},
        Unusable{"product_too_large",
                 {{"QT_SCALE_FACTOR", "16"}, {"QT_SCREEN_SCALE_FACTORS", "8"}},
                 "plotform: QT_SCREEN_SCALE_FACTORS='8' cannot be used: with QT_SCALE_FACTOR='16' "
                 "the window would be scaled past 64"},
        Unusable{"dpi_huge",
                 {{"QT_FONT_DPI", "1e9"}},
                 "plotform: QT_FONT_DPI='1e9' cannot be used: " DPI},
        Unusable{
            "dpi_zero", {{"QT_FONT_DPI", "0"}}, "plotform: QT_FONT_DPI='0' cannot be used: " DPI},
        Unusable{"dpi_too_small_to_read",
                 {{"QT_FONT_DPI", "12"}},
                 "plotform: QT_FONT_DPI='12' cannot be used: " DPI},
        Unusable{"dpi_times_the_whole",
                 {{"QT_SCALE_FACTOR", "2"}, {"QT_FONT_DPI", "6144"}},
                 "plotform: QT_FONT_DPI='6144' cannot be used: with QT_SCALE_FACTOR='2' "
                 "the window would be scaled past 64"},
        Unusable{"x_resource_huge",
                 {{"Xft.dpi", "12288"}},
                 "plotform: the X resource Xft.dpi='12288' cannot be used: " DPI},
        Unusable{"x_resource_times_the_whole",
                 {{"QT_SCALE_FACTOR", "64"}, {"Xft.dpi", "192"}},
                 "plotform: the X resource Xft.dpi='192' cannot be used: with "
                 "QT_SCALE_FACTOR='64' the window would be scaled past 64"}),
    labelOf<Unusable>);

// std::string's own repeating constructor takes a single char, while a letter such as я is two
// bytes in UTF-8. A count of 0 gives an empty string.
std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// A value as raw bytes, and the text expected for it with its surrounding quotes.
struct Shown {
    const char* label;
    std::string value;
    std::string quoted;
};

class ValueInALine : public ::testing::TestWithParam<Shown> {};

TEST_P(ValueInALine, ReachesTheTerminalAsText) {
    EXPECT_EQ(ShownText::quoted(GetParam().value), GetParam().quoted);
}

// A value is cut after 40 characters, and the dots stand inside the closing quote. 41 letters я
// are 82 bytes but are cut to 40 letters, not 40 bytes. A byte that forms no character counts as
// one, though it is shown as four, so 41 of \xd0 become 40 escapes. The C1 row splits its literal
// because a hex escape takes in every hex digit after it, and the 2 would otherwise join \x9b.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueInALine,
    ::testing::Values(
        Shown{"plain", ":87", "':87'"}, Shown{"text_of_another_script", "рисунок", "'рисунок'"},
        Shown{"a_quote_and_a_backslash", "it's\\", "'it\\'s\\\\'"},
        Shown{"tab_and_return", "a\tb\r", "'a\\tb\\r'"}, Shown{"delete", "a\x7f", "'a\\x7f'"},
        // U+009B, a terminal's one-character escape sequence start.
        Shown{"c1_control",
              "a\xc2\x9b"
              "2J",
              "'a\\xc2\\x9b2J'"},
        Shown{"not_utf8", "a\xff\xc3", "'a\\xff\\xc3'"},
        Shown{"forty_characters_whole", std::string(40, 'x'),
              "'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx'"},
        Shown{"cut_by_characters_not_bytes", repeated("я", 41), "'" + repeated("я", 40) + "...'"},
        Shown{"bytes_of_no_character_each_count_as_one", repeated("\xd0", 41),
              "'" + repeated("\\xd0", 40) + "...'"}),
    labelOf<Shown>);

// Resource text as one string of lines, and the value expected from it, or nullopt where the name
// must not be found.
struct Resources {
    const char* label;
    const char* text;
    std::optional<std::string> dpi;
};

class XftDpi : public ::testing::TestWithParam<Resources> {};

TEST_P(XftDpi, IsFoundAsQtFindsIt) {
    // The value comes back as text; whether it is a usable number is for ScaleSettings to judge.
    EXPECT_EQ(XResources::find(GetParam().text, "Xft.dpi"), GetParam().dpi);
}

// A line counts only if the name is followed directly by a colon and a tab, so Xft.dpiX and a
// space after the colon both give nothing. Where the name comes twice the later line wins, 144
// over 96, and a last line needs no newline to be read.
INSTANTIATE_TEST_SUITE_P(
    Table, XftDpi,
    ::testing::Values(Resources{"as_xrdb_loads_it",
                                "Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", "192"},
                      Resources{"the_last_line_wins", "Xft.dpi:\t96\nXft.dpi:\t144\n", "144"},
                      Resources{"not_set", "Xcursor.size:\t24\n", std::nullopt},
                      Resources{"another_name_that_starts_alike", "Xft.dpiX:\t300\n", std::nullopt},
                      // Qt looks for the tab that xrdb writes after the colon.
                      Resources{"a_space_for_the_tab", "Xft.dpi: 300\n", std::nullopt},
                      Resources{"no_last_new_line", "Xft.dpi:\t12288", "12288"}),
    labelOf<Resources>);

}  // namespace
