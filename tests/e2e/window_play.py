#!/usr/bin/env python3
"""A new game played to its first evolution in the real window with real X input (xdotool), on
MOSSLE_TEST_DISPLAY (or DISPLAY), twice: with the keyboard alone (Tab and Enter through the story, the
cat's name typed into its field, the can chosen and the plant pressed with the keys, no pointer at all),
and with taps alone (clicks in place, no drag, no hold), where the headless game at the same size says the
controls are. The game's log names each control the keyboard focus reaches; the save written when the
window closes holds the outcome.

Without a display or xdotool it is skipped (exit 77), unless MOSSLE_REQUIRE_DISPLAY is set."""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from support.game import Game  # noqa: E402

SAVE_KEY = b"Mo55leS1ll07"
SKIP = 77


def read_save(data):
    with open(os.path.join(data, "PlayerInfo.dat"), "rb") as f:
        raw = f.read()
    return json.loads(bytes(b ^ SAVE_KEY[i % len(SAVE_KEY)] for i, b in enumerate(raw)).decode("ascii"))


class Window:
    def __init__(self, binary, data, env):
        self.env = env
        self.log = os.path.join(data, "logs", "mossle.log")
        self.proc = subprocess.Popen([binary, "--data-dir", data, "--seed", "7", "--lang", "en", "--window", "540x960"],
                                     env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.id = self.xdotool("search", "--sync", "--name", "^Mossle$").split()[0]
        self.xdotool("windowfocus", "--sync", self.id)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, check=True, capture_output=True, text=True,
                              timeout=30).stdout

    def key(self, name, wait=0.25):
        self.xdotool("key", "--window", self.id, name)
        time.sleep(wait)

    def focus_lines(self):
        """The controls the keyboard focus went to, in order, as the game's log names them."""
        with open(self.log, encoding="utf-8", errors="replace") as f:
            return [line.split("Keyboard focus: ", 1)[1].strip() for line in f if "Keyboard focus: " in line]

    def focused(self):
        lines = self.focus_lines()
        return lines[-1] if lines else None

    def go(self, key, name):
        """Presses `key`, then waits for the focus to go to `name` (a popup opening hands it its first
        control), pressing Tab while it has not."""
        seen = len(self.focus_lines())
        self.key(key, 0)
        for _ in range(40):
            deadline = time.time() + 1.5
            while time.time() < deadline:
                if name in self.focus_lines()[seen:]:
                    time.sleep(0.2)  # a hand's pause before the next key
                    return
                time.sleep(0.05)
            self.key("Tab", 0)
        raise AssertionError(f"the keyboard never reached {name} (went to: {self.focus_lines()})")

    def close(self):
        self.proc.send_signal(signal.SIGTERM)  # as a window closed: the game saves, then quits
        assert self.proc.wait(timeout=30) == 0


def check_first_evolution(data):
    state = read_save(data)
    assert state["catName"] == "Mochi", state["catName"]
    assert state["didFinishTutorial"], "the story is over"
    assert state["plantData"]["plantId"] != 1, "the seed has evolved"
    assert state["waterData"]["water"] < 80, "water was poured"


def play_with_keys(binary, env):
    with tempfile.TemporaryDirectory() as data:
        window = Window(binary, data, env)
        try:
            time.sleep(1.5)  # the splash, the main scene, the letter
            window.go("Tab", "btnNext")  # the first key gives the letter's button the focus
            window.go("Return", "inputName")  # the naming page takes the focus
            window.key("Return", 0.4)  # pressed, the field takes the typing
            window.xdotool("type", "--window", window.id, "--delay", "60", "Mochi")
            time.sleep(0.3)
            window.go("Tab", "btnDone")
            window.go("Return", "btnNext")  # the praise
            window.go("Return", "btnNext")  # the thirsty plant
            window.go("Return", "btnEquip")  # the first can
            window.go("Return", "WaterPotController")
            window.key("Return", 0.6)  # the can is chosen
            window.go("Left", "body")
            window.key("Return", 0.3)  # it flies over the plant and pours
            time.sleep(15)  # the seed's heart (30 units at 0.075 s) and its evolution
        finally:
            window.close()
        check_first_evolution(data)


TAPS = ["popupFirstLetter/btnNext", "PopupTutorialNameController/inputName", "PopupTutorialNameController/btnDone",
        "popupGoodName/btnNext", "popupPlantThirsty/btnNext", "PopupWaterPotController/btnEquip",
        "WaterPotController", "PlantController/body"]


def where_to_tap(binary):
    """The window coordinates of each control, as the headless game of the same size lays them out."""
    with tempfile.TemporaryDirectory() as data:
        game = Game(binary, data)
        points = {}
        game.ok("advance 1")
        for path in TAPS:
            x, y, w, h = game.ok(f"get {path}")["screen"]
            points[path] = (round(x + w / 2), round(960 - (y + h / 2)))
            if path == "PopupTutorialNameController/inputName":
                continue
            game.ok(f"tap {path}")
            game.ok("advance 1.5")
        game.quit()
    return points


def play_with_taps(binary, env):
    points = where_to_tap(binary)
    with tempfile.TemporaryDirectory() as data:
        window = Window(binary, data, env)
        try:
            time.sleep(1.5)
            for path in TAPS:
                x, y = points[path]
                window.xdotool("mousemove", "--window", window.id, str(x), str(y), "click", "1")
                if path.endswith("inputName"):
                    time.sleep(0.4)
                    window.xdotool("type", "--window", window.id, "--delay", "60", "Mochi")
                time.sleep(1.5)  # the next page shows; the chosen can lifts; the can flies to the plant
            time.sleep(15)
        finally:
            window.close()
        check_first_evolution(data)


def main(binary):
    display = os.environ.get("MOSSLE_TEST_DISPLAY") or os.environ.get("DISPLAY")
    if not display or not shutil.which("xdotool"):
        if os.environ.get("MOSSLE_REQUIRE_DISPLAY"):
            print("no display or no xdotool to drive the window with", file=sys.stderr)
            return 1
        print("skipped: no display or no xdotool")
        return SKIP
    # Under the sanitizers, what the display's own libraries (X, D-Bus) keep until the process ends is
    # not the game's: leaks are not looked for in this run, as the window tests disable them there too.
    asan = ":".join(o for o in (os.environ.get("ASAN_OPTIONS"), "detect_leaks=0") if o)
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy", ASAN_OPTIONS=asan)
    play_with_keys(binary, env)
    play_with_taps(binary, env)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
