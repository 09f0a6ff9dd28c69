// The file and text layer under every reader and writer of the photo information files:
// whole-file loads, rewrites that write the whole new file beside the old one before it takes
// the old one's place, and the few text edits the writers share. The files are UTF-16 LE with FF FE; a file without the mark is still read
// (as the library's other XML readers do) and gets the mark when it is written back.
#pragma once
#include "construction/records/xml_text.h"
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>

constexpr wchar_t kPhotoInfRoot[] = L"写真情報";
constexpr wchar_t kPhotoInfRootEnd[] = L"</写真情報>";
constexpr wchar_t kDeclUnicode[] = L"<?xml version=\"1.0\" encoding=\"unicode\"?>";
constexpr wchar_t kDeclShiftJis[] = L"<?xml version=\"1.0\" encoding=\"shift_jis\"?>";

// An information file held open without sharing from its read until its rewrite starts.
struct PHOTOINF_FILE {
    HANDLE h = INVALID_HANDLE_VALUE;
    std::wstring path;
    std::wstring text;
    bool cutAtZero = false;  // the file goes on after a zero unit that ended `text`
};

// Opens an existing file (read/write when `write`), never creating it, and reads its text.
// False when it cannot be opened or read; the file is then closed again.
bool OpenPhotoInfFile(const wchar_t *pszPath, bool write, PHOTOINF_FILE &f);
// Closes the file and puts FF FE and `text` in its place, written whole beside it first: a
// failed write leaves the file as it was.
bool RewritePhotoInfFile(PHOTOINF_FILE &f, const std::wstring &text);
void ClosePhotoInfFile(PHOTOINF_FILE &f);
// Reads the text of a file without holding it.
bool LoadPhotoInfText(const wchar_t *pszPath, std::wstring &text);
// While a hold lives, LoadPhotoInfText on its thread keeps the last text read and gives it
// again for the same path instead of reading the file twice: a fill reads each photo's
// file for its items and again for its drawings, and changes no information file meanwhile.
class PhotoInfReadHold {
public:
    PhotoInfReadHold();
    ~PhotoInfReadHold();
    PhotoInfReadHold(const PhotoInfReadHold &) = delete;
    PhotoInfReadHold &operator=(const PhotoInfReadHold &) = delete;
};
// Under a hold, makes `text` (read elsewhere, such as on a reader thread) the kept text of
// the path, as if LoadPhotoInfText had just read it; without a hold nothing is kept.
void KeepPhotoInfText(const wchar_t *pszPath, std::wstring text);
// The record of an information file's text (what KXPhotoInfGet sets); false, with the record
// unchanged, for a text without the root element.
struct PHOTO_INF;
bool ParsePhotoInfText(const std::wstring &text, PHOTO_INF *pInf);
// Creates a file holding FF FE and `text`, written whole beside it first. `replace` takes the
// place of an existing file (unless it is held open or read-only); without it an existing file
// makes the call fail untouched.
bool CreatePhotoInfFile(const wchar_t *pszPath, const std::wstring &text, bool replace);
// A file-system search for the path, as the writers decide between create and edit.
bool PhotoInfFileExists(const wchar_t *pszPath);

std::wstring XmlItem(const wchar_t *pszTag, const wchar_t *pszValue);
bool HasXmlItem(const std::wstring &text, const wchar_t *pszTag);
bool HasRootElement(const std::wstring &text);
// A text the record setters may edit: no zero unit (the tag functions stop at one and would
// drop the rest of the file), and either nothing at all or a whole 写真情報 element, as the
// reader asks, whose tags and those of its drawing blocks 参考図情報 pair up.
bool IsEditablePhotoInfText(const std::wstring &text);
// Puts `items` in front of the first "</写真情報>" and keeps whatever follows it. A text with
// nothing in it gets a fresh root with `pszDecl`. False for a text that holds something but
// no root end tag: there is no sound place for the items, and the caller keeps the file.
bool InsertIntoRoot(std::wstring &text, const std::wstring &items, const wchar_t *pszDecl = kDeclUnicode);
// True for a name that stays inside the folder it is joined to (the shared confinement check:
// relative, no drive or stream colon, no "." or ".." component, no device name). Names read
// from information files and old databases come from imported data and must not reach other
// folders.
bool IsNameInsideFolder(const wchar_t *pszName);
// Copies at most nUnits - 1 characters and terminates.
void CopyInfText(const wchar_t *pszSrc, wchar_t *pszDst, size_t nUnits);

// The values of one element (GetXmlTagValues), freed when the list goes.
struct XmlTagValueList {
    std::vector<wchar_t *> slots;
    uint16_t count = 0;
    XmlTagValueList(const wchar_t *pszText, const wchar_t *pszTag, uint16_t capacity = 256);
    ~XmlTagValueList();
    XmlTagValueList(const XmlTagValueList &) = delete;
    XmlTagValueList &operator=(const XmlTagValueList &) = delete;
    const wchar_t *operator[](size_t i) const { return slots[i]; }
};

// Opens an existing file for reading and writing, lets `edit` change its text and writes the
// text back. 0, with the file as it was, when it cannot be opened, holds a zero unit (which
// the text functions would stop at) or `edit` refuses.
template <class Edit> int EditPhotoInfFile(const wchar_t *pszPath, Edit edit)
{
    PHOTOINF_FILE f;
    if (!OpenPhotoInfFile(pszPath, true, f)) return 0;
    std::wstring text = f.text;
    bool ok = !f.cutAtZero && edit(text) && RewritePhotoInfFile(f, text);
    ClosePhotoInfFile(f);
    return ok ? 1 : 0;
}

// The same for the photo information record itself: a text the reader would refuse is not
// edited either.
template <class Edit> int EditPhotoInfRecord(const wchar_t *pszPath, Edit edit)
{
    return EditPhotoInfFile(pszPath, [&](std::wstring &text) { return IsEditablePhotoInfText(text) && edit(text); });
}
