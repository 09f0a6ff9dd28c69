// Small owner types for Win32 handles and our own platform resources: each one releases what
// it holds when it goes out of scope, so an early return cannot leave a cursor set, a thread
// paused, a DC selected, a drop unfinished, a file open, a block allocated or a transaction
// open. Header only; a type that is never used costs nothing.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <utility>

#include "platform/Brisova/brisova.h"
#include "platform/Corvell/corvell.h"

// The wait cursor for the lifetime of the object; the cursor before it comes back after.
class WaitCursor {
public:
    WaitCursor() : m_old(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(m_old); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
    // The cursor that was set before the wait cursor.
    HCURSOR Previous() const { return m_old; }

private:
    HCURSOR m_old;
};

// A worker thread paused (SuspendMyThread) for the lifetime of the object. A null thread is
// allowed and does nothing; Resume lets it go early, once.
class ThreadPause {
public:
    explicit ThreadPause(MY_THREAD *t) : m_t(t) { SuspendMyThread(m_t); }
    ~ThreadPause() { Resume(); }
    ThreadPause(const ThreadPause &) = delete;
    ThreadPause &operator=(const ThreadPause &) = delete;
    void Resume()
    {
        if (m_t) ResumeMyThread(m_t);
        m_t = nullptr;
    }

private:
    MY_THREAD *m_t;
};

// A dropped-files handle, finished (DragFinish) exactly once: by Finish or at the end of scope.
class DropHandle {
public:
    explicit DropHandle(HDROP h) : m_h(h) {}
    ~DropHandle() { Finish(); }
    DropHandle(const DropHandle &) = delete;
    DropHandle &operator=(const DropHandle &) = delete;
    HDROP get() const { return m_h; }
    // Hands the drop over to another owner, who finishes it.
    HDROP release() { return std::exchange(m_h, nullptr); }
    void Finish()
    {
        if (m_h) DragFinish(m_h);
        m_h = nullptr;
    }

private:
    HDROP m_h;
};

// Up to N threads running one body with one argument, waited for and closed by Join (or at the
// end of scope: the owner tells them to stop first). Start makes fewer when the system refuses
// one; Count says how many run.
template <int N> class ThreadGroup {
public:
    ThreadGroup() = default;
    ~ThreadGroup() { Join(); }
    ThreadGroup(const ThreadGroup &) = delete;
    ThreadGroup &operator=(const ThreadGroup &) = delete;

    int Start(LPTHREAD_START_ROUTINE body, void *arg)
    {
        while (m_count < N) {
            HANDLE h = CreateThread(nullptr, 0, body, arg, 0, nullptr);
            if (!h) break;
            m_h[m_count++] = h;
        }
        return m_count;
    }
    int Count() const { return m_count; }
    void Join()
    {
        if (m_count) WaitForMultipleObjects(DWORD(m_count), m_h, TRUE, INFINITE);
        for (int i = 0; i < m_count; ++i) CloseHandle(m_h[i]);
        m_count = 0;
    }

private:
    HANDLE m_h[N] = {};
    int m_count = 0;
};

// A kernel handle closed at the end of scope. INVALID_HANDLE_VALUE and null both mean none,
// so it holds what CreateFileW gives as well as what CreateEventW gives.
class ScopedHandle {
public:
    ScopedHandle() = default;
    explicit ScopedHandle(HANDLE h) : m_h(h) {}
    ~ScopedHandle() { Close(); }
    ScopedHandle(ScopedHandle &&o) noexcept : m_h(std::exchange(o.m_h, INVALID_HANDLE_VALUE)) {}
    ScopedHandle &operator=(ScopedHandle &&o) noexcept
    {
        if (this != &o) {
            Close();
            m_h = std::exchange(o.m_h, INVALID_HANDLE_VALUE);
        }
        return *this;
    }
    ScopedHandle(const ScopedHandle &) = delete;
    ScopedHandle &operator=(const ScopedHandle &) = delete;

    HANDLE get() const { return m_h; }
    bool ok() const { return m_h != INVALID_HANDLE_VALUE && m_h != nullptr; }
    explicit operator bool() const { return ok(); }
    // Closes the handle held and takes h.
    void reset(HANDLE h = INVALID_HANDLE_VALUE)
    {
        Close();
        m_h = h;
    }
    void Close()
    {
        if (ok()) CloseHandle(m_h);
        m_h = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE m_h = INVALID_HANDLE_VALUE;
};

// A file opened for reading (shared for reading, sequential), closed at the end of scope.
inline ScopedHandle OpenFileForReading(const wchar_t *path, DWORD flags = FILE_FLAG_SEQUENTIAL_SCAN)
{
    return ScopedHandle(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, flags, nullptr));
}

// A window's DC (GetDC), released at the end of scope.
class ScopedGetDC {
public:
    explicit ScopedGetDC(HWND hwnd) : m_hwnd(hwnd), m_dc(GetDC(hwnd)) {}
    ~ScopedGetDC()
    {
        if (m_dc) ReleaseDC(m_hwnd, m_dc);
    }
    ScopedGetDC(const ScopedGetDC &) = delete;
    ScopedGetDC &operator=(const ScopedGetDC &) = delete;
    HDC get() const { return m_dc; }
    operator HDC() const { return m_dc; }

private:
    HWND m_hwnd;
    HDC m_dc;
};

// A memory DC compatible with `like` (null: the screen), deleted at the end of scope.
class ScopedMemDC {
public:
    explicit ScopedMemDC(HDC like = nullptr) : m_dc(CreateCompatibleDC(like)) {}
    ~ScopedMemDC()
    {
        if (m_dc) DeleteDC(m_dc);
    }
    ScopedMemDC(const ScopedMemDC &) = delete;
    ScopedMemDC &operator=(const ScopedMemDC &) = delete;
    HDC get() const { return m_dc; }
    operator HDC() const { return m_dc; }

private:
    HDC m_dc;
};

// An object selected into a DC; the object selected before comes back at the end of scope.
// A null DC or object selects nothing.
class ScopedSelect {
public:
    ScopedSelect(HDC dc, HGDIOBJ obj) : m_dc(dc), m_old(dc && obj ? SelectObject(dc, obj) : nullptr) {}
    ~ScopedSelect()
    {
        if (m_old) SelectObject(m_dc, m_old);
    }
    ScopedSelect(const ScopedSelect &) = delete;
    ScopedSelect &operator=(const ScopedSelect &) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// A GDI object (bitmap, brush, pen, font, region) deleted at the end of scope.
template <class T> class ScopedGdiObject {
public:
    explicit ScopedGdiObject(T h = nullptr) : m_h(h) {}
    ~ScopedGdiObject()
    {
        if (m_h) DeleteObject(m_h);
    }
    ScopedGdiObject(const ScopedGdiObject &) = delete;
    ScopedGdiObject &operator=(const ScopedGdiObject &) = delete;
    T get() const { return m_h; }
    operator T() const { return m_h; }
    // Hands the object over; nothing is deleted then.
    T release() { return std::exchange(m_h, nullptr); }

private:
    T m_h;
};
using ScopedBitmap = ScopedGdiObject<HBITMAP>;
using ScopedBrush = ScopedGdiObject<HBRUSH>;
using ScopedFont = ScopedGdiObject<HFONT>;

// A w x h bitmap to compose pictures in for `like`'s device, as a compatible bitmap holds
// them. On a true-colour display it is a 32-bit DIB section: under Wine a compatible bitmap of
// the display costs about 0.2 ms to make and 0.3 ms each time it is selected into a DC, a DIB
// section some microseconds. On any other device (and for an empty size) the compatible bitmap.
inline HBITMAP CreateComposeBitmap(HDC like, int w, int h)
{
    if (w > 0 && h > 0 && like && GetDeviceCaps(like, TECHNOLOGY) == DT_RASDISPLAY &&
        GetDeviceCaps(like, BITSPIXEL) * GetDeviceCaps(like, PLANES) == 32) {
        BITMAPINFO bi{};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void *bits = nullptr;
        if (HBITMAP dib = CreateDIBSection(like, &bi, DIB_RGB_COLORS, &bits, nullptr, 0)) return dib;
    }
    return CreateCompatibleBitmap(like, w, h);
}

// A memory DC with a bitmap selected: the bitmap goes back out and the DC is deleted at the
// end of scope (the bitmap itself stays the caller's). ok() is false without a DC or bitmap.
class BitmapDC {
public:
    BitmapDC(HDC like, HBITMAP bm) : m_dc(bm ? CreateCompatibleDC(like) : nullptr), m_select(m_dc, bm) {}
    BitmapDC(const BitmapDC &) = delete;
    BitmapDC &operator=(const BitmapDC &) = delete;
    HDC get() const { return m_dc.get(); }
    operator HDC() const { return m_dc.get(); }
    bool ok() const { return m_dc.get() != nullptr; }

private:
    ScopedMemDC m_dc;
    ScopedSelect m_select;
};

// An off-screen picture: a memory DC compatible with `target` and a new bitmap of w x h pixels
// selected into it; both go at the end of scope. ok() is false when either could not be made.
class OffScreenDC {
public:
    OffScreenDC(HDC target, int w, int h)
        : m_dc(target), m_bitmap(m_dc.get() ? CreateCompatibleBitmap(target, w, h) : nullptr),
          m_select(m_dc.get(), m_bitmap.get())
    {
    }
    OffScreenDC(const OffScreenDC &) = delete;
    OffScreenDC &operator=(const OffScreenDC &) = delete;
    HDC get() const { return m_dc.get(); }
    operator HDC() const { return m_dc.get(); }
    HBITMAP bitmap() const { return m_bitmap.get(); }
    bool ok() const { return m_dc.get() && m_bitmap.get(); }

private:
    ScopedMemDC m_dc;
    ScopedBitmap m_bitmap;
    ScopedSelect m_select;
};

// A Corvell memory block (AllocPtr, a packed DIB, a path list), freed with FreePtr at the end
// of scope unless handed over with release.
class MemBlock {
public:
    MemBlock() = default;
    explicit MemBlock(void *p) : m_p(p) {}
    ~MemBlock() { FreePtr(&m_p); }
    MemBlock(MemBlock &&o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    MemBlock &operator=(MemBlock &&o) noexcept
    {
        std::swap(m_p, o.m_p);
        return *this;
    }
    MemBlock(const MemBlock &) = delete;
    MemBlock &operator=(const MemBlock &) = delete;

    void *get() const { return m_p; }
    template <class T> T *as() const { return static_cast<T *>(m_p); }
    explicit operator bool() const { return m_p != nullptr; }
    // The address of the pointer, for the functions that fill a block pointer (the block held
    // before is freed first).
    void **put()
    {
        FreePtr(&m_p);
        return &m_p;
    }
    // The address of the pointer, for the functions that replace the block held in place.
    void **Address() { return &m_p; }
    void reset(void *p = nullptr)
    {
        FreePtr(&m_p);
        m_p = p;
    }
    void *release() { return std::exchange(m_p, nullptr); }

private:
    void *m_p = nullptr;
};

// One transaction level of a database. Begin opens it, Commit closes it; a level still open
// at the end of scope (an exception, an early return) is rolled back. Begin, Commit and
// Rollback throw the database's exceptions as the workspace does; the rollback at the end of
// scope swallows its own (the engine has then given the level up already).
class BrisovaTransaction {
public:
    explicit BrisovaTransaction(JETDAO::CDaoDatabase &db) : m_db(db) {}
    ~BrisovaTransaction() { RollbackQuietly(); }
    BrisovaTransaction(const BrisovaTransaction &) = delete;
    BrisovaTransaction &operator=(const BrisovaTransaction &) = delete;

    void Begin()
    {
        m_db.m_pWorkspace->BeginTrans();
        m_open = true;
    }
    void Commit()
    {
        m_db.m_pWorkspace->CommitTrans();
        m_open = false;
    }
    void Rollback()
    {
        m_db.m_pWorkspace->Rollback();
        m_open = false;
    }
    // Rolls an open level back, ignoring a failure of the rollback itself. True when a level
    // was open.
    bool RollbackQuietly() noexcept
    {
        if (!m_open) return false;
        m_open = false;
        try {
            m_db.m_pWorkspace->Rollback();
        } catch (JETDAO::CDaoException *e) {
            e->Delete();
        }
        return true;
    }
    bool IsOpen() const { return m_open; }

private:
    JETDAO::CDaoDatabase &m_db;
    bool m_open = false;
};
