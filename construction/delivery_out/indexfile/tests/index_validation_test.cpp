// The delivered documents against the DTDs that ship with the program: every edition's DTD and
// stylesheet files exist in the program folder, the photo and index files the writer produces
// for every edition are left in "index_validation" beside the tests, with a list of the DTD
// each must satisfy, for validate.sh to check with xmllint.
#include "construction/delivery_out/editions/edition_files.h"
#include "construction/delivery_out/indexfile/tests/delivery_fixture.h"
#include "shared/caldrix/delivery_xml.h"
#include <fstream>

namespace index_test {
namespace {

using testing_util::ScratchDir;

bool FileExists(const std::wstring &path)
{
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(ShippedFiles, EveryEditionNamesFilesOfTheProgramFolder)
{
    const std::wstring program = ProgramFolder() + L"\\";
    size_t n = 0;
    const DeliveryEdition *rows = DeliveryEditionRows(&n);
    int located = 0;
    for (size_t i = 0; i < n; ++i) {
        const DeliveryEdition &e = rows[i];
        if (!(e.traits & kTraitDtdTable)) continue;
        ++located;
        for (int sheet = 1; sheet <= 3; ++sheet) {
            wchar_t out[5][kEditionNameCapacity] = {};
            GetEditionDtdPathsIn(e.nPlanFlag, program.c_str(), L"T:\\", sheet, out[0], out[1], out[2], out[3], out[4]);
            for (int k : {0, 2, 3, 4})
                EXPECT_TRUE(!out[k][0] || FileExists(out[k])) << e.nPlanFlag << L" sheet " << sheet << L": " << out[k];
            EXPECT_TRUE(out[0][0] && out[3][0]) << e.nPlanFlag;
        }
    }
    EXPECT_EQ(located, 41);  // every row of the edition table with files of its own

    const wchar_t *cals[] = {L"DRAW03.DTD", L"DRAW04.DTD", L"MEET03.DTD", L"MEET04.DTD", L"PLAN03.DTD",
                             L"PLAN04.DTD", L"OTHRS03.DTD", L"OTHRS04.DTD"};
    for (const wchar_t *issuer : {L"MLIT", L"MAFF"})
        for (const wchar_t *f : cals) EXPECT_TRUE(FileExists(program + L"DTD\\CALS\\" + issuer + L"\\" + f)) << f;
    // Plan flags 21 and 25 take the land ministry's stylesheets, 73 and 81 the agriculture
    // ministry's (whose 04 names carry an underscore).
    for (const wchar_t *f : {L"DRAW03.XSL", L"DRAW04.XSL", L"MEET_03.XSL", L"MEET04.XSL", L"PLAN_03.XSL", L"PLAN04.XSL",
                             L"OTHRS_03.XSL", L"OTHRS04.XSL"})
        EXPECT_TRUE(FileExists(program + L"XSLT\\CALS\\MLIT\\" + f)) << f;
    for (const wchar_t *f : {L"DRAW03.XSL", L"DRAW04.XSL", L"MEET_03.XSL", L"MEET_04.XSL", L"PLAN_03.XSL",
                             L"PLAN_04.XSL", L"OTHRS_03.XSL", L"OTHRS_04.XSL"})
        EXPECT_TRUE(FileExists(program + L"XSLT\\CALS\\MAFF\\" + f)) << f;
}

// The shipped photo stylesheets of the editions with an index file carry the placeholder that
// the medium preparation fills; the expressway ones show no index-file name.
TEST(ShippedFiles, PhotoStylesheetsCarryThePlaceholder)
{
    const std::wstring program = ProgramFolder() + L"\\XSLT\\";
    for (const wchar_t *f : {L"MLIT\\PHOTO05_4.XSL", L"MAFF\\PHOTO03_2.XSL", L"METRO\\PHOTO05_3.XSL"})
        EXPECT_NE(testing_util::ReadString(program + f).find("document@@@@@"), std::string::npos) << f;
    EXPECT_EQ(testing_util::ReadString(program + L"JH\\PHOTO04_1.XSL").find("@@@@@"), std::string::npos);
}

std::string Narrow(const std::wstring &s)
{
    std::string out;
    for (wchar_t c : s) out += char(c);
    return out;
}

// The DTD path below the program folder, with "/" separators, for the script.
std::string RelativeToProgram(const std::wstring &path, const std::wstring &program)
{
    std::wstring rel = path.substr(program.size());
    for (wchar_t &c : rel)
        if (c == L'\\') c = L'/';
    return Narrow(rel);
}

int InfoEditionFor(const DeliveryEdition &e)
{
    if (e.kind == EditionKind::Edition2016) return 20;
    std::wstring dtd = e.pszPhotoDtd ? e.pszPhotoDtd : L"";
    wchar_t name[kEditionNameCapacity];
    if (GetPhotoDtdName(e.nPlanFlag, name)) dtd = name;
    if (dtd == L"PHOTO04.DTD") return 3;
    if (dtd == L"PHOTO05.DTD") return 8;
    return 1;
}

struct Fixture {
    const char *name;
    bool full;
};

// The name a delivered document's type declares (the text of SYSTEM "..."), empty without one.
std::wstring DeclaredDtd(const std::wstring &path)
{
    std::string b = testing_util::ReadString(path);
    std::wstring text;
    if (b.size() >= 2 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xFE) {
        for (size_t i = 2; i + 1 < b.size(); i += 2) text += wchar_t(uint8_t(b[i]) | uint8_t(b[i + 1]) << 8);
    } else {
        for (char c : b.substr(0, 400)) text += wchar_t(uint8_t(c));  // the declaration is plain ASCII
    }
    size_t at = text.find(L"SYSTEM \"");
    if (at == std::wstring::npos) return L"";
    at += 8;
    return text.substr(at, text.find(L'"', at) - at);
}

// The photo and index files of one edition written into the temporary folder from the full
// fixture (every optional part set, stylesheets named) or the bare one (nothing entered).
void WriteEditionDocuments(const DeliveryEdition &e, bool full, const std::wstring &zedir, const std::wstring &cals)
{
    if (full)
        WriteHandOff({{L"folder", L"1"}, {L"jname", L"1"}, {L"sheet", L"1"}, {L"othrsData", L"1"},
                      {L"othrsDataCreateFlag", L"11111"}, {L"calsmdb", cals}});
    else
        WriteHandOff({{L"othrsData", L"0"}, {L"KOUJICHANGE", L"1"}, {L"KOUJIJH", L""}, {L"SYASHIJH", L""}});
    FillPhotoDatabase(full);
    testing_util::WriteBytes(zedir, testing_util::Utf16Bytes(
                                        full ? FullZedirText()
                                             : L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<工事情報>\r\n</工事情報>\r\n"));
    ASSERT_TRUE(KXPhotoXmlCreate(zedir.c_str(), e.nPlanFlag, InfoEditionFor(e))) << e.nPlanFlag;
}

std::wstring IssuerDtdFolder(const std::wstring &program, const DeliveryEdition &e)
{
    return program + L"DTD\\" + DeliveryIssuerFolder(e.issuer) + L"\\";
}

// Every edition the writers produce, also those whose files the media counts do not locate:
// each written document names a DTD that the program folder's DTD tree holds in the issuer's
// folder, the one the medium preparation copies it from.
TEST(DeliveredDocuments, EveryEditionWrittenForValidation)
{
    wchar_t cwd[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, cwd);
    const std::wstring outDir = std::wstring(cwd) + L"\\index_validation";
    CreateDirectoryW(outDir.c_str(), nullptr);
    const std::wstring program = ProgramFolder() + L"\\";
    ScratchDir dir(L"index_validation");
    const std::wstring zedir = dir / L"VURUD.XML";
    const std::wstring cals = dir / L"CALS.mdb";
    MakeCalsMdb(cals);

    std::ofstream manifest(Narrow(outDir) + "\\manifest_documents.txt", std::ios::binary);
    size_t n = 0;
    const DeliveryEdition *rows = DeliveryEditionRows(&n);
    int editions = 0, written = 0;
    for (const Fixture &f : {Fixture{"full", true}, Fixture{"bare", false}}) {
        for (size_t i = 0; i < n; ++i) {
            const DeliveryEdition &e = rows[i];
            const wchar_t *photoDtd = nullptr, *version = nullptr;
            ASSERT_TRUE(GetPhotoHeaderDtd(e.nPlanFlag, InfoEditionFor(e), &photoDtd, &version)) << e.nPlanFlag;
            if (f.full) ++editions;
            const std::wstring dtdFolder = IssuerDtdFolder(program, e);
            if (e.traits & kTraitDtdTable) {
                // The media counts locate the same files.
                wchar_t paths[5][kEditionNameCapacity] = {};
                GetEditionDtdPathsIn(e.nPlanFlag, program.c_str(), L"T:\\", 1, paths[0], paths[1], paths[2],
                                     paths[3], paths[4]);
                EXPECT_EQ(std::wstring(paths[3]), dtdFolder + photoDtd) << e.nPlanFlag;
                EXPECT_EQ(std::wstring(paths[0]), dtdFolder + e.pszIndexDtd) << e.nPlanFlag;
            }
            ASSERT_NO_FATAL_FAILURE(WriteEditionDocuments(e, f.full, zedir, cals));

            const std::string stem = std::string(f.name) + "_" + std::to_string(e.nPlanFlag);
            const char *encoding = e.encoding == EditionEncoding::Utf8 ? "UTF-8" : "CP932";
            const std::wstring target = outDir + L"\\" + std::wstring(stem.begin(), stem.end());
            std::vector<std::pair<std::wstring, std::wstring>> documents = {{TempFilePath(L"Photo.xml"), photoDtd}};
            if (e.pszTempIndexFile) documents.push_back({TempFilePath(e.pszTempIndexFile), e.pszIndexDtd});
            for (size_t d = 0; d < documents.size(); ++d) {
                const std::wstring declared = DeclaredDtd(documents[d].first);
                EXPECT_EQ(declared, documents[d].second) << e.nPlanFlag;
                EXPECT_TRUE(FileExists(dtdFolder + declared)) << e.nPlanFlag << L": " << dtdFolder << declared;
                const bool photo = d == 0;
                const std::wstring copy = target + (photo ? L".photo.xml" : L".index.xml");
                ASSERT_TRUE(CopyFileW(documents[d].first.c_str(), copy.c_str(), FALSE));
                manifest << stem << (photo ? ".photo.xml " : ".index.xml ") << encoding << " "
                         << RelativeToProgram(dtdFolder + declared, program) << "\n";
                ++written;
            }
        }
    }
    EXPECT_EQ(editions, int(n));
    EXPECT_GT(written, 2 * 2 * 41);
    DeleteFileW(OutputSettingsPath().c_str());
    DeleteFileW(TempFilePath(L"G_PHOTO.mdb").c_str());
}

}  // namespace
}  // namespace index_test
