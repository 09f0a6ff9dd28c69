/*
 * Shows bookshelves, boxes and albums from the profile files under a data root as a tree with
 * check boxes, and turns the checked albums into linked lists. CreateWindowIn comes first, because
 * Fill and the methods after it work through messages to the tree window. Each item owns a heap
 * record in its lParam; its kind and fixed flag steer clicks, expansion and BuildSelection. The
 * tree is subclassed for mouse and keyboard, its parent for the expansion notices, and WM_DESTROY
 * gives back records and image lists.
 */
#include "VC_MODULE/Tremmel/tremmel_ctrl.h"
#include "platform/ClassLib/files.h"
#include <windowsx.h>
#include <cwchar>
#include "shared/album_profile/album_profile.h"
#include "shared/le_bytes.h"
#include "VC_MODULE/Tremmel/resource.h"
#include "VC_MODULE/Tremmel/tremmel_checks.h"
#include "VC_MODULE/Tremmel/tremmel_locks.h"

namespace {

// Reads at most the given number of characters; the buffer has one more for the terminator. A
// missing file, section or key gives an empty string, and a longer value is cut.
std::wstring ProfileText(const wchar_t *section, const wchar_t *key, const std::wstring &file, DWORD chars)
{
    std::wstring buf(chars + 1, L'\0');
    DWORD n = GetPrivateProfileStringW(section, key, L"", buf.data(), chars + 1, file.c_str());
    buf.resize(n);
    return buf;
}

bool IsFolder(const std::wstring &path) { return ClassLib::FolderExists(path.c_str()); }
bool IsFile(const std::wstring &path) { return ClassLib::FileExists(path.c_str()); }

// Bookshelf 0 is "\data" without a number, bookshelf 3 is "\data3".
std::wstring BksFolder(const std::wstring &root, int n)
{
    return n == 0 ? root + L"\\data" : root + L"\\data" + std::to_wstring(n);
}

void CopyText(wchar_t *dst, size_t cap, const std::wstring &src)
{
    wcsncpy(dst, src.c_str(), cap - 1);
    // wcsncpy writes no terminator when the source fills the space, so the last character is set
    // by hand.
    dst[cap - 1] = 0;
}

// What the selection tree reads of an album's profile header.
struct AbmHeader {
    std::wstring name;
    bool current = false;
    int32_t kind = 0;
    uint32_t files = 0;
};

// Through the album profile's one reader: an unreadable profile gives an empty name.
AbmHeader ReadAbmHeader(const std::wstring &file)
{
    AbmHeader h;
    ABM_PROFILE_READER r{};
    if (!OpenAbmProfile(&r, file.c_str())) return h;
    h.files = le::U32(r.hdr + abm_off::nNum);
    h.current = r.layout && r.layout->layout == ABM_LAYOUT_G9;
    if (h.current) {
        // The static buffer is shared by all calls, so the name and kind are copied out before the
        // next profile is read, and two threads must not run this at once.
        static ALBUMPROFILEHDRG9 hdr;
        AbmHdrG9FromBytes(hdr, r.hdr);
        hdr.szName[127] = 0;
        h.name = hdr.szName;
        h.kind = hdr.nAbmKind;
    } else {
        // For any other layout the name is an ANSI field of up to 128 bytes; the extra character
        // holds the terminator. The flag current stays false, which makes AddAlbums show the album
        // as fixed.
        wchar_t name[129] = {};
        AnsiFieldToWide(r.hdr + abm_off::szName, 128, name, 129);
        h.name = name;
    }
    CloseAbmProfile(&r);
    return h;
}

// AddItem uses nKind directly as the image index, so this order must stay that of the SEL_ kinds.
constexpr UINT kKindIcons[SEL_KIND_COUNT] = {IDI_KIND_ACTIVE_BKS, IDI_KIND_BKS, IDI_KIND_LOCKED_BKS, IDI_KIND_UNUSABLE_BKS,
                                             IDI_KIND_BOX, IDI_KIND_ABM, IDI_KIND_FIXED_ABM, IDI_KIND_USED_ABM,
                                             IDI_KIND_ZEDIR, IDI_KIND_OTHER_DATA};

} // namespace

// Takes ownership of both chains; either may be null. The link is read before its node is freed.
void FreeSelLists(SEL_ABM_INFO *abm, SEL_BOX_INFO *box)
{
    while (abm) {
        SEL_ABM_INFO *next = abm->pNext;
        GlobalFree(abm);
        abm = next;
    }
    while (box) {
        SEL_BOX_INFO *next = box->pNext;
        GlobalFree(box);
        box = next;
    }
}

CTremmelCtrl::CTremmelCtrl(const TremmelCaldrix &caldrix) : m_caldrix(caldrix) { m_parentHook.owner = this; }

// The window has to go while this object is alive, because its WM_DESTROY handling frees the
// records through it. The library is released last, after StopPhotoMdb and the window teardown.
CTremmelCtrl::~CTremmelCtrl()
{
    StopPhotoMdb();
    if (m_hWnd && IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    m_parentHook.Detach();
    ReleaseTremmelCaldrix(m_caldrix);
}

bool CTremmelCtrl::CreateWindowIn(HWND parent, const RECT &rc)
{
    m_hParent = parent;
    m_hWnd = CreateWindowExW(WS_EX_STATICEDGE, WC_TREEVIEWW, L"",
                             WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                             rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, parent,
                             HMENU(INT_PTR(IDC_TREMMEL_TREE)), TremmelModule(), nullptr);
    if (!m_hWnd) return false;
    Subclass(m_hWnd);
    // The tree sends its expansion notices to the parent as WM_NOTIFY, so refusing one needs a
    // hook there.
    m_parentHook.Subclass(parent);
    return true;
}

void CTremmelCtrl::MakeImageLists()
{
    HDC screen = GetDC(nullptr);
    // Scales the 16 pixel icon to the screen: 16 at 96 dpi, 24 at 144 dpi.
    const int s = 16 * GetDeviceCaps(screen, LOGPIXELSX) / 96;
    ReleaseDC(nullptr, screen);
    m_images = ImageList_Create(s, s, ILC_COLOR32 | ILC_MASK, 4, 1);
    for (UINT id : kKindIcons) {
        HICON icon = HICON(LoadImageW(TremmelModule(), MAKEINTRESOURCEW(id), IMAGE_ICON, s, s, 0));
        ImageList_AddIcon(m_images, icon);
        if (icon) DestroyIcon(icon);
    }
    SetImageList(m_images, TVSIL_NORMAL);

    m_states = ImageList_Create(s, s, ILC_COLOR32 | ILC_MASK, 6, 1);
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = 6 * s;
    // A negative height makes the bitmap top-down.
    bi.bmiHeader.biHeight = -s;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT all = {0, 0, 6 * s, s};
    FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
    constexpr UINT kStyles[6] = {0, DFCS_BUTTONCHECK, DFCS_BUTTONCHECK | DFCS_CHECKED, DFCS_BUTTON3STATE | DFCS_CHECKED,
                                 DFCS_BUTTONCHECK | DFCS_INACTIVE, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE};
    // Slot 0 gets no box, since state image index 0 means that an item has no state image. Slots 1
    // to 5 are the check values: off, on, partly, off grey, on grey.
    for (int i = 1; i <= 5; ++i) {
        RECT r = {i * s + 1, 1, i * s + s - 1, s - 1};
        DrawFrameControl(dc, &r, DFC_BUTTON, kStyles[i]);
    }
    // The bitmap must leave the device context before the image list can read it.
    SelectObject(dc, old);
    DeleteDC(dc);
    // The strip is split by the image width, so 6 * s pixels become six images. The list keeps its
    // own copy, and the bitmap can be deleted.
    ImageList_AddMasked(m_states, bmp, RGB(255, 0, 255));
    DeleteObject(bmp);
    SetImageList(m_states, TVSIL_STATE);
}

// Copies the record to the heap and hands the copy to the new item; FreeRecords releases it later.
// Returns null when the allocation or the insertion fails, and then nothing is left behind.
HTREEITEM CTremmelCtrl::AddItem(HTREEITEM parent, const SEL_TREE_ITEM &rec, int state)
{
    auto *r = static_cast<SEL_TREE_ITEM *>(GlobalAlloc(GPTR, sizeof(SEL_TREE_ITEM)));
    if (!r) return nullptr;
    *r = rec;
    TVINSERTSTRUCTW ins{};
    ins.hParent = parent ? parent : TVI_ROOT;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
    ins.item.pszText = r->szText;
    ins.item.iImage = ins.item.iSelectedImage = r->nKind;
    ins.item.lParam = LPARAM(r);
    ins.item.stateMask = TVIS_STATEIMAGEMASK;
    ins.item.state = INDEXTOSTATEIMAGEMASK(state);
    HTREEITEM item = HTREEITEM(Send(TVM_INSERTITEMW, 0, LPARAM(&ins)));
    if (!item) GlobalFree(r);
    return item;
}

// Returns false, with no item added, when the folder of the active bookshelf is missing. The
// active bookshelf's plan flag and number are read before the loop, because export mode compares
// the other bookshelves with them.
bool CTremmelCtrl::Fill(const std::wstring &dataRoot, int activeBks, const int32_t *checkAbm, int checkCount)
{
    MakeImageLists();
    m_dataRoot = dataRoot;
    const std::wstring activeFolder = BksFolder(dataRoot, activeBks);
    if (!IsFolder(activeFolder)) return false;
    m_trashSkip = GetPrivateProfileIntW(L"common", L"TrashAbm", 1, (dataRoot + L"\\Profile.dat").c_str()) != 0;

    // Gives the folder that holds the albums and whether it is a shared one. Without a DataDir
    // entry the bookshelf's own folder is used and the flag is false.
    auto dataFolderOf = [](const std::wstring &bksFolder) {
        std::wstring dir = ProfileText(L"common", L"DataDir", bksFolder + L"\\bksprof.dat", 259);
        return std::make_pair(dir.empty() ? bksFolder : dir, !dir.empty());
    };
    // An unbound function or an unreadable file gives an empty number.
    auto numberOf = [this](const std::wstring &dataFolder) {
        ZEDIR_INF inf{};
        if (!m_caldrix.KXZedirInfoGetForLoadZedir ||
            !m_caldrix.KXZedirInfoGetForLoadZedir((dataFolder + L"\\VURUD.XML").c_str(), &inf))
            return std::wstring();
        return std::wstring(inf.工事番号);
    };
    auto planOf = [this](const std::wstring &dataFolder) {
        return m_caldrix.KCheckStandard ? m_caldrix.KCheckStandard(dataFolder.c_str()) : 0;
    };

    const auto active = dataFolderOf(activeFolder);
    m_nPlanFlag = planOf(active.first);
    const std::wstring activeNumber = numberOf(active.first);

    std::vector<int32_t> lockList;
    HTREEITEM activeItem = nullptr;
    // Bookshelves are numbered without gaps: with data, data1 and data3 present, the loop ends at
    // the missing data2 and data3 is not listed.
    for (int n = 0;; ++n) {
        const std::wstring bksFolder = BksFolder(dataRoot, n);
        if (!IsFolder(bksFolder)) break;
        const auto [dataFolder, shared] = dataFolderOf(bksFolder);
        const std::wstring zedir = dataFolder + L"\\VURUD.XML";
        const std::wstring netProf = shared ? dataFolder + L"\\netprof.dat" : std::wstring();
        const bool isActive = n == activeBks;
        if (!isActive) {
            if (m_nMode == TREMMEL_MODE_ACTIVE) continue;
            // Export offers another bookshelf only when both its plan flag and its number equal
            // those of the active one. An empty active number matches nothing, so two unreadable
            // files do not count as equal.
            if (m_nMode == TREMMEL_MODE_EXPORT &&
                (activeNumber.empty() || planOf(dataFolder) != m_nPlanFlag || numberOf(dataFolder) != activeNumber))
                continue;
        }
        SEL_TREE_ITEM rec{};
        rec.nBksNo = n;
        rec.nAbmNo = -1;
        bool hasZedir = true;
        std::wstring label;
        if (!IsFile(zedir)) {
            label = shared ? L"本棚（データフォルダ）が見つかりません！" : L"工事情報を登録してください！";
            hasZedir = false;
        } else {
            wchar_t name[260] = L"";
            if (m_caldrix.KXZedirInfGet2) m_caldrix.KXZedirInfGet2(zedir.c_str(), name);
            label = name;
            if (label.empty()) {
                label = L"工事名称を取得できません。工事情報を確認してください！";
                hasZedir = false;
            }
        }
        wchar_t prefix[16];
        // The number shown starts at 1: folder data appears as [0001], data3 as [0004].
        swprintf(prefix, 16, L"[%04d]", n + 1);
        CopyText(rec.szText, 266, prefix + label);
        int state = CHK_OFF;
        // The active bookshelf is tested first, so it is neither marked unusable nor locked, even
        // when its project file is missing and the label holds the error text.
        if (isActive) {
            rec.nKind = SEL_ACTIVE_BKS;
        } else if (OtherComputerUsesBks(netProf) || !hasZedir) {
            // In use on another computer: its albums are not offered and nothing is registered.
            // A lock that names another computer while no other computer uses the bookshelf is
            // left as it is; the bookshelf is offered and goes on the lock list.
            rec.nKind = SEL_UNUSABLE_BKS;
            rec.bFixed = 1;
            state = CHK_OFF_GREY;
        } else {
            rec.nKind = SEL_BKS;
            const std::wstring password = ReadBksPasswordValue(bksFolder + L"\\bksprof.dat");
            if (!password.empty()) {
                rec.nKind = SEL_LOCKED_BKS;
                rec.bFixed = 1;
                state = CHK_OFF_GREY;
                CopyText(rec.szPassword, 513, password);
            }
            // This is reached for locked bookshelves too, but not for the active or the unusable
            // ones. A true result puts the number on the list that is written once after the loop.
            if (RegisterThisComputer(netProf)) lockList.push_back(n);
        }
        HTREEITEM item = AddItem(nullptr, rec, state);
        if (!item) continue;
        if (isActive) {
            activeItem = item;
            // These items come before the albums because AddItem appends at the end.
            if (m_nMode == TREMMEL_MODE_EXPORT && m_nPlanFlag != 4) AddZedirAndOtherData(item, bksFolder);
            AddAlbums(item, dataFolder, std::wstring(dataFolder + L"\\netprof.dat"), checkAbm, checkCount);
            ExpandAll(item);
        } else if (rec.nKind != SEL_UNUSABLE_BKS) {
            // The albums of a locked bookshelf are added as well, so they are in place once it is
            // unlocked. The numbers to check beforehand apply to the active bookshelf alone.
            AddAlbums(item, dataFolder, std::wstring(dataFolder + L"\\netprof.dat"), nullptr, 0);
        }
    }
    WriteLockList(lockList);
    if (activeItem) SelectItem(activeItem);
    return true;
}

void CTremmelCtrl::AddZedirAndOtherData(HTREEITEM bks, const std::wstring &bksFolder)
{
    SEL_TREE_ITEM rec{};
    CopyText(rec.szText, 266, SEL_ZEDIR_TEXT);
    rec.nAbmNo = -1;
    rec.nKind = SEL_ZEDIR;
    rec.bFixed = 1;
    // The item is fixed and checked, so the user cannot leave it out. As the first child it turns
    // the bookshelf to CHK_ON; unchecked albums added later lower that to CHK_PARTLY.
    if (HTREEITEM z = AddItem(bks, rec, CHK_ON_GREY)) RecomputeAncestors(m_hWnd, z, true);
    if (!m_caldrix.CheckOthersData || !m_caldrix.CheckOthersData((bksFolder + L"\\CALS.MDB").c_str())) return;
    SEL_TREE_ITEM other{};
    CopyText(other.szText, 266, SEL_OTHER_DATA_TEXT);
    other.nAbmNo = -1;
    other.nKind = SEL_OTHER_DATA;
    // m_nOtherData mirrors the check of this item and is set only when the item exists.
    if (AddItem(bks, other, CHK_ON)) m_nOtherData = 1;
}

void CTremmelCtrl::AddAlbums(HTREEITEM bks, const std::wstring &dataFolder, const std::wstring &netProf,
                             const int32_t *check, int checkCount)
{
    const SEL_TREE_ITEM *bksRec = SelItemRecord(m_hWnd, bks);
    // Read before the loop, because RecomputeAncestors overwrites the bookshelf's check without
    // looking at bFixed; the last line of this method restores the grey state.
    const bool bksFixed = bksRec && bksRec->bFixed;
    const std::wstring boxProf = dataFolder + L"\\boxprof.dat";
    const int boxCount = GetPrivateProfileIntW(L"COMMON", L"BOXCNT", 0, boxProf.c_str());
    struct Box { int from, count; };
    std::vector<Box> boxes;
    for (int b = 1; b <= boxCount; ++b) {
        const std::wstring sec = L"BOX" + std::to_wstring(b);
        boxes.push_back({int(GetPrivateProfileIntW(sec.c_str(), L"ABMFR", 0, boxProf.c_str())),
                         int(GetPrivateProfileIntW(sec.c_str(), L"ABMCNT", 0, boxProf.c_str()))});
    }
    HTREEITEM boxItem = nullptr, lastAlbum = nullptr;
    int highestBox = 0;
    // Netprof marks of albums count only where the bookshelf shares its data folder.
    const std::wstring abmNetProf = IsFile(netProf) ? netProf : std::wstring();
    for (int n = 0;; ++n) {
        const std::wstring folder = dataFolder + L"\\" + std::to_wstring(n);
        const AbmHeader h = ReadAbmHeader(folder + L"\\mmalbum");
        // The first number without a readable album name ends the list.
        if (h.name.empty()) break;
        // The skipped album still uses up its number, so the ones after it keep matching the box
        // ranges and the check list.
        if (m_trashSkip && h.name == L"削除した画像") continue;
        // Box numbers start at 1, and 0 means no box. A box with ABMFR 3 and ABMCNT 4 takes albums
        // 3 to 6; where ranges overlap, the first box wins.
        int b = 0;
        for (int i = 0; i < int(boxes.size()); ++i)
            if (boxes[i].from <= n && n < boxes[i].from + boxes[i].count) {
                b = i + 1;
                break;
            }
        // A box item is made when the first album of a higher box number turns up, so a box
        // without albums gets none. The previous box is closed first, which makes it fixed if all
        // its albums are.
        if (b > highestBox) {
            if (boxItem) FixedPropagation(m_hWnd, boxItem);
            const std::wstring sec = L"BOX" + std::to_wstring(b);
            SEL_TREE_ITEM box{};
            CopyText(box.szText, 128, ProfileText(sec.c_str(), L"NAME", boxProf, 127));
            box.crColor = int32_t(GetPrivateProfileIntW(sec.c_str(), L"COLOR", 0, boxProf.c_str()));
            box.nAbmNo = -1;
            box.nKind = SEL_BOX;
            boxItem = AddItem(bks, box, CHK_OFF);
            highestBox = b;
        }
        SEL_TREE_ITEM rec{};
        // An album can be chosen only when it has the G9 layout, no password file, kind 0 and no
        // user on another computer. The first three are tested first, so an album that fails one
        // of them shows as SEL_FIXED_ABM even while in use.
        rec.nKind = !h.current || IsFile(folder + L"\\password") || h.kind != 0 ? SEL_FIXED_ABM
                  : OtherComputerUsesAbm(abmNetProf, n)                         ? SEL_USED_ABM
                                                                                : SEL_ABM;
        rec.bFixed = rec.nKind != SEL_ABM;
        CopyText(rec.szText, 260, h.name);
        rec.nAbmNo = n;
        CopyText(rec.szPath, 260, folder);
        rec.nFileCnt = int32_t(h.files);
        const int state = rec.bFixed ? CHK_OFF_GREY : CHK_OFF;
        HTREEITEM item = AddItem(b && boxItem ? boxItem : bks, rec, state);
        if (!item) continue;
        lastAlbum = item;
        if (rec.bFixed) {
            const int s = GetCheck(m_hWnd, item);
            const bool on = s == CHK_ON || s == CHK_PARTLY || s == CHK_ON_GREY;
            PropagateDown(m_hWnd, item, on);
            RecomputeAncestors(m_hWnd, item, on);
        } else {
            PropagateDown(m_hWnd, item, false);
            RecomputeAncestors(m_hWnd, item, false);
        }
        // Fixed albums are not checked beforehand, even when their number is on the list.
        if (rec.nKind == SEL_ABM)
            for (int i = 0; i < checkCount && check; ++i)
                if (check[i] == n) {
                    SetCheckState(m_hWnd, item, true);
                    break;
                }
    }
    if (boxItem) FixedPropagation(m_hWnd, boxItem);
    // The walk goes up from the last album's parent, be it a box or the bookshelf. A bookshelf
    // without albums is tested itself, and with no children at all it becomes fixed.
    FixedPropagation(m_hWnd, lastAlbum ? TreeNext(m_hWnd, lastAlbum, TVGN_PARENT) : bks);
    if (bksFixed) SetCheck(m_hWnd, bks, CHK_OFF_GREY);
}

// Stops at a fixed item of any kind but SEL_BKS and SEL_BOX, and leaves everything below it
// closed.
void CTremmelCtrl::ExpandAll(HTREEITEM item)
{
    const SEL_TREE_ITEM *r = SelItemRecord(m_hWnd, item);
    // The tree's own expansion follows the same rule as the user's.
    if (r && r->bFixed && r->nKind != SEL_BKS && r->nKind != SEL_BOX) return;
    Expand(item);
    for (HTREEITEM c = GetChildItem(item); c; c = GetNextSiblingItem(c)) ExpandAll(c);
}

// Builds one node per bookshelf with at least one checked album and returns null when there is
// none. The control keeps no pointer to the lists, so freeing them with GlobalFree falls to the
// caller.
SEL_BKS_INFO *CTremmelCtrl::BuildSelection() const
{
    // The tail pointer holds the address of the link to fill next, so nodes are appended in tree
    // order without a special case for the first.
    SEL_BKS_INFO *head = nullptr, **bksTail = &head;
    for (HTREEITEM b = GetRootItem(); b; b = GetNextSiblingItem(b)) {
        const SEL_TREE_ITEM *br = SelItemRecord(m_hWnd, b);
        if (!br || !GetChildItem(b) || (br->nKind != SEL_ACTIVE_BKS && br->nKind != SEL_BKS)) continue;
        SEL_ABM_INFO *abms = nullptr, **abmTail = &abms;
        SEL_BOX_INFO *boxes = nullptr, **boxTail = &boxes;
        // Counts the albums taken so far in this bookshelf. Boxes refer to positions in that list,
        // not to album numbers: with albums 2 and 5 checked in one box and 7 in the next, the
        // boxes get start 0, count 2 and start 2, count 1.
        int counter = 0;
        // Depth first, children before the next sibling; a box node follows its children.
        auto walk = [&](auto &&self, HTREEITEM parent) -> void {
            for (HTREEITEM c = GetChildItem(parent); c; c = GetNextSiblingItem(c)) {
                const SEL_TREE_ITEM *r = SelItemRecord(m_hWnd, c);
                if (!r) continue;
                const int before = counter;
                if (r->nKind == SEL_ABM && GetCheck(m_hWnd, c) == CHK_ON) {
                    // GPTR clears the memory, which gives a null pNext and the terminator after a
                    // path of up to 259 characters.
                    auto *a = static_cast<SEL_ABM_INFO *>(GlobalAlloc(GPTR, sizeof(SEL_ABM_INFO)));
                    if (a) {
                        a->nAbmNo = r->nAbmNo;
                        wcsncpy(a->szPath, r->szPath, 259);
                        *abmTail = a;
                        abmTail = &a->pNext;
                        ++counter;
                    }
                }
                self(self, c);
                // By now the recursion has counted the box's own albums; a box with none of them
                // checked is left out.
                if (r->nKind == SEL_BOX && counter > before) {
                    auto *x = static_cast<SEL_BOX_INFO *>(GlobalAlloc(GPTR, sizeof(SEL_BOX_INFO)));
                    if (x) {
                        wcsncpy(x->szName, r->szText, 127);
                        x->crColor = r->crColor;
                        x->nAbmFr = before;
                        x->nAbmCnt = counter - before;
                        *boxTail = x;
                        boxTail = &x->pNext;
                    }
                }
            }
        };
        walk(walk, b);
        // Without a node the lists built for this bookshelf have no owner, so they are freed here.
        // This covers both no checked album and a failed allocation.
        auto *node = abms ? static_cast<SEL_BKS_INFO *>(GlobalAlloc(GPTR, sizeof(SEL_BKS_INFO))) : nullptr;
        if (!node) {
            FreeSelLists(abms, boxes);
            continue;
        }
        node->nBksNo = br->nBksNo;
        node->pBox = boxes;
        node->pAbm = abms;
        *bksTail = node;
        bksTail = &node->pNext;
    }
    return head;
}

// Acts on the first item of this kind and returns what SetCheckState gives; 0 also when the tree
// has no such item.
int CTremmelCtrl::SetOtherData(int value)
{
    for (HTREEITEM b = GetRootItem(); b; b = GetNextSiblingItem(b))
        for (HTREEITEM c = GetChildItem(b); c; c = GetNextSiblingItem(c)) {
            const SEL_TREE_ITEM *r = SelItemRecord(m_hWnd, c);
            if (r && r->nKind == SEL_OTHER_DATA) {
                m_nOtherData = value;
                return SetCheckState(m_hWnd, c, value != 0);
            }
        }
    return 0;
}

void CTremmelCtrl::UnlockBookshelf(HTREEITEM item)
{
    SetCheck(m_hWnd, item, CHK_OFF);
    SetItemImage(item, SEL_BKS, SEL_BKS);
    // Turns the check grey again when all albums below are fixed, so the reset to CHK_OFF above
    // has to come first.
    FixedPropagation(m_hWnd, item);
}

// True means the click is used up and the tree control does not see it; false lets the control go
// on with its own handling, such as selecting or expanding.
bool CTremmelCtrl::OnClick(LPARAM lp)
{
    TVHITTESTINFO hit{};
    hit.pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    HTREEITEM item = HTREEITEM(Send(TVM_HITTEST, 0, LPARAM(&hit)));
    if (!item) return false;
    SEL_TREE_ITEM *r = SelItemRecord(m_hWnd, item);
    if (!r) return false;
    const bool askable = m_nMode == TREMMEL_MODE_ALL && r->nKind == SEL_LOCKED_BKS;
    if (hit.flags & TVHT_ONITEMBUTTON) {
        if (r->bFixed && r->nKind != SEL_ACTIVE_BKS && r->nKind != SEL_BKS && r->nKind != SEL_BOX) {
            if (!askable) return true;  // neither ours nor the control's: the item does not expand
            if (AskPassword(item)) {
                UnlockBookshelf(item);
                SelectItem(item);
                Expand(item, TVE_TOGGLE);
            }
            // The button went up in the password dialog: the control's own press tracking
            // would wait for a release that never comes.
            return true;
        }
    } else if (hit.flags & TVHT_ONITEMSTATEICON) {
        if (r->nKind == SEL_OTHER_DATA) m_nOtherData = !m_nOtherData;
        // The tree is created without TVS_CHECKBOXES, so the control does not switch the box
        // itself and passing the click on cannot toggle it twice.
        if (!r->bFixed) {
            ToggleCheck(m_hWnd, item);
        } else if (askable) {
            if (AskPassword(item)) {
                // The locked item stands at CHK_OFF_GREY, which ToggleCheck does not take for
                // CHK_OFF. With a free unchecked album below, everything is checked; with only
                // fixed albums it goes to CHK_OFF, and FixedPropagation makes that grey again.
                ToggleCheck(m_hWnd, item);
                SetItemImage(item, SEL_BKS, SEL_BKS);
                FixedPropagation(m_hWnd, item);
                SelectItem(item);
            }
            return true;
        }
    }
    return false;
}

// Keeps a double click from expanding a fixed item, except for the three kinds that may open. A
// click beside the items has no record and goes to the control.
bool CTremmelCtrl::OnDoubleClick(LPARAM lp)
{
    TVHITTESTINFO hit{};
    hit.pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    HTREEITEM item = HTREEITEM(Send(TVM_HITTEST, 0, LPARAM(&hit)));
    SEL_TREE_ITEM *r = SelItemRecord(m_hWnd, item);
    if (!r || !r->bFixed || r->nKind == SEL_ACTIVE_BKS || r->nKind == SEL_BKS || r->nKind == SEL_BOX) return false;
    if (m_nMode == TREMMEL_MODE_ALL && r->nKind == SEL_LOCKED_BKS && AskPassword(item)) {
        UnlockBookshelf(item);
        Expand(item, TVE_TOGGLE);
    }
    return true;
}

// Works through a chain of siblings, with the children of each item first. It needs the items to
// exist still, so it runs in WM_DESTROY.
void CTremmelCtrl::FreeRecords(HTREEITEM first)
{
    for (HTREEITEM it = first; it; it = GetNextSiblingItem(it)) {
        FreeRecords(GetChildItem(it));
        if (SEL_TREE_ITEM *r = SelItemRecord(m_hWnd, it)) {
            GlobalFree(r);
            // Writes a zero lParam back, so later lookups find null instead of a freed record.
            TVITEMW tv{};
            tv.mask = TVIF_PARAM | TVIF_HANDLE;
            tv.hItem = it;
            Send(TVM_SETITEMW, 0, LPARAM(&tv));
        }
    }
}

bool CTremmelCtrl::OnWindowMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result)
{
    switch (msg) {
    case WM_LBUTTONDOWN:
        result = 0;
        return OnClick(lp);
    case WM_LBUTTONDBLCLK:
        result = 0;
        return OnDoubleClick(lp);
    case WM_KEYDOWN:
        // The keyboard neither expands nor collapses.
        if (wp == VK_LEFT || wp == VK_RIGHT || wp == VK_MULTIPLY || wp == VK_ADD || wp == VK_SUBTRACT) {
            result = 0;
            return true;
        }
        return false;
    case WM_DESTROY:
        StopPhotoMdb();
        FreeRecords(GetRootItem());
        // The tree does not destroy image lists set from outside, so they are taken off it first
        // and then destroyed here.
        SetImageList(nullptr, TVSIL_NORMAL);
        SetImageList(nullptr, TVSIL_STATE);
        if (m_images) ImageList_Destroy(m_images);
        if (m_states) ImageList_Destroy(m_states);
        m_images = m_states = nullptr;
        // The parent may outlive the tree and must not call into this hook afterwards.
        m_parentHook.Detach();
        return false;
    case WM_NCDESTROY:
        // The control's own handling has to run before Detach. Clearing m_hWnd afterwards keeps
        // the destructor from destroying the window a second time.
        result = DefProc(msg, wp, lp);
        Detach();
        m_hWnd = nullptr;
        return true;
    }
    return false;
}

// Answers 1 to the tree's notice before an expansion, which stops it; this covers expansions that
// do not start with a click. Other messages and notices pass through.
bool CTremmelCtrl::ParentHook::OnWindowMessage(UINT msg, WPARAM, LPARAM lp, LRESULT &result)
{
    if (msg != WM_NOTIFY) return false;
    const auto *hdr = reinterpret_cast<const NMHDR *>(lp);
    if (hdr->hwndFrom != owner->m_hWnd || (hdr->code != TVN_ITEMEXPANDINGW && hdr->code != TVN_ITEMEXPANDINGA)) return false;
    const auto *tv = reinterpret_cast<const NMTREEVIEWW *>(lp);
    const SEL_TREE_ITEM *r = reinterpret_cast<const SEL_TREE_ITEM *>(tv->itemNew.lParam);
    // Falls back to asking the tree when the notice carries no record.
    if (!r) r = SelItemRecord(owner->m_hWnd, tv->itemNew.hItem);
    // Collapsing is not refused, and fixed items of kind SEL_BKS and SEL_BOX still open, so their
    // albums can be seen.
    const bool refuse = (tv->action & TVE_EXPAND) && r && r->bFixed && r->nKind != SEL_BKS && r->nKind != SEL_BOX;
    result = refuse ? 1 : 0;
    return refuse;
}
