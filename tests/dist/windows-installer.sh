#!/bin/sh
# Builds TALV-setup.exe with CPack and tries it as a teacher's Windows would, here Wine in a
# Wine prefix of its own (a new user, no screen): installed silently into Program Files with a
# Start-menu entry and an uninstall entry that tells its size and its folder; started from that
# entry, it sets itself up for the user from the data set it brings; uninstalled silently, it
# leaves nothing of itself, not even its publisher's empty key, and all of the teacher's files.
set -eu
cpack=$1 build=$2 work=$3
fail() {
    echo "FAIL: $*"
    exit 1
}

. "$(dirname "$0")/wine-machine.sh"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/TALV"
registered() {
    grep -q '^\[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\TALV\]' \
        "$WINEPREFIX/system.reg"
}
uninstall_entry() {
    sed -n '/^\[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\TALV\]/,/^$/p' \
        "$WINEPREFIX/system.reg"
}

wine "$work/TALV-setup.exe" /S
wineserver -w
for file in bin/talv.exe bin/Qt6Core.dll bin/Qt6Widgets.dll bin/platforms/qwindows.dll \
    bin/styles/qwindowsvistastyle.dll bin/libstdc++-6.dll share/talv/talvinfo.dat \
    share/talv/rfsen.dat Uninstall.exe; do
    [ -f "$installed/$file" ] || fail "the installer put no $file into Program Files"
done
[ -f "$menu/TALV.lnk" ] || fail "the installer made no Start-menu entry"
registered || fail "the installer left no uninstall entry"
uninstall_entry | grep -qxF '"InstallLocation"="C:\\Program Files\\TALV"' ||
    fail "the uninstall entry names no folder: $(uninstall_entry)"
# In KB: the installed tree is some tens of MB.
size=$(uninstall_entry | sed -n 's/^"EstimatedSize"=dword:\([0-9a-f]*\)$/\1/p')
[ -n "$size" ] && [ $((0x$size)) -gt 10000 ] && [ $((0x$size)) -lt 500000 ] ||
    fail "the uninstall entry tells no size: $(uninstall_entry)"

wine start 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\TALV\TALV.lnk'
tries=0
until [ -f "$settings" ]; do
    tries=$((tries + 1))
    [ $tries -le 300 ] || fail "started from the Start menu, TALV wrote no settings file"
    sleep 0.1
done
for file in talvnames.dat sss.txt std.dat rfsen.dat talvhelp.dat talvhhh.hlp; do
    cmp -s "$installed/share/talv/$file" "$data/$file" || fail "$file was not copied to $data"
done
grep -q '^C:/users/.*/Documents/references/' "$settings" ||
    fail "the settings name no references folder: $(cat "$settings")"
# The teacher's own files, which the uninstaller must leave.
echo "a reference" >"$drive/users/$user/Documents/references/rfconn.doc"
wineserver -k
wineserver -w

wine "$installed/Uninstall.exe" /S
wineserver -w
[ ! -e "$installed" ] || fail "the uninstaller left $(ls -R "$installed")"
[ ! -e "$menu" ] || fail "the uninstaller left the Start-menu entry"
! registered || fail "the uninstaller left the uninstall entry"
! grep -q '^\[Software\\\\kestrane' "$WINEPREFIX/system.reg" ||
    fail "the uninstaller left the publisher's key"
for file in "$settings" "$data/rfsen.dat" "$drive/users/$user/Documents/references/rfconn.doc"; do
    [ -f "$file" ] || fail "the uninstaller removed the teacher's $file"
done
echo "installed, started from the Start menu, uninstalled"
