#!/bin/sh
# The installed program: every file in its place, and a first start that finds the supplied
# data set where it was installed. The installed files are made read-only, as they are to a
# teacher (they belong to root), so the copies must be made writable.
set -eu
prefix=$1 appid=$2
fail() {
    echo "FAIL: $*"
    exit 1
}

for file in bin/talv share/applications/$appid.desktop share/metainfo/$appid.metainfo.xml \
    share/icons/hicolor/scalable/apps/$appid.svg; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
for size in 16 22 24 32 48 64 128 256; do
    [ -f "$prefix/share/icons/hicolor/${size}x$size/apps/$appid.png" ] ||
        fail "the ${size}x$size icon is not installed"
done
datafiles="talvnames.dat sss.txt std.dat rfsen.dat talvhelp.dat talvhhh.hlp"
for file in talvinfo.dat $datafiles; do
    [ -f "$prefix/share/talv/$file" ] || fail "share/talv/$file is not installed"
done
chmod a-w "$prefix"/share/talv/*

home=$(mktemp -d)
pid=
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT
data=$home/.local/share/talv
settings=$home/.config/talv/talvinfo.dat
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
    QT_QPA_PLATFORM=offscreen "$prefix/bin/talv" </dev/null >"$home/talv.log" 2>&1 &
pid=$!

# The first start writes the settings file last, after copying the data files.
tries=0
until [ -f "$settings" ]; do
    tries=$((tries + 1))
    kill -0 "$pid" 2>/dev/null || fail "the program ended at its first start: $(cat "$home/talv.log")"
    [ $tries -le 600 ] || fail "the first start wrote no settings file"
    sleep 0.1
done
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the program ended after its first start: $(cat "$home/talv.log")"

for file in $datafiles; do
    cmp -s "$prefix/share/talv/$file" "$data/$file" || fail "$file was not copied to $data"
    [ "$(stat -c %A "$data/$file" | cut -c3)" = w ] || fail "the copy of $file is read-only"
done
grep -qF "$data/" "$settings" || fail "the settings file does not name the data folder $data/"
grep -qF "$home/Documents/references/" "$settings" || fail "the settings file names no references folder"
[ -d "$home/Documents/references" ] || fail "the references folder was not made"
echo "installed program started and set itself up in $home"
