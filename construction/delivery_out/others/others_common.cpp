// The five kinds of other deliverables and the support-tool database helpers.
#include "construction/delivery_out/others/others_internal.h"
#include "shared/editions/editions.h"
#include "construction/records/fileutil_paths.h"
#include "construction/records/xml_text.h"
#include "shared/caldrix/records_util.h"
#include <windows.h>
#include <cwchar>

namespace others_out {
namespace {

// Phases 1 and 4 share their DTDs, stylesheets and root element. Both lookups scan from the top
// and return pointers into this table, so phases and ResultTypes must stay unique and callers must
// not free the result.
constexpr OtherKind kOtherKinds[] = {
    {1, L"DRAWINGS", L"SPEC", L"10", L"DRAWINGS.XML", L"drawingdata", L"DRAW03.DTD", L"DRAW04.DTD", L"DRAW03.XSL",
     L"DRAW04.XSL", L"DRAW04.XSL"},
    {2, L"MEET", L"ORG", L"20", L"MEET.XML", L"meetdata", L"MEET03.DTD", L"MEET04.DTD", L"MEET_03.XSL", L"MEET04.XSL",
     L"MEET_04.XSL"},
    {3, L"PLAN", L"ORG", L"30", L"PLAN.XML", L"plandata", L"PLAN03.DTD", L"PLAN04.DTD", L"PLAN_03.XSL", L"PLAN04.XSL",
     L"PLAN_04.XSL"},
    {4, L"DRAWINGF", nullptr, L"40", L"DRAWINGF.XML", L"drawingdata", L"DRAW03.DTD", L"DRAW04.DTD", L"DRAW03.XSL",
     L"DRAW04.XSL", L"DRAW04.XSL"},
    {5, L"OTHRS", nullptr, L"90", L"OTHRS.XML", L"othrsdata", L"OTHRS03.DTD", L"OTHRS04.DTD", L"OTHRS_03.XSL",
     L"OTHRS04.XSL", L"OTHRS_04.XSL"},
};
// A sixth kind does not build until kOtherPhaseCount grows with it.
static_assert(sizeof kOtherKinds / sizeof kOtherKinds[0] == kOtherPhaseCount);

// Numbers and booleans become text, so a column holding the number 1 and one holding the text "1"
// compare equal for callers such as ChosenOtherKinds. Null and every type not listed give an empty
// text.
std::wstring VariantText(const VARIANT &v)
{
    wchar_t buf[64];
    switch (v.vt) {
    case VT_BSTR: return v.bstrVal ? v.bstrVal : L"";
    case VT_I4: return std::to_wstring(v.lVal);
    case VT_I8: return std::to_wstring(v.llVal);
    case VT_I2: return std::to_wstring(v.iVal);
    case VT_R8:
        // Fifteen significant digits drop binary noise: 0.1 gives "0.1" and 3.0 gives "3".
        swprintf(buf, 64, L"%.15g", v.dblVal);
        return buf;
    case VT_BOOL: return v.boolVal ? L"1" : L"0";
    default: return L"";
    }
}

// Names that open a device in every folder, whatever extension follows.
constexpr const wchar_t *kOtherDeviceNames[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};

bool IsOtherDeviceName(const std::wstring &name)
{
    // Cut at the first dot and stripped of trailing spaces, "nul .tar.gz" becomes "nul" and
    // matches whatever its case.
    std::wstring stem = name.substr(0, name.find(L'.'));
    while (!stem.empty() && stem.back() == L' ') stem.pop_back();
    for (const wchar_t *d : kOtherDeviceNames)
        if (_wcsicmp(stem.c_str(), d) == 0) return true;
    // The ports run from 1 to 9: COM0 fails the digit range and COM10 the length.
    return stem.size() == 4 && (_wcsnicmp(stem.c_str(), L"COM", 3) == 0 || _wcsnicmp(stem.c_str(), L"LPT", 3) == 0) &&
           stem[3] >= L'1' && stem[3] <= L'9';
}

} // namespace

const OtherKind *OtherKindOfPhase(int nPhase)
{
    for (const OtherKind &k : kOtherKinds)
        if (k.nPhase == nPhase) return &k;
    return nullptr;
}

const OtherKind *OtherKindOfResultType(const std::wstring &resultType)
{
    for (const OtherKind &k : kOtherKinds)
        if (resultType == k.pszResultType) return &k;
    return nullptr;
}

// The other deliverables follow the edition of the index file: INDE_C04 takes the version 04
// documents, INDE_C03 the version 03 ones.
bool IsOtherVersion04(int nPlanFlag)
{
    const DeliveryEdition *e = FindDeliveryEdition(nPlanFlag);
    // An unknown plan flag, or an edition without the trait or an index version, counts as version
    // 03; the null tests must come before wcscmp.
    return e && (e->traits & kTraitReadsCalsMdb) && e->pszIndexDtdVersion && wcscmp(e->pszIndexDtdVersion, L"04") == 0;
}

const wchar_t *OtherDtdName(const OtherKind &kind, int nPlanFlag)
{
    return IsOtherVersion04(nPlanFlag) ? kind.pszDtd04 : kind.pszDtd03;
}

const wchar_t *OtherStylesheetName(const OtherKind &kind, int nPlanFlag)
{
    if (!IsOtherVersion04(nPlanFlag)) return kind.pszXsl03;
    // The edition is not null here, because IsOtherVersion04 has already found it for the same
    // flag.
    return FindDeliveryEdition(nPlanFlag)->issuer == DeliveryIssuer::Maff ? kind.pszXsl81 : kind.pszXsl25;
}

std::wstring OtherEditionFolder(const wchar_t *pszProgramFolder, const wchar_t *pszKind, int nPlanFlag)
{
    wchar_t path[MAX_PATH] = {};
    wcsncpy(path, pszProgramFolder ? pszProgramFolder : L"", MAX_PATH - 1);
    AppendPathPart(path, MAX_PATH, pszKind);
    AppendPathPart(path, MAX_PATH, L"CALS");
    if (EditionHas(nPlanFlag, kTraitReadsCalsMdb))
        AppendPathPart(path, MAX_PATH, DeliveryIssuerFolder(FindDeliveryEdition(nPlanFlag)->issuer));
    return path;
}

void ReportForeignCalsFile(const wchar_t *pszPath)
{
    std::wstring text = L"サポートツールのデータベース「";
    text += pszPath ? pszPath : L"";
    text += L"」は読み込めない形式です。\r\nその他の成果品は出力されません。";
    KZMessage(text.c_str());
}

std::wstring CalsColumn(const JETDAO::CDaoRecordset &rs, int nIndex) { return VariantText(rs.GetFieldValue(nIndex)); }

std::wstring CalsField(const JETDAO::CDaoRecordset &rs, const wchar_t *pszName)
{
    return VariantText(rs.GetFieldValue(pszName));
}

// Empty or non-numeric text gives 0, and reading stops at the first character that is no digit:
// "12a" gives 12.
long long CalsNumber(const std::wstring &text) { return _wtoi64(text.c_str()); }

unsigned ChosenOtherKinds(JETDAO::CDaoDatabase &db, const wchar_t *pszChoice)
{
    const size_t choiceLen = pszChoice ? wcslen(pszChoice) : 0;
    unsigned chosen = 0;
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenSnapshot, L"SELECT * FROM XML", JETDAO::dbReadOnly);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        if (CalsField(rs, L"OutPutFile") != L"1") continue;
        const std::wstring type = CalsField(rs, L"ResultType");
            const OtherKind *k = OtherKindOfResultType(type);
        // Choice "01000" with a registered kind "20" (phase 2) sets 1 << 2, which is 4. A repeated
        // row sets the same bit again, and positions past the end of a short or null choice count
        // as off.
        if (k && size_t(k->nPhase) <= choiceLen && pszChoice[k->nPhase - 1] == L'1') chosen |= 1u << k->nPhase;
    }
    return chosen;
}

bool ConfinedMediumName(const std::wstring &stored, std::wstring &name)
{
    name.clear();
    if (stored.empty()) return false;
    if (stored.size() >= 2 && stored[1] == L':') return false;
    if (stored[0] == L'\\' || stored[0] == L'/') return false;
    // Every component is looked at, so "a\..\..\x" is refused as well as "..".
    size_t start = 0;
    // Running on to i == size closes the last component, which has no separator after it: "a\.."
    // yields "a" and then "..", and is refused.
    for (size_t i = 0; i <= stored.size(); ++i) {
        if (i == stored.size() || stored[i] == L'\\' || stored[i] == L'/') {
            std::wstring part = stored.substr(start, i - start);
            if (part == L"." || part == L"..") return false;
            start = i + 1;
        }
    }
    name = FileNameSafeText(stored);
    // Tested on the cleaned text because that is the name handed back; a refusal leaves name
    // empty.
    if (IsOtherDeviceName(name)) {
        name.clear();
        return false;
    }
    return true;
}

uint64_t OtherDocumentBytes(const std::wstring &text)
{
    // WideCharToMultiByte fails for a length of 0, so empty text is answered here with the
    // terminator alone.
    if (text.empty()) return 1;
    // The explicit length leaves the terminator out of n: "A図" needs 1 + 2 bytes and returns 4.
    int n = WideCharToMultiByte(932, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    return uint64_t(n > 0 ? n : 0) + 1;
}

uint64_t OtherPathBytes(const std::wstring &path)
{
    return path.empty() ? 0 : GetFolderSize(path.c_str());
}

} // namespace others_out
