#include "VC_MODULE/Daride/kaisou_progress.h"
#include <algorithm>
#include <cwchar>

namespace {

struct ProgressState {
    IKaisouProgressTarget *target = nullptr;
    int total = 0, done = 0, depth = 0, percent = 0;
    HWND quitWindow = nullptr;
    bool quitPending = false;
} s;

} // namespace

CKaisouProgress::CKaisouProgress(HCURSOR cursor) : m_restore(SetCursor(cursor)), m_cursor(true) {}

CKaisouProgress::CKaisouProgress(int total, const wchar_t *text) : m_active(true)
{
    s.total = total > 0 ? total : 1;
    s.done = 0;
    if (s.target) {
        if (s.depth == 0) s.target->BeginProgress(text ? text : L"");
        ++s.depth;
    }
}

CKaisouProgress::~CKaisouProgress()
{
    if (m_active) {
        s.total = s.done = 0;
        if (s.target && s.depth > 0 && --s.depth == 0) {
            s.percent = 0;
            s.target->SetProgress(0);
            s.target->EndProgress();
            if (s.quitPending) {
                s.quitPending = false;
                PostQuitMessage(0);
            }
        }
    }
    if (m_cursor) SetCursor(m_restore);
}

void CKaisouProgress::SetTarget(IKaisouProgressTarget *target)
{
    s.target = target;
    s.depth = 0;
}

void CKaisouProgress::Step()
{
    ++s.done;
    // A step after a nested scope has reset the total shows a full bar rather than dividing by 0.
    const int percent = s.total > 0 ? std::min(s.done * 100 / s.total, 100) : 100;
    // The bar, and the messages waiting meanwhile, are seen to once a percent: thousands of
    // steps (a line each of a long exchange file) each drawing and pumping made a load slow.
    const bool moved = percent != s.percent;
    s.percent = percent;
    if (moved && s.target && s.depth > 0) s.target->SetProgress(s.percent);
}

int CKaisouProgress::Depth() { return s.depth; }
int CKaisouProgress::Percent() { return s.percent; }

void CKaisouProgress::SetQuitPending(HWND dialog)
{
    s.quitWindow = dialog;
    s.quitPending = true;
}

bool CKaisouProgress::QuitPending() { return s.quitPending; }

void DrawProgressPane(const DRAWITEMSTRUCT &d, int percent, bool inverse)
{
    if (percent == 0) return;
    RECT r = d.rcItem;
    InflateRect(&r, -1, -2);
    RECT filled = r;
    filled.right = r.left + (r.right - r.left) * percent / 100;
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(d.hDC, &filled, red);
    DeleteObject(red);
    wchar_t text[8];
    swprintf(text, 8, L"%d%%", percent);
    SetBkMode(d.hDC, TRANSPARENT);
    if (!inverse) {
        DrawTextW(d.hDC, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    const int saved = SaveDC(d.hDC);
    IntersectClipRect(d.hDC, filled.left, filled.top, filled.right, filled.bottom);
    SetTextColor(d.hDC, RGB(255, 255, 255));
    DrawTextW(d.hDC, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    RestoreDC(d.hDC, saved);
    ExcludeClipRect(d.hDC, filled.left, filled.top, filled.right, filled.bottom);
    SetTextColor(d.hDC, RGB(0, 0, 0));
    DrawTextW(d.hDC, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
