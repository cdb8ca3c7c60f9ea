#!/usr/bin/env bash
# Builds the Debian package from a built tree (default build/), unpacks it into a temporary root and checks
# its file list, its launcher, and that the unpacked program starts under Xvfb and keeps its files in the
# user's data folder when its own folder is not writable.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build}
work=$(mktemp -d)
pid=""
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/sorabito-l6_*.deb)
echo "package: $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"
dpkg-deb -f "$deb" Package Version Depends Recommends

dpkg -x "$deb" "$work/root"
expected="usr/bin/sorabito-l6
usr/bin/sorabito-l6-cli
usr/lib/sorabito-l6/libsorabito-l6-charts.so
usr/share/applications/sorabito-l6.desktop
usr/share/doc/sorabito-l6/README.md
usr/share/doc/sorabito-l6/cli.md
usr/share/doc/sorabito-l6/copyright
usr/share/icons/hicolor/128x128/apps/sorabito-l6.png
usr/share/icons/hicolor/16x16/apps/sorabito-l6.png
usr/share/icons/hicolor/24x24/apps/sorabito-l6.png
usr/share/icons/hicolor/256x256/apps/sorabito-l6.png
usr/share/icons/hicolor/32x32/apps/sorabito-l6.png
usr/share/icons/hicolor/48x48/apps/sorabito-l6.png
usr/share/icons/hicolor/64x64/apps/sorabito-l6.png
usr/share/sorabito-l6/Loto6data_all.csv"
actual=$(cd "$work/root" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [ "$actual" != "$(LC_ALL=C sort <<<"$expected")" ]; then
    echo "unexpected file list:"
    diff <(LC_ALL=C sort <<<"$expected") <(echo "$actual") || true
    exit 1
fi
echo "file list: $(wc -l <<<"$actual") files as expected"

desktop="$work/root/usr/share/applications/sorabito-l6.desktop"
grep -qx 'Name=ソラビト L6' "$desktop" && grep -qx 'Categories=Utility;' "$desktop" &&
    grep -qx 'Exec=sorabito-l6' "$desktop" && grep -qx 'Icon=sorabito-l6' "$desktop" ||
    { echo "launcher lacks its name, category, command or icon"; exit 1; }
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop"; fi
cmp -s "$work/root/usr/share/sorabito-l6/Loto6data_all.csv" data/real/Loto6data_all.csv ||
    { echo "shipped draw history differs from data/real"; exit 1; }

# The command-line tool reads the shipped history.
"$work/root/usr/bin/sorabito-l6-cli" --db "$work/root/usr/share/sorabito-l6/Loto6data_all.csv" status | head -2

if ! command -v Xvfb >/dev/null || ! command -v xwininfo >/dev/null; then
    echo "Xvfb or xwininfo missing: start not checked"
    exit 0
fi
# Start as a user who cannot write the program's folder: as root, the unprivileged user "nobody".
chmod 755 "$work" "$work/root"
chmod -R a-w "$work/root/usr/bin"
home="$work/home"
mkdir -p "$home"
run=()
if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$home"
    run=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
start_and_check() {
    local display=$1
    env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY=":$display" QT_QPA_PLATFORM=xcb \
        "${run[@]}" "$work/root/usr/bin/sorabito-l6" >"$work/program.log" 2>&1 &
    pid=$!
    local line=""
    for _ in $(seq 100); do
        line=$(DISPLAY=":$display" xwininfo -root -tree 2>/dev/null | grep '"ソラビト L6"' | head -1 || true)
        [ -n "$line" ] && break
        kill -0 "$pid" 2>/dev/null || { cat "$work/program.log"; echo "the program ended at start"; exit 1; }
        sleep 0.1
    done
    [ -n "$line" ] || { cat "$work/program.log"; echo "no main window appeared"; exit 1; }
    # "... 804x528+281+120  +281+120": size and absolute position.
    read -r w h x y < <(sed -E 's/.* ([0-9]+)x([0-9]+)\+-?[0-9]+\+-?[0-9]+ +\+(-?[0-9]+)\+(-?[0-9]+).*/\1 \2 \3 \4/' <<<"$line")
    echo "main window ${w}x${h} at ${x},${y} on 1366x768"
    if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + w)) -gt 1366 ] || [ $((y + h)) -gt 768 ]; then
        echo "the main window does not lie inside the screen"
        exit 1
    fi
    local folder="$home/.local/share/sorabito-l6"
    [ -d "$folder" ] || { echo "no data folder $folder"; exit 1; }
    [ "$(stat -c %a "$folder")" = "700" ] || { echo "data folder mode $(stat -c %a "$folder")"; exit 1; }
    echo "data folder: ~/.local/share/sorabito-l6 (mode 700)"
    cmp -s "$folder/Loto6data_all.csv" data/real/Loto6data_all.csv ||
        { echo "the new data folder did not get the shipped draw history"; exit 1; }
    echo "first start: the shipped draw history is in the data folder"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
}
fdfile="$work/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$fdfile" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do [ -s "$fdfile" ] && break; sleep 0.05; done
start_and_check "$(head -1 "$fdfile")"
echo "package check passed"
