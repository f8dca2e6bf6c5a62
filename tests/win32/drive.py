"""Drives the Windows program under wine from outside: xdotool for the mouse
and the keyboard, a probe program reading the controls through the
platform, and the form description read here to know what to expect.

usage: drive.py FORM_JSON PROGRAM PROBE [--dpi N]
Run by run.sh inside an X server of its own, with WINEPREFIX set."""
import argparse
import json
import os
import select
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'e2e'))
from desktop import check, failures, ink_contrast, read_form, read_rows, wait_for, xdotool  # noqa: E402
from wine_settings import reg_add, set_desktop  # noqa: E402

SEPARATOR = '\u3000-\u3000'
CLASSES = {'QLabel': 'Static', 'QLineEdit': 'Edit', 'QPushButton': 'Button'}
# Desktop colour schemes as the Colors key of the registry sets them: a dark
# one with Windows' own grey text, and Windows' "High Contrast Black"; the
# light run takes wine's defaults.
SCHEMES = {
    'dark': {'ButtonFace': '45 45 45', 'GrayText': '109 109 109', 'Window': '30 30 30',
             'WindowText': '255 255 255', 'ButtonText': '255 255 255'},
    'highcontrast': {'ButtonFace': '0 0 0', 'GrayText': '63 242 63', 'Window': '0 0 0',
                     'WindowText': '255 255 255', 'ButtonText': '255 255 255', 'TitleText': '255 255 255'},
}


class Probe:
    def __init__(self, probe):
        self.process = subprocess.Popen(['wine', probe], stdin=subprocess.PIPE, stdout=subprocess.PIPE)

    def ask(self, *words, seconds=30):
        """The probe's answer; a program that stops answering the probe's
        messages fails the run here, naming the request, instead of hanging it."""
        request = ' '.join(map(str, words))
        self.process.stdin.write((request + '\n').encode())
        self.process.stdin.flush()
        if not select.select([self.process.stdout], [], [], seconds)[0]:
            raise SystemExit(f'FAIL: no answer to "{request[:40]}" in {seconds} s: the program hangs')
        return json.loads(self.process.stdout.readline().decode())

    def close(self):
        self.process.stdin.write(b'quit\n')
        self.process.stdin.close()
        self.process.wait(timeout=30)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('form')
    parser.add_argument('program')
    parser.add_argument('probe')
    parser.add_argument('--dpi', type=int, default=96)
    parser.add_argument('--scheme', choices=['light', *SCHEMES], default='light')
    parser.add_argument('--windows-version', default='win10', help="what wine tells the program it runs on")
    args = parser.parse_args()
    form = read_form(args.form)
    fields = form['fields']
    scale = lambda v: (v * args.dpi + 48) // 96  # what MulDiv gives

    set_desktop(args.dpi, args.windows_version)
    colours = r'HKCU\Control Panel\Colors'
    scheme = SCHEMES.get(args.scheme, {})
    for name in {name for colours_of in SCHEMES.values() for name in colours_of}:
        if name in scheme:
            reg_add(colours, name, 'REG_SZ', scheme[name])
        else:
            subprocess.run(['wine', 'reg', 'delete', colours, '/v', name, '/f'], capture_output=True)
    program = subprocess.Popen(['wine', args.program])
    probe = Probe(args.probe)
    try:
        window = probe.ask('window', form['title'])
        if window is None:
            raise SystemExit('FAIL: no window titled ' + form['title'])
        check(window['client'] == [scale(v) for v in form['size']], f'client area {window["client"]}')
        WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX, WS_SYSMENU = 0x40000, 0x20000, 0x10000, 0x80000
        for bit, what in ((WS_THICKFRAME, 'sizable border'), (WS_MINIMIZEBOX, 'minimise box'),
                          (WS_MAXIMIZEBOX, 'maximise box'), (WS_SYSMENU, 'system menu')):
            check(window['style'] & bit, f'the window has no {what}')

        # Every control of the form, in its place, with its text and state.
        shown = probe.ask('controls')
        check(len(shown) == len(form['controls']), f'{len(shown)} controls, expected {len(form["controls"])}')
        by_name = {}
        for name, wanted in form['controls'].items():
            # Edges are scaled, as in the Qt window.
            left, top, width, height = wanted['rect']
            rect = [scale(left), scale(top), scale(left + width) - scale(left), scale(top + height) - scale(top)]
            matches = [c for c in shown if c['rect'] == rect and c['class'].lower() == CLASSES[wanted['class']].lower()]
            if not matches:
                check(False, f'no {wanted["class"]} at {rect} for {name}')
                continue
            control = by_name[name] = matches[0]
            check(control['text'] == wanted['text'], f'{name} shows {control["text"]!r}, expected {wanted["text"]!r}')
            check(control['enabled'] == wanted['enabled'], f'{name} enabled is {control["enabled"]}')
            check(control['visible'], f'{name} is hidden')
            if wanted['name']:
                check(control['name'] == wanted['name'], f'{name} is named {control["name"]!r} for screen readers')
        if failures:
            raise SystemExit(1)
        # High contrast: the desktop's black throughout, no picture, and
        # the labels' white ink on it.
        if args.scheme == 'highcontrast':
            shot = probe.ask('pixels', window['hwnd'])
            helmet = shot['pixels'][scale(40) * shot['width'] + scale(100)]
            check(helmet == 0, f'the picture shows under high contrast (#{helmet:06x})')
            shot = probe.ask('pixels', by_name['Label7']['hwnd'])
            ratio, background = ink_contrast(shot['pixels'], shot['width'], shot['height'])
            check(background == 0 and ratio >= 20, f'a label reads at {ratio:.2f}:1 on #{background:06x}')
        name_of = {c['hwnd']: n for n, c in by_name.items()}
        text = lambda name: probe.ask('text', by_name[name]['hwnd'])

        def click(name):
            x, y, w, h = by_name[name]['screen']
            xdotool('mousemove', x + w // 2, y + h // 2, 'click', '1')

        def fill(texts):
            for name, value in zip(fields, texts):
                probe.ask('settext', by_name[name]['hwnd'], value)

        def calculate(texts):
            fill(texts)
            click('Command1')
            return text('Text4')

        # The Tab chain, from the field that has the focus when the window opens.
        focused = lambda: name_of.get((probe.ask('focus') or {}).get('hwnd'))
        check(focused() == form['tabstops'][0], f'{focused()} has the focus at the start')
        xdotool('mousemove', window['screen'][0] + 700, window['screen'][1] + 170, 'click', '1')
        visited = []
        for _ in form['tabstops']:
            xdotool('key', 'Tab')
            time.sleep(0.2)
            visited.append(focused())
        expected = form['tabstops'][1:] + form['tabstops'][:1]
        check(visited == expected, f'Tab visits {visited}, expected {expected}')

        # The window's menu, on the result field, a label and the picture,
        # not in an input field; copying waits for a result. (wine keeps a
        # menu's items inside the program, out of another program's reach,
        # so the menu is known by what its first item does.)
        # The client area's place on the screen, from a control's.
        origin = [by_name['Text1']['screen'][k] - scale(form['controls']['Text1']['rect'][k]) for k in (0, 1)]

        def menu_at(x, y):
            xdotool('mousemove', origin[0] + x, origin[1] + y, 'click', '3')
            wait_for('a menu', lambda: True if probe.ask('menu') is not None else None, seconds=10)
            time.sleep(0.3)  # until it takes the keyboard

        def first_item_copies():
            """Chooses the menu's first item: whether it put a copy on the
            clipboard. The clipboard is one at a time: a read that finds it
            busy is tried again."""
            wait_for('the clipboard', lambda: True if probe.ask('copyones', 1) else None, seconds=10)
            xdotool('key', '--delay', '100', 'Down', 'Return')
            deadline = time.monotonic() + 2
            while time.monotonic() < deadline:
                held = probe.ask('clipboard')
                if held is not None and held != '1':
                    return True
                time.sleep(0.1)
            if probe.ask('menu') is not None:
                xdotool('key', 'Escape')  # a disabled item leaves the menu open
                wait_for('the menu to close', lambda: True if probe.ask('menu') is None else None, seconds=10)
            return False

        centre = lambda name: [scale(v) for v in (form['controls'][name]['rect'][0] + form['controls'][name]['rect'][2] // 2,
                                                  form['controls'][name]['rect'][1] + form['controls'][name]['rect'][3] // 2)]
        menu_at(*centre('Text4'))
        check(not first_item_copies(), 'the menu copied before any click')

        rows = read_rows()
        for texts, low, high in rows:
            got = calculate(texts)
            check(got == low + SEPARATOR + high, f'{texts} gives {got!r}')

        # A line longer than the field shows its start.
        long_line = calculate(['500000000000', '1', '1', '0.06', '1', '1.00'])
        check(long_line.startswith('471500000000.943'), f'long line {long_line!r}')
        check(probe.ask('firstvisible', by_name['Text4']['hwnd']) == 0, 'the long line does not show its start')
        probe.ask('settext', by_name['Text1']['hwnd'], '10')
        for name, value in zip(fields[1:], ['2', '6', '0.06', '5', '1.00']):
            probe.ask('settext', by_name[name]['hwnd'], value)
        click('Command1')
        wait_for('the result', lambda: True if text('Text4') == '9.228' + SEPARATOR + '13.073' else None)
        # A field changed since the click: the line stays, described as an
        # earlier result, until the field holds what the click read again.
        shown_as = lambda name: next(c for c in probe.ask('controls') if c['hwnd'] == by_name[name]['hwnd'])
        probe.ask('settext', by_name['Text1']['hwnd'], '105')
        stale = shown_as('Text4')
        check(stale['text'] == '9.228' + SEPARATOR + '13.073'
              and stale['description'] == '输入已更改，这是更改前的结果；点击“计算”重新计算。',
              f'after an edit the result is {stale["text"]!r}, described {stale["description"]!r}')
        probe.ask('settext', by_name['Text1']['hwnd'], '10')
        check(shown_as('Text4')['description'] == '', 'typed back, the result is still described as an earlier one')
        copied = ('基础伤害 10，伤害股子数量 2，伤害股子面数 6，护甲减少伤害因子 0.06，护甲值 5，伤害类型百分比 1.00 → 9.228'
                  + SEPARATOR + '13.073')
        for place, where in ((centre('Text4'), 'the result field'), (centre('Label3'), 'a label'),
                             ([scale(20), scale(150)], 'the picture')):
            menu_at(*place)
            check(first_item_copies() and probe.ask('clipboard') == copied,
                  f'the menu on {where} copied {probe.ask("clipboard")!r}')
        menu_at(*centre('Text5'))
        check(not first_item_copies(), 'our menu in an input field')
        # From the keyboard, on the button.
        click('Command1')
        wait_for('the focus on the button', lambda: True if focused() == 'Command1' else None)
        xdotool('key', 'Menu')
        wait_for('the menu', lambda: True if probe.ask('menu') is not None else None, seconds=10)
        check(first_item_copies() and probe.ask('clipboard') == copied,
              f'the menu from the keyboard copied {probe.ask("clipboard")!r}')
        # The explanation in its own window, from the menu's second item.
        explanation_title = '计算过程 - ' + form['title']
        menu_at(*centre('Text4'))
        xdotool('key', '--delay', '100', 'Down', 'Down', 'Return')
        shown = wait_for('the explanation window', lambda: probe.ask('windowcontrols', explanation_title))
        rows = {c['name']: c['text'] for c in shown if c['class'].lower() == 'edit' and c['visible']}
        for label, value in (('最低原始伤害', '12.000'), ('最高原始伤害', '17.000'), ('护甲减伤', '0.231（23.1%）'),
                             ('最低伤害', '9.228'), ('最高伤害', '13.073')):
            check(rows.get(label, '').endswith('= ' + value), f'the explanation reads {label} {rows.get(label)!r}')
        table = next((c for c in shown if c['class'] == 'SysListView32'), {})
        check(table.get('name') == '不同护甲下的伤害', f'the table is named {table.get("name")!r}')
        # Its header's names read in every scheme, as drawn.
        if table:
            shot = probe.ask('pixels', table['hwnd'])
            strip = scale(16)
            ratio, _ = ink_contrast(shot['pixels'][:strip * shot['width']], shot['width'], strip, inset=2)
            check(ratio >= 4.5, f'the table header reads at {ratio:.2f}:1 ({args.scheme})')
        health = next(c for c in shown if c['class'].lower() == 'edit' and not c['style'] & 0x800)
        probe.ask('settext', health['hwnd'], '100')
        hits = lambda: next((c['text'] for c in probe.ask('windowcontrols', explanation_title) or []
                             if c['text'].startswith('击杀需要')), None)
        check(wait_for('the hits line', hits, seconds=10) == '击杀需要 8 到 11 次攻击', f'hits {hits()!r}')
        if os.environ.get('EXPLANATION_SCREENSHOT'):
            subprocess.run(['import', '-window', 'root', os.environ['EXPLANATION_SCREENSHOT']], check=True)
        # While the window shows a health, the copy carries it; the Qt
        # window's test asks the same. The window opened beside the
        # calculator, so the result field is still there to click.
        menu_at(*centre('Text4'))
        with_health = copied + '\r\n目标生命值 100：击杀需要 8 到 11 次攻击'
        check(first_item_copies() and probe.ask('clipboard') == with_health,
              f'with the explanation open the menu copied {probe.ask("clipboard")!r}')
        # Escape closes it, out of the main window's way.
        x, y, w, h = health['screen']
        xdotool('mousemove', x + w // 2, y + h // 2, 'click', '1')
        xdotool('key', 'Escape')
        wait_for('the explanation to close',
                 lambda: True if probe.ask('windowcontrols', explanation_title) is None else None, seconds=10)
        menu_at(*centre('Text4'))
        check(first_item_copies() and probe.ask('clipboard') == copied,
              f'with the explanation closed the menu copied {probe.ask("clipboard")!r}')

        def explanation():
            """The explanation window's controls, opened from the menu."""
            menu_at(*centre('Text4'))
            xdotool('key', '--delay', '100', 'Down', 'Down', 'Return')
            return wait_for('the explanation window', lambda: probe.ask('windowcontrols', explanation_title))

        def close_explanation():
            xdotool('key', 'Escape')
            wait_for('the explanation to close',
                     lambda: True if probe.ask('windowcontrols', explanation_title) is None else None, seconds=10)

        # A line a little wider than the field is drawn smaller and shows
        # its last digit: another last digit draws other pixels. One too wide
        # even at the smallest size is cut before its end.
        result = by_name['Text4']['hwnd']

        def redraws(before, seconds):
            """Whether the field's pixels change from `before` within `seconds`:
            the program repaints when it next idles."""
            deadline = time.monotonic() + seconds
            while time.monotonic() < deadline:
                if probe.ask('pixels', result)['pixels'] != before:
                    return True
                time.sleep(0.1)
            return False

        for base, whole in (('5000', True), ('1000000', True), ('500000000000', False)):
            line = calculate([base, '1', '1', '0.06', '1', '1.00'])
            time.sleep(0.5)
            drawn = probe.ask('pixels', result)['pixels']
            probe.ask('settext', result, line[:-1] + ('7' if line[-1] == '1' else '1'))
            check(redraws(drawn, 2) == whole, f'{line!r}: the last digit {"hidden" if whole else "shown"}')
        long_line = calculate(['500000000000', '1', '1', '0.06', '1', '1.00'])
        # Hovering over the disabled field shows the whole line.
        x, y, w, h = by_name['Text4']['screen']
        xdotool('mousemove', x + w // 2, y + h // 2)
        xdotool('mousemove', x + w // 2 + 3, y + h // 2)
        tip = wait_for('the tool tip', lambda: probe.ask('tooltip'))
        check(tip == long_line, f'the tool tip says {tip!r}')
        xdotool('mousemove', x + w // 2, y + h + 60)

        # Failures: a box over the window, every field kept.
        for texts, message in ((['0', '1', '1', '0.5', '-2', '1.00'], '除数为零'),
                               (['0', '1', '1', '0.06', '1', '1e400'], '溢出')):
            fill(texts)
            click('Command1')
            box = wait_for('the failure box', lambda: probe.ask('box'))
            check(box['title'] == form['title'], f'box title {box["title"]!r}')
            check(box['texts'] == [message], f'box says {box["texts"]}, expected {message}')
            check(box['icon'], 'the box has no icon')
            check(box['buttons'] == ['确定'], f'box buttons {box["buttons"]}')
            check(box['owner'], 'the box is not owned by the window')
            probe.ask('boxok')
            wait_for('the box to close', lambda: True if probe.ask('box') is None else None)
            kept = [text(name) for name in fields]
            check(kept == texts, f'fields after {message}: {kept}')
            check(text('Text4') == '', f'the result field still reads {text("Text4")!r} after {message}')
            # The explanation shows the failure, none of the click before.
            # (The summary names the failure, and the failure says why.)
            said_failure = lambda t: message in t or '这一步' in t or '超出了数值的范围' in t
            explained = explanation()
            # The player lands on what went wrong.
            landed = (probe.ask('focus') or {}).get('text', '')
            check(said_failure(landed) and not landed.startswith('基础伤害'),
                  f'after {message} the explanation opens on {landed!r}')
            close_explanation()
            stale = [c['text'] for c in explained if c['visible'] and c['class'].lower() == 'edit' and c['text']
                     and c['name'] != '目标生命值：' and not said_failure(c['text'])]
            check(not stale, f'the explanation still shows {stale} after {message}')
            check(any(c['visible'] and '这一步' in c['text'] or '超出了数值的范围' in c['text'] for c in explained),
                  f'the explanation does not say why {message}')
            button = next(c for c in probe.ask('controls') if c['hwnd'] == by_name['Command1']['hwnd'])
            check(not button['description'], f'the button still reads {button["description"]!r} after {message}')

        # From the keyboard: Tab to the button, Space. The focus stays there,
        # and the line becomes what a screen reader reads on it.
        fill(['10', '1', '1', '0.06', '1', '1.00'])
        click('Text3')
        xdotool('key', 'Tab')
        wait_for('the focus on the button', lambda: True if focused() == 'Command1' else None)
        xdotool('key', 'space')
        line = '10.373' + SEPARATOR + '10.373'
        wait_for('the result', lambda: True if text('Text4') == line else None)
        button = probe.ask('focus')
        check(button['hwnd'] == by_name['Command1']['hwnd'], 'the focus left the button')
        check(button['description'] == line, f'the button describes itself as {button["description"]!r}')

        # The disabled result as the screen shows it: readable in the scheme.
        shot = probe.ask('pixels', by_name['Text4']['hwnd'])
        ratio, background = ink_contrast(shot['pixels'], shot['width'], shot['height'])
        print(f'the result reads at {ratio:.2f}:1 on #{background:06x} ({args.scheme})', flush=True)
        check(ratio >= 4.5, f'the result contrasts at {ratio:.2f}:1 with #{background:06x}')

        # Enter on the focused button presses it, however the focus came
        # there: here from a press that slid off it and so clicked nothing.
        fill(['100', '1', '1', '0.06', '1', '1.00'])
        x, y, w, h = by_name['Command1']['screen']
        xdotool('mousemove', x + w // 2, y + h // 2, 'mousedown', '1')
        xdotool('mousemove', x + w + 100, y + h // 2, 'mouseup', '1')
        wait_for('the focus on the button', lambda: True if focused() == 'Command1' else None)
        check(text('Text4') == line, f'a press that slid off the button calculated: {text("Text4")!r}')
        xdotool('key', 'Return')
        wait_for('Enter to calculate', lambda: True if text('Text4') == '95.243' + SEPARATOR + '95.243' else None)

        # The line belongs to the fields as they were: a change takes it off
        # the button, though the field still shows it.
        probe.ask('settext', by_name['Text1']['hwnd'], '5')
        described = {c['hwnd']: c['description'] for c in probe.ask('controls')}
        check(not described[by_name['Command1']['hwnd']],
              f'the button still reads {described[by_name["Command1"]["hwnd"]]!r} after an input changed')

        # A megabyte of digits pasted into a field: taken up to the edit
        # control's limit at once, and the player told what was left out.
        probe.ask('copyones', 1_000_000)
        click('Text1')
        xdotool('key', 'ctrl+a')
        pasted = time.monotonic()
        xdotool('key', 'ctrl+v')
        box = wait_for('the box about the paste', lambda: probe.ask('box'))
        took = time.monotonic() - pasted
        print(f'a megabyte paste was answered in {took:.2f} s', flush=True)
        check(took < 1, f'a megabyte paste took {took:.2f} s')
        check(box['texts'] == ['输入框最多容纳 32767 个字符，超出的部分已舍去。'], f'the paste box says {box["texts"]}')
        probe.ask('boxok')
        wait_for('the box to close', lambda: True if probe.ask('box') is None else None)
        check(text('Text1') == '1' * 32767, f'the field holds {len(text("Text1"))} characters')
        # A key typed at the limit: a balloon on the field says so, no box
        # to close at every key.
        xdotool('key', 'End', '2')
        tip = wait_for('the balloon on the full field', lambda: probe.ask('tooltip'))
        check(tip == box['texts'][0], f'the balloon says {tip!r}')
        check(probe.ask('box') is None, 'a key typed at the limit opened a box')
        check(text('Text1') == '1' * 32767, f'the full field took a key: {len(text("Text1"))} characters')
        # As in the Qt window for the whole paste: a number past the range.
        click('Command1')
        box = wait_for('the failure box', lambda: probe.ask('box'))
        check(box['texts'] == ['溢出'], f'the long number gives {box["texts"]}')
        probe.ask('boxok')
        wait_for('the box to close', lambda: True if probe.ask('box') is None else None)

        # Enter and Escape in a field run nothing and close nothing.
        click('Text1')
        before = text('Text4')
        xdotool('key', 'Return', 'KP_Enter', 'Escape')
        time.sleep(0.5)
        check(probe.ask('box') is None, 'a box opened on Enter or Escape')
        check(text('Text4') == before, f'Enter or Escape changed the result: {text("Text4")!r}')

        if os.environ.get('SCREENSHOT'):
            subprocess.run(['import', '-window', 'root', os.environ['SCREENSHOT']], check=True)

        probe.ask('close')
        code = program.wait(timeout=30)
        check(code == 0, f'the program ended with {code}')
    finally:
        probe.close()
        if program.poll() is None:
            program.kill()
    if failures:
        raise SystemExit(1)
    print(f'the Windows window at {args.dpi} DPI, {args.scheme}, on {args.windows_version}, was read, typed into, '
          'calculated and closed')


if __name__ == '__main__':
    main()
