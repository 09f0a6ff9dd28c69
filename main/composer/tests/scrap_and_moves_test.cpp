// The scrap store and the frame file moves: scrap files filling an album, scrap atom files
// becoming the scrapbook, damaged and foreign records refused, and a frame's files moved with
// their companions or not at all.
#include <gtest/gtest.h>
#include "composer_fixture.h"
#include "main/composer/composer_commands.h"
#include "main/composer/composer_files.h"
#include "main/composer/frame_moves.h"
#include "main/composer/scrapbook.h"
#include "main/albumcommands/abm_commands.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_window.h"
#include "main/design/album_covers.h"
#include "main/storage/storage_hooks.h"
#include "main/viewer/album_loader.h"
#include "main/albumcommands/tests/abmcmd_test_util.h"
#include "main/storage/abm_facts.h"
#include "main/storage/abm_paths.h"
#include "main/storage/frame_attachments.h"
#include "main/storage/album_profile_ops.h"
#include "platform/Corvell/picture_ops.h"
#include "shared/caldrix/photodb.h"
#include "shared/le_bytes.h"
#include "shared/testing/message_boxes.h"
#include <algorithm>
#include <functional>
#include <cstring>
#include <memory>

using namespace pctest;
using testing_util::ReadBytes;
using testing_util::WriteBytes;

namespace {

void PutWide(std::vector<uint8_t> &b, size_t at, const wchar_t *s, size_t units)
{
    if (b.size() < at + 2 * units) b.resize(at + 2 * units);
    le::PutWStr(b.data() + at, units, s);
}

std::vector<uint8_t> Picture(COLORREF c)
{
    MemBlock dib(CreateDib(16, 12, 24, c));
    const auto *p = static_cast<const uint8_t *>(dib.get());
    return std::vector<uint8_t>(p, p + GetPtrLen(dib.get()));
}

struct Record {
    std::wstring source;
    std::vector<uint8_t> picture;
    int32_t lengthOverride = 0;
};

std::vector<uint8_t> ScrapFile(const std::vector<Record> &records)
{
    std::vector<uint8_t> b(20, 0);
    PutWide(b, 0, L"MMscrap", 8);
    le::PutI32(b.data() + 16, int32_t(records.size()));
    for (const Record &r : records) {
        const size_t at = b.size();
        b.resize(at + SCRAP_RECORD_HEAD);
        le::PutI32(b.data() + at, r.lengthOverride ? r.lengthOverride : int32_t(SCRAP_RECORD_HEAD + r.picture.size()));
        le::PutWStr(b.data() + at + 4, 260, r.source.c_str());
        b.insert(b.end(), r.picture.begin(), r.picture.end());
    }
    return b;
}

std::vector<uint8_t> AtomFile(const wchar_t *tag, const std::wstring &source, const std::vector<uint8_t> &picture,
                              uint32_t length = 0)
{
    std::vector<uint8_t> b(SCRAP_ATOM_HEAD, 0);
    for (size_t i = 0; i < 10; ++i) le::PutU16(b.data() + 2 * i, uint16_t(tag[i]));
    le::PutWStr(b.data() + 20, 130, source.c_str());
    le::PutU32(b.data() + 280, length ? length : uint32_t(picture.size()));
    b.insert(b.end(), picture.begin(), picture.end());
    return b;
}

// A bookshelf of the program's own making with an album of three pictures; the sources of the
// scrap records lie in a folder of their own.
struct ScrapShelf {
    abmcmdtest::Shelf shelf;
    testing_util::ScratchDir sources{L"scrap_sources"};
    std::wstring src = sources.path, appData = shelf.root / L"appdata";
    int index;
    ScrapShelf()
    {
        CreateDirectoryW(appData.c_str(), nullptr);
        wcscpy_s(g.szAppDataDir, appData.c_str());
        wcscpy(g.szClsAlbum, L"C00TEST_album");
        wcscpy(g.szClsAbmList, L"C00TEST_abmlist");
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &g.rcWork, 0);
        if (!g.slider.hbm) LoadAppCursors();
        index = shelf.AddAlbum(L"現場", 3);
        for (int k = 0; k < 3; ++k) {
            const std::wstring name = L"P" + std::to_wstring(k) + L".BMP";
            WritePicture(shelf.Folder(index) + L"\\" + name, 20, 20, RGB(0, 0, 100));
            wcscpy(A().lpFrame[k].szFile, name.c_str());
            A().lpFrame[k].nKind = CORVELL_KIND_BMP;
        }
        SaveAlbumProfile(&A(), 0, 0, 1);
    }
    ~ScrapShelf()
    {
        for (int i = 0; i < g.nAbm; ++i)
            if (abmcmdtest::Shelf::Album(i).hWnd) DestroyWindow(abmcmdtest::Shelf::Album(i).hWnd);
    }
    ABM_WND &A() const { return abmcmdtest::Shelf::Album(index); }
    std::wstring dir(const wchar_t *name) const { return shelf.root / name; }
};

TEST(ScrapStore, TheTagMakesAScrapFile)
{
    ComposerEnv env;
    struct Case {
        const wchar_t *tag;
        size_t bytes;
        bool scrap;
    } cases[] = {{L"MMscrap", 20, true}, {L"MMscrapX", 20, false}, {L"MMscra", 20, false}, {L"MMscrap", 18, false}};
    for (const Case &c : cases) {
        std::vector<uint8_t> b(c.bytes, 0);
        for (size_t i = 0; i < wcslen(c.tag) && 2 * i + 1 < b.size(); ++i) le::PutU16(b.data() + 2 * i, uint16_t(c.tag[i]));
        WriteBytes(env.dir / L"t.scp", b);
        EXPECT_EQ(IsScrapFile((env.dir / L"t.scp").c_str()) != 0, c.scrap) << testing::PrintToString(std::wstring(c.tag)) << c.bytes;
    }
    struct Source {
        const wchar_t *path;
        bool ok;
    } sources[] = {{L"D:\\photos\\a.jpg", true}, {L"\\\\server\\share\\b.jpg", true}, {L"photos\\a.jpg", false},
                   {L"D:\\photos\\..\\..\\x.jpg", false}, {L"D:\\con\\a.jpg", false}, {L"", false}};
    for (const Source &s : sources) EXPECT_EQ(IsAcceptableScrapSource(s.path), s.ok) << testing::PrintToString(std::wstring(s.path));
    wchar_t own[MAX_PATH];
    swprintf(own, MAX_PATH, L"%ls\\ORVANTE.BIN", g.szInstallDir);
    EXPECT_FALSE(IsAcceptableScrapSource(own)) << "nothing of the program's own folder";
}

TEST(ScrapStore, AScrapFileFillsTheFreeFramesAndGrowsTheAlbumToAPageEnd)
{
    ScrapShelf s;
    std::vector<Record> records;
    for (int i = 0; i < 5; ++i) records.push_back({s.src + L"\\p" + std::to_wstring(i) + L".jpg", Picture(RGB(40 * i, 0, 0))});
    const std::wstring file = s.dir(L"five.scp");
    WriteBytes(file, ScrapFile(records));

    testing_util::BoxAnswerer yes(IDYES);  // into the free frames of this album
    EXPECT_EQ(LoadScrapFileToAlbum(nullptr, file.c_str(), &s.A()), 1);
    const auto asked = yes.Finish();
    EXPECT_EQ(asked.size(), 1u) << testing::PrintToString(asked);
    ASSERT_GE(s.A().nNum, 3 + 5) << "never fewer frames than were missing";
    for (int i = 0; i < 5; ++i) {
        const ABM_FRAME &f = s.A().lpFrame[3 + i];
        EXPECT_EQ(f.nKind, uint32_t(ABM_KIND_LINK));
        EXPECT_STREQ(f.szFile, records[size_t(i)].source.c_str());
        ASSERT_TRUE(HasFrameImage(&s.A(), 3 + i));
    }
    // No: a new album takes them.
    const int albums = g.nAbm;
    testing_util::BoxAnswerer no(IDNO);
    EXPECT_EQ(LoadScrapFileToAlbum(nullptr, file.c_str(), &s.A()), 1);
    ASSERT_EQ(g.nAbm, albums + 1);
    ABM_WND &fresh = static_cast<ABM_WND *>(g.lpAbm)[albums];
    EXPECT_STREQ(fresh.szName, L"five");
    ASSERT_GE(fresh.nNum, 5);
    EXPECT_STREQ(fresh.lpFrame[4].szFile, records[4].source.c_str());
}

TEST(ScrapStore, DamagedRecordsStopTheReadAndKeepWhatCameBefore)
{
    ScrapShelf s;
    const std::vector<uint8_t> good = Picture(RGB(0, 200, 0));
    std::vector<uint8_t> notAPicture = good;
    le::PutI32(notAPicture.data() + 4, 0);  // width 0
    struct Case {
        const char *what;
        Record bad;
    } cases[] = {
        {"a length below the record head", {s.src + L"\\b.jpg", good, 100}},
        {"a length past the file", {s.src + L"\\b.jpg", good, 0x7FFFFFF0}},
        {"a relative source", {L"..\\..\\Windows\\b.jpg", good}},
        {"no picture", {s.src + L"\\b.jpg", notAPicture}},
    };
    int filled = 0;
    for (const Case &c : cases) {
        const std::wstring file = s.dir(L"bad.scp");
        WriteBytes(file, ScrapFile({{s.src + L"\\a.jpg", good}, c.bad, {s.src + L"\\c.jpg", good}}));
        testing_util::BoxAnswerer boxes(IDYES);
        EXPECT_EQ(LoadScrapFileToAlbum(nullptr, file.c_str(), &s.A()), 0) << c.what;
        const auto said = boxes.Finish();
        ASSERT_FALSE(said.empty()) << c.what;
        EXPECT_NE(said.back().find(L"壊れています"), std::wstring::npos) << c.what;
        filled += 1;
        int links = 0;
        for (int k = 0; k < s.A().nNum; ++k) links += s.A().lpFrame[k].nKind == ABM_KIND_LINK;
        EXPECT_EQ(links, filled) << "the record before the damage stays: " << c.what;
    }
    // A count the file cannot hold is refused before anything is asked.
    std::vector<uint8_t> b = ScrapFile({});
    le::PutI32(b.data() + 16, 1000);
    WriteBytes(s.dir(L"count.scp"), b);
    testing_util::BoxAnswerer boxes(IDYES);
    EXPECT_EQ(LoadScrapFileToAlbum(nullptr, s.dir(L"count.scp").c_str(), &s.A()), 0);
    EXPECT_EQ(boxes.Finish().size(), 1u);
}

TEST(ScrapStore, AtomFilesBecomeTheScrapbookAndRefusedOnesAreKept)
{
    ScrapShelf s;
    const std::wstring scrap = s.shelf.install + L"\\Scrap";
    CreateDirectoryW(scrap.c_str(), nullptr);
    const std::vector<uint8_t> pic = Picture(RGB(0, 0, 220));
    WriteBytes(scrap + L"\\a.atm", AtomFile(L"Scrap_Atom", L"D:\\shots\\a.jpg", pic));
    WriteBytes(scrap + L"\\b.atm", AtomFile(L"ScrapAtom1", L"D:\\shots\\b.jpg", pic));
    WriteBytes(scrap + L"\\long.atm", AtomFile(L"Scrap_Atom", L"D:\\shots\\c.jpg", pic, 49153));
    WriteBytes(scrap + L"\\noname.atm", AtomFile(L"Scrap_Atom", L"", pic));
    WriteBytes(scrap + L"\\other.txt", std::vector<uint8_t>(30, 'x'));
    const int albums = g.nAbm;
    testing_util::BoxAnswerer boxes(IDOK);
    EXPECT_EQ(CreateScrapbookFromScrapFolder(nullptr), 1);
    const auto said = boxes.Finish();
    ASSERT_EQ(g.nAbm, albums + 1);
    ABM_WND &book = abmcmdtest::Shelf::Album(0);
    EXPECT_STREQ(book.szName, L"スクラップブック") << "at the front of the shelf";
    ASSERT_TRUE(LoadAlbumProfile(&book, 0, 1, 0));
    int links = 0;
    for (int k = 0; k < book.nNum; ++k) links += book.lpFrame[k].nKind == ABM_KIND_LINK;
    EXPECT_EQ(links, 2);
    EXPECT_EQ(CheckFileExistence((scrap + L"\\a.atm").c_str()), 0) << "taken in, gone";
    EXPECT_EQ(CheckFileExistence((scrap + L"\\other.txt").c_str()), 0) << "no scrap, gone";
    EXPECT_EQ(CheckFileExistence((scrap + L"\\long.atm.bad").c_str()), 1) << "refused, kept aside";
    EXPECT_EQ(CheckFileExistence((scrap + L"\\noname.atm.bad").c_str()), 1);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(L".bad"), std::wstring::npos);
    // A folder with nothing to take makes no album.
    EXPECT_EQ(CreateScrapbookFromScrapFolder(nullptr), 1);
    EXPECT_EQ(g.nAbm, albums + 1);
}

// The album part's storage hooks as the program wires them, with the loader stop (the first
// step of every profile save) also handing the album to `onSave`: a test can make a save fail
// there by holding the profile it is about to replace.
struct SaveWatch {
    static inline std::function<void(ABM_WND *)> onSave;
    explicit SaveWatch(std::function<void(ABM_WND *)> f) { onSave = std::move(f), Wire(true); }
    ~SaveWatch()
    {
        Wire(false);
        onSave = nullptr;
    }
    static void Wire(bool watch)
    {
        static auto box = [](const ABM_WND *a, int k) { return SIZE{GetFrameWidth(a, k), GetFrameHeight(a, k)}; };
        static auto stop = [](ABM_WND *a) {
            StopAlbumThread(a);
            if (onSave) onSave(a);
        };
        SetAlbumStorageHooks({.pfnLayOutFrames = NormalizeFramePages,
                              .pfnRestoreLayoutFile = RestoreAbmLayoutFile,
                              .pfnCreateDefaultCovers = CreateDefaultAlbumCovers,
                              .pfnOpenWindow = OpenAlbumWindow,
                              .pfnStopLoader = watch ? +stop : StopAlbumThread,
                              .pfnFrameBox = +box,
                              .pfnSetFramePositions = SetFramePositions});
    }
};

// When the scrapbook's profile cannot be written the atom files it was made of stay, and the
// failed save is said.
TEST(ScrapStore, AtomFilesStayWhenTheScrapbookCannotBeSaved)
{
    ScrapShelf s;
    const std::wstring scrap = s.shelf.install + L"\\Scrap";
    CreateDirectoryW(scrap.c_str(), nullptr);
    const std::vector<uint8_t> pic = Picture(RGB(0, 0, 220));
    WriteBytes(scrap + L"\\a.atm", AtomFile(L"Scrap_Atom", L"D:\\shots\\a.jpg", pic));
    WriteBytes(scrap + L"\\b.atm", AtomFile(L"ScrapAtom1", L"D:\\shots\\b.jpg", pic));
    HANDLE held = INVALID_HANDLE_VALUE;
    int result;
    std::vector<std::wstring> said;
    {
        SaveWatch watch([&](ABM_WND *a) {
            wchar_t prof[MAX_PATH];
            if (held == INVALID_HANDLE_VALUE && GetAbmProfilePath(a, prof))
                held = CreateFileW(prof, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        });
        testing_util::BoxAnswerer boxes(IDOK);
        result = CreateScrapbookFromScrapFolder(nullptr);
        said = boxes.Finish();
    }
    ASSERT_NE(held, INVALID_HANDLE_VALUE) << "the scrapbook was saved";
    CloseHandle(held);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(said.size(), 1u) << "the failed save is said";
    EXPECT_EQ(CheckFileExistence((scrap + L"\\a.atm").c_str()), 1) << "its picture is in no album yet";
    EXPECT_EQ(CheckFileExistence((scrap + L"\\b.atm").c_str()), 1);
    // The next try takes them in.
    EXPECT_EQ(CreateScrapbookFromScrapFolder(nullptr), 1);
    EXPECT_EQ(CheckFileExistence((scrap + L"\\a.atm").c_str()), 0);
    ABM_WND &book = abmcmdtest::Shelf::Album(0);
    ASSERT_TRUE(LoadAlbumProfile(&book, 0, 1, 0));
    int links = 0;
    for (int k = 0; k < book.nNum; ++k) links += book.lpFrame[k].nKind == ABM_KIND_LINK;
    EXPECT_EQ(links, 2);
    FreeAlbumFrames(&book);
}

// An album of two pictures, the first with a memo and a sound beside it.
struct MoveShelf : ComposerEnv {
    abmwtest::ScratchShelf shelf{2};
    ABM_WND &a = shelf[0];
    std::wstring out = dir / L"outside";
    MoveShelf()
    {
        CreateDirectoryW(out.c_str(), nullptr);
        WriteText(shelf.Folder(0) + L"\\IMG_0.txt", L"メモ");
        WriteText(shelf.Folder(0) + L"\\IMG_0.wav", L"RIFF");
        SetFrameFlag(&a.lpFrame[0], FRMFLAG_MEMO, TRUE);
        SetFrameFlag(&a.lpFrame[0], FRMFLAG_SOUND, TRUE);
    }
    bool In(const std::wstring &folder, const wchar_t *name) { return CheckFileExistence((folder + L"\\" + name).c_str()) == 1; }
};

TEST(FrameMoves, APictureGoesOutWithItsCompanionsAndComesBack)
{
    MoveShelf m;
    ASSERT_EQ(MoveFrameFileOut(&m.a, 0, m.out.c_str(), 1), 1);
    EXPECT_TRUE(m.In(m.out, L"IMG_0.BMP"));
    EXPECT_TRUE(m.In(m.out, L"IMG_0.txt"));
    EXPECT_TRUE(m.In(m.out, L"IMG_0.wav"));
    EXPECT_FALSE(m.In(m.shelf.Folder(0), L"IMG_0.BMP"));
    EXPECT_EQ(m.a.lpFrame[0].nKind, uint32_t(ABM_KIND_LINK));
    EXPECT_STREQ(m.a.lpFrame[0].szFile, (m.out + L"\\IMG_0.BMP").c_str());
    EXPECT_EQ(MoveFrameFileOut(&m.a, 0, m.out.c_str(), 1), 1) << "already there: left as it is";
    EXPECT_STREQ(m.a.lpFrame[0].szFile, (m.out + L"\\IMG_0.BMP").c_str());
    // Into the album folder again; a file of the same name there gives the picture a new name.
    WritePicture(m.shelf.Folder(0) + L"\\IMG_0.BMP", 8, 8, RGB(1, 2, 3));
    ASSERT_EQ(MoveFrameFileIn(&m.a, 0, m.shelf.Folder(0).c_str(), 1), 1);
    EXPECT_STREQ(m.a.lpFrame[0].szFile, L"IMG_0(2).BMP");
    EXPECT_TRUE(m.In(m.shelf.Folder(0), L"IMG_0(2).txt")) << "the companions take the new name";
    EXPECT_TRUE(m.In(m.shelf.Folder(0), L"IMG_0(2).wav"));
    EXPECT_NE(m.a.lpFrame[0].nKind, uint32_t(ABM_KIND_LINK));
}

TEST(FrameMoves, ACompanionThatCannotFollowBringsEverythingBack)
{
    MoveShelf m;
    // The memo is held open without sharing: it can be neither moved nor copied.
    HANDLE lock = CreateFileW((m.shelf.Folder(0) + L"\\IMG_0.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    EXPECT_EQ(MoveFrameFileOut(&m.a, 0, m.out.c_str(), 1), 0);
    CloseHandle(lock);
    EXPECT_TRUE(m.In(m.shelf.Folder(0), L"IMG_0.BMP")) << "the picture is back";
    EXPECT_TRUE(m.In(m.shelf.Folder(0), L"IMG_0.txt"));
    EXPECT_FALSE(m.In(m.out, L"IMG_0.BMP"));
    EXPECT_STREQ(m.a.lpFrame[0].szFile, L"IMG_0.BMP");
    // A picture that cannot go moves nothing.
    lock = CreateFileW((m.shelf.Folder(0) + L"\\IMG_0.BMP").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(MoveFrameFileOut(&m.a, 0, m.out.c_str(), 1), 0);
    CloseHandle(lock);
    EXPECT_TRUE(m.In(m.shelf.Folder(0), L"IMG_0.txt"));
    EXPECT_FALSE(m.In(m.out, L"IMG_0.txt"));
}

// With three companions (memo, photo information, sound) moved in that order, the third failing
// brings every file back under its own name: the rollback walks the moved ones from the last.
TEST(FrameMoves, TheThirdCompanionFailingBringsEachFileBackUnderItsOwnName)
{
    enum Failure { NAME_TAKEN, LOCKED };
    for (Failure failure : {NAME_TAKEN, LOCKED}) {
        SCOPED_TRACE(failure == NAME_TAKEN ? "name taken in the target" : "file locked");
        MoveShelf m;
        const std::wstring album = m.shelf.Folder(0);
        wchar_t xml[MAX_PATH];
        ASSERT_TRUE(GetFrameXmlPath(&m.a, 0, xml));
        ASSERT_TRUE(KXCreateXmlInfo(xml, L"IMG_0.BMP"));
        ASSERT_EQ(IsFrameXmlPhoto(&m.a, 0), 1);
        const std::vector<std::pair<std::wstring, std::vector<uint8_t>>> before = {
            {album + L"\\IMG_0.BMP", ReadBytes(album + L"\\IMG_0.BMP")},
            {album + L"\\IMG_0.txt", ReadBytes(album + L"\\IMG_0.txt")},
            {album + L"\\IMG_0.XML", ReadBytes(album + L"\\IMG_0.XML")},
            {album + L"\\IMG_0.wav", ReadBytes(album + L"\\IMG_0.wav")}};
        HANDLE lock = INVALID_HANDLE_VALUE;
        const std::wstring taken = m.out + L"\\IMG_0.wav";
        if (failure == NAME_TAKEN) {
            WriteText(taken, L"よその音");
        } else {
            lock = CreateFileW((album + L"\\IMG_0.wav").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(lock, INVALID_HANDLE_VALUE);
        }
        const std::vector<uint8_t> takenBytes = failure == NAME_TAKEN ? ReadBytes(taken) : std::vector<uint8_t>();
        EXPECT_EQ(MoveFrameFileOut(&m.a, 0, m.out.c_str(), 1), 0);
        if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
        for (const auto &[path, bytes] : before) EXPECT_EQ(ReadBytes(path), bytes) << std::string(path.begin(), path.end());
        for (const wchar_t *gone : {L"IMG_0.BMP", L"IMG_0.txt", L"IMG_0.xml"}) EXPECT_FALSE(m.In(m.out, gone)) << gone;
        if (failure == NAME_TAKEN) {
            EXPECT_EQ(ReadBytes(taken), takenBytes) << "the file already there is left alone";
        }
        EXPECT_STREQ(m.a.lpFrame[0].szFile, L"IMG_0.BMP");
        EXPECT_NE(m.a.lpFrame[0].nKind, uint32_t(ABM_KIND_LINK));
    }
}

// The names one side of a photo-drawing link lists: a drawing's photos (sorted), a photo's
// drawings.
std::vector<std::wstring> PhotosOfDrawing(const std::wstring &drawingXml)
{
    auto list = std::make_unique<TAG_VALUE_LIST>();
    std::vector<std::wstring> out;
    const int n = KXSLinkPCount(drawingXml.c_str());
    if (n > 0 && KXSLinkPListGet(drawingXml.c_str(), list.get()))
        for (int k = 0; k < n && k < 256; ++k) out.push_back(list->szValue[k]);
    std::sort(out.begin(), out.end());
    return out;
}
std::vector<std::wstring> DrawingsOfPhoto(const std::wstring &photoXml)
{
    auto list = std::make_unique<TAG_VALUE_LIST>();
    const int n = KXPLinkSListGet(photoXml.c_str(), list.get());
    std::vector<std::wstring> out;
    for (int k = 0; k < n && k < 256; ++k) out.push_back(list->szValue[k]);
    return out;
}
std::wstring PhotoNameIn(const std::wstring &photoXml)
{
    auto inf = std::make_unique<PHOTO_INF>();
    return KXPhotoInfGet(photoXml.c_str(), inf.get()) ? inf->写真ファイル名 : L"(unreadable)";
}

// A picture that reaches its new folder under a name made unique there is listed by its drawing,
// and named by its photo information, under that name; the photo whose name it could not take
// keeps its own. Frame 0 links the outside IMG_1.BMP (the album has its own IMG_1.BMP in frame
// 1), frame 3 is the album's IMG_3.BMP (the outside folder has a file of that name); both are
// photos of the drawing IMG_2.BMP of frame 2.
TEST(FrameMoves, APictureRenamedOnTheWayKeepsItsDrawingLinks)
{
    using Names = std::vector<std::wstring>;
    enum Road { TAKE_IN_MOVED, TAKE_ALL_IN_COPIED, BRING_IN, PUT_OUT };
    struct Case {
        const char *what;
        Road road;
        int frame;
        const wchar_t *newName;
        Names drawingLists;
    } cases[] = {
        {"linked frame taken in", TAKE_IN_MOVED, 0, L"IMG_1(2).BMP", {L"IMG_1(2).BMP", L"IMG_3.BMP"}},
        {"linked files copied in", TAKE_ALL_IN_COPIED, 0, L"IMG_1(2).BMP", {L"IMG_1(2).BMP", L"IMG_3.BMP"}},
        {"frame file brought in", BRING_IN, 0, L"IMG_1(2).BMP", {L"IMG_1(2).BMP", L"IMG_3.BMP"}},
        {"frame file put out", PUT_OUT, 3, L"IMG_3(2).BMP", {L"IMG_1.BMP", L"IMG_3(2).BMP"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ComposerEnv env;
        abmwtest::ScratchShelf shelf(4);
        ABM_WND &a = shelf[0];
        const std::wstring album = shelf.Folder(0), out = env.dir / L"linked";
        CreateDirectoryW(out.c_str(), nullptr);
        ASSERT_TRUE(WritePicture(out + L"\\IMG_1.BMP", 20, 20, RGB(200, 10, 10)));
        ASSERT_TRUE(WritePicture(out + L"\\IMG_3.BMP", 20, 20, RGB(10, 200, 10)));
        a.lpFrame[0].nKind = ABM_KIND_LINK;
        wcscpy_s(a.lpFrame[0].szFile, (out + L"\\IMG_1.BMP").c_str());
        const std::wstring drawing = album + L"\\IMG_2.XML";
        ASSERT_TRUE(KXCreateXmlInfo((out + L"\\IMG_1.XML").c_str(), L"IMG_1.BMP"));
        ASSERT_TRUE(KXCreateXmlInfo((album + L"\\IMG_1.XML").c_str(), L"IMG_1.BMP"));
        ASSERT_TRUE(KXCreateXmlInfo((album + L"\\IMG_3.XML").c_str(), L"IMG_3.BMP"));
        ASSERT_TRUE(KXSankouzuSet((out + L"\\IMG_1.XML").c_str(), L"IMG_1.BMP", drawing.c_str(), L"IMG_2.BMP"));
        ASSERT_TRUE(KXSankouzuSet((album + L"\\IMG_3.XML").c_str(), L"IMG_3.BMP", drawing.c_str(), L"IMG_2.BMP"));
        ASSERT_EQ(IsFrameXmlSankouzu(&a, 2), 1);
        const std::vector<uint8_t> ownPhotoInfo = ReadBytes(album + L"\\IMG_1.XML");
        switch (c.road) {
        case TAKE_IN_MOVED: ASSERT_EQ(MoveLinkedFrameToAlbum(nullptr, &a, 0, 1), 1); break;
        case TAKE_ALL_IN_COPIED: ASSERT_EQ(MoveLinkedFilesToAlbum(nullptr, &a, 0), 1); break;
        case BRING_IN: ASSERT_EQ(MoveFrameFileIn(&a, 0, album.c_str(), 1), 1); break;
        case PUT_OUT: ASSERT_EQ(MoveFrameFileOut(&a, 3, out.c_str(), 1), 1); break;
        }
        const std::wstring folder = c.road == PUT_OUT ? out : album;
        EXPECT_STREQ(GetFileName(a.lpFrame[c.frame].szFile), c.newName);
        EXPECT_EQ(PhotosOfDrawing(drawing), c.drawingLists);
        std::wstring info = folder + L"\\" + c.newName;
        info.replace(info.size() - 3, 3, L"XML");
        EXPECT_EQ(PhotoNameIn(info), c.newName) << "the photo information names the picture";
        EXPECT_EQ(DrawingsOfPhoto(info), Names{L"IMG_2.BMP"});
        EXPECT_EQ(ReadBytes(album + L"\\IMG_1.XML"), ownPhotoInfo) << "the album's own IMG_1 keeps its information";
    }
}

// The album commands that put an album's files out into a folder and take its linked files in,
// on an album read from its file for the command and on one whose frames are in memory (its
// window open): while another program holds the profile (it
// cannot be replaced) every file stays where the profile on disk names it and the failed save is
// said; once the profile can be written the files are at their new place only. Frame 0 (with
// memo and sound) lies in the album folder, frame 1 is linked to the outside folder with a memo;
// taken in with the JPEG setting, frame 1's picture becomes a JPEG on its way.
TEST(FrameMoves, FilesStayWhereTheSavedProfileNamesThem)
{
    enum Road { PUT_OUT, TAKE_IN, TAKE_IN_AS_JPEG };
    const int jpeg = g.set.Jpeg;
    for (Road road : {PUT_OUT, TAKE_IN, TAKE_IN_AS_JPEG})
    for (bool inMemory : {false, true}) {
        SCOPED_TRACE(road == PUT_OUT ? "put out" : road == TAKE_IN ? "taken in" : "taken in as JPEG");
        SCOPED_TRACE(inMemory ? "frames in memory" : "album read for the command");
        g.set.Jpeg = road == TAKE_IN_AS_JPEG ? 1 : 0;
        MoveShelf m;
        const std::wstring album = m.shelf.Folder(0);
        wcscpy_s(g.szBksProf, (m.dir / L"BKSPROF.DAT").c_str());
        WritePrivateProfileStringW(L"common", L"SaveAiDir", m.out.c_str(), g.szBksProf);
        wcscpy_s(g.szMyDocuments, m.dir.path.c_str());
        ASSERT_TRUE(MoveFileW((album + L"\\IMG_1.BMP").c_str(), (m.out + L"\\IMG_1.BMP").c_str()));
        WriteText(m.out + L"\\IMG_1.txt", L"外のメモ");
        m.a.lpFrame[1].nKind = ABM_KIND_LINK;
        wcscpy_s(m.a.lpFrame[1].szFile, (m.out + L"\\IMG_1.BMP").c_str());
        SetFrameFlag(&m.a.lpFrame[1], FRMFLAG_MEMO, TRUE);
        wcscpy_s(m.a.szLinkDir, m.out.c_str());
        ASSERT_TRUE(SaveAlbumProfile(&m.a, inMemory ? 0 : 1, 0, 1));
        ASSERT_EQ(m.a.lpFrame != nullptr, inMemory);
        // Each frame of the album, in memory or as read back, names a file that is there.
        auto framesNameFilesThatAreThere = [&] {
            for (int k = 0; k < 2; ++k) {
                wchar_t path[MAX_PATH] = L"";
                ASSERT_TRUE(GetFrameFilePath(&m.a, k, path));
                EXPECT_EQ(CheckFileExistence(path), 1) << "frame " << k << " names a file that is there: " << path;
            }
        };
        struct Place {
            std::wstring folder;
            const wchar_t *name;
        };
        const std::vector<Place> before = {{album, L"IMG_0.BMP"}, {album, L"IMG_0.txt"}, {album, L"IMG_0.wav"},
                                           {m.out, L"IMG_1.BMP"}, {m.out, L"IMG_1.txt"}};
        const std::wstring to = road == PUT_OUT ? m.out : album;
        auto run = [&] { return road == PUT_OUT ? MoveAlbumFilesToFolderCmdProc(nullptr, &m.a) : MoveLinkedFilesToAlbum(nullptr, &m.a, 1); };
        HANDLE held = CreateFileW(m.shelf.Profile(0).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        std::vector<std::wstring> said;
        int result;
        {
            // The folder dialog, the question whether to save there, the failed save.
            testing_util::BoxAnswerer boxes(std::vector<int>{IDOK, IDYES, IDOK});
            result = run();
            said = boxes.Finish();
        }
        CloseHandle(held);
        EXPECT_EQ(result, 0) << "the failure is not answered as done";
        EXPECT_EQ(m.a.lpFrame != nullptr, inMemory);
        if (inMemory) {
            framesNameFilesThatAreThere();
            FreeAlbumFrames(&m.a);
        }
        ASSERT_FALSE(said.empty());
        EXPECT_NE(said.back().find(L"書き込みに失敗"), std::wstring::npos) << "the failed save is said";
        for (const Place &p : before) EXPECT_TRUE(m.In(p.folder, p.name)) << p.name;
        for (const Place &p : before)
            if (p.folder != to) EXPECT_FALSE(m.In(to, p.name)) << "no copy left at the new place: " << p.name;
        EXPECT_FALSE(m.In(album, L"IMG_1.JPG")) << "nor a converted one";
        EXPECT_STREQ(m.a.szLinkDir, m.out.c_str()) << "the link folder stays";
        ASSERT_TRUE(LoadAlbumProfile(&m.a, 0, 0, 0));
        framesNameFilesThatAreThere();
        EXPECT_STREQ(m.a.lpFrame[1].szFile, (m.out + L"\\IMG_1.BMP").c_str());
        if (!inMemory) FreeAlbumFrames(&m.a);
        // With the profile free the command goes through.
        {
            testing_util::BoxAnswerer boxes(std::vector<int>{IDOK, IDYES, IDOK});
            result = run();
            said = boxes.Finish();
        }
        EXPECT_EQ(result, 1);
        EXPECT_EQ(said.size(), road == PUT_OUT ? 2u : 0u);
        const bool converted = road == TAKE_IN_AS_JPEG;
        for (const Place &p : before) {
            const bool picture = !wcscmp(p.name, L"IMG_1.BMP");
            EXPECT_TRUE(m.In(to, converted && picture ? L"IMG_1.JPG" : p.name)) << p.name;
            if (p.folder != to) EXPECT_FALSE(m.In(p.folder, p.name)) << "moved, not copied: " << p.name;
        }
        // The profile on disk names the new places, as the frames in memory do.
        EXPECT_EQ(m.a.lpFrame != nullptr, inMemory);
        FreeAlbumFrames(&m.a);
        ASSERT_TRUE(LoadAlbumProfile(&m.a, 0, 0, 0));
        for (int k = 0; k < 2; ++k) {
            wchar_t path[MAX_PATH] = L"";
            ASSERT_TRUE(GetFrameFilePath(&m.a, k, path));
            EXPECT_EQ(std::wstring(path), to + L"\\IMG_" + std::to_wstring(k) + (converted && k == 1 ? L".JPG" : L".BMP"));
        }
        FreeAlbumFrames(&m.a);
    }
    g.set.Jpeg = jpeg;
}

// The files of an album moved out as one step with its profile (as an album with a link folder
// takes the pictures of an album added to it): while the profile cannot be written the frames in
// memory name their old files, which are all there, and no copy is left outside; then it goes.
TEST(FrameMoves, MovedOutWithTheProfileOrNotAtAll)
{
    MoveShelf m;
    const std::wstring album = m.shelf.Folder(0);
    HANDLE held = CreateFileW(m.shelf.Profile(0).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    int result;
    {
        testing_util::BoxAnswerer boxes(IDOK);
        result = MoveAlbumFilesOutSaved(&m.a, m.out.c_str(), 0);
        boxes.Finish();
    }
    CloseHandle(held);
    EXPECT_EQ(result, 0);
    ASSERT_NE(m.a.lpFrame, nullptr);
    for (const wchar_t *f : {L"IMG_0.BMP", L"IMG_0.txt", L"IMG_0.wav", L"IMG_1.BMP"}) {
        EXPECT_TRUE(m.In(album, f)) << f;
        EXPECT_FALSE(m.In(m.out, f)) << "no copy left: " << f;
    }
    EXPECT_STREQ(m.a.lpFrame[0].szFile, L"IMG_0.BMP");
    EXPECT_NE(m.a.lpFrame[0].nKind, uint32_t(ABM_KIND_LINK));
    ASSERT_EQ(MoveAlbumFilesOutSaved(&m.a, m.out.c_str(), 0), 1);
    for (const wchar_t *f : {L"IMG_0.BMP", L"IMG_0.txt", L"IMG_0.wav", L"IMG_1.BMP"}) {
        EXPECT_TRUE(m.In(m.out, f)) << f;
        EXPECT_FALSE(m.In(album, f)) << "moved, not copied: " << f;
    }
    EXPECT_STREQ(m.a.lpFrame[1].szFile, (m.out + L"\\IMG_1.BMP").c_str());
}

TEST(FrameMoves, LinkedDuplicatesAreClearedAndTheSharedFileComesInOnce)
{
    ComposerEnv env;
    abmwtest::ScratchShelf shelf(4);
    ABM_WND &a = shelf[0];
    const std::wstring link = env.dir / L"linked";
    CreateDirectoryW(link.c_str(), nullptr);
    const std::wstring shared = link + L"\\same.bmp";
    ASSERT_TRUE(WritePicture(shared, 20, 20, RGB(9, 9, 9)));
    wcscpy_s(a.szLinkDir, link.c_str());
    for (int k = 0; k < 3; ++k) {
        a.lpFrame[k].nKind = ABM_KIND_LINK;
        wcscpy_s(a.lpFrame[k].szFile, shared.c_str());
    }
    testing_util::BoxAnswerer yes(IDYES);
    EXPECT_EQ(MoveLinkedFilesToAlbum(nullptr, &a, 0), 1);
    const auto said = yes.Finish();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(L"重複"), std::wstring::npos);
    EXPECT_STREQ(a.lpFrame[0].szFile, L"same.bmp");
    EXPECT_FALSE(HasFrameImage(&a, 1));
    EXPECT_FALSE(HasFrameImage(&a, 2));
    EXPECT_EQ(CheckFileExistence(shared.c_str()), 1) << "the shared picture itself is not deleted";
    EXPECT_EQ(CheckFileExistence((shelf.Folder(0) + L"\\same.bmp").c_str()), 1);
    EXPECT_EQ(a.szLinkDir[0], 0);
    // A link folder on a fixed drive that is gone is forgotten; a share's stays.
    wcscpy_s(a.szLinkDir, (env.dir / L"gone").c_str());
    EXPECT_EQ(CheckAbmLinkFolder(&a), 0);
    EXPECT_EQ(a.szLinkDir[0], 0);
    wcscpy_s(a.szLinkDir, L"\\\\nowhere\\share\\photos");
    EXPECT_NE(CheckAbmLinkFolder(&a), 0);
}

} // namespace
