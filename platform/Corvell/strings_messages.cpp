// String-table texts and the message boxes by string number or by ready text.
#include "platform/Corvell/corvell.h"
#include <string>

namespace {

// LoadMyString hands out these buffers in turn, so a returned pointer holds its text until the
// eighth later call on the same thread.
constexpr int kRing = 8;
constexpr int kChars = 4096;

// Built on first use, so it is ready even for a caller that runs during static initialisation. All
// threads share the one caption.
std::wstring &Caption()
{
    static std::wstring caption;
    return caption;
}

// A box stands over a shown top-level window: that of the window given (a control with the
// focus, a page), else the one of this thread that has the input. Without an owner it could
// come up behind the program's windows and leave them waiting for it.
HWND Over(HWND owner)
{
    // GA_ROOT climbs from a control or page to its top-level window.
    HWND top = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    if (top && IsWindowVisible(top)) return top;
    HWND active = GetActiveWindow();
    // A hidden top-level window is still used as owner when this thread has no active window.
    return active ? active : top;
}

int Box(HWND owner, const wchar_t *text, const wchar_t *text2, UINT type)
{
    std::wstring body = text ? text : L"";
    // An empty second text counts as none and adds no blank lines.
    if (text2 && *text2) body += L"\r\n\r\n" + std::wstring(text2);
    return MessageBoxW(Over(owner), body.c_str(), Caption().c_str(), type);
}

// An id without a string gives an empty text, and the box still appears.
int BoxId(HWND owner, HINSTANCE inst, UINT id, UINT type) { return Box(owner, LoadMyString(inst, id), nullptr, type); }

constexpr UINT kError = MB_OK | MB_ICONERROR;
constexpr UINT kInfo = MB_OK | MB_ICONINFORMATION;
constexpr UINT kQuestion = MB_YESNO | MB_ICONQUESTION;
// Differs from kQuestion in the icon only; both offer Yes and No.
constexpr UINT kConfirm = MB_YESNO | MB_ICONWARNING;

} // namespace

CORVELL_API const wchar_t *LoadMyString(HINSTANCE hInst, UINT uId)
{
    thread_local wchar_t ring[kRing][kChars];
    thread_local int next = 0;
    wchar_t *buf = ring[next];
    next = (next + 1) % kRing;
    buf[0] = 0;
    // The size passed includes the terminator, so longer strings are cut to 4,095 characters. A
    // result of 0 means nothing was loaded.
    if (LoadStringW(hInst, uId, buf, kChars) <= 0) buf[0] = 0;
    return buf;
}

CORVELL_API void SetMessageBoxCaption(const wchar_t *pszCaption) { Caption() = pszCaption ? pszCaption : L""; }
// The pointer leads into the shared string and holds until the next SetMessageBoxCaption.
CORVELL_API const wchar_t *GetMessageBoxCaption(void) { return Caption().c_str(); }

CORVELL_API void DispErrorMessage(HWND hOwner, HINSTANCE hInst, UINT uId) { BoxId(hOwner, hInst, uId, kError); }
CORVELL_API void DispInformation(HWND hOwner, HINSTANCE hInst, UINT uId) { BoxId(hOwner, hInst, uId, kInfo); }
// Only Yes gives 1; No, or a box that could not be shown, gives 0.
CORVELL_API int DispQuestion(HWND hOwner, HINSTANCE hInst, UINT uId) { return BoxId(hOwner, hInst, uId, kQuestion) == IDYES; }
CORVELL_API int DispQuestionDN(HWND hOwner, HINSTANCE hInst, UINT uId)
{
    // The second button is No, so pressing Enter straight away declines.
    return BoxId(hOwner, hInst, uId, kQuestion | MB_DEFBUTTON2) == IDYES;
}
CORVELL_API int ConfirmTheOperation(HWND hOwner, HINSTANCE hInst, UINT uId) { return BoxId(hOwner, hInst, uId, kConfirm) == IDYES; }
CORVELL_API int ConfirmTheOperationDN(HWND hOwner, HINSTANCE hInst, UINT uId)
{
    return BoxId(hOwner, hInst, uId, kConfirm | MB_DEFBUTTON2) == IDYES;
}

CORVELL_API void DispErrorMessage3(HWND hOwner, HINSTANCE, const wchar_t *pszText, const wchar_t *pszText2, UINT uExtra)
{
    // The text arrives ready, so the instance goes unused. uExtra is ORed in: it can add flags but
    // clear none that kError sets.
    Box(hOwner, pszText, pszText2, kError | uExtra);
}
CORVELL_API void DispInformation3(HWND hOwner, HINSTANCE, const wchar_t *pszText, const wchar_t *pszText2, UINT uExtra)
{
    Box(hOwner, pszText, pszText2, kInfo | uExtra);
}
CORVELL_API int DispQuestion3(HWND hOwner, HINSTANCE, const wchar_t *pszText, const wchar_t *pszText2, UINT uExtra)
{
    return Box(hOwner, pszText, pszText2, kQuestion | uExtra) == IDYES;
}
CORVELL_API int DispQuestionDN3(HWND hOwner, HINSTANCE, const wchar_t *pszText, const wchar_t *pszText2, UINT uExtra)
{
    return Box(hOwner, pszText, pszText2, kQuestion | MB_DEFBUTTON2 | uExtra) == IDYES;
}
CORVELL_API int ConfirmTheOperation3(HWND hOwner, HINSTANCE, const wchar_t *pszText, const wchar_t *pszText2, UINT uExtra)
{
    return Box(hOwner, pszText, pszText2, kConfirm | uExtra) == IDYES;
}
CORVELL_API int ConfirmTheOperationDN3(HWND hOwner, HINSTANCE, const wchar_t *pszText, const wchar_t *pszText2, UINT uExtra)
{
    return Box(hOwner, pszText, pszText2, kConfirm | MB_DEFBUTTON2 | uExtra) == IDYES;
}

CORVELL_API void DispFileNotFoundErrorMessage(HWND hOwner, HINSTANCE, const wchar_t *pszPath)
{
    // A null path leaves the name blank instead of reaching the wstring constructor, which must
    // not get null.
    std::wstring text = L"ファイル " + std::wstring(pszPath ? pszPath : L"") + L" が見つかりません。";
    Box(hOwner, text.c_str(), nullptr, kError);
}
