#!/usr/bin/env bash
# Makes the certificates of the HTTPS fixture in DIR:
#   ca.pem                          the test authority ("Tavrin Test CA"), trusted by the test prefix
#   localhost.pem/.key              server certificate for "localhost", issued by the test authority
#   wronghost.pem/.key              issued by the test authority for another name
#   untrusted.pem/.key              for "localhost", issued by an authority nobody trusts
set -e
dir=$1
mkdir -p "$dir"
cd "$dir"
days=30
subj_ca="/O=Tavrin Test/OU=Tavrin Test Unit/CN=Tavrin Test CA"
openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days $days -subj "$subj_ca" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
openssl req -x509 -newkey rsa:2048 -nodes -keyout other-ca.key -out other-ca.pem -days $days \
    -subj "/O=Nobody/CN=Untrusted Test CA" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
issue() { # name host issuer
    openssl req -newkey rsa:2048 -nodes -keyout "$1.key" -out "$1.csr" -subj "/CN=$2" 2>/dev/null
    printf 'subjectAltName=DNS:%s\nextendedKeyUsage=serverAuth\nbasicConstraints=CA:FALSE\n' "$2" > "$1.ext"
    openssl x509 -req -in "$1.csr" -CA "$3.pem" -CAkey "$3.key" -CAcreateserial -out "$1.pem" -days $days \
        -extfile "$1.ext" 2>/dev/null
    rm -f "$1.csr" "$1.ext"
}
issue localhost localhost ca
issue wronghost wrong.host.invalid ca
issue untrusted localhost other-ca
