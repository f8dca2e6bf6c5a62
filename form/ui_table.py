#!/usr/bin/env python3
"""Reads a Qt Designer form and writes it out for front ends that do not
read .ui files: a constexpr C++ table (--cpp), or the web page's HTML and its
geometry style sheet (--html TEXTS_H, with the shared texts the page shows
before any script runs: the Song face list and the failure box's button).

It understands exactly the widgets and properties this window uses and stops
on anything else, so that an edit made in Designer is never dropped silently
by one front end."""
import argparse
import html
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

KINDS = {'QLabel': 'Label', 'QLineEdit': 'TextBox', 'QPushButton': 'Button'}
# The properties each widget class may carry, beyond its geometry.
PROPERTIES = {
    'QWidget': {'geometry', 'windowTitle', 'windowIcon'},
    'QLabel': {'geometry', 'text', 'font', 'alignment', 'autoFillBackground', 'buddy'},
    'QLineEdit': {'geometry', 'text', 'accessibleName', 'enabled', 'maxLength'},
    'QPushButton': {'geometry', 'text', 'autoDefault'},
}
# Every label is drawn from its top-left corner; nothing else is built.
ALIGNMENT = 'Qt::AlignLeading|Qt::AlignLeft|Qt::AlignTop'
# Text boxes have no length limit of their own: Designer's largest value.
NO_LIMIT = 2147483647
WEIGHTS = {'Normal': 400, 'Bold': 700}


class FormError(Exception):
    pass


def fail(message):
    raise FormError(message)


def only(element, allowed, where):
    for child in element:
        if child.tag not in allowed:
            fail(f'{where}: <{child.tag}> is not understood')


def boolean(value, where):
    if value.tag != 'bool' or value.text not in ('true', 'false'):
        fail(f'{where}: expected <bool>true|false</bool>')
    return value.text == 'true'


def font(value, where):
    if value.tag != 'font':
        fail(f'{where}: expected <font>')
    only(value, {'family', 'pointsize', 'weight', 'italic', 'underline', 'strikeout'}, where)
    entry = {'family': value.findtext('family'), 'pointSize': int(value.findtext('pointsize', '0')),
            'weight': WEIGHTS.get(value.findtext('weight', 'Normal'))}
    if not entry['family'] or entry['pointSize'] <= 0 or entry['weight'] is None:
        fail(f'{where}: a font needs a family, a point size and a Normal or Bold weight')
    for flag in ('italic', 'underline', 'strikeout'):
        text = value.findtext(flag, 'false')
        if text not in ('true', 'false'):
            fail(f'{where}: {flag} is neither true nor false')
        entry[flag] = text == 'true'
    return entry


def widget(element, path):
    cls, name = element.get('class'), element.get('name')
    where = f'{path}/{name} ({cls})'
    if cls not in PROPERTIES:
        fail(f'{where}: the widget class is not understood')
    only(element, {'property', 'widget'}, where)
    props = {}
    for prop in element.findall('property'):
        key = prop.get('name')
        if key not in PROPERTIES[cls]:
            fail(f'{where}: the property {key!r} is not understood')
        if len(prop) != 1:
            fail(f'{where}: the property {key!r} has no single value')
        props[key] = prop[0]
    entry = {'name': name, 'class': cls, 'where': where}
    rect = props.get('geometry')
    if rect is None or rect.tag != 'rect':
        fail(f'{where}: no geometry')
    only(rect, {'x', 'y', 'width', 'height'}, where)
    entry['geometry'] = tuple(int(rect.findtext(k)) for k in ('x', 'y', 'width', 'height'))
    for key, value in props.items():
        if key in ('text', 'windowTitle', 'accessibleName'):
            if value.tag != 'string':
                fail(f'{where}: {key} is not a <string>')
            entry[key] = value.text or ''
        elif key == 'font':
            entry['font'] = font(value, where)
        elif key == 'alignment':
            if value.tag != 'set' or value.text != ALIGNMENT:
                fail(f'{where}: only the alignment {ALIGNMENT} is built')
        elif key == 'buddy':
            if value.tag != 'cstring':
                fail(f'{where}: buddy is not a <cstring>')
            entry['buddy'] = value.text
        elif key == 'maxLength':
            if value.tag != 'number' or int(value.text) != NO_LIMIT:
                fail(f'{where}: text boxes are built without a length limit')
        elif key in ('geometry', 'windowIcon'):
            pass  # read above; each front end ships the icon in its own format
        else:  # autoFillBackground, enabled, autoDefault
            entry[key] = boolean(value, f'{where} {key}')
    if entry.get('autoDefault'):
        fail(f'{where}: the button is never the default button')
    return entry


def read_form(path):
    """The form: its window, then its controls bottom of the stack first."""
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as e:
        fail(f'{path}: {e}')
    only(root, {'class', 'widget', 'tabstops', 'resources', 'connections'}, path)
    for empty in ('resources', 'connections'):
        if len(root.find(empty) or []):
            fail(f'{path}: <{empty}> must stay empty')
    top = root.find('widget')
    window = widget(top, '')
    if 'windowTitle' not in window:
        fail(f'{path}: the window has no title')
    controls = []
    for child in top.findall('widget'):
        control = widget(child, top.get('name'))
        if child.findall('widget'):
            fail(f'{control["where"]}: nested widgets are not understood')
        if control['class'] == 'QWidget':
            fail(f'{control["where"]}: containers are not understood')
        controls.append(control)
    names = {c['name'] for c in controls}
    tabstops = [t.text for t in root.findall('tabstops/tabstop')]
    for name in tabstops:
        if name not in names:
            fail(f'{path}: the tab stop {name!r} names no control')
    for control in controls:
        control['tabIndex'] = tabstops.index(control['name']) if control['name'] in tabstops else -1
        if control.get('buddy') and control['buddy'] not in names:
            fail(f'{control["where"]}: the buddy {control["buddy"]!r} names no control')
    window['controls'] = controls
    return window


def u16(text):
    escaped = ''.join(c if c.isprintable() and c not in '\\"' else f'\\u{ord(c):04x}' for c in text)
    return f'u"{escaped}"'


def cpp(form, source):
    out = [f'// Written by form/ui_table.py from {source}. Edit the form, not this file.',
           '#pragma once', '', '#include "form/form_table.h"', '', '#include <array>', '',
           'namespace form1_detail {', '']
    fonts = []
    for control in form['controls']:
        f = control.get('font')
        if f and f not in fonts:
            fonts.append(f)
    for i, f in enumerate(fonts):
        flags = ', '.join('true' if f[k] else 'false' for k in ('italic', 'underline', 'strikeout'))
        out.append(f'inline constexpr FontSpec font{i}{{{u16(f["family"])}, {f["pointSize"]}, {f["weight"]}, {flags}}};')
    out += ['', f'inline constexpr std::array<ControlSpec, {len(form["controls"])}> controls{{{{']
    for c in form['controls']:
        x, y, w, h = c['geometry']
        font_ref = f'&font{fonts.index(c["font"])}' if c.get('font') else 'nullptr'
        out.append(f'    {{"{c["name"]}", ControlKind::{KINDS[c["class"]]}, {u16(c.get("text", ""))}, '
                   f'{x}, {y}, {w}, {h}, {str(c.get("enabled", True)).lower()}, '
                   f'{str(c.get("autoFillBackground", False)).lower()}, {font_ref}, {c["tabIndex"]}, '
                   f'{u16(c.get("accessibleName", ""))}}},')
    x, y, w, h = form['geometry']
    out += ['}};', '', '}  // namespace form1_detail', '',
            f'inline constexpr FormSpec form1{{"{form["name"]}", {u16(form["windowTitle"])}, {w}, {h}, '
            'form1_detail::controls};', '']
    return '\n'.join(out)


def shared_texts(path):
    """The Song face list and the OK caption, as form/texts.h defines them."""
    with open(path, encoding='utf-8') as f:
        source = f.read()
    face = re.search(r'songFace = "([^"]+)";', source)
    fallbacks = re.search(r'songFaceFallbacks\{([^}]*)\};', source)
    ok = re.search(r'okCaption = "([^"]+)";', source)
    if not (face and fallbacks and ok):
        fail(f'{path}: songFace, songFaceFallbacks or okCaption not found')
    return {'faces': [face.group(1)] + re.findall(r'"([^"]+)"', fallbacks.group(1)), 'ok': ok.group(1)}


def css_font(font, faces):
    families = ', '.join(f'"{f}"' for f in ([font['family']] + [f for f in faces if f != font['family']]))
    style = ' italic' if font['italic'] else ''
    decoration = ' '.join(k for k, on in (('underline', font['underline']), ('line-through', font['strikeout'])) if on)
    rule = f'font:{style} {font["weight"]} {font["pointSize"]}pt {families}, serif;'
    return rule + (f' text-decoration: {decoration};' if decoration else '')


def reading_order(form):
    """The controls in the order a reader meets them: the Tab chain, each
    field after the label that names it, and what is outside the chain (the
    notice line, the result field) before the first control of the chain
    that lies below it."""
    controls = {c['name']: c for c in form['controls']}
    labels = {c['buddy']: c for c in form['controls'] if c.get('buddy')}
    chain = sorted((c for c in form['controls'] if c['tabIndex'] >= 0), key=lambda c: c['tabIndex'])
    place = lambda c: (c['geometry'][1], c['geometry'][0])
    outside = [c for c in form['controls'] if c['tabIndex'] < 0 and c['name'] not in
               {label['name'] for label in labels.values()}]
    order = []
    for c in chain:
        for o in sorted(outside, key=place):
            if o not in order and place(o) < place(c):
                order += [labels[o['name']], o] if o['name'] in labels else [o]
        order += [labels[c['name']], c] if c['name'] in labels else [c]
    order += [o for o in outside if o not in order]
    missing = set(controls) - {c['name'] for c in order}
    if missing:
        fail(f'no place in the reading order for {sorted(missing)}')
    return order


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
            css.append(f'#{c["name"]} {{ {css_font(c["font"], texts["faces"])} }}')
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
             f'<button value="ok" autofocus>{html.escape(texts["ok"])}</button>',
             '</form>',
             '</dialog>']
    return '\n'.join(body), '\n'.join(css) + '\n'


def write(path, text):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('form')
    parser.add_argument('output', help='the C++ header, or with --html the page template to fill')
    parser.add_argument('--cpp', action='store_true', help='write the constexpr C++ table')
    parser.add_argument('--html', metavar='TEXTS_H', help='write OUTPUT.html and OUTPUT.css from the template')
    parser.add_argument('--template', help='the page around the form; @TITLE@ and @FORM@ are filled in')
    parser.add_argument('--fill', nargs=2, metavar=('IN', 'OUT'), action='append', default=[],
                        help='another file of the page, whose @FORM_WIDTH@, @BELOW_FORM_WIDTH@ (CSS lengths) '
                             'and @TITLE_JSON@ (a JSON string) are filled in')
    args = parser.parse_args()
    try:
        form = read_form(args.form)
        if args.html:
            body, css = page(form, shared_texts(args.html))
            with open(args.template, encoding='utf-8') as f:
                template = f.read()
            if '@FORM@' not in template or '@TITLE@' not in template:
                fail(f'{args.template}: no @FORM@ or @TITLE@ to fill')
            write(args.output + '.html', template.replace('@TITLE@', html.escape(form['windowTitle']))
                  .replace('@FORM@', body))
            write(args.output + '.css', css)
            width = form['geometry'][2]
            for source, target in args.fill:
                with open(source, encoding='utf-8') as f:
                    write(target, f.read().replace('@FORM_WIDTH@', f'{width}px')
                          .replace('@BELOW_FORM_WIDTH@', f'{width - 0.02:g}px')
                          .replace('@TITLE_JSON@', json.dumps(form['windowTitle'], ensure_ascii=False)))
        else:
            write(args.output, cpp(form, 'form1.ui'))
    except FormError as e:
        sys.exit(f'{args.form}: {e}')


if __name__ == '__main__':
    main()
