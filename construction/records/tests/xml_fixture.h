// Scratch folders and file bytes for the tests of the XML helpers and "VURUD.XML".
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include "shared/testing/scratch.h"

namespace xmltest {

inline void WriteBytes(const std::wstring &path, const std::string &bytes) { testing_util::WriteString(path, bytes); }
inline std::string ReadBytes(const std::wstring &path) { return testing_util::ReadString(path); }
// UTF-16 LE bytes, with FF FE unless `bom` is false.
inline std::string Utf16Bytes(const std::wstring &text, bool bom = true) { return testing_util::Utf16String(text, bom); }
using testing_util::ScratchDir;

} // namespace xmltest
