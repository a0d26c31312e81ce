"""A table exported and imported back leaves the content file byte for byte as it was, from every kind
of source; a change touches only its own lines, and rows the sheet does not hold are kept."""

import json

from support import (ContentCase, PLANTS, POT_RANKS, main, read_csv, write_csv, write_ods, write_raw_xlsx,
                     write_xlsx, xlsx_rows)

TABLES = [  # table, key: plain values, lists a;b;c, none, enumerations, records written as JSON
    (PLANTS, "id"),
    (POT_RANKS, "rarity"),
    ("game_information.json#randomOakInfo.beeRandomOakInfo.beeRandomInfo", "rarity"),
    ("game_information.json#acornInfos.acornInfos", "acornType"),
    ("game_information.json#waterInfo.waterRefillInfos", "refillTime"),
]


class RoundTrip(ContentCase):
    def test_every_source_kind_gives_back_the_same_bytes(self):
        before = self.game_text()
        writers = {
            "csv": lambda rows, path, sheet: write_csv(rows, path),
            "tsv": lambda rows, path, sheet: write_csv(rows, path, "\t"),
            "xlsx": write_xlsx,
            "ods": write_ods,
            "ods with repeats": lambda rows, path, sheet: write_ods(rows, path, sheet, repeats=True),
        }
        for table, key in TABLES:
            rows = self.export(table)
            for kind, write in writers.items():
                with self.subTest(table=table, kind=kind):
                    source = self.path("sheet." + kind.split()[0])
                    write(rows, source, "balance")
                    result = self.run_tool("import", source, "--sheet", "balance", "--key", key,
                                           "--into", self.target(table))
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertIn(f"0 added, 0 changed, 0 removed, {len(rows) - 1} unchanged", result.stdout)
                    self.assertEqual(self.game_text(), before)

    def test_a_change_is_written_once_and_a_second_import_changes_nothing(self):
        rows = self.export(POT_RANKS)
        header = rows[0]
        rows[2][header.index("weightFish")] = "16"       # rank A
        rows[3][header.index("garbageType")] = "Leaf"    # rank B: a list of one
        write_xlsx(rows, self.path("ranks.xlsx"), "ranks")
        args = ["import", self.path("ranks.xlsx"), "--sheet", "ranks", "--key", "rarity", "--into", self.target(POT_RANKS)]

        before = self.game_text()
        dry = self.run_tool(*args, "--dry-run")
        self.assertEqual(dry.returncode, 0, dry.stderr)
        self.assertIn("0 added, 2 changed, 0 removed, 3 unchanged", dry.stdout)
        self.assertIn('-          "weightFish": 15,\n+          "weightFish": 16,', dry.stdout)
        self.assertEqual(self.game_text(), before, "a dry run writes nothing")

        self.assertEqual(self.run_tool(*args).returncode, 0)
        after = self.game_text()
        self.assertEqual(len(before.splitlines()) - len(after.splitlines()), 1)  # "Caterpillar" went
        ranks = json.loads(after)["randomOakInfo"]["potRandomOakInfo"]["potRandomInfos"]
        self.assertEqual(ranks[1]["weightFish"], 16)
        self.assertEqual(ranks[2]["garbageType"], ["Leaf"])

        again = self.run_tool(*args)
        self.assertIn("0 added, 0 changed, 0 removed, 5 unchanged", again.stdout)
        self.assertEqual(self.game_text(), after)

    def test_rows_the_sheet_lacks_are_kept_unless_replaced(self):
        rows = self.export(PLANTS)
        header = rows[0]
        first_two = [header] + rows[1:3]  # the seed and the sprout only
        write_csv(first_two, self.path("few.csv"))
        args = ["import", self.path("few.csv"), "--sheet", "plants", "--key", "id", "--into", self.target(PLANTS)]
        before = self.game_text()
        kept = self.run_tool(*args)
        self.assertEqual(kept.returncode, 0, kept.stderr)
        self.assertEqual(self.game_text(), before)
        # Replacing with the two would leave forms that grow from removed ones: refused, with the reason.
        replaced = self.run_tool(*args, "--replace")
        self.assertEqual(replaced.returncode, 1)
        self.assertIn("plants!K2 (nextEvolutionForms[1]): no plant with id 3", replaced.stderr)
        self.assertEqual(self.game_text(), before)

    def test_a_formula_gives_its_computed_value_and_is_never_evaluated(self):
        rows = self.export(POT_RANKS)
        header = rows[0]
        cells = [list(row) for row in rows]
        column = header.index("weightFish")
        # The formula would give 2; the value the sheet computed and stored is 17, and 17 is what counts.
        cells[2][column] = ("", "<f>1+1</f><v>17</v>")
        write_raw_xlsx(self.path("formula.xlsx"), xlsx_rows(cells), sheet="ranks")
        result = self.run_tool("import", self.path("formula.xlsx"), "--sheet", "ranks", "--key", "rarity",
                               "--into", self.target(POT_RANKS))
        self.assertEqual(result.returncode, 0, result.stderr)
        ranks = json.loads(self.game_text())["randomOakInfo"]["potRandomOakInfo"]["potRandomInfos"]
        self.assertEqual(ranks[1]["weightFish"], 17)

    def test_a_range_picks_the_table_out_of_a_larger_sheet(self):
        rows = self.export(POT_RANKS)
        # Notes above and to the left of the table, as authors keep them.
        sheet = [["balance of the oak ranks", ""]] + [["note"] + row for row in rows] + [["", "", "total"]]
        write_ods(sheet, self.path("ranks.ods"), "ranks")
        last = chr(ord("A") + len(rows[0]))
        result = self.run_tool("import", self.path("ranks.ods"), "--sheet", "ranks", "--key", "rarity",
                               "--range", f"B2:{last}{len(rows) + 1}", "--into", self.target(POT_RANKS))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("5 unchanged", result.stdout)


if __name__ == "__main__":
    main()
