#!/usr/bin/env python3
"""Drives the real binary through the automation protocol and checks its answers."""
import json
import os
import subprocess
import sys
import tempfile


class Game:
    """One run of the binary in automation mode over a data folder."""

    def __init__(self, binary, data):
        self.proc = subprocess.Popen(
            [binary, "--headless", "--drive", "--data-dir", data, "--seed", "7"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
            env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"))

    def ask(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        if not answer:
            raise AssertionError(f"no answer to {line!r}")
        return json.loads(answer)

    def expect_ok(self, line):
        reply = self.ask(line)
        assert reply.get("ok") is True, f"{line!r} -> {reply}"
        return reply

    def quit(self):
        self.expect_ok("quit")
        self.proc.stdin.close()
        assert self.proc.wait(timeout=30) == 0


def main(binary):
    with tempfile.TemporaryDirectory() as data:
        game = Game(binary, data)
        ask, expect_ok = game.ask, game.expect_ok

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

        # The state is the save's own text, keys in file order, and it survives a restart.
        state = expect_ok("state")["state"]
        assert list(state)[:2] == ["currentLanguageCode", "initTime"], list(state)[:2]
        assert state["catName"] == "Rurad" and len(state["stickerDatas"]) == 90, state["catName"]
        expect_ok("save")
        assert os.path.exists(os.path.join(data, "PlayerInfo.dat"))
        game.quit()

        again = Game(binary, data)
        again.expect_ok("frames 20")
        assert again.expect_ok("state")["state"]["initTime"] == state["initTime"]
        again.quit()
    print("automation protocol: all answers as expected")


if __name__ == "__main__":
    main(sys.argv[1])
