// SPDX-License-Identifier: MIT
#pragma once

#include <QProcessEnvironment>

// The environment the program runs in under a test: `session`'s, with the
// sanitisers of a sanitised build told what to leave alone.
[[nodiscard]] QProcessEnvironment programEnvironment(QProcessEnvironment session);

// The same with whole call stacks kept for every allocation. Leaks inside
// libraries that are unloaded by the time they are reported are named only
// through the frames below them, which the fast unwinder loses, and the
// suppressions then have nothing to match. Slower: only where it is needed.
[[nodiscard]] QProcessEnvironment programEnvironmentWithFullStacks(
    const QProcessEnvironment& session);
