// A building-repair folder tree in a scratch folder, message pumping and box answering.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "platform/Brisova/brisova.h"
#include "shared/testing/scratch.h"
#include "VC_MODULE/Tremmel/tests/wizard_probe.h"
#include "shared/testing/pump.h"

namespace quillin_test {

using wizard_probe::Boxes;

inline void Pump(int ms) { testing_util::PumpFor(ms); }

inline void MakeFile(const std::wstring &path)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n = 0;
    WriteFile(h, "x", 1, &n, nullptr);
    CloseHandle(h);
}

// root \ 建築 (1 photo) \ 着工前 (2) \ 外壁 (1) \ 下地 \ 仕上 (3 photos below 外壁)
//                       \ 完成 (0) \ 屋根 (2)
//        \ 空 (no photos)
inline void MakeRepairTree(const std::wstring &root)
{
    const std::wstring a = root + L"\\建築", b = a + L"\\着工前", c = b + L"\\外壁", d = c + L"\\下地", e = d + L"\\仕上";
    const std::wstring b2 = a + L"\\完成", c2 = b2 + L"\\屋根", empty = root + L"\\空";
    for (const std::wstring &f : {a, b, c, d, e, b2, c2, empty}) CreateDirectoryW(f.c_str(), nullptr);
    MakeFile(a + L"\\A1.JPG");
    MakeFile(b + L"\\B1.jpg");
    MakeFile(b + L"\\B2.jpeg");
    MakeFile(b + L"\\memo.txt");
    MakeFile(c + L"\\C1.JPE");
    MakeFile(d + L"\\D1.jpg");
    MakeFile(e + L"\\E1.jpg");
    MakeFile(e + L"\\E2.jpg");
    MakeFile(c2 + L"\\R1.jpg");
    MakeFile(c2 + L"\\R2.jpg");
}

// A standard delivery as after KXXmlRead: "納品\PHOTO\PHOTO02.DTD" under `data`, the listing
// GXTemp and four photos with their classification in G_PHOTO.mdb of `temp` (copied from the
// program folder's template). The delivery folder; empty when the database could not be made.
inline std::wstring MakeReadDelivery(const std::wstring &data, const std::wstring &temp, const std::wstring &programDir,
                                     const std::wstring &standard)
{
    const std::wstring del = data + L"\\納品", photo = del + L"\\PHOTO";
    CreateDirectoryW(del.c_str(), nullptr);
    CreateDirectoryW(photo.c_str(), nullptr);
    MakeFile(photo + L"\\PHOTO02.DTD");
    testing_util::WriteBytes(temp + L"GXTemp", testing_util::Utf16Bytes(L"準拠する要領 " + standard + L"\r\n  工事名称   " +
                                                                        std::wstring(50, L'橋') + L"\r\n  工事番号   K-1\r\n"));
    const std::wstring mdb = temp + L"G_PHOTO.mdb";
    if (!CopyFileW((programDir + L"G_PHOTO.mdb").c_str(), mdb.c_str(), FALSE)) return L"";
    SetFileAttributesW(mdb.c_str(), FILE_ATTRIBUTE_NORMAL);
    try {
        JETDAO::CDaoDatabase db;
        db.Open(mdb.c_str());
        const wchar_t *rows[][6] = {{L"0000001", L"土木", L"施工状況", L"O'Neil工", L"種A", L"細1"},
                                    {L"0000002", L"土木", L"施工状況", L"O'Neil工", L"種A", L"細2"},
                                    {L"0000003", L"土木", L"", L"X", L"", L""},
                                    {L"0000004", L"土木", L"完成", L"", L"", L""}};
        for (auto &r : rows) {
            db.Execute(L"insert into 写真ファイル情報 (シリアル番号, 写真ファイル名, 写真ファイル日本語名) values (?, ?, ?)",
                       JETDAO::dbFailOnError, {r[0], std::wstring(L"P") + r[0] + L".JPG", L"写真"});
            db.Execute(L"insert into 撮影工種区分 (シリアル番号, [写真-大分類], 写真区分, 工種, 種別, 細別) values (?, ?, ?, ?, ?, ?)",
                       JETDAO::dbFailOnError, {r[0], r[1], r[2], r[3], r[4], r[5]});
        }
        db.Close();
    } catch (JETDAO::CDaoException *e) {
        e->Delete();
        return L"";
    }
    return del;
}


} // namespace quillin_test
