// The dispatcher and the common text pipeline of the wizard's field validators.
#include "main/kjwizard/kjwiz_validate.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/photoinfo/photo_info_edition.h"
#include "main/startup/globals.h"
#include "shared/caldrix/records_util.h"
#include "main/photoinfo/kinsoku_rules.h"
#include <cstdarg>
#include <cwchar>
#include <vector>

namespace {

// Checks what the user typed into the controls of a page and shows a warning for the first entry
// refused. ValidateWizPage finds the validator of each listed control; RunWizFieldRule is the
// pipeline for a single field: read, convert, substitute, test the characters, test class and
// length, then store. The steps report refusal by returning 0 from WizReject, so a caller can pass
// the result straight on. Warnings go through the shared pointer pfnWizWarning, and sets of
// editions are matched by PfIn.
void BoxWarning(HWND hwnd, const wchar_t *text) { MessageBoxW(hwnd, text, L"エラー", MB_OK | MB_ICONWARNING); }

// A null or empty text passes, so the character classes built on this do not demand an entry.
bool AllIn(const wchar_t *s, const wchar_t *set)
{
    for (; s && *s; ++s)
        if (!wcschr(set, *s)) return false;
    return true;
}

}  // namespace

void (*pfnWizWarning)(HWND, const wchar_t *) = BoxWarning;

int WizRejectUnchecked(HWND hwnd, const wchar_t *fmt, ...)
{
    wchar_t text[2048];
    va_list ap;
    va_start(ap, fmt);
    _vsnwprintf(text, 2047, fmt, ap);
    va_end(ap);
    // _vsnwprintf writes no terminator when the text fills its 2047 characters, so the last place
    // is closed by hand.
    text[2047] = 0;
    pfnWizWarning(hwnd, text);
    return 0;
}

int StoreWizHistory(HWND hwnd, const wchar_t *name, const std::function<bool()> &write)
{
    void *hold = KMHoldKojiInfo();
    // The order matters: write runs only once the history is held, because the hold is what the
    // failure path hands back with true to restore it. Without a hold, write is never called.
    if (hold && write()) {
        KMReleaseKojiInfo(hold, false);
        return 1;
    }
    if (hold) KMReleaseKojiInfo(hold, true);
    return WizReject(hwnd, L"%lsを保存できませんでした。", name);
}

namespace {

bool InList(int pf, const wchar_t *spec)
{
    const wchar_t *p = spec;
    while (p && *p) {
        wchar_t *end;
        long lo = wcstol(p, &end, 10), hi = lo;
        // A range takes its upper end after the hyphen: "24-27" gives lo 24 and hi 27, while "29"
        // alone keeps hi equal to lo.
        if (*end == L'-') hi = wcstol(end + 1, &end, 10);
        if (pf >= lo && pf <= hi) return true;
        p = *end == L',' ? end + 1 : end;
        // Reached without a comma to step over: a character that is no number would leave p where
        // it is and the loop would never end.
        if (end == p && *p && *p != L',') break;
    }
    return false;
}

}  // namespace

bool PfIn(int pf, PlanSet set)
{
    // The flag list and the groups are joined first and bAllBut turns the joined result round, so
    // "!25,81" is false for 25 and true for 24. The '!' itself was already cut off by the PlanSet
    // constructor.
    const bool in = InList(pf, set.pszFlags) || (set.groups && InEditionGroups(pf, set.groups));
    return set.bAllBut ? !in : in;
}

int WizStrictMode(int pf) { return PfIn(pf, PlanSet(L"8", kGroupNexcoModern)) ? 1 : 0; }

bool IsDigitsOnly(const wchar_t *s) { return AllIn(s, L"0123456789"); }
bool IsDigitsOrDot(const wchar_t *s) { return AllIn(s, L"0123456789."); }
bool IsAlnumHyphen(const wchar_t *s)
{
    return AllIn(s, L"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-");
}
bool IsUpperAlnumHyphen(const wchar_t *s) { return AllIn(s, L"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-"); }
bool IsCoordinateText(const wchar_t *s)
{
    if (!s || !*s) return true;
    // A minus sign needs at least one digit after it, and the length of a negative value is not
    // limited here.
    if (s[0] == L'-') return s[1] && IsDigitsOnly(s + 1);
    size_t n = wcslen(s);
    // Eight characters pass only as 99999999; otherwise up to seven digits are taken, so 1394500
    // passes and 13945000 does not.
    if (n == 8) return wcscmp(s, L"99999999") == 0;
    return n <= 7 && IsDigitsOnly(s);
}

namespace {

// The first character of a text that a file or folder name cannot hold; a surrogate pair is
// passed over whole.
const wchar_t *FindNameForbiddenChar(const wchar_t *s)
{
    for (; s && *s; ++s) {
        // The test of s[1] keeps a lone high surrogate at the end of the text from carrying the
        // pointer past the terminator.
        if (IS_HIGH_SURROGATE(*s) && s[1]) {
            ++s;
            continue;
        }
        if (wcschr(L"\\/*?|:\"<>", *s)) return s;
    }
    return nullptr;
}

}  // namespace

bool CheckWizNameChars(const wchar_t *s) { return FindNameForbiddenChar(s) == nullptr; }

BOOL FindFileNameForbiddenChar(wchar_t *pszText)
{
    const wchar_t *found = FindNameForbiddenChar(pszText);
    if (!found) return TRUE;
    // The caller's message names the character: the text becomes that one character.
    const wchar_t c = *found;
    // found points into pszText, so the character had to be copied out before this write.
    pszText[0] = c;
    pszText[1] = 0;
    return FALSE;
}

std::wstring ReadWizCtrl(HWND hwnd, int id, int nRead)
{
    HWND c = GetDlgItem(hwnd, id);
    if (!c || nRead < 1) return L"";
    std::vector<wchar_t> buf(nRead + 1, 0);
    GetWindowTextW(c, buf.data(), nRead);
    return buf.data();
}

std::wstring ConvertWizText(const wchar_t *text)
{
    if (!text || !*text) return L"";
    // Room for five characters for each one entered, plus the terminator: a text of 10 characters
    // gets 51 places.
    std::vector<wchar_t> out(wcslen(text) * 5 + 1, 0);
    // When the conversion fails the text goes on unconverted; this step refuses nothing.
    if (!ConvertProhibitionChars(text, out.data())) return text;
    return out.data();
}

int SubstituteWizText(const std::wstring &in, int cap, int mode, std::wstring &out)
{
    std::vector<wchar_t> buf(cap + 1, 0);
    int r = strcnv(in.c_str(), buf.data(), cap, mode);
    // out is overwritten whatever the result was, so callers look at the returned code before
    // using it.
    out = buf.data();
    return r;
}

bool WizSubstitutionTableReadable()
{
    // A one-letter text fits whatever it becomes: only a missing table makes it fail.
    std::wstring probe;
    return SubstituteWizText(L"a", 2, 0, probe) != -1;
}

int WizFullWidth(const wchar_t *s, int pf) { return CountFullWidthCharsFor(s, pf); }

void CopyWizField(wchar_t *dest, int cch, const std::wstring &text)
{
    // A null destination is allowed: a rule without a stored field simply copies nothing.
    if (!dest || cch < 1) return;
    wcsncpy(dest, text.c_str(), cch - 1);
    dest[cch - 1] = 0;
}

int CheckWizSubstituted(HWND hwnd, const std::wstring &a, const wchar_t *name, int cap, int mode, int reserved,
                        bool prohibited, std::wstring &b)
{
    int r = SubstituteWizText(a, cap, mode, b);
    // The code -1 stands for two different causes, so a short probe text decides which message is
    // true.
    if (r == -1) {
        if (!WizSubstitutionTableReadable()) return WizReject(hwnd, kWizNoSubstitutionTable, name);
        return WizReject(hwnd, L"%lsへの入力文字数が長すぎます。", name);
    }
    if (r == 1) {
        if (reserved == WIZRES_A) return WizReject(hwnd, L"%lsにXMLの予約語が使用されています。", name);
        // With WIZRES_TAG the message shows the tag left in the output, otherwise the text as it
        // was before the substitution.
        return WizReject(hwnd, L"%lsに%lsは入力できません。", name, reserved == WIZRES_TAG ? b.c_str() : a.c_str());
    }
    return prohibited ? CheckWizProhibited(hwnd, b, name, cap, mode) : 1;
}

int CheckWizProhibited(HWND hwnd, const std::wstring &b, const wchar_t *name, int cap, int mode)
{
    // An empty text passes before the list is consulted, so an unreadable list does not block a
    // field left blank.
    if (b.empty()) return 1;
    std::vector<wchar_t> found(cap + 1, 0);
    int p = GetProhibitionCharacter(b.c_str(), found.data(), cap, mode);
    // Without the allowed-character list nothing was checked: that is no pass.
    if (p == -1) return WizReject(hwnd, L"%ls", kCharListUnreadableText);
    if (p && found[0]) return WizReject(hwnd, L"%lsに禁則文字'%ls'が使用されています。", name, found.data());
    return 1;
}

int RunWizFieldRule(HWND hwnd, const WIZ_FIELD_RULE &r, int pf, std::wstring *pOut)
{
    // A field this page's edition does not show was not entered here: its stored value stays.
    if (!GetDlgItem(hwnd, r.nCtrl)) return 1;
    std::wstring raw = ReadWizCtrl(hwnd, r.nCtrl, r.nRead);
    std::wstring a = r.bConvert ? ConvertWizText(raw.c_str()) : raw, b;
    // From here on the tests look at b, the substituted text, which is also what gets stored; a is
    // needed no further.
    if (!CheckWizSubstituted(hwnd, a, r.pszName, r.nCapacity, r.nMode, r.nReserved, r.bProhibited, b)) return 0;
    if (r.nClass == WIZCLS_DIGITS && !IsDigitsOnly(b.c_str()))
        return WizReject(hwnd, L"%lsは半角数字で入力してください。", r.pszName);
    if (r.nClass == WIZCLS_DIGITSDOT && !IsDigitsOrDot(b.c_str()))
        return WizReject(hwnd, L"%lsは半角数字で入力してください。", r.pszName);
    if (r.nClass == WIZCLS_ALNUM && !IsAlnumHyphen(b.c_str()))
        return WizReject(hwnd, L"%lsは半角英数字で入力してください。", r.pszName);
    if (r.nClass == WIZCLS_UPPER && !IsUpperAlnumHyphen(b.c_str()))
        return WizReject(hwnd, L"%lsは半角英数大文字で入力してください。", r.pszName);
    if (r.nLimit) {
        // The message gives the excess: a limit of 32 and a length of 35 report 3 characters too
        // many.
        int len = r.bFullWidth ? WizFullWidth(b.c_str(), pf) : (int)b.size();
        if (len > r.nLimit)
            return WizReject(hwnd, L"%lsへの入力が %d文字多すぎます。%ls", r.pszName, len - r.nLimit,
                             r.pszExcessTail ? r.pszExcessTail : L"");
    }
    // Control, destination and *pOut are touched only after the last test, so a refused entry
    // leaves the three as they were.
    if (r.bWriteBack && GetDlgItem(hwnd, r.nCtrl)) SetDlgItemTextW(hwnd, r.nCtrl, b.c_str());
    CopyWizField(r.pDest, r.nDestCch, b);
    if (pOut) *pOut = b;
    return 1;
}

int ValidateWizPage(HWND hwnd, const int *ids, int n, int page, int pf)
{
    // A view-only bookshelf is accepted without running a validator.
    if (g.bks.bBrowsing) return 1;
    for (int i = 0; i < n; i++) {
        KJWIZ_VALIDATOR v = FindWizValidator(ids[i]);
        if (!v) continue;
        if (!v(hwnd, page, pf)) {
            // The control may be absent from the page, in which case the focus stays where it was.
            if (HWND c = GetDlgItem(hwnd, ids[i])) SetFocus(c);
            return 0;
        }
    }
    return 1;
}
