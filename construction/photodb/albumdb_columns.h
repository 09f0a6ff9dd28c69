// The old album database "PHOT.MDB": the photo table's columns as the photo information
// elements they become, and the small recordset helpers its readers share.
#pragma once
#include "platform/Brisova/brisova.h"
#include <string>

struct ALBUMDB_ITEM {
    const wchar_t *element;
    const wchar_t *column;  // full-width digits; the hyphen of 写真‐大分類 is U+2010
};

// In the order the conversion writes them (after the always-written 写真整理フラグ).
constexpr ALBUMDB_ITEM kAlbumDbItems[] = {
    {L"写真-大分類", L"写真‐大分類"}, {L"写真区分", L"写真区分"}, {L"工種", L"工種"}, {L"種別", L"種別"},
    {L"細別", L"細別"}, {L"写真タイトル", L"写真タイトル"}, {L"工種区分予備", L"工種区分予備１"},
    {L"参考図", L"参考図１"}, {L"参考図", L"参考図２"}, {L"参考図", L"参考図３"}, {L"撮影箇所", L"撮影箇所"},
    {L"付加情報予備", L"付加情報予備"}, {L"撮影年月日", L"撮影年月日"}, {L"フィルム番号", L"フィルム番号"},
    {L"コマ番号", L"コマ番号"}, {L"撮影情報予備", L"撮影情報予備"}, {L"施工管理値", L"施工管理値"},
    {L"施工管理値予備", L"施工管理値予備"}, {L"状況説明予備", L"状況説明予備"}, {L"請負者説明文", L"請負者説明文"},
    {L"発注者説明文", L"発注者説明文"}, {L"写真情報予備", L"写真情報予備１"},
};

constexpr const wchar_t *kAlbumDbDrawingColumns[] = {L"参考図１", L"参考図２", L"参考図３"};

// A text column of the current row; null reads as the empty text.
std::wstring AlbumDbText(const JETDAO::CDaoRecordset &rs, const wchar_t *column);
// ASCII letters compared without case, nothing else folded (as the old database did).
bool EqualsIgnoringAsciiCase(const std::wstring &a, const std::wstring &b);
