// Lumetra.dll and Horavin.dll as their callers see them: bound by name, on the fixture
// photos and on damaged copies of them.
#include "VC_MODULE/Lumetra/lumetra.h"
#include "jpeg_builder.h"
#include "shared/std_stream_text.h"
#include <gtest/gtest.h>
#include <windows.h>

namespace {

// The diagnostics reach a pipe as UTF-8.
std::string Utf8(const std::wstring &s) { return Utf8Of(s.data(), s.size()); }

struct Library {
    HMODULE module = nullptr;
    LUMETRA_PROC lumetra = nullptr;
    LUMETRA2_PROC lumetra2 = nullptr;
    FREESTR_PROC freeStr = nullptr;
    GETEXIFTIME_PROC getExifTime = nullptr;
};

const Library &LumetraDll()
{
    static Library lib = [] {
        Library l;
        l.module = LoadLibraryW(L"Lumetra.dll");
        if (l.module) {
            l.lumetra = reinterpret_cast<LUMETRA_PROC>(GetProcAddress(l.module, "Lumetra"));
            l.lumetra2 = reinterpret_cast<LUMETRA2_PROC>(GetProcAddress(l.module, "Lumetra2"));
            l.freeStr = reinterpret_cast<FREESTR_PROC>(GetProcAddress(l.module, "FreeStr"));
            l.getExifTime = reinterpret_cast<GETEXIFTIME_PROC>(GetProcAddress(l.module, "GetExifTime"));
        }
        return l;
    }();
    return lib;
}

const Library &HoravinDll()
{
    static Library lib = [] {
        Library l;
        l.module = LoadLibraryW(L"Horavin.dll");
        if (l.module) l.getExifTime = reinterpret_cast<GETEXIFTIME_PROC>(GetProcAddress(l.module, "GetExifTime"));
        return l;
    }();
    return lib;
}

// Runs `call` with the process's standard error sent to a file, and returns what was written.
template <class F> std::string CaptureStderr(F call)
{
    std::wstring path = ScratchPath(L"stderr.txt");
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr);
    HANDLE old = GetStdHandle(STD_ERROR_HANDLE);
    SetStdHandle(STD_ERROR_HANDLE, file);
    call();
    SetStdHandle(STD_ERROR_HANDLE, old);
    CloseHandle(file);
    Bytes b = ReadBytes(path);
    return std::string(b.begin(), b.end());
}

std::wstring ExifTimeOf(GETEXIFTIME_PROC proc, const std::wstring &path)
{
    wchar_t buf[EXIF_TIME_BUFFER_CHARS];
    wmemset(buf, L'#', EXIF_TIME_BUFFER_CHARS);
    EXPECT_EQ(proc(path.c_str(), buf), 0);
    return buf;
}

class Exports : public ::testing::Test {
protected:
    void SetUp() override
    {
        lib = LumetraDll();
        ASSERT_NE(lib.module, nullptr);
        ASSERT_NE(lib.lumetra, nullptr);
        ASSERT_NE(lib.lumetra2, nullptr);
        ASSERT_NE(lib.freeStr, nullptr);
        ASSERT_NE(lib.getExifTime, nullptr);
    }
    Library lib;
};

TEST_F(Exports, LumetraFillsTheBlackboardRecord)
{
    PHOTO_INF rec{};
    ASSERT_EQ(lib.lumetra(FixturePath(L"blackboard.jpg").c_str(), &rec), 1);
    EXPECT_STREQ(rec.写真_大分類, L"工事");
    EXPECT_STREQ(rec.写真区分, L"施工状況写真");
    EXPECT_STREQ(rec.工種, L"道路土工");
    EXPECT_STREQ(rec.種別, L"路体盛土工");
    EXPECT_STREQ(rec.細別, L"敷均し");
    EXPECT_STREQ(rec.写真タイトル, L"路体盛土 敷均し状況");
    EXPECT_STREQ(rec.工種区分予備, L"A B C");
    EXPECT_STREQ(rec.撮影箇所, L"No.12+5.0");
    EXPECT_STREQ(rec.撮影年月日, L"20180501");
    EXPECT_STREQ(rec.施工管理値, L"幅 W 3000 3005 mm 厚さ t 300 298 mm");
    EXPECT_STREQ(rec.施工管理値予備, L"R1 R2");
    EXPECT_STREQ(rec.請負者説明文, L"監督員立会い");
    EXPECT_EQ(rec.代表写真, 1);
    EXPECT_EQ(rec.提出頻度写真, 0);  // written "true"
    EXPECT_STREQ(rec.写真ファイル名, L"");
    EXPECT_STREQ(rec.発注者説明文, L"");

    PHOTO_INF le{};
    ASSERT_EQ(lib.lumetra(FixturePath(L"blackboard_le.jpg").c_str(), &le), 1);
    EXPECT_STREQ(le.撮影年月日, L"20190203");
}

TEST_F(Exports, LumetraResultsAndDiagnostics)
{
    PHOTO_INF rec{};
    // Blackboard fields without Exif dates: no fallback to the file's date.
    ASSERT_EQ(lib.lumetra(FixturePath(L"blackboard_nodate.jpg").c_str(), &rec), 1);
    EXPECT_STREQ(rec.撮影年月日, L"");
    EXPECT_STREQ(rec.写真_大分類, L"工事");

    // A description without blackboard fields: only the date and the marks.
    PHOTO_INF nofields;
    memset(&nofields, 0x33, sizeof nofields);
    ASSERT_EQ(lib.lumetra(FixturePath(L"no_fields.jpg").c_str(), &nofields), 1);
    PHOTO_INF expected{};
    wcscpy(expected.撮影年月日, L"20180501");
    EXPECT_EQ(memcmp(&nofields, &expected, sizeof expected), 0);

    PHOTO_INF untouched;
    memset(&untouched, 0x44, sizeof untouched);
    const PHOTO_INF pattern = untouched;
    std::wstring plain = FixturePath(L"plain.jpg");
    std::string err = CaptureStderr([&] { EXPECT_EQ(lib.lumetra(plain.c_str(), &untouched), 0); });
    EXPECT_EQ(err, Utf8(plain + L":XMP情報が登録されていません\n"));
    EXPECT_EQ(memcmp(&untouched, &pattern, sizeof pattern), 0);

    std::wstring broken = WriteScratch(L"broken_xmp.jpg", BuildJpeg({{0xFFE1, XmpPayload(
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF></x:xmpmeta>")}}));
    err = CaptureStderr([&] { EXPECT_EQ(lib.lumetra(broken.c_str(), &untouched), 0); });
    EXPECT_EQ(err, Utf8(broken + L":XMP情報の読み込みに失敗しました\n"));
    EXPECT_EQ(memcmp(&untouched, &pattern, sizeof pattern), 0);

    std::wstring nodesc = WriteScratch(L"no_description.jpg", BuildJpeg({{0xFFE1, XmpPayload(
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><x:other/></x:xmpmeta>")}}));
    EXPECT_EQ(lib.lumetra(nodesc.c_str(), &untouched), 1);
    EXPECT_EQ(memcmp(&untouched, &pattern, sizeof pattern), 0);

    const std::wstring missing = ScratchPath(L"missing.jpg");
    err = CaptureStderr([&] {
        EXPECT_EQ(lib.lumetra(missing.c_str(), &untouched), 0);
        EXPECT_EQ(lib.lumetra(L"", &untouched), 0);
    });
    EXPECT_EQ(err, Utf8(missing + L":XMP情報が登録されていません\n:XMP情報が登録されていません\n"));
    EXPECT_EQ(memcmp(&untouched, &pattern, sizeof pattern), 0);
}

TEST_F(Exports, Lumetra2HandsOutThePacket)
{
    char *packet = nullptr;
    const int bytes = lib.lumetra2(FixturePath(L"blackboard.jpg").c_str(), &packet);
    ASSERT_GT(bytes, 0);
    ASSERT_NE(packet, nullptr);
    const std::string text(packet);
    EXPECT_EQ(int(text.size()) + 1, bytes);
    EXPECT_EQ(text.rfind("<x:xmpmeta", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 12), "</x:xmpmeta>");
    EXPECT_NE(text.find(WideToAnsi(L"路体盛土 敷均し状況")), std::string::npos);
    EXPECT_EQ(text.find("xpacket"), std::string::npos);
    EXPECT_EQ(lib.freeStr(packet), 0);
    EXPECT_EQ(lib.freeStr(nullptr), 0);
    // A pointer that names no memory at all is left alone.
    EXPECT_EQ(lib.freeStr(reinterpret_cast<char *>(0x10)), 0);

    char *unchanged = reinterpret_cast<char *>(0x1234);
    EXPECT_EQ(lib.lumetra2(FixturePath(L"exif_be.jpg").c_str(), &unchanged), 0);
    EXPECT_EQ(unchanged, reinterpret_cast<char *>(0x1234));
    EXPECT_EQ(lib.lumetra2(ScratchPath(L"missing.jpg").c_str(), &unchanged), 0);
    EXPECT_EQ(unchanged, reinterpret_cast<char *>(0x1234));
}

TEST_F(Exports, GetExifTimeIsTheSameInBothLibraries)
{
    const Library &horavin = HoravinDll();
    ASSERT_NE(horavin.module, nullptr);
    ASSERT_NE(horavin.getExifTime, nullptr);
    EXPECT_EQ(GetProcAddress(horavin.module, "Lumetra"), nullptr);
    for (const wchar_t *name : {L"exif_be.jpg", L"exif_le.jpg", L"blank_original.jpg", L"both_blank.jpg",
                                L"month13.jpg", L"year0018.jpg", L"plain.jpg", L"blackboard.jpg"}) {
        SCOPED_TRACE(std::string(name, name + wcslen(name)));
        const std::wstring path = FixturePath(name);
        EXPECT_EQ(ExifTimeOf(lib.getExifTime, path), ExifTimeOf(horavin.getExifTime, path));
    }
    EXPECT_EQ(ExifTimeOf(lib.getExifTime, FixturePath(L"exif_be.jpg")), L"20180501102030");
    EXPECT_EQ(ExifTimeOf(horavin.getExifTime, FixturePath(L"exif_le.jpg")), L"20180501102030");
}

// Segments of a JPEG file as offsets: [start, end) of each, start of image first.
std::vector<std::pair<size_t, size_t>> Segments(const Bytes &file)
{
    std::vector<std::pair<size_t, size_t>> out = {{0, 2}};
    size_t at = 2;
    while (at + 4 <= file.size() && file[at] == 0xFF && file[at + 1] != 0xDA) {
        size_t end = at + 2 + (size_t(file[at + 2]) << 8 | file[at + 3]);
        out.push_back({at, end});
        at = end;
    }
    return out;
}

TEST_F(Exports, DamagedCopiesOfTheFixtureGiveNoDataAndNoCrash)
{
    const Bytes good = ReadBytes(FixturePath(L"blackboard.jpg"));
    ASSERT_GT(good.size(), 1000u);
    const auto segs = Segments(good);
    // Start of image, JFIF, Exif, XMP, then the image's own segments.
    ASSERT_GE(segs.size(), 5u);
    size_t exifSeg = 0, xmpSeg = 0;
    for (size_t i = 1; i < segs.size(); ++i) {
        if (good[segs[i].first + 1] != 0xE1) continue;
        if (!memcmp(&good[segs[i].first + 4], "Exif", 4)) exifSeg = i;
        else xmpSeg = i;
    }
    ASSERT_TRUE(exifSeg && xmpSeg && exifSeg < xmpSeg);

    struct Case {
        std::string what;
        Bytes file;
        int lumetra;
        bool packet;
        const wchar_t *date;  // Lumetra's 撮影年月日 when it returns 1
    };
    std::vector<Case> cases;
    // Cut at every segment boundary and in the middle of every segment.
    for (size_t i = 0; i < segs.size(); ++i) {
        for (size_t cut : {segs[i].first, (segs[i].first + segs[i].second) / 2}) {
            const bool hasXmp = cut >= segs[xmpSeg].second;
            Bytes f(good.begin(), good.begin() + cut);
            cases.push_back({"cut at " + std::to_string(cut), f, hasXmp ? 1 : 0, hasXmp, L"20180501"});
        }
    }
    auto with = [&](size_t pos, uint16_t len) {
        Bytes f = good;
        f[pos] = uint8_t(len >> 8);
        f[pos + 1] = uint8_t(len);
        return f;
    };
    const size_t xmpLen = segs[xmpSeg].first + 2;
    cases.push_back({"XMP length 0", with(xmpLen, 0), 0, false, nullptr});
    cases.push_back({"XMP length 30", with(xmpLen, 30), 0, false, nullptr});
    cases.push_back({"XMP length 31", with(xmpLen, 31), 0, false, nullptr});
    cases.push_back({"XMP length past the end", with(xmpLen, 0xFFFF), 0, false, nullptr});
    // A shorter XMP length cuts the closing mark off.
    cases.push_back({"XMP length cuts the packet", with(xmpLen, uint16_t(segs[xmpSeg].second - segs[xmpSeg].first - 40)),
                     0, false, nullptr});
    // A wrong Exif length sends the walk into the middle of nowhere.
    cases.push_back({"Exif length 2", with(segs[exifSeg].first + 2, 2), 0, false, nullptr});
    Bytes noXmp(good.begin(), good.begin() + segs[xmpSeg].first);
    noXmp.insert(noXmp.end(), good.begin() + segs[xmpSeg].second, good.end());
    cases.push_back({"XMP APP1 removed", noXmp, 0, false, nullptr});
    Bytes noExif(good.begin(), good.begin() + segs[exifSeg].first);
    noExif.insert(noExif.end(), good.begin() + segs[exifSeg].second, good.end());
    cases.push_back({"Exif APP1 removed", noExif, 1, true, L""});
    Bytes exifCut = good;
    // Exif sub-IFD pointer aimed past the end of the file.
    {
        const size_t tiff = segs[exifSeg].first + 10;
        const bool be = good[tiff] == 'M';
        const size_t ifd0 = tiff + (be ? (size_t(good[tiff + 4]) << 24 | size_t(good[tiff + 5]) << 16 |
                                          size_t(good[tiff + 6]) << 8 | good[tiff + 7])
                                       : (good[tiff + 4] | size_t(good[tiff + 5]) << 8));
        const size_t n = be ? (size_t(good[ifd0]) << 8 | good[ifd0 + 1]) : (good[ifd0] | size_t(good[ifd0 + 1]) << 8);
        for (size_t e = 0; e < n; ++e) {
            const size_t at = ifd0 + 2 + 12 * e;
            const unsigned tag = be ? (good[at] << 8 | good[at + 1]) : (good[at] | good[at + 1] << 8);
            if (tag == 34665) memset(&exifCut[at + 8], be ? 0x7F : 0xFF, 4);
        }
    }
    cases.push_back({"Exif sub-IFD past the end", exifCut, 1, true, L""});

    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring path = WriteScratch(L"damaged.jpg", c.file);
        PHOTO_INF rec{};
        int result = 0;
        CaptureStderr([&] { result = lib.lumetra(path.c_str(), &rec); });
        EXPECT_EQ(result, c.lumetra);
        if (result == 1) {
            EXPECT_STREQ(rec.撮影年月日, c.date);
            EXPECT_STREQ(rec.写真_大分類, L"工事");
        } else {
            PHOTO_INF zero{};
            EXPECT_EQ(memcmp(&rec, &zero, sizeof rec), 0);
        }
        char *packet = nullptr;
        const int bytes = lib.lumetra2(path.c_str(), &packet);
        EXPECT_EQ(bytes > 0, c.packet);
        if (packet) lib.freeStr(packet);
        // GetExifTime always answers: 14 digits, the file's date, or empty.
        const std::wstring t = ExifTimeOf(lib.getExifTime, path);
        EXPECT_TRUE(t.empty() || t.size() == 8 || t.size() == 14) << std::string(t.begin(), t.end());
    }
}


// The main program writes the record Lumetra reads from a blackboard photo into the photo's
// information file with the library's blackboard setter; reading that file back must give the
// same record for every item the blackboard carries.
TEST_F(Exports, InformationFileKeepsWhatLumetraReadFromTheBlackboard)
{
    using CreateProc = int (*)(const wchar_t *, const wchar_t *);
    using SetProc = int (*)(const wchar_t *, const wchar_t *, const wchar_t *, const wchar_t *, const wchar_t *,
                            const wchar_t *, const wchar_t *, const wchar_t *, const wchar_t *, const wchar_t *,
                            const wchar_t *, const wchar_t *, uint16_t, uint16_t);
    using GetProc = int (*)(const wchar_t *, PHOTO_INF *);
    HMODULE caldrix = LoadLibraryW(L"CALDRIX.DLL");
    ASSERT_NE(caldrix, nullptr);
    auto create = reinterpret_cast<CreateProc>(GetProcAddress(caldrix, "KXCreateXmlInfo"));
    auto set = reinterpret_cast<SetProc>(GetProcAddress(caldrix, "KXPhotoInfSetJacic"));
    auto get = reinterpret_cast<GetProc>(GetProcAddress(caldrix, "KXPhotoInfGet"));
    ASSERT_TRUE(create && set && get);

    PHOTO_INF board{};
    ASSERT_EQ(lib.lumetra(FixturePath(L"blackboard.jpg").c_str(), &board), 1);
    std::wstring info = ScratchPath(L"blackboard.XML");
    DeleteFileW(info.c_str());
    ASSERT_EQ(create(info.c_str(), L"blackboard.jpg"), 1);
    ASSERT_EQ(set(info.c_str(), board.写真_大分類, board.写真区分, board.工種, board.種別, board.細別,
                  board.写真タイトル, board.工種区分予備, board.撮影箇所, board.撮影年月日, board.施工管理値,
                  board.請負者説明文, board.代表写真, board.提出頻度写真),
              1);
    PHOTO_INF file{};
    ASSERT_EQ(get(info.c_str(), &file), 1);

    struct Field { const char *name; const wchar_t *fromBoard, *fromFile; } fields[] = {
        {"写真-大分類", board.写真_大分類, file.写真_大分類}, {"写真区分", board.写真区分, file.写真区分},
        {"工種", board.工種, file.工種}, {"種別", board.種別, file.種別}, {"細別", board.細別, file.細別},
        {"写真タイトル", board.写真タイトル, file.写真タイトル},
        {"工種区分予備", board.工種区分予備, file.工種区分予備}, {"撮影箇所", board.撮影箇所, file.撮影箇所},
        {"撮影年月日", board.撮影年月日, file.撮影年月日}, {"施工管理値", board.施工管理値, file.施工管理値},
        {"請負者説明文", board.請負者説明文, file.請負者説明文},
    };
    for (const Field &f : fields) {
        EXPECT_STRNE(f.fromBoard, L"") << f.name;  // the fixture fills every one of them
        EXPECT_STREQ(f.fromFile, f.fromBoard) << f.name;
    }
    EXPECT_EQ(file.代表写真 != 0, board.代表写真 != 0);
    EXPECT_EQ(file.提出頻度写真 != 0, board.提出頻度写真 != 0);
    EXPECT_STREQ(file.写真ファイル名, L"blackboard.jpg");
}

} // namespace
