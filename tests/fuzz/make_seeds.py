#!/usr/bin/env python3
"""Writes the fuzzers' seed corpus: the rows of the calculation table, the
failures, and the edge cases of reading a field. conversion_paths takes both:
a row as six field texts, one a line, and each text as one field."""
import pathlib
import struct

here = pathlib.Path(__file__).resolve().parent

texts = {
    'empty': '', 'integer': '12', 'trailing-text': '12abc', 'blanks': ' \t\u3000 7',
    'negative-fraction': '-3.5', 'plus': '+4', 'full-width': '\uff11\uff12\uff0e\uff15',
    'full-width-minus': '\uff0d\uff13', 'no-integer-part': '.5', 'no-fraction': '5.',
    'exponent': '1E-2', 'exponent-without-digits': '12e', 'hex': '0x10', 'inf': 'inf',
    'nan': 'nan', 'grouping': '1,000', 'overflow': '1e400', 'underflow': '1e-400',
    'largest': '1.7976931348623157e308', 'subnormal': '1e-310', 'tie': '9007199254740993',
    'result-line': '0.943\u3000-\u30000.943', 'long-exponent': '1e99999999999999999999',
}
rows = {
    'initial': (0, 1, 1, 0.06, 1, 1.00), 'base-100': (100, 1, 1, 0.06, 1, 1.00),
    'two-dice': (10, 2, 6, 0.06, 5, 1.00), 'no-armor': (0, 3, 4, 0.06, 0, 1.00),
    'negative-armor': (0, 1, 1, 0.06, -2, 1.00), 'fractions': (5.5, 2, 3, 0.06, 2, 1.25),
    'tie': (0, 1, 1, 0.06, 0, 0.0625), 'cleared': (0, 0, 0, 0, 0, 0),
    'negative-zero': (-0.0, -0.0, -0.0, -0.0, -0.0, -0.0),
    'division-by-zero': (0, 1, 1, 0.5, -2, 1.00), 'overflow': (1.7e308, 1.7e308, 1, 0.06, 1, 1),
    'largest': (1.7976931348623157e308, 0, 1, 0.06, 0, 1), 'subnormal': (5e-324, 0, 1, 0.06, 1, 1),
}

for name, text in texts.items():
    (here / 'seeds' / 'read_leading_number' / name).write_bytes(text.encode('utf-8'))
for name, values in rows.items():
    (here / 'seeds' / 'compute_damage_range' / name).write_bytes(struct.pack('<6d', *values))
for name, values in rows.items():
    row = '\n'.join(repr(v) for v in values)
    (here / 'seeds' / 'conversion_paths' / f'row-{name}').write_bytes(row.encode('utf-8'))
for name, text in texts.items():
    (here / 'seeds' / 'conversion_paths' / f'field-{name}').write_bytes(text.encode('utf-8'))
