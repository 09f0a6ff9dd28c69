// Hierarchy nodes dropped on an album window from the hierarchy tool.
#pragma once
#include <windows.h>
#include <string>

// The clipboard text of a hierarchy drop: after a first line, up to five fields, each running to
// the next line feed (the fifth to the end); the node name is the last field given.
struct ABM_KAISOU_DROP {
    std::wstring field[5];
    std::wstring node;
};
ABM_KAISOU_DROP ParseAbmKaisouText(const wchar_t *text);
// The photo information file of a divider frame whose own information file has no name
// (".XML"): the node name and suffix with ".XML" beside it. The node comes from another
// program's clipboard text, so a name that is not a plain file name of the album folder
// ("\", "/", "..", a drive) keeps the frame's own path. Both paths are MAX_PATH long.
void KaisouDividerXmlPath(const wchar_t *albumDir, const std::wstring &node, const std::wstring &suffix, wchar_t *xml);

// The answer that accepts a hierarchy drop.
constexpr LRESULT ABM_KAISOU_ACCEPTED = 121286;
// The tool asks whether the window takes a drop.
LRESULT AbmMsgQueryDropKaisou(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// The node dropped at the point (x in the high word of lp, y in the low): its five items go into
// the photo information of the frame under the point (an empty one takes the reserved
// placeholder); under plan flag 4 the frame becomes a
// divider with a bookmark named after the node.
LRESULT AbmMsgDoDropKaisou(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
