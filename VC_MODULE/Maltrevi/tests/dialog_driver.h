// Drives a modal dialog of the library from a thread of its own while the test thread runs
// the export that shows it.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <thread>

namespace maltrevi_test {

// Runs call() on this thread; as soon as the dialog with this caption is up and takes input,
// script(dialog) runs on a second thread. What is still open a while after the script (a box
// first, then the dialog) is cancelled.
int WithDialog(const wchar_t *caption, const std::function<void(HWND)> &script, const std::function<int()> &call);

// Answers with OK the box with the caption that comes up over the dialog; its text, or
// "(no box)" when none came.
std::wstring AnswerBox(HWND dlg, const wchar_t *caption);
// Posts OK; the text of a box with that caption that kept the dialog open, or empty when the
// dialog ended.
std::wstring ConfirmWith(HWND dlg, const wchar_t *caption);

// The entries of a list, in their order.
std::wstring ListText(HWND dlg, int listId, int index);
int ListCount(HWND dlg, int listId);
// Selects the first entry beginning with prefix and tells the dialog (as a click would); false
// when there is no such entry.
bool Choose(HWND dlg, int listId, const wchar_t *prefix);
void DoubleClick(HWND dlg, int listId);
bool OkEnabled(HWND dlg);
// Presses a button and waits until its command has been handled.
void Press(HWND dlg, int id);
// True while the dialog is still shown.
bool StillOpen(HWND dlg);

} // namespace maltrevi_test
