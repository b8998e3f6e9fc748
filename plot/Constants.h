// SPDX-License-Identifier: MIT
#pragma once

// The fixed numbers of the figure, each with the width it is used in.
namespace figure {

inline constexpr double kUnitStep = 1.0;    // tick sweep
inline constexpr double kFineStep = 0.001;  // curve and intersection sweeps
inline constexpr double kHatchStep = 0.1;   // hatching sweeps

inline constexpr double kCubeExponent = 3.0;
inline constexpr double kSquareExponent = 2.0;
inline constexpr double kRootExponent = 0.5;
inline constexpr double kNegate = -1.0;        // negates a 64-bit value
inline constexpr float kNegateSingle = -1.0f;  // negates the 32-bit z
inline constexpr double kOne = 1.0;            // minuend of 1 - x^2

inline constexpr double kThousand = 1000.0;  // scales to whole thousandths and back

inline constexpr float kTickHalfLength = 0.1f;    // upper or right end of a tick
inline constexpr double kTickNegativeEnd = -0.1;  // lower or left end, narrowed at the call

inline constexpr float kMarkRadius = 0.05f;
inline constexpr double kMarkLabelDrop = 0.3;  // from a mark down to its "y =" line

}  // namespace figure
