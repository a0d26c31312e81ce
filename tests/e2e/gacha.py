#!/usr/bin/env python3
"""The gacha machine on the real binary through the automation protocol: a player with 25 gold fish opens
the machine from the menu and draws a ball for 10; the gold fish go down at once and the win is already in
the collections (a pot kind, a bee or a sticker in the book's first slot); the ball rolls out and the win
shows (a sticker in the reward dialog, a pot kind or a bee in the random oak's reward popup). The sticker
book opens from the machine and shows a won sticker."""
import sys
import tempfile

from support.game import Game, edit_save


def wins(state):
    stickers = sum(1 for slot in state["stickerDatas"] if slot["stickerId"] > 0)
    return len(state["fashionPotDatas"]["collectedFashionPots"]) + len(state["beeDatas"]["beeDatas"]) + stickers


def main(binary):
    with tempfile.TemporaryDirectory() as data:
        game = Game(binary, data)
        game.ok("advance 3")
        game.play_tutorial()
        game.quit()
        edit_save(data, lambda state: state.update(goldFish=25))

        game = Game(binary, data)
        game.ok("advance 2")
        game.ok("tap MainUIController/btnShowMenu")
        game.ok("advance 0.5")
        game.ok("tap MainUIController/btnGacha")
        game.ok("advance 0.5")
        assert game.ok("get PopupGachaController/txtTicket")["text"] == "25"
        before = game.state()
        game.ok("tap PopupGachaController/btnGetOne")
        after = game.state()
        assert after["goldFish"] == 15, after["goldFish"]
        assert wins(after) >= wins(before), "the win is in with the payment"
        game.ok("advance 1")
        assert game.ok("get PopupGachaEffectController")["visible"], "the ball rolls out"
        game.ok("advance 5")
        # A sticker shows in the reward dialog; a pot kind or a bee in the random oak's reward popup.
        shown = [name for name in ("PopupRewardController", "PopupRandomOakRewardController")
                 if game.ok(f"get {name}")["visible"]]
        assert len(shown) == 1, shown
        game.ok(f"tap {shown[0]}/btnOkay")
        game.ok("advance 0.5")
        assert game.ok("get PopupGachaController/txtTicket")["text"] == "15"

        game.ok("tap PopupGachaController/btnStickerCollection")
        game.ok("advance 0.5")
        assert game.ok("get PopupStickerCollectionController/txtPage")["text"] == "1/9"
        won_sticker = after["stickerDatas"][0]["stickerId"] > 0
        assert game.ok("get PopupStickerCollectionController/cells/cell0/imgIcon")["visible"] == won_sticker
        game.quit()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
