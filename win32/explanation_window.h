#pragma once

#include "form/chart_frame.h"
#include "form/click_record.h"
#include "form/explanation_view.h"

#include "win32/accessible_control.h"
#include "win32/window_object.h"

#include <windows.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

// The explanation window: the main window's last click explained in a window
// of its own, with the same words as the page. Modeless and owned by the main window,
// so it closes with it; Escape closes it; Tab reaches every field. Made the
// first time it is opened: a start does not pay for it.
class ExplanationWindow {
public:
    ExplanationWindow() = default;
    ExplanationWindow(const ExplanationWindow &) = delete;
    ExplanationWindow &operator=(const ExplanationWindow &) = delete;
    ~ExplanationWindow();

    // Makes the window the first time, beside `owner`, shows it and brings
    // it to the front.
    void open(HWND owner, const ClickRecord *click);
    // The click to explain (none before the first); ignored, and not
    // explained, while the window has never been opened.
    void showClick(const ClickRecord *click);
    // The health typed into it, or nothing while it is closed.
    std::u16string health() const;
    // Tab, Escape and Enter for its controls, in the main message loop.
    bool dialogMessage(MSG &msg);
    // The chart as it is drawn now; empty before a click or while closed.
    ChartFrame chartFrameShown() const;

private:
    friend LRESULT CALLBACK ::objectProcedure<ExplanationWindow>(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK chartProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void create(HWND owner);
    void placeBeside(HWND owner);
    void applyFonts();
    void matchRows();
    void layOut();
    // The window's height for its content, within the work area of its
    // screen; what does not fit scrolls.
    void fitToContent();
    void updateScrollBar();
    void scrollTo(int top);
    void scrollIntoView(HWND control);
    void showHealth();
    void paintChart(HWND chart);
    ChartFrame chartFrameIn(HDC dc, const RECT &area) const;
    HWND add(const wchar_t *cls, DWORD style, const std::wstring &text = {}, DWORD exStyle = 0);
    HWND addValue();
    int textHeight(HWND control, int width) const;
    int textWidth(HWND control) const;
    int lineHeight() const;
    // Design pixels at the window's DPI and the desktop's text size.
    int px(double design) const { return static_cast<int>(std::lround(design * scale)); }

    HWND hwnd = nullptr;
    UINT dpi = 96;
    double scale = 1;
    HFONT font = nullptr;
    HFONT bold = nullptr;
    std::optional<ClickExplanation> click;
    ExplanationView view;
    HWND heading = nullptr, explains = nullptr, failure = nullptr, readings = nullptr, rangeNote = nullptr;
    std::vector<HWND> rowCaptions, rows;
    HWND healthCaption = nullptr, healthField = nullptr, healthNote = nullptr, hits = nullptr;
    HWND effectiveCaption = nullptr, effective = nullptr;
    HWND tableCaption = nullptr, table = nullptr, chart = nullptr, chartNote = nullptr;
    AccessibleText tableName;  // what a screen reader calls the table
    int contentHeight = 0;  // the column of texts, from its top margin to its bottom one
    int scrollTop = 0;      // how far it is scrolled up
    bool sizedByPlayer = false;  // resized or maximised: the window keeps its size
    bool sizing = false;         // while the window sizes itself
    bool dragged = false;        // while the player drags its frame
};
