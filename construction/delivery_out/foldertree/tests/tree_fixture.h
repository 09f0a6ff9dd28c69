// A delivery built in code for the folder-tree tests: source photos, memos and drawings in a
// scratch album, the program's empty "G_PHOTO.mdb" and a "ZEVEZEDARAZ.MDB" in the temporary
// folder, and an output folder whose tree is read back as a sorted list.
#pragma once
#include <gtest/gtest.h>
#include "shared/testing/message_boxes.h"
#include "platform/Brisova/brisova.h"
#include "shared/caldrix/delivery_tree.h"
#include "shared/testing/scratch.h"
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

inline std::wstring TreeWinPath(const char *unixPath)
{
    std::wstring s = L"Z:";
    for (const char *p = unixPath; *p; ++p) s += (*p == '/') ? L'\\' : wchar_t(*p);
    return s;
}

inline std::wstring TreeTempFile(const wchar_t *name)
{
    wchar_t t[MAX_PATH];
    GetTempPathW(MAX_PATH, t);
    return std::wstring(t) + name;
}

// Closes the database bridge's error box that a test provokes on purpose; Seen() counts them.
using TreeErrorBoxCloser = testing_util::BoxAnswerer;

struct TreeTest : ::testing::Test {
    testing_util::ScratchDir album{L"tree_album"};
    testing_util::ScratchDir out{L"tree_out"};
    std::unique_ptr<JETDAO::CDaoDatabase> db;

    void SetUp() override
    {
        std::wstring gphoto = TreeTempFile(L"G_PHOTO.mdb");
        DeleteFileW(gphoto.c_str());
        ASSERT_TRUE(CopyFileW((TreeWinPath(ORV_PROGRAM_DIR) + L"\\G_PHOTO.mdb").c_str(), gphoto.c_str(), FALSE));
        db = std::make_unique<JETDAO::CDaoDatabase>();
        db->Open(gphoto.c_str());
        DeleteFileW(TreeTempFile(L"ZEVEZEDARAZ.MDB").c_str());
    }
    void TearDown() override
    {
        db->Close();
        DeleteFileW(TreeTempFile(L"G_PHOTO.mdb").c_str());
        DeleteFileW(TreeTempFile(L"ZEVEZEDARAZ.MDB").c_str());
    }

    struct ITEM { int id, parent; const wchar_t *name; };
    void MakeHierarchy(const std::vector<ITEM> &items)
    {
        JETDAO::CDaoDatabase h;
        h.Create(TreeTempFile(L"ZEVEZEDARAZ.MDB").c_str());
        h.Execute(L"CREATE TABLE ZEVEZEDARAZ (項目ＩＤ INTEGER, 子ＩＤ INTEGER, 弟ＩＤ INTEGER, 親ＩＤ INTEGER, 名称 VARCHAR(255))");
        for (const ITEM &it : items)
            h.Execute(L"INSERT INTO ZEVEZEDARAZ (項目ＩＤ, 親ＩＤ, 名称) VALUES (?, ?, ?)", JETDAO::dbFailOnError,
                      {it.id, it.parent, it.name});
        h.Close();
    }

    // A source file in the album folder with the given bytes; its full path.
    std::wstring Source(const std::wstring &name, const std::string &bytes = "photo")
    {
        std::wstring path = album / name;
        testing_util::WriteString(path, bytes);
        return path;
    }

    // A photo row as the building-repair fills write it: serial "%07d", delivery name
    // "P" + serial + ".JPG", the source path in both path columns.
    void AddPhoto(int serial, const std::wstring &source, int mediaNo, const wchar_t *yobi = L"")
    {
        wchar_t s[16], name[32];
        swprintf(s, 16, L"%07d", serial);
        swprintf(name, 32, L"P%07d.JPG", serial);
        db->Execute(L"INSERT INTO 写真ファイル情報 (シリアル番号, 写真ファイル名, 写真ファイル日本語名, FILEPATH, メディア番号, "
                    L"写真ファイル情報予備) VALUES (?, ?, ?, ?, ?, ?)",
                    JETDAO::dbFailOnError, {s, name, source, source, mediaNo, yobi});
    }
    void AddClass(int serial, const wchar_t *major, const wchar_t *kind, const wchar_t *work)
    {
        wchar_t s[16];
        swprintf(s, 16, L"%07d", serial);
        db->Execute(L"INSERT INTO 撮影工種区分 (シリアル番号, \"写真-大分類\", 写真区分, 工種) VALUES (?, ?, ?, ?)",
                    JETDAO::dbFailOnError, {s, major, kind, work});
    }
    void AddDrawing(int serial, int id, const std::wstring &source)
    {
        wchar_t s[16];
        swprintf(s, 16, L"%07d", serial);
        db->Execute(L"INSERT INTO 付加情報 (シリアル番号, id, FILEPATH) VALUES (?, ?, ?)", JETDAO::dbFailOnError,
                    {s, id, source});
    }

    // Every file and folder under the output folder, relative, folders ending in "\", sorted.
    std::vector<std::wstring> Tree() const
    {
        std::vector<std::wstring> list;
        Walk(out.path, L"", list);
        std::sort(list.begin(), list.end());
        return list;
    }
    static void Walk(const std::wstring &dir, const std::wstring &rel, std::vector<std::wstring> &list)
    {
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) return;
        do {
            std::wstring n = fd.cFileName;
            if (n == L"." || n == L"..") continue;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                list.push_back(rel + n + L"\\");
                Walk(dir + L"\\" + n, rel + n + L"\\", list);
            } else {
                list.push_back(rel + n);
            }
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    std::string OutBytes(const std::wstring &rel) const { return testing_util::ReadString(out / rel); }
};
