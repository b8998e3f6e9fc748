// SPDX-License-Identifier: MIT
#pragma once

// The page's words in Russian, from translations/plotform_ru.ts turned into
// a table when the module is built, or in English: what the description,
// the notice, the failures and the button say from now on.
void speakRussian(bool russian);
