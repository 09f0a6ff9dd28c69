// Checks of a photo's own information against the delivery edition: the character check of
// every text, the classification rules, the required items and the required date. Each
// finding is one error row; none stops the photo.
#include "construction/photodb/pdb_internal.h"
#include "shared/caldrix/records_util.h"
#include <algorithm>
#include <initializer_list>
#include <cwchar>

namespace {

// Both ends belong to the range, so one edition is written with equal ends: {31, 31} matches plan
// flag 31 alone.
struct FlagRange {
    int lo, hi;
};
using FlagSet = std::initializer_list<FlagRange>;

// An empty set matches no flag, which is why {} in an exempt column means that no edition skips
// the check.
bool InSet(FlagSet set, int flag)
{
    return std::any_of(set.begin(), set.end(), [flag](const FlagRange &r) { return flag >= r.lo && flag <= r.hi; });
}

// The standard editions, the repair-work editions and the editions whose checks hold only for
// submission-frequency photos.
constexpr FlagSet kStandard = {{1, 2}, {5, 6}, {11, 19}, {21, 27}, {29, 30}, {51, 51}, {61, 62}, {70, 75}, {80, 83}};
// These editions share the 写真-大分類 word check with the standard ones, but RuleR3 and the title
// requirement pass them over.
constexpr FlagSet kRepair = {{301, 306}};
// Every range here also lies inside kStandard, so RuleR1 still checks these editions whatever
// 提出頻度写真 says. The last row of kClassVocabularies repeats the same ranges; a new edition has to go
// into both.
constexpr FlagSet kFrequencyOnly = {{16, 19}, {25, 27}, {29, 30}};
// The first row of kClassVocabularies repeats these ranges, so the two change together.
constexpr FlagSet kExpressway = {{8, 8}, {90, 90}, {801, 802}};

// One text item and its error wording. AddCharCheckRow cuts the item's name out of the format at
// "に禁則文字" when the character list cannot be read, so a wording has to keep that phrase as well as
// its %s. The flag sets only point at their elements, which live as long as the table because it
// is a namespace constant.
struct CHAR_CHECK {
    // The key that callers pass, compared exactly. It stays the same where altFormat gives the
    // item another name in the message.
    const wchar_t *item;
    const wchar_t *format;
    FlagSet exempt;             // plan flags without this check
    // Null when the item has one wording for all editions; altFlags is then not looked at.
    const wchar_t *altFormat;   // wording for the editions in altFlags
    FlagSet altFlags;
};

constexpr CHAR_CHECK kCharChecks[] = {
    {L"写真-大分類", L"写真-大分類に禁則文字'%s'が使用されています。", {{31, 31}}, nullptr, {}},
    {L"写真区分", L"写真区分に禁則文字'%s'が使用されています。", {{31, 31}}, nullptr, {}},
    {L"工種", L"工種に禁則文字'%s'が使用されています。", {{31, 31}}, nullptr, {}},
    {L"種別", L"種別に禁則文字'%s'が使用されています。", {}, nullptr, {}},
    {L"細別", L"細別に禁則文字'%s'が使用されています。", {}, nullptr, {}},
    {L"写真タイトル", L"写真タイトルに禁則文字'%s'が使用されています。", {}, nullptr, {}},
    {L"工種区分予備", L"工種区分予備に禁則文字'%s'が使用されています。", {}, nullptr, {}},
    {L"撮影箇所", L"撮影箇所に禁則文字'%s'が使用されています。", {}, nullptr, {}},
    {L"撮影年月日", L"撮影年月日に禁則文字'%s'が使用されています。", {{801, 802}}, nullptr, {}},
    {L"フィルム番号", L"フィルム番号に禁則文字'%s'が使用されています。", {}, nullptr, {}},
    {L"コマ番号", L"コマ番号に禁則文字'%s'が使用されています。", {}, nullptr, {}},
    {L"撮影情報予備", L"撮影情報予備に禁則文字'%s'が使用されています。", {}, nullptr, {}},
    {L"施工管理値", L"施工管理値に禁則文字'%s'が使用されています。", {}, nullptr, {}},
    {L"施工管理値予備", L"施工管理値予備に禁則文字'%s'が使用されています。", {}, nullptr, {}},
    {L"状況説明予備", L"状況説明予備に禁則文字'%s'が使用されています。", {}, nullptr, {}},
    {L"請負者説明文", L"請負者説明文に禁則文字'%s'が使用されています。", {},
     L"受注者説明文に禁則文字'%s'が使用されています。", {{17, 17}, {26, 27}, {90, 90}, {801, 802}}},
    {L"発注者説明文", L"発注者説明文に禁則文字'%s'が使用されています。", {}, nullptr, {}},
    {L"写真情報予備", L"写真情報予備に禁則文字'%s'が使用されています。", {}, nullptr, {}},
};

// Null means the item has no character check, and CharCheck then adds no row for it.
const CHAR_CHECK *FindCharCheck(const wchar_t *item)
{
    for (const CHAR_CHECK &c : kCharChecks)
        if (wcscmp(c.item, item) == 0) return &c;
    return nullptr;
}

bool Given(const wchar_t *s) { return s && *s; }

void Row(const PDB_CHECK_CTX &c, const std::wstring &message) { AddPdbErrorRow(*c.err, c.pszPhotoName, message); }

// True when the check found characters or could not run (its row added).
bool CharCheck(const PDB_CHECK_CTX &c, const wchar_t *item, const wchar_t *text)
{
    // An unlisted item, an empty text and an exempt edition all answer false, so a caller goes on
    // to its next rule just as after a text without findings.
    const CHAR_CHECK *chk = FindCharCheck(item);
    if (!chk || !Given(text) || InSet(chk->exempt, c.nPlanFlag)) return false;
    std::wstring found;
    int r = FindProhibitedChars(text, c.nPlanFlag, found);
    // For 請負者説明文, flag 26 lies in {26, 27} and gets the 受注者 wording, while flag 25 keeps the 請負者
    // one.
    const wchar_t *fmt = chk->altFormat && InSet(chk->altFlags, c.nPlanFlag) ? chk->altFormat : chk->format;
    return AddCharCheckRow(*c.err, c.pszPhotoName, fmt, r, found);
}

// Compares a text with the word list chosen by type. A row needs both a result other than 1 and a
// message, so the buffer starts empty and a refusal without wording adds nothing.
void MasterRow(const PDB_CHECK_CTX &c, int type, const wchar_t *text)
{
    wchar_t msg[512] = {};
    if (MasterCheck(type, text, msg, nullptr) != 1 && msg[0]) Row(c, msg);
}

bool IsKouji(const PHOTO_INF &inf) { return wcscmp(inf.写真_大分類, L"工事") == 0; }

// Runs only for a given text that passed the character check. Flag 301 is looked up in list 20,
// flag 90 accepts 工事 alone, and an edition in none of the three sets, such as 63, has no rule.
void RuleR1(const PDB_CHECK_CTX &c, const PHOTO_INF &inf)
{
    if (InSet(kStandard, c.nPlanFlag) || InSet(kRepair, c.nPlanFlag)) MasterRow(c, 20, inf.写真_大分類);
    else if (InSet(kExpressway, c.nPlanFlag) && !IsKouji(inf))
        Row(c, L"写真-大分類に「工事」以外の用語が記入されています。");
}

// Which word list 写真区分 is held against in a group of editions. With frequencyOnly set, a photo
// whose 提出頻度写真 is 0 is not compared.
struct CLASS_VOCABULARY {
    FlagSet flags;
    int masterType;
    bool frequencyOnly;
};
// No flag stands in two rows, so the order of the rows does not matter. Flags 15 and 16 both use
// list 24, but 16 only for submission-frequency photos. Flag 13 is in no row and gets no
// comparison.
constexpr CLASS_VOCABULARY kClassVocabularies[] = {
    {{{8, 8}, {90, 90}, {801, 802}}, 23, false},
    {{{11, 12}, {14, 14}, {21, 22}, {24, 24}, {70, 71}, {73, 73}}, 21, false},
    {{{15, 15}, {62, 62}, {74, 74}, {80, 83}}, 24, false},
    {{{16, 19}, {25, 27}, {29, 30}}, 24, true},
};

void RuleR2(const PDB_CHECK_CTX &c, const PHOTO_INF &inf)
{
    if (!IsKouji(inf)) return;
    for (const CLASS_VOCABULARY &v : kClassVocabularies) {
        if (!InSet(v.flags, c.nPlanFlag)) continue;
        if (!v.frequencyOnly || inf.提出頻度写真 != 0) MasterRow(c, v.masterType, inf.写真区分);
        // The edition's row is settled here even when the frequency condition kept the check from
        // running.
        return;
    }
}

// Called when 写真区分 is empty. The order of the cases matters: 801 and 802 demand it whatever 写真-大分類
// holds, the frequency editions only for 工事 photos with 提出頻度写真 set, and the remaining editions for
// every 工事 photo.
void RuleR3(const PDB_CHECK_CTX &c, const PHOTO_INF &inf)
{
    if (c.nPlanFlag == 31 || InSet(kRepair, c.nPlanFlag)) return;
    if (c.nPlanFlag == 801 || c.nPlanFlag == 802) Row(c, L"写真区分の入力は必須です。");
    else if (InSet(kFrequencyOnly, c.nPlanFlag)) {
        if (inf.提出頻度写真 != 0 && IsKouji(inf))
            Row(c, L"「提出頻度写真」で「写真-大分類」が『工事』の場合は、写真区分の入力は必須です。");
    } else if (IsKouji(inf))
        Row(c, L"「写真-大分類」が『工事』の場合は、写真区分の入力は必須です。");
}

// How a 写真区分 text constrains 工種, 種別 and 細別.
enum class R4Kind {
    NeedUpper,     // 細別 needs 工種 and 種別, 種別 needs 工種
    NeedKousyu,    // 工種 required
    NeedAll,       // 工種, 種別 and 細別 required
    NoneAllowed,   // none of the three
    KousyuOnly,    // 工種 required, 種別 and 細別 not allowed
};

// message2 is read only for NeedUpper and KousyuOnly, so rows of the other kinds leave it null. A
// new row of those two kinds needs both texts.
struct R4_RULE {
    const wchar_t *kubun;
    FlagSet flags;
    R4Kind kind;
    const wchar_t *message1;
    const wchar_t *message2;
};

// A 写真区分 may have several rows as long as their editions differ: 完成写真 forbids all three items for
// flag 8 but requires 工種 for flag 90.
constexpr R4_RULE kR4Rules[] = {
    {L"施工状況写真", {{8, 8}, {90, 90}}, R4Kind::NeedUpper,
     L"「写真区分」に『施工状況写真』を選択し細別を入力した時は、工種／種別の入力が必要です。",
     L"「写真区分」に『施工状況写真』を選択し種別を入力した時は、工種の入力が必要です。"},
    {L"安全管理写真", {{8, 8}, {90, 90}, {801, 802}}, R4Kind::NeedUpper,
     L"「写真区分」に『安全管理写真』を選択し細別を入力した時は、工種／種別の入力が必要です。",
     L"「写真区分」に『安全管理写真』を選択し種別を入力した時は、工種の入力が必要です。"},
    {L"災害写真", {{8, 8}, {90, 90}}, R4Kind::NeedUpper,
     L"「写真区分」に『災害写真』を選択し細別を入力した時は、工種／種別の入力が必要です。",
     L"「写真区分」に『災害写真』を選択し種別を入力した時は、工種の入力が必要です。"},
    {L"検査写真", {{8, 8}, {90, 90}}, R4Kind::NeedUpper,
     L"「写真区分」に『検査写真』を選択し細別を入力した時は、工種／種別の入力が必要です。",
     L"「写真区分」に『検査写真』を選択し種別を入力した時は、工種の入力が必要です。"},
    {L"品質管理写真", kStandard, R4Kind::NeedKousyu,
     L"「写真区分」に『品質管理写真』を選択した時は、工種の入力は必須です。", nullptr},
    {L"出来形管理写真", kStandard, R4Kind::NeedAll,
     L"「写真区分」に『出来形管理写真』を選択した時は、工種／種別／細別の入力は必須です。", nullptr},
    {L"着手前写真", {{8, 8}, {90, 90}}, R4Kind::NoneAllowed,
     L"「写真区分」に『着手前写真』を選択した時は、工種／種別／細別の入力は不要です。", nullptr},
    {L"その他写真", {{8, 8}, {90, 90}}, R4Kind::NoneAllowed,
     L"「写真区分」に『その他写真』を選択した時は、工種／種別／細別の入力は不要です。", nullptr},
    {L"完成写真", {{8, 8}}, R4Kind::NoneAllowed,
     L"「写真区分」に『完成写真』を選択した時は、工種／種別／細別の入力は不要です。", nullptr},
    {L"完成写真", {{90, 90}}, R4Kind::KousyuOnly, L"「写真区分」に『完成写真』を選択した時は、工種の入力は必要です。",
     L"「写真区分」に『完成写真』を選択した時は、種別／細別の入力は不要です。"},
};

const R4_RULE *FindR4Rule(const wchar_t *kubun, int flag)
{
    // The text alone does not decide; the search goes on past a row with the right 写真区分 but other
    // editions.
    for (const R4_RULE &r : kR4Rules)
        if (wcscmp(r.kubun, kubun) == 0 && InSet(r.flags, flag)) return &r;
    return nullptr;
}

// True when it added a row.
bool RuleR4(const PDB_CHECK_CTX &c, const PHOTO_INF &inf)
{
    // In a frequency edition such as 16, a photo with 提出頻度写真 0 is free of these rules.
    if ((InSet(kFrequencyOnly, c.nPlanFlag) || InSet(kRepair, c.nPlanFlag)) && inf.提出頻度写真 == 0) return false;
    const R4_RULE *r = FindR4Rule(inf.写真区分, c.nPlanFlag);
    if (!r) return false;
    bool k = Given(inf.工種), s = Given(inf.種別), b = Given(inf.細別);
    const wchar_t *msg = nullptr;
    switch (r->kind) {
    // 細別 is looked at first, so one photo gets one message: 工種 and 細別 without 種別 gives message1,
    // 種別 alone gives message2.
    case R4Kind::NeedUpper: msg = (b && (!k || !s)) ? r->message1 : (s && !k) ? r->message2 : nullptr; break;
    case R4Kind::NeedKousyu: msg = !k ? r->message1 : nullptr; break;
    case R4Kind::NeedAll: msg = (!k || !s || !b) ? r->message1 : nullptr; break;
    case R4Kind::NoneAllowed: msg = (k || s || b) ? r->message1 : nullptr; break;
    // A missing 工種 comes before a surplus item: 種別 given alone reports only that 工種 is needed.
    case R4Kind::KousyuOnly: msg = !k ? r->message1 : (s || b) ? r->message2 : nullptr; break;
    }
    if (!msg) return false;
    Row(c, msg);
    return true;
}

// Checks the three names together against the expressway content. At least one has to be given; a
// photo with none of them gets no row here.
void RuleR5(const PDB_CHECK_CTX &c, const PHOTO_INF &inf)
{
    if (!InSet(kExpressway, c.nPlanFlag)) return;
    if (!Given(inf.工種) && !Given(inf.種別) && !Given(inf.細別)) return;
    wchar_t msg[512] = {};
    if (MCPKouxyuContent(c.nPlanFlag, inf.工種, inf.種別, inf.細別, msg, 512, nullptr) != 1 && msg[0]) Row(c, msg);
}

// Of the repair editions only 301 and 304 are listed, so an empty date passes without a row in
// 302, 303, 305 and 306.
constexpr FlagSet kDateRequired = {{8, 8},   {11, 19},  {21, 27},  {29, 30},  {62, 62},
                                   {70, 75}, {80, 83},  {90, 90},  {301, 301}, {304, 304}, {801, 802}};

} // namespace

void RunClassificationChecks(const PDB_CHECK_CTX &c, const PHOTO_INF &inf)
{
    bool notEizen = c.nPlanFlag != 31;
    // The character check goes first and holds the word rule back: a text with prohibited
    // characters, or one that could not be checked, gets that row alone.
    if (Given(inf.写真_大分類) && notEizen && !CharCheck(c, L"写真-大分類", inf.写真_大分類)) RuleR1(c, inf);
    if (Given(inf.写真区分)) {
        // Edition 31 skips both checks of a given 写真区分, and RuleR3 likewise lets it leave the item
        // empty.
        if (notEizen && !CharCheck(c, L"写真区分", inf.写真区分)) RuleR2(c, inf);
    } else {
        RuleR3(c, inf);
    }
    CharCheck(c, L"工種", inf.工種);
    CharCheck(c, L"種別", inf.種別);
    CharCheck(c, L"細別", inf.細別);
    // RuleR5 runs only when RuleR4 added no row, so the same three items are not reported by both.
    if (IsKouji(inf) && !RuleR4(c, inf)) RuleR5(c, inf);
    CharCheck(c, L"写真タイトル", inf.写真タイトル);
    CharCheck(c, L"工種区分予備", inf.工種区分予備);
}

void RunRequiredClassChecks(const PDB_CHECK_CTX &c, const PHOTO_INF &inf)
{
    if (c.nPlanFlag == 31) return;
    bool repair = InSet(kRepair, c.nPlanFlag);
    // When both are missing, one joint row replaces the two single ones, hence the return. Repair
    // editions need no title, so they go on to the 写真-大分類 row.
    if (!Given(inf.写真_大分類) && !Given(inf.写真タイトル) && !repair) {
        Row(c, L"「写真-大分類」「写真タイトル」は必須入力項目です");
        return;
    }
    if (!Given(inf.写真_大分類)) Row(c, L"「写真-大分類」は必須入力項目です");
    if (!Given(inf.写真タイトル) && !repair) Row(c, L"「写真タイトル」は必須入力項目です");
}

// An empty date is a question of whether the edition requires it; any other empty item passes
// CharCheck without a row. For flag 802 a missing date is an error, but a given one is exempt from
// the character check.
void RunTextCheck(const PDB_CHECK_CTX &c, const wchar_t *pszItem, const wchar_t *pszText)
{
    if (wcscmp(pszItem, L"撮影年月日") == 0 && !Given(pszText)) {
        if (InSet(kDateRequired, c.nPlanFlag)) Row(c, L"「撮影年月日」は必須入力項目です");
        return;
    }
    CharCheck(c, pszItem, pszText);
}
