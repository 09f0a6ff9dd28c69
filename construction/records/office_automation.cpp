// Opening workbooks in the installed spreadsheet program and documents in the word processor
// through their automation objects, bound late by dispatch identifier. The caller's thread has
// initialised COM; every object taken here is released before the call returns.
#include "construction/records/office_driver.h"
#include <oleauto.h>

namespace {

// Members of the spreadsheet program's objects.
constexpr DISPID kExcelWorkbooks = 0x23C, kExcelVisible = 0x22E, kExcelHwnd = 0x79E, kWorkbooksOpen = 0x2AA;
// Members of the word processor's objects.
constexpr DISPID kWordDocuments = 6, kWordVisible = 23, kDocumentsOpen = 14;

HRESULT Call(IDispatch *target, DISPID member, WORD kind, VARIANT *args, UINT count, VARIANT *result)
{
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = {args, nullptr, count, 0};
    if (kind == DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &named;
        params.cNamedArgs = 1;
    }
    if (result) VariantInit(result);
    return target->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, kind, &params, result, nullptr, nullptr);
}

// The dispatch pointer a call answered with (the caller releases it); null for anything else.
IDispatch *TakeDispatch(HRESULT hr, VARIANT &v)
{
    IDispatch *d = nullptr;
    if (SUCCEEDED(hr) && v.vt == VT_DISPATCH && v.pdispVal) {
        d = v.pdispVal;
        d->AddRef();
    }
    VariantClear(&v);
    return d;
}

IDispatch *CreateApplication(const wchar_t *progId)
{
    CLSID clsid;
    if (FAILED(CLSIDFromProgID(progId, &clsid))) return nullptr;
    IDispatch *app = nullptr;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER, IID_IDispatch,
                                reinterpret_cast<void **>(&app))))
        return nullptr;
    return app;
}

bool PutVisible(IDispatch *app, DISPID member)
{
    VARIANT on;
    VariantInit(&on);
    on.vt = VT_BOOL;
    on.boolVal = VARIANT_TRUE;
    return SUCCEEDED(Call(app, member, DISPATCH_PROPERTYPUT, &on, 1, nullptr));
}

HWND MainWindowOf(IDispatch *app)
{
    VARIANT v;
    if (FAILED(Call(app, kExcelHwnd, DISPATCH_PROPERTYGET, nullptr, 0, &v))) return nullptr;
    VARIANT n;
    VariantInit(&n);
    HWND wnd = nullptr;
    if (SUCCEEDED(VariantChangeType(&n, &v, 0, VT_I4))) wnd = reinterpret_cast<HWND>(static_cast<LONG_PTR>(n.lVal));
    VariantClear(&v);
    return wnd;
}

// The spreadsheet program made visible and on top, the workbook opened; an instance made
// visible stays open when the workbook cannot be opened.
bool OpenWorkbook(const wchar_t *path, HWND *mainWindow)
{
    if (mainWindow) *mainWindow = nullptr;
    IDispatch *app = CreateApplication(L"Excel.Application");
    if (!app) return false;
    PutVisible(app, kExcelVisible);
    HWND wnd = MainWindowOf(app);
    if (wnd) SetWindowPos(wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
    bool opened = false;
    VARIANT v;
    if (IDispatch *books = TakeDispatch(Call(app, kExcelWorkbooks, DISPATCH_PROPERTYGET, nullptr, 0, &v), v)) {
        // The arguments go last first: twelve null optional arguments, then the file name.
        VARIANT args[13];
        for (VARIANT &a : args) {
            VariantInit(&a);
            a.vt = VT_NULL;
        }
        args[12].vt = VT_BSTR;
        args[12].bstrVal = SysAllocString(path ? path : L"");
        VARIANT book;
        if (args[12].bstrVal) {
            if (IDispatch *opened_book = TakeDispatch(Call(books, kWorkbooksOpen, DISPATCH_METHOD, args, 13, &book), book)) {
                opened = true;
                opened_book->Release();
            }
        }
        VariantClear(&args[12]);
        books->Release();
    }
    if (opened && mainWindow) *mainWindow = wnd;
    app->Release();
    return opened;
}

// The word processor started with the document and made visible.
bool OpenDocument(const wchar_t *path)
{
    IDispatch *app = CreateApplication(L"Word.Application");
    if (!app) return false;
    VARIANT v;
    if (IDispatch *docs = TakeDispatch(Call(app, kWordDocuments, DISPATCH_PROPERTYGET, nullptr, 0, &v), v)) {
        // The four arguments by reference, last first: the path, false, 0 and an empty one.
        VARIANT values[4], refs[4];
        for (VARIANT &a : values) VariantInit(&a);
        values[3].vt = VT_BSTR;
        values[3].bstrVal = SysAllocString(path ? path : L"");
        values[2].vt = VT_BOOL;
        values[2].boolVal = VARIANT_FALSE;
        values[1].vt = VT_I4;
        values[1].lVal = 0;
        for (int i = 0; i < 4; ++i) {
            VariantInit(&refs[i]);
            refs[i].vt = VT_BYREF | VT_VARIANT;
            refs[i].pvarVal = &values[i];
        }
        VARIANT doc;
        if (values[3].bstrVal)
            if (IDispatch *d = TakeDispatch(Call(docs, kDocumentsOpen, DISPATCH_METHOD, refs, 4, &doc), doc)) d->Release();
        for (VARIANT &a : values) VariantClear(&a);
        docs->Release();
    }
    PutVisible(app, kWordVisible);
    app->Release();
    return true;
}

const OfficeDriver Automation = {OpenWorkbook, OpenDocument};
const OfficeDriver *s_driver = &Automation;

} // namespace

const OfficeDriver &CurrentOfficeDriver() { return *s_driver; }
void SetOfficeDriver(const OfficeDriver *driver) { s_driver = driver ? driver : &Automation; }
