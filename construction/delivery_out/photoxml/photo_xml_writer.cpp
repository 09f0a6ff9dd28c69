// PHOTO.XML and the index file of a delivery, written into the temporary folder.
#include "construction/delivery_out/photoxml/photo_xml_writer.h"
#include "construction/delivery_out/common/delivery_options.h"
#include "construction/delivery_out/common/delivery_session.h"
#include "construction/delivery_out/editions/delivery_texts.h"
#include "shared/editions/editions.h"
#include "construction/delivery_out/indexfile/index_content.h"
#include "construction/delivery_out/photoxml/photo_xml_blocks.h"
#include "construction/delivery_out/photoxml/photo_xml_file.h"
#include "construction/delivery_out/photoxml/photo_xml_options.h"
#include "construction/delivery_out/photoxml/photo_xml_rows.h"
#include <cwchar>
#include "construction/records/xml_text.h"
#include "platform/Brisova/brisova.h"
#include "shared/caldrix/delivery_xml.h"
#include "shared/caldrix/zedir.h"
#include "shared/phase_clock.h"
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// Every drawing row of the photo database by the serial text it is stored under, each
// photo's in id order: one read instead of one query per photo. A drawing without a serial
// belongs to no photo.
using PhotoDrawingsBySerial = std::unordered_map<std::wstring, std::vector<PhotoXmlDrawing>>;

PhotoDrawingsBySerial ReadPhotoDrawingsBySerial(JETDAO::CDaoDatabase &db)
{
    PhotoDrawingsBySerial out;
    JETDAO::CDaoRecordset drs(&db);
    // The ORDER BY is what gives each vector its id order: rows are appended as they come and not
    // sorted again.
    drs.Open(JETDAO::dbOpenSnapshot, L"SELECT * FROM 付加情報 ORDER BY シリアル番号, id", JETDAO::dbReadOnly);
    for (; !drs.IsEOF(); drs.MoveNext()) {
        // Tested before the key is made, since PhotoXmlFieldText turns a null into empty text:
        // without the test, drawings without a serial would gather under the empty key, where a
        // photo with a null serial would find them.
        if (JETDAO::IsEmptyText(drs.GetFieldValue(L"シリアル番号"))) continue;
        // WritePhotoRows makes its lookup key with the same PhotoXmlFieldText call, so a serial
        // matches whether a table stores it as a number or as text. Change both or neither.
        out[PhotoXmlFieldText(drs, L"シリアル番号")].push_back(
            {PhotoXmlFieldText(drs, L"参考図ファイル名"), PhotoXmlFieldText(drs, L"参考図ファイル日本語名"),
             PhotoXmlFieldText(drs, L"参考図タイトル"), PhotoXmlFieldText(drs, L"付加情報予備")});
    }
    return out;
}

// KXZedirInfGet fills the two structures together. WriteDeliveryDocuments owns them and clears
// them with memset, so they must stay plain data without members such as std::wstring.
struct ZedirItems {
    ZEDIR_INF inf;
    ZEDIR_INF_EX infEx;
};

// Every photo row of "q_XmlCreate" with its drawings; the running count of delivered items
// goes to uiSerialNo. Database errors are thrown as the bridge throws them.
bool WritePhotoRows(Utf16DocumentFile &file, const DeliveryEdition &e, int nPhotoInfoEdition,
                    const PhotoXmlOptions &options, unsigned long &serialNo)
{
    PhotoRowLayout layout{e};
    const wchar_t *dtd = nullptr;
    // The lookup comes first in the condition, so wcscmp does not run on the initial null pointer
    // when no DTD is found.
    layout.photo05 = GetPhotoHeaderDtd(e.nPlanFlag, nPhotoInfoEdition, &dtd, nullptr) && !wcscmp(dtd, L"PHOTO05.DTD");
    layout.japaneseNames = options.jname == 1;
    // Numbers stored less one by the plain media count always need the one back; otherwise the
    // other-deliverable settings decide (the count with the other deliverables stores to match).
    layout.mediaOffset = e.kind == EditionKind::Edition2016 || CurrentDeliverySession().mediaCountedLessOne
                             ? 1
                             : PhotoXmlMediaOffset(options);
    // WritePhotoFile tests the same three kinds for the software block. A new kind in the older
    // layout has to be added in both places.
    const bool older = e.kind == EditionKind::Older || e.kind == EditionKind::PhotoOnly ||
                       e.kind == EditionKind::Expressway;

    JETDAO::CDaoDatabase db;
    db.Open(TempFilePath(L"G_PHOTO.mdb").c_str(), FALSE, TRUE, L"");
    const PhotoDrawingsBySerial drawings = ReadPhotoDrawingsBySerial(db);
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenDynaset, kPhotoXmlSelectSql, JETDAO::dbReadOnly);
    std::wstring text;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        PhaseClock reading("photo file: rows read");
        PhotoXmlRow row = ReadPhotoXmlRow(rs);
        // ReadPhotoXmlRow leaves the drawings empty, so they are joined here. They are copied, not
        // moved, because the map is const and a second row with the same serial must find them
        // too.
        auto found = drawings.find(PhotoXmlFieldText(rs, L"シリアル番号"));
        if (found != drawings.end()) row.drawings = found->second;
        reading.Stop();
        PhaseClock writing("photo file: rows written");
        // The same text serves every row and is not cleared in this loop, which therefore relies
        // on WriteUtf16Document emptying what it has written. Otherwise earlier rows would be
        // repeated.
        if (older) AddOlderPhotoRow(text, layout, row);
        else AddCurrentPhotoRow(text, layout, row);
        // A photo counts as one item with no drawing or a single one, and as its number of
        // drawings from two up. Photos with 2, 0 and 0 drawings add 2 + 1 + 1 = 4.
        serialNo += row.drawings.size() > 1 ? (unsigned long)row.drawings.size() : 1ul;
        if (!WriteUtf16Document(file, text)) return false;
    }
    rs.Close();
    db.Close();
    return true;
}

bool WritePhotoFile(const std::wstring &path, const DeliveryEdition &e, int nPhotoInfoEdition,
                    const PhotoXmlOptions &options, const ZedirItems &items)
{
    std::wstring text;
    // The header is built in memory before the file is opened, so an edition without a header
    // fails without creating a file.
    if (!AddPhotoHeader(text, e, nPhotoInfoEdition, options)) return false;
    Utf16DocumentFile file;
    if (!OpenUtf16Document(file, path)) return false;

    AddDeliveryLine(text, L"<基礎情報>");
    AddPhotoBasicBlock(text, e, options);
    AddDeliveryLine(text, L"</基礎情報>");
    if (e.kind == EditionKind::Older || e.kind == EditionKind::PhotoOnly || e.kind == EditionKind::Expressway) {
        AddDeliveryLine(text, L"<ソフトウェア情報>");
        AddSoftwareBlock(text, e.nPlanFlag);
        AddDeliveryLine(text, L"</ソフトウェア情報>");
    }
    // The only place where the items from the VURUD file reach the photo document.
    if (e.kind == EditionKind::PhotoOnly) AddPhotoConstructionBlock(text, e, items.inf);
    WriteUtf16Document(file, text);

    // Declared outside the try block, so the count reached before a database error is still there
    // to be stored below.
    unsigned long serialNo = 0;
    bool rows = false;
    try {
        // After a database error or a failed write the function still ends and closes the
        // document, but rows stays false. The result is then false, and WriteDeliveryDocuments
        // deletes the file.
        rows = WritePhotoRows(file, e, nPhotoInfoEdition, options, serialNo);
    } catch (JETDAO::CDaoException *ex) {
        // A photo database that cannot be read is a failed output, not an empty one.
        ex->Delete();
        rows = false;
    }
    // The count goes to the session and to the settings file, also when the rows failed. Failing
    // to store it in the settings fails the whole output.
    CurrentDeliverySession().uiSerialNo = serialNo;
    bool serialWritten = WriteOutputInt(L"OPTION", L"uiSerialNo", long(serialNo));

    if (e.kind == EditionKind::Current || e.kind == EditionKind::Edition2016) AddMakerTagLine(text);
    AddDeliveryLine(text, L"</photodata>");
    WriteUtf16Document(file, text);
    // The close stands first in the condition so that it runs even when rows or serialWritten is
    // false. Behind them it could be skipped, leaving the file open while the caller tries to
    // delete it.
    bool ok = CloseUtf16Document(file) && rows && serialWritten;
    PhaseClock converting("photo file: conversion");
    // Works on the path, so the document must already be closed. It is written as UTF-16 and ends
    // up under the same name in the encoding of the edition.
    return ok && ConvertDeliveryDocument(e.nPlanFlag, path.c_str());
}

bool WriteIndexFile(const std::wstring &path, const DeliveryEdition &e, const PhotoXmlOptions &options,
                    const ZedirItems &items, const std::wstring &zedirText)
{
    std::wstring text;
    if (!AddIndexHeader(text, e, options)) return false;
    Utf16DocumentFile file;
    if (!OpenUtf16Document(file, path)) return false;

    IndexContentSource src;
    src.nPlanFlag = e.nPlanFlag;
    // The source holds plain pointers into items and zedirText, which must both stay alive and
    // unchanged until BuildIndexBody returns.
    src.pInf = &items.inf;
    src.pInfEx = &items.infEx;
    src.pszZedirText = zedirText.c_str();
    src.options = ReadIndexContentOptions(e.nPlanFlag);
    std::wstring software;
    AddSoftwareBlock(software, e.nPlanFlag);
    text += BuildIndexBody(src, software, DeliveryMakerTag());
    text += IndexFileEndTag(e);
    WriteUtf16Document(file, text);
    return CloseUtf16Document(file) && ConvertDeliveryDocument(e.nPlanFlag, path.c_str());
}

// Both documents are delivered or neither: the index file is tried only after the photo file
// succeeds, and any failure while writing removes both. An edition without an index file name
// needs the photo file alone.
bool WriteDeliveryDocuments(const wchar_t *pszZedirXmlPath, int nPlanFlag, int nPhotoInfoEdition)
{
    // A file of an earlier run must never reach the media in place of this run's.
    const std::wstring photoPath = TempFilePath(L"Photo.xml");
    // Comes ahead of all checks, so an unknown plan flag or an unreadable VURUD file also leaves
    // no old document behind.
    DeleteFileW(photoPath.c_str());
    const DeliveryEdition *e = FindDeliveryEdition(nPlanFlag);
    std::wstring indexPath;
    // When the edition names no index file, indexPath stays empty. The write and the clean-up
    // below take that as the sign to skip it.
    if (e && e->pszTempIndexFile) {
        indexPath = TempFilePath(e->pszTempIndexFile);
        DeleteFileW(indexPath.c_str());
    }
    // With null outputs the call only tells whether this plan flag and photo-information edition
    // have a DTD.
    if (!e || !GetPhotoHeaderDtd(nPlanFlag, nPhotoInfoEdition, nullptr, nullptr)) return false;

    const PhotoXmlOptions options = ReadPhotoXmlOptions(nPlanFlag);
    std::wstring zedirText;
    auto items = std::make_unique<ZedirItems>();
    memset(items.get(), 0, sizeof(ZedirItems));
    // The file is read twice: here as text for the index body, and by KXZedirInfGet into single
    // items. The null test must come before both.
    if (!pszZedirXmlPath || !LoadXmlFileText(pszZedirXmlPath, XmlTextMode::Utf16, FILE_SHARE_READ, zedirText))
        return false;
    if (!KXZedirInfGet(pszZedirXmlPath, &items->inf, &items->infEx, nPlanFlag)) return false;

    bool ok = WritePhotoFile(photoPath, *e, nPhotoInfoEdition, options, *items);
    PhaseClock index("photo file: index file");
    if (ok && !indexPath.empty()) ok = WriteIndexFile(indexPath, *e, options, *items, zedirText);
    index.Stop();
    if (!ok) {
        DeleteFileW(photoPath.c_str());
        if (!indexPath.empty()) DeleteFileW(indexPath.c_str());
    }
    return ok;
}

}  // namespace

bool WritePhotoXmlCurrent(const wchar_t *pszZedirXmlPath, int nPlanFlag, int nPhotoInfoEdition)
{
    return WriteDeliveryDocuments(pszZedirXmlPath, nPlanFlag, nPhotoInfoEdition);
}

bool WritePhotoXml2016(const wchar_t *pszZedirXmlPath, int nPlanFlag, int nPhotoInfoEdition)
{
    // The 2016 differences are columns and traits of their table rows.
    return WriteDeliveryDocuments(pszZedirXmlPath, nPlanFlag, nPhotoInfoEdition);
}

CALDRIX_API bool KXPhotoXmlCreate(const wchar_t *pszZedirXmlPath, int nPlanFlag, int nPhotoInfoEdition)
{
    const DeliveryEdition *e = FindDeliveryEdition(nPlanFlag);
    // An unknown plan flag gives a null edition and falls through to the other writer, which still
    // deletes an old Photo.xml before it returns false.
    if (e && e->kind == EditionKind::Edition2016) return WritePhotoXml2016(pszZedirXmlPath, nPlanFlag, nPhotoInfoEdition);
    return WritePhotoXmlCurrent(pszZedirXmlPath, nPlanFlag, nPhotoInfoEdition);
}
