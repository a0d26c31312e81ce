#!/usr/bin/env python3
"""Plays the core loop on the real binary through the automation protocol: a new game, its first watering
can equipped, drags the can over the plant and holds it there; the water
goes down, the hearts rise, the seed evolves and, with the stock poured, becomes a final form of the Grass
family that joins the collection; the can glides back when let go."""
import json
import os
import sys
import tempfile

from support.game import Game

CAN = (2.05, -0.6)
CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "game_information.json")
with open(CONTENT, encoding="utf-8") as content:
    FORMS = {form["id"]: form for form in json.load(content)["plantInfos"]["plantInfos"]}
FINGER_UNDER_PLANT = (1.3, -1.3)  # the can is held 1.6 above the finger


def main(binary):
    with tempfile.TemporaryDirectory() as data:
        game = Game(binary, data)
        game.play_tutorial()
        game.ok("advance 3")
        assert game.ok("state")["state"]["potDatas"]["curremtPotId"] == 1, "a new game waters with the first can"
        assert game.ok("get WaterPotController/imgIcon")["visible"], "the can in use is on the sill"
        water = game.ok("state")["state"]["waterData"]["water"]
        assert water >= 60, water

        game.ok(f"down {CAN[0]} {CAN[1]}")
        game.ok("move 1.8 -0.9")
        game.ok(f"move {FINGER_UNDER_PLANT[0]} {FINGER_UNDER_PLANT[1]}")
        game.ok("advance 1.5")
        assert game.ok("get WaterPotController/wateringEffect")["visible"], "the stream pours"
        state = game.ok("state")["state"]
        assert state["waterData"]["water"] < water, "water goes down"
        assert state["plantData"]["heart"] > 0, "hearts rise"
        assert game.ok("get MainUIController/txtWater")["text"] == f"{state['waterData']['water']}/{water}"

        game.ok("advance 3")  # 30 units make the seed's heart: it evolves
        state = game.ok("state")["state"]
        assert state["plantData"]["plantId"] != 1, state["plantData"]

        game.ok("advance 5")  # the rest of the stock: about seventy units bring a final form
        state = game.ok("state")["state"]
        plant = state["plantData"]
        form = FORMS[plant["plantId"]]
        assert not form.get("nextEvolutionForms"), f"a final form is reached: {form['id']}"
        assert "Grass" in form["waterPots"], "of the Grass family, the can in use"
        assert plant["plantId"] in [entry["id"] for entry in plant["plantCollectedDatas"]], "it joins the collection"

        game.ok(f"up {FINGER_UNDER_PLANT[0]} {FINGER_UNDER_PLANT[1]}")
        game.ok("advance 0.5")
        assert not game.ok("get WaterPotController/wateringEffect")["visible"]
        at = game.ok("get WaterPotController")["world"]
        assert abs(at[0] - CAN[0]) < 1e-3 and abs(at[1] - CAN[1]) < 1e-3, at
        left = game.ok("state")["state"]["waterData"]["water"]
        game.ok("advance 2")
        assert game.ok("state")["state"]["waterData"]["water"] == left, "nothing pours once the can is back"
        game.quit()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
