// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include <QImage>

#include <gtest/gtest.h>

#include "FigureCheck.h"
#include "PictureProbe.h"

// GoogleTest expectations on a shot of the client area at `scale`, for every
// window system the end-to-end tests drive.
inline std::string joined(const FigureCheck::Findings& findings) {
    std::string text;
    for (const std::string& finding : findings) text += "\n  " + finding;
    return text;
}

// Every element of one press, each reported on its own.
inline void expectFigure(const QImage& shot, int scale) {
    const PictureProbe probe(shot, scale);
    ASSERT_TRUE(probe.covers()) << "the shot is " << shot.width() << "x" << shot.height();
    for (const FigureCheck::Element& element : FigureCheck::figure()) {
        const FigureCheck::Findings findings = element.check(probe);
        EXPECT_TRUE(findings.empty()) << element.name << ":" << joined(findings);
    }
}

inline void expectBlank(const QImage& shot, int scale) {
    const FigureCheck::Findings findings = FigureCheck::blank(PictureProbe(shot, scale));
    EXPECT_TRUE(findings.empty()) << joined(findings);
}
