#!/bin/sh
# Installs the build into PREFIX afresh, as a package would lay it out.
set -eu
cmake=$1 build=$2 prefix=$3
rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix"
