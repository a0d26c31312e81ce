"""The real binary driven through the automation protocol, as the end-to-end scripts share it: one
command a line, each answer checked to be ok."""
import json
import os
import subprocess

SAVE_KEY = b"Mo55leS1ll07"  # the save file's scrambling key (the game's default)


def edit_save(data, change):
    """Edits the save file of the data folder as a tester's save is made: unscrambled, `change(state)` on the
    plain JSON, scrambled again; the backup is removed so the game reads the edited file."""
    path = os.path.join(data, "PlayerInfo.dat")
    with open(path, "rb") as f:
        raw = f.read()
    state = json.loads(bytes(b ^ SAVE_KEY[i % len(SAVE_KEY)] for i, b in enumerate(raw)))
    change(state)
    text = json.dumps(state, ensure_ascii=True, separators=(",", ":")).encode("ascii")
    with open(path, "wb") as f:
        f.write(bytes(b ^ SAVE_KEY[i % len(SAVE_KEY)] for i, b in enumerate(text)))
    backup = os.path.join(data, "PlayerInfo.bak")
    if os.path.exists(backup):
        os.remove(backup)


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

    def play_tutorial(self, name="Mochi"):
        """A new game's first start played through: the letter, the cat's name, the first watering can and
        a tap on the can, which ends it (and chooses the can); a second tap on the lifted can puts it back
        where it rests, and no water is poured."""
        self.ok("advance 1")
        for step in ("popupFirstLetter/btnNext", "PopupTutorialNameController/inputName"):
            self.ok(f"tap {step}")
            self.ok("advance 1")
        if name:
            self.ok(f"text {name}")
        for step in ("PopupTutorialNameController/btnDone", "popupGoodName/btnNext", "popupPlantThirsty/btnNext",
                     "PopupWaterPotController/btnEquip"):
            self.ok(f"tap {step}")
            self.ok("advance 1")
        self.ok("down 2.05 -0.6")
        self.ok("up 2.05 -0.6")
        self.ok("advance 1")
        self.ok("down 2.05 1.0")  # the chosen can is up, 1.6 above its rest
        self.ok("up 2.05 1.0")
        self.ok("advance 1")
        assert self.state()["didFinishTutorial"], "the first start is over"

    def state(self):
        return self.ok("state")["state"]

    def quit(self):
        self.ok("quit")
        self.proc.stdin.close()
        assert self.proc.wait(timeout=30) == 0
