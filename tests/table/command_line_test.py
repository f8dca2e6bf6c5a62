"""The table program as a map designer runs it: the rosters in this folder
give the bytes beside them (the same file on Linux, under wine and on the
page), the rule book's rows give the window's result lines, a file asked
for with -o appears whole or not at all, and the exit status tells a short
row from unreadable input.

usage: command_line_test.py [--wine] PROGRAM"""
import json
import os
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, '..'))
from checks import check, finish  # noqa: E402

args = sys.argv[1:]
runner = []
if args[0] == '--wine':
    runner = ['wine']
    args = args[1:]
program = args[0]


def run(*arguments, stdin=b''):
    done = subprocess.run(runner + [program, *arguments], input=stdin, capture_output=True, timeout=120)
    return done.returncode, done.stdout, done.stderr.decode('utf-8', 'replace')


def read(name):
    with open(os.path.join(here, name), 'rb') as f:
        return f.read()


# The rosters, from a file and from standard input.
for roster, expected, status in (('roster.csv', 'roster.expected.csv', 1), ('roster.tsv', 'roster.expected.tsv', 0)):
    want = read(expected)
    code, out, err = run(os.path.join(here, roster))
    check(out == want, f'{roster}: the output differs from {expected}')
    check(code == status, f'{roster}: exit {code}, expected {status} ({err.strip()})')
    code, out, _ = run(stdin=read(roster))
    check(out == want, f'{roster} on standard input: the output differs from {expected}')

# The rule book's rows under a header: each row's 总结伤害 is the window's line.
book = [(r['texts'], r['lowest'], r['highest']) for r in json.loads(read('../rows.json'))['rows']]
lines = ['基础伤害,伤害股子数量,伤害股子面数,护甲减少伤害因子,护甲值,伤害类型百分比']
lines += [','.join(texts) for texts, _, _ in book]
code, out, err = run(stdin=('\n'.join(lines) + '\n').encode())
table = [line.split(',') for line in out.decode().splitlines()]
column = table[0].index('总结伤害') if table and '总结伤害' in table[0] else None
check(code == 0 and column is not None and len(table) == len(book) + 1,
      f'rule book: exit {code}, {len(table)} lines, header {table[:1]} ({err.strip()})')
if column is not None:
    for (texts, lowest, highest), row in zip(book, table[1:]):
        check(row[column] == f'{lowest}\u3000-\u3000{highest}', f'rule book {texts}: 总结伤害 {row[column]!r}')

with tempfile.TemporaryDirectory() as folder:
    target = os.path.join(folder, '结果.csv')
    code, out, err = run('-o', target, os.path.join(here, 'roster.tsv'))
    with open(target, 'rb') as f:
        written = f.read()
    check(code == 0 and out == b'' and written == read('roster.expected.tsv'), f'-o: exit {code}, {err.strip()}')

    # Unreadable input leaves the file that was there, and nothing beside it.
    for name, stdin, message in (('unterminated quote', b'1,2,3,4,5,6\n7,"8\n', '第 2 行：引号没有结束'),
                                 ('not UTF-8', b'1,2,3,4,5,6\n\xc4\xe3\xba\xc3,1\n', '第 2 行：不是 UTF-8 文本')):
        code, out, err = run('-o', target, stdin=stdin)
        with open(target, 'rb') as f:
            kept = f.read()
        check(code == 2 and message in err, f'{name}: exit {code}, stderr {err.strip()!r}')
        check(kept == written and os.listdir(folder) == ['结果.csv'],
              f'{name}: the old file changed or a temporary stayed: {os.listdir(folder)}')

    code, _, err = run(os.path.join(folder, 'missing.csv'))
    check(code == 2 and 'missing.csv' in err, f'a missing file: exit {code}, {err.strip()!r}')
    code, _, err = run('-o', os.path.join(folder, 'no', 'such', 'folder.csv'), stdin=b'1,1,1,1,1,1\n')
    check(code == 2 and '无法写入' in err, f'an unwritable output: exit {code}, {err.strip()!r}')

code, out, _ = run('--help')
check(code == 0 and '用法' in out.decode() and 'Usage:' in out.decode(), f'--help: exit {code}')
code, out, _ = run('--version')
check(code == 0 and out.strip() == b'orvelkin-damage-table 1.00', f'--version: exit {code}, {out!r}')
for bad in (['--frobnicate'], ['-o']):
    code, out, err = run(*bad)
    check(code == 2 and out == b'' and '--help' in err, f'{bad}: exit {code}, {err.strip()!r}')

finish('the table program: rosters, rule book, output file and exit status as expected')
