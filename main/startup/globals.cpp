#include "main/startup/globals.h"

GLOBAL_DATA g;

namespace {

// Class atoms and their handler tables; a few dozen classes at most.
struct CLASS_TABLE {
    ATOM atom;
    const MSG_HANDLER *table;
};
CLASS_TABLE s_classTables[64];
int s_nClassTables;

const MSG_HANDLER *FindClassTable(HWND hwnd)
{
    ATOM atom = ATOM(GetClassWord(hwnd, GCW_ATOM));
    for (int i = 0; i < s_nClassTables; ++i)
        if (s_classTables[i].atom == atom) return s_classTables[i].table;
    return nullptr;
}

} // namespace

ATOM RegisterTableClass(WNDCLASSEXW wc, const MSG_HANDLER *table)
{
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = TableWndProc;
    ATOM atom = RegisterClassExW(&wc);
    if (!atom) return 0;
    // A class registered again after UnregisterClass may get its old atom back.
    for (int i = 0; i < s_nClassTables; ++i)
        if (s_classTables[i].atom == atom) {
            s_classTables[i].table = table;
            return atom;
        }
    if (s_nClassTables >= int(std::size(s_classTables))) {
        UnregisterClassW(wc.lpszClassName, wc.hInstance);
        return 0;
    }
    s_classTables[s_nClassTables++] = {atom, table};
    return atom;
}

LRESULT CALLBACK TableWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (const MSG_HANDLER *t = FindClassTable(hwnd))
        for (; t->handler; ++t)
            if (t->message == msg) return t->handler(hwnd, msg, wp, lp);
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
