"""What every test peer shares: the record file of JSON lines, the "PORT <n>"
announcement and the watch that ends a peer when its test goes away."""

import json
import os
import select
import sys
import threading
import time


class RecordFile:
    """One flat JSON object per line (numbers and plain strings only), flushed
    at once so that a test can read the file while the peer runs."""

    def __init__(self, path):
        self._file = open(path, "w", encoding="utf-8")
        self._lock = threading.Lock()
        self._start = time.monotonic()

    def write(self, event, **fields):
        line = {"event": event, "ms": int((time.monotonic() - self._start) * 1000)}
        line.update(fields)
        text = json.dumps(line, separators=(",", ":"))
        with self._lock:
            self._file.write(text + "\n")
            self._file.flush()


def announce_port(port):
    print("PORT %d" % port, flush=True)


def serve_until_released(lifetime):
    """Blocks until standard input reaches its end (the launching test closed
    it or went away), a signal ends the process, or `lifetime` seconds pass:
    a forgotten peer never outlives its test run."""
    deadline = time.monotonic() + lifetime
    while True:
        left = deadline - time.monotonic()
        if left <= 0:
            return
        ready, _, _ = select.select([sys.stdin], [], [], min(left, 0.5))
        if ready and not os.read(sys.stdin.fileno(), 4096):
            return


def fail(message):
    print("peer: " + message, file=sys.stderr, flush=True)
    sys.exit(2)
