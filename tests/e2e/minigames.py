#!/usr/bin/env python3
"""Plays the three mini-games on the real binary through the automation protocol, as a player would: each
is won once, its reward reaching the top bar, and lost once after its cool-down, the lose notice asking
again when no video is ready and closing the game on "No"."""
import sys
import tempfile

from support.game import Game

COUNTERS = {"bean": "txtBean", "goldFish": "txtGoldFish"}
UNIT = 10 / 2048  # world units per canvas unit


def open_game(game, n):
    game.ok("tap MainUIController/btnShowMenu")
    game.ok("advance 1")
    game.ok("tap MainUIController/btnMiniGame")
    game.ok("advance 0.5")
    game.ok(f"tap PopupMiniGameMenuController/btnMiniGame{n}")
    game.ok("advance 0.5")
    assert game.ok(f"get PopupMiniGame{n}Controller")["visible"]


def win_shown(game):
    return game.ok("get PopupMiniGameWinController")["visible"]


def collect_the_win(game, before):
    amount = int(game.ok("get PopupMiniGameWinController/txtQuantity")["text"])
    paid = game.state()
    rose = [key for key in ("bean", "goldFish") if paid[key] > before[key]]
    rose += ["water"] if paid["waterData"]["water"] > before["waterData"]["water"] else []
    assert rose, "the win is paid as it shows"
    game.ok("tap PopupMiniGameWinController/btnOk")
    game.ok("advance 3")
    after = game.state()
    for key in rose:
        if key in COUNTERS:
            assert after[key] == before[key] + amount
            assert game.ok(f"get MainUIController/{COUNTERS[key]}")["text"] == str(after[key]), "the top bar shows it"
        else:
            shown = game.ok("get MainUIController/txtWater")["text"]
            assert shown.startswith(f"{after['waterData']['water']}/"), shown
    assert not game.ok("get PopupMiniGameWinController")["visible"]


def win_food(game):
    for _ in range(40):
        if win_shown(game):
            return
        asked = game.ok("get PopupMiniGame1Controller/requireFoodImage")["sprite"]
        for i in (1, 2, 3):
            if game.ok(f"get PopupMiniGame1Controller/foodImage{i}")["sprite"] == asked and \
                    game.ok(f"get PopupMiniGame1Controller/btnFood{i}")["interactable"]:
                game.ok(f"tap PopupMiniGame1Controller/btnFood{i}")
                break
        game.ok("advance 0.5")
    assert win_shown(game), "twelve right foods win"


def win_fish(game):
    for _ in range(60 * 40):
        if win_shown(game):
            return
        if game.ok("get PopupMiniGame2Controller/btnFeed")["interactable"]:
            fish = game.ok("get PopupMiniGame2Controller/imgFishOnBar")["world"][0]
            mark = game.ok("get PopupMiniGame2Controller/fishDestination")["world"][0]
            if abs(fish - mark) < 30 * UNIT:
                game.ok("tap PopupMiniGame2Controller/btnFeed")
                continue
        game.ok("frames 1")
    assert win_shown(game), "eight hits win"


def win_grass(game):
    for _ in range(400):
        if win_shown(game):
            return
        if "imgGrassCopy" in game.ok("children PopupMiniGame3Controller/field")["children"]:
            game.ok("tap PopupMiniGame3Controller/imgGrassCopy")
        else:
            game.ok("advance 0.1")
    assert win_shown(game), "twenty tufts win"


def lose(game, n):
    played = game.state()["miniGameData"][f"countMiniGame{n}Played"]
    open_game(game, n)
    game.ok("advance 62")
    assert game.ok("get PopupNoticeController")["visible"], "time is up"
    game.ok("ads notready")
    game.ok("tap PopupNoticeController/_buttonVideo")
    game.ok("advance 0.5")
    game.ok("tap PopupNoticeController/_buttonDone")
    game.ok("advance 0.5")
    assert game.ok("get PopupNoticeController/_buttonCancel")["visible"], "the lose notice asks again"
    game.ok("tap PopupNoticeController/_buttonCancel")
    game.ok("advance 0.5")
    assert not game.ok(f"get PopupMiniGame{n}Controller")["visible"]
    assert game.state()["miniGameData"][f"countMiniGame{n}Played"] == played + 1


def main(binary):
    with tempfile.TemporaryDirectory() as data:
        game = Game(binary, data, seed=5)
        game.play_tutorial()
        game.ok("advance 3")
        for n, win in ((1, win_food), (2, win_fish), (3, win_grass)):
            before = game.state()
            open_game(game, n)
            win(game)
            collect_the_win(game, before)
            assert game.state()["miniGameData"][f"countMiniGame{n}Played"] == 1
        game.ok("clock unbiased 301")  # the cool-downs after a first play
        game.ok("advance 1")
        for n in (1, 2, 3):
            lose(game, n)
        game.quit()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
