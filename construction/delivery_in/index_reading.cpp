// The delivery's index file into the construction information record: software items, the
// media-number check, the edition's mapper and the basic items of PHOTO.XML.
#include "construction/delivery_in/delivery_import.h"
#include "shared/editions/editions.h"
#include "construction/delivery_in/import_text.h"
#include "construction/delivery_in/index_rules.h"
#include "construction/records/xml_text.h"

using namespace delivery_in;

namespace {

// Reads a delivery's index file into the basic, record and extended structures, then adds the
// basic items of PHOTO.XML where the plan calls for them. Both entry points end in ReadIndex,
// which decodes the file, checks the media number, initialises the project information and hands
// the text to the mapper chosen by plan flag. That order matters, because the design mapper writes
// numbered history entries and must find the store initialised. The photo-standard mapper is the
// one defined here, driven by its own table of tags, conditions and targets.
enum class Mapper : uint8_t { None, PhotoStandard, Design, Construction };

struct MapperRow {
    int planFlag;
    Mapper mapper;
};
constexpr MapperRow kMapperRows[] = {
    {3, Mapper::PhotoStandard}, {7, Mapper::PhotoStandard},
    {1, Mapper::Design}, {5, Mapper::Design}, {11, Mapper::Design}, {12, Mapper::Design}, {13, Mapper::Design},
    {14, Mapper::Design}, {15, Mapper::Design}, {16, Mapper::Design}, {17, Mapper::Design}, {18, Mapper::Design},
    {19, Mapper::Design}, {51, Mapper::Design}, {70, Mapper::Design}, {71, Mapper::Design}, {72, Mapper::Design},
    {80, Mapper::Design}, {82, Mapper::Design}, {83, Mapper::Design}, {301, Mapper::Design}, {302, Mapper::Design},
    {303, Mapper::Design}, {511, Mapper::Design}, {521, Mapper::Design}, {531, Mapper::Design},
    {2, Mapper::Construction}, {6, Mapper::Construction}, {8, Mapper::Construction}, {21, Mapper::Construction},
    {22, Mapper::Construction}, {23, Mapper::Construction}, {24, Mapper::Construction}, {25, Mapper::Construction},
    {26, Mapper::Construction}, {27, Mapper::Construction}, {29, Mapper::Construction}, {30, Mapper::Construction},
    {61, Mapper::Construction}, {62, Mapper::Construction}, {73, Mapper::Construction}, {74, Mapper::Construction},
    {75, Mapper::Construction}, {81, Mapper::Construction}, {90, Mapper::Construction}, {111, Mapper::Construction},
    {304, Mapper::Construction}, {305, Mapper::Construction}, {306, Mapper::Construction},
    {801, Mapper::Construction}, {802, Mapper::Construction}, {561, Mapper::Construction},
    {571, Mapper::Construction}, {581, Mapper::Construction},
};

// A plan flag without a row, such as 4, gives None. ReadIndex takes that as nothing to map, not as
// an error.
Mapper FindMapper(int planFlag)
{
    for (const MapperRow &r : kMapperRows)
        if (r.planFlag == planFlag) return r.mapper;
    return Mapper::None;
}

// Tests that the tag yields a value, not what the value says. The message is shown here, so the
// caller has only to return false.
bool HasMediaNumber(const std::wstring &text, const wchar_t *indexPath)
{
    if (!IndexTagValues(text, L"メディア番号", 1).empty()) return true;
    ShowImportMessage(std::wstring(L"「") + indexPath +
                      L"」\n\n の内容が不正です。[メディア番号]は存在しません、処理を中止します。 ");
    return false;
}

// A false result does not mean untouched output: the software items are stored before the media
// number is checked, so basic may already have changed when the index is refused.
bool ReadIndex(const wchar_t *photoXmlPath, const wchar_t *indexPath, int planFlag, int photoEdition,
               DELIVERY_BASIC_INF *basic, ZEDIR_INF *inf, ZEDIR_INF_EX *infEx, bool edition2016)
{
    // The 2016 reading leaves the coding to detection instead of deriving it from the plan flag.
    // PHOTO.XML is later read with the same setting.
    const DeliveryCoding coding = edition2016 ? DeliveryCoding::Automatic : CodingOfPlanFlag(planFlag);
    std::wstring text;
    DeliveryRead read = ReadDeliveryText(indexPath ? indexPath : L"", coding, text);
    // A file that cannot be opened ends the import without a message from this method, unlike
    // wrong bytes below.
    if (read == DeliveryRead::CannotOpen) return false;
    if (read == DeliveryRead::BadBytes) {
        ShowImportMessage(std::wstring(L"「") + indexPath + L"」\n\n の文字コードが不正です。処理を中止します。");
        return false;
    }
    ReadSoftwareInfoItems(text.c_str(), basic);
    const bool photoOnly = planFlag == 3 || planFlag == 7;
    // Plan flags 3 and 7 are excused from the media number, but the 2016 reading demands it
    // whatever the plan flag.
    if ((edition2016 || !photoOnly) && !HasMediaNumber(text, indexPath)) return false;
    // Placed after the last check that can refuse the index with a message and before the mappers,
    // which number their history entries from 1.
    KMInitKojiInfo();
    switch (FindMapper(planFlag)) {
    case Mapper::PhotoStandard: MapPhotoStandardItems(planFlag, text, basic, inf, photoEdition); break;
    case Mapper::Design:
        if (edition2016) MapDesignIndexItems2016(planFlag, text, inf, infEx);
        else MapDesignIndexItems(planFlag, text, inf, infEx);
        break;
    case Mapper::Construction:
        if (edition2016) MapConstructionIndexItems2016(planFlag, text, inf, infEx);
        else MapConstructionIndexItems(planFlag, text, inf, infEx);
        break;
    case Mapper::None: break;
    }
    // For these plans the index itself supplied the photo folders and the standard, through
    // MapPhotoStandardItems, so PHOTO.XML is not opened.
    if (photoOnly && !edition2016) return true;
    // Plan flag 4 has no mapper; outside the 2016 reading it ends as false even though the
    // software items have been read.
    if (planFlag == 4 && !edition2016) return false;
    std::wstring photo;
    // PHOTO.XML is optional: if it is missing or unreadable its items are skipped and the import
    // still succeeds.
    if (ReadDeliveryText(photoXmlPath ? photoXmlPath : L"", coding, photo) == DeliveryRead::Ok)
        ReadBasicInfoItems(photo.c_str(), basic);
    return true;
}

enum class PhotoCond : uint8_t { Always, Plan3, Plan3Edition1, Plan3Edition2, Plan7 };
enum class PhotoTarget : uint8_t { Basic, Record };

// The target decides which destination counts. Basic rows use basicField and leave field blank;
// Record rows use field and hold a null basicField, which must not be dereferenced.
struct PhotoStandardRow {
    const wchar_t *tag;
    PhotoCond cond;
    PhotoTarget target;
    // The member pointer type admits arrays of exactly 256 characters, which is what the size
    // passed to CopyCut relies on.
    wchar_t (DELIVERY_BASIC_INF::*basicField)[256];
    FieldRef field;
    uint16_t kept;
};

// Rows that share a target have conditions that cannot hold together, so their order does not
// matter. 工事番号 comes from the tag of that name for plan flag 3 and from 案件番号 for plan flag 7.
constexpr PhotoStandardRow kPhotoStandardRows[] = {
    {L"写真フォルダ名", PhotoCond::Always, PhotoTarget::Basic, &DELIVERY_BASIC_INF::写真フォルダ名, {}, 255},
    {L"参考図フォルダ名", PhotoCond::Always, PhotoTarget::Basic, &DELIVERY_BASIC_INF::参考図フォルダ名, {}, 255},
    {L"適用基準", PhotoCond::Always, PhotoTarget::Basic, &DELIVERY_BASIC_INF::適用要領基準, {}, 255},
    {L"発注年度", PhotoCond::Always, PhotoTarget::Record, nullptr, ZI(発注年度), 4},
    {L"工事番号", PhotoCond::Plan3, PhotoTarget::Record, nullptr, ZI(工事番号), 127},
    {L"河川-路線名等", PhotoCond::Plan3Edition1, PhotoTarget::Record, nullptr, ZI(河川_路線名等), 128},
    {L"河川路線名等", PhotoCond::Plan3Edition2, PhotoTarget::Record, nullptr, ZI(河川_路線名等), 128},
    {L"案件番号", PhotoCond::Plan7, PhotoTarget::Record, nullptr, ZI(工事番号), 20},
    {L"路線水系名等", PhotoCond::Plan7, PhotoTarget::Record, nullptr, ZI(河川_路線名等), 128},
    {L"工事名称", PhotoCond::Always, PhotoTarget::Record, nullptr, ZI(工事名称), 255},
    {L"工事箇所", PhotoCond::Always, PhotoTarget::Record, nullptr, ZI(工事箇所), 128},
    {L"工期開始日", PhotoCond::Always, PhotoTarget::Record, nullptr, ZI(工期開始日), 10},
    {L"工期終了日", PhotoCond::Always, PhotoTarget::Record, nullptr, ZI(工期終了日), 10},
    {L"発注者-大分類", PhotoCond::Always, PhotoTarget::Record, nullptr, ZI(発注者_大分類), 32},
    {L"発注者-中分類", PhotoCond::Always, PhotoTarget::Record, nullptr, ZI(発注者_中分類), 64},
    {L"発注者-小分類", PhotoCond::Always, PhotoTarget::Record, nullptr, ZI(発注者_小分類), 60},
    {L"発注者コード", PhotoCond::Always, PhotoTarget::Record, nullptr, ZI(発注者コード), 8},
    {L"請負者名", PhotoCond::Always, PhotoTarget::Record, nullptr, ZI(請負者名), 255},
    {L"請負者コード", PhotoCond::Always, PhotoTarget::Record, nullptr, ZI(請負者コード), 127},
    {L"請負者備考", PhotoCond::Always, PhotoTarget::Record, nullptr, ZI(請負者備考), 127},
};

// The edition counts for plan flag 3 alone. With edition 2 the tag 河川路線名等 is read and 河川-路線名等 is
// not; with an edition other than 1 or 2 neither is, and the route name stays as it was.
bool PhotoCondHolds(PhotoCond c, int planFlag, int edition)
{
    switch (c) {
    case PhotoCond::Always: return true;
    case PhotoCond::Plan3: return planFlag == 3;
    case PhotoCond::Plan3Edition1: return planFlag == 3 && edition == 1;
    case PhotoCond::Plan3Edition2: return planFlag == 3 && edition == 2;
    case PhotoCond::Plan7: return planFlag == 7;
    }
    return false;
}

} // namespace

// Sends plan flags of the 2016 kind to the 2016 reading, so a caller need not know which kind it
// holds.
bool ReadDeliveryIndexXml(const wchar_t *photoXmlPath, const wchar_t *indexPath, int planFlag, int photoEdition,
                          DELIVERY_BASIC_INF *basic, ZEDIR_INF *inf, ZEDIR_INF_EX *infEx)
{
    if (EditionIsKind(planFlag, EditionKind::Edition2016))
        return ReadDeliveryIndexXml2016(photoXmlPath, indexPath, planFlag, photoEdition, basic, inf, infEx);
    return ReadIndex(photoXmlPath, indexPath, planFlag, photoEdition, basic, inf, infEx, false);
}

// Applies the 2016 rules without testing the plan flag, so a direct caller must already know that
// they fit.
bool ReadDeliveryIndexXml2016(const wchar_t *photoXmlPath, const wchar_t *indexPath, int planFlag, int photoEdition,
                              DELIVERY_BASIC_INF *basic, ZEDIR_INF *inf, ZEDIR_INF_EX *infEx)
{
    return ReadIndex(photoXmlPath, indexPath, planFlag, photoEdition, basic, inf, infEx, true);
}

void MapPhotoStandardItems(int planFlag, const std::wstring &text, DELIVERY_BASIC_INF *basic, ZEDIR_INF *inf,
                           int photoEdition)
{
    // ZedirBlocks takes both blocks, but this method receives no extended one. A zeroed local
    // fills the place and is dropped on return, so a row added for an extended field would lose
    // its value.
    ZEDIR_INF_EX unused = {};
    ZedirBlocks b{inf, &unused};
    for (const PhotoStandardRow &r : kPhotoStandardRows) {
        if (!PhotoCondHolds(r.cond, planFlag, photoEdition)) continue;
        std::vector<std::wstring> v = IndexTagValues(text, r.tag, 1);
        if (v.empty()) continue;
        std::wstring value = DecodeIndexValue(v[0]);
        // The size is one more than the characters kept and at most 256, the length of the array:
        // a row with 255 passes 256.
        if (r.target == PhotoTarget::Basic) CopyCut(basic->*r.basicField, 1 + std::min<size_t>(r.kept, 255), value);
        else PutKept(b, r.field, r.kept, value);
    }
}
