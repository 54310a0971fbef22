#!/usr/bin/env bash
# Installs the build into a temporary prefix, system-wide form and per-user
# form, checks where everything went, then loads the installed LV2 with lilv
# (lv2info reads its description, jalv instantiates the binary and runs it in
# a private JACK graph on the dummy driver). Run as root, it installs the
# per-user form as a normal user (nobody) after the system-wide form, as a
# user does after `sudo cmake --install build`.
#
#   check-install.sh BUILD_DIR LV2_URI LATENCY_SAMPLES
set -euo pipefail
build_dir=$1
uri=$2
latency=$3

# Nothing here needs a display; without DISPLAY no X client in the plug-in
# or in jalv can reach another test's virtual display.
unset DISPLAY

source "$(dirname "$0")/jack-files.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

fail() { echo "FAIL: $*"; failed=1; }

expect_file() {
    [[ -f $1 ]] || fail "missing $1"
}

check_desktop_entry() {
    local entry=$1 binary=$2
    expect_file "$entry"
    [[ -f $entry ]] || return 0
    grep -qx "Exec=\"$binary\"" "$entry" || fail "$entry does not start $binary: $(grep ^Exec= "$entry")"
    grep -qx "Type=Application" "$entry" || fail "$entry is no application entry"
    desktop-file-validate "$entry" || fail "$entry is not a valid desktop entry"
    grep -qx "Icon=draxlin" "$entry" || fail "$entry names no icon draxlin"
    local apps=${entry%/applications/*} size
    for size in 48 128 256; do
        expect_file "$apps/icons/hicolor/${size}x$size/apps/draxlin.png"
    done
}

check_bundles() {
    local vst3=$1 lv2=$2
    expect_file "$vst3/DRAXLIN.vst3/Contents/x86_64-linux/DRAXLIN.so"
    for f in manifest.ttl dsp.ttl ui.ttl libDRAXLIN.so; do
        expect_file "$lv2/DRAXLIN.lv2/$f"
    done
}

# A private JACK server on the dummy driver, so the check needs no sound card
# and disturbs no JACK graph of the user's.
start_jack() {
    # A fixed name, so that JACK reclaims the entry of a run that was killed.
    export JACK_DEFAULT_SERVER=draxlin-install-check
    jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 1024 >"$work/jackd.log" 2>&1 &
    jackd_pid=$!
    trap 'kill "$jackd_pid" 2>/dev/null; wait "$jackd_pid" 2>/dev/null; rm -rf "$work"; remove_jack_files_we_made' EXIT
    for _ in $(seq 50); do
        jack_lsp >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "FAIL: the JACK server did not start"; cat "$work/jackd.log"; exit 1
}

# lv2info finds the installed description where a host would look (in
# LV2_PATH, or with none set in lilv's default path, ~/.lv2 first); jalv
# instantiates that binary and runs it in the JACK graph. Its output ports
# then carry the latency the plug-in reported from its audio thread.
check_lv2_runs() {
    local expected_bundle=$1 what=$2 info
    if ! info=$(lv2info "$uri" 2>&1) || ! grep -q "Bundle: *file://$expected_bundle/" <<<"$info"; then
        fail "$what: lv2info does not find the plug-in in $expected_bundle"
        echo "$info" | head -5
        return 0
    fi

    # jalv reads commands from standard input and ends at its end.
    local client=draxlin-check ports="" commands=$work/jalv-commands
    rm -f "$commands" && mkfifo "$commands"
    jalv -x -n "$client" "$uri" <"$commands" >"$work/jalv.log" 2>&1 &
    local jalv_pid=$!
    exec 9>"$commands"
    for _ in $(seq 100); do
        ports=$(jack_lsp -l "$client:audio_out_1" 2>/dev/null || true)
        grep -q "playback latency = \\[ $latency $latency \\]" <<<"$ports" && break
        sleep 0.1
    done
    exec 9>&-
    wait "$jalv_pid" 2>/dev/null || true

    if grep -q "playback latency = \\[ $latency $latency \\]" <<<"$ports"; then
        echo "$what: jalv runs the LV2 installed in $expected_bundle; it reports $latency samples of latency"
    else
        fail "$what: jalv did not run the installed LV2 with its latency of $latency samples"
        echo "$ports"; head -20 "$work/jalv.log"
    fi
}

start_jack
# The processor makes its presets folder under HOME.
export HOME=$work/user
mkdir -p "$HOME"

# System-wide form.
prefix=$work/prefix
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
[[ -x $prefix/bin/DRAXLIN ]] || fail "missing executable $prefix/bin/DRAXLIN"
check_desktop_entry "$prefix/share/applications/draxlin.desktop" "$prefix/bin/DRAXLIN"
check_bundles "$prefix/lib/vst3" "$prefix/lib/lv2"
LV2_PATH=$prefix/lib/lv2 check_lv2_runs "$prefix/lib/lv2/DRAXLIN.lv2" "prefix install"

# Per-user form: the hosts' own per-user folders, found through HOME. As root,
# it is installed by nobody, for whom the build tree (root's) is read-only but
# for the manifest files that CMake itself writes there, which a user owns in a
# build tree of their own.
home=$work/home
mkdir -p "$home"
as_user=()
if [[ $(id -u) -eq 0 ]]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$home")
    chmod 755 "$work"
    chown nobody "$home"
    for component in standalone user-plugins; do
        manifest=$build_dir/install_manifest_$component.txt
        touch "$manifest" && chown nobody "$manifest"
    done
fi
for form in "$home/.local standalone" "$home user-plugins"; do
    read -r form_prefix component <<<"$form"
    "${as_user[@]}" cmake --install "$build_dir" --prefix "$form_prefix" --component "$component" >>"$work/install.log" 2>&1 ||
        { fail "the per-user install ($component) failed"; tail -5 "$work/install.log"; }
done
if ((${#as_user[@]})); then
    chown root "$build_dir"/install_manifest_{standalone,user-plugins}.txt
    echo "per-user install: installed by $(stat -c %U "$home/.local/bin/DRAXLIN") after the install as root"
fi
[[ -x $home/.local/bin/DRAXLIN ]] || fail "missing executable $home/.local/bin/DRAXLIN"
check_desktop_entry "$home/.local/share/applications/draxlin.desktop" "$home/.local/bin/DRAXLIN"
check_bundles "$home/.vst3" "$home/.lv2"
[[ ! -e $home/.local/lib ]] || fail "the per-user form also installed into $home/.local/lib"
(unset LV2_PATH; HOME=$home check_lv2_runs "$home/.lv2/DRAXLIN.lv2" "per-user install"; exit "$failed") || failed=1

exit $failed
