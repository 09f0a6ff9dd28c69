// A scratch bookshelf ready for the delivery output: construction information, two photos,
// the export wizard's stand-in answering from its INI file, and the sheet classifying a frame.
#pragma once
#include <gtest/gtest.h>
#include "photoinfo_fixture.h"
#include "sheet_driver.h"
#include "wizard_double_files.h"
#include "main/photoinfo/delivery_commands.h"
#include "main/photoinfo/delivery_folders.h"
#include "main/photoinfo/delivery_import.h"
#include "main/storage/abm_paths.h"
#include "main/photoinfo/photo_sheet.h"
#include "main/storage/album_profile_ops.h"
#include "shared/caldrix.h"
#include "shared/caldrix/zedir.h"
#include "platform/Brisova/brisova.h"
#include <initializer_list>

namespace photoinfotest {

inline std::wstring TempPath(const wchar_t *name) { return wizard_double::Temp(name); }

// The array size is deduced, so the copy is bounded by the field itself: a longer text is cut to N
// - 1 characters plus the terminator. A plain pointer does not match the parameter and will not
// compile.
template <size_t N> inline void Put(wchar_t (&f)[N], const wchar_t *t) { lstrcpynW(f, t, int(N)); }

// An ASSERT failing here only leaves this function. The caller carries on with the failure
// recorded, so a constructor that calls it still runs to its end.
inline void WriteConstructionInformation(int plan)
{
    ZEDIR_INF_SET s;
    // Fields not filled below stay empty strings instead of stack contents.
    memset(&s, 0, sizeof s);
    Put(s.inf.発注年度, L"2024");
    Put(s.inf.工事番号, L"K-2024-001");
    Put(s.inf.工事名称, L"北区堤防改修工事");
    Put(s.inf.工事箇所, L"東京都北区");
    Put(s.inf.工期開始日, L"2024-04-01");
    Put(s.inf.工期終了日, L"2025-03-31");
    Put(s.inf.発注者_大分類, L"国土交通省");
    Put(s.inf.発注者_中分類, L"関東地方整備局");
    Put(s.inf.発注者コード, L"22010000");
    Put(s.inf.請負者名, L"北建設株式会社");
    Put(s.inf.請負者コード, L"0012345");
    Put(s.infEx.住所, L"東京都北区");
    ASSERT_TRUE(KXZedirInfSet(plan, g.bks.szDataDir, s));
}

// The text of a delivered XML file, Shift_JIS or UTF-8 by its declaration.
inline std::wstring XmlText(const std::wstring &path)
{
    // A UTF-16 byte order mark is tested first, because the search for an encoding name works on
    // single bytes. Of the names, only "shift_jis" and "Shift_JIS" select code page 932;
    // everything else is read as UTF-8.
    std::vector<uint8_t> b = testing_util::ReadBytes(path);
    if (b.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE) return testing_util::ReadUtf16Text(path);
    std::string s(b.begin(), b.end());
    UINT cp = s.find("shift_jis") != std::string::npos || s.find("Shift_JIS") != std::string::npos ? 932 : CP_UTF8;
    // The length is passed explicitly, so n counts the characters without a terminator and the
    // string gets exactly that size. An empty file gives n = 0 and an empty text.
    int n = MultiByteToWideChar(cp, 0, s.data(), int(s.size()), nullptr, 0);
    std::wstring w(size_t(n), 0);
    MultiByteToWideChar(cp, 0, s.data(), int(s.size()), w.data(), n);
    return w;
}

// The name goes between single quotes into an SQL statement as it stands, so it must not contain
// an apostrophe. The tests give the root the parent 0.
struct HierarchyRow {
    int id, parent;
    const wchar_t *name;
};

// The bookshelf's construction hierarchy, which the building-repair fill reads.
inline void WriteHierarchyDatabase(std::initializer_list<HierarchyRow> rows = {})
{
    const std::wstring mdb = std::wstring(g.bks.szDataDir) + L"\\ZEVEZEDARAZ.MDB";
    // A database left from an earlier call is removed first, so that the table is created in a new
    // file.
    DeleteFileW(mdb.c_str());
    JETDAO::CDaoDatabase db;
    db.Create(mdb.c_str());
    db.Execute(L"CREATE TABLE ZEVEZEDARAZ (項目ＩＤ INTEGER, 子ＩＤ INTEGER, 弟ＩＤ INTEGER, 親ＩＤ INTEGER, 名称 VARCHAR(255))");
    // Only the parent column links the rows; the child and sibling columns are written as 0 for
    // every row.
    for (const HierarchyRow &r : rows)
        db.Execute((L"INSERT INTO ZEVEZEDARAZ (項目ＩＤ, 子ＩＤ, 弟ＩＤ, 親ＩＤ, 名称) VALUES (" + std::to_wstring(r.id) + L", 0, 0, " +
                    std::to_wstring(r.parent) + L", '" + r.name + L"')")
                       .c_str());
    db.Close();
    ASSERT_TRUE(Exists(mdb));
}

struct DeliveryShelf : PhotoShelf {
    std::wstring out = root / L"out";
    explicit DeliveryShelf(int plan) : PhotoShelf(plan)
    {
        wcscpy(g.szInstallDir, testing_util::ProgramDir().c_str());
        wcscpy(g.szDataMngDir, root.path.c_str());
        // With no focused album and no album under the menu, the export starts from the whole
        // shelf.
        g.bks.nActive = 0;
        g.bks.nFocusAbm = -1;
        g.bks.nRClickAbm = -1;
        WriteConstructionInformation(plan);
        WritePicture(Folder(album) + L"\\P1.JPG");
        wcscpy(A().lpFrame[1].szFile, L"P1.JPG");
        A().lpFrame[1].nKind = 1;
        // Saved only after frame 1 has its file and kind, so the profile on disk names both
        // photos.
        SaveAlbumProfile(&A(), 0, 0, 1);
        CreateDirectoryW(out.c_str(), nullptr);
        // Reports of an earlier run would otherwise pass for this one's.
        DeleteFileW(TempPath(L"ERROR.txt").c_str());
        DeleteFileW(TempPath(L"信憑性チェック結果.CSV").c_str());
    }
    ~DeliveryShelf()
    {
        ReleaseXmlOutLocks();
        DeleteFileW(TempPath(L"quillout_double.ini").c_str());
    }
    void Answer(const wchar_t *key, const std::wstring &value)
    {
        WritePrivateProfileStringW(L"ANSWER", key, value.c_str(), TempPath(L"quillout_double.ini").c_str());
    }
    std::wstring Seen(const wchar_t *key)
    {
        wchar_t v[MAX_PATH] = {};
        GetPrivateProfileStringW(L"SEEN", key, L"", v, MAX_PATH, TempPath(L"quillout_double.ini").c_str());
        return v;
    }
    // Classifies frame k through the sheet.
    void Classify(int k, const std::wstring &title)
    {
        // The steps run in order: fill the first page, press OK, then expect no message box. The
        // driver has to exist before the sheet opens and until it closes, and it holds title by
        // reference. Only the title differs between calls, which is why both photos of a shelf end
        // up in one classification.
        SheetDriver d({[&](SheetDriver &, HWND sheet) {
                           HWND p0 = SheetPage(sheet, 0);
                           SetDlgItemTextW(p0, 32770, title.c_str());
                           SetDlgItemTextW(p0, 32771, L"工事");
                           SetDlgItemTextW(p0, 32772, L"施工状況写真");
                           SetDlgItemTextW(p0, 32773, L"河川土工");
                       },
                       PressOk, [](SheetDriver &d, HWND sheet) {
                           std::wstring box = d.AnswerBox(sheet);
                           EXPECT_EQ(box, L"") << "the sheet took the values";
                       }});
        EditFramePhotoInfo(nullptr, &A(), k);
    }
};

// What the import wizard leaves: the photo database filled from the delivery and the hand-off
// file; then the work folder as the command has the library write it.
struct Imported {
    std::wstring disk, work;
    int plan = 0, photos = 0;
    // Needs a delivery already written to DISK1. The plan is read from the delivery itself, and
    // photos is the count the second read returns. The lists live in the global import state and
    // are freed by the destructor, so pointers taken from ImportState() must not be used after
    // this object.
    Imported(DeliveryShelf &shelf, int option)
    {
        disk = shelf.out + L"\\DISK1";
        work = shelf.root / L"work";
        CreateDirectoryW(work.c_str(), nullptr);
        std::wstring dat = TempPath(L"G_INPUTXML.dat");
        // The profile functions keep a file in UTF-16 only if it already is, so the file is
        // created as such before the first key is written; otherwise Japanese paths would depend
        // on the system's code page.
        abmcmdtest::WriteUtf16Ini(dat);
        WritePrivateProfileStringW(L"XMLIN", L"importmode", L"1", dat.c_str());
        WritePrivateProfileStringW(L"XMLIN", L"folder", disk.c_str(), dat.c_str());
        wchar_t index[MAX_PATH] = {};
        plan = GetPlanFlag(disk.c_str(), index);
        EXPECT_TRUE(KXXmlRead(disk.c_str(), plan));
        photos = KXXmlRead2(disk.c_str(), work.c_str(), option, plan);
        IMPORT_STATE &s = ImportState();
        // Freed before the media list is fetched, as the assignment below would lose a list left
        // by an earlier import.
        FreeImportLists();
        s.nImportMedia = KXGetMediaList(&s.pImportMedia);
        s.nImportMediaNo = s.nImportMedia > 0 ? s.pImportMedia[0].nMediaNo : 0;
        s.nImportFrame = 0;
        s.bBrowse = 0;
    }
    ~Imported() { FreeImportLists(); }
};

// The information file of a frame.
inline std::wstring FrameInfo(int album, int frame)
{
    wchar_t p[MAX_PATH] = {};
    GetFrameXmlPath(&abmcmdtest::Shelf::Album(album), frame, p);
    return p;
}

} // namespace photoinfotest
