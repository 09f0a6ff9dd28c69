#include "main/entry/drag_drop.h"
#include "platform/OleDrop/accept_files_drop.h"
#include "main/entry/balloon_help.h"
#include "main/startup/globals.h"
#include "main/startup/paths.h"
#include "main/startup/shared_commands.h"
#include "main/startup/window_kinds.h"
#include "main/albumwindow/album_edit.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_window.h"
#include "main/design/bookmark_tabs.h"
#include "main/menus/show_menu.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/storage/abm_wnd.h"
#include <shlobj.h>
#include <cmath>
#include <new>

namespace {

constexpr DWORD kSoundGapMs = 1000, kTurnGapMs = 500;
constexpr int kSoundDistance = 10;
constexpr int kMaxFormats = 5;
constexpr int kSliderLeftEnd = 100, kSliderRightEnd = 101;

// One drag at a time of each kind.
struct DRAG_STATE {
    const wchar_t *list = nullptr;
    int n = 0;
    HWND src = nullptr;
    POINT lastPt = {};
    DWORD lastTurn = 0;
    DWORD lastSound = 0;
    bool soundPlayed = false;
};
DRAG_STATE s_file, s_abm;

DRAG_STATE &StateOf(int bAbmDrag) { return bAbmDrag ? s_abm : s_file; }

void StartState(DRAG_STATE &st, HWND src, int n, const wchar_t *list)
{
    st = DRAG_STATE{};
    st.list = list;
    st.n = n;
    st.src = src;
    // The cursor's distance is measured from where the drag starts, so a drag that stays put
    // makes no sound.
    GetCursorPos(&st.lastPt);
    st.lastTurn = GetTickCount();
}

bool Refused(HWND src, int n, const wchar_t *list)
{
    if (!src || n <= 0 || !list) return true;
    return g.bViewer && !IsAlbumWindow(src);
}

// ---- The file drag's objects -------------------------------------------------------------

// IUnknown of a one-interface object made with new: it starts with one reference and deletes
// itself when the last one goes.
template <class I, const IID &kIid> class ComObject : public I {
    LONG m_ref = 1;

public:
    virtual ~ComObject() = default;
    STDMETHODIMP QueryInterface(REFIID riid, void **ppv) override
    {
        if (!ppv) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, kIid)) {
            *ppv = static_cast<I *>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ULONG(InterlockedIncrement(&m_ref)); }
    STDMETHODIMP_(ULONG) Release() override
    {
        LONG n = InterlockedDecrement(&m_ref);
        if (n == 0) delete this;
        return ULONG(n);
    }
};

class CEnumFormatEtc : public ComObject<IEnumFORMATETC, IID_IEnumFORMATETC> {
    FORMATETC m_fmt[kMaxFormats] = {};
    ULONG m_pos = 0, m_count = 0;

public:
    CEnumFormatEtc(const FORMATETC *fmt, ULONG count, ULONG pos) : m_pos(pos), m_count(count)
    {
        for (ULONG i = 0; i < count && i < kMaxFormats; ++i) m_fmt[i] = fmt[i];
    }
    STDMETHODIMP Next(ULONG celt, FORMATETC *out, ULONG *fetched) override
    {
        if (fetched) *fetched = 0;
        if (celt == 0 || !out || m_pos >= m_count) return S_FALSE;
        if (!fetched && celt > 1) return S_FALSE;
        ULONG copied = 0;
        while (copied < celt && m_pos < m_count) out[copied++] = m_fmt[m_pos++];
        if (fetched) *fetched = copied;
        return copied == celt ? S_OK : S_FALSE;
    }
    STDMETHODIMP Skip(ULONG celt) override
    {
        if (m_pos + celt >= m_count) return S_FALSE;
        m_pos += celt;
        return S_OK;
    }
    STDMETHODIMP Reset() override
    {
        m_pos = 0;
        return S_OK;
    }
    STDMETHODIMP Clone(IEnumFORMATETC **out) override
    {
        if (!out) return S_FALSE;
        *out = new (std::nothrow) CEnumFormatEtc(m_fmt, m_count, m_pos);
        return *out ? S_OK : E_OUTOFMEMORY;
    }
};

class CImpIDataObject : public ComObject<IDataObject, IID_IDataObject> {
    int m_count = 0;
    FORMATETC m_fmt[kMaxFormats] = {};
    STGMEDIUM m_med[kMaxFormats] = {};

public:
    ~CImpIDataObject() override
    {
        for (int i = 0; i < m_count; ++i) ReleaseStgMedium(&m_med[i]);
    }
    STDMETHODIMP GetData(FORMATETC *fmt, STGMEDIUM *med) override
    {
        if (!fmt || !med) return E_INVALIDARG;
        for (int i = 0; i < m_count; ++i) {
            const FORMATETC &f = m_fmt[i];
            if (!(f.tymed & fmt->tymed) || f.dwAspect != fmt->dwAspect || f.cfFormat != fmt->cfFormat) continue;
            if (f.cfFormat != CF_HDROP) break;
            // Each caller gets its own copy of the list and frees it.
            HGLOBAL h = BuildHdrop(s_file.n, s_file.list);
            if (!h) return E_OUTOFMEMORY;
            med->tymed = m_med[i].tymed;
            med->hGlobal = h;
            med->pUnkForRelease = nullptr;
            return S_OK;
        }
        return DV_E_FORMATETC;
    }
    STDMETHODIMP GetDataHere(FORMATETC *fmt, STGMEDIUM *med) override
    {
        return !fmt || !med ? E_INVALIDARG : E_NOTIMPL;
    }
    STDMETHODIMP QueryGetData(FORMATETC *fmt) override
    {
        if (!fmt) return S_FALSE;
        if (!(fmt->dwAspect & DVASPECT_CONTENT)) return DV_E_DVASPECT;
        for (int i = 0; i < m_count; ++i)
            if (m_fmt[i].tymed & fmt->tymed) return S_OK;
        return DV_E_TYMED;
    }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC *, FORMATETC *) override { return DATA_S_SAMEFORMATETC; }
    STDMETHODIMP SetData(FORMATETC *fmt, STGMEDIUM *med, BOOL fRelease) override
    {
        if (!fRelease) return E_FAIL;
        if (!fmt || !med) return E_INVALIDARG;
        for (int i = 0; i < m_count; ++i)
            if (m_fmt[i].cfFormat == fmt->cfFormat) {
                ReleaseStgMedium(&m_med[i]);
                m_fmt[i] = *fmt;
                m_med[i] = *med;
                return S_OK;
            }
        if (m_count >= kMaxFormats) return E_OUTOFMEMORY;
        m_fmt[m_count] = *fmt;
        m_med[m_count] = *med;
        ++m_count;
        return S_OK;
    }
    STDMETHODIMP EnumFormatEtc(DWORD dir, IEnumFORMATETC **out) override
    {
        if (dir != DATADIR_GET) return OLE_S_USEREG;
        if (!out) return E_INVALIDARG;
        *out = new (std::nothrow) CEnumFormatEtc(m_fmt, ULONG(m_count), 0);
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    STDMETHODIMP DAdvise(FORMATETC *, DWORD, IAdviseSink *, DWORD *) override { return E_NOTIMPL; }
    STDMETHODIMP DUnadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA **) override { return OLE_E_ADVISENOTSUPPORTED; }
};

bool CursorOverTreeFrame()
{
    POINT pt;
    GetCursorPos(&pt);
    HWND w = WindowFromPoint(pt);
    return w && (IsTvFrameWnd(w) || IsTvTreeCtrl(w) || IsTvThumbPaneWnd(w) || IsTvStatusBarWnd(w));
}

class CImpIDropSource : public ComObject<IDropSource, IID_IDropSource> {

public:
    STDMETHODIMP QueryContinueDrag(BOOL escape, DWORD keys) override
    {
        // The tree-view frame takes no files of its own thumbnails.
        if (escape || CursorOverTreeFrame()) return DRAGDROP_S_CANCEL;
        return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
    }
    STDMETHODIMP GiveFeedback(DWORD effect) override
    {
        POINT pt;
        GetCursorPos(&pt);
        return FileDragFeedback(0, effect, pt);
    }
};

// ---- The album-item drag's objects: plain function tables ----------------------------------

struct ABM_DRAG_DATAOBJECT;
struct ABM_DRAG_ENUMFORMAT;
struct ABM_DRAG_DROPSOURCE;

struct DataObjectTable {
    HRESULT(STDMETHODCALLTYPE *QueryInterface)(ABM_DRAG_DATAOBJECT *, REFIID, void **);
    ULONG(STDMETHODCALLTYPE *AddRef)(ABM_DRAG_DATAOBJECT *);
    ULONG(STDMETHODCALLTYPE *Release)(ABM_DRAG_DATAOBJECT *);
    HRESULT(STDMETHODCALLTYPE *GetData)(ABM_DRAG_DATAOBJECT *, FORMATETC *, STGMEDIUM *);
    HRESULT(STDMETHODCALLTYPE *GetDataHere)(ABM_DRAG_DATAOBJECT *, FORMATETC *, STGMEDIUM *);
    HRESULT(STDMETHODCALLTYPE *QueryGetData)(ABM_DRAG_DATAOBJECT *, FORMATETC *);
    HRESULT(STDMETHODCALLTYPE *GetCanonicalFormatEtc)(ABM_DRAG_DATAOBJECT *, FORMATETC *, FORMATETC *);
    HRESULT(STDMETHODCALLTYPE *SetData)(ABM_DRAG_DATAOBJECT *, FORMATETC *, STGMEDIUM *, BOOL);
    HRESULT(STDMETHODCALLTYPE *EnumFormatEtc)(ABM_DRAG_DATAOBJECT *, DWORD, IEnumFORMATETC **);
    HRESULT(STDMETHODCALLTYPE *DAdvise)(ABM_DRAG_DATAOBJECT *, FORMATETC *, DWORD, IAdviseSink *, DWORD *);
    HRESULT(STDMETHODCALLTYPE *DUnadvise)(ABM_DRAG_DATAOBJECT *, DWORD);
    HRESULT(STDMETHODCALLTYPE *EnumDAdvise)(ABM_DRAG_DATAOBJECT *, IEnumSTATDATA **);
};

struct EnumFormatTable {
    HRESULT(STDMETHODCALLTYPE *QueryInterface)(ABM_DRAG_ENUMFORMAT *, REFIID, void **);
    ULONG(STDMETHODCALLTYPE *AddRef)(ABM_DRAG_ENUMFORMAT *);
    ULONG(STDMETHODCALLTYPE *Release)(ABM_DRAG_ENUMFORMAT *);
    HRESULT(STDMETHODCALLTYPE *Next)(ABM_DRAG_ENUMFORMAT *, ULONG, FORMATETC *, ULONG *);
    HRESULT(STDMETHODCALLTYPE *Skip)(ABM_DRAG_ENUMFORMAT *, ULONG);
    HRESULT(STDMETHODCALLTYPE *Reset)(ABM_DRAG_ENUMFORMAT *);
    HRESULT(STDMETHODCALLTYPE *Clone)(ABM_DRAG_ENUMFORMAT *, IEnumFORMATETC **);
};

struct DropSourceTable {
    HRESULT(STDMETHODCALLTYPE *QueryInterface)(ABM_DRAG_DROPSOURCE *, REFIID, void **);
    ULONG(STDMETHODCALLTYPE *AddRef)(ABM_DRAG_DROPSOURCE *);
    ULONG(STDMETHODCALLTYPE *Release)(ABM_DRAG_DROPSOURCE *);
    HRESULT(STDMETHODCALLTYPE *QueryContinueDrag)(ABM_DRAG_DROPSOURCE *, BOOL, DWORD);
    HRESULT(STDMETHODCALLTYPE *GiveFeedback)(ABM_DRAG_DROPSOURCE *, DWORD);
};

struct ABM_DRAG_DATAOBJECT {
    const DataObjectTable *table;
    LONG ref;
    int nFormats;
    FORMATETC *fmt;
    HWND src;
    UINT msg;
};

struct ABM_DRAG_ENUMFORMAT {
    const EnumFormatTable *table;
    LONG ref;
    ABM_DRAG_DATAOBJECT *owner;  // kept referenced
    ULONG pos, count;
    FORMATETC *fmt;
};

struct ABM_DRAG_DROPSOURCE {
    const DropSourceTable *table;
    LONG ref;
    DWORD button;
};

ABM_DRAG_ENUMFORMAT *NewAbmEnum(ABM_DRAG_DATAOBJECT *owner, const FORMATETC *fmt, ULONG count, ULONG pos);

// QueryInterface of a table object that offers one interface besides IUnknown.
template <class T> HRESULT TableQueryInterface(T *o, REFIID riid, const IID &own, void **ppv)
{
    if (!ppv) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, own)) {
        *ppv = o;
        o->table->AddRef(o);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

// Data object.
HRESULT STDMETHODCALLTYPE AdoQueryInterface(ABM_DRAG_DATAOBJECT *o, REFIID riid, void **ppv)
{
    return TableQueryInterface(o, riid, IID_IDataObject, ppv);
}
ULONG STDMETHODCALLTYPE AdoAddRef(ABM_DRAG_DATAOBJECT *o) { return ULONG(InterlockedIncrement(&o->ref)); }
ULONG STDMETHODCALLTYPE AdoRelease(ABM_DRAG_DATAOBJECT *o)
{
    LONG n = InterlockedDecrement(&o->ref);
    if (n == 0) {
        delete[] o->fmt;
        delete o;
    }
    return ULONG(n);
}
int AdoFind(const ABM_DRAG_DATAOBJECT *o, const FORMATETC *fmt)
{
    for (int i = 0; i < o->nFormats; ++i)
        if (o->fmt[i].cfFormat == fmt->cfFormat) return i;
    return -1;
}
HRESULT STDMETHODCALLTYPE AdoGetData(ABM_DRAG_DATAOBJECT *o, FORMATETC *fmt, STGMEDIUM *med)
{
    if (!fmt || !med) return E_INVALIDARG;
    if (AdoFind(o, fmt) < 0) return DV_E_FORMATETC;
    HGLOBAL h = nullptr;
    SendMessageW(o->src, o->msg, WPARAM(fmt->cfFormat), LPARAM(&h));
    if (!h) return STG_E_MEDIUMFULL;
    med->tymed = TymedOfClipboardFormat(fmt->cfFormat);
    med->hGlobal = h;
    med->pUnkForRelease = nullptr;
    return S_OK;
}
HRESULT STDMETHODCALLTYPE AdoGetDataHere(ABM_DRAG_DATAOBJECT *, FORMATETC *, STGMEDIUM *) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE AdoQueryGetData(ABM_DRAG_DATAOBJECT *o, FORMATETC *fmt)
{
    return fmt && AdoFind(o, fmt) >= 0 ? S_OK : DV_E_FORMATETC;
}
HRESULT STDMETHODCALLTYPE AdoGetCanonical(ABM_DRAG_DATAOBJECT *, FORMATETC *, FORMATETC *) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE AdoSetData(ABM_DRAG_DATAOBJECT *, FORMATETC *, STGMEDIUM *, BOOL) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE AdoEnumFormatEtc(ABM_DRAG_DATAOBJECT *o, DWORD dir, IEnumFORMATETC **out)
{
    if (dir != DATADIR_GET) return !out ? E_INVALIDARG : E_NOTIMPL;
    if (!out) return E_INVALIDARG;
    ABM_DRAG_ENUMFORMAT *e = NewAbmEnum(o, o->fmt, ULONG(o->nFormats), 0);
    *out = reinterpret_cast<IEnumFORMATETC *>(e);
    return e ? S_OK : E_OUTOFMEMORY;
}
HRESULT STDMETHODCALLTYPE AdoDAdvise(ABM_DRAG_DATAOBJECT *, FORMATETC *, DWORD, IAdviseSink *, DWORD *)
{
    return OLE_E_ADVISENOTSUPPORTED;
}
HRESULT STDMETHODCALLTYPE AdoDUnadvise(ABM_DRAG_DATAOBJECT *, DWORD) { return OLE_E_NOCONNECTION; }
HRESULT STDMETHODCALLTYPE AdoEnumDAdvise(ABM_DRAG_DATAOBJECT *, IEnumSTATDATA **) { return OLE_E_ADVISENOTSUPPORTED; }

const DataObjectTable kDataObjectTable = {AdoQueryInterface, AdoAddRef,       AdoRelease,     AdoGetData,
                                          AdoGetDataHere,    AdoQueryGetData, AdoGetCanonical, AdoSetData,
                                          AdoEnumFormatEtc,  AdoDAdvise,      AdoDUnadvise,   AdoEnumDAdvise};

// Format enumerator: each reference on it holds one on the data object too.
HRESULT STDMETHODCALLTYPE AefQueryInterface(ABM_DRAG_ENUMFORMAT *e, REFIID riid, void **ppv)
{
    return TableQueryInterface(e, riid, IID_IEnumFORMATETC, ppv);
}
ULONG STDMETHODCALLTYPE AefAddRef(ABM_DRAG_ENUMFORMAT *e)
{
    AdoAddRef(e->owner);
    return ULONG(InterlockedIncrement(&e->ref));
}
ULONG STDMETHODCALLTYPE AefRelease(ABM_DRAG_ENUMFORMAT *e)
{
    ABM_DRAG_DATAOBJECT *owner = e->owner;
    LONG n = InterlockedDecrement(&e->ref);
    if (n == 0) {
        delete[] e->fmt;
        delete e;
    }
    AdoRelease(owner);
    return ULONG(n);
}
HRESULT STDMETHODCALLTYPE AefNext(ABM_DRAG_ENUMFORMAT *e, ULONG celt, FORMATETC *out, ULONG *fetched)
{
    if (fetched) *fetched = 0;
    if (e->count == 0) return S_FALSE;
    if (!out) return celt != 1 ? E_POINTER : S_FALSE;
    if (e->pos >= e->count) return S_FALSE;
    ULONG copied = 0;
    while (copied < celt && e->pos < e->count) out[copied++] = e->fmt[e->pos++];
    if (fetched) *fetched = copied;
    return copied == celt ? S_OK : S_FALSE;
}
HRESULT STDMETHODCALLTYPE AefSkip(ABM_DRAG_ENUMFORMAT *e, ULONG celt)
{
    if (e->pos + celt > e->count) {
        e->pos = e->count;
        return S_FALSE;
    }
    e->pos += celt;
    return S_OK;
}
HRESULT STDMETHODCALLTYPE AefReset(ABM_DRAG_ENUMFORMAT *e)
{
    e->pos = 0;
    return S_OK;
}
HRESULT STDMETHODCALLTYPE AefClone(ABM_DRAG_ENUMFORMAT *e, IEnumFORMATETC **out)
{
    if (!out) return S_FALSE;
    ABM_DRAG_ENUMFORMAT *c = NewAbmEnum(e->owner, e->fmt, e->count, e->pos);
    *out = reinterpret_cast<IEnumFORMATETC *>(c);
    return c ? S_OK : E_OUTOFMEMORY;
}
const EnumFormatTable kEnumFormatTable = {AefQueryInterface, AefAddRef, AefRelease, AefNext,
                                          AefSkip,           AefReset,  AefClone};

ABM_DRAG_ENUMFORMAT *NewAbmEnum(ABM_DRAG_DATAOBJECT *owner, const FORMATETC *fmt, ULONG count, ULONG pos)
{
    auto *e = new (std::nothrow) ABM_DRAG_ENUMFORMAT{&kEnumFormatTable, 0, owner, pos, count, nullptr};
    if (!e) return nullptr;
    e->fmt = new (std::nothrow) FORMATETC[count ? count : 1];
    if (!e->fmt) {
        delete e;
        return nullptr;
    }
    for (ULONG i = 0; i < count; ++i) e->fmt[i] = fmt[i];
    AefAddRef(e);
    return e;
}

// Drop source.
HRESULT STDMETHODCALLTYPE AdsQueryInterface(ABM_DRAG_DROPSOURCE *s, REFIID riid, void **ppv)
{
    return TableQueryInterface(s, riid, IID_IDropSource, ppv);
}
ULONG STDMETHODCALLTYPE AdsAddRef(ABM_DRAG_DROPSOURCE *s) { return ULONG(InterlockedIncrement(&s->ref)); }
ULONG STDMETHODCALLTYPE AdsRelease(ABM_DRAG_DROPSOURCE *s)
{
    LONG n = InterlockedDecrement(&s->ref);
    if (n == 0) delete s;
    return ULONG(n);
}
HRESULT STDMETHODCALLTYPE AdsQueryContinueDrag(ABM_DRAG_DROPSOURCE *s, BOOL escape, DWORD keys)
{
    if (escape) return DRAGDROP_S_CANCEL;
    return (keys & s->button) ? S_OK : DRAGDROP_S_DROP;
}
HRESULT STDMETHODCALLTYPE AdsGiveFeedback(ABM_DRAG_DROPSOURCE *, DWORD effect)
{
    POINT pt;
    GetCursorPos(&pt);
    return FileDragFeedback(1, effect, pt);
}
const DropSourceTable kDropSourceTable = {AdsQueryInterface, AdsAddRef, AdsRelease, AdsQueryContinueDrag,
                                          AdsGiveFeedback};

// ---- Feedback ------------------------------------------------------------------------------

HCURSOR DragCursor(APP_CURSOR one, APP_CURSOR several, int n)
{
    return ProgramCursor(n > 1 ? several : one, IDC_ARROW);
}

// The album under the cursor turns a page on its corners and slider ends, twice a second.
void TurnAlbumPage(DRAG_STATE &st, HWND target, POINT screenPt)
{
    ABM_WND *abm = FindAbmByHwnd(target);
    if (!abm) return;
    DWORD now = GetTickCount();
    if (now - st.lastTurn < kTurnGapMs) return;
    POINT pt = screenPt;
    ScreenToClient(target, &pt);
    if (IsPointOnPrevCurl(abm, pt)) {
        JumpToFrame(abm, GetPrevPageLastFrame(abm));
        st.lastTurn = now;
    } else if (IsPointOnNextCurl(abm, pt)) {
        JumpToFrame(abm, GetNextPageTopFrame(abm));
        st.lastTurn = now;
    } else {
        int end = HitTestPageSlider(abm, pt);
        if (end == kSliderLeftEnd || end == kSliderRightEnd) {
            TrackPageSlider(abm, pt);
            st.lastTurn = now;
        }
    }
}

// The album and frame a bookmark tab points to.
bool FindBookmarkOfTab(HWND tab, ABM_WND **pAbm, int *pFrame)
{
    auto *albums = static_cast<ABM_WND *>(g.lpAbm);
    for (int i = 0; albums && i < g.nAbm; ++i)
        for (int s = 0; s < ABM_BOOKMARK_MAX; ++s)
            if (GetBookmarkTabWindow(&albums[i], s) == tab) {
                *pAbm = &albums[i];
                *pFrame = albums[i].bookmark[s].nFrame;
                return true;
            }
    return false;
}

} // namespace

DWORD TymedOfClipboardFormat(UINT cf)
{
    switch (cf) {
    case CF_BITMAP: return TYMED_GDI;
    case CF_METAFILEPICT: return TYMED_MFPICT;
    case CF_ENHMETAFILE: return TYMED_ENHMF;
    }
    return TYMED_HGLOBAL;
}

HGLOBAL BuildHdrop(int n, const wchar_t *list)
{
    if (n < 0 || (n > 0 && !list)) return nullptr;
    size_t chars = 0;
    for (int i = 0; i < n; ++i) chars += wcsnlen(list + size_t(i) * MAX_PATH, MAX_PATH - 1) + 1;
    size_t size = sizeof(DROPFILES) + (chars + 1) * sizeof(wchar_t);
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (!h) return nullptr;
    auto *df = static_cast<DROPFILES *>(GlobalLock(h));
    df->pFiles = sizeof(DROPFILES);
    df->fWide = TRUE;
    auto *names = reinterpret_cast<wchar_t *>(df + 1);
    for (int i = 0; i < n; ++i) {
        size_t len = wcsnlen(list + size_t(i) * MAX_PATH, MAX_PATH - 1);
        memcpy(names, list + size_t(i) * MAX_PATH, len * sizeof(wchar_t));
        names += len + 1;
    }
    GlobalUnlock(h);
    return h;
}

IDataObject *CreateFileDataObject() { return new (std::nothrow) CImpIDataObject; }
IDropSource *CreateFileDropSource() { return new (std::nothrow) CImpIDropSource; }

IDataObject *CreateAbmDragDataObject(HWND src, UINT msg)
{
    auto *o = new (std::nothrow) ABM_DRAG_DATAOBJECT{&kDataObjectTable, 1, 1, nullptr, src, msg};
    if (!o) return nullptr;
    o->fmt = new (std::nothrow) FORMATETC[1];
    if (!o->fmt) {
        delete o;
        return nullptr;
    }
    o->fmt[0] = FORMATETC{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TymedOfClipboardFormat(CF_HDROP)};
    return reinterpret_cast<IDataObject *>(o);
}

IDropSource *CreateAbmDragDropSource(DWORD dragButton)
{
    auto *s = new (std::nothrow) ABM_DRAG_DROPSOURCE{&kDropSourceTable, 1, dragButton};
    return reinterpret_cast<IDropSource *>(s);
}

HRESULT StartFileDrag(HWND src, int n, const wchar_t *list)
{
    if (Refused(src, n, list)) return DRAGDROP_S_DROP;
    g.bDragging = 1;
    StartState(s_file, src, n, list);
    IDropSource *source = CreateFileDropSource();
    IDataObject *data = CreateFileDataObject();
    HRESULT hr = E_OUTOFMEMORY;
    if (source && data) {
        FORMATETC fmt = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM med = {TYMED_HGLOBAL, {nullptr}, nullptr};
        data->SetData(&fmt, &med, TRUE);
        DWORD effect = 0;
        g.bFileDragging = 1;
        {
            AcceptFilesDropScope dropsAsFiles;  // the program's windows take the drop as WM_DROPFILES
            hr = DoDragDrop(data, source, DROPEFFECT_COPY, &effect);
        }
        g.bFileDragging = 0;
    }
    if (data) data->Release();
    if (source) source->Release();
    if (s_file.soundPlayed) PlaySoundEffect(L"drop.wav");
    s_file = DRAG_STATE{};
    g.bDragging = 0;
    return hr;
}

int StartAbmItemDrag(HWND src, int n, const wchar_t *list)
{
    if (Refused(src, n, list)) return -1;
    g.bDragging = 1;
    StartState(s_abm, src, n, list);
    DWORD button = (GetKeyState(VK_RBUTTON) & 0x8000) ? MK_RBUTTON : MK_LBUTTON;
    IDataObject *data = CreateAbmDragDataObject(src, WM_RENDER_ABM_DRAG);
    IDropSource *source = CreateAbmDragDropSource(button);
    int result = -1;
    if (data && source) {
        DWORD effect = 0;
        AcceptFilesDropScope dropsAsFiles;  // the program's windows take the drop as WM_DROPFILES
        if (DoDragDrop(data, source, DROPEFFECT_COPY, &effect) == DRAGDROP_S_DROP) result = int(effect);
    }
    // The data object made above is the table-driven one: released through its own table.
    if (data) AdoRelease(reinterpret_cast<ABM_DRAG_DATAOBJECT *>(data));
    if (source) source->Release();
    if (s_abm.soundPlayed) PlaySoundEffect(L"drop.wav");
    s_abm = DRAG_STATE{};
    g.bDragging = 0;
    return result;
}

LRESULT RenderAbmDragData(HWND, UINT, WPARAM wp, LPARAM lp)
{
    auto *out = reinterpret_cast<HGLOBAL *>(lp);
    if (!out) return 0;
    *out = UINT(wp) == CF_HDROP && s_abm.list ? BuildHdrop(s_abm.n, s_abm.list) : nullptr;
    return 0;
}

HRESULT FileDragFeedback(int bAbmDrag, DWORD effect, POINT pt)
{
    DRAG_STATE &st = StateOf(bAbmDrag);
    CloseBalloonHelp();
    DWORD now = GetTickCount();
    double moved = std::hypot(double(pt.x - st.lastPt.x), double(pt.y - st.lastPt.y));
    if (moved > kSoundDistance && now - st.lastSound > kSoundGapMs) {
        PlaySoundEffect(L"drag.wav");
        st.lastSound = now;
        st.soundPlayed = true;
    }
    st.lastPt = pt;

    const HCURSOR no = LoadCursorW(nullptr, IDC_NO);
    const HCURSOR copy = DragCursor(CUR_DRAGCOPY, CUR_DRAGCOPY2, st.n);
    const HCURSOR move = DragCursor(CUR_DRAGMOVE, CUR_DRAGMOVE2, st.n);
    HWND target = WindowFromPoint(pt);
    if (target && IsAlbumWindow(target)) {
        if (g.bViewer) {
            SetCursor(no);
            return S_OK;
        }
        TurnAlbumPage(st, target, pt);
    } else if (target && IsBookmarkWindow(target)) {
        if (g.bViewer) {
            SetCursor(no);
            return S_OK;
        }
        ABM_WND *abm = nullptr;
        int frame = 0;
        if (now - st.lastTurn >= kTurnGapMs && FindBookmarkOfTab(target, &abm, &frame)) {
            JumpToFrame(abm, frame);
            st.lastTurn = now;
        }
        SetCursor(ProgramCursor(CUR_HAND, IDC_HAND));
        return S_OK;
    }
    HWND src = st.src;
    HCURSOR c;
    if (target && IsProgramWindow(target)) {
        if (g.bViewer) {
            c = no;
        } else if (src && IsTvThumbWnd(src)) {
            bool tree = IsTvThumbWnd(target) || IsTvThumbPaneWnd(target) || IsTvStatusBarWnd(target) ||
                        IsTvTreeCtrl(target) || IsTvFrameWnd(target);
            c = tree ? no : copy;
        } else if (target == src) {
            c = IsImageWindow(target) ? LoadCursorW(nullptr, IDC_ARROW) : IsBookshelfWindow(target) ? no : move;
        } else {
            c = ((GetKeyState(VK_SHIFT) & 0x8000) || (src && IsBookmarkWindow(src))) ? move : copy;
        }
    } else {
        c = src && IsBookshelfWindow(src) ? copy : effect == DROPEFFECT_MOVE ? move : copy;
    }
    SetCursor(c);
    return S_OK;
}

void SetDragStateForTest(int bAbmDrag, HWND src, int n, const wchar_t *list, POINT start)
{
    DRAG_STATE &st = StateOf(bAbmDrag);
    StartState(st, src, n, list);
    st.lastPt = start;
    st.lastTurn = 0;
}

int DragSoundPlayed(int bAbmDrag) { return StateOf(bAbmDrag).soundPlayed; }
