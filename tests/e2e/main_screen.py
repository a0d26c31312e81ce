#!/usr/bin/env python3
"""Drives the main screen of the real binary through the automation protocol: the water counter of a new
game, the sky that turns to night when the unbiased clock crosses 18:00, and a question raised by a tap."""
import datetime
import sys
import tempfile

from support.game import Game


def seconds_until(game, hour, minute, second):
    """Seconds from the game's unbiased now to the next time it shows hour:minute:second."""
    now = datetime.datetime.strptime(game.ok("clock unbiased +0")["unbiased"], "%m/%d/%Y %H:%M:%S")
    target = now.replace(hour=hour, minute=minute, second=second, microsecond=0)
    if target <= now:
        target += datetime.timedelta(days=1)
    return int((target - now).total_seconds())


def main(binary):
    with tempfile.TemporaryDirectory() as data:
        game = Game(binary, data)
        game.play_tutorial()
        game.ok("advance 3")

        # A new game's stock is full: "N/N" of the first water level.
        state = game.ok("state")["state"]
        water = game.ok("get MainUIController/txtWater")
        stock = state["waterData"]["water"]
        assert water["visible"] and water["text"] == f"{stock}/{stock}", (water, stock)
        assert game.ok("get MainUIController/txtWaterCountdown")["text"] == ""

        # Twenty seconds before 18:00 it is day (the hub's clock check comes every 10 s); within ten
        # seconds after 18:00 the night sky has come.
        game.ok(f"clock unbiased +{seconds_until(game, 17, 59, 40)}")
        game.ok("advance 11")
        assert game.ok("get sun")["visible"], "day before 18:00"
        game.ok("advance 19.7")  # to 18:00, then at most 10 s to the next check and 0.5 s of cross-fade
        assert game.ok("get moon")["visible"] and not game.ok("get sun")["visible"], "night after 18:00"

        # A locked acorn slot asks to be bought.
        game.ok("tap MainUIController/AcornController2")
        game.ok("advance 1")
        message = game.ok("get PopupNoticeController/_message")
        assert message["visible"] and message["text"] == "Unlock this slot?", message
        game.ok("back")
        game.ok("advance 1")
        assert not game.ok("get PopupNoticeController/_message")["visible"]
        game.quit()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
