// Every generated stylesheet is well-formed XML: parsed by the system's XML parser.
#include <gtest/gtest.h>
#include "shared/caldrix/delivery_tree.h"
#include "shared/testing/scratch.h"
#include <msxml2.h>
#include <string>

namespace {

// DOMDocument of MSXML 3 and its interface (no import library carries them).
constexpr GUID kClsidDomDocument30 = {0xf5078f32, 0xc551, 0x11d3, {0x89, 0xb9, 0x00, 0x00, 0xf8, 0x1f, 0xe2, 0x21}};
constexpr GUID kIidXmlDomDocument = {0x2933bf81, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};

std::wstring FromShiftJis(const std::string &bytes)
{
    int n = MultiByteToWideChar(932, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    std::wstring out(size_t(n), L'\0');
    MultiByteToWideChar(932, 0, bytes.data(), int(bytes.size()), out.data(), n);
    return out;
}

// The parser's complaint, or "" for a well-formed document.
std::wstring ParseError(IXMLDOMDocument *doc, const std::wstring &text)
{
    BSTR b = SysAllocStringLen(text.data(), UINT(text.size()));
    VARIANT_BOOL ok = VARIANT_FALSE;
    HRESULT hr = doc->loadXML(b, &ok);
    SysFreeString(b);
    if (SUCCEEDED(hr) && ok == VARIANT_TRUE) return L"";
    std::wstring reason = L"not parsed";
    IXMLDOMParseError *err = nullptr;
    if (SUCCEEDED(doc->get_parseError(&err)) && err) {
        BSTR r = nullptr;
        long line = 0;
        err->get_line(&line);
        if (SUCCEEDED(err->get_reason(&r)) && r) reason = std::wstring(r) + L" at line " + std::to_wstring(line);
        SysFreeString(r);
        err->Release();
    }
    return reason;
}

} // namespace

TEST(StyleWellFormed, EveryEditionAndLayoutParses)
{
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    IXMLDOMDocument *doc = nullptr;
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(kClsidDomDocument30, nullptr, CLSCTX_INPROC_SERVER, kIidXmlDomDocument,
                                           reinterpret_cast<void **>(&doc))));
    doc->put_async(VARIANT_FALSE);
    doc->put_resolveExternals(VARIANT_FALSE);
    // A broken document is noticed, so the check below means something.
    EXPECT_NE(ParseError(doc, L"<a><b></a>"), L"");

    testing_util::ScratchDir dir{L"style_wf"};
    std::wstring path = dir / L"PHOTO.XSL";
    const int plans[] = {1, 2, 3, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 21, 22, 23, 24, 25, 51, 61, 62, 70, 71, 72, 73, 74, 75, 111};
    for (int plan : plans)
        for (int layout : {0, 1, 2, 3}) {
            ASSERT_TRUE(KXCreateStyleSheet(plan, layout, path.c_str())) << plan;
            std::wstring text = FromShiftJis(testing_util::ReadString(path));
            // The text is handed over decoded; its declaration names the file's encoding.
            text.replace(0, text.find(L"?>") + 2, L"<?xml version=\"1.0\"?>");
            std::wstring error = ParseError(doc, text);
            EXPECT_EQ(error, L"") << "plan " << plan << " layout " << layout;
        }
    doc->Release();
    CoUninitialize();
}
