#include <gtest/gtest.h>
#include <shlobj.h>
#include "VC_MODULE/Pomtrel/folders.h"
#include "VC_MODULE/Pomtrel/report.h"
#include "VC_MODULE/Pomtrel/report_save.h"
#include "VC_MODULE/Pomtrel/standard_names.h"
#include "shared/caldrix/zedir.h"
#include "shared/le_bytes.h"
#include "shared/testing/scratch.h"

using testing_util::ScratchDir;

namespace {

// The construction library's own table, linked in; the program binds the same from CALDRIX.DLL.
const bool kStandardsBound = (BindStandardNames(&ExchangeBaseName), true);

void WriteKey(const std::wstring &file, const wchar_t *section, const wchar_t *key, const wchar_t *value)
{
    WritePrivateProfileStringW(section, key, value, file.c_str());
}

void WriteFileOfSize(const std::wstring &path, size_t size)
{
    std::vector<uint8_t> bytes(size, 0x5A);
    ASSERT_TRUE(testing_util::WriteBytes(path, bytes));
}

void WriteLedgerPrinter(const std::wstring &bksprof, const wchar_t *printer)
{
    uint8_t block[1376] = {};
    le::PutWStr(block + 444, (1376 - 444) / 2, printer);
    ASSERT_TRUE(WritePrivateProfileStructW(L"PrntAbm", L"Option", block, sizeof block, bksprof.c_str()));
}

std::wstring LongName(int planFlag)
{
    EXPECT_TRUE(kStandardsBound);
    std::wstring name;
    EXPECT_TRUE(StandardLongName(planFlag, name)) << planFlag;
    return name;
}

// An installation whose data lie in the install folder, with two bookshelves: "data" with its
// construction file, albums and ledger printer, and "data1" moved to a folder that is gone.
struct Installation {
    ScratchDir dir{L"pomtrel_report"};
    POMTREL_STATE state;

    Installation()
    {
        const std::wstring profile = dir / L"Profile.dat";
        WriteKey(profile, L"COMMON", L"ProgramName", L"Tavrelon Seldarin");
        WriteKey(profile, L"COMMON", L"Checked", L"1");
        wchar_t self[MAX_PATH];
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        CopyFileW(self, (dir / L"ORVANTE.BIN").c_str(), FALSE);

        // Created out of order: the renumbering makes data2 into data1.
        CreateDirectoryW((dir / L"data").c_str(), nullptr);
        CreateDirectoryW((dir / L"data2").c_str(), nullptr);
        const std::wstring shelf = dir / L"data";
        testing_util::WriteBytes(shelf + L"\\VURUD.XML",
                                 testing_util::Utf16Bytes(L"<?xml version=\"1.0\"?>\r\n<工事情報><基礎情報><電子納品基準案>28</電子納品基準案>"
                                                          L"</基礎情報><工事件名等><工事名称>河川改修工事</工事名称></工事件名等></工事情報>\r\n"));
        WriteKey(shelf + L"\\BOXPROF.DAT", L"COMMON", L"BOXCNT", L"2");
        CreateDirectoryW((shelf + L"\\album1").c_str(), nullptr);
        CreateDirectoryW((shelf + L"\\album2").c_str(), nullptr);
        WriteFileOfSize(shelf + L"\\album1\\a.jpg", 1048576);
        WriteFileOfSize(shelf + L"\\album2\\b.jpg", 524288);
        WriteLedgerPrinter(shelf + L"\\BKSPROF.DAT", L"台帳プリンタ");

        WriteKey(dir / L"data2\\BKSPROF.DAT", L"COMMON", L"DataDir", (dir / L"gone").c_str());
        CollectPomtrelState(state, (L"\"" + (dir / L"pomtrel.exe") + L"\"").c_str());
    }
};

bool Contains(const std::wstring &text, const std::wstring &part)
{
    return text.find(part) != std::wstring::npos;
}

bool StartsWith(const std::wstring &text, const std::wstring &head)
{
    return text.compare(0, head.size(), head) == 0;
}

} // namespace

TEST(PomtrelReport, SystemSectionOfAnInstallationWithTwoBookshelves)
{
    Installation inst;
    ASSERT_EQ(inst.state.installFolder, inst.dir.path);
    ASSERT_EQ(inst.state.dataFolder, inst.dir.path);
    ASSERT_EQ(inst.state.bookshelfCount, 2);
    const std::wstring &I = inst.dir.path;
    const std::wstring want =
        L"システム情報\r\n"
        L"　製品名　　　　　：　　Tavrelon Seldarin\r\n"
        L"　バージョン　　　：　　7.2.30.4\r\n"
        L"\r\n\r\nフォルダ情報\r\n"
        L"　インストール先　：　　" + I +
        L"\r\n　マイドキュメント：　　" + LongPathOf(inst.state.documentsFolder) +
        L"\r\n　データフォルダ　：　　" + I +
        L"\r\n\r\n本棚情報\r\n"
        L"\r\n　本棚の数　　　　：　　2 個\r\n"
        L"\r\n　本棚番号1   　　：　　工事名（河川改修工事）\r\n"
        L"　要領　　　　　　：　　" + LongName(28) + L" [28]\r\n"
        L"　本棚フォルダ　　：　　" + I + L"\\data"
        L"\r\n　フォルダ情報　　：　　ファイル数 5      BOX数   2 個  アルバム数   2 個  アルバムサイズ    1.50 MB\r\n"
        L"　台帳印刷プリンタ：　　台帳プリンタ\r\n"
        L"\r\n　本棚番号2   　　：　　本棚（データフォルダ）が見つかりません\r\n"
        L"　本棚フォルダ　　：　　" + I + L"\\gone\r\n";
    EXPECT_FALSE(LongPathOf(inst.state.documentsFolder).empty());
    EXPECT_EQ(BuildSystemSection(inst.state), want);
}

TEST(PomtrelReport, BookshelfBlocksByConstructionFile)
{
    ScratchDir dir(L"pomtrel_blocks");
    POMTREL_STATE state;
    state.dataFolder = dir.path;
    state.bookshelfCount = 4;
    // data: nothing registered. data1: 8-bit file, only the business name, unknown standard.
    // data2: DataDir naming the folder itself (not moved), standard 1. data3 missing.
    CreateDirectoryW((dir / L"data").c_str(), nullptr);
    CreateDirectoryW((dir / L"data1").c_str(), nullptr);
    CreateDirectoryW((dir / L"data2").c_str(), nullptr);
    const wchar_t *ansiXml = L"<x><業務名称>設計</業務名称><電子納品基準案>999</電子納品基準案></x>";
    char sjis[256] = {};
    int sjisLen = WideCharToMultiByte(932, 0, ansiXml, -1, sjis, sizeof sjis, nullptr, nullptr) - 1;
    testing_util::WriteBytes(dir / L"data1\\VURUD.XML", sjis, size_t(sjisLen));
    testing_util::WriteBytes(dir / L"data2\\VURUD.XML",
                             testing_util::Utf16Bytes(L"<a><工事名称></工事名称><業務名称>測量業務</業務名称><電子納品基準案>1</電子納品基準案></a>"));
    WriteKey(dir / L"data2\\BKSPROF.DAT", L"COMMON", L"DataDir", (dir / L"data2").c_str());

    EXPECT_EQ(FormatBookshelfBlock(state, 0), L"\r\n　本棚番号1   　　：　　工事情報を登録してください\r\n");
    std::wstring b1 = FormatBookshelfBlock(state, 1);
    EXPECT_TRUE(StartsWith(b1, L"\r\n　本棚番号2   　　：　　工事名（設計）\r\n　要領　　　　　　：　　要領 不明 [999]\r\n")) << b1;
    std::wstring b2 = FormatBookshelfBlock(state, 2);
    EXPECT_TRUE(StartsWith(b2, L"\r\n　本棚番号3   　　：　　工事名（測量業務）\r\n　要領　　　　　　：　　" + LongName(1) + L" [1]\r\n　本棚フォルダ　　：　　" +
                                   (dir / L"data2") + L"\r\n"))
        << b2;
    EXPECT_EQ(FormatBookshelfBlock(state, 3), L"");

    // No data folder: the section ends after the data-folder line.
    POMTREL_STATE none;
    EXPECT_TRUE(Contains(BuildSystemSection(none), L"\r\n　データフォルダ　：　　\r\n"));
    EXPECT_FALSE(Contains(BuildSystemSection(none), L"本棚情報"));
}

TEST(PomtrelReport, MachineSectionsHaveTheirShape)
{
    Installation inst;
    const std::wstring report = BuildEnvironmentReport(inst.state);
    EXPECT_TRUE(StartsWith(report, BuildSystemSection(inst.state)));

    const std::wstring os = BuildOsSection(inst.state);
    EXPECT_TRUE(StartsWith(os, L"\r\nＯＳ情報\r\n　ＯＳ名　　　　　：　　Microsoft Windows ")) << os;
    EXPECT_TRUE(Contains(os, L" 64bit\r\n　バージョン　　　：　　"));
    EXPECT_TRUE(Contains(os, L"\r\n　標準プリンタ　　：　　"));
    EXPECT_TRUE(Contains(os, L"\r\n　ユーザ名　　　　：　　"));
    EXPECT_TRUE(Contains(report, os.substr(0, 40)));

    const std::wstring disks = BuildDiskSection();
    EXPECT_TRUE(StartsWith(disks, L"\r\nディスク情報　　　　　空き容量　　/　全容量\r\n"));
    EXPECT_TRUE(Contains(disks, L"　　　　　　　　Ｃ：＼　固定ディスク（")) << disks;
    EXPECT_TRUE(Contains(disks, L" GB /"));

    const std::wstring hw = BuildHardwareSection();
    EXPECT_TRUE(StartsWith(hw, L"\r\nＣＰＵ情報\r\n　プロセッサ　　　：　　x86 Family "));
    EXPECT_TRUE(Contains(hw, L"\r\n　ＣＰＵクロック　：　　"));
    EXPECT_TRUE(Contains(hw, L"\r\nメモリー情報\r\n　メモリ利用率　　：　　"));
    EXPECT_TRUE(Contains(hw, L" %\r\n　物理メモリ全容量：　　"));
    EXPECT_TRUE(Contains(hw, L"\r\nディスプレイ情報\r\n　画面解像度　　　：　　"));
    EXPECT_TRUE(Contains(hw, L" ピクセル\r\n　表示可能色深度　：　　"));

    // No spreadsheet program in the test system.
    const std::wstring tail = L"\r\nEXCELのバージョン ：　　未インストール\r\n";
    ASSERT_GE(report.size(), tail.size());
    EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
}

TEST(PomtrelReport, NameTables)
{
    struct Edition { DWORD major, minor, type; const wchar_t *want; };
    const Edition editions[] = {
        {10, 0, 48, L" Pro"},        {10, 0, 101, L" Home"},          {10, 0, 121, L" Education"}, {10, 0, 7, L" Other Edition"},
        {6, 1, 48, L" Professional"}, {6, 2, 48, L" Pro"},            {6, 1, 1, L" Ultimate"},     {6, 1, 101, L""},
    };
    for (const Edition &e : editions) EXPECT_STREQ(EditionOfProductType(e.major, e.minor, e.type), e.want) << e.major << "." << e.minor << " " << e.type;

    EXPECT_STREQ(NtProductName(5, 2), L"Microsoft Windows XP");
    EXPECT_STREQ(NtProductName(5, 7), L"Microsoft Windows XP以降");
    EXPECT_STREQ(NtProductName(6, 3), L"Microsoft Windows 8.1");
    EXPECT_STREQ(NtProductName(6, 9), L"Microsoft Windows 8.1以降");
    EXPECT_STREQ(NtProductName(10, 0), L"Microsoft Windows 10");
    EXPECT_STREQ(NtProductName(10, 2), L"Microsoft Windows 10以降");
    EXPECT_EQ(NtProductName(4, 0), nullptr);
    EXPECT_EQ(NtProductName(11, 0), nullptr);

    EXPECT_EQ(ExcelVersionLine(L"16.0.4266.1001"), L"Excel 2016（16.0.4266.1001）\r\n");
    EXPECT_EQ(ExcelVersionLine(L"8.0e"), L"Excel 97（8.0e）\r\n");
    EXPECT_EQ(ExcelVersionLine(L"14.0.7015.1000"), L"Excel 2010（14.0.7015.1000）\r\n");
    EXPECT_EQ(ExcelVersionLine(L"13.0"), L"不明なバージョン（13.0）\r\n");
    EXPECT_EQ(DriveLabel(L"C:\\"), L"　　　　　　　　Ｃ：＼　");
}

TEST(PomtrelSave, FileIsUtf16WithCrLfAndTheProcessList)
{
    ScratchDir dir(L"pomtrel_save");
    const std::wstring path = dir / L"Tavrelon.txt";
    ASSERT_EQ(WriteReportFile(path, L"一\r\n\n二\r\n"), SaveOutcome::Saved);
    std::vector<uint8_t> bytes = testing_util::ReadBytes(path);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFE);
    std::wstring text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) text += wchar_t(bytes[i] | bytes[i + 1] << 8);
    EXPECT_TRUE(StartsWith(text, L"一\r\n\r\n二\r\n\r\n実行中プロセス\r\n")) << text.substr(0, 40);
    EXPECT_TRUE(Contains(text, L"pomtrel_tests.exe("));
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\n') {
            EXPECT_TRUE(i > 0 && text[i - 1] == L'\r') << i;
        }
        if (text[i] == L'\r') {
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == L'\n') << i;
        }
    }
}

TEST(PomtrelSave, FileHeldByAnotherProgramOrAMissingFolder)
{
    ScratchDir dir(L"pomtrel_save");
    const std::wstring path = dir / L"held.txt";
    ASSERT_TRUE(testing_util::WriteBytes(path, "old", 3));
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(WriteReportFile(path, L"report\r\n"), SaveOutcome::NotSaved);
    CloseHandle(h);
    EXPECT_EQ(testing_util::ReadBytes(path).size(), 3u);
    EXPECT_EQ(GetFileAttributesW((path + L"text.txt").c_str()), INVALID_FILE_ATTRIBUTES);

    EXPECT_EQ(WriteReportFile(dir / L"no\\such\\folder.txt", L"report"), SaveOutcome::FolderNotWritable);
}
