#!/usr/bin/env bash
# make_deb.sh BUILD_DIR SOURCE_DIR OUT_DIR
# Builds kestrix_<version>_<arch>.deb in OUT_DIR from a built tree and prints its path: the
# tree's "deb" install component (see cmake/KxPackage.cmake), stripped; the manual page made from
# `velloc --help` and the reference; the copyright file and a changelog; the dependencies worked
# out from the binaries by dpkg-shlibdeps.
set -euo pipefail
build=$(cd "$1" && pwd) source=$(cd "$2" && pwd) out=$3
umask 022
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pkg=$work/debian/kestrix
version=$(sed -n 's/^project(kestrix VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
libdir=usr/lib/$multiarch/kestrix
doc=$pkg/usr/share/doc/kestrix

cmake --install "$build" --component deb --prefix "$pkg" --strip >/dev/null
[[ -x $pkg/usr/bin/velloc && -f $pkg/$libdir/libORVEX32_html.so ]] || {
  echo "make_deb: $build lacks the package's files; build the target velloc_deb first" >&2
  exit 1
}
# Libraries are not programs; the compiler's notes are of no use in a package.
chmod 0644 "$pkg/$libdir"/*.so
for elf in "$pkg/usr/bin/velloc" "$pkg/$libdir"/*.so; do
  objcopy --remove-section=.comment --remove-section=.note "$elf"
done

mkdir -p "$pkg/usr/share/man/man1"
python3 "$source/tools/velloc_manpage.py" "$pkg/usr/bin/velloc" "$source/docs" "$version" |
  gzip -9n >"$pkg/usr/share/man/man1/velloc.1.gz"
cp "$source/tools/debian/copyright" "$doc/copyright"
printf 'kestrix (%s) unstable; urgency=medium\n\n  * Release %s.\n\n -- %s  %s\n' "$version" \
  "$version" "the Kestrix developers <kestrix@users.noreply.github.com>" \
  "$(date -R -u -d @"${SOURCE_DATE_EPOCH:-1765756800}")" | gzip -9n >"$doc/changelog.gz"

# dpkg-shlibdeps reads the package's names from a source control file and skips the libraries
# that the package holds itself (velloc and the plug-in find them through their RPATH).
mkdir -p "$work/debian"
printf 'Source: kestrix\n\nPackage: kestrix\nArchitecture: any\n' >"$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O -e"$pkg/usr/bin/velloc" $(printf -- ' -e%s' "$pkg/$libdir"/*.so) 2>"$work/shlibdeps.log" |
  sed -n 's/^shlibs:Depends=//p') || {
  cat "$work/shlibdeps.log" >&2
  exit 1
}

mkdir -p "$pkg/DEBIAN"
cat >"$pkg/DEBIAN/control" <<CONTROL
Package: kestrix
Version: $version
Architecture: $arch
Maintainer: the Kestrix developers <kestrix@users.noreply.github.com>
Installed-Size: $(du -sk --exclude=DEBIAN "$pkg" | cut -f1)
Depends: $depends
Recommends: libmonosgen-2.0-1, libmono-csharp4.0c-cil, mono-mcs, libmono-system4.0-cil, libmono-system-core4.0-cil, fonts-liberation2, fonts-noto-cjk
Section: interpreters
Priority: optional
Description: script host with a standard library of files, maths, zip and windows
 velloc runs AngelScript scripts with the Kestrix standard library: files and
 folders, path arithmetic, memory blocks, special functions in 80-bit precision,
 seeded random generators, zip archives, run-time compiled C# and JScript, and
 windows (file and folder dialogs, calendars, progress, colour and font pickers,
 data views and HTML application windows).
 .
 The package also carries the window library's headers and pkg-config file for
 C and C++ programs, the examples and the script reference.
CONTROL
(cd "$pkg" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$pkg/DEBIAN/md5sums"
chmod 0644 "$pkg/DEBIAN/control" "$pkg/DEBIAN/md5sums"

mkdir -p "$out"
deb=$(cd "$out" && pwd)/kestrix_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$pkg" "$deb" >/dev/null
echo "$deb"
