#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a web test's script under node, or skips (77) where there is none.
#   with-node.sh SCRIPT ARGS...
command -v node >/dev/null || { echo "skipped: node not found (tools/install-deps.sh test installs nodejs)"; exit 77; }
exec node "$@"
