#!/usr/bin/env python3
"""The update server of the download tests: HTTP/1.1 on 127.0.0.1 on a port
the system picks ("PORT <n>" on standard output once listening).

    http_server.py --root DIR --record FILE [--cut-once PATH[=BYTES]]...
                   [--status PATH=CODE]... [--stall PATH=SECONDS]...
                   [--lifetime SECONDS]

GET and POST of a path serve the file of that path below DIR (404 when there
is none, or when the path leaves DIR). --cut-once answers the first request of
PATH with the full Content-Length but only BYTES of the body (half of it when
BYTES is not given) and then drops the connection; later requests get the
whole file. --status answers PATH with that status code and a short text body.
--stall holds every answer of PATH for SECONDS before giving it, for clients
that must give up waiting.

Record lines (one JSON object each; "ms" since the server started):
    {"event":"request","method":"GET","path":"/a/b.xml","body":HEX,"status":200,"sent":N,"cut":0}
"sent" is the number of body bytes answered; "cut" is 1 for the cut answer.
A line is written as the answer starts.
"""

import argparse
import os
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import unquote, urlsplit

from peer_common import RecordFile, announce_port, fail, serve_until_released


class UpdateServer(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, root, record, cuts, statuses, stalls):
        super().__init__(("127.0.0.1", 0), UpdateHandler)
        self.root = os.path.realpath(root)
        self.record = record
        self.cuts = dict(cuts)          # path -> body bytes to send (None: half)
        self.statuses = dict(statuses)  # path -> status code
        self.stalls = dict(stalls)      # path -> seconds before answering
        self.lock = threading.Lock()

    def handle_error(self, request, client_address):
        """A client that drops its connection (as after an error status) is
        its own business; anything else is printed as usual."""
        if isinstance(sys.exc_info()[1], ConnectionError):
            return
        super().handle_error(request, client_address)

    def take_cut(self, path, size):
        """How many body bytes of `size` to send before cutting the answer:
        once per cut path; None for a whole answer."""
        with self.lock:
            if path not in self.cuts:
                return None
            count = self.cuts.pop(path)
        return min(size // 2 if count is None else count, size)

    def file_of(self, path):
        full = os.path.realpath(os.path.join(self.root, path.lstrip("/")))
        if os.path.commonpath([full, self.root]) != self.root or not os.path.isfile(full):
            return None
        return full


class UpdateHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):
        pass  # the record file says what happened

    def do_GET(self):
        self._answer(b"")

    def do_POST(self):
        length = self.headers.get("Content-Length")
        if length is None or not length.isdigit():
            self._reply(411, b"length required\n", b"")
            return
        self._answer(self.rfile.read(int(length)))

    def _answer(self, request_body):
        path = unquote(urlsplit(self.path).path)
        stall = self.server.stalls.get(path)
        if stall:
            self.server.record.write("stall", path=self.path, body=request_body.hex())
            time.sleep(stall)
        status = self.server.statuses.get(path)
        if status is not None:
            self._reply(status, ("status %d\n" % status).encode(), request_body)
            return
        full = self.server.file_of(path)
        if full is None:
            self._reply(404, b"not found\n", request_body)
            return
        with open(full, "rb") as f:
            content = f.read()
        count = self.server.take_cut(path, len(content))
        if count is None:
            self._reply(200, content, request_body)
            return
        # The whole length is announced and part of the body sent: the
        # client sees the connection drop in the middle of the body.
        self._record(request_body, 200, count, cut=1)
        self.close_connection = True
        self._write(200, len(content), content[:count])

    def _reply(self, status, content, request_body):
        self._record(request_body, status, len(content), cut=0)
        self._write(status, len(content), content)

    def _write(self, status, length, content):
        try:
            self.send_response(status)
            self.send_header("Content-Length", str(length))
            self.end_headers()
            self.wfile.write(content)
            self.wfile.flush()
        except ConnectionError:
            self.close_connection = True  # the client left early: its own business

    def _record(self, request_body, status, sent, cut):
        """Written before the answer, so a client that leaves early is recorded too."""
        self.server.record.write("request", method=self.command, path=self.path,
                                 body=request_body.hex(), status=status, sent=sent, cut=cut)


def _path_option(text, what, value_type):
    path, sep, value = text.partition("=")
    if not path.startswith("/"):
        raise ValueError("%s %r: the path must start with /" % (what, text))
    if not sep:
        return path, None
    try:
        return path, value_type(value)
    except ValueError:
        raise ValueError("%s %r: bad value" % (what, text)) from None


def main(argv):
    parser = argparse.ArgumentParser(prog="http_server.py", description="Update server for the download tests.")
    parser.add_argument("--root", required=True, help="directory whose files are served")
    parser.add_argument("--record", required=True, help="record file (JSON lines) to write")
    parser.add_argument("--cut-once", action="append", default=[], metavar="PATH[=BYTES]")
    parser.add_argument("--status", action="append", default=[], metavar="PATH=CODE")
    parser.add_argument("--stall", action="append", default=[], metavar="PATH=SECONDS")
    parser.add_argument("--lifetime", type=float, default=600, help="seconds before the server ends itself")
    args = parser.parse_args(argv)
    try:
        if not os.path.isdir(args.root):
            raise ValueError("no directory %s" % args.root)
        cuts = [_path_option(c, "--cut-once", int) for c in args.cut_once]
        statuses = [_path_option(s, "--status", int) for s in args.status]
        if any(code is None or not 100 <= code <= 599 for _, code in statuses):
            raise ValueError("--status needs PATH=CODE with a code from 100 to 599")
        stalls = [_path_option(s, "--stall", float) for s in args.stall]
        if any(seconds is None or not 0 < seconds <= 60 for _, seconds in stalls):
            raise ValueError("--stall needs PATH=SECONDS with up to 60 seconds")
        record = RecordFile(args.record)
    except (OSError, ValueError) as error:
        fail("http server: %s" % error)
    server = UpdateServer(args.root, record, cuts, statuses, stalls)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    announce_port(server.server_address[1])
    serve_until_released(args.lifetime)


if __name__ == "__main__":
    main(sys.argv[1:])
