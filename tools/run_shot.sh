#!/usr/bin/env bash
# run_shot.sh SHOT_PROGRAM OUTPUT_FOLDER
# Runs one picture program (tests/**/shot_*) so that its pictures come out the same on every
# machine: under Xvfb at 96 dpi, at a fixed date and time zone (faketime), in the C locale, with
# a scratch home of neutral names, and with only the fonts that ./dev installs. Where user
# namespaces are allowed it runs with an empty /tmp of its own, so that the folder browser shows
# no other program's files (OUTPUT_FOLDER must then lie outside /tmp).
set -euo pipefail
shot=$1 out=$2
mkdir -p "$out"
out=$(cd "$out" && pwd)
if [[ -z ${KX_SHOT_PRIVATE_TMP:-} && $out != /tmp/* ]] && unshare -rm true 2>/dev/null; then
  exec unshare -rm env KX_SHOT_PRIVATE_TMP=1 bash "$0" "$shot" "$out"
fi
if [[ -n ${KX_SHOT_PRIVATE_TMP:-} ]]; then
  mount -t tmpfs -o mode=1777 none /tmp
  scratch=/tmp/.kestrix-shot  # hidden: the dialogs do not list it
  mkdir -m 700 "$scratch"      # also the runtime folder, which Qt wants private
else
  scratch=$(mktemp -d)
fi
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home/user" "$scratch/cache"
cat >"$scratch/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/liberation2</dir>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <dir>/usr/share/fonts/opentype/noto</dir>
  <cachedir>$scratch/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
CONF
env -i PATH=/usr/bin:/bin HOME="$scratch/home/user" USER=user LOGNAME=user LC_ALL=C.UTF-8 TZ=UTC \
  TMPDIR="$scratch" FONTCONFIG_FILE="$scratch/fonts.conf" XDG_RUNTIME_DIR="$scratch" \
  QTWEBENGINE_DISABLE_SANDBOX=1 FAKETIME_DONT_FAKE_MONOTONIC=1 \
  xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
  faketime -f "@2024-03-20 10:00:00" "$shot" "$out"
