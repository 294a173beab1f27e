# Prints the first sheet of a workbook as openpyxl reads it, as JSON: its name, every cell with a value or a
# style, and the column widths set.
import json
import sys

import openpyxl

sheet = openpyxl.load_workbook(sys.argv[1]).active
cells = {}
for row in sheet.iter_rows():
    for cell in row:
        fill = cell.fill.fgColor.rgb if cell.fill and cell.fill.fill_type == "solid" else None
        cells[cell.coordinate] = {
            "value": cell.value,
            "format": cell.number_format,
            "bold": bool(cell.font.b),
            "size": cell.font.sz,
            "wrap": bool(cell.alignment.wrap_text),
            "fill": fill[-6:] if isinstance(fill, str) else None,
        }
widths = {letter: dim.width for letter, dim in sheet.column_dimensions.items() if dim.customWidth}
print(json.dumps({"name": sheet.title, "cells": cells, "widths": widths}))
