// The rows of the project list: what each bookshelf folder shows, its state icon, and the
// helpers that find, insert and renumber rows.
#include <commctrl.h>
#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <iterator>

#include "main/storage/bookshelf_folders.h"
#include "main/shelfwindow/project_list.h"
#include "main/startup/globals.h"
#include "shared/caldrix/zedir.h"

namespace {

struct WORKLIST_COLUMN {
    const wchar_t *heading;
    int width;
};
constexpr WORKLIST_COLUMN kColumns[WORKLIST_COLUMNS] = {
    {L"No.", 65},         {L"年度", 55},         {L"工事番号", 140},
    {L"工事名称", 280},   {L"発注者", 160},      {L"工期開始日", 95},
    {L"工期終了日", 95},  {L"準拠する要領", 150}, {L"ﾃﾞｰﾀﾌｫﾙﾀﾞ", 200},
};

// Orderers whose construction information names the orderer in one text.
constexpr int kOrdererNamePlans[] = {4, 31, 9, 76};

// shell32.dll icons of the row states, with a stand-in when the library has none of that id.
struct STATE_ICON {
    int shellId;
    bool grey;
    WORD fallback;  // system icon id
};
constexpr STATE_ICON kStateIcons[] = {
    {4, false, 32512},  {4, true, 32512},     {172, false, 32512},
    {172, true, 32512}, {302, false, 32516}, {50, false, 32512},
};

// The plan flag of the row being filled.
int s_rowPlanFlag;

void SetCell(HWND list, int row, int column, const wchar_t *text)
{
    LVITEMW it = {};
    it.iSubItem = column;
    it.pszText = const_cast<wchar_t *>(text);
    SendMessageW(list, LVM_SETITEMTEXTW, row, LPARAM(&it));
}

void SetRowParam(HWND list, int row, int nBks, int state)
{
    LVITEMW it = {};
    it.mask = LVIF_PARAM | LVIF_IMAGE;
    it.iItem = row;
    it.lParam = nBks;
    it.iImage = state;
    SendMessageW(list, LVM_SETITEMW, 0, LPARAM(&it));
}

// A date stored as eight digits shows as "yyyy/mm/dd"; one stored with separators already
// ("2024-04-01", "2024/04/01") shows the same way; anything else as it stands.
void FormatDate(const wchar_t *stored, wchar_t *out, size_t chars)
{
    if (!stored[0]) {
        swprintf(out, chars, L"****");
        return;
    }
    wchar_t digits[16] = {};
    int n = 0;
    for (const wchar_t *p = stored; *p && n < 15; ++p)
        if (iswdigit(*p)) digits[n++] = *p;
    const size_t len = wcslen(stored);
    if (n == 8 && (len == 8 || len == 10)) {
        swprintf(out, chars, L"%.4ls/%.2ls/%.2ls", digits, digits + 4, digits + 6);
        return;
    }
    swprintf(out, chars, L"%ls", stored);
}

void OrdererText(const ZEDIR_INF &inf, int planFlag, wchar_t *out, size_t chars)
{
    for (int plan : kOrdererNamePlans)
        if (plan == planFlag) {
            swprintf(out, chars, L"%ls", inf.発注者名称);
            return;
        }
    if (inf.発注者_大分類[0])
        swprintf(out, chars, L"%ls %ls %ls", inf.発注者_大分類, inf.発注者_中分類, inf.発注者_小分類);
    else if (inf.発注者_中分類[0])
        swprintf(out, chars, L"%ls %ls", inf.発注者_中分類, inf.発注者_小分類);
    else
        swprintf(out, chars, L"%ls", inf.発注者_小分類);
}

HICON LoadStateIcon(HMODULE shell, const STATE_ICON &s)
{
    HICON icon = shell ? static_cast<HICON>(LoadImageW(shell, MAKEINTRESOURCEW(s.shellId), IMAGE_ICON, 16, 16, 0))
                       : nullptr;
    if (!icon) icon = CopyIcon(static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCEW(s.fallback), IMAGE_ICON, 0, 0, LR_SHARED)));
    return icon;
}

// The icon drawn on white at the small-icon size and greyed; added without a mask.
void AddGreyIcon(HIMAGELIST images, HICON icon, int cx, int cy)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, cx, cy);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT rc = {0, 0, cx, cy};
    FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawIconEx(dc, 0, 0, icon, cx, cy, 0, nullptr, DI_NORMAL);
    MakeGreyBitmap(bmp, 100, dc);
    SelectObject(dc, old);
    DeleteDC(dc);
    ImageList_Add(images, bmp, nullptr);
    DeleteObject(bmp);
}

HIMAGELIST BuildStateImages()
{
    const int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
    HIMAGELIST images = ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, 6, 17);
    if (!images) return nullptr;
    HMODULE shell = LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    for (int i = 0; i < int(std::size(kStateIcons)); ++i) {
        HICON icon = LoadStateIcon(shell, kStateIcons[i]);
        if (kStateIcons[i].grey)
            AddGreyIcon(images, icon, cx, cy);
        else
            ImageList_AddIcon(images, icon);
        if (icon) DestroyIcon(icon);
    }
    if (shell) FreeLibrary(shell);
    return images;
}

// The state of a bookshelf whose data lies in `dataDir` (not empty).
int DataDirState(const wchar_t *dataDir)
{
    wchar_t root[MAX_PATH] = {};
    const wchar_t *slash = wcschr(dataDir, L'\\');
    const size_t len = slash ? size_t(slash - dataDir) : wcslen(dataDir);
    if (len + 2 < MAX_PATH) {
        wmemcpy(root, dataDir, len);
        root[len] = L'\\';
        root[len + 1] = 0;
    }
    int state = 0;
    if (FindPathType(dataDir) != 1) state |= 1;
    if (root[0] == L'\\' || GetDriveTypeW(root) == DRIVE_REMOTE) state |= 2;
    return state;
}

void FillRow(HWND list, int bInsert, int row, int nBks)
{
    wchar_t dataDir[MAX_PATH] = {}, folder[MAX_PATH];
    ReadWorkListDataDir(nBks, dataDir);
    int state = WORKROW_OWN_FOLDER;
    if (dataDir[0]) {
        wcscpy(folder, dataDir);
        state = DataDirState(dataDir);
    } else {
        GetWorkListBksFolder(nBks, L"data", folder);
    }
    if (nBks == g.bks.nActive && g.bks.bBrowsing && !g.bViewer) state = WORKROW_BROWSING;
    const int planFlag = KCheckStandard(folder);

    wchar_t xml[MAX_PATH + 16];
    swprintf(xml, std::size(xml), L"%ls\\VURUD.XML", folder);
    if (FindPathType(xml) == 2) {
        s_rowPlanFlag = planFlag;
        SetWorkListRowFromZedirXml(list, xml, bInsert, row, nBks, state);
    } else {
        if (bInsert)
            InsertWorkListRow(list, row, 1, L"****", state);
        else
            SetCell(list, row, 1, L"****");
        SetCell(list, row, 3, dataDir[0] ? L"本棚（データフォルダ）が見つかりません！" : L"工事情報を登録してください！");
    }
    SetRowParam(list, row, nBks, state);
    wchar_t name[260] = {};
    ExchangeBaseName(0, planFlag, 1, name);
    SetCell(list, row, 7, name);
    SetCell(list, row, 8, folder);
    wchar_t number[16];
    swprintf(number, std::size(number), L"%04d", nBks + 1);
    SetCell(list, row, 0, number);
}

} // namespace

int FindPathType(const wchar_t *path)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(path, &fd);
    if (h == INVALID_HANDLE_VALUE) return 0;
    FindClose(h);
    return (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 2;
}

void SetupWorkListColumns(HWND list)
{
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (int i = 0; i < WORKLIST_COLUMNS; ++i) {
        LVCOLUMNW c = {};
        c.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        c.fmt = LVCFMT_LEFT;
        c.cx = kColumns[i].width;
        c.pszText = const_cast<wchar_t *>(kColumns[i].heading);
        c.iSubItem = i;
        SendMessageW(list, LVM_INSERTCOLUMNW, i, LPARAM(&c));
    }
}

// Each column as wide as its heading or its widest cell, whichever is wider, measured in the
// fonts they are drawn with (the control's own sizing to the heading cut the first headings
// down to "..." in the program).
void SizeWorkListColumns(HWND list, const int *columns, int count)
{
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    HDC dc = GetDC(list);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(header ? header : list, WM_GETFONT, 0, 0));
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    const int headPad = MulDiv(16, dpi, 96), cellPad = MulDiv(16, dpi, 96);
    int icon = 0;
    if (HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0))) {
        int cy = 0;
        ImageList_GetIconSize(images, &icon, &cy);
        icon += MulDiv(4, dpi, 96);
    }
    const int rows = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const int c = columns[i];
        wchar_t text[600] = {};
        LVCOLUMNW col = {};
        col.mask = LVCF_TEXT;
        col.pszText = text;
        col.cchTextMax = int(std::size(text));
        int width = 0;
        SIZE size;
        if (SendMessageW(list, LVM_GETCOLUMNW, c, LPARAM(&col)) && GetTextExtentPoint32W(dc, text, lstrlenW(text), &size))
            width = size.cx + headPad;
        for (int r = 0; r < rows; ++r) {
            LVITEMW it = {};
            it.iSubItem = c;
            it.pszText = text;
            it.cchTextMax = int(std::size(text));
            text[0] = 0;
            SendMessageW(list, LVM_GETITEMTEXTW, r, LPARAM(&it));
            const int w = int(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, LPARAM(text))) + cellPad + (c == 0 ? icon : 0);
            if (w > width) width = w;
        }
        SendMessageW(list, LVM_SETCOLUMNWIDTH, c, width);
    }
    if (old) SelectObject(dc, old);
    ReleaseDC(list, dc);
}

void SizeWorkListToContent(HWND list)
{
    // The construction number, name and orderer keep the widths they were made with.
    static constexpr int kSized[] = {0, 1, 5, 6, 7, 8};
    SizeWorkListColumns(list, kSized, int(std::size(kSized)));
}

void FillWorkList(HWND hdlg)
{
    HWND list = GetDlgItem(hdlg, IDC_WORKLIST_LIST);
    if (HIMAGELIST images = BuildStateImages()) SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, LPARAM(images));
    wchar_t folder[MAX_PATH];
    for (int n = 0; n < BKS_MAX_FOLDERS; ++n) {
        GetWorkListBksFolder(n, L"data", folder);
        if (FindPathType(folder) != 1) break;
        AddWorkListRow(list, n);
    }
    SizeWorkListToContent(list);
    if (WORKLIST_STATE *s = GetWorkListState(hdlg)) SelectWorkListRow(list, FindWorkListRow(list, s->nPreselect));
}

void AddWorkListRow(HWND list, int nBks)
{
    FillRow(list, 1, int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)), nBks);
}

void RefreshWorkListRow(HWND list, int row, int nBks)
{
    if (row >= 0) FillRow(list, 0, row, nBks);
}

void SetWorkListRowFromZedirXml(HWND list, const wchar_t *xmlPath, int bInsert, int row, int nBks, int state)
{
    ZEDIR_INF *inf = new ZEDIR_INF{};
    if (!KXZedirInfoGetForLoadZedir(xmlPath, inf)) {
        if (bInsert) {
            InsertWorkListRow(list, row, 1, L"****", state);
            SetCell(list, row, 3, L"工事情報の取得に失敗しました！");
        } else {
            SetCell(list, row, 3, L"工事情報を登録してください！");
        }
        delete inf;
        return;
    }
    const int planFlag = s_rowPlanFlag;
    if (bInsert)
        InsertWorkListRow(list, row, 1, inf->発注年度, state);
    else
        SetCell(list, row, 1, inf->発注年度);
    SetRowParam(list, row, nBks, state);
    SetCell(list, row, 2, inf->工事番号);
    SetCell(list, row, 3,
            planFlag == 0 ? L"工事情報変更で要領を選択してください！"
            : inf->工事名称[0] ? inf->工事名称
                              : L"工事名称を登録してください！");
    wchar_t text[700];
    OrdererText(*inf, planFlag, text, std::size(text));
    SetCell(list, row, 4, text);
    FormatDate(inf->工期開始日, text, std::size(text));
    SetCell(list, row, 5, text);
    FormatDate(inf->工期終了日, text, std::size(text));
    SetCell(list, row, 6, text);
    delete inf;
}

int InsertWorkListRow(HWND list, int row, int subItem, const wchar_t *text, int state)
{
    LVITEMW it = {};
    it.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
    it.iItem = row;
    it.pszText = const_cast<wchar_t *>(L"");
    it.lParam = row;
    it.iImage = state;
    const int at = int(SendMessageW(list, LVM_INSERTITEMW, 0, LPARAM(&it)));
    if (at >= 0) SetCell(list, at, subItem, text);
    return at;
}

int GetWorkListRowBks(HWND list, int row)
{
    LVITEMW it = {};
    it.mask = LVIF_PARAM;
    it.iItem = row;
    if (row < 0 || !SendMessageW(list, LVM_GETITEMW, 0, LPARAM(&it))) return -1;
    return int(it.lParam);
}

int FindWorkListRow(HWND list, int nBks)
{
    LVFINDINFOW f = {};
    f.flags = LVFI_PARAM;
    f.lParam = nBks;
    return int(SendMessageW(list, LVM_FINDITEMW, WPARAM(-1), LPARAM(&f)));
}

int GetSelectedWorkListRow(HWND list) { return int(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)); }

void SelectWorkListRow(HWND list, int row)
{
    if (row < 0) return;
    LVITEMW it = {};
    it.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    it.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, row, LPARAM(&it));
    SendMessageW(list, LVM_ENSUREVISIBLE, row, FALSE);
}

void EnsureSelectedVisible(HWND list)
{
    const int row = GetSelectedWorkListRow(list);
    if (row >= 0) SendMessageW(list, LVM_ENSUREVISIBLE, row, FALSE);
}

void LowerWorkListNumbers(HWND list, int nDeleted, int nUpTo)
{
    const int count = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        LVITEMW it = {};
        it.mask = LVIF_PARAM;
        it.iItem = row;
        if (!SendMessageW(list, LVM_GETITEMW, 0, LPARAM(&it)) || it.lParam <= nDeleted || it.lParam >= nUpTo) continue;
        --it.lParam;
        SendMessageW(list, LVM_SETITEMW, 0, LPARAM(&it));
    }
}

void GetWorkListRowName(HWND list, int row, wchar_t *out, int chars)
{
    out[0] = 0;
    LVITEMW it = {};
    it.iSubItem = 3;
    it.pszText = out;
    it.cchTextMax = chars;
    SendMessageW(list, LVM_GETITEMTEXTW, row, LPARAM(&it));
}

void BuildColourRamp(COLORREF *ramp, COLORREF at255, COLORREF at0)
{
    for (int i = 0; i < 256; ++i) {
        auto mix = [i](int a, int b) { return (i * a + (255 - i) * b) / 256; };
        ramp[i] = RGB(mix(GetRValue(at255), GetRValue(at0)), mix(GetGValue(at255), GetGValue(at0)),
                      mix(GetBValue(at255), GetBValue(at0)));
    }
}

HBITMAP MakeGreyBitmap(HBITMAP bitmap, int strength, HDC dcHolding)
{
    BITMAP bm = {};
    if (!bitmap || !GetObjectW(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return nullptr;
    const int cx = bm.bmWidth, cy = bm.bmHeight;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = cx;
    bi.bmiHeader.biHeight = -cy;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib) return nullptr;

    HDC src = dcHolding;
    HGDIOBJ srcOld = nullptr;
    if (!src) {
        src = CreateCompatibleDC(nullptr);
        srcOld = SelectObject(src, bitmap);
    }
    HDC work = CreateCompatibleDC(src);
    HGDIOBJ workOld = SelectObject(work, dib);
    BitBlt(work, 0, 0, cx, cy, src, 0, 0, SRCCOPY);
    GdiFlush();

    COLORREF ramp[256];
    BuildColourRamp(ramp, RGB(255, 255, 255), RGB(0, 0, 0));
    const int f = strength * 255 / 100;
    auto *px = static_cast<BYTE *>(bits);
    for (int i = 0; i < cx * cy; ++i, px += 4) {
        const int b = px[0], gr = px[1], r = px[2];
        const int l = (r * 54 + gr * 182 + b * 19) >> 8;
        const COLORREF c = ramp[l > 255 ? 255 : l];
        px[0] = BYTE((GetBValue(c) * f + (255 - f) * b) / 256);
        px[1] = BYTE((GetGValue(c) * f + (255 - f) * gr) / 256);
        px[2] = BYTE((GetRValue(c) * f + (255 - f) * r) / 256);
    }
    BitBlt(src, 0, 0, cx, cy, work, 0, 0, SRCCOPY);
    SelectObject(work, workOld);
    DeleteDC(work);
    DeleteObject(dib);
    if (!dcHolding) {
        SelectObject(src, srcOld);
        DeleteDC(src);
    }
    return bitmap;
}
