// The slide show's settings record, stored as the 148-byte block [SlideShow] "Data1" of
// "Profile.dat", with the two older forms it is still read from.
#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>

struct SLIDESHOW_SETTINGS {
    int32_t nTime;          // seconds a picture stays; a stored 0 is shown as 1
    int32_t bRepeat;        // start again after the last picture, else back to the title
    int32_t nReserved;      // kept as stored
    int32_t bEffect;        // a transition chosen at random, else the plain one
    int32_t bResizeBig;     // written by command files, not read by the show
    int32_t bTiling;        // the picture repeated over the whole screen
    int32_t bRandom;        // the order shuffled once per run
    LOGFONTW lfFont;        // the frames' texts
    COLORREF clrBack;
    COLORREF clrFont;
    int32_t bText;          // the frame's memo over its picture
    int32_t bBgm;           // the album's background music
    int32_t bHideCtrlPanel; // no panel and no cursor: the show runs by itself
    int32_t bResizeSmall;   // small pictures and movies enlarged to the screen
    int32_t bVoice;         // each frame's own sound
};

constexpr size_t SLIDESHOW_SETTINGS_BYTES = 148;
// The older stored forms, told apart by their length.
constexpr size_t SLIDESHOW_DATA1_OLD_BYTES = 2748;
constexpr size_t SLIDESHOW_DATA0_BYTES = 2736;

// The record as the bytes of its stored block and back.
void SlideShowSettingsToBytes(uint8_t *out, const SLIDESHOW_SETTINGS &s);
void SlideShowSettingsFromBytes(SLIDESHOW_SETTINGS &s, const uint8_t *in);
// The older forms: the 2748-byte "Data1" and the 2736-byte "Data0".
void SlideShowSettingsFromOldData1(SLIDESHOW_SETTINGS &s, const uint8_t *in);
void SlideShowSettingsFromData0(SLIDESHOW_SETTINGS &s, const uint8_t *in);
// The settings of a profile that has none.
void DefaultSlideShowSettings(SLIDESHOW_SETTINGS &s);

// Reads the record from the profile: the 148-byte "Data1", else the 2748-byte "Data1", else the
// 2736-byte "Data0" (then removed), else the defaults; all but the first are written back as
// a 148-byte "Data1" unless bWriteBack is false. The record comes as stored (a time of 0
// stays 0).
void ReadSlideShowProfile(const wchar_t *pszProfile, SLIDESHOW_SETTINGS &s, bool bWriteBack = true);
// Writes the record as [SlideShow] "Data1".
BOOL WriteSlideShowProfile(const wchar_t *pszProfile, const SLIDESHOW_SETTINGS &s);
