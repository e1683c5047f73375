#!/bin/sh
# Signing as the build does it (dist/windows/sign.sh) with a certificate made for the test: the
# program, the setup program and the MSI come out signed by it, and with no certificate they
# stay as they were, and the build says so. Each file is checked as a school would check it,
# by osslsigncode's own verification against the certificate: the layout of an extracted
# signature differs between osslsigncode's versions (Debian 12's 2.5 keeps the certificate
# table's header before a program's signature), a verification does not.
#   windows-signing.sh CPACK BUILD PROGRAM WORK MSI_COMMAND...
set -eu
cpack=$1 build=$2 program=$3 work=$4
shift 4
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

# A certificate of the test's own, its password in a file as the build takes it, and another
# that signed nothing.
certificate() {
    openssl req -x509 -newkey rsa:2048 -keyout "$1.key" -out "$1.pem" -days 2 -nodes \
        -subj "/CN=$2" 2>>openssl.log
}
certificate cert "TALV test"
certificate other "Someone else"
printf 'a password for the test\n' >password
openssl pkcs12 -export -out cert.pfx -inkey cert.key -in cert.pem -passout file:password

cp "$program" signed.exe
"$cpack" --config "$build/CPackConfig.cmake" -B setup >cpack.log 2>&1 || {
    cat cpack.log
    exit 1
}
cp setup/TALV-setup.exe TALV-setup.exe
sh "$sign" cert.pfx password signed.exe TALV-setup.exe >/dev/null
"$@" TALV.msi cert.pfx password >msi.log 2>&1 || {
    cat msi.log
    exit 1
}
verifies() {
    osslsigncode verify -CAfile "$2" -in "$1" >"$1.verify.log" 2>&1
}
for file in signed.exe TALV-setup.exe TALV.msi; do
    verifies "$file" cert.pem || {
        cat "$file.verify.log"
        fail "$file is not signed with the certificate given"
    }
    ! verifies "$file" other.pem || fail "$file verifies against a certificate that did not sign it"
done
! verifies unsigned.exe cert.pem || fail "the program was signed without a certificate"
! verifies setup/TALV-setup.exe cert.pem || fail "the setup program was signed without a certificate"
echo "signed with a certificate, and left as it was without one"
