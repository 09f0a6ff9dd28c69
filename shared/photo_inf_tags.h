// Values of the photo and drawing information files are stored as they stand: no writer
// escapes them and no reader decodes them. The one text a value cannot hold as it stands is
// a tag of the file itself: every reader would end or open an element there, and the writers
// that add items cut a file at its first "</写真情報>". Writers of text from outside the file
// (typed on the sheet, read from a picture, delivered) pass it through DefuseInfTags, which
// stores the "<" of such a tag as the full-width "＜"; any other text is left as it is.
#pragma once
#include <cwchar>
#include <string>

// Every element name of a photo information file.
inline constexpr const wchar_t *kInfElementNames[] = {
    L"写真情報", L"写真ファイル名", L"写真ファイル日本語名", L"メディア番号", L"写真整理フラグ",
    L"写真ファイル情報予備", L"写真-大分類", L"写真区分", L"工種", L"種別", L"細別", L"写真タイトル",
    L"工種区分予備", L"メモ１", L"メモ２", L"参考図", L"参考図情報", L"参考図ファイル名",
    L"参考図ファイル日本語名", L"参考図タイトル", L"付加情報予備", L"撮影箇所", L"撮影年月日", L"フィルム番号",
    L"コマ番号", L"撮影情報予備", L"施工管理値", L"施工管理値予備", L"状況説明予備", L"請負者説明文",
    L"発注者説明文", L"写真情報予備", L"代表写真", L"工事番号", L"シリアル番号", L"提出頻度写真",
};

inline bool IsInfElementName(const wchar_t *name, size_t n)
{
    for (const wchar_t *k : kInfElementNames)
        if (wcslen(k) == n && wcsncmp(k, name, n) == 0) return true;
    return false;
}

inline std::wstring DefuseInfTags(std::wstring value)
{
    for (size_t at = value.find(L'<'); at != std::wstring::npos; at = value.find(L'<', at + 1)) {
        size_t name = at + 1 < value.size() && value[at + 1] == L'/' ? at + 2 : at + 1;
        size_t close = value.find(L'>', name);
        if (close != std::wstring::npos && IsInfElementName(value.c_str() + name, close - name)) value[at] = L'\xFF1C';
    }
    return value;
}
