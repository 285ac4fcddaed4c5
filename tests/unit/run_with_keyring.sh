#!/bin/sh
# Runs the keyring test under a private session bus with an unlocked
# gnome-keyring in a temporary home, then again with no bus at all.
# Exit 77 (skipped) where the tools are missing or the keyring does not start.
set -eu
test_binary=$1
for tool in dbus-run-session dbus-send gnome-keyring-daemon; do
    command -v "$tool" >/dev/null || exit 77
done

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
export HOME="$home" XDG_DATA_HOME="$home/share" XDG_CONFIG_HOME="$home/config" \
       XDG_RUNTIME_DIR="$home/run" LUMARO_DATA_DIR="$home/data"
unset DISPLAY WAYLAND_DISPLAY

status=0
LUMARO_KEYRING_PHASE=keyring dbus-run-session -- sh -c '
    printf lumaro-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 77
    # Wait until the secret service answers on the bus.
    tries=0
    until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null \
            | grep -q "boolean true"; do
        tries=$((tries + 1))
        [ "$tries" -lt 50 ] || exit 77
        sleep 0.1
    done
    exec "$0"' "$test_binary" || status=$?
[ "$status" -eq 0 ] || exit "$status"

LUMARO_KEYRING_PHASE="no keyring" DBUS_SESSION_BUS_ADDRESS="unix:path=$home/no-bus" "$test_binary"
