// CROSENJYOUHOUDIALOG: registers one entry of water-system and route information in the
// history section "WATERINFOM_SEC": code and name, road division, river codes, bank or line
// codes and station ranges. Which boxes show and their limits follow the caller's type code.
#pragma once
#include "edit_lists.h"
#include "mydao.h"
#include "platform/ClassLib/dialog.h"
#include <string>

struct SIDE_CODE {
    wchar_t szCode[10];
    wchar_t szName[256];
};
extern const SIDE_CODE g_aSideCode[9];

constexpr wchar_t kWaterInfoSection[] = L"WATERINFOM_SEC";

class CROSENJYOUHOUDIALOG : public ClassLib::CDialog {
public:
    CROSENJYOUHOUDIALOG(HWND parent, HINSTANCE resources);

    CMYDAO *m_pDao = nullptr;
    int m_bShared = 0;
    int m_nRow = 0;
    int m_nTypeCode = 0;
    int m_nUnused = 0;

    // What the checks, the save and the tests read.
    bool CheckInput();
    bool IsAllEmpty();
    int ChangeMarks(int out[6]) const;

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnNotify(NMHDR *hdr, LRESULT &result) override;
    bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, INT_PTR &result) override;
    void OnOK() override;

private:
    HWND m_hAnchor;  // the caller's focused control when the dialog was asked for
    void LoadHistory();
    bool SaveHistory();
    bool WriteHistory();  // the writes SaveHistory makes whole or undoes
    void UpdateOkButton();
    void OnFocus(int id);
    void SelectRoute();
    void Warn(const std::wstring &text);
    bool RiverInBox() const; // type codes 22, 73, 74 take one river code in box 1024

    std::wstring m_strInitDivision;
    ClassLib::CComboBox m_cmbDivision;
    CEditList1 m_lstRiver;
    CEditList2 m_lstSide;
    CEditList3 m_lstStation;
    int m_bHasCode = 0, m_bHasName = 0, m_bHasDivision = 0;
    int m_nRiverRows = 0, m_nSideRows = 0, m_nStationRows = 0;
    int m_nCodeChange = 0, m_nNameChange = 0, m_nDivisionChange = 0;
    int m_bNewRow = 1;
    HBRUSH m_hYellow = nullptr;
};
