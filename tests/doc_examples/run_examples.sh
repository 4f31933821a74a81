#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# run_examples.sh PAGE SOURCE BUILD FIXTURES SCRATCH: runs the examples of a Markdown page.
# Every fenced block must carry a tag: `sh` blocks run, each as one bash script in a fresh copy
# of the example images with the build's programs in build/ and on PATH; `console` and `text`
# blocks are shown only. A trailing `# writes A, B` names files the command must create;
# `make TARGET` lines are checked with `make -n` against the source tree. docs/design.md says
# the same for whoever writes the pages.
set -euo pipefail
page=$1 source=$2 build=$3 fixtures=$4 scratch=$5
name=${page#"$source"/}

rm -rf "$scratch"
mkdir -p "$scratch/images" "$scratch/blocks" "$scratch/programs"
"$fixtures" "$scratch/images"

# The programs as build/ of the examples. The desktop program runs offscreen for two seconds:
# still running then counts as started, as does ending by itself with status 0 (--help).
for program in "$build"/kestrova*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    ln -s "$program" "$scratch/programs/${program##*/}"
done
if [ -x "$build/kestrova" ]; then
    rm "$scratch/programs/kestrova"
    cat >"$scratch/programs/kestrova" <<WRAPPER
#!/usr/bin/env bash
status=0
QT_QPA_PLATFORM=offscreen timeout 2 "$build/kestrova" "\$@" || status=\$?
[ \$status -eq 124 ] && exit 0
exit \$status
WRAPPER
    chmod +x "$scratch/programs/kestrova"
fi

# Each sh block becomes a script; every command is preceded by its page line, so a failure
# names it.
awk -v dir="$scratch/blocks" -v page="$name" -v source="$source" '
    function flush_command() {
        if (command == "") return
        print "doc_line=" command_line > script
        if (command ~ /^make /) {
            print "make -s -n -C \"" source "\" " substr(command, 6) " >/dev/null" > script
        } else {
            print command > script
        }
        if (match(command, /# writes [^:]*/)) {
            n = split(substr(command, RSTART + 9, RLENGTH - 9), files, /, */)
            for (i = 1; i <= n; i++) {
                gsub(/^ +| +$/, "", files[i])
                if (files[i] == "") continue
                print "[ -e \"" files[i] "\" ] || { echo \"" page ":" command_line ": did not write " files[i] "\" >&2; exit 1; }" > script
            }
        }
        command = ""
    }
    /^ *```/ {
        if (!inside) {
            inside = 1
            tag = $0
            sub(/^ *```/, "", tag)
            sub(/ .*/, "", tag)
            if (tag != "sh" && tag != "console" && tag != "text") {
                printf "%s:%d: a fenced block needs the tag sh, console or text, not \"%s\"\n", page, NR, tag > "/dev/stderr"
                bad = 1
            }
            if (tag == "sh") {
                blocks++
                script = sprintf("%s/%03d.sh", dir, blocks)
                print "trap '\''echo \"" page ":$doc_line: this example failed\" >&2'\'' ERR" > script
            }
            next
        }
        inside = 0
        if (tag == "sh") { flush_command(); close(script) }
        next
    }
    inside && tag == "sh" {
        line = $0
        sub(/^ +/, "", line)
        if (command == "") {
            if (line == "" || line ~ /^#/) next
            command_line = NR
            command = line
        } else {
            command = command "\n" line
        }
        if (command ~ /\\$/) next
        flush_command()
    }
    END {
        if (inside) { printf "%s: a fenced block is not closed\n", page > "/dev/stderr"; bad = 1 }
        exit bad
    }
' "$page"

shopt -s nullglob
for block in "$scratch/blocks"/*.sh; do
    work="$scratch/work/${block##*/}"
    work=${work%.sh}
    mkdir -p "$work/home"
    cp -a "$scratch/images/." "$work/"
    ln -s "$scratch/programs" "$work/build"
    (cd "$work" && HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
        PATH="$scratch/programs:$PATH" bash -euo pipefail "$block" </dev/null)
done
