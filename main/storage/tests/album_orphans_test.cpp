// Information files of an album folder whose picture or drawing is gone.
#include <gtest/gtest.h>
#include <string>

#include "main/storage/album_orphans.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"
#include "shared/testing/scratch.h"

using testing_util::ScratchDir;
using testing_util::WriteString;

namespace {

// Writes the text as UTF-16 with its byte order mark first. The cast copies the wide characters as
// raw bytes, and size() * 2 holds because wchar_t is two bytes on Windows.
void WriteXml(const std::wstring &path, const std::wstring &text)
{
    std::wstring all = L"\xFEFF" L"<?xml version=\"1.0\" encoding=\"unicode\"?>" + text;
    WriteString(path, std::string(reinterpret_cast<const char *>(all.data()), all.size() * 2));
}
bool Exists(const std::wstring &p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

} // namespace

TEST(AlbumOrphans, LoneInformationFilesGoAndPhotosForgetTheDrawing)
{
    ScratchDir d(L"orphans");
    // P1 and P2 are photos linked to the drawing "map.jpg", whose picture is gone; "plan.jpg"
    // is still there; "P3.XML" lost its photo; the sub-folder is not looked into.
    for (const wchar_t *p : {L"P1", L"P2"}) {
        WriteString(d / (std::wstring(p) + L".JPG"), "jpeg");
        WriteXml(d / (std::wstring(p) + L".XML"), L"<写真情報><写真タイトル>t</写真情報>");
    }
    WriteString(d / L"plan.jpg", "drawing");
    // No plan.XML or map.XML is written by hand, so the information file of a drawing comes from
    // linking a photo to it. P1 ends up with two links and P2 with one, which gives the different
    // counts checked below.
    ASSERT_TRUE(KXSankouzuSet((d / L"P1.XML").c_str(), L"P1.JPG", (d / L"map.XML").c_str(), L"map.jpg"));
    ASSERT_TRUE(KXSankouzuSet((d / L"P2.XML").c_str(), L"P2.JPG", (d / L"map.XML").c_str(), L"map.jpg"));
    ASSERT_TRUE(KXSankouzuSet((d / L"P1.XML").c_str(), L"P1.JPG", (d / L"plan.XML").c_str(), L"plan.jpg"));
    WriteXml(d / L"P3.XML", L"<写真情報></写真情報>");
    CreateDirectoryW((d / L"sub").c_str(), nullptr);
    WriteXml(d / L"sub\\alone.XML", L"<写真情報></写真情報>");

    // The result is a success flag and not a count: two files go here, map.XML and P3.XML, yet it
    // is 1, as it is below for an empty folder and for a missing one.
    EXPECT_EQ(DeleteOrphanSankouzuXml(d.path.c_str()), 1);
    EXPECT_FALSE(Exists(d / L"map.XML"));
    EXPECT_FALSE(Exists(d / L"P3.XML"));
    EXPECT_TRUE(Exists(d / L"plan.XML"));
    EXPECT_TRUE(Exists(d / L"sub\\alone.XML"));
    static TAG_VALUE_LIST links;
    links = TAG_VALUE_LIST{};
    // "plan.jpg" was linked second and is now found at index 0, so removing the "map.jpg" link
    // leaves no gap in the list.
    ASSERT_EQ(KXPLinkSListGet((d / L"P1.XML").c_str(), &links), 1);
    EXPECT_STREQ(links.szValue[0], L"plan.jpg");
    links = TAG_VALUE_LIST{};
    EXPECT_EQ(KXPLinkSListGet((d / L"P2.XML").c_str(), &links), 0);

    ScratchDir empty(L"orphans_empty");
    EXPECT_EQ(DeleteOrphanSankouzuXml(empty.path.c_str()), 1);
    EXPECT_EQ(DeleteOrphanSankouzuXml((empty / L"missing").c_str()), 1);
}
