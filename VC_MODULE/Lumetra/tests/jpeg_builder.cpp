#include "jpeg_builder.h"
#include <windows.h>

namespace {
void Put16(Bytes &b, uint16_t v, bool be)
{
    if (be) { b.push_back(uint8_t(v >> 8)); b.push_back(uint8_t(v)); }
    else { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); }
}
void Put32(Bytes &b, uint32_t v, bool be)
{
    if (be) for (int i = 3; i >= 0; --i) b.push_back(uint8_t(v >> (8 * i)));
    else for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
uint32_t UnitSize(uint16_t type)
{
    switch (type) {
    case 1: case 2: case 6: case 7: return 1;
    case 3: case 8: return 2;
    case 4: case 9: case 11: return 4;
    case 5: case 10: case 12: return 8;
    }
    return 0;
}
std::wstring TestFolder()
{
    wchar_t buf[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, buf);
    return buf;
}
} // namespace

Bytes BuildJpeg(const std::vector<JpegSegment> &segments, const Bytes &tail)
{
    Bytes b = {0xFF, 0xD8};
    for (const auto &s : segments) {
        Put16(b, s.marker, true);
        Put16(b, uint16_t(s.lengthOverride >= 0 ? s.lengthOverride : int(s.payload.size() + 2)), true);
        b.insert(b.end(), s.payload.begin(), s.payload.end());
    }
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
}

uint32_t SegmentOffset(const std::vector<JpegSegment> &segments, size_t index)
{
    uint32_t at = 2;
    for (size_t i = 0; i < index; ++i) at += 4 + uint32_t(segments[i].payload.size());
    return at;
}

TiffEntry AsciiEntry(uint16_t tag, const std::string &text)
{
    TiffEntry e{tag, 2, uint32_t(text.size() + 1), Bytes(text.begin(), text.end())};
    e.data.push_back(0);
    return e;
}
TiffEntry ShortEntry(uint16_t tag, uint16_t v, bool be)
{
    TiffEntry e{tag, 3, 1, {}};
    Put16(e.data, v, be);
    return e;
}
TiffEntry LongEntry(uint16_t tag, uint32_t v, bool be)
{
    TiffEntry e{tag, 4, 1, {}};
    Put32(e.data, v, be);
    return e;
}
TiffEntry RationalEntry(uint16_t tag, uint16_t type, int32_t num, int32_t den, bool be)
{
    TiffEntry e{tag, type, 1, {}};
    Put32(e.data, uint32_t(num), be);
    Put32(e.data, uint32_t(den), be);
    return e;
}

Bytes BuildExif(const ExifLayout &layout)
{
    const bool be = layout.bigEndian;
    Bytes t;
    t.push_back(be ? 'M' : 'I');
    t.push_back(be ? 'M' : 'I');
    Put16(t, 42, be);
    Put32(t, 8, be);
    // IFD0: one entry, the sub-IFD pointer (or an unrelated tag).
    const uint32_t subAt = 8 + 2 + 12 + 4;
    Put16(t, 1, be);
    Put16(t, layout.withSubPointer ? 34665 : 274, be);
    Put16(t, 4, be);
    Put32(t, 1, be);
    Put32(t, layout.subIfdOffset >= 0 ? uint32_t(layout.subIfdOffset) : subAt, be);
    Put32(t, 0, be);
    // Sub-IFD, then the values that do not fit in four bytes.
    uint32_t dataAt = subAt + 2 + 12 * uint32_t(layout.entries.size()) + 4;
    Bytes data;
    Put16(t, uint16_t(layout.entries.size()), be);
    for (const auto &e : layout.entries) {
        Put16(t, e.tag, be);
        Put16(t, e.type, be);
        Put32(t, e.count, be);
        if (uint64_t(e.count) * UnitSize(e.type) > 4) {
            Put32(t, dataAt + uint32_t(data.size()), be);
            data.insert(data.end(), e.data.begin(), e.data.end());
        } else {
            Bytes v = e.data;
            v.resize(4, 0);
            t.insert(t.end(), v.begin(), v.end());
        }
    }
    Put32(t, 0, be);
    t.insert(t.end(), data.begin(), data.end());
    Bytes out(layout.identifier.begin(), layout.identifier.end());
    out.insert(out.end(), t.begin(), t.end());
    return out;
}

Bytes DateExif(bool bigEndian, const std::string &original, const std::string &digitized)
{
    ExifLayout layout;
    layout.bigEndian = bigEndian;
    if (!original.empty()) layout.entries.push_back(AsciiEntry(36867, original));
    if (!digitized.empty()) layout.entries.push_back(AsciiEntry(36868, digitized));
    return BuildExif(layout);
}

Bytes XmpPayload(const std::string &packetUtf8)
{
    static const char id[] = "http://ns.adobe.com/xap/1.0/";
    const std::string payload = std::string(id, sizeof id) + packetUtf8;  // the id with its zero byte
    return Bytes(payload.begin(), payload.end());
}

std::string WrapXmp(const std::string &descriptionBody, const std::string &attributes)
{
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
           " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
           "  <rdf:Description rdf:about=\"\" xmlns:photo=\"urn:t:photo\" xmlns:measurement=\"urn:t:m\""
           " xmlns:item=\"urn:t:item\" xmlns:other=\"urn:t:other\" " +
           attributes + ">\n" + descriptionBody +
           "\n  </rdf:Description>\n </rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>";
}

std::wstring FixturePath(const wchar_t *name) { return TestFolder() + L"\\lumetra_fixtures\\" + name; }

std::wstring ScratchPath(const wchar_t *name)
{
    std::wstring dir = TestFolder() + L"\\lumetra_scratch";
    CreateDirectoryW(dir.c_str(), nullptr);
    return dir + L"\\" + name;
}

Bytes ReadBytes(const std::wstring &path)
{
    Bytes b;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return b;
    DWORD size = GetFileSize(h, nullptr), got = 0;
    b.resize(size);
    if (size) ReadFile(h, b.data(), size, &got, nullptr);
    b.resize(got);
    CloseHandle(h);
    return b;
}

void WriteBytes(const std::wstring &path, const Bytes &bytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD put = 0;
    if (!bytes.empty()) WriteFile(h, bytes.data(), DWORD(bytes.size()), &put, nullptr);
    CloseHandle(h);
}

std::wstring WriteScratch(const wchar_t *name, const Bytes &bytes)
{
    std::wstring p = ScratchPath(name);
    WriteBytes(p, bytes);
    return p;
}

std::wstring Utf8ToWide(const std::string &s)
{
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0);
    std::wstring w(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), w.data(), n);
    return w;
}

std::string WideToAnsi(const std::wstring &s)
{
    int n = WideCharToMultiByte(CP_ACP, 0, s.data(), int(s.size()), nullptr, 0, nullptr, nullptr);
    std::string a(size_t(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, s.data(), int(s.size()), a.data(), n, nullptr, nullptr);
    return a;
}
