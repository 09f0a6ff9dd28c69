// The drags' OLE objects, called through their COM slots, and the cursor feedback over windows.
#include "main/entry/drag_drop.h"
#include "main/startup/globals.h"
#include "main/startup/tests/test_util.h"
#include <gtest/gtest.h>
#include <shellapi.h>
#include <shlobj.h>
#include <string>
#include <vector>

namespace {

// Builds the flat list that the drag functions take: one zero-filled slot of MAX_PATH characters
// per path. With two paths the vector has 520 characters and the second path starts at 260.
std::vector<wchar_t> PathList(std::initializer_list<const wchar_t *> paths)
{
    std::vector<wchar_t> list(paths.size() * MAX_PATH, 0);
    size_t i = 0;
    for (const wchar_t *p : paths) wcscpy_s(&list[i++ * MAX_PATH], MAX_PATH, p);
    return list;
}

// Reads the names back through the shell's own parser, so the block is judged as a receiving
// program would see it. The index 0xFFFFFFFF asks for the number of files. The handle is not freed
// here; that stays with the caller.
std::vector<std::wstring> DroppedNames(HGLOBAL h)
{
    std::vector<std::wstring> names;
    auto drop = static_cast<HDROP>(h);
    UINT n = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < n; ++i) {
        wchar_t name[MAX_PATH];
        DragQueryFileW(drop, i, name, MAX_PATH);
        names.push_back(name);
    }
    return names;
}

// The defaults describe an ordinary request for content in global memory, where lindex -1 means
// the whole of the data. Tests override one argument to see which field a data object compares.
FORMATETC Fmt(CLIPFORMAT cf, DWORD tymed = TYMED_HGLOBAL, DWORD aspect = DVASPECT_CONTENT)
{
    return FORMATETC{cf, nullptr, aspect, -1, tymed};
}

// No test creates these files; they are compared as text.
const std::vector<std::wstring> kNames = {L"C:\\写真\\P001.JPG", L"C:\\写真\\P002.JPG"};

// A window that renders the album-item drag's list as the album windows do, or renders nothing.
LRESULT CALLBACK RenderProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    // A window with DefWindowProcW in place of this procedure leaves the message unanswered, which
    // is how the test gets a source that delivers no data.
    if (m == WM_RENDER_ABM_DRAG) return RenderAbmDragData(h, m, w, l);
    return DefWindowProcW(h, m, w, l);
}

struct DragDropTest : ::testing::Test {
    GLOBAL_DATA saved = g;
    // A member rather than a local, so the raw pointer handed to the drag state stays valid for
    // the whole test body.
    std::vector<wchar_t> list = PathList({kNames[0].c_str(), kNames[1].c_str()});
    void SetUp() override
    {
        // The clipboard calls need OLE initialised on this thread; TearDown makes the matching
        // call.
        OleInitialize(nullptr);
        g.hInst = GetModuleHandleW(nullptr);
    }
    void TearDown() override
    {
        g = saved;
        OleUninitialize();
    }
    // The windows are topmost so that a lookup by screen point finds them and not some other
    // window. At the default position one covers x 100 to 299 and y 100 to 249. Classes are not
    // unregistered, so registering a name again fails and the first procedure stays in force; use
    // a new class name for a different procedure.
    HWND MakeWindow(const wchar_t *cls, WNDPROC proc, int x = 100, int y = 100)
    {
        WNDCLASSEXW wc = {sizeof wc};
        wc.lpfnWndProc = proc;
        wc.hInstance = g.hInst;
        wc.lpszClassName = cls;
        RegisterClassExW(&wc);
        HWND h = CreateWindowExW(WS_EX_TOPMOST, cls, L"", WS_POPUP | WS_VISIBLE, x, y, 200, 150, nullptr, nullptr,
                                 g.hInst, nullptr);
        UpdateWindow(h);
        return h;
    }
};

} // namespace

TEST_F(DragDropTest, TheFileListBlockIsWideWithItsNamesAndTwoZeros)
{
    HGLOBAL h = BuildHdrop(2, list.data());
    ASSERT_NE(h, nullptr);
    // Each name is 14 characters long, so with its terminator it takes 15, and one more zero ends
    // the list: 15 + 15 + 1 = 31 characters. The 20 bytes of the DROPFILES header bring the block
    // to 82 bytes.
    size_t chars = kNames[0].size() + 1 + kNames[1].size() + 1 + 1;
    EXPECT_EQ(GlobalSize(h), 20 + chars * 2);
    auto *df = static_cast<DROPFILES *>(GlobalLock(h));
    EXPECT_EQ(df->pFiles, 20u);
    EXPECT_EQ(df->pt.x, 0);
    EXPECT_EQ(df->fNC, FALSE);
    EXPECT_EQ(df->fWide, TRUE);
    auto *end = reinterpret_cast<wchar_t *>(reinterpret_cast<BYTE *>(df) + GlobalSize(h));
    // The last zero ends the list and the one before it ends the second name. Without the final
    // zero a reader would run on past the block in search of another name.
    EXPECT_EQ(end[-1], 0);
    EXPECT_EQ(end[-2], 0);
    GlobalUnlock(h);
    EXPECT_EQ(DroppedNames(h), kNames);
    // No receiver has taken the block over, so the test frees it.
    GlobalFree(h);

    // Bitmaps and metafiles travel as handles of their own storage kinds, while a file list and a
    // DIB travel in global memory.
    struct {
        UINT cf;
        DWORD tymed;
    } kinds[] = {{CF_BITMAP, TYMED_GDI}, {CF_METAFILEPICT, TYMED_MFPICT}, {CF_ENHMETAFILE, TYMED_ENHMF},
                 {CF_HDROP, TYMED_HGLOBAL}, {CF_DIB, TYMED_HGLOBAL}};
    for (auto &k : kinds) EXPECT_EQ(TymedOfClipboardFormat(k.cf), k.tymed) << k.cf;
}

TEST_F(DragDropTest, FileDragDataObjectAnswersEachSlot)
{
    // 0 selects the file drag here and 1 the album item drag. HWND(1) is merely a non-null value,
    // not a real window.
    SetDragStateForTest(0, HWND(1), 2, list.data(), POINT{});
    IDataObject *d = CreateFileDataObject();
    ASSERT_NE(d, nullptr);
    FORMATETC hdrop = Fmt(CF_HDROP);
    STGMEDIUM med = {};
    EXPECT_EQ(d->GetData(nullptr, &med), E_INVALIDARG);
    // The object offers nothing until a format has been registered through SetData, so the same
    // request succeeds further down.
    EXPECT_EQ(d->GetData(&hdrop, &med), DV_E_FORMATETC);
    // The medium carries no handle: SetData only registers the format, and the names that GetData
    // returns come from the drag state set above.
    STGMEDIUM none = {TYMED_HGLOBAL, {nullptr}, nullptr};
    // With FALSE the caller would keep ownership of the medium, and that form is refused.
    EXPECT_EQ(d->SetData(&hdrop, &none, FALSE), E_FAIL);
    EXPECT_EQ(d->SetData(nullptr, nullptr, TRUE), E_INVALIDARG);
    ASSERT_EQ(d->SetData(&hdrop, &none, TRUE), S_OK);

    // Each GetData gives a new block for the receiver to free.
    STGMEDIUM a = {}, b = {};
    ASSERT_EQ(d->GetData(&hdrop, &a), S_OK);
    ASSERT_EQ(d->GetData(&hdrop, &b), S_OK);
    EXPECT_NE(a.hGlobal, b.hGlobal);
    EXPECT_EQ(a.tymed, DWORD(TYMED_HGLOBAL));
    // A null release pointer tells ReleaseStgMedium to free the memory itself, so the two blocks
    // can be released independently.
    EXPECT_EQ(a.pUnkForRelease, nullptr);
    EXPECT_EQ(DroppedNames(a.hGlobal), kNames);
    ReleaseStgMedium(&a);
    ReleaseStgMedium(&b);

    FORMATETC text = Fmt(CF_UNICODETEXT), icon = Fmt(CF_HDROP, TYMED_HGLOBAL, DVASPECT_ICON),
              gdi = Fmt(CF_HDROP, TYMED_GDI);
    EXPECT_EQ(d->QueryGetData(nullptr), S_FALSE);
    EXPECT_EQ(d->QueryGetData(&hdrop), S_OK);
    EXPECT_EQ(d->QueryGetData(&text), S_OK);  // only the storage kind is compared
    EXPECT_EQ(d->QueryGetData(&icon), DV_E_DVASPECT);
    EXPECT_EQ(d->QueryGetData(&gdi), DV_E_TYMED);
    // The query accepted this format, but GetData also looks for it among the registered ones and
    // does not find it.
    EXPECT_EQ(d->GetData(&text, &med), DV_E_FORMATETC);
    EXPECT_EQ(d->GetDataHere(&hdrop, &med), E_NOTIMPL);
    EXPECT_EQ(d->GetDataHere(nullptr, &med), E_INVALIDARG);
    FORMATETC out;
    EXPECT_EQ(d->GetCanonicalFormatEtc(&hdrop, &out), DATA_S_SAMEFORMATETC);
    DWORD conn = 0;
    EXPECT_EQ(d->DAdvise(&hdrop, 0, nullptr, &conn), E_NOTIMPL);
    EXPECT_EQ(d->DUnadvise(0), E_NOTIMPL);
    EXPECT_EQ(d->EnumDAdvise(nullptr), OLE_E_ADVISENOTSUPPORTED);
    void *p = nullptr;
    EXPECT_EQ(d->QueryInterface(IID_IDropSource, &p), E_NOINTERFACE);
    ASSERT_EQ(d->QueryInterface(IID_IDataObject, &p), S_OK);
    // QueryInterface added a reference, so giving it back leaves the one from creation.
    EXPECT_EQ(static_cast<IUnknown *>(p)->Release(), 1u);

    // Five formats at most; the same format replaces its entry.
    EXPECT_EQ(d->SetData(&hdrop, &none, TRUE), S_OK);
    // With CF_HDROP already present these four fill the table, in an order that the enumerator
    // checks below depend on.
    for (CLIPFORMAT cf : {CF_TEXT, CF_UNICODETEXT, CF_DIB, CF_OEMTEXT}) {
        FORMATETC f = Fmt(cf);
        ASSERT_EQ(d->SetData(&f, &none, TRUE), S_OK) << cf;
    }
    FORMATETC sixth = Fmt(CF_LOCALE);
    EXPECT_EQ(d->SetData(&sixth, &none, TRUE), E_OUTOFMEMORY);

    IEnumFORMATETC *e = nullptr;
    EXPECT_EQ(d->EnumFormatEtc(DATADIR_SET, &e), OLE_S_USEREG);
    ASSERT_EQ(d->EnumFormatEtc(DATADIR_GET, &e), S_OK);
    FORMATETC got[5];
    ULONG fetched = 9;
    EXPECT_EQ(e->Next(0, got, &fetched), S_FALSE);
    EXPECT_EQ(e->Next(2, got, nullptr), S_FALSE);  // more than one needs a count
    EXPECT_EQ(e->Next(1, got, nullptr), S_OK);
    EXPECT_EQ(got[0].cfFormat, CF_HDROP);
    // The position is 1 after the single fetch, and 1 + 4 equals the count of 5, so the skip is
    // refused. Skipping 2 then moves to position 3.
    EXPECT_EQ(e->Skip(4), S_FALSE);  // would reach the end: stays
    EXPECT_EQ(e->Skip(2), S_OK);
    IEnumFORMATETC *c = nullptr;
    EXPECT_EQ(e->Clone(nullptr), S_FALSE);
    // The clone starts at its source's position. From 3 on, CF_DIB and CF_OEMTEXT remain, so
    // asking for five yields two and S_FALSE.
    ASSERT_EQ(e->Clone(&c), S_OK);
    EXPECT_EQ(c->Next(5, got, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 2u);
    EXPECT_EQ(got[0].cfFormat, CF_DIB);
    EXPECT_EQ(c->Next(1, got, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(e->Reset(), S_OK);
    // Rewinding the original works although the clone has run to its end, as the two keep separate
    // positions.
    EXPECT_EQ(e->Next(5, got, &fetched), S_OK);
    EXPECT_EQ(fetched, 5u);
    // The returned counts of 0 show that no call above left a reference behind.
    EXPECT_EQ(c->Release(), 0u);
    EXPECT_EQ(e->Release(), 0u);
    EXPECT_EQ(d->Release(), 0u);
}

TEST_F(DragDropTest, AlbumItemDataObjectAsksItsSourceWindow)
{
    HWND src = MakeWindow(L"OrvDragRender", RenderProc);
    HWND mute = MakeWindow(L"OrvDragMute", DefWindowProcW);
    // The state is set before data is requested, because the source window's rendering takes its
    // names from it.
    SetDragStateForTest(1, src, 2, list.data(), POINT{});
    IDataObject *d = CreateAbmDragDataObject(src, WM_RENDER_ABM_DRAG);
    ASSERT_NE(d, nullptr);
    FORMATETC hdrop = Fmt(CF_HDROP), hdropGdi = Fmt(CF_HDROP, TYMED_GDI), text = Fmt(CF_UNICODETEXT);
    STGMEDIUM med = {};
    // The object holds no list of its own: it turns to the source window, whose procedure renders
    // the names. The mute window at the end shows the same request without an answer.
    ASSERT_EQ(d->GetData(&hdrop, &med), S_OK);
    EXPECT_EQ(med.tymed, DWORD(TYMED_HGLOBAL));
    EXPECT_EQ(DroppedNames(med.hGlobal), kNames);
    ReleaseStgMedium(&med);
    EXPECT_EQ(d->GetData(nullptr, &med), E_INVALIDARG);
    EXPECT_EQ(d->GetData(&text, &med), DV_E_FORMATETC);
    EXPECT_EQ(d->QueryGetData(&hdropGdi), S_OK);  // only the format is compared
    EXPECT_EQ(d->QueryGetData(&text), DV_E_FORMATETC);
    EXPECT_EQ(d->GetDataHere(&hdrop, &med), E_NOTIMPL);
    FORMATETC out;
    EXPECT_EQ(d->GetCanonicalFormatEtc(&hdrop, &out), E_NOTIMPL);
    EXPECT_EQ(d->SetData(&hdrop, &med, TRUE), E_NOTIMPL);
    DWORD conn = 0;
    EXPECT_EQ(d->DAdvise(&hdrop, 0, nullptr, &conn), OLE_E_ADVISENOTSUPPORTED);
    EXPECT_EQ(d->DUnadvise(0), OLE_E_NOCONNECTION);
    EXPECT_EQ(d->EnumDAdvise(nullptr), OLE_E_ADVISENOTSUPPORTED);
    IEnumFORMATETC *e = nullptr;
    // The null pointer is reported even though the direction is one that is not supported, so the
    // pointer check comes first.
    EXPECT_EQ(d->EnumFormatEtc(DATADIR_SET, nullptr), E_INVALIDARG);
    EXPECT_EQ(d->EnumFormatEtc(DATADIR_SET, &e), E_NOTIMPL);
    ASSERT_EQ(d->EnumFormatEtc(DATADIR_GET, &e), S_OK);

    // The enumerator keeps the data object alive: each of its references is one on it too.
    EXPECT_EQ(d->AddRef(), 3u);
    EXPECT_EQ(d->Release(), 2u);
    FORMATETC got[2];
    ULONG fetched = 0;
    EXPECT_EQ(e->Next(2, nullptr, &fetched), E_POINTER);
    EXPECT_EQ(e->Next(1, nullptr, &fetched), S_FALSE);
    // Asking for two yields the single CF_HDROP entry and S_FALSE, which also shows that the calls
    // with a null array did not advance the position.
    EXPECT_EQ(e->Next(2, got, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 1u);
    EXPECT_EQ(got[0].cfFormat, CF_HDROP);
    EXPECT_EQ(got[0].lindex, -1);
    EXPECT_EQ(e->Reset(), S_OK);
    // Skipping too far moves this enumerator to its end, so the next fetch finds nothing. The file
    // drag's enumerator keeps its position in that case.
    EXPECT_EQ(e->Skip(5), S_FALSE);
    EXPECT_EQ(e->Next(1, got, &fetched), S_FALSE);
    IEnumFORMATETC *c = nullptr;
    ASSERT_EQ(e->Clone(&c), S_OK);
    // The clone holds the data object too: caller, enumerator and clone make 3, and AddRef makes
    // 4. The two releases after it bring the count to 2.
    EXPECT_EQ(d->AddRef(), 4u);
    d->Release();
    EXPECT_EQ(d->Release(), 2u);  // the caller's reference is gone; the enumerators hold it
    EXPECT_EQ(e->Reset(), S_OK);
    // These releases give up the last references to the data object as well, so d must not be used
    // after them.
    EXPECT_EQ(c->Release(), 0u);
    EXPECT_EQ(e->Release(), 0u);

    // A source window that renders nothing.
    IDataObject *m = CreateAbmDragDataObject(mute, WM_RENDER_ABM_DRAG);
    // DefWindowProcW does not fill in the medium, and the object reports that as STG_E_MEDIUMFULL.
    EXPECT_EQ(m->GetData(&hdrop, &med), STG_E_MEDIUMFULL);
    m->Release();
    DestroyWindow(src);
    DestroyWindow(mute);
}

// A drag goes on while the button that began it is held, drops once that button is up, and is
// cancelled by Escape even with the button still down. A source made for the right button
// therefore treats a held left button as a release.
TEST_F(DragDropTest, DropSourcesFollowTheirButtonAndEscape)
{
    IDropSource *file = CreateFileDropSource();
    IDropSource *left = CreateAbmDragDropSource(MK_LBUTTON);
    IDropSource *right = CreateAbmDragDropSource(MK_RBUTTON);
    struct {
        IDropSource *s;
        BOOL escape;
        DWORD keys;
        HRESULT expected;
    } cases[] = {
        {file, TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL}, {file, FALSE, MK_LBUTTON, S_OK},
        {file, FALSE, 0, DRAGDROP_S_DROP},           {left, TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL},
        {left, FALSE, MK_LBUTTON, S_OK},             {left, FALSE, MK_RBUTTON, DRAGDROP_S_DROP},
        {right, FALSE, MK_RBUTTON, S_OK},            {right, FALSE, MK_LBUTTON, DRAGDROP_S_DROP},
        {right, TRUE, MK_RBUTTON, DRAGDROP_S_CANCEL},
    };
    // A fixed pointer position keeps the results independent of where the pointer was left.
    SetCursorPos(5, 5);
    for (auto &c : cases) EXPECT_EQ(c.s->QueryContinueDrag(c.escape, c.keys), c.expected);
    void *p = nullptr;
    EXPECT_EQ(right->QueryInterface(IID_IDataObject, &p), E_NOINTERFACE);
    EXPECT_EQ(right->QueryInterface(IID_IDropSource, &p), S_OK);
    EXPECT_EQ(right->Release(), 1u);
    // Zero for all three shows that the reference taken from right by the successful query was the
    // only extra one.
    for (IDropSource *s : {file, left, right}) EXPECT_EQ(s->Release(), 0u);
}

// The file drag's data object goes through real OLE: another program reading the clipboard
// sees the same list.
TEST_F(DragDropTest, TheFileListTravelsThroughOle)
{
    SetDragStateForTest(0, HWND(1), 2, list.data(), POINT{});
    IDataObject *d = CreateFileDataObject();
    FORMATETC hdrop = Fmt(CF_HDROP);
    STGMEDIUM none = {TYMED_HGLOBAL, {nullptr}, nullptr};
    // The format has to be registered before the object goes to the clipboard, because OLE asks
    // the object which formats it offers.
    d->SetData(&hdrop, &none, TRUE);
    ASSERT_EQ(OleSetClipboard(d), S_OK);
    IDataObject *clip = nullptr;
    ASSERT_EQ(OleGetClipboard(&clip), S_OK);
    STGMEDIUM med = {};
    ASSERT_EQ(clip->GetData(&hdrop, &med), S_OK);
    EXPECT_EQ(DroppedNames(med.hGlobal), kNames);
    ReleaseStgMedium(&med);
    clip->Release();
    // Emptying the clipboard makes OLE let go of the data object before the test releases its own
    // reference.
    OleSetClipboard(nullptr);
    d->Release();
}

TEST_F(DragDropTest, DragsAreRefusedWithoutAListOrInViewerMode)
{
    HWND w = MakeWindow(L"OrvDragPlain", DefWindowProcW);
    // Without items or without a window the file drag returns at once with the code of a finished
    // drop, whereas the album item drag reports -1.
    EXPECT_EQ(StartFileDrag(w, 0, list.data()), DRAGDROP_S_DROP);
    EXPECT_EQ(StartFileDrag(nullptr, 2, list.data()), DRAGDROP_S_DROP);
    EXPECT_EQ(StartAbmItemDrag(w, 2, nullptr), -1);
    g.bViewer = 1;
    // The window and list are usable here, so viewer mode is what refuses the drag.
    EXPECT_EQ(StartAbmItemDrag(w, 2, list.data()), -1);
    EXPECT_EQ(g.bDragging, 0);
    DestroyWindow(w);
}

// The cursor over the program's windows and elsewhere, and the drag sound after a real move.
TEST_F(DragDropTest, FeedbackChoosesTheCursorByTargetAndSource)
{
    // The feedback recognises the bookshelf and the image window by these class names, so the
    // windows below must be created with the same ones.
    wcscpy_s(g.szClsItiran, L"OrvDragShelf");
    wcscpy_s(g.szClsGazo, L"OrvDragImage");
    // Stock cursors with different shapes stand for the program's own, so comparing handles tells
    // which one was chosen. They are shared system cursors and need no freeing.
    HCURSOR copy = LoadCursorW(nullptr, IDC_CROSS), copy2 = LoadCursorW(nullptr, IDC_IBEAM),
            move = LoadCursorW(nullptr, IDC_SIZEALL), move2 = LoadCursorW(nullptr, IDC_UPARROW);
    g.hCursor[CUR_DRAGCOPY] = copy;
    g.hCursor[CUR_DRAGCOPY2] = copy2;
    g.hCursor[CUR_DRAGMOVE] = move;
    g.hCursor[CUR_DRAGMOVE2] = move2;
    HWND shelf = MakeWindow(L"OrvDragShelf", DefWindowProcW, 100, 100);
    HWND image = MakeWindow(L"OrvDragImage", DefWindowProcW, 400, 100);
    // Handles the messages that creating the windows left in the queue, so that both are settled
    // before points on them are looked up.
    for (MSG msg; PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&msg);
    // The windows cover x 100 to 299 and 400 to 599, so the first two points lie inside them and
    // the third lies beyond both.
    POINT onShelf = {150, 150}, onImage = {450, 150}, outside = {900, 700};
    // More than one item selects the second cursor of a pair. An offered move outside the program
    // shows the move cursor for the image window but still the copy cursor for the bookshelf.
    struct {
        HWND src;
        int n;
        POINT at;
        DWORD effect;
        HCURSOR expected;
        const char *what;
    } cases[] = {
        {shelf, 1, onShelf, DROPEFFECT_COPY, LoadCursorW(nullptr, IDC_NO), "bookshelf onto itself"},
        {image, 1, onImage, DROPEFFECT_COPY, LoadCursorW(nullptr, IDC_ARROW), "image window onto itself"},
        {image, 1, onShelf, DROPEFFECT_COPY, copy, "image window onto the bookshelf"},
        {image, 2, onShelf, DROPEFFECT_COPY, copy2, "several items"},
        {shelf, 1, outside, DROPEFFECT_MOVE, copy, "bookshelf out of the program"},
        {image, 1, outside, DROPEFFECT_MOVE, move, "offered move out of the program"},
        {image, 2, outside, DROPEFFECT_COPY, copy2, "offered copy out of the program"},
    };
    for (auto &c : cases) {
        // The state is set again for each case because the source window, the item count and the
        // starting point differ.
        SetDragStateForTest(0, c.src, c.n, list.data(), c.at);
        EXPECT_EQ(FileDragFeedback(0, c.effect, c.at), S_OK);
        EXPECT_EQ(GetCursor(), c.expected) << c.what;
    }
    g.bViewer = 1;
    // The same drag from the image window onto the bookshelf showed the copy cursor above; viewer
    // mode turns it into the refusal cursor.
    SetDragStateForTest(0, image, 1, list.data(), onShelf);
    FileDragFeedback(0, DROPEFFECT_COPY, onShelf);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_NO));
    g.bViewer = 0;

    // Small steps make no sound; a longer move does, once a second at most.
    SetDragStateForTest(1, image, 1, list.data(), onShelf);
    // The five steps end 10 pixels right of and below the start, which is still too little for the
    // sound. The next call lies 40 pixels to the right of the start and is enough.
    for (int i = 1; i <= 5; ++i) FileDragFeedback(1, DROPEFFECT_COPY, POINT{onShelf.x + 2 * i, onShelf.y + 2 * i});
    EXPECT_FALSE(DragSoundPlayed(1));
    FileDragFeedback(1, DROPEFFECT_COPY, POINT{onShelf.x + 40, onShelf.y});
    EXPECT_TRUE(DragSoundPlayed(1));
    DestroyWindow(shelf);
    DestroyWindow(image);
}
