// SPDX-License-Identifier: MIT
#pragma once

#include <QDir>
#include <QLatin1Char>
#include <QString>

#include <gtest/gtest.h>

// Where the running test keeps its screenshots and logs: a prefix in
// `folder` named after the test, to which each file adds its own name.
inline QString testArtefactPrefix(const QString& folder) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = QString::fromLatin1(info->test_suite_name()) + QStringLiteral("-") +
                   QString::fromLatin1(info->name());
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    QDir().mkpath(folder);
    return folder + QStringLiteral("/") + name + QStringLiteral("-");
}
