#!/usr/bin/env python3
"""The first start played on the real binary through the automation protocol: the letter, naming the cat,
the thirsty plant, the first watering can and the first watering. A game left in the middle of the story
tells it again at the next start, keeping the name and the can."""
import sys
import tempfile

from support.game import Game

CAN = (2.05, -0.6)
FINGER_UNDER_PLANT = (1.3, -1.3)  # the can is held 1.6 above the finger


def visible(game, path):
    return game.ok(f"get {path}")["visible"]


def tap(game, path):
    assert visible(game, path), path
    game.ok(f"tap {path}")
    game.ok("advance 1")


def to_the_cans(game, name):
    game.ok("advance 1")
    assert visible(game, "popupFirstLetter")
    game.ok("back")  # the back key does nothing in the story
    game.ok("advance 1")
    tap(game, "popupFirstLetter/btnNext")
    tap(game, "PopupTutorialNameController/inputName")
    if name:
        game.ok(f"text {name}")
    tap(game, "PopupTutorialNameController/btnDone")
    tap(game, "popupGoodName/btnNext")
    tap(game, "popupPlantThirsty/btnNext")
    assert visible(game, "PopupWaterPotController") and visible(game, "popupEquipPot")


def main(binary):
    with tempfile.TemporaryDirectory() as data:
        game = Game(binary, data)
        game.ok("advance 1")
        assert game.state()["potDatas"]["curremtPotId"] == 0, "no can before the story gives one"
        to_the_cans(game, "Mochi")
        assert game.state()["catName"] == "Mochi"
        assert not visible(game, "PopupWaterPotController/btnClose"), "the first can must be chosen"
        tap(game, "PopupWaterPotController/btnEquip")
        assert game.state()["potDatas"]["curremtPotId"] == 1
        assert visible(game, "popupDragToWaterring")
        game.quit()  # left before the first watering

        game = Game(binary, data)
        game.ok("advance 1")
        state = game.state()
        assert (state["catName"], state["potDatas"]["curremtPotId"], state["didFinishTutorial"]) == ("Mochi", 1, False)
        to_the_cans(game, "")  # the field offers the name given before
        assert game.state()["catName"] == "Mochi"
        tap(game, "PopupWaterPotController/btnEquip")
        water = game.state()["waterData"]["water"]
        game.ok(f"down {CAN[0]} {CAN[1]}")
        game.ok("move 1.8 -0.9")
        game.ok(f"move {FINGER_UNDER_PLANT[0]} {FINGER_UNDER_PLANT[1]}")
        game.ok("advance 1.5")
        assert not visible(game, "popupDragToWaterring")
        state = game.state()
        assert state["didFinishTutorial"] and state["waterData"]["water"] < water and state["plantData"]["heart"] > 0
        game.ok(f"up {FINGER_UNDER_PLANT[0]} {FINGER_UNDER_PLANT[1]}")
        game.quit()

        game = Game(binary, data)
        game.ok("advance 2")
        assert not visible(game, "popupFirstLetter"), "a finished story never shows again"
        game.quit()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
