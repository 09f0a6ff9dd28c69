#include "main/menus/recent_commands.h"
#include "main/menus/window_menus.h"
#include "main/menus/tests/menu_test_env.h"

namespace {

const std::wstring kHelp = L"20308[20319 - 20320 30998 20321 - 30501]";
const std::wstring kSort = L"20095[20127[20129 20128] 20096[20098 20097] 20102[20104 20103] 20121[20123 20122]]";

ABM_MENU_STATE EmptyPageArea()
{
    ABM_MENU_STATE s = {};
    s.spreadShown = true;
    return s;
}

ABM_MENU_STATE StillFrame()
{
    ABM_MENU_STATE s = EmptyPageArea();
    s.frame = s.file = s.filePresent = true;
    s.photoXml = true;
    return s;
}

} // namespace

TEST_F(MenuTest, AlbumMenuOnAnEmptyPageAreaHasNoFrameCommands)
{
    ABM_MENU_STATE s = EmptyPageArea();
    std::wstring expected =
        L"20304 20950 - 20078[20547 30016 - 20021[20026 - 20022 20023 20964 - 20036] - 20536[20530 20534] "
        L"20561[20531 20538] - 20079[20080 20081] - 20032[20033] - 20610[20672[20110 20671] 20345 20082] - "
        L"20125[20469] - 20668 20612[" + kSort + L" 20124[20086 20090 20087 20117] 20061[20062 20063 20064] 20091] "
        L"20666 20805[20804] - 20613[30230 20602] - 20451[20074 20453 20452 30013]] - 20028[20107[20108] 20801[20804]] "
        L"- 20094 - 20432[30060 20003 20634 20433 20710] - " + Online() + L" - " + kHelp + L" - 20331";
    EXPECT_EQ(Dump([&] { return BuildAbmMenu(nullptr, s); }), expected);

    // Fixed frames take away frame insertion; plan 31 brings the text sub-menu without a frame.
    s.fixedFrames = true;
    g.bks.nPlanFlag = 31;
    std::wstring d = Dump([&] { return BuildAbmMenu(nullptr, s); });
    EXPECT_NE(d.find(L"20028[20801[20804] 20058[20059]]"), std::wstring::npos) << d;
    EXPECT_TRUE(MenuHolds(d, 20513));
}

TEST_F(MenuTest, AlbumMenuFollowsTheFrameUnderThePointer)
{
    struct Case {
        const char *what;
        std::function<void(ABM_MENU_STATE &)> change;
        std::vector<int> holds, lacks;
    } cases[] = {
        {"still photo", [](ABM_MENU_STATE &) {},
         {30010, 30011, 30012, 30514, 20652, 20105, 20609, 20043, 20100, 20027, 20066, 20412, 20429, 20479, 20486},
         {20948, 20049, 30032}},
        {"reserved frame", [](ABM_MENU_STATE &s) { s.reserved = true; s.photoXml = true; },
         {20948, 30010, 30011, 30012}, {30513, 30514, 20049, 20105, 20609, 20043, 20100, 20101, 20054, 20084}},
        {"cover shown", [](ABM_MENU_STATE &s) { s.frame = false; s.spreadShown = false; },
         {20079}, {20536, 20561, 20032, 20652, 20553}},
        {"link file", [](ABM_MENU_STATE &s) { s.nonImage = s.urlLink = true; s.photoXml = false; },
         {20049, 20051, 20559}, {20609, 20105, 20687}},
        {"memo shown", [](ABM_MENU_STATE &s) { s.memoShown = true; }, {20065}, {20066}},
    };
    g.bClipArt = 1;
    for (const Case &c : cases) {
        ABM_MENU_STATE s = StillFrame();
        c.change(s);
        std::wstring d = Dump([&] { return BuildAbmMenu(nullptr, s); });
        for (int id : c.holds) EXPECT_TRUE(MenuHolds(d, id)) << c.what << " lacks " << id << "\n" << d;
        for (int id : c.lacks) EXPECT_FALSE(MenuHolds(d, id)) << c.what << " holds " << id;
    }
}

TEST_F(MenuTest, AlbumMenuFormsForViewerDeletedImagesSelectionAndDigitalBooks)
{
    ABM_MENU_STATE s = StillFrame();
    s.multiSelection = true;
    s.stillSelection = true;
    EXPECT_EQ(Dump([&] { return BuildAbmMenu(nullptr, s); }),
              L"20304 20950 - 20031 - 20610[20110 20083 20603] - 20125[20439] - 20027 - 20130 - 20094 - " + Online() +
                  L" - " + kHelp + L" - 20331");

    s = StillFrame();
    s.deletedImages = true;
    EXPECT_EQ(Dump([&] { return BuildAbmMenu(nullptr, s); }),
              L"20537 - 20077 - 20027 - 20094 - 20652 - " + Online() + L" - " + kHelp + L" - 20331");

    s = StillFrame();
    s.nKind = 2;
    EXPECT_EQ(Dump([&] { return BuildAbmMenu(nullptr, s); }),
              L"20548 - 20345 - 20028[20652 - 20055] - 20094 - 20432[20003 20634] - " + Online() + L" - " + kHelp +
                  L" - 20331");

    // Viewer mode: no manual in help; a selection counts as none.
    g.bViewer = 1;
    s = StillFrame();
    s.multiSelection = true;
    EXPECT_EQ(Dump([&] { return BuildAbmMenu(nullptr, s); }),
              L"20094 - 20110 20345 20304 20082 - 20028[20652 - 20609[20603 20607 20041]] - 20031 - "
              L"20432[30060 20003 20634 20433 20710] - 20308[20320 30998 20321 - 30501] - 20331");
}

TEST_F(MenuTest, EasyMenusAndPlanFourTrimTheAlbumMenu)
{
    g.set.easymenu = 1;
    std::wstring d = Dump([&] { return BuildAbmMenu(nullptr, StillFrame()); });
    EXPECT_TRUE(MenuHolds(d, 20062));
    for (int id : {20612, 20432, 20613, 20451, 20030, 20026, 20607}) EXPECT_FALSE(MenuHolds(d, id)) << id;

    g.set.easymenu = 0;
    g.bks.nPlanFlag = 4;
    d = Dump([&] { return BuildAbmMenu(nullptr, StillFrame()); });
    for (int id : {30010, 20358, 30016, 20964, 30013}) EXPECT_FALSE(MenuHolds(d, id)) << id;
    EXPECT_EQ(d.rfind(L"30032 - 20304", 0), 0u) << "partition information leads";
}

TEST_F(MenuTest, BookshelfMenuOnAnEmptyShelfAreaOffersNothingBoundToAnAlbum)
{
    BKS_MENU_STATE s = {};
    s.noneInBox = true;
    std::wstring expected =
        L"30001 20950 20951 30031 30005 30006 30003 30014 30100 - 20694[20699 - 20695 20697 20965] 20966[20967] - "
        L"20335[20088 - 20076 - 20565[20564 20563 20200] - 20454[20945[20946 20947] 20456 20457]] - "
        L"20078[20079[20080 20092] 30016] - 20094 - 20432[30060 20003 20634 20433 20710] - 30600[30604 30603 30602] - " +
        Online() + L" - 20332 - " + kHelp + L" - 20329";
    EXPECT_EQ(Dump([&] { return BuildBksMenu(nullptr, s); }), expected);
}

TEST_F(MenuTest, BookshelfMenuFormsFollowTheSelectionAndBoxes)
{
    g.bExcel = 1;
    g.bks.nPlanFlag = 30;
    BKS_MENU_STATE s = {};
    s.onAlbum = s.severalSelected = s.noneInBox = true;
    EXPECT_EQ(Dump([&] { return BuildBksMenu(nullptr, s); }),
              L"30520[30210 30212] 30510[30515 30516 30213] 30101 - 20337 - 20077 - 20950 - 20092 20068 - 20094 - "
              L"30031 - " + Online() + L" - 20332 - " + kHelp + L" - 20329");
    s.inClosedBox = true;
    s.noneInBox = false;
    std::wstring d = Dump([&] { return BuildBksMenu(nullptr, s); });
    EXPECT_FALSE(MenuHolds(d, 20077));
    EXPECT_FALSE(MenuHolds(d, 20068));

    // A click on the focused album's BOX.
    s = {};
    s.onAlbum = s.boxClick = s.focusInOpenBox = true;
    d = Dump([&] { return BuildBksMenu(nullptr, s); });
    EXPECT_NE(d.find(L"20092 20563 20067[20069 20070] - 20094"), std::wstring::npos) << d;
    EXPECT_FALSE(MenuHolds(d, 20068));

    // A password gives the group form too; viewer mode asks for several bookshelves.
    s = {};
    s.onAlbum = s.password = s.noneInBox = true;
    d = Dump([&] { return BuildBksMenu(nullptr, s); });
    EXPECT_FALSE(MenuHolds(d, 20547));
    EXPECT_TRUE(MenuHolds(d, 20092));
    g.bViewer = 1;
    s = {};
    s.onAlbum = true;
    EXPECT_EQ(Dump([&] { return BuildBksMenu(nullptr, s); }),
              L"30001 - 20094 - 20110 20345 20304 20082 - 20432[30060 20003 20634 20433 20711] - "
              L"20308[20320 30998 20321 - 30501] - 20329");
    g.bks.nNum = 2;
    EXPECT_TRUE(MenuHolds(Dump([&] { return BuildBksMenu(nullptr, s); }), 30031));
}

TEST_F(MenuTest, ImageMenuForms)
{
    IMG_MENU_STATE s = {};
    s.stillType = true;
    EXPECT_EQ(Dump([&] { return BuildImgMenu(nullptr, s); }),
              L"30010[30011 30015] - 20059 - 20105[20806 - 20344[20339 20340 20341 - 20342 20343 - 20410] 20408 20409 "
              L"20328 30900 - 20411[20412 20413 20414 20415 20416 20429 - 20418 20419 20420 20421 20422 20423 - "
              L"20424 20425 20426 20427 20428] 20478[20479 20481 20480 20482 20483 20487 20484 20485 20486] 20359 "
              L"20430] - 20609[20603 20607 20041] - "
              L"20654[20655 20656 20657[20658 20659 20660]] - 20034 - 20094 - " + Online() + L" - " + kHelp +
                  L" - 20330 20331");

    s.composing = s.itemSelected = s.itemHit = true;
    EXPECT_EQ(Dump([&] { return BuildImgMenu(nullptr, s); }), L"20118 - 20477 20119 - " + kHelp + L" - 20331");
    s.palettePicture = true;
    EXPECT_FALSE(MenuHolds(Dump([&] { return BuildImgMenu(nullptr, s); }), 20477));

    s = {};
    s.animated = s.albumAnimation = true;
    EXPECT_EQ(Dump([&] { return BuildImgMenu(nullptr, s); }), L"");

    s = {};
    s.stillType = s.photoXml = true;
    g.bks.nPlanFlag = 4;
    std::wstring d = Dump([&] { return BuildImgMenu(nullptr, s); });
    EXPECT_FALSE(MenuHolds(d, 30010));
    EXPECT_EQ(d.rfind(L"30032 - 20059", 0), 0u);
}
