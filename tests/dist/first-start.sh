#!/bin/sh
# A first start of PROGRAM in an empty home: it finds the data set supplied in SUPPLIED,
# copies the six data files into the data folder, writable, makes the references folder and
# writes a settings file that names both, and keeps running. What it makes is the user's
# alone: folders of mode 0700, files of mode 0600.
set -eu
program=$1 supplied=$2
fail() {
    echo "FAIL: $*"
    exit 1
}
# Running, and not a zombie (kill -0 still finds one).
running() {
    [ -r "/proc/$pid/stat" ] && [ "$(cut -d' ' -f3 "/proc/$pid/stat")" != Z ]
}

home=$(mktemp -d)
pid=
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT
data=$home/.local/share/talv
datafiles="talvnames.dat sss.txt std.dat rfsen.dat talvhelp.dat talvhhh.hlp"
settings=$home/.config/talv/talvinfo.dat
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
    XDG_RUNTIME_DIR=$home/runtime QT_QPA_PLATFORM=offscreen "$program" </dev/null >"$home/talv.log" 2>&1 &
pid=$!

# The first start writes the settings file last, after copying the data files.
tries=0
until [ -f "$settings" ]; do
    tries=$((tries + 1))
    running || fail "the program ended at its first start: $(cat "$home/talv.log")"
    [ $tries -le 600 ] || fail "the first start wrote no settings file: $(cat "$home/talv.log")"
    sleep 0.1
done
sleep 0.5
running || fail "the program ended after its first start: $(cat "$home/talv.log")"

for file in $datafiles; do
    cmp -s "$supplied/$file" "$data/$file" || fail "$file was not copied to $data"
    [ "$(stat -c %A "$data/$file" | cut -c3)" = w ] || fail "the copy of $file is read-only"
    [ "$(stat -c %a "$data/$file")" = 600 ] || fail "the copy of $file is not the user's alone"
done
[ "$(stat -c %a "$settings")" = 600 ] || fail "the settings file is not the user's alone"
grep -qF "$data/" "$settings" || fail "the settings file does not name the data folder $data/"
grep -qF "$home/Documents/references/" "$settings" || fail "the settings file names no references folder"
[ -d "$home/Documents/references" ] || fail "the references folder was not made"
for folder in .config .config/talv .local .local/share .local/share/talv Documents Documents/references; do
    mode=$(stat -c %a "$home/$folder")
    [ "$mode" = 700 ] || fail "the folder $folder has mode $mode, not 700"
done
echo "$program started and set itself up from $supplied"
