// The content of an index file (INDEX_C.XML, INDEX_D.XML, their electrical and machinery
// variants, PHOTO_JH.XML): everything after the document header. The photo and index writer
// builds the header and the software block itself and asks for the rest here, in this order:
//
//   header                                   (writer)
//   BuildIndexBasicBlock                     <基礎情報> ... </基礎情報>
//   software block, older editions only      (writer; IsOlderIndexEdition)
//   BuildIndexContent                        project, location, facility, orderer,
//                                            contractor, design-work and reserve blocks
//   BuildIndexMakerTag                       maker tag line, current editions only
//   root end tag                             (writer)
//
// or gets everything between the header and the root end tag from BuildIndexBody. Every text is UTF-16, one element per
// line ending in CR LF; the writer converts the file afterwards. The 2016 editions (511, 521,
// 531, 561, 571, 581) are served by the same functions with their own differences.
#pragma once
#include "shared/caldrix/zedir.h"
#include <string>

// Edition groups of the index file.
bool IsDesignIndexEdition(int nPlanFlag);        // root "gyomudata"
bool IsConstructionIndexEdition(int nPlanFlag);  // root "constdata"
bool IsExpresswayIndexEdition(int nPlanFlag);    // 8, 90, 111, 801, 802: "Photo_JH.xml", root "constdata"
bool IsOlderIndexEdition(int nPlanFlag);         // 1, 2, 5, 6, 51, 61 and the expressway editions
bool Is2016IndexEdition(int nPlanFlag);          // 511 ... 581

// The settings of [OPTION] in "G_OUTPUTXML.dat" that the content depends on, as the writer
// reads them for the plan flag (a key that the plan flag does not read holds 0 / empty).
struct IndexContentOptions {
    int nKoujiChange = 0;                        // "KOUJICHANGE"
    std::wstring strKoujiJh;                     // "KOUJIJH", the index standard text
    int nFolder = 0;                             // "folder"
    int nOthrsData = 0;                          // "othrsData"
    std::wstring strOthrsDataCreateFlag;         // "othrsDataCreateFlag"
    std::wstring strCalsMdb;                     // "calsmdb", path of the support-tool database
};
IndexContentOptions ReadIndexContentOptions(int nPlanFlag);

// What the content is built from: the two item records as KXZedirInfGet filled them and the
// whole text of "VURUD.XML" (without its byte-order mark) for the repeated sections.
struct IndexContentSource {
    int nPlanFlag = 0;
    const ZEDIR_INF *pInf = nullptr;
    const ZEDIR_INF_EX *pInfEx = nullptr;
    const wchar_t *pszZedirText = nullptr;       // null: no repeated sections
    IndexContentOptions options;
};

// "<基礎情報>" ... "</基礎情報>": the media number and total placeholders, the standard
// element and the folder names. A database error of the support-tool database is reported
// with the bridge's own message and ends the folder list; the block is still returned.
std::wstring BuildIndexBasicBlock(const IndexContentSource &src);

// The blocks after the basic (and software) block, each empty when the edition writes none.
std::wstring BuildIndexProjectBlock(const IndexContentSource &src);     // 工事件名等 / 業務件名等
std::wstring BuildIndexLocationBlock(const IndexContentSource &src);    // 場所情報
std::wstring BuildIndexFacilityBlocks(const IndexContentSource &src);   // 施設情報
std::wstring BuildIndexOrdererBlock(const IndexContentSource &src);     // 発注者情報
std::wstring BuildIndexContractorBlock(const IndexContentSource &src);  // 請負者情報 / 受注者情報
std::wstring BuildIndexDesignWorkBlock(const IndexContentSource &src);  // 業務情報, design editions
std::wstring BuildIndexReserveBlock(const IndexContentSource &src);     // 予備
// All of the above in document order.
std::wstring BuildIndexContent(const IndexContentSource &src);

// "<ソフトメーカ用TAG>" pszMakerTag "</ソフトメーカ用TAG>" for the current and 2016 editions;
// empty for the older and expressway editions and for a plan flag without an index file.
std::wstring BuildIndexMakerTag(int nPlanFlag, const wchar_t *pszMakerTag);

// Basic block, the software block (pass the writer's block without its wrapper; it is written
// only for the older editions), content and maker tag: the document between its header and
// its root end tag.
std::wstring BuildIndexBody(const IndexContentSource &src, const std::wstring &softwareBlock,
                            const wchar_t *pszMakerTag);

// A stored date as the documents write it: "/" and "-" removed, then "-" inserted after the
// sixth and the fourth character ("2004/06/01" and "20040601" give "2004-06-01"). An empty
// or malformed date (anything but eight digits once the separators are gone) gives "".
std::wstring FormatIndexDate(const wchar_t *pszDate);
// EncodeXmlText into a string (entities, line breaks to one blank).
std::wstring EscapeIndexText(const wchar_t *pszText);
