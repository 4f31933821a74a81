#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# desktop_metadata_test.sh SCRATCH: the desktop files of the unpacked package pass their
# validators and fit together: the entry starts an installed program and names an installed
# icon whose pictures have the sizes of their folders; the metadata launches that entry and
# provides installed programs; every MIME type of the entry is known once the package's MIME
# types join the shared database, and the copier extensions map to the package's own type.
set -euo pipefail
. "$(dirname "$0")/common.sh"
scratch=$1
root=$scratch/root
[ -d "$root/usr/share/applications" ] || skip "this build has no desktop program"
need desktop-file-validate
need appstreamcli
need update-mime-database
need file

entry=$root/usr/share/applications/kestrova.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the desktop entry"
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[ -f "${metainfo[0]}" ] || fail "no AppStream metainfo"
appstreamcli validate --no-net --pedantic "${metainfo[@]}" || fail "appstreamcli rejects the metainfo"

key() {
    sed -n "s/^$1=//p" "$entry" | head -n 1
}

exec_program=$(key Exec | cut -d' ' -f1)
[ -x "$root/usr/bin/$exec_program" ] || fail "Exec=$exec_program is not an installed program"

icon=$(key Icon)
icons=0
for picture in "$root"/usr/share/icons/hicolor/*/apps/"$icon".png; do
    [ -f "$picture" ] || fail "no hicolor icon named $icon"
    size=$(basename "$(dirname "$(dirname "$picture")")")
    file "$picture" | grep -q "PNG image data, ${size/x/ x }," ||
        fail "$picture is not a $size PNG: $(file -b "$picture")"
    icons=$((icons + 1))
done
for size in 16x16 32x32 48x48 64x64 128x128; do
    [ -f "$root/usr/share/icons/hicolor/$size/apps/$icon.png" ] || fail "no $size icon"
done

launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "${metainfo[0]}")
[ "$launchable" = kestrova.desktop ] || fail "the metainfo launches \"$launchable\""
for binary in $(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "${metainfo[0]}"); do
    [ -x "$root/usr/bin/$binary" ] || fail "the metainfo provides $binary, which is not installed"
done

# The shared database as it would be with the package installed.
mime=$scratch/mime
rm -rf "$mime"
mkdir -p "$mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$mime/packages/" ||
    skip "the shared MIME database has no freedesktop.org.xml"
cp "$root"/usr/share/mime/packages/*.xml "$mime/packages/"
updated=$(update-mime-database "$mime" 2>&1) || fail "update-mime-database: $updated"
IFS=';' read -r -a types <<<"$(key MimeType)"
for type in "${types[@]}"; do
    [ -n "$type" ] || continue
    grep -qx "$type" "$mime/types" || fail "the entry declares $type, which no MIME package defines"
done
for extension in 040 048 058 078; do
    grep -q ":application/x-mgd-rom:\*\.$extension$" "$mime/globs2" ||
        fail "*.$extension is not application/x-mgd-rom"
done
# Piece digits and .pro are left to the shared database: they name many other files.
if grep -E ':application/x-mgd-rom:\*\.([0-9]|pro)$' "$mime/globs2"; then
    fail "the MIME package claims a generic extension"
fi
echo "ok: entry, metainfo, $icons icons, MIME types ${types[*]}"
