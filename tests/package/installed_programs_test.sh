#!/usr/bin/env bash
# installed_programs_test.sh SCRATCH PROGRAM...: the unpacked package holds exactly the
# PROGRAMs, stripped, each with its manual page (and kestrova-cli with its bash completion), and
# depends on the libraries they link.
set -euo pipefail
. "$(dirname "$0")/common.sh"
scratch=$1
shift
deb=$(package_file "$scratch")
root=$scratch/root
need readelf

installed=$(cd "$root/usr/bin" && ls | sort | tr '\n' ' ')
expected=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
[ "$installed" = "$expected" ] || fail "usr/bin holds [$installed], expected [$expected]"

for program in "$@"; do
    binary=$root/usr/bin/$program
    [ -x "$binary" ] || fail "$program is not executable"
    if readelf -S --wide "$binary" | grep -Eq '\.symtab|\.debug_info'; then
        fail "$program is not stripped"
    fi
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
