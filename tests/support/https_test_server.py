#!/usr/bin/python3
"""A local HTTPS server for the HTTP client's tests; it never reaches out.

Usage: https_test_server.py FOLDER

Makes a certificate authority (FOLDER/ca.pem) and server certificates with openssl, then listens on
127.0.0.1 and prints one line of "kind=port" pairs:
  good       certificate of the authority for www.qor.test, update.qor.test, connect.qor.test and localhost
  expired    the same names, expired yesterday
  wrongname  certificate of the authority for other.test only
  untrusted  self-signed certificate for www.qor.test
  silent     good certificate; reads the request and never answers
  plain      HTTP without TLS
Every request's head (request line and headers) is appended to FOLDER/requests.log. The path "/echo"
answers 200 with the request's head and body as the body; any other path sends the file
FOLDER/responses/NAME byte for byte (NAME: the path without its query and leading "/", its folders below
responses/), or a 404 when there is none, and closes the connection. The server ends when its standard input closes.
"""

import os
import socket
import socketserver
import ssl
import subprocess
import sys
import threading

NAMES = "DNS:www.qor.test,DNS:update.qor.test,DNS:connect.qor.test,DNS:localhost,IP:127.0.0.1"


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, capture_output=True)


def make_certificates(folder):
    key = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    ca, ca_key = os.path.join(folder, "ca.pem"), os.path.join(folder, "ca.key")
    openssl("req", "-x509", *key, "-keyout", ca_key, "-out", ca, "-subj", "/CN=QOR Test CA", "-days", "2")

    def signed(name, names, days, serial):
        stem = os.path.join(folder, name)
        openssl("req", *key, "-keyout", stem + ".key", "-out", stem + ".csr", "-subj", "/CN=" + name)
        with open(stem + ".ext", "w") as ext:
            ext.write("subjectAltName=" + names + "\n")
        openssl("x509", "-req", "-in", stem + ".csr", "-CA", ca, "-CAkey", ca_key, "-set_serial",
                str(serial), "-days", days, "-extfile", stem + ".ext", "-out", stem + ".pem")
        return stem

    certificates = {"good": signed("good", NAMES, "2", 2), "expired": signed("expired", NAMES, "-1", 3),
                    "wrongname": signed("wrongname", "DNS:other.test", "2", 4)}
    stem = os.path.join(folder, "untrusted")
    openssl("req", "-x509", *key, "-keyout", stem + ".key", "-out", stem + ".pem", "-subj", "/CN=www.qor.test",
            "-days", "2", "-addext", "subjectAltName=" + NAMES)
    certificates["untrusted"] = stem
    return certificates


def read_head(connection):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = connection.recv(65536)
        if not chunk:
            return None, b""
        data += chunk
    head, rest = data.split(b"\r\n\r\n", 1)
    return head + b"\r\n\r\n", rest


def content_length(head):
    for line in head.split(b"\r\n"):
        if line.lower().startswith(b"content-length:"):
            return int(line.split(b":", 1)[1])
    return 0


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        connection = self.request
        try:
            if self.server.tls:
                connection = self.server.tls.wrap_socket(connection, server_side=True)
            head, body = read_head(connection)
            if head is None:
                return
            while len(body) < content_length(head):
                chunk = connection.recv(65536)
                if not chunk:
                    break
                body += chunk
            with self.server.log_lock, open(os.path.join(self.server.folder, "requests.log"), "ab") as log:
                log.write(head)
            if self.server.silent:
                while connection.recv(65536):
                    pass
                return
            self.answer(connection, head, body)
        except (OSError, ssl.SSLError):
            pass
        finally:
            try:
                connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            connection.close()

    def answer(self, connection, head, body):
        target = head.split(b" ")[1].decode("latin-1")
        name = target.split("?", 1)[0].lstrip("/")
        if name == "echo":
            echoed = head + body
            connection.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\nConnection: close\r\n\r\n" % len(echoed)
                               + echoed)
            return
        parts = name.split("/")
        path = os.path.join(self.server.folder, "responses", *parts)
        if any(part in ("", ".", "..") for part in parts) or not os.path.isfile(path):
            connection.sendall(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
            return
        with open(path, "rb") as response:
            while chunk := response.read(1 << 20):
                connection.sendall(chunk)


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, folder, certificate, log_lock, silent=False):
        super().__init__(("127.0.0.1", 0), Handler)
        self.folder = folder
        self.silent = silent
        self.log_lock = log_lock
        self.tls = None
        if certificate:
            self.tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            self.tls.load_cert_chain(certificate + ".pem", certificate + ".key")


def main():
    folder = sys.argv[1]
    os.makedirs(os.path.join(folder, "responses"), exist_ok=True)
    certificates = make_certificates(folder)
    lock = threading.Lock()
    servers = {kind: Server(folder, stem, lock) for kind, stem in certificates.items()}
    servers["silent"] = Server(folder, certificates["good"], lock, silent=True)
    servers["plain"] = Server(folder, None, lock)
    for server in servers.values():
        threading.Thread(target=server.serve_forever, daemon=True).start()
    print(" ".join("%s=%d" % (kind, server.server_address[1]) for kind, server in servers.items()), flush=True)
    sys.stdin.read()


if __name__ == "__main__":
    main()
