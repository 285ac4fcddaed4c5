#!/bin/sh
# Runs the keyring test under a private session bus with an unlocked
# gnome-keyring in a temporary home, then again with no bus at all.
# Exit 77 (skipped) where the tools are missing.
set -eu
test_binary=$1
command -v dbus-run-session >/dev/null && command -v gnome-keyring-daemon >/dev/null || exit 77

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
export HOME="$home" XDG_DATA_HOME="$home/share" XDG_CONFIG_HOME="$home/config" \
       XDG_RUNTIME_DIR="$home/run" LUMARO_DATA_DIR="$home/data"
unset DISPLAY WAYLAND_DISPLAY

LUMARO_KEYRING_PHASE=keyring dbus-run-session -- sh -c '
    printf lumaro-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    exec "$0"' "$test_binary"

LUMARO_KEYRING_PHASE="no keyring" DBUS_SESSION_BUS_ADDRESS="unix:path=$home/no-bus" "$test_binary"
