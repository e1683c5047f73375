#!/bin/sh
# Starts a CUPS server of the tests' own in DIR, with a PDF printer (cups-pdf) as its
# default. Clients reach it through CUPS_SERVER=DIR/cups.sock; cups-stop.sh stops it by the
# PID kept in DIR/cupsd.pid. Without CUPS or root this starts nothing, and the printing test
# says why (it fails in CI, where the test command has installed CUPS and runs as root).
set -eu
dir=$1
PATH=$PATH:/usr/sbin:/usr/bin
here=$(dirname "$0")

if ! command -v cupsd >/dev/null || [ ! -x /usr/lib/cups/backend/cups-pdf ]; then
    echo "CUPS or its PDF printer is not installed: no printer for the tests."
    exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "Not root: the PDF printer needs a CUPS server run by root, so none is started."
    exit 0
fi

# A server left over from an interrupted run of this build.
sh "$here/cups-stop.sh" "$dir"

mkdir -p "$dir/etc" "$dir/state" "$dir/cache" "$dir/spool" "$dir/log"
chmod 755 "$dir"
cat >"$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir/etc
StateDir $dir/state
CacheDir $dir/cache
RequestRoot $dir/spool
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
SystemGroup root
CONF

cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" </dev/null >"$dir/log/cupsd.out" 2>&1 &
echo $! >"$dir/cupsd.pid"

export CUPS_SERVER="$dir/cups.sock"
tries=0
until lpstat -r >/dev/null 2>&1; do
    tries=$((tries + 1))
    if [ $tries -gt 300 ] || ! kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null; then
        echo "The tests' CUPS server did not start:"
        cat "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null || true
        sh "$here/cups-stop.sh" "$dir"
        exit 1
    fi
    sleep 0.1
done
# Just after start the server may still turn a request away; try a few times.
tries=0
until lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd && lpadmin -d PDF; do
    tries=$((tries + 1))
    if [ $tries -ge 20 ]; then
        echo "The PDF printer could not be set up:"
        cat "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null || true
        sh "$here/cups-stop.sh" "$dir"
        exit 1
    fi
    sleep 0.5
done
lpstat -r -d
