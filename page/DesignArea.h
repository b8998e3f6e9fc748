// SPDX-License-Identifier: MIT
#pragma once

// The figure's area as the form was designed, in dips: Picture1's at 15
// twips to the dip. A figure drawn with no window, to a file, has this area;
// the form's layout is checked against it where it is defined.
namespace page {

inline constexpr int kDesignWidth = 369;
inline constexpr int kDesignHeight = 369;

}  // namespace page
