// The program's message boxes. Each hides the progress window and holds the modal state
// around the box; texts come from the string table by number or are given ready (with an
// optional second text and further MB_ flags).
#pragma once
#include <windows.h>

// The message of a failed memory request ("メモリーが足りません。").
enum : UINT { IDS_NO_MEMORY = 1602 };

// The window a box for `given` stands over: the shown top-level window of the one given (a
// control with the focus, a page), else the window of this thread that has the input, else the
// bookshelf window. A box without an owner may end up behind the program's windows.
HWND BoxOwner(HWND given);

void ShowErrorMessage(HWND owner, UINT idString);
void ShowErrorMessage3(HWND owner, const wchar_t *text, const wchar_t *text2, UINT extra);
void ShowFileNotFound(HWND owner, const wchar_t *path);
void ShowFileCreateError(HWND owner, const wchar_t *fileName);
// One error box for files that cannot be read (error 1778), naming them: the first ten, a
// blank line between them, and how many more there are.
void ShowUnreadableFiles(HWND owner, const wchar_t *const *files, int count);
void ShowInformation(HWND owner, UINT idString);
void ShowInformation3(HWND owner, const wchar_t *text, const wchar_t *text2, UINT extra);
int ShowQuestion(HWND owner, UINT idString);
int ShowQuestion3(HWND owner, const wchar_t *text, const wchar_t *text2, UINT extra);
int ShowQuestionDN(HWND owner, UINT idString);
int ShowQuestionDN3(HWND owner, const wchar_t *text, const wchar_t *text2, UINT extra);
int ConfirmOperation(HWND owner, UINT idString);
int ConfirmOperation3(HWND owner, const wchar_t *text, const wchar_t *text2, UINT extra);
int ConfirmOperationDN(HWND owner, UINT idString);
int ConfirmOperationDN3(HWND owner, const wchar_t *text, const wchar_t *text2, UINT extra);
int ShowMessageBoxId(HWND owner, UINT idString, const wchar_t *caption, UINT type);
int ShowMessageBox(HWND owner, const wchar_t *text, const wchar_t *caption, UINT type);
