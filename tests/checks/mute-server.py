#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Usage: mute-server.py SOCKET [LOCK]. Listens on the Unix socket SOCKET,
accepts every connection and never answers, as a hung X server or Wayland
compositor does. LOCK, an X server's lock file, is written first so that no X
server takes the same display. Prints "ready" once listening; removes both on
SIGTERM."""
import os
import signal
import socket
import sys

path = sys.argv[1]
lock = sys.argv[2] if len(sys.argv) > 2 else None


def leave(*_):
    for name in (path, lock):
        if name and os.path.exists(name):
            os.unlink(name)
    sys.exit(0)


signal.signal(signal.SIGTERM, leave)
if lock:
    fd = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
    os.write(fd, b"%10d\n" % os.getpid())
    os.close(fd)
listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
listener.bind(path)
listener.listen(16)
print("ready", flush=True)
held = []
while True:
    connection, _ = listener.accept()
    held.append(connection)
