#!/bin/sh
# Signing as the build does it (dist/windows/sign.sh) with a certificate made for the test: the
# program and the MSI come out signed by it; with no certificate they stay as they were, and
# the build says so.
#   windows-signing.sh PROGRAM WORK MSI_COMMAND...
set -eu
program=$1 work=$2
shift 2
sign=$(dirname "$0")/../../dist/windows/sign.sh
fail() {
    echo "FAIL: $*"
    exit 1
}
rm -rf "$work"
mkdir -p "$work"
cd "$work"

cp "$program" unsigned.exe
said=$(sh "$sign" "" "" unsigned.exe)
cmp -s "$program" unsigned.exe || fail "with no certificate the program was changed"
[ "$said" = "Not signed, as no certificate is given (TALV_SIGN_CERTIFICATE): unsigned.exe" ] ||
    fail "with no certificate the build said: $said"

# A certificate of the test's own, its password in a file as the build takes it.
openssl req -x509 -newkey rsa:2048 -keyout key.pem -out cert.pem -days 2 -nodes \
    -subj "/CN=TALV test" 2>openssl.log
printf 'a password for the test\n' >password
openssl pkcs12 -export -out cert.pfx -inkey key.pem -in cert.pem -passout file:password
cp "$program" signed.exe
sh "$sign" cert.pfx password signed.exe >/dev/null
"$@" TALV.msi cert.pfx password >msi.log 2>&1 || {
    cat msi.log
    exit 1
}
for file in signed.exe TALV.msi; do
    osslsigncode extract-signature -in "$file" -out "$file.der" >/dev/null 2>&1 ||
        fail "$file carries no signature"
    openssl pkcs7 -inform der -in "$file.der" -print_certs | grep -q 'subject=CN = TALV test' ||
        fail "$file is not signed with the certificate given"
done
! osslsigncode extract-signature -in unsigned.exe -out unsigned.der >/dev/null 2>&1 ||
    fail "the program was signed without a certificate"
echo "signed with a certificate, and left as it was without one"
