// Deliveries built in code: folders with index files, DTD copies and PHOTO.XML in the
// encodings the editions use, a recorder in place of the import's message boxes, and readers
// of the history INI, "GXTemp" and "G_PHOTO.mdb".
#pragma once
#include <gtest/gtest.h>
#include "construction/delivery_in/delivery_import.h"
#include "construction/delivery_in/import_text.h"
#include "construction/records/fileutil_paths.h"
#include "platform/Brisova/brisova.h"
#include "shared/caldrix/delivery_import.h"
#include "shared/caldrix/records_util.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/scratch.h"
#include "shared/testing/utf16_files.h"
#include <functional>
#include <string>
#include <vector>

using namespace delivery_in;
using testing_util::ReadBytes;
using testing_util::ScratchDir;
using testing_util::Utf16Bytes;
using testing_util::WriteBytes;

inline std::wstring Tag(const std::wstring &tag, const std::wstring &value)
{
    return L"<" + tag + L">" + value + L"</" + tag + L">";
}

enum class Enc { Utf16, Sjis, Utf8 };

inline std::vector<uint8_t> Encode(const std::wstring &text, Enc enc)
{
    if (enc == Enc::Utf16) return Utf16Bytes(text);
    UINT cp = enc == Enc::Sjis ? 932 : CP_UTF8;
    int n = WideCharToMultiByte(cp, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::vector<uint8_t> b(static_cast<size_t>(n));
    WideCharToMultiByte(cp, 0, text.data(), int(text.size()), reinterpret_cast<char *>(b.data()), n, nullptr, nullptr);
    return b;
}

inline void WriteText(const std::wstring &path, const std::wstring &text, Enc enc = Enc::Utf16)
{
    ASSERT_TRUE(WriteBytes(path, Encode(text, enc))) << "cannot write fixture";
}

// The UTF-16 text of a file after its FF FE; "<no mark>" without one.
inline std::wstring ReadUtf16(const std::wstring &path) { return testing_util::ReadUtf16Text(path); }

inline bool FileExists(const std::wstring &path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The delivered entities against the plain text that photo and drawing information files hold;
// decoded in one pass, so "&amp;lt;" ends as the text "&lt;", never as "<".
struct PlainValueCase {
    const wchar_t *delivered, *stored;
};
inline constexpr PlainValueCase kPlainValues[] = {
    {L"掘削 &amp; 床付 &lt;No.3&gt;", L"掘削 & 床付 <No.3>"},
    {L"&quot;A&quot; &apos;B&apos;", L"\"A\" 'B'"},
    {L"&amp;lt;", L"&lt;"},
    {L"&amp;quot;&amp;gt;", L"&quot;&gt;"},
    {L"&amp;amp;", L"&amp;"},
    {L"A&B &x; &#38;", L"A&B &x; &#38;"},  // no entity of the five: kept as delivered
    {L"", L""},
};

// Every message the import shows, in order, while the recorder lives.
struct MessageRecorder {
    static std::vector<std::wstring> &Texts()
    {
        static std::vector<std::wstring> t;
        return t;
    }
    static void Sink(const wchar_t *text, unsigned) { Texts().push_back(text); }
    MessageRecorder()
    {
        Texts().clear();
        SetImportMessageSink(&Sink);
    }
    ~MessageRecorder() { SetImportMessageSink(nullptr); }
    size_t Count() const { return Texts().size(); }
    std::wstring Last() const { return Texts().empty() ? L"" : Texts().back(); }
};

inline ZEDIR_HISTORY_ENTRY HistoryEntry(const wchar_t *section, int n)
{
    ZEDIR_HISTORY_ENTRY e = {};
    int count = 0;
    KMGetKojiInfo(section, n, &e, &count);
    return e;
}

inline int HistoryCount(const wchar_t *section)
{
    int count = 0;
    KMGetKojiInfo(section, 0, nullptr, &count);
    return count;
}

// Fields 1 and 2 of every entry of a section, "a|b" each.
inline std::vector<std::wstring> HistoryPairs(const wchar_t *section)
{
    std::vector<std::wstring> out;
    for (int n = 1, c = HistoryCount(section); n <= c; ++n) {
        ZEDIR_HISTORY_ENTRY e = HistoryEntry(section, n);
        out.push_back(std::wstring(e.szField[0]) + L"|" + e.szField[1]);
    }
    return out;
}

inline std::wstring ListingText() { return ReadUtf16(TempFolder() + L"GXTemp"); }

// The empty photo database of the program folder, copied into the temporary folder.
inline bool PrepareTempPhotoDb()
{
    std::wstring target = TempFolder() + L"G_PHOTO.mdb";
    return CopyFileW((testing_util::ProgramDir() + L"\\G_PHOTO.mdb").c_str(), target.c_str(), FALSE) != 0;
}

// Text values of one column of a table, in row order.
inline std::vector<std::wstring> Column(const wchar_t *table, const wchar_t *column)
{
    std::vector<std::wstring> out;
    JETDAO::CDaoDatabase db;
    db.Open((TempFolder() + L"G_PHOTO.mdb").c_str(), FALSE, TRUE, L"");
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenSnapshot,
            (std::wstring(L"select *, [") + column + L"] is null as \"null?\" from " + table).c_str(), JETDAO::dbReadOnly);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        JETDAO::CDaoVariant v = rs.GetFieldValue(column), null = rs.GetFieldValue(L"null?");
        if (null.vt == VT_I4 && null.lVal) out.push_back(L"<null>");
        else if (v.vt == VT_BSTR) out.push_back(v.bstrVal);
        else if (v.vt == VT_I4) out.push_back(std::to_wstring(v.lVal));
        else if (v.vt == VT_I8) out.push_back(std::to_wstring(v.llVal));
        else out.push_back(L"<null>");
    }
    db.Close();
    return out;
}
