// What the other-deliverable writers share: the five kinds, the support-tool database
// "CALS.mdb", its field values and the names it gives to files on a medium.
#pragma once
#include "construction/delivery_out/common/cals_file.h"
#include "platform/Brisova/brisova.h"
#include <cstdint>
#include <string>

namespace others_out {

// One kind of other deliverable, in the order the copy and the estimate handle them.
struct OtherKind {
    int nPhase;                  // 1..5, also the position of its switch in othrsDataCreateFlag
    const wchar_t *pszFolder;    // top folder on the medium ("DRAWINGS")
    const wchar_t *pszSubFolder; // fixed sub-folder ("SPEC", "ORG") or null
    const wchar_t *pszResultType;// table XML, ResultType
    const wchar_t *pszDocument;  // "DRAWINGS.XML"
    const wchar_t *pszRoot;      // "drawingdata"
    const wchar_t *pszDtd03, *pszDtd04;
    const wchar_t *pszXsl03, *pszXsl25, *pszXsl81;
};

constexpr int kOtherPhaseCount = 5;
// The kind of a phase (1..5), null otherwise.
const OtherKind *OtherKindOfPhase(int nPhase);
// The kind a row of table XML registers ("10" ... "90"), null for any other ResultType.
const OtherKind *OtherKindOfResultType(const std::wstring &resultType);
// Plan flags 25 and 81 take the version 04 documents, DTDs and stylesheets.
bool IsOtherVersion04(int nPlanFlag);
const wchar_t *OtherDtdName(const OtherKind &kind, int nPlanFlag);
const wchar_t *OtherStylesheetName(const OtherKind &kind, int nPlanFlag);
// P\DTD\CALS or P\XSLT\CALS (pszKind "DTD" or "XSLT") with the issuer folder of the plan
// flag's edition when it carries other deliverables (21, 25 "MLIT"; 73, 81 "MAFF").
std::wstring OtherEditionFolder(const wchar_t *pszProgramFolder, const wchar_t *pszKind, int nPlanFlag);

// Tells the user once per call site that a foreign "CALS.mdb" is left out of the delivery.
void ReportForeignCalsFile(const wchar_t *pszPath);

// Field values of the current row as text: numbers in decimal, null as "".
std::wstring CalsColumn(const JETDAO::CDaoRecordset &rs, int nIndex);
std::wstring CalsField(const JETDAO::CDaoRecordset &rs, const wchar_t *pszName);
long long CalsNumber(const std::wstring &text);

// Bit (1 << phase) for every kind registered with OutPutFile "1" in table XML and switched on
// at its position in the choice text.
unsigned ChosenOtherKinds(JETDAO::CDaoDatabase &db, const wchar_t *pszChoice);

// The name a stored file or folder name gets on a medium: false when it would leave the
// folder it is meant for (empty, ".", "..", a drive, a rooted path, a ".." component or a
// device name such as "NUL" or "COM1.TXT"); otherwise the characters no file name may hold become "_".
bool ConfinedMediumName(const std::wstring &stored, std::wstring &name);

// The index document of a kind (empty text when the kind has nothing to list). Throws the
// database bridge's exception.
std::wstring BuildOtherDocument(JETDAO::CDaoDatabase &db, const OtherKind &kind, int nPlanFlag, bool bSheet);
// Bytes of the text in Shift_JIS with one terminating zero, as the document is measured.
uint64_t OtherDocumentBytes(const std::wstring &text);

// Byte size of a file or folder tree, 0 when the path is empty or names nothing.
uint64_t OtherPathBytes(const std::wstring &path);

} // namespace others_out
