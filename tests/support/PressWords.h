// SPDX-License-Identifier: MIT
#pragma once

// What the picture says of itself, as assistive technology is to read it.
constexpr const char* kBlankWords = "The picture is blank.";
// One press: every label and both marks' lines in the order they were
// printed, then what else was drawn.
constexpr const char* kPressWords =
    "Printed, in order:\n"
    "-3\n-3\n-2\n-2\n-1\n-1\n0\n0\n1\n1\n2\n2\n3\n3\n"
    "x = -0.8259999999999998\n"
    "y = 0.564\n"
    "x = 0.8260000000000015\n"
    "y = -0.564\n"
    "Also drawn: 10019 points, 34 lines and 2 circles.";
