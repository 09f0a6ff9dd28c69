// Field validation of the wizard's pages: the dispatcher, the common text pipeline, the
// character classes and the message forms.
#pragma once
#include <windows.h>
#include <cstdint>
#include <functional>
#include <string>
#include "shared/editions/editions.h"
#include "shared/wide_printf_check.h"

typedef int (*KJWIZ_VALIDATOR)(HWND hwnd, int nPage, int nPlanFlag);

// 1 when every validator of the listed controls accepted (or the bookshelf is view-only), 0
// after the first rejection, whose control then has the focus.
int ValidateWizPage(HWND hwnd, const int *pIds, int nCount, int nPage, int nPlanFlag);
// The validator of a control id; null when it has none.
KJWIZ_VALIDATOR FindWizValidator(int nCtrlId);

// A set of plan flags: a list such as L"1,5,11-19" and groups of the edition table
// (kGroupNexcoModern, ...). A list that begins with '!' stands for every plan flag but those
// of the set.
struct PlanSet {
    const wchar_t *pszFlags = nullptr;
    uint32_t groups = 0;
    bool bAllBut = false;
    constexpr PlanSet() = default;
    constexpr PlanSet(const wchar_t *flags) : pszFlags(flags && flags[0] == L'!' ? flags + 1 : flags), bAllBut(flags && flags[0] == L'!') {}
    constexpr PlanSet(const wchar_t *flags, uint32_t g) : PlanSet(flags) { groups = g; }
    constexpr explicit PlanSet(uint32_t g) : groups(g) {}
    // The same set negated: every plan flag but these.
    constexpr PlanSet AllBut() const
    {
        PlanSet s = *this;
        s.bAllBut = !s.bAllBut;
        return s;
    }
    // Nothing given (an unused slot of a table).
    constexpr bool IsEmpty() const { return !pszFlags && !groups && !bAllBut; }
};

// True when nPlanFlag is in the set.
bool PfIn(int nPlanFlag, PlanSet set);
// 1 for the expressway photo editions, whose items use the strict character mode.
int WizStrictMode(int nPlanFlag);

bool IsDigitsOnly(const wchar_t *s);
bool IsDigitsOrDot(const wchar_t *s);
bool IsAlnumHyphen(const wchar_t *s);
bool IsUpperAlnumHyphen(const wchar_t *s);
bool IsCoordinateText(const wchar_t *s);
// The characters a name cannot hold (they end up in folder names).
bool CheckWizNameChars(const wchar_t *s);
// FALSE when the text (at most 259 characters) holds one of \ / * ? | : " > <, and the text
// is then that one character, for the caller's message; TRUE otherwise, the text untouched.
BOOL FindFileNameForbiddenChar(wchar_t *pszText);

// The warning a rejection shows (caption "エラー"); tests may route it elsewhere.
extern void (*pfnWizWarning)(HWND hwnd, const wchar_t *pszText);
// Shows the printf-style text (the runtime's conventions; a literal is checked while compiling)
// as the warning and returns 0.
int WizRejectUnchecked(HWND hwnd, const wchar_t *pszFormat, ...);
template <class... A>
int WizReject(HWND hwnd, SnwprintfFormat<A...> format, A... args)
{
    return WizRejectUnchecked(hwnd, format.text, args...);
}

// A change of the entry history made whole or not at all: the history as it stands is held and
// `write` makes the change, answering whether every write of it went. When one failed (or the
// history cannot be held) the history is put back as it was and the page is refused with
// "<pszName>を保存できませんでした。" (0); else 1.
int StoreWizHistory(HWND hwnd, const wchar_t *pszName, const std::function<bool()> &write);

// The text of a control (edit, combo or absent: empty), at most nRead - 1 characters.
std::wstring ReadWizCtrl(HWND hwnd, int nCtrlId, int nRead);
// The user's prohibited-character rules applied to a text.
std::wstring ConvertWizText(const wchar_t *pszText);
// strcnv over a text: -1 too long or no table, 0 done, 1 an element tag (left in out).
int SubstituteWizText(const std::wstring &in, int nCapacity, int nMode, std::wstring &out);
// Length in full-width units for the plan flag.
int WizFullWidth(const wchar_t *s, int nPlanFlag);
void CopyWizField(wchar_t *pDest, int nDestCch, const std::wstring &text);

enum KJWIZ_CLASS { WIZCLS_NONE, WIZCLS_DIGITS, WIZCLS_DIGITSDOT, WIZCLS_ALNUM, WIZCLS_UPPER };
enum KJWIZ_RESERVED { WIZRES_A, WIZRES_CONVERTED, WIZRES_TAG };

// One single field through the common pipeline.
struct WIZ_FIELD_RULE {
    int nCtrl;
    const wchar_t *pszName;
    int nRead;
    bool bConvert;      // user's conversion rules
    bool bProhibited;   // test against the allowed-character list
    int nCapacity;
    int nMode;          // strcnv / GetProhibitionCharacter mode
    int nClass;
    int nLimit;         // 0: none
    bool bFullWidth;    // limit counted in full-width units
    int nReserved;      // KJWIZ_RESERVED
    const wchar_t *pszExcessTail;  // text after the excess message
    wchar_t *pDest;
    int nDestCch;
    bool bWriteBack;
};
// Runs the pipeline; 1 accepted (text in *pOut when given), 0 rejected after the warning.
int RunWizFieldRule(HWND hwnd, const WIZ_FIELD_RULE &r, int nPlanFlag, std::wstring *pOut = nullptr);
// Step 4 of the pipeline: the allowed-character test with the item's message.
int CheckWizProhibited(HWND hwnd, const std::wstring &text, const wchar_t *pszName, int nCapacity, int nMode);
// Steps 3 and 4 of the pipeline with the item's messages; 1 when the text passed.
// False when the substitution table beside the program cannot be read; a failed substitution
// then names the table (kWizNoSubstitutionTable with the item's name), not a length.
bool WizSubstitutionTableReadable();
inline constexpr wchar_t kWizNoSubstitutionTable[] =
    L"%lsの文字を確認できません。文字の変換表(NeedTransformation.dat)を読み込めません。";
int CheckWizSubstituted(HWND hwnd, const std::wstring &converted, const wchar_t *pszName, int nCapacity, int nMode,
                        int nReserved, bool bProhibited, std::wstring &out);
