// The per-photo writer of the 2016 editions: the same rows as the general writer, with the
// classification checks of those editions and none of the other editions' rules.
#include "construction/photodb/pdb_internal.h"
#include "shared/caldrix/records_util.h"
#include <cwchar>

namespace {

// Writes the rows of one photo for the 2016 editions inside one RunPhotoTransaction, sharing the
// file, mark and temporary row functions with the general writer. W2016 carries the photo's error
// context, and its checks add error rows while the texts are stored all the same. The
// classification row is handled step by step because its checks depend on one another, and it
// follows the drawing rows whose count it stores. The three text tables then go through ItemRow,
// driven by lists of ITEM_2016.
struct ITEM_2016 {
    const wchar_t *column;
    size_t offset;
    const wchar_t *format;   // character-check message, null for none
};
#define ITEM16(col, member, fmt) {col, offsetof(PHOTO_INF, member), fmt}

const wchar_t *Text(const PHOTO_INF &inf, const ITEM_2016 &it)
{
    return reinterpret_cast<const wchar_t *>(reinterpret_cast<const uint8_t *>(&inf) + it.offset);
}

// The null message on 撮影年月日 does double duty: it turns the character check off, and ItemRow takes
// it as the sign of a required field.
constexpr ITEM_2016 kShooting[] = {
    ITEM16(L"撮影箇所", 撮影箇所, L"撮影箇所に禁則文字'%s'が使用されています。"),
    ITEM16(L"撮影年月日", 撮影年月日, nullptr),
    ITEM16(L"フィルム番号", フィルム番号, L"フィルム番号に禁則文字'%s'が使用されています。"),
    ITEM16(L"コマ番号", コマ番号, L"コマ番号に禁則文字'%s'が使用されています。"),
    ITEM16(L"撮影情報予備", 撮影情報予備, L"撮影情報予備に禁則文字'%s'が使用されています。"),
};
constexpr ITEM_2016 kValues[] = {
    ITEM16(L"施工管理値", 施工管理値, L"施工管理値に禁則文字'%s'が使用されています。"),
    ITEM16(L"施工管理値予備", 施工管理値予備, L"施工管理値予備に禁則文字'%s'が使用されています。"),
};
constexpr ITEM_2016 kOthers[] = {
    ITEM16(L"状況説明予備", 状況説明予備, L"状況説明予備に禁則文字'%s'が使用されています。"),
    ITEM16(L"請負者説明文", 請負者説明文, L"受注者説明文に禁則文字'%s'が使用されています。"),
    ITEM16(L"発注者説明文", 発注者説明文, L"発注者説明文に禁則文字'%s'が使用されています。"),
    ITEM16(L"写真情報予備", 写真情報予備, L"写真情報予備に禁則文字'%s'が使用されています。"),
};

// Built for each photo within its transaction; it holds the caller's pointers and must not outlive
// them.
struct W2016 {
    PDB_ERROR_CTX err;
    const wchar_t *photo;
    void Row(const std::wstring &m) const { AddPdbErrorRow(err, photo, m); }
    // True when characters were found or could not be checked (row added).
    bool Chars(const wchar_t *format, const wchar_t *text) const
    {
        std::wstring found;
        // A null format ends the test before the text is looked at and counts as nothing found.
        return format && AddCharCheckRow(err, photo, format, FindProhibitedChars(text, 0, found), found);
    }
    void Master(int type, const wchar_t *text) const
    {
        wchar_t msg[512] = {};
        // A result other than 1 adds a row only if MasterCheck also left a message, which is why
        // `msg` starts out empty.
        if (MasterCheck(type, text, msg, nullptr) != 1 && msg[0]) Row(msg);
    }
};

template <size_t N>
void ItemRow(const W2016 &w, JETDAO::CDaoRecordset *rs, const ITEM_2016 (&items)[N], const PHOTO_INF &inf,
             const std::wstring &serial, bool serialCheck)
{
    rs->AddNew();
    bool any = false;
    for (const ITEM_2016 &it : items) {
        const wchar_t *t = Text(inf, it);
        if (!*t) {
            // The wording is fixed to the shooting date, so another item with a null format would
            // be reported under that name.
            if (!it.format) w.Row(L"「撮影年月日」は必須入力項目です");
            continue;
        }
        rs->SetFieldValue(it.column, t);
        any = true;
        // The result is ignored on purpose of storage: the text is already set and stays in the
        // row whatever is found.
        w.Chars(it.format, t);
    }
    if (!any) {
        rs->CancelUpdate();
        return;
    }
    if (serialCheck) w.Chars(L"シリアル番号に禁則文字'%s'が使用されています。", serial.c_str());
    rs->SetFieldValue(L"シリアル番号", serial.c_str());
    rs->Update();
}

} // namespace

bool WritePhotoRecords2016(const wchar_t *pszPhotoFolder, const wchar_t *pszPhotoName, const wchar_t *pszInfPath,
                           JETDAO::CDaoDatabase *pDb, PHOTO_INF *pInf, uint32_t nSerial, int nPlanFlag,
                           const wchar_t *pszAlbumName, bool bRebuild, const wchar_t *pszBksLabel)
{
    std::wstring serial = SerialText(nSerial);
    return RunPhotoTransaction(pDb, [&](const PDB_PHOTO_SETS &sets) {
        W2016 w{{sets.pErrors, pszAlbumName, pszPhotoFolder, pszBksLabel}, pszPhotoName};
        const PHOTO_INF &inf = *pInf;
        WritePhotoFileRow(sets, w.err, pszPhotoFolder, pszPhotoName, pInf, serial, nPlanFlag, pszAlbumName);
        int drawings = WriteDrawingRows(pszInfPath, pszPhotoFolder, pszPhotoName, pszAlbumName, nPlanFlag,
                                        pszBksLabel, serial.c_str(), sets, PdbWriterKind::Edition2016);

        JETDAO::CDaoRecordset *rs = sets.pClasses;
        rs->AddNew();
        bool kouji = wcscmp(inf.写真_大分類, L"工事") == 0;
        // The master lookup runs only on a text that passed the character check, so one bad text
        // does not give two rows.
        if (*inf.写真_大分類 && !w.Chars(L"写真-大分類に禁則文字'%s'が使用されています。", inf.写真_大分類))
            w.Master(20, inf.写真_大分類);
        // Chars stands before the other conditions so that it runs for each given 写真区分; only the
        // lookup is limited to 工事 photos with a nonzero 提出頻度写真.
        if (*inf.写真区分 && !w.Chars(L"写真区分に禁則文字'%s'が使用されています。", inf.写真区分) && kouji &&
            inf.提出頻度写真 != 0)
            w.Master(24, inf.写真区分);
        if (*inf.工種) w.Chars(L"工種に禁則文字'%s'が使用されています。", inf.工種);
        if (*inf.種別) w.Chars(L"種別に禁則文字'%s'が使用されています。", inf.種別);
        if (*inf.細別) w.Chars(L"細別に禁則文字'%s'が使用されています。", inf.細別);
        // For a 工事 photo of 品質管理写真 with no 工種, a 提出頻度写真 of 1 gives the first row below, while 0 or
        // 48 gives none. Other values of 写真区分 pass without a row.
        if (kouji && inf.提出頻度写真 != 0 && inf.提出頻度写真 != 48 && !*inf.工種) {
            if (wcscmp(inf.写真区分, L"品質管理写真") == 0)
                w.Row(L"「写真区分」に『品質管理写真』を選択した時は、工種の入力は必須です。");
            else if (wcscmp(inf.写真区分, L"出来形管理写真") == 0)
                w.Row(L"「写真区分」に『出来形管理写真』を選択した時は、工種の入力は必須です。");
        }
        if (*inf.写真タイトル) w.Chars(L"写真タイトルに禁則文字'%s'が使用されています。", inf.写真タイトル);
        if (*inf.工種区分予備) w.Chars(L"工種区分予備に禁則文字'%s'が使用されています。", inf.工種区分予備);
        // Same columns and order as kClassItems of the general writer. Texts reported above are
        // stored unchanged.
        const wchar_t *classes[][2] = {{L"写真-大分類", inf.写真_大分類}, {L"写真区分", inf.写真区分},
                                       {L"工種", inf.工種},               {L"種別", inf.種別},
                                       {L"細別", inf.細別},               {L"写真タイトル", inf.写真タイトル},
                                       {L"工種区分予備", inf.工種区分予備}};
        bool any = false;
        for (auto &c : classes)
            if (*c[1]) {
                rs->SetFieldValue(c[0], c[1]);
                any = true;
            }
        // The serial and the count are checked only when the row is kept, so a photo without
        // classification texts gets no error rows about them.
        if (any) {
            std::wstring count = std::to_wstring(drawings);
            w.Chars(L"シリアル番号に禁則文字'%s'が使用されています。", serial.c_str());
            w.Chars(L"付加情報に禁則文字'%s'が使用されています。", count.c_str());
            rs->SetFieldValue(L"シリアル番号", serial.c_str());
            rs->SetFieldValue(L"付加情報", count.c_str());
            rs->Update();
        } else {
            rs->CancelUpdate();
        }
        // When both are missing, one joint row replaces the two single ones.
        if (!*inf.写真_大分類 && !*inf.写真タイトル) {
            w.Row(L"「写真-大分類」「写真タイトル」は必須入力項目です");
        } else {
            if (!*inf.写真_大分類) w.Row(L"「写真-大分類」は必須入力項目です");
            if (!*inf.写真タイトル) w.Row(L"「写真タイトル」は必須入力項目です");
        }
        ItemRow(w, sets.pShooting, kShooting, inf, serial, false);
        // Of the three text tables only this one has its serial checked, and only if one of its
        // texts is given.
        ItemRow(w, sets.pValues, kValues, inf, serial, true);
        ItemRow(w, sets.pOthers, kOthers, inf, serial, false);
        WriteMarkRow(sets.pMarks, inf, serial);
        // A rebuild adds no temporary row, as in the general writer.
        if (!bRebuild) WriteTempRow(pDb, inf, serial, pszPhotoFolder, pszPhotoName, pszInfPath, pszAlbumName);
    });
}
