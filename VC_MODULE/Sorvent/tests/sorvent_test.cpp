// The photo-sorting program: the photo list of a source, the name rules of the sorted tree, the
// sorting run over blackboard photos made by the fixtures (ImageMagick and exiftool), and the
// main dialog and program as a user drives them.
#include <gtest/gtest.h>
#include "VC_MODULE/Sorvent/sort_dialogs.h"
#include "VC_MODULE/Sorvent/sort_reading.h"
#include "VC_MODULE/Sorvent/sort_run.h"
#include "VC_MODULE/Sorvent/sorvent_dlg.h"
#include "VC_MODULE/Lintaro2/card_drives.h"
#include "platform/ClassLib/app.h"
#include "platform/Quadrel/tests/fixture_levels.h"
#include "shared/confined_path/confined_path.h"
#include "shared/testing/damage_run.h"
#include "shared/testing/removable_drive.h"
#include "shared/testing/scratch.h"
#include "shared/testing/screens.h"
#include "shared/testing/utf8_text.h"
#include <map>
#include <mutex>
#include <shlobj.h>
#include <thread>
#include <tlhelp32.h>

using testing_util::ScratchDir;
using testing_util::Utf8Of;
using namespace quadrel_test;

namespace {

// Waits up to `ms` for the programs of that name this process started to end, and ends those
// still running then.
void EndChildProcesses(const wchar_t *exe, DWORD ms)
{
    std::vector<HANDLE> children;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE) return;
    PROCESSENTRY32W pe{sizeof pe};
    // A child has to match by its parent's id as well as by name, so a program of the same name
    // started by someone else is left alone. One that has already ended may not open any more and
    // is passed over.
    for (BOOL more = Process32FirstW(snap, &pe); more; more = Process32NextW(snap, &pe))
        if (pe.th32ParentProcessID == GetCurrentProcessId() && _wcsicmp(pe.szExeFile, exe) == 0)
            if (HANDLE h = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pe.th32ProcessID)) children.push_back(h);
    CloseHandle(snap);
    // One deadline serves all the children together: the time spent on the first is missing for
    // the next.
    const DWORD until = GetTickCount() + ms;
    for (HANDLE h : children) {
        const DWORD now = GetTickCount();
        // The signed difference turns a deadline already passed into a wait of 0, also when the
        // tick count wraps: with `until` 5 and `now` 8 it is -3, so the wait is 0. A child still
        // running then is terminated.
        if (WaitForSingleObject(h, int(until - now) > 0 ? until - now : 0) == WAIT_TIMEOUT) TerminateProcess(h, 1);
        CloseHandle(h);
    }
}

std::wstring Fixture(const std::wstring &file) { return FixtureFolder() + L"\\" + file; }

// Copies a file after making the folders of its target path. The search starts at index 3, behind
// "C:\"; for "C:\t\card\a.jpg" it makes "C:\t" and then "C:\t\card". Failures of CreateDirectoryW
// are ignored because most of these folders may exist already; the copy shows whether the path is
// complete. A failed ASSERT_TRUE leaves Put, not the test that called it.
void Put(const std::wstring &from, const std::wstring &to)
{
    const size_t slash = to.find_last_of(L'\\');
    for (size_t at = to.find(L'\\', 3); at != std::wstring::npos && at <= slash; at = to.find(L'\\', at + 1))
        CreateDirectoryW(to.substr(0, at).c_str(), nullptr);
    ASSERT_TRUE(CopyFileW(from.c_str(), to.c_str(), FALSE)) << Utf8Of(to);
}

// Every file below a folder with its bytes, by path relative to it.
std::map<std::wstring, std::vector<uint8_t>> Files(const std::wstring &root, const std::wstring &rel = L"")
{
    std::map<std::wstring, std::vector<uint8_t>> out;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((root + (rel.empty() ? L"" : L"\\" + rel) + L"\\*").c_str(), &fd);
    // A folder that cannot be opened gives an empty map, not a failure, so a test notices it by
    // the missing entries.
    if (h == INVALID_HANDLE_VALUE) return out;
    do {
        const std::wstring n = fd.cFileName;
        if (n == L"." || n == L"..") continue;
        const std::wstring r = rel.empty() ? n : rel + L"\\" + n;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // The relative path goes down with the call, so the keys are paths such as
            // "A\B\p1.txt". Folders have no entry of their own: an empty one does not show in the
            // result or in its size.
            auto sub = Files(root, r);
            out.insert(sub.begin(), sub.end());
        } else {
            out[r] = testing_util::ReadBytes(root + L"\\" + r);
        }
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return out;
}

// Makes a record by hand, so that a test can set levels no fixture has, including an empty one
// between others. The list must not hold more levels than the record has slots. Each copy stops
// one character short of the space given, which leaves room for the terminating null.
SORT_PHOTO_RECORD Record(const std::wstring &folder, const std::wstring &file, std::initializer_list<const wchar_t *> levels)
{
    SORT_PHOTO_RECORD r;
    wcsncpy(r.szFolder, folder.c_str(), MAX_PATH - 1);
    wcsncpy(r.szFile, file.c_str(), MAX_PATH - 1);
    int i = 0;
    for (const wchar_t *l : levels) wcsncpy(r.info.szSlot[i++], l, SORT_INFO_SLOT_CHARS - 1);
    return r;
}

std::wstring TextFile(const std::wstring &path)
{
    const std::vector<uint8_t> b = testing_util::ReadBytes(path);
    // A missing mark gives a text that no test expects, so the comparison fails and shows the
    // reason.
    if (b.size() < 2 || b[0] != 0xFF || b[1] != 0xFE) return L"<no mark>";
    std::wstring s;
    // Puts the low byte first, the counterpart of WriteSortTextFile: the bytes 41 00 give "A". A
    // single byte left at the end is dropped.
    for (size_t i = 2; i + 1 < b.size(); i += 2) s += wchar_t(b[i] | b[i + 1] << 8);
    return s;
}

// JoinPath must give exactly one separator whether or not the folder ends with one, and reduce
// doubled ones inside a path, yet keep the two that begin a network path. Among the refused names,
// ".jpg" has nothing before its extension and "jpg" has no dot.
TEST(SorventNames, JoinPathAndPhotoNames)
{
    EXPECT_EQ(JoinPath(L"E:", L"DCIM"), L"E:\\DCIM");
    EXPECT_EQ(JoinPath(L"E:\\", L"DCIM"), L"E:\\DCIM");
    EXPECT_EQ(JoinPath(L"\\\\srv\\share", L"a"), L"\\\\srv\\share\\a");
    EXPECT_EQ(JoinPath(L"D:\\out\\\\x\\", L"y"), L"D:\\out\\x\\y");
    for (const wchar_t *yes : {L"a.jpg", L"IMG_0001.JPG", L"img.JpEg", L"写真.jpeg"}) EXPECT_TRUE(IsPhotoFileName(yes)) << Utf8Of(yes);
    for (const wchar_t *no : {L".jpg", L"photo.jpe", L"photo.jpg.bak", L"photo.tif", L"jpg"})
        EXPECT_FALSE(IsPhotoFileName(no)) << Utf8Of(no);
}

// Each level is checked in two ways: against the exact folder name expected, and by ConfinePath,
// which has to accept that name below a destination. "CONSOLE" stays as it is because only a whole
// device name gets the "_", and "..\..\x" may keep its dots since without the backslashes it is a
// single plain name.
TEST(SorventNames, LevelNamesNeverLeaveTheDestination)
{
    struct Case {
        const wchar_t *level, *folder;
    } cases[] = {
        {L"工事", L"工事"},          {L"No.12+5.0", L"No.12+5.0"}, {L"..", L"_"},          {L".", L"_"},
        {L"...", L"_"},              {L"   ", L"_"},               {L"a\\b", L"a_b"},       {L"c/d", L"c_d"},
        {L"..\\..\\x", L".._.._x"},  {L"C:", L"C_"},               {L"C:\\Windows", L"C__Windows"},
        {L"\\\\server\\share", L"__server_share"},                 {L"CON", L"_CON"},      {L"nul", L"_nul"},
        {L"lpt1.txt", L"_lpt1.txt"}, {L"COM9", L"_COM9"},          {L"CONSOLE", L"CONSOLE"},
        {L"名前. ", L"名前"},        {L"末尾 ", L"末尾"},          {L"a*b?c", L"a_b_c"},    {L"<x>|\"y\"", L"_x___y_"},
        {L"tab\there", L"tab_here"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Utf8Of(LevelFolderName(c.level)), Utf8Of(c.folder)) << Utf8Of(c.level);
        std::wstring joined;
        EXPECT_TRUE(ConfinePath(L"C:\\dest", LevelFolderName(c.level), &joined)) << Utf8Of(c.level);
    }
}

// The photo's own path need not exist here: MakeUniqueCopyName does not look at it and starts with
// (1). In the second case a file already holds (1), so (2) is expected.
TEST(SorventNames, UniqueCopyNameCountsBeforeTheExtension)
{
    ScratchDir dir(L"sorvent_unique");
    CreateDirectoryW((dir / L"a.b").c_str(), nullptr);
    struct Case {
        std::wstring path, existing, expected;
    } cases[] = {
        {dir / L"IMG_0001.JPG", L"", dir / L"IMG_0001(1).JPG"},
        {dir / L"IMG_0002.JPG", dir / L"IMG_0002(1).JPG", dir / L"IMG_0002(2).JPG"},
        // No extension in a dotted folder: the counter goes after the name, not into the folder.
        {dir / L"a.b\\noext", L"", dir / L"a.b\\noext(1)"},
        {dir / L"a.b\\photo.jpeg", L"", dir / L"a.b\\photo(1).jpeg"},
    };
    for (const Case &c : cases) {
        // Made just before its case is tested, so the name it blocks is taken when the search
        // begins.
        if (!c.existing.empty()) testing_util::WriteBytes(c.existing, "x", 1);
        EXPECT_EQ(Utf8Of(MakeUniqueCopyName(c.path)), Utf8Of(c.expected));
    }
    // These cases compare strings and need no files. In "x. y" the dot is followed by a blank and
    // does not begin an extension, so ".txt" is added to the whole name; "end." already has its
    // dot and gets "txt" alone.
    struct Text {
        const wchar_t *path, *text;
    } texts[] = {
        {L"D:\\o\\IMG_0001(1).JPG", L"D:\\o\\IMG_0001(1).txt"}, {L"D:\\o\\photo.jpeg", L"D:\\o\\photo.txt"},
        {L"D:\\o\\noext", L"D:\\o\\noext.txt"},                 {L"D:\\o\\end.", L"D:\\o\\end.txt"},
        {L"D:\\a.b\\c", L"D:\\a.b\\c.txt"},                     {L"D:\\o\\x. y", L"D:\\o\\x. y.txt"},
    };
    for (const Text &t : texts) EXPECT_EQ(Utf8Of(SortTextFileName(t.path)), Utf8Of(t.text)) << Utf8Of(t.path);
}

// A scratch folder is mounted as a removable drive, so that the source is a bare "R:" as the
// dialog passes it, without a backslash. Photos lie both in the root and two folders down.
TEST(SorventReading, ListsPhotosFolderByFolderFromACard)
{
    ScratchDir card(L"sorvent_card");
    Put(Fixture(L"six_levels.jpg"), card / L"a.jpg");
    Put(Fixture(L"two_levels.jpg"), card / L"DCIM\\100ABCDE\\IMG_0001.JPG");
    Put(Fixture(L"two_levels.jpg"), card / L"DCIM\\100ABCDE\\img.JpEg");
    // Near misses of a photo name. With them the card holds seven files, of which three must be
    // listed.
    for (const wchar_t *ignored : {L".jpg", L"photo.jpe", L"photo.jpg.bak", L"photo.tif"}) testing_util::WriteBytes(card / ignored, "x", 1);
    wchar_t letter = 0;
    // Takes the first letter from R to Y that has no drive and can be mounted. If none can,
    // `letter` stays 0 and the assertion after the loop ends the test.
    for (wchar_t c = L'R'; c <= L'Y' && !letter; ++c) {
        const wchar_t root[] = {c, L':', L'\\', 0};
        if (GetDriveTypeW(root) == DRIVE_NO_ROOT_DIR && testing_util::MountRemovableDrive(c, card.path)) letter = c;
    }
    ASSERT_NE(letter, 0);
    const std::wstring drive = std::wstring(1, letter) + L":";
    SORT_PHOTO_LIST list;
    uint64_t total = 0;
    std::atomic<bool> stop{false};
    int range = -1, steps = 0;
    // The braces fill SortReadProgress in the order of its members: first the range, then the
    // step.
    const SORT_READ_RESULT r = ReadSortSource(drive, list, total, stop, {[&](int n) { range = n; }, [&] { ++steps; }});
    // Comes before the first assertion that could leave the test, so a failure does not leave the
    // drive mounted.
    testing_util::MountRemovableDrive(letter, L"");
    ASSERT_EQ(r, SORT_READ_DONE);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(range, 3);
    EXPECT_EQ(steps, 3);
    std::map<std::wstring, std::wstring> folders;
    // Looked up by file name, so the test does not depend on the order in which the scan lists the
    // photos.
    for (const SORT_PHOTO_RECORD &rec : list.records) folders[rec.szFile] = rec.szFolder;
    EXPECT_EQ(folders[L"a.jpg"], drive);
    EXPECT_EQ(folders[L"IMG_0001.JPG"], drive + L"\\DCIM\\100ABCDE");
    EXPECT_EQ(folders[L"img.JpEg"], drive + L"\\DCIM\\100ABCDE");
    // One photo with six levels and two copies of the other, so the size of the second fixture
    // counts twice.
    EXPECT_EQ(total, testing_util::ReadBytes(card / L"a.jpg").size() + 2 * testing_util::ReadBytes(card / L"DCIM\\100ABCDE\\img.JpEg").size());
    for (const SORT_PHOTO_RECORD &rec : list.records)
        if (std::wstring(rec.szFile) == L"a.jpg") { EXPECT_STREQ(rec.info.szSlot[5], L"路体盛土 敷均し状況"); }
}

TEST(SorventReading, NoPhotoAVanishedPhotoAndAStop)
{
    ScratchDir dir(L"sorvent_read");
    std::atomic<bool> stop{false};
    SORT_PHOTO_LIST list;
    uint64_t total = 0;
    testing_util::WriteBytes(dir / L"notes.txt", "x", 1);
    // Empty braces leave both progress functions unset; ReadSortSource tests each before calling
    // it.
    EXPECT_EQ(ReadSortSource(dir.path, list, total, stop, {}), SORT_READ_NO_PHOTO);
    EXPECT_EQ(list.Count(), 0);

    Put(Fixture(L"six_levels.jpg"), dir / L"1.jpg");
    Put(Fixture(L"six_levels.jpg"), dir / L"2.jpg");
    // Deleted between the scan and its reading.
    SORT_PHOTO_LIST vanished;
    // The range function runs after the scan and before the first size is read. Deleting 2.jpg
    // there leaves a listed photo without its file, at the same point in every run and without a
    // second thread.
    EXPECT_EQ(ReadSortSource(dir.path, vanished, total, stop, {[&](int) { DeleteFileW((dir / L"2.jpg").c_str()); }, {}}),
              SORT_READ_PROBLEM);
    // The scan does not look at the stop request, so the folder must still hold a photo, here
    // 1.jpg. With an empty list the answer would be SORT_READ_NO_PHOTO instead.
    stop = true;
    SORT_PHOTO_LIST stopped;
    EXPECT_EQ(ReadSortSource(dir.path, stopped, total, stop, {}), SORT_READ_CANCELLED);
}

// A source of blackboard photos from the fixtures, read as the program reads it.
struct SortSetup {
    ScratchDir dir{L"sorvent_run"};
    // Built from `dir`, which therefore has to be declared, and so initialised, before them.
    std::wstring source = dir / L"card", destination = dir / L"out";
    SORT_PHOTO_LIST list;
    explicit SortSetup(const std::vector<std::pair<std::wstring, std::wstring>> &photos)
    {
        CreateDirectoryW(source.c_str(), nullptr);
        CreateDirectoryW(destination.c_str(), nullptr);
        for (const auto &p : photos) Put(Fixture(p.first), source + L"\\" + p.second);
        uint64_t total = 0;
        std::atomic<bool> stop{false};
        // An ASSERT macro cannot be used in a constructor, so a failed reading is recorded and the
        // test goes on with the list as it is.
        EXPECT_EQ(ReadSortSource(source, list, total, stop, {}), SORT_READ_DONE);
    }
    // Runs the sorting without a stop request. Options with no destination get the set-up's own,
    // so a test sets one only when it wants the photos elsewhere; `steps`, when given, is counted
    // up for each step.
    SortRunOutcome Run(SortRunOptions o, int *steps = nullptr)
    {
        if (o.destination.empty()) o.destination = destination;
        std::atomic<bool> stop{false};
        return CopySortedPhotos(list, o, stop, [steps] { if (steps) ++*steps; });
    }
};

// Sorts the whole set of fixture photos and works out the expected tree from the levels each
// fixture declares, then compares this with the files on the disk, byte for byte.
TEST(SorventRun, BlackboardPhotosLandInTheirFolders)
{
    const std::vector<FixturePhoto> all = FixturePhotos();
    std::vector<std::pair<std::wstring, std::wstring>> photos;
    for (const FixturePhoto &p : all) photos.push_back({p.file, L"DCIM\\" + p.file});
    SortSetup s(photos);
    const auto sourcesBefore = Files(s.source);
    SortRunOptions o;
    o.writeText = true;
    int steps = 0;
    const SortRunOutcome out = s.Run(o, &steps);
    ASSERT_EQ(out.result, SORT_RUN_DONE) << Utf8Of(out.failedPath);
    EXPECT_TRUE(out.pathsFit);
    EXPECT_EQ(steps, int(all.size()));

    const auto sorted = Files(s.destination);
    size_t texts = 0;
    for (const FixturePhoto &p : all) {
        SCOPED_TRACE(Utf8Of(p.file));
        std::wstring folder, text;
        // Follows the rules of the run: the levels end at the first empty one and each is cut to
        // 127 characters. The path takes the mended folder names, while the text keeps the levels
        // as they were read.
        for (const std::wstring &level : p.levels) {
            if (level.empty()) break;
            const std::wstring cut = level.substr(0, 127);
            folder += LevelFolderName(cut) + L"\\";
            text += (text.empty() ? L"" : L"\n") + cut;
        }
        if (folder.empty()) folder = L"(未設定)\\";
        std::wstring copy = folder + p.file;
        // Holds a sorted file whose path ends with the fixture's name. It serves the message of a
        // failed assertion and the long level handled below.
        std::wstring found;
        for (const auto &f : sorted)
            if (f.first.size() > p.file.size() && f.first.substr(f.first.size() - p.file.size()) == p.file) found = f.first;
        // The 127 characters of the long level are 381 bytes in UTF-8: a Linux file system under
        // Wine keeps at most 255 bytes of a name, so the folder holds a shorter part of the level.
        if (p.file == L"long_level.jpg" && found.size() > p.file.size() + 1 && found.size() <= copy.size() &&
            folder.compare(0, found.size() - p.file.size() - 1, found, 0, found.size() - p.file.size() - 1) == 0)
            copy = found;
        ASSERT_TRUE(sorted.count(copy)) << Utf8Of(copy) << " (" << copy.size() << ") but " << Utf8Of(found) << " (" << found.size() << ")";
        EXPECT_EQ(sorted.at(copy), testing_util::ReadBytes(Fixture(p.file)));
        // Replaces the last three characters, which suits names ending in "jpg": "x.jpg" gives
        // "x.txt".
        const std::wstring txt = copy.substr(0, copy.size() - 3) + L"txt";
        // A photo without levels must have no text file, although writing them is switched on.
        if (text.empty()) EXPECT_FALSE(sorted.count(txt));
        else {
            EXPECT_EQ(Utf8Of(TextFile(s.destination + L"\\" + txt)), Utf8Of(text));
            ++texts;
        }
    }
    // The levels after an empty one are ignored; names a folder cannot take are mended.
    EXPECT_TRUE(sorted.count(L"工事\\施工状況写真\\gap_level.jpg"));
    EXPECT_TRUE(sorted.count(L"_\\写真\\dot_dot.jpg"));
    EXPECT_TRUE(sorted.count(L"_CON\\_lpt1.txt\\device.jpg"));
    // Only the photos and their text files, nothing anywhere else; the sources unchanged.
    EXPECT_EQ(sorted.size(), all.size() + texts);
    // Compares names and bytes with the state before the run, so a changed, added or missing
    // source file would show.
    EXPECT_EQ(Files(s.source), sourcesBefore);
    // Counted over the whole scratch folder: a file written beside the source and destination
    // folders would make the numbers differ.
    EXPECT_EQ(Files(s.dir.path).size(), sorted.size() + sourcesBefore.size());
    // The copies keep the photos' file times.
    WIN32_FILE_ATTRIBUTE_DATA a, b;
    GetFileAttributesExW((s.source + L"\\DCIM\\six_levels.jpg").c_str(), GetFileExInfoStandard, &a);
    GetFileAttributesExW((s.destination + L"\\工事\\施工状況写真\\道路土工\\路体盛土工\\敷均し\\路体盛土 敷均し状況\\six_levels.jpg").c_str(),
                         GetFileExInfoStandard, &b);
    // Holds because CopyFileW carries the last write time over to the copy.
    EXPECT_EQ(CompareFileTime(&a.ftLastWriteTime, &b.ftLastWriteTime), 0);
}

// The records are made by hand over three copies of one photo, so the levels under test do not
// come from the files. The first has a gap after "B", which must cut off "D"; the second uses six
// levels; the third has none and is to be left out.
TEST(SorventRun, LevelsAfterAnEmptyOneAndTheUnsortedOption)
{
    ScratchDir dir(L"sorvent_levels");
    const std::wstring src = dir / L"src", out = dir / L"out";
    Put(Fixture(L"no_xmp.jpg"), src + L"\\p1.jpg");
    Put(Fixture(L"no_xmp.jpg"), src + L"\\p2.jpg");
    Put(Fixture(L"no_xmp.jpg"), src + L"\\p3.jpg");
    CreateDirectoryW(out.c_str(), nullptr);
    SORT_PHOTO_LIST list;
    list.records = {Record(src, L"p1.jpg", {L"A", L"B", L"", L"D"}),
                    Record(src, L"p2.jpg", {L"1", L"2", L"3", L"4", L"5", L"6"}), Record(src, L"p3.jpg", {})};
    SortRunOptions o;
    o.destination = out;
    o.writeText = true;
    o.copyUnsorted = false;
    std::atomic<bool> stop{false};
    int steps = 0;
    ASSERT_EQ(CopySortedPhotos(list, o, stop, [&] { ++steps; }).result, SORT_RUN_DONE);
    EXPECT_EQ(steps, 3);  // the unsorted photo is passed over, the bar still moves
    const auto files = Files(out);
    // Two copies and their two text files.
    EXPECT_EQ(files.size(), 4u);
    EXPECT_EQ(TextFile(out + L"\\A\\B\\p1.txt"), L"A\nB");
    EXPECT_EQ(TextFile(out + L"\\1\\2\\3\\4\\5\\6\\p2.txt"), L"1\n2\n3\n4\n5\n6");
    EXPECT_FALSE(files.count(L"(未設定)\\p3.jpg"));
}

TEST(SorventRun, DuplicatePolicies)
{
    // Two photos named IMG_0001.JPG on the card with the same sorting information.
    for (SORT_DUPLICATE_POLICY policy : {SORT_RENAME, SORT_SKIP, SORT_OVERWRITE}) {
        SCOPED_TRACE(int(policy));
        // A new set-up for each policy, so that each begins with an empty destination. The two
        // photos come from different fixtures, and their bytes tell which one lies at the target.
        SortSetup s({{L"six_levels.jpg", L"100\\IMG_0001.JPG"}, {L"gap_level.jpg", L"101\\IMG_0001.JPG"}});
        for (auto &r : s.list.records) {
            // With "A" as the only level of both records, both photos aim at "A\IMG_0001.JPG" and
            // the second one meets the first.
            wcscpy(r.info.szSlot[0], L"A");
            for (int k = 1; k < 8; ++k) r.info.szSlot[k][0] = 0;
            if (std::wstring(r.szFolder).find(L"101") != std::wstring::npos) wcscpy(r.info.szSlot[1], L"");
        }
        std::wstring second;  // the bytes of the photo met second
        // The last assignment stays, and with two records that is the second of the list, whatever
        // order the scan gave them.
        for (auto &r : s.list.records) second = JoinPath(r.szFolder, r.szFile);
        SortRunOptions o;
        o.policy = policy;
        o.writeText = true;
        ASSERT_EQ(s.Run(o).result, SORT_RUN_DONE);
        const auto files = Files(s.destination);
        if (policy == SORT_RENAME) {
            // Two copies and two text files: the renamed copy has a text file under its own new
            // name.
            EXPECT_EQ(files.size(), 4u);
            EXPECT_TRUE(files.count(L"A\\IMG_0001(1).JPG"));
            EXPECT_TRUE(files.count(L"A\\IMG_0001(1).txt"));
            EXPECT_EQ(files.at(L"A\\IMG_0001(1).JPG"), testing_util::ReadBytes(second));
        } else if (policy == SORT_SKIP) {
            EXPECT_EQ(files.size(), 2u);
            // The target must still hold the photo copied first.
            EXPECT_NE(files.at(L"A\\IMG_0001.JPG"), testing_util::ReadBytes(second));
        } else {
            // The second photo replaces the first, and its text file is written over the earlier
            // one, so two files remain.
            EXPECT_EQ(files.size(), 2u);
            EXPECT_EQ(files.at(L"A\\IMG_0001.JPG"), testing_util::ReadBytes(second));
        }
    }
}

TEST(SorventRun, SourcesAreNeverOverwritten)
{
    // The destination is the card itself: photos already in place stay, and an overwrite that
    // would land on another photo of the card goes under a name of its own.
    SortSetup s({{L"two_levels.jpg", L"工事\\着手前及び完成写真\\same.jpg"}, {L"two_levels.jpg", L"DCIM\\other.jpg"},
                 {L"six_levels.jpg", L"DCIM\\same.jpg"}});
    // All three photos get the same two levels and so aim at the folder where one same.jpg lies
    // already. That one is recognised as its own target and left alone, other.jpg finds its name
    // free, and the same.jpg from DCIM meets a listed photo and must become same(1).jpg.
    for (auto &r : s.list.records) {
        for (auto &slot : r.info.szSlot) slot[0] = 0;
        wcscpy(r.info.szSlot[0], L"工事");
        wcscpy(r.info.szSlot[1], L"着手前及び完成写真");
    }
    const auto before = Files(s.source);
    SortRunOptions o;
    o.destination = s.source;
    o.policy = SORT_OVERWRITE;
    ASSERT_EQ(s.Run(o).result, SORT_RUN_DONE);
    const auto after = Files(s.source);
    // The lookup with at() throws when a file is gone, so this covers deleted sources as well as
    // changed ones.
    for (const auto &f : before) EXPECT_EQ(after.at(f.first), f.second) << Utf8Of(f.first);
    EXPECT_TRUE(after.count(L"工事\\着手前及び完成写真\\other.jpg"));
    EXPECT_TRUE(after.count(L"工事\\着手前及び完成写真\\same(1).jpg"));
}

TEST(SorventRun, AFailureStopsTheRunAndKeepsWhatWasCopied)
{
    SortSetup s({{L"six_levels.jpg", L"1.jpg"}, {L"two_levels.jpg", L"2.jpg"}, {L"gap_level.jpg", L"3.jpg"}});
    // The folders L0, L1 and L2 follow the position in the list, not the file name, so the test
    // knows which photo comes second without assuming an order of the scan.
    for (size_t i = 0; i < s.list.records.size(); ++i) {
        auto &r = s.list.records[i];
        for (auto &slot : r.info.szSlot) slot[0] = 0;
        wcscpy(r.info.szSlot[0], (L"L" + std::to_wstring(i)).c_str());
    }
    // The second photo's folder cannot be made: a file stands where it would go.
    testing_util::WriteBytes(s.destination + L"\\L1", "x", 1);
    const SortRunOutcome out = s.Run({});
    EXPECT_EQ(out.result, SORT_RUN_PROBLEM);
    EXPECT_EQ(out.failedPath, s.destination + L"\\L1");
    const auto files = Files(s.destination);
    // The copy of the first photo and the file L1 that stands in the way.
    EXPECT_EQ(files.size(), 2u);
    EXPECT_TRUE(files.count(L"L0\\" + std::wstring(s.list.records[0].szFile)));
    // The third photo could have been copied; that it was not shows that the run ended at the
    // failure.
    EXPECT_FALSE(files.count(L"L2\\" + std::wstring(s.list.records[2].szFile)));

    // A photo gone from the card: its copy fails, the earlier one stays.
    DeleteFileW((s.destination + L"\\L1").c_str());
    const std::wstring gone = JoinPath(s.list.records[1].szFolder, s.list.records[1].szFile);
    DeleteFileW(gone.c_str());
    SortRunOptions o;
    o.destination = s.dir / L"out2";
    CreateDirectoryW(o.destination.c_str(), nullptr);
    EXPECT_EQ(s.Run(o).result, SORT_RUN_PROBLEM);
    // The folder L1 exists here, made before the copy failed, but Files counts files only, and
    // that is the first photo's copy.
    EXPECT_EQ(Files(o.destination).size(), 1u);
}

TEST(SorventRun, PathsTooLongStopTheRun)
{
    SortSetup s({{L"six_levels.jpg", L"1.jpg"}, {L"six_levels.jpg", L"2.jpg"}});
    s.list.records[0].info = {};
    wcscpy(s.list.records[0].info.szSlot[0], L"short");
    s.list.records[1].info = {};
    // Two levels of 120 characters and their separators add 242 to the destination's length, so
    // any destination longer than 2 characters exceeds the limit of 244 at the second level.
    for (int k = 0; k < 2; ++k) wcscpy(s.list.records[1].info.szSlot[k], std::wstring(120, L'x').c_str());
    const SortRunOutcome out = s.Run({});
    // A path too long is not a problem result; pathsFit alone tells it from a full run.
    EXPECT_EQ(out.result, SORT_RUN_DONE);
    EXPECT_FALSE(out.pathsFit);
    const auto files = Files(s.destination);
    EXPECT_EQ(files.size(), 1u);  // the first photo stays copied, nothing of the second
    EXPECT_TRUE(files.count(L"short\\1.jpg"));
}

TEST(SorventRun, DamagedBlackboardInformationIsReadSafely)
{
    // A blackboard photo cut and mutated: the reading reports it or reads it, and the sorted
    // copy always lies inside the destination.
    ScratchDir dir(L"sorvent_damage");
    const std::wstring src = dir / L"src", out = dir / L"out";
    CreateDirectoryW(src.c_str(), nullptr);
    CreateDirectoryW(out.c_str(), nullptr);
    const std::vector<uint8_t> original = testing_util::ReadBytes(Fixture(L"separators.jpg"));
    damage_run::Options opt;
    opt.format = "blackboard photo";
    opt.maxTruncations = 64;
    opt.mutations = 60;
    damage_run::OutsideWatch watch(dir.path, std::vector<std::wstring>{src, out});
    damage_run::RunDamage(
        opt, original,
        [&](const std::vector<uint8_t> &bytes) {
            // Each variant goes over the same p.jpg, so the source holds one photo at a time.
            testing_util::WriteBytes(src + L"\\p.jpg", bytes.data(), bytes.size());
            SORT_PHOTO_LIST list;
            uint64_t total = 0;
            std::atomic<bool> stop{false};
            // A damaged photo may be refused here or by the run, or be sorted; each is an accepted
            // outcome. What the test rules out is a file written elsewhere.
            if (ReadSortSource(src, list, total, stop, {}) != SORT_READ_DONE) return damage_run::Outcome::Refused;
            SortRunOptions o;
            o.destination = out;
            // Overwriting keeps variants with the same levels from piling up as numbered copies.
            o.policy = SORT_OVERWRITE;
            const SortRunOutcome r = CopySortedPhotos(list, o, stop, {});
            return r.result == SORT_RUN_DONE ? damage_run::Outcome::Accepted : damage_run::Outcome::Refused;
        },
        [&] { return watch.Changed(); });
    // rfind from position 0 tests how a path begins: each file found must lie below src or out.
    for (const auto &f : Files(dir.path)) EXPECT_TRUE(f.first.rfind(L"src\\", 0) == 0 || f.first.rfind(L"out\\", 0) == 0) << Utf8Of(f.first);
}

// The dialogs as a user drives them.

struct Answers {
    // Answers dialogs from a thread of its own, because the test's thread is held in the message
    // loop of a modal dialog until that closes. The thread looks for windows every 20 ms until
    // `stop` is set, and keeps the texts of the message boxes it met.
    std::atomic<bool> stop{false};
    std::vector<std::wstring> texts;
    std::thread thread;
    std::mutex mutex;
    // Runs `act` on each new visible dialog of this process whose caption is in the map.
    explicit Answers(std::map<std::wstring, std::function<void(HWND)>> acts)
        : thread([this, acts] {
              std::vector<HWND> done;
              while (!stop) {
                  for (HWND w : orvtest::WindowsOf(GetCurrentProcessId())) {
                      wchar_t t[256] = L"";
                      // Reads the caption without sending the window a message, so this thread
                      // does not wait for a window whose own thread is busy.
                      InternalGetWindowText(w, t, 256);
                      auto it = acts.find(t);
                      if (it == acts.end() || std::find(done.begin(), done.end(), w) != done.end()) continue;
                      // Noted before the act runs, so a dialog that stays open for a while is not
                      // answered a second time.
                      done.push_back(w);
                      Sleep(100);
                      wchar_t text[512] = L"";
                      if (GetDlgItemTextW(w, 0xFFFF, text, 512)) {
                          std::lock_guard<std::mutex> lock(mutex);
                          texts.push_back(text);
                      }
                      it->second(w);
                  }
                  Sleep(20);
              }
          })
    {
    }
    // Called by the tests and again by the destructor; the joinable test makes the second call
    // harmless. After the join the thread adds no more texts, so they can be returned without the
    // lock.
    std::vector<std::wstring> Finish()
    {
        stop = true;
        if (thread.joinable()) thread.join();
        return texts;
    }
    ~Answers() { Finish(); }
};

// Posted, not sent, so the answering thread goes on while the dialog handles the button.
std::function<void(HWND)> Press(int id) { return [id](HWND h) { PostMessageW(h, WM_COMMAND, id, 0); }; }

// The folder browser: the folder chosen once it shows, then OK.
std::function<void(HWND)> Browse(std::wstring folder)
{
    return [folder](HWND h) {
        // Sets the selection again every 100 ms, at most 50 times, until the tree shows it. An
        // item shows only the last part of the path, so for a folder ending in "\out" the text
        // "out" at the path's end is taken as a match. After the last attempt OK is pressed in
        // either case.
        for (int i = 0; i < 50; ++i) {
            SendMessageW(h, BFFM_SETSELECTIONW, TRUE, LPARAM(folder.c_str()));
            Sleep(100);
            HWND tree = orvtest::FindChild(h, 0, L"SysTreeView32", nullptr);
            wchar_t text[MAX_PATH] = L"";
            // The tree writes into this buffer through its address, which works because the
            // browser runs in the test's own process.
            TVITEMW tv = {TVIF_TEXT, tree ? TreeView_GetSelection(tree) : nullptr};
            tv.pszText = text;
            tv.cchTextMax = MAX_PATH;
            if (tv.hItem) TreeView_GetItem(tree, &tv);
            if (folder.size() >= wcslen(text) && text[0] && folder.compare(folder.size() - wcslen(text), std::wstring::npos, text) == 0)
                break;
        }
        PostMessageW(h, WM_COMMAND, IDOK, 0);
    };
}

struct MainDialog {
    // The members depend on each other in this order: the paths need the scratch folder, and the
    // dialog needs the profile path. The card folder is not made here, so a test that wants one
    // makes it.
    ScratchDir dir{L"sorvent_dlg"};
    std::wstring profile = dir / L"profile", card = dir / L"card", out = dir / L"out";
    CSorventDlg dlg{profile};
    MainDialog()
    {
        ClassLib::InitCommonControlsAll();
        CreateDirectoryW(profile.c_str(), nullptr);
        CreateDirectoryW(out.c_str(), nullptr);
        // Created without a modal loop, so the test's thread stays free to press buttons and look
        // at the controls.
        EXPECT_TRUE(dlg.Create());
        ShowWindow(dlg.m_hWnd, SW_SHOWNOACTIVATE);
    }
    ~MainDialog()
    {
        // A finished run has already ended the dialog, and then there is no window left to
        // destroy.
        if (IsWindow(dlg.m_hWnd)) dlg.DestroyWindow();
    }
    HWND h() const { return dlg.m_hWnd; }
    // Sent, so it returns after the command is handled, including each modal dialog opened on the
    // way. The Answers that close those dialogs must therefore exist before the click.
    void Click(int id) { SendMessageW(h(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(h(), id))); }
    bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(h(), id)) != FALSE; }
    std::wstring Field(int id) const
    {
        wchar_t t[MAX_PATH] = L"";
        GetDlgItemTextW(h(), id, t, MAX_PATH);
        return t;
    }
};

TEST(SorventDialog, ChoosesASourceFolderAndADestinationThenSorts)
{
    MainDialog m;
    Put(Fixture(L"six_levels.jpg"), m.card + L"\\DCIM\\a.jpg");
    Put(Fixture(L"no_xmp.jpg"), m.card + L"\\DCIM\\b.jpg");
    const HWND list = GetDlgItem(m.h(), IDC_PHOTOS);
    EXPECT_EQ(Header_GetItemCount(ListView_GetHeader(list)), 9);
    EXPECT_EQ(m.dlg.GetCheck(IDC_COPY_UNSORTED), BST_CHECKED);
    EXPECT_EQ(m.dlg.GetCheck(IDC_DUP_RENAME), BST_CHECKED);
    EXPECT_FALSE(m.Enabled(IDC_START));

    // A destination first: the start waits for a source.
    {
        Answers a({{L"フォルダーの参照", Browse(m.out)}});
        // The browser opens and is answered within this call; when it returns, the field and
        // Profile.dat hold the new folder.
        m.Click(IDC_CHOOSE_DEST);
        a.Finish();
    }
    EXPECT_EQ(m.Field(IDC_DEST), m.out);
    EXPECT_FALSE(m.Enabled(IDC_START));
    wchar_t dir[MAX_PATH] = L"";
    GetPrivateProfileStringW(L"PESK", L"Dir", L"", dir, MAX_PATH, (m.profile + L"\\Profile.dat").c_str());
    EXPECT_EQ(std::wstring(dir), m.out);

    // The folder as source, through 参照.
    {
        Answers a({{L"振り分け写真格納場所の選択", Press(IDC_BROWSE)}, {L"フォルダーの参照", Browse(m.card)}});
        m.Click(IDC_CHOOSE_SOURCE);
        a.Finish();
    }
    EXPECT_EQ(m.dlg.SourcePath(), m.card);
    EXPECT_EQ(m.Field(IDC_SOURCE), m.card);
    ASSERT_EQ(ListView_GetItemCount(list), 2);
    wchar_t cell[256] = L"";
    ListView_GetItemText(list, 0, 0, cell, 256);
    EXPECT_STREQ(cell, L"1");
    EXPECT_TRUE(m.Enabled(IDC_START));
    // The low word holds the id of the default button, which ReadSource moves to the destination
    // once photos are listed.
    EXPECT_EQ(LOWORD(SendMessageW(m.h(), DM_GETDEFID, 0, 0)), IDC_CHOOSE_DEST);

    // The run: message 132, the destination opened, the program's dialog ends.
    m.dlg.SetCheck(IDC_WRITE_TEXT, BST_CHECKED);
    Answers a({{L"写真振り分け", Press(IDOK)}});
    // Returns after the closing message has been answered, so the window is gone when the checks
    // below run.
    m.Click(IDC_START);
    const auto texts = a.Finish();
    EXPECT_EQ(texts, std::vector<std::wstring>{L"処理を完了しました。"});
    EXPECT_FALSE(IsWindow(m.h()));
    const auto files = Files(m.out);
    EXPECT_TRUE(files.count(L"工事\\施工状況写真\\道路土工\\路体盛土工\\敷均し\\路体盛土 敷均し状況\\a.jpg"));
    EXPECT_TRUE(files.count(L"工事\\施工状況写真\\道路土工\\路体盛土工\\敷均し\\路体盛土 敷均し状況\\a.txt"));
    // The photo without sorting information is copied too, because the box for unsorted photos
    // starts checked.
    EXPECT_TRUE(files.count(L"(未設定)\\b.jpg"));
    // The shell's window on the destination is closed again. The shell program it runs in is
    // this process's child and holds the test's output open: one that outlives the test keeps
    // CTest waiting until its time runs out, so a shell still there after its window is asked
    // to close (or that never showed one on a busy machine) is ended.
    for (int i = 0; i < 300; ++i) {
        // Searched by the caption "out", the last part of the destination's path; 300 rounds of
        // 100 ms give it up to 30 seconds to appear.
        if (HWND w = FindWindowW(nullptr, L"out")) {
            PostMessageW(w, WM_CLOSE, 0, 0);
            break;
        }
        Sleep(100);
    }
    EndChildProcesses(L"explorer.exe", 10000);
}

TEST(SorventDialog, DriveEntriesAndSourcesWithoutPhotos)
{
    MainDialog m;
    CreateDirectoryW(m.card.c_str(), nullptr);
    testing_util::WriteBytes(m.card + L"\\readme.txt", "x", 1);
    wchar_t letter = 0;
    for (wchar_t c = L'R'; c <= L'Y' && !letter; ++c) {
        const wchar_t root[] = {c, L':', L'\\', 0};
        if (GetDriveTypeW(root) == DRIVE_NO_ROOT_DIR && testing_util::MountRemovableDrive(c, m.card)) letter = c;
    }
    ASSERT_NE(letter, 0);
    // The DRIVE setting in the profile decides what the selection lists: with 0 the mounted card
    // but not C, with 1 both, with 2 neither.
    struct Case {
        int setting;
        bool card, fixedC;
    } cases[] = {{0, true, false}, {1, true, true}, {2, false, false}};
    for (const Case &c : cases) {
        WritePrivateProfileStringW(L"PESK", L"DRIVE", std::to_wstring(c.setting).c_str(), (m.profile + L"\\Profile.dat").c_str());
        SelectSDPathDialog pick(m.profile, nullptr);
        ASSERT_TRUE(pick.Create());
        // Searches for the whole entry text, so a drive counts as listed only when its entry is
        // exactly the one CardDriveEntry makes.
        auto has = [&](wchar_t l) {
            return SendDlgItemMessageW(pick.m_hWnd, IDC_SD_DRIVES, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(CardDriveEntry(l).c_str())) >= 0;
        };
        EXPECT_EQ(has(letter), c.card) << c.setting;
        EXPECT_EQ(has(L'C'), c.fixedC) << c.setting;
        // Nothing is selected yet, and OnSelChange is what enables the button.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(pick.m_hWnd, IDOK)));
        pick.DestroyWindow();
    }
    // The card's entry: the source is the drive, the field shows the entry; no photo: 134.
    WritePrivateProfileStringW(L"PESK", L"DRIVE", L"0", (m.profile + L"\\Profile.dat").c_str());
    {
        Answers a({{L"振り分け写真格納場所の選択",
                    [letter](HWND h) {
                        const LRESULT at = SendDlgItemMessageW(h, IDC_SD_DRIVES, LB_FINDSTRINGEXACT, WPARAM(-1),
                                                               LPARAM(CardDriveEntry(letter).c_str()));
                        SendDlgItemMessageW(h, IDC_SD_DRIVES, LB_SETCURSEL, WPARAM(at), 0);
                        // LB_SETCURSEL sends no notification of its own, so LBN_SELCHANGE is sent
                        // by hand. Without it OnSelChange would not store the text, and OnOK would
                        // refuse to close the dialog.
                        SendMessageW(h, WM_COMMAND, MAKEWPARAM(IDC_SD_DRIVES, LBN_SELCHANGE), LPARAM(GetDlgItem(h, IDC_SD_DRIVES)));
                        PostMessageW(h, WM_COMMAND, IDOK, 0);
                    }},
                   {L"注意", Press(IDOK)}});
        m.Click(IDC_CHOOSE_SOURCE);
        const auto texts = a.Finish();
        EXPECT_EQ(texts, std::vector<std::wstring>{L"写真が格納されていません。\r\n選択した振り分け写真格納場所を確認してください。"});
    }
    // A source without photos is dropped again, although the choice itself was valid.
    EXPECT_TRUE(m.dlg.SourcePath().empty());
    // With a photo on the card: read from the drive, shown by its entry.
    Put(Fixture(L"two_levels.jpg"), m.card + L"\\DCIM\\x.jpg");
    {
        Answers a({{L"振り分け写真格納場所の選択", [letter](HWND h) {
                        const LRESULT at = SendDlgItemMessageW(h, IDC_SD_DRIVES, LB_FINDSTRINGEXACT, WPARAM(-1),
                                                               LPARAM(CardDriveEntry(letter).c_str()));
                        SendDlgItemMessageW(h, IDC_SD_DRIVES, LB_SETCURSEL, WPARAM(at), 0);
                        SendMessageW(h, WM_COMMAND, MAKEWPARAM(IDC_SD_DRIVES, LBN_SELCHANGE), LPARAM(GetDlgItem(h, IDC_SD_DRIVES)));
                        PostMessageW(h, WM_COMMAND, IDOK, 0);
                    }}});
        m.Click(IDC_CHOOSE_SOURCE);
        a.Finish();
    }
    // The path is the bare drive while the field shows the whole entry: the program keeps the two
    // in separate strings.
    EXPECT_EQ(m.dlg.SourcePath(), std::wstring(1, letter) + L":");
    EXPECT_EQ(m.Field(IDC_SOURCE), CardDriveEntry(letter));
    ASSERT_EQ(m.dlg.Photos().Count(), 1);
    EXPECT_EQ(std::wstring(m.dlg.Photos().records[0].szFolder), std::wstring(1, letter) + L":\\DCIM");
    // Cancelled choice: the source goes, the start stays off.
    {
        Answers a({{L"振り分け写真格納場所の選択", Press(IDCANCEL)}});
        m.Click(IDC_CHOOSE_SOURCE);
        a.Finish();
    }
    // The photo read before is dropped with the choice, since OnChooseSource clears the old source
    // before it asks for a new one.
    EXPECT_TRUE(m.dlg.SourcePath().empty());
    EXPECT_FALSE(m.Enabled(IDC_START));
    testing_util::MountRemovableDrive(letter, L"");
    // The path fields take no typing and no focus.
    SendDlgItemMessageW(m.h(), IDC_SOURCE, WM_CHAR, L'x', 0);
    // The cancelled choice had already emptied the field, so an "x" here would mean that the typed
    // character got through.
    EXPECT_EQ(m.Field(IDC_SOURCE), L"");
}

TEST(SorventDialog, FreeSpaceRoots)
{
    EXPECT_EQ(FreeSpaceRoot(L"\\\\srv\\share\\photos"), L"\\\\srv\\share\\");
    EXPECT_EQ(FreeSpaceRoot(L"D:\\a\\b"), L"D:\\");
    // The folder of the test program lies on a volume that answers the query, unlike the server in
    // the next line, whose failed query must give 0.
    EXPECT_GT(GetFreeSpaceMB(testing_util::TestExeFolder()), 0.0);
    EXPECT_EQ(GetFreeSpaceMB(L"\\\\nowhere\\none\\x"), 0.0);
}

// Starts the program, lets `drive` operate it through its process id, and returns its exit code.
// The values 999 (not started) and 998 (not ended within 20 seconds, then terminated) differ from
// the expected 0, so both fail the test.
DWORD RunSorvent(const std::wstring &args, const std::function<void(DWORD)> &drive)
{
    std::wstring cmd = L"\"" + testing_util::ProgramDir() + L"\\Sorvent.exe\" " + args;
    STARTUPINFOW si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
    // constant.
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 999;
    drive(pi.dwProcessId);
    DWORD code = 998;
    if (WaitForSingleObject(pi.hProcess, 20000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    else TerminateProcess(pi.hProcess, 997);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

HWND WindowOf(DWORD pid, const wchar_t *caption)
{
    // Looks every 50 ms, for about 15 seconds in all, since the new process needs time to show its
    // window; null when it never does.
    for (int i = 0; i < 300; ++i) {
        for (HWND w : orvtest::WindowsOf(pid)) {
            wchar_t t[256] = L"";
            InternalGetWindowText(w, t, 256);
            if (!wcscmp(t, caption)) return w;
        }
        Sleep(50);
    }
    return nullptr;
}

TEST(SorventProgram, EndsWithZeroOnEveryWayOut)
{
    // The program wants exactly one argument, so none and two are both refused with a message box,
    // and even then the exit code is 0.
    for (const wchar_t *args : {L"", L"a b"}) {
        EXPECT_EQ(RunSorvent(args,
                             [](DWORD pid) {
                                 HWND box = WindowOf(pid, L"Sorvent");
                                 ASSERT_NE(box, nullptr);
                                 PostMessageW(box, WM_COMMAND, IDOK, 0);
                             }),
                  0u)
            << Utf8Of(args);
    }
    ScratchDir dir(L"sorvent_program");
    // The quotes keep a path with blanks in it a single argument.
    EXPECT_EQ(RunSorvent(L"\"" + dir.path + L"\"",
                         [](DWORD pid) {
                             HWND dlg = WindowOf(pid, L"写真振り分け");
                             ASSERT_NE(dlg, nullptr);
                             HWND list = GetDlgItem(dlg, IDC_PHOTOS);
                             // Escape goes to the list and not to the dialog itself: the keyboard
                             // handling of the modal loop must turn it into a cancel wherever the
                             // focus is.
                             PostMessageW(list, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
                             PostMessageW(list, WM_KEYUP, VK_ESCAPE, 0xC0010001);
                         }),
              0u);
}

} // namespace
