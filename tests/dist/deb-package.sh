#!/bin/sh
# Builds the Debian package with CPack and checks what a fresh machine needs from it: its
# dependencies and its files. Without dpkg-shlibdeps (Debian package dpkg-dev) and file
# (package file) no package can be built: that fails in CI, where the test command installs
# them, and is skipped elsewhere.
set -eu
cpack=$1 build=$2 out=$3 appid=$4
for needed in dpkg-shlibdeps:dpkg-dev file:file; do
    if ! command -v "${needed%%:*}" >/dev/null; then
        echo "${needed%%:*} is missing (scripts/setup test installs ${needed##*:})"
        [ -n "${CI:-}" ] && exit 1
        exit 77
    fi
done
rm -rf "$out"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out.log" 2>&1 || {
    cat "$out.log"
    exit 1
}
deb=$(ls "$out"/talv_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
status=0
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6svg6 \
    libcsv3 fonts-liberation fonts-comic-neue fonts-dejavu-core adwaita-icon-theme \
    libhunspell-1.7-0 hunspell-en-gb; do
    echo ", $depends," | grep -q ", $package[ ,]" || {
        echo "FAIL: the package does not depend on $package"
        status=1
    }
done
contents=$(dpkg-deb -c "$deb")
# The supplied data set is readable by every user of the machine.
for file in usr/share/talv/talvinfo.dat usr/share/talv/rfsen.dat; do
    echo "$contents" | grep -q "^-rw-r--r-- .* \./$file\$" || {
        echo "FAIL: /$file is not packaged readable by all"
        status=1
    }
done
for file in usr/bin/talv usr/share/talv/talvinfo.dat usr/share/talv/rfsen.dat \
    usr/share/applications/$appid.desktop usr/share/metainfo/$appid.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/$appid.svg usr/share/icons/hicolor/48x48/apps/$appid.png; do
    echo "$contents" | grep -q " \./$file\$" || {
        echo "FAIL: the package holds no /$file"
        status=1
    }
done
exit $status
