#!/bin/sh
# Runs the keyring test under a private session bus with an unlocked
# gnome-keyring in a temporary home, then again with no bus at all, then under
# a keyring daemon in a fresh home that has no default collection, on a private
# X display where its password dialog would wait.
# Exit 77 (skipped) where the tools are missing or the keyring does not start.
set -eu
test_binary=$1
for tool in dbus-run-session dbus-send gnome-keyring-daemon xvfb-run; do
    command -v "$tool" >/dev/null || exit 77
done

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run" "$home/run-unset"
export HOME="$home" XDG_DATA_HOME="$home/share" XDG_CONFIG_HOME="$home/config" \
       XDG_RUNTIME_DIR="$home/run" LUMARO_DATA_DIR="$home/data"
unset DISPLAY WAYLAND_DISPLAY

# Runs the test in phase $1 on a private bus, once the keyring daemon that the
# command $2 starts answers on it; the bus runs under the rest of the arguments.
on_private_bus() {
    phase=$1 start_keyring=$2
    shift 2
    LUMARO_KEYRING_PHASE=$phase "$@" dbus-run-session -- sh -c "$start_keyring"'
        tries=0
        until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
                org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null \
                | grep -q "boolean true"; do
            tries=$((tries + 1))
            [ "$tries" -lt 50 ] || exit 77
            sleep 0.1
        done
        exec "$0"' "$test_binary" || exit $?
}

# --unlock creates the default "login" collection with this password.
on_private_bus keyring \
    'printf lumaro-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 77'

LUMARO_KEYRING_PHASE="no keyring" DBUS_SESSION_BUS_ADDRESS="unix:path=$home/no-bus" "$test_binary"

# A keyring never set up, as on a fresh desktop: no keyrings in its home and no
# --unlock, so no default collection. A write there opens a dialog asking for a
# password for a new keyring and waits for it (without a display it fails).
export XDG_DATA_HOME="$home/share-unset" XDG_RUNTIME_DIR="$home/run-unset"
on_private_bus "no default keyring" \
    'gnome-keyring-daemon --components=secrets </dev/null >/dev/null || exit 77' xvfb-run -a
