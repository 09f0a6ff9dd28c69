// CDJListBox: a list box whose horizontal scroll range follows its widest entry, and which
// shows an entry cut at its right edge whole in a tip while the pointer rests on it.
#pragma once
#include "platform/ClassLib/controls.h"

class CDJListBox : public ClassLib::CListBox {
public:
    // Adds the text (sorted in by the list) and widens the scroll range to it; the list's answer.
    int AddString(const wchar_t *text);
    int DeleteString(int index);
    void ResetContent();
    int WidestWidth() const { return m_nWidest; }
    // Starts the tips for cut entries on the attached list (once).
    void ShowCutEntryTips();
    // The tip window, or null before ShowCutEntryTips.
    HWND TipWindow() const { return m_hTip; }

private:
    static LRESULT CALLBACK TipProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    void TrackTip(POINT pt);
    int m_nWidest = 0;
    HWND m_hTip = nullptr;
    int m_nTipItem = -1;
};
