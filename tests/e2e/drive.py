"""Drives the calculator window from outside: xdotool for the keyboard and
mouse, AT-SPI to read what the fields show, an X client message to close it.

Run by run.sh inside its own X server and session bus, with the command
that starts the program (the program itself last) as its arguments; the
form's description (form.json) is named by FORM_JSON in the environment."""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib
from Xlib import X, display as xdisplay, protocol

from desktop import read_form, wait_for, xdotool

FORM = read_form(os.environ['FORM_JSON'])
CONTROLS = FORM['controls']
TITLE = FORM['title']
BASE = CONTROLS[FORM['fields'][0]]      # the first field a click reads
RESULT = CONTROLS[FORM['result']]
SEPARATOR = '\u3000-\u3000'


def find(accessible, predicate):
    if predicate(accessible):
        return accessible
    for i in range(accessible.childCount):
        found = find(accessible.getChildAtIndex(i), predicate)
        if found is not None:
            return found
    return None


def application(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    return None


def field_text(app, name):
    field = find(app, lambda a: a.name == name and a.getRole() == pyatspi.ROLE_TEXT)
    return None if field is None else field.queryText().getText(0, -1)


def listen(event_type, action, wanted, seconds=15):
    """Runs `action` with the accessibility events of `event_type` heard
    until one is `wanted`; returns that event, or None."""
    heard = []

    def on_event(event):
        if wanted(event):
            heard.append(event)
            pyatspi.Registry.stop()

    def act():
        action()
        return False

    def give_up():
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(on_event, event_type)
    GLib.idle_add(act)
    timeout = GLib.timeout_add(seconds * 1000, give_up)
    pyatspi.Registry.start()
    if heard:
        GLib.source_remove(timeout)
    pyatspi.Registry.deregisterEventListener(on_event, event_type)
    return heard[0] if heard else None


def clipboard():
    """What the X clipboard holds, read as another program reads it."""
    read = subprocess.run(['xclip', '-o', '-selection', 'clipboard'], capture_output=True, timeout=10)
    return read.stdout.decode() if read.returncode == 0 else None


def fail(message):
    raise SystemExit(f'FAIL: {message}')


def close_window(window_id):
    """What a window manager's close button sends: WM_DELETE_WINDOW."""
    d = xdisplay.Display()
    window = d.create_resource_object('window', window_id)
    protocols = d.intern_atom('WM_PROTOCOLS')
    delete = d.intern_atom('WM_DELETE_WINDOW')
    event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
    d.flush()


def main(command):
    proc = subprocess.Popen(command)
    try:
        # Once mapped: a window found by its title before that cannot take
        # the focus yet.
        window_id = int(xdotool('search', '--sync', '--onlyvisible', '--name', TITLE).split()[0])
        xdotool('windowfocus', '--sync', window_id)
        geometry = dict(line.split('=') for line in
                        xdotool('getwindowgeometry', '--shell', window_id).split())
        left, top = int(geometry['X']), int(geometry['Y'])

        def click(control, button=1):
            x, y, w, h = control['rect']
            xdotool('mousemove', '--sync', left + x + w // 2, top + y + h // 2, 'click', str(button))

        name = os.path.basename(command[-1])
        app = wait_for('the program on the accessibility bus', lambda: application(name))
        wait_for('the result field', lambda: field_text(app, RESULT['name']))

        # Base damage 100, typed into the first field; the rest as they open.
        click(BASE)
        xdotool('type', '--delay', '30', '100')
        wait_for('the typed base damage', lambda: field_text(app, BASE['name']) == '100' or None)
        click(CONTROLS[FORM['button']])
        expected = '95.243' + SEPARATOR + '95.243'
        shown = wait_for('the result line', lambda: field_text(app, RESULT['name']) or None)
        if shown != expected:
            raise SystemExit(f'FAIL: the result field shows {shown!r}, expected {expected!r}')

        # A reader announces the window by its role and title, and each field
        # by the label beside it.
        window = app.getChildAtIndex(0)
        if (window.getRole(), window.name) != (pyatspi.ROLE_FRAME, TITLE):
            fail(f'the window is exposed as {window.getRoleName()!r} named {window.name!r}')
        base = find(app, lambda a: a.name == BASE['name'] and a.getRole() == pyatspi.ROLE_TEXT)
        labels = [relation.getTarget(0).name for relation in base.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY]
        if labels != [BASE['label']]:
            fail(f'the base damage field is labelled by {labels!r}')

        # From the keyboard: base damage 10, Tab to the button, Space. The
        # focus stays on the button; the line shows up as a notification for
        # a screen reader to speak (speech.py hears Orca speak it), and stays
        # as the button's description.
        click(BASE)
        xdotool('key', 'ctrl+a')
        xdotool('type', '--delay', '30', '10')
        xdotool('key', '--delay', '50', 'Tab', 'Tab', 'Tab')
        button = wait_for('the focus on the button', lambda: find(
            app, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON
            and a.getState().contains(pyatspi.STATE_FOCUSED)))
        expected = '10.373' + SEPARATOR + '10.373'
        event = listen('object:state-changed:showing',
                       lambda: xdotool('key', 'space'),
                       lambda e: e.detail1 == 1 and e.source.getRole() == pyatspi.ROLE_NOTIFICATION
                       and e.source.name == expected)
        if event is None:
            fail(f'no notification {expected!r} was shown')
        if not button.getState().contains(pyatspi.STATE_FOCUSED) or button.description != expected:
            fail(f'the button has the focus {button.getState().contains(pyatspi.STATE_FOCUSED)} '
                 f'and the description {button.description!r}')
        if field_text(app, RESULT['name']) != expected:
            fail(f'the result field shows {field_text(app, RESULT["name"])!r}')

        # A right click on the result field: the menu's first item copies the
        # values and the line to the clipboard, which another program reads.
        click(RESULT, 3)
        time.sleep(0.5)
        xdotool('key', '--delay', '100', 'Down', 'Return')
        values = ['10'] + [CONTROLS[f]['text'] for f in FORM['fields'][1:]]
        copied = '，'.join(f"{CONTROLS[f]['name']} {v}" for f, v in zip(FORM['fields'], values)) + ' → ' + expected
        pasted = wait_for('the copy', lambda: clipboard() if clipboard() == copied else None, seconds=10)
        if pasted != copied:
            fail(f'the clipboard holds {pasted!r}')
        # The second item opens the explanation in its own window.
        click(RESULT, 3)
        time.sleep(0.5)
        xdotool('key', '--delay', '100', 'Down', 'Down', 'Return')
        row = wait_for('the explanation window', lambda: find(
            app, lambda a: a.name.startswith('最低伤害：') and a.name.endswith('= 10.373')))
        if row is None:
            fail('the explanation window shows no lowest damage of 10.373')

        close_window(window_id)
        code = proc.wait(timeout=20)
        if code != 0:
            raise SystemExit(f'FAIL: the program ended with {code}')
    finally:
        if proc.poll() is None:
            proc.kill()
    print('the window was typed into, calculated, heard, copied from, explained and closed')


if __name__ == '__main__':
    main(sys.argv[1:])
