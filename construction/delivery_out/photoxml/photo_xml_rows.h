// One "写真情報" element of PHOTO.XML from a row of "q_XmlCreate" and its reference drawings.
#pragma once
#include "shared/editions/editions.h"
#include <string>
#include <vector>

namespace JETDAO { class CDaoRecordset; }

struct PhotoXmlDrawing {
    std::wstring file, japaneseName, title, spare;
};

struct PhotoXmlRow {
    std::wstring serial;          // decimal
    std::wstring file, japaneseName;
    bool hasMedia = false;
    long media = 0;               // as stored
    std::wstring fileSpare;
    std::wstring major, kind, work, type, detail, title, kindSpare;   // 写真-大分類 .. 工種区分予備
    std::wstring place, date, shootSpare;                             // 撮影箇所, 撮影年月日, 撮影情報予備
    std::wstring control, controlSpare, situationSpare;               // 施工管理値, 施工管理値予備, 状況説明予備
    std::wstring explanation, infoSpare;                              // 請負者説明文, 写真情報予備
    std::wstring representative, submitted;                           // 代表写真, 提出頻度写真
    std::vector<PhotoXmlDrawing> drawings;  // every 付加情報 row of the photo, by id
};

// The edition is looked up once per document and carried to every row.
struct PhotoRowLayout {
    const DeliveryEdition &edition;
    bool japaneseNames = false;   // [OPTION] jname 1
    int mediaOffset = 1;          // added to the stored medium number
    bool photo05 = false;         // the file names PHOTO05.DTD, which requires 代表写真 and 提出頻度写真
};

// The query of the photo rows, whose columns ReadPhotoXmlRow reads by position.
extern const wchar_t *const kPhotoXmlSelectSql;
// Reads the current row of kPhotoXmlSelectSql (without its drawings).
PhotoXmlRow ReadPhotoXmlRow(const JETDAO::CDaoRecordset &rs);
// Text of a field as the documents write it: numbers in decimal, null as empty.
std::wstring PhotoXmlFieldText(const JETDAO::CDaoRecordset &rs, const wchar_t *name);

// The row in the layout of the older and expressway editions.
void AddOlderPhotoRow(std::wstring &out, const PhotoRowLayout &layout, const PhotoXmlRow &row);
// The row in the layout of the current and 2016 editions.
void AddCurrentPhotoRow(std::wstring &out, const PhotoRowLayout &layout, const PhotoXmlRow &row);

// "image/tiff" for a name ending in ".TIF" or ".TIFF" (any case), else "image/jpeg".
const wchar_t *DeliveryImageMime(const std::wstring &fileName);
