# Sourced: a Wine prefix ready for the kit's Windows programs in folder $1,
# made on first use. No debugger dialog on a crash, no Mono or Gecko
# installers, no Wine chatter on standard error.
export WINEPREFIX="$(realpath -m "$1")"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winedbg.exe=d;mscoree=d;mshtml=d"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Making the Wine prefix $WINEPREFIX"
  # wineboot returns before the prefix is written; wineserver -w waits for it.
  DISPLAY= wineboot -i >/dev/null 2>&1 || true
  wineserver -w
fi
