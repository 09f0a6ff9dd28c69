#include <gtest/gtest.h>
#include "shared/caldrix/records_util.h"
#include "construction/records/office_driver.h"
#include "fileutil_fixture.h"
#include <thread>
#include <vector>
#include <ole2.h>

namespace {

TEST(Office, WithoutTheProgramsNothingOpens)
{
    CoInitialize(nullptr);
    EXPECT_FALSE(KExecExcel(L"C:\\a.xls"));
    EXPECT_EQ(KExecExcelProc(L"C:\\a.xls"), nullptr);
    EXPECT_EQ(KExecExcelWait(L"C:\\a.xls"), 0);
    EXPECT_FALSE(KExecWord(L"C:\\a.doc"));
    // With the App Paths entry gone, KExcelCheck finds no installed spreadsheet and returns 0.
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Excel.exe");
    EXPECT_EQ(KExcelCheck(), 0);
    CoUninitialize();
}

// Stand-ins for the programs' automation objects, registered in this process under the
// programs' names: every call they get is written down.
struct CALL {
    int object;  // 0 spreadsheet, 1 workbooks, 2 word processor, 3 documents
    DISPID member;
    WORD kind;
    std::vector<std::wstring> args;  // last first, as passed
};
std::vector<CALL> g_calls;
// Goes up in the FakeObject constructor and down on its last Release. Anything but 0 after a call
// means that a reference was kept.
int g_live;
bool g_openFails;
// Returned as the spreadsheet's window handle, so a test must create it before opening a workbook.
HWND g_excelWindow;

// Turns a variant into comparable text. One level of reference is followed and marked with &, so
// &0 is a number passed by reference and 0 one passed by value. Types not listed show as ? with
// their number, which makes an unexpected argument visible in the failure text.
std::wstring Describe(const VARIANT &v)
{
    const VARIANT &x = v.vt == (VT_BYREF | VT_VARIANT) ? *v.pvarVal : v;
    std::wstring ref = v.vt == (VT_BYREF | VT_VARIANT) ? L"&" : L"";
    switch (x.vt) {
    case VT_NULL: return ref + L"null";
    case VT_EMPTY: return ref + L"empty";
    case VT_BSTR: return ref + L"'" + std::wstring(x.bstrVal ? x.bstrVal : L"") + L"'";
    case VT_BOOL: return ref + (x.boolVal ? L"true" : L"false");
    case VT_I4: return ref + std::to_wstring(x.lVal);
    default: return ref + L"?" + std::to_wstring(x.vt);
    }
}

// An automation object that accepts all calls and answers a few. It starts with one reference,
// which belongs to whoever created it, and deletes itself when the last one is released.
struct FakeObject : IDispatch {
    int object;
    LONG refs = 1;
    explicit FakeObject(int o) : object(o) { ++g_live; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **out) override
    {
        if (iid == IID_IUnknown || iid == IID_IDispatch) {
            *out = static_cast<IDispatch *>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        if (--refs) return refs;
        --g_live;
        delete this;
        return 0;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *n) override { return *n = 0, S_OK; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    // Names are not resolved, so only callers that use fixed member numbers get through.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override { return E_NOTIMPL; }
    // Logs the call before answering it, so a call that fails is in g_calls too. Members without
    // an answer of their own, such as the property puts, succeed without a result.
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD kind, DISPPARAMS *p, VARIANT *result,
                                     EXCEPINFO *, UINT *) override
    {
        CALL c = {object, member, kind, {}};
        for (UINT i = 0; i < p->cArgs; ++i) c.args.push_back(Describe(p->rgvarg[i]));
        g_calls.push_back(c);
        // The new object's single reference passes to the caller through the result. Without a
        // result there is no one to release it, so none is created.
        auto Give = [&](int o) {
            if (!result) return E_INVALIDARG;
            result->vt = VT_DISPATCH;
            result->pdispVal = new FakeObject(o);
            return S_OK;
        };
        // The chain for a workbook runs 0 -> 1 -> 4 through members 0x23C and 0x2AA, and for a
        // document 2 -> 3 -> 5 through 6 and 14. Objects 4 and 5 are the opened files.
        if (object == 0 && member == 0x23C) return Give(1);
        if (object == 0 && member == 0x79E && result) {
            result->vt = VT_I4;
            // A window handle fits in 32 bits on 64-bit Windows too, so the cast loses nothing.
            result->lVal = LONG(reinterpret_cast<LONG_PTR>(g_excelWindow));
            return S_OK;
        }
        if (object == 1 && member == 0x2AA) return g_openFails ? E_FAIL : Give(4);
        if (object == 2 && member == 6) return Give(3);
        if (object == 3 && member == 14) return Give(5);
        return S_OK;
    }
};

// Creates the root object of one program. It lives inside FakePrograms, so its reference counts
// are constants and it never deletes itself.
struct FakeFactory : IClassFactory {
    int object;
    explicit FakeFactory(int o) : object(o) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **out) override
    {
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *out = static_cast<IClassFactory *>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown *outer, REFIID iid, void **out) override
    {
        if (outer) return CLASS_E_NOAGGREGATION;
        FakeObject *o = new FakeObject(object);
        HRESULT hr = o->QueryInterface(iid, out);
        // Drops the creator's reference. After a successful QueryInterface the caller's one
        // remains (1, 2, 1); after a failed one the object goes away here.
        o->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

struct FakePrograms {
    FakeFactory excel{0}, word{2};
    DWORD cookies[2] = {};
    bool ok = true;
    FakePrograms()
    {
        CoInitialize(nullptr);
        const struct { const wchar_t *progId, *clsid; FakeFactory *f; } programs[] = {
            {L"Excel.Application", L"{6D1E2A40-5B7C-4E21-9A3F-1C2B3D4E5F60}", &excel},
            {L"Word.Application", L"{6D1E2A41-5B7C-4E21-9A3F-1C2B3D4E5F60}", &word},
        };
        for (int i = 0; i < 2; ++i) {
            std::wstring key = std::wstring(programs[i].progId) + L"\\CLSID";
            // The size is in bytes and includes the terminator: (38 + 1) * 2 = 78 for a class id
            // in braces.
            ok = ok && RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, programs[i].clsid,
                                       DWORD((wcslen(programs[i].clsid) + 1) * 2)) == ERROR_SUCCESS;
            CLSID clsid;
            ok = ok && SUCCEEDED(CLSIDFromString(programs[i].clsid, &clsid)) &&
                 SUCCEEDED(CoRegisterClassObject(clsid, programs[i].f, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE,
                                                 &cookies[i]));
        }
    }
    ~FakePrograms()
    {
        // A cookie of 0 was never registered. The others must be revoked while the factories still
        // exist and before CoUninitialize.
        for (DWORD c : cookies)
            if (c) CoRevokeClassObject(c);
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L"Excel.Application");
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L"Word.Application");
        CoUninitialize();
    }
};

// The spreadsheet is made visible, its window brought up, and the workbook opened with the
// path and twelve null arguments; every object is let go, the program stays.
TEST(Office, TheSpreadsheetOpensTheWorkbookThroughItsAutomationObjects)
{
    FakePrograms programs;
    ASSERT_TRUE(programs.ok);
    // Created without WS_VISIBLE, so the visibility check below can only pass if the call showed
    // the window.
    g_excelWindow = CreateWindowW(L"STATIC", L"book", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(g_excelWindow);
    g_calls.clear();
    g_openFails = false;
    EXPECT_TRUE(KExecExcel(L"C:\\帳票\\台帳.xls"));
    EXPECT_EQ(g_live, 0) << "every object released";
    EXPECT_TRUE(IsWindowVisible(g_excelWindow)) << "brought up and shown";
    // Exactly four calls in this order: make visible, ask for the window, get the workbooks, open.
    ASSERT_EQ(g_calls.size(), 4u);
    EXPECT_EQ(g_calls[0].member, 0x22E);
    EXPECT_EQ(g_calls[0].kind, DISPATCH_PROPERTYPUT);
    EXPECT_EQ(g_calls[0].args, std::vector<std::wstring>{L"true"});
    EXPECT_EQ(g_calls[1].member, 0x79E);
    EXPECT_EQ(g_calls[2].member, 0x23C);
    EXPECT_EQ(g_calls[2].kind, DISPATCH_PROPERTYGET);
    EXPECT_EQ(g_calls[3].object, 1);
    EXPECT_EQ(g_calls[3].member, 0x2AA);
    EXPECT_EQ(g_calls[3].kind, DISPATCH_METHOD);
    // Automation passes arguments last first, so the path, the first argument, ends the list of
    // 13.
    std::vector<std::wstring> open(12, L"null");
    open.push_back(L"'C:\\帳票\\台帳.xls'");
    EXPECT_EQ(g_calls[3].args, open);
    // The main window comes back once the program is ready.
    EXPECT_EQ(KExecExcelProc(L"C:\\a.xls"), g_excelWindow);
    EXPECT_EQ(g_live, 0);
    // A workbook that cannot be opened: no success, no window, no wait.
    g_openFails = true;
    // The failure is raised only at the open call, after the earlier objects have been handed out,
    // so the count of 0 below covers release on the failing path too.
    EXPECT_FALSE(KExecExcel(L"C:\\a.xls"));
    EXPECT_EQ(KExecExcelProc(L"C:\\a.xls"), nullptr);
    EXPECT_EQ(KExecExcelWait(L"C:\\a.xls"), 0);
    EXPECT_EQ(g_live, 0);
    // Both are globals, so the flag is reset here for tests that follow.
    g_openFails = false;
    DestroyWindow(g_excelWindow);
}

// The word processor opens the document with the path, false, 0 and an empty argument, all by
// reference, and is then made visible.
TEST(Office, TheWordProcessorOpensTheDocumentThroughItsAutomationObjects)
{
    FakePrograms programs;
    ASSERT_TRUE(programs.ok);
    g_calls.clear();
    EXPECT_TRUE(KExecWord(L"C:\\帳票\\報告.doc"));
    EXPECT_EQ(g_live, 0);
    ASSERT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(g_calls[0].member, 6);
    EXPECT_EQ(g_calls[0].kind, DISPATCH_PROPERTYGET);
    EXPECT_EQ(g_calls[1].object, 3);
    EXPECT_EQ(g_calls[1].member, 14);
    EXPECT_EQ(g_calls[1].kind, DISPATCH_METHOD);
    // Read from the end this is the path, false, 0 and an empty variant; the & marks show that
    // each was passed by reference.
    EXPECT_EQ(g_calls[1].args, (std::vector<std::wstring>{L"&empty", L"&0", L"&false", L"&'C:\\帳票\\報告.doc'"}));
    EXPECT_EQ(g_calls[2].member, 23);
    EXPECT_EQ(g_calls[2].kind, DISPATCH_PROPERTYPUT);
    EXPECT_EQ(g_calls[2].args, std::vector<std::wstring>{L"true"});
}

// Only the digits before the first dot count: 16.0.4266.1001 gives 16. An empty text or one that
// does not start with a number gives 0.
TEST(Office, ProductVersionBeforeTheFirstStop)
{
    struct { const wchar_t *version; int major; } cases[] = {
        {L"8.0.1", 8}, {L"9.0.0.2719", 9}, {L"16.0.4266.1001", 16}, {L"", 0}, {L"x.1", 0},
    };
    for (auto &c : cases) EXPECT_EQ(ProductMajorVersion(c.version), c.major) << c.version;
}

TEST(Office, RegistryStringsByType)
{
    const wchar_t *key = L"Software\\OrvanteRecordsTest\\Office";
    HKEY h;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr), ERROR_SUCCESS);
    DWORD twelve = 12;
    RegSetValueExW(h, L"dword", 0, REG_DWORD, reinterpret_cast<BYTE *>(&twelve), 4);
    // Sizes are in bytes with the terminator: (6 + 1) * 2 = 14. The multi-string below takes 5 * 2
    // = 10, its second terminator being the literal's own.
    RegSetValueExW(h, L"expand", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE *>(L"%TEMP%"), 14);
    RegSetValueExW(h, L"multi", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE *>(L"一\0二\0"), 10);
    RegSetValueExW(h, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE *>(L"C:\\x.exe"), 18);
    RegCloseKey(h);
    // A number is returned as decimal text, a multi-string as its first part only, and an
    // expandable string is refused. The null name means the key's default value.
    struct { const wchar_t *name; bool ok; const wchar_t *text; } cases[] = {
        {L"dword", true, L"12"}, {L"expand", false, L""}, {L"multi", true, L"一"},
        {nullptr, true, L"C:\\x.exe"}, {L"missing", false, L""},
    };
    for (auto &c : cases) {
        // Filled beforehand so that the refused cases prove that the output is emptied on failure.
        std::wstring out = L"junk";
        EXPECT_EQ(ReadRegistryString(out, HKEY_CURRENT_USER, key, c.name), c.ok);
        EXPECT_EQ(out, c.text);
    }
    std::wstring out;
    EXPECT_FALSE(ReadRegistryString(out, HKEY_CURRENT_USER, L"Software\\OrvanteRecordsTest\\None", nullptr));
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\OrvanteRecordsTest");
}

// A driver whose "spreadsheet" is another program with a window, ended by the test.
PROCESS_INFORMATION g_child;
HWND g_childWindow;

// Keeps the first visible window of the child process. Returning FALSE ends the enumeration.
BOOL CALLBACK FindChildWindow(HWND wnd, LPARAM)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    if (pid == g_child.dwProcessId && IsWindowVisible(wnd)) { g_childWindow = wnd; return FALSE; }
    return TRUE;
}

// Takes the workbook's place in the driver: starts the child and reports its window. A child that
// shows no window counts as a failure to open.
bool ChildWorkbook(const wchar_t *, HWND *wnd)
{
    // CreateProcessW may write to the command line, so it has to be an array and not a literal.
    wchar_t cmd[] = L"notepad.exe";
    STARTUPINFOW si = {sizeof si};
    if (!CreateProcessW(nullptr, cmd, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &g_child)) return false;
    WaitForInputIdle(g_child.hProcess, 10000);
    g_childWindow = nullptr;
    // Looks for up to 100 * 50 ms = 5 seconds, as the window may appear after the process has
    // become idle.
    for (int i = 0; i < 100 && !g_childWindow; ++i) { EnumWindows(FindChildWindow, 0); if (!g_childWindow) Sleep(50); }
    *wnd = g_childWindow;
    return g_childWindow != nullptr;
}

bool NoDocument(const wchar_t *) { return false; }

TEST(Office, WaitReturnsAfterTheProgramEndsAndDropsInput)
{
    // Static because SetOfficeDriver is given its address; the test takes it out again before it
    // ends.
    static const OfficeDriver child = {ChildWorkbook, NoDocument};
    SetOfficeDriver(&child);
    // The second thread takes a non-null value as the sign that the child is up, so it must be
    // cleared before that thread starts.
    g_childWindow = nullptr;
    // Belongs to this thread, which is the one blocked in KExecExcelWait, so messages posted to it
    // land in the queue that the wait handles.
    HWND own = CreateWindowW(L"STATIC", L"caller", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(own, nullptr);
    std::thread user([&] {
        // The user acts once the spreadsheet is up: messages from before it are the caller's
        // to have dispatched already.
        for (int i = 0; i < 400 && !g_childWindow; ++i) Sleep(50);
        Sleep(600);
        // Two messages, one of input and one of the caller's own. The wait must drop the first and
        // keep the second.
        PostMessageW(own, WM_LBUTTONDOWN, 0, 0);
        PostMessageW(own, WM_USER + 7, 0, 0);
        Sleep(600);
        for (int i = 0; i < 100 && !g_child.hProcess; ++i) Sleep(50);
        // The exit code 7 is what KExecExcelWait is expected to return.
        TerminateProcess(g_child.hProcess, 7);
    });
    DWORD start = GetTickCount();
    int code = KExecExcelWait(L"C:\\book.xls");
    // The thread uses g_child and own, so it must finish before the handles are closed and the
    // window is destroyed.
    user.join();
    SetOfficeDriver(nullptr);
    EXPECT_EQ(code, 7);
    // The thread sleeps 600 + 600 ms before it ends the child; 1000 leaves room for the coarse
    // tick count and still shows that the call waited.
    EXPECT_GE(GetTickCount() - start, 1000u);
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, own, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
    EXPECT_TRUE(PeekMessageW(&msg, own, WM_USER + 7, WM_USER + 7, PM_REMOVE));  // left for the caller
    CloseHandle(g_child.hProcess);
    CloseHandle(g_child.hThread);
    DestroyWindow(own);
}

} // namespace
