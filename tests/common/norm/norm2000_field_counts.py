"""Checks files of the 2000 formats on their own: every line closed by CR LF, the file by 0x1A, and every
record with a field count that the field tables of the format pages allow (H records lose their empty
trailing fields; P and Z records of the article file leave their last field out).
Usage: norm2000_field_counts.py positions|references|articles FILE...; prints "ok" or one line per fault."""
import sys

COUNTS = {
    'positions': {'V': set(range(10, 20)), 'N': {3}, 'I': {7, 9}, 'P': {5}, 'Z': {4, 5}, 'S': {2, 3}, 'T': {4},
                  'M': {6}, 'C': {7}},
    'references': {'V': set(range(10, 20)), 'C': {7}},
    'articles': {'V': set(range(6, 16)), 'I': {5}, 'H': set(range(2, 19)), 'T': {4}, 'P': {6, 7}, 'Z': {8, 9}},
}

faults = []
family = sys.argv[1]
for name in sys.argv[2:]:
    data = open(name, 'rb').read()
    if not data.endswith(b'\r\n\x1a'):
        faults.append(f'{name}: does not end in CR LF and 0x1A')
    lines = data[:-1].split(b'\r\n')
    if lines[-1] != b'':
        faults.append(f'{name}: last line without CR LF')
    for number, line in enumerate(lines[:-1], 1):
        if b'\r' in line or b'\n' in line:
            faults.append(f'{name}:{number}: line break inside the line')
        fields = line.split(b';')
        kind = fields[0].decode('ascii', 'replace')
        allowed = COUNTS[family].get(kind)
        if allowed is None:
            faults.append(f'{name}:{number}: unknown kind {kind}')
        elif len(fields) not in allowed:
            faults.append(f'{name}:{number}: {kind} with {len(fields)} fields')
print('\n'.join(faults) if faults else 'ok')
