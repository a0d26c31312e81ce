"""The https path against a server on the loopback address with a certificate made for the test: the
tool follows a short redirect, refuses a 404, a server that does not answer in time, a body that is not
CSV, a redirect out of https or round in circles, and a certificate it was not told to trust. The token
is sent as a header and shown in no message."""

import http.server
import os
import ssl
import subprocess
import threading
import time

from support import ContentCase, PLANTS, main

TOKEN = "sheet-token-5f1c9a7e"


class Handler(http.server.BaseHTTPRequestHandler):
    csv_body = b""
    seen_tokens = []

    def log_message(self, *args):
        pass

    def answer(self, status, body=b"", content_type="text/csv", headers=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        Handler.seen_tokens.append(self.headers.get("Authorization"))
        port = self.server.server_address[1]
        routes = {
            "/plants.csv": lambda: self.answer(200, Handler.csv_body, "text/csv; charset=utf-8"),
            "/moved": lambda: self.answer(302, headers=[("Location", "/plants.csv")]),
            "/circle": lambda: self.answer(302, headers=[("Location", "/circle")]),
            "/to-http": lambda: self.answer(302, headers=[("Location", f"http://127.0.0.1:{port}/plants.csv")]),
            "/other-host": lambda: self.answer(302, headers=[("Location", f"https://localhost:{port}/plants.csv")]),
            "/page": lambda: self.answer(200, b"<!doctype html><p>Sign in</p>", "text/html"),
        }
        if self.path == "/slow":
            time.sleep(4)
            return self.answer(200, Handler.csv_body)
        routes.get(self.path, lambda: self.answer(404, b"not here", "text/plain"))()


class Https(ContentCase):
    @classmethod
    def setUpClass(cls):
        import tempfile
        cls.keys = tempfile.mkdtemp(prefix="mossle-content-tls-")
        cls.cert = os.path.join(cls.keys, "cert.pem")
        key = os.path.join(cls.keys, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                        "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost", "-keyout", key, "-out", cls.cert],
                       check=True, capture_output=True)
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cls.cert, key)
        cls.server.socket = context.wrap_socket(cls.server.socket, server_side=True)
        cls.server.daemon_threads = True
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.base = f"https://127.0.0.1:{cls.server.server_address[1]}"

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()

    def setUp(self):
        super().setUp()
        out = self.path("plants.csv")
        self.assertEqual(self.run_tool("export", self.target(PLANTS), "--to", out).returncode, 0)
        with open(out, "rb") as f:
            Handler.csv_body = f.read()
        Handler.seen_tokens.clear()

    def fetch(self, route, *extra, trust=True):
        args = ["import", self.base + route, "--sheet", "plants", "--key", "id", "--into", self.target(PLANTS),
                "--timeout", "2", *extra]
        if trust:
            args += ["--trust-ca", self.cert]
        return self.run_tool(*args, env={"MOSSLE_SHEET_TOKEN": TOKEN})

    def test_a_redirect_is_followed_and_the_token_sent(self):
        before = self.game_text()
        result = self.fetch("/moved")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("29 unchanged", result.stdout)
        self.assertEqual(self.game_text(), before)
        self.assertEqual(Handler.seen_tokens, [f"Bearer {TOKEN}"] * 2)
        self.assertNotIn(TOKEN, result.stdout + result.stderr)

    def test_the_token_is_not_sent_on_to_another_host(self):
        result = self.fetch("/other-host")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(Handler.seen_tokens, [f"Bearer {TOKEN}", None])

    def test_failing_fetches_are_refused_without_showing_the_token(self):
        cases = [  # route, trusted, what the message says
            ("/nothing-here", True, "the server answered HTTP 404"),
            ("/slow", True, "no answer within 2 s"),
            ("/page", True, "not a CSV export (text/html)"),
            ("/to-http", True, "a redirect leaves https, refused"),
            ("/circle", True, "more than 3 redirects"),
            ("/plants.csv", False, "SSL peer certificate"),  # the test's own authority is not trusted unasked
        ]
        before = self.game_text()
        for route, trusted, expected in cases:
            with self.subTest(route, trusted=trusted):
                result = self.fetch(route, trust=trusted)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(expected, result.stderr)
                self.assertIn("nothing was written", result.stderr)
                self.assertNotIn(TOKEN, result.stdout + result.stderr)
                self.assertEqual(self.game_text(), before)

    def test_only_https_is_fetched(self):
        result = self.run_tool("import", "http://127.0.0.1:1/plants.csv", "--sheet", "plants", "--key", "id",
                               "--into", self.target(PLANTS))
        self.assertEqual(result.returncode, 1)
        self.assertIn("only https:// addresses are fetched", result.stderr)


if __name__ == "__main__":
    main()
