# Sourced by the installer tests: a new Windows machine under Wine in "$work/wine", for a user
# whose home is "$work/home", and without a screen; the folders every installer test reads.
# It takes "$cpack", "$build" and "$work" as the test was given them, and makes "$work" afresh
# with the setup program in it.
rm -rf "$work"
mkdir -p "$work/home"
"$cpack" --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    exit 1
}

export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
# Wine links the user's Documents to a folder of HOME.
export HOME="$work/home"
unset DISPLAY
cleanup() {
    wineserver -k 2>/dev/null || true
}
trap cleanup EXIT
wine wineboot --init >"$work/wine.log" 2>&1
# Windows without a screen: windows are made and drawn, and shown nowhere.
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >>"$work/wine.log" 2>&1
wineserver -w

drive=$WINEPREFIX/drive_c
installed="$drive/Program Files/TALV"
user=$(id -un) # Wine's user is the one who runs it
data="$drive/users/$user/AppData/Roaming/talv"
settings="$data/talvinfo.dat"
