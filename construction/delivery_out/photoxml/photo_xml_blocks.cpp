/*
 * Builds the parts of the photo and index files that do not depend on single photos, choosing
 * tags, names and texts by the edition. The functions append to the caller's string and keep no
 * state, so the caller decides the order. The two header functions open a root element and return
 * false before appending anything if the edition lacks the file. Only the index end tag is
 * supplied here, and it must be requested for the same edition as its header.
 */
#include "construction/delivery_out/photoxml/photo_xml_blocks.h"
#include "construction/delivery_out/editions/delivery_texts.h"
#include "construction/delivery_out/editions/edition_files.h"
#include "construction/records/xml_text.h"

namespace {

// Only the last dot counts, so PHOTO05.DTD gives PHOTO05. A name without a dot is returned whole.
std::wstring WithoutExtension(const wchar_t *name)
{
    std::wstring s = name;
    size_t dot = s.rfind(L'.');
    return dot == std::wstring::npos ? s : s.substr(0, dot);
}

}  // namespace

bool AddPhotoHeader(std::wstring &out, const DeliveryEdition &e, int nPhotoInfoEdition, const PhotoXmlOptions &options)
{
    const wchar_t *dtd = nullptr, *version = nullptr;
    // The lookup comes before the first line is added, so a refusal leaves out as it was.
    if (!GetPhotoHeaderDtd(e.nPlanFlag, nPhotoInfoEdition, &dtd, &version)) return false;
    AddDeliveryLine(out, DeliveryXmlDeclaration(e.nPlanFlag));
    AddDeliveryLine(out, L"<!DOCTYPE photodata SYSTEM \"" + std::wstring(dtd) + L"\" >");
    if (options.sheet != 0) AddDeliveryLine(out, DeliveryStylesheetLine(WithoutExtension(dtd) + L".XSL"));
    AddDeliveryLine(out, L"<photodata DTD_version=\"" + std::wstring(version) + L"\">");
    return true;
}

void AddPhotoBasicBlock(std::wstring &out, const DeliveryEdition &e, const PhotoXmlOptions &options)
{
    if (e.traits & kTraitDotFolders) {
        AddDeliveryElement(out, L"写真フォルダ名", L"./PIC");
        AddDeliveryElement(out, L"参考図フォルダ名", L"./DRA");
    } else {
        AddDeliveryElement(out, L"写真フォルダ名", L"PHOTO/PIC");
        AddDeliveryElement(out, L"参考図フォルダ名", L"PHOTO/DRA");
    }
    // Without a tag for the standard there is no element to fill, and the user's text is not used
    // either.
    if (!e.pszPhotoStandardTag) return;
    // The user's own standard text replaces the fixed one (also when it is empty).
    if (options.koujiChange == 1) AddDeliveryElement(out, e.pszPhotoStandardTag, EscapeDeliveryText(options.syashiJh));
    else AddDeliveryElement(out, e.pszPhotoStandardTag, e.pszPhotoStandardText);
}

// The items are copied into strings so that they can be tested for emptiness. Dates are converted
// first, so a date that yields no text counts as not given.
void AddPhotoConstructionBlock(std::wstring &out, const DeliveryEdition &e, const ZEDIR_INF &inf)
{
    const std::wstring 年度 = inf.発注年度, 番号 = inf.工事番号, 路線 = inf.河川_路線名等, 名称 = inf.工事名称,
                       箇所 = inf.工事箇所, 開始 = DeliveryDateText(inf.工期開始日),
                       終了 = DeliveryDateText(inf.工期終了日), 大 = inf.発注者_大分類, 中 = inf.発注者_中分類,
                       小 = inf.発注者_小分類, 発注者 = inf.発注者コード, 請負者 = inf.請負者名,
                       請負者コード = inf.請負者コード, 備考 = inf.請負者備考;
    bool project = !(年度.empty() && 番号.empty() && 路線.empty() && 名称.empty() && 箇所.empty() &&
                     開始.empty() && 終了.empty());
    // This flag and the next serve only the decision to leave the whole block out. Once any item
    // is set, even just the remarks, the orderer and contractor blocks are both written.
    bool orderer = !(大.empty() && 中.empty() && 小.empty() && 発注者.empty());
    bool contractor = !(請負者.empty() && 請負者コード.empty());
    if (!project && !orderer && !contractor && 備考.empty()) return;

    AddDeliveryLine(out, L"<工事情報>");
    if (!project) {
        AddDeliveryLine(out, L"<工事件名等></工事件名等>");
    } else {
        AddDeliveryLine(out, L"<工事件名等>");
        AddDeliveryElement(out, L"発注年度", 年度);
        // Edition 7 names the number and the route differently; the values come from the same
        // fields.
        if (e.nPlanFlag == 7) {
            AddDeliveryElement(out, L"案件番号", 番号);
            AddDeliveryElementIfSet(out, L"路線水系名等", EscapeDeliveryText(路線));
        } else {
            AddDeliveryElement(out, L"工事番号", 番号);
            AddDeliveryElementIfSet(out, L"河川-路線名等", EscapeDeliveryText(路線));
        }
        AddDeliveryElement(out, L"工事名称", EscapeDeliveryText(名称));
        AddDeliveryElement(out, L"工事箇所", EscapeDeliveryText(箇所));
        AddDeliveryElement(out, L"工期開始日", 開始);
        AddDeliveryElement(out, L"工期終了日", 終了);
        AddDeliveryLine(out, L"</工事件名等>");
    }
    AddDeliveryLine(out, L"<発注者情報>");
    AddDeliveryElement(out, L"発注者-大分類", EscapeDeliveryText(大));
    AddDeliveryElementIfSet(out, L"発注者-中分類", EscapeDeliveryText(中));
    AddDeliveryElementIfSet(out, L"発注者-小分類", EscapeDeliveryText(小));
    AddDeliveryElement(out, L"発注者コード", 発注者);
    AddDeliveryLine(out, L"</発注者情報>");
    AddDeliveryLine(out, L"<請負者情報>");
    AddDeliveryElement(out, L"請負者名", EscapeDeliveryText(請負者));
    AddDeliveryElementIfSet(out, L"請負者コード", 請負者コード);
    AddDeliveryLine(out, L"</請負者情報>");
    AddDeliveryElementIfSet(out, L"請負者備考", EscapeDeliveryText(備考));
    AddDeliveryLine(out, L"</工事情報>");
}

bool AddIndexHeader(std::wstring &out, const DeliveryEdition &e, const PhotoXmlOptions &options)
{
    if (!e.pszIndexFile || e.indexRoot == IndexRoot::None) return false;
    // The same root name goes into the document type, the start tag and later the end tag, which
    // keeps the file well formed.
    const std::wstring root = IndexRootElement(e.indexRoot);
    if (e.kind == EditionKind::Edition2016) AddDeliveryLine(out, L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>");
    else AddDeliveryLine(out, DeliveryXmlDeclaration(e.nPlanFlag));
    AddDeliveryLine(out, L"<!DOCTYPE " + root + L" SYSTEM \"" + e.pszIndexDtd + L"\">");
    if (options.sheet != 0) {
        wchar_t xsl[kEditionNameCapacity];
        if (!GetIndexStylesheetName(e.nPlanFlag, xsl)) {
            // Editions whose files are not located still name a stylesheet after their DTD.
            wcsncpy_s(xsl, (e.traits & kTraitIndexXslByFile) ? e.pszIndexFile : e.pszIndexDtd, _TRUNCATE);
            SetPathExtension(xsl, kEditionNameCapacity, L"XSL");
        }
        AddDeliveryLine(out, DeliveryStylesheetLine(xsl));
    }
    AddDeliveryLine(out, L"<" + root + L" DTD_version=\"" + e.pszIndexDtdVersion + L"\">");
    return true;
}

std::wstring IndexFileEndTag(const DeliveryEdition &e)
{
    if (e.indexRoot == IndexRoot::None) return {};
    // The line break is part of the text here, because this tag is returned and not added through
    // AddDeliveryLine.
    return L"</" + std::wstring(IndexRootElement(e.indexRoot)) + L">\r\n";
}
