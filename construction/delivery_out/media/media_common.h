// Helpers shared by the media exports: the photo database, file sizes, and the delivery
// documents read and written back in the encoding they were written in.
#pragma once
#include "platform/Brisova/brisova.h"
#include <cstdint>
#include <string>

namespace media_out {

// "G_PHOTO.mdb" in the temporary folder.
std::wstring PhotoDbPath();

// Byte size of a file; 0 when the path is empty or names no file.
uint64_t FileBytes(const std::wstring &path);

// Field values of the current row: text ("" for null), number (0 for null or text that is
// not a number), and a number of bytes from a SUM (truncated toward zero).
std::wstring FieldText(const JETDAO::CDaoRecordset &rs, const wchar_t *name);
long long FieldNumber(const JETDAO::CDaoRecordset &rs, const wchar_t *name);
uint64_t SumBytes(JETDAO::CDaoDatabase &db, const wchar_t *sql);

enum class DocEncoding { Utf16, ShiftJis, Utf8 };

// Reads a whole delivery document. With `known` the bytes are taken in that encoding;
// otherwise the encoding is recognised: a byte-order mark, else the declaration's
// encoding="UTF-8", else Shift_JIS. A byte-order mark never becomes part of the text.
bool ReadDeliveryDocument(const std::wstring &path, const DocEncoding *known, std::wstring &text,
                          DocEncoding &found);
// Writes the text back over the file in that encoding, cut at its end: UTF-16 with the mark
// FF FE, the others in code page 932 or UTF-8 without a mark, as the writers did. The file is
// replaced only once the whole text is written (not flushed: the output can be rerun); false
// leaves it as it was.
bool WriteDeliveryDocument(const std::wstring &path, const std::wstring &text, DocEncoding encoding);

// Replaces every occurrence of `from` by `to`; the number of replacements.
int ReplaceAllText(std::wstring &text, const std::wstring &from, const std::wstring &to);

// The name a file gets on a medium from a stored name: the part after the last separator,
// characters that no file name may hold replaced by "_". Empty when nothing usable is left
// (an empty name, "." or "..").
std::wstring MediumFileName(const std::wstring &stored);

} // namespace media_out
