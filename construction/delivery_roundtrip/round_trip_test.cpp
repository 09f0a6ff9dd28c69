// A bookshelf delivered by the library's writers in the main program's order and read back by
// the library's import: the delivery's edition is recognised again, and the construction
// information and every photo's information come back field by field.
#include <gtest/gtest.h>
#include "construction/delivery_in/import_text.h"
#include "construction/delivery_out/common/delivery_options.h"
#include "construction/delivery_out/editions/edition_files.h"
#include "construction/delivery_out/tests/delivery_road.h"
#include "construction/records/fileutil_paths.h"
#include "construction/records/media_size.h"
#include "shared/caldrix.h"
#include "shared/caldrix/delivery_import.h"
#include "shared/caldrix/delivery_media.h"
#include "shared/caldrix/delivery_others.h"
#include "shared/caldrix/delivery_xml.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"
#include "shared/testing/delivery_dtds.h"
#include "shared/testing/scratch.h"
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using testing_util::ScratchDir;

// One delivery standard: its plan flag and the photo-information edition group the main
// program hands the photo writer for it.
// Which of the two photo marks the edition's PHOTO.XML and its import carry: none (the
// expressway rows), both, or 代表写真 with 提出頻度写真 always "0".
enum class Marks { None, Both, FrequencyZero };

// One row is one test case. planFlag goes to the writers and the import. photoInfoEdition goes to
// the photo XML writer and decides which drawing checks RoundTrip makes. Rows are filled in member
// order, and only the last member has a default, so a new optional member belongs at the end.
struct RoundTripCase {
    // Shown in failure messages only. The test's name comes from the plan flag, through CaseName.
    const char *what;
    int planFlag;
    int photoInfoEdition;
    // Decides the last comparison of RoundTrip: None skips both marks, Both expects the sent
    // values, and FrequencyZero expects 0 for 提出頻度写真 whatever was sent.
    Marks marks;
    // What the import puts into 施設名称 instead of the name sent (null: the name): the machinery
    // construction editions of 2006 and 2007 read the ledger-folder switch there.
    const wchar_t *facilityNameBack = nullptr;
};

// Not yet in the table: the metropolitan editions 301 to 306, whose contract number comes back as
// the first spare item. The support-tool editions have their own table below.
const RoundTripCase kCases[] = {
    {"MLIT construction", 26, 8, Marks::Both},
    {"MLIT design work", 19, 8, Marks::Both},
    {"MLIT design work 2004", 11, 3, Marks::FrequencyZero},
    {"MLIT electrical design work 2004", 12, 3, Marks::FrequencyZero},
    {"MLIT machinery design work 2006", 14, 3, Marks::FrequencyZero},
    {"MAFF machinery design work 2007", 15, 9, Marks::FrequencyZero},
    {"MLIT design work 2008", 16, 8, Marks::Both},
    {"MLIT electrical design work 2010", 17, 8, Marks::Both},
    {"MLIT machinery design work 2008", 18, 8, Marks::Both},
    {"MLIT machinery construction 2010", 29, 8, Marks::Both},
    {"MAFF electrical design work 2013", 82, 9, Marks::FrequencyZero},
    {"MLIT electrical construction 2004", 22, 3, Marks::FrequencyZero},
    {"MLIT machinery construction 2006", 24, 3, Marks::FrequencyZero, L"0"},
    {"MLIT electrical construction 2010", 27, 8, Marks::Both},
    {"MLIT construction 2010, second standard", 30, 8, Marks::Both},
    {"MAFF machinery construction", 62, 9, Marks::FrequencyZero, L"0"},
    {"MAFF design work 2005", 70, 5, Marks::FrequencyZero},
    {"MAFF electrical design work 2005", 71, 5, Marks::FrequencyZero},
    {"MAFF electrical construction", 74, 9, Marks::FrequencyZero},
    {"MAFF design work 2011", 80, 9, Marks::FrequencyZero},
    {"MAFF design work", 83, 9, Marks::FrequencyZero},
    {"expressway", 8, 6, Marks::None},
    {"expressway in UTF-8", 90, 11, Marks::None},
    {"expressway 2016", 801, 40, Marks::None},
    {"expressway 2017", 802, 41, Marks::None},
    {"2016 design work", 511, 20, Marks::Both},
    {"2016 electrical design work", 521, 20, Marks::Both},
    {"2016 machinery design work", 531, 20, Marks::Both},
    {"2016 construction", 561, 20, Marks::Both},
    {"2016 electrical construction", 571, 20, Marks::Both},
    {"2016 machinery construction", 581, 20, Marks::Both},
};

// The length is passed explicitly, so no terminator is counted or has to be cut off. An empty
// string makes both conversions return 0 and gives an empty result.
std::string Utf8(const std::wstring &w)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), int(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.c_str(), int(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

// Takes the capacity from the array type itself, so it accepts real array members and not
// pointers. Text longer than N - 1 units is cut.
template <size_t N> void Put(wchar_t (&field)[N], const wchar_t *text)
{
    wcsncpy(field, text, N - 1);
    // wcsncpy writes no terminator when the text fills the whole count, so the last unit is set by
    // hand.
    field[N - 1] = 0;
}

// A text field of a stored record: its name, where it lies and how many units it holds.
struct TextField {
    const char *name;
    // In bytes from the start of the record, while units counts wchar_t. FieldText depends on this
    // difference.
    size_t offset;
    size_t units;
};

// Works for wchar_t array members only: a field declared wchar_t[256] gives 512 / 2 = 256 units,
// while a pointer member would give a meaningless count. The field name also becomes the text of
// the failure message.
#define RECORD_FIELD(record, f) {#f, offsetof(record, f), sizeof(record::f) / sizeof(wchar_t)}

// Only fields listed here are compared. A field added here also needs a value in
// RichConstructionInformation, because one left empty on both sides compares equal even if the
// delivery drops it.
const TextField kZedirFields[] = {
    RECORD_FIELD(ZEDIR_INF, 発注年度),       RECORD_FIELD(ZEDIR_INF, 工事番号),
    RECORD_FIELD(ZEDIR_INF, 河川_路線名等),  RECORD_FIELD(ZEDIR_INF, 工事名称),
    RECORD_FIELD(ZEDIR_INF, 工事箇所),       RECORD_FIELD(ZEDIR_INF, 工期開始日),
    RECORD_FIELD(ZEDIR_INF, 工期終了日),     RECORD_FIELD(ZEDIR_INF, 発注者_大分類),
    RECORD_FIELD(ZEDIR_INF, 発注者_中分類),  RECORD_FIELD(ZEDIR_INF, 発注者_小分類),
    RECORD_FIELD(ZEDIR_INF, 発注者コード),   RECORD_FIELD(ZEDIR_INF, 発注者名称),
    RECORD_FIELD(ZEDIR_INF, 請負者名),       RECORD_FIELD(ZEDIR_INF, 請負者コード),
    RECORD_FIELD(ZEDIR_INF, 発注者備考),     RECORD_FIELD(ZEDIR_INF, 請負者備考),
    RECORD_FIELD(ZEDIR_INF, 工事実績システムバージョン番号), RECORD_FIELD(ZEDIR_INF, 施工金額),
    RECORD_FIELD(ZEDIR_INF, 契約番号),
};

// The offsets count from the start of ZEDIR_INF_EX, so this table goes with &infEx and never with
// the address of the whole set.
const TextField kZedirExFields[] = {
    RECORD_FIELD(ZEDIR_INF_EX, 住所コード),       RECORD_FIELD(ZEDIR_INF_EX, 住所),
    RECORD_FIELD(ZEDIR_INF_EX, 施設名称),         RECORD_FIELD(ZEDIR_INF_EX, 工事実績システム登録番号),
    RECORD_FIELD(ZEDIR_INF_EX, 業務分野コード),   RECORD_FIELD(ZEDIR_INF_EX, 業務キーワード),
    RECORD_FIELD(ZEDIR_INF_EX, 工事分野),         RECORD_FIELD(ZEDIR_INF_EX, 工事業種),
    RECORD_FIELD(ZEDIR_INF_EX, 工種),             RECORD_FIELD(ZEDIR_INF_EX, 工法型式),
    RECORD_FIELD(ZEDIR_INF_EX, 工事内容),         RECORD_FIELD(ZEDIR_INF_EX, 西側境界座標経度),
    RECORD_FIELD(ZEDIR_INF_EX, 東側境界座標経度), RECORD_FIELD(ZEDIR_INF_EX, 北側境界座標緯度),
    RECORD_FIELD(ZEDIR_INF_EX, 南側境界座標緯度), RECORD_FIELD(ZEDIR_INF_EX, 予備),
};

// The eleven texts that WritePhotoInformation sets for each photo. The two photo marks are numbers
// and are compared separately at the end of RoundTrip.
const TextField kPhotoFields[] = {
    RECORD_FIELD(PHOTO_INF, 写真_大分類), RECORD_FIELD(PHOTO_INF, 写真区分),   RECORD_FIELD(PHOTO_INF, 工種),
    RECORD_FIELD(PHOTO_INF, 種別),        RECORD_FIELD(PHOTO_INF, 細別),       RECORD_FIELD(PHOTO_INF, 写真タイトル),
    RECORD_FIELD(PHOTO_INF, 工種区分予備), RECORD_FIELD(PHOTO_INF, 撮影箇所),  RECORD_FIELD(PHOTO_INF, 撮影年月日),
    RECORD_FIELD(PHOTO_INF, 施工管理値),  RECORD_FIELD(PHOTO_INF, 請負者説明文),
};

// The editions whose imported photo files carry the drawing blocks; the others only link.
bool DrawingFolderEdition(int nPhotoInfoEdition)
{
    // Group 7 comes in through support-tool plan flag 25. Groups such as 3 and 5 fall through to
    // false, and RoundTrip then expects no drawing block even for the photo that has a drawing.
    for (int e : {7, 8, 9, 12, 20})
        if (nPhotoInfoEdition == e) return true;
    return false;
}

// The record must be of the type the field table was built from; the void pointer lets the
// compiler check nothing.
std::wstring FieldText(const void *record, const TextField &f)
{
    // The step goes through a byte pointer because offsetof counts bytes; adding the offset to a
    // wchar_t pointer would land too far on.
    const wchar_t *p = reinterpret_cast<const wchar_t *>(static_cast<const uint8_t *>(record) + f.offset);
    // wcsnlen stops at the field's end, so a field filled to its last unit without a terminator
    // does not run into the next one.
    return std::wstring(p, wcsnlen(p, f.units));
}

// Every field that differs, as "name: sent -> back".
std::vector<std::string> Differences(const void *sent, const void *back, const TextField *fields, size_t n)
{
    // Collects all differences instead of stopping at the first, so one run shows each field an
    // edition loses. An empty result means the records agree in the listed fields.
    std::vector<std::string> out;
    for (size_t i = 0; i < n; ++i) {
        std::wstring a = FieldText(sent, fields[i]), b = FieldText(back, fields[i]);
        if (a != b) out.push_back(std::string(fields[i].name) + ": \"" + Utf8(a) + "\" -> \"" + Utf8(b) + "\"");
    }
    return out;
}

// The construction information of the bookshelf: every field of both records a value.
ZEDIR_INF_SET RichConstructionInformation()
{
    ZEDIR_INF_SET s;
    // Clears the members that are not set below, so no stack contents reach the file written from
    // this record.
    memset(&s, 0, sizeof s);
    ZEDIR_INF &i = s.inf;
    Put(i.発注年度, L"2015");
    Put(i.工事番号, L"K-2015-017");
    Put(i.河川_路線名等, L"一級河川荒川");
    // The ampersand is reserved in XML: this name comes back unchanged only if the writers escape
    // it and the import undoes that.
    Put(i.工事名称, L"荒川左岸堤防 & 護岸改修工事");
    Put(i.工事箇所, L"東京都北区志茂");
    Put(i.工期開始日, L"2015-04-01");
    Put(i.工期終了日, L"2016-03-31");
    Put(i.発注者_大分類, L"国土交通省");
    Put(i.発注者_中分類, L"関東地方整備局");
    Put(i.発注者_小分類, L"荒川下流河川事務所");
    Put(i.発注者コード, L"22010000");
    Put(i.発注者名称, L"荒川下流河川事務所長");
    Put(i.請負者名, L"荒川建設株式会社");
    // The leading zeros matter: a code treated as a number on the way would come back as 12345 and
    // be reported.
    Put(i.請負者コード, L"0012345");
    Put(i.発注者備考, L"発注者の備考");
    Put(i.請負者備考, L"請負者の備考");
    Put(i.工事実績システムバージョン番号, L"4.0");
    Put(i.施工金額, L"123456789");
    Put(i.契約番号, L"C-017");
    ZEDIR_INF_EX &x = s.infEx;
    Put(x.住所コード, L"13117");
    Put(x.住所, L"東京都北区");
    Put(x.施設名称, L"荒川左岸堤防");
    Put(x.工事実績システム登録番号, L"1234567890");
    Put(x.業務分野コード, L"0101");
    Put(x.業務キーワード, L"堤防");
    Put(x.工事分野, L"河川");
    Put(x.工事業種, L"土木一式工事");
    Put(x.工種, L"河川土工");
    Put(x.工法型式, L"掘削工");
    Put(x.工事内容, L"堤防の掘削と盛土");
    // The four borders have four different values, so two of them exchanged on the way show up as
    // differences.
    Put(x.西側境界座標経度, L"1394300");
    Put(x.東側境界座標経度, L"1394400");
    Put(x.北側境界座標緯度, L"0354700");
    Put(x.南側境界座標緯度, L"0354600");
    Put(x.予備, L"工事の予備");
    return s;
}

// Five photos in two albums, the second album holding a TIFF.
std::vector<road_test::RoadPhoto> Photos()
{
    // The order fixes the delivered numbers: entry k becomes P000000(k+1), so IMG_3.TIF at k = 3
    // is read back from P0000004.XML. RefillPhotoDatabase goes through the albums in this same
    // order, and the two must stay in step.
    return {{L"album1", L"IMG_0.JPG", 40 * 1024}, {L"album1", L"IMG_1.JPG", 40 * 1024}, {L"album1", L"IMG_2.JPG", 40 * 1024},
            {L"album2", L"IMG_3.TIF", 40 * 1024}, {L"album2", L"IMG_4.JPG", 40 * 1024}};
}

std::wstring PhotoInfPath(const std::wstring &shelf, const road_test::RoadPhoto &p)
{
    // Replaces what follows the last dot: IMG_3.TIF gives IMG_3.XML. A name without a dot is kept
    // whole, since substr then gets npos.
    return shelf + L"\\" + p.album + L"\\" + p.file.substr(0, p.file.find_last_of(L'.')) + L".XML";
}

// Every photo its own information, written through the photo-information writer.
void WritePhotoInformation(const std::wstring &shelf)
{
    const std::vector<road_test::RoadPhoto> photos = Photos();
    for (size_t k = 0; k < photos.size(); ++k) {
        const std::wstring path = PhotoInfPath(shelf, photos[k]), n = std::to_wstring(k + 1);
        // Removes any information file already there, so that the record holds only what the next
        // call writes. A file that does not exist is no error.
        DeleteFileW(path.c_str());
        // The number n goes into the title, the spare, place, date, value and description texts,
        // so photos mixed up on the way differ. The date is built the same way: the third photo
        // gets 20150603. The last two arguments set one mark on the first photo only and the other
        // on the second only, which also exposes marks that change places.
        ASSERT_TRUE(KXPhotoInfSetJacic(path.c_str(), L"工事", k % 2 ? L"品質管理写真" : L"施工状況写真", L"河川土工",
                                       L"掘削工", L"土砂掘削", (L"掘削状況 No." + n).c_str(), (L"区分予備" + n).c_str(),
                                       (L"No." + n + L"+10.0").c_str(), (L"2015060" + n).c_str(),
                                       (L"管理値" + n).c_str(), (L"説明文" + n).c_str(), k == 0 ? 1 : 0, k == 1 ? 1 : 0));
    }
    // The second photo has a reference drawing in its album's drawing folder.
    const std::wstring drawings = shelf + L"\\album1\\_DRA_";
    CreateDirectoryW(drawings.c_str(), nullptr);
    std::string picture(8 * 1024, '\x5a');
    // FF D8 is the marker every JPEG file starts with; the rest of the 8 KB is filler and not a
    // picture that could be decoded.
    picture[0] = char(0xFF), picture[1] = char(0xD8);
    ASSERT_TRUE(testing_util::WriteString(drawings + L"\\plan1.jpg", picture));
    // Comes after the loop, which deletes and rewrites the information file and would remove this
    // link. The path is relative to the album. In the delivery the drawing becomes D0000001.JPG,
    // the name RoundTrip looks for at k = 1.
    ASSERT_TRUE(KXSanKouFileInfoSet(PhotoInfPath(shelf, photos[1]).c_str(), L"_DRA_/plan1.jpg", L"平面図 1", L"図面の予備"));
}

// The drawings of a photo-information file: "name|title" per block, "name|title|reserve" with
// the reserve value.
std::vector<std::wstring> DrawingBlocks(const std::wstring &path, bool withReserve = false)
{
    // Start as null because the loops below test each array before using it.
    GLOBAL_STRING_ARRAY names = nullptr, titles = nullptr, reserves = nullptr;
    int n = KXSanKouFileInfoGet(path.c_str(), &names, &titles, &reserves);
    std::vector<std::wstring> out;
    // A count of zero or less leaves the list empty. A missing entry becomes empty text, so the
    // separators stay in place.
    for (int i = 0; i < n; ++i)
        out.push_back(std::wstring(names && names[i] ? names[i] : L"") + L"|" + (titles && titles[i] ? titles[i] : L"") +
                      (withReserve ? std::wstring(L"|") + (reserves && reserves[i] ? reserves[i] : L"") : L""));
    // The arrays belong to this function after the call. The strings are freed before the array
    // that holds their pointers.
    for (GLOBAL_STRING_ARRAY a : {names, titles, reserves}) {
        if (!a) continue;
        for (int i = 0; i < n; ++i)
            if (a[i]) GlobalFree(a[i]);
        GlobalFree(a);
    }
    return out;
}

// The photo database filled again from the albums, as the main program fills it before an output.
bool RefillPhotoDatabase(const std::wstring &shelf, int nPlanFlag)
{
    // Needed because MakeDeliveryBookshelf filled the database before WritePhotoInformation
    // changed the albums' files; without a second fill the delivery would carry the earlier
    // information.
    const std::wstring db = TempFilePath(L"G_PHOTO.mdb");
    // Z: is the drive under which Wine shows the Unix root, so /work/program becomes
    // Z:\work\program. The path is widened byte by byte, which is right for ASCII characters.
    std::wstring program = L"Z:" + std::wstring(ORV_PROGRAM_DIR, ORV_PROGRAM_DIR + strlen(ORV_PROGRAM_DIR));
    for (wchar_t &c : program)
        if (c == L'/') c = L'\\';
    if (!CopyFileW((program + L"\\G_PHOTO.mdb").c_str(), db.c_str(), FALSE)) return false;
    // CopyFileW carries the read-only attribute over with the file, and the fill has to write into
    // the copy.
    SetFileAttributesW(db.c_str(), FILE_ATTRIBUTE_NORMAL);
    int serial = 0;
    for (const wchar_t *album : {L"album1", L"album2"}) {
        wchar_t item[260] = {};
        // Each album starts from the serial the one before it ended on: if album1 takes it from 0
        // to 3, album2 is called with 3. A result that is not higher means the album added no
        // photo, and the fill has failed.
        int after = KMPhotomdb((shelf + L"\\" + album).c_str(), serial, item, 0, 0, nPlanFlag, L"[0001]round", nullptr);
        if (after <= serial) return false;
        serial = after;
    }
    return true;
}

// The index-edition procedure into a folder on one medium: two XML passes around the media
// count, the medium prepared with the index file, its DTD, PHOTO.XML and the photo DTD, the
// photos copied. The medium folder is returned, empty on failure.
std::wstring DeliverOnOneMedium(const RoundTripCase &c, const std::wstring &shelf, const std::wstring &output)
{
    const int mediumMB = 650;
    WriteOutputText(L"XMLOUT", L"folder", output.c_str());
    WriteOutputInt(L"XMLOUT", L"size", mediumMB);
    // The export is handed a writable buffer, so the path is copied out of the const string, cut
    // at 259 units and terminated by hand.
    wchar_t folder[260];
    wcsncpy(folder, shelf.c_str(), 259);
    folder[259] = 0;
    KMDFileSizeGet(folder, 260);
    const std::wstring vurud = shelf + L"\\VURUD.XML";
    if (!KXPhotoXmlCreate(vurud.c_str(), c.planFlag, c.photoInfoEdition)) return {};
    // The rest of the procedure prepares a single folder, so any other count is a failure. Five
    // photos of 40 KB are far below 650 MB.
    if (KXMediaCount(mediumMB, c.planFlag, 1) != 1) return {};
    if (!KXPhotoXmlCreate(vurud.c_str(), c.planFlag, c.photoInfoEdition)) return {};
    const int photos = ReadOutputInt(L"OPTION", L"uiSerialNo", 0);
    // The result is not used here; the medium number is read from [OPTION] media on the next line,
    // so this call has to come first. The support-tool procedure uses the returned number instead.
    KXmlIndexMediaKaisiNoSet();
    const std::wstring medium = output + L"\\DISK" + std::to_wstring(ReadOutputInt(L"OPTION", L"media", 1));
    // Parents come before children, because CreateDirectoryW makes one level only. The empty entry
    // makes the medium folder itself.
    for (const wchar_t *sub : {L"", L"\\PHOTO", L"\\PHOTO\\PIC", L"\\PHOTO\\DRA"})
        CreateDirectoryW((medium + sub).c_str(), nullptr);
    if (!KXmlIndexMediaNoSet(1, 1, c.planFlag)) return {};
    const DeliveryEdition *e = FindDeliveryEdition(c.planFlag);
    // An unknown plan flag gives no edition, and an edition may have no index file; neither can be
    // delivered this way.
    if (!e || !e->pszIndexFile) return {};
    if (!CopyFileW(TempFilePath(e->pszTempIndexFile).c_str(), (medium + L"\\" + e->pszIndexFile).c_str(), FALSE)) return {};
    wchar_t indexDtd[260], tempIndex[260], indexXsl[260], photoDtd[260], photoXsl[260];
    GetEditionDtdPaths(c.planFlag, indexDtd, tempIndex, indexXsl, photoDtd, photoXsl);
    // The pointer found includes the backslash, so it can be appended directly to a folder:
    // ...\DTD\A.DTD gives \A.DTD. A path without a backslash, such as an empty one, ends the
    // delivery.
    const wchar_t *indexDtdName = wcsrchr(indexDtd, L'\\'), *photoDtdName = wcsrchr(photoDtd, L'\\');
    if (!indexDtdName || !photoDtdName) return {};
    if (!CopyFileW(indexDtd, (medium + indexDtdName).c_str(), FALSE)) return {};
    if (!CopyFileW(photoDtd, (medium + L"\\PHOTO" + photoDtdName).c_str(), FALSE)) return {};
    if (!CopyFileW(TempFilePath(L"PHOTO.XML").c_str(), (medium + L"\\PHOTO\\PHOTO.XML").c_str(), FALSE)) return {};
    int copied = 0;
    if (KXmlFileCopy(photos, mediumMB, medium.c_str(), (medium + L"\\PHOTO").c_str(), 1, &copied) != KXFILECOPY_FINISHED)
        return {};
    // Finishing is not enough: the number of photos copied must also match the serial count, or
    // the caller gets the empty path that means failure.
    return copied == photos ? medium : std::wstring();
}

// The support-tool road of the index-edition procedure into a folder, for a bookshelf without a
// support-tool database: [OPTION] calsmdb first, the media count with the other deliverables,
// phase A's other-deliverable copy onto the first medium, the photos on the medium where it
// ended, then the media numbers of the delivered photos into the photo file.
std::wstring DeliverSupportToolOnOneMedium(const RoundTripCase &c, const std::wstring &shelf, const std::wstring &output)
{
    const int mediumMB = 650;
    WriteOutputText(L"XMLOUT", L"folder", output.c_str());
    WriteOutputInt(L"XMLOUT", L"size", mediumMB);
    // Holds the bookshelf folder, not a database file. The same buffer goes to the size call, the
    // setting, the media count and the copy of the other deliverables.
    wchar_t cals[260];
    wcsncpy(cals, shelf.c_str(), 259);
    cals[259] = 0;
    KMDFileSizeGet(cals, 260);
    const std::wstring vurud = shelf + L"\\VURUD.XML";
    if (!WriteOutputText(L"OPTION", L"calsmdb", cals)) return {};
    if (!KXPhotoXmlCreate(vurud.c_str(), c.planFlag, c.photoInfoEdition)) return {};
    if (KXMediaCountEx(mediumMB, c.planFlag, 1, cals) != 1) return {};
    if (!KXPhotoXmlCreate(vurud.c_str(), c.planFlag, c.photoInfoEdition)) return {};
    const int photos = ReadOutputInt(L"OPTION", L"uiSerialNo", 0);
    // The returned number names the DISK folder here and is written into the photo file after the
    // copy.
    const int first = KXmlIndexMediaKaisiNoSet();
    const std::wstring medium = output + L"\\DISK" + std::to_wstring(first);
    for (const wchar_t *sub : {L"", L"\\PHOTO", L"\\PHOTO\\PIC", L"\\PHOTO\\DRA"})
        CreateDirectoryW((medium + sub).c_str(), nullptr);
    if (!KXmlIndexMediaNoSet(1, 1, c.planFlag)) return {};
    const DeliveryEdition *e = FindDeliveryEdition(c.planFlag);
    if (!e || !e->pszIndexFile) return {};
    if (!CopyFileW(TempFilePath(e->pszTempIndexFile).c_str(), (medium + L"\\" + e->pszIndexFile).c_str(), FALSE)) return {};
    wchar_t indexDtd[260], tempIndex[260], indexXsl[260], photoDtd[260], photoXsl[260];
    GetEditionDtdPaths(c.planFlag, indexDtd, tempIndex, indexXsl, photoDtd, photoXsl);
    const wchar_t *indexDtdName = wcsrchr(indexDtd, L'\\'), *photoDtdName = wcsrchr(photoDtd, L'\\');
    if (!indexDtdName || !photoDtdName) return {};
    if (!CopyFileW(indexDtd, (medium + indexDtdName).c_str(), FALSE)) return {};
    if (!CopyFileW(photoDtd, (medium + L"\\PHOTO" + photoDtdName).c_str(), FALSE)) return {};
    if (!CopyFileW(TempFilePath(L"PHOTO.XML").c_str(), (medium + L"\\PHOTO\\PHOTO.XML").c_str(), FALSE)) return {};
    // The issuer selects the DTD and stylesheet subfolders for the other deliverables, so a
    // support-tool plan flag added to the table must have one.
    const std::wstring issuer = road_test::SupportToolIssuer(c.planFlag);
    const std::wstring dtd = ExeFolder() + L"DTD\\CALS\\" + issuer, xsl = ExeFolder() + L"XSLT\\CALS\\" + issuer;
    const std::wstring choice = ReadOutputText(L"OPTION", L"othrsDataCreateFlag", L"00000").substr(0, 5);
    // Runs before the photos are copied, because they follow the other deliverables on the medium.
    // Any state but KXOTHERCOPY_DONE ends the delivery.
    if (KXOtherFileCopy(cals, medium.c_str(), dtd.c_str(), xsl.c_str(), 1, choice.c_str(), c.planFlag) != KXOTHERCOPY_DONE)
        return {};
    int copied = 0;
    if (KXmlFileCopy(photos, mediumMB, medium.c_str(), (medium + L"\\PHOTO").c_str(), 1, &copied) != KXFILECOPY_FINISHED)
        return {};
    if (copied != photos) return {};
    const std::wstring number = std::to_wstring(first);
    WIN32_FIND_DATAW fd;
    // The pattern also returns the entries "." and "..", which the directory test in the loop
    // leaves out.
    HANDLE h = FindFirstFileW((medium + L"\\PHOTO\\PIC\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        // A do loop, because FindFirstFileW has already delivered the first entry; fetching the
        // next one first would skip a photo.
        do
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                KXXmlReplace(TempFilePath(L"Photo.xml").c_str(), fd.cFileName, number.c_str());
        while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    // The copy made earlier does not have the numbers the loop has just written, so it is
    // replaced. Photo.xml and PHOTO.XML name the same temporary file, as Windows file names ignore
    // case.
    if (!CopyFileW(TempFilePath(L"PHOTO.XML").c_str(), (medium + L"\\PHOTO\\PHOTO.XML").c_str(), FALSE)) return {};
    return medium;
}

// The import's message boxes, kept instead of shown.
std::vector<std::wstring> g_messages;
// The text is copied into the list, so the caller's buffer may go away afterwards. The second
// argument is ignored.
void KeepMessage(const wchar_t *text, unsigned) { g_messages.push_back(text); }

struct ProgramDataEnvironment : ::testing::Environment {
    void SetUp() override { road_test::InstallProgramData(); }
    void TearDown() override { road_test::RemoveProgramData(); }
};
// The variable exists only so that the registration runs before main starts the tests. GoogleTest
// owns the environment and deletes it.
const auto *g_programData = ::testing::AddGlobalTestEnvironment(new ProgramDataEnvironment);

// Gives the same answer for any path, so that the real disk does not influence the sizes. A
// cluster is 8 * 512 = 4096 bytes, and a 40 KB photo takes exactly 10 of them.
bool ClusterOf4096(const wchar_t *, VolumeFacts *f)
{
    f->hasRoot = true;
    wcscpy(f->fsName, L"NTFS");
    f->totalKnown = true;
    f->totalBytes = 1ull << 32;
    f->geometryKnown = true;
    f->sectorsPerCluster = 8;
    f->bytesPerSector = 512;
    return true;
}

// The support-tool editions, delivered through the road that counts with the other deliverables,
// from a bookshelf that has registered none (no "CALS.mdb", the other deliverables switched on).
const RoundTripCase kSupportToolCases[] = {
    {"MLIT construction 2008, support tool", 25, 7, Marks::Both},
    {"MLIT construction 2006, support tool", 21, 3, Marks::FrequencyZero},
    {"MAFF construction 2005, support tool", 73, 5, Marks::FrequencyZero},
    {"MAFF construction 2011, support tool", 81, 9, Marks::FrequencyZero},
};

using DeliverFn = std::wstring (*)(const RoundTripCase &, const std::wstring &, const std::wstring &);

// The hooks set here are global to the program, so SetUp and TearDown must stay a matching pair.
class RoundTripTest : public ::testing::TestWithParam<RoundTripCase> {
protected:
    // The import writes into its own folder, so a value missing from the delivery cannot be read
    // from the bookshelf by accident.
    ScratchDir shelf{L"rt_shelf"}, output{L"rt_out"}, work{L"rt_work"};
    void SetUp() override
    {
        SetVolumeQueryForTests(ClusterOf4096);
        // The list outlives a test, and messages left from the case before would fail this one.
        g_messages.clear();
        delivery_in::SetImportMessageSink(&KeepMessage);
    }
    void TearDown() override
    {
        delivery_in::SetImportMessageSink(nullptr);
        SetVolumeQueryForTests(nullptr);
        // These names are fixed and shared by all cases; a file left behind would be picked up by
        // the next one. TearDown also runs after a failed ASSERT.
        for (const wchar_t *n : {L"G_OUTPUTXML.dat", L"Photo.xml", L"G_PHOTO.mdb"}) DeleteFileW(TempFilePath(n).c_str());
    }
    // The delivery procedure is a parameter, so both suites share the same checks on what comes
    // back.
    void RoundTrip(DeliverFn deliver);
};

// Adds nothing but a suite of its own, which can be instantiated with the support-tool table. The
// test written for RoundTripTest does not run for it.
class SupportToolRoundTripTest : public RoundTripTest {};

TEST_P(RoundTripTest, ConstructionAndPhotoInformationComeBackFromTheDelivery) { RoundTrip(&DeliverOnOneMedium); }

TEST_P(SupportToolRoundTripTest, ConstructionAndPhotoInformationComeBackFromTheDelivery)
{
    RoundTrip(&DeliverSupportToolOnOneMedium);
}

// A failed ASSERT ends the case where later steps would have nothing to work on, while ADD_FAILURE
// and EXPECT let the remaining fields and photos be reported as well.
void RoundTripTest::RoundTrip(DeliverFn deliver)
{
    const RoundTripCase &c = GetParam();
    ASSERT_TRUE(road_test::MakeDeliveryBookshelf(shelf.path, c.planFlag, Photos(), {}));
    WritePhotoInformation(shelf.path);
    ASSERT_TRUE(RefillPhotoDatabase(shelf.path, c.planFlag));
    auto information = std::make_unique<ZEDIR_INF_SET>(RichConstructionInformation());
    // Has to follow MakeDeliveryBookshelf, which writes VURUD.XML itself, and come before the
    // delivery, which reads that file.
    ASSERT_TRUE(KXZedirInfSet(c.planFlag, shelf.path.c_str(), *information));

    const std::wstring medium = deliver(c, shelf.path, output.path);
    ASSERT_FALSE(medium.empty()) << c.what << ": the delivery output failed";
    for (const std::wstring &p : road_test::CheckDeliveredMedia(c.planFlag, {{1, medium}}, Photos().size()))
        ADD_FAILURE() << Utf8(p);
    // Every document of the medium is valid against the DTD the medium carries beside it.
    const testing_util::DeliveryDtdCheck beside = testing_util::CheckDeliveryAgainstDtdsBeside(medium);
    // The index file and PHOTO.XML at the least. Without this line a medium on which no document
    // was found would have no findings and pass.
    EXPECT_GE(beside.documents, 2) << c.what;
    for (const std::string &f : beside.findings) ADD_FAILURE() << c.what << ": " << f;

    wchar_t indexName[260] = {};
    ASSERT_EQ(GetPlanFlag(medium.c_str(), indexName), c.planFlag);
    // Compared without regard to case. The edition cannot be null at this point, because the
    // delivery returns an empty path for an unknown plan flag.
    EXPECT_EQ(_wcsicmp(indexName, FindDeliveryEdition(c.planFlag)->pszIndexFile), 0) << Utf8(indexName);

    const int imported = KXXmlRead2(medium.c_str(), work.path.c_str(), 1, c.planFlag);
    ASSERT_EQ(imported, int(Photos().size())) << (g_messages.empty() ? "" : Utf8(g_messages.back()));
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(g_messages.empty()) << Utf8(g_messages.front());

    auto sent = std::make_unique<ZEDIR_INF_SET>(), back = std::make_unique<ZEDIR_INF_SET>();
    memset(sent.get(), 0, sizeof *sent);
    memset(back.get(), 0, sizeof *back);
    // The sent side is read from the bookshelf instead of taken from the record built above, so
    // both sides pass through the same reader and a difference comes from the delivery or the
    // import.
    ASSERT_TRUE(KXZedirInfGet((shelf.path + L"\\VURUD.XML").c_str(), &sent->inf, &sent->infEx, c.planFlag));
    ASSERT_TRUE(KXZedirInfGet((work.path + L"\\VURUD.XML").c_str(), &back->inf, &back->infEx, c.planFlag));
    // Two empty records would agree in each field, so the source must be shown to hold something
    // first.
    ASSERT_NE(sent->inf.工事名称[0], 0) << "the bookshelf's own record is read";
    // Changes the expected value, not the imported one: for plan flags 24 and 62 the import must
    // return "0" here.
    if (c.facilityNameBack) Put(sent->infEx.施設名称, c.facilityNameBack);
    for (const std::string &d : Differences(&sent->inf, &back->inf, kZedirFields, std::size(kZedirFields)))
        ADD_FAILURE() << c.planFlag << " ZEDIR_INF " << d;
    for (const std::string &d : Differences(&sent->infEx, &back->infEx, kZedirExFields, std::size(kZedirExFields)))
        ADD_FAILURE() << c.planFlag << " ZEDIR_INF_EX " << d;

    const std::vector<road_test::RoadPhoto> photos = Photos();
    for (size_t k = 0; k < photos.size(); ++k) {
        // P0000001.XML takes 12 units and a terminator, which fits.
        wchar_t delivered[16];
        swprintf(delivered, 16, L"P%07d.XML", int(k + 1));
        auto a = std::make_unique<PHOTO_INF>(), b = std::make_unique<PHOTO_INF>();
        memset(a.get(), 0, sizeof *a);
        memset(b.get(), 0, sizeof *b);
        ASSERT_TRUE(KXPhotoInfGet(PhotoInfPath(shelf.path, photos[k]).c_str(), a.get()));
        ASSERT_TRUE(KXPhotoInfGet((work.path + L"\\" + delivered).c_str(), b.get())) << Utf8(delivered);
        ASSERT_NE(a->写真タイトル[0], 0) << "the album's own photo information is read";
        for (const std::string &d : Differences(a.get(), b.get(), kPhotoFields, std::size(kPhotoFields)))
            ADD_FAILURE() << c.planFlag << " " << Utf8(delivered) << " " << d;
        // The delivered drawing comes back under its delivery name, with its title.
        std::vector<std::wstring> drawings = DrawingBlocks(work.path + L"\\" + delivered);
        const bool blocks = DrawingFolderEdition(c.photoInfoEdition);
        // Only the second photo was given a drawing. For an edition without blocks its list must
        // be empty too, and the drawing is then checked through its own information file below.
        EXPECT_EQ(drawings, k == 1 && blocks ? std::vector<std::wstring>{L"_DRA_/D0000001.JPG|平面図 1"}
                                             : std::vector<std::wstring>{})
            << c.planFlag << " " << Utf8(delivered);
        if (k == 1 && c.photoInfoEdition == 7) {
            // This edition's import links no drawing-information file: the block alone carries the drawing.
            EXPECT_EQ(DrawingBlocks(work.path + L"\\" + delivered, true),
                      std::vector<std::wstring>{L"_DRA_/D0000001.JPG|平面図 1|図面の予備"});
            // Group 7 must not leave a separate drawing file behind, since the block already holds
            // the title and the reserve text.
            EXPECT_EQ(GetFileAttributesW((work.path + L"\\D0000001.XML").c_str()), INVALID_FILE_ATTRIBUTES);
        } else if (k == 1) {
            wchar_t title[2560] = {}, reserve[2560] = {};
            EXPECT_TRUE(KXSankouzuInfGet((work.path + L"\\D0000001.XML").c_str(), title, reserve)) << c.planFlag;
            EXPECT_STREQ(title, L"平面図 1") << c.planFlag;
            EXPECT_STREQ(reserve, L"図面の予備") << c.planFlag;
        }
        // The marks are the last check in the loop, so skipping them here leaves out nothing else
        // for this photo.
        if (c.marks == Marks::None) continue;
        EXPECT_EQ(b->代表写真, a->代表写真) << c.planFlag << " " << Utf8(delivered) << " 代表写真";
        // With FrequencyZero a mark sent as 1 must still come back as 0.
        EXPECT_EQ(b->提出頻度写真, c.marks == Marks::Both ? a->提出頻度写真 : 0)
            << c.planFlag << " " << Utf8(delivered) << " 提出頻度写真";
    }
}

// GoogleTest allows no spaces in these names and requires them to be unique within a table, so the
// plan flag is used and not the description. A plan flag can therefore stand only once in each
// table.
std::string CaseName(const ::testing::TestParamInfo<RoundTripCase> &i) { return "PlanFlag" + std::to_string(i.param.planFlag); }

INSTANTIATE_TEST_SUITE_P(Editions, RoundTripTest, ::testing::ValuesIn(kCases), CaseName);
INSTANTIATE_TEST_SUITE_P(SupportTool, SupportToolRoundTripTest, ::testing::ValuesIn(kSupportToolCases), CaseName);

} // namespace
