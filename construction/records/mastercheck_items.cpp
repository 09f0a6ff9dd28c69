// MasterCheck: one item value against its fixed set of allowed values or its code table.
#include "construction/records/mastercheck_codes.h"
#include "shared/caldrix/records_util.h"
#include <string_view>

namespace {

// Size in characters that the caller's message buffer must have, since MasterCheck clears that
// many whatever the text length.
constexpr int kMessageChars = 512;

// Rules that accept a value before its code table is asked; None sends each value to the table.
enum class PreTest { None, Exactly99999, Begins23 };

// One query with a single question mark for the item value, plus the rule that can spare the
// query.
struct CodeLookup {
    const wchar_t *sql;
    PreTest pass;
};

constexpr CodeLookup CheckJyusyoCode = {L"SELECT JyusyoCode FROM JyusyoShi WHERE JyusyoCode = ?", PreTest::Exactly99999};
constexpr CodeLookup CheckSuikeirosenCode = {
    L"SELECT SuikeirosenCode FROM SuikeiRosenSyousai WHERE SuikeirosenCode = ?", PreTest::Begins23};
constexpr CodeLookup CheckBunyaCode = {L"SELECT BunyaCode FROM GyomuBunyaNaiyou WHERE BunyaCode = ?", PreTest::None};
constexpr CodeLookup CheckGyomuKeyword = {L"SELECT GyomuKeyword FROM GyomuKeyword WHERE GyomuKeyword = ?", PreTest::None};
constexpr CodeLookup CheckKikanCodeTecris = {L"SELECT KikanCode FROM TecrisCodeList WHERE KikanCode = ?", PreTest::None};
constexpr CodeLookup CheckZedirBunya = {L"SELECT Bunya FROM Bunya WHERE Bunya = ?", PreTest::None};
constexpr CodeLookup CheckZedirGyousyu = {L"SELECT Gyousyu FROM Gyousyu WHERE Gyousyu = ?", PreTest::None};
constexpr CodeLookup CheckKousyuName = {L"SELECT KousyuName FROM Kousyu WHERE KousyuName = ?", PreTest::None};
constexpr CodeLookup CheckKouhouName = {L"SELECT KouhouName FROM Kouhou WHERE KouhouName = ?", PreTest::None};
constexpr CodeLookup CheckKikanCodeCorins = {L"SELECT KikanCode FROM CorinsCodeList WHERE KikanCode = ?", PreTest::None};

// These sets are compared as exact text, so "0" does not match "00" here, nor "00" match "0" in
// RoadKinds.
constexpr const wchar_t *RiverBankCodes[] = {L"00", L"01", L"02", L"03", L"10", L"20", L"30", L"90", L"99"};
constexpr const wchar_t *GeodeticTwo[] = {L"00", L"01"};
constexpr const wchar_t *GeodeticThree[] = {L"00", L"01", L"02"};
constexpr const wchar_t *RoadKinds[] = {L"0", L"1", L"2", L"3"};
constexpr const wchar_t *MCDArujiGyoumuContent[] = {L"1", L"2", L"3", L"4"};
constexpr const wchar_t *MCNArujiGyoumuContent[] = {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8"};
constexpr const wchar_t *PhotoMajorClasses[] = {L"工事", L"測量", L"調査", L"地質", L"広報", L"設計", L"その他"};
constexpr const wchar_t *PhotoKinds21[] = {L"着手前及び完成写真", L"施工状況写真", L"安全管理写真", L"使用材料写真",
                                           L"品質管理写真", L"出来形管理写真", L"災害写真", L"その他"};
constexpr const wchar_t *PhotoKinds23[] = {L"着手前写真", L"施工状況写真", L"検査写真", L"安全管理写真",
                                           L"完成写真", L"災害写真", L"その他写真"};
constexpr const wchar_t *PhotoKinds24[] = {L"着手前及び完成写真", L"施工状況写真", L"安全管理写真", L"使用材料写真",
                                           L"品質管理写真", L"出来形管理写真", L"災害写真", L"事故写真", L"その他"};

// Either values or lookup is set, not both. Allowed depends on this: it dereferences lookup
// without a test once values is null.
struct ItemCheck {
    int type;
    const wchar_t *const *values;  // fixed set, or null for a code lookup
    size_t valueCount;
    const CodeLookup *lookup;
    const wchar_t *message;
};

// The array length is deduced as N, so adding a code to a set needs no change of a count. Only the
// pointer is kept, which is why the sets live at namespace scope.
template <size_t N>
constexpr ItemCheck Fixed(int type, const wchar_t *const (&values)[N], const wchar_t *message)
{
    return {type, values, N, nullptr, message};
}
// Stores the address of the lookup, so the argument must outlive the table entry, as the constants
// above do.
constexpr ItemCheck Lookup(int type, const CodeLookup &lookup, const wchar_t *message)
{
    return {type, nullptr, 0, &lookup, message};
}

constexpr wchar_t kRiverBankMsg[] = L"[左右岸上下線コード]は、「00」、「01」、「02」、「03」、「10」、「20」、「30」、「90」、「99」の数字のいずれかでなければいけません。";
constexpr wchar_t kRoadKindMsg[] = L"[現道-旧道区分]は「0」から「3」の数字でなければいけません。";
constexpr wchar_t kAddressMsg[] = L"記入されている内容は市区町村コード表にありません。";
constexpr wchar_t kKeywordMsg[] = L"キーワードの中に無い用語が記入されています。";
constexpr wchar_t kGeodeticThreeMsg[] = L"[測地系]は「00」「01」または「02」の数字でなければいけません。";

// The numbers are the type argument of MasterCheck and need not be contiguous: 19 has no entry and
// is therefore an unknown type. Types may share a set and differ in the message, as 4 and 16 do.
constexpr ItemCheck ItemChecks[] = {
    Lookup(1, CheckJyusyoCode, kAddressMsg),
    Lookup(2, CheckSuikeirosenCode, L"記入されている内容は水系路線等コードの中にありません。"),
    Fixed(3, RiverBankCodes, kRiverBankMsg),
    Fixed(4, GeodeticTwo, L"[測地系]は「00」または「01」の数字でなければいけません。"),
    Lookup(5, CheckBunyaCode, kKeywordMsg),
    Lookup(6, CheckGyomuKeyword, kKeywordMsg),
    Lookup(7, CheckKikanCodeTecris, L"記入されている内容は発注者機関コードの中にありません。"),
    Fixed(8, RoadKinds, kRoadKindMsg),
    Fixed(9, MCDArujiGyoumuContent, L"[主な業務の内容]は、「1」から「4」の数字でなければいけません。"),
    Lookup(10, CheckZedirBunya, L"記入されている内容はCORINSの[工事分野]にありません。"),
    Lookup(11, CheckZedirGyousyu, L"記入されている内容はCORINSの[工事業種]にありません。"),
    Fixed(12, RiverBankCodes, kRiverBankMsg),
    Lookup(13, CheckJyusyoCode, kAddressMsg),
    Lookup(14, CheckKousyuName, L"記入されている内容はCORINSの[工種]にありません。"),
    Lookup(15, CheckKouhouName, L"記入されている内容はCORINSの[工法形式]にありません。"),
    Fixed(16, GeodeticTwo, L"[測地系]は[00]か[01]の数字でなければいけません。"),
    Fixed(17, RoadKinds, kRoadKindMsg),
    Lookup(18, CheckKikanCodeCorins, L"記入されている内容はCORINSの[発注者コード]にありません。"),
    Fixed(20, PhotoMajorClasses, L"「工事」「測量」「調査」「地質」「広報」「設計」「その他」以外の用語が記入されています。"),
    Fixed(21, PhotoKinds21, L"「写真区分」に「着手前及び完成写真」「施工状況写真」「安全管理写真」「使用材料写真」「品質管理写真」「出来形管理写真」「災害写真」「その他」以外の用語が記入されています。"),
    Fixed(22, MCNArujiGyoumuContent, L"[主な業務の内容]は、「1」から「8」の数字でなければいけません。"),
    Fixed(23, PhotoKinds23, L"「写真区分」に「着手前写真」「施工状況写真」「検査写真」「安全管理写真」「完成写真」「災害写真」「その他写真」以外の用語が記入されています。"),
    Fixed(24, PhotoKinds24, L"「写真区分」に「着手前及び完成写真」「施工状況写真」「安全管理写真」「使用材料写真」「品質管理写真」「出来形管理写真」「災害写真」「事故写真」「その他」以外の用語が記入されています。"),
    Fixed(25, GeodeticThree, kGeodeticThreeMsg),
    Fixed(26, GeodeticThree, kGeodeticThreeMsg),
};

// Searches by the type field, not by position, so entries can be reordered; if a type were listed
// twice, the first entry would win.
const ItemCheck *FindItemCheck(int type)
{
    for (const ItemCheck &c : ItemChecks)
        if (c.type == type) return &c;
    return nullptr;
}

// False means undecided, not refused: the caller then asks the table. For Begins23, "23" and
// "2301" pass at once, while "2" goes to the query; for Exactly99999, "099999" does too.
bool PassesWithoutLookup(PreTest pass, std::wstring_view value)
{
    switch (pass) {
    case PreTest::Exactly99999: return value == L"99999";
    case PreTest::Begins23: return value.size() >= 2 && value.substr(0, 2) == L"23";
    default: return false;
    }
}

bool Allowed(const ItemCheck &c, const wchar_t *value, const wchar_t *codeFolder)
{
    if (c.values) {
        for (size_t i = 0; i < c.valueCount; ++i)
            if (wcscmp(value, c.values[i]) == 0) return true;
        return false;
    }
    // Tested before the database is touched, so "99999" for type 1 is accepted even when
    // "Code.mdb" is absent.
    if (PassesWithoutLookup(c.lookup->pass, value)) return true;
    // The path lies in the shared buffer, which CheckPhotoInfo uses up before returning; a missing
    // database makes the value count as not allowed.
    return CheckPhotoInfo(CodeMdbPathFor(codeFolder), c.lookup->sql, {value});
}

} // namespace

// Gives false for an unknown type as well as for a fixed set. It judges the type alone, so type 1
// yields true although the value "99999" needs no query.
bool MasterCheckReadsCodeTable(int type)
{
    const ItemCheck *check = FindItemCheck(type);
    return check && check->lookup;
}

// Returns 1 for an allowed value, 0 with the item's message for a refused one, and -1 for a null
// argument or an unknown type. An empty value is not skipped: no fixed set contains it, so such
// types answer 0.
CALDRIX_API int MasterCheck(int type, const wchar_t *value, wchar_t *message, const wchar_t *codeFolder)
{
    if (!value || !message) return -1;
    // Clearing the whole buffer leaves an empty message on success or for an unknown type, and
    // gives the copy of at most 511 characters below its terminator.
    wmemset(message, 0, kMessageChars);
    const ItemCheck *check = FindItemCheck(type);
    if (!check) return -1;
    if (Allowed(*check, value, codeFolder)) return 1;
    wcsncpy(message, check->message, kMessageChars - 1);
    return 0;
}
