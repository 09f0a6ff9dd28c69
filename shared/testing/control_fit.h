// What a user sees cut off or overlapping on a dialog: labels, buttons, check boxes and group
// titles whose text their control does not show whole (measured in the control's own font),
// and controls lying over one another (a group box holds its controls; those aside). The
// dialog's direct children are looked at.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "shared/testing/screens.h"

namespace testing_util {

namespace detail {

// The text's size drawn in the control's font, wrapped at `wrapWidth` when it is above 0.
inline SIZE TextSize(HWND c, const std::wstring &text, int wrapWidth, UINT extra)
{
    HDC dc = GetDC(c);
    HGDIOBJ old = SelectObject(dc, HFONT(SendMessageW(c, WM_GETFONT, 0, 0)));
    RECT r = {0, 0, wrapWidth > 0 ? wrapWidth : 10000, 0};
    DrawTextW(dc, text.c_str(), int(text.size()), &r, DT_CALCRECT | extra | (wrapWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(c, dc);
    return {r.right - r.left, r.bottom - r.top};
}

} // namespace detail

inline std::vector<std::wstring> LayoutFaults(HWND dialog)
{
    std::vector<std::wstring> faults;
    std::vector<std::pair<HWND, RECT>> placed;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        // Shown with its dialog (a hidden tab page is looked at as it will show).
        if (!(GetWindowLongW(c, GWL_STYLE) & WS_VISIBLE)) continue;
        const std::wstring cls = orvtest::ClassOf(c), text = orvtest::TextOf(c);
        const LONG style = GetWindowLongW(c, GWL_STYLE);
        RECT client, window;
        GetClientRect(c, &client);
        GetWindowRect(c, &window);
        const int width = client.right, height = client.bottom;
        bool groupBox = false;
        int room = -1, wrap = 0;  // the width the text has, and whether it may wrap
        UINT prefix = 0;
        if (!_wcsicmp(cls.c_str(), L"Static")) {
            const LONG type = style & SS_TYPEMASK;
            if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) room = width, wrap = 1;
            else if (type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE) room = width;
            if (style & SS_NOPREFIX) prefix = DT_NOPREFIX;
        } else if (!_wcsicmp(cls.c_str(), L"Button")) {
            const LONG type = style & BS_TYPEMASK;
            const int box = GetSystemMetrics(SM_CXMENUCHECK) + 4;
            if (type == BS_GROUPBOX) groupBox = true, room = width - 12;
            else if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) room = width - 4;
            else if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE ||
                     type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)
                room = width - box;
            if (style & BS_MULTILINE) wrap = 1;
        }
        if (room >= 0 && !text.empty()) {
            const SIZE need = detail::TextSize(c, text, wrap ? room : 0, prefix);
            if (need.cx > room || (wrap && need.cy > height))
                faults.push_back(L"\"" + text + L"\" needs " + std::to_wstring(need.cx) + L"x" + std::to_wstring(need.cy) +
                                 L", has " + std::to_wstring(room) + L"x" + std::to_wstring(height));
        }
        if (!groupBox && _wcsicmp(cls.c_str(), L"msctls_updown32")) placed.push_back({c, window});
    }
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j) {
            RECT both;
            if (IntersectRect(&both, &placed[i].second, &placed[j].second))
                faults.push_back(L"\"" + orvtest::TextOf(placed[i].first) + L"\" and \"" +
                                 orvtest::TextOf(placed[j].first) + L"\" overlap");
        }
    return faults;
}

} // namespace testing_util
