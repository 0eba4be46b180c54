#!/usr/bin/env bash
# Installs what is missing, builds, prepares the device's database and starts vxPda.
set -euo pipefail
cd "$(dirname "$0")"
. ./setup.sh
install_missing
build_project
build/data/vxpda-prepare-db
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  exec xvfb-run -a build/app/vxpda "$@"
fi
exec build/app/vxpda "$@"
