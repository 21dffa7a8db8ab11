#!/usr/bin/env bash
# Prints the folder of giflib's source, as Debian ships it, for the builds
# that compile the same GIF encoder as Linux (Windows, the web page).
# Usage: scripts/giflib-source.sh
set -euo pipefail
exec bash "$(dirname "$0")/debian-source.sh" giflib egif_lib.c
