#!/bin/sh
# Signs Windows files (programs, the setup program, the MSI) with Authenticode through Debian's
# osslsigncode when a certificate is given, and otherwise says so and leaves them as they are.
#   sign.sh CERTIFICATE PASSWORD_FILE FILE...
# CERTIFICATE is a PKCS#12 (.pfx) file and PASSWORD_FILE a file that holds its password, both
# kept outside the repository (TALV_SIGN_CERTIFICATE, TALV_SIGN_PASSWORD_FILE); an empty
# PASSWORD_FILE is a certificate without one. A timestamp server named in
# TALV_SIGN_TIMESTAMP_URL dates the signature, so that it outlives the certificate.
set -eu
cert=$1 password=$2
shift 2
if [ -z "$cert" ]; then
    for file in "$@"; do
        echo "Not signed, as no certificate is given (TALV_SIGN_CERTIFICATE): $file"
    done
    exit 0
fi
for file in "$@"; do
    signed="$file.signed"
    rm -f "$signed"
    set -- sign -pkcs12 "$cert" -n TALV -h sha256 -in "$file" -out "$signed"
    [ -z "$password" ] || set -- "$@" -readpass "$password"
    [ -z "${TALV_SIGN_TIMESTAMP_URL:-}" ] || set -- "$@" -t "$TALV_SIGN_TIMESTAMP_URL"
    osslsigncode "$@" >/dev/null
    mv "$signed" "$file"
    echo "Signed: $file"
done
