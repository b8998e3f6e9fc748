// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "ProcessGuard.h"

// A private CUPS for one test: cupsd on a socket of its own, in a folder of
// its own, with one queue, the default, that prints to PDF through cups-pdf
// as a user's virtual PDF printer does. The jobs' documents are kept as the
// program sent them. Owns cupsd and ends it when it goes.
class PrintServer {
  public:
    struct Start {
        std::unique_ptr<PrintServer> server;
        // Empty when the server runs; else why it could not start, for a skip.
        QString unavailable;
    };

    static constexpr auto kQueue = "plotform-pdf";

    // Logs go to `logPrefix` + "cupsd.log" and "cups-error_log".
    [[nodiscard]] static Start start(const QString& logPrefix);

    // `base` with this server in place of any other, and a user cups-pdf
    // does not know, whose jobs it writes into its folder for anonymous ones.
    [[nodiscard]] QProcessEnvironment clientEnvironment(QProcessEnvironment base) const;

    // Waits until a job titled `title` is done and its PDF written; the
    // PDF's path (removed with the server), or nothing.
    [[nodiscard]] std::optional<QString> printed(const QString& title, int milliseconds) const;
    // The documents of the jobs, as CUPS received them.
    [[nodiscard]] QStringList documents() const;
    ~PrintServer();
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;
    PrintServer(PrintServer&&) = delete;
    PrintServer& operator=(PrintServer&&) = delete;

  private:
    PrintServer() = default;
    [[nodiscard]] bool jobsPending() const;

    QTemporaryDir folder_;
    QString socket_;
    QString user_;
    QString outbox_;
    QStringList before_;
    QString errorLog_;
    QString copiedLog_;
    std::optional<ProcessGuard> cupsd_;
    // What it printed, taken out of the shared folder into its own.
    mutable QStringList taken_;
};
