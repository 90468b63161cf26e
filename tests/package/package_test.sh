#!/usr/bin/env bash
# package_test.sh BUILD_DIR SOURCE_DIR
# Builds the package, unpacks it into a scratch root and runs a script, an HTML window and the C
# example with what it installed; checks that its Depends names exactly the packages that hold
# the libraries its binaries link to (or that their shlibs files add), that the manual page
# renders cleanly, and that lintian finds no error.
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset LD_LIBRARY_PATH
fail() {
  echo "package test: $*" >&2
  exit 1
}

deb=$(bash "$source/tools/make_deb.sh" "$build" "$source" "$work") || fail "make_deb.sh failed"
root=$work/root
dpkg-deb -x "$deb" "$root"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
libdir=$root/usr/lib/$multiarch/kestrix
for f in usr/bin/velloc "usr/lib/$multiarch/kestrix/libVelloc32.so" \
  "usr/lib/$multiarch/kestrix/KESTRIX32.so" "usr/lib/$multiarch/kestrix/libORVEX32.so" \
  "usr/lib/$multiarch/kestrix/libORVEX32_html.so" "usr/lib/$multiarch/pkgconfig/orvex32.pc" \
  usr/include/orvex/orvex_api.h usr/include/velloc/velloc_host.h usr/share/man/man1/velloc.1.gz \
  usr/share/doc/kestrix/copyright usr/share/doc/kestrix/docs/reference.md \
  usr/share/doc/kestrix/examples/tour.vs; do
  [[ -f $root/$f ]] || fail "the package lacks /$f"
done

# The installed velloc, from another folder: the plug-in, its module and the zip service.
mkdir -p "$work/here"
out=$(cd "$work/here" && "$root/usr/bin/velloc" "$source/tests/install/installed.vs" 2>&1) ||
  fail "velloc: $out"
[[ $out == "$work/here: installed 1.0" ]] || fail "the script printed: $out"
out=$(cd "$work/here" && QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 \
  QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --no-sandbox" \
  "$root/usr/bin/velloc" "$root/usr/share/doc/kestrix/docs/examples/html.vs" 2>&1) ||
  fail "the packaged velloc cannot open an HTML window: $out"
grep -q "the page called and got its answer" <<<"$out" || fail "the HTML example printed: $out"

# The installed tour, run from elsewhere, lists the package's own examples.
out=$(cd "$work/here" && "$root/usr/bin/velloc" "$root/usr/share/doc/kestrix/examples/tour.vs" 2>&1) ||
  fail "tour.vs: $out"
grep -qE "^[1-9][0-9]* script\(s\) in $root/usr/share/doc/kestrix/examples:" <<<"$out" ||
  fail "tour.vs did not list the installed examples: $(head -5 <<<"$out")"

# The C example against the packaged orvex32.pc.
cp -r "$root/usr/share/doc/kestrix/examples/c" "$work/c"
out=$(cd "$work/c" && make -s PKG_CONFIG_PATH="$root/usr/lib/$multiarch/pkgconfig" 2>&1 && ./zip_text 2>&1) ||
  fail "the C example against the package: $out"
grep -q "line: Hello from C" <<<"$out" || fail "zip_text printed: $out"

# Depends: the packages that hold what the binaries link to, and nothing else but what those
# packages' shlibs files add.
depends=$(dpkg-deb -f "$deb" Depends)
declared=$(tr ',' '\n' <<<"$depends" | sed 's/(.*)//; s/ //g' | grep . | sort -u)
grep -qx libc6 <<<"$declared" || fail "Depends lacks libc6: $depends"
owners=()
for elf in "$root/usr/bin/velloc" "$libdir"/*.so; do
  while read -r name path; do
    case $path in "$root"/*) continue ;; esac  # one of the package's own libraries
    [[ $path == /* ]] || fail "${elf##*/} links to $name, which is not found ($path)"
    owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -1 | cut -d: -f1) ||
      owner=$(dpkg -S "$path" 2>/dev/null | head -1 | cut -d: -f1)
    [[ -n $owner ]] || fail "no Debian package holds $path (${elf##*/} links to it)"
    owners+=("$owner")
  done < <(LD_LIBRARY_PATH="$libdir" ldd "$elf" | awk '$2 == "=>" { print $1, $3 }' |
    grep -F -f <(objdump -p "$elf" | awk '$1 == "NEEDED" { print $2 }'))
done
needed=$(printf '%s\n' "${owners[@]}" | sort -u)
for p in $needed; do
  grep -qx "$p" <<<"$declared" || fail "the binaries link to a library of $p, Depends lacks it: $depends"
done
for p in $declared; do
  grep -qx "$p" <<<"$needed" && continue
  added=no
  for o in $needed; do
    grep -qsw -- "$p" /var/lib/dpkg/info/"$o".shlibs /var/lib/dpkg/info/"$o":*.shlibs \
      /var/lib/dpkg/info/"$o".symbols /var/lib/dpkg/info/"$o":*.symbols && added=yes
  done
  [[ $added == yes ]] || fail "Depends names $p, which holds nothing the binaries link to"
done

# The manual page renders without a warning.
warnings=$(MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/velloc.1.gz" 2>&1 >/dev/null) || true
[[ -z $warnings ]] || fail "the manual page: $warnings"

out=$(lintian --fail-on error "$deb" 2>&1) || fail "lintian: $out"
echo "package test: passed ($(du -h "$deb" | cut -f1); Depends: $depends)"
