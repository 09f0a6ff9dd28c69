#include "main/startup/globals.h"
#include "main/startup/table_class.h"
#include <iterator>

GLOBAL_DATA g;

namespace {

// Until the settings are read no one-time thumbnail form is pending: a program made of the
// libraries that opens a bookshelf without reading them leaves its albums' forms alone.
struct NothingPending {
    NothingPending() { g.set.JpegThumb = -1; }
} s_nothingPending;

} // namespace

namespace {

struct CURSOR_RESOURCE {
    APP_CURSOR id;
    const wchar_t *name;
    bool required;
};
constexpr CURSOR_RESOURCE kCursorResources[] = {
    {CUR_DRAGCOPY, L"DRAGCOPY", true},   {CUR_DRAGCOPY2, L"DRAGCOPY2", true}, {CUR_DRAGMOVE, L"DRAGMOVE", true},
    {CUR_DRAGMOVE2, L"DRAGMOVE2", true}, {CUR_HAND, L"HANDCUR", true},        {CUR_HAND2, L"HANDCUR2", true},
    {CUR_HAND3, L"HANDCUR3", true},      {CUR_HANDL, L"HANDLCUR", true},      {CUR_HANDR, L"HANDRCUR", true},
    {CUR_HANDLL, L"HANDLLCUR", true},    {CUR_HANDRR, L"HANDRRCUR", true},    {CUR_ZOOM0, L"ZOOMCUR0", true},
    {CUR_ZOOM1, L"ZOOMCUR1", true},      {CUR_ZOOM2, L"ZOOMCUR2", true},      {CUR_SPLIT, L"SPLITCUR", true},
    {CUR_SPLITH, L"SPLITCURH", true},    {CUR_SPLITV, L"SPLITCURV", true},    {CUR_ARW_NE, L"ARW_NE", false},
    {CUR_ARW_NW, L"ARW_NW", false},      {CUR_ARW_SE, L"ARW_SE", false},      {CUR_ARW_SW, L"ARW_SW", false},
    {CUR_FLIP, L"FLIPCUR", false},
};
static_assert(std::size(kCursorResources) == CUR_COUNT);
constexpr bool InIdOrder()
{
    for (int i = 0; i < CUR_COUNT; ++i)
        if (kCursorResources[i].id != i) return false;
    return true;
}
static_assert(InIdOrder());

// The resource a cursor is read from: the viewer has no moves, its move cursors are the copy ones.
int CursorSource(int id)
{
    if (g.bViewer && id == CUR_DRAGMOVE) return CUR_DRAGCOPY;
    if (g.bViewer && id == CUR_DRAGMOVE2) return CUR_DRAGCOPY2;
    return id;
}

} // namespace

// Decoding the two dozen cursors at start-up cost the first paint several milliseconds; most
// are needed only when the mouse reaches an album or a drag starts.
HCURSOR ProgramCursor(int id)
{
    if (id < 0 || id >= CUR_COUNT) return nullptr;
    if (!g.hCursor[id]) {
        const int from = CursorSource(id);
        g.hCursor[id] = from != id ? ProgramCursor(from) : LoadCursorW(g.hInst, kCursorResources[id].name);
    }
    return g.hCursor[id];
}

HCURSOR ProgramCursor(int id, LPCWSTR systemCursor)
{
    HCURSOR own = ProgramCursor(id);
    return own ? own : LoadCursorW(nullptr, systemCursor);
}

bool ProgramCursorsPresent()
{
    for (const CURSOR_RESOURCE &c : kCursorResources)
        if (c.required && !FindResourceW(g.hInst, kCursorResources[CursorSource(c.id)].name, RT_GROUP_CURSOR))
            return false;
    return true;
}

LUMETRA_PROC BlackboardReader()
{
    static SRWLOCK lock = SRWLOCK_INIT;
    AcquireSRWLockExclusive(&lock);
    if (g.bLumetraPending) {
        g.bLumetraPending = 0;
        g.hLumetra = LoadLibraryW(L"Lumetra.dll");
        g.pfnLumetra = g.hLumetra ? GetProcAddress(g.hLumetra, "Lumetra") : nullptr;
    }
    const FARPROC reader = g.pfnLumetra;
    ReleaseSRWLockExclusive(&lock);
    return reinterpret_cast<LUMETRA_PROC>(reader);
}

namespace {

// Class atoms and what their procedure walks; a few dozen classes at most.
struct CLASS_TABLE {
    ATOM atom;
    wchar_t name[64];  // the class name: a class registered again takes its old slot
    TABLE_CLASS cls;
};
CLASS_TABLE s_classTables[64];
int s_nClassTables;

const TABLE_CLASS *FindClassTable(HWND hwnd)
{
    ATOM atom = ATOM(GetClassWord(hwnd, GCW_ATOM));
    for (int i = 0; i < s_nClassTables; ++i)
        if (s_classTables[i].atom == atom) return &s_classTables[i].cls;
    return nullptr;
}

} // namespace

ATOM RegisterTableClass(WNDCLASSEXW wc, const MSG_HANDLER *table)
{
    return RegisterTableClass(wc, TABLE_CLASS{table, nullptr, false, nullptr});
}

ATOM RegisterTableClass(WNDCLASSEXW wc, const TABLE_CLASS &cls)
{
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = TableWndProc;
    ATOM atom = RegisterClassExW(&wc);
    if (!atom) return 0;
    // A class registered again after UnregisterClass keeps its slot, whether or not it gets its
    // old atom back.
    const wchar_t *name = HIWORD(reinterpret_cast<ULONG_PTR>(wc.lpszClassName)) ? wc.lpszClassName : L"";
    CLASS_TABLE *slot = nullptr;
    for (int i = 0; i < s_nClassTables && !slot; ++i)
        if (s_classTables[i].atom == atom || (name[0] && !lstrcmpiW(s_classTables[i].name, name))) slot = &s_classTables[i];
    if (!slot) {
        if (s_nClassTables >= int(std::size(s_classTables))) {
            UnregisterClassW(wc.lpszClassName, wc.hInstance);
            return 0;
        }
        slot = &s_classTables[s_nClassTables++];
    }
    slot->atom = atom;
    lstrcpynW(slot->name, name, int(std::size(slot->name)));
    slot->cls = cls;
    return atom;
}

bool RegisterTableClassOnce(const wchar_t *name, UINT style, HCURSOR cursor, HBRUSH background, const TABLE_CLASS &cls)
{
    WNDCLASSEXW wc = {sizeof wc};
    if (GetClassInfoExW(g.hInst, name, &wc)) return true;
    wc = WNDCLASSEXW{sizeof wc};
    wc.style = style;
    wc.hInstance = g.hInst;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    return RegisterTableClass(wc, cls) != 0;
}

namespace {

constexpr wchar_t kReadySince[] = L"Orvante.ReadySince";

bool IsPress(UINT msg)
{
    return msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDOWN || msg == WM_RBUTTONDBLCLK ||
           msg == WM_MBUTTONDOWN || msg == WM_MBUTTONDBLCLK;
}

// When the window last became able to take a press: made, shown or enabled again.
void NoteReady(HWND hwnd, UINT msg, WPARAM wp)
{
    if (msg == WM_NCDESTROY) RemovePropW(hwnd, kReadySince);
    else if (msg == WM_CREATE || ((msg == WM_SHOWWINDOW || msg == WM_ENABLE) && wp))
        SetPropW(hwnd, kReadySince, HANDLE(ULONG_PTR(GetTickCount())));
}

bool MadeBefore(HWND hwnd, DWORD time)
{
    ULONG_PTR ready = ULONG_PTR(GetPropW(hwnd, kReadySince));
    return ready && int(time - DWORD(ready)) < 0;
}

LRESULT CALLBACK DropEarlyPress(int code, WPARAM wp, LPARAM lp)
{
    auto *m = reinterpret_cast<MSG *>(lp);
    if (code == HC_ACTION && wp == PM_REMOVE && m && m->hwnd && IsPress(m->message)) {
        HWND root = GetAncestor(m->hwnd, GA_ROOT);
        if (MadeBefore(m->hwnd, m->time) || (root && root != m->hwnd && MadeBefore(root, m->time))) m->message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

} // namespace

bool DropPressesMadeBeforeWindows()
{
    static thread_local HHOOK hook;
    if (!hook) hook = SetWindowsHookExW(WH_GETMESSAGE, DropEarlyPress, nullptr, GetCurrentThreadId());
    return hook != nullptr;
}

LRESULT CALLBACK TableWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    NoteReady(hwnd, msg, wp);
    if (const TABLE_CLASS *c = FindClassTable(hwnd)) {
        if (c->pfnHoldsBack && c->pfnHoldsBack(msg)) return c->bHeldToDefault ? DefWindowProcW(hwnd, msg, wp, lp) : 0;
        for (const MSG_HANDLER *t = c->table; t && t->handler; ++t)
            if (t->message == msg) return t->handler(hwnd, msg, wp, lp);
        LRESULT answer = 0;
        if (c->pfnFallback && c->pfnFallback(hwnd, msg, wp, lp, &answer)) return answer;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

bool WalkMsgTable(const MSG_HANDLER *t, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT *pResult)
{
    for (; t && t->handler; ++t)
        if (t->message == msg) {
            *pResult = t->handler(hwnd, msg, wp, lp);
            return true;
        }
    return false;
}

bool MouseWhileSheetCommandPending(UINT msg) { return IsMouseMessage(msg) && g.bMenuSheetCmdPending; }

LRESULT ButtonFaceMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    EndPaint(hwnd, &ps);
    return 0;
}
