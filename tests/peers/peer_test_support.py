"""Starting a peer from the Python self-tests, as the C++ tests do: a child
process whose "PORT <n>" line is awaited with a time-out."""

import json
import os
import select
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# Any 16 bytes do for the servers' own tests: the key is a parameter.
TEST_KEY_HEX = "0123456789abcdeffedcba9876543210"


class Peer:
    def __init__(self, script, args, timeout=10):
        self.dir = tempfile.TemporaryDirectory()
        self.record_path = os.path.join(self.dir.name, "record.jsonl")
        env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
        self.process = subprocess.Popen([sys.executable, os.path.join(HERE, script)] + args(self),
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, env=env)
        self.port = self._read_port(timeout)

    def _read_port(self, timeout):
        deadline = time.monotonic() + timeout
        line = b""
        while not line.endswith(b"\n"):
            left = deadline - time.monotonic()
            ready, _, _ = select.select([self.process.stdout], [], [], max(left, 0))
            if not ready:
                self.close()
                raise TimeoutError("peer gave no port in %s s" % timeout)
            chunk = os.read(self.process.stdout.fileno(), 256)
            if not chunk:
                self.process.wait(5)
                error = self.process.stderr.read().decode(errors="replace")
                self.close()
                raise RuntimeError("peer ended before giving its port: " + error)
            line += chunk
        words = line.decode().split()
        if len(words) != 2 or words[0] != "PORT":
            self.close()
            raise RuntimeError("peer said %r instead of its port" % line)
        return int(words[1])

    def records(self, event=None):
        # One read of what is there, cut after its last newline: a line the peer
        # is still writing is left for the next look. (Reading line by line would
        # return its first half at the end of the file and its rest as a new line.)
        with open(self.record_path, encoding="utf-8") as f:
            complete = f.read().split("\n")[:-1]
        lines = [json.loads(line) for line in complete]
        return [r for r in lines if event is None or r["event"] == event]

    def wait_records(self, event, count, timeout=5):
        deadline = time.monotonic() + timeout
        while True:
            found = self.records(event)
            if len(found) >= count or time.monotonic() > deadline:
                return found
            time.sleep(0.01)

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        for stream in (self.process.stdin, self.process.stdout, self.process.stderr):
            stream.close()
        self.dir.cleanup()


def scripted_peer(server, script, key_hex=TEST_KEY_HEX, extra=()):
    def args(peer):
        path = os.path.join(peer.dir.name, "script.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(script, f)
        return ["--key", key_hex, "--script", path, "--record", peer.record_path] + list(extra)
    return Peer(server, args)
