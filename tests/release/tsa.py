#!/usr/bin/env python3
"""A time-stamp authority for the signing tests: answers RFC 3161 requests over HTTP on
127.0.0.1 with openssl's own time-stamp reply, signed by a throwaway certificate.

tsa.py DIR
makes DIR/tsa.key and DIR/tsa.pem (the certificate, for the verifier), then prints the
port it listens on as one line and serves until it is ended.
"""
import http.server
import os
import subprocess
import sys
import tempfile

CONFIG = """[ tsa ]
default_tsa = tsa_config
[ tsa_config ]
serial = {dir}/serial
signer_cert = {dir}/tsa.pem
signer_key = {dir}/tsa.key
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256, sha384, sha512
ess_cert_id_alg = sha256
"""


def make_authority(folder):
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                    "-subj", "/CN=Quib Test Time Stamps", "-keyout", folder + "/tsa.key", "-out", folder + "/tsa.pem",
                    "-addext", "extendedKeyUsage=critical,timeStamping", "-addext", "keyUsage=critical,digitalSignature"],
                   check=True, capture_output=True)
    with open(folder + "/serial", "w") as serial:
        serial.write("01\n")
    with open(folder + "/tsa.cnf", "w") as config:
        config.write(CONFIG.format(dir=folder))


class TimeStamps(http.server.BaseHTTPRequestHandler):
    folder = ""

    def do_POST(self):
        query = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        with tempfile.TemporaryDirectory(dir=self.folder) as scratch:
            with open(scratch + "/query", "wb") as file:
                file.write(query)
            made = subprocess.run(["openssl", "ts", "-reply", "-config", self.folder + "/tsa.cnf",
                                   "-queryfile", scratch + "/query", "-out", scratch + "/reply"], capture_output=True)
            if made.returncode != 0:
                sys.stderr.write(made.stderr.decode(errors="replace"))
                self.send_error(500)
                return
            reply = open(scratch + "/reply", "rb").read()
        self.send_response(200)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)


def main():
    folder = os.path.abspath(sys.argv[1])
    make_authority(folder)
    TimeStamps.folder = folder
    server = http.server.HTTPServer(("127.0.0.1", 0), TimeStamps)
    print(server.server_address[1], flush=True)
    server.serve_forever()


main()
