// SPDX-License-Identifier: MIT
#include "web/PageWords.h"

#include "description/SpokenNumber.h"
#include "description/Wording.h"
#include "recording/NumberText.h"

namespace {

constexpr const char* kNotice = "PressNotice";

// How the notice says numbers is the translation's to choose.
NumberSpeech numberSpeech() {
    return wording::said(kNotice, "digits") == "ru" ? NumberSpeech::Russian : NumberSpeech::Digits;
}

// "at x = -0.826, y = 0.564 and at x = 0.826, y = -0.564".
std::string crossingsOf(const FigureDescription& figure, int& count) {
    const NumberSpeech speech = numberSpeech();
    std::string crossings;
    count = 0;
    for (const FigureDescription::Part& part : figure.parts) {
        if (part.kind != FigureDescription::Kind::Crossing) continue;
        const std::string at = wording::filled(
            wording::said(kNotice, QT_TRANSLATE_NOOP("PressNotice", "at x = %1, y = %2")),
            {spokenNumber(numberText(part.at[0]), speech),
             spokenNumber(numberText(part.at[1]), speech)});
        crossings = count++ == 0
                        ? at
                        : wording::filled(
                              wording::said(kNotice, QT_TRANSLATE_NOOP("PressNotice", "%1 and %2")),
                              {crossings, at});
    }
    return crossings;
}

}  // namespace

std::string pressWords(const FigureDescription& figure, bool drewAnew) {
    int count = 0;
    const std::string crossings = crossingsOf(figure, count);
    if (count == 0) {
        return wording::said(kNotice,
                             drewAnew ? "Figure drawn." : "The same figure was drawn again.");
    }
    const char* sentence = drewAnew ? "Figure drawn, the curves crossing %1."
                                    : "The same figure again, the curves crossing %1.";
    return wording::filled(wording::said(kNotice, sentence, count), {crossings});
}

std::string failureWords(const PressFailure& failure) {
    const FailureSentence words = failureSentence(failure);
    return wording::filled(wording::said("PressFailure", words.sentence),
                           {words.operation, words.picture});
}

std::string buttonWords() {
    return wording::said("PlotForm",
                         "Draws the figure of the cubic, the unit circle, their crossings and the "
                         "hatching between them.");
}
