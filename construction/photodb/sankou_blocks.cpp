// Reference-drawing blocks "参考図情報" of a photo information file: add or replace, remove,
// rename, and remove all (with the drawing files on request).
#include "construction/photodb/photoinf_file.h"
#include "shared/caldrix/photodb.h"
#include <string>

namespace {

constexpr wchar_t kBlockStart[] = L"<参考図情報>";
constexpr wchar_t kBlockEnd[] = L"</参考図情報>";
// The length check on a drawing's full path is a strict less-than, so 259 units pass and 260 do
// not.
constexpr size_t kPathUnits = 260;

std::wstring NameItem(const wchar_t *pszName) { return XmlItem(L"参考図ファイル名", pszName); }

// The children of a block, one per line.
std::wstring BlockChildren(const wchar_t *pszName, const wchar_t *pszTitle, const wchar_t *pszReserve)
{
    // An empty or null title or reserve leaves its element out altogether. An update swaps in
    // these children, so passing an empty title also drops the title the block had.
    std::wstring s = NameItem(pszName) + L"\r\n";
    if (pszTitle && *pszTitle) s += XmlItem(L"参考図タイトル", pszTitle) + L"\r\n";
    if (pszReserve && *pszReserve) s += XmlItem(L"付加情報予備", pszReserve) + L"\r\n";
    return s;
}

// Index of the first block whose first file-name child is `pszName` (case counts), or -1.
int FindBlock(const std::wstring &text, const wchar_t *pszName)
{
    XmlTagValueList blocks(text.c_str(), L"参考図情報");
    for (uint16_t k = 0; k < blocks.count; ++k) {
        XmlTagValueList name(blocks[k], L"参考図ファイル名", 1);
        if (name.count && !wcscmp(name[0], pszName)) return k;
    }
    return -1;
}

} // namespace

CALDRIX_API int KXSanKouFileInfoSet(const wchar_t *pszPath, const wchar_t *pszName, const wchar_t *pszTitle,
                                    const wchar_t *pszReserve)
{
    if (!pszPath || !*pszPath || !pszName) return 0;
    std::wstring children = BlockChildren(pszName, pszTitle, pszReserve);
    std::wstring block = std::wstring(kBlockStart) + L"\r\n" + children + kBlockEnd + L"\r\n";
    if (!PhotoInfFileExists(pszPath))
        return CreatePhotoInfFile(pszPath, std::wstring(kDeclUnicode) + L"<写真情報>" + block + kPhotoInfRootEnd, false);
    return EditPhotoInfRecord(pszPath, [&](std::wstring &text) {
        if (FindBlock(text, pszName) < 0) return InsertIntoRoot(text, block);
        // All from the name element up to the end tag gives way to the new children; what stands
        // ahead of the name stays. FindBlock compares the parsed value, but this search needs the
        // element exactly as NameItem writes it. Where it is not found, the text is left alone and
        // the edit reports false.
        size_t i = text.find(NameItem(pszName));
        size_t p = i == std::wstring::npos ? i : text.find(kBlockEnd, i);
        if (p == std::wstring::npos) return false;
        text = text.substr(0, i) + children + text.substr(p);
        return true;
    });
}

CALDRIX_API int KXSanKouFileInfoDel(const wchar_t *pszPath, const wchar_t *pszName)
{
    if (!pszName || !*pszName || !PhotoInfFileExists(pszPath)) return 0;
    return EditPhotoInfRecord(pszPath, [&](std::wstring &text) {
        int k = FindBlock(text, pszName);
        if (k < 0) return false;
        size_t s = std::wstring::npos;
        // Turns the block index into a text position by stepping over start tags: for k = 1 the
        // first pass searches from 0 and the second from one past the first hit.
        for (int hit = 0; hit <= k; ++hit) {
            s = text.find(kBlockStart, s == std::wstring::npos ? 0 : s + 1);
            if (s == std::wstring::npos) return false;
        }
        size_t e = text.find(kBlockEnd, s);
        if (e == std::wstring::npos) return false;
        e += std::size(kBlockEnd) - 1;
        // The block's own line break goes with it, or a blank line would stay behind. At the end
        // of the text both comparisons simply fail, since e then equals the length.
        if (text.compare(e, 2, L"\r\n") == 0) e += 2;
        if (text.compare(e, 1, L"\n") == 0) e += 1;
        text.erase(s, e - s);
        return true;
    });
}

CALDRIX_API int KXModifySanKouXmlInfo(const wchar_t *pszPath, const wchar_t *pszOldName, const wchar_t *pszNewName)
{
    if (!pszPath || !pszOldName || !PhotoInfFileExists(pszPath)) return 0;
    return EditPhotoInfRecord(pszPath, [&](std::wstring &text) {
        // A name that no block holds counts as done, not as an error.
        if (FindBlock(text, pszOldName) < 0) return true;
        std::wstring s = NameItem(pszOldName);
        size_t i = text.find(s);
        if (i != std::wstring::npos) text.replace(i, s.size(), NameItem(pszNewName ? pszNewName : L""));
        return true;
    });
}

CALDRIX_API void DeleteAllNewSanKouZuInfo(const wchar_t *pszPath, int bDeleteFiles)
{
    if (!pszPath) return;
    std::wstring path = pszPath;
    std::wstring folder = path.substr(0, path.find_last_of(L'\\') + 1);
    GLOBAL_STRING_ARRAY names = nullptr;
    int n = KXSanKouFileInfoGet(pszPath, &names, nullptr, nullptr);
    for (int i = 0; i < n && names; ++i) {
        if (!names[i]) continue;
        // The names were fetched before the first removal, so a name listed twice is removed
        // twice, one block each time.
        KXSanKouFileInfoDel(pszPath, names[i]);
        // The name comes from the file: only a drawing inside the album folder is deleted.
        std::wstring drawing = folder + names[i];
        if (bDeleteFiles && IsNameInsideFolder(names[i]) && drawing.size() < kPathUnits) {
            // DeleteFileW refuses a read-only file, so the attribute is cleared first.
            SetFileAttributesW(drawing.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(drawing.c_str());
            std::wstring thumbs = folder + L"_DRA_\\Thumbs.db";
            SetFileAttributesW(thumbs.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(thumbs.c_str());
            // RemoveDirectoryW takes only an empty folder, so this fails without effect while
            // other files remain in it.
            RemoveDirectoryW((folder + L"_DRA_").c_str());
        }
        GlobalFree(names[i]);
    }
    if (names) GlobalFree(names);
}
