/*
 * Turns what the user entered on the sheet's pages into checked values of the working record, and
 * stops a page at its first bad field with a message box. The page checks mostly run tables of
 * fields through one common field check, which converts, tests, measures, shows the result again
 * and stores it. Fields are stored one by one, so those before a refused field already hold their
 * new values. The tag page has its own loop because its rules depend on the plan flag. The
 * folder-name check reads the working record, so it has to run after the tag page has been stored.
 */
#include "main/photoinfo/photo_sheet_checks.h"
#include "main/photoinfo/kinsoku_rules.h"
#include "main/photoinfo/photo_info_edition.h"
#include "main/photoinfo/photo_sheet.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include <commctrl.h>
#include <cwchar>
#include <iterator>

namespace {

constexpr wchar_t kError[] = L"エラー";

void Warn(HWND owner, const wchar_t *text) { ShowMessageBox(owner, text, kError, MB_OK | MB_ICONWARNING); }

// Cuts the text to units - 1 characters if need be and always ends it with a zero.
void Store(wchar_t *target, size_t units, const wchar_t *text) { lstrcpynW(target, text, int(units)); }

struct FIELD {
    int id;
    const wchar_t *label;
    int limit;
    // An accessor instead of a pointer, so that a static table can be applied to whichever record
    // is passed in. The lambdas in F capture nothing, which lets them convert to this plain
    // function type.
    wchar_t *(*field)(PHOTO_INF &);
};
#define F(id, label, limit, member) {id, label, limit, [](PHOTO_INF &p) -> wchar_t * { return p.member; }}

bool RunFields(HWND page, const FIELD *fields, size_t n, int pageIndex, bool skipFor9)
{
    PHOTO_INF &w = PhotoSheet().working;
    for (size_t i = 0; i < n; ++i) {
        const FIELD &f = fields[i];
        // 256 is the size of the record's text fields in units, independent of the limit, which
        // counts full-width characters.
        if (!CheckPhotoInfoField(page, f.id, f.label, f.limit, f.field(w), 256, pageIndex, skipFor9)) return false;
    }
    return true;
}

// The test for zero is needed because wcschr also finds the string's terminator.
bool IsFolderChar(wchar_t c) { return c && wcschr(L"\\/*?|:\"><", c); }

} // namespace

// On each failure the function returns before the control and `target` are written, so the user's
// entry stays as typed and the old value stays stored.
bool CheckPhotoInfoFieldEx(HWND page, int id, const wchar_t *label, int limit, wchar_t *target, size_t units,
                           int pageIndex, bool convert, bool charsFirst, size_t messageChars)
{
    wchar_t text[512] = {};
    GetDlgItemTextW(page, id, text, 512);
    static wchar_t converted[2560], substituted[2560];
    // The buffers are static and keep the previous field's text. An empty entry never reaches
    // strcnv, so `substituted` has to be empty already for an empty value to be stored.
    wmemset(converted, 0, 2560);
    wmemset(substituted, 0, 2560);
    if (convert)
        ConvertProhibitionChars(text, converted);
    else
        wcscpy(converted, text);
    const int plan8 = g.bks.nPlanFlag == 8;
    wchar_t msg[3200];
    // A caller may ask for the messages cut to a number of characters (0: whole).
    auto warn = [&](wchar_t *m) {
        if (messageChars && wcslen(m) > messageChars) {
            size_t cut = messageChars;
            // A cut must not split a surrogate pair: with 100 characters allowed and a high
            // surrogate at index 99, the message ends after 99.
            if (IS_HIGH_SURROGATE(m[cut - 1])) --cut;
            m[cut] = 0;
        }
        Warn(page, m);
    };
    // The character list, on the converted text or on the substituted one.
    auto charsRefused = [&](const wchar_t *checked) {
        wchar_t bad[2560] = {};
        int c = GetProhibitionCharacter(checked, bad, 2560, plan8);
        if (c == -1) {
            // The character list could not be read: the text is not taken unchecked.
            swprintf(msg, std::size(msg), L"%ls: %ls", label, kCharListUnreadableText);
            warn(msg);
            return true;
        }
        if (c == 1 && bad[0]) {
            swprintf(msg, std::size(msg), L"%lsに禁則文字'%ls'が使用されています。", label, bad);
            warn(msg);
            return true;
        }
        return false;
    };
    // Only one of the two character-list tests can run, before or after the substitution, and
    // neither does without the conversion.
    if (charsFirst && convert && converted[0] && charsRefused(converted)) return false;
    int r = converted[0] ? strcnv(converted, substituted, 2560, plan8) : 0;
    if (r == -1) {
        // A text this short fits the buffer whatever it becomes: the table itself is missing.
        if (wcslen(converted) < 512)
            swprintf(msg, std::size(msg), L"%lsの文字を確認できません。文字の変換表(NeedTransformation.dat)を読み込めません。", label);
        else
            swprintf(msg, std::size(msg), L"%lsへの入力文字数が長すぎます。", label);
        warn(msg);
        return false;
    }
    if (r == 1) {
        // With result 1 the output buffer holds the refused characters, not a substituted text, so
        // it goes into the message.
        swprintf(msg, std::size(msg), L"%lsに%lsは入力できません。", label, substituted);
        warn(msg);
        return false;
    }
    if (!charsFirst && convert && substituted[0] && charsRefused(substituted)) return false;
    // Measured after the substitution, since that is the text to be stored. The limit itself is
    // allowed: with 127, a length of 127 passes and 128 is refused.
    int len = CountFullWidthChars(substituted);
    if (len > limit) {
        swprintf(msg, std::size(msg), L"%lsへの入力文字数が長すぎます。(%ls%d文字)", label, plan8 ? L"" : L"全角で", len);
        warn(msg);
        FocusSheetField(page, pageIndex, id);
        return false;
    }
    // The control shows the converted text, so the user sees what was stored and later reads of
    // the control agree with the record.
    SetDlgItemTextW(page, id, substituted);
    Store(target, units, substituted);
    return true;
}

bool CheckPhotoInfoField(HWND page, int id, const wchar_t *label, int limit, wchar_t *target, size_t units,
                         int pageIndex, bool skipFor9)
{
    // Even when the conversion is skipped, the substitution table and the length limit still
    // apply.
    return CheckPhotoInfoFieldEx(page, id, label, limit, target, units, pageIndex,
                                 !(skipFor9 && g.bks.nPlanFlag == 9));
}

void StoreSheetDate(HWND page, wchar_t *target)
{
    SYSTEMTIME st{};
    // An unticked picker answers GDT_NONE; today's local date is then stored instead of an empty
    // one.
    if (SendDlgItemMessageW(page, 32780, DTM_GETSYSTEMTIME, 0, LPARAM(&st)) != GDT_VALID) GetLocalTime(&st);
    // The zero padding always gives month and day two digits, March as 03, so eight digits and the
    // terminator fit the 11 units.
    swprintf(target, 11, L"%4u%02u%02u", st.wYear, st.wMonth, st.wDay);
}

bool CheckBunruiPage(HWND page)
{
    static const FIELD k[] = {
        F(32770, L"写真タイトル", 40, 写真タイトル), F(32771, L"写真大分類", 8, 写真_大分類),
        F(32772, L"写真区分", 16, 写真区分),       F(32773, L"工種", 20, 工種),
        F(32774, L"種別", 20, 種別),               F(32775, L"細別", 20, 細別),
        F(32776, L"工種区分予備", 20, 工種区分予備),
    };
    // The fourth argument is the page's position in its sheet, here 0, and must follow the page
    // order so that a length failure opens the right page.
    return RunFields(page, k, std::size(k), 0, false);
}

bool CheckSatueiInfoPage(HWND page)
{
    // Stored before the fields are checked, so the date is in the working record even if a field
    // is then refused.
    StoreSheetDate(page, PhotoSheet().working.撮影年月日);
    static const FIELD k[] = {F(32783, L"撮影箇所", 64, 撮影箇所), F(32784, L"撮影情報予備", 127, 撮影情報予備)};
    return RunFields(page, k, std::size(k), 1, false);
}

bool CheckSekouKanritiPage(HWND page)
{
    static const FIELD k[] = {F(32785, L"施工管理値", 127, 施工管理値), F(32786, L"施工管理値予備", 127, 施工管理値予備)};
    return RunFields(page, k, std::size(k), 2, false);
}

bool CheckJyokyoPage(HWND page)
{
    static const FIELD k[] = {F(32787, L"状況説明予備", 127, 状況説明予備)};
    return RunFields(page, k, std::size(k), 3, false);
}

bool CheckSonotaPage(HWND page)
{
    // The page has no field for the orderer's explanation: the value read is kept.
    static const FIELD k[] = {F(32788, L"請負者説明文", 127, 請負者説明文), F(32790, L"写真情報予備", 127, 写真情報予備)};
    return RunFields(page, k, std::size(k), 4, false);
}

bool CheckSatueiKoshuPage(HWND page)
{
    static const FIELD k[] = {
        F(32770, L"写真タイトル", 127, 写真タイトル), F(32771, L"写真大分類", 8, 写真_大分類),
        F(32772, L"写真区分", 127, 写真区分),         F(32773, L"工種", 127, 工種),
        F(32774, L"種別", 127, 種別),                 F(32775, L"細別", 127, 細別),
        F(32776, L"工種区分予備", 127, 工種区分予備),
    };
    if (!RunFields(page, k, std::size(k), 0, true)) return false;
    PHOTO_SHEET_STATE &s = PhotoSheet();
    int e = s.edition;
    bool second = e == 7 || e == 8 || e == 9 || e == 12 || e == 20;
    // Reads the box of the mark set that ShowMarks displays for the edition group. Groups without
    // marks read the hidden 31012, which still has the loaded value.
    s.working.代表写真 = IsDlgButtonChecked(page, second ? 31016 : 31012) == BST_CHECKED ? 1 : 0;
    // These groups leave the second flag of the working record as it is.
    if (e == 11 || e == 40 || e == 41) return true;
    s.working.提出頻度写真 = IsDlgButtonChecked(page, 31014) == BST_CHECKED ? 1 : 0;
    return true;
}

bool CheckSatueiSekouPage(HWND page)
{
    PHOTO_SHEET_STATE &s = PhotoSheet();
    StoreSheetDate(page, s.working.撮影年月日);
    int e = s.edition;
    // Only the wording of the messages depends on the edition group; the control and the record
    // field are the same.
    const wchar_t *explain = (e == 8 || e == 11 || e == 20 || e == 40 || e == 41) ? L"受注者説明文" : L"請負者説明文";
    return CheckPhotoInfoField(page, 32783, L"撮影箇所", 127, s.working.撮影箇所, 256, 1, true) &&
           CheckPhotoInfoField(page, 32785, L"施工管理値", 127, s.working.施工管理値, 256, 1, true) &&
           CheckPhotoInfoField(page, 32788, explain, 127, s.working.請負者説明文, 256, 1, true);
}

namespace {

struct TAG_FIELD {
    int id;
    int tag;                 // index of the tag name
    const wchar_t *label31;  // null: not read for plan flag 31
    // Takes the whole sheet state, because the two memos lie outside the PHOTO_INF record.
    wchar_t *(*field)(PHOTO_SHEET_STATE &);
};
#define T(id, tag, label31, expr) {id, tag, label31, [](PHOTO_SHEET_STATE &s) -> wchar_t * { return expr; }}
// The tag page reuses the classification fields of the record for its first five tags; tags 5 and
// 6 are the memos.
const TAG_FIELD kTagFields[] = {
    T(15023, 0, L"工事種目", s.working.写真_大分類), T(15024, 1, L"施工状況", s.working.写真区分),
    T(15025, 2, L"詳細", s.working.工種),           T(15026, 3, nullptr, s.working.種別),
    T(15027, 4, nullptr, s.working.細別),           T(15021, 5, L"メモ１", s.szWorkingMemo[0]),
    T(15022, 6, L"メモ２", s.szWorkingMemo[1]),
};
#undef T

} // namespace

bool CheckTagPage(HWND page)
{
    PHOTO_SHEET_STATE &s = PhotoSheet();
    wchar_t msg[1024];
    // Plan flag 31 tests the length alone: no substitution is made and the control is not
    // rewritten.
    if (g.bks.nPlanFlag == 31) {
        for (const TAG_FIELD &f : kTagFields) {
            if (!f.label31) continue;
            wchar_t text[512] = {};
            GetDlgItemTextW(page, f.id, text, 512);
            if (CountFullWidthChars(text) >= 128) {
                swprintf(msg, std::size(msg), L"%lsにフォルダとして使用できない文字が指定されているか、登録されている情報が長すぎます。",
                         f.label31);
                Warn(page, msg);
                FocusSheetField(page, 0, f.id);
                return false;
            }
            Store(f.field(s), 256, text);
        }
        return true;
    }
    for (const TAG_FIELD &f : kTagFields) {
        // An item the page has no field for (the plan-28 page shows no 種別 and 細別) keeps
        // the value the photo's file holds: saving the page does not empty it.
        if (!GetDlgItem(page, f.id)) continue;
        wchar_t text[512] = {};
        GetDlgItemTextW(page, f.id, text, 512);
        const wchar_t *name = s.tags.szTagName[f.tag];
        if (f.tag > 0) {
            int len = CountFullWidthChars(text);
            if (len > 127) {
                swprintf(msg, std::size(msg), L"%lsへの入力文字数が長すぎます。(全角で%d文字)", name, len);
                Warn(page, msg);
                FocusSheetField(page, 0, f.id);
                return false;
            }
        }
        wchar_t out[2560] = {};
        // The size given is 255, although `out` is larger, so that an accepted result fits the
        // 256-unit field and Store does not cut it.
        int r = text[0] ? strcnv(text, out, 255, 0) : 0;
        if (r == -1) {
            swprintf(msg, std::size(msg), L"%lsへの入力文字数が長すぎます。", name);
            Warn(page, msg);
            return false;
        }
        if (r == 1) {
            swprintf(msg, std::size(msg), L"%lsに%lsは入力できません。", name, out);
            Warn(page, msg);
            return false;
        }
        SetDlgItemTextW(page, f.id, out);
        Store(f.field(s), 256, out);
    }
    return true;
}

bool CheckTagFolderNames(HWND page)
{
    PHOTO_SHEET_STATE &s = PhotoSheet();
    struct {
        wchar_t *value;
        const wchar_t *msg;
        int id;
    } k[] = {
        {s.working.写真_大分類, L"工事種目ににフォルダとして使用できない文字が指定されているか、登録されている情報が長すぎます。", 15023},
        {s.working.写真区分, L"施工状況にフォルダとして使用できない文字が指定されているか、登録されている情報が長すぎます。", 15024},
        {s.working.工種, L"詳細にフォルダとして使用できない文字が指定されているか、登録されている情報が長すぎます。", 15025},
    };
    for (auto &f : k) {
        // An empty value passes both tests. IsNotBlankText may also change the stored value,
        // turning leading U+3000 into plain spaces.
        if (HasNoFolderNameChars(f.value) && IsNotBlankText(f.value)) continue;
        Warn(page, f.msg);
        FocusSheetField(page, 0, f.id);
        return false;
    }
    return true;
}

bool HasNoFolderNameChars(const wchar_t *text)
{
    for (const wchar_t *p = text; *p; ++p) {
        if (*p >= 0xD800 && *p <= 0xDBFF) {
            // Skips the second half of the pair, but does not step over the terminator when a high
            // surrogate ends the text.
            if (p[1]) ++p;
            continue;
        }
        if (IsFolderChar(*p)) return false;
    }
    return true;
}

bool IsNotBlankText(wchar_t *text)
{
    if (!text[0]) return true;
    for (wchar_t *p = text; *p; ++p) {
        if (*p == 0x3000) *p = L' ';
        // Stops at the first other character, so full-width spaces further on are kept: U+3000, A,
        // U+3000 becomes space, A, U+3000.
        if (*p != L' ') return true;
    }
    return false;
}

bool FindDividerNameChar(wchar_t *text)
{
    for (wchar_t *p = text; *p; ++p) {
        if (*p >= 0xD800 && *p <= 0xDBFF) {
            if (p[1]) ++p;
            continue;
        }
        if (IsFolderChar(*p) || *p == L',') {
            // The caller's text is lost here and serves as the refused character for its message.
            // A character was found, so there is room for it and the zero.
            text[0] = *p;
            text[1] = 0;
            return false;
        }
    }
    return true;
}
