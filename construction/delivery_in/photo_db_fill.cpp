// Import preview: the delivered PHOTO.XML into the seven photo tables of "G_PHOTO.mdb".
#include "construction/delivery_in/delivery_import.h"
#include "construction/delivery_in/import_text.h"
#include "construction/delivery_in/index_rules.h"
#include "construction/records/fileutil_paths.h"
#include "platform/Brisova/brisova.h"
#include <windows.h>
#include <memory>

using namespace delivery_in;

namespace {

// Empties the seven tables named here and refills them from the delivered photo list, one photo
// entry at a time. FillPhotoDbFromDelivery opens the database and a recordset per table, cuts the
// text into entry blocks and hands each accepted block to AddPhotoRows inside a transaction.
// AddPhotoRows writes the photo row, lets AddDrawingRows add and count the drawing rows, and then
// fills the remaining tables, leaving out rows with nothing to store. A FillRun goes through the
// whole fill and carries the Japanese names met so far, so that clashes are found across entries.
constexpr const wchar_t *kTables[] = {L"写真ファイル情報", L"付加情報", L"撮影工種区分", L"撮影情報",
                                      L"施工管理値", L"その他", L"代表写真"};
// Indexes into kTables and into the recordset array opened from it, so the two lists must keep the
// same order.
enum TableIndex { tPhoto, tExtra, tKind, tShot, tManage, tOther, tRepresent };

// Plan flags whose drawings keep their Japanese names even when they clash.
constexpr int kDrawingNamesKept[] = {16, 17, 25, 26, 27, 80, 81, 301, 302, 303, 304, 305, 306,
                                     511, 521, 531, 561, 571, 581};

// Limits in characters for cutting a value before it is stored, looked up by element name. A tag
// without an entry of its own gets 255, so a photo title is cut at 255 and a photo file name at
// 81.
size_t CapacityOf(const wchar_t *tag)
{
    struct Cap {
        const wchar_t *tag;
        size_t chars;
    };
    static constexpr Cap caps[] = {{L"シリアル番号", 15}, {L"撮影年月日", 11}, {L"メディア番号", 9},
                                   {L"フィルム番号", 9}, {L"コマ番号", 9},     {L"写真-大分類", 17},
                                   {L"写真ファイル名", 81}, {L"参考図ファイル名", 81}};
    for (const Cap &c : caps)
        if (wcscmp(c.tag, tag) == 0) return c.chars;
    return 255;
}

// The photo database holds plain text, as the fill from the albums leaves it and as the
// delivery writer expects it before escaping: the delivery's entities are decoded first.
bool Value(const std::wstring &text, const wchar_t *tag, std::wstring &value)
{
    // The limit of 1 asks for the first occurrence. When the element is absent, value keeps what
    // it held, so callers either start from an empty string or test the result.
    std::vector<std::wstring> v = IndexTagValues(text, tag, 1);
    if (v.empty()) return false;
    // Decoding comes before the cut, so an entity counts as the character it stands for and cannot
    // be split by the limit.
    value = DecodeIndexValue(v[0]).substr(0, CapacityOf(tag));
    return true;
}

// State of one fill, shared by photo and drawing rows: a name taken by a photo also clashes with a
// later drawing, and the numbers of renamed files run on across both.
struct FillRun {
    int edition;
    int planFlag;
    std::wstring nameKeys;  // "/stem/" of every Japanese name met so far
    int renames = 0;
};

// A name with an extension loses it and gets a slash at both ends: 現場.JPG gives /現場/, which
// clashes with 現場.TIF but not with 現場2.JPG. A slash cannot occur in a Windows file name, so it can
// separate the keys.
std::wstring NameKey(const std::wstring &name)
{
    size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? L"/" + name : L"/" + name.substr(0, dot) + L"/";
}

// A Japanese name whose stem was already used gets "_変更名n" before its own extension.
std::wstring UniqueJapaneseName(FillRun &run, const std::wstring &name, bool rename)
{
    // For two photos named 現場.JPG, the first adds /現場/ and keeps its name; the second finds that
    // key and becomes 現場_変更名1.JPG. The counter belongs to the run, so the next clash gets 2 even
    // for another stem.
    std::wstring key = NameKey(name), result = name;
    if (rename && run.nameKeys.find(key) != std::wstring::npos) {
        size_t dot = name.rfind(L'.');
        std::wstring stem = dot == std::wstring::npos ? name : name.substr(0, dot);
        std::wstring ext = dot == std::wstring::npos ? std::wstring() : name.substr(dot);
        result = stem + L"_変更名" + std::to_wstring(++run.renames) + ext;
        key = NameKey(result);
    }
    // The key is recorded even when rename is false, so a drawing that keeps its name can still
    // make a later photo with the same stem change.
    run.nameKeys += key;
    return result;
}

// Needs AddNew on the recordset before the first Set. The flag any remembers whether a nonempty
// value was set, and the table loop of AddPhotoRows uses it to drop rows without content.
struct RowBuilder {
    JETDAO::CDaoRecordset &rs;
    bool any = false;
    void Set(const wchar_t *column, const std::wstring &v)
    {
        rs.SetFieldValue(column, v.c_str());
        any = any || !v.empty();
    }
    // Sets the column from the block's element when the block has it.
    void From(const std::wstring &block, const wchar_t *column, const wchar_t *tag, bool firstChar = false)
    {
        std::wstring v;
        if (Value(block, tag, v)) Set(column, firstChar ? v.substr(0, 1) : v);
    }
};

// Adds the drawing rows of one photo and hands their number back in drawings. The edition 2 branch
// counts up from the zero the caller passes in; the other branch assigns the total.
void AddDrawingRows(FillRun &run, JETDAO::CDaoRecordset &rs, const std::wstring &block, const std::wstring &serial,
                    int &drawings)
{
    // Edition 2 names up to three drawings in numbered elements of the entry itself, with one
    // reserve text copied to each row. The id is the number in the element name: with 参考図1 and
    // 参考図3 present the ids are 1 and 3, while drawings becomes 2.
    if (run.edition == 2) {
        std::wstring reserve;
        Value(block, L"付加情報予備", reserve);
        const wchar_t *tags[] = {L"参考図1", L"参考図2", L"参考図3"};
        for (int i = 0; i < 3; ++i) {
            std::wstring name;
            if (!Value(block, tags[i], name)) continue;
            rs.AddNew();
            rs.SetFieldValue(L"シリアル番号", serial.c_str());
            rs.SetFieldValue(L"id", std::to_wstring(i + 1).c_str());
            // Value applied the default limit of 255 to the numbered tags, so the 81 characters of
            // a drawing file name have to be enforced here.
            rs.SetFieldValue(L"参考図ファイル名", name.substr(0, 81).c_str());
            if (!reserve.empty()) rs.SetFieldValue(L"付加情報予備", reserve.c_str());
            rs.Update();
            ++drawings;
        }
        return;
    }
    // Flag 16 is in the kept list, so rename is false and a clashing name stays; flag 11 is not,
    // so the drawing is renamed.
    bool rename = !PlanSet(Only(kDrawingNamesKept)).Holds(run.planFlag);
    int id = 0;
    // Each 付加情報 element, up to 256, becomes a row even when some of its fields are absent. The ids
    // run from 1 without gaps, so the last id is also the count.
    for (const std::wstring &extra : IndexTagValues(block, L"付加情報", 256)) {
        rs.AddNew();
        std::wstring v;
        if (Value(extra, L"参考図ファイル名", v)) rs.SetFieldValue(L"参考図ファイル名", v.c_str());
        if (Value(extra, L"参考図ファイル日本語名", v))
            rs.SetFieldValue(L"参考図ファイル日本語名", UniqueJapaneseName(run, v, rename).c_str());
        if (Value(extra, L"参考図タイトル", v)) rs.SetFieldValue(L"参考図タイトル", v.c_str());
        if (Value(extra, L"付加情報予備", v) && !v.empty()) rs.SetFieldValue(L"付加情報予備", v.c_str());
        rs.SetFieldValue(L"id", std::to_wstring(++id).c_str());
        rs.SetFieldValue(L"シリアル番号", serial.c_str());
        rs.Update();
    }
    drawings = id;
}

// Spreads one photo entry over rows linked by the serial number. The recordsets must come in
// TableIndex order.
void AddPhotoRows(FillRun &run, JETDAO::CDaoRecordset *const *rs, const std::wstring &block, const std::wstring &serial,
                  const std::wstring &media)
{
    const bool first = run.edition == 2;
    {
        RowBuilder r{*rs[tPhoto]};
        rs[tPhoto]->AddNew();
        r.Set(L"シリアル番号", serial);
        r.From(block, L"写真ファイル名", L"写真ファイル名");
        std::wstring japanese;
        // Photo names take part in the clash check whatever the plan flag is, unlike drawing
        // names. They are registered before the drawings of the same entry, so on a shared stem it
        // is the drawing that changes.
        if (Value(block, L"写真ファイル日本語名", japanese))
            r.Set(L"写真ファイル日本語名", UniqueJapaneseName(run, japanese, true));
        r.Set(L"メディア番号", media);
        if (first) r.From(block, L"写真整理フラグ", L"写真整理フラグ", true);
        r.From(block, L"写真ファイル情報予備", L"写真ファイル情報予備");
        rs[tPhoto]->Update();
    }
    // The drawing rows must come before the table loop, which stores their count in the 撮影工種区分
    // row.
    int drawings = 0;
    AddDrawingRows(run, *rs[tExtra], block, serial, drawings);

    // One target table with its pairs of column and element. A null element marks a column that
    // the edition at hand does not fill.
    struct Row {
        TableIndex table;
        std::vector<std::pair<const wchar_t *, const wchar_t *>> columns;  // column, element
    };
    const Row rows[] = {
        {tKind,
         {{L"写真-大分類", L"写真-大分類"}, {L"写真区分", L"写真区分"}, {L"工種", L"工種"}, {L"種別", L"種別"},
          {L"細別", L"細別"}, {L"写真タイトル", L"写真タイトル"},
          {L"工種区分予備", first ? L"工種区分予備1" : L"工種区分予備"}}},
        {tShot, {{L"撮影箇所", L"撮影箇所"}, {L"撮影年月日", L"撮影年月日"}, {L"フィルム番号", first ? L"フィルム番号" : nullptr},
                 {L"コマ番号", first ? L"コマ番号" : nullptr}, {L"撮影情報予備", L"撮影情報予備"}}},
        {tManage, {{L"施工管理値", L"施工管理値"}, {L"施工管理値予備", L"施工管理値予備"}}},
        {tOther, {{L"状況説明予備", L"状況説明予備"}, {L"請負者説明文", L"請負者説明文"}, {L"発注者説明文", L"発注者説明文"},
                  {L"写真情報予備", first ? L"写真情報予備1" : L"写真情報予備"}}},
    };
    for (const Row &row : rows) {
        JETDAO::CDaoRecordset &t = *rs[row.table];
        RowBuilder r{t};
        t.AddNew();
        for (const auto &[column, element] : row.columns) {
            std::wstring v;
            if (!element || !Value(block, element, v)) continue;
            r.Set(column, wcscmp(element, L"撮影年月日") == 0 ? CompactShootingDate(v) : v);
        }
        // With absent or empty values alone, the row begun by AddNew is discarded and the photo
        // has no row in this table.
        if (!r.any) {
            t.CancelUpdate();
            continue;
        }
        // Serial number and drawing count bypass the RowBuilder and are set after the check,
        // because they would otherwise make an empty row look filled.
        t.SetFieldValue(L"シリアル番号", serial.c_str());
        if (row.table == tKind) t.SetFieldValue(L"付加情報", std::to_wstring(drawings).c_str());
        t.Update();
    }

    std::wstring represent, frequency;
    bool hasRepresent = Value(block, L"代表写真", represent), hasFrequency = Value(block, L"提出頻度写真", frequency);
    JETDAO::CDaoRecordset &t = *rs[tRepresent];
    t.AddNew();
    // Either element is enough for a row. With the frequency alone, 代表写真 is stored as an empty
    // text.
    if (!hasRepresent && !hasFrequency) {
        t.CancelUpdate();
        return;
    }
    if (hasFrequency) t.SetFieldValue(L"提出頻度写真", frequency.substr(0, 1).c_str());
    t.SetFieldValue(L"代表写真", represent.substr(0, 1).c_str());
    t.SetFieldValue(L"シリアル番号", serial.c_str());
    t.Update();
}

// Takes the position and names of the entry in work when the exception came; the position is 0
// when it came before the first entry.
void ReportDbError(JETDAO::CDaoException *e, int position, const std::wstring &name, const std::wstring &japanese)
{
    ShowImportMessage(L"エラー発生した写真情報：\n\nシリアル番号=" + std::to_wstring(position) + L"  \n写真ファイル名=" +
                      name + L" \n写真ファイル日本語名=" + japanese);
    // The bridge reports the error itself, in its own box.
    if (ImportMessagesRecorded()) ShowImportMessage(e->GetErrorText());
    else e->ReportError();
    // An exception caught by pointer is released through its own Delete, so its text has to be
    // shown first.
    e->Delete();
}

std::wstring MediaMessage(const std::wstring &path)
{
    return L"「" + path + L"」\n\n の内容が不正です。\n\n [メディア番号]は存在しません、処理を中止します。 ";
}

} // namespace

// Returns true when at least one entry was stored and nothing ended the fill early; a list without
// entries gives false.
bool FillPhotoDbFromDelivery(const wchar_t *photoXmlPath, int photoEdition, int planFlag)
{
    const std::wstring listPath = photoXmlPath ? photoXmlPath : L"";
    FillRun run{photoEdition, planFlag};
    bool result = false;
    // Position and names are declared outside the try block so that the handler can tell which
    // entry failed.
    int position = 0;
    std::wstring name, japanese;
    JETDAO::CDaoDatabase db;
    try {
        db.Open((TempFolder() + L"G_PHOTO.mdb").c_str(), FALSE, FALSE, L"");
        // The tables are emptied before the delivery is read, so rows of an earlier preview do not
        // outlive a delivery that cannot be read.
        for (const wchar_t *t : kTables) db.Execute((std::wstring(L"delete from ") + t).c_str(), JETDAO::dbFailOnError);
        // The recordsets are owned inside the try block and are therefore destroyed before
        // db.Close at the end of the function.
        std::vector<std::unique_ptr<JETDAO::CDaoRecordset>> owned;
        JETDAO::CDaoRecordset *rs[7];
        for (int i = 0; i < 7; ++i) {
            owned.push_back(std::make_unique<JETDAO::CDaoRecordset>(&db));
            owned.back()->Open(JETDAO::dbOpenDynaset, (std::wstring(L"select * from ") + kTables[i]).c_str());
            rs[i] = owned.back().get();
        }

        std::wstring text;
        const DeliveryCoding coding = CodingOfPlanFlag(planFlag);
        switch (ReadDeliveryText(listPath, coding, text)) {
        case DeliveryRead::Ok: break;
        case DeliveryRead::CannotOpen:
            // A preview without its photo list would look like a delivery without photos.
            ShowImportMessage(L"「" + listPath + L"」\n\n を開けません。処理を中止します。 ");
            return false;
        case DeliveryRead::BadBytes:
            ShowImportMessage(L"「" + listPath + L"」\n\n の文字コードが不正です。処理を中止します。 ");
            return false;
        }

        unsigned long previous = 0;
        const std::wstring open = L"<写真情報>", close = L"</写真情報>";
        size_t pos = 0;
        for (;;) {
            // Both tags are searched from the same position. With the opening tag at 100 and the
            // closing tag at 500, the block has 407 characters, tags included, and the search goes
            // on at 507. A closing tag ahead of the next opening one gives an empty block, which
            // fails the media number check.
            size_t s = text.find(open, pos), e = text.find(close, pos);
            if (s == std::wstring::npos || e == std::wstring::npos) {
                if (s != std::wstring::npos) {
                    ShowImportMessage(L"「" + listPath + L"」\n\n の内容が不正です。\n\n [写真情報]が途中で終わっています、処理を中止します。 ");
                    return false;
                }
                break;
            }
            std::wstring block = s < e ? text.substr(s, e + close.size() - s) : std::wstring();
            pos = e + close.size();
            ++position;
            name.clear();
            japanese.clear();

            std::wstring media, serial;
            // A missing media number ends the whole fill, not just this entry; entries committed
            // before it stay in the tables.
            if (!Value(block, L"メディア番号", media)) {
                ShowImportMessage(MediaMessage(listPath));
                return false;
            }
            if (!Value(block, L"シリアル番号", serial)) return false;
            Value(block, L"写真ファイル名", name);
            Value(block, L"写真ファイル日本語名", japanese);
            const unsigned long number = ParseSerialNumber(serial);
            // The number is compared with that of the entry stored just before: for 1, 1, 2 the
            // second entry is reported and skipped and the third is stored. Zero marks that there
            // is no previous number, so a zero is not treated as a duplicate.
            if (previous != 0 && previous == number) {
                ShowImportMessage(L"シリアル番号「" + std::to_wstring(number) + L"」は重複しましたので、重複した「" +
                                      std::to_wstring(position) + L"」番目の写真情報は取り込めません。 \n\nシリアル番号: " +
                                      std::to_wstring(number) + L" \n写真ファイル名: " + name +
                                      L" \n写真ファイル日本語名: " + japanese + L" \nメディア番号: " + media,
                                  MB_ICONEXCLAMATION);
                continue;
            }
            previous = number;
            // One transaction per photo makes its rows in the several tables permanent together.
            db.m_pWorkspace->BeginTrans();
            AddPhotoRows(run, rs, block, serial, media);
            db.m_pWorkspace->CommitTrans();
            result = true;
        }
    } catch (JETDAO::CDaoException *e) {
        ReportDbError(e, position, name, japanese);
        // A database error overrides the success noted for earlier entries.
        result = false;
    }
    db.Close();
    return result;
}
