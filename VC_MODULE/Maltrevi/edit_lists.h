// The in-place editing lists of the water-system and route dialog: report-style list views
// whose cells are typed into (a one-line edit box over the cell) or picked from a drop-down
// list, that keep one empty row at the end for new input, delete rows with the Delete key,
// and report every finished edit through a reflected end-of-label-edit notification.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <string>
#include <vector>
#include "platform/ClassLib/controls.h"

class CEditItem;

extern CEditItem *g_pEditItem;  // the edit box open at the moment, or null
extern bool g_bListReadOnly;    // true: the lists ignore clicks
extern int g_nRiverChange;      // change marks: 0 unchanged, 1 changed to a value, -1 emptied
extern int g_nSideChange;
extern int g_nStationChange;

constexpr int kEditItemId = 4660;
constexpr int kComboItemId = 4661;
constexpr int kHintBoxId = 8001;

// The one-line cell editor; lives from its creation to the loss of its focus.
class CEditItem : public ClassLib::CEdit {
public:
    CEditItem(int item, int subItem, const std::wstring &text, int *change);
    bool Create(HWND list, const RECT &rect, DWORD align);
    int m_nItem, m_nSubItem;
    std::wstring m_strInitText;
    int *m_pnChange;
    int m_bCancel = 0;

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    void EndEdit();
    void Widen();
    HWND m_hList = nullptr;
};

// The drop-down cell editor.
class CComboItem : public ClassLib::CComboBox {
public:
    CComboItem(int item, int subItem, int *change, const std::wstring &text, const std::vector<std::wstring> &choices);
    bool Create(HWND list, const RECT &rect, DWORD extraStyle);
    std::wstring m_strInitText;
    int *m_pnChange;
    std::vector<std::wstring> m_choices;
    int m_nSubItem, m_nItem;
    int m_bCancel = 0;

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    void EndChoice();
    HWND m_hList = nullptr;
};

// The shared part of the three lists: clicks, keys, the reflected end of an edit.
class CEditListBase : public ClassLib::CListCtrl {
public:
    virtual ~CEditListBase() = default;
    // Takes over a list view of a dialog; typeCode decides the hints.
    void Subclass(HWND list, int typeCode);
    virtual void NormalizeRows() = 0;
    // The dialog hands the reflected end-of-edit notification back to the list.
    void OnEndEdit(const NMLVDISPINFOW &info);

    int (*m_pfnIsChoiceColumn)(int column) = nullptr;
    std::vector<std::wstring> m_choices;
    int m_nEditRow = -1;

protected:
    virtual void OnCellClick(int row, int column) = 0;
    virtual void StoreText(int row, int column, const std::wstring &text) = 0;
    // Messages after which an open edit ends (scrolling, wheel, non-client clicks).
    virtual bool EndsEdit(UINT) const { return false; }
    virtual void OnNothingStored() {}
    void EndEdit();
    CEditItem *EditCell(int row, int column, int *change);
    CComboItem *ShowChoiceList(int row, int column, int *change, bool bothColumns);
    void SetHint(const wchar_t *text);
    std::wstring Cell(int row, int column) const; // up to 16 characters
    int Width() const;
    bool CellRect(int row, int column, int columns, RECT &rc);
    // Deletes rows whose checked columns are all empty, scanning from the last row up.
    void DeleteEmptyRows(int columns);
    void AppendEmptyRow();
    int m_nTypeCode = 0;

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
};

// River codes: one column.
class CEditList1 : public CEditListBase {
public:
    void NormalizeRows() override;

protected:
    void OnCellClick(int row, int column) override;
    void StoreText(int row, int column, const std::wstring &text) override;
    bool EndsEdit(UINT msg) const override;
};

// Bank and line codes with their names, picked together from the drop-down.
class CEditList2 : public CEditListBase {
public:
    void NormalizeRows() override;

protected:
    void OnCellClick(int row, int column) override;
    void StoreText(int row, int column, const std::wstring &text) override;
};

// Station or distance-marker rows: the kind from the drop-down, four numbers typed.
class CEditList3 : public CEditListBase {
public:
    void NormalizeRows() override;
    // True when a row has a kind and no number, or numbers and no kind.
    bool RowIncomplete(int row) const;

protected:
    void OnNothingStored() override { NormalizeRows(); }
    void OnCellClick(int row, int column) override;
    void StoreText(int row, int column, const std::wstring &text) override;
    bool EndsEdit(UINT msg) const override;
};
