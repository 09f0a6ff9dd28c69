// The memo texts of frames: the memo test and the master text "MASTER.TXT" copied into an
// album's memos.
#pragma once
#include <windows.h>

struct ABM_WND;

// 1 when the frame has a picture and a memo (flag bit 1 set). An empty memo (0 bytes, or only
// the mark FF FE) is deleted with its "rtf" companion; without a memo the bit is cleared.
int HasFrameMemo(ABM_WND *abm_w, int nFrame);

// Deletes the memo text and its "rtf" companion (read-only ones too); clears bit 1. 0 when one of
// them could not go (held by another program): the frame keeps its memo and bit 1.
int DeleteFrameMemo(ABM_WND *abm_w, int nFrame);
// Writes a memo holding only the mark FF FE and sets bit 1. 0 (nothing done) in viewer mode,
// for a protected album, when the data folder cannot be written, or when the file cannot be
// made (after its message).
int CreateEmptyFrameMemo(HWND owner, ABM_WND *abm_w, int nFrame);
// The memo becomes a UTF-16 copy of `source` (with its "rtf" companion when it has one), or an
// empty memo when `source` is null. 1 on success; 0 after message 1609.
int SetFrameMemo(HWND owner, ABM_WND *abm_w, int nFrame, const wchar_t *source);
