// Page 101 (issuing body) and the edition pages of the agriculture ministry and the expressways.
#include "main/kjwizard/kjwiz_design.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/kjwizard/kjwiz_texts.h"

namespace {

// Builds the wizard pages on which the user picks an issuing body or an edition, and reacts to
// clicks on them. The tables drive it: a tile row ties a kind to a plan flag and a next page, an
// edition row ties a radio button to a plan flag and an explanation key. Page creation and click
// handling read the same rows, so both put the same explanation into the guide box. They work on
// the shared lpKjWiz state, which has to exist first. Edition clicks find their table through
// lpKjWiz->nPageId.
struct HEADING {
    UINT uText;
    int x, y, w;
};
const HEADING kHeadings[4] = {
    {33950, 30, 150, 240}, {33951, 275, 150, 240}, {33952, 520, 150, 240}, {33953, 30, 406, 485}};

// nIndex is the slot in the state's tiles array, while nKind is what nStdKind holds and also the
// offset of the label text. Kind 8 sits in tile 5 and takes text 33990 + 8 = 33998.
struct TILE_ROW {
    int nIndex, nKind;
    const wchar_t *pszKey;
    int nPlanFlag, nNextPage;
};
const TILE_ROW kTiles[] = {
    {1, 0, L"1", 511, 110}, {2, 1, L"2", 561, 120}, {3, 3, L"3", 31, 140},  {5, 8, L"8", 9, 190},
    {7, 4, L"4", 80, 150},  {8, 5, L"5", 81, 160},  {11, 9, L"9", 76, 140}, {13, 6, L"6", 802, 189},
    {14, 7, L"7", 304, 191},
};

// y is unscaled. nPlanFlag works both ways: a click stores it in the state, and page creation
// looks for the stored value to find the button to check.
struct EDITION_ROW {
    int nCtrlId, y;
    UINT uText, uNote;  // uNote 0: no note line
    int nPlanFlag;
    const wchar_t *pszKey;
};
// A row with control id 0 is an edition that can no longer be chosen but is kept when a bookshelf has it.
const EDITION_ROW kMlitDesign[] = {
    {371, 135, 34411, 34414, 511, L"1"}, {372, 195, 34201, 33183, 16, L"2"}, {373, 255, 34412, 34414, 521, L"3"},
    {374, 315, 33180, 33183, 17, L"4"},  {375, 375, 34413, 34414, 531, L"5"}, {376, 435, 34211, 33183, 18, L"6"},
    {0, 0, 0, 0, 19, L"7"},
};
const EDITION_ROW kMlitWorks[] = {
    {371, 135, 34411, 34414, 561, L"1"}, {372, 195, 33177, 33183, 26, L"2"}, {373, 255, 34412, 34414, 571, L"3"},
    {374, 315, 33180, 33183, 27, L"4"},  {375, 375, 34413, 34414, 581, L"5"}, {376, 435, 34211, 33183, 29, L"6"},
    {0, 0, 0, 0, 30, L"7"},
};
// Control ids are not in screen order here: 371 is the third row, while in the two tables above it
// is the first. An id therefore names an edition only together with its page.
const EDITION_ROW kMaffDesign[] = {
    {372, 135, 33181, 33404, 80, L"1"}, {373, 195, 33402, 33401, 70, L"2"}, {371, 255, 34213, 33404, 82, L"3"},
    {374, 315, 33403, 33401, 71, L"4"}, {375, 375, 34215, 33404, 83, L"5"}, {376, 435, 33407, 33404, 15, L"6"},
};
const EDITION_ROW kMaffWorks[] = {
    {372, 135, 33181, 33404, 81, L"1"},
    {373, 205, 33402, 33401, 73, L"2"},
    {374, 275, 33403, 33404, 74, L"3"},
    {375, 345, 33407, 33404, 62, L"4"},
};
const EDITION_ROW kNexco[] = {
    {371, 135, 34422, 0, 802, L"5"},
    {372, 175, 34421, 0, 801, L"1"},
    {373, 215, 34204, 0, 90, L"3"},
};

struct EDITION_PAGE {
    int nPageId;
    const wchar_t *pszSection;
    const EDITION_ROW *rows;
    int nRows;
};
// The row counts are written by hand and must match the tables above. A count too small hides the
// last rows, one too large reads past the array.
const EDITION_PAGE kEditionPages[] = {
    {110, L"B0001", kMlitDesign, 7},
    {120, L"B0002", kMlitWorks, 7},
    {150, L"C0001", kMaffDesign, 6},
    {160, L"C0002", kMaffWorks, 4},
    {189, L"D0001", kNexco, 3},
};

// Gives null for a page without a table. CreateEditionPage relies on getting one of the ids listed
// above, while KjWizEditionClick takes the current page, whatever it is, and so tests the result.
const EDITION_PAGE *EditionPage(int nPageId)
{
    for (const EDITION_PAGE &p : kEditionPages)
        if (p.nPageId == nPageId) return &p;
    return nullptr;
}

HFONT HeadingFont()
{
    // Made on the first call and then kept, so the height stays at what KjWizScale gave at that
    // moment.
    static HFONT font;
    if (!font) {
        LOGFONTW lf = {};
        // The common font with its height alone changed.
        lf.lfHeight = KjWizScale(17);
        lf.lfCharSet = SHIFTJIS_CHARSET;
        wcscpy(lf.lfFaceName, L"ＭＳ ゴシック");
        font = CreateFontIndirectW(&lf);
    }
    return font;
}

HWND MakeControl(const wchar_t *cls, const wchar_t *text, DWORD style, int id, int x, int y, int w, int h)
{
    HWND hwnd = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, KjWizGridX(x), KjWizScale(y),
                                KjWizGridWidth(w), KjWizScale(h), lpKjWiz->hWnd, (HMENU)(INT_PTR)id,
                                GetModuleHandleW(nullptr), nullptr);
    if (hwnd) SendMessageW(hwnd, WM_SETFONT, (WPARAM)KjWizCommonFont(), TRUE);
    return hwnd;
}

void DestroySlots(int n)
{
    // Stops at 12 whatever count is passed. Clearing the slot after DestroyWindow lets the
    // function run twice, or after a page that was only partly built.
    for (int i = 0; i < n && i < 12; i++) {
        if (lpKjWiz->hEditionPage[i]) DestroyWindow(lpKjWiz->hEditionPage[i]);
        lpKjWiz->hEditionPage[i] = nullptr;
    }
}

void ShowKindExplanation()
{
    // Stays empty when nStdKind matches no tile, which clears the guide box.
    wchar_t text[1024] = L"";
    for (const TILE_ROW &t : kTiles)
        if (t.nKind == lpKjWiz->nStdKind) GetZedirInfoText(L"A0001", t.pszKey, text, 1024);
    SetWizGuideText(text);
}

// Returns 0 at the first control that cannot be made. Each window is stored in its slot as soon as
// it exists, so the page's destroy function can still remove those already made.
int CreateEditionPage(int nPageId)
{
    const EDITION_PAGE *page = EditionPage(nPageId);
    KJWIZ_STATE *s = lpKjWiz;
    int slot = 0;
    for (int i = 0; i < page->nRows; i++) {
        const EDITION_ROW &r = page->rows[i];
        // A row without a control gets no window but still takes part in the search below. On page
        // 110 a stored plan flag 19 is therefore kept, with its explanation shown and no button
        // checked.
        if (!r.nCtrlId) continue;
        HWND b = MakeControl(L"BUTTON", KjWizText(r.uText), BS_AUTORADIOBUTTON, r.nCtrlId, 30, r.y, 730, 22);
        if (!b) return 0;
        s->hEditionPage[slot++] = b;
        if (r.uNote) {
            HWND n = MakeControl(L"STATIC", KjWizText(r.uNote), SS_LEFT, -1, 50, r.y + 30, 710, 22);
            if (!n) return 0;
            s->hEditionPage[slot++] = n;
        }
    }
    if (!EnsureWizGuideBox()) return 0;
    // The first row is the default, and the state is overwritten with it. Arriving on page 110
    // with plan flag 9, which no row has, sets 511 and checks button 371.
    const EDITION_ROW *chosen = &page->rows[0];
    for (int i = 0; i < page->nRows; i++)
        if (page->rows[i].nPlanFlag == s->nPlanFlag) chosen = &page->rows[i];
    s->nPlanFlag = chosen->nPlanFlag;
    if (chosen->nCtrlId) CheckDlgButton(s->hWnd, chosen->nCtrlId, BST_CHECKED);
    wchar_t text[1024] = L"";
    GetZedirInfoText(page->pszSection, chosen->pszKey, text, 1024);
    SetWizGuideText(text);
    return 1;
}

}  // namespace

int CreateStandardSelectPage(int)
{
    KJWIZ_STATE *s = lpKjWiz;
    for (int i = 0; i < 4; i++) {
        const HEADING &h = kHeadings[i];
        // Not made through MakeControl, because the headings use plain scaling for x and width
        // instead of the grid functions, and their own font.
        s->hStdSelect[i] = CreateWindowExW(0, L"STATIC", KjWizText(h.uText), WS_CHILD | WS_VISIBLE | SS_CENTER,
                                           KjWizScale(h.x), KjWizScale(h.y), KjWizScale(h.w), KjWizScale(22), s->hWnd,
                                           (HMENU)(INT_PTR)-1, GetModuleHandleW(nullptr), nullptr);
        if (!s->hStdSelect[i]) return 0;
        SendMessageW(s->hStdSelect[i], WM_SETFONT, (WPARAM)HeadingFont(), TRUE);
    }
    SetWizPagePicture(L"KJWIZSTDBMP");  // its row of tile icons
    for (const TILE_ROW &t : kTiles) {
        KJWIZ_TILE &tile = s->tiles[t.nIndex];
        tile.nKind = t.nKind;
        wcsncpy(tile.szText, KjWizText(33990 + t.nKind), 63);
        tile.bVisible = 1;
    }
    if (!EnsureWizGuideBox()) return 0;
    ShowKindExplanation();
    return 1;
}

void DestroyStandardSelectPage()
{
    for (HWND &h : lpKjWiz->hStdSelect) {
        if (h) DestroyWindow(h);
        h = nullptr;
    }
}

int CreateMlitDesignEditionPage(int) { return CreateEditionPage(110); }
int CreateMlitWorksEditionPage(int) { return CreateEditionPage(120); }
int CreateMaffDesignEditionPage(int) { return CreateEditionPage(150); }
int CreateMaffWorksEditionPage(int) { return CreateEditionPage(160); }
int CreateNexcoEditionPage(int) { return CreateEditionPage(189); }
void DestroyMlitDesignEditionPage() { DestroySlots(12); }
void DestroyMlitWorksEditionPage() { DestroySlots(12); }
void DestroyMaffDesignEditionPage() { DestroySlots(12); }
// Four buttons with a note each fill 8 slots and the three buttons of page 189 fill 3, so 10
// covers both. The pages with six buttons and six notes need the full 12.
void DestroyMaffWorksEditionPage() { DestroySlots(10); }
void DestroyNexcoEditionPage() { DestroySlots(10); }

// Kind 8 gives plan flag 9 and next page 190. An unknown kind gives 0 for both, and pnNextPage may
// be null.
int KjWizKindPlan(int nKind, int *pnNextPage)
{
    for (const TILE_ROW &t : kTiles)
        if (t.nKind == nKind) {
            if (pnNextPage) *pnNextPage = t.nNextPage;
            return t.nPlanFlag;
        }
    if (pnNextPage) *pnNextPage = 0;
    return 0;
}

const KJWIZ_TILE *KjWizTileAt(int x, int y)
{
    POINT pt = {x, y};
    for (const KJWIZ_TILE &t : lpKjWiz->tiles) {
        // Tile rectangles are kept unscaled and scaled at each test, so x and y must be in scaled
        // window pixels. PtInRect leaves out the right and bottom edges, so two tiles that touch
        // cannot both claim a point.
        RECT rc = {KjWizScale(t.rc.left), KjWizScale(t.rc.top), KjWizScale(t.rc.right), KjWizScale(t.rc.bottom)};
        if (t.bVisible && PtInRect(&rc, pt)) return &t;
    }
    return nullptr;
}

int KjWizTileClick(int x, int y)
{
    KJWIZ_STATE *s = lpKjWiz;
    const KJWIZ_TILE *t = KjWizTileAt(x, y);
    if (!t) return 0;
    // Only the kind changes here. The plan flag and the next page that belong to it come from
    // KjWizKindPlan.
    s->nStdKind = t->nKind;
    ShowKindExplanation();
    InvalidateRect(s->hWnd, nullptr, FALSE);
    // Next and Back follow the choice.
    if (s->hBackBtn) {
        InvalidateRect(s->hNextBtn, nullptr, FALSE);
        InvalidateRect(s->hBackBtn, nullptr, FALSE);
    }
    return 1;
}

void KjWizEditionClick(int nCtrlId)
{
    const EDITION_PAGE *page = EditionPage(lpKjWiz->nPageId);
    if (!page) return;
    // The test for a nonzero control id keeps a row without a button from matching a command whose
    // id is 0.
    for (int i = 0; i < page->nRows; i++)
        if (page->rows[i].nCtrlId && page->rows[i].nCtrlId == nCtrlId) {
            lpKjWiz->nPlanFlag = page->rows[i].nPlanFlag;
            wchar_t text[1024] = L"";
            GetZedirInfoText(page->pszSection, page->rows[i].pszKey, text, 1024);
            SetWizGuideText(text);
        }
}
