"""Sheets that must be refused: each names what is wrong (its cell where it has one) and leaves the
content file as it was."""

import os
import zipfile

from support import (ContentCase, PLANTS, main, write_csv, write_ods, write_raw_xlsx, write_xlsx, xlsx_rows)

BOMB = ('<?xml version="1.0"?><!DOCTYPE lolz [<!ENTITY lol "lol">'
        + "".join(f'<!ENTITY lol{i} "{("&lol" + (str(i - 1) if i > 1 else "") + ";") * 10}">' for i in range(1, 10))
        + ']><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
        '<row r="1"><c r="A1" t="inlineStr"><is><t>&lol9;</t></is></c></row></sheetData></worksheet>')


class BadSheets(ContentCase):
    def setUp(self):
        super().setUp()
        self.rows = self.export(PLANTS)
        self.header = self.rows[0]

    def column(self, field):
        return chr(ord("A") + self.header.index(field))

    def edited(self, row, field, text):
        rows = [list(r) for r in self.rows]
        rows[row][self.header.index(field)] = text
        return rows

    def csv(self, rows, name="sheet.csv"):
        write_csv(rows, self.path(name))
        return self.path(name)

    def truncated_xlsx(self):
        write_xlsx(self.rows, self.path("whole.xlsx"), "plants")
        with open(self.path("whole.xlsx"), "rb") as f:
            data = f.read()
        with open(self.path("cut.xlsx"), "wb") as f:
            f.write(data[: len(data) // 2])
        return self.path("cut.xlsx")

    def deep_ods(self):
        write_ods(self.rows[:3], self.path("deep.ods"), "plants")
        with zipfile.ZipFile(self.path("deep.ods")) as z:
            parts = {name: z.read(name) for name in z.namelist()}
        nested = b"<text:span>" * 100000 + b"x" + b"</text:span>" * 100000
        parts["content.xml"] = parts["content.xml"].replace(b"<text:p>Seed</text:p>", b"<text:p>" + nested + b"</text:p>", 1)
        with zipfile.ZipFile(self.path("deep.ods"), "w", zipfile.ZIP_DEFLATED) as z:
            for name, data in parts.items():
                z.writestr(name, data)
        return self.path("deep.ods")

    def huge_csv(self):
        path = self.path("huge.csv")
        with open(path, "wb") as f:
            f.truncate(100 << 20)
        return path

    def huge_xlsx_entry(self):
        # 100 MB of sheet XML that packs into a small archive: its size alone refuses it. Written in
        # pieces, so this process never holds it either (the tool's memory is measured below).
        path = self.path("huge.xlsx")
        write_raw_xlsx(path, "", sheet="plants")
        with zipfile.ZipFile(path) as z:
            parts = {name: z.read(name) for name in z.namelist() if not name.endswith("sheet1.xml")}
        head, tail = xlsx_rows(self.rows[:2]).split("<sheetData>")
        with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
            for name, data in parts.items():
                z.writestr(name, data)
            with z.open("xl/worksheets/sheet1.xml", "w", force_zip64=True) as entry:
                entry.write((head + "<sheetData>").encode())
                for _ in range(100):
                    entry.write(b" " * (1 << 20))
                entry.write(tail.encode())
        return path

    def formula_without_value(self):
        rows = [list(r) for r in self.rows]
        rows[2][self.header.index("previousId")] = ("", "<f>B2</f>")
        write_raw_xlsx(self.path("formula.xlsx"), xlsx_rows(rows))
        return self.path("formula.xlsx")

    def test_each_bad_sheet_is_refused_with_its_cell_and_nothing_written(self):
        E = self.column("previousId")
        cases = [  # name, source maker, extra arguments, what the message must say
            ("text in a number column", lambda: self.csv(self.edited(3, "previousId", "12x")), [],
             f'plants!{E}4: "12x" is not a whole number'),
            ("duplicate key", lambda: self.csv(self.edited(3, "id", "2")), [],
             "plants!B4: the key 2 is used twice (also in row 3)"),
            ("missing key", lambda: self.csv(self.edited(3, "id", "")), [], "plants!B4: no key (id)"),
            ("unknown column", lambda: self.csv([["price" if h == "noteTerm" else h for h in self.header]] + self.rows[1:]),
             [], f'plants!{self.column("noteTerm")}1: unknown column "price"'),
            ("unknown enumeration member", lambda: self.csv(self.edited(2, "rarity", "Shiny")), [],
             f'plants!{self.column("rarity")}3: "Shiny" is not one of'),
            ("a list item of the wrong kind", lambda: self.csv(self.edited(2, "waterPots", "Grass;Juice")), [],
             f'plants!{self.column("waterPots")}3: item 2: "Juice" is not one of'),
            ("reference to no plant", lambda: self.csv(self.edited(3, "previousId", "99")), [],
             f"plants!{E}4: no plant with id 99"),
            ("range outside the sheet", lambda: self.csv(self.rows), ["--range", "A200:M240"],
             "plants!A200:M240: the range lies outside the sheet, which holds A1:M30"),
            ("empty sheet", lambda: self.csv([]), [], "plants: the sheet is empty"),
            ("no such sheet", lambda: (write_xlsx(self.rows, self.path("s.xlsx"), "forms"), self.path("s.xlsx"))[1], [],
             'no sheet named "plants" (the file has: notes, forms)'),
            ("truncated zip", self.truncated_xlsx, [], "not a readable zip archive"),
            ("entity expansion", lambda: (write_raw_xlsx(self.path("bomb.xlsx"), BOMB), self.path("bomb.xlsx"))[1], [],
             "holds a DOCTYPE, which no spreadsheet needs: refused"),
            ("deep nesting", self.deep_ods, [], "content.xml: nested deeper than 64 levels: refused"),
            ("100 MB file", self.huge_csv, [], "larger than 32 MB, refused"),
            ("100 MB archive entry", self.huge_xlsx_entry, [], "xl/worksheets/sheet1.xml: larger than 32 MB, refused"),
            ("formula never computed", self.formula_without_value, [], f"plants!{E}3: a formula with no computed value"),
        ]
        before = self.game_text()
        files = sorted(os.listdir(self.content))
        _, small = self.run_tool_measured("import", self.csv(self.rows[:3], "small.csv"), "--sheet", "plants",
                                          "--key", "id", "--into", self.target(PLANTS))
        for name, make, extra, expected in cases:
            with self.subTest(name):
                source = make()
                result, memory = self.run_tool_measured("import", source, "--sheet", "plants", "--key", "id", *extra,
                                                        "--into", self.target(PLANTS))
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn(expected, result.stderr)
                self.assertEqual(self.game_text(), before)
                self.assertEqual(sorted(os.listdir(self.content)), files, "no file left behind")
                # Refused before being read: a run holds about what a small import holds, far below the
                # 100 MB of the large files.
                self.assertLess(memory, small + 40 * 1024)

    def test_every_problem_of_a_sheet_is_listed_at_once(self):
        rows = self.edited(3, "previousId", "12x")
        rows[5][self.header.index("rarity")] = "Shiny"
        result = self.run_tool("import", self.csv(rows), "--sheet", "plants", "--key", "id", "--into", self.target(PLANTS))
        self.assertIn("2 problems: nothing was written", result.stderr)


if __name__ == "__main__":
    main()
