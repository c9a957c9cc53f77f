#!/usr/bin/env bash
# Bad input given to the real program: each case prepares a data folder or a
# content root, runs the headless runner, and checks the exit status, the
# message a person sees and that nothing already saved was lost.
# usage: bad-input.sh VANTIRO CONTENT_DIRS
set -uo pipefail
vantiro=$(realpath "$1")
# Content roots as absolute paths: the cases run in a scratch folder.
content=$(IFS=:; for root in $2; do printf "%s:" "$(realpath "$root")"; done)
content=${content%:}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0
failures=0

# run NAME EXPECTED_STATUS EXPECTED_TEXT [VAR=VALUE...] -- ARGS...: runs the
# program with ARGS (after env VAR=VALUE), stdout to NAME.out, stderr to
# NAME.err; the status must match and the text appear on either.
run() {
  local name=$1 status=$2 text=$3
  shift 3
  local env=()
  while [ "$1" != "--" ]; do env+=("$1"); shift; done
  shift
  env VANTIRO_CONTENT_DIR="$content" "${env[@]}" "$vantiro" --headless "$@" > "$name.out" 2> "$name.err"
  local got=$?
  if [ "$got" -ne "$status" ]; then
    echo "FAIL $name: exit status $got, expected $status"; sed 's/^/  /' "$name.err" | head -20; failures=$((failures + 1)); return
  fi
  if ! grep -qF -- "$text" "$name.out" "$name.err"; then
    echo "FAIL $name: no \"$text\" in its output"; sed 's/^/  /' "$name.err" | head -20; failures=$((failures + 1)); return
  fi
  echo "ok   $name: $(grep -hF -- "$text" "$name.out" "$name.err" | head -1 | cut -c1-160)"
}

# check NAME CONDITION...: a condition on what the case left behind.
check() {
  local name=$1
  shift
  if ! "$@"; then echo "FAIL $name: $*"; failures=$((failures + 1)); fi
}

start="--script $here/scripts/start.vsc"

# A scene file that does not parse: the start goes on without the creature.
mkdir -p "bad-scene/art.scnassets/#Agents"
for i in 1 2 3 4 5 6 7 8 9 10; do echo 'garbage{' > "bad-scene/art.scnassets/#Agents/UFO$i.gltf"; done
run corrupt-scene 0 'did not load' VANTIRO_CONTENT_DIR="$work/bad-scene:$content" -- $start
check corrupt-scene grep -q '"agents":\[\]' corrupt-scene.out

# A sound file that does not decode: the start goes on, silent.
mkdir -p bad-sound/sounds
echo garbage > "bad-sound/sounds/UISound - Medium Tap.mp3"
run corrupt-sound 0 'not an mp3 stream' VANTIRO_CONTENT_DIR="$work/bad-sound:$content" -- $start

# A room file that does not parse, a room nobody made, a name that climbs out
# of the content roots: the program says so and does not start.
mkdir -p bad-room/rooms
echo '{"name": 3' > bad-room/rooms/living-room.json
run corrupt-room 3 'cannot load the room "living-room"' VANTIRO_CONTENT_DIR="$work/bad-room:$content" -- $start
run unknown-room 3 'no room named "nosuch"' -- --room nosuch $start
run climbing-room 3 'refused room name "../../../../etc/passwd"' -- --room ../../../../etc/passwd $start

# An identity file that is not an object: the built-in identity serves.
mkdir -p bad-identity/data
echo '{"x": ' > bad-identity/data/identity.json
run corrupt-identity 0 'using the built-in identity' VANTIRO_CONTENT_DIR="$work/bad-identity:$content" -- $start

# A settings file that does not parse is kept aside, never overwritten.
mkdir -p settings/config
echo '{"broken' > settings/config/defaults.json
run corrupt-settings 0 'kept as' -- --data-dir settings $start
check corrupt-settings grep -qx '{"broken' settings/config/defaults.json.corrupt-*

# A file where a data folder should be: no start, and the file is untouched.
mkdir -p blocked && echo keep > blocked/pictures
run blocked-data-folder 3 "cannot create 'blocked/pictures'" -- --data-dir blocked $start
check blocked-data-folder grep -qx keep blocked/pictures

# A full disk (a file size limit: writes fail as on a full disk) while a
# photo and a world map are saved over earlier ones: an alert says why and
# the earlier files stay as they were.
run photo-saved 0 '"title":"Saved!"' -- --data-dir full --script "$here/scripts/save-photo.vsc"
run map-saved 0 '"title":"Map Saved"' -- --data-dir full --script "$here/scripts/save-map.vsc"
# Slot A holds the earlier map; the second save goes to Slot B.
sed 's/^press mainButton$/press screenCenterRightButton\npress mainButton/' "$here/scripts/save-map.vsc" > save-map-b.vsc
before=$(cd full && find pictures documents config -type f -exec md5sum {} + | sort)
(
  failures=0
  trap '' XFSZ
  ulimit -f 16
  run photo-full-disk 0 '"title":"Save error"' -- --data-dir full --script "$here/scripts/save-photo.vsc"
  run map-full-disk 0 '"title":"Saving a 3D map here failed."' -- --data-dir full --script save-map-b.vsc
  exit "$failures"
)
failures=$((failures + $?))
after=$(cd full && find pictures documents config -type f -exec md5sum {} + | sort)
check full-disk test "$before" = "$after"

echo "$failures failed"
[ "$failures" -eq 0 ]
