#include "main/viewer/interval_edit.h"

namespace {

void Write(INTERVAL_EDIT &e)
{
    e.bWriting = 1;
    SetDlgItemInt(e.hDlg, e.nId, UINT(e.nPending), TRUE);
    e.bWriting = 0;
}

} // namespace

void InitIntervalEdit(INTERVAL_EDIT &e, HWND dlg, int nId, int nValue)
{
    e = INTERVAL_EDIT{dlg, nId, nValue, 0, 0};
    Write(e);
}

void OnIntervalEditUpdate(INTERVAL_EDIT &e)
{
    if (e.bWriting) return;
    BOOL ok = FALSE;
    int v = int(GetDlgItemInt(e.hDlg, e.nId, &ok, TRUE));
    if (!ok) v = 0;
    v = v < INTERVAL_MIN ? INTERVAL_MIN : v > INTERVAL_MAX ? INTERVAL_MAX : v;
    if (v == e.nPending) return;
    e.nPending = v;
    e.nTimer = SetTimer(e.hDlg, INTERVAL_EDIT_TIMER, 1000, nullptr);
}

void OnIntervalEditTimer(INTERVAL_EDIT &e)
{
    KillTimer(e.hDlg, INTERVAL_EDIT_TIMER);
    e.nTimer = 0;
    Write(e);
    InvalidateRect(e.hDlg, nullptr, TRUE);
}

void FlushIntervalEdit(INTERVAL_EDIT &e)
{
    if (e.nTimer) OnIntervalEditTimer(e);
}
