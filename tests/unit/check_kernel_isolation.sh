#!/bin/sh
# The catalogue readers' kernel builds may use AVX and AVX-512; the build every
# processor runs must never reach that code. A function that the linker keeps
# one copy of for all callers (a global or weak symbol) must therefore use no
# AVX or AVX-512 register: such code belongs to a kernel build, whose symbols
# are all local but its table.
# Usage: check_kernel_isolation.sh <linked executable>
set -eu
binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Start addresses of the functions that touch ymm, zmm or mask registers.
objdump -d --no-show-raw-insn "$binary" |
    awk '/^[0-9a-f]+ <.*>:$/ { start = $1 } /%[yz]mm[0-9]|%k[0-7]/ { print start }' |
    sed 's/^0*//' | sort -u >"$work/vector"
# Start addresses of the functions every caller shares.
nm "$binary" | awk '$2 ~ /^[TWi]$/ { a = $1; sub(/^0*/, "", a); print a }' | sort -u >"$work/shared"

if [ ! -s "$work/vector" ]; then
    echo "no kernel build's code found in $binary" >&2
    exit 1
fi
shared=$(comm -12 "$work/vector" "$work/shared")
if [ -n "$shared" ]; then
    echo "shared functions with AVX or AVX-512 code:" >&2
    for address in $shared; do
        nm -C "$binary" | grep -i "^0*$address " >&2
    done
    exit 1
fi
echo "$(wc -l <"$work/vector") functions with AVX or AVX-512 code, all local to a kernel build"
