"""What every Python test shares: checks that note a failure and go on, so
that one run reports them all, and the end that says how the run went."""
import sys

failures = []


def check(ok, message):
    """Notes a failed check and goes on."""
    if not ok:
        failures.append(message)
        print(f'FAIL: {message}', flush=True)


def finish(passed):
    """Exits with 1 if a check failed, else says what `passed`."""
    if failures:
        sys.exit(f'{len(failures)} checks failed')
    print(passed)
