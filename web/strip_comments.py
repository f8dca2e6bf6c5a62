#!/usr/bin/env python3
"""Copies a style sheet or a drawing without its comments and indentation:
they are for the people who edit the source, not for the browser.

usage: strip_comments.py IN OUT
"""
import re
import sys


def main(source, target):
    with open(source, encoding='utf-8') as f:
        text = f.read()
    comment = r'/\*.*?\*/' if source.endswith('.css') else r'<!--.*?-->'
    text = re.sub(comment, '', text, flags=re.S)
    lines = (line.strip() for line in text.splitlines())
    with open(target, 'w', encoding='utf-8', newline='\n') as f:
        f.write('\n'.join(line for line in lines if line) + '\n')


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
