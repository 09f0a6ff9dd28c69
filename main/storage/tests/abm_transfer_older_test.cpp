// Transfer files of the versions before "EXalbG5", built in code from their byte layouts: the
// first family (codes 1 to 10, 100, 101) and the second (102, 2005, 2006). What each layout
// carries comes in; what a version did not have yet keeps its default; damaged files restore
// nothing.
#include <gtest/gtest.h>
#include "shared/testing/removable_drive.h"
#include "platform/PROG/prog.h"
#include "main/storage/abm_password.h"
#include <thread>
#include <functional>
#include <atomic>

#include <map>
#include <string>
#include <vector>

#include "main/albumcommands/tests/abmcmd_test_util.h"
#include "main/storage/abm_export_older.h"
#include "main/storage/abm_file_scan.h"
#include "main/storage/abm_import.h"
#include "main/storage/tests/folder_snapshot.h"
#include "main/storage/tests/older_transfer_bytes.h"
#include "main/storage/tests/probe_file.h"
#include "main/storage/tests/progress_watcher.h"
#include "platform/Brisova/brisova.h"
#include "platform/Corvell/album_files.h"
#include "shared/album_profile/album_records.h"
#include "shared/le_bytes.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/real_input.h"
#include "shared/testing/trace_file.h"
#include "main/startup/app_log.h"

using namespace abmcmdtest;
using namespace oldabmtest;
using testing_util::FixChecksum;
using testing_util::Snapshot;

namespace {

std::string Utf16File(const wchar_t *w)
{
    const std::wstring t = std::wstring(L"\xFEFF") + w;
    return std::string(reinterpret_cast<const char *>(t.data()), t.size() * 2);
}

struct Frame {
    const wchar_t *file;                // empty: an empty frame
    std::string image = "\xFF\xD8 picture";
    std::string sound, memo, rtf, xml, draw;
    const char *drawExt = "";
    const wchar_t *soundExt = L"";
    std::string recordMemo;             // the oldest layout keeps the memo in the record
    std::vector<int> flags;             // frame flags, in the record's three words at 268
};

struct Header {
    int kind = 0;                       // the album-kind word
    int protect = 0;                    // the protection mark of the later versions
    std::vector<std::pair<const wchar_t *, int>> bookmarks;
    const wchar_t *titleFace = L"ＭＳ 明朝";
    std::string database;               // code 4: the album's old photo database
    int planFlag = 0;                   // the second family's header
    std::string password;               // the 1,024-byte block of a locked file, empty: not locked
    int emptyFrame = 0;                 // the flag that the writer wrote an empty frame
};

// Where each unit form keeps its fields, as the versions wrote them.
struct Form {
    uint32_t size, extAt, blockAt, rtfAt;
    uint32_t sizeAt[6];   // image, sound, memo, rtf, xml, drawing; 0 none
};
Form FormOf(int code)
{
    if (code == 1) return {448, 0, 12, 0, {4, 8, 0, 0, 0, 0}};
    if (code >= 2 && code <= 10) return {452, 0, 16, 0, {4, 8, 12, 0, 0, 0}};
    if (code >= 100 && code <= 102) return {464, 24, 28, 0, {4, 8, 12, 0, 16, 20}};
    return {512, 0, 16, 452, {4, 8, 12, 452, 0, 0}};   // 2005, 2006
}

std::string Magic(int code, bool locked)
{
    std::string m = locked ? "EXlka" : "EXalb";
    if (code <= 10) m += (code < 10 ? "0" : "") + std::to_string(code);
    else if (code == 100) m += "G2";
    else if (code == 101) m += "G3";
    else if (code == 102) m += "G4";
    else m += code == 2005 ? "Y5" : "Y6";
    return m;
}

// A whole file of layout `code`: header, units, the covers section, the database of a code 4
// file and the checksum.
std::string Build(int code, const std::vector<Frame> &frames, const Header &h = {})
{
    const uint32_t headerSize = code <= 2 ? 144 : code <= 7 ? 1024 : code == 102 ? 8192 : 4096;
    std::string b(headerSize, '\0');
    std::string full(8192, '\0');   // laid out at the offsets, then cut to the header's size
    memcpy(&full[0], Magic(code, !h.password.empty()).c_str(), 7);
    Put32(full, 8, uint32_t(frames.size()));
    PutText(full, 12, L"昔の工事アルバム");
    Put32(full, 140, 3);
    Put32(full, 400, 2);          // layout type
    Put32(full, 404, 4);          // page surface
    if (code == 102) {
        for (size_t k = 0; k < h.bookmarks.size(); ++k) {
            PutText(full, 416 + 132 * k, h.bookmarks[k].first);
            full[416 + 132 * k + 128] = char(h.bookmarks[k].second);
        }
        Put32(full, 4380, 90);                    // zoom
        Put32(full, 4380 + 20, uint32_t(h.kind));
        PutText(full, 4420 + 28, h.titleFace);
        Put32(full, 4920, uint32_t(h.planFlag));
    } else {
        for (size_t k = 0; k < h.bookmarks.size(); ++k) {
            PutText(full, 416 + 34 * k, h.bookmarks[k].first);
            full[416 + 34 * k + 30] = char(h.bookmarks[k].second);
            full[416 + 34 * k + 32] = char(k + 1);   // the style
        }
        Put32(full, 756, uint32_t(h.emptyFrame));
        Put32(full, 760, 90);                     // zoom
        Put32(full, 772, 1);                      // page order (a database follows, for code 4)
        Put32(full, 776, code == 4 ? uint32_t(h.database.size()) : 1);   // curl (its length)
        Put32(full, 780, uint32_t(h.kind));
        Put32(full, 792, uint32_t(h.protect));
        PutText(full, 800 + 28, h.titleFace);
        PutText(full, 948, L"著作権");
    }
    memcpy(&b[0], full.data(), std::min<size_t>(headerSize, full.size()));
    b += h.password;
    const Form form = FormOf(code);
    for (const Frame &f : frames) {
        std::string u(form.size, '\0');
        ABM_FRAME rec = {};
        wcscpy(rec.szFile, f.file);
        wcscpy(rec.szText, f.soundExt);
        const std::string *blocks[6] = {&f.image, &f.sound, &f.memo, &f.rtf, &f.xml, &f.draw};
        const std::string thumb = "TH";
        uint32_t len = form.size + uint32_t(thumb.size());
        std::string data;
        for (int k = 0; k < 6; ++k)
            if (form.sizeAt[k]) {
                Put32(u, form.sizeAt[k], uint32_t(blocks[k]->size()));
                len += uint32_t(blocks[k]->size());
                data += *blocks[k];
            }
        Put32(u, 0, len);
        if (form.extAt) memcpy(&u[form.extAt], f.drawExt, strlen(f.drawExt));
        Put32(u, form.blockAt, 436 + uint32_t(thumb.size()));
        uint8_t *record = reinterpret_cast<uint8_t *>(&u[form.blockAt + 4]);
        AbmOldFrameToBytes(record, rec);
        memcpy(record + 272, f.recordMemo.data(), f.recordMemo.size());
        for (int flag : f.flags) record[268 + flag / 8] |= uint8_t(1 << (flag % 8));
        b += u;
        if (f.file[0]) b += thumb + data;
    }
    b += ">>>bcrceparator<<<";
    b += std::string(12, '\0');   // no covers
    b += h.database;
    b += std::string(4, '\0');
    FixChecksum(&b);
    return b;
}

std::vector<Frame> PictureAndEmpty(int code)
{
    Frame p{L"P001.JPG"};
    p.sound = "RIFF";
    p.soundExt = L"mid";
    p.flags = {FRMFLAG_SOUND, FRMFLAG_MEMO, FRMFLAG_OPENS, 9};
    if (code == 1) p.recordMemo = Ansi(L"古い文章");
    else p.memo = Ansi(L"工事の文章");
    if (code >= 100 && code <= 102) {
        p.xml = Ansi(L"<写真情報><写真タイトル>護岸</写真タイトル></写真情報>");
        p.draw = "drawing";
        p.drawExt = "nsd";
    }
    if (code >= 2005) p.rtf = "{\\rtf1 memo}";
    return {p, Frame{L""}};
}

// The album the file came into, -1 when it was refused; a message it showed is a failure.
int ImportFile(Shelf &s, const std::string &bytes, bool refusal = false)
{
    const std::wstring path = s.root / L"old.abm";
    testing_util::WriteString(path, bytes);
    int target = -1;
    testing_util::BoxAnswerer boxes(IDOK);
    const int r = ImportAbmFile(nullptr, path.c_str(), &target) ? target : -1;
    const std::vector<std::wstring> said = boxes.Finish();
    if (!refusal) {
        EXPECT_TRUE(said.empty()) << (said.empty() ? L"" : said[0]);
    }
    return r;
}

} // namespace

// Every layout brings its picture and what its unit carries; the texts become UTF-16, the
// sound keeps the record's extension from the third version on.
TEST(AbmTransferOlder, EveryLayoutBringsWhatItsUnitsCarry)
{
    for (int code : {1, 2, 3, 7, 8, 10, 100, 101, 102, 2005, 2006}) {
        SCOPED_TRACE(code);
        Shelf s;
        const int target = ImportFile(s, Build(code, PictureAndEmpty(code)));
        ASSERT_GE(target, 0);
        ABM_WND &a = Shelf::Album(target);
        EXPECT_STREQ(a.szName, L"昔の工事アルバム");
        EXPECT_EQ(a.nCover, 3);
        // The two oldest headers end before the page settings: a new album's defaults.
        EXPECT_EQ(a.AbmSfc, code <= 2 ? 3 : 4);
        EXPECT_EQ(a.nZoom, code <= 2 ? 125 : 90);
        const auto files = Snapshot(s.Folder(target));
        EXPECT_EQ(files.at(L"P001.JPG"), "\xFF\xD8 picture");
        EXPECT_EQ(files.count(code > 2 ? L"P001.mid" : L"P001.wav"), 1u);
        EXPECT_EQ(files.at(L"P001.txt"), Utf16File(code == 1 ? L"古い文章" : L"工事の文章"));
        const bool carriesInfo = code >= 100 && code <= 102;
        EXPECT_EQ(files.count(L"P001.XML"), carriesInfo ? 1u : 0u);
        EXPECT_EQ(files.count(L"P001.nsd"), carriesInfo ? 1u : 0u);
        if (code >= 2005) {
            EXPECT_EQ(files.at(L"P001.rtf"), "{\\rtf1 memo}");
        }
        ASSERT_EQ(LoadAlbumProfile(&a, 0, 1, 0), 1);
        ASSERT_EQ(a.nNum, 2);
        EXPECT_STREQ(a.lpFrame[0].szFile, L"P001.JPG");
        EXPECT_EQ(a.lpFrame[1].szFile[0], 0);
        // The record's flag words come in with the frame.
        for (int flag : {int(FRMFLAG_SOUND), int(FRMFLAG_MEMO), int(FRMFLAG_OPENS), 9}) EXPECT_TRUE(GetFrameFlag(&a.lpFrame[0], flag)) << flag;
        SaveAlbumProfile(&a, 1, 0, 0);
    }
}

// A unit length that makes the thumbnail longer than the picture is taken from the record
// length of the unit's profile block, also when the unit names a drawing extension but carries
// no drawing; one that carries a drawing cannot be placed, and the file is refused.
TEST(AbmTransferOlder, ATooLongUnitIsPlacedByItsRecordLengthUnlessItCarriesADrawing)
{
    for (bool drawing : {false, true}) {
        SCOPED_TRACE(drawing ? "with a drawing" : "an extension without a drawing");
        Shelf s;
        Frame p{L"P001.JPG"};
        p.drawExt = "nsd";
        if (drawing) p.draw = "drawing";
        std::string b = Build(102, {p, Frame{L""}});
        const size_t unit = 8192;
        Put32(b, unit, le::U32(reinterpret_cast<const uint8_t *>(&b[unit])) + 64);
        FixChecksum(&b);
        const auto before = Snapshot(s.data);
        const int target = ImportFile(s, b, drawing);
        if (drawing) {
            EXPECT_LT(target, 0);
            EXPECT_EQ(Snapshot(s.data), before);
            continue;
        }
        ASSERT_GE(target, 0);
        const auto files = Snapshot(s.Folder(target));
        EXPECT_EQ(files.at(L"P001.JPG"), "\xFF\xD8 picture");
        EXPECT_EQ(files.count(L"P001.nsd"), 0u);
    }
}

// A drawing kept in a frame's sound: the oldest layouts mark it by an extension that begins
// with "nsd" or "mpp", the later ones by those extensions alone; one that would name anything
// but a file beside the picture stays a sound.
TEST(AbmTransferOlder, ASoundMarkedAsADrawingGoesBesideThePicture)
{
    const struct {
        int code;
        const wchar_t *ext, *file;
    } cases[] = {
        {3, L"nsd", L"P001.nsd"},     {3, L"NSD2", L"P001.NSD2"},  {8, L"mpp1", L"P001.mpp1"},
        {100, L"mppx", L"P001.mppx"}, {3, L"nsd.", L"P001.wav"},   {3, L"ns", L"P001.wav"},
        {2005, L"nsd", L"P001.nsd"},  {2005, L"nsd2", L"P001.wav"}, {102, L"mpp9", L"P001.wav"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.ext);
        std::vector<Frame> frames = PictureAndEmpty(c.code);
        frames[0].soundExt = c.ext;
        frames[0].drawExt = "";
        frames[0].draw.clear();
        Shelf s;
        const int target = ImportFile(s, Build(c.code, frames));
        ASSERT_GE(target, 0);
        const auto files = Snapshot(s.Folder(target));
        EXPECT_EQ(files.count(c.file), 1u);
        if (files.count(c.file)) {
            EXPECT_EQ(files.at(c.file), "RIFF");
        }
    }
}

// Settings a version did not have yet keep their defaults: bookmarks from the third version,
// fonts from the fourth, the album kind from the eighth (where a protection mark makes it 1).
TEST(AbmTransferOlder, SettingsComeOnlyFromTheVersionsThatHadThem)
{
    LOGFONTW defTitle = {};
    GetDefAbmBkTitleFont(&defTitle);
    struct Case {
        int code;
        Header h;
        int kind;
        std::vector<std::wstring> bookmarks;
        bool ownFont;
    } cases[] = {
        {2, {5, 0, {{L"着手", 0}}}, 0, {}, false},
        {3, {5, 0, {{L"着手", 0}, {L"同じ枠", 0}, {L"完成", 1}}}, 0, {L"着手", L"完成"}, false},
        {4, {0, 0, {}, L""}, 0, {}, false},   // an empty face name: the default font
        {4, {0, 0, {}}, 0, {}, true},
        {7, {5, 0, {}}, 0, {}, true},
        {8, {5, 0, {}}, 5, {}, true},
        {8, {0, 1, {}}, 1, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        Shelf s;
        const int target = ImportFile(s, Build(c.code, PictureAndEmpty(c.code), c.h));
        ASSERT_GE(target, 0);
        ABM_WND &a = Shelf::Album(target);
        EXPECT_EQ(a.nAbmKind, c.kind);
        EXPECT_EQ(a.HideCurl, c.code >= 8 ? 1 : 0);
        EXPECT_EQ(a.PgngOrdr, c.code >= 8 ? 1 : 0);
        std::vector<std::wstring> marks;
        for (const ABM_BOOKMARK &b : a.bookmark)
            if (b.szText[0]) marks.push_back(b.szText);
        EXPECT_EQ(marks, c.bookmarks);
        EXPECT_STREQ(a.AbmBkTtlF.lfFaceName, c.ownFont ? L"ＭＳ 明朝" : defTitle.lfFaceName);
    }
    // A bookshelf of plan flag 4 keeps no bookmarks of the first family.
    Shelf s;
    g.bks.nPlanFlag = 4;
    const int target = ImportFile(s, Build(3, PictureAndEmpty(3), {0, 0, {{L"着手", 0}}}));
    ASSERT_GE(target, 0);
    EXPECT_EQ(Shelf::Album(target).bookmark[0].szText[0], 0);
    g.bks.nPlanFlag = 0;
}

// The versions between the two families keep their ten bookmarks as they stand: an entry
// without a text, or on a frame named before, comes too. They are taken when one has a text,
// or when the file says that it holds an empty frame.
TEST(AbmTransferOlder, TheLaterVersionsBookmarksComeAsTheyStand)
{
    using Marks = std::vector<std::pair<std::wstring, int>>;
    struct Case {
        std::vector<std::pair<const wchar_t *, int>> bookmarks;
        int emptyFrame;
        Marks taken;   // the album's first entries
    } cases[] = {
        {{{L"着手", 0}, {L"", 1}, {L"同じ枠", 0}}, 0, {{L"着手", 0}, {L"", 1}, {L"同じ枠", 0}}},
        {{{L"", 1}, {L"", 1}}, 1, {{L"", 1}, {L"", 1}, {L"", 0}}},
        {{{L"", 1}, {L"", 1}}, 0, {{L"", 0}, {L"", 0}, {L"", 0}}},
    };
    for (int code : {2005, 2006})
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << code << " flag " << c.emptyFrame);
            Header h;
            h.bookmarks = c.bookmarks;
            h.emptyFrame = c.emptyFrame;
            Shelf s;
            const int target = ImportFile(s, Build(code, PictureAndEmpty(code), h));
            ASSERT_GE(target, 0);
            const ABM_WND &a = Shelf::Album(target);
            Marks marks;
            for (size_t k = 0; k < c.taken.size(); ++k) marks.emplace_back(a.bookmark[k].szText, a.bookmark[k].nFrame);
            EXPECT_EQ(marks, c.taken);
            if (c.taken[0].second || c.taken[0].first.size()) {
                EXPECT_EQ(a.bookmark[0].nStyle, 1);
                EXPECT_EQ(a.bookmark[1].nStyle, 2);
            }
        }
}

// The bytes of an old album database "PHOT.MDB" whose photo table holds the rows the insert
// statement gives.
std::string OldPhotoDatabase(const std::wstring &folder, const wchar_t *insert)
{
    const std::wstring mdb = folder + L"\\PHOT.MDB";
    {
        JETDAO::CDaoDatabase d;
        d.Create(mdb.c_str());
        // The photo table of the old album database, every column of it.
        const wchar_t *columns[] = {
            L"写真ファイル名", L"写真整理フラグ", L"写真‐大分類", L"写真区分", L"工種", L"種別", L"細別", L"写真タイトル",
            L"工種区分予備１", L"工種区分予備２", L"工種区分予備３", L"参考図１", L"参考図２", L"参考図３", L"撮影箇所",
            L"付加情報予備", L"撮影年月日", L"フィルム番号", L"コマ番号", L"撮影情報予備", L"施工管理値", L"施工管理値予備",
            L"状況説明予備", L"請負者説明文", L"発注者説明文", L"写真情報予備１", L"写真情報予備２", L"写真情報予備３"};
        std::wstring sql = L"create table 写真情報 (";
        for (const wchar_t *c : columns) sql += std::wstring(c) + L" text, ";
        d.Execute((sql + L"アルバムID integer)").c_str());
        d.Execute(L"create table アルバム情報 (アルバムＩＤ integer, 写真‐大分類 text, 写真区分 text, 工種 text, 種別 text, 細別 text)");
        d.Execute(insert);
    }
    const std::string bytes = testing_util::ReadString(mdb);
    DeleteFileW(mdb.c_str());
    return bytes;
}

// A fourth-version file may carry the album's old photo database: the frames' photo
// information is made from it, and the database does not stay in the album.
TEST(AbmTransferOlder, TheCarriedDatabaseBecomesThePhotoInformation)
{
    Shelf s;
    Header h;
    h.database = OldPhotoDatabase(s.root.path, L"insert into 写真情報 (写真ファイル名, 写真タイトル, 写真区分, アルバムID) values "
                                          L"('P001.JPG', '床掘り', '施工状況写真', 1)");
    ASSERT_FALSE(h.database.empty());
    const std::vector<Frame> frames = PictureAndEmpty(4);
    const int target = ImportFile(s, Build(4, frames, h));
    ASSERT_GE(target, 0);
    const auto files = Snapshot(s.Folder(target));
    EXPECT_EQ(files.count(L"phot.mdb"), 0u);
    ASSERT_EQ(files.count(L"P001.XML"), 1u);
    std::string xml = files.at(L"P001.XML");
    std::wstring text(reinterpret_cast<const wchar_t *>(xml.data()), xml.size() / 2);
    EXPECT_NE(text.find(L"床掘り"), std::wstring::npos);
    // The same file without its database's bytes is damaged.
    std::string cut = Build(4, frames, h);
    cut.erase(cut.size() - 4 - 10, 10);
    FixChecksum(&cut);
    Shelf t;
    EXPECT_LT(ImportFile(t, cut, true), 0);
}

// A fourth-version file traces the handling of its photo database also when it carries none.
TEST(AbmTransferOlder, AFourthVersionFileTracesItsDatabaseAlsoWithoutOne)
{
    Shelf s;
    const std::wstring file = s.root / L"trace.txt";
    std::string text;
    {
        testing_util::ScopedTraceFile trace(file, ResetDebugTrace);
        ASSERT_GE(ImportFile(s, Build(4, PictureAndEmpty(4))), 0);
        text = trace.Text();
    }
    ResetDebugTrace();
    EXPECT_NE(text.find("ImportOldAlbumFromFile\tPHOT.MDB"), std::string::npos) << text;
    EXPECT_NE(text.find("ImportOldAlbumFromFile\tnMdbLen:0"), std::string::npos) << text;
    EXPECT_NE(text.find("ImportOldAlbumFromFile\tbMdb: FALSE"), std::string::npos) << text;
}

// A file carrying its photo database, imported into an empty album whose pictures live in a
// linked folder of the user's: no file of that folder is written over. A picture whose name,
// or whose information, memo or sound file's name, is taken there comes in under a free name,
// and the photo information and the drawing links name it so.
TEST(AbmTransferOlder, IntoALinkedFolderNothingOfTheUsersIsWrittenOver)
{
    Shelf s;
    const std::wstring outside = s.root / L"現場の写真";
    CreateDirectoryW(outside.c_str(), nullptr);
    const std::map<std::wstring, std::string> users = {
        {L"P001.JPG", "the user's own photo"}, {L"P001.XML", "the user's own information"}, {L"D001.TIF", "a drawing"}};
    for (const auto &[name, bytes] : users) testing_util::WriteString(outside + L"\\" + name, bytes);
    const int album = s.AddAlbum(L"リンクのアルバム", 2);
    ASSERT_GE(album, 0);
    wcscpy(Shelf::Album(album).szLinkDir, outside.c_str());
    Header h;
    h.database = OldPhotoDatabase(s.root.path, L"insert into 写真情報 (写真ファイル名, 写真タイトル, 参考図１, アルバムID) values "
                                          L"('P001.JPG', '床掘り', 'D001.JPG', 1)");
    std::vector<Frame> frames = PictureAndEmpty(4);
    frames[1] = Frame{L"D001.JPG", "\xFF\xD8 drawing"};
    const std::wstring path = s.root / L"old.abm";
    testing_util::WriteString(path, Build(4, frames, h));
    int target = album;
    {
        testing_util::BoxAnswerer boxes(IDOK);
        ASSERT_EQ(ImportAbmFile(nullptr, path.c_str(), &target), 1);
        EXPECT_TRUE(boxes.Finish().empty());
    }
    ASSERT_EQ(target, album);
    const auto files = Snapshot(outside);
    for (const auto &[name, bytes] : users) {
        ASSERT_EQ(files.count(name), 1u) << name;
        EXPECT_EQ(files.at(name), bytes) << name;
    }
    EXPECT_EQ(std::wstring(Shelf::Album(album).lpFrame[0].szFile), outside + L"\\P001(2).JPG");
    EXPECT_EQ(std::wstring(Shelf::Album(album).lpFrame[1].szFile), outside + L"\\D001(2).JPG");
    ASSERT_EQ(files.count(L"P001(2).JPG"), 1u);
    EXPECT_EQ(files.at(L"P001(2).JPG"), "\xFF\xD8 picture");
    EXPECT_EQ(files.at(L"D001(2).JPG"), "\xFF\xD8 drawing");
    auto text = [&files](const wchar_t *name) {
        const std::string &b = files.at(name);
        return std::wstring(reinterpret_cast<const wchar_t *>(b.data()), b.size() / 2);
    };
    ASSERT_EQ(files.count(L"P001(2).XML"), 1u);
    EXPECT_NE(text(L"P001(2).XML").find(L"床掘り"), std::wstring::npos);
    EXPECT_NE(text(L"P001(2).XML").find(L"<参考図>D001(2).JPG</参考図>"), std::wstring::npos);
    ASSERT_EQ(files.count(L"D001(2).XML"), 1u);
    EXPECT_NE(text(L"D001(2).XML").find(L"<写真ファイル名>P001(2).JPG</写真ファイル名>"), std::wstring::npos);
    EXPECT_EQ(files.count(L"D001.XML"), 0u);
    for (const auto &[name, bytes] : files) EXPECT_NE(name.substr(0, 3), L"tmp") << name;
}

// An import that fails half-way puts back what it wrote over: here a file left in the folder
// of the empty album, under the name of a picture of the file (a carried database keeps the
// pictures' names there), and a picture that cannot be written after it.
TEST(AbmTransferOlder, AFailedImportPutsBackWhatItWroteOver)
{
    Shelf s;
    const int album = s.AddAlbum(L"空のアルバム", 2);
    ASSERT_GE(album, 0);
    const std::wstring folder = s.Folder(album);
    testing_util::WriteString(folder + L"\\P001.JPG", "left in the folder");
    CreateDirectoryW((folder + L"\\D001.JPG").c_str(), nullptr);  // no picture can be written there
    const auto before = Snapshot(s.data);
    Header h;
    h.database = OldPhotoDatabase(s.root.path, L"insert into 写真情報 (写真ファイル名, 写真タイトル, アルバムID) values "
                                          L"('P001.JPG', '床掘り', 1)");
    std::vector<Frame> frames = PictureAndEmpty(4);
    frames[1] = Frame{L"D001.JPG", "\xFF\xD8 drawing"};
    const std::wstring path = s.root / L"old.abm";
    testing_util::WriteString(path, Build(4, frames, h));
    int target = album;
    {
        testing_util::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(ImportAbmFile(nullptr, path.c_str(), &target), 0);
        EXPECT_FALSE(boxes.Finish().empty()) << "the failed write is told";
    }
    EXPECT_TRUE(Snapshot(s.data) == before) << "the album's folder as it was";
    EXPECT_EQ(testing_util::ReadString(folder + L"\\P001.JPG"), "left in the folder");
}

// Cut at any length, or with a name leading out of the album, a file restores nothing.
TEST(AbmTransferOlder, DamagedFilesRestoreNothing)
{
    ABM_SCAN *scan = new ABM_SCAN;
    for (int code : {1, 3, 100, 2005}) {
        SCOPED_TRACE(code);
        Shelf s;
        const std::string good = Build(code, PictureAndEmpty(code));
        testing_util::ProbeFile probe(s.root / L"probe.abm", good);
        ASSERT_EQ(ScanAbmFile(probe.path().c_str(), scan), ABM_SCAN_OK);
        EXPECT_EQ(scan->nLayoutCode, code);
        size_t refused = 0;
        for (size_t n = good.size(); n-- > 0;) {
            probe.Truncate(n);
            refused += ScanAbmFile(probe.path().c_str(), scan) != ABM_SCAN_OK;
        }
        EXPECT_EQ(refused, good.size());
        std::vector<Frame> evil = PictureAndEmpty(code);
        evil[0].file = L"..\\..\\evil.exe";
        const auto before = Snapshot(s.data);
        EXPECT_LT(ImportFile(s, Build(code, evil), true), 0);
        EXPECT_EQ(Snapshot(s.data), before);
    }
    delete scan;
    // Every older magic is an album file of an older version to the common library.
    for (int code : {1, 10, 100, 102, 2006}) {
        Shelf s;
        const std::wstring path = s.root / L"x.abm";
        testing_util::WriteString(path, Build(code, PictureAndEmpty(code)));
        EXPECT_EQ(IsAlbumFile(path.c_str()), 0) << code;
    }
}

namespace {

// `n` pictures of the fifth version's layout.
std::vector<Frame> ManyPictures(int n)
{
    std::vector<Frame> frames;
    static std::vector<std::wstring> names;
    names.clear();
    for (int k = 0; k < n; ++k) names.push_back(L"P" + std::to_wstring(1000 + k) + L".JPG");
    for (int k = 0; k < n; ++k) frames.push_back(Frame{names[size_t(k)].c_str()});
    return frames;
}

using storagetest::ProgressWatcher;

} // namespace

// A locked older file gives the album its password in the form written now: the file's block
// keeps the password readable, the album's "Password" file only its salted hash.
TEST(AbmTransferOlder, ALockedFileLocksTheAlbumWithThePasswordsHash)
{
    for (int code : {2, 8, 101}) {
        SCOPED_TRACE(code);
        Shelf s;
        Header h;
        h.password.resize(ABM_PASSWORD_BLOCK);
        BuildAbmPasswordBlock(reinterpret_cast<BYTE *>(h.password.data()), L"Ab1");
        const int target = ImportFile(s, Build(code, PictureAndEmpty(code), h));
        ASSERT_GE(target, 0);
        const std::string stored = testing_util::ReadString(s.Folder(target) + L"\\Password");
        ASSERT_EQ(stored.size(), size_t(ABM_PASSWORD_BLOCK));
        EXPECT_TRUE(IsAbmPasswordHashBlock(reinterpret_cast<const BYTE *>(stored.data())));
        EXPECT_EQ(CheckAbmPassword(&Shelf::Album(target), L"Ab1"), 1);
        EXPECT_EQ(CheckAbmPassword(&Shelf::Album(target), L"ab1"), 0);
        EXPECT_EQ(testing_util::ReadString(s.Folder(target) + L"\\P001.JPG"), "\xFF\xD8 picture");
    }
}

// The import stops when the user presses the progress window's abort button: a stopped import
// is no import, and the bookshelf is left as it was.
TEST(AbmTransferOlder, TheProgressWindowsAbortLeavesTheBookshelfAsItWas)
{
    Shelf s;
    const int kept = s.AddAlbum(L"元のアルバム", 6);
    const auto before = Snapshot(s.data);
    const std::wstring path = s.root / L"old.abm";
    testing_util::WriteString(path, Build(8, ManyPictures(1500)));
    int target = -1, result = -1;
    {
        // The abort button is clicked as a user clicks it, from the watcher's thread while the import runs.
        ProgressWatcher watcher([](HWND w) { testing_util::RealClick(GetDlgItem(w, IDC_PROG_ABORT)); });
        testing_util::BoxAnswerer boxes(IDOK);
        result = ImportAbmFile(nullptr, path.c_str(), &target);
        EXPECT_TRUE(watcher.Finish()) << "the progress window was shown";
        EXPECT_TRUE(boxes.Finish().empty()) << "the user stopped it: nothing to tell";
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(g.nAbm, kept + 1);
    EXPECT_TRUE(Snapshot(s.data) == before) << "the bookshelf's files as they were";
}

// A file on a removable disk is copied into the temporary folder and read from there (a slow
// medium is read once, and may be taken out meanwhile); the copy goes at the end. A source in
// the temporary folder that the program made ("tmp..." there) goes too.
TEST(AbmTransferOlder, AFileOnARemovableDiskIsReadFromACopyThatGoesAfterwards)
{
    Shelf s;
    const std::wstring disk = s.root / L"mo";
    CreateDirectoryW(disk.c_str(), nullptr);
    const std::string bytes = Build(8, ManyPictures(600));
    testing_util::WriteString(disk + L"\\old.abm", bytes);
    ASSERT_TRUE(testing_util::MountRemovableDrive(L'R', disk));
    std::atomic<bool> copySeen{false};
    int target = -1, result = 0;
    {
        ProgressWatcher watcher([&](HWND) {
            WIN32_FIND_DATAW fd;
            HANDLE h = FindFirstFileW((std::wstring(g.szTempDir) + L"\\old*.abm").c_str(), &fd);
            if (h != INVALID_HANDLE_VALUE) {
                copySeen = true;
                FindClose(h);
            }
        });
        testing_util::BoxAnswerer boxes(IDOK);
        result = ImportAbmFile(nullptr, L"R:\\old.abm", &target);
        watcher.Finish();
        EXPECT_TRUE(boxes.Finish().empty());
    }
    testing_util::MountRemovableDrive(L'R', L"");
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(copySeen) << "read from a copy in the temporary folder";
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((std::wstring(g.szTempDir) + L"\\*.abm").c_str(), &fd);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE) << "the copy is gone";
    if (h != INVALID_HANDLE_VALUE) FindClose(h);
    EXPECT_EQ(testing_util::ReadString(disk + L"\\old.abm"), bytes) << "the disk's file stays";
    ASSERT_GE(target, 0);
    EXPECT_EQ(ProfileNames(s.Folder(target)).size(), 600u);

    // A file the program left in its temporary folder under a "tmp" name goes after its import;
    // one of another name, or outside it, stays.
    const std::string small = Build(8, PictureAndEmpty(8));
    const std::wstring made = std::wstring(g.szTempDir) + L"\\tmp1A2B.abm", named = std::wstring(g.szTempDir) + L"\\old2.abm";
    for (const std::wstring &p : {made, named}) {
        testing_util::WriteString(p, small);
        int t = -1;
        testing_util::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(ImportAbmFile(nullptr, p.c_str(), &t), 1);
    }
    EXPECT_FALSE(Exists(made));
    EXPECT_TRUE(Exists(named));
}
