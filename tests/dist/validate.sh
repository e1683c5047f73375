#!/bin/sh
# Runs a validator of the desktop's file formats on an installed file; it passes when the
# validator finds nothing to say. desktop-file-validate reports hints with a zero exit code,
# so anything it prints counts. A missing validator fails in CI, where the test command
# installs it, and is skipped elsewhere (exit code 77).
set -u
tool=$1
if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing (scripts/setup test installs it)"
    [ -n "${CI:-}" ] && exit 1
    exit 77
fi
report=$("$@" 2>&1)
status=$?
echo "$report"
[ $status -eq 0 ] || exit 1
[ "$tool" = desktop-file-validate ] && [ -n "$report" ] && exit 1
exit 0
