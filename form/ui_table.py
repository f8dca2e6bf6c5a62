#!/usr/bin/env python3
"""Reads a Qt Designer form and writes it out for what does not read .ui
files: a constexpr C++ table (--cpp) for front ends that build their own
controls, and a JSON description (--json) of the window, its controls and
their texts, places and Tab order, the order a click reads the fields, and
the shared texts, for tests and benchmarks in every language. With --texts
it reads the shared texts (form/texts.json) and can write them as C++
constants (--texts-cpp). web/page_markup.py writes the page's HTML from the
same reading.

It understands exactly the widgets and properties this window uses and stops
on anything else, so that an edit made in Designer is never dropped silently
by one front end."""
import argparse
import json
import os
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
    fonts = []
    for control in controls:
        if control.get('font') and control['font'] not in fonts:
            fonts.append(control['font'])
    if len(fonts) > 1:
        fail(f'{path}: the labels share one font; the Windows window builds no second one')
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
                   f'{u16(c.get("accessibleName", ""))}, "{c.get("buddy", "")}"}},')
    x, y, w, h = form['geometry']
    out += ['}};', '', '}  // namespace form1_detail', '',
            f'inline constexpr FormSpec form1{{"{form["name"]}", {u16(form["windowTitle"])}, {w}, {h}, '
            'form1_detail::controls};', '',
            '// The input fields in the order a click reads them: the enabled text boxes in Tab order.',
            f'inline constexpr std::array<std::string_view, {len(fields(form))}> form1Fields{{'
            + ', '.join(f'"{n}"' for n in fields(form)) + '};', '']
    return '\n'.join(out)


def write(path, text):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def tab_chain(form):
    """The controls in the Tab chain, in its order."""
    return sorted((c for c in form['controls'] if c['tabIndex'] >= 0), key=lambda c: c['tabIndex'])


def reading_order(form):
    """The controls in the order a reader meets them: the Tab chain, each
    field after the label that names it, and what is outside the chain (the
    notice line, the result field) before the first control of the chain
    that lies below it."""
    controls = {c['name']: c for c in form['controls']}
    labels = {c['buddy']: c for c in form['controls'] if c.get('buddy')}
    chain = tab_chain(form)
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


def fields(form):
    """The input fields in the order a click reads them: the enabled text
    boxes in Tab order."""
    return [c['name'] for c in tab_chain(form) if c['class'] == 'QLineEdit' and c.get('enabled', True)]


def read_texts(path):
    try:
        with open(path, encoding='utf-8') as f:
            texts = json.load(f)
    except (OSError, ValueError) as e:
        fail(f'{path}: {e}')
    for key, value in texts.items():
        if not (isinstance(value, str) or (isinstance(value, list) and all(isinstance(v, str) for v in value))):
            fail(f'{path}: {key} is neither a text nor a list of texts')
    return texts


def texts_cpp(texts, source):
    out = [f'// Written by form/ui_table.py from {source}. Edit that file, not this one.', '#pragma once', '',
           '#include <array>', '#include <string_view>', '']
    for key, value in texts.items():
        if isinstance(value, str):
            out.append(f'inline constexpr std::string_view {key} = {json.dumps(value, ensure_ascii=False)};')
        else:
            items = ', '.join(json.dumps(v, ensure_ascii=False) for v in value)
            out.append(f'inline constexpr std::array<std::string_view, {len(value)}> {key}{{{items}}};')
    return '\n'.join(out) + '\n'


def description(form, texts):
    """The form for tests and benchmarks: what desktop.read_form and the
    page's tests read."""
    labels = {c['buddy']: c.get('text', '') for c in form['controls'] if c.get('buddy')}
    return {
        'title': form['windowTitle'],
        'size': list(form['geometry'][2:]),
        'controls': {c['name']: {
            'class': c['class'], 'rect': list(c['geometry']), 'text': c.get('text', ''),
            'enabled': c.get('enabled', True), 'name': c.get('accessibleName'), 'label': labels.get(c['name']),
            'font': c.get('font'), 'opaque': c.get('autoFillBackground', False), 'tabIndex': c['tabIndex'],
        } for c in form['controls']},
        'stacking': [c['name'] for c in form['controls']],
        'tabstops': [c['name'] for c in tab_chain(form)],
        'readingOrder': [c['name'] for c in reading_order(form)],
        'fields': fields(form),
        'result': next(c['name'] for c in form['controls'] if c['class'] == 'QLineEdit' and not c.get('enabled', True)),
        'button': next(c['name'] for c in form['controls'] if c['class'] == 'QPushButton'),
        'texts': texts,
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('form')
    parser.add_argument('--cpp', metavar='TABLE_H', help='write the constexpr C++ table')
    parser.add_argument('--json', metavar='FORM_JSON', help='write the description for tests (needs --texts)')
    parser.add_argument('--texts', metavar='TEXTS_JSON', help='the shared texts')
    parser.add_argument('--texts-cpp', metavar='TEXTS_H', help='write the shared texts as C++ constants')
    args = parser.parse_args()
    try:
        form = read_form(args.form)
        texts = read_texts(args.texts) if args.texts else None
        if args.cpp:
            write(args.cpp, cpp(form, 'form1.ui'))
        if args.json:
            if texts is None:
                fail('--json needs --texts')
            write(args.json, json.dumps(description(form, texts), ensure_ascii=False, indent=1) + '\n')
        if args.texts_cpp:
            if texts is None:
                fail('--texts-cpp needs --texts')
            write(args.texts_cpp, texts_cpp(texts, 'texts.json'))
    except FormError as e:
        sys.exit(f'{args.form}: {e}')


if __name__ == '__main__':
    main()
