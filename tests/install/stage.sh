#!/usr/bin/env bash
# Installs the build tree into a scratch root, as a package would: prefix /usr.
# Usage: stage.sh BUILD_DIR ROOT
set -euo pipefail
build="$1" root="$2"
rm -rf "$root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
echo "installed into $root"
