// Fixture databases of the records tests, made through the bridge from SQL text.
#pragma once
#include <gtest/gtest.h>
#include "platform/Brisova/brisova.h"
#include "fileutil_fixture.h"
#include <fstream>
#include <sstream>

// Runs every statement (split at ";" line ends) of the SQL text on a new database file.
inline void MakeDatabase(const std::wstring &path, const std::vector<std::string> &sqlTexts)
{
    DeleteFileW(path.c_str());
    JETDAO::CDaoDatabase db;
    try {
        db.Create(path.c_str());
    } catch (JETDAO::CDaoException *e) {
        ADD_FAILURE() << "cannot create fixture database: " << e->GetErrorText();
        e->Delete();
        return;
    }
    for (const std::string &sql : sqlTexts) {
        std::string stmt;
        std::istringstream in(sql);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("--", 0) == 0) continue;
            stmt += line + "\n";
            if (!line.empty() && line.back() == ';') {
                int n = MultiByteToWideChar(CP_UTF8, 0, stmt.data(), int(stmt.size()), nullptr, 0);
                std::wstring w(size_t(n), L'\0');
                MultiByteToWideChar(CP_UTF8, 0, stmt.data(), int(stmt.size()), w.data(), n);
                try {
                    db.Execute(w.c_str());
                } catch (JETDAO::CDaoException *e) {
                    ADD_FAILURE() << "fixture SQL refused: " << e->GetErrorText();
                    e->Delete();
                }
                stmt.clear();
            }
        }
    }
    db.Close();
}

inline std::string SqlText(const std::wstring &path)
{
    std::string s = ReadBytes(path);
    EXPECT_FALSE(s.empty()) << "no SQL text in " << testing::PrintToString(path);
    if (s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);
    return s;
}
inline std::string SourceText(const wchar_t *rel) { return SqlText(SourcePath(rel)); }

#ifdef ORV_ADDRESS_SQL
// The municipality rows the build made from the installed municipality data package.
inline std::string AddressText() { return SqlText(WinPath(ORV_ADDRESS_SQL)); }
#else
inline std::string AddressText() { return std::string(); }
#endif

// The shipped master databases, made from their SQL text into `folder`.
inline void MakeMasterDatabases(const std::wstring &folder)
{
    MakeDatabase(folder + L"\\Code.mdb", {SourceText(L"construction\\records\\masterdb\\code_schema.sql"),
                                          SourceText(L"construction\\records\\masterdb\\code_data.sql"),
                                          AddressText()});
    if (!JapaneseFileNamesWork()) return;
    MakeDatabase(folder + L"\\工種.mdb", {SourceText(L"construction\\records\\masterdb\\kousyu_schema.sql"),
                                          SourceText(L"construction\\records\\masterdb\\kousyu_data.sql")});
}
