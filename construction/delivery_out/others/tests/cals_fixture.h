// A support-tool database "CALS.mdb" made in code for the tests: our schema from the SQL text
// of the repository, rows added by column name. The end-to-end delivery tests use it too.
#pragma once
#include "platform/Brisova/brisova.h"
#include <windows.h>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace cals_fixture {

inline std::wstring CalsWinPath(const char *unixPath)
{
    std::wstring s = L"Z:";
    for (const char *p = unixPath; *p; ++p) s += (*p == '/') ? L'\\' : wchar_t(*p);
    return s;
}

inline std::wstring CalsUtf8ToWide(const std::string &s)
{
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0);
    std::wstring w(size_t(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), w.data(), n);
    return w;
}

// The schema text of the repository ("construction/delivery_out/others/cals_schema.sql").
inline std::string CalsSchemaText()
{
    std::wstring path = CalsWinPath(ORV_SOURCE_DIR) + L"\\construction\\delivery_out\\others\\cals_schema.sql";
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return {};
    std::string text(size_t(GetFileSize(h, nullptr)), '\0');
    DWORD got = 0;
    if (!text.empty()) ReadFile(h, text.data(), DWORD(text.size()), &got, nullptr);
    CloseHandle(h);
    text.resize(got);
    return text;
}

using CalsValues = std::vector<std::pair<const wchar_t *, JETDAO::CDaoParam>>;

// One open support-tool database. Make() replaces the file with an empty database of every table.
struct CalsDatabase {
    std::wstring path;
    JETDAO::CDaoDatabase db;

    explicit CalsDatabase(std::wstring p) : path(std::move(p)) {}
    ~CalsDatabase() { db.Close(); }

    // False when the schema text cannot be found.
    bool Make()
    {
        db.Close();
        DeleteFileW(path.c_str());
        const std::string text = CalsSchemaText();
        if (text.empty()) return false;
        db.Create(path.c_str());
        std::istringstream in(text);
        std::string stmt;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind("--", 0) == 0) continue;
            stmt += line + "\n";
            if (!line.empty() && line.back() == ';') {
                db.Execute(CalsUtf8ToWide(stmt).c_str());
                stmt.clear();
            }
        }
        return true;
    }

    void Add(const wchar_t *table, const CalsValues &values)
    {
        if (!db.IsOpen()) db.Open(path.c_str());
        std::wstring cols, marks;
        JETDAO::CDaoParams params;
        for (const auto &[name, value] : values) {
            if (!cols.empty()) { cols += L", "; marks += L", "; }
            cols += L"\"" + std::wstring(name) + L"\"";
            marks += L"?";
            params.push_back(value);
        }
        db.Execute((L"INSERT INTO \"" + std::wstring(table) + L"\" (" + cols + L") VALUES (" + marks + L")").c_str(),
                   JETDAO::dbFailOnError, params);
    }

    // A kind registered in table XML ("10" DRAWINGS ... "90" OTHRS).
    void Register(const wchar_t *resultType, const wchar_t *outPutFile = L"1", const wchar_t *xml = L"")
    {
        Add(L"XML", {{L"ResultType", resultType}, {L"OutPutFile", outPutFile}, {L"XML", xml}});
    }

    void Close() { db.Close(); }
};

} // namespace cals_fixture
