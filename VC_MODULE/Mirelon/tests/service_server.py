#!/usr/bin/env python3
"""The online service as the tests need it: answers on 127.0.0.1 from the files of a folder.

Usage: service_server.py ROOT
Writes ROOT/port once it listens. Every request is appended as one JSON line to
ROOT/requests.log (method, path, User-Agent, Content-Type, the form fields). What each request
gets is read from ROOT/routes.json at every request:
  {"GetInfo": {"status": 200, "file": "info.txt"},
   "files/up.exe": {"file": "up.exe", "delay": 0.5, "chunk": 1024, "chunk_delay": 0.05,
                    "cut": 4096, "no_length": false}}
"GetInfo" and "GetUpdate" are the service's operations (POST /v1.0/?file=...), "files/NAME" a
GET of /files/NAME. status defaults to 200, a missing route is a 404. "cut" sends the full
Content-Length but closes after that many bytes; "no_length" sends no Content-Length;
"chunked" sends the body in chunks of "chunk" bytes (Transfer-Encoding: chunked), and with
"cut" closes after that many body bytes without the last, empty chunk (inside a chunk when
"cut" is no multiple of "chunk"); "close" adds "Connection: close" to a chunked answer; "length"
sends its text (or each text of a list) as Content-Length in place of the body's length and
closes after the body. GET /__quit ends the server; it also ends after ten idle minutes.
"""
import http.server
import json
import os
import socketserver
import sys
import threading
import time
import urllib.parse

ROOT = sys.argv[1]
last_request = time.time()


def route_for(key):
    try:
        with open(os.path.join(ROOT, "routes.json"), encoding="utf-8") as f:
            return json.load(f).get(key)
    except (OSError, ValueError):
        return None


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def record(self, body):
        fields = {k: v[0] for k, v in urllib.parse.parse_qs(body.decode("latin-1"), keep_blank_values=True).items()}
        line = {"method": self.command, "path": self.path, "ua": self.headers.get("User-Agent", ""),
                "type": self.headers.get("Content-Type", ""), "fields": fields}
        with open(os.path.join(ROOT, "requests.log"), "a", encoding="utf-8") as f:
            f.write(json.dumps(line) + "\n")

    def answer(self, key):
        global last_request
        last_request = time.time()
        r = route_for(key)
        if r is None:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        time.sleep(r.get("delay", 0))
        data = b""
        if "file" in r:
            with open(os.path.join(ROOT, r["file"]), "rb") as f:
                data = f.read()
        self.send_response(r.get("status", 200))
        chunked = r.get("chunked", False)
        if chunked:
            self.send_header("Transfer-Encoding", "chunked")
            if r.get("close"):
                self.send_header("Connection", "close")
        elif "length" in r:
            # Content-Length texts of the route's own, sent as they stand; the connection ends
            # after the body.
            for text in r["length"] if isinstance(r["length"], list) else [r["length"]]:
                self.send_header("Content-Length", text)
            self.send_header("Connection", "close")
        elif not r.get("no_length"):
            self.send_header("Content-Length", str(len(data)))
        else:
            self.send_header("Connection", "close")
        self.end_headers()
        cut = r.get("cut")
        chunk = r.get("chunk", 65536)
        sent = 0
        try:
            while sent < len(data):
                if cut is not None and sent >= cut:
                    break
                whole = min(chunk, len(data) - sent)
                n = whole if cut is None else min(whole, cut - sent)
                if chunked:
                    # A cut inside a chunk leaves the chunk short of the size it announced.
                    self.wfile.write(b"%x\r\n" % whole + data[sent:sent + n] + (b"\r\n" if n == whole else b""))
                else:
                    self.wfile.write(data[sent:sent + n])
                self.wfile.flush()
                sent += n
                time.sleep(r.get("chunk_delay", 0))
            if chunked and cut is None:
                self.wfile.write(b"0\r\n\r\n")
                self.wfile.flush()
        except (BrokenPipeError, ConnectionResetError):
            pass
        if cut is not None or r.get("no_length") or "length" in r:
            self.close_connection = True

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        self.record(body)
        query = urllib.parse.urlparse(self.path).query
        op = urllib.parse.parse_qs(query).get("file", [""])[0]
        self.answer(op)

    def do_GET(self):
        self.record(b"")
        if self.path == "/__quit":
            self.send_response(200)
            self.send_header("Content-Length", "0")
            self.end_headers()
            threading.Thread(target=self.server.shutdown).start()
            return
        self.answer(self.path.lstrip("/"))


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def watchdog(server):
    while time.time() - last_request < 600:
        time.sleep(5)
    server.shutdown()


def main():
    server = Server(("127.0.0.1", 0), Handler)
    threading.Thread(target=watchdog, args=(server,), daemon=True).start()
    with open(os.path.join(ROOT, "port.tmp"), "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(os.path.join(ROOT, "port.tmp"), os.path.join(ROOT, "port"))
    server.serve_forever()


if __name__ == "__main__":
    main()
