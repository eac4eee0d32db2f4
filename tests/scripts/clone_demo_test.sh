#!/usr/bin/env bash
# A user's clone has nothing beside it: clones the repository REPO into an empty folder under
# WORK_DIR and runs `scripts/demo --smoke` there, so nothing outside the clone (a schema, a
# script, a build) can be what makes the demo work.
#   clone_demo_test.sh REPO WORK_DIR
# Exits 77 (skipped) when REPO is not a git checkout; the clone holds what is committed.
set -euo pipefail
repo="$1" work="$2"
if ! git -C "$repo" rev-parse --verify -q HEAD >/dev/null 2>&1; then
    echo "$repo is not a git checkout: nothing to clone"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work"
git clone -q "$repo" "$work/orvane"
if [ -n "$(ls -A "$work" | grep -vx orvane)" ]; then
    echo "the clone's folder is not empty" >&2
    exit 1
fi
cd "$work/orvane"
# The build directory stays inside the clone; the compiler cache (when there is one) is shared,
# with its base folder above both trees so that the clone's compiles find the main build's.
status=0
ORVANE_BUILD_DIR="$work/orvane/build" scripts/demo --smoke || status=$?
[ "$status" -eq 0 ] && rm -rf "$work"
exit "$status"
