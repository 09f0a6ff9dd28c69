// Drops of OLE drags on windows that take dropped files as WM_DROPFILES.
//
// Windows hands an OLE drag that ends over a window which accepts dropped files
// (WS_EX_ACCEPTFILES) and has no drop target of its own to that window as a WM_DROPFILES
// message with the drag's file list; Wine ends such a drag with nothing dropped. For the time
// of a drag started on this thread, AcceptFilesDropScope gives every such window of the
// thread a drop target that does what Windows does: it takes the CF_HDROP list of the drag
// and posts it to the window as WM_DROPFILES, the point in the window's client coordinates.
// Windows that have a drop target of their own keep it.
#pragma once
#include <windows.h>
#include <ole2.h>
#include <vector>

class AcceptFilesDropScope {
public:
    AcceptFilesDropScope();
    ~AcceptFilesDropScope();
    AcceptFilesDropScope(const AcceptFilesDropScope &) = delete;
    AcceptFilesDropScope &operator=(const AcceptFilesDropScope &) = delete;
    // The windows that got a drop target for the time of the scope.
    const std::vector<HWND> &Windows() const { return m_windows; }

private:
    std::vector<HWND> m_windows;
};

// The DROPFILES block that a drop of the file list `hdrop` at `screen` on `hwnd` hands to the
// window: a copy with the point in client coordinates and the non-client flag set when the
// point lies outside the client area. Null when the list cannot be read or copied.
HGLOBAL MakeWindowDrop(HGLOBAL hdrop, HWND hwnd, POINT screen);
