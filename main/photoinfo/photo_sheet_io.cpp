// Reading the sheet's photo information file when it opens and writing it anew on OK.
#include "main/photoinfo/photo_sheet.h"
#include "main/photoinfo/photo_info_edition.h"
#include "main/startup/globals.h"
#include "main/startup/paths.h"
#include "platform/Corvell/corvell.h"
#include "shared/photo_inf_tags.h"
#include <cwchar>
#include <iterator>

namespace {

// "<tag>value</tag>\n" when the value is set, the value as it stands: the readers of the file
// take element texts unchanged, so any escaping here would grow at every save. Only a tag of
// the file inside the value is defused, which would break the file for every reader.
void Item(std::wstring *out, const wchar_t *tag, const wchar_t *value)
{
    if (!value || !value[0]) return;
    *out += L'<';
    *out += tag;
    *out += L'>';
    *out += DefuseInfTags(value);
    *out += L"</";
    *out += tag;
    *out += L">\n";
}

void Mark(std::wstring *out, const wchar_t *tag, int value)
{
    wchar_t line[64];
    swprintf(line, std::size(line), L"<%ls>%d</%ls>\n", tag, value, tag);
    *out += line;
}

bool IsEmptyRecord(const PHOTO_SHEET_STATE &s)
{
    const PHOTO_INF &w = s.working;
    const wchar_t *texts[] = {w.写真_大分類, w.写真区分,   w.工種,       w.種別,         w.細別,
                              w.写真タイトル, w.工種区分予備, w.撮影箇所, w.フィルム番号, w.コマ番号,
                              w.撮影情報予備, w.施工管理値, w.施工管理値予備, w.状況説明予備, w.請負者説明文,
                              w.写真情報予備, w.発注者説明文, s.szWorkingMemo[0], s.szWorkingMemo[1]};
    for (const wchar_t *t : texts)
        if (t[0]) return false;
    return !w.代表写真 && !w.提出頻度写真 && !s.bDateSet && s.nDrawings == 0;
}

} // namespace

int LoadSheetPhotoInfo()
{
    PHOTO_SHEET_STATE &s = PhotoSheet();
    s.loaded = PHOTO_INF{};
    s.working = PHOTO_INF{};
    wmemset(s.szWorkingMemo[0], 0, 256);
    wmemset(s.szWorkingMemo[1], 0, 256);
    wmemset(s.szLoadedMemo[0], 0, 256);
    wmemset(s.szLoadedMemo[1], 0, 256);
    // A photo without an information file starts as a submission-frequency photo (group 9,
    // which has no such mark, clears it below).
    s.loaded.提出頻度写真 = 1;
    PHOTO_INF read{};
    if (KXPhotoInfGet(s.szInfoPath, &read)) {
        s.loaded = read;
        s.bDateSet = s.loaded.撮影年月日[0] != 0;
        if (s.links) *s.links = TAG_VALUE_LIST{};
        if (s.links) KXPLinkSListGet(s.szInfoPath, s.links);
        PHOTO_MEMO_INF memo{};
        if (GetPebPhotoMemoTagInf(s.szInfoPath, &memo)) {
            lstrcpynW(s.szLoadedMemo[0], memo.szMemo1, 256);
            lstrcpynW(s.szLoadedMemo[1], memo.szMemo2, 256);
        }
    }
    int edition = GetPhotoInfoEdition(g.bks.nPlanFlag);
    if (edition == 9) s.loaded.提出頻度写真 = 0;
    // What no page edits is taken over as read, so that OK keeps it; the marks are set by the
    // pages that show them.
    s.working = s.loaded;
    s.working.代表写真 = s.working.提出頻度写真 = 0;
    lstrcpynW(s.szWorkingMemo[0], s.szLoadedMemo[0], 256);
    lstrcpynW(s.szWorkingMemo[1], s.szLoadedMemo[1], 256);
    return edition;
}

void BuildSheetPhotoInfoXml(std::wstring *out)
{
    PHOTO_SHEET_STATE &s = PhotoSheet();
    const PHOTO_INF &w = s.working;
    out->clear();
    if (IsEmptyRecord(s)) return;
    const int plan = g.bks.nPlanFlag;
    *out = L"\xFEFF<?xml version=\"1.0\" encoding=\"unicode\"?>\n<写真情報>\n";
    Item(out, L"写真ファイル名", GetFileName(s.szPhotoPath));
    // Items of an imported or delivered photo that the sheet does not show.
    Item(out, L"写真ファイル日本語名", w.写真ファイル日本語名);
    Item(out, L"メディア番号", w.メディア番号);
    wchar_t flag[2] = {w.写真整理フラグ, 0};
    Item(out, L"写真整理フラグ", flag);
    Item(out, L"写真ファイル情報予備", w.写真ファイル情報予備);
    Item(out, L"写真-大分類", w.写真_大分類);
    Item(out, L"写真区分", w.写真区分);
    Item(out, L"工種", w.工種);
    Item(out, L"種別", w.種別);
    Item(out, L"細別", w.細別);
    Item(out, L"写真タイトル", w.写真タイトル);
    Item(out, L"工種区分予備", w.工種区分予備);
    Item(out, L"メモ１", s.szWorkingMemo[0]);
    Item(out, L"メモ２", s.szWorkingMemo[1]);
    for (int i = 0; i < s.nDrawings && s.drawings; ++i) {
        const SANKOUZU_LIST_ENTRY &d = s.drawings[i];
        if (d.nKind == 0) {
            Item(out, L"参考図", d.szName);
        } else if (d.nKind == 1 && d.szName[0]) {
            wchar_t name[300];
            swprintf(name, std::size(name), L"_DRA_/%ls", d.szName);
            *out += L"<参考図情報>\n";
            if (plan == 31) {
                Item(out, L"写真ファイル名", name);
                Item(out, L"メモ１", d.szTitle);
                Item(out, L"メモ２", d.szReserve);
            } else {
                Item(out, L"参考図ファイル名", name);
                Item(out, L"参考図タイトル", d.szTitle);
                Item(out, L"付加情報予備", d.szReserve);
            }
            *out += L"</参考図情報>\n";
        }
    }
    Item(out, L"撮影箇所", w.撮影箇所);
    if (s.bDateSet) Item(out, L"撮影年月日", w.撮影年月日);
    Item(out, L"フィルム番号", w.フィルム番号);
    Item(out, L"コマ番号", w.コマ番号);
    Item(out, L"撮影情報予備", w.撮影情報予備);
    Item(out, L"施工管理値", w.施工管理値);
    Item(out, L"施工管理値予備", w.施工管理値予備);
    Item(out, L"状況説明予備", w.状況説明予備);
    Item(out, L"請負者説明文", w.請負者説明文);
    Item(out, L"発注者説明文", w.発注者説明文);
    Item(out, L"写真情報予備", w.写真情報予備);
    Item(out, L"工事番号", w.工事番号);
    Item(out, L"シリアル番号", w.シリアル番号);
    const int e = s.edition;
    if (s.bThreePage && plan != 90) Mark(out, L"代表写真", w.代表写真);
    if (e == 7 || e == 8 || e == 12 || e == 20) Mark(out, L"提出頻度写真", w.提出頻度写真);
    if (e == 9) Mark(out, L"提出頻度写真", 0);
    *out += L"</写真情報>";
}

bool SaveSheetPhotoInfoXml()
{
    PHOTO_SHEET_STATE &s = PhotoSheet();
    std::wstring text;
    BuildSheetPhotoInfoXml(&text);
    if (text.empty()) {
        if (CheckFileExistence(s.szInfoPath) != 1) return true;
        SetFileAttributesW(s.szInfoPath, FILE_ATTRIBUTE_NORMAL);
        return DeleteFileW(s.szInfoPath) != 0;
    }
    // Written beside the file first, so that a failed write leaves the old file as it was; the
    // work file is a new one of a free name, so that no file of the user's is written over.
    wchar_t tmp[MAX_PATH];
    if (!MakeWorkFileBeside(s.szInfoPath, L"xml", tmp)) return false;
    HANDLE h = CreateFileW(tmp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        DeleteFileW(tmp);
        return false;
    }
    DWORD put = 0, want = DWORD(text.size() * sizeof(wchar_t));
    BOOL ok = WriteFile(h, text.data(), want, &put, nullptr) && put == want;
    ok = CloseHandle(h) && ok;
    if (ok) SetFileAttributesW(s.szInfoPath, FILE_ATTRIBUTE_NORMAL);
    if (ok && MoveFileExW(tmp, s.szInfoPath, MOVEFILE_REPLACE_EXISTING)) return true;
    DeleteFileW(tmp);
    return false;
}
