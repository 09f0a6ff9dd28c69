// A code picker opened from its button on a wizard page as a user opens it, looked at while it
// is shown: where it lies against its field and button, and which of its texts are cut.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace kjwiz_test {

struct PickerSeen {
    HWND dlg = nullptr;
    RECT rect{}, button{}, field{};
    std::wstring caption;
};

namespace detail {

inline std::function<void(const PickerSeen &)> &Action()
{
    static std::function<void(const PickerSeen &)> a;
    return a;
}
inline PickerSeen &Seen()
{
    static PickerSeen s;
    return s;
}
inline HWND &Frame()
{
    static HWND f;
    return f;
}

inline int TextWidth(HWND control, const std::wstring &text)
{
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE sz{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &sz);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return sz.cx;
}

inline std::wstring ClassOf(HWND h)
{
    wchar_t c[64] = L"";
    GetClassNameW(h, c, 64);
    return c;
}

inline void CALLBACK Look(HWND, UINT, UINT_PTR timer, DWORD)
{
    for (HWND w = FindWindowW(L"#32770", nullptr); w; w = FindWindowExW(nullptr, w, L"#32770", nullptr)) {
        if (w == Frame() || !IsWindowVisible(w) || GetWindowThreadProcessId(w, nullptr) != GetCurrentThreadId()) continue;
        KillTimer(nullptr, timer);
        PickerSeen &s = Seen();
        s.dlg = w;
        GetWindowRect(w, &s.rect);
        wchar_t t[128] = L"";
        GetWindowTextW(w, t, 128);
        s.caption = t;
        // Each list's first entry chosen from the left, as a user goes down the levels, so that
        // every list shows entries.
        for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            if (_wcsicmp(ClassOf(c).c_str(), L"ListBox") || !IsWindowVisible(c) || SendMessageW(c, LB_GETCOUNT, 0, 0) <= 0) continue;
            SendMessageW(c, LB_SETCURSEL, 0, 0);
            SendMessageW(w, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(c), LBN_SELCHANGE), LPARAM(c));
        }
        if (Action()) Action()(s);
        PostMessageW(w, WM_COMMAND, IDCANCEL, 0);
        return;
    }
}

} // namespace detail

// Clicks the button of the frame's page (as BM_CLICK does: the button takes the focus) and runs
// `look` on the picker that opens, which is then cancelled. False when no picker opened.
inline bool OpenPicker(HWND frame, int buttonId, int fieldId, const std::function<void(const PickerSeen &)> &look)
{
    HWND button = GetDlgItem(frame, buttonId), field = GetDlgItem(frame, fieldId);
    if (!button || !IsWindowVisible(button)) return false;
    detail::Frame() = frame;
    detail::Seen() = PickerSeen{};
    GetWindowRect(button, &detail::Seen().button);
    if (field) GetWindowRect(field, &detail::Seen().field);
    detail::Action() = look;
    UINT_PTR timer = SetTimer(nullptr, 0, 50, detail::Look);
    SendMessageW(button, BM_CLICK, 0, 0);
    KillTimer(nullptr, timer);
    detail::Action() = nullptr;
    return detail::Seen().dlg != nullptr;
}

// The page buttons that open a code picker, with the fields each fills on one page or another.
struct PickerButton {
    int button;
    int fields[4];
};
constexpr PickerButton kPickerButtons[] = {
    {469, {307, 479}}, {470, {308, 476}}, {471, {472, 473}}, {502, {501}}, {484, {473, 475, 330, 482}},
};

// Opens, one after the other, every picker the current page of the frame offers.
inline void OpenEachPicker(HWND frame, const std::function<void(int button, const PickerSeen &)> &look)
{
    for (const PickerButton &b : kPickerButtons) {
        int field = 0;
        for (int f : b.fields)
            if (f && GetDlgItem(frame, f) && IsWindowVisible(GetDlgItem(frame, f))) {
                field = f;
                break;
            }
        OpenPicker(frame, b.button, field, [&](const PickerSeen &s) { look(b.button, s); });
    }
}

// What is wrong with the picker's place: over its button or field, off the work area, or
// farther than a small gap from the two.
inline std::vector<std::wstring> PlacementFaults(const PickerSeen &s)
{
    std::vector<std::wstring> faults;
    RECT work, none;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    if (s.rect.left < work.left || s.rect.top < work.top || s.rect.right > work.right || s.rect.bottom > work.bottom)
        faults.push_back(L"off the screen");
    if (IntersectRect(&none, &s.rect, &s.button)) faults.push_back(L"over its button");
    if (!IsRectEmpty(&s.field) && IntersectRect(&none, &s.rect, &s.field)) faults.push_back(L"over its field");
    // Next to the field and its button taken together: a gap of a few pixels on one side.
    RECT both = s.button;
    if (!IsRectEmpty(&s.field)) UnionRect(&both, &both, &s.field);
    const int dx = s.rect.left > both.right ? s.rect.left - both.right
                   : both.left > s.rect.right ? both.left - s.rect.right : 0;
    const int dy = s.rect.top > both.bottom ? s.rect.top - both.bottom
                   : both.top > s.rect.bottom ? both.top - s.rect.bottom : 0;
    if (dx > 16 || dy > 16) faults.push_back(L"away from its field");
    return faults;
}

// The picker's texts that do not fit: a label wider or taller than itself, a list entry wider
// than its list without a scroll range that reaches it, a list-view heading or cell wider than
// its column. Each as "control id: text".
inline std::vector<std::wstring> CutTexts(HWND dlg)
{
    std::vector<std::wstring> cut;
    auto note = [&](HWND c, const std::wstring &text) { cut.push_back(std::to_wstring(GetDlgCtrlID(c)) + L": " + text); };
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!IsWindowVisible(c)) continue;
        RECT rc;
        GetClientRect(c, &rc);
        const std::wstring cls = detail::ClassOf(c);
        if (!_wcsicmp(cls.c_str(), L"Static")) {
            wchar_t t[512] = L"";
            GetWindowTextW(c, t, 512);
            if (!t[0]) continue;
            HDC dc = GetDC(c);
            HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageW(c, WM_GETFONT, 0, 0)));
            RECT need = {0, 0, rc.right, 0};
            DrawTextW(dc, t, -1, &need, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
            SelectObject(dc, old);
            ReleaseDC(c, dc);
            if (need.bottom > rc.bottom || need.right > rc.right) note(c, t);
        } else if (!_wcsicmp(cls.c_str(), L"ListBox")) {
            const int n = int(SendMessageW(c, LB_GETCOUNT, 0, 0));
            const int reach = std::max<int>(rc.right, int(SendMessageW(c, LB_GETHORIZONTALEXTENT, 0, 0)));
            const bool scrolls = GetWindowLongW(c, GWL_STYLE) & WS_HSCROLL;
            for (int i = 0; i < n; ++i) {
                std::wstring t(size_t(SendMessageW(c, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
                SendMessageW(c, LB_GETTEXT, i, LPARAM(t.data()));
                t.resize(wcslen(t.c_str()));
                if (detail::TextWidth(c, t) > (scrolls ? reach : rc.right)) note(c, t);
            }
        } else if (!_wcsicmp(cls.c_str(), WC_LISTVIEWW)) {
            HWND header = HWND(SendMessageW(c, LVM_GETHEADER, 0, 0));
            const int cols = header ? int(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
            const int rows = int(SendMessageW(c, LVM_GETITEMCOUNT, 0, 0));
            for (int col = 0; col < cols; ++col) {
                const int width = int(SendMessageW(c, LVM_GETCOLUMNWIDTH, col, 0));
                wchar_t t[256] = L"";
                HDITEMW hd{};
                hd.mask = HDI_TEXT;
                hd.pszText = t;
                hd.cchTextMax = 256;
                SendMessageW(header, HDM_GETITEMW, col, LPARAM(&hd));
                if (detail::TextWidth(header, t) + 12 > width) note(c, t);
                for (int r = 0; r < rows; ++r) {
                    wchar_t cell[256] = L"";
                    LVITEMW it{};
                    it.iSubItem = col;
                    it.pszText = cell;
                    it.cchTextMax = 256;
                    SendMessageW(c, LVM_GETITEMTEXTW, r, LPARAM(&it));
                    if (cell[0] && detail::TextWidth(c, cell) + 12 > width) note(c, cell);
                }
            }
        }
    }
    return cut;
}

} // namespace kjwiz_test
