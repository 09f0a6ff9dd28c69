// Reference-drawing information files and the two-way links between photos and drawings:
// the photo's file lists its drawings as <参考図> elements, the drawing's own one-line file
// lists its photos as <写真ファイル名> elements and holds its title and reserve (or memos).
// Contents are written and read raw, as every other reader of these files expects.
#include "construction/photodb/photoinf_file.h"
#include "construction/records/xml_text.h"
#include "shared/caldrix/photodb.h"
#include <cwchar>

namespace {

constexpr wchar_t kDrawRoot[] = L"<参考図情報>";
constexpr wchar_t kDrawRootEnd[] = L"</参考図情報>";

std::wstring Element(const wchar_t *tag, const wchar_t *value)
{
    return std::wstring(L"<") + tag + L">" + value + L"</" + tag + L">";
}

// Inserts `items` before the first `closing` tag; the text after that tag is dropped. False
// when the tag is missing: there is no place for the items, and the file stays as it is.
bool InsertBeforeClose(std::wstring &text, const wchar_t *closing, const std::wstring &items)
{
    size_t at = text.find(closing);
    if (at == std::wstring::npos) return false;
    text = text.substr(0, at) + items + closing;
    return true;
}

bool SameName(const std::wstring &a, const wchar_t *b)
{
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), int(a.size()), b, -1) == CSTR_EQUAL;
}

// Removes the first element `tag` whose value equals `name` (letter case aside). False when
// there is none; `out` is then meaningless.
bool RemoveNamedElement(const std::wstring &text, const wchar_t *tag, const wchar_t *name, std::wstring &out)
{
    std::wstring open = std::wstring(L"<") + tag + L">", close = std::wstring(L"</") + tag + L">";
    std::wstring rest = text;
    out.clear();
    for (;;) {
        size_t s = rest.find(open);
        if (s == std::wstring::npos) return false;
        size_t e = rest.find(close, s + open.size());
        if (e == std::wstring::npos) return false;
        std::wstring value = rest.substr(s + open.size(), e - s - open.size());
        if (SameName(value, name)) {
            out += rest.substr(0, s) + rest.substr(e + close.size());
            return true;
        }
        out += rest.substr(0, e + close.size());
        rest.erase(0, e + close.size());
    }
}

void CopyOut(const std::wstring &value, wchar_t *out)
{
    if (out) CopyInfText(value.c_str(), out, SANKOU_INF_VALUE_UNITS);
}

int GetPair(const wchar_t *path, const wchar_t *tag1, const wchar_t *tag2, wchar_t *out1, wchar_t *out2)
{
    std::wstring text;
    if (!LoadPhotoInfText(path, text)) return 0;
    std::wstring v1, v2;
    bool has1 = GetXmlFirstValue(text.c_str(), tag1, v1);
    bool has2 = GetXmlFirstValue(text.c_str(), tag2, v2);
    CopyOut(v1, out1);
    CopyOut(v2, out2);
    return has1 || has2 ? 1 : 0;
}

int SetPair(const wchar_t *path, const wchar_t *tag1, const wchar_t *tag2, const wchar_t *v1, const wchar_t *v2)
{
    return EditPhotoInfFile(path, [&](std::wstring &text) {
        for (const wchar_t *tag : {tag1, tag2}) {
            std::wstring out;
            if (RemoveXmlElement(text.c_str(), tag, out)) text = out;
        }
        std::wstring items;
        if (v1 && *v1) items += Element(tag1, v1);
        if (v2 && *v2) items += Element(tag2, v2);
        return InsertBeforeClose(text, kDrawRootEnd, items);
    });
}

} // namespace

CALDRIX_API bool KXSankouzuSet(const wchar_t *pszPhotoInf, const wchar_t *pszPhotoName, const wchar_t *pszDrawInf,
                               const wchar_t *pszDrawName)
{
    bool drawingExisted = PhotoInfFileExists(pszDrawInf);
    if (!PhotoInfFileExists(pszPhotoInf)) return false;
    if (!EditPhotoInfFile(pszPhotoInf, [&](std::wstring &text) {
            return InsertBeforeClose(text, kPhotoInfRootEnd, Element(L"参考図", pszDrawName));
        }))
        return false;
    std::wstring link = Element(L"写真ファイル名", pszPhotoName);
    if (!drawingExisted)
        return CreatePhotoInfFile(pszDrawInf, std::wstring(kDeclUnicode) + kDrawRoot + link + kDrawRootEnd, true);
    return EditPhotoInfFile(pszDrawInf, [&](std::wstring &text) { return InsertBeforeClose(text, kDrawRootEnd, link); }) != 0;
}

CALDRIX_API bool KXSankouzuDel(const wchar_t *pszPhotoInf, const wchar_t *pszDrawName)
{
    return EditPhotoInfFile(pszPhotoInf, [&](std::wstring &text) {
               std::wstring out;
               if (!RemoveNamedElement(text, L"参考図", pszDrawName, out)) return false;
               text = out;
               return true;
           }) != 0;
}

namespace {

// Removes the photo from the drawing's list; bDeleteWhenEmpty: the drawing's file goes when
// no photo is left.
bool RemoveLinkedPhoto(const wchar_t *pszDrawInf, const wchar_t *pszPhotoName, bool bDeleteWhenEmpty)
{
    PHOTOINF_FILE f;
    if (!OpenPhotoInfFile(pszDrawInf, true, f)) return false;
    std::wstring out;
    // A file that goes on after a zero unit is damaged: the text read stops there, and a
    // rewrite or a deletion would lose the links, title and reserve behind it.
    if (f.cutAtZero || !RemoveNamedElement(f.text, L"写真ファイル名", pszPhotoName, out)) {
        ClosePhotoInfFile(f);
        return false;
    }
    if (!bDeleteWhenEmpty || out.find(L"<写真ファイル名>") != std::wstring::npos) {
        bool ok = RewritePhotoInfFile(f, out);
        ClosePhotoInfFile(f);
        return ok;
    }
    // The last photo went: the drawing's file goes with its title and reserve.
    ClosePhotoInfFile(f);
    return DeleteFileW(pszDrawInf) != 0;
}

} // namespace

CALDRIX_API bool KXSLinkPListDel(const wchar_t *pszDrawInf, const wchar_t *pszPhotoName)
{
    return RemoveLinkedPhoto(pszDrawInf, pszPhotoName, true);
}

CALDRIX_API bool KXSLinkPListRemove(const wchar_t *pszDrawInf, const wchar_t *pszPhotoName)
{
    return RemoveLinkedPhoto(pszDrawInf, pszPhotoName, false);
}

CALDRIX_API int KXSLinkPCount(const wchar_t *pszDrawInf)
{
    std::wstring text;
    if (!LoadPhotoInfText(pszDrawInf, text)) return 0;
    return uint16_t(CountXmlTag(text.c_str(), L"写真ファイル名", 65535));
}

CALDRIX_API bool KXSLinkPListGet(const wchar_t *pszDrawInf, TAG_VALUE_LIST *pList)
{
    std::wstring text;
    if (!pList || !LoadPhotoInfText(pszDrawInf, text)) return false;
    XmlTagValueList v(text.c_str(), L"写真ファイル名");
    for (uint16_t i = 0; i < v.count; ++i) CopyInfText(v[i], pList->szValue[i], std::size(pList->szValue[i]));
    return v.count > 0;
}

CALDRIX_API int KXSankouzuInfGet(const wchar_t *pszDrawInf, wchar_t *pszTitle, wchar_t *pszReserve)
{
    return GetPair(pszDrawInf, L"参考図タイトル", L"付加情報予備", pszTitle, pszReserve);
}

CALDRIX_API int KXSankouzuInfGet1(const wchar_t *pszDrawInf, wchar_t *pszMemo1, wchar_t *pszMemo2)
{
    return GetPair(pszDrawInf, L"メモ１", L"メモ２", pszMemo1, pszMemo2);
}

CALDRIX_API int KXSankouzuInfSet(const wchar_t *pszDrawInf, const wchar_t *pszTitle, const wchar_t *pszReserve)
{
    return SetPair(pszDrawInf, L"参考図タイトル", L"付加情報予備", pszTitle, pszReserve);
}

CALDRIX_API int KXSankouzuInfSet1(const wchar_t *pszDrawInf, const wchar_t *pszMemo1, const wchar_t *pszMemo2)
{
    return SetPair(pszDrawInf, L"メモ１", L"メモ２", pszMemo1, pszMemo2);
}
