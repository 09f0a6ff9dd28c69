// The slide show's settings record in the program profile: its 148 bytes, its two older stored
// forms, the defaults, and damaged values.
#include <gtest/gtest.h>
#include "main/viewer/slideshow.h"
#include "main/viewer/slideshow_settings.h"
#include "main/startup/globals.h"
#include "shared/le_bytes.h"
#include "shared/testing/scratch.h"
#include <vector>

namespace {

using testing_util::ScratchDir;

// A record as a user's profile might hold it, every field with a value of its own.
std::vector<uint8_t> StoredRecord()
{
    std::vector<uint8_t> b(SLIDESHOW_SETTINGS_BYTES, 0);
    const int32_t heads[7] = {7, 1, 0x12345678, 1, 1, 1, 1};
    for (int i = 0; i < 7; ++i) le::PutI32(&b[4 * size_t(i)], heads[i]);
    le::PutI32(&b[28], -21);       // lfHeight
    le::PutI32(&b[44], 700);       // lfWeight
    b[48] = 1;                     // italic
    b[51] = 128;                   // SHIFTJIS_CHARSET
    le::PutWStr(&b[56], 32, L"ＭＳ ゴシック");
    le::PutU32(&b[120], 0x00112233);
    le::PutU32(&b[124], 0x00445566);
    const int32_t tail[5] = {0, 0, 1, 1, 0};
    for (int i = 0; i < 5; ++i) le::PutI32(&b[128 + 4 * size_t(i)], tail[i]);
    return b;
}

struct Profile {
    ScratchDir dir{L"sldset"};
    std::wstring path = dir.path + L"\\Profile.dat";
    void Put(const wchar_t *key, const std::vector<uint8_t> &b) const
    {
        ASSERT_TRUE(WritePrivateProfileStructW(L"SlideShow", key, const_cast<uint8_t *>(b.data()), UINT(b.size()),
                                               path.c_str()));
    }
    bool Get(const wchar_t *key, std::vector<uint8_t> &b) const
    {
        return GetPrivateProfileStructW(L"SlideShow", key, b.data(), UINT(b.size()), path.c_str()) != 0;
    }
    std::wstring Raw(const wchar_t *key) const
    {
        wchar_t text[8192] = L"";
        GetPrivateProfileStringW(L"SlideShow", key, L"", text, 8192, path.c_str());
        return text;
    }
};

TEST(SlideShowSettings, TheRecordRoundTripsByteForByte)
{
    const std::vector<uint8_t> stored = StoredRecord();
    SLIDESHOW_SETTINGS s;
    SlideShowSettingsFromBytes(s, stored.data());
    EXPECT_EQ(s.nTime, 7);
    EXPECT_EQ(s.nReserved, 0x12345678);
    EXPECT_EQ(s.lfFont.lfHeight, -21);
    EXPECT_EQ(s.lfFont.lfWeight, 700);
    EXPECT_STREQ(s.lfFont.lfFaceName, L"ＭＳ ゴシック");
    EXPECT_EQ(s.clrBack, 0x00112233u);
    EXPECT_EQ(s.clrFont, 0x00445566u);
    EXPECT_EQ(s.bHideCtrlPanel, 1);
    EXPECT_EQ(s.bVoice, 0);
    std::vector<uint8_t> back(SLIDESHOW_SETTINGS_BYTES, 0xEE);
    SlideShowSettingsToBytes(back.data(), s);
    EXPECT_EQ(back, stored);

    // Through the profile: a stored 148-byte block is taken as it is and not written again,
    // a time of 0 included.
    Profile p;
    std::vector<uint8_t> zeroTime = stored;
    le::PutI32(&zeroTime[0], 0);
    p.Put(L"Data1", zeroTime);
    const std::wstring before = p.Raw(L"Data1");
    ReadSlideShowProfile(p.path.c_str(), s);
    EXPECT_EQ(s.nTime, 0);
    EXPECT_EQ(p.Raw(L"Data1"), before);
}

TEST(SlideShowSettings, OlderFormsAreTakenOverAndStoredAgainAsTheRecord)
{
    const std::vector<uint8_t> stored = StoredRecord();
    {
        // The 2748-byte form: its head where it lies now, offset 16 dropped, the five later
        // fields from its end.
        Profile p;
        std::vector<uint8_t> old(SLIDESHOW_DATA1_OLD_BYTES, 0x5A);
        std::copy(stored.begin(), stored.begin() + 128, old.begin());
        const int32_t tail[5] = {0, 1, 0, 1, 1};
        for (int i = 0; i < 5; ++i) le::PutI32(&old[2728 + 4 * size_t(i)], tail[i]);
        p.Put(L"Data1", old);
        SLIDESHOW_SETTINGS s;
        ReadSlideShowProfile(p.path.c_str(), s);
        EXPECT_EQ(s.nTime, 7);
        EXPECT_EQ(s.nReserved, 0x12345678);
        EXPECT_EQ(s.bResizeBig, 0);
        EXPECT_EQ(s.bRandom, 1);
        EXPECT_STREQ(s.lfFont.lfFaceName, L"ＭＳ ゴシック");
        EXPECT_EQ(s.clrFont, 0x00445566u);
        EXPECT_EQ((std::vector<int>{s.bText, s.bBgm, s.bHideCtrlPanel, s.bResizeSmall, s.bVoice}),
                  (std::vector<int>{0, 1, 0, 1, 1}));
        std::vector<uint8_t> now(SLIDESHOW_SETTINGS_BYTES);
        ASSERT_TRUE(p.Get(L"Data1", now));
        std::vector<uint8_t> expect(SLIDESHOW_SETTINGS_BYTES);
        SlideShowSettingsToBytes(expect.data(), s);
        EXPECT_EQ(now, expect);
    }
    {
        // The 2736-byte "Data0": its first 148 bytes, the panel shown and small pictures
        // left small; "Data0" goes.
        Profile p;
        std::vector<uint8_t> old(SLIDESHOW_DATA0_BYTES, 0x33);
        std::copy(stored.begin(), stored.end(), old.begin());
        p.Put(L"Data0", old);
        SLIDESHOW_SETTINGS s;
        ReadSlideShowProfile(p.path.c_str(), s);
        EXPECT_EQ(s.nTime, 7);
        EXPECT_EQ(s.bHideCtrlPanel, 0);
        EXPECT_EQ(s.bResizeSmall, 0);
        EXPECT_EQ(s.bRandom, 1);
        EXPECT_EQ(p.Raw(L"Data0"), L"");
        std::vector<uint8_t> now(SLIDESHOW_SETTINGS_BYTES);
        EXPECT_TRUE(p.Get(L"Data1", now));
    }
}

// A show in viewer mode writes the record it read back as "Data1" too.
TEST(SlideShowSettings, AViewersShowWritesTheConvertedRecordBack)
{
    const std::vector<uint8_t> stored = StoredRecord();
    Profile p;
    std::vector<uint8_t> old(SLIDESHOW_DATA0_BYTES, 0x33);
    std::copy(stored.begin(), stored.end(), old.begin());
    p.Put(L"Data0", old);
    const int viewer = g.bViewer;
    g.bViewer = 1;
    lstrcpynW(g_sld.szProfile, p.path.c_str(), MAX_PATH);
    LoadSlideShowSettings();
    g.bViewer = viewer;
    EXPECT_EQ(p.Raw(L"Data0"), L"");
    std::vector<uint8_t> now(SLIDESHOW_SETTINGS_BYTES);
    EXPECT_TRUE(p.Get(L"Data1", now)) << "the converted record was not written back";
}

TEST(SlideShowSettings, MissingOrDamagedValuesGiveTheDefaults)
{
    const std::vector<uint8_t> stored = StoredRecord();
    // The block as stored, then cut short, lengthened by one byte, and with one digit and the
    // checksum changed.
    Profile whole;
    whole.Put(L"Data1", stored);
    const std::wstring text = whole.Raw(L"Data1");
    std::wstring flipped = text;
    flipped[10] = flipped[10] == L'0' ? L'1' : L'0';
    const std::wstring damaged[] = {L"", text.substr(0, text.size() - 2), text + L"00", flipped};
    for (const std::wstring &value : damaged) {
        SCOPED_TRACE(testing::Message() << "stored: " << value.size() << " digits");
        Profile p;
        WritePrivateProfileStringW(L"SlideShow", L"AutoPlay", L"1", p.path.c_str());
        if (!value.empty()) WritePrivateProfileStringW(L"SlideShow", L"Data1", value.c_str(), p.path.c_str());
        SLIDESHOW_SETTINGS s;
        ReadSlideShowProfile(p.path.c_str(), s);
        EXPECT_EQ(s.nTime, 10);
        EXPECT_EQ(s.bRepeat, 0);
        EXPECT_EQ(s.bEffect, 0);
        EXPECT_EQ(s.clrBack, RGB(0, 0, 0));
        EXPECT_EQ(s.clrFont, RGB(255, 255, 255));
        EXPECT_EQ((std::vector<int>{s.bText, s.bBgm, s.bHideCtrlPanel, s.bResizeSmall, s.bVoice}),
                  (std::vector<int>{1, 1, 0, 0, 1}));
        EXPECT_NE(s.lfFont.lfFaceName[0], 0);
        EXPECT_EQ(s.lfFont.lfHeight, 16);
        // The defaults are stored as the record; the section's other key stays.
        std::vector<uint8_t> now(SLIDESHOW_SETTINGS_BYTES);
        EXPECT_TRUE(p.Get(L"Data1", now));
        EXPECT_EQ(GetPrivateProfileIntW(L"SlideShow", L"AutoPlay", 0, p.path.c_str()), 1u);
    }
    // Without writing back (viewer mode) the profile stays as it was.
    Profile p;
    SLIDESHOW_SETTINGS s;
    ReadSlideShowProfile(p.path.c_str(), s, false);
    EXPECT_EQ(s.nTime, 10);
    EXPECT_EQ(GetFileAttributesW(p.path.c_str()), INVALID_FILE_ATTRIBUTES);
}

} // namespace
