/*
 * Turns the records of the photo query into photo entries of the XML file. Each record's values
 * become text in a row, and one of two writers, for the older or the current layout, appends that
 * row to the caller's string. Both share the helpers for file information, classification and
 * drawings and differ in what follows. The reader leaves the row's drawings empty, so they have to
 * be added before the row is written.
 */
#include "construction/delivery_out/photoxml/photo_xml_rows.h"
#include "construction/delivery_out/editions/delivery_texts.h"
#include "shared/editions/editions.h"
#include "platform/Brisova/brisova.h"
#include <cwchar>
#include <cwctype>

namespace {

// Null and unlisted types become an empty text, which the writers treat as not given.
std::wstring VariantText(const JETDAO::CDaoVariant &v)
{
    wchar_t buf[64];
    switch (v.vt) {
    // A null BSTR is a valid empty string. The stored length is used, so the text is not cut at an
    // embedded null character.
    case VT_BSTR: return v.bstrVal ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : std::wstring();
    case VT_I4: return std::to_wstring(v.lVal);
    case VT_I8: return std::to_wstring(v.llVal);
    case VT_I2: return std::to_wstring(v.iVal);
    // Fifteen digits keep a large whole number plain: 1234567 stays as it is, where %g alone would
    // give 1.23457e+06.
    case VT_R8: swprintf(buf, 64, L"%.15g", v.dblVal); return buf;
    case VT_R4: swprintf(buf, 64, L"%g", double(v.fltVal)); return buf;
    default: return {};
    }
}

// The columns ReadPhotoXmlRow takes, in the order of kPhotoXmlSelectSql.
enum PhotoXmlColumn {
    // The values are the positions in the query below. A column inserted in only one of the two
    // lists would shift every later field into the wrong element without an error.
    kColSerial, kColFile, kColJapaneseName, kColMedia, kColFileSpare, kColMajor, kColKind, kColWork, kColType,
    kColDetail, kColTitle, kColKindSpare, kColPlace, kColDate, kColShootSpare, kColControl, kColControlSpare,
    kColSituationSpare, kColExplanation, kColInfoSpare, kColRepresentative, kColSubmitted
};

} // namespace

// The major class is quoted because its name contains a hyphen, which would otherwise be read as a
// minus.
const wchar_t *const kPhotoXmlSelectSql =
    L"SELECT シリアル番号, 写真ファイル名, 写真ファイル日本語名, メディア番号, 写真ファイル情報予備, \"写真-大分類\", "
    L"写真区分, 工種, 種別, 細別, 写真タイトル, 工種区分予備, 撮影箇所, 撮影年月日, 撮影情報予備, 施工管理値, "
    L"施工管理値予備, 状況説明予備, 請負者説明文, 写真情報予備, 代表写真, 提出頻度写真 FROM q_XmlCreate";

std::wstring PhotoXmlFieldText(const JETDAO::CDaoRecordset &rs, const wchar_t *name)
{
    return VariantText(rs.GetFieldValue(name));
}

PhotoXmlRow ReadPhotoXmlRow(const JETDAO::CDaoRecordset &rs)
{
    // By position: the columns are named once in the query, not looked up per row.
    auto text = [&rs](PhotoXmlColumn c) { return VariantText(rs.GetFieldValue(int(c))); };
    PhotoXmlRow r;
    std::wstring serial = text(kColSerial);
    // Going through a number removes leading zeros and trailing text: "007" becomes "7". An empty
    // serial number, like one that does not start with a number, becomes "0".
    r.serial = serial.empty() ? L"0" : std::to_wstring(wcstol(serial.c_str(), nullptr, 10));
    r.file = text(kColFile);
    r.japaneseName = text(kColJapaneseName);
    std::wstring media = text(kColMedia);
    // Whether a medium is given is kept apart from its number, because 0 is a number that can be
    // stored.
    r.hasMedia = !media.empty();
    r.media = r.hasMedia ? wcstol(media.c_str(), nullptr, 10) : 0;
    r.fileSpare = text(kColFileSpare);
    r.major = text(kColMajor);
    r.kind = text(kColKind);
    r.work = text(kColWork);
    r.type = text(kColType);
    r.detail = text(kColDetail);
    r.title = text(kColTitle);
    r.kindSpare = text(kColKindSpare);
    r.place = text(kColPlace);
    r.date = text(kColDate);
    r.shootSpare = text(kColShootSpare);
    r.control = text(kColControl);
    r.controlSpare = text(kColControlSpare);
    r.situationSpare = text(kColSituationSpare);
    r.explanation = text(kColExplanation);
    r.infoSpare = text(kColInfoSpare);
    r.representative = text(kColRepresentative);
    r.submitted = text(kColSubmitted);
    return r;
}

// A TIFF is "image/tiff" whatever the letter case of its extension and whether it is a photo
// or a drawing: labelling it "image/jpeg" would name the wrong format.
const wchar_t *DeliveryImageMime(const std::wstring &fileName)
{
    // Only what follows the last dot decides. A name without a dot, and any extension other than
    // the two for TIFF, gets the JPEG type.
    size_t dot = fileName.rfind(L'.');
    std::wstring ext = dot == std::wstring::npos ? std::wstring() : fileName.substr(dot + 1);
    for (wchar_t &c : ext) c = wchar_t(std::towupper(c));
    return (ext == L"TIF" || ext == L"TIFF") ? L"image/tiff" : L"image/jpeg";
}

namespace {

// Every bit of the trait must be present, so a combination of traits can be asked for as well.
bool Has(const PhotoRowLayout &layout, uint32_t trait) { return (layout.edition.traits & trait) == trait; }

void AddFileInfo(std::wstring &out, const PhotoRowLayout &layout, const PhotoXmlRow &row, bool older)
{
    const bool jhModern = Has(layout, kTraitJhModern);
    AddDeliveryLine(out, L"<写真ファイル情報>");
    AddDeliveryElement(out, L"シリアル番号", row.serial);
    AddDeliveryElement(out, L"写真ファイル名", row.file);
    if (layout.japaneseNames) AddDeliveryElementIfSet(out, L"写真ファイル日本語名", row.japaneseName);
    // A photo without a medium gets an empty element. Adding the offset regardless would write it
    // as 0 + 1 = 1 and place it on the first medium.
    AddDeliveryElement(out, L"メディア番号", row.hasMedia ? std::to_wstring(row.media + layout.mediaOffset) : std::wstring());
    if (older) {
        // The type is left empty for an empty name, since DeliveryImageMime would answer
        // image/jpeg for it.
        if (!jhModern) AddDeliveryElement(out, L"写真MIME", row.file.empty() ? L"" : DeliveryImageMime(row.file));
        AddDeliveryElementIfSet(out, L"写真ファイル情報予備", EscapeDeliveryText(row.fileSpare));
    }
    AddDeliveryLine(out, L"</写真ファイル情報>");
}

void AddClassification(std::wstring &out, const PhotoRowLayout &layout, const PhotoXmlRow &row, bool older)
{
    AddDeliveryLine(out, L"<撮影工種区分>");
    AddDeliveryElement(out, L"写真-大分類", EscapeDeliveryText(row.major));
    // The older layout of editions with this trait keeps the element even when it is empty; in the
    // other cases an empty value drops it.
    if (older && row.kind.empty() && Has(layout, kTraitJhModern)) AddDeliveryElement(out, L"写真区分", L"");
    else AddDeliveryElementIfSet(out, L"写真区分", EscapeDeliveryText(row.kind));
    AddDeliveryElementIfSet(out, L"工種", EscapeDeliveryText(row.work));
    AddDeliveryElementIfSet(out, L"種別", EscapeDeliveryText(row.type));
    AddDeliveryElementIfSet(out, L"細別", EscapeDeliveryText(row.detail));
    AddDeliveryElement(out, L"写真タイトル", EscapeDeliveryText(row.title));
    AddDeliveryElementIfSet(out, L"工種区分予備", EscapeDeliveryText(row.kindSpare));
    AddDeliveryLine(out, L"</撮影工種区分>");
}

void AddDrawings(std::wstring &out, const PhotoRowLayout &layout, const PhotoXmlRow &row, bool older)
{
    // The same condition governs the photo's own type above, so an entry has both types or
    // neither.
    const bool mime = older && !Has(layout, kTraitJhModern);
    for (const PhotoXmlDrawing &d : row.drawings) {
        // A drawing with nothing filled in would only produce an empty block, so it is skipped.
        // One filled item is enough to keep it.
        if (d.file.empty() && d.japaneseName.empty() && d.title.empty() && d.spare.empty()) continue;
        AddDeliveryLine(out, L"<付加情報>");
        AddDeliveryElement(out, L"参考図ファイル名", d.file);
        if (layout.japaneseNames) AddDeliveryElementIfSet(out, L"参考図ファイル日本語名", d.japaneseName);
        AddDeliveryElement(out, L"参考図タイトル", EscapeDeliveryText(d.title));
        if (mime) AddDeliveryElement(out, L"参考図MIME", d.file.empty() ? L"" : DeliveryImageMime(d.file));
        AddDeliveryElementIfSet(out, L"付加情報予備", EscapeDeliveryText(d.spare));
        AddDeliveryLine(out, L"</付加情報>");
    }
}

}  // namespace

// In this layout the shooting, control value and other blocks appear only if something in them is
// set. The elements are appended in a fixed order, which is the order in the file.
void AddOlderPhotoRow(std::wstring &out, const PhotoRowLayout &layout, const PhotoXmlRow &row)
{
    const bool jhModern = Has(layout, kTraitJhModern);
    AddDeliveryLine(out, L"<写真情報>");
    AddFileInfo(out, layout, row, true);
    AddClassification(out, layout, row, true);
    AddDrawings(out, layout, row, true);
    const std::wstring date = DeliveryDateText(row.date);
    // The converted date is tested, not the stored one, so a date that gives no text does not open
    // an empty block.
    if (!row.place.empty() || !date.empty() || !row.shootSpare.empty()) {
        AddDeliveryLine(out, L"<撮影情報>");
        AddDeliveryElementIfSet(out, L"撮影箇所", EscapeDeliveryText(row.place));
        AddDeliveryElementIfSet(out, L"撮影年月日", date);
        AddDeliveryElementIfSet(out, L"撮影情報予備", EscapeDeliveryText(row.shootSpare));
        AddDeliveryLine(out, L"</撮影情報>");
    }
    if (!row.control.empty() || !row.controlSpare.empty()) {
        AddDeliveryLine(out, L"<施工管理値情報>");
        // The block may be open for the spare text alone. The value's element is then written
        // empty, except in editions with the trait, which drop it.
        if (!row.control.empty() || !jhModern) AddDeliveryElement(out, L"施工管理値", EscapeDeliveryText(row.control));
        AddDeliveryElementIfSet(out, L"施工管理値予備", EscapeDeliveryText(row.controlSpare));
        AddDeliveryLine(out, L"</施工管理値情報>");
    }
    AddDeliveryElementIfSet(out, L"状況説明予備", EscapeDeliveryText(row.situationSpare));
    if (!row.explanation.empty() || !row.infoSpare.empty()) {
        AddDeliveryLine(out, L"<その他>");
        // Only the tag depends on the edition; the text comes from the same column.
        AddDeliveryElementIfSet(out, jhModern ? L"受注者説明文" : L"請負者説明文", EscapeDeliveryText(row.explanation));
        AddDeliveryElementIfSet(out, L"写真情報予備", EscapeDeliveryText(row.infoSpare));
        AddDeliveryLine(out, L"</その他>");
    }
    AddDeliveryLine(out, L"</写真情報>");
}

// Unlike the older layout, this one writes the shooting block and its date element for every
// photo, even without a date. Control value and explanation stand directly in the entry, and the
// spare texts for shooting, control value, situation and photo are not written.
void AddCurrentPhotoRow(std::wstring &out, const PhotoRowLayout &layout, const PhotoXmlRow &row)
{
    AddDeliveryLine(out, L"<写真情報>");
    AddFileInfo(out, layout, row, false);
    AddClassification(out, layout, row, false);
    AddDrawings(out, layout, row, false);
    AddDeliveryLine(out, L"<撮影情報>");
    AddDeliveryElementIfSet(out, L"撮影箇所", EscapeDeliveryText(row.place));
    AddDeliveryElement(out, L"撮影年月日", DeliveryDateText(row.date));
    AddDeliveryLine(out, L"</撮影情報>");
    // PHOTO05 requires both marks in every photo entry: an edition that leaves them out
    // elsewhere writes "0" for a missing one there.
    if (!row.representative.empty()) AddDeliveryElement(out, L"代表写真", row.representative);
    else if (layout.photo05 || Has(layout, kTraitRepPhotoZero)) AddDeliveryElement(out, L"代表写真", L"0");
    // This trait comes first and overrides the stored mark, so a stored "1" is still written as
    // "0". Otherwise the stored mark is used, with "0" for a missing one, and editions outside
    // both conditions get no element.
    if (Has(layout, kTraitSubmitFreqZero))
        AddDeliveryElement(out, L"提出頻度写真", L"0");
    else if (layout.photo05 || Has(layout, kTraitSubmitFreqValue))
        AddDeliveryElement(out, L"提出頻度写真", row.submitted.empty() ? L"0" : row.submitted.c_str());
    AddDeliveryElementIfSet(out, L"施工管理値", EscapeDeliveryText(row.control));
    AddDeliveryElementIfSet(out, L"請負者説明文", EscapeDeliveryText(row.explanation));
    AddDeliveryLine(out, L"</写真情報>");
}
