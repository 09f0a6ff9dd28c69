// The surroundings of an other-deliverable output: a scratch bookshelf with "CALS.mdb", a fresh
// hand-off file, volumes of 4,096-byte clusters and files of chosen sizes.
#pragma once
#include <gtest/gtest.h>
#include "shared/testing/message_boxes.h"
#include "construction/delivery_out/common/delivery_options.h"
#include "construction/delivery_out/common/delivery_session.h"
#include "construction/delivery_out/others/tests/cals_fixture.h"
#include "construction/records/media_size.h"
#include "shared/testing/scratch.h"
#include <atomic>
#include <string>
#include <thread>

namespace others_test {

using cals_fixture::CalsDatabase;
using testing_util::ScratchDir;

inline std::wstring operator/(const std::wstring &folder, const std::wstring &part) { return folder + L"\\" + part; }

inline bool Exists(const std::wstring &p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

inline void MakeFileOf(const std::wstring &path, size_t bytes, char fill = 'f')
{
    ASSERT_TRUE(testing_util::WriteString(path, std::string(bytes, fill))) << "cannot write the fixture file";
}

// 100 KB of content take 101 KB on a medium (no rest to a 4,096-byte cluster, plus one).
constexpr size_t kKB = 1024;

inline bool FourKClusterVolume(const wchar_t *, VolumeFacts *f)
{
    f->hasRoot = true;
    wcscpy(f->fsName, L"NTFS");
    f->totalKnown = true;
    f->totalBytes = 1ull << 30;
    f->geometryKnown = true;
    f->sectorsPerCluster = 8;
    f->bytesPerSector = 512;
    return true;
}

// A file's bytes read back as Shift_JIS text.
inline std::wstring ReadSjisFile(const std::wstring &path)
{
    std::string b = testing_util::ReadString(path);
    int n = MultiByteToWideChar(932, 0, b.data(), int(b.size()), nullptr, 0);
    std::wstring w(size_t(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(932, 0, b.data(), int(b.size()), w.data(), n);
    return w;
}

// Answers the message boxes of this process with OK while it lives; Seen() counts them.
using OthersBoxCloser = testing_util::BoxAnswerer;

struct OthersFixture : ::testing::Test {
    ScratchDir work{L"others"};
    std::wstring calsPath = work / L"CALS.mdb";
    CalsDatabase cals{calsPath};
    std::wstring out = work / L"out";
    std::wstring dtd = work / L"DTD";
    std::wstring xsl = work / L"XSLT";

    void SetUp() override
    {
        for (const wchar_t *n : {L"G_OUTPUTXML.dat", L"Photo.xml"}) DeleteFileW(TempFilePath(n).c_str());
        // The hand-off file is UTF-16, as the export wizard writes it.
        testing_util::WriteBytes(OutputSettingsPath(), std::vector<uint8_t>{0xFF, 0xFE});
        SetVolumeQueryForTests(FourKClusterVolume);
        BeginDeliverySession();
        ASSERT_TRUE(cals.Make()) << "cals_schema.sql not found";
        CreateDirectoryW(out.c_str(), nullptr);
        CreateDirectoryW(dtd.c_str(), nullptr);
        CreateDirectoryW(xsl.c_str(), nullptr);
        WriteOutputText(L"XMLOUT", L"folder", out.c_str());
    }
    void TearDown() override
    {
        cals.Close();
        SetVolumeQueryForTests(nullptr);
        DeleteFileW(OutputSettingsPath().c_str());
    }

    std::wstring Medium(int n)
    {
        std::wstring m = out + L"\\DISK" + std::to_wstring(n);
        CreateDirectoryW(m.c_str(), nullptr);
        return m;
    }
    std::wstring Source(const std::wstring &name, size_t bytes)
    {
        std::wstring p = work / name;
        MakeFileOf(p, bytes);
        return p;
    }
};

} // namespace others_test
