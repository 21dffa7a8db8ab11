#!/usr/bin/env bash
# Prints the folder of giflib's source, as Debian ships it with its patches
# applied, for the Windows build to compile the same GIF encoder as Linux.
# Fetched once with apt-get source into build/giflib; the system's apt
# configuration and caches are left as they are. apt checks the files
# against the archive's signed index before dpkg-source unpacks them.
# Usage: scripts/giflib-source.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD/build/giflib
found() { compgen -G "$root/src/giflib-*/egif_lib.c" | head -n 1 | xargs -r dirname; }
if [ -n "$(found)" ]; then
  found
  exit 0
fi
echo "Fetching giflib's source package from Debian into $root" >&2
rm -rf "$root"
mkdir -p "$root/lists/partial" "$root/cache/archives/partial" "$root/src"
# The same suites as the system's binary packages, as source.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
echo "deb-src http://deb.debian.org/debian $codename main" > "$root/sources.list"
apt=(apt-get -q -o Dir::Etc::SourceList="$root/sources.list" -o Dir::Etc::SourceParts=/dev/null
     -o Dir::State::Lists="$root/lists" -o Dir::Cache="$root/cache" -o APT::Sandbox::User=root)
"${apt[@]}" update >&2
(cd "$root/src" && "${apt[@]}" source giflib >&2)
rm -rf "$root/lists" "$root/cache"
dir=$(found)
[ -n "$dir" ] || { echo "giflib-source.sh: no giflib source in $root/src" >&2; exit 1; }
echo "$dir"
