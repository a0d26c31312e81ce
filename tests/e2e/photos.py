#!/usr/bin/env python3
"""A photo of the cat taken on the real binary through the automation protocol: the file is a JPEG of the
framed region's size in the game's photo folder, the preview's close keeps it in the first album slot, and
after a restart the album still shows it there."""
import os
import struct
import sys
import tempfile

from support.game import Game

MENU = "MainUIController/btnShowMenu"


def jpeg_size(data):
    """Width and height from the first start-of-frame marker of a JPEG."""
    assert data[:2] == b"\xff\xd8", "a JPEG file"
    at = 2
    while at < len(data):
        assert data[at] == 0xFF, "a marker"
        marker, length = data[at + 1], struct.unpack(">H", data[at + 2:at + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            height, width = struct.unpack(">HH", data[at + 5:at + 9])
            return width, height
        at += 2 + length
    raise AssertionError("no frame size in the JPEG")


def tap(game, path):
    game.ok(f"tap {path}")
    game.ok("advance 1")


def main(binary):
    with tempfile.TemporaryDirectory() as data:
        game = Game(binary, data)
        game.play_tutorial()
        tap(game, MENU)
        tap(game, "MainUIController/btnTakeScreenShot")
        frame = game.ok("get PopupTakeScreenShotController/screenShotPanel")["screen"]
        assert not game.ok("get MainUIController")["visible"], "the hub steps aside for the photo"
        tap(game, "PopupTakeScreenShotController/btnScreenShot")
        assert game.ok("get PopupAlbumRuradDetailController")["visible"], "the preview shows the photo"
        path = game.state()["ruradPhotoStorage"]["photoSlots"][0]["imageUrl"]
        assert path.endswith("/Photo/Rurad00.jpg") and os.path.isfile(path), path
        with open(path, "rb") as f:
            width, height = jpeg_size(f.read())
        # The cat photo's frame is the whole screen: the photo is as large as the frame on it.
        assert (width, height) == (round(frame[2]), round(frame[3])), (width, height, frame)
        tap(game, "PopupAlbumRuradDetailController/btnClose")  # keeps the photo
        assert game.ok("get MainUIController")["visible"]
        game.ok("save")
        game.quit()

        again = Game(binary, data)
        again.ok("advance 3")
        assert again.state()["ruradPhotoStorage"]["photoSlots"][0]["imageUrl"] == path
        tap(again, MENU)
        tap(again, "MainUIController/btnAlbum")
        tap(again, "PopupAlbumController/btnAlbumRurad")
        assert again.ok("get PopupAlbumRuradController/cell0/hasPhotoContainer")["visible"]
        assert again.ok("get PopupAlbumRuradController/cell1/dontHavePhotoContainer")["visible"]
        again.quit()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
