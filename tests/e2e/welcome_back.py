#!/usr/bin/env python3
"""The welcome back on the real binary through the automation protocol: the game goes to the background,
five hours pass on the unbiased clock while the device clock shows two, and back in front one popup tells
the water refilled and the bees waiting in figures that equal the state's own changes, and names the
device clock moved back three hours. Closing it changes nothing."""
import sys
import tempfile

from support.game import Game

AT = "PopupWelcomeBackController/"


def figures(state):
    return state["waterData"]["water"], len(state["beeDatas"]["beeSummonedDatas"])


def main(binary):
    with tempfile.TemporaryDirectory() as data:
        game = Game(binary, data)
        game.ok("advance 3")
        game.play_tutorial()
        # Some water poured, so the clock has a stock to refill.
        for line in ("down 2.05 -0.6", "move 1.8 -0.9", "move 1.3 -1.3", "advance 3", "up 1.3 -1.3", "advance 2"):
            game.ok(line)
        water, bees = figures(game.state())
        game.ok("background on")
        game.ok("clock unbiased +18000")
        game.ok("clock device +7200")
        game.ok("background off")
        game.ok("advance 12")
        after_water, after_bees = figures(game.state())
        assert game.ok(f"get {AT[:-1]}")["visible"], "the welcome back is shown"
        assert after_water > water and after_bees > bees, (water, after_water, bees, after_bees)
        assert game.ok(f"get {AT}txtWater")["text"] == f"💧 Your water refilled: +{after_water - water}"
        assert game.ok(f"get {AT}txtBees")["text"] == f"🐝 Bees waiting to be caught: {after_bees - bees}"
        assert game.ok(f"get {AT}txtClock")["text"] == "🕰️ Your clock moved back 3 hours: timers kept their place."
        game.ok(f"tap {AT}btnOk")
        game.ok("advance 1")
        assert not game.ok(f"get {AT[:-1]}")["visible"]
        assert figures(game.state()) == (after_water, after_bees), "it only tells"
        game.quit()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
