"""Prints a DBF table as JSON, read by python3-dbfread: the peer reader of the table-layer tests.

Usage: dbfread_dump.py TABLE [ENCODING]
Output: {"version": int, "fields": [[name, type, length, decimals], ...], "records": [[value, ...], ...]}
with the records that are not marked deleted, values in field order: text, numbers, "YYYYMMDD" for dates
(and the date part of date-times), true/false, or null.
"""
import codecs
import datetime
import decimal
import json
import sys

import dbfread


def plain(value):
    if isinstance(value, datetime.datetime):
        return value.strftime('%Y%m%d')
    if isinstance(value, datetime.date):
        return value.strftime('%Y%m%d')
    if isinstance(value, decimal.Decimal):
        return float(value)
    if isinstance(value, bytes):
        return None
    return value


# Bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 control of the same
# number, as Windows and the table layer decode them.
codecs.register_error('c1', lambda e: (chr(e.object[e.start]), e.start + 1))


def main():
    path = sys.argv[1]
    encoding = sys.argv[2] if len(sys.argv) > 2 else 'cp1252'
    table = dbfread.DBF(path, encoding=encoding, recfactory=lambda items: [plain(v) for _, v in items],
                        char_decode_errors='c1')
    out = {
        'version': table.header.dbversion,
        'fields': [[f.name, f.type, f.length, f.decimal_count] for f in table.fields],
        'records': list(table),
    }
    json.dump(out, sys.stdout, ensure_ascii=False)


main()
