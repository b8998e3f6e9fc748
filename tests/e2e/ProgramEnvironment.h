// SPDX-License-Identifier: MIT
#pragma once

#include <QProcessEnvironment>

// The environment the program runs in under a test: `session`'s, with the
// sanitisers of a sanitised build told what to leave alone.
[[nodiscard]] QProcessEnvironment programEnvironment(QProcessEnvironment session);
