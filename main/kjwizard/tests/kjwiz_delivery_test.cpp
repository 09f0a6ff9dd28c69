// A bookshelf registered through the wizard, for one edition of every issuing body it offers,
// goes through the construction library's delivery: the check report the export wizard shows
// finds nothing wrong with its construction information, and the photo and index files the
// output writes carry what was entered and are valid against the DTDs delivered with them.
#include "main/kjwizard/tests/kjwiz_wizard_fixture.h"
#include "platform/Brisova/brisova.h"
#include "shared/testing/host_shell.h"
#include "shared/testing/scratch.h"
#include "shared/testing/utf16_files.h"
#include "shared/caldrix/delivery_check.h"
#include "shared/caldrix/delivery_tree.h"
#include "shared/caldrix/delivery_xml.h"
#include "shared/caldrix/zedir.h"
#include <map>

namespace {

// What a user types on every page, by control id; a page takes the ids it has. The codes are
// rows of the master-code databases the check looks them up in.
const std::map<int, const wchar_t *> kFields = {
    {301, L"2024"},
    {360, L"4.0"},
    {317, L"12345678901"},
    {343, L"C-11"},
    {302, L"K-2024-001"},
    {304, L"一般国道1号"},
    {305, L"国道１号線道路改良工事"},
    {311, L"45000000"},
    {307, L"道路"},
    {308, L"土木一式工事"},
    {316, L"道路改良 L=500m"},
    {341, L"国道１号"},
    {366, L"1394500"},
    {367, L"1394600"},
    {368, L"0354000"},
    {369, L"0353900"},
    {318, L"12"},
    {319, L"500"},
    {320, L"13"},
    {321, L"250"},
    {330, L"10101001"},
    {331, L"国土交通省関東地方整備局"},
    {332, L"国土交通省"},
    {333, L"関東地方整備局"},
    {334, L"東京国道事務所"},
    {335, L"株式会社テスト建設"},
    {336, L"987654"},
    {342, L"予備の記述"},
};

// The lists' first rows: the cell of each column by its heading; columns not named stay empty.
const std::map<std::wstring, const wchar_t *> kCells = {
    {L"工種", L"舗装工"},
    {L"工法型式", L"アスファルト舗装工"},
    {L"住所コード", L"13101"},
    {L"住所(施工場所)", L"東京都千代田区"},
    {L"業務分野コード", L"0301020"},
    {L"業務キーワード", L"橋梁"},
    {L"施設名称", L"換気所"},
    {L"対象水系路線コード", L"21001"},
    {L"対象水系路線名", L"一般国道1号"},
    {L"業務対象水系路線等コード", L"21001"},
    {L"業務対象水系路線名", L"一般国道1号"},
    {L"路線分類コード", L"21001"},
    {L"路線名", L"一般国道1号"},
    {L"現道-旧道区分", L"1"},
    {L"左右岸上下線コード", L"01"},
};

std::wstring Trimmed(std::wstring s)
{
    s.erase(0, s.find_first_not_of(L' '));
    s.erase(s.find_last_not_of(L' ') + 1);
    return s;
}

struct Edition {
    const char *name;
    int tile;            // issuing body on the first page
    int choice;          // the edition page's radio button (0: its default), or page 191's kind
    int planFlag;
    std::vector<int> pages;  // the content pages in order
    int photoInfoEdition;    // as the export wizard hands it to the output
    const wchar_t *tempIndex;  // the index file the writer leaves in the temporary folder, or null
    std::map<int, const wchar_t *> fields = {};  // the edition's own entries
    const wchar_t *finding = nullptr;            // the one finding the check must make
};

void PrintTo(const Edition &e, std::ostream *os) { *os << e.name; }

const std::vector<int> kDesign = {113, 114, 152, 115}, kWorks = {123, 124, 162, 125}, kExpressway = {180, 181, 182},
                       kMetroWorks = {132, 133, 134, 135}, kMetroDesign = {390, 391, 392, 393};
const std::map<int, const wchar_t *> kDesignCode = {{302, L"D202400000001"}};

// Every edition a new bookshelf can be registered in, by issuing body: the tile, the edition
// page's choice, the pages, what the export wizard hands over and the index file written.
const Edition kEditions[] = {
    {"LandMinistryDesign2016", 1, 371, 511, kDesign, 20, L"index_d.xml"},
    {"LandMinistryDesignH20", 1, 372, 16, kDesign, 8, L"index_d.xml"},
    {"LandMinistryTelecomDesign2016", 1, 373, 521, kDesign, 20, L"index_ed.xml"},
    {"LandMinistryTelecomDesignH20", 1, 374, 17, kDesign, 8, L"index_ed.xml"},
    {"LandMinistryMechanicalDesign2016", 1, 375, 531, kDesign, 20, L"index_md.xml"},
    {"LandMinistryMechanicalDesignH20", 1, 376, 18, kDesign, 8, L"index_md.xml"},
    {"LandMinistryWorks2016", 2, 371, 561, kWorks, 20, L"index_c.xml"},
    {"LandMinistryWorksH22", 2, 372, 26, kWorks, 8, L"index_c.xml"},
    {"LandMinistryTelecomWorks2016", 2, 373, 571, kWorks, 20, L"index_ec.xml"},
    {"LandMinistryTelecomWorksH22", 2, 374, 27, kWorks, 8, L"index_ec.xml"},
    {"LandMinistryMechanicalWorks2016", 2, 375, 581, kWorks, 20, L"index_mc.xml"},
    {"LandMinistryMechanicalWorksH24", 2, 376, 29, kWorks, 8, L"index_mc.xml"},
    {"AgricultureDesignH23", 7, 372, 80, kDesign, 8, L"index_d.xml", kDesignCode},
    {"AgricultureDesignH17", 7, 373, 70, kDesign, 1, L"index_d.xml", kDesignCode},
    {"AgricultureTelecomDesignH23", 7, 371, 82, kDesign, 8, L"index_ed.xml", kDesignCode},
    {"AgricultureTelecomDesignH17", 7, 374, 71, kDesign, 1, L"index_ed.xml", kDesignCode},
    {"AgricultureMechanicalDesignH23", 7, 375, 83, kDesign, 8, L"index_md.xml", kDesignCode},
    {"AgricultureMechanicalDesignH19", 7, 376, 15, kDesign, 8, L"index_md.xml", kDesignCode},
    {"AgricultureWorksH23", 8, 372, 81, kWorks, 8, L"index_c.xml"},
    {"AgricultureWorksH17", 8, 373, 73, kWorks, 1, L"index_c.xml"},
    {"AgricultureTelecomWorksH17", 8, 374, 74, kWorks, 8, L"index_ec.xml"},
    {"AgricultureMechanicalWorksH19", 8, 375, 62, kWorks, 8, L"index_mc.xml"},
    {"ExpresswayH29", 13, 371, 802, kExpressway, 3, L"Photo_JH.xml"},
    {"ExpresswayH28", 13, 372, 801, kExpressway, 3, L"Photo_JH.xml"},
    {"ExpresswayH24", 13, 373, 90, kExpressway, 3, L"Photo_JH.xml"},
    {"MetropolitanWorks", 14, 0, 304, kMetroWorks, 8, L"index_c.xml"},
    {"MetropolitanTelecomWorks", 14, 1, 305, kMetroWorks, 1, L"index_ec.xml"},
    {"MetropolitanMechanicalWorks", 14, 2, 306, kMetroWorks, 1, L"index_mc.xml"},
    {"MetropolitanDesign", 14, 3, 301, kMetroDesign, 8, L"index_d.xml"},
    {"MetropolitanTelecomDesign", 14, 4, 302, kMetroDesign, 1, L"index_ed.xml"},
    {"MetropolitanMechanicalDesign", 14, 5, 303, kMetroDesign, 1, L"index_md.xml"},
    {"BuildingWorks", 3, 0, 31, {140}, 0, nullptr},
    // The wizard takes a field of work that is not in the master codes; the check finds it.
    {"LandMinistryWorksUnknownField", 2, 371, 561, kWorks, 20, L"index_c.xml", {{307, L"未登録分野"}}, L"--**B003**--"},
};

std::wstring TempFile(const wchar_t *name)
{
    wchar_t t[MAX_PATH];
    GetTempPathW(MAX_PATH, t);
    return std::wstring(t) + name;
}

// A delivered document's text by its byte-order mark or declaration (Shift_JIS or UTF-8).
std::wstring DocumentText(const std::wstring &path)
{
    std::vector<uint8_t> b = testing_util::ReadBytes(path);
    if (b.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE) return testing_util::ReadUtf16Text(path);
    std::string s(b.begin(), b.end());
    UINT cp = s.find("UTF-8") != std::string::npos || s.find("utf-8") != std::string::npos ? CP_UTF8 : 932;
    int n = MultiByteToWideChar(cp, 0, s.data(), int(s.size()), nullptr, 0);
    std::wstring w(size_t(n), 0);
    MultiByteToWideChar(cp, 0, s.data(), int(s.size()), w.data(), n);
    return w;
}

// The DTD folder of the program by issuing body (the tile of the first page).
const wchar_t *IssuerFolder(int tile)
{
    switch (tile) {
    case 7:
    case 8: return L"MAFF";
    case 13: return L"JH";
    case 14: return L"METRO";
    default: return L"MLIT";
    }
}

// The DTD a delivered document's type names, in the issuer's folder of the program.
std::wstring DtdOf(const std::wstring &doc, const wchar_t *issuer)
{
    std::wstring text = DocumentText(doc);
    size_t at = text.find(L"SYSTEM \"");
    if (at == std::wstring::npos) return L"";
    at += 8;
    return testing_util::ProgramDir() + L"\\DTD\\" + issuer + L"\\" + text.substr(at, text.find(L'"', at) - at);
}

// A delivered document against a DTD, by xmllint on the build machine (a Shift_JIS document
// converted to UTF-8 first); what xmllint found, empty when the document is valid.
std::string DtdFindings(const std::wstring &doc, const std::wstring &dtd)
{
    if (dtd.empty()) return "no document type";
    std::vector<uint8_t> b = testing_util::ReadBytes(doc);
    std::string head(b.begin(), b.begin() + std::min<size_t>(b.size(), 100));
    bool utf8 = head.find("UTF-8") != std::string::npos || head.find("utf-8") != std::string::npos;
    const std::string d = testing_util::ShellQuoted(testing_util::HostPath(dtd));
    const std::string f = testing_util::ShellQuoted(testing_util::HostPath(doc));
    std::string line = utf8 ? "xmllint --noout --dtdvalid " + d + " " + f
                            : "t=$(mktemp) && iconv -f CP932 -t UTF-8 " + f +
                                  " | sed '1s/encoding=\"[^\"]*\"/encoding=\"UTF-8\"/' > \"$t\" && xmllint --noout "
                                  "--dtdvalid " + d + " \"$t\"; r=$?; rm -f \"$t\"; exit $r";
    std::string output;
    int status = testing_util::RunHostShell(line, output);
    return status == 0 ? std::string() : "status " + std::to_string(status) + ": " + output;
}

bool HostHasXmllint()
{
    std::string output;
    return testing_util::RunHostShell("command -v xmllint && command -v iconv", output) == 0;
}

// The photo database the output reads, from the program's template, with one classified photo.
void MakePhotoDatabase()
{
    std::wstring db = TempFile(L"G_PHOTO.mdb");
    DeleteFileW(db.c_str());
    ASSERT_TRUE(CopyFileW((testing_util::ProgramDir() + L"\\G_PHOTO.mdb").c_str(), db.c_str(), FALSE));
    SetFileAttributesW(db.c_str(), FILE_ATTRIBUTE_NORMAL);
    JETDAO::CDaoDatabase d;
    d.Open(db.c_str());
    d.Execute(L"INSERT INTO 写真ファイル情報 (シリアル番号, 写真ファイル名, 写真ファイル日本語名, メディア番号) "
              L"VALUES (1, 'P0000001.JPG', '現場1.jpg', 1)");
    d.Execute(L"INSERT INTO 撮影工種区分 (シリアル番号, \"写真-大分類\", 写真区分, 工種, 種別, 細別, 写真タイトル) "
              L"VALUES (1, '工事', '施工状況写真', '舗装工', 'アスファルト舗装工', '表層', '舗装完了')");
    d.Close();
}

struct DeliveredWizard : WizardFixture, ::testing::WithParamInterface<Edition> {
    void TearDown() override
    {
        WizardFixture::TearDown();
        for (const wchar_t *f : {L"G_PHOTO.mdb", L"GXTemp", L"ERROR.TXT", L"Photo.xml", L"信憑性チェック結果.CSV"}) DeleteFileW(TempFile(f).c_str());
    }
    // Types the entries of every field and list the page has.
    void FillPage(const Edition &e)
    {
        for (const auto &[id, text] : kFields)
            if (GetDlgItem(F(), id) && IsWindowEnabled(GetDlgItem(F(), id)))
                Type(id, e.fields.count(id) ? e.fields.at(id) : text);
        for (int id : {472, 473, 474, 475, 476, 479, 501}) {
            HWND lv = GetDlgItem(F(), id);
            if (!lv) continue;
            HWND header = (HWND)SendMessageW(lv, LVM_GETHEADER, 0, 0);
            int columns = (int)SendMessageW(header, HDM_GETITEMCOUNT, 0, 0);
            for (int c = 0; c < columns; c++) {
                wchar_t heading[64] = L"";
                LVCOLUMNW col = {};
                col.mask = LVCF_TEXT;
                col.pszText = heading;
                col.cchTextMax = 64;
                SendMessageW(lv, LVM_GETCOLUMNW, c, (LPARAM)&col);
                auto cell = kCells.find(Trimmed(heading));
                if (cell != kCells.end()) Cell(id, 0, c, cell->second);
            }
        }
        if (GetDlgItem(F(), 314)) {
            Date(314, 2024, 4, 1);
            Date(315, 2025, 3, 31);
        }
    }
    // From the first page through the edition's pages to the written bookshelf.
    void Register(const Edition &e)
    {
        ASSERT_EQ(Page(), 101);
        ClickTile(e.tile);
        Next();
        if (Page() == 191) {
            SendDlgItemMessageW(F(), 506, CB_SETCURSEL, e.choice, 0);
            Command(506, CBN_SELCHANGE);
            Next();
        } else if (Page() != e.pages[0]) {
            if (GetDlgItem(F(), e.choice)) {
                CheckRadioButton(F(), 371, 376, e.choice);
                Command(e.choice);
            }
            Next();
        }
        ASSERT_EQ(lpKjWiz->nPlanFlag, e.planFlag);
        for (size_t i = 0; i < e.pages.size(); i++) {
            ASSERT_EQ(Page(), e.pages[i]) << LastWarning();
            FillPage(e);
            gWarnings.clear();
            Next();
        }
        ASSERT_EQ(Page(), 250) << LastWarning();
        Next();
        Next();
        Next();
        ASSERT_FALSE(lpKjWiz->hWnd) << "still on page " << Page() << " " << LastWarning();
        ASSERT_EQ(bKjWizFinished, 1);
        ASSERT_EQ(KCheckStandard(shelf.c_str()), e.planFlag);
    }
};

TEST_P(DeliveredWizard, PassesTheDeliveryCheckAndIsWritten)
{
    const Edition &e = GetParam();
    ASSERT_NO_FATAL_FAILURE(Register(e));
    ASSERT_NO_FATAL_FAILURE(MakePhotoDatabase());
    const std::wstring vurud = shelf + L"\\VURUD.XML";

    if (!e.tempIndex) {
        // The building-works output names its folder tree after the construction and reports
        // on the photos alone.
        wchar_t name[260] = L"";
        ASSERT_TRUE(KXZedirInfGet2(vurud.c_str(), name));
        EXPECT_STREQ(name, L"国道１号線道路改良工事");
        EXPECT_EQ(KXErrInfMake4(vurud.c_str(), e.planFlag), 0) << "no findings, no error report";
        std::wstring list = testing_util::ReadUtf16Text(TempFile(L"信憑性チェック結果.CSV"));
        EXPECT_NE(list.find(L"工事名称：　国道１号線道路改良工事"), std::wstring::npos) << list;
        return;
    }

    // The check report of the export wizard.
    wchar_t flags[6] = L"00000";
    ASSERT_EQ(KXInfMake(shelf.c_str(), e.planFlag, 0, L"", L"", 0, L"", nullptr, testing_util::ProgramDir().c_str(), 0,
                        flags),
              1);
    std::wstring listing = testing_util::ReadUtf16Text(TempFile(L"GXTemp"));
    ASSERT_FALSE(listing.empty());
    EXPECT_EQ(listing.find(L"工事情報にエラーがあります") != std::wstring::npos, e.finding != nullptr) << listing;
    for (const wchar_t *marker : {L"--**B001**--", L"--**B002**--", L"--**B003**--"}) {
        size_t at = listing.find(marker);
        if (e.finding && !wcscmp(marker, e.finding)) {
            EXPECT_NE(at, std::wstring::npos) << marker << "\n" << listing;
            EXPECT_EQ(listing.find(marker, at + 1), std::wstring::npos) << marker << "\n" << listing;
        } else {
            EXPECT_EQ(at, std::wstring::npos) << marker << "\n" << listing;
        }
    }
    // The listing shows the entries, the repeated ones read from the file's groups among them.
    for (const wchar_t *entered : {L"国道１号線道路改良工事", L"13101", L"東京都千代田区", L"10101001", L"株式会社テスト建設"})
        EXPECT_NE(listing.find(entered), std::wstring::npos) << entered << "\n" << listing;

    // The photo and index files of the output.
    ASSERT_TRUE(KXPhotoXmlCreate(vurud.c_str(), e.planFlag, e.photoInfoEdition));
    std::wstring photo = DocumentText(TempFile(L"Photo.xml"));
    EXPECT_NE(photo.find(L"舗装完了"), std::wstring::npos);
    std::wstring index = DocumentText(TempFile(e.tempIndex));
    for (const wchar_t *entered : {L"国道１号線道路改良工事", L"2024", L"株式会社テスト建設"})
        EXPECT_NE(index.find(entered), std::wstring::npos) << entered << "\n" << index;

    // Both documents are valid against the DTDs delivered with them.
    static const bool xmllint = HostHasXmllint();
    if (!xmllint) GTEST_SKIP() << "no xmllint on the build machine to check the documents with";
    const std::wstring photoXml = TempFile(L"Photo.xml"), indexXml = TempFile(e.tempIndex);
    EXPECT_EQ(DtdFindings(photoXml, DtdOf(photoXml, IssuerFolder(e.tile))), "");
    EXPECT_EQ(DtdFindings(indexXml, DtdOf(indexXml, IssuerFolder(e.tile))), "");
    // A check that validates nothing would pass the photo file against the index file's DTD.
    EXPECT_NE(DtdFindings(photoXml, DtdOf(indexXml, IssuerFolder(e.tile))), "");
}

INSTANTIATE_TEST_SUITE_P(Editions, DeliveredWizard, ::testing::ValuesIn(kEditions),
                         [](const ::testing::TestParamInfo<Edition> &i) { return std::string(i.param.name); });

}  // namespace
