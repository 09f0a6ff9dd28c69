// Exports of Lumetra.dll: the blackboard information of one photo, its raw XMP packet, and
// the packet's release.
#include "VC_MODULE/Lumetra/lumetra.h"
#include "platform/JpegMeta/exif_date.h"
#include "platform/JpegMeta/global_mem.h"
#include "VC_MODULE/Lumetra/xmp_mapping.h"
#include "shared/std_stream_text.h"
#include <ole2.h>
#include <msxml2.h>

namespace {

// The two diagnostic lines, "<image path>:<message>", go to the host's standard error (UTF-8
// unless it is a console); a host without one simply gets nothing.
void WriteDiagnostic(const wchar_t *path, const wchar_t *message)
{
    std::wstring line = path ? path : L"";
    line += L':';
    line += message;
    WriteStdText(STD_ERROR_HANDLE, line.c_str(), line.size());
}

// The packet text in UTF-16, read with the code page it was written in.
wchar_t *AnsiToWide(const char *text)
{
    int units = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (units <= 0) return nullptr;
    wchar_t *wide = static_cast<wchar_t *>(GlobalAllocChecked(SIZE_T(units) * sizeof(wchar_t)));
    if (wide && MultiByteToWideChar(CP_ACP, 0, text, -1, wide, units) != units) {
        void *p = wide;
        GlobalFreeChecked(&p);
        return nullptr;
    }
    return wide;
}

// One parsing document for each thread that reads photos, made at its first photo: making a
// document costs more than reading a photo's information with it, and a sorting run reads
// thousands. Each thread has its own, as the document belongs to the thread's apartment.
DWORD g_docSlot = TLS_OUT_OF_INDEXES;

IXMLDOMDocument2 *ThreadXmpDocument()
{
    if (g_docSlot == TLS_OUT_OF_INDEXES) return CreateXmpDocument();
    auto *doc = static_cast<IXMLDOMDocument2 *>(TlsGetValue(g_docSlot));
    if (!doc) {
        doc = CreateXmpDocument();
        if (!doc) return nullptr;
        TlsSetValue(g_docSlot, doc);
    }
    doc->AddRef();
    return doc;
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH: g_docSlot = TlsAlloc(); break;
    case DLL_THREAD_DETACH:
        if (g_docSlot != TLS_OUT_OF_INDEXES)
            if (auto *doc = static_cast<IXMLDOMDocument2 *>(TlsGetValue(g_docSlot))) {
                TlsSetValue(g_docSlot, nullptr);
                doc->Release();
            }
        break;
    case DLL_PROCESS_DETACH:
        // On a FreeLibrary the calling thread's document goes; when the process ends, the XML
        // library may be gone already, and the memory goes with the process.
        if (!reserved && g_docSlot != TLS_OUT_OF_INDEXES) {
            if (auto *doc = static_cast<IXMLDOMDocument2 *>(TlsGetValue(g_docSlot))) doc->Release();
            TlsFree(g_docSlot);
            g_docSlot = TLS_OUT_OF_INDEXES;
        }
        break;
    default: break;
    }
    return TRUE;
}

extern "C" int __cdecl Lumetra(const wchar_t *imagePath, PHOTO_INF *record)
{
    // Raised at every call and never undone: on the main program's thread COM is already up.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IXMLDOMDocument2 *doc = ThreadXmpDocument();
    if (!doc) return 0;

    XMP_AND_DATE read = ReadXmpPacketAndDate(imagePath);
    if (!read.packet.text) {
        WriteDiagnostic(imagePath, L"XMP情報が登録されていません\n");
        doc->Release();
        return 0;
    }
    int result = 0;
    wchar_t *xml = AnsiToWide(read.packet.text);
    PHOTO_INF scratch{};
    XMP_FILL_RESULT fill = xml ? FillPhotoInfFromXmp(doc, xml, read.date, record ? record : &scratch)
                               : XMP_FILL_PARSE_FAILED;
    if (fill == XMP_FILL_PARSE_FAILED)
        WriteDiagnostic(imagePath, L"XMP情報の読み込みに失敗しました\n");
    else
        result = 1;
    void *p = xml;
    GlobalFreeChecked(&p);
    FreeXmpPacket(&read.packet);
    doc->Release();
    return result;
}

extern "C" int WINAPI Lumetra2(const wchar_t *imagePath, char **packet)
{
    if (!packet) return 0;
    FILE_IMAGE image;
    const JPEG_SEGMENT_INFO info = ReadJpegSegments(imagePath, JPEG_WALK_XMP_ONLY, &image);
    if (!info.found) return 0;
    XMP_PACKET text;
    const bool ok = ExtractXmpPacket(image, info.xmpOffset, info.xmpLength, &text);
    FreeFileImage(&image);
    if (!ok) return 0;
    *packet = text.text;
    return text.bytes;
}

extern "C" int WINAPI FreeStr(char *packet)
{
    void *p = packet;
    if (p) GlobalFreeChecked(&p);
    return 0;
}
