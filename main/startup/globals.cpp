#include "main/startup/globals.h"
#include "main/startup/table_class.h"

GLOBAL_DATA g;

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
