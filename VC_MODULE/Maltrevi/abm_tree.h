// The album-creation dialog's hierarchy tree: the bookshelf's hierarchy for looking and
// choosing only (no editing, dragging or menu), with the items under which albums are filed
// marked, and the depth and path names of the selected item.
#pragma once
#include "VC_MODULE/Daride/kaisou_master_db.h"
#include "platform/ClassLib/controls.h"
#include "platform/ClassLib/modeless.h"
#include <string>

namespace maltrevi {

class CKaisouTree : public ClassLib::CTreeCtrl, private ClassLib::CSubclass {
public:
    ~CKaisouTree();
    // dataRoot holds the bookshelf folders; zedirXml is the construction file of the bookshelf.
    void Setup(HWND tree, const std::wstring &dataRoot, const std::wstring &zedirXml, int planFlag);
    void Load(int shelf);
    void OnSelection(HTREEITEM item);
    // The connector stub of a plain item follows its expansion.
    void OnItemExpanded(const NMTREEVIEWW &nm);

    int m_nSelectedDepth = -1;
    std::wstring m_strPath[6]; // index = depth; 0 is the construction root

private:
    bool OnWindowMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override;
    void MarkAlbums();
    int Depth(HTREEITEM item) const;
    std::wstring m_strDataRoot, m_strZedirXml;
    int m_nPlanFlag = 0;
    int m_nShelf = 0;
    HIMAGELIST m_images = nullptr;
};

} // namespace maltrevi
