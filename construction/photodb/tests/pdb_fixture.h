// A bookshelf built in code for the photo-database fills: album folders with "MMalbum"
// written through the album profile writer, photo information files, small pictures, and an
// empty "G_PHOTO.mdb" made from the template's SQL text in the temporary folder.
#pragma once
#include <gtest/gtest.h>
#include "construction/photodb/pdb_internal.h"
#include "construction/photodb/tests/photoinf_fixture.h"
#include "shared/album_profile/album_profile.h"
#include "shared/testing/scratch.h"
#include "shared/caldrix/photodb.h"
#include <map>
#include <sstream>
#include <thread>
#include <atomic>

inline std::wstring Utf8ToWide(const std::string &s)
{
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0);
    std::wstring w(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), w.data(), n);
    return w;
}

// Runs the statements of SQL files on a new database: each ends with ";" at a line end, a
// trigger with its "END;" line.
inline void MakeDatabaseFromSql(const std::wstring &path, const std::vector<const wchar_t *> &sources)
{
    DeleteFileW(path.c_str());
    JETDAO::CDaoDatabase db;
    db.Create(path.c_str());
    for (const wchar_t *rel : sources) {
        std::string text = ReadBytes(SourcePath(rel));
        ASSERT_FALSE(text.empty()) << "no SQL text";
        std::istringstream in(text);
        std::string stmt;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("--", 0) == 0) continue;
            stmt += line + "\n";
            bool trigger = stmt.find("CREATE TRIGGER") != std::string::npos;
            if (!line.empty() && line.back() == ';' && (!trigger || line.rfind("END;", 0) == 0)) {
                db.Execute(Utf8ToWide(stmt).c_str());
                stmt.clear();
            }
        }
    }
    db.Close();
}

// The character lists beside the test program, as beside the library.
inline void CopyCharacterData()
{
    for (const wchar_t *name : {L"unicode_list.dat", L"NeedTransformation.dat"})
        CopyFileW(SourcePath((std::wstring(L"construction\\records\\data\\") + name).c_str()).c_str(),
                  (TestExeFolder() + name).c_str(), FALSE);
}

inline std::wstring TempDbPath()
{
    wchar_t t[MAX_PATH];
    GetTempPathW(MAX_PATH, t);
    return std::wstring(t) + L"G_PHOTO.mdb";
}

// Closes the database bridge's error boxes that a test provokes on purpose.
struct PdbErrorBoxCloser {
    std::atomic<bool> stop{false};
    std::atomic<int> closed{0};
    std::thread t;
    PdbErrorBoxCloser()
        : t([this] {
              while (!stop) {
                  if (HWND h = FindWindowW(L"#32770", L"データベース エラー")) {
                      PostMessageW(h, WM_COMMAND, IDOK, 0);
                      ++closed;
                  }
                  Sleep(20);
              }
          })
    {
    }
    ~PdbErrorBoxCloser()
    {
        stop = true;
        t.join();
    }
};

// A real photo that meets every delivery standard's picture rules (1,280 x 960 JPEG with
// Exif 2.2 and a GPS position, a few KB), made at build time with the common library's
// picture fixtures; `name` picks another of them.
inline std::string FixturePicture(const wchar_t *name = L"standard.jpg")
{
    wchar_t dir[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, dir);
    std::wstring path = std::wstring(dir) + L"\\corvell_pictures\\" + name;
    DWORD cb = 0;
    void *p = LoadFile(path.c_str(), &cb);
    std::string bytes(static_cast<const char *>(p), p ? cb : 0);
    FreePtr(&p);
    EXPECT_FALSE(bytes.empty()) << "missing fixture picture";
    return bytes;
}

struct PHOTO_SPEC {
    std::wstring file;        // as stored in the frame
    std::wstring infItems;    // items of the information file; empty: no information file
    std::wstring infName;     // information file name when it differs from file + ".xml"
};

// One row of a query, column name -> text ("<null>" for null).
using DbRow = std::map<std::wstring, std::wstring>;

inline std::vector<DbRow> Query(const std::wstring &sql, const JETDAO::CDaoParams &params = {})
{
    std::vector<DbRow> rows;
    JETDAO::CDaoDatabase db;
    db.Open(TempDbPath().c_str());
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenSnapshot, sql.c_str(), JETDAO::dbReadOnly, params);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        DbRow row;
        for (int i = 0;; ++i) {
            JETDAO::CDaoVariant v;
            try {
                v = rs.GetFieldValue(i);
            } catch (JETDAO::CDaoException *e) {
                e->Delete();
                break;
            }
            std::wstring text = v.vt == VT_NULL ? L"<null>" : v.vt == VT_BSTR ? std::wstring(v.bstrVal)
                                : v.vt == VT_I4 ? std::to_wstring(v.lVal) : L"?";
            row[std::to_wstring(i)] = text;
        }
        rows.push_back(row);
    }
    return rows;
}

// The values of one column of a query, in row order.
inline std::vector<std::wstring> Column(const std::wstring &sql, const JETDAO::CDaoParams &params = {})
{
    std::vector<std::wstring> out;
    for (const DbRow &r : Query(sql, params)) out.push_back(r.at(L"0"));
    return out;
}

struct PhotoDbTest : ::testing::Test {
    testing_util::ScratchDir shelf{L"pdbshelf"};

    void SetUp() override
    {
        CopyCharacterData();
        MakeDatabaseFromSql(TempDbPath(), {L"construction\\photodb\\template\\g_photo_schema.sql",
                                           L"construction\\photodb\\template\\g_photo_queries.sql"});
    }
    void TearDown() override { DeleteFileW(TempDbPath().c_str()); }

    // An album folder "<n>" with its pictures, information files and profile.
    std::wstring MakeAlbum(int n, const std::wstring &name, const std::vector<PHOTO_SPEC> &photos)
    {
        std::wstring dir = shelf / std::to_wstring(n);
        CreateDirectoryW(dir.c_str(), nullptr);
        ALBUMPROFILEHDRG9 hdr{};
        hdr.nNum = int32_t(photos.size());
        wcsncpy(hdr.szName, name.c_str(), 127);
        std::vector<ABM_PROFILE_FRAME> frames(photos.size());
        for (size_t i = 0; i < photos.size(); ++i) {
            const PHOTO_SPEC &p = photos[i];
            wcsncpy(frames[i].frame.szFile, p.file.c_str(), 259);
            bool absolute = p.file.size() > 1 && p.file[1] == L':';
            std::wstring picture = absolute ? p.file : dir + L"\\" + p.file;
            WriteBytes(picture, FixturePicture());
            if (!p.infItems.empty() || !p.infName.empty()) {
                std::wstring folder = picture.substr(0, picture.find_last_of(L'\\'));
                std::wstring base = picture.substr(folder.size() + 1);
                std::wstring inf = p.infName.empty() ? base.substr(0, base.find_last_of(L'.')) + L".XML" : p.infName;
                WriteInf(folder + L"\\" + inf, Doc(p.infItems));
            }
        }
        EXPECT_TRUE(WriteAbmProfileFile((dir + L"\\MMalbum").c_str(), shelf.path.c_str(), hdr, frames));
        return dir;
    }

    int Fill(const std::wstring &dir, int serial, int plan, int locked = 0, std::wstring *name = nullptr)
    {
        wchar_t item[260] = L"(unset)";
        int r = KMPhotomdb(dir.c_str(), serial, item, locked, 0, plan, L"[0003]東橋工事", nullptr);
        if (name) *name = item;
        return r;
    }
};

// Answers the message boxes of a test with OK and keeps their texts.
struct PdbMessageBoxes {
    std::atomic<bool> stop{false};
    std::vector<std::wstring> texts;
    std::thread t;
    PdbMessageBoxes()
        : t([this] {
              while (!stop) {
                  EnumWindows(
                      [](HWND h, LPARAM self) -> BOOL {
                          wchar_t cls[16] = {};
                          DWORD pid = 0;
                          GetWindowThreadProcessId(h, &pid);
                          if (pid != GetCurrentProcessId() || !IsWindowVisible(h) || !GetClassNameW(h, cls, 16) ||
                              wcscmp(cls, L"#32770") != 0)
                              return TRUE;
                          wchar_t text[512] = {};
                          for (HWND c = FindWindowExW(h, nullptr, L"Static", nullptr); c;
                               c = FindWindowExW(h, c, L"Static", nullptr))
                              if (GetWindowTextW(c, text, 512) && text[0]) break;
                          reinterpret_cast<PdbMessageBoxes *>(self)->texts.push_back(text);
                          PostMessageW(h, WM_COMMAND, IDOK, 0);
                          ShowWindow(h, SW_HIDE);
                          return TRUE;
                      },
                      LPARAM(this));
                  Sleep(20);
              }
          })
    {
    }
    std::vector<std::wstring> Stop()
    {
        stop = true;
        if (t.joinable()) t.join();
        return texts;
    }
    ~PdbMessageBoxes() { Stop(); }
};
