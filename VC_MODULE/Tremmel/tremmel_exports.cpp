// The exports of Tremmel.dll over the one current tree of the process.
#include "shared/tremmel.h"
#include <memory>
#include "VC_MODULE/Tremmel/tremmel_ctrl.h"

namespace {

std::unique_ptr<CTremmelCtrl> g_tree;

} // namespace

TREMMEL_API int CreateTremmel(const wchar_t *pszDataRoot, int nActiveBks, const int32_t *pnCheckAbm, int nCheckAbm,
                              int nLeft, int nTop, int nRight, int nBottom, HWND hParent, int nMode)
{
    g_tree.reset();
    g_tree = std::make_unique<CTremmelCtrl>(BindTremmelCaldrix());
    const RECT rc = {nLeft, nTop, nRight, nBottom};
    if (!g_tree->CreateWindowIn(hParent, rc)) return 0;
    g_tree->m_nMode = nMode;
    return g_tree->Fill(pszDataRoot ? pszDataRoot : L"", nActiveBks, pnCheckAbm, nCheckAbm) ? 1 : 0;
}

TREMMEL_API void DestoryTremmel() { g_tree.reset(); }

TREMMEL_API int GetSelectedBks(SEL_BKS_INFO **ppList)
{
    if (!g_tree || !g_tree->m_hWnd || !ppList) return 0;
    SEL_BKS_INFO *head = g_tree->BuildSelection();
    if (!head) return 0;
    *ppList = head;
    return 1;
}

TREMMEL_API void FreeSelectedBks(SEL_BKS_INFO *pList)
{
    while (pList) {
        SEL_BKS_INFO *next = pList->pNext;
        FreeSelLists(pList->pAbm, pList->pBox);
        GlobalFree(pList);
        pList = next;
    }
}

TREMMEL_API int CreatePhotoMdb()
{
    if (g_tree && g_tree->m_hWnd) g_tree->StartPhotoMdb();
    return 0;
}

TREMMEL_API int GetOtherData() { return g_tree ? g_tree->m_nOtherData : 0; }

TREMMEL_API int SetOtherData(int nValue) { return g_tree && g_tree->m_hWnd ? g_tree->SetOtherData(nValue) : 0; }
