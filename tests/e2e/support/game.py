"""The real binary driven through the automation protocol, as the end-to-end scripts share it: one
command a line, each answer checked to be ok."""
import json
import os
import subprocess


class Game:
    def __init__(self, binary, data, seed=7, lang="en"):
        self.proc = subprocess.Popen(
            [binary, "--headless", "--drive", "--data-dir", data, "--seed", str(seed), "--lang", lang],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
            env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"))

    def ok(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        reply = json.loads(self.proc.stdout.readline())
        assert reply.get("ok") is True, f"{line!r} -> {reply}"
        return reply

    def state(self):
        return self.ok("state")["state"]

    def quit(self):
        self.ok("quit")
        self.proc.stdin.close()
        assert self.proc.wait(timeout=30) == 0
