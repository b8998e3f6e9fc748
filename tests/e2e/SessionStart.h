// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include <QString>

// How starting a private display server for one test went.
enum class SessionOutcome {
    Ready,
    // The server is missing or cannot run here: the test is to be skipped, with the reason.
    Unavailable,
    // The server runs but the session could not be set up: a failure.
    Broken,
};

// A session just started, or why there is none.
template <class Session>
struct SessionStart {
    std::unique_ptr<Session> session;
    SessionOutcome outcome = SessionOutcome::Broken;
    QString reason;
};
