#include "construction/records/zedir_items.h"
#include "construction/records/zedir_reader.h"
#include "construction/records/phototag_xml.h"
#include "construction/records/standards_table.h"
#include "construction/records/xml_text.h"
#include <cstdio>
#include <vector>

namespace {

constexpr wchar_t kEndOfInfo[] = L"</工事情報>";
constexpr wchar_t kNoDate[] = L"0000/00/00";

constexpr const wchar_t *kDefaultPhotoTagNames[7] = {
    L"工事種目", L"施工内容１", L"施工内容２", L"施工内容３", L"施工内容４", L"メモ１", L"メモ２",
};

std::wstring Placeholder(int nPlanFlag, const wchar_t *pszName)
{
    return L"<電子納品基準案>" + std::to_wstring(nPlanFlag) + L"</電子納品基準案>\r\n<工事情報>\r\n<工事名称>" + pszName +
           L"</工事名称>\r\n</工事情報>\r\n";
}

std::wstring ItemsPart(int nPlanFlag, const ZEDIR_INF_SET &set)
{
    switch (FindEditionGroups(nPlanFlag).builder) {
    case ItemBuilder::DesignWork: return BuildDesignWorkItems(nPlanFlag, set.inf, set.infEx);
    case ItemBuilder::Construction: return BuildConstructionItems(nPlanFlag, set.inf, set.infEx);
    case ItemBuilder::PhotoStandard: return BuildPhotoStandardItems(nPlanFlag, set.inf);
    case ItemBuilder::BuildingWork:
        if (nPlanFlag == 9 && !set.inf.工事名称[0]) return Placeholder(9, L"工事名称を取得できませんでした");
        return BuildBuildingWorkItems(nPlanFlag, set.inf);
    case ItemBuilder::None: break;
    }
    return Placeholder(0, L"基準案が選択されていません");
}

void InsertBeforeEnd(std::wstring &text, const std::wstring &element)
{
    size_t pos = text.find(kEndOfInfo);
    if (pos != std::wstring::npos) text.insert(pos, element);
}

std::wstring Today()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    wchar_t buf[16];
    swprintf(buf, 16, L"%04d/%02d/%02d", st.wYear, st.wMonth, st.wDay);
    return buf;
}

bool FileExists(const wchar_t *path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

// Writes the whole file beside the target and then puts it in the target's place, so that
// an error while writing never leaves a cut "VURUD.XML".
bool ReplaceFileWithText(const std::wstring &target, const std::wstring &text)
{
    return WriteUtf16FileWhole(target.c_str(), text, true);
}

} // namespace

bool WriteZedirXmlFile(int nPlanFlag, const ZEDIR_INF_SET &set, const wchar_t *pszTarget)
{
    if (!pszTarget || wcslen(pszTarget) >= MAX_PATH) return false;
    bool exists = FileExists(pszTarget);

    std::wstring text = L"<?xml version=\"1.0\" encoding=\"unicode\"?>\r\n";
    text += ItemsPart(nPlanFlag, set);

    if (nPlanFlag == 76) {
        PHOTO_TAG_INF tags{};
        bool fromFile = exists && GetPhotoTagInf(pszTarget, &tags);
        text += L"<写真情報TAG>\r\n";
        for (int i = 0; i < 7; ++i)
            text += FormatXmlElement(L"写真情報TAG名称", fromFile ? tags.szTagName[i] : kDefaultPhotoTagNames[i]);
        text += L"</写真情報TAG>\r\n";
    }

    std::wstring date = Today();
    if (exists) {
        wchar_t stored[MAX_PATH] = L"0000/00/00";
        KXZedirInfGetDate(pszTarget, stored, L"工事日付");
        if (wcscmp(stored, kNoDate)) date = stored;
    }
    InsertBeforeEnd(text, FormatXmlElement(L"工事日付", date.c_str()));
    if (nPlanFlag == 90) InsertBeforeEnd(text, FormatXmlElement(L"日本語入力", L"0"));
    if (set.infEx.GUID[0]) {
        wchar_t guid[64];
        wcsncpy(guid, set.infEx.GUID, 63);
        guid[63] = 0;
        InsertBeforeEnd(text, FormatXmlElement(L"GUID", guid));
    }
    return ReplaceFileWithText(pszTarget, text);
}

bool WriteZedirXml(int nPlanFlag, const ZEDIR_INF_SET &set, const wchar_t *pszFolder)
{
    if (!pszFolder) return false;
    std::wstring target = std::wstring(pszFolder) + L"\\VURUD.XML";
    return WriteZedirXmlFile(nPlanFlag, set, target.c_str());
}

CALDRIX_API int KXZedirInfSet(int nPlanFlag, const wchar_t *pszFolder, ZEDIR_INF_SET set)
{
    return WriteZedirXml(nPlanFlag, set, pszFolder) ? 1 : 0;
}

// Rewrites the bookshelf's own file in place for another edition: every item the old file
// holds under any of its element names is carried over, and the date of registration, the
// GUID and the photo tag names come from that same file.
CALDRIX_API int KZedirXmlPlanFlagSet(const wchar_t *pszPath, int nPlanFlag)
{
    if (!pszPath) return 0;
    HANDLE h = CreateFileW(pszPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    CloseHandle(h);

    std::wstring text;
    // A file that does not hold a whole 工事情報 element (cut short, or in an encoding the
    // reader cannot tell) would come back with empty items: leave it as it is.
    if (!LoadZedirText(pszPath, text) || !HoldsWholeZedirDocument(text)) return 0;

    auto set = std::make_unique<ZEDIR_INF_SET>();
    memset(set.get(), 0, sizeof(ZEDIR_INF_SET));
    if (!ReadZedirXmlCommonItems(pszPath, &set->inf, &set->infEx)) return 0;
    ReadZedirItemsByAnyName(text, &set->inf, &set->infEx);
    KXZedirInfGetGuid(pszPath, set->infEx.GUID, L"GUID");
    set->infEx.GUID[63] = 0;
    return WriteZedirXmlFile(nPlanFlag, *set, pszPath) ? 1 : 0;
}

namespace {

int SetSingleElement(const wchar_t *pszPath, const wchar_t *pszValue, const wchar_t *pszTag, bool appendJapaneseInput)
{
    if (!pszPath || !pszTag || !*pszTag) return 0;
    // Opened for writing without sharing, so that a file no one may change is refused before anything is done.
    HANDLE h = CreateFileW(pszPath, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    bool read = false;
    std::vector<uint8_t> bytes;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(h, &size) && size.QuadPart < 0x40000000) {
        bytes.resize(size_t(size.QuadPart));
        DWORD got = 0;
        read = bytes.empty() || (ReadFile(h, bytes.data(), DWORD(bytes.size()), &got, nullptr) && got == bytes.size());
    }
    CloseHandle(h);
    if (!read) return 0;
    std::wstring text;
    DecodeXmlBytes(bytes.data(), bytes.size(), XmlTextMode::Automatic, text);
    if (pszValue && *pszValue) {
        if (CountXmlTag(text.c_str(), pszTag) > 0) {
            uint16_t n = 0;
            // The element is there but its end tag stands before it: nothing can be set.
            if (!ReplaceXmlElementText(text, pszTag, 1, pszValue, &n)) return 0;
        } else if (appendJapaneseInput && !wcscmp(pszTag, L"日本語入力")) {
            text += FormatXmlElement(pszTag, pszValue);
        } else {
            InsertBeforeEnd(text, FormatXmlElement(pszTag, pszValue));
        }
    }
    return WriteUtf16FileWhole(pszPath, text, true) ? 1 : 0;
}

} // namespace

CALDRIX_API int KXZedirInfSetDate(const wchar_t *pszPath, const wchar_t *pszValue, const wchar_t *pszTag)
{
    return SetSingleElement(pszPath, pszValue, pszTag, true);
}

CALDRIX_API int KXZedirInfSetGuid(const wchar_t *pszPath, const wchar_t *pszValue, const wchar_t *pszTag)
{
    return SetSingleElement(pszPath, pszValue, pszTag, false);
}
