#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# installed_programs_test.sh SCRATCH PROGRAM...: the unpacked package holds exactly the
# PROGRAMs, stripped and without a .comment section, each linking the one shared C++ run-time and
# exporting no symbol of its own, each with its manual page (and kestrova-cli with its bash
# completion), and depends on the libraries they link.
set -euo pipefail
. "$(dirname "$0")/common.sh"
scratch=$1
shift
deb=$(package_file "$scratch")
root=$scratch/root
need readelf

# The names of the symbols that an ELF file defines for others.
defined_dynamic_symbols() {
    readelf --dyn-syms --wide "$1" |
        awk 'NR > 3 && $7 != "UND" && $4 != "SECTION" && $8 != "" { sub(/@.*/, "", $8); print $8 }'
}
# The symbols that the shared libraries which binary $1 loads define.
library_symbols() {
    local libraries
    libraries=$(ldd "$1" | awk '$2 == "=>" && $3 ~ /^\// { print $3 }')
    [ -n "$libraries" ] || fail "ldd finds no shared library for $1"
    for library in $libraries; do
        defined_dynamic_symbols "$library"
    done | sort -u
}

installed=$(cd "$root/usr/bin" && ls | sort | tr '\n' ' ')
expected=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
[ "$installed" = "$expected" ] || fail "usr/bin holds [$installed], expected [$expected]"

for program in "$@"; do
    binary=$root/usr/bin/$program
    [ -x "$binary" ] || fail "$program is not executable"
    sections=$(readelf -S --wide "$binary")
    if grep -Eq '\.symtab|\.debug_info' <<<"$sections"; then
        fail "$program is not stripped"
    fi
    grep -q '\.comment' <<<"$sections" && fail "$program keeps its .comment section"
    readelf -d "$binary" | grep -q 'Shared library: \[libstdc++' ||
        fail "$program does not link the shared C++ run-time"
    # What the program exports is only what the shared libraries it loads must bind to in it
    # (objects copied into it such as std::cout, template instances they share), never a
    # symbol of its own or a whole run-time linked in.
    exported=$(defined_dynamic_symbols "$binary" | grep -Evx '__bss_start|_end|_edata' || true)
    own=$(comm -23 <(sort -u <<<"$exported") <(library_symbols "$binary") | tr '\n' ' ')
    [ -z "${own// /}" ] || fail "$program exports symbols of its own: ${own:0:300}"
    [ -s "$root/usr/share/man/man1/$program.1.gz" ] || fail "$program has no manual page"
done
completion=$root/usr/share/bash-completion/completions/kestrova-cli
if [[ " $* " == *" kestrova-cli "* ]]; then
    [ -s "$completion" ] || fail "kestrova-cli has no bash completion"
elif [ -e "$completion" ]; then
    fail "the bash completion of kestrova-cli is installed without the program"
fi

# dpkg-shlibdeps found the packages of the C library and, for the desktop program, of Qt.
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *"libc6 (>="* ]] || fail "Depends has no libc6: $depends"
for program in "$@"; do
    if [ "$program" = kestrova ]; then
        [[ $depends == *libqt6widgets6* ]] || fail "Depends has no Qt Widgets: $depends"
    fi
done
echo "ok: $* (Depends: $depends)"
