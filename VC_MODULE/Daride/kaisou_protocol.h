// The registered window messages and the private clipboard format through which the
// hierarchy tool, the hierarchy information program and the main program talk, the answers
// they give, and the text that travels with a request.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

struct KaisouMessages {
    UINT zedirWnd, endApp, nameChange, info, select, zevezEdaraz, queryDropKaisou, doDropKaisou, queryDropRef,
        doDropRefTree, bksDisplay, albumOpen, addPhoto, endTool, photoCnt, queryApp;
    UINT cfKaisou;   // "TavrelonZedirKaisouClipboard"
};
// Registers every name once per process; later calls give the same values.
const KaisouMessages &KaisouMsg();

constexpr LRESULT KAISOU_ANSWER_TOOL_WINDOW = 211235;
constexpr LRESULT KAISOU_ANSWER_ALBUM_AT_POINT = 121284;
constexpr LRESULT KAISOU_ANSWER_NO_ALBUM = 121285;
constexpr LRESULT KAISOU_ANSWER_ALBUM_WINDOW = 121286;
constexpr LRESULT KAISOU_ANSWER_BOOKMARK_ADDED = 121287;
constexpr LRESULT KAISOU_ANSWER_COUNTS_WRITTEN = 121288;
constexpr LRESULT KAISOU_ANSWER_REF_ACCEPTED = 152312;

inline bool KaisouDropAccepted(LRESULT r) { return r >= KAISOU_ANSWER_ALBUM_AT_POINT && r <= KAISOU_ANSWER_BOOKMARK_ADDED; }

// A point in lParam: x in the high 16 bits, y in the low 16 bits.
inline LPARAM KaisouPackPoint(int x, int y) { return LPARAM((DWORD(x) << 16) | (DWORD(y) & 0xFFFF)); }

// A label as it travels: a count suffix "(actual/planned)" that ends it is removed together
// with the blanks before it; any other label travels whole.
std::wstring KaisouWireName(const std::wstring &label);
// Lines joined by single line feeds, none at the end.
std::wstring JoinKaisouLines(const std::vector<std::wstring> &lines);
// Keeps the first `maxLines` lines of a text.
std::wstring CutKaisouLines(const std::wstring &text, size_t maxLines);

// Puts the text on the clipboard under the private format, owned by `owner`; false when the
// clipboard cannot be had.
bool PutKaisouClipboard(HWND owner, const std::wstring &text);
// Empties the clipboard after a request, but only while it still holds this request: text
// another program has put there since is left alone.
void ClearKaisouClipboard(HWND owner);
// The private text on the clipboard; false when there is none.
bool ReadKaisouClipboard(std::wstring &text);

// Sends (or posts) a message to the window and every window below it in the Z order; with
// `stopAt` non-zero the walk ends at the first window that answers it. The last answer.
LRESULT SendDownZOrder(HWND start, UINT msg, WPARAM wp, LPARAM lp, bool post = false, LRESULT stopAt = 0);

// A hierarchy name that becomes a file or folder name: no separators, no "..", no device
// name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without an extension), no control
// characters and at most `maxChars` characters.
bool IsSafeKaisouFileName(const std::wstring &name, size_t maxChars = 127);

// The per-computer mutex of a hierarchy program; null when another instance holds it already.
HANDLE ClaimKaisouInstance(const wchar_t *name);
