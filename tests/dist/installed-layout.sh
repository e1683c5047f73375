#!/bin/sh
# The installed program: every file in its place, and a first start that finds the supplied
# data set where it was installed. The installed files are made read-only, as they are to a
# teacher (they belong to root), so the copies must be made writable.
set -eu
prefix=$1 appid=$2
here=$(dirname "$0")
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
for file in talvinfo.dat talvnames.dat sss.txt std.dat rfsen.dat talvhelp.dat talvhhh.hlp; do
    [ -f "$prefix/share/talv/$file" ] || fail "share/talv/$file is not installed"
    # Every user of the machine starts from the supplied data set.
    [ "$(stat -c %a "$prefix/share/talv/$file")" = 644 ] || fail "share/talv/$file is not readable by all"
done
chmod a-w "$prefix"/share/talv/*

exec sh "$here/first-start.sh" "$prefix/bin/talv" "$prefix/share/talv"
