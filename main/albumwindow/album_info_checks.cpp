// The required items of photo and reference-drawing information by delivery standard.
#include "main/albumwindow/album_info_checks.h"
#include "shared/editions/editions.h"

#include <initializer_list>
#include <memory>
#include <vector>

#include "main/photoinfo/photo_info_text.h"
#include "main/startup/globals.h"
#include "main/storage/bookshelf_profile.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/startup/media_types.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"
#include "shared/photo_inf.h"

namespace {

constexpr uint32_t kReservedFrame = MEDIA_KIND_RESERVED;

// A linear search by value; an empty set gives false.
bool In(int p, std::initializer_list<int> set)
{
    for (int v : set)
        if (v == p) return true;
    return false;
}

// The standards of the first rule set: civil works and their relatives.
bool InGroupA(int p)
{
    // A plan flag missing from the list can still belong to the group, because the edition kind
    // and the edition groups are asked as well.
    return In(p, {11, 12, 14, 15, 16, 17, 18, 19, 21, 22, 24, 25, 26, 27, 29, 30, 62, 70, 71, 73, 74, 80, 81, 82, 83}) ||
           EditionIsKind(p, EditionKind::Edition2016) || InEditionGroups(p, kGroupMetroDesign | kGroupMetroConstruction);
}

// A null pointer and "" both count as empty.
bool Empty(const wchar_t *s) { return !s || !s[0]; }
// Null matches no value, and the comparison is exact, so an item with other spelling or spaces
// counts as different.
bool Is(const wchar_t *s, const wchar_t *v) { return s && wcscmp(s, v) == 0; }
bool OneOf(const wchar_t *s, std::initializer_list<const wchar_t *> set)
{
    for (const wchar_t *v : set)
        if (Is(s, v)) return true;
    return false;
}

// Every reference drawing the file lists by name has its title.
bool DrawingsHaveTitles(const wchar_t *xml)
{
    // Names and titles are parallel arrays of n entries. An entry without a name is skipped, and a
    // drawing list with no entries passes.
    GLOBAL_STRING_ARRAY names = nullptr, titles = nullptr;
    int n = KXSanKouFileInfoGet(xml, &names, &titles, nullptr);
    bool ok = true;
    for (int i = 0; i < n && names; ++i)
        if (names[i] && names[i][0] && (!titles || Empty(titles[i]))) ok = false;
    // The strings and then the arrays are freed on every outcome, which is why the loop above
    // records a failure in ok and does not return early.
    for (GLOBAL_STRING_ARRAY a : {names, titles}) {
        for (int i = 0; a && i < n; ++i)
            if (a[i]) GlobalFree(a[i]);
        if (a) GlobalFree(a);
    }
    return ok;
}

} // namespace

// The two rule sets are run one after the other, each returning 0 at the first item that is
// missing. A plan flag that belongs to neither set asks for nothing and gives 1.
int IsPhotoXmlCompleteFor(int p, bool reserved, const PHOTO_INF &inf, const wchar_t *xml)
{
    if (InGroupA(p)) {
        if (Empty(inf.写真_大分類)) return 0;
        // The shooting date is waived for a reserved frame and for the four flags listed here.
        if (!In(p, {302, 303, 305, 306}) && Empty(inf.撮影年月日) && !reserved) return 0;
        // The metro groups skip the title and category rules but still need 写真_大分類 above and the
        // drawing titles below.
        if (!InEditionGroups(p, kGroupMetroDesign | kGroupMetroConstruction)) {
            if (Empty(inf.写真タイトル)) return 0;
            // For 出来形管理写真 the 2016 kind is content with 工種 alone, while the other flags need 工種,
            // 種別 and 細別 together.
            if (Is(inf.写真区分, L"出来形管理写真")) {
                if (Empty(inf.工種)) return 0;
                if (!EditionIsKind(p, EditionKind::Edition2016) && (Empty(inf.種別) || Empty(inf.細別))) return 0;
            }
            if (Is(inf.写真区分, L"品質管理写真") && Empty(inf.工種)) return 0;
            // The category is held to this list only under 工事. An empty category matches no entry
            // and fails too.
            if (Is(inf.写真_大分類, L"工事") &&
                !OneOf(inf.写真区分, {L"着手前及び完成写真", L"施工状況写真", L"安全管理写真", L"使用材料写真",
                                      L"品質管理写真", L"出来形管理写真", L"災害写真", L"事故写真", L"その他"}))
                return 0;
        }
        if (!DrawingsHaveTitles(xml)) return 0;
    }
    if (!In(p, {8, 90, 801, 802})) return 1;
    if (Empty(inf.写真タイトル) || Empty(inf.写真_大分類)) return 0;
    if (Empty(inf.撮影年月日) && !reserved) return 0;
    // Here 写真_大分類 has to be 工事 itself, and the accepted category names differ from those of the
    // first set.
    if (!Is(inf.写真_大分類, L"工事") ||
        !OneOf(inf.写真区分, {L"着手前写真", L"施工状況写真", L"検査写真", L"安全管理写真", L"完成写真", L"災害写真",
                              L"その他写真"}))
        return 0;
    // A finer level needs the coarser ones above it: 細別 without 種別 fails, 種別 without 工種 fails,
    // while 工種 alone or no level at all passes.
    if (!Empty(inf.細別)) {
        if (Empty(inf.種別) || Empty(inf.工種) || Empty(inf.写真区分)) return 0;
    } else {
        if (Empty(inf.種別) && !Empty(inf.工種) && Empty(inf.写真区分)) return 0;
        if (!Empty(inf.種別) && (Empty(inf.工種) || Empty(inf.写真区分))) return 0;
    }
    return DrawingsHaveTitles(xml) ? 1 : 0;
}

int IsRefDrawingXmlCompleteFor(int p, const wchar_t *xml)
{
    if (!InGroupA(p) && !In(p, {8, 90, 801, 802})) return 1;
    // Both buffers start zeroed. Only the title decides; a failed read counts as a missing title.
    std::vector<wchar_t> title(SANKOU_INF_VALUE_UNITS), reserve(SANKOU_INF_VALUE_UNITS);
    return KXSankouzuInfGet(xml, title.data(), reserve.data()) && title[0] ? 1 : 0;
}

int IsPhotoXmlComplete(const ABM_WND *a, int k, const PHOTO_INF *inf, const wchar_t *xml)
{
    // A frame that cannot be judged is reported as complete, so it raises no warning.
    if (!a || !inf || k < 0 || k >= a->nNum) return 1;
    return IsPhotoXmlCompleteFor(g.bks.nPlanFlag, a->lpFrame[k].nKind == kReservedFrame, *inf, xml);
}

int IsRefDrawingXmlComplete(const ABM_WND *, int, const wchar_t *xml) { return IsRefDrawingXmlCompleteFor(g.bks.nPlanFlag, xml); }

bool IsFrameInfoIncomplete(const ABM_WND *a, int k)
{
    // Most failures on the way answer false, so that the mark stands for a missing item and not
    // for a missing file. A reference drawing that cannot be read is the exception, since its
    // title then counts as missing.
    if (!g.set.XMLWRN || !a || !a->lpFrame || k < 0 || k >= a->nNum) return false;
    wchar_t xml[MAX_PATH];
    if (!GetFrameXmlPath(a, k, xml) || GetFileAttributesW(xml) == INVALID_FILE_ATTRIBUTES) return false;
    if (KXxmCheck(xml) == 2) return !IsRefDrawingXmlComplete(a, k, xml);
    auto inf = std::make_unique<PHOTO_INF>();
    *inf = PHOTO_INF{};
    if (!KXPhotoInfGet(xml, inf.get())) return false;
    return !IsPhotoXmlComplete(a, k, inf.get(), xml);
}

void *MakeFrameInfoText(const ABM_WND *a, int k)
{
    if (!a || !a->lpFrame || k < 0 || k >= a->nNum) return nullptr;
    wchar_t xml[MAX_PATH];
    if (!GetFrameXmlPath(a, k, xml) || GetFileAttributesW(xml) == INVALID_FILE_ATTRIBUTES) return nullptr;
    wchar_t mask[48] = L"";
    // Only the first character of the mask is used; the plan flag's default stands in when the
    // profile has no such key.
    GetPrivateProfileStringW(BKSPROF_COMMON, BKSPROF_PHOTOXMLINFO, DefaultPhotoXmlInfo(g.bks.nPlanFlag), mask, 48,
                             g.szBksProf);
    return MakePhotoInfoText(xml, mask[0] == L'1' ? 1 : 0, 1, KXxmCheck(xml) == 2 ? 1 : 0);
}
