#!/usr/bin/env bash
# Installs the build into a folder of its own as a package build does
# (DESTDIR, prefix /usr) and checks what a Linux desktop reads there: the two
# programs and nothing else of the build, the menu entry, the metainfo, the
# briefing type with the editor registered for it, the icons in every hicolor
# size, the manual pages. Then installs it once more without DESTDIR, into a
# prefix of its own, where the desktop's caches must come out up to date.
#
# Usage: tests/packaging/install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/quillon-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

root=$work/root
if ! DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
  cat "$work/install.log" >&2
  echo "FAIL: cmake --install" >&2
  exit 1
fi
share=$root/usr/share

# The desktop knows the editor by the name of its menu entry; the metainfo
# and the icons carry the same name.
desktops=("$share"/applications/*.desktop)
if [ "${#desktops[@]}" -ne 1 ] || [ ! -f "${desktops[0]}" ]; then
  echo "FAIL: expected one desktop entry, found: ${desktops[*]}" >&2
  exit 1
fi
desktop=${desktops[0]}
id=$(basename "$desktop" .desktop)
metainfo=$share/metainfo/$id.metainfo.xml
mime=$share/mime/packages/quillon.xml
sizes=(16 32 48 64 128 256)

# Exactly these files: quillon-render and the other tools of the build stay
# out, and so do the caches, which belong to the system that installs.
{
  echo usr/bin/quillon
  echo usr/bin/quillon-cli
  echo "usr/share/applications/$id.desktop"
  for size in "${sizes[@]}"; do echo "usr/share/icons/hicolor/${size}x${size}/apps/$id.png"; done
  echo usr/share/man/man1/quillon-cli.1
  echo usr/share/man/man1/quillon.1
  echo "usr/share/metainfo/$id.metainfo.xml"
  echo usr/share/mime/packages/quillon.xml
} | sort >"$work/expected"
(cd "$root" && find . ! -type d | sed 's|^\./||' | sort) >"$work/installed"
diff -u "$work/expected" "$work/installed" >&2 ||
  fail "the installed files differ from the expected ones (- expected, + installed)"
if [ -n "$(find "$root" -name 'quillon-render*' -print -quit)" ]; then fail "quillon-render is installed"; fi

# Both programs run from where they were installed and tell one version, the
# one the metainfo's release names.
version=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo")
for program in quillon quillon-cli; do
  [ -x "$root/usr/bin/$program" ] || fail "$program is not an executable"
  said=$("$root/usr/bin/$program" --version 2>&1) || fail "$program --version failed"
  [ "$said" = "Quillon, Descent Briefing Editor $version" ] ||
    fail "$program --version says '$said', the metainfo's release is '$version'"
done

# The briefing type: the *.txb glob, accepted by update-mime-database.
type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$mime")
[ -n "$type" ] || fail "no mime-type in $mime"
grep -q '<glob pattern="\*\.txb"/>' "$mime" || fail "the MIME type has no *.txb glob"
data=$work/data
mkdir -p "$data"
cp -r "$share/mime" "$share/applications" "$data/"
if ! XDG_DATA_DIRS=$data update-mime-database "$data/mime" >"$work/mime.out" 2>&1 || [ -s "$work/mime.out" ]; then
  fail "update-mime-database: $(cat "$work/mime.out")"
fi
grep -qx "[0-9]*:$type:\*\.txb" "$data/mime/globs2" || fail "the MIME database does not map *.txb to $type"
[ -f "$data/mime/$type.xml" ] || fail "the MIME database has no $type"

# The menu entry: valid, starting the editor on the file, for the type; the
# desktop database then names it as the type's application.
desktop-file-validate "$desktop" >"$work/desktop.out" 2>&1 || fail "desktop-file-validate failed"
[ ! -s "$work/desktop.out" ] || fail "desktop-file-validate: $(cat "$work/desktop.out")"
grep -qx 'Exec=quillon %f' "$desktop" || fail "the desktop entry does not start 'quillon %f'"
grep -qx "MimeType=$type;" "$desktop" || fail "the desktop entry is not for $type"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not named $id"
update-desktop-database "$data/applications" || fail "update-desktop-database failed"
grep -qx "$type=$id.desktop;" "$data/applications/mimeinfo.cache" ||
  fail "the desktop database does not name $id.desktop for $type"

# The metainfo: valid, and about the same entry, type and programs.
appstreamcli validate --no-net "$metainfo" >"$work/appstream.out" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/appstream.out")"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
grep -q "<mediatype>$type</mediatype>" "$metainfo" || fail "the metainfo does not provide $type"
for program in quillon quillon-cli; do
  grep -q "<binary>$program</binary>" "$metainfo" || fail "the metainfo does not provide $program"
done

# The icons: PNG files of the size their folder names.
for size in "${sizes[@]}"; do
  icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || continue
  signature=$(od -An -tx1 -N8 "$icon" | tr -d ' \n')
  [ "$signature" = 89504e470d0a1a0a ] || fail "$icon is not a PNG file"
  read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$icon")
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "$icon is $width x $height pixels, not $size x $size"
done

# The manual pages render without a warning, and each names every command and
# option its program's --help names.
for program in quillon quillon-cli; do
  page=$share/man/man1/$program.1
  [ -f "$page" ] || continue
  MANWIDTH=80 man -l "$page" >"$work/$program.txt" 2>"$work/$program.err" || fail "man -l $page failed"
  [ ! -s "$work/$program.err" ] || fail "man -l $page: $(cat "$work/$program.err")"
  groff -man -ww -z "$page" 2>"$work/$program.groff" || fail "groff failed on $page"
  [ ! -s "$work/$program.groff" ] || fail "groff on $page: $(cat "$work/$program.groff")"
  grep -qE "^ *$program +- " "$work/$program.txt" || fail "the manual page has no NAME line for $program"
  help=$("$root/usr/bin/$program" --help)
  for option in $(grep -o -- '--[a-z]*' <<<"$help" | sort -u); do
    grep -q -- "$option" "$work/$program.txt" || fail "the manual page of $program does not name $option"
  done
  for command in $(sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z]*\) .*/\1/p' <<<"$help"); do
    grep -qE "^ {7}$command( |$)" "$work/$program.txt" ||
      fail "the manual page of $program does not describe the command $command"
  done
done

# Installed without DESTDIR, the briefing type and the editor reach the
# desktop's caches at once.
prefix=$work/prefix
if env -u DESTDIR cmake --install "$build" --prefix "$prefix" >"$work/direct.log" 2>&1; then
  grep -qx "[0-9]*:$type:\*\.txb" "$prefix/share/mime/globs2" 2>/dev/null ||
    fail "installed without DESTDIR, the MIME database was not updated"
  grep -qx "$type=$id.desktop;" "$prefix/share/applications/mimeinfo.cache" 2>/dev/null ||
    fail "installed without DESTDIR, the desktop database was not updated"
else
  cat "$work/direct.log" >&2
  fail "cmake --install without DESTDIR"
fi

if ((failures)); then
  echo "$failures install checks failed" >&2
  exit 1
fi
echo "install checks passed"
