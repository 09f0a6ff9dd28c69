/*
 * Decides what the balloon says for the window under the mouse and writes it through the balloon's
 * line setters. One pass clears the old lines and album, rules out windows that get no tip,
 * gathers thumbnail photo information and then hands over to the builder for the kind of window
 * found. The builders append through one shared line counter, so thumbnail lines come before the
 * rest. The bookshelf and album builders also answer whether the closing step, which applies the
 * user's tip and menu-sheet switches, still runs. Wording depends on the open bookshelf's plan
 * flag and on viewer mode, both read from the global state.
 */
#include "main/entry/balloon_texts.h"
#include "main/entry/balloon_editor_texts.h"
#include "main/entry/balloon_help.h"
#include "main/startup/globals.h"
#include "main/startup/window_kinds.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumwindow/album_edit.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_list.h"
#include "main/albumwindow/album_marks.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_text_fx.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_window.h"
#include "main/menus/window_menus.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_paint.h"
#include "main/shelfwindow/shelf_spine_drag.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/box_profile.h"
#include "main/viewer/viewer_services.h"
#include "platform/Corvell/pictures.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"
#include "shared/photo_inf.h"
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

// Plan flags whose photo items carry their own names.
constexpr int kPlanTagged = 76, kPlanThreeItems = 31, kPlanBuilding = 4;

std::wstring Text(UINT id) { return LoadMyString(g.hInst, id); }

// The arguments must match the format in number, order and type, and strings go in as plain
// pointers. The format often comes from a string resource, so changing one means checking the
// other.
template <typename... A> std::wstring Format(const std::wstring &fmt, A... args)
{
    // The buffer starts zeroed and the call may fill at most 511 characters, so a cut-off text is
    // still terminated.
    wchar_t buf[BHLP_TEXT_LEN] = L"";
    _snwprintf(buf, BHLP_TEXT_LEN - 1, fmt.c_str(), args...);
    return buf;
}

// Writes the lines from line 0 on without gaps.
struct Lines {
    // Both the count and the next free index. Two Lines objects in one pass would overwrite each
    // other's lines, so the builders take theirs by reference.
    int n = 0;
    void Add(const std::wstring &label, const std::wstring &value)
    {
        // Valid indexes are 0 to 95; further lines are dropped silently.
        if (n >= BHLP_MAX_LINES) return;
        SetBalloonHelpLabel(n, label.c_str());
        SetBalloonHelpValue(n, value.c_str());
        ++n;
    }
    void One(const std::wstring &value) { Add(L"", value); }
};

// The tip ends here: the final switches do not apply.
enum Result { TIP_SWITCHED, TIP_DIRECT };

std::wstring VurudPath() { return std::wstring(g.bks.szDataDir) + L"\\VURUD.xml"; }

// Item names of the photo information and of the photo-organisation keys by plan flag.
std::wstring ItemName(int item, const PHOTO_TAG_INF *tags)
{
    static const wchar_t *const kUsual[] = {L"写真-大分類", L"写真区分", L"工種", L"種別", L"細別"};
    static const wchar_t *const kBuilding[] = {L"建物名称", L"工事種目", L"施工内容", L"ｻﾌﾞﾃﾞｨﾚｸﾄﾘ 4",
                                               L"ｻﾌﾞﾃﾞｨﾚｸﾄﾘ 5"};
    static const wchar_t *const kThree[] = {L"工事種目", L"施工状況", L"詳細"};
    switch (g.bks.nPlanFlag) {
    // Tag names sit one slot later than the items: item 0 reads szTagName[1], item 4 reads
    // szTagName[5].
    case kPlanTagged: return tags ? tags->szTagName[item + 1] : L"";
    case kPlanBuilding: return kBuilding[item];
    case kPlanThreeItems: return item < 3 ? kThree[item] : L"";
    }
    return kUsual[item];
}

// The struct is cleared first, so under any other plan flag, where the file is not read, the names
// are simply empty. That is why callers can ignore the result.
bool ReadTags(PHOTO_TAG_INF &tags)
{
    tags = PHOTO_TAG_INF{};
    return g.bks.nPlanFlag == kPlanTagged && GetPhotoTagInf(VurudPath().c_str(), &tags);
}

void PhotoInfoLines(Lines &out, const wchar_t *xml)
{
    // Result 2 selects the reference-drawing branch, which yields at most a title line and never
    // the classification items below.
    if (KXxmCheck(xml) == 2) {
        std::vector<wchar_t> title(SANKOU_INF_VALUE_UNITS), reserve(SANKOU_INF_VALUE_UNITS);
        if (KXSankouzuInfGet(xml, title.data(), reserve.data()) && title[0]) out.Add(L"【参考図タイトル】", title.data());
        return;
    }
    auto inf = std::make_unique<PHOTO_INF>();
    *inf = PHOTO_INF{};
    if (!KXPhotoInfGet(xml, inf.get())) return;
    if (inf->写真タイトル[0]) out.Add(L"【写真タイトル】", inf->写真タイトル);
    const wchar_t *values[] = {inf->写真_大分類, inf->写真区分, inf->工種, inf->種別, inf->細別};
    if (g.bks.nPlanFlag == kPlanTagged) {
        PHOTO_TAG_INF tags;
        ReadTags(tags);
        for (int i = 0; i < 5; ++i)
            if (values[i][0]) out.Add(Format(L"【%ls】", tags.szTagName[i + 1]), values[i]);
    } else if (g.bks.nPlanFlag == kPlanThreeItems) {
        const wchar_t *labels[] = {L"【工事種目】", L"【施工状況】", L"【詳細】"};
        // Under this plan only the first three values are shown, even when the last two are
        // filled.
        for (int i = 0; i < 3; ++i)
            if (values[i][0]) out.Add(labels[i], values[i]);
    } else {
        // The building plan has no labels here because ThumbnailTips, the sole caller, picks no
        // album under that flag.
        const wchar_t *labels[] = {L"【写真\u2010大分類】", L"【写真区分】", L"【工種】", L"【種別】", L"【細別】"};
        for (int i = 0; i < 5; ++i)
            if (values[i][0]) out.Add(labels[i], values[i]);
    }
}

// The menu that holds the tips of the bookshelf, album and image windows back: the pop-up being
// shown, and in tree-view mode the frame's menu bar.
HMENU CurrentMenu()
{
    // A pop-up wins over the menu bar. In tree-view mode a frame with a menu bar gives a non-null
    // answer even with no pop-up open, so the callers that test for null then show no tips of
    // their own.
    if (HMENU shown = GetCurrentPopupMenu()) return shown;
    return IsTreeViewMode() && g_tvFrame.hwndFrame ? GetMenu(g_tvFrame.hwndFrame) : nullptr;
}

// Answers null for a missing array or an index outside 0 to nAbm - 1, so a hit test's "none" can
// be passed in unchecked. The pointer refers into the global array and is not the caller's to
// free.
ABM_WND *AlbumAt(int i)
{
    auto *albums = static_cast<ABM_WND *>(g.lpAbm);
    return albums && i >= 0 && i < g.nAbm ? &albums[i] : nullptr;
}

ABM_WND *ListViewAlbum()
{
    for (int i = 0; i < g.nAbm; ++i)
        if (IsAbmListViewSwitch(AlbumAt(i))) return AlbumAt(i);
    return nullptr;
}

// The photo information of the thumbnail cell under the cursor.
void ThumbnailTips(Lines &out, HWND under)
{
    ABM_WND *abm = nullptr;
    // Tree-view mode uses the selected album. Without a selection it falls through to the first
    // album in list view, as the other modes do.
    if (IsTreeViewMode() && g.bks.nPlanFlag != kPlanBuilding && g_tvFrame.nSelAbm != -1)
        abm = AlbumAt(g_tvFrame.nSelAbm);
    else if (g.bks.nPlanFlag != kPlanBuilding)
        abm = ListViewAlbum();
    if (!abm || !abm->lpFrame) return;
    for (int i = 0; i < abm->nNum; ++i) {
        // Cells are matched by window handle, not by position, so the cursor's point is not needed
        // here.
        if (abm->lpFrame[i].hCell != under) continue;
        wchar_t xml[MAX_PATH] = L"";
        if (GetFrameXmlPath(abm, i, xml) && CheckFileExistence(xml) == 1) PhotoInfoLines(out, xml);
    }
}

// The album's photo-organisation information ("kphotoInf.ini" [ALBUMXML] "0".."4").
bool AlbumOrganisationLines(Lines &out, ABM_WND *abm)
{
    // The buffer goes in holding the file name and is turned in place into the path that the
    // profile reads below use.
    wchar_t ini[MAX_PATH] = ABM_KPHOTOINF_INI;
    if (!GetAbmFilePath(abm, ini)) return false;
    wchar_t values[5][256] = {};
    bool any = false;
    for (int k = 0; k < 5; ++k) {
        wchar_t key[2] = {wchar_t(L'0' + k), 0};
        GetPrivateProfileStringW(L"ALBUMXML", key, L"", values[k], 256, ini);
        // Items 3 and 4 are blanked before the test for content, so an album holding only those
        // counts as having no information.
        if (g.bks.nPlanFlag == kPlanThreeItems && k >= 3) values[k][0] = 0;
        any = any || values[k][0];
    }
    // Answering false without writing a line lets BookshelfTips show its click hint instead.
    if (!any) return false;
    PHOTO_TAG_INF tags;
    ReadTags(tags);
    out.Add(L"【写真整理情報】", L"\u3000");
    // Empty items leave no gap: with only items 1 and 3 filled, the heading is followed by two
    // lines, named after items 1 and 3.
    for (int k = 0; k < 5; ++k)
        if (values[k][0]) out.Add(L"\u3000" + ItemName(k, &tags), values[k]);
    return true;
}

Result BookshelfTips(Lines &out, POINT pt)
{
    if (CurrentMenu()) return TIP_SWITCHED;
    int code = HitTestBookshelf(pt);
    switch (code) {
    case 1: case 2: case 16: out.One(Text(9007)); return TIP_DIRECT;
    case 5: case 7: case 8: out.One(Text(9009)); return TIP_DIRECT;
    case 3: case 4: case 6: case 9: case 10: out.One(Text(9008)); return TIP_DIRECT;
    case 11: {
        if (g.set.DspMenuBtn) SetBalloonHelpMenuSheet(1);
        // The switch is tested here because TIP_DIRECT skips the closing step that would otherwise
        // apply it; the same goes for the menu-sheet switch above.
        if (g.set.TiBh) {
            std::wstring name = g.bks.szName[0] ? std::wstring(g.bks.szName) : Text(2480);
            // The active index counts from zero, so index 0 of 3 bookshelves reads (1/3).
            out.One(Format(L"%ls (%d/%d)", name.c_str(), g.bks.nActive + 1, g.bks.nNum));
            wchar_t standard[256] = L"";
            ExchangeBaseName(0, g.bks.nPlanFlag, 1, standard);
            out.One(standard);
        }
        return TIP_DIRECT;
    }
    case 12: out.One(g.bks.szName); return TIP_DIRECT;
    case 13: {
        // What the header shows: the short name of the standard's own row (none for a plan flag
        // outside the table, as the header shows none).
        wchar_t standard[260] = L"";
        GetStandardShortName(g.bks.nPlanFlag, standard);
        out.One(standard);
        return TIP_DIRECT;
    }
    // Only code 0 goes on to the albums and the shelf; an unlisted code ends with no text.
    case 0: break;
    default: return TIP_DIRECT;
    }
    int n = GetAlbumFromShelfPoint(pt);
    if (ABM_WND *abm = AlbumAt(n)) {
        // The menu sheet is offered only for an album whose window is not open.
        if (!abm->hWnd) SetBalloonHelpMenuSheet(1);
        int box = 0;
        // A box hint takes precedence over the album's own information, and that over the plain
        // hint. A hit with box number 0 counts as no box.
        if (HitTestBoxArea(pt, &box) && box > 0)
            out.One(IsBoxOpen(box) ? L"ダブルクリックでBOXを閉じる" : L"ダブルクリックでBOXを開く");
        else if (!AlbumOrganisationLines(out, abm))
            out.One(Text(abm->hWnd ? 9001 : 9000));
        return TIP_SWITCHED;
    }
    if (IsPointOnShelf(pt)) {
        wchar_t urlName[MAX_PATH] = L"";
        if (GetBookendLink(nullptr, urlName)) {
            out.One(Format(Text(1533), urlName));
            return TIP_SWITCHED;
        }
    }
    // Neither an album nor a linked bookend was hit, so there is no text, only the menu sheet.
    SetBalloonHelpMenuSheet(1);
    return TIP_SWITCHED;
}

std::wstring EditionName(int kind)
{
    switch (kind) {
    case 1: return Text(2482);
    case 2: return Text(2483);
    case 3: return Text(2484);
    }
    // Kind 0 also ends here; AlbumTitleTip uses formats without an edition for it.
    return L"";
}

Result AlbumTitleTip(Lines &out, ABM_WND *abm)
{
    SetBalloonHelpMenuSheet(1);
    const ABM_VIEW *v = abm->lpView;
    // An album without a view counts as open, so the page numbers are shown.
    bool closed = v && (v->bFrontCover || v->bBackCover);
    // The page total is the page of index nNum, one past the last frame.
    int pages = GetFramePage(abm, abm->nNum);
    std::wstring edition = EditionName(abm->nAbmKind);
    if (closed)
        out.One(abm->nAbmKind ? Format(Text(2535), abm->szName, pages, abm->nZoom, edition.c_str())
                              : Format(Text(2536), abm->szName, pages, abm->nZoom));
    else {
        int cur = GetCurPage(abm);
        // The current page counts from zero and two pages lie open: 4 is shown as pages 5 and 6.
        out.One(abm->nAbmKind ? Format(Text(2537), abm->szName, cur + 1, cur + 2, pages, abm->nZoom, edition.c_str())
                              : Format(Text(2538), abm->szName, cur + 1, cur + 2, pages, abm->nZoom));
    }
    return TIP_DIRECT;
}

bool OnCoverMark(const ABM_WND *abm, POINT pt)
{
    // Left and top belong to the mark, right and bottom do not: with edges 10 and 30, x hits from
    // 10 to 29.
    return pt.x >= GetCoverMarkLeft(abm) && pt.x < GetCoverMarkRight(abm) && pt.y >= GetCoverMarkTop(abm) &&
           pt.y < GetCoverMarkBottom(abm);
}

// The image information of a frame's file: the shown items that have a value, the general
// ones first, each group under its heading when both have lines.
Result ImageInfoLines(Lines &out, ABM_FRAME &f, const wchar_t *path)
{
    // The frame belongs to the album, so a time filled in here stays there, and later calls skip
    // this step if it passes the check.
    if (!IsCorrectImgTime(f.szShootDate)) ImageTimeStr(path, f.szShootDate);
    IMAGE_INFO *items = GetImageInfoItems();
    if (!items || !GetImageInfo(path, f.szShootDate, 0, items)) return TIP_DIRECT;
    // One index runs through all five groups, which relies on their order in memory matching the
    // order of the sizes summed below.
    const IMAGE_INFO_ITEM *all = items->general;  // the five groups lie one after another
    constexpr int kAll = IMAGE_INFO_GENERAL + IMAGE_INFO_TIFF + IMAGE_INFO_EXIF1 + IMAGE_INFO_EXIF2 + IMAGE_INFO_EXIF3;
    auto shown = [&](int i) { return all[i].bSelected && all[i].szValue[0]; };
    int m = 0, n = 0;
    for (int i = 0; i < kAll; ++i)
        if (shown(i)) ++(i < IMAGE_INFO_GENERAL ? m : n);
    // With names hidden the label is left empty and only the value is written.
    const bool hideNames = IsImageInfoNameHidden();
    auto add = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            if (shown(i)) out.Add(hideNames ? std::wstring() : L" " + std::wstring(all[i].szLabel), all[i].szValue);
    };
    if (m && n) out.Add(Format(L"<<%ls>>", Text(2190).c_str()), L" ");
    add(0, IMAGE_INFO_GENERAL);
    // This heading depends on n alone: with m = 0 and n = 3 it still precedes the three lines,
    // while with m = 3 and n = 0 there is no heading at all.
    if (n) {
        out.Add(Format(L"<<%ls>>", Text(2191).c_str()), L" ");
        add(IMAGE_INFO_GENERAL, kAll);
    }
    return TIP_SWITCHED;
}

// Runs the hit tests from the most specific to the most general, and the first match decides.
// Areas overlap, so moving a test changes which tip wins.
Result AlbumTips(Lines &out, HWND hwnd, POINT pt)
{
    ABM_WND *abm = nullptr;
    if (!GetAbmWndFromHwnd(hwnd, &abm) || !abm) return TIP_SWITCHED;
    // Recorded before the early returns below, so the album under the cursor is known even when no
    // text is written.
    SetBalloonHelpAlbum(abm);
    // Nothing while a menu is up, or while a new free-form text waits to be placed.
    if (CurrentMenu() || IsAbmTextFxPlacing(abm)) return TIP_SWITCHED;
    if (HitTestAbmWindowEdge(abm, pt)) {
        out.One(Text(9032));
        return TIP_DIRECT;
    }
    if (IsPointAbovePageArea(abm, pt)) return AlbumTitleTip(out, abm);
    const ABM_VIEW *v = abm->lpView;
    bool book = abm->nAbmKind != 0;
    if (v && v->bFrontCover) {
        if (OnCoverMark(abm, pt)) {
            out.One(abm->szCopyright[0] ? std::wstring(abm->szCopyright) : Text(1006));
            if (abm->szDescription[0]) out.One(abm->szDescription);
        } else if (IsPointOnNextCorner(abm, pt)) {
            out.One(Text(9030));
        } else if (IsPointOnFocusMark(abm, pt)) {
            out.One(Text(9023));
        } else {
            SetBalloonHelpMenuSheet(1);
            // The strip is half-open, from the back cover's edge up to but not including the front
            // cover's.
            bool onEdge = GetBackCoverEdgeX(abm) <= pt.x && pt.x < GetCoverEdgeX(abm) && GetCoverTop(abm) <= pt.y &&
                          pt.y < GetCoverBottom(abm);
            out.One(Text(onEdge ? 9006 : 9013));
        }
        return TIP_SWITCHED;
    }
    if (v && v->bBackCover) {
        if (IsPointOnPrevCorner(abm, pt)) {
            out.One(Text(9031));
        } else if (IsPointOnFocusMark(abm, pt)) {
            out.One(Text(9023));
        } else {
            SetBalloonHelpMenuSheet(1);
            int w = GetPageWidth(abm);
            // The front cover's strip mirrored across the page width: with width 800 and edges at
            // 20 and 60, the front strip is x 20 to 59 and this one 740 to 779.
            bool onEdge = w - GetCoverEdgeX(abm) <= pt.x && pt.x < w - GetBackCoverEdgeX(abm) &&
                          GetCoverTop(abm) <= pt.y && pt.y < GetCoverBottom(abm);
            out.One(Text(onEdge ? 9006 : 9013));
        }
        return TIP_SWITCHED;
    }
    int frame = -1;
    if (IsPointOnFocusMark(abm, pt)) return out.One(Text(9023)), TIP_SWITCHED;
    if (IsPointOnPrevCorner(abm, pt)) return out.One(Text(9031)), TIP_SWITCHED;
    if (IsPointOnNextCorner(abm, pt)) return out.One(Text(9030)), TIP_SWITCHED;
    // Any non-zero hit ends the search, but only 1 to 4 have a text.
    if (int h = HitTestFrameHandle(abm, pt, &frame)) {
        if (h >= 1 && h <= 4) out.One(Text(9033));
        return TIP_SWITCHED;
    }
    if (int h = HitTestFrameImage(abm, pt, &frame)) {
        if (h >= 1 && h <= 4) out.One(Text(9034));
        else if (h >= 10 && h <= 17) out.One(Text(9035));
        return TIP_SWITCHED;
    }
    if (IsPointOnPrevCurl(abm, pt) || IsPointOnNextCurl(abm, pt)) return out.One(Text(9006)), TIP_SWITCHED;
    int part = 0;
    frame = HitTestFrame(abm, pt, &part);
    if (frame >= 0 && part == 1) {
        // The slider can lie over a frame, so it is asked before the picture's own tip.
        int slider = HitTestPageSlider(abm, pt);
        if (slider) return out.One(Text(9006)), TIP_SWITCHED;
        if (HasFrameImage(abm, frame)) {
            SetBalloonHelpMenuSheet(1);
            wchar_t path[MAX_PATH] = L"";
            // For an album of non-zero kind neither file name nor image information is shown, only
            // the menu sheet.
            if (!book && GetFrameFilePath(abm, frame, path)) {
                // The full information needs both switches; otherwise the file name alone is
                // written, and the closing step blanks it when TiBh is off.
                if (g.set.TiBh && g.set.FiBh) return ImageInfoLines(out, abm->lpFrame[frame], path);
                out.One(GetFileName(path));
            }
        } else if (!g.bViewer) {
            out.One(Text(9002));
            SetBalloonHelpMenuSheet(1);
        }
        return TIP_SWITCHED;
    }
    if (frame >= 0 && part == 2) {
        SetBalloonHelpMenuSheet(1);
        // Leaving directly keeps the menu-sheet flag just set, whatever the menu-sheet switch
        // says.
        if (book) return TIP_DIRECT;
        if (!g.bViewer && HasFrameImage(abm, frame)) out.One(Text(9017));
        return TIP_SWITCHED;
    }
    int buttonFrame = -1, button = -1;
    if (HitTestFrameButton(abm, pt, &buttonFrame, &button)) {
        // The index is checked first because a button hit may come without a frame.
        if (button == 0 && buttonFrame >= 0 && abm->lpFrame && GetFrameFlag(&abm->lpFrame[buttonFrame], FRMFLAG_SOUND))
            out.One(Text(9003));
        if (button == 2) {
            if (book) return TIP_DIRECT;
            if (!g.bViewer) out.One(Text(9005));
        }
        return TIP_SWITCHED;
    }
    // Nothing more specific was hit; the menu sheet is offered only when the slider and the area
    // outside the page rows are ruled out too.
    if (HitTestPageSlider(abm, pt)) out.One(Text(9006));
    else if (IsPointOutsidePageRows(abm, pt)) out.One(Text(9013));
    else SetBalloonHelpMenuSheet(1);
    return TIP_SWITCHED;
}

// The buttons of the bookshelf and album windows with their texts; the select and
// layout-fix buttons say more than one thing.
struct Button {
    int (*is)(HWND);
    UINT text;
};
// A text of 0 marks a button whose wording depends on state. ButtonTip handles two such buttons,
// the second in its final else, so another one needs its own branch there.
constexpr Button kButtons[] = {
    {IsBksInfoButton, 9036},     {IsBksExitButton, 9011},     {IsBksMinimizeButton, 9010},
    {IsBksSettingButton, 9018},  {IsBksManualButton, 9025},   {IsBksDelivOutButton, 9026},
    {IsBksBackupButton, 9027},   {IsBksZedirInfoButton, 9028}, {IsAbmSettingButton, 9024},
    {IsAbmInfoViewButton, 9029}, {IsAbmPrintButton, 9039},    {IsAbmListViewButton, 9040},
    {IsAbmSpareButton, 9038},    {IsAbmMinimizeButton, 9021}, {IsAbmCloseButton, 9022},
    {IsBksSelectButton, 0},      {IsAbmFixFrameButton, 0},
};

const Button *FindButton(HWND hwnd)
{
    for (const Button &b : kButtons)
        if (b.is(hwnd)) return &b;
    return nullptr;
}

void ButtonTip(Lines &out, HWND hwnd)
{
    const Button *b = FindButton(hwnd);
    if (!b) return;
    if (b->text) {
        out.One(Text(b->text));
    } else if (b->is == IsBksSelectButton) {
        out.One(Text(g.bViewer ? 9012 : 9015));
    } else {
        ABM_WND *abm = nullptr;
        // The button's parent is the album window, whose FixThumb state picks the wording.
        if (GetAbmWndFromHwnd(GetParent(hwnd), &abm) && abm) out.One(Text(abm->FixThumb ? 9019 : 9020));
    }
}

} // namespace

void BuildBalloonHelpText()
{
    ClearBalloonHelpLines();
    SetBalloonHelpAlbum(nullptr);
    POINT screen;
    GetCursorPos(&screen);
    HWND under = WindowFromPoint(screen);
    if (!under) return;
    const bool editor = IsEditorWindow(under);
    if (!editor && !IsProgramWindow(under)) return;
    // Outside the editors a window without the focus gets a tip only if it is a known button, or
    // if tree-view mode or an album in list view is on.
    if (!editor && under != GetFocus() && !FindButton(under) && !IsTreeViewMode() && !ListViewAlbum()) return;
    // The photo-information sheet's own help line explains its fields; a tip would cover them.
    if (g.hPhotoInfoDlg || g.bFileDragging) return;
    // Windows created by another module are left alone, even if they passed the tests above.
    if (HINSTANCE(GetWindowLongPtrW(under, GWLP_HINSTANCE)) != g.hInst) return;
    POINT pt = screen;
    ScreenToClient(under, &pt);
    RECT rc;
    GetClientRect(under, &rc);
    // Only the client area counts; over a title bar or border the converted point falls outside
    // it.
    if (pt.x < 0 || pt.y < 0 || pt.x >= rc.right || pt.y >= rc.bottom) return;

    Lines out;
    ThumbnailTips(out, under);
    Result r = TIP_SWITCHED;
    if (IsBookshelfWindow(under)) {
        r = BookshelfTips(out, pt);
    } else if (IsAlbumWindow(under)) {
        r = AlbumTips(out, under, pt);
    } else if (IsImageWindow(under)) {
        // An image window has no text of its own, just the menu sheet while no menu is up.
        if (!CurrentMenu()) SetBalloonHelpMenuSheet(1);
    } else if (IsFullScreenWindow(under)) {
        out.One(Text(9014));
    } else if (FindButton(under)) {
        ButtonTip(out, under);
    } else {
        EDITOR_TIP tip;
        // The cover editor is asked only when the composer has no tip for this window.
        if (ComposerTip(under, pt, tip) || CoverEditorTip(under, tip)) {
            for (int i = 0; i < tip.n; ++i) out.One(Text(tip.ids[i]));
            if (tip.direct) return;
        }
    }
    if (r == TIP_DIRECT) return;
    if (!g.set.TiBh) SetBalloonHelpValue(0, L"");
    if (!g.set.DspMenuBtn) SetBalloonHelpMenuSheet(0);
}
