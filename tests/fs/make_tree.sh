#!/bin/sh
# Builds the folder tree that the fs script tests list and probe: names with spaces, non-ASCII
# names, wildcard characters, links (one dangling), an unreadable folder and many files.
# usage: make_tree.sh DIR   (DIR is emptied first)
set -eu
root=$1
if [ -d "$root" ]; then chmod -R u+rwx "$root" 2>/dev/null || true; rm -rf "$root"; fi
mkdir -p "$root"
cd "$root"
mkdir "with space" "ünïcödé" empty "wild*card?" many locked scratch
printf 'hello' > "with space/a file.txt"
printf 'b' > "with space/b.txt"
printf 'c' > "with space/c.dat"
printf 'n' > "ünïcödé/ñ.txt"
printf 'e' > "ünïcödé/😀.txt"
printf '0123456789' > file.txt
printf 'h' > .hidden
printf 'r' > readonly.txt
chmod 444 readonly.txt
printf 'x' > "wild*card?/x*y.txt"
printf 'x' > "wild*card?/x?y.txt"
printf 'x' > "wild*card?/xay.txt"
i=0
while [ $i -lt 50 ]; do
  printf 'f' > "many/f$(printf %02d $i).txt"
  i=$((i + 1))
done
printf 'g' > many/g.log
ln -s nowhere dangling
ln -s "with space" linkdir
printf 's' > locked/secret.txt
chmod 000 locked
# Root reads through permission bits; the scripts then skip what cannot be refused.
if ls locked > /dev/null 2>&1; then : > privileged; fi
