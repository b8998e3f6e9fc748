// SPDX-License-Identifier: MIT
// The text form of numbers and of recorded calls.
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string>

#include "support/PressFixture.h"
#include "recording/NumberText.h"
#include "recording/Transcript.h"

namespace {

// Checks that numbers are written as the shortest text that still identifies them in their own
// type, whatever the locale, and that recorded calls become stable lines of text. The number
// tables come first, since Print items and transcript lines are built from the same kind of text.
// The later tests record calls on a surface, write them out, and replay them onto a second surface
// to compare the two transcripts.
struct FloatText {
    float value;
    const char* text;
};

class ShortestFloat : public ::testing::TestWithParam<FloatText> {};

TEST_P(ShortestFloat, ReadsBackToTheSameFloat) {
    EXPECT_EQ(numberText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShortestFloat,
                         ::testing::Values(FloatText{0.5640000104904175f, "0.564"},
                                           FloatText{-0.0f, "-0"}, FloatText{0.0f, "0"},
                                           FloatText{-3.0f, "-3"},
                                           FloatText{0.71414286f, "0.71414286"},
                                           FloatText{1.0559241e-38f, "1.0559241e-38"},
                                           FloatText{-1.3877788e-16f, "-1.3877788e-16"}));

struct DoubleText {
    double value;
    const char* text;
};

class ShortestDouble : public ::testing::TestWithParam<DoubleText> {};

TEST_P(ShortestDouble, ReadsBackToTheSameDouble) {
    EXPECT_EQ(numberText(GetParam().value), GetParam().text);
}

// 1.0999999999999999 is the double just below the one nearest 1.1, so the shorter "1.1" would read
// back as its neighbour. Whole values carry no decimal point.
INSTANTIATE_TEST_SUITE_P(Cases, ShortestDouble,
                         ::testing::Values(DoubleText{-0.8259999999999998, "-0.8259999999999998"},
                                           DoubleText{0.8260000000000015, "0.8260000000000015"},
                                           DoubleText{-3.0, "-3"}, DoubleText{0.0, "0"},
                                           DoubleText{1.0999999999999999, "1.0999999999999999"}));

// Locales that write a decimal comma. The build makes them with localedef and
// the test finds them through LOCPATH, so they are there on any machine.
constexpr std::array<const char*, 3> kCommaLocales = {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"};

// Makes a locale the C and C++ global one for the scope, and the classic one
// again at its end. Active when the locale was had and writes a decimal comma.
class CommaLocale {
  public:
    // A named std::locale made global also sets the C locale, which is what localeconv reads
    // afterwards. A name the system lacks throws, and the object then stays inactive with the
    // global locale unchanged.
    explicit CommaLocale(const char* name) {
        try {
            std::locale::global(std::locale(name));
        } catch (const std::runtime_error&) {
            return;
        }
        active_ = std::string(std::localeconv()->decimal_point) == ",";
    }
    // Runs for an inactive object too, and sets the classic locale rather than whichever was
    // global before.
    ~CommaLocale() { std::locale::global(std::locale::classic()); }
    // A copy's destructor would put the classic locale back while the first object was still in
    // use.
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    [[nodiscard]] bool active() const { return active_; }

  private:
    bool active_ = false;
};

// Only glibc reads the locales the build makes; another C library (musl, a
// Windows runtime) may have none that writes a decimal comma.
constexpr bool kBuildMakesTheLocales =
#ifdef __GLIBC__
    true;
#else
    // Here a locale that cannot be had skips the test; under glibc it fails it.
    false;
#endif

TEST(NumberText, IgnoresTheLocale) {
    // Read only to explain a failure; the locale lookup does not use this pointer.
    const char* path = std::getenv("LOCPATH");
    for (const char* name : kCommaLocales) {
        SCOPED_TRACE(name);
        const CommaLocale comma(name);
        if (!comma.active() && !kBuildMakesTheLocales) {
            // The skip leaves the whole test, so the names after this one are not tried.
            GTEST_SKIP() << "this C library has no " << name
                         << " that writes a decimal comma (only glibc reads the locales "
                            "the build makes), so there is no such locale to ignore";
        }
        ASSERT_TRUE(comma.active())
            << "the locale is not to be had with a decimal comma; LOCPATH is "
            << (path != nullptr ? path : "not set") << " (the build makes the locales there)";
        EXPECT_EQ(numberText(0.5640000104904175f), "0.564");
        EXPECT_EQ(numberText(-0.8259999999999998), "-0.8259999999999998");
        std::string line;
        const std::array<PrintItem, 2> items = {PrintItem{std::string_view("x =")},
                                                PrintItem{-0.8259999999999998}};
        // The same double goes through the Print path as well, where a decimal comma could also
        // slip in.
        appendPrintText(line, items);
        EXPECT_EQ(line, "x = -0.8259999999999998");
    }
}

TEST(NumberText, PrintJoinsItemsWithOneSpace) {
    std::string line;
    const std::array<PrintItem, 2> items = {PrintItem{std::string_view("x =")},
                                            PrintItem{-0.8259999999999998}};
    appendPrintText(line, items);
    EXPECT_EQ(line, "x = -0.8259999999999998");
    // appendPrintText adds to what the string already holds, so the first line has to be cleared
    // away.
    line.clear();
    const std::array<PrintItem, 2> yItems = {PrintItem{std::string_view("y =")},
                                             PrintItem{0.5640000104904175f}};
    // Widened to double, this item would need many more digits than "0.564".
    appendPrintText(line, yItems);
    EXPECT_EQ(line, "y = 0.564") << "a 32-bit item is written in its own type";
}

TEST(Transcript, WritesEveryKindOfCall) {
    RecordingSurface r;
    ASSERT_EQ(r.Scale(-3, 3, 3, -3), Status::Ok);
    // The sign of zero must survive recording: the second argument comes out as "-0", the others
    // as "0".
    ASSERT_EQ(r.Line(0.0f, -0.0f, 0.0f, -1.0f), Status::Ok);
    ASSERT_EQ(r.PSet(-2.1938701e-13f, 1.0559241e-38f), Status::Ok);
    ASSERT_EQ(r.Circle(-0.826f, 0.564f, 0.05f), Status::Ok);
    // A number in a Print line carries its type: this float is written "f:-0.564", and the double
    // -3.0 below "d:-3". Text is put in quotes.
    const std::array<PrintItem, 2> items = {PrintItem{std::string_view("y =")}, PrintItem{-0.564f}};
    ASSERT_EQ(r.Print(items), Status::Ok);
    const std::array<PrintItem, 1> label = {PrintItem{-3.0}};
    ASSERT_EQ(r.Print(label), Status::Ok);
    EXPECT_EQ(transcript(r.calls()),
              "Scale -3 3 3 -3\n"
              "Line 0 -0 0 -1\n"
              "PSet -2.1938701e-13 1.0559241e-38\n"
              "Circle -0.826 0.564 0.05\n"
              "Print \"y =\" f:-0.564\n"
              "Print d:-3\n");
}

TEST(Transcript, RecordingKeepsPrintTextsPastTheCall) {
    RecordingSurface r;
    {
        std::string text = "x =";
        // The item only views the string's characters, so the recording has to keep its own copy.
        const std::array<PrintItem, 1> items = {PrintItem{std::string_view(text)}};
        ASSERT_EQ(r.Print(items), Status::Ok);
        // Overwrites the viewed text, and the block's end then destroys it, before the transcript
        // is read.
        text = "gone";
    }
    EXPECT_EQ(transcriptLine(r.calls().at(0)), "Print \"x =\"");
}

TEST(Transcript, ReplayReproducesAPressExactly) {
    const RecordedPress press;
    RecordingSurface copy;
    for (const auto& call : press.calls()) {
        ASSERT_EQ(replay(call, copy), Status::Ok);
    }
    // Comparing the written form covers the order of the calls as well as their arguments.
    EXPECT_EQ(transcript(copy.calls()), transcript(press.calls()));
}

}  // namespace
