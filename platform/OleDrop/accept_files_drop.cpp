/*
 * Lets windows marked with WS_EX_ACCEPTFILES receive OLE file drops as ordinary WM_DROPFILES
 * messages. The AcceptFilesDropScope constructor walks the calling thread's windows and registers
 * a WindowDropTarget on each one that qualifies; the destructor revokes them. On a drop, the
 * target copies the source's file list through MakeWindowDrop and posts the copy to its window.
 * The thread must have called OleInitialize before the scope is built, and the scope must end on
 * that same thread.
 */
#include "platform/OleDrop/accept_files_drop.h"
#include <shlobj.h>
#include <cstring>
#include <new>

namespace {

bool OffersFileList(IDataObject *data)
{
    FORMATETC fmt = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    return data && data->QueryGetData(&fmt) == S_OK;
}

// Picks a single effect from the allowed set, copy first: copy and move together (1 | 2 = 3) give
// copy (1). With none of the three allowed the result is 0, DROPEFFECT_NONE.
DWORD CopyEffect(DWORD allowed)
{
    if (allowed & DROPEFFECT_COPY) return DROPEFFECT_COPY;
    if (allowed & DROPEFFECT_MOVE) return DROPEFFECT_MOVE;
    return allowed & DROPEFFECT_LINK;
}

class WindowDropTarget final : public IDropTarget {
public:
    explicit WindowDropTarget(HWND hwnd) : m_hwnd(hwnd) {}

    STDMETHODIMP QueryInterface(REFIID riid, void **out) override
    {
        if (!out) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
            *out = static_cast<IDropTarget *>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ULONG(InterlockedIncrement(&m_ref)); }
    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG left = InterlockedDecrement(&m_ref);
        if (!left) delete this;
        return ULONG(left);
    }

    STDMETHODIMP DragEnter(IDataObject *data, DWORD, POINTL, DWORD *effect) override
    {
        // Remembered because DragOver is not given the data object.
        m_accept = OffersFileList(data);
        if (effect) *effect = m_accept ? CopyEffect(*effect) : DROPEFFECT_NONE;
        return S_OK;
    }
    STDMETHODIMP DragOver(DWORD, POINTL, DWORD *effect) override
    {
        if (effect) *effect = m_accept ? CopyEffect(*effect) : DROPEFFECT_NONE;
        return S_OK;
    }
    STDMETHODIMP DragLeave() override
    {
        m_accept = false;
        return S_OK;
    }
    STDMETHODIMP Drop(IDataObject *data, DWORD, POINTL pt, DWORD *effect) override
    {
        // Read before the next line overwrites it. Presetting DROPEFFECT_NONE makes the early
        // returns report that nothing was dropped.
        const DWORD allowed = effect ? *effect : DROPEFFECT_COPY;
        if (effect) *effect = DROPEFFECT_NONE;
        m_accept = false;
        if (!OffersFileList(data) || !IsWindow(m_hwnd)) return S_OK;
        FORMATETC fmt = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM med = {};
        if (FAILED(data->GetData(&fmt, &med))) return S_OK;
        HGLOBAL drop = med.tymed == TYMED_HGLOBAL ? MakeWindowDrop(med.hGlobal, m_hwnd, POINT{pt.x, pt.y}) : nullptr;
        // Releases the source's medium; the posted block is a separate copy and outlives it.
        ReleaseStgMedium(&med);
        if (!drop) return S_OK;
        // Once posted, the block belongs to the receiving window, which frees it with DragFinish.
        // If the post fails it is still ours to free.
        if (!PostMessageW(m_hwnd, WM_DROPFILES, WPARAM(drop), 0)) {
            GlobalFree(drop);
            return S_OK;
        }
        if (effect) *effect = CopyEffect(allowed);
        return S_OK;
    }

private:
    // Starts at 1 for the creator, whose reference Consider gives up.
    LONG m_ref = 1;
    HWND m_hwnd;
    bool m_accept = false;
};

void Consider(HWND hwnd, std::vector<HWND> *windows)
{
    if (!(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)) return;
    // Child windows can belong to another thread, and registration is tied to the thread that owns
    // the window.
    if (GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId()) return;
    auto *target = new (std::nothrow) WindowDropTarget(hwnd);
    if (!target) return;
    // A window with a drop target of its own (already registered) keeps it.
    if (RegisterDragDrop(hwnd, target) == S_OK) windows->push_back(hwnd);
    // A successful registration holds its own reference until RevokeDragDrop; otherwise this call
    // deletes the target.
    target->Release();
}

BOOL CALLBACK ChildProc(HWND hwnd, LPARAM lp)
{
    Consider(hwnd, reinterpret_cast<std::vector<HWND> *>(lp));
    return TRUE;
}

BOOL CALLBACK TopProc(HWND hwnd, LPARAM lp)
{
    Consider(hwnd, reinterpret_cast<std::vector<HWND> *>(lp));
    // EnumChildWindows also visits nested children, so ChildProc does not recurse.
    EnumChildWindows(hwnd, ChildProc, lp);
    return TRUE;
}

} // namespace

// The caller keeps hdrop and owns the returned block.
HGLOBAL MakeWindowDrop(HGLOBAL hdrop, HWND hwnd, POINT screen)
{
    const SIZE_T size = hdrop ? GlobalSize(hdrop) : 0;
    if (size < sizeof(DROPFILES)) return nullptr;
    const void *src = GlobalLock(hdrop);
    if (!src) return nullptr;
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    void *dst = copy ? GlobalLock(copy) : nullptr;
    if (!dst) {
        GlobalUnlock(hdrop);
        if (copy) GlobalFree(copy);
        return nullptr;
    }
    // The names are found through an offset from the start of the block, so a plain byte copy
    // stays valid.
    memcpy(dst, src, size);
    GlobalUnlock(hdrop);
    auto *df = static_cast<DROPFILES *>(dst);
    POINT client = screen;
    ScreenToClient(hwnd, &client);
    RECT rc{};
    GetClientRect(hwnd, &rc);
    df->pt = client;
    // With the client area starting at screen (100, 200), a drop at (130, 250) becomes (30, 50);
    // one at (130, 190) becomes (30, -10), outside the client area, and sets fNC.
    df->fNC = !PtInRect(&rc, client);
    GlobalUnlock(copy);
    return copy;
}

AcceptFilesDropScope::AcceptFilesDropScope()
{
    EnumThreadWindows(GetCurrentThreadId(), TopProc, reinterpret_cast<LPARAM>(&m_windows));
}

AcceptFilesDropScope::~AcceptFilesDropScope()
{
    // A window may have been destroyed while the scope was alive.
    for (HWND hwnd : m_windows)
        if (IsWindow(hwnd)) RevokeDragDrop(hwnd);
}
