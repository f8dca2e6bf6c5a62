"""What a blind player hears: the calculator under Orca, driven from the
keyboard with xdotool, checked against what Orca says in its log.

usage: speech.py FORM_JSON PROGRAM       the desktop window
       speech.py --page FORM_JSON PAGE   the web page in that folder, in Chromium
Run by run.sh inside an X server and a session bus of its own."""
import json
import os
import subprocess
import sys
import tempfile
import time

from desktop import check, failures, read_form, wait_for, xdotool
from screen_reader import ScreenReader

SEPARATOR = '\u3000-\u3000'


class Listener:
    def __init__(self, reader):
        self.reader = reader

    def hear(self, keys, *expected, typed=None, settle=1.5, seconds=20):
        """Presses `keys` (or types `typed`) and returns what Orca says,
        once the phrases that contain each of `expected` have come, in order,
        and then nothing more for `settle` seconds."""
        self.reader.mark()
        if typed is not None:
            xdotool('type', '--delay', '40', '--', typed)
        else:
            xdotool('key', '--delay', '80', *keys.split())
        deadline = time.monotonic() + seconds

        def complete(said):
            at = 0
            for wanted in expected:
                at = next((i + 1 for i in range(at, len(said)) if wanted in said[i]), None)
                if at is None:
                    return False
            return True

        while not complete(self.reader.said()) and time.monotonic() < deadline:
            time.sleep(0.1)
        said = self.reader.wait_until_quiet(seconds=settle)
        check(complete(said), f'after {keys or typed!r}, expected {expected!r} in order; heard {said!r}')
        return said


def field_heard(form, name, said):
    """The label and then the whole value, each once, and no selection news
    from the field that lost the focus."""
    control = form['controls'][name]
    label, value = control['label'], control['text']
    labels = [i for i, phrase in enumerate(said) if phrase.startswith(label)]
    check(len(labels) == 1, f'{name}: label {label!r} heard {len(labels)} times in {said!r}')
    if value:
        values = [i for i, phrase in enumerate(said) if phrase.removesuffix('.').removesuffix(' selected') == value]
        check(len(values) == 1 and labels and values[0] > labels[0],
              f'{name}: value {value!r} not heard once after its label: {said!r}')
        cut = value[:-1]
        check(not any(phrase.removesuffix('.').removesuffix(' selected') == cut for phrase in said),
              f'{name}: value heard cut short: {said!r}')
    check(not any('unselected' in phrase for phrase in said), f'{name}: {said!r}')


def start(reader, form, command):
    """Starts the program and waits until its window, activated, has been
    announced; returns the process and what Orca said until then. (A
    browser's frame may be announced before the page has given its title.)"""
    reader.mark()
    proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def activated():
        window = xdotool('search', '--sync', '--onlyvisible', '--name', form['title']).split()[0]
        try:
            xdotool('windowactivate', '--sync', window)
            return window
        except subprocess.CalledProcessError:
            return None  # not yet taken in by the window manager (a slow start): asked again
    wait_for('the window to be activated', activated)
    return proc, reader.wait_until_quiet(seconds=2)


def desktop(listener, form, program):
    button = form['controls']['Command1']['text']
    order = form['tabstops']
    proc, opened = start(listener.reader, form, [program])
    try:
        check(any(form['title'] in phrase for phrase in opened), f'the window was announced as {opened!r}')
        field_heard(form, order[0], opened)

        # The whole Tab chain: each field by its label, then its value.
        for name in order[1:]:
            control = form['controls'][name]
            said = listener.hear('Tab', control['label'] or control['text'])
            if control['class'] == 'QLineEdit':
                field_heard(form, name, said)

        # Back to the button from the last field; Space calculates, and the
        # line is spoken while the focus stays on the button.
        first = '0.943' + SEPARATOR + '0.943'
        back = ' '.join(['shift+Tab'] * (len(order) - 1 - order.index('Command1')))
        listener.hear(back, button)
        listener.hear('space', first)
        # Returning to the button, the result is read with it.
        listener.hear('Tab', form['controls'][order[order.index('Command1') + 1]]['label'])
        listener.hear('shift+Tab', button, first)

        # An input changes: the old line is no longer the button's.
        listener.hear('Tab', form['controls']['Text5']['label'])
        listener.hear('', typed='0.5')
        said = listener.hear('shift+Tab', button)
        check(not any(first in phrase for phrase in said), f'stale result after an input changed: {said!r}')
        # Enter on the focused button presses it.
        second = '0.667' + SEPARATOR + '0.667'
        listener.hear('Return', second)

        # A failure: its box is read, and afterwards no result is left on
        # the button.
        listener.hear('Tab Tab', form['controls']['Text6']['label'])
        listener.hear('', typed='-2')
        listener.hear('shift+Tab shift+Tab', button)
        listener.hear('space', form['title'], '除数为零')
        said = listener.hear('Return', button)
        check(not any(second in phrase for phrase in said), f'stale result after a failure: {said!r}')

        # The explanation, from the menu key on the button: its window, each
        # row read with its label and value, and the hits line spoken as a
        # health is typed.
        listener.hear('Tab Tab', form['controls']['Text6']['label'])
        listener.hear('', typed='1')  # Tab selected the field's text
        listener.hear('shift+Tab shift+Tab', button)
        listener.hear('space', second)
        listener.hear('Menu')
        listener.hear('Down', '复制结果')
        listener.hear('Down', '计算过程')
        listener.hear('Return')
        said = listener.hear('Tab Tab', '最低原始伤害：基础伤害 + 伤害股子数量 = 0 + 1 = 1.000')
        check(not any(phrase.count('最低原始伤害') > 1 for phrase in said), f'a row read twice: {said!r}')
        # Four more rows, the note on the factor below 1, then the health.
        listener.hear('Tab Tab Tab Tab Tab Tab', '目标生命值')
        listener.hear('', '击杀需要 2 次攻击', typed='1')
        # Typing on, only the hits line is spoken: never the window's rows
        # again.
        said = listener.hear('', '击杀需要 150 次攻击', typed='00')
        check(not any(row in phrase for phrase in said for row in ('最低原始伤害', '护甲减伤', '不同护甲下的伤害')),
              f'typing the health read the window again: {said!r}')
    finally:
        proc.kill()


def page(listener, form, folder, workdir):
    """The page's live region and dialog, in Chromium with its accessibility
    tree exposed to Orca."""
    button = form['controls']['Command1']['text']
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'web', 'chromium.json')) as f:
        chromium = json.load(f)
    proc, _ = start(listener.reader, form, [
        chromium['executable'], '--force-renderer-accessibility', *chromium['flags'],
        f'--user-data-dir={workdir}/chromium', '--window-size=900,400',
        'file://' + os.path.join(os.path.abspath(folder), 'index.html')])
    try:
        for name in form['tabstops'][1:form['tabstops'].index('Command1') + 1]:
            control = form['controls'][name]
            listener.hear('Tab', control['label'] or control['text'])
        listener.hear('space', '0.943' + SEPARATOR + '0.943')
        listener.hear('Tab', form['controls']['Text5']['label'])
        listener.hear('', typed='0.5')
        listener.hear('shift+Tab', button)
        listener.hear('Return', '0.667' + SEPARATOR + '0.667')
        listener.hear('Tab Tab', form['controls']['Text6']['label'])
        listener.hear('', typed='-2')
        listener.hear('shift+Tab shift+Tab', button)
        listener.hear('space', '除数为零')
        # A health typed under the form is answered at once: the hits line
        # is a polite live region.
        listener.hear('Return')
        listener.hear('Tab Tab', form['controls']['Text6']['label'])
        listener.hear('', typed='1')  # Tab selected the field's text
        listener.hear('shift+Tab shift+Tab', button)
        listener.hear('space', '0.667' + SEPARATOR + '0.667')
        listener.hear('Tab Tab Tab Tab', '目标生命值')
        listener.hear('', '击杀需要 2 次攻击', typed='1')
        # Typing on, only the hits line is spoken: never the window's rows
        # again.
        said = listener.hear('', '击杀需要 150 次攻击', typed='00')
        check(not any(row in phrase for phrase in said for row in ('最低原始伤害', '护甲减伤', '不同护甲下的伤害')),
              f'typing the health read the window again: {said!r}')
    finally:
        proc.kill()


def main(args):
    web = args[0] == '--page'
    form_json, target = args[1:] if web else args
    form = read_form(form_json)
    workdir = tempfile.mkdtemp(dir=os.environ.get('XDG_RUNTIME_DIR'))
    reader = ScreenReader(workdir)
    try:
        if web:
            page(Listener(reader), form, target, workdir)
        else:
            desktop(Listener(reader), form, target)
    finally:
        reader.close()
        if failures:
            reader.start = 0
            print('Orca said:', *reader.said(), sep='\n  ')
    if failures:
        raise SystemExit(f'{len(failures)} checks failed')
    print('heard every label, the result, the failure, no stale result and, on the page, the hits')


if __name__ == '__main__':
    main(sys.argv[1:])
