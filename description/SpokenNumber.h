// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// How a voice is handed a number so that it says it right.
enum class NumberSpeech {
    Digits,   // as written: an English voice says "-0.826" as "minus zero point eight two six"
    Russian,  // in words: a Russian voice loses the point and pauses at a comma
};

// `decimal` ("-0.826", as recording/NumberText writes it) as `speech` asks:
// in Russian "минус ноль целых восемьсот двадцать шесть тысячных". A number
// with an exponent, or more than six decimals, is handed on as written.
[[nodiscard]] std::string spokenNumber(std::string_view decimal, NumberSpeech speech);
