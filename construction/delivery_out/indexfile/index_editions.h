// The per-edition rules of the index file content: one row per plan flag that has an index
// file, looked up by FindIndexEdition. Every choice the content blocks make by plan flag is a
// bit of this table; the standard's text comes from the edition table (IndexStandardText).
#pragma once
#include <cstdint>

enum class IndexGroup : uint8_t { Design, Construction, Expressway };

namespace index_rule {
enum : uint32_t {
    Older = 1u << 0,             // older editions: software block, no maker tag, old location block
    Edition2016 = 1u << 1,       // the 2016 editions and their differences
    FixedStandard = 1u << 2,     // 適用要領 with a fixed text whatever KOUJICHANGE holds
    EmptyStandard = 1u << 3,     // KOUJICHANGE 1 with an empty KOUJIJH writes the empty element
    FullDesignFolders = 1u << 4, // the six design folders whatever "folder" holds
    RegisteredFolders = 1u << 5, // folders from the support-tool registrations
    ReadsFolder = 1u << 6,       // the writer reads "folder" for this plan flag
    ReadsOthrs = 1u << 7,        // ... "othrsData" and "othrsDataCreateFlag"
    Anken = 1u << 8,             // 案件番号 in place of 工事番号
    RouteName = 1u << 9,         // 路線水系名等 in the construction project block
    Amount = 1u << 10,           // 施工金額
    Corins = 1u << 11,           // CORINSバージョン番号 after 施工金額
    SysVersion = 1u << 12,       // 工事実績システムバージョン番号
    RegNo = 1u << 13,            // 工事実績システム登録番号
    Wrapper = 1u << 14,          // 工種-工法型式 and 住所情報 wrappers
    DesignSys = 1u << 15,        // 業務実績システム numbers; 対象水系路線コード per route section
    Tecris = 1u << 16,           // TECRIS version and registration number (13, 72)
    TecrisAgris = 1u << 17,      // TECRIS登録番号 from the second number (1)
    Agris = 1u << 18,            // AGRIS登録番号 and 案件番号 (5, 51)
    OldDesign = 1u << 19,        // no address fall-backs; the 業務対象水系路線 lists (1, 5, 51)
    NoEmptyGeodetic = 1u << 20,  // an empty 測地系 writes nothing
    LocStations = 1u << 21,      // route codes and names, then the chosen location kind (13, 72)
    LocAnywhere = 1u << 22,      // station and distance values from the whole file (23, 75)
    EmptyBoundary = 1u << 23,    // empty boundary coordinates are written as empty elements
    FacilityFallback = 1u << 24, // 施設名称 and 施設コード fall-backs (23, 75)
    Ledger = 1u << 25,           // the second 施設情報 with 台帳フォルダ
    Jutyu = 1u << 26,            // contractor block 受注者情報
    ContractorCode = 1u << 27,   // 請負者コード written also when empty (8, 111)
    SmallIfSet = 1u << 28,       // 発注者-小分類 only when set (81)
    ReserveFirst = 1u << 29,     // a first 予備 element also when empty (301 to 306)
    RequiredBlocks = 1u << 30,   // 適用要領基準, 工事件名等 and 場所情報 also when empty: INDE_C04 requires them
    SingleFacility = 1u << 31,   // one 施設名称 and no 施設コード: INDE_C04's facility block holds no more
};
}

struct IndexEditionRow {
    int nPlanFlag;
    IndexGroup group;
    uint32_t rules;
};

// The row of a plan flag, or null when the plan flag has no index file.
const IndexEditionRow *FindIndexEdition(int nPlanFlag);
inline bool IndexHas(const IndexEditionRow *row, uint32_t rule) { return row && (row->rules & rule) != 0; }
