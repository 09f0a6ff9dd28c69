// The shipped stylesheets run for real: the system's XSLT processor (MSXML 3) turns a medium's
// index file and PHOTO.XML, as the writer produced them, into pages that list their content.
#include "shared/editions/editions.h"
#include "construction/delivery_out/indexfile/tests/delivery_fixture.h"
#include "shared/caldrix/delivery_xml.h"
#include <msxml2.h>

namespace index_test {
namespace {

using testing_util::ScratchDir;

const CLSID kDomDocument30 = {0xf5078f32, 0xc551, 0x11d3, {0x89, 0xb9, 0x00, 0x00, 0xf8, 0x1f, 0xe2, 0x21}};
const IID kIXMLDOMDocument = {0x2933bf81, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};

struct ComScope {
    ComScope() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~ComScope() { CoUninitialize(); }
};

// Why the last document did not load or transform (for the failure message).
std::wstring g_lastError;

// A Shift_JIS or UTF-8 file as text with its declaration saying so, for loadXML (the processor
// under test reads no Shift_JIS files itself).
std::wstring DocumentText(const std::wstring &path)
{
    std::string bytes = testing_util::ReadString(path);
    UINT cp = bytes.find("encoding=\"UTF-8\"") != std::string::npos ? CP_UTF8 : 932;
    int n = MultiByteToWideChar(cp, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    std::wstring text(size_t(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(cp, 0, bytes.data(), int(bytes.size()), text.data(), n);
    size_t at = text.find(L"encoding=\""), end = at == std::wstring::npos ? at : text.find(L'"', at + 10);
    if (end != std::wstring::npos) text.replace(at, end + 1 - at, L"encoding=\"UTF-16\"");
    return text;
}

IXMLDOMDocument *LoadDocument(const std::wstring &path)
{
    IXMLDOMDocument *doc = nullptr;
    if (FAILED(CoCreateInstance(kDomDocument30, nullptr, CLSCTX_INPROC_SERVER, kIXMLDOMDocument,
                                reinterpret_cast<void **>(&doc))))
        return nullptr;
    doc->put_async(VARIANT_FALSE);
    doc->put_validateOnParse(VARIANT_FALSE);
    doc->put_resolveExternals(VARIANT_FALSE);
    BSTR text = SysAllocString(DocumentText(path).c_str());
    VARIANT_BOOL ok = VARIANT_FALSE;
    HRESULT hr = doc->loadXML(text, &ok);
    SysFreeString(text);
    if (FAILED(hr) || ok != VARIANT_TRUE) {
        g_lastError = path + L": not loaded";
        doc->Release();
        return nullptr;
    }
    return doc;
}

// The page a stylesheet makes of a document; empty when either does not load or the
// transformation fails.
std::wstring Transform(const std::wstring &documentPath, const std::wstring &stylesheetPath)
{
    IXMLDOMDocument *doc = LoadDocument(documentPath);
    IXMLDOMDocument *xsl = LoadDocument(stylesheetPath);
    std::wstring out;
    if (doc && xsl) {
        BSTR page = nullptr;
        HRESULT hr = doc->transformNode(xsl, &page);
        if (SUCCEEDED(hr) && page) out = page;
        if (out.empty()) g_lastError = L"transformation failed: " + std::to_wstring(unsigned(hr)) + L" " + std::to_wstring(page ? SysStringLen(page) : -1);
        SysFreeString(page);
    }
    if (xsl) xsl->Release();
    if (doc) doc->Release();
    return out;
}

// The shipped stylesheet with its placeholder filled as the medium preparation fills it for
// the land ministry's construction editions (the text in Shift_JIS, as the file holds it).
void CopyFilledPhotoStylesheet(const std::wstring &from, const std::wstring &to)
{
    std::string text = testing_util::ReadString(from);
    const std::wstring fill = L"('..\\INDEX_C.XML')/constdata/工事件名等/工事名称";
    char sjis[256] = {};
    WideCharToMultiByte(932, 0, fill.c_str(), -1, sjis, sizeof sjis, nullptr, nullptr);
    for (size_t at; (at = text.find("@@@@@")) != std::string::npos;) text.replace(at, 5, sjis);
    testing_util::WriteString(to, text);
}

TEST(ShippedStylesheets, ListTheIndexFileAndThePhotosOfAMedium)
{
    ComScope com;
    ScratchDir dir(L"index_xslt");
    const std::wstring zedir = dir / L"VURUD.XML";
    WriteHandOff({{L"sheet", L"1"}, {L"jname", L"1"}});
    FillPhotoDatabase(true);
    testing_util::WriteBytes(zedir, testing_util::Utf16Bytes(FullZedirText()));
    ASSERT_TRUE(KXPhotoXmlCreate(zedir.c_str(), 26, 8));

    // The medium as the main program lays it out.
    const std::wstring medium = dir / L"DISK1", photo = medium + L"\\PHOTO";
    CreateDirectoryW(medium.c_str(), nullptr);
    CreateDirectoryW(photo.c_str(), nullptr);
    ASSERT_TRUE(CopyFileW(TempFilePath(L"index_c.xml").c_str(), (medium + L"\\INDEX_C.XML").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(TempFilePath(L"Photo.xml").c_str(), (photo + L"\\PHOTO.XML").c_str(), FALSE));
    const std::wstring xslt = ProgramFolder() + L"\\XSLT\\MLIT\\";

    std::wstring index = Transform(medium + L"\\INDEX_C.XML", xslt + L"INDE_C05.XSL");
    ASSERT_FALSE(index.empty()) << g_lastError;
    for (const wchar_t *text : {L"constdata", L"工事件名等", L"工事名称", L"堤防&amp;改修工事", L"水系-路線情報", L"荒川"})
        EXPECT_NE(index.find(text), std::wstring::npos) << text;

    // Every layout of the photo stylesheets lists the photos with their titles.
    for (const wchar_t *name : {L"PHOTO05_4.XSL", L"PHOTO05_5.XSL", L"PHOTO05_6.XSL"}) {
        CopyFilledPhotoStylesheet(xslt + name, photo + L"\\PHOTO05.XSL");
        std::wstring page = Transform(photo + L"\\PHOTO.XML", photo + L"\\PHOTO05.XSL");
        ASSERT_FALSE(page.empty()) << name << L": " << g_lastError;
        EXPECT_NE(page.find(L"PIC/P0000001.JPG"), std::wstring::npos) << name;
        EXPECT_NE(page.find(L"全景"), std::wstring::npos) << name;  // the second photo's title
        EXPECT_NE(page.find(L"DRA/D0000001.TIF"), std::wstring::npos) << name;
    }
    // The expressway stylesheets have no index-file name to fill and work as shipped.
    ASSERT_TRUE(KXPhotoXmlCreate(zedir.c_str(), 90, 11));
    const std::wstring jh = ProgramFolder() + L"\\XSLT\\JH\\";
    std::wstring page = Transform(TempFilePath(L"Photo.xml"), jh + L"PHOTO04_2.XSL");
    EXPECT_NE(page.find(L"PIC/P0000001.JPG"), std::wstring::npos) << g_lastError;
    EXPECT_NE(page.find(L"工事記録写真等撮影要領 平成24年7月"), std::wstring::npos);
    std::wstring jhIndex = Transform(TempFilePath(L"Photo_JH.xml"), jh + L"PHOT_JH4.XSL");
    EXPECT_NE(jhIndex.find(L"受注者情報"), std::wstring::npos) << g_lastError;
    DeleteFileW(OutputSettingsPath().c_str());
    DeleteFileW(TempFilePath(L"G_PHOTO.mdb").c_str());
}

}  // namespace
}  // namespace index_test
