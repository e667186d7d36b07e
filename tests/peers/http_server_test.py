"""The update server: files served, requests recorded, a cut answer once,
chosen error statuses, POST."""

import http.client
import os
import unittest

from peer_test_support import Peer


class HttpServerTest(unittest.TestCase):
    def start(self, *options):
        def args(peer):
            root = os.path.join(peer.dir.name, "root")
            os.makedirs(os.path.join(root, "etc"))
            with open(os.path.join(root, "etc", "version_table.xml"), "wb") as f:
                f.write(b"<versions/>\n")
            with open(os.path.join(root, "big.bin"), "wb") as f:
                f.write(bytes(range(256)) * 1000)
            return ["--root", root, "--record", peer.record_path] + list(options)
        peer = Peer("http_server.py", args)
        self.addCleanup(peer.close)
        return peer

    def request(self, peer, method, path, body=None):
        connection = http.client.HTTPConnection("127.0.0.1", peer.port, timeout=5)
        self.addCleanup(connection.close)
        connection.request(method, path, body=body)
        response = connection.getresponse()
        return response.status, response.read()

    def test_serves_files_and_records_requests(self):
        peer = self.start()
        cases = [
            ("GET", "/etc/version_table.xml", None, 200, b"<versions/>\n"),
            ("GET", "/etc/missing.xml", None, 404, b"not found\n"),
            ("GET", "/../etc/passwd", None, 404, b"not found\n"),
            ("GET", "/etc", None, 404, b"not found\n"),
            ("POST", "/etc/version_table.xml", b"sid=1&x=2", 200, b"<versions/>\n"),
        ]
        for method, path, body, status, content in cases:
            with self.subTest(method=method, path=path):
                self.assertEqual(self.request(peer, method, path, body), (status, content))
        records = peer.wait_records("request", len(cases))
        self.assertEqual([(r["method"], r["path"], r["status"], r["body"]) for r in records],
                         [(m, p, s, (b or b"").hex()) for m, p, b, s, _ in cases])

    def test_cut_once_then_whole(self):
        for option, sent in [("/big.bin", 128000), ("/big.bin=1000", 1000)]:
            with self.subTest(option):
                peer = self.start("--cut-once", option)
                with self.assertRaises(http.client.IncompleteRead) as caught:
                    self.request(peer, "GET", "/big.bin")
                self.assertEqual(len(caught.exception.partial), sent)
                status, content = self.request(peer, "GET", "/big.bin")
                self.assertEqual((status, content), (200, bytes(range(256)) * 1000))
                self.assertEqual([(r["cut"], r["sent"]) for r in peer.wait_records("request", 2)],
                                 [(1, sent), (0, 256000)])

    def test_chosen_statuses(self):
        peer = self.start("--status", "/etc/version_table.xml=500", "--status", "/gone=404")
        self.assertEqual(self.request(peer, "GET", "/etc/version_table.xml"), (500, b"status 500\n"))
        self.assertEqual(self.request(peer, "POST", "/gone", b"a"), (404, b"status 404\n"))
        self.assertEqual(self.request(peer, "GET", "/big.bin")[0], 200)

    def test_stall_holds_the_answer(self):
        peer = self.start("--stall", "/etc/version_table.xml=0.5")
        connection = http.client.HTTPConnection("127.0.0.1", peer.port, timeout=0.2)
        self.addCleanup(connection.close)
        connection.request("POST", "/etc/version_table.xml", body=b"sid")
        with self.assertRaises(TimeoutError):
            connection.getresponse()
        self.assertEqual(peer.wait_records("stall", 1)[0]["body"], b"sid".hex())
        self.assertEqual(self.request(peer, "GET", "/etc/version_table.xml"), (200, b"<versions/>\n"))
        self.assertEqual(self.request(peer, "GET", "/big.bin")[0], 200)

    def test_bad_options_end_before_the_port(self):
        for options in (["--status", "/x"], ["--status", "/x=99"], ["--cut-once", "x"], ["--stall", "/x"],
                        ["--stall", "/x=0"]):
            with self.subTest(options):
                with self.assertRaises(RuntimeError):
                    self.start(*options)


if __name__ == "__main__":
    unittest.main()
