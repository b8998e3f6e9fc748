// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

// Writes `bytes` as the plain file `path`: into a new file beside it, renamed
// over the name once all of it is on disk. What stands at the name is never
// opened: a symbolic link, a named pipe, a device, a socket or a folder there
// is refused, not followed or written into; a plain file there is replaced
// whole, its owner (where the system lets the saver give it away) and its
// permissions kept, its other names left to the old file. A failure leaves
// no new file and the old one as it was. Returns why it failed, or nothing.
[[nodiscard]] std::optional<QString> replaceFile(const QString& path, const QByteArray& bytes);
