#!/usr/bin/env python3
"""Local HTTPS and HTTP fixture for the tests and the demo.

Each --listen NAME:CERT:KEY[:MODE] opens one listener on a free loopback port, serving with that
certificate; each --plain NAME opens a plain HTTP listener serving the same route table. MODE "normal" answers from the route table; "close-early" reads the request and
closes the connection without an answer; "client-cert" also demands a client certificate issued
by the authority given with --client-ca. When all listeners are up, the chosen ports are
written to --ports-file as lines "NAME PORT". Every request received is appended to --log as
one JSON line (listener, method, path, headers, body).

Route table (--routes, JSON): {"/path": {"status": 200, "type": "text/xml", "body": "...",
"body_file": "reply.xml", "repeat": N, "echo": true, "seconds": S, "cut": N, "dir": "files"}}.
"echo" answers with the method, the content type and the body received; "repeat" repeats the
body N times; "seconds" spreads the body over S seconds; "cut" announces the whole length but
sends only the first N bytes and closes; "size" answers with N filler bytes made while sending
(a gigabyte costs the fixture no memory); "drip" sends one byte every S seconds, and with
"drip_head" the status line and headers go that way too. A key ending in "/" with "dir" serves the files of that
folder (beside the route table) under it; exact keys come first. The table is read again when
its file changes, so a test can change the answers while the fixture runs. Unknown paths get 404.
"""
import argparse
import json
import os
import signal
import ssl
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

MAX_BODY = 1 << 20
log_lock = threading.Lock()


class Routes:
    """The route table, read again whenever its file changes."""

    def __init__(self, path):
        self.path = path
        self.dir = os.path.dirname(os.path.abspath(path))
        self.stamp = None
        self.table = {}
        self.lock = threading.Lock()

    def get(self):
        with self.lock:
            try:
                stamp = os.stat(self.path).st_mtime_ns
                if stamp != self.stamp:
                    with open(self.path, encoding="utf-8") as f:
                        self.table = json.load(f)
                    self.stamp = stamp
            except (OSError, ValueError):
                pass  # a table being rewritten: keep the last one read
            return self.table

    def find(self, path):
        table = self.get()
        route = table.get(path)
        if route is not None:
            return route, None
        for key, route in table.items():
            if key.endswith("/") and "dir" in route and path.startswith(key):
                rest = urllib.parse.unquote(path[len(key):])
                base = os.path.realpath(os.path.join(self.dir, route["dir"]))
                target = os.path.realpath(os.path.join(base, rest))
                if target.startswith(base + os.sep) and os.path.isfile(target):
                    return route, target
        return None, None


def make_handler(name, mode, routes, log_path):
    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *args):
            pass

        def record(self, body):
            if not log_path:
                return
            entry = {"listener": name, "method": self.command, "path": self.path,
                     "headers": dict(self.headers.items()), "body": body.decode("latin-1")}
            with log_lock, open(log_path, "a", encoding="utf-8") as f:
                f.write(json.dumps(entry) + "\n")

        def read_body(self):
            length = int(self.headers.get("Content-Length") or 0)
            return self.rfile.read(min(max(length, 0), MAX_BODY)) if length else b""

        def handle_any(self):
            body = self.read_body()
            self.record(body)
            if mode == "close-early":
                self.close_connection = True
                return
            route, served_file = routes.find(self.path.split("?")[0])
            if route is None:
                self.answer(404, "text/plain", b"not found")
                return
            if served_file:
                with open(served_file, "rb") as f:
                    payload = f.read()
            elif route.get("echo"):
                text = "%s %s\n%s\n" % (self.command, self.path, self.headers.get("Content-Type", ""))
                payload = text.encode("latin-1") + body
            elif "body_file" in route:
                with open(os.path.join(routes.dir, route["body_file"]), "rb") as f:
                    payload = f.read()
            else:
                payload = route.get("body", "").encode("utf-8")
            if "size" in route:
                self.stream(int(route["size"]))
                return
            if "drip" in route:
                self.drip(payload * int(route.get("repeat", 1)), float(route["drip"]),
                          bool(route.get("drip_head")))
                return
            payload *= int(route.get("repeat", 1))
            self.answer(int(route.get("status", 200)), route.get("type", "text/plain"), payload,
                        float(route.get("seconds", 0)), route.get("cut"))

        def stream(self, size):
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(size))
            self.end_headers()
            chunk = b"x" * 65536
            try:
                while size > 0:
                    n = min(size, len(chunk))
                    self.wfile.write(chunk[:n])
                    size -= n
                self.wfile.flush()
            except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
                pass
            self.close_connection = True

        def drip(self, payload, every, head):
            text = b"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: %d\r\n\r\n" % len(payload)
            out = text + payload if head else payload
            try:
                if not head:
                    self.wfile.write(text)
                    self.wfile.flush()
                for i in range(len(out)):
                    time.sleep(every)
                    self.wfile.write(out[i:i + 1])
                    self.wfile.flush()
            except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
                pass
            self.close_connection = True

        def answer(self, status, ctype, payload, seconds=0.0, cut=None):
            self.send_response(status)
            self.send_header("Content-Type", ctype)
            self.send_header("Content-Length", str(len(payload)))
            self.send_header("Cache-Control", "no-store")
            self.end_headers()
            if cut is not None:
                payload = payload[: int(cut)]
                self.close_connection = True
            try:
                if seconds > 0:
                    # In twenty pieces, so a client sees the transfer progress.
                    pieces = max(1, min(20, len(payload)))
                    step = (len(payload) + pieces - 1) // pieces
                    for i in range(pieces):
                        time.sleep(seconds / pieces)
                        self.wfile.write(payload[i * step:(i + 1) * step])
                        self.wfile.flush()
                else:
                    self.wfile.write(payload)
                self.wfile.flush()
            except (BrokenPipeError, ConnectionResetError):
                self.close_connection = True

        do_GET = do_POST = handle_any

    return Handler


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--listen", action="append", default=[])
    ap.add_argument("--plain", action="append", default=[])
    ap.add_argument("--routes", required=True)
    ap.add_argument("--ports-file", required=True)
    ap.add_argument("--log")
    ap.add_argument("--client-ca")
    args = ap.parse_args()
    if not args.listen and not args.plain:
        ap.error("give --listen or --plain")
    routes = Routes(args.routes)
    routes.get()
    servers = []
    for listener in args.listen:
        parts = listener.split(":")
        name, cert, key = parts[:3]
        mode = parts[3] if len(parts) > 3 else "normal"
        server = ThreadingHTTPServer(("127.0.0.1", 0), make_handler(name, mode, routes, args.log))
        server.daemon_threads = True
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(cert, key)
        if mode == "client-cert":
            ctx.verify_mode = ssl.CERT_REQUIRED
            ctx.load_verify_locations(args.client_ca)
        server.socket = ctx.wrap_socket(server.socket, server_side=True)
        servers.append((name, server))
    for name in args.plain:
        server = ThreadingHTTPServer(("127.0.0.1", 0), make_handler(name, "normal", routes, args.log))
        server.daemon_threads = True
        servers.append((name, server))
    tmp = args.ports_file + ".tmp"
    with open(tmp, "w") as f:
        for name, server in servers:
            f.write("%s %d\n" % (name, server.server_address[1]))
    os.replace(tmp, args.ports_file)
    for _, server in servers[1:]:
        threading.Thread(target=server.serve_forever, daemon=True).start()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    servers[0][1].serve_forever()


if __name__ == "__main__":
    main()
