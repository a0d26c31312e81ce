#!/usr/bin/env python3
"""Plays bees and acorns on the real binary through the automation protocol, as a player would: a bee
summoned by the starting hive bee is caught and its reward reaches the player; the acorn bee is caught as
it crosses the window, its acorn hatches in the first slot, and opened a day later it pays its reward and
empties the slot."""
import sys
import tempfile

from support.game import Game


def mission_progress(state, mission_type):
    """The progress of the day's missions of a type, or None when the day has none of it."""
    found = [m["currentValue"] for m in state["missionData"]["missions"] if m["type"] == mission_type]
    return sum(found) if found else None


def counted(before, after, mission_type):
    was, now = mission_progress(before, mission_type), mission_progress(after, mission_type)
    return was is None or now == was + 1


CATCH_BEE, OPEN_ACORN = 4, 3
HATCHING, EMPTY = 2, 0


def catch_a_bee(game):
    # Pour a little first, so that a reward of water has room in the tank.
    game.ok("down 2.05 -0.6")
    game.ok("move 1.3 -1.3")
    game.ok("advance 1")
    game.ok("up 1.3 -1.3")
    game.ok("advance 21")  # the starting bee's first summon
    bees = [name for name in game.ok("children BeeSpawnerController")["children"]
            if name.startswith("Bee") and name[3:].isdigit()]
    assert bees, "a summoned bee hovers over the sill"
    before = game.state()
    game.ok(f"tap BeeSpawnerController/{bees[0]}/body")
    game.ok("advance 3")  # the tumble, then the reward's flight to the top bar
    after = game.state()
    assert len(after["beeDatas"]["beeSummonedDatas"]) == len(before["beeDatas"]["beeSummonedDatas"]) - 1
    assert counted(before, after, CATCH_BEE), "the catch counts for the day's missions"
    gained = (after["bean"] > before["bean"], after["waterData"]["water"] > before["waterData"]["water"],
              after["plantData"]["heart"] != before["plantData"]["heart"] or
              after["plantData"]["plantId"] != before["plantData"]["plantId"])
    assert any(gained), "the bee's bonus reached the player"
    shown = game.ok("get MainUIController/txtBean")["text"], game.ok("get MainUIController/txtWater")["text"]
    assert shown[0] == str(after["bean"]), shown
    assert shown[1].startswith(f"{after['waterData']['water']}/"), shown


def catch_the_acorn_bee(game):
    for _ in range(30):
        if "BeeWithOak" in game.ok("children BeeSpawnerController")["children"]:
            break
        game.ok("advance 5")
    else:
        raise AssertionError("the acorn bee never came")
    game.ok("tap BeeSpawnerController/BeeWithOak/body")
    game.ok("advance 2")  # the tumble, then the detail popup
    assert game.ok("get PopupAcornDetailController")["visible"], "the caught acorn opens in its detail"
    assert game.ok("get PopupAcornDetailController/hatchingInProgressContainer")["visible"]
    assert game.ok("get PopupAcornDetailController/txtCountdown")["text"], "its countdown shows"
    assert game.state()["acornStoreData"]["slot1"]["status"] == HATCHING


def open_the_acorn_a_day_later(game):
    game.ok("back")
    game.ok("advance 1")
    assert not game.ok("get PopupAcornDetailController")["visible"]
    game.ok("clock unbiased +86400")
    game.ok("advance 2")
    game.ok("tap MainUIController/AcornController1")
    game.ok("advance 1")
    assert game.ok("get PopupAcornDetailController/hatchedContainer")["visible"], "hatched after a day"
    before = game.state()
    game.ok("tap PopupAcornDetailController/hatchedContainer/btnOpen")
    game.ok("advance 2")
    after = game.state()
    assert after["acornStoreData"]["slot1"]["status"] == EMPTY
    assert counted(before, after, OPEN_ACORN), "the opening counts for the day's missions"
    assert game.ok("get PopupRewardController")["visible"], "the reward shows"


def main(binary):
    with tempfile.TemporaryDirectory() as data:
        game = Game(binary, data, seed=11)
        game.play_tutorial()
        game.ok("advance 3")
        catch_a_bee(game)
        catch_the_acorn_bee(game)
        open_the_acorn_a_day_later(game)
        game.quit()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
