#!/usr/bin/env bash
# Runs under xvfb-run -s "-noreset": gives the spare key FK13 the keysym
# XF86Select (through XKB: Qt does not see xmodmap), starts the Qt Quick Test
# runner on the xcb platform and types Right, then XF86Select.
set -euo pipefail
runner=$1
tests=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xkbcomp "$DISPLAY" "$work/keymap.xkb" 2>/dev/null
sed -i 's/key <FK13> {[^}]*};/key <FK13> { [ XF86Select ] };/' "$work/keymap.xkb"
xkbcomp "$work/keymap.xkb" "$DISPLAY" 2>/dev/null
QT_QPA_PLATFORM=xcb stdbuf -oL -eL "$runner" -input "$tests" >"$work/out.txt" 2>&1 &
pid=$!
for _ in $(seq 1 300); do
    grep -q "READY FOR KEYS" "$work/out.txt" && break
    sleep 0.1
done
sleep 0.3
xdotool key Right
sleep 0.2
xdotool key XF86Select
status=0
wait "$pid" || status=$?
cat "$work/out.txt"
exit "$status"
