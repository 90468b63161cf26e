#!/usr/bin/env bash
# install_test.sh CMAKE BUILD_DIR SOURCE_DIR
# Installs the build tree into a temporary prefix; the public headers compile as C and C++;
# the C example builds against orvex32.pc with the README's own command and runs; the installed
# velloc runs a script from another working directory without LD_LIBRARY_PATH and opens an HTML
# window (offscreen); all of it again after the prefix moved.
set -euo pipefail
cmake=$1 build=$2 source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset LD_LIBRARY_PATH
fail() {
  echo "install test: $*" >&2
  exit 1
}

"$cmake" --install "$build" --prefix "$work/prefix" >/dev/null
for f in bin/velloc lib/libVelloc32.so lib/KESTRIX32.so lib/libORVEX32.so lib/libORVEX32_html.so \
  lib/pkgconfig/orvex32.pc include/orvex/orvex_api.h include/orvex/orvex_zip.h \
  include/velloc/velloc_host.h include/velloc/kx_registration.h; do
  [[ -f $work/prefix/$f ]] || fail "$f was not installed"
done

# Each public header on its own, as C and as C++.
for h in "$work"/prefix/include/orvex/*.h "$work"/prefix/include/velloc/*.h; do
  name=${h#"$work/prefix/include/"}
  echo "#include <$name>" | cc -std=c11 -Wall -Wextra -Werror -I"$work/prefix/include" \
    -fsyntax-only -x c - || fail "$name does not compile as C"
  echo "#include <$name>" | c++ -std=c++20 -Wall -Wextra -Werror -I"$work/prefix/include" \
    -fsyntax-only -x c++ - || fail "$name does not compile as C++"
done

# The README's command for the C example, with the prefix put in.
readme_make=$(grep -m1 '^cd examples/c && make PKG_CONFIG_PATH=' "$source/README.md") ||
  fail "the README has no 'cd examples/c && make PKG_CONFIG_PATH=...' line"

# check PREFIX: build and run the example, run the scripts, list the functions.
check() {
  local prefix=$1 here=$work/elsewhere-${1##*/}
  mkdir -p "$here"
  rm -rf "$work/examples"
  cp -r "$source/examples" "$work/examples"
  local out
  out=$(cd "$work" && bash -euc "${readme_make//PREFIX/$prefix}" 2>&1) ||
    fail "the README's command '$readme_make' failed against $prefix: $out"
  grep -q "line: Hello from C" <<<"$out" || fail "the README's command printed: $out"
  cp "$work/examples/c/zip_text" "$here/"
  out=$(cd "$here" && ./zip_text example.zip) || fail "zip_text failed: $out"
  grep -qx "entry greeting.txt: 39 bytes" <<<"$out" || fail "zip_text listed: $out"
  grep -qx "line: Hello from C (12 bytes in UTF-8, 12 in code page 1252)" <<<"$out" ||
    fail "zip_text read: $out"

  out=$(cd "$here" && "$prefix/bin/velloc" "$source/tests/install/installed.vs" 2>&1) ||
    fail "velloc: $out"
  [[ $out == "$here: installed 1.0" ]] || fail "the script printed: $out"
  out=$("$prefix/bin/velloc" --list) || fail "velloc --list failed"
  grep -q '^pointer_t zip_open_list(' <<<"$out" || fail "velloc --list lacks the zip functions"
  out=$(cd "$here" && QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 \
    QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --no-sandbox" \
    "$prefix/bin/velloc" "$source/docs/examples/html.vs" 2>&1) ||
    fail "the installed velloc cannot open an HTML window: $out"
  grep -q "the page called and got its answer" <<<"$out" || fail "the HTML example printed: $out"
}

check "$work/prefix"
# The installed tree finds itself wherever it is.
mv "$work/prefix" "$work/moved"
check "$work/moved"
echo "install test: passed"
