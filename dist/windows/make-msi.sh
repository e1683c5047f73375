#!/bin/sh
# Builds TALV.msi with Debian's wixl from the tree the build installs (talv.wxs beside this
# script), signed as sign.sh signs when a certificate is given.
#   make-msi.sh CMAKE BUILD ICON VERSION UPGRADE_CODE OUT.msi CERTIFICATE PASSWORD_FILE
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cmake=$1 build=$2 icon=$(realpath "$3") version=$4 upgrade=$5 cert=$7 password=$8
out=$(realpath "$(dirname "$6")")/$(basename "$6")
[ -z "$cert" ] || cert=$(realpath "$cert")
[ -z "$password" ] || password=$(realpath "$password")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cmake" --install "$build" --prefix "$work/root" --strip >"$work/install.log" || {
    cat "$work/install.log"
    exit 1
}
# wixl takes the files' sources relative to the WiX sources.
cp "$here/talv.wxs" "$work/"
ln -s "$icon" "$work/talv.ico"
cd "$work"
# Every file of the tree but the program, which talv.wxs holds with its Start-menu entry.
(cd root && find . -type f ! -path ./bin/talv.exe | sed 's|^\./|root/|' | LC_ALL=C sort) |
    wixl-heat -p root/ --component-group TALVFiles --var var.Root --directory-ref INSTALLDIR \
        --win64 >files.wxs
wixl -a x64 -D Win64=yes -D Root=root -D Icon=talv.ico -D Version="$version" \
    -D UpgradeCode="$upgrade" -o "$out" talv.wxs files.wxs
sh "$here/sign.sh" "$cert" "$password" "$out"
