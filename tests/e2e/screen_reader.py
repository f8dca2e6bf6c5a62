"""A real screen reader for the end-to-end drivers: Orca, headless, on the
session bus and X server that run.sh made. Its speech goes through
speech-dispatcher and espeak-ng into libao's null driver, so nothing needs a
sound card; what it would have said is read from its debug log."""
import os
import re
import subprocess
import time

from desktop import wait_for

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)' ?\{")

# Orca writes its debug log through a buffered file, so a line can lag far
# behind the speech it records; the log is opened line-buffered instead.
ORCA = '''
import builtins, runpy, sys
log = sys.argv[sys.argv.index('--debug-file') + 1]
plain_open = builtins.open
def open_line_buffered(file, mode='r', buffering=-1, *args, **kwargs):
    if file == log and 'w' in mode:
        buffering = 1
    return plain_open(file, mode, buffering, *args, **kwargs)
builtins.open = open_line_buffered
sys.argv[0] = '/usr/bin/orca'
runpy.run_path('/usr/bin/orca', run_name='__main__')
'''

SPEECHD_CONF = '''\
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
'''


class ScreenReader:
    def __init__(self, workdir):
        # Orca declines to start beside another Orca of the same user.
        running = subprocess.run(['pgrep', '-u', str(os.getuid()), '-x', 'orca'], capture_output=True, text=True)
        if running.stdout.strip():
            raise SystemExit(f'FAIL: another Orca runs for this user (pid {running.stdout.split()[0]}); '
                             'Orca runs one at a time')
        home = os.path.join(workdir, 'home')
        os.makedirs(os.path.join(home, '.config', 'speech-dispatcher'), exist_ok=True)
        # Without a sound card, speech-dispatcher would block Orca on every
        # utterance and each key would time out.
        with open(os.path.join(home, '.libao'), 'w') as f:
            f.write('default_driver=null\n')
        with open(os.path.join(home, '.config', 'speech-dispatcher', 'speechd.conf'), 'w') as f:
            f.write(SPEECHD_CONF)
        prefs = os.path.join(workdir, 'orca')
        os.makedirs(prefs, exist_ok=True)
        self.log = os.path.join(workdir, 'orca.log')
        # Orca speaks English whatever locale the program runs in, so that the
        # checks read the same words.
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, '.config'), LC_ALL='C.UTF-8',
                   LANGUAGE='')
        self.processes = [
            subprocess.Popen(['openbox'], env=env, stderr=subprocess.DEVNULL),
            subprocess.Popen(['/usr/libexec/at-spi-bus-launcher', '--launch-immediately'], env=env),
        ]
        time.sleep(1)
        self.processes.append(subprocess.Popen(['/usr/bin/python3', '-c', ORCA, '-u', prefs, '--debug-file', self.log], env=env,
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_for('Orca to start', lambda: self._log_text().count('SPEECH OUTPUT') > 0 or None, seconds=60)
        self.mark()

    def _log_text(self):
        try:
            with open(self.log, encoding='utf-8', errors='replace') as f:
                return f.read()
        except FileNotFoundError:
            return ''

    def mark(self):
        """Forgets what was said so far: `said()` starts from here."""
        self.start = len(self._log_text())

    def said(self):
        return SPEECH.findall(self._log_text()[self.start:])

    def wait_until_quiet(self, seconds=1.5, limit=20):
        """What was said since the mark, once nothing new is said for `seconds`."""
        deadline = time.monotonic() + limit
        last, since = None, time.monotonic()
        while time.monotonic() < deadline:
            now = self.said()
            if now != last:
                last, since = now, time.monotonic()
            elif time.monotonic() - since >= seconds:
                break
            time.sleep(0.1)
        return last

    def close(self):
        for p in reversed(self.processes):
            p.terminate()
        for p in self.processes:
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()
