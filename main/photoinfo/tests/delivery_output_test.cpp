// The delivery output command end to end under Wine: a bookshelf made here, its photos
// classified through the sheet, the export wizard's stand-in answering, the library writing
// the delivery; one edition of each issuing body, cancel, and the error report.
#include <gtest/gtest.h>
#include "photoinfo_fixture.h"
#include "sheet_driver.h"
#include "main/albumcommands/tests/box_answerer.h"
#include "main/photoinfo/delivery_commands.h"
#include "main/photoinfo/delivery_folders.h"
#include "main/photoinfo/photo_sheet.h"
#include "shared/caldrix.h"
#include "shared/caldrix/zedir.h"

using namespace photoinfotest;

namespace {

std::wstring TempPath(const wchar_t *name)
{
    wchar_t t[MAX_PATH];
    GetTempPathW(MAX_PATH, t);
    return std::wstring(t) + name;
}

template <size_t N> void Put(wchar_t (&f)[N], const wchar_t *t) { lstrcpynW(f, t, int(N)); }

void WriteConstructionInformation(int plan)
{
    ZEDIR_INF_SET s;
    memset(&s, 0, sizeof s);
    Put(s.inf.発注年度, L"2024");
    Put(s.inf.工事番号, L"K-2024-001");
    Put(s.inf.工事名称, L"北区堤防改修工事");
    Put(s.inf.工事箇所, L"東京都北区");
    Put(s.inf.工期開始日, L"2024-04-01");
    Put(s.inf.工期終了日, L"2025-03-31");
    Put(s.inf.発注者_大分類, L"国土交通省");
    Put(s.inf.発注者_中分類, L"関東地方整備局");
    Put(s.inf.発注者コード, L"22010000");
    Put(s.inf.請負者名, L"北建設株式会社");
    Put(s.inf.請負者コード, L"0012345");
    Put(s.infEx.住所, L"東京都北区");
    ASSERT_TRUE(KXZedirInfSet(plan, g.bks.szDataDir, s));
}

// The text of a delivered XML file, Shift_JIS or UTF-8 by its declaration.
std::wstring XmlText(const std::wstring &path)
{
    std::vector<uint8_t> b = testing_util::ReadBytes(path);
    std::string s(b.begin(), b.end());
    UINT cp = s.find("shift_jis") != std::string::npos || s.find("Shift_JIS") != std::string::npos ? 932 : CP_UTF8;
    int n = MultiByteToWideChar(cp, 0, s.data(), int(s.size()), nullptr, 0);
    std::wstring w(size_t(n), 0);
    MultiByteToWideChar(cp, 0, s.data(), int(s.size()), w.data(), n);
    return w;
}

struct DeliveryShelf : PhotoShelf {
    std::wstring out = root / L"out";
    explicit DeliveryShelf(int plan) : PhotoShelf(plan)
    {
        wcscpy(g.szInstallDir, testing_util::ProgramDir().c_str());
        wcscpy(g.szDataMngDir, root.path.c_str());
        g.bks.nActive = 0;
        g.bks.nFocusAbm = -1;
        WriteConstructionInformation(plan);
        WritePicture(Folder(album) + L"\\P1.JPG");
        wcscpy(A().lpFrame[1].szFile, L"P1.JPG");
        A().lpFrame[1].nKind = 1;
        SaveAlbumProfile(&A(), 0, 0, 1);
        CreateDirectoryW(out.c_str(), nullptr);
        DeleteFileW(TempPath(L"ERROR.txt").c_str());
        DeleteFileW(TempPath(L"信憑性チェック結果.CSV").c_str());
    }
    ~DeliveryShelf()
    {
        ReleaseXmlOutLocks();
        DeleteFileW(TempPath(L"quillout_double.ini").c_str());
    }
    void Answer(const wchar_t *key, const std::wstring &value)
    {
        WritePrivateProfileStringW(L"ANSWER", key, value.c_str(), TempPath(L"quillout_double.ini").c_str());
    }
    std::wstring Seen(const wchar_t *key)
    {
        wchar_t v[MAX_PATH] = {};
        GetPrivateProfileStringW(L"SEEN", key, L"", v, MAX_PATH, TempPath(L"quillout_double.ini").c_str());
        return v;
    }
    // Classifies frame k through the sheet.
    void Classify(int k, const std::wstring &title)
    {
        SheetDriver d({[&](SheetDriver &, HWND sheet) {
                           HWND p0 = SheetPage(sheet, 0);
                           SetDlgItemTextW(p0, 32770, title.c_str());
                           SetDlgItemTextW(p0, 32771, L"工事");
                           SetDlgItemTextW(p0, 32772, L"施工状況写真");
                           SetDlgItemTextW(p0, 32773, L"河川土工");
                       },
                       PressOk, [](SheetDriver &d, HWND sheet) {
                           std::wstring box = d.AnswerBox(sheet, 400);
                           EXPECT_EQ(box, L"") << "the sheet took the values";
                       }});
        EditFramePhotoInfo(nullptr, &A(), k);
    }
};

TEST(DeliveryOutput, OneEditionOfEachIssuerComesOutWithTheSheetsValues)
{
    struct Case { int plan; const wchar_t *index, *indexDtd, *photoDtd; } cases[] = {
        {16, L"INDEX_D.XML", L"INDE_D04.DTD", L"PHOTO05.DTD"},   // land ministry
        {80, L"INDEX_D.XML", L"INDE_D04.DTD", L"PHOTO05.DTD"},   // agriculture ministry
        {90, L"PHOTO_JH.XML", L"PHOT_JH4.DTD", L"PHOTO04.DTD"},  // expressway company
        {301, L"INDEX_D.XML", L"INDE_D04.DTD", L"PHOTO05.DTD"},  // metropolitan
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.plan);
        DeliveryShelf shelf(c.plan);
        shelf.Classify(0, L"堤防掘削完了");
        shelf.Classify(1, L"護岸 & 基礎");
        ASSERT_TRUE(Exists(shelf.Info(L"P0.XML")));
        ASSERT_TRUE(Exists(shelf.Info(L"P1.XML")));
        shelf.Answer(L"folder", shelf.out);
        shelf.Answer(L"option_sheet", L"1");
        shelf.Answer(L"csv", L"1");
        std::vector<std::wstring> texts;
        {
            abmcmdtest::BoxAnswerer boxes(IDOK);
            EXPECT_EQ(ExportDeliveryDataCmdProc(nullptr), 1);
            for (int i = 0; i < boxes.Count(); ++i) texts.push_back(boxes.Text(i));
        }
        EXPECT_EQ(shelf.Seen(L"argc"), L"10");
        EXPECT_EQ(shelf.Seen(L"1"), g.bks.szDataDir);
        EXPECT_EQ(shelf.Seen(L"3"), std::to_wstring(c.plan));
        std::wstring disk = shelf.out + L"\\DISK1";
        EXPECT_TRUE(Exists(disk + L"\\" + c.index));
        EXPECT_TRUE(Exists(disk + L"\\" + c.indexDtd));
        EXPECT_TRUE(Exists(disk + L"\\PHOTO\\" + c.photoDtd));
        std::wstring photoXsl = std::wstring(c.photoDtd).substr(0, 7) + L".XSL";
        EXPECT_TRUE(Exists(disk + L"\\PHOTO\\" + photoXsl)) << "the stylesheets asked for";
        EXPECT_TRUE(Exists(disk + L"\\PHOTO\\PIC\\P0000001.JPG"));
        EXPECT_TRUE(Exists(disk + L"\\PHOTO\\PIC\\P0000002.JPG"));
        EXPECT_TRUE(Exists(shelf.out + L"\\信憑性チェック結果.CSV")) << "the authenticity list goes beside the output";
        std::wstring photoXml = XmlText(disk + L"\\PHOTO\\PHOTO.XML");
        EXPECT_NE(photoXml.find(L"堤防掘削完了"), std::wstring::npos);
        EXPECT_NE(photoXml.find(L"護岸 &amp; 基礎"), std::wstring::npos);
        EXPECT_NE(photoXml.find(L"河川土工"), std::wstring::npos);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back(), L"電子納品データの出力を完了しました。");
    }
}

TEST(DeliveryOutput, ACancelledWizardWritesNothingAndTheErrorReportIsOffered)
{
    DeliveryShelf shelf(16);
    shelf.Classify(0, L"完成");
    shelf.Answer(L"exit", L"0");
    shelf.Answer(L"folder", shelf.out);
    {
        abmcmdtest::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(ExportDeliveryDataCmdProc(nullptr), 1);
        EXPECT_EQ(boxes.Count(), 0);
    }
    EXPECT_FALSE(Exists(shelf.out + L"\\DISK1"));
    EXPECT_TRUE(Exists(TempPath(L"G_ALBUMLIST.dat")));
    shelf.Answer(L"exit", L"1");
    shelf.Answer(L"errors", L"1");
    {
        abmcmdtest::BoxAnswerer boxes(IDNO);
        EXPECT_EQ(ExportDeliveryDataCmdProc(nullptr), 1);
        ASSERT_GT(boxes.Count(), 0);
        EXPECT_EQ(boxes.Text(boxes.Count() - 1), L"電子納品データの出力を完了しましたが、エラーがありました。\r\n \r\nエラーの内容を確認しますか？ ");
    }
    EXPECT_TRUE(Exists(shelf.out + L"\\DISK1\\PHOTO\\PHOTO.XML"));
    EXPECT_EQ(ReleaseXmlOutLocks(), 1);
    EXPECT_FALSE(Exists(TempPath(L"G_OUTPUTXML.dat")));
    EXPECT_FALSE(Exists(TempPath(L"G_PHOTO.mdb")));
}

TEST(DeliveryOutput, EditionTables)
{
    wchar_t a[MAX_PATH], b[MAX_PATH];
    EXPECT_EQ(GetIndexXmlNames(25, a, b), 1);
    EXPECT_STREQ(a, L"INDEX_C.XML");
    EXPECT_STREQ(b, L"INDE_C04.DTD");
    EXPECT_EQ(GetIndexXmlNames(3, a, b), 1);
    EXPECT_STREQ(a, L"");
    EXPECT_EQ(GetIndexXmlNames(4, a, b), 0);
    EXPECT_EQ(GetPhotoXmlNames(13, a, b), 1);
    EXPECT_STREQ(b, L"PHOTO04.DTD");
    EXPECT_EQ(GetPhotoXmlNames(31, a, b), 0);
    testing_util::ScratchDir dir(L"others");
    CreateOtherDataFolders(61, 0, dir.path.c_str());
    EXPECT_TRUE(Exists(dir.path + L"\\OTHRS\\ORG"));
    EXPECT_TRUE(Exists(dir.path + L"\\FACILITY"));
    CreateOtherDataFolders(23, 1, dir.path.c_str());
    EXPECT_TRUE(Exists(dir.path + L"\\K_DRAW\\D_MANUAL"));
}

} // namespace
