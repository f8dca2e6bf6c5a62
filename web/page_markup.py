#!/usr/bin/env python3
"""Writes the web page's form from form1.ui: the body's HTML into the page's
template, and the style sheet that places every control (the form's own
geometry in the wide layout, one column below it), with the shared texts
the page shows before any script runs (the Song face list and the failure
box's button, from form/texts.json).

usage: page_markup.py FORM_UI TEXTS_JSON OUT --template INDEX_HTML_IN [--fill IN OUT]...
       writes OUT.html and OUT.css; @TITLE@ and @FORM@ are filled in the
       template, and @FORM_WIDTH@, @BELOW_FORM_WIDTH@ (CSS lengths) and
       @TITLE_JSON@ (a JSON string) in each file given with --fill.
"""
import argparse
import html
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'form'))
from ui_table import FormError, fail, read_form, read_texts, reading_order, write  # noqa: E402


def css_font(font, faces):
    families = ', '.join(f'"{f}"' for f in ([font['family']] + [f for f in faces if f != font['family']]))
    style = ' italic' if font['italic'] else ''
    decoration = ' '.join(k for k, on in (('underline', font['underline']), ('line-through', font['strikeout'])) if on)
    rule = f'font:{style} {font["weight"]} {font["pointSize"]}pt {families}, serif;'
    return rule + (f' text-decoration: {decoration};' if decoration else '')


def page(form, texts):
    """The page's body and the style sheet that places every control: the
    form's own geometry from its width up, one column below it."""
    x, y, w, h = form['geometry']
    css = ['/* Written by form/ui_table.py from form1.ui. Edit the form, not this file. */']
    wide = [f'@media (min-width: {w}px) {{', f'#{form["name"]} {{ width: {w}px; height: {h}px; }}']
    body = [f'<h1 id="title">{html.escape(form["windowTitle"])}</h1>', f'<div id="{form["name"]}">',
            '<img id="picture" src="figure.svg?v=@VERSION@" alt="">']
    # Later in the form lies higher; the document follows the reading order.
    layers = {c['name']: layer for layer, c in enumerate(form['controls'], 1)}
    for c in form['controls']:
        x, y, w, h = c['geometry']
        wide.append(f'#{c["name"]} {{ left: {x}px; top: {y}px; width: {w}px; height: {h}px; '
                    f'z-index: {layers[c["name"]]}; }}')
        if c.get('font'):
            css.append(f'#{c["name"]} {{ {css_font(c["font"], [texts["songFace"], *texts["songFaceFallbacks"]])} }}')
    css += wide + ['}']
    for c in reading_order(form):
        attrs = f'id="{c["name"]}"'
        if c['tabIndex'] == 0:
            attrs += ' autofocus'  # the window opens with the focus here
        text = html.escape(c.get('text', ''))
        if c['class'] == 'QLabel':
            opaque = ' class="opaque"' if c.get('autoFillBackground') else ''
            if c.get('buddy'):
                body.append(f'<label {attrs} for="{c["buddy"]}"{opaque}>{text}</label>')
            else:
                body.append(f'<div {attrs}{opaque}>{text}</div>')
        elif c['class'] == 'QLineEdit':
            disabled = '' if c.get('enabled', True) else ' disabled'
            # Named by the label that points at it.
            body.append(f'<input {attrs} type="text" value="{text}" autocomplete="off" spellcheck="false"{disabled}>')
        else:
            body.append(f'<button {attrs} type="button">{text}</button>')
    body.append('</div>')
    body += ['<div id="announcer" role="status" aria-live="polite"></div>',
             '<span id="system-text"></span>',
             '<span id="system-grey"></span>',
             '<dialog id="failure" role="alertdialog" aria-labelledby="failure-title" aria-describedby="failure-message">',
             '<form method="dialog">',
             f'<p id="failure-title">{html.escape(form["windowTitle"])}</p>',
             '<p id="failure-message"></p>',
             f'<button value="ok" autofocus>{html.escape(texts["okCaption"])}</button>',
             '</form>',
             '</dialog>']
    return '\n'.join(body), '\n'.join(css) + '\n'


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('form')
    parser.add_argument('texts')
    parser.add_argument('output')
    parser.add_argument('--template', required=True)
    parser.add_argument('--fill', nargs=2, metavar=('IN', 'OUT'), action='append', default=[])
    args = parser.parse_args()
    try:
        form = read_form(args.form)
        body, css = page(form, read_texts(args.texts))
        with open(args.template, encoding='utf-8') as f:
            template = f.read()
        if '@FORM@' not in template or '@TITLE@' not in template:
            fail(f'{args.template}: no @FORM@ or @TITLE@ to fill')
        write(args.output + '.html', template.replace('@TITLE@', html.escape(form['windowTitle'])).replace('@FORM@', body))
        write(args.output + '.css', css)
        width = form['geometry'][2]
        for source, target in args.fill:
            with open(source, encoding='utf-8') as f:
                write(target, f.read().replace('@FORM_WIDTH@', f'{width}px')
                      .replace('@BELOW_FORM_WIDTH@', f'{width - 0.02:g}px')
                      .replace('@TITLE_JSON@', json.dumps(form['windowTitle'], ensure_ascii=False)))
    except FormError as e:
        sys.exit(f'{args.form}: {e}')


if __name__ == '__main__':
    main()
