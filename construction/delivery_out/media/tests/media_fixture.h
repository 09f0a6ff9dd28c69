// A delivery in the temporary folder for the media tests: an empty "G_PHOTO.mdb" from the
// program folder's template filled with photo and drawing rows, picture files of chosen
// sizes, a fresh hand-off file, and a volume of 1,024-byte clusters.
#pragma once
#include <gtest/gtest.h>
#include "shared/testing/message_boxes.h"
#include "construction/delivery_out/common/delivery_options.h"
#include "construction/records/media_size.h"
#include "platform/Brisova/brisova.h"
#include "shared/testing/scratch.h"
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace media_test {

using testing_util::ScratchDir;

// Puts a Unix path under drive Z: and turns each slash into a backslash, so "/opt/data" becomes
// "Z:\opt\data". Bytes are widened one at a time without decoding, so the path has to be plain
// ASCII.
inline std::wstring WinPath(const char *unixPath)
{
    std::wstring s = L"Z:";
    for (const char *p = unixPath; *p; ++p) s += (*p == '/') ? L'\\' : wchar_t(*p);
    return s;
}

// True for a folder as well as a file, because the attributes are only tested for being readable.
inline bool FileExists(const std::wstring &path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A file of exactly `bytes` bytes.
inline void MakeFile(const std::wstring &path, size_t bytes, char fill = 'p')
{
    // The size is the character count, so no terminator is added. A failed assertion leaves only
    // this helper; the calling test runs on with a failure recorded.
    std::string data(bytes, fill);
    ASSERT_TRUE(testing_util::WriteString(path, data)) << "cannot write the fixture file";
}

// Answers alike for whatever path it is asked about. 2 sectors of 512 bytes make the 1,024-byte
// cluster, and 1 << 30 gives a volume of 1 GiB.
inline bool ClusterOf1024(const wchar_t *, VolumeFacts *f)
{
    f->hasRoot = true;
    wcscpy(f->fsName, L"NTFS");
    f->totalKnown = true;
    f->totalBytes = 1ull << 30;
    f->geometryKnown = true;
    f->sectorsPerCluster = 2;
    f->bytesPerSector = 512;
    return true;
}

// Tests fill this by position in braces, so the member order is part of its use. The last three
// members may be left out and then mean medium 0, no temporary path and not reduced.
struct PhotoRow {
    int serial;
    std::wstring name;          // 写真ファイル名
    std::wstring japaneseName;  // 写真ファイル日本語名
    std::wstring path;          // FILEPATH
    long long size;             // FILESIZE
    int media = 0;
    std::wstring tempPath;
    bool reduced = false;
};

struct DrawingRow {
    int serial;
    int id;
    std::wstring name;
    std::wstring japaneseName;
    std::wstring path;
    long long size;
    std::wstring tempPath;
    bool reduced = false;
};

// Zero-padded to seven digits, so that serials stored as text sort in numeric order: 2 gives
// "0000002", which comes before "0000010".
inline std::wstring SerialText(int serial)
{
    wchar_t buf[16];
    swprintf(buf, 16, L"%07d", serial);
    return buf;
}

struct DeliveryFixture : ::testing::Test {
    ScratchDir files{L"media"};
    std::wstring db = TempFilePath(L"G_PHOTO.mdb");

    void SetUp() override
    {
        // Leftovers of an earlier test would be read as settings or results of this one; with the
        // hand-off file gone, settings a test does not write take their defaults.
        for (const wchar_t *n : {L"G_OUTPUTXML.dat", L"Photo.xml", L"index_c.xml", L"INDEX_C.XML", L"kjbunrui.ini"})
            DeleteFileW(TempFilePath(n).c_str());
        ASSERT_TRUE(CopyFileW((WinPath(ORV_PROGRAM_DIR) + L"\\G_PHOTO.mdb").c_str(), db.c_str(), FALSE))
            << "the photo database template is missing from the program folder";
        // The copy takes over the template's attributes. A read-only template would otherwise make
        // the inserts and the deletion in TearDown fail.
        SetFileAttributesW(db.c_str(), FILE_ATTRIBUTE_NORMAL);
        SetVolumeQueryForTests(ClusterOf1024);
        WriteOutputText(L"XMLOUT", L"folder", files.path.c_str());
    }
    void TearDown() override
    {
        // The volume query is shared by the whole process, so it is taken out again before the
        // next test.
        SetVolumeQueryForTests(nullptr);
        DeleteFileW(db.c_str());
        DeleteFileW(TempFilePath(L"G_OUTPUTXML.dat").c_str());
    }

    // Opens and closes its own connection for each statement, so the fixture holds no connection
    // while the tested function works on the database.
    void Exec(const std::wstring &sql, const JETDAO::CDaoParams &params = {})
    {
        JETDAO::CDaoDatabase d;
        d.Open(db.c_str());
        d.Execute(sql.c_str(), JETDAO::dbFailOnError, params);
        d.Close();
    }

    void AddPhoto(const PhotoRow &r)
    {
        // The reserve column gets an empty text rather than null, and the reduced flag is stored
        // as the text "1" or "0", not as a number.
        Exec(L"insert into 写真ファイル情報 (シリアル番号, 写真ファイル名, 写真ファイル日本語名, FILEPATH, FILESIZE, "
             L"メディア番号, TEMPPATH, 縮小フラグ, 写真ファイル情報予備) values (?, ?, ?, ?, ?, ?, ?, ?, '')",
             {SerialText(r.serial), r.name, r.japaneseName, r.path, r.size, r.media, r.tempPath,
              std::wstring(r.reduced ? L"1" : L"0")});
    }
    void AddDrawing(const DrawingRow &r)
    {
        Exec(L"insert into 付加情報 (シリアル番号, id, 参考図ファイル名, 参考図ファイル日本語名, FILEPATH, FILESIZE, "
             L"TEMPPATH, 縮小フラグ) values (?, ?, ?, ?, ?, ?, ?, ?)",
             {SerialText(r.serial), r.id, r.name, r.japaneseName, r.path, r.size, r.tempPath,
              std::wstring(r.reduced ? L"1" : L"0")});
    }

    // A column of every photo row in serial order ("<null>" for null).
    std::vector<std::wstring> Column(const wchar_t *column)
    {
        std::vector<std::wstring> out;
        JETDAO::CDaoDatabase d;
        d.Open(db.c_str());
        JETDAO::CDaoRecordset rs(&d);
        // The column name goes into the SQL as it stands. The second result column carries the
        // null test, which lets a null be told apart from an empty text.
        rs.Open(JETDAO::dbOpenSnapshot,
                (std::wstring(L"select ") + column + L", " + column + L" is null from 写真ファイル情報 order by シリアル番号").c_str(),
                JETDAO::dbReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            JETDAO::CDaoVariant v = rs.GetFieldValue(0), null = rs.GetFieldValue(1);
            // Null is decided first, then text, then integer; a value of another type shows up as
            // "?" in the comparison instead of failing here.
            out.push_back(null.vt == VT_I4 && null.lVal ? L"<null>" : v.vt == VT_BSTR ? std::wstring(v.bstrVal)
                                                      : v.vt == VT_I4   ? std::to_wstring(v.lVal)
                                                                        : L"?");
        }
        return out;
    }
};

// Closes the database bridge's error boxes that a test provokes on purpose; Seen() counts them.
using DaoErrorBoxCloser = testing_util::BoxAnswerer;

} // namespace media_test
