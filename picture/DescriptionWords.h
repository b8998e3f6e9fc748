// SPDX-License-Identifier: MIT
#pragma once

// The picture's words in the language of the translators installed in Qt:
// hands the description (which knows no Qt) a lookup in them. Once is
// enough; again is harmless.
void describeInQtsLanguage();
