#!/usr/bin/env python3
"""Zez on the real binary through the automation protocol. A save of a player who has played the first
start and collected six plants (written as a tester's save is, scrambled with the game's key) opens on the
main screen with Zez's icon; the icon's offer plays a video, and Zez flies in and waters the plant by
himself as the can does: the water goes down, the hearts rise and the day's UseWater mission counts each
unit. He pours the stock to empty and waits for it to fill again, until his ten minutes are over; then he
leaves and the offer waits ten minutes more."""
import datetime
import sys
import tempfile

from support.game import Game, edit_save

FINAL_FORMS = [10, 11, 12, 13, 14, 15]


def when(text):
    return datetime.datetime.strptime(text, "%m/%d/%Y %H:%M:%S")


def collect_six_plants(binary, data):
    game = Game(binary, data)
    game.ok("advance 3")
    game.play_tutorial()
    game.quit()

    def six_plants(state):
        state["plantData"]["plantCollectedDatas"] = [
            {"id": plant, "imageUrl": "", "harvest": 1, "didReceiveRewardForSharing": False, "isNew": False}
            for plant in FINAL_FORMS]
    edit_save(data, six_plants)


def use_water(state):
    return sum(m["currentValue"] for m in state["missionData"]["missions"] if m["type"] == 0)


def main(binary):
    with tempfile.TemporaryDirectory() as data:
        collect_six_plants(binary, data)
        game = Game(binary, data)
        game.ok("advance 2")
        assert game.ok("get MainUIController/zezButton")["visible"], "six plants collected show Zez's icon"
        assert not game.ok("get ZezController/body")["visible"], "Zez is away"
        game.ok("ads ready")
        game.ok("tap MainUIController/zezButton")
        game.ok("advance 0.5")
        assert game.ok("get PopupBeeAutoController/txtDescription")["text"].startswith("Zez is a little bee")
        before = game.state()
        game.ok("tap PopupBeeAutoController/btnWatchAd10Minute")
        game.ok("ads reward")
        game.ok("advance 0.5")
        assert not game.ok("get PopupBeeAutoController")["visible"], "the offer closes once the video rewards"
        bees = game.state()["beeDatas"]
        assert bees["zezAvailable"]
        start = when(game.ok("clock unbiased +0")["unbiased"])
        assert abs((when(bees["timeZezFinish"]) - start).total_seconds() - 600) <= 2, bees["timeZezFinish"]

        game.ok("advance 3")
        assert game.ok("get ZezController/body")["visible"], "Zez flies in"
        assert game.ok("get ZezController/body/wateringEffect")["visible"], "and pours at once"
        state = game.state()
        poured = before["waterData"]["water"] - state["waterData"]["water"]
        assert poured > 0, "water goes down"
        assert state["plantData"]["heart"] > before["plantData"]["heart"] or state["plantData"]["plantId"] != 1
        remaining = sum(m["valueTarget"] - m["currentValue"] for m in before["missionData"]["missions"] if m["type"] == 0)
        assert use_water(state) - use_water(before) == min(poured, remaining), "the day's UseWater mission counts"

        # The seed evolves, which sends him away; called back from his information popup, he pours the
        # stock to empty, shows the out-of-water sign and waits for the stock to fill again.
        game.ok("advance 20")
        assert game.state()["plantData"]["plantId"] != 1, "the seed evolved"
        if not game.ok("get ZezController/body")["visible"]:
            game.ok("tap MainUIController/zezButton")
            game.ok("advance 0.5")
            assert game.ok("get PopupBeeAutoInfoController/callZezButtonText")["text"] == "Call Zez"
            game.ok("tap PopupBeeAutoInfoController/callZezButton")
            game.ok("advance 20")
        water = game.state()["waterData"]
        assert water["water"] <= 1, water
        assert not game.ok("get ZezController/body/wateringEffect")["visible"]
        assert game.ok("get ZezController/outOfWaterEffect")["visible"]
        now = when(game.ok("clock unbiased +0")["unbiased"])
        game.ok(f"advance {(when(bees['timeZezFinish']) - now).total_seconds() - 5}")
        assert game.state()["beeDatas"]["zezAvailable"], "still his time"
        game.ok("advance 12")
        state = game.state()
        assert not state["beeDatas"]["zezAvailable"], "his time is over"
        assert not game.ok("get ZezController/body")["visible"], "he has left"
        now = when(game.ok("clock unbiased +0")["unbiased"])
        wait = (when(state["beeDatas"]["timeToShowBeeAutoPopup"]) - now).total_seconds()
        assert 580 <= wait <= 600, wait
        game.quit()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
