// The system's own texts in the delivery check reports. The product, version and maker texts
// are the delivered documents' own (construction/delivery_out/editions/delivery_texts.h).
#pragma once

// The library's string 208: the finding of a photo found edited.
inline constexpr unsigned kEditedPhotoStringId = 208;
inline constexpr wchar_t kEditedPhotoText[] = L"編集・加工されています。";
inline constexpr wchar_t kUneditedPhotoText[] = L"未編集";

// The head lines of a report whose checks could not read a master: its values are reported as
// findings (a value no master confirms is not taken as valid), and these lines say why, once.
inline constexpr wchar_t kCodeMasterUnreadableLine[] =
    L"＊＊＊＊＊  コード表「Code.mdb」を読み込めません。コードはコード表で確認できないため、すべてエラーとして報告しています。\r\n";
inline constexpr wchar_t kCharListUnreadableLine[] =
    L"＊＊＊＊＊  使用可能文字一覧「unicode_list.dat」を読み込めません。禁則文字を確認できないため、文字の確認はすべてエラーとして報告しています。\r\n";
