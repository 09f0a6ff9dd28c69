// PHOTO_INF: the photo information of one photo, 12,058 bytes of UTF-16 fields. It passes
// between running deliverables (Caldrix, Lumetra, the main program) as a caller-zeroed
// buffer, so its layout is that of the original 32-bit program: fixed wchar_t arrays, each a
// zero-terminated text within its width, and three one-unit fields. wchar_t is 2 bytes on
// Windows, and every member is 2-byte aligned, so the struct has no padding.
//
// Field names are the element names of the photo information file; the "-" of 写真-大分類
// cannot stand in an identifier and is written "_".
#pragma once
#include <cstddef>
#include <cstdint>

struct PHOTO_INF {
    wchar_t 写真ファイル名[81];
    wchar_t 写真ファイル日本語名[255];
    wchar_t メディア番号[9];
    wchar_t 写真整理フラグ;            // first character of the element, 0 when absent
    wchar_t 写真ファイル情報予備[546];  // reserve text; the photo-database writers use its tail for file path/time/size
    wchar_t 写真_大分類[255];
    wchar_t 写真区分[255];
    wchar_t 工種[255];
    wchar_t 種別[255];
    wchar_t 細別[255];
    wchar_t 写真タイトル[255];
    wchar_t 工種区分予備[255];
    wchar_t 参考図[81];
    wchar_t 参考図ファイル日本語名[255];
    wchar_t 参考図タイトル[255];
    wchar_t 付加情報予備[546];          // as 写真ファイル情報予備, for the drawing being written
    wchar_t 撮影箇所[255];
    wchar_t 撮影年月日[11];             // 8 digits: year, month, day
    wchar_t フィルム番号[9];
    wchar_t コマ番号[9];
    wchar_t 撮影情報予備[256];
    wchar_t 施工管理値[256];
    wchar_t 施工管理値予備[256];
    wchar_t 状況説明予備[256];
    wchar_t 請負者説明文[256];
    wchar_t 発注者説明文[256];
    wchar_t 写真情報予備[256];
    uint16_t 代表写真;                  // 0 not set, nonzero set; 32 = leave the element out
    wchar_t 工事番号[128];
    wchar_t シリアル番号[9];
    uint16_t 提出頻度写真;              // as 代表写真
};

static_assert(sizeof(wchar_t) == 2, "PHOTO_INF needs 2-byte wchar_t");
static_assert(sizeof(PHOTO_INF) == 12058, "PHOTO_INF is 12,058 bytes");
static_assert(offsetof(PHOTO_INF, 写真ファイル日本語名) == 162);
static_assert(offsetof(PHOTO_INF, メディア番号) == 672);
static_assert(offsetof(PHOTO_INF, 写真整理フラグ) == 690);
static_assert(offsetof(PHOTO_INF, 写真ファイル情報予備) == 692);
static_assert(offsetof(PHOTO_INF, 写真_大分類) == 1784);
static_assert(offsetof(PHOTO_INF, 写真区分) == 2294);
static_assert(offsetof(PHOTO_INF, 工種) == 2804);
static_assert(offsetof(PHOTO_INF, 種別) == 3314);
static_assert(offsetof(PHOTO_INF, 細別) == 3824);
static_assert(offsetof(PHOTO_INF, 写真タイトル) == 4334);
static_assert(offsetof(PHOTO_INF, 工種区分予備) == 4844);
static_assert(offsetof(PHOTO_INF, 参考図) == 5354);
static_assert(offsetof(PHOTO_INF, 参考図ファイル日本語名) == 5516);
static_assert(offsetof(PHOTO_INF, 参考図タイトル) == 6026);
static_assert(offsetof(PHOTO_INF, 付加情報予備) == 6536);
static_assert(offsetof(PHOTO_INF, 撮影箇所) == 7628);
static_assert(offsetof(PHOTO_INF, 撮影年月日) == 8138);
static_assert(offsetof(PHOTO_INF, フィルム番号) == 8160);
static_assert(offsetof(PHOTO_INF, コマ番号) == 8178);
static_assert(offsetof(PHOTO_INF, 撮影情報予備) == 8196);
static_assert(offsetof(PHOTO_INF, 施工管理値) == 8708);
static_assert(offsetof(PHOTO_INF, 施工管理値予備) == 9220);
static_assert(offsetof(PHOTO_INF, 状況説明予備) == 9732);
static_assert(offsetof(PHOTO_INF, 請負者説明文) == 10244);
static_assert(offsetof(PHOTO_INF, 発注者説明文) == 10756);
static_assert(offsetof(PHOTO_INF, 写真情報予備) == 11268);
static_assert(offsetof(PHOTO_INF, 代表写真) == 11780);
static_assert(offsetof(PHOTO_INF, 工事番号) == 11782);
static_assert(offsetof(PHOTO_INF, シリアル番号) == 12038);
static_assert(offsetof(PHOTO_INF, 提出頻度写真) == 12056);
