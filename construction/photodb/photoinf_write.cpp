// Writers of several items at once: blackboard items, the classification, the default marks
// of a new photo, and the conversion of the numbered drawing links.
#include "construction/photodb/photoinf_file.h"
#include "shared/caldrix/photodb.h"
#include <string>
#include <vector>

namespace {

constexpr uint16_t kNoMark = 32;

struct InfItem {
    const wchar_t *tag;
    std::wstring value;
};

std::wstring Text(const wchar_t *psz) { return psz ? psz : L""; }
std::wstring MarkText(uint16_t n) { return n == kNoMark ? std::wstring() : std::to_wstring(n); }

std::wstring JoinItems(const std::vector<InfItem> &items)
{
    std::wstring out;
    for (const InfItem &i : items)
        if (!i.value.empty()) out += XmlItem(i.tag, i.value.c_str());
    return out;
}

bool AnyValue(const std::vector<InfItem> &items)
{
    for (const InfItem &i : items)
        if (!i.value.empty()) return true;
    return false;
}

int CreateWithItems(const wchar_t *pszPath, const std::vector<InfItem> &items)
{
    std::wstring text = std::wstring(kDeclUnicode) + L"<写真情報>" + JoinItems(items) + kPhotoInfRootEnd;
    return CreatePhotoInfFile(pszPath, text, false) ? 1 : 0;
}

// Replaces the given items (or, with `all`, every listed item: an empty value deletes it).
int ReplaceItems(const wchar_t *pszPath, const std::vector<InfItem> &items, bool all)
{
    if (!pszPath || !*pszPath) return 0;
    if (!PhotoInfFileExists(pszPath)) return CreateWithItems(pszPath, items);
    return EditPhotoInfRecord(pszPath, [&](std::wstring &text) {
        for (const InfItem &i : items)
            if ((all || !i.value.empty()) && !RemoveAllXmlItems(text, i.tag)) return false;
        return !AnyValue(items) || InsertIntoRoot(text, JoinItems(items));
    });
}

} // namespace

CALDRIX_API int KXPhotoInfSetJacic(const wchar_t *pszPath, const wchar_t *psz大分類, const wchar_t *psz写真区分,
                                   const wchar_t *psz工種, const wchar_t *psz種別, const wchar_t *psz細別,
                                   const wchar_t *pszTitle, const wchar_t *psz工種区分予備, const wchar_t *psz撮影箇所,
                                   const wchar_t *psz撮影年月日, const wchar_t *psz施工管理値,
                                   const wchar_t *psz請負者説明文, uint16_t n代表写真, uint16_t n提出頻度写真)
{
    return ReplaceItems(pszPath,
                        {
                            {L"写真-大分類", Text(psz大分類)},
                            {L"写真区分", Text(psz写真区分)},
                            {L"工種", Text(psz工種)},
                            {L"種別", Text(psz種別)},
                            {L"細別", Text(psz細別)},
                            {L"写真タイトル", Text(pszTitle)},
                            {L"工種区分予備", Text(psz工種区分予備)},
                            {L"撮影箇所", Text(psz撮影箇所)},
                            {L"撮影年月日", Text(psz撮影年月日)},
                            {L"施工管理値", Text(psz施工管理値)},
                            {L"請負者説明文", Text(psz請負者説明文)},
                            {L"代表写真", MarkText(n代表写真)},
                            {L"提出頻度写真", MarkText(n提出頻度写真)},
                        },
                        false);
}

CALDRIX_API int KXPhotoInfSet(const wchar_t *pszPath, const wchar_t *psz大分類, const wchar_t *psz写真区分,
                              const wchar_t *psz工種, const wchar_t *psz種別, const wchar_t *psz細別)
{
    return ReplaceItems(pszPath,
                        {
                            {L"写真-大分類", Text(psz大分類)},
                            {L"写真区分", Text(psz写真区分)},
                            {L"工種", Text(psz工種)},
                            {L"種別", Text(psz種別)},
                            {L"細別", Text(psz細別)},
                        },
                        true);
}

CALDRIX_API int KXPhotoInfSetNew(const wchar_t *pszPath, int nMode)
{
    if (!pszPath || !*pszPath || nMode == 0 || !PhotoInfFileExists(pszPath)) return 0;
    std::vector<InfItem> marks;
    if (nMode == 1) marks = {{L"代表写真", L"0"}};
    else if (nMode == 2) marks = {{L"提出頻度写真", L"1"}, {L"代表写真", L"0"}};
    else if (nMode == 3) marks = {{L"提出頻度写真", L"0"}, {L"代表写真", L"0"}};
    return EditPhotoInfRecord(pszPath, [&](std::wstring &text) {
        std::wstring add;
        for (const InfItem &m : marks) {
            // A mark the file already has, even half-written, is the user's and stays.
            bool present = text.find(std::wstring(L"<") + m.tag + L">") != std::wstring::npos ||
                           text.find(std::wstring(L"</") + m.tag + L">") != std::wstring::npos;
            if (!present) add += XmlItem(m.tag, m.value.c_str());
        }
        return add.empty() || InsertIntoRoot(text, add);
    });
}

CALDRIX_API int KXPhotoInfCnv(const wchar_t *pszPath)
{
    return EditPhotoInfFile(pszPath, [](std::wstring &text) {
        for (const wchar_t *old : {L"<参考図1>", L"<参考図2>", L"<参考図3>", L"</参考図1>", L"</参考図2>", L"</参考図3>"}) {
            std::wstring from = old, to = from.substr(0, from.size() - 2) + L">";
            for (size_t pos = 0; (pos = text.find(from, pos)) != std::wstring::npos; pos += to.size())
                text.replace(pos, from.size(), to);
        }
        return true;
    });
}
