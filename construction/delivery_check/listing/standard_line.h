// The applied-standard line of a listing: the edition's standard and the photo standard after it.
#pragma once
#include <string>

namespace standard_line {

inline constexpr wchar_t kPhotoH14[] = L"(平成１４年７月デジタル写真管理情報基準(案)準拠)";
inline constexpr wchar_t kPhotoH15[] = L"(平成１５年４月電子化写真データの作成要領(案)準拠)";
inline constexpr wchar_t kPhotoH17[] = L"(平成１７年４月電子化写真データの作成要領(案)準拠)";
inline constexpr wchar_t kPhotoH20[] = L"(平成２０年５月デジタル写真管理情報基準（案）準拠)";
inline constexpr wchar_t kPhotoH22[] = L"(平成２２年９月デジタル写真管理情報基準準拠)";
inline constexpr wchar_t kPhotoH23[] = L"(平成２３年３月電子化写真データの作成要領(案)準拠)";
inline constexpr wchar_t kPhotoNone[] = L"";
// The two that [OPTION] photoType chooses between for editions that leave the standard open.
inline constexpr wchar_t kPhotoH18[] = L"(平成１８年１月デジタル写真管理情報基準(案)準拠)";
inline constexpr wchar_t kPhotoH16OrH18[] = L"(平成１６年６月または平成１８年１月デジタル写真管理情報基準(案)準拠)";

// An edition of a listing before 2016: the standard its applied-standard line names, and the
// photo standard after it (null: the one photoType chooses).
struct ListingEdition {
    int planFlag;
    const wchar_t *standard;
    const wchar_t *photoStandard;
};

// The edition's photo standard, or (null) the one photoType chooses.
constexpr const wchar_t *ListingPhotoStandard(const wchar_t *editionPhotoStandard, int photoType)
{
    if (editionPhotoStandard) return editionPhotoStandard;
    return photoType == 4 ? kPhotoH18 : kPhotoH16OrH18;
}

// "準拠する要領" line of an edition before 2016, with its CR LF.
inline std::wstring AppliedStandardLine(const ListingEdition &edition, int photoType)
{
    return std::wstring(L"準拠する要領          ") + edition.standard +
           ListingPhotoStandard(edition.photoStandard, photoType) + L"\r\n";
}

}  // namespace standard_line
