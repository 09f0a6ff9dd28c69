// The system's own texts in the delivery check reports. The product, version and maker texts
// are the delivered documents' own (construction/delivery_out/editions/delivery_texts.h).
#pragma once

// The library's string 208: the finding of a photo found edited.
inline constexpr unsigned kEditedPhotoStringId = 208;
inline constexpr wchar_t kEditedPhotoText[] = L"編集・加工されています。";
inline constexpr wchar_t kUneditedPhotoText[] = L"未編集";
