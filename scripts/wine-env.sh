# Sourced: a Wine prefix ready for the kit's Windows programs in folder $1,
# made on first use. No debugger dialog on a crash, no Mono or Gecko
# installers, no Wine chatter on standard error. The test command's two
# Wine suites and run-demo.sh --windows share one, build/wineprefix
# (0.7 GB), used by one of them at a time.
export WINEPREFIX="$(realpath -m "$1")"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winedbg.exe=d;mscoree=d;mshtml=d"
# Wine lists the system's fonts through fontconfig: its cache goes beside
# the prefix, never into the system's cache folder.
fontconfig_dir="$WINEPREFIX-fontconfig"
mkdir -p "$fontconfig_dir"
sed "s|@BGI_FONTCONFIG_CACHE@|$fontconfig_dir/cache|" "$(dirname "${BASH_SOURCE[0]}")/../tests/fonts.conf.in" \
  > "$fontconfig_dir/fonts.conf"
export FONTCONFIG_FILE="$fontconfig_dir/fonts.conf"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Making the Wine prefix $WINEPREFIX"
  # wineboot returns before the prefix is written; wineserver -w waits for it.
  # Once more if it failed: a server of a prefix just removed can still hold
  # the socket the new prefix's folder maps to.
  for try in 1 2; do
    DISPLAY= wineboot -i >/dev/null 2>&1 || true
    wineserver -w 2>/dev/null || true
    [ -f "$WINEPREFIX/system.reg" ] && break
    sleep 2
  done
fi
