#!/usr/bin/env bash
# Two releases of one commit, each built by tools/release.sh in a clean clone of its own,
# give the same zip byte for byte and the same manifests. The clones lie in folders of
# different names and build with different umasks and time zones, one after the other, so
# that what leaks into a release that is not reproducible (paths, file modes, local times,
# the time of the build) differs between the two.
# Usage: reproducible.sh SOURCE   (a git checkout; its HEAD commit is built)
set -u
source=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/quib-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

commit=$(git -C "$source" rev-parse HEAD) || fail "$source is not a git checkout"
release() { # clone folder, umask, time zone
  git clone -q "$source" "$work/$1" && git -C "$work/$1" checkout -q --detach "$commit" &&
    (cd "$work/$1" && umask "$2" && TZ=$3 bash tools/release.sh --url https://downloads.example.com/quib \
      --out "$work/$1.release") >"$work/$1.log" 2>&1
}
release one 022 UTC || { tail -n 30 "$work/one.log"; fail "the release in the first clone failed (above)"; }
release second-clone 077 Asia/Tokyo || { tail -n 30 "$work/second-clone.log"; fail "the release in the second clone failed (above)"; }

# The members whose bytes differ, or else the zips' listings side by side.
differences() { # zip, zip
  local member
  for member in $(unzip -Z1 "$1"); do
    cmp -s <(unzip -p "$1" "$member") <(unzip -p "$2" "$member") || echo "$member differs;"
  done
  diff <(unzip -Zv "$1" | tail -n +2) <(unzip -Zv "$2" | tail -n +2) | head -n 20
}
zip_name=$(cd "$work/one.release" && ls *.zip)
cmp -s "$work/one.release/$zip_name" "$work/second-clone.release/$zip_name" ||
  fail "the two zips of commit $commit differ: $(differences "$work"/{one,second-clone}.release/"$zip_name")"
diff -r "$work/one.release/winget" "$work/second-clone.release/winget" || fail "the two releases' manifests differ (above)"
echo "ok: commit $commit gives one $zip_name from both clones: $(cut -d' ' -f1 "$work/one.release/$zip_name.sha256")"
