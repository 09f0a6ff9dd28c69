// The system's own texts in the delivery check reports.
#pragma once

inline constexpr wchar_t kReportProductName[] = L"Tavrelon　Seldarin";
inline constexpr wchar_t kReportVersionText[] = L"Ver18.0.0";
// The part of the version text after "Ver" up to its first full stop.
inline constexpr wchar_t kReportMajorVersion[] = L"18";
inline constexpr wchar_t kReportMakerName[] = L"Istrelco株式会社";
inline constexpr wchar_t kReportMakerContact[] = L"〒100-0005 東京都千代田区丸の内1-1-1 Istrelco株式会社 サポートセンター TEL 03-0000-0000";
inline constexpr wchar_t kReportMakerTag[] = L"Tavrelon Seldarin18 Istrelco株式会社";

// The library's string 208: the finding of a photo found edited.
inline constexpr unsigned kEditedPhotoStringId = 208;
inline constexpr wchar_t kEditedPhotoText[] = L"編集・加工されています。";
inline constexpr wchar_t kUneditedPhotoText[] = L"未編集";
