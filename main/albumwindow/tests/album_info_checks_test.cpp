// The required items of photo information by delivery standard, and the warning mark they put
// in a memo rectangle.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "album_fixture.h"
#include "main/albumwindow/album_info_checks.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_paint.h"
#include "main/startup/globals.h"
#include "main/storage/abm_paths.h"
#include "shared/caldrix/photodb.h"
#include "shared/photo_inf.h"

namespace {

// Holds pointers only, so the texts must outlive the struct; the string literals in the cases do.
// The order of the members is the order of the texts in every row below.
struct Items {
    const wchar_t *major, *kind, *work, *type, *detail, *title, *date;
};

// wcscpy checks no length, so each text in a case must fit its PHOTO_INF field with its
// terminator.
std::unique_ptr<PHOTO_INF> Inf(const Items &it)
{
    // The record starts all zero, so a field that Items doesn't carry reads as empty and can't
    // affect a result.
    auto inf = std::make_unique<PHOTO_INF>();
    *inf = PHOTO_INF{};
    wcscpy(inf->写真_大分類, it.major);
    wcscpy(inf->写真区分, it.kind);
    wcscpy(inf->工種, it.work);
    wcscpy(inf->種別, it.type);
    wcscpy(inf->細別, it.detail);
    wcscpy(inf->写真タイトル, it.title);
    wcscpy(inf->撮影年月日, it.date);
    return inf;
}

} // namespace

TEST(AlbumInfoChecks, RequiredItemsByStandard)
{
    // No file is expected here: the photo items come from the record passed in, and a drawing
    // looked up here has no title to offer.
    const wchar_t *none = L"C:\\no\\such\\P0000001.XML";
    // Rows come in near pairs, so a changed result points at one item. Under 11, 品質管理写真 fails
    // without a work type and passes with 舗装工; 出来形管理写真 with the same 舗装工 fails under 11 but passes
    // under 511. Under 8, a lower level needs those above it: 杭 alone fails, a, b and 杭 together
    // pass.
    struct Case {
        int plan;
        // A reserved photo may lack its date: the same plan 11 row with an empty date gives 0 when
        // this is false and 1 when it is true.
        bool reserved;
        Items items;
        int complete;
    } cases[] = {
        {11, false, {L"工事", L"施工状況写真", L"", L"", L"", L"t", L"20190501"}, 1},
        {11, false, {L"", L"施工状況写真", L"", L"", L"", L"t", L"20190501"}, 0},
        {11, false, {L"工事", L"品質管理写真", L"", L"", L"", L"t", L"20190501"}, 0},
        {11, false, {L"工事", L"品質管理写真", L"舗装工", L"", L"", L"t", L"20190501"}, 1},
        {11, false, {L"工事", L"出来形管理写真", L"舗装工", L"", L"", L"t", L"20190501"}, 0},
        {511, false, {L"工事", L"出来形管理写真", L"舗装工", L"", L"", L"t", L"20190501"}, 1},
        {11, false, {L"工事", L"検査写真", L"", L"", L"", L"t", L"20190501"}, 0},
        {11, false, {L"工事", L"施工状況写真", L"", L"", L"", L"", L"20190501"}, 0},
        {11, false, {L"工事", L"施工状況写真", L"", L"", L"", L"t", L""}, 0},
        {11, true, {L"工事", L"施工状況写真", L"", L"", L"", L"t", L""}, 1},
        {302, false, {L"工事", L"", L"", L"", L"", L"", L""}, 1},
        {301, false, {L"工事", L"", L"", L"", L"", L"", L""}, 0},
        {8, false, {L"工事", L"検査写真", L"", L"", L"", L"t", L"20190501"}, 1},
        {8, false, {L"測量", L"検査写真", L"", L"", L"", L"t", L"20190501"}, 0},
        {8, false, {L"工事", L"その他", L"", L"", L"", L"t", L"20190501"}, 0},
        {8, false, {L"工事", L"検査写真", L"", L"", L"杭", L"t", L"20190501"}, 0},
        {8, false, {L"工事", L"検査写真", L"a", L"b", L"杭", L"t", L"20190501"}, 1},
        {8, false, {L"工事", L"検査写真", L"", L"b", L"", L"t", L"20190501"}, 0},
        {8, true, {L"工事", L"完成写真", L"", L"", L"", L"t", L""}, 1},
        {76, false, {L"", L"", L"", L"", L"", L"", L""}, 1},
    };
    // c must stay a reference: the failure message gets the row number from its address, and the
    // plan alone wouldn't tell rows apart.
    for (const Case &c : cases) {
        auto inf = Inf(c.items);
        EXPECT_EQ(IsPhotoXmlCompleteFor(c.plan, c.reserved, *inf, none), c.complete)
            << c.plan << " " << &c - cases;
    }
    // A reference drawing needs its title only under the standards that ask for one.
    EXPECT_EQ(IsRefDrawingXmlCompleteFor(11, none), 0);
    EXPECT_EQ(IsRefDrawingXmlCompleteFor(801, none), 0);
    EXPECT_EQ(IsRefDrawingXmlCompleteFor(76, none), 1);
}

// A drawing's title and reserve of any length are read into room enough for them: the title
// test never writes past what it reads into.
TEST(AlbumInfoChecks, ADrawingWithLongTextsIsTestedForItsTitle)
{
    testing_util::ScratchDir dir(L"drawlong");
    const std::wstring photo = dir.path + L"\\P1.XML", drawing = dir.path + L"\\D1.XML";
    ASSERT_EQ(KXCreateXmlInfo(photo.c_str(), L"P1.JPG"), 1);
    ASSERT_TRUE(KXSankouzuSet(photo.c_str(), L"P1.JPG", drawing.c_str(), L"D1.JPG"));
    // Far longer than MAX_PATH, and used for both title and reserve.
    const std::wstring longText(3000, L'図');
    for (int plan : {8, 11, 801}) {
        // Written again on each pass, because the pass before left the title empty.
        ASSERT_EQ(KXSankouzuInfSet(drawing.c_str(), longText.c_str(), longText.c_str()), 1);
        EXPECT_EQ(IsRefDrawingXmlCompleteFor(plan, drawing.c_str()), 1) << plan;
        // Only the title is emptied. The reserve stays long, so a 0 shows that it doesn't stand in
        // for the title.
        ASSERT_EQ(KXSankouzuInfSet(drawing.c_str(), L"", longText.c_str()), 1);
        EXPECT_EQ(IsRefDrawingXmlCompleteFor(plan, drawing.c_str()), 0) << plan << ": no title";
    }
}

// The memo rectangle of a frame whose photo information lacks items shows the warning mark,
// only with XMLWRN and the photo-information display on.
TEST(AlbumInfoChecks, WarningMarkInTheMemo)
{
    using namespace abmwtest;
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    const int wasWarn = g.set.XMLWRN, wasPlan = g.bks.nPlanFlag;
    // The expected results below hold for this plan: a major class, 施工状況写真, a title and a date are
    // enough.
    g.bks.nPlanFlag = 11;
    wchar_t xml[MAX_PATH];
    // Frame 1 must come last: xml still holds its path after the loop, and the call that fills in
    // the items writes there.
    for (int k : {0, 1}) {
        ASSERT_TRUE(GetFrameXmlPath(&a, k, xml));
        ASSERT_EQ(KXCreateXmlInfo(xml, GetFileName(a.lpFrame[k].szFile)), 1);
        SetFrameFlag(&a.lpFrame[k], FRMFLAG_PHOTOXML, TRUE);
    }
    ASSERT_TRUE(HasFrameMemoRect(&a, 0) && HasFrameMemoRect(&a, 1));
    // Completes frame 1 only, with the same kinds of items as the first row of the table above;
    // frame 0 keeps its information as created.
    ASSERT_EQ(KXPhotoInfSetJacic(xml, L"工事", L"施工状況写真", L"", L"", L"", L"題", L"", L"", L"20190501", L"", L"", 32, 32),
              1);
    g.set.XMLWRN = 1;
    EXPECT_TRUE(IsFrameInfoIncomplete(&a, 0));
    EXPECT_FALSE(IsFrameInfoIncomplete(&a, 1));
    EXPECT_FALSE(IsFrameInfoIncomplete(&a, 2));  // no information at all

    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    // An opened album shows its front cover first, so the key is sent before any frame's pixels
    // are compared.
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(30);
    // Sets both switches on every call, so the two calls in one comparison may run in either
    // order.
    auto corner = [&](int k, int warn, int view) {
        g.set.XMLWRN = warn;
        a.XmlView = view;
        RECT m = GetFrameMemoRect(&a, k);
        return PagePixels(a, RECT{m.right - 20, m.bottom - 20, m.right, m.bottom});
    };
    // Frame 0 changes with XMLWRN while the display is on, and not while it is off; the complete
    // frame 1 doesn't change at all.
    EXPECT_NE(corner(0, 1, 1), corner(0, 0, 1));
    EXPECT_EQ(corner(0, 1, 0), corner(0, 0, 0));
    EXPECT_EQ(corner(1, 1, 1), corner(1, 0, 1));
    DestroyWindow(a.hWnd);
    Pump(20);
    // g is shared by all tests in the process, so both settings go back to what they were.
    g.set.XMLWRN = wasWarn;
    g.bks.nPlanFlag = wasPlan;
}
