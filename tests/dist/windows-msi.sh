#!/bin/sh
# TALV.msi tried as a school's IT staff deploy it, here under Wine in a prefix of its own (a new
# machine, no screen): installed silently with the school's name and a shared bank folder as
# properties, into Program Files with a Start-menu entry, an uninstall entry and the school's
# defaults in the policy key; started from its entry, it sets itself up for the teacher with
# that school and that bank; the setup program then refuses to install over it; uninstalled
# silently, it leaves nothing of itself and all of the teacher's files.
#   windows-msi.sh CPACK BUILD WORK MSI_COMMAND...
set -eu
cpack=$1 build=$2 work=$3
shift 3
fail() {
    echo "FAIL: $*"
    exit 1
}

. "$(dirname "$0")/wine-machine.sh"
mkdir -p "$work/bank"
for file in talvnames.dat sss.txt rfsen.dat talvhelp.dat talvhhh.hlp; do
    cp "$build/share/talv/$file" "$work/bank/"
done
"$@" "$work/TALV.msi" "" "" >"$work/msi.log" 2>&1 || {
    cat "$work/msi.log"
    exit 1
}
bank=$(winepath -w "$work/bank")
# Wine's msiexec puts a per-machine package's Start-menu entry in the user's menu, where
# Windows puts it in every account's.
menu_entry() {
    for menu in "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs" \
        "$drive/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"; do
        [ -f "$menu/TALV/TALV.lnk" ] && echo "$menu/TALV/TALV.lnk"
    done
    return 0
}
policy() {
    sed -n '/^\[Software\\\\Policies\\\\TALV\]/,/^$/p' "$WINEPREFIX/system.reg"
}
registered() {
    grep -q '^"DisplayName"="TALV"' "$WINEPREFIX/system.reg"
}

wine msiexec /i "$(winepath -w "$work/TALV.msi")" /qn SCHOOLNAME="Moorside Academy" \
    BANKFOLDER="$bank" || fail "msiexec /i failed with $?"
wineserver -w
for file in bin/talv.exe bin/Qt6Core.dll bin/Qt6Widgets.dll bin/platforms/qwindows.dll \
    bin/styles/qwindowsvistastyle.dll bin/hunspell/en_GB.dic share/talv/talvinfo.dat \
    share/talv/rfsen.dat; do
    [ -f "$installed/$file" ] || fail "the MSI put no $file into Program Files"
done
cmp -s "$build/share/talv/rfsen.dat" "$installed/share/talv/rfsen.dat" ||
    fail "the MSI's rfsen.dat is not the build's"
entry=$(menu_entry)
[ -n "$entry" ] || fail "the MSI made no Start-menu entry"
registered || fail "the MSI left no uninstall entry"
policy | grep -qxF '"SchoolName"="Moorside Academy"' ||
    fail "the policy key holds no school's name: $(policy)"
policy | grep -qF '"BankFolder"=' || fail "the policy key holds no bank folder: $(policy)"

wine start "$(winepath -w "$entry")"
tries=0
until [ -f "$data/sharedbank/rfsen.dat" ]; do
    tries=$((tries + 1))
    [ $tries -le 600 ] || fail "started from the Start menu, TALV read no shared bank"
    sleep 0.1
done
[ "$(head -n 1 "$settings")" = "$(printf 'Moorside Academy\r')" ] ||
    fail "the first start did not take the school's name: $(head -n 1 "$settings")"
cmp -s "$work/bank/rfsen.dat" "$data/sharedbank/rfsen.dat" ||
    fail "the copy of the shared bank is not the bank"
echo "a reference" >"$drive/users/$user/Documents/references/rfconn.doc"
wineserver -k
wineserver -w

# The teacher's own setup program installs nothing over the school's package.
status=0
wine "$work/TALV-setup.exe" /S || status=$?
wineserver -w
[ $status -ne 0 ] || fail "the setup program installed over the MSI installation"
[ ! -e "$installed/Uninstall.exe" ] || fail "the setup program put its uninstaller beside the MSI's"
cmp -s "$build/share/talv/rfsen.dat" "$installed/share/talv/rfsen.dat" ||
    fail "the setup program changed the MSI's files"

wine msiexec /x "$(winepath -w "$work/TALV.msi")" /qn || fail "msiexec /x failed with $?"
wineserver -w
[ ! -e "$installed" ] || fail "the uninstall left $(ls -R "$installed")"
[ -z "$(menu_entry)" ] || fail "the uninstall left the Start-menu entry"
! registered || fail "the uninstall left the uninstall entry"
[ -z "$(policy)" ] || fail "the uninstall left the policy key: $(policy)"
! grep -q '^\[Software\\\\TALV\]' "$WINEPREFIX/system.reg" || fail "the uninstall left its key"
for file in "$settings" "$data/rfsen.dat" "$drive/users/$user/Documents/references/rfconn.doc" \
    "$work/bank/rfsen.dat"; do
    [ -f "$file" ] || fail "the uninstall removed the teacher's $file"
done
echo "installed silently with the school's defaults, started, refused by the setup program," \
    "uninstalled"
