// A generated bookshelf of albums of 200 photos (1,000 photos of 500 KB unless the environment
// says otherwise: ORV_BENCH_PHOTOS, a multiple of 200, and ORV_BENCH_PHOTO_KB), filled into the
// photo database and written as a folder delivery through the library's exports in the order
// of the main program's output road (size, photo file, media count, photo file again, per
// medium the index file and the photo copy, then the photo file's medium numbers). The same
// photo files are also copied with a plain recursive copy; prints both times, their ratio and
// the phases of the delivery.
#include "shared/album_profile/album_profile.h"
#include "shared/caldrix.h"
#include "construction/records/fileutil_paths.h"
#include "shared/phase_clock.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwctype>
#include <memory>
#include <string>
#include <vector>

namespace {

// Photos per album, fixed because MakeBookshelf stores a photo's index in a single byte. The two
// values below it are defaults that main replaces from the environment before anything reads them.
constexpr int kPhotos = 200;
int kAlbums = 5;
size_t kPhotoBytes = 500 * 1024;

// A text of 32 characters or more leaves the buffer unfilled and makes the call return the size it
// needs, so n < 32 keeps v from being read then. An unset variable, text without a leading number,
// zero and negative numbers all give the fallback.
int EnvNumber(const wchar_t *name, int fallback)
{
    wchar_t v[32];
    DWORD n = GetEnvironmentVariableW(name, v, 32);
    int x = n > 0 && n < 32 ? _wtoi(v) : 0;
    return x > 0 ? x : fallback;
}
constexpr int kMediumMB = 200;
constexpr int kPlanFlag = 26;

// Replaces an existing file. True only when every byte was written; the folder must exist already.
bool WriteFileBytes(const std::wstring &path, const void *data, size_t n)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD put = 0;
    bool ok = WriteFile(h, data, DWORD(n), &put, nullptr) && put == n;
    CloseHandle(h);
    return ok;
}

void WriteUtf16(const std::wstring &path, const std::wstring &text)
{
    // A wchar_t is two bytes here, hence size * 2. The mark in front lands in the file as FF FE,
    // little-endian UTF-16, and no terminating zero is written.
    std::wstring s = L"\xFEFF" + text;
    WriteFileBytes(path, s.data(), s.size() * 2);
}

// The value goes in unescaped, so it must not hold markup characters such as < or &.
std::wstring E(const wchar_t *tag, const std::wstring &v) { return std::wstring(L"<") + tag + L">" + v + L"</" + tag + L">"; }

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Works depth first, because RemoveDirectoryW takes only an empty folder. A folder that does not
// exist is passed over quietly, which lets main call this before the first run has made anything.
void RemoveTree(const std::wstring &dir)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::wstring n = fd.cFileName;
            // Without this test the recursion would enter the folder itself again and climb into
            // its parent.
            if (n == L"." || n == L"..") continue;
            std::wstring p = dir + L"\\" + n;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(p);
            else DeleteFileW(p.c_str());
        } while (FindNextFileW(h, &fd));
        // The search handle is closed first, since an open one can keep the folder from being
        // removed.
        FindClose(h);
    }
    RemoveDirectoryW(dir.c_str());
}

// The plain recursive copy the delivery is measured against; the photo files only.
long long CopyTree(const std::wstring &src, const std::wstring &dst)
{
    // Makes one level only, so the parent of dst must exist; a dst that is already there does no
    // harm.
    CreateDirectoryW(dst.c_str(), nullptr);
    long long bytes = 0;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((src + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return 0;
    do {
        std::wstring n = fd.cFileName;
        if (n == L"." || n == L"..") continue;
        // Subfolders add their own totals to the sum. Of the files, only names ending in .JPG in
        // either case are copied and counted: IMG_0.JPG goes over, while IMG_0.XML and MMalbum
        // stay behind.
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) bytes += CopyTree(src + L"\\" + n, dst + L"\\" + n);
        else if (n.size() > 4 && _wcsicmp(n.c_str() + n.size() - 4, L".JPG") == 0 &&
                 CopyFileW((src + L"\\" + n).c_str(), (dst + L"\\" + n).c_str(), FALSE))
            bytes += fd.nFileSizeLow;
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return bytes;
}

// The same photo files copied into one folder per medium's worth of photos, as a delivery's
// photo folders hold them: the floor of a delivery where a folder of many files makes every new
// name cost more (Wine looks for the name in the whole folder before it makes a file).
void CopyIntoMediumFolders(const std::wstring &shelf, const std::wstring &dst)
{
    CreateDirectoryW(dst.c_str(), nullptr);
    // With photos of 500 KB this is 209715200 / 512000 = 409 a folder. The lower bound of 1 keeps
    // the modulo below from dividing by zero when one photo is larger than a medium.
    const size_t perMedium = std::max<size_t>(1, size_t(kMediumMB) * 1048576 / kPhotoBytes);
    size_t n = 0;
    std::wstring folder;
    for (int a = 1; a <= kAlbums; ++a)
        for (int p = 0; p < kPhotos; ++p, ++n) {
            // n runs on across the albums, so at 409 photos a folder new ones start at n = 0, 409
            // and 818.
            if (n % perMedium == 0) {
                folder = dst + L"\\" + std::to_wstring(n / perMedium);
                CreateDirectoryW(folder.c_str(), nullptr);
            }
            const std::wstring name = L"IMG_" + std::to_wstring(p) + L".JPG";
            // Every album uses the same photo names, and the copy overwrites, so the album number
            // in front keeps 1_IMG_0.JPG and 2_IMG_0.JPG apart within one folder.
            CopyFileW((shelf + L"\\" + std::to_wstring(a) + L"\\" + name).c_str(),
                      (folder + L"\\" + std::to_wstring(a) + L"_" + name).c_str(), FALSE);
        }
}

// Lays out one numbered folder per album, from 1 up, each with its photos, an XML file of the same
// stem beside each photo, and the album profile MMalbum.
void MakeBookshelf(const std::wstring &shelf)
{
    CreateDirectoryW(shelf.c_str(), nullptr);
    std::vector<unsigned char> picture(kPhotoBytes);
    uint32_t x = 12345;
    // A fixed seed gives the same bytes in every run. The top byte is taken because the low bits
    // of such a generator repeat after short periods.
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = (unsigned char)((x = x * 1103515245 + 12345) >> 24);
    // The JPEG start marker; what follows is noise, so the files can be copied and measured but
    // not decoded.
    picture[0] = 0xFF, picture[1] = 0xD8;
    for (int a = 1; a <= kAlbums; ++a) {
        std::wstring dir = shelf + L"\\" + std::to_wstring(a);
        CreateDirectoryW(dir.c_str(), nullptr);
        ALBUMPROFILEHDRG9 hdr{};
        hdr.nNum = kPhotos;
        wcscpy(hdr.szName, (L"アルバム" + std::to_wstring(a)).c_str());
        std::vector<ABM_PROFILE_FRAME> frames(kPhotos);
        for (int p = 0; p < kPhotos; ++p) {
            std::wstring name = L"IMG_" + std::to_wstring(p) + L".JPG";
            wcscpy(frames[p].frame.szFile, name.c_str());
            // Makes the photos differ although they share one buffer: the pair of album and index
            // is unique for up to 256 albums, after which the album byte wraps.
            picture[2] = (unsigned char)a, picture[3] = (unsigned char)p;
            WriteFileBytes(dir + L"\\" + name, picture.data(), picture.size());
            // The last digit of the date runs from 1 to 9, which keeps it at eight digits: p = 0
            // gives 20150601, p = 8 gives 20150609 and p = 9 starts over.
            WriteUtf16(dir + L"\\IMG_" + std::to_wstring(p) + L".XML",
                       L"<?xml version=\"1.0\" encoding=\"unicode\"?><写真情報>" + E(L"写真-大分類", L"工事") +
                           E(L"写真区分", L"施工状況写真") + E(L"工種", L"土工") + E(L"写真タイトル", L"掘削状況") +
                           E(L"撮影年月日", L"2015060" + std::to_wstring(1 + p % 9)) + E(L"撮影箇所", L"No.1") +
                           E(L"施工管理値", L"10") + E(L"請負者説明文", L"説明") + L"</写真情報>");
        }
        WriteAbmProfileFile((dir + L"\\MMalbum").c_str(), shelf.c_str(), hdr, frames);
    }
}

template <size_t N> void Put(wchar_t (&field)[N], const wchar_t *text)
{
    // wcsncpy leaves no terminator when the text fills the space it is given, so the last element
    // is set by hand. Longer text is cut to N - 1 characters.
    wcsncpy(field, text, N - 1);
    field[N - 1] = 0;
}

// The name is appended directly, so temp must end in a backslash.
std::wstring Ini(const std::wstring &temp) { return temp + L"G_OUTPUTXML.dat"; }

// The medium number a folder "DISK<n>" stands for.
std::wstring TrailingDigits(const std::wstring &name)
{
    // Walks back from the end, so a whole path may be passed: a path ending in DISK12 gives 12. A
    // name without digits at its end gives an empty string.
    size_t i = name.size();
    while (i > 0 && iswdigit(name[i - 1])) --i;
    return name.substr(i);
}

} // namespace

int main()
{
    // Rounds down to whole albums: 1000 gives 5, 500 gives 2 (400 photos), and 100 would give 0
    // and is raised to 1.
    kAlbums = std::max(1, EnvNumber(L"ORV_BENCH_PHOTOS", 1000) / kPhotos);
    kPhotoBytes = size_t(EnvNumber(L"ORV_BENCH_PHOTO_KB", 500)) * 1024;
    std::wstring temp = TempFolder();
    std::wstring work = temp + L"delivery_bench";
    // Clears what an earlier run left behind, for the early returns below do not clean up.
    RemoveTree(work);
    CreateDirectoryW(work.c_str(), nullptr);
    std::wstring shelf = work + L"\\shelf", out = work + L"\\out", plain = work + L"\\plain";
    MakeBookshelf(shelf);

    // The photo database as the export wizard leaves it.
    std::wstring program = L"Z:" + std::wstring(ORV_PROGRAM_DIR, ORV_PROGRAM_DIR + strlen(ORV_PROGRAM_DIR));
    for (wchar_t &c : program)
        if (c == L'/') c = L'\\';
    std::wstring db = temp + L"G_PHOTO.mdb";
    // These names are the same in every run, so old settings and output files must go before the
    // exports run.
    for (const wchar_t *n : {L"G_OUTPUTXML.dat", L"Photo.xml", L"index_c.xml"}) DeleteFileW((temp + n).c_str());
    if (!CopyFileW((program + L"\\G_PHOTO.mdb").c_str(), db.c_str(), FALSE)) {
        printf("no photo database template in the program folder\n");
        return 1;
    }
    int serial = 0;
    for (int a = 1; a <= kAlbums; ++a) {
        wchar_t item[260] = {};
        // The number returned for one album is handed in for the next, and the last one is printed
        // as the photo count.
        serial = KMPhotomdb((shelf + L"\\" + std::to_wstring(a)).c_str(), serial, item, 0, 0, kPlanFlag, L"[0001]bench",
                            nullptr);
    }
    auto set = std::make_unique<ZEDIR_INF_SET>();
    memset(set.get(), 0, sizeof *set);
    Put(set->inf.工事番号, L"K-1");
    Put(set->inf.工事名称, L"河川改修工事");
    Put(set->inf.工期開始日, L"2015-04-01");
    Put(set->inf.工期終了日, L"2016-03-31");
    KXZedirInfSet(kPlanFlag, shelf.c_str(), *set);
    std::wstring vurud = shelf + L"\\VURUD.XML";
    WritePrivateProfileStringW(L"XMLOUT", L"folder", out.c_str(), Ini(temp).c_str());
    WritePrivateProfileStringW(L"XMLOUT", L"size", std::to_wstring(kMediumMB).c_str(), Ini(temp).c_str());
    WritePrivateProfileStringW(L"OPTION", L"media", L"1", Ini(temp).c_str());
    // The DISK folders are made one level at a time below this one, so it has to exist first.
    CreateDirectoryW(out.c_str(), nullptr);

    auto t0 = std::chrono::steady_clock::now();
    long long plainBytes = CopyTree(shelf, plain);
    double plainFirst = Seconds(t0);
    // Each copy is removed before the next run, so that none pays for writing back another's data.
    RemoveTree(plain);

    PhaseClockEnable(true);
    t0 = std::chrono::steady_clock::now();
    wchar_t bksFolder[260];
    wcscpy(bksFolder, shelf.c_str());
    unsigned totalMB = KMDFileSizeGet(bksFolder, 260);
    // The times up to prepare all count from t0; a single step is the difference of two
    // neighbours, such as tXml1 - tSize.
    double tSize = Seconds(t0);
    bool xmlOk = KXPhotoXmlCreate(vurud.c_str(), kPlanFlag, 8);
    double tXml1 = Seconds(t0);
    int media = KXMediaCount(kMediumMB, kPlanFlag, 1);
    double tCount = Seconds(t0);
    // Not run again if the first photo file failed; the check below then ends the program.
    xmlOk = xmlOk && KXPhotoXmlCreate(vurud.c_str(), kPlanFlag, 8);
    double prepare = Seconds(t0);
    printf("size %.2f s, photo file %.2f s, media count %.2f s, photo file %.2f s\n", tSize, tXml1 - tSize,
           tCount - tXml1, prepare - tCount);
    if (!xmlOk || media < 1) {
        printf("output failed: photo file %d, media count %d\n", int(xmlOk), media);
        return 1;
    }
    int first = KXmlIndexMediaKaisiNoSet();
    int rows = 0, m = first, result = 0;
    std::vector<std::wstring> disks;
    // The result of the copy ends the loop, not the media count. rows goes in by value and comes
    // back through the pointer, so each medium starts from what the last call reported.
    do {
        std::wstring disk = out + L"\\DISK" + std::to_wstring(m);
        disks.push_back(disk);
        // Parents come before their subfolders; the empty entry makes the DISK folder itself.
        for (const wchar_t *sub : {L"", L"\\PHOTO", L"\\PHOTO\\PIC", L"\\PHOTO\\DRA"})
            CreateDirectoryW((disk + sub).c_str(), nullptr);
        auto ti = std::chrono::steady_clock::now();
        // The export gets the position within the delivery, counted from 1, while the folder
        // carries the real number: with first = 3, DISK3 is position 1.
        if (KXmlIndexMediaNoSet(m - first + 1, media, kPlanFlag)) {
            PhaseClock clock("index file onto the medium");
            CopyFileW((temp + L"index_c.xml").c_str(), (disk + L"\\INDEX_C.XML").c_str(), FALSE);
        }
        printf("medium %d index file: %.2f s\n", m, Seconds(ti));
        auto tc = std::chrono::steady_clock::now();
        result = KXmlFileCopy(rows, kMediumMB, disk.c_str(), (disk + L"\\PHOTO").c_str(), 1, &rows);
        printf("medium %d: %.2f s, rows %d\n", m, Seconds(tc), rows);
        ++m;
    } while (result == KXFILECOPY_NEXT_MEDIUM);
    double copy = Seconds(t0) - prepare;
    // Medium numbers of the photo file by the folders that hold the photos, then the photo
    // file onto every medium.
    auto t1 = std::chrono::steady_clock::now();
    for (const std::wstring &disk : disks) {
        std::wstring number = TrailingDigits(disk);
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((disk + L"\\PHOTO\\PIC\\*").c_str(), &fd);
        // A medium without this folder gets neither numbers nor a photo file.
        if (h == INVALID_HANDLE_VALUE) continue;
        do
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                KXXmlReplace((temp + L"Photo.xml").c_str(), fd.cFileName, number.c_str());
        while (FindNextFileW(h, &fd));
        FindClose(h);
        PhaseClock clock("photo file onto the medium");
        CopyFileW((temp + L"Photo.xml").c_str(), (disk + L"\\PHOTO\\PHOTO.XML").c_str(), FALSE);
    }
    double numbers = Seconds(t1);
    double whole = Seconds(t0);
    PhaseClockEnable(false);

    RemoveTree(out);
    t0 = std::chrono::steady_clock::now();
    CopyTree(shelf, plain);
    double plainSecond = Seconds(t0);
    // The mean of a copy before and one after the delivery, so that a drift in disk speed during
    // the run weighs less on the ratio.
    double plainTime = (plainFirst + plainSecond) / 2;
    // The next copy uses the same folder name and must start from an empty place.
    RemoveTree(plain);
    t0 = std::chrono::steady_clock::now();
    CopyIntoMediumFolders(shelf, plain);
    double flat = Seconds(t0);

    printf("photos: %d (%lld bytes), total %u MB, %d media of %d MB, copy result %d, rows %d\n", serial, plainBytes,
           totalMB, media, kMediumMB, result, rows);
    printf("delivery output: %.2f s (size, photo file x2 and media count %.2f s, media copy %.2f s, photo-file "
           "medium numbers %.2f s)\n",
           whole, prepare, copy, numbers);
    printf("plain recursive copy: %.2f s (%.2f s before, %.2f s after)\n", plainTime, plainFirst, plainSecond);
    // For example, copies of 9 s and 11 s average 10 s, and a delivery of 11 s then gives 1.10.
    printf("ratio: %.2f x the plain copy (goal 1.1)\n", whole / plainTime);
    printf("the same copies into one folder per medium: %.2f s; the delivery takes %.2f x that\n", flat, whole / flat);
    printf("phases of the delivery:\n%s", PhaseClockText().c_str());
    RemoveTree(work);
    for (const wchar_t *n : {L"G_OUTPUTXML.dat", L"Photo.xml", L"index_c.xml", L"G_PHOTO.mdb"})
        DeleteFileW((temp + n).c_str());
    // Success depends on the last medium's copy alone; the ratio does not affect the exit code.
    return result == KXFILECOPY_FINISHED ? 0 : 1;
}
