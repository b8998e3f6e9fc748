// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The AT-SPI driver script (atspi_driver.py) run on an accessibility bus: it
// reads a program's accessible tree, presses its buttons and does other actions as assistive
// technology does, and answers in JSON.
class AtspiDriver {
  public:
    struct Answer {
        bool ok = false;
        QJsonObject json;
        // What went wrong, for messages.
        QString errors;
    };

    // `environment` reaches the bus (AccessibilityBus::clientEnvironment).
    AtspiDriver(QString script, QProcessEnvironment environment)
        : script_(std::move(script)), environment_(std::move(environment)) {}

    // The tree of the program's application, once it shows a window.
    [[nodiscard]] Answer tree(qint64 pid) const;
    // Presses the named push button through its Press action and waits until
    // the press has ended; "descriptionChanges" lists the objects that said
    // their description had changed meanwhile.
    [[nodiscard]] Answer press(qint64 pid, const QString& button) const;
    // Does `action` of the first object of that role and name, waiting until
    // there is one; the answer is that object as it was.
    [[nodiscard]] Answer act(qint64 pid, const QString& role, const QString& name,
                             const QString& action) const;

  private:
    [[nodiscard]] Answer run(const QStringList& arguments) const;

    QString script_;
    QProcessEnvironment environment_;
};
