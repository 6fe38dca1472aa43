#!/usr/bin/env bash
# Makes the certificates of the tests' HTTPS servers (tlsserver.h), valid for
# a hundred years: a test authority, and one key with three certificates for
# it: signed by the authority for 127.0.0.1, signed by it for another name,
# and signed by itself. The authority's own key is not kept.
set -euo pipefail
cd "$(dirname "$0")"
days=36500
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

openssl ecparam -name prime256v1 -genkey -noout -out "$work/ca.key"
openssl req -x509 -new -key "$work/ca.key" -sha256 -days $days -subj "/CN=Test authority" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" -out ca.pem

openssl ecparam -name prime256v1 -genkey -noout -out "$work/server.key"
openssl pkcs8 -topk8 -nocrypt -in "$work/server.key" -out server.key

sign() {   # name, subject alternative name
  printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\nsubjectAltName=%s\n' "$2" >"$work/$1.ext"
  openssl req -new -key server.key -subj "/CN=$1" -out "$work/$1.csr"
  openssl x509 -req -in "$work/$1.csr" -CA ca.pem -CAkey "$work/ca.key" -CAcreateserial -sha256 -days $days \
    -extfile "$work/$1.ext" -out "$1.pem"
}
sign trusted IP:127.0.0.1
sign othername DNS:update.example
openssl req -x509 -new -key server.key -sha256 -days $days -subj "/CN=selfsigned" \
  -addext "subjectAltName=IP:127.0.0.1" -addext "extendedKeyUsage=serverAuth" -out selfsigned.pem
rm -f ca.srl
