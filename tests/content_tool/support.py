"""What the content tool's tests share: a copy of the content to import into, the tool's runs, and
sheets made at test time (openpyxl for .xlsx, odfpy for .ods, or the XML parts written by hand where a
test needs a part no library writes, such as a formula's computed value)."""

import csv
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile
from xml.sax.saxutils import escape

TOOL = sys.argv[1] if len(sys.argv) > 1 else "build/release/mossle-content"
CONTENT = sys.argv[2] if len(sys.argv) > 2 else "content"

PLANTS = "game_information.json#plantInfos.plantInfos"
POT_RANKS = "game_information.json#randomOakInfo.potRandomOakInfo.potRandomInfos"


def main():
    unittest.main(argv=sys.argv[:1])


class ContentCase(unittest.TestCase):
    """Each test gets its own copy of the content folder, in a folder it may fill with sheets."""

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="mossle-content-test-")
        self.content = os.path.join(self.dir, "content")
        shutil.copytree(CONTENT, self.content)
        self.game_file = os.path.join(self.content, "game_information.json")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.dir, name)

    def target(self, table):
        return os.path.join(self.content, table)

    def run_tool(self, *args, env=None):
        full_env = dict(os.environ)
        full_env.pop("MOSSLE_SHEET_TOKEN", None)
        full_env.update(env or {})
        return subprocess.run([TOOL, *args], capture_output=True, text=True, env=full_env, timeout=120)

    def run_tool_measured(self, *args):
        """The run and the most memory it held, in KB (as the kernel counts it, from the fork on)."""
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            env = {k: v for k, v in os.environ.items() if k != "MOSSLE_SHEET_TOKEN"}
            process = subprocess.Popen([TOOL, *args], stdout=out, stderr=err, env=env)
            _, status, usage = os.wait4(process.pid, 0)
            process.returncode = os.waitstatus_to_exitcode(status)
            out.seek(0)
            err.seek(0)
            result = subprocess.CompletedProcess(args, process.returncode, out.read().decode(), err.read().decode())
        return result, usage.ru_maxrss

    def export(self, table, name="table.csv"):
        out = self.path(name)
        result = self.run_tool("export", self.target(table), "--to", out)
        self.assertEqual(result.returncode, 0, result.stderr)
        return read_csv(out)

    def game_text(self):
        with open(self.game_file, encoding="utf-8") as f:
            return f.read()


def read_csv(path, delimiter=","):
    with open(path, newline="", encoding="utf-8") as f:
        return [row for row in csv.reader(f, delimiter=delimiter)]


def write_csv(rows, path, delimiter=","):
    with open(path, "w", newline="", encoding="utf-8") as f:
        csv.writer(f, delimiter=delimiter).writerows(rows)


def as_cell(text):
    """A cell as an author's sheet holds it: what looks like a number is a number cell."""
    if re.fullmatch(r"-?\d+", text):
        return int(text)
    if re.fullmatch(r"-?\d+\.\d+", text):
        return float(text)
    return text if text != "" else None


def write_xlsx(rows, path, sheet):
    import openpyxl

    book = openpyxl.Workbook()
    book.active.title = "notes"
    book.active["A1"] = "a sheet before the one imported"
    page = book.create_sheet(sheet)
    for row in rows:
        page.append([as_cell(text) for text in row])
    book.save(path)


def write_ods(rows, path, sheet, repeats=False):
    """With `repeats`, as LibreOffice writes a sheet: equal neighbours as one repeated cell, and the
    rest of the sheet's million rows and thousand columns as repeated blank ones."""
    from odf.opendocument import OpenDocumentSpreadsheet
    from odf.table import Table, TableCell, TableRow
    from odf.text import P

    def make_cell(text, repeat):
        value = as_cell(text)
        extra = {"numbercolumnsrepeated": repeat} if repeat > 1 else {}
        if value is None:
            return TableCell(**extra)
        if isinstance(value, str):
            cell = TableCell(valuetype="string", **extra)
            cell.addElement(P(text=value))
        else:
            cell = TableCell(valuetype="float", value=value, **extra)
            cell.addElement(P(text=text))
        return cell

    document = OpenDocumentSpreadsheet()
    table = Table(name=sheet)
    for row in rows:
        table_row = TableRow()
        runs = []  # [text, repeat]
        for text in row:
            if repeats and runs and runs[-1][0] == text:
                runs[-1][1] += 1
            else:
                runs.append([text, 1])
        for text, repeat in runs:
            table_row.addElement(make_cell(text, repeat))
        if repeats:
            table_row.addElement(TableCell(numbercolumnsrepeated=1024 - len(row)))
        table.addElement(table_row)
    if repeats:
        blank = TableRow(numberrowsrepeated=1048576 - len(rows))
        blank.addElement(TableCell(numbercolumnsrepeated=1024))
        table.addElement(blank)
    document.spreadsheet.addElement(table)
    document.save(path)


def write_raw_xlsx(path, sheet_xml, sheet="plants", compress=zipfile.ZIP_DEFLATED):
    """An .xlsx of the fewest parts, with the worksheet's XML as given."""
    with zipfile.ZipFile(path, "w", compress) as z:
        z.writestr("[Content_Types].xml", '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
        z.writestr("xl/workbook.xml",
                   '<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
                   'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
                   f'<sheets><sheet name="{sheet}" sheetId="1" r:id="rId1"/></sheets></workbook>')
        z.writestr("xl/_rels/workbook.xml.rels",
                   '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   '<Relationship Id="rId1" Type="worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
        z.writestr("xl/worksheets/sheet1.xml", sheet_xml)


def xlsx_rows(rows):
    """The worksheet XML of rows given as lists of (xml of one cell's content and type) or plain texts."""
    out = ['<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>']
    for r, row in enumerate(rows, start=1):
        out.append(f'<row r="{r}">')
        for c, cell in enumerate(row):
            ref = f"{chr(ord('A') + c)}{r}"
            if isinstance(cell, tuple):  # (attributes, inner xml)
                out.append(f'<c r="{ref}" {cell[0]}>{cell[1]}</c>')
            elif cell != "":
                out.append(f'<c r="{ref}" t="inlineStr"><is><t>{escape(cell)}</t></is></c>')
        out.append("</row>")
    out.append("</sheetData></worksheet>")
    return "".join(out)
