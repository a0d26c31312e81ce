#!/usr/bin/env python3
"""Drives the real binary through the automation protocol and checks its answers."""
import json
import os
import subprocess
import sys
import tempfile


def main(binary):
    with tempfile.TemporaryDirectory() as data:
        proc = subprocess.Popen(
            [binary, "--headless", "--drive", "--data-dir", data, "--seed", "7"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
            env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"))

        def ask(line):
            proc.stdin.write(line + "\n")
            proc.stdin.flush()
            answer = proc.stdout.readline()
            if not answer:
                raise AssertionError(f"no answer to {line!r}; stderr: {proc.stderr.read()}")
            return json.loads(answer)

        def expect_ok(line):
            reply = ask(line)
            assert reply.get("ok") is True, f"{line!r} -> {reply}"
            return reply

        first = expect_ok("frames 10")
        assert first["frame"] == 10, first
        later = expect_ok("advance 2")
        assert abs(later["time"] - first["time"] - 2) < 0.02, later

        canvas = expect_ok("get Canvas")
        assert canvas["active"] and canvas["visible"], canvas
        assert canvas["screen"] == [0, 0, 540, 960], canvas
        assert "children" in expect_ok("children Canvas")

        for bad, error_part in [("tap Nowhere/AtAll", "no node"), ("dance", "unknown command"),
                                ("advance soon", "advance needs SECONDS")]:
            reply = ask(bad)
            assert reply.get("ok") is False and error_part in reply.get("error", ""), (bad, reply)

        expect_ok("down 0 0")
        expect_ok("move 0.5 0.5")
        expect_ok("up 0.5 0.5")
        expect_ok("back")
        expect_ok("clock device +3600")
        expect_ok("clock unbiased -60")
        expect_ok("ads ready")
        lines = expect_ok("log")["lines"]
        assert isinstance(lines, list), lines

        shot = os.path.join(data, "shot.png")
        reply = expect_ok(f"screenshot {shot}")
        assert (reply["width"], reply["height"]) == (540, 960), reply
        with open(shot, "rb") as f:
            assert f.read(8) == b"\x89PNG\r\n\x1a\n"

        expect_ok("quit")
        proc.stdin.close()
        assert proc.wait(timeout=30) == 0
    print("automation protocol: all answers as expected")


if __name__ == "__main__":
    main(sys.argv[1])
