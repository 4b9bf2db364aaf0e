#!/bin/sh
# Installs the build into a temporary prefix, moves it to another folder and plays from there,
# as an unpacked package would be used. Arguments: BUILD_DIR WORK_DIR APP_ID WINDOW(ON/OFF).
set -eu
build=$1 work=$2 app=$3 window=$4

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
# Somewhere the build never was: only the prefix's own layout can lead to the content.
mkdir -p "$work/elsewhere"
mv "$work/prefix" "$work/elsewhere/game"
game=$work/elsewhere/game
unset PRISMROLL_CONTENT_DIR

for f in bin/prismroll-sim share/prismroll/data/levels.json share/prismroll/data/skins.json \
  share/metainfo/$app.metainfo.xml; do
  [ -f "$game/$f" ] || fail "$f was not installed"
done
if [ "$window" = ON ]; then
  for f in bin/prismroll share/applications/$app.desktop \
    share/icons/hicolor/256x256/apps/$app.png; do
    [ -f "$game/$f" ] || fail "$f was not installed"
  done
fi
ls "$game/share/prismroll/data" | grep -v '\.json$' && fail "only content files belong in data/"

cd /
out=$("$game/bin/prismroll-sim" play --level 1 --autopilot --data-dir "$work/progress") ||
  fail "the installed prismroll-sim play --level 1 failed: $out"
echo "$out"
echo "$out" | grep -q '"result":"won"' || fail "the first level was not won: $out"
echo "$out" | grep -q '"saved":true' || fail "the progress was not saved: $out"

# A program without its prefix's content stops with where it looked, not with a crash.
mkdir -p "$work/lone/bin"
cp "$game/bin/prismroll-sim" "$work/lone/bin/"
status=0
lone=$("$work/lone/bin/prismroll-sim" play --level 1 --data-dir "$work/lone-progress" 2>&1) ||
  status=$?
[ "$status" -ne 0 ] || fail "a program with no content reported success"
[ "$status" -lt 128 ] || fail "a program with no content crashed ($status): $lone"
echo "$lone" | grep -q "no game content found: looked in $work/lone/share/prismroll/data" ||
  fail "the missing content was not explained: $lone"

if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$game/share/metainfo/$app.metainfo.xml" >/dev/null ||
    fail "the AppStream metadata does not validate"
fi
if [ "$window" = ON ] && command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$game/share/applications/$app.desktop" || fail "the desktop entry"
fi
# The installed window game draws its first screen with the installed content and the font.
if [ "$window" = ON ] && command -v xvfb-run >/dev/null; then
  # The display and GL libraries keep some memory to the end; in a sanitizer build that is
  # theirs to keep, not a fault of ours.
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s '-screen 0 1280x2048x24' "$game/bin/prismroll" \
    --screenshot "$work/shot.png" --frames 200 --size 270x480 --seed 4 --mute ||
    fail "the installed prismroll --screenshot failed"
  # A black window packs into a couple of kilobytes; the road, the balls and the text do not.
  [ "$(wc -c <"$work/shot.png")" -gt 20000 ] || fail "the installed prismroll drew nothing"
fi
echo "the installed game plays from $game"
