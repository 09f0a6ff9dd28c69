// CTremmelDlg: names ticked in the bookshelf's construction hierarchy, handed back as item
// records for the sorting tree. In Lintaro2 a ticked name brings its sub-names along as deep as
// the target's level allows, so a branch of the hierarchy becomes a branch of the sorting
// tree; in Lintaro3 names are ticked one by one and come back flat, in the order of ticking.
// The check-box tree is the editors' own CKaisouTree; it shares only its name with the
// hierarchy tools' tree.
#pragma once
#include "VC_MODULE/Lintaro2/pesk_item.h"
#include "VC_MODULE/Lintaro2/pesk_resource.h"
#include "VC_MODULE/Lintaro2/pesk_tree.h"
#include "platform/ClassLib/controls.h"
#include "platform/ClassLib/dialog.h"
#include "platform/ClassLib/modeless.h"
#include <string>
#include <vector>

namespace pesk {

constexpr int kPickFanOut = 9;      // folders under one folder of Lintaro2's tree
constexpr int kPickMaxFlat = 30;    // names one pick of Lintaro3 may return

enum TickState { TICK_NONE = 0, TICK_OFF = 1, TICK_ON = 2 };

class CKaisouTree : public ClassLib::CTreeCtrl, public ClassLib::CSubclass {
public:
    ~CKaisouTree() override;
    bool Attach(HWND dialog, int id, PeskEditor editor);
    // The hierarchy below its root row, five levels deep, every item unticked.
    void LoadHierarchy(const std::wstring &dataDir);

    // Lintaro2: the depth of the first tick (-1 while nothing is ticked), the ticks at that
    // depth, the free places under the target and how far a tick spreads below.
    int nPickLevel = -1;
    int nPickCount = 0;
    int nLimit = 0;
    int bSpread1 = 0, bSpread2 = 0, bSpread3 = 0;
    // Lintaro3: the ticked items in the order of ticking.
    std::vector<HTREEITEM> m_ticked;

    bool IsTicked(HTREEITEM item) const;
    int Depth(HTREEITEM item) const;
    // A press on the check box of the item, as the mouse gives it.
    void PressCheckBox(HTREEITEM item);

protected:
    bool OnWindowMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override;

private:
    void SetTicked(HTREEITEM item, bool on);
    int TickedChildren(HTREEITEM item) const;
    int TickedSiblings(HTREEITEM item) const;
    bool Tick(HTREEITEM item, const int (&spread)[3]);
    void Spread(HTREEITEM item, const int (&spread)[3], int level);
    void Untick(HTREEITEM item, int levels);
    void PressSpreading(HTREEITEM item);
    void PressFlat(HTREEITEM item);

    PeskEditor m_editor = PESK_LINTARO2;
    HIMAGELIST m_states = nullptr;
    int m_saved[3] = {};
};

} // namespace pesk

class CTremmelDlg : public ClassLib::CDialogImpl<CTremmelDlg> {
public:
    CTremmelDlg(PeskEditor editor, std::wstring dataDir, HWND parent);
    ~CTremmelDlg() override;

    RECT m_rcMain = {};          // the editor's main window, on the screen
    int bAllAcceptable = 1;
    pesk::CKaisouTree m_tree;    // the caller sets nLimit (and the spread flags in Lintaro2)
    // Lintaro2: the picks through pNext, each with its ticked sub-names through pChild.
    PESK_ITEM *m_pPicks = nullptr;
    // Lintaro3: the picks in the order of ticking.
    std::vector<PESK_ITEM *> m_picked;
    // The records go to the caller, who frees what it does not keep.
    PESK_ITEM *TakePicks() { PESK_ITEM *p = m_pPicks; m_pPicks = nullptr; return p; }
    std::vector<PESK_ITEM *> TakePicked() { return std::move(m_picked); }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDestroy() override;

private:
    PESK_ITEM *MakeRecord(HTREEITEM item);
    PESK_ITEM *MakeSubList(HTREEITEM item, int levels);

    PeskEditor m_editor;
    std::wstring m_dataDir;
};
