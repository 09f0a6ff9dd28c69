// The hierarchy tool's tree and the main program's bookshelf window together in one process:
// the message names, the clipboard format, the request texts, the point packing and the answer
// codes of both sides must agree for an album to open and a dropped node to reach its album.
#include <gtest/gtest.h>

#include "VC_MODULE/Daride/app/daride_dlg.h"
#include "VC_MODULE/Daride/kaisou_protocol.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tests/shelf_fixture.h"
#include "main/entry/init_app.h"
#include "platform/Brisova/brisova.h"
#include "shared/testing/pump.h"

namespace {

using namespace JETDAO;
using namespace bkstest;

void Pump(int ms) { testing_util::PumpFor(ms, testing_util::kPumpDropsQuit); }

class KaisouEnds : public shelftest::ShelfFixture {
protected:
    void SetUp() override
    {
        ShelfFixture::SetUp();
        RegisterSharedMessages();
        g.bks.nPlanFlag = 8;
        // The hierarchy of the bookshelf: 工事 > 施工状況写真 > 道路土工 > 掘削工, 工事 > 品質管理写真.
        const std::wstring db = Join(data_, L"ZEVEZEDARAZ.MDB");
        ASSERT_TRUE(CopyFileW((testing_util::ProgramDir() + L"\\ZEVEZEDARAZ").c_str(), db.c_str(), FALSE));
        struct Row {
            int id;
            const wchar_t *name;
            int child, next, parent;
        } rows[] = {{1, L"ROOT", 2, 0, 0},       {2, L"工事", 3, 0, 1},     {3, L"施工状況写真", 5, 4, 2},
                    {4, L"品質管理写真", 0, 0, 2}, {5, L"道路土工", 6, 0, 3}, {6, L"掘削工", 0, 0, 5}};
        CDaoDatabase d;
        d.Open(db.c_str());
        for (const Row &r : rows)
            d.Execute(L"INSERT INTO ZEVEZEDARAZ VALUES (?, ?, ?, ?, ?, ?)", dbFailOnError,
                      {r.id, r.name, r.child, r.next, r.parent, 0});
        d.Close();
        const std::wstring xml = L"\xFEFF<工事情報><工事名称>国道改良工事</工事名称></工事情報>";
        testing_util::WriteBytes(Join(data_, L"VURUD.XML"), xml.data(), xml.size() * 2);
        master_ = Join(root_, L"master");
        MakeDir(master_);
        MakeDir(Join(master_, L"TempDir"));
    }
    void TearDown() override
    {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
        ShelfFixture::TearDown();
    }
    void Levels(int i, std::initializer_list<const wchar_t *> values)
    {
        const std::wstring ini = Join(Join(data_, std::to_wstring(i)), L"kphotoInf.ini");
        WriteEmptyIni(ini);
        int k = 0;
        for (const wchar_t *v : values) WritePrivateProfileStringW(L"ALBUMXML", std::to_wstring(k++).c_str(), v, ini.c_str());
    }
    std::wstring Level(int i, int k)
    {
        wchar_t buf[200] = L"";
        GetPrivateProfileStringW(L"ALBUMXML", std::to_wstring(k).c_str(), L"", buf, 200,
                                 Join(Join(data_, std::to_wstring(i)), L"kphotoInf.ini").c_str());
        return buf;
    }
    DarideState ToolState()
    {
        DarideState s;
        EXPECT_TRUE(ParseDarideArgs({L"0", data_, root_, L"8", L"0", L"1", L"0", master_}, s));
        SetKaisouDataRoot(root_);
        return s;
    }
    static HTREEITEM Path(CKaisouTree &t, std::initializer_list<const wchar_t *> names)
    {
        HTREEITEM item = t.GetRootItem();
        for (const wchar_t *n : names) item = item ? t.FindChildByName(t.GetChildItem(item), n) : nullptr;
        return item;
    }
    static POINT PointOn(HWND hwnd, int nAbm)
    {
        RECT rc;
        GetClientRect(hwnd, &rc);
        for (int y = rc.bottom / 2; y > 80; y -= 8)
            for (int x = 0; x < rc.right; x += 2) {
                int box = 0;
                POINT p{x, y};
                if (GetAlbumFromShelfPoint(p) == nAbm && !HitTestBoxArea(p, &box)) return p;
            }
        return POINT{-1, -1};
    }
    std::wstring master_;
};

TEST_F(KaisouEnds, BothSidesNameTheSameMessagesAndClipboardFormat)
{
    const KaisouMessages &k = KaisouMsg();
    const struct {
        UINT bookshelf, tool;
    } pairs[] = {{g.msgZedirEndApp, k.endApp},         {g.msgZevezEdaraz, k.zevezEdaraz},
                          {g.msgZedirNameChange, k.nameChange},
                 {g.msgZedirQueryDropKaisou, k.queryDropKaisou}, {g.msgZedirDoDropKaisou, k.doDropKaisou},
                 {g.msgZedirInfo, k.info},             {g.msgZedirSelect, k.select},
                 {g.msgZedirAddPhoto, k.addPhoto},     {g.msgZedirAlbumOpen, k.albumOpen},
                 {g.msgZedirBksDisplay, k.bksDisplay}, {g.msgZedirEndTool, k.endTool},
                 {g.msgZedirPhotoCnt, k.photoCnt},     {g.msgZedirQueryApp, k.queryApp},
                 {g.cfZedirKaisou, k.cfKaisou}};
    for (const auto &p : pairs) {
        EXPECT_NE(p.bookshelf, 0u);
        EXPECT_EQ(p.bookshelf, p.tool);
    }
}

TEST_F(KaisouEnds, TheToolOpensAnAlbumAndADroppedNodeGivesAnAlbumItsLevels)
{
    for (int i = 0; i < 3; ++i) MakeAlbum(i, (L"アルバム " + std::to_wstring(i + 1)).c_str(), 6);
    Levels(0, {L"工事", L"施工状況写真"});
    HWND shelf = CreateBookshelfWindow(2);
    ASSERT_TRUE(shelf);
    ShowWindow(shelf, SW_SHOW);
    Pump(300);

    DarideState st = ToolState();   // the dialog keeps a reference to it
    CKaisouDlg dlg(st);
    ASSERT_TRUE(dlg.Create());
    ShowWindow(dlg.m_hWnd, SW_SHOW);
    Pump(700);
    CKaisouTree &t = dlg.Tree();
    HTREEITEM photos = Path(t, {L"工事", L"施工状況写真"}), quality = Path(t, {L"工事", L"品質管理写真"});
    ASSERT_NE(photos, nullptr);
    ASSERT_NE(quality, nullptr);

    // The album whose levels are the node's path opens from the tool's request.
    EXPECT_FALSE(Album(0).hWnd);
    t.SelectItem(photos);
    t.RequestAlbumOpen();
    Pump(500);
    EXPECT_TRUE(Album(0).hWnd && IsWindow(Album(0).hWnd));
    EXPECT_FALSE(Album(1).hWnd);
    if (Album(0).hWnd) DestroyWindow(Album(0).hWnd);
    Pump(200);

    // A node dropped on album 2, as the tool drops it: the bookshelf answers the query for the
    // point, takes the text the tool puts on the clipboard for that answer, and writes the levels.
    POINT on = PointOn(shelf, 2);
    ASSERT_GE(on.x, 0);
    const LPARAM packed = KaisouPackPoint(on.x, on.y);
    const LRESULT answer = SendMessageW(shelf, KaisouMsg().queryDropKaisou, 0, packed);
    ASSERT_EQ(answer, KAISOU_ANSWER_ALBUM_AT_POINT);
    ASSERT_TRUE(PutKaisouClipboard(dlg.m_hWnd, t.DropText(quality, answer)));
    SendMessageW(shelf, KaisouMsg().doDropKaisou, 0, packed);
    ClearKaisouClipboard(dlg.m_hWnd);
    EXPECT_EQ(Level(2, 0), L"工事");
    EXPECT_EQ(Level(2, 1), L"品質管理写真");
    EXPECT_EQ(Level(1, 0), L"") << "only the album under the point";
    // Beside the albums the answer is the one for no album there; a disabled bookshelf takes none.
    POINT off = PointOn(shelf, -1);
    ASSERT_GE(off.x, 0);
    EXPECT_EQ(SendMessageW(shelf, KaisouMsg().queryDropKaisou, 0, KaisouPackPoint(off.x, off.y)), KAISOU_ANSWER_NO_ALBUM);
    EnableWindow(shelf, FALSE);
    EXPECT_FALSE(KaisouDropAccepted(SendMessageW(shelf, KaisouMsg().queryDropKaisou, 0, packed)));
    EnableWindow(shelf, TRUE);

    // The tool marks the albums it finds again from their levels.
    t.UpdateAlbumMarks();
    EXPECT_TRUE(IsAlbumImage(t.ItemImage(photos)));
    EXPECT_TRUE(IsAlbumImage(t.ItemImage(quality)));
    DestroyWindow(dlg.m_hWnd);
    Pump(100);
}

} // namespace
