# Sourced: a Wine prefix ready for the kit's Windows programs in folder $1,
# made on first use. No debugger dialog on a crash, no Mono or Gecko
# installers, no Wine chatter on standard error; "MS Sans Serif", the
# captions' face, is Liberation Sans on any host. The test command's two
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
# The face GDI gives "MS Sans Serif" is the same on every host: Liberation
# Sans (fonts-liberation, which scripts/deps.sh installs for the Windows
# build), in the prefix's Fonts folder, where Wine reads it without
# fontconfig, and the name substituted by it, as Windows substitutes names.
# Else Wine takes whatever the host has that looks like Arial (Noto Sans,
# DejaVu Sans), and the captions' pixels change with the host's fonts. Like
# Windows's own face it has the Greek letters (the lesson's ε), which Wine's
# Tahoma lacks, and its letters are about as wide, so that text keeps to the
# cells the kit lays out.
face_file=/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf
if [ -f "$face_file" ] && [ -d "$WINEPREFIX/drive_c/windows/Fonts" ]; then
  cmp -s "$face_file" "$WINEPREFIX/drive_c/windows/Fonts/LiberationSans-Regular.ttf" ||
    cp "$face_file" "$WINEPREFIX/drive_c/windows/Fonts/LiberationSans-Regular.ttf"
  if ! grep -q '^"MS Sans Serif"="Liberation Sans"' "$WINEPREFIX/system.reg" 2>/dev/null; then
    DISPLAY= wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
      /v 'MS Sans Serif' /d 'Liberation Sans' /f </dev/null >/dev/null 2>&1 || true
    # As after wineboot: no server made without a display outlives this.
    timeout 60 wineserver -w 2>/dev/null || true
  fi
fi
