#!/usr/bin/env bash
# The Debian package as a user meets it: build it, install it with apt, start the installer
# and the program headless as an ordinary user, remove it, and check that nothing of it is
# left in /usr while the user's files stay.
#   package_test.sh <build dir>
# It changes this machine, so it runs only when LUMORA_TEST_PACKAGE=1 (.ci/run sets it).
# Exit 77 (skipped) when the machine cannot take part: not root, not Debian, a lumora
# package already installed, or the package system busy with something else.
set -euo pipefail
build=$(cd "$1" && pwd)

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }

[ "${LUMORA_TEST_PACKAGE:-}" = 1 ] || skip "set LUMORA_TEST_PACKAGE=1 to install the package on this machine"
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
command -v apt-get >/dev/null && command -v dpkg-deb >/dev/null || skip "no apt/dpkg here"
if dpkg-query -W -f='${Status}' lumora 2>/dev/null | grep -q 'ok installed'; then
  skip "a lumora package is installed already; it is left alone"
fi

work=$(mktemp -d /tmp/lumora-package-test.XXXXXX)
installed=0
cleanup() {
  if [ "$installed" = 1 ]; then apt-get remove -y -q lumora >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# apt waits for a lock held by someone else; a lock it never gets is not our fault.
apt_run() {
  local out status=0
  out=$(DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=600 "$@" 2>&1) || status=$?
  echo "$out"
  if [ "$status" -ne 0 ] && grep -q -e 'Could not get lock' -e 'Unable to acquire the dpkg' <<<"$out"; then
    skip "the package system stayed busy"
  fi
  return "$status"
}

echo "== building the package"
(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/out/lumora_*.deb)
echo "$deb"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for d in libqt6core6 libqt6widgets6 libqt6svg6 libsodium libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-odbc \
         fonts-noto-cjk qt6-translations-l10n; do
  grep -q "$d" <<<"$depends" || fail "Depends lacks $d"
done
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
for f in /usr/bin/lumora /usr/bin/quillan /usr/bin/ostrel /usr/share/lumora/Qr/frHtList.html \
         /usr/share/lumora/help.html /usr/share/applications/lumora.desktop \
         /usr/share/applications/lumora-ostrel.desktop /usr/share/icons/hicolor/scalable/apps/lumora.svg \
         /usr/share/icons/hicolor/48x48/apps/lumora.png; do
  grep -qx "$f" "$work/contents" || fail "the package lacks $f"
done

echo "== installing"
# Everything it depends on is installed by scripts/install-deps.sh, so nothing is
# downloaded (what it only recommends is left out).
plan=$(apt_run install -s --no-install-recommends "$deb") || { echo "$plan"; fail "apt cannot install the package"; }
others=$(grep '^Inst ' <<<"$plan" | awk '{print $2}' | grep -vx lumora || true)
[ -z "$others" ] || fail "the package needs packages scripts/install-deps.sh does not install: $others"
apt_run install --no-install-recommends "$deb" || fail "apt install"
installed=1
[ -f /usr/share/qt6/translations/qtbase_zh_CN.qm ] || fail "Qt's Chinese texts are not installed"

echo "== starting the installer and the program as an ordinary user"
home="$work/home"
mkdir -p "$home"
as_user=()
if getent passwd nobody >/dev/null; then
  chmod 755 "$work"   # mktemp made it owner-only
  chown nobody "$home"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
run() {
  env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen "${as_user[@]}" "$@"
}
run /usr/bin/quillan --demo --contracts 20 || fail "quillan --demo"
db="$home/.local/share/lumora/Pactora.db"
[ -f "$db" ] || fail "no per-user database at $db"
[ "$(stat -c %a "$home/.local/share/lumora")" = 700 ] || fail "the data folder is readable by others"
run /usr/bin/ostrel --test | tee "$work/ostrel.log"
grep -q '连接成功' "$work/ostrel.log" || fail "ostrel --test"
# The program waits at its login dialog: still running after a while, with its database
# open (SQLite's shared-memory file exists only while a connection is open).
status=0
(sleep 8; [ -f "$db-shm" ] && touch "$work/opened") &
run timeout 12 /usr/bin/lumora >"$work/lumora.log" 2>&1 || status=$?
wait
cat "$work/lumora.log"
[ "$status" -eq 124 ] || fail "lumora ended early with status $status"
[ -f "$work/opened" ] || fail "lumora did not open the user's database"
for f in /usr/bin/Config.ini /usr/bin/Pactora.db /usr/share/lumora/Config.ini; do
  [ ! -e "$f" ] || fail "the program wrote $f"
done

echo "== removing"
apt_run remove lumora || fail "apt remove"
installed=0
while read -r f; do
  [ -d "$f" ] && continue
  [ ! -e "$f" ] || fail "$f is left after removal"
done <"$work/contents"
[ ! -e /usr/share/lumora ] || fail "/usr/share/lumora is left after removal"
[ -f "$db" ] || fail "the user's database went with the package"
echo "== the package installs, runs and removes cleanly"
