// SPDX-License-Identifier: MIT
#include "description/SpokenNumber.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

// Turns a number written in digits into Russian words, and hands the text back as written when
// another speech is asked for or the text does not fit the accepted form. The text is split at the
// point, both halves are checked and read as integers, and each is spoken in groups of three
// digits, from the millions down. The words gather in one string through `append`, and the tables
// are indexed by digit or by number of decimals.
constexpr std::array<std::string_view, 10> kUnits = {"ноль", "один",  "два",  "три",    "четыре",
                                                     "пять", "шесть", "семь", "восемь", "девять"};
constexpr std::array<std::string_view, 10> kTeens = {
    "десять",     "одиннадцать", "двенадцать", "тринадцать",   "четырнадцать",
    "пятнадцать", "шестнадцать", "семнадцать", "восемнадцать", "девятнадцать"};
// The first two places stay empty: zero tens have no word, and 10 to 19 are taken from `kTeens`
// before this table is read.
constexpr std::array<std::string_view, 10> kTens = {
    "",          "",           "двадцать",  "тридцать",    "сорок",
    "пятьдесят", "шестьдесят", "семьдесят", "восемьдесят", "девяносто"};
constexpr std::array<std::string_view, 10> kHundreds = {
    "",        "сто",      "двести",  "триста",    "четыреста",
    "пятьсот", "шестьсот", "семьсот", "восемьсот", "девятьсот"};
// A fraction's denominator by its number of decimals: "тысячных".
constexpr std::array<std::string_view, 7> kFractionOne = {
    "", "десятая", "сотая", "тысячная", "десятитысячная", "стотысячная", "миллионная"};
constexpr std::array<std::string_view, 7> kFractionMany = {
    "", "десятых", "сотых", "тысячных", "десятитысячных", "стотысячных", "миллионных"};
// Bounds the index into both fraction tables, so the two must stay the same length.
constexpr std::size_t kMostDecimals = kFractionOne.size() - 1;
// Integer parts beyond this are handed on as written.
constexpr std::uint64_t kLargest = 999'999'999;

enum class Gender { Masculine, Feminine };

// Russian agrees "одна целая", "две целых", "пять целых", "двадцать одна целая".
bool takesSingular(std::uint64_t n) {
    return n % 10 == 1 && n % 100 != 11;
}

void append(std::string& text, std::string_view word) {
    // An empty table entry is a digit with no word; skipping it avoids a doubled space.
    if (word.empty()) return;
    if (!text.empty()) text += ' ';
    text += word;
}

// A digit's place in the tables: below ten, whatever the width of size_t.
std::size_t index(std::uint64_t digit) {
    return static_cast<std::size_t>(digit);
}

// 1 to 999.
void appendHundreds(std::string& text, std::uint64_t n, Gender gender) {
    append(text, kHundreds[index(n / 100)]);
    const std::uint64_t rest = n % 100;
    if (rest >= 10 && rest < 20) {
        append(text, kTeens[index(rest - 10)]);
        return;
    }
    append(text, kTens[index(rest / 10)]);
    const std::uint64_t unit = rest % 10;
    if (unit == 0) return;
    // Only one and two change with gender; the other units share a form.
    if (gender == Gender::Feminine && unit <= 2) {
        append(text, unit == 1 ? "одна" : "две");
    } else {
        append(text, kUnits[index(unit)]);
    }
}

// "тысяча", "тысячи", "тысяч" by the count before it.
std::string_view formOf(std::uint64_t n, std::string_view one, std::string_view few,
                        std::string_view many) {
    if (takesSingular(n)) return one;
    const std::uint64_t unit = n % 10;
    const bool teen = n % 100 >= 11 && n % 100 <= 14;
    // 22 takes `few`, while 12 takes `many` although it ends in 2 as well.
    return !teen && unit >= 2 && unit <= 4 ? few : many;
}

std::string integerWords(std::uint64_t n, Gender gender) {
    // Groups of zero are skipped below, so zero itself would come out as no words.
    if (n == 0) return std::string(kUnits[0]);
    std::string text;
    if (const std::uint64_t millions = n / 1'000'000) {
        appendHundreds(text, millions, Gender::Masculine);
        append(text, formOf(millions, "миллион", "миллиона", "миллионов"));
    }
    // The thousands are counted in the feminine, "две тысячи", the millions in the masculine, "два
    // миллиона".
    if (const std::uint64_t thousands = n / 1000 % 1000) {
        appendHundreds(text, thousands, Gender::Feminine);
        append(text, formOf(thousands, "тысяча", "тысячи", "тысяч"));
    }
    if (const std::uint64_t rest = n % 1000) appendHundreds(text, rest, gender);
    return text;
}

std::optional<std::uint64_t> digitsValue(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Checked after every digit, so a long text is refused before `value` can overflow.
        if (value > kLargest) return std::nullopt;
    }
    return value;
}

std::optional<std::string> russianWords(std::string_view decimal) {
    const bool negative = decimal.starts_with('-');
    if (negative) decimal.remove_prefix(1);
    const std::size_t point = decimal.find('.');
    const std::string_view whole = decimal.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : decimal.substr(point + 1);
    const std::optional<std::uint64_t> integer = digitsValue(whole);
    const std::optional<std::uint64_t> numerator = digitsValue(fraction);
    // "5" passes without a numerator, but "5." is refused. The length needs its own check, since
    // "0000001" has a small value yet too many decimals.
    if (!integer || fraction.size() > kMostDecimals ||
        (point != std::string_view::npos && !numerator))
        return std::nullopt;
    std::string text;
    // Zero gets no minus, so "-0.000" is said as "0.000" is.
    if (negative && (*integer != 0 || numerator.value_or(0) != 0)) text = "минус";
    if (!numerator) {
        append(text, integerWords(*integer, Gender::Masculine));
        return text;
    }
    append(text, integerWords(*integer, Gender::Feminine));
    append(text, takesSingular(*integer) ? "целая" : "целых");
    append(text, integerWords(*numerator, Gender::Feminine));
    // The count of decimals as written picks the denominator: "-0.826" gives "минус ноль целых
    // восемьсот двадцать шесть тысячных", and "0.50" ends in "пятьдесят сотых".
    append(text, takesSingular(*numerator) ? kFractionOne[fraction.size()]
                                           : kFractionMany[fraction.size()]);
    return text;
}

}  // namespace

std::string spokenNumber(std::string_view decimal, NumberSpeech speech) {
    if (speech == NumberSpeech::Russian) {
        if (std::optional<std::string> words = russianWords(decimal)) return *words;
    }
    return std::string(decimal);
}
