#!/usr/bin/env bash
# Runs the Standalone as a user would under a JACK server (a private one on the
# dummy driver, on a private X display): it must join the JACK graph with its
# stereo ports, pass a test signal from its input to its output on its first
# start (on JACK the input is not muted), and when sent SIGTERM it must save
# its settings (the plug-in's state) and quit, as closing its window does.
#
#   check-standalone.sh STANDALONE_BINARY
set -euo pipefail
standalone=$1

for tool in Xvfb jackd jack_lsp jack_iodelay jack_connect; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

source "$(dirname "$0")/jack-files.sh"

work=$(mktemp -d)
pids=()
cleanup() {
    # SIGTERM first, so that the X server removes its lock file and socket in
    # /tmp and JACK its shared memory; SIGKILL for whatever has not gone within
    # five seconds (a Standalone that did not quit on SIGTERM ignores it again).
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    for _ in $(seq 50); do
        running=0
        for pid in "${pids[@]}"; do
            # One that has exited stays a zombie until the wait below.
            grep -qs '^State:[[:space:]]*[^Z]' "/proc/$pid/status" && running=1
        done
        ((running)) || break
        sleep 0.1
    done
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
    remove_jack_files_we_made
}
trap cleanup EXIT

export HOME=$work/home
mkdir -p "$HOME/.config"
# JACK chosen as in its audio settings, so that a machine whose ALSA has
# devices (the Standalone starts on the first type that has some) runs the
# same check.
cat >"$HOME/.config/DRAXLIN.settings" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName="system"/>
  </VALUE>
</PROPERTIES>
XML
# One fixed server name: JACK keeps a small table of servers in shared memory
# and reclaims an entry only for a server of the same name whose process has
# gone, so a name per run would fill the table with every run that was killed.
export JACK_DEFAULT_SERVER=draxlin-standalone-check

# A free display far from :0. The headless tests that run beside this one
# have no DISPLAY, which X libraries take as :0; a virtual display there
# would be theirs to connect to and would vanish under them.
display=""
for _ in $(seq 20); do
    candidate=$((200 + RANDOM % 700))
    [[ -e /tmp/.X$candidate-lock || -e /tmp/.X11-unix/X$candidate ]] || { display=$candidate; break; }
done
[[ -n $display ]] || { echo "FAIL: no free X display number"; exit 1; }
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 1024 >"$work/jackd.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    [[ -e /tmp/.X11-unix/X$display ]] && jack_lsp >/dev/null 2>&1 && break
    sleep 0.1
done
export DISPLAY=:$display

"$standalone" >"$work/standalone.log" 2>&1 &
standalone_pid=$!
pids+=("$standalone_pid")

ports=""
for _ in $(seq 100); do
    ports=$(jack_lsp 2>/dev/null | grep '^DRAXLIN:' || true)
    [[ $(wc -l <<<"$ports") -ge 4 ]] && break
    sleep 0.1
done

failed=0
expected_ports=$'DRAXLIN:in_1\nDRAXLIN:in_2\nDRAXLIN:out_1\nDRAXLIN:out_2'
if [[ $ports != "$expected_ports" ]]; then
    echo "FAIL: the Standalone did not join the JACK graph with two inputs and two outputs; its ports:"
    echo "${ports:-  none}"
    failed=1
fi

# jack_iodelay's test signal into the first input; it measures the round trip
# only if the signal comes back out of the first output, which a muted input
# would silence.
if ((failed == 0)); then
    stdbuf -oL jack_iodelay >"$work/iodelay.log" 2>&1 &
    iodelay_pid=$!
    pids+=("$iodelay_pid")
    for _ in $(seq 50); do jack_lsp 2>/dev/null | grep -q '^jack_delay:out' && break; sleep 0.1; done
    jack_connect jack_delay:out DRAXLIN:in_1
    jack_connect DRAXLIN:out_1 jack_delay:in
    measured=""
    for _ in $(seq 100); do
        measured=$(awk '/total roundtrip latency/ { m = $1 } END { print m }' "$work/iodelay.log")
        [[ -n $measured ]] && break
        sleep 0.1
    done
    kill "$iodelay_pid" 2>/dev/null || true
    if [[ -n $measured ]]; then
        echo "a test signal passes through the Standalone's input on its first start ($measured frames round trip)"
    else
        echo "FAIL: no test signal came back through the Standalone: its input is muted on JACK"
        tail -3 "$work/iodelay.log"
        failed=1
    fi
fi

settings=$HOME/.config/DRAXLIN.settings
kill -TERM "$standalone_pid"
exited=0
for _ in $(seq 300); do
    if ! kill -0 "$standalone_pid" 2>/dev/null; then exited=1; break; fi
    sleep 0.1
done

if ((exited == 0)); then
    echo "FAIL: the Standalone did not quit within 30 s of SIGTERM"
    failed=1
elif ! grep -q 'name="filterState"' "$settings" 2>/dev/null; then
    echo "FAIL: SIGTERM ended the Standalone without saving the plug-in's state in $settings"
    failed=1
else
    echo "the Standalone ran on JACK and saved its state on SIGTERM"
fi

if ((failed)); then
    echo "--- Standalone output"; head -20 "$work/standalone.log"
fi
exit $failed
