#!/usr/bin/env bash
# Prints the folder of a Debian source package, as Debian ships it with its
# patches applied, for the builds that compile a library from its source.
# Fetched once with apt-get source into build/PACKAGE; the system's apt
# configuration and caches are left as they are. apt checks the files
# against the archive's signed index before dpkg-source unpacks them.
# Usage: scripts/debian-source.sh PACKAGE FILE   (FILE: a file the source has, to know it by)
set -euo pipefail
cd "$(dirname "$0")/.."
package=${1:?usage: debian-source.sh PACKAGE FILE}
marker=${2:?usage: debian-source.sh PACKAGE FILE}
root=$PWD/build/$package
found() {
  local path
  path=$(compgen -G "$root/src/*/$marker" | head -n 1) || true
  [ -n "$path" ] && echo "${path%/"$marker"}"
  return 0
}
if [ -n "$(found)" ]; then
  found
  exit 0
fi
echo "Fetching $package's source package from Debian into $root" >&2
rm -rf "$root"
mkdir -p "$root/lists/partial" "$root/cache/archives/partial" "$root/src"
# The same suites as the system's binary packages, as source.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
echo "deb-src http://deb.debian.org/debian $codename main" > "$root/sources.list"
apt=(apt-get -q -o Dir::Etc::SourceList="$root/sources.list" -o Dir::Etc::SourceParts=/dev/null
     -o Dir::State::Lists="$root/lists" -o Dir::Cache="$root/cache" -o APT::Sandbox::User=root)
"${apt[@]}" update >&2
(cd "$root/src" && "${apt[@]}" source "$package" >&2)
rm -rf "$root/lists" "$root/cache"
dir=$(found)
[ -n "$dir" ] || { echo "debian-source.sh: no $marker in $package's source in $root/src" >&2; exit 1; }
echo "$dir"
