// Reads the calculator's window from outside its process, as a screen reader
// or a test tool sees it, and answers one JSON line per command read from
// standard input:
//   window TITLE        the top-level window with that title (waits for it)
//   controls            its child controls: class, text, place, state, and
//                       the name and description a screen reader reads
//   focus               the control that has the keyboard focus
//   text HWND           one control's text
//   firstvisible HWND   the first character a single-line field shows
//   settext HWND TEXT   replaces a field's text, as a paste would
//   copyones N          puts N digits "1" on the clipboard, as a player
//                       copying a long number would
//   pixels HWND         what the screen shows inside a control's client
//                       area: its width, height and 0xRRGGBB pixels
//   tooltip             the text of the tool tip showing over the window, or null
//   box                 the message box over the window, or null
//   boxok               presses the message box's button
//   close               asks the window to close
//   menu                the popup menu showing: each item's text and whether it is enabled, or null
//   clipboard           the text on the clipboard, or null
//   windowcontrols TITLE the child controls of the program's other window with that title, or null
#include <windows.h>
// MinGW's import library defines IID_IAccessible as code, not as the GUID:
// define the interface ids here.
#include <initguid.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

HWND window = nullptr;

std::string utf8(const std::wstring &text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring wide(const std::string &text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

std::string json(const std::wstring &text)
{
    std::string out = "\"";
    for (unsigned char c : utf8(text)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string number(long long value) { return std::to_string(value); }

// Appends one element to a JSON array being written, "[" included.
void append(std::string &array, const std::string &element)
{
    if (array.size() > 1)
        array += ',';
    array += element;
}

std::wstring textOf(HWND hwnd)
{
    DWORD_PTR length = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 5000,
                        &copied);
    text.resize(copied);
    return text;
}

std::wstring className(HWND hwnd)
{
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

// The name or the description a screen reader reads for a control.
std::wstring accessibleText(HWND hwnd, bool description)
{
    IAccessible *accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void **>(&accessible))))
        return L"";
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::wstring result;
    const HRESULT hr = description ? accessible->get_accDescription(self, &name) : accessible->get_accName(self, &name);
    if (SUCCEEDED(hr) && name)
        result = name;
    SysFreeString(name);
    accessible->Release();
    return result;
}

std::string rect(HWND hwnd, bool client)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    if (client)
        MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT *>(&r), 2);
    std::string out = "[";
    for (long value : {r.left, r.top, r.right - r.left, r.bottom - r.top})
        append(out, number(value));
    return out + "]";
}

std::string describe(HWND hwnd)
{
    return "{\"hwnd\":" + number(reinterpret_cast<INT_PTR>(hwnd)) + ",\"class\":" + json(className(hwnd)) +
           ",\"text\":" + json(textOf(hwnd)) + ",\"rect\":" + rect(hwnd, true) + ",\"screen\":" + rect(hwnd, false) +
           ",\"enabled\":" + (IsWindowEnabled(hwnd) ? "true" : "false") +
           ",\"visible\":" + (IsWindowVisible(hwnd) ? "true" : "false") +
           ",\"style\":" + number(GetWindowLongW(hwnd, GWL_STYLE)) + ",\"name\":" + json(accessibleText(hwnd, false)) +
           ",\"description\":" + json(accessibleText(hwnd, true)) + "}";
}

BOOL CALLBACK collectChild(HWND child, LPARAM list)
{
    if (GetParent(child) == window)
        reinterpret_cast<std::vector<HWND> *>(list)->push_back(child);
    return TRUE;
}

HWND messageBox()
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    HWND found = nullptr;
    for (HWND top = GetTopWindow(nullptr); top; top = GetWindow(top, GW_HWNDNEXT)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(top, &owner);
        if (owner == process && top != window && IsWindowVisible(top) && className(top) == L"#32770")
            found = top;
    }
    return found;
}

// A visible top-level window of the program's, of the given class.
HWND shownWindowOfClass(const wchar_t *cls)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    for (HWND top = GetTopWindow(nullptr); top; top = GetWindow(top, GW_HWNDNEXT)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(top, &owner);
        if (owner == process && top != window && IsWindowVisible(top) && className(top) == cls)
            return top;
    }
    return nullptr;
}

std::string answer(const std::string &command, const std::string &argument)
{
    if (command == "window") {
        const std::wstring title = wide(argument);
        // Once it is shown: until then it is still being laid out.
        for (int i = 0; i < 300; ++i, Sleep(100)) {
            window = FindWindowW(nullptr, title.c_str());
            if (window && IsWindowVisible(window))
                break;
        }
        if (!window || !IsWindowVisible(window))
            return "null";
        RECT client;
        GetClientRect(window, &client);
        const LONG style = GetWindowLongW(window, GWL_STYLE);
        return "{\"hwnd\":" + number(reinterpret_cast<INT_PTR>(window)) + ",\"client\":[" + number(client.right) + "," +
               number(client.bottom) + "],\"style\":" + number(style) + ",\"screen\":" + rect(window, false) + "}";
    }
    if (!window)
        return "null";
    if (command == "controls" || command == "windowcontrols") {
        HWND parent = window;
        if (command == "windowcontrols") {
            parent = FindWindowW(nullptr, wide(argument).c_str());
            if (!parent || !IsWindowVisible(parent))
                return "null";
        }
        std::vector<HWND> children;
        std::swap(parent, window);
        EnumChildWindows(window, collectChild, reinterpret_cast<LPARAM>(&children));
        std::swap(parent, window);
        std::string out = "[";
        for (HWND child : children)
            append(out, describe(child));
        return out + "]";
    }
    if (command == "menu") {
        const HWND popup = shownWindowOfClass(L"#32768");
        constexpr UINT getMenu = 0x01E1;  // MN_GETHMENU
        const auto menu = popup ? reinterpret_cast<HMENU>(SendMessageW(popup, getMenu, 0, 0)) : nullptr;
        if (!menu)
            return "null";
        std::string out = "[";
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            wchar_t text[256] = L"";
            GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
            const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
            append(out, "{\"text\":" + json(text) + ",\"enabled\":" + ((state & (MF_GRAYED | MF_DISABLED)) ? "false" : "true") + "}");
        }
        return out + "]";
    }
    if (command == "clipboard") {
        if (!OpenClipboard(nullptr))
            return "null";
        std::string out = "null";
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            out = json(static_cast<const wchar_t *>(GlobalLock(data)));
            GlobalUnlock(data);
        }
        CloseClipboard();
        return out;
    }
    if (command == "tooltip") {
        const HWND tip = shownWindowOfClass(L"tooltips_class32");
        return tip ? json(textOf(tip)) : "null";
    }
    if (command == "focus") {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
        return info.hwndFocus ? describe(info.hwndFocus) : "null";
    }
    const HWND target = reinterpret_cast<HWND>(static_cast<INT_PTR>(std::atoll(argument.c_str())));
    if (command == "text")
        return json(textOf(target));
    if (command == "firstvisible")
        return number(SendMessageW(target, EM_GETFIRSTVISIBLELINE, 0, 0));
    if (command == "settext") {
        const std::size_t space = argument.find(' ');
        const std::wstring text = space == std::string::npos ? L"" : wide(argument.substr(space + 1));
        SendMessageW(target, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        return "true";
    }
    if (command == "copyones") {
        const std::size_t count = std::strtoull(argument.c_str(), nullptr, 10);
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (count + 1) * sizeof(wchar_t));
        auto *text = static_cast<wchar_t *>(GlobalLock(memory));
        std::fill(text, text + count, L'1');
        text[count] = L'\0';
        GlobalUnlock(memory);
        if (!OpenClipboard(nullptr))
            return "false";
        EmptyClipboard();
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
        return "true";
    }
    if (command == "pixels") {
        RECT client;
        GetClientRect(target, &client);
        POINT origin{0, 0};
        ClientToScreen(target, &origin);
        const int width = client.right, height = client.bottom;
        HDC screen = GetDC(nullptr);
        HDC copy = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
        HGDIOBJ old = SelectObject(copy, bitmap);
        BitBlt(copy, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
        std::string pixels = "[";
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const COLORREF c = GetPixel(copy, x, y);
                append(pixels, number((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c)));
            }
        SelectObject(copy, old);
        DeleteObject(bitmap);
        DeleteDC(copy);
        ReleaseDC(nullptr, screen);
        return "{\"width\":" + number(width) + ",\"height\":" + number(height) + ",\"pixels\":" + pixels + "]}";
    }
    if (command == "box" || command == "boxok") {
        const HWND box = messageBox();
        if (!box)
            return "null";
        std::string texts = "[", buttons = "[";
        bool icon = false;
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            const std::wstring cls = className(child);
            const LONG style = GetWindowLongW(child, GWL_STYLE);
            if (cls == L"Button")
                append(buttons, json(textOf(child)));
            else if (cls == L"Static" && (style & SS_TYPEMASK) == SS_ICON)
                icon = true;
            else if (cls == L"Static" && !textOf(child).empty())
                append(texts, json(textOf(child)));
        }
        if (command == "boxok")
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return "{\"title\":" + json(textOf(box)) + ",\"texts\":" + texts + "],\"buttons\":" + buttons +
               "],\"icon\":" + (icon ? "true" : "false") + ",\"owner\":" +
               (GetWindow(box, GW_OWNER) == window ? "true" : "false") + "}";
    }
    if (command == "close") {
        PostMessageW(window, WM_CLOSE, 0, 0);
        return "true";
    }
    return "null";
}

}  // namespace

int wmain()
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE), out = GetStdHandle(STD_OUTPUT_HANDLE);
    std::string line;
    char c;
    DWORD read = 0;
    while (ReadFile(in, &c, 1, &read, nullptr) && read == 1) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t space = line.find(' ');
        const std::string command = line.substr(0, space);
        if (command == "quit")
            break;
        const std::string reply = answer(command, space == std::string::npos ? "" : line.substr(space + 1)) + "\n";
        DWORD written = 0;
        WriteFile(out, reply.data(), static_cast<DWORD>(reply.size()), &written, nullptr);
        line.clear();
    }
    CoUninitialize();
    return 0;
}
