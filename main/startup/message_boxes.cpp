#include "main/startup/message_boxes.h"
#include "main/startup/globals.h"
#include "main/startup/modal.h"
#include "platform/Corvell/corvell.h"
#include "platform/PROG/prog.h"
#include <string>

HWND BoxOwner(HWND given)
{
    HWND top = given ? GetAncestor(given, GA_ROOT) : nullptr;
    if (top && IsWindowVisible(top)) return top;
    if (HWND active = GetActiveWindow()) return active;
    HWND main = g.hwndMain;
    if (main && IsWindowVisible(main) && GetWindowThreadProcessId(main, nullptr) == GetCurrentThreadId()) return main;
    return top;
}

namespace {

// Every box: the progress window hidden and the modal state held around it. The box stands
// over the window it is shown for (BoxOwner); the window given is activated again after it.
template <class Show>
int AroundBox(HWND owner, Show show)
{
    ShowProgBar(0);
    BeginModal();
    int result = show(BoxOwner(owner));
    EndModal(owner);
    ShowProgBar(1);
    return result;
}

} // namespace

void ShowErrorMessage(HWND owner, UINT id)
{
    AroundBox(owner, [&](HWND over) { DispErrorMessage(over, g.hInst, id); return 0; });
}
void ShowErrorMessage3(HWND owner, const wchar_t *text, const wchar_t *text2, UINT extra)
{
    AroundBox(owner, [&](HWND over) { DispErrorMessage3(over, g.hInst, text, text2, extra); return 0; });
}
void ShowFileNotFound(HWND owner, const wchar_t *path)
{
    AroundBox(owner, [&](HWND over) { DispFileNotFoundErrorMessage(over, g.hInst, path); return 0; });
}
void ShowFileCreateError(HWND owner, const wchar_t *fileName)
{
    wchar_t text[1400] = L"";
    _snwprintf(text, 1399, LoadMyString(g.hInst, 1437), fileName ? fileName : L"");
    ShowErrorMessage3(owner, text, L"", 0);
}
void ShowUnreadableFiles(HWND owner, const wchar_t *const *files, int count)
{
    constexpr int kNamed = 10;
    std::wstring text = LoadMyString(g.hInst, 1778);
    if (count > 0) text += L"\r\n";
    // A blank line between the names: a long path wraps in the box.
    for (int i = 0; i < count && i < kNamed; ++i) text += std::wstring(i ? L"\r\n\r\n" : L"\r\n") + (files[i] ? files[i] : L"");
    if (count > kNamed) text += L"\r\n\r\nほか " + std::to_wstring(count - kNamed) + L" 個のファイル";
    ShowErrorMessage3(owner, text.c_str(), nullptr, 0);
}
void ShowInformation(HWND owner, UINT id)
{
    AroundBox(owner, [&](HWND over) { DispInformation(over, g.hInst, id); return 0; });
}
void ShowInformation3(HWND owner, const wchar_t *text, const wchar_t *text2, UINT extra)
{
    AroundBox(owner, [&](HWND over) { DispInformation3(over, g.hInst, text, text2, extra); return 0; });
}
int ShowQuestion(HWND owner, UINT id)
{
    return AroundBox(owner, [&](HWND over) { return DispQuestion(over, g.hInst, id); });
}
int ShowQuestion3(HWND owner, const wchar_t *text, const wchar_t *text2, UINT extra)
{
    return AroundBox(owner, [&](HWND over) { return DispQuestion3(over, g.hInst, text, text2, extra); });
}
int ShowQuestionDN(HWND owner, UINT id)
{
    return AroundBox(owner, [&](HWND over) { return DispQuestionDN(over, g.hInst, id); });
}
int ShowQuestionDN3(HWND owner, const wchar_t *text, const wchar_t *text2, UINT extra)
{
    return AroundBox(owner, [&](HWND over) { return DispQuestionDN3(over, g.hInst, text, text2, extra); });
}
int ConfirmOperation(HWND owner, UINT id)
{
    return AroundBox(owner, [&](HWND over) { return ConfirmTheOperation(over, g.hInst, id); });
}
int ConfirmOperation3(HWND owner, const wchar_t *text, const wchar_t *text2, UINT extra)
{
    return AroundBox(owner, [&](HWND over) { return ConfirmTheOperation3(over, g.hInst, text, text2, extra); });
}
int ConfirmOperationDN(HWND owner, UINT id)
{
    return AroundBox(owner, [&](HWND over) { return ConfirmTheOperationDN(over, g.hInst, id); });
}
int ConfirmOperationDN3(HWND owner, const wchar_t *text, const wchar_t *text2, UINT extra)
{
    return AroundBox(owner, [&](HWND over) { return ConfirmTheOperationDN3(over, g.hInst, text, text2, extra); });
}
int ShowMessageBoxId(HWND owner, UINT id, const wchar_t *caption, UINT type)
{
    return ShowMessageBox(owner, LoadMyString(g.hInst, id), caption, type);
}
int ShowMessageBox(HWND owner, const wchar_t *text, const wchar_t *caption, UINT type)
{
    return AroundBox(owner, [&](HWND over) { return MessageBoxW(over, text, caption, type); });
}
