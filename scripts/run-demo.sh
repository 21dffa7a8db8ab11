#!/usr/bin/env bash
# Builds the demonstration (Release) and runs it in a window.
# --step: a slide show at the teacher's pace; each of its pauses waits for
# Space, Enter, Right or a click in the window (BGI_STEP=1).
# --windows: the Windows program instead, cross-built and run under Wine,
# in the prefix the tests share (build/wineprefix), prepared once, and
# without Wine's chatter.
# The display is checked first: without one the script says how to record
# the run instead, before anything is installed or built.
# Usage: scripts/run-demo.sh [--step] [--windows]
set -euo pipefail
cd "$(dirname "$0")/.."
windows=no
for option in "$@"; do
  case "$option" in
    --step) export BGI_STEP=1 ;;
    --windows) windows=yes ;;
    *) echo "run-demo.sh: unknown option '$option' (only --step and --windows)" >&2; exit 2 ;;
  esac
done

# Whether the display the kit would open answers a connection, in the
# kit's order: DISPLAY, else WAYLAND_DISPLAY. Nothing is drawn; an X
# server's access control is left to the program's own message. A DISPLAY
# of a form not known here is taken as it is.
display_answers() {
  perl -MSocket -MIO::Socket::IP -e '
    my ($x, $wayland, $runtime) = @ARGV;
    sub local_socket {
      socket(my $s, AF_UNIX, SOCK_STREAM, 0) or return 0;
      return connect($s, pack_sockaddr_un($_[0])) ? 1 : 0;
    }
    if ($x ne "") {
      $x =~ m{^(?:tcp/)?(.*):(\d+)(?:\.\d+)?$} or exit 0;
      my ($host, $n) = ($1, $2);
      # Linux X servers listen on an abstract socket and on a file.
      exit((local_socket("\0/tmp/.X11-unix/X$n") || local_socket("/tmp/.X11-unix/X$n")) ? 0 : 1)
        if $host eq "" || $host eq "unix";
      $host =~ s/^\[(.*)\]$/$1/;
      exit(IO::Socket::IP->new(PeerHost => $host, PeerPort => 6000 + $n, Timeout => 0.5) ? 0 : 1);
    }
    exit(local_socket($wayland =~ m{^/} ? $wayland : "$runtime/$wayland") ? 0 : 1);
  ' -- "${DISPLAY:-}" "${WAYLAND_DISPLAY:-}" "${XDG_RUNTIME_DIR:-}"
}
if [ -z "${SDL_VIDEODRIVER:-}" ]; then
  problem=
  if [ -n "${DISPLAY:-}" ]; then
    display_answers || problem="the display DISPLAY=$DISPLAY does not answer"
  elif [ -n "${WAYLAND_DISPLAY:-}" ]; then
    display_answers || problem="the display WAYLAND_DISPLAY=$WAYLAND_DISPLAY does not answer"
  else
    problem="there is no display (DISPLAY is not set)"
  fi
  if [ -n "$problem" ]; then
    echo "run-demo.sh: $problem. Record the run instead, no display needed:" \
         "scripts/record-demo.sh [FILE.gif] for the whole run, --steps DIR for a picture per step." >&2
    exit 1
  fi
fi

if [ $windows = yes ]; then
  bash scripts/build-windows.sh
  source scripts/wine-env.sh build/wineprefix
  exec wine build/windows/src/zloty_podzial.exe
fi
bash scripts/deps.sh demo
cmake -S . -B build/demo -DCMAKE_BUILD_TYPE=Release -DBGI_BUILD_TESTS=OFF >/dev/null
cmake --build build/demo --target zloty_podzial -j"$(nproc)"
exec ./build/demo/src/zloty_podzial
