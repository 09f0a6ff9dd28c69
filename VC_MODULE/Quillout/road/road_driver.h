// Driving the real programs from outside, as a user does: their windows found across
// processes, their message boxes read and answered, and the list and tree controls of another
// process read through a block of memory lent in that process.
#pragma once
#include "shared/testing/screens.h"
#include <commctrl.h>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace road {

// Lets time pass until `done` holds (polled every 50 ms); false when `ms` ran out.
inline bool WaitUntil(const std::function<bool()> &done, int ms)
{
    DWORD start = GetTickCount();
    while (!done()) {
        if (int(GetTickCount() - start) >= ms) return false;
        orvtest::PumpFor(50);
    }
    return true;
}

// The visible top-level windows of other processes, in Z order.
inline std::vector<HWND> ForeignWindows()
{
    std::vector<HWND> found;
    EnumWindows(
        [](HWND hwnd, LPARAM lp) -> BOOL {
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            if (pid != GetCurrentProcessId() && IsWindowVisible(hwnd))
                reinterpret_cast<std::vector<HWND> *>(lp)->push_back(hwnd);
            return TRUE;
        },
        LPARAM(&found));
    return found;
}

inline bool EndsWith(const std::wstring &s, const wchar_t *tail)
{
    size_t n = wcslen(tail);
    return s.size() >= n && _wcsicmp(s.c_str() + s.size() - n, tail) == 0;
}

// A message box: a dialog with the box's text control.
inline bool IsMessageBox(HWND w) { return orvtest::ClassOf(w) == L"#32770" && GetDlgItem(w, 0xFFFF); }
inline std::wstring BoxText(HWND box) { return orvtest::TextOf(GetDlgItem(box, 0xFFFF)); }

inline HWND FindMessageBox()
{
    for (HWND w : ForeignWindows())
        if (IsMessageBox(w) && IsWindowEnabled(w)) return w;
    return nullptr;
}

// A top-level window of another process by class (or the end of its class name) and caption;
// either may be null.
inline HWND FindForeign(const wchar_t *clsTail, const wchar_t *caption)
{
    for (HWND w : ForeignWindows()) {
        if (clsTail && !EndsWith(orvtest::ClassOf(w), clsTail)) continue;
        if (caption && orvtest::TextOf(w) != caption) continue;
        return w;
    }
    return nullptr;
}

inline HWND WaitForForeign(const wchar_t *clsTail, const wchar_t *caption, int ms)
{
    HWND found = nullptr;
    WaitUntil([&] { return (found = FindForeign(clsTail, caption)) != nullptr; }, ms);
    return found;
}

// Presses a button of the box (IDOK, IDYES, ...), or the first of them it has.
inline bool AnswerBox(HWND box, std::initializer_list<int> ids)
{
    for (int id : ids)
        if (GetDlgItem(box, id)) {
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(box, id)));
            return WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 5000);
        }
    return false;
}

// A block of memory in the process that owns `hwnd`, for the control messages whose
// arguments are pointers.
class Remote {
public:
    explicit Remote(HWND hwnd, size_t size = 8192) : size_(size)
    {
        DWORD pid = 0;
        GetWindowThreadProcessId(hwnd, &pid);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (process_) base_ = static_cast<BYTE *>(VirtualAllocEx(process_, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
    }
    ~Remote()
    {
        if (base_) VirtualFreeEx(process_, base_, 0, MEM_RELEASE);
        if (process_) CloseHandle(process_);
    }
    Remote(const Remote &) = delete;
    Remote &operator=(const Remote &) = delete;
    bool ok() const { return base_ != nullptr; }
    void *At(size_t offset) const { return base_ + offset; }
    bool Write(size_t offset, const void *data, size_t n)
    {
        return base_ && offset + n <= size_ && WriteProcessMemory(process_, base_ + offset, data, n, nullptr);
    }
    bool Read(size_t offset, void *data, size_t n) const
    {
        return base_ && offset + n <= size_ && ReadProcessMemory(process_, base_ + offset, data, n, nullptr);
    }

private:
    HANDLE process_ = nullptr;
    BYTE *base_ = nullptr;
    size_t size_;
};

constexpr size_t kTextAt = 1024, kTextChars = 1024;

inline std::wstring RemoteText(const Remote &r)
{
    std::vector<wchar_t> buf(kTextChars, 0);
    r.Read(kTextAt, buf.data(), (kTextChars - 1) * sizeof(wchar_t));
    return buf.data();
}

// A tree item's text and its state bits.
inline std::wstring TreeItemText(HWND tree, HTREEITEM item, UINT *state = nullptr)
{
    Remote r(tree);
    TVITEMW tv{};
    tv.mask = TVIF_TEXT | TVIF_STATE | TVIF_HANDLE;
    tv.hItem = item;
    tv.stateMask = 0xFFFF;
    tv.pszText = static_cast<wchar_t *>(r.At(kTextAt));
    tv.cchTextMax = int(kTextChars);
    if (!r.Write(0, &tv, sizeof tv) || !SendMessageW(tree, TVM_GETITEMW, 0, LPARAM(r.At(0)))) return L"";
    r.Read(0, &tv, sizeof tv);
    if (state) *state = tv.state;
    return RemoteText(r);
}

inline RECT TreeItemRect(HWND tree, HTREEITEM item, bool textOnly)
{
    Remote r(tree);
    RECT rc{};
    memcpy(&rc, &item, sizeof item);
    r.Write(0, &rc, sizeof rc);
    SendMessageW(tree, TVM_GETITEMRECT, textOnly, LPARAM(r.At(0)));
    r.Read(0, &rc, sizeof rc);
    return rc;
}

// Every item of a tree, depth first.
inline std::vector<HTREEITEM> TreeItems(HWND tree)
{
    std::vector<HTREEITEM> items;
    std::function<void(HTREEITEM)> walk = [&](HTREEITEM it) {
        for (; it; it = HTREEITEM(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(it)))) {
            items.push_back(it);
            walk(HTREEITEM(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, LPARAM(it))));
        }
    };
    walk(HTREEITEM(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)));
    return items;
}

inline int ListRows(HWND list) { return int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

inline std::wstring ListCell(HWND list, int row, int col)
{
    Remote r(list);
    LVITEMW lv{};
    lv.iSubItem = col;
    lv.pszText = static_cast<wchar_t *>(r.At(kTextAt));
    lv.cchTextMax = int(kTextChars);
    if (!r.Write(0, &lv, sizeof lv)) return L"";
    SendMessageW(list, LVM_GETITEMTEXTW, row, LPARAM(r.At(0)));
    return RemoteText(r);
}

// Every row of a list view, its cells joined by tabs.
inline std::vector<std::wstring> ListLines(HWND list)
{
    HWND header = HWND(SendMessageW(list, LVM_GETHEADER, 0, 0));
    int cols = header ? int(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 1;
    if (cols < 1) cols = 1;
    std::vector<std::wstring> lines;
    for (int row = 0, n = ListRows(list); row < n; ++row) {
        std::wstring line;
        for (int c = 0; c < cols; ++c) line += (c ? L"\t" : L"") + ListCell(list, row, c);
        lines.push_back(line);
    }
    return lines;
}

inline bool SetDate(HWND picker, WORD y, WORD m, WORD d)
{
    Remote r(picker);
    SYSTEMTIME st{};
    st.wYear = y, st.wMonth = m, st.wDay = d;
    return r.Write(0, &st, sizeof st) && SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, LPARAM(r.At(0)));
}

// The photos a window shows, found as a user's eye finds them: client rectangles of the
// connected areas of strong colour at least `minW` by `minH` pixels, in reading order of
// columns (left to right, each top to bottom).
inline std::vector<RECT> ColourAreas(HWND hwnd, int minW, int minH)
{
    int w = 0, h = 0;
    std::vector<DWORD> px;
    std::vector<RECT> areas;
    if (!orvtest::detail::GrabPixels(hwnd, false, w, h, px)) return areas;
    RECT wr;
    GetWindowRect(hwnd, &wr);
    POINT origin = {0, 0};
    ClientToScreen(hwnd, &origin);
    const int step = 4, gw = w / step, gh = h / step;
    std::vector<char> strong(size_t(gw) * gh), seen(size_t(gw) * gh);
    for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x) {
            DWORD p = px[size_t(y * step) * w + x * step];
            int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            strong[size_t(y) * gw + x] = std::max({r, g, b}) - std::min({r, g, b}) > 40;
        }
    for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x) {
            size_t i = size_t(y) * gw + x;
            if (!strong[i] || seen[i]) continue;
            RECT box = {x, y, x, y};
            std::vector<std::pair<int, int>> todo = {{x, y}};
            seen[i] = 1;
            while (!todo.empty()) {
                auto [cx, cy] = todo.back();
                todo.pop_back();
                box.left = std::min<LONG>(box.left, cx), box.right = std::max<LONG>(box.right, cx);
                box.top = std::min<LONG>(box.top, cy), box.bottom = std::max<LONG>(box.bottom, cy);
                const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (auto &o : d) {
                    int nx = cx + o[0], ny = cy + o[1];
                    if (nx < 0 || ny < 0 || nx >= gw || ny >= gh) continue;
                    size_t j = size_t(ny) * gw + nx;
                    if (strong[j] && !seen[j]) seen[j] = 1, todo.push_back({nx, ny});
                }
            }
            areas.push_back({box.left * step + wr.left - origin.x, box.top * step + wr.top - origin.y,
                             (box.right + 1) * step + wr.left - origin.x, (box.bottom + 1) * step + wr.top - origin.y});
        }
    // A photo's dull patches split it: pieces lying closer than frames lie to each other are one.
    const int gap = 24;
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < areas.size() && !merged; ++i)
            for (size_t j = i + 1; j < areas.size() && !merged; ++j) {
                RECT a = areas[i], b = areas[j];
                if (a.left - gap > b.right || b.left - gap > a.right || a.top - gap > b.bottom || b.top - gap > a.bottom)
                    continue;
                areas[i] = {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
                areas.erase(areas.begin() + long(j));
                merged = true;
            }
    }
    areas.erase(std::remove_if(areas.begin(), areas.end(),
                               [&](const RECT &r) { return r.right - r.left < minW || r.bottom - r.top < minH; }),
                areas.end());
    RECT client;
    GetClientRect(hwnd, &client);
    const LONG half = client.right / 2;
    std::sort(areas.begin(), areas.end(), [&](const RECT &a, const RECT &b) {
        bool al = (a.left + a.right) / 2 < half, bl = (b.left + b.right) / 2 < half;
        if (al != bl) return al;
        return a.top < b.top;
    });
    return areas;
}

// The text a list box row shows.
inline std::wstring ListBoxText(HWND list, int row)
{
    wchar_t buf[512] = L"";
    LRESULT n = SendMessageW(list, LB_GETTEXTLEN, row, 0);
    if (n <= 0 || n >= 512) return L"";
    SendMessageW(list, LB_GETTEXT, row, LPARAM(buf));
    return buf;
}

} // namespace road
