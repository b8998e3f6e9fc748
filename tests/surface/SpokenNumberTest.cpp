// SPDX-License-Identifier: MIT
// Numbers as a voice is handed them, and the description's words without Qt:
// English by default, plural and placeholders filled.
#include <gtest/gtest.h>

#include <string>

#include "description/SpokenNumber.h"
#include "description/Wording.h"

namespace {

// Checks how decimal text becomes Russian words, and how wording is looked up, pluralised and
// filled. Each table row goes through both speech modes, so one written number has its words and
// its untouched form tested together. The wording tests share a translation function that outlives
// a single call, so a test that relies on it sets it first, and the one that installs its own
// hands back null at the end.
struct Spoken {
    const char* written;
    const char* russian;
};

class RussianNumber : public testing::TestWithParam<Spoken> {};

TEST_P(RussianNumber, InWords) {
    EXPECT_EQ(spokenNumber(GetParam().written, NumberSpeech::Russian), GetParam().russian);
    // Digits returns the text exactly as written, even for "-0", where the Russian form drops the
    // sign.
    EXPECT_EQ(spokenNumber(GetParam().written, NumberSpeech::Digits), GetParam().written);
}

// The number of decimals picks the fraction's name: 0.5 is in tenths, 2.01 in hundredths, 0.011 in
// thousandths. Endings follow the last words, so 0.021 takes the singular and 0.011 the plural.
INSTANTIATE_TEST_SUITE_P(
    Table, RussianNumber,
    testing::Values(Spoken{"-0.826", "минус ноль целых восемьсот двадцать шесть тысячных"},
                    Spoken{"0.564", "ноль целых пятьсот шестьдесят четыре тысячных"},
                    Spoken{"0.826", "ноль целых восемьсот двадцать шесть тысячных"},
                    Spoken{"-0.564", "минус ноль целых пятьсот шестьдесят четыре тысячных"},
                    Spoken{"0", "ноль"}, Spoken{"-0", "ноль"}, Spoken{"-3", "минус три"},
                    Spoken{"0.5", "ноль целых пять десятых"},
                    Spoken{"1.5", "одна целая пять десятых"},
                    Spoken{"2.01", "две целых одна сотая"},
                    Spoken{"0.001", "ноль целых одна тысячная"},
                    Spoken{"0.011", "ноль целых одиннадцать тысячных"},
                    Spoken{"0.021", "ноль целых двадцать одна тысячная"},
                    Spoken{"11.2", "одиннадцать целых две десятых"},
                    Spoken{"21.7", "двадцать одна целая семь десятых"},
                    Spoken{"-0.8", "минус ноль целых восемь десятых"},
                    Spoken{"0.999", "ноль целых девятьсот девяносто девять тысячных"},
                    Spoken{"1000", "одна тысяча"}, Spoken{"2001", "две тысячи один"},
                    Spoken{"6001", "шесть тысяч один"}, Spoken{"1000000", "один миллион"},
                    // Handed on as written: what words would not say exactly.
                    Spoken{"-0.8259999999999998", "-0.8259999999999998"}, Spoken{"1e-05", "1e-05"},
                    Spoken{"inf", "inf"}, Spoken{"12345678901", "12345678901"}));

TEST(Wording, EnglishFillsTheCountAndItsPlural) {
    wording::handTranslation(nullptr);
    EXPECT_EQ(wording::said("C", "%n point(s)", 1), "1 point");
    EXPECT_EQ(wording::said("C", "%n point(s)", 0), "0 points");
    EXPECT_EQ(wording::said("C", "%n point(s)", 6001), "6001 points");
    // With no count passed, "(s)" is ordinary text and stays.
    EXPECT_EQ(wording::said("C", "a text (s) without a count"), "a text (s) without a count");
}

TEST(Wording, PlaceholdersAreFilledOnceEach) {
    EXPECT_EQ(wording::filled("%2 then %1", {"a", "b"}), "b then a");
    // A value put in is not searched again: %1 becomes "%2" and stays so, rather than turning into
    // "b".
    EXPECT_EQ(wording::filled("%1 and %2", {"%2", "b"}), "%2 and b");
    EXPECT_EQ(wording::filled("%3 stays, 100% too", {"a"}), "%3 stays, 100% too");
}

// An empty result means there is no translation for the source, and the English is used instead.
std::string shouting(const char* /*context*/, const char* source, int /*n*/) {
    const std::string text = source;
    return text == "the cubic" ? "THE CUBIC" : std::string();
}

TEST(Wording, AHandedTranslationIsAskedFirstAndEnglishFillsItsGaps) {
    wording::handTranslation(&shouting);
    EXPECT_EQ(wording::said("FigureCurves", "the cubic"), "THE CUBIC");
    EXPECT_EQ(wording::said("FigureCurves", "%n point(s)", 2), "2 points");
    wording::handTranslation(nullptr);
    EXPECT_EQ(wording::said("FigureCurves", "the cubic"), "the cubic");
}

}  // namespace
