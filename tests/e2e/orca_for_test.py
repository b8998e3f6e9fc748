#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Runs Orca for one test, as Orca's own launcher does, but beside any other Orca.

  orca_for_test.py PREFS_DIR DEBUG_FILE

Orca's launcher refuses to start while another Orca of the same user runs, and
with --replace it kills that one: the user's own screen reader, or another
test's. This starts the same screen reader with its settings in PREFS_DIR and
its debug log in DEBUG_FILE, and leaves every other Orca alone. It stays
unnamed "orca" so that no Orca launcher takes it for one of its own.
Exit status: Orca's, or 3 when Orca cannot be imported.
"""

import sys

try:
    from orca import debug
    from orca import orca
except ImportError as error:  # pragma: no cover - the message is the point
    print(f"orca_for_test: Orca cannot be imported ({error}); "
          "tools/install-deps.sh installs orca", file=sys.stderr)
    sys.exit(3)


def main(prefs, debug_file):
    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(debug_file, "w")
    manager = orca.getSettingsManager()
    if not manager:
        print("orca_for_test: Orca has no settings manager", file=sys.stderr)
        return 1
    manager.activate(prefs, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
