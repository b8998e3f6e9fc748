// SPDX-License-Identifier: MIT
#include "web/PageWords.h"

#include "description/FormWords.h"
#include "description/NoticeWords.h"
#include "description/Wording.h"

namespace {

// How the notice says numbers is the translation's to choose.
NumberSpeech numberSpeech() {
    // Any answer other than exactly "ru" gives digits.
    return wording::said("PressNotice", "digits") == "ru" ? NumberSpeech::Russian
                                                          : NumberSpeech::Digits;
}

}  // namespace

std::string pressWords(const FigureDescription& figure, bool drewAnew) {
    return noticeWords(figure, drewAnew, numberSpeech());
}

// The sentence is translated before the operation and picture are put in, since the lookup goes by
// the unfilled source text.
std::string failureWords(const PressFailure& failure) {
    const FailureSentence words = failureSentence(failure);
    return wording::filled(wording::said("PressFailure", words.sentence),
                           {words.operation, words.picture});
}

// Looked up anew at each call, so a change of language shows the next time.
std::string buttonWords() {
    return wording::said(kFormContext, kCom1Description);
}
