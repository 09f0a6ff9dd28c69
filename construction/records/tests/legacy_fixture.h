// Registration files built from their byte layouts.
#pragma once
#include "shared/testing/message_boxes.h"
#include "fileutil_fixture.h"
#include "construction/records/legacy_formats.h"
#include <atomic>
#include <map>
#include <thread>

inline std::string Sjis(const std::wstring &s)
{
    int n = WideCharToMultiByte(932, 0, s.data(), int(s.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n), '\0');
    WideCharToMultiByte(932, 0, s.data(), int(s.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// One TECRIS record as stored: 11,740 bytes of blanks with the given fields, then CR LF.
inline std::string TecrisRecordBytes(const std::map<size_t, std::wstring> &fields)
{
    std::string rec(kTecrisRecordBytes - 1, ' ');
    for (auto &[offset, text] : fields) {
        std::string b = Sjis(text);
        rec.replace(offset, b.size(), b);
    }
    return rec + "\r\n";
}

// One CORINS line: fields 0 to `last` joined by commas, followed by a final comma.
inline std::string CorinsLineBytes(const std::map<int, std::wstring> &fields, int last = 65)
{
    std::wstring line;
    for (int k = 0; k <= last; ++k) {
        auto it = fields.find(k);
        if (it != fields.end()) line += it->second;
        line += L',';
    }
    return Sjis(line) + "\r\n";
}

inline std::string CorinsHeader() { return "CORINS,header,1\r\nfield,names\r\n"; }

// Answers the message boxes of this process with OK while it lives; Seen() counts them.
using MessageBoxCloser = testing_util::BoxAnswerer;
