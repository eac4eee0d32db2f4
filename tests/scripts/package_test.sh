#!/usr/bin/env bash
# The Debian package: built by scripts/package, unpacked into a scratch root (dpkg -x, no
# installation), its programs started from there, its layout and dependencies checked, and the
# installed editor opening a record of the generated world with its data found under share/orvane.
#   package_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src="$1" build="$2"
work="$(mktemp -d /tmp/orvane-package.XXXXXX)"
trap 'rm -rf "$work"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

ORVANE_BUILD_DIR="$build" "$src/scripts/package" "$work/out" >"$work/package.log" 2>&1 \
    || { cat "$work/package.log"; fail "scripts/package failed"; }
deb="$(ls "$work"/out/orvane_*.deb 2>/dev/null | head -1)"
[ -f "$deb" ] || fail "no .deb was made"

depends="$(dpkg-deb -f "$deb" Depends)"
for dep in libqt6widgets6 libmariadb3 libsodium23; do
    grep -q "$dep" <<<"$depends" || fail "Depends lacks $dep: $depends"
done

root="$work/root"
dpkg -x "$deb" "$root"
for f in usr/bin/orvane usr/bin/orvane-cli usr/share/orvane/CSV/ItemQuality.csv \
         usr/share/orvane/LANG usr/share/orvane/manual/manual.md usr/share/applications/orvane.desktop \
         usr/share/icons/hicolor/scalable/apps/orvane.svg; do
    [ -e "$root/$f" ] || fail "$f is missing from the package"
done
[ -z "$(ls "$root/usr/bin" | grep -vx 'orvane\|orvane-cli')" ] || fail "usr/bin holds more than the two programs"

"$root/usr/bin/orvane-cli" --help >"$work/cli-help.txt" || fail "orvane-cli --help failed"
grep -q "execute" "$work/cli-help.txt" || fail "orvane-cli --help says nothing of execute"
QT_QPA_PLATFORM=offscreen "$root/usr/bin/orvane" --help >"$work/help.txt" || fail "orvane --help failed"
grep -q -- "--open" "$work/help.txt" || fail "orvane --help says nothing of --open"

# The installed editor on the generated world: the lookup lists come from share/orvane (a quest
# tab names its values from them), the record's script is written.
if [ -n "${ORVANE_TEST_PORT:-}" ]; then
    quest="$(mariadb --socket="$ORVANE_TEST_SOCKET" -uroot -N -e "SELECT MIN(entry) FROM \`$ORVANE_TEST_GEN_WORLD_DB\`.quest_template")"
    (cd "$work" && QT_QPA_PLATFORM=offscreen ORVANE_DB_PASSWORD="$ORVANE_TEST_PASSWORD" \
        "$root/usr/bin/orvane" --host "$ORVANE_TEST_HOST" --port "$ORVANE_TEST_PORT" --user "$ORVANE_TEST_USER" \
        --database "$ORVANE_TEST_GEN_WORLD_DB" --characters-database "$ORVANE_TEST_GEN_CHAR_DB" \
        --open "quest:$quest" --script replace "$work/quest.sql" 2>"$work/open.err") \
        || { cat "$work/open.err"; fail "the installed orvane could not open quest $quest"; }
    grep -q "quest_template" "$work/quest.sql" || fail "the installed orvane wrote no quest script"
    if grep -qi "csv\|lookup" "$work/open.err"; then cat "$work/open.err"; fail "the installed orvane did not find its lookup lists"; fi
fi
echo "package test: $(basename "$deb") passed"
