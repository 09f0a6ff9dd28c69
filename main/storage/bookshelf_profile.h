// Sections and keys of "BKSPROF.DAT" that the bookshelf storage reads and writes itself.
#pragma once

inline constexpr wchar_t BKSPROF_FILE[] = L"BKSPROF.DAT";
inline constexpr wchar_t BKSPROF_COMMON[] = L"common";
inline constexpr wchar_t BKSPROF_BKSNAME[] = L"bksname";
inline constexpr wchar_t BKSPROF_DATADIR[] = L"DataDir";
inline constexpr wchar_t BKSPROF_BKSVAL[] = L"BksVal";
inline constexpr wchar_t BKSPROF_GUID[] = L"GUID";
inline constexpr wchar_t BKSPROF_SYNCFOLDER[] = L"syncFolder";
inline constexpr wchar_t BKSPROF_SYNCTYPE[] = L"syncType";
inline constexpr wchar_t BKSPROF_PHOTOXMLINFO[] = L"PhotoXmlInfo";
inline constexpr wchar_t BKSPROF_NEXTUNROCK[] = L"NextUnRock";
inline constexpr wchar_t BKSPROF_YOKOTITLE[] = L"YokoTitle";
inline constexpr wchar_t BKSPROF_ABMBKFONT[] = L"AbmBkFont";
inline constexpr wchar_t BKSPROF_ABMTXTFONT[] = L"AbmTxtFont";
inline constexpr wchar_t BKSPROF_VURUD[] = L"VURUD";
inline constexpr wchar_t BKSPROF_VERUP[] = L"VERUP";

// [common] PhotoXmlInfo when the profile has none: plan flag 76 uses fewer items.
inline const wchar_t *DefaultPhotoXmlInfo(int planFlag)
{
    return planFlag == 76 ? L"0111111111110000000000" : L"0111111111111111111111";
}
