#!/usr/bin/env bash
# Runs a command in the desktop a blind user of Linux has: a private Xvfb
# server, a D-Bus session bus, the accessibility bus and Orca at its
# default settings. Orca's speech is written to $QUORVEL_SPEECH_LOG (and
# the events it drops to $QUORVEL_SPEECH_LOG.drops); DISPLAY and the bus
# are set for the command. Everything started here ends when it ends.
#   with-reader.sh COMMAND [ARG...]
# QUORVEL_ORCA_DEBUG=FILE also keeps Orca's own debugging log there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
export QUORVEL_READER_RUN=reader-$$-$RANDOM$RANDOM
cleanup() {
  local pids=() pid
  for pid in $(grep -l -a -x -F "QUORVEL_READER_RUN=$QUORVEL_READER_RUN" \
                 --null-data /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3); do
    [ "$pid" != $$ ] && pids+=("$pid")
  done
  if [ ${#pids[@]} -gt 0 ]; then
    kill -TERM "${pids[@]}" 2>/dev/null || true
    sleep 0.5
    kill -KILL "${pids[@]}" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# A home of its own: Orca starts from its defaults, with the test's
# customization file beside them.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_DATA_HOME/orca" && mkdir -m 700 "$XDG_RUNTIME_DIR"
cp "$root/tests/reader/orca-customizations.py" "$XDG_DATA_HOME/orca/"
export QUORVEL_SPEECH_LOG=${QUORVEL_SPEECH_LOG:-$work/speech.log}
: > "$QUORVEL_SPEECH_LOG"
# Speech Dispatcher speaks with espeak-ng, as it does for a user, into
# ALSA's null device: a test machine has no sound card, and waiting on one
# would stall Orca.
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
printf 'AudioOutputMethod "alsa"\nAddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\nDefaultModule espeak-ng\n' \
  >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"

Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" >"$work/xvfb.log" 2>&1 &
disown
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "reader: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")

DBUS_SESSION_BUS_ADDRESS=$(dbus-daemon --session --fork --print-address=1 --nopidfile)
export DBUS_SESSION_BUS_ADDRESS
unset NO_AT_BRIDGE
# As a desktop with its screen reader on tells its programs: Chromium turns
# its accessibility on by this setting.
gsettings set org.gnome.desktop.interface toolkit-accessibility true

orca --replace ${QUORVEL_ORCA_DEBUG:+--debug-file="$QUORVEL_ORCA_DEBUG"} >"$work/orca.log" 2>&1 &
disown
# Orca says it is on when it has started.
for _ in $(seq 200); do grep -q "SPEECH OUTPUT" "$QUORVEL_SPEECH_LOG" && break; sleep 0.1; done
grep -q "SPEECH OUTPUT" "$QUORVEL_SPEECH_LOG" || {
  echo "reader: Orca did not start" >&2; cat "$work/orca.log" >&2; exit 1; }
"$@"
