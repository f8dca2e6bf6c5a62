"""The desktop settings a Windows test run asks of the wine prefix: they live
in its registry, and a program reads them when it starts."""
import subprocess


def reg_add(key, name, kind, value):
    subprocess.run(['wine', 'reg', 'add', key, '/v', name, '/t', kind, '/d', str(value), '/f'],
                   check=True, capture_output=True)


def set_desktop(dpi, windows_version='win10'):
    """The system DPI, and the Windows version wine reports."""
    reg_add(r'HKCU\Control Panel\Desktop', 'LogPixels', 'REG_DWORD', dpi)
    reg_add(r'HKCU\Software\Wine', 'Version', 'REG_SZ', windows_version)
