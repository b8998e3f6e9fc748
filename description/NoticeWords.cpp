// SPDX-License-Identifier: MIT
#include "description/NoticeWords.h"

#include "description/Wording.h"
#include "recording/NumberText.h"

namespace {

constexpr const char* kNotice = "PressNotice";

// A mark's centre, as its label prints it to three decimals, said as the
// listener's voice says it right.
std::string spoken(float value, NumberSpeech speech) {
    return spokenNumber(numberText(value), speech);
}

// "at x = -0.826, y = 0.564 and at x = 0.826, y = -0.564".
std::string crossingsOf(const FigureDescription& figure, NumberSpeech speech, int& count) {
    std::string crossings;
    count = 0;
    for (const FigureDescription::Part& part : figure.parts) {
        if (part.kind != FigureDescription::Kind::Crossing) continue;
        const std::string at = wording::filled(
            wording::said(kNotice, QT_TRANSLATE_NOOP("PressNotice", "at x = %1, y = %2")),
            {spoken(part.at[0], speech), spoken(part.at[1], speech)});
        crossings =
            count++ == 0
                ? at
                : wording::filled(
                      wording::said(kNotice, QT_TRANSLATE_NOOP("PressNotice", "%1 and %2")),
                      {crossings, at});
    }
    return crossings;
}

}  // namespace

std::string noticeWords(const FigureDescription& figure, bool drewAnew, NumberSpeech speech) {
    int count = 0;
    const std::string crossings = crossingsOf(figure, speech, count);
    if (count == 0) {
        return drewAnew
                   ? wording::said(kNotice, QT_TRANSLATE_NOOP("PressNotice", "Figure drawn."))
                   : wording::said(kNotice, QT_TRANSLATE_NOOP("PressNotice",
                                                               "The same figure was drawn again."));
    }
    // Said after a press that drew nothing new too: a second press cuts the first notice short.
    const char* sentence =
        drewAnew
            ? QT_TRANSLATE_N_NOOP("PressNotice", "Figure drawn, the curves crossing %1.")
            : QT_TRANSLATE_N_NOOP("PressNotice", "The same figure again, the curves crossing %1.");
    return wording::filled(wording::said(kNotice, sentence, count), {crossings});
}
