"""The Windows zip as a player unpacks it: the window, the table program and two text files
that older Notepads and GBK viewers read right, and a program that loads on
Windows 7 SP1.

usage: windows_zip_test.py BUILD_DIR OBJDUMP"""
import glob
import os
import re
import subprocess
import sys
import tempfile
import zipfile

# The libraries a Windows 7 SP1 system has that the program may use.
WINDOWS_7_LIBRARIES = {
    'advapi32.dll', 'comctl32.dll', 'gdi32.dll', 'imm32.dll', 'kernel32.dll', 'msvcrt.dll', 'ole32.dll',
    'oleacc.dll', 'oleaut32.dll', 'shell32.dll', 'user32.dll', 'usp10.dll', 'uxtheme.dll', 'version.dll',
}
# Functions of those libraries that came after Windows 7: the per-monitor
# DPI family of Windows 10, and what the C and threads runtimes reach for
# on newer systems.
NEWER_THAN_WINDOWS_7 = {
    'AdjustWindowRectExForDpi', 'AreDpiAwarenessContextsEqual', 'EnableNonClientDpiScaling',
    'GetAwarenessFromDpiAwarenessContext', 'GetDpiForSystem', 'GetDpiForWindow', 'GetDpiFromDpiAwarenessContext',
    'GetSystemDpiForProcess', 'GetSystemMetricsForDpi', 'GetThreadDpiAwarenessContext',
    'GetWindowDpiAwarenessContext', 'IsValidDpiAwarenessContext', 'LogicalToPhysicalPointForPerMonitorDPI',
    'PhysicalToLogicalPointForPerMonitorDPI', 'SetProcessDpiAwarenessContext', 'SetThreadDpiAwarenessContext',
    'SystemParametersInfoForDpi', 'GetPointerType', 'GetPointerInfo', 'EnableMouseInPointer',
    'IsImmersiveProcess', 'SetDisplayAutoRotationPreferences',
    'CopyFile2', 'CreateFile2', 'CreateFileMappingFromApp', 'DeleteSynchronizationBarrier',
    'DiscardVirtualMemory', 'EnterSynchronizationBarrier', 'GetCurrentPackageFullName', 'GetCurrentPackageId',
    'GetCurrentThreadStackLimits', 'GetFirmwareType', 'GetOverlappedResultEx', 'GetPackageFamilyName',
    'GetProcessMitigationPolicy', 'GetSystemTimePreciseAsFileTime', 'GetThreadDescription',
    'InitializeSynchronizationBarrier', 'LoadPackagedLibrary', 'MapViewOfFile3', 'MapViewOfFileFromApp',
    'OfferVirtualMemory', 'PrefetchVirtualMemory', 'ReclaimVirtualMemory', 'SetProcessMitigationPolicy',
    'SetThreadDescription', 'VirtualAlloc2', 'VirtualAllocFromApp', 'WaitOnAddress', 'WakeByAddressAll',
    'WakeByAddressSingle',
}
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from checks import check, failures, finish  # noqa: E402,F401


def imports(objdump, exe):
    """{library: [function, ...]} as the program's import table lists them."""
    table, library = {}, None
    for line in subprocess.run([objdump, '-p', exe], check=True, capture_output=True, text=True).stdout.splitlines():
        if m := re.match(r'\s*DLL Name: (\S+)', line):
            library = m.group(1).lower()
            table[library] = []
        elif library and (m := re.match(r'\s+[0-9a-f]+\s+\d+\s+(\S+)$', line)):
            table[library].append(m.group(1))
        elif not line.strip():
            library = None
    return table


def crlf_only(data):
    return b'\n' in data and data.count(b'\n') == data.count(b'\r\n') and data.count(b'\r') == data.count(b'\r\n')


def main(build, objdump):
    with tempfile.TemporaryDirectory() as work:
        subprocess.run(['cpack', '-G', 'ZIP', '--config', os.path.join(build, 'CPackConfig.cmake')], cwd=work,
                       check=True, capture_output=True)
        [archive] = glob.glob(os.path.join(work, '*-windows.zip'))
        with zipfile.ZipFile(archive) as z:
            files = {os.path.basename(name): z.read(name) for name in z.namelist() if not name.endswith('/')}
            z.extractall(work)
        programs = ['orvelkin-damage-calculator.exe', 'orvelkin-damage-table.exe']
        check(sorted(files) == sorted(programs + ['README.txt', 'LICENSE.txt']), f'the zip holds {sorted(files)}')

        readme = files['README.txt']
        check(readme.startswith(b'\xef\xbb\xbf'), 'README.txt has no UTF-8 byte-order mark')
        check(crlf_only(readme), 'README.txt has line ends other than CRLF')
        text = readme.decode('utf-8-sig')
        check('计算' in text and 'Windows 7' in text, 'README.txt lacks its Chinese text or the systems it runs on')
        check('orvelkin-damage-table' in text, 'README.txt does not name the table program')
        check(crlf_only(files['LICENSE.txt']), 'LICENSE.txt has line ends other than CRLF')

        for exe_name in programs:
            found = glob.glob(os.path.join(work, '**', exe_name), recursive=True)
            check(found, f'{exe_name} is not in the zip')
            if not found:
                continue
            exe = found[0]
            size = os.path.getsize(exe)
            print(f'{exe_name}: {size / 1024:.0f} KiB')
            check(size <= 1024 * 1024, f'{exe_name} weighs {size} bytes')
            headers = subprocess.run([objdump, '-p', '-h', exe], check=True, capture_output=True, text=True).stdout
            check('.debug_' not in headers, f'{exe_name} is not stripped')
            check(re.search(r'MajorSubsystemVersion\s+6\b', headers) and re.search(r'MinorSubsystemVersion\s+1\b', headers),
                  f'{exe_name} does not declare subsystem version 6.1')
            for library, functions in imports(objdump, exe).items():
                check(library in WINDOWS_7_LIBRARIES, f'{exe_name} imports {library}')
                newer = sorted(set(functions) & NEWER_THAN_WINDOWS_7)
                check(not newer, f'{exe_name} imports from {library} what Windows 7 lacks: {newer}')
    finish('the zip holds the two programs for Windows 7 and later and two readable text files')


if __name__ == '__main__':
    main(*sys.argv[1:])
