#!/usr/bin/env python3
"""The daily gift on the real binary through the automation protocol: opened from the hub's menu on three
days in a row of the unbiased clock, a gift each day moves the streak to Day 1/7, 2/7 and 3/7 and pays the
day's reward; opened again the same day it gives nothing more; after a day skipped the streak starts again
at Day 1/7."""
import sys
import tempfile

from support.game import Game

BADGE = "MainUIController/btnDailyGiftAvailable"
DAY = 86400


def counters(state):
    return state["bean"] + state["goldFish"] + state["waterData"]["water"]


def open_gift(game):
    game.ok("tap MainUIController/btnShowMenu")
    game.ok("advance 0.5")
    game.ok("tap MainUIController/btnDailyGift")
    game.ok("advance 0.5")
    return game.ok("get PopupDailyGiftController/txtDay")["text"]


def pick(game):
    before = counters(game.state())
    game.ok("tap PopupDailyGiftController/btnReceive0")
    assert counters(game.state()) > before, "the reward is paid at once"
    game.ok("advance 0.6")
    game.ok("tap PopupRewardController/btnOkay")
    game.ok("advance 1")
    assert not game.ok("get PopupDailyGiftController")["visible"], "with no video ready the popup closes"


def next_day(game, days=1):
    game.ok(f"clock unbiased +{days * DAY}")
    game.ok("advance 2")


def main(binary):
    with tempfile.TemporaryDirectory() as data:
        game = Game(binary, data)
        game.ok("advance 3")
        game.play_tutorial()
        game.ok("ads notready")
        game.ok("advance 11")
        assert game.ok(f"get {BADGE}")["visible"], "the badge says the first gift waits"
        for day in (1, 2, 3):
            assert open_gift(game) == f"Day {day}/7", day
            pick(game)
            assert game.state()["dailyGiftData"]["dayIndex"] == day - 1
            assert not game.ok(f"get {BADGE}")["visible"], "today's gift is taken"
            if day == 1:
                open_gift(game)
                assert game.ok("get PopupDailyGiftController/txtReceivedReward")["visible"], "nothing more today"
                game.ok("back")
                game.ok("advance 0.5")
            next_day(game)

        next_day(game)  # a day skipped: four days after the third gift's
        assert open_gift(game) == "Day 1/7", "the streak starts again"
        pick(game)
        game.quit()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
