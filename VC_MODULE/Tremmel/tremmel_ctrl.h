// CTremmelCtrl: the bookshelf selection tree in a window of its caller, its content, the
// reactions to mouse and keys, and the photo-database fill that reads it.
#pragma once
#include <windows.h>
#include <atomic>
#include <string>
#include <vector>
#include "platform/ClassLib/controls.h"
#include "platform/ClassLib/modeless.h"
#include "shared/tremmel.h"
#include "VC_MODULE/Tremmel/sel_tree_item.h"
#include "VC_MODULE/Tremmel/tremmel_caldrix.h"

#include "VC_MODULE/Tremmel/tremmel_fill.h"

// Frees the album and box nodes of one bookshelf node (the node itself is the caller's).
void FreeSelLists(SEL_ABM_INFO *abm, SEL_BOX_INFO *box);

class CTremmelCtrl : public ClassLib::CTreeCtrl, private ClassLib::CSubclass {
public:
    explicit CTremmelCtrl(const TremmelCaldrix &caldrix);
    ~CTremmelCtrl() override;

    // The tree window at (left, top, right, bottom) of the parent; false when it cannot be made.
    bool CreateWindowIn(HWND parent, const RECT &rc);
    // Filling (data root, active bookshelf, albums to check): false when the active
    // bookshelf's folder is missing (the tree then stays empty).
    bool Fill(const std::wstring &dataRoot, int activeBks, const int32_t *checkAbm, int checkCount);

    // The checked albums, as GetSelectedBks hands them out; null when none.
    SEL_BKS_INFO *BuildSelection() const;
    // The photo-database fill: copies the template and starts the worker (or posts the
    // completion at once when nothing is checked or the template cannot be copied).
    void StartPhotoMdb();
    // Stops a running fill between two albums and waits until its thread has ended.
    void StopPhotoMdb();
    bool FillRunning() const { return m_thread != nullptr; }

    int SetOtherData(int value);
    int m_nOtherData = 0;
    int m_nMode = 0;
    int m_nPlanFlag = 0;

    // Asks for the password of a locked bookshelf (mode 1); true when it was accepted, the
    // item is then kind 1 and not fixed.
    bool AskPassword(HTREEITEM item);

private:
    bool OnWindowMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override;
    bool OnClick(LPARAM lp);
    bool OnDoubleClick(LPARAM lp);
    void UnlockBookshelf(HTREEITEM item);
    void FreeRecords(HTREEITEM first);

    HTREEITEM AddItem(HTREEITEM parent, const SEL_TREE_ITEM &rec, int state);
    void AddAlbums(HTREEITEM bks, const std::wstring &dataFolder, const std::wstring &netProf, const int32_t *check,
                   int checkCount);
    void AddZedirAndOtherData(HTREEITEM bks, const std::wstring &bksFolder);
    void ExpandAll(HTREEITEM item);
    void MakeImageLists();

    // The parent's WM_NOTIFY of the tree's expansion reaches the tree through this hook.
    struct ParentHook : ClassLib::CSubclass {
        CTremmelCtrl *owner = nullptr;
        bool OnWindowMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override;
    } m_parentHook;

    friend class CProgDlg;
    static DWORD WINAPI FillThread(void *param);
    void OnFillEnded();

    TremmelCaldrix m_caldrix;
    std::wstring m_dataRoot;
    bool m_trashSkip = true;
    HIMAGELIST m_images = nullptr, m_states = nullptr;
    CProgDlg m_prog;
    HANDLE m_thread = nullptr;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_workerDone{false};
    std::vector<FillJob> m_jobs;
    int m_nSerial = 0;
    HWND m_hParent = nullptr;
    int m_nAbmTodo = 0, m_nAbmDone = 0;
};
