// The system section: product, version, folders and one block per bookshelf.
#include "VC_MODULE/Pomtrel/report.h"
#include "VC_MODULE/Pomtrel/folders.h"
#include "VC_MODULE/Pomtrel/standard_names.h"
#include "platform/ClassLib/cstring.h"
#include "platform/ClassLib/files.h"
#include "shared/bookshelf_data/bookshelf_data.h"
#include <winspool.h>
#include <cwchar>
#include <vector>

using ClassLib::CString;

namespace {

std::wstring ProfileString(const std::wstring &file, const wchar_t *section, const wchar_t *key)
{
    wchar_t buf[261] = {};
    GetPrivateProfileStringW(section, key, L"", buf, 261, file.c_str());
    return buf;
}

bool IsFolder(const std::wstring &path)
{
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

struct FolderTotals {
    int files = 0;
    unsigned long long bytes = 0;
};

void AddFolderTotals(const std::wstring &folder, FolderTotals &t)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if (!wcscmp(fd.cFileName, L".") || !wcscmp(fd.cFileName, L"..")) continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            AddFolderTotals(folder + L"\\" + fd.cFileName, t);
        } else {
            ++t.files;
            t.bytes += (unsigned long long)(fd.nFileSizeHigh) << 32 | fd.nFileSizeLow;
        }
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

int CountSubfolders(const std::wstring &folder)
{
    int n = 0;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return 0;
    do {
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && wcscmp(fd.cFileName, L".") && wcscmp(fd.cFileName, L".."))
            ++n;
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return n;
}

// The text between the first start tag of the element and the next end tag, searched as plain text.
std::wstring ElementText(const std::wstring &text, const std::wstring &element)
{
    const std::wstring open = L"<" + element, close = L"</" + element + L">";
    for (size_t at = text.find(open); at != std::wstring::npos; at = text.find(open, at + 1)) {
        size_t after = at + open.size();
        if (after >= text.size()) break;
        wchar_t c = text[after];
        if (c != L'>' && c != L' ' && c != L'\t' && c != L'\r' && c != L'\n') continue; // a longer name
        size_t gt = text.find(L'>', after);
        if (gt == std::wstring::npos) break;
        if (text[gt - 1] == L'/') return std::wstring(); // empty element
        size_t end = text.find(close, gt + 1);
        if (end == std::wstring::npos) return std::wstring();
        return text.substr(gt + 1, end - gt - 1);
    }
    return std::wstring();
}

std::wstring DefaultPrinterName()
{
    DWORD n = 0;
    GetDefaultPrinterW(nullptr, &n);
    if (!n) return std::wstring();
    std::vector<wchar_t> buf(n + 1, L'\0');
    if (!GetDefaultPrinterW(buf.data(), &n)) return std::wstring();
    return buf.data();
}

void AppendLedgerPrinter(const std::wstring &profile, CString &out)
{
    uint8_t block[bksdata::kPrntAbmOptionSize] = {};
    if (!bksdata::ReadPrntAbmOption(profile.c_str(), block)) return;
    const std::wstring name = bksdata::PrntAbmPrinterName(block);
    if (DefaultPrinterName() == name)
        out += L"\n　台帳印刷プリンタ：　　標準プリンタ\r\n";
    else
        out += CString(L"　台帳印刷プリンタ：　　") + name.c_str() + L"\r\n";
}

} // namespace

std::wstring LongPathOf(const std::wstring &path)
{
    if (path.empty() || GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return std::wstring();
    DWORD n = GetLongPathNameW(path.c_str(), nullptr, 0);
    if (!n) return std::wstring();
    std::vector<wchar_t> buf(n + 1, L'\0');
    n = GetLongPathNameW(path.c_str(), buf.data(), DWORD(buf.size()));
    return n ? std::wstring(buf.data(), n) : std::wstring();
}

bool ReadConstructionFacts(const std::wstring &path, CONSTRUCTION_FACTS &facts)
{
    facts = CONSTRUCTION_FACTS{};
    std::wstring text;
    if (!ClassLib::ReadTextFile(path.c_str(), text, CP_ACP)) return false;
    facts.name = ElementText(text, L"工事名称");
    if (facts.name.empty()) facts.name = ElementText(text, L"業務名称");
    facts.standardCode = int(wcstol(ElementText(text, L"電子納品基準案").c_str(), nullptr, 10));
    return true;
}

std::wstring StandardText(int code)
{
    std::wstring name;
    if (!StandardLongName(code, name)) return CString::Formatted(L"要領 不明 [%d]", code).str();
    return CString::Formatted(L"%s [%d]", name.c_str(), code).str();
}

std::wstring FormatBookshelfBlock(const POMTREL_STATE &state, int shelf)
{
    const std::wstring folder = state.dataFolder + L"\\" + bksdata::BookshelfFolderName(shelf);
    if (!IsFolder(folder)) return std::wstring();
    const std::wstring profile = folder + L"\\BKSPROF.DAT";
    std::wstring dataDir = ProfileString(profile, L"COMMON", L"DataDir");
    const bool moved = !dataDir.empty() && dataDir != folder;
    const std::wstring shelfFolder = moved ? dataDir : folder;
    const std::wstring construction = shelfFolder + L"\\VURUD.XML";

    CString out;
    CONSTRUCTION_FACTS facts;
    if (ClassLib::FileExists(construction.c_str())) {
        ReadConstructionFacts(construction, facts); // an unreadable file shows an empty name
        out.AppendFormat(L"\r\n　本棚番号%-4d　　：　　工事名（%s）\r\n　要領　　　　　　：　　%s\r\n", shelf + 1, facts.name.c_str(),
                         StandardText(facts.standardCode).c_str());
        out += L"　本棚フォルダ　　：　　";
        out += shelfFolder.c_str();
        FolderTotals totals;
        AddFolderTotals(shelfFolder, totals);
        int boxes = int(GetPrivateProfileIntW(L"COMMON", L"BOXCNT", 0, (shelfFolder + L"\\BOXPROF.DAT").c_str()));
        out.AppendFormat(L"\r\n　フォルダ情報　　：　　ファイル数 %-5d  BOX数 %3d 個  アルバム数 %3d 個  アルバムサイズ %7.2f MB\r\n", totals.files,
                         boxes, CountSubfolders(shelfFolder), double(totals.bytes) / 1048576.0);
    } else if (moved) {
        out.AppendFormat(L"\r\n　本棚番号%-4d　　：　　本棚（データフォルダ）が見つかりません\r\n", shelf + 1);
        out += L"　本棚フォルダ　　：　　";
        out += shelfFolder.c_str();
        out += L"\r\n";
    } else {
        out.AppendFormat(L"\r\n　本棚番号%-4d　　：　　工事情報を登録してください\r\n", shelf + 1);
    }
    AppendLedgerPrinter(profile, out);
    return out.str();
}

std::wstring BuildSystemSection(const POMTREL_STATE &state)
{
    CString out(L"システム情報\r\n");
    out += L"　製品名　　　　　：　　";
    out += state.productName.c_str();
    out = CString::Formatted(L"%s\r\n　バージョン　　　：　　%d.%d.%d.%d\r\n", out.c_str(), HIWORD(state.versionMS), LOWORD(state.versionMS),
                             HIWORD(state.versionLS), LOWORD(state.versionLS));
    out += L"\r\n\r\nフォルダ情報\r\n";
    out += L"　インストール先　：　　";
    out += LongPathOf(state.installFolder).c_str();
    out += L"\r\n　マイドキュメント：　　";
    out += LongPathOf(state.documentsFolder).c_str();
    out += L"\r\n　データフォルダ　：　　";
    const std::wstring data = LongPathOf(state.dataFolder);
    out += data.c_str();
    if (data.empty()) {
        out += L"\r\n";
        return out.str();
    }
    out += L"\r\n\r\n本棚情報\r\n";
    out.AppendFormat(L"\r\n　本棚の数　　　　：　　%d 個\r\n", state.bookshelfCount);
    for (int i = 0; i < state.bookshelfCount; ++i) out += FormatBookshelfBlock(state, i).c_str();
    return out.str();
}
