#!/usr/bin/env bash
# Makes the Debian package from the build, as scripts/make-deb does, in a
# folder of its own, and checks its name, its control fields and that it
# holds the programs under /usr.
#
# Usage: tests/packaging/deb_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/quillon-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

if ! cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack" >&2
  exit 1
fi
version=$("$build/cli/quillon-cli" --version | sed 's/.* //')
package=$work/quillon_${version}_$(dpkg --print-architecture).deb
if [ ! -f "$package" ]; then
  echo "FAIL: no $(basename "$package"); cpack made: $(cd "$work" && ls ./*.deb)" >&2
  exit 1
fi

field() { dpkg-deb --field "$package" "$1"; }
[ "$(field Package)" = quillon ] || fail "the package is named '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "the package's version is '$(field Version)', the program's $version"
[ "$(field Section)" = editors ] || fail "the package's section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "the package has no maintainer"
[ -n "$(field Description)" ] || fail "the package has no description"
# dpkg-shlibdeps found the libraries the programs link; the font is named.
depends=$(field Depends)
names=$(sed 's/ ([^)]*)//g; s/, /\n/g' <<<"$depends")
for dependency in libqt6widgets6 libqt6gui6 libqt6core6 libfontconfig1 libstdc++6 libc6 fonts-liberation; do
  grep -qxF "$dependency" <<<"$names" || fail "the package does not depend on $dependency: $depends"
done

# Every shared library a program of the package needs comes from a package
# it depends on; quillon-cli, linked as one static program, needs none.
dpkg-deb -x "$package" "$work/root"
for program in usr/bin/quillon usr/bin/quillon-cli; do
  for library in $(readelf -d "$work/root/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    # Each reader of a pipe here reads it to its end: one that stops early
    # leaves the writer with a broken pipe, which pipefail and set -e turn
    # into a silent exit.
    path=$(ldconfig -p | awk -v name="$library" '$1 == name && /x86-64|64bit/ && !found {print $NF; found = 1}')
    [ -n "$path" ] || path=$(ldconfig -p | awk -v name="$library" '$1 == name && !found {print $NF; found = 1}')
    # The package that holds the library, under either name a merged /usr
    # gives it.
    owner=
    for candidate in "$path" "$(readlink -f "$path")" "${path#/usr}" "/usr${path#/usr}"; do
      owner=$( (dpkg -S "$candidate" 2>/dev/null || true) | awk -F: 'NR == 1 {print $1}')
      [ -z "$owner" ] || break
    done
    grep -qxF "$owner" <<<"$names" || fail "$program needs $library (package '$owner'), which the package does not depend on: $depends"
  done
done
if readelf -d "$work/root/usr/bin/quillon-cli" | grep '(NEEDED)' >/dev/null; then
  if grep -q '^QUILLON_CLI_STATIC:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
    fail "quillon-cli is linked with shared libraries: $(readelf -d "$work/root/usr/bin/quillon-cli" | grep NEEDED | tr -s ' ')"
  fi
fi

dpkg-deb --contents "$package" | awk '{print $6}' >"$work/contents"
for file in ./usr/bin/quillon ./usr/bin/quillon-cli ./usr/share/mime/packages/quillon.xml; do
  grep -qx "$file" "$work/contents" || fail "the package does not hold $file"
done
outside=$(grep -v -e '^\./$' -e '^\./usr/$' -e '^\./usr/bin/' -e '^\./usr/share/' "$work/contents" || true)
[ -z "$outside" ] || fail "the package holds files outside /usr/bin and /usr/share: $outside"

if ((failures)); then
  echo "$failures package checks failed" >&2
  exit 1
fi
echo "package checks passed"
