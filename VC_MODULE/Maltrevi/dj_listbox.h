// CDJListBox: a list box whose horizontal scroll range follows its widest entry.
#pragma once
#include "platform/ClassLib/controls.h"

class CDJListBox : public ClassLib::CListBox {
public:
    // Adds the text (sorted in by the list) and widens the scroll range to it; the list's answer.
    int AddString(const wchar_t *text);
    int DeleteString(int index);
    void ResetContent();
    int WidestWidth() const { return m_nWidest; }

private:
    int m_nWidest = 0;
};
