// SPDX-License-Identifier: MIT
#pragma once

// What the picture says of itself, as assistive technology is to read it.
constexpr const char* kBlankWords = "The picture is blank.";
// One press, part by part: every label and both marks' lines as printed.
constexpr const char* kPressWords =
    "Coordinates, x from -3 to 3, y from -3 to 3.\n"
    "x axis from -3 to 3.\n"
    "y axis from -3 to 3.\n"
    "7 ticks on the x axis, labelled -3, -2, -1, 0, 1, 2, 3.\n"
    "7 ticks on the y axis, labelled -3, -2, -1, 0, 1, 2, 3.\n"
    "Cubic y = minus x cubed, 6001 points, x from -3 to 3.\n"
    "Unit circle x squared + y squared = 1, 4000 points, x from -1 to 0.999.\n"
    "Crossing of the cubic and the circle, marked at -0.826, 0.564 with a dot and a circle, "
    "printed x = -0.8259999999999998, y = 0.564.\n"
    "Crossing of the cubic and the circle, marked at 0.826, -0.564 with a dot and a circle, "
    "printed x = 0.8260000000000015, y = -0.564.\n"
    "Hatching between the cubic and the circle, 18 vertical strokes, x from -0.8 to 0.8.";
// The description: what the lines are about.
constexpr const char* kPressSummary =
    "The picture shows the x axis, the y axis, ticks and labels on the x axis, ticks and labels "
    "on the y axis, the cubic, the circle, 2 crossings and the hatching, a line each in its text.";
// What a press is told as, wherever the focus is: the crossings as their marks
// stand, to three decimals; a press over the same figure says them again, as
// it may cut the first notice short.
constexpr const char* kFirstPressNotice =
    "Figure drawn, the curves crossing at x = -0.826, y = 0.564 and at x = 0.826, y = -0.564.";
constexpr const char* kRepeatedPressNotice =
    "The same figure again, the curves crossing at x = -0.826, y = 0.564 and at x = 0.826, "
    "y = -0.564.";
// A press that kept nothing new on a picture with no crossing.
constexpr const char* kNothingNewNotice = "The same figure was drawn again.";
// What Com1 does, said beside its Russian caption.
constexpr const char* kCom1Description =
    "Draws the figure of the cubic, the unit circle, their crossings and the hatching between "
    "them.";
