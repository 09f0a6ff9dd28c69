// The slide show's settings record: its byte layout, its older stored forms and its place in
// the program profile.
#include "main/viewer/slideshow_settings.h"
#include "main/startup/profile_writers.h"
#include "platform/Corvell/corvell.h"
#include "shared/album_profile/album_records.h"
#include "shared/le_bytes.h"
#include <vector>

namespace {

// Offsets of the stored block.
namespace at {
// These offsets are the stored format itself: moving one makes profiles already saved read back
// wrongly. Apart from the font, each field takes four bytes, so the font's 92 bytes from 28 end at
// 120, where the back colour starts.
constexpr size_t time = 0, repeat = 4, reserved = 8, effect = 12, resizeBig = 16, tiling = 20, random = 24, font = 28,
                 back = 120, fontColour = 124, text = 128, bgm = 132, hidePanel = 136, resizeSmall = 140, voice = 144;
} // namespace at
static_assert(at::voice + 4 == SLIDESHOW_SETTINGS_BYTES, "the record is 148 bytes");
static_assert(at::back - at::font == 92, "a LOGFONTW is stored in 92 bytes");

// Where the older 2748-byte form keeps the five fields that came later.
constexpr size_t kOldTail = 2728;

const wchar_t kSection[] = L"SlideShow";

// The fields both older forms keep where they lie now.
void TakeCommonHead(SLIDESHOW_SETTINGS &s, const uint8_t *in)
{
    // Field by field through little-endian helpers, so the struct's own layout in memory never
    // decides what is read.
    s.nTime = le::I32(in + at::time);
    s.bRepeat = le::I32(in + at::repeat);
    s.nReserved = le::I32(in + at::reserved);
    s.bEffect = le::I32(in + at::effect);
    // bResizeBig, at offset 16 between effect and tiling, is not taken here.
    // SlideShowSettingsFromBytes reads it itself; the 2748-byte form leaves it at 0.
    s.bTiling = le::I32(in + at::tiling);
    s.bRandom = le::I32(in + at::random);
    LogFontWFromBytes(s.lfFont, in + at::font);
    s.clrBack = le::U32(in + at::back);
    s.clrFont = le::U32(in + at::fontColour);
}

bool ReadBlock(const wchar_t *profile, const wchar_t *key, std::vector<uint8_t> &buf)
{
    // The buffer's size is the length asked for, so the caller picks which stored form to try by
    // sizing buf first.
    return GetProfileStructExact(kSection, key, buf.data(), UINT(buf.size()), profile) != 0;
}

} // namespace

// The caller provides at least SLIDESHOW_SETTINGS_BYTES at out; no length is passed or checked.
void SlideShowSettingsToBytes(uint8_t *out, const SLIDESHOW_SETTINGS &s)
{
    le::PutI32(out + at::time, s.nTime);
    le::PutI32(out + at::repeat, s.bRepeat);
    le::PutI32(out + at::reserved, s.nReserved);
    le::PutI32(out + at::effect, s.bEffect);
    le::PutI32(out + at::resizeBig, s.bResizeBig);
    le::PutI32(out + at::tiling, s.bTiling);
    le::PutI32(out + at::random, s.bRandom);
    LogFontWToBytes(out + at::font, s.lfFont);
    le::PutU32(out + at::back, s.clrBack);
    le::PutU32(out + at::fontColour, s.clrFont);
    le::PutI32(out + at::text, s.bText);
    le::PutI32(out + at::bgm, s.bBgm);
    le::PutI32(out + at::hidePanel, s.bHideCtrlPanel);
    le::PutI32(out + at::resizeSmall, s.bResizeSmall);
    le::PutI32(out + at::voice, s.bVoice);
}

void SlideShowSettingsFromBytes(SLIDESHOW_SETTINGS &s, const uint8_t *in)
{
    // Clears the whole record first, so nothing the caller had in s survives the load.
    s = SLIDESHOW_SETTINGS{};
    TakeCommonHead(s, in);
    s.bResizeBig = le::I32(in + at::resizeBig);
    s.bText = le::I32(in + at::text);
    s.bBgm = le::I32(in + at::bgm);
    s.bHideCtrlPanel = le::I32(in + at::hidePanel);
    s.bResizeSmall = le::I32(in + at::resizeSmall);
    s.bVoice = le::I32(in + at::voice);
}

void SlideShowSettingsFromOldData1(SLIDESHOW_SETTINGS &s, const uint8_t *in)
{
    s = SLIDESHOW_SETTINGS{};
    TakeCommonHead(s, in);
    // Five four-byte fields from 2728 end at 2748, exactly the length of this form.
    s.bText = le::I32(in + kOldTail);
    s.bBgm = le::I32(in + kOldTail + 4);
    s.bHideCtrlPanel = le::I32(in + kOldTail + 8);
    s.bResizeSmall = le::I32(in + kOldTail + 12);
    s.bVoice = le::I32(in + kOldTail + 16);
}

void SlideShowSettingsFromData0(SLIDESHOW_SETTINGS &s, const uint8_t *in)
{
    SlideShowSettingsFromBytes(s, in);
    s.bHideCtrlPanel = 0;
    s.bResizeSmall = 0;
}

void DefaultSlideShowSettings(SLIDESHOW_SETTINGS &s)
{
    // Fields not set below stay 0: no repeat, no shuffle, the plain transition and the control
    // panel shown.
    s = SLIDESHOW_SETTINGS{};
    s.nTime = 10;
    GetDefFont(&s.lfFont, 16);
    s.clrBack = RGB(0, 0, 0);
    s.clrFont = RGB(255, 255, 255);
    s.bText = 1;
    s.bBgm = 1;
    s.bVoice = 1;
}

void ReadSlideShowProfile(const wchar_t *profile, SLIDESHOW_SETTINGS &s, bool writeBack)
{
    std::vector<uint8_t> buf(SLIDESHOW_SETTINGS_BYTES);
    if (ReadBlock(profile, L"Data1", buf)) {
        SlideShowSettingsFromBytes(s, buf.data());
        // A current block returns before the write at the end, so reading it leaves the profile
        // untouched.
        return;
    }
    // Same key, other length: the buffer must be resized before the second try, since its size
    // selects the form.
    buf.assign(SLIDESHOW_DATA1_OLD_BYTES, 0);
    if (ReadBlock(profile, L"Data1", buf)) {
        SlideShowSettingsFromOldData1(s, buf.data());
    } else {
        buf.assign(SLIDESHOW_DATA0_BYTES, 0);
        if (ReadBlock(profile, L"Data0", buf)) {
            SlideShowSettingsFromData0(s, buf.data());
            // A null block deletes the key instead of storing an empty one.
            if (writeBack) WritePrivateProfileStructW(kSection, L"Data0", nullptr, 0, profile);
        } else {
            DefaultSlideShowSettings(s);
        }
    }
    // Reached from both older forms and from the defaults, so with writeBack the next read
    // normally succeeds at the first try.
    if (writeBack) WriteSlideShowProfile(profile, s);
}

BOOL WriteSlideShowProfile(const wchar_t *profile, const SLIDESHOW_SETTINGS &s)
{
    // Not initialised, so SlideShowSettingsToBytes has to fill every byte: 14 fields of 4 plus the
    // 92-byte font make 148. A field added to the layout but not written there would store stray
    // stack bytes.
    uint8_t block[SLIDESHOW_SETTINGS_BYTES];
    SlideShowSettingsToBytes(block, s);
    return WritePrivateProfileStructW(kSection, L"Data1", block, sizeof block, profile);
}
