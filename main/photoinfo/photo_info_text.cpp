// Photo information and reference-drawing information as the lines of a short text.
#include "main/photoinfo/photo_info_text.h"

#include <memory>
#include <string>

#include "main/photoinfo/photo_info_edition.h"
#include "main/startup/globals.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/photodb.h"
#include "shared/photo_inf.h"

int PHOTO_TEXT_ITEMS[PHOTO_TEXT_ITEM_COUNT];
int PEB_TEXT_ITEMS[PEB_TEXT_ITEM_COUNT];
int PhotoTextNoLabels;

namespace {

constexpr size_t kTextUnits = 12058;

bool InSet(int edition, std::initializer_list<int> set)
{
    for (int e : set)
        if (e == edition) return true;
    return false;
}

// Editions 11, 40 and 41 write neither the representative mark nor the four reserve items:
// their bookshelf settings and the photo sheet offer none of them.
bool RepresentativeEdition(int e) { return InSet(e, {2, 3, 5, 7, 8, 9, 12, 13, 20}); }
bool NoReserveItems(int e) { return RepresentativeEdition(e) || InSet(e, {11, 40, 41}); }
bool FrequencyEdition(int e) { return InSet(e, {7, 8, 12, 20}); }
bool ContractorLabelFirst(int e) { return InSet(e, {8, 20}); }
bool ContractorLabelSecond(int e) { return InSet(e, {11, 40, 41}); }

bool MaskOn(int position)
{
    const wchar_t *m = g.bks.szPhotoXmlInfo;
    for (int i = 0; i < position; ++i)
        if (!m[i]) return false;
    return (m[position] & 1) != 0;
}

struct TextBuilder {
    std::wstring text;
    bool labels;
    // A line: the label in brackets and the value, or the value alone.
    void Line(const wchar_t *label, const wchar_t *value)
    {
        if (!value || !value[0]) return;
        if (!text.empty()) text += L"\r\n";
        if (labels) text += std::wstring(L"【") + label + L"】";
        text += value;
    }
    // A mark line: the label alone, in brackets or not.
    void Mark(const wchar_t *label)
    {
        if (!text.empty()) text += L"\r\n";
        text += labels ? std::wstring(L"【") + label + L"】" : std::wstring(label);
    }
    // A list under a heading written once (labelled), or its entries one a line (unlabelled).
    void List(const wchar_t *heading, const std::wstring &entry, bool *headed)
    {
        if (entry.empty()) return;
        if (labels) {
            if (!*headed) {
                if (!text.empty()) text += L"\r\n";
                text += heading;
                *headed = true;
            }
            text += L"\r\n  " + entry;
        } else {
            text += text.empty() ? entry : L"\r\n  " + entry;
        }
    }
};

// Which items to write for the general standards, in the order of their lines.
struct GeneralSwitches {
    bool representative, frequency, title, daibunrui, kubun, koushu, shubetsu, saibetsu, koushuYobi, date, place,
        shootingYobi, kanri, kanriYobi, joukyouYobi, contractor, receiver, photoYobi;
};

GeneralSwitches SwitchesFromMask(int edition)
{
    GeneralSwitches s{};
    bool *items[] = {&s.title, &s.daibunrui, &s.kubun, &s.koushu, &s.shubetsu, &s.saibetsu, &s.koushuYobi, &s.date,
                     &s.place, &s.shootingYobi, &s.kanri, &s.kanriYobi, &s.joukyouYobi, &s.contractor, &s.photoYobi};
    for (int i = 0; i < 15; ++i) *items[i] = MaskOn(2 + i);
    s.representative = MaskOn(1);
    s.frequency = MaskOn(21);
    if (ContractorLabelFirst(edition) || ContractorLabelSecond(edition)) {
        s.receiver = MaskOn(22);
        if (s.contractor) {
            s.receiver = true;
            s.contractor = false;
        }
    }
    return s;
}

GeneralSwitches SwitchesFromChoice()
{
    const int *c = PHOTO_TEXT_ITEMS;
    GeneralSwitches s{};
    bool *items[] = {&s.title, &s.daibunrui, &s.kubun, &s.koushu, &s.shubetsu, &s.saibetsu, &s.koushuYobi, &s.date,
                     &s.place, &s.shootingYobi, &s.kanri, &s.kanriYobi, &s.joukyouYobi, &s.contractor, &s.photoYobi};
    for (int i = 0; i < 15; ++i) *items[i] = c[i] != 0;
    s.representative = c[15] != 0;
    s.frequency = c[17] != 0;
    s.receiver = c[18] != 0;
    return s;
}

void GeneralLines(TextBuilder &t, const PHOTO_INF &inf, const GeneralSwitches &s, int edition)
{
    auto on = [](bool sw, const wchar_t *value) { return sw ? value : nullptr; };
    if (s.representative && RepresentativeEdition(edition) && inf.代表写真) t.Mark(L"代表写真");
    if (s.frequency && FrequencyEdition(edition) && inf.提出頻度写真) t.Mark(L"提出頻度写真");
    t.Line(L"写真タイトル", on(s.title, inf.写真タイトル));
    t.Line(L"写真‐大分類", on(s.daibunrui, inf.写真_大分類));
    t.Line(L"写真区分", on(s.kubun, inf.写真区分));
    t.Line(L"工種", on(s.koushu, inf.工種));
    t.Line(L"種別", on(s.shubetsu, inf.種別));
    t.Line(L"細別", on(s.saibetsu, inf.細別));
    t.Line(L"工種区分予備", on(s.koushuYobi, inf.工種区分予備));
    t.Line(L"撮影年月日", on(s.date, inf.撮影年月日));
    t.Line(L"撮影箇所", on(s.place, inf.撮影箇所));
    const bool reserves = !NoReserveItems(edition);
    t.Line(L"撮影情報予備", on(s.shootingYobi && reserves, inf.撮影情報予備));
    t.Line(L"施工管理値", on(s.kanri, inf.施工管理値));
    t.Line(L"施工管理値予備", on(s.kanriYobi && reserves, inf.施工管理値予備));
    t.Line(L"状況説明予備", on(s.joukyouYobi && reserves, inf.状況説明予備));
    if (t.labels) {
        t.Line(L"請負者説明文", on(s.contractor && !ContractorLabelFirst(edition), inf.請負者説明文));
        const bool receiverLabel = ContractorLabelFirst(edition) || ContractorLabelSecond(edition);
        t.Line(L"受注者説明文", on(s.receiver && receiverLabel, inf.請負者説明文));
    } else {
        t.Line(L"", on(s.contractor || s.receiver, inf.請負者説明文));
    }
    t.Line(L"写真情報予備", on(s.photoYobi && reserves, inf.写真情報予備));
}

// Building-repair standard (31) and user-named items (76): five or seven items, the last two
// the photo's memo values.
void NamedItemLines(TextBuilder &t, const wchar_t *xmlPath, const PHOTO_INF &inf, int plan, bool shelfMask)
{
    PHOTO_MEMO_INF memo{};
    GetPebPhotoMemoTagInf(xmlPath, &memo);
    if (plan == 31) {
        struct Item {
            const wchar_t *label;
            const wchar_t *value;
            int position, choice;
        } items[] = {{L"工事種目", inf.写真_大分類, 1, 1}, {L"施工状況", inf.写真区分, 2, 2}, {L"詳細", inf.工種, 3, 3},
                     {L"メモ１", memo.szMemo1, 6, 6},          {L"メモ２", memo.szMemo2, 7, 7}};
        for (const Item &i : items)
            if (shelfMask ? MaskOn(i.position) : PHOTO_TEXT_ITEMS[i.choice] != 0) t.Line(i.label, i.value);
        return;
    }
    auto names = std::make_unique<PHOTO_TAG_INF>();
    *names = PHOTO_TAG_INF{};
    GetPhotoTagInf((std::wstring(g.bks.szDataDir) + L"\\VURUD.XML").c_str(), names.get());
    const wchar_t *values[7] = {inf.写真_大分類, inf.写真区分, inf.工種, inf.種別, inf.細別, memo.szMemo1, memo.szMemo2};
    for (int k = 0; k < 7; ++k)
        if (shelfMask ? MaskOn(k + 1) : PEB_TEXT_ITEMS[k] != 0) t.Line(names->szTagName[k], values[k]);
}

void FreeStrings(GLOBAL_STRING_ARRAY a, int n)
{
    if (!a) return;
    for (int i = 0; i < n; ++i)
        if (a[i]) GlobalFree(a[i]);
    GlobalFree(a);
}

// The drawings a photo refers to: its links, then the file names of its drawing blocks.
void PhotoDrawingLines(TextBuilder &t, const wchar_t *xmlPath)
{
    bool headed = false;
    auto links = std::make_unique<TAG_VALUE_LIST>();
    const int n = KXPLinkSListGet(xmlPath, links.get());
    for (int i = 0; i < n && i < 256; ++i) t.List(L"【参考図】", links->szValue[i], &headed);
    GLOBAL_STRING_ARRAY names = nullptr;
    const int m = KXSanKouFileInfoGet(xmlPath, &names, nullptr, nullptr);
    for (int i = 0; names && i < m; ++i)
        if (names[i]) t.List(L"【参考図】", GetFileName(names[i]), &headed);
    FreeStrings(names, m);
}

// A reference drawing's information: title, additional text and the photos that registered it.
void DrawingInfoLines(TextBuilder &t, const wchar_t *xmlPath, int plan)
{
    const bool named = plan == 31 || plan == 76;
    wchar_t title[SANKOU_INF_VALUE_UNITS] = {}, reserve[SANKOU_INF_VALUE_UNITS] = {};
    const int found = plan == 31 ? KXSankouzuInfGet1(xmlPath, title, reserve) : KXSankouzuInfGet(xmlPath, title, reserve);
    if (found) {
        t.Line(plan == 31 ? L"メモ１" : L"参考図タイトル", MaskOn(named ? 9 : 18) ? title : nullptr);
        t.Line(plan == 31 ? L"メモ２" : L"付加情報予備", MaskOn(named ? 10 : 19) ? reserve : nullptr);
    }
    const int photos = KXSLinkPCount(xmlPath);
    if (photos < 1 || !MaskOn(named ? 11 : 20)) return;
    auto list = std::make_unique<TAG_VALUE_LIST>();
    if (!KXSLinkPListGet(xmlPath, list.get())) return;
    bool headed = false;
    for (int i = 0; i < photos && i < 256; ++i) t.List(L"【参考図を登録した写真】", list->szValue[i], &headed);
}

} // namespace

wchar_t *MakePhotoInfoText(const wchar_t *xmlPath, int noLabels, int useShelfMask, int isDrawing)
{
    TextBuilder t{std::wstring(), noLabels == 0};
    const int plan = g.bks.nPlanFlag;
    auto inf = std::make_unique<PHOTO_INF>();
    *inf = PHOTO_INF{};
    const bool photo = !isDrawing && xmlPath && KXPhotoInfGet(xmlPath, inf.get());
    if (photo) {
        if (plan == 31 || plan == 76) {
            NamedItemLines(t, xmlPath, *inf, plan, useShelfMask != 0);
        } else {
            const int edition = GetPhotoInfoEdition(plan);
            GeneralLines(t, *inf, useShelfMask ? SwitchesFromMask(edition) : SwitchesFromChoice(), edition);
        }
        if (useShelfMask && MaskOn(plan == 31 || plan == 76 ? 8 : 17)) PhotoDrawingLines(t, xmlPath);
    } else if (useShelfMask && isDrawing && xmlPath) {
        DrawingInfoLines(t, xmlPath, plan);
    }
    // The photo's lines always fit the usual size; long drawing lists make the block larger.
    const size_t units = t.text.size() + 1 > kTextUnits ? t.text.size() + 1 : kTextUnits;
    auto *out = static_cast<wchar_t *>(AllocPtr(units * sizeof(wchar_t)));
    if (!out) return nullptr;
    wmemcpy(out, t.text.c_str(), t.text.size() + 1);
    return out;
}
