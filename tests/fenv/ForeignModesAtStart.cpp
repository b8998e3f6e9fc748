// SPDX-License-Identifier: MIT
// Linked into a program, sets the foreign modes before its main runs and
// keeps them for the whole run, as a library's start-up code may.
#include "fenv/ForeignModes.h"

namespace {

// NOLINTNEXTLINE(cert-err58-cpp): the constructor only loads control registers.
const ForeignModes kForeignForTheWholeRun;

}  // namespace
