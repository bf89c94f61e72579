#!/usr/bin/env bash
# The installed launcher entry and metainfo validate, and the files they name
# are where they say.
# Usage: check-staged.sh ROOT
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
check_installed_tree "$1"
echo "installed tree OK"
