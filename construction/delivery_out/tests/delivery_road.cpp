/*
 * Plays whole photo deliveries from start to end and checks what arrives on the media. A Make
 * function writes a bookshelf of albums and fills the temporary photo database, a Run function
 * then calls the output steps in the order a delivery needs, and a Check function compares the
 * resulting media with the XML files or the database and returns a list of problems, empty when
 * none is found. The steps hand data on through the temporary folder and the output settings, so
 * they have to run in sequence. A removable drive is played by a mounted folder whose contents are
 * moved aside at each change of medium.
 */
#include "construction/delivery_out/tests/delivery_road.h"
#include "shared/testing/removable_drive.h"
#include "construction/delivery_out/common/delivery_options.h"
#include "construction/delivery_out/editions/edition_files.h"
#include "construction/records/fileutil_paths.h"
#include "shared/album_profile/album_profile.h"
#include "platform/Brisova/brisova.h"
#include "shared/caldrix.h"
#include "shared/testing/scratch.h"
#include <windows.h>
#include <winioctl.h>
#include <cwctype>
#include <map>
#include <memory>
#include <set>

namespace road_test {

namespace {

// Relies on drive Z: standing for the Unix root, as in a default Wine setup: "/a/b" becomes
// "Z:\a\b". Each byte is widened by itself, so the path has to be plain ASCII.
std::wstring WinPath(const char *unixPath)
{
    std::wstring s = L"Z:";
    for (const char *p = unixPath; *p; ++p) s += (*p == '/') ? L'\\' : wchar_t(*p);
    return s;
}

// True for folders as well as files, since only the presence of attributes is tested.
bool Exists(const std::wstring &p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

void WriteUtf16File(const std::wstring &path, const std::wstring &text)
{
    testing_util::WriteBytes(path, testing_util::Utf16Bytes(text));
}

// Wraps the value in a start and end tag just as it stands; nothing in it is escaped.
std::wstring E(const wchar_t *tag, const std::wstring &v) { return std::wstring(L"<") + tag + L">" + v + L"</" + tag + L">"; }

// The bytes come from a small number generator started with `seed`, so the same seed and size give
// the same file again while different seeds give different contents. The first two bytes are the
// JPEG start marker, which is left out when the file is too short to hold it.
void MakePicture(const std::wstring &path, size_t bytes, int seed)
{
    std::string data(bytes, '\0');
    uint32_t x = uint32_t(seed) * 2654435761u + 1;
    for (char &c : data) c = char((x = x * 1103515245 + 12345) >> 24);
    if (bytes >= 2) data[0] = char(0xFF), data[1] = char(0xD8);
    testing_util::WriteString(path, data);
}

template <size_t N> void Put(wchar_t (&field)[N], const wchar_t *text)
{
    // wcsncpy adds no terminator when the text fills the space it is given, so the last element is
    // set to zero separately. Longer text is cut to N - 1 characters.
    wcsncpy(field, text, N - 1);
    field[N - 1] = 0;
}

std::wstring SerialText(int serial)
{
    wchar_t b[16];
    // Pads to seven digits, so 12 becomes "0000012", the form in which the drawing rows refer to
    // their photo.
    swprintf(b, 16, L"%07d", serial);
    return b;
}

std::wstring Decode(const std::string &bytes, UINT codePage)
{
    // The conversion call rejects a length of zero, so empty input is answered before it.
    if (bytes.empty()) return {};
    int n = MultiByteToWideChar(codePage, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    std::wstring w(size_t(n), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), int(bytes.size()), w.data(), n);
    return w;
}

// Returns the text between each start and end tag in document order. Only tags without attributes
// match, and entities stay undecoded. For "<n>1</n><n>2</n>" and the tag "n" the result is "1" and
// "2".
std::vector<std::wstring> Values(const std::wstring &text, const std::wstring &tag)
{
    std::vector<std::wstring> out;
    std::wstring open = L"<" + tag + L">", close = L"</" + tag + L">";
    for (size_t at = text.find(open); at != std::wstring::npos; at = text.find(open, at + 1)) {
        size_t v = at + open.size(), end = text.find(close, v);
        // A start tag without an end tag behind it stops the search, and the values found so far
        // are returned.
        if (end == std::wstring::npos) break;
        out.push_back(text.substr(v, end - v));
    }
    return out;
}

// Gives bare names without the folder, in the order the file system lists them. A folder that does
// not exist gives an empty list, the same as an empty one.
std::vector<std::wstring> FilesIn(const std::wstring &folder)
{
    std::vector<std::wstring> out;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return out;
    do
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) out.push_back(fd.cFileName);
    while (FindNextFileW(h, &fd));
    FindClose(h);
    return out;
}

// The medium folders a delivery into a folder consists of, and the medium preparation of the
// main program: folders, the numbered index file and its DTD, PHOTO.XML and its DTD.
bool PrepareMedium(OutputKind kind, const std::wstring &folder, int index, int nPlanFlag, int total,
                   std::wstring *pMedium)
{
    int media = ReadOutputInt(L"OPTION", L"media", 1);
    // `index` counts from 0 while the option holds the number of the first medium: with the option
    // at 3, index 2 is DISK5. A removable medium has no such subfolder and is written straight
    // into `folder`.
    std::wstring medium = kind == OutputKind::Folder ? folder + L"\\DISK" + std::to_wstring(media + index) : folder;
    // CreateDirectoryW makes one level at a time, so each parent has to stand before its children
    // in this list. The results are ignored because a folder may already exist.
    for (const wchar_t *sub : {L"", L"\\PHOTO", L"\\PHOTO\\PIC", L"\\PHOTO\\DRA"}) CreateDirectoryW((medium + sub).c_str(), nullptr);
    // The medium's number and the total go into the temporary index file, so this has to come
    // before that file is copied to the medium.
    if (!KXmlIndexMediaNoSet(index + 1, total, nPlanFlag)) return false;
    const DeliveryEdition *e = FindDeliveryEdition(nPlanFlag);
    if (!e || !e->pszIndexFile) return false;
    if (!CopyFileW(TempFilePath(e->pszTempIndexFile).c_str(), (medium + L"\\" + e->pszIndexFile).c_str(), FALSE))
        return false;
    wchar_t indexDtd[260], tempIndex[260], indexXsl[260], photoDtd[260], photoXsl[260];
    GetEditionDtdPaths(nPlanFlag, indexDtd, tempIndex, indexXsl, photoDtd, photoXsl);
    // The text behind the last backslash is the file's own name, under which it is placed on the
    // medium. A DTD that is not installed is skipped without failing the medium.
    if (Exists(indexDtd)) CopyFileW(indexDtd, (medium + L"\\" + (wcsrchr(indexDtd, L'\\') + 1)).c_str(), FALSE);
    if (Exists(photoDtd)) CopyFileW(photoDtd, (medium + L"\\PHOTO\\" + (wcsrchr(photoDtd, L'\\') + 1)).c_str(), FALSE);
    if (!CopyFileW(TempFilePath(L"PHOTO.XML").c_str(), (medium + L"\\PHOTO\\PHOTO.XML").c_str(), FALSE)) return false;
    if (ReadOutputInt(L"OPTION", L"sheet", 0) != 0) {
        if (Exists(indexXsl)) CopyFileW(indexXsl, (medium + L"\\" + (wcsrchr(indexXsl, L'\\') + 1)).c_str(), FALSE);
        std::wstring photoName = wcsrchr(photoDtd, L'\\') + 1;
        // The stylesheet takes its base name from the photo DTD, so PHOTO05.DTD leads to
        // PHOTO05.XSL. The placeholder is then filled in the copy on the medium, with the same
        // path as source and target, and the installed file stays as it was.
        std::wstring xsl = medium + L"\\PHOTO\\" + photoName.substr(0, photoName.find(L'.')) + L".XSL";
        if (!CopyFileW(photoXsl, xsl.c_str(), FALSE) || !KXCopyPhotoStyleSheet(xsl.c_str(), xsl.c_str(), nPlanFlag))
            return false;
    }
    *pMedium = medium;
    return true;
}

// "DISK12" gives "12", and a name that does not end in a digit gives an empty string.
std::wstring TrailingDigits(const std::wstring &name)
{
    size_t i = name.size();
    while (i > 0 && iswdigit(name[i - 1])) --i;
    return name.substr(i);
}

// Step 12 of the output command: every delivered photo's medium from the folder that holds
// it, then the complete photo file over every medium's PHOTO.XML.
void FixPhotoFileMediaNumbers(const std::vector<DeliveredMedium> &media)
{
    // The two loops must stay separate. The numbers of the photos on every medium have to be in
    // the temporary file before its first copy is made; otherwise the earlier media would get a
    // file without the later numbers, and the copies would differ from each other.
    for (const DeliveredMedium &m : media) {
        std::wstring number = TrailingDigits(m.folder);
        for (const std::wstring &f : FilesIn(m.folder + L"\\PHOTO\\PIC"))
            KXXmlReplace(TempFilePath(L"Photo.xml").c_str(), f.c_str(), number.c_str());
    }
    for (const DeliveredMedium &m : media)
        CopyFileW(TempFilePath(L"PHOTO.XML").c_str(), (m.folder + L"\\PHOTO\\PHOTO.XML").c_str(), FALSE);
}

} // namespace

// These editions also deliver files other than photos, which changes both the counting of the
// media and the way RunIndexEditionOutput advances its medium number.
bool IsSupportToolEdition(int nPlanFlag) { return nPlanFlag == 21 || nPlanFlag == 25 || nPlanFlag == 73 || nPlanFlag == 81; }
// Names the subfolder of DTD\CALS and XSLT\CALS to use. Plans other than 73 and 81 get MLIT, also
// those that are no support tool edition.
const wchar_t *SupportToolIssuer(int nPlanFlag) { return nPlanFlag == 73 || nPlanFlag == 81 ? L"MAFF" : L"MLIT"; }

namespace {

// Copies a tree file by file, noting every folder and file it created.
void CopyTreeOver(const std::wstring &from, const std::wstring &to, std::vector<std::wstring> &created)
{
    // A folder is noted only if this call created it, and before its contents, so `created` lists
    // parents ahead of children. RemoveProgramData depends on that order.
    if (CreateDirectoryW(to.c_str(), nullptr)) created.push_back(to);
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((from + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        std::wstring n = fd.cFileName;
        // Without this the recursion would enter the folder itself again and never end.
        if (n == L"." || n == L"..") continue;
        // The last argument forbids overwriting, so a file that was already there is kept and not
        // noted, and it will not be deleted later either.
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) CopyTreeOver(from + L"\\" + n, to + L"\\" + n, created);
        else if (CopyFileW((from + L"\\" + n).c_str(), (to + L"\\" + n).c_str(), TRUE)) created.push_back(to + L"\\" + n);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

// What InstallProgramData created, parents first, until RemoveProgramData has taken it away.
std::vector<std::wstring> g_installed;

} // namespace

void InstallProgramData()
{
    for (const wchar_t *folder : {L"DTD", L"XSLT"})
        CopyTreeOver(WinPath(ORV_PROGRAM_DIR) + L"\\" + folder, ExeFolder() + folder, g_installed);
}

void RemoveProgramData()
{
    // Runs backwards so that a folder's contents go before the folder. DeleteFileW fails on a
    // folder, which is then handed to RemoveDirectoryW; that in turn removes only empty folders,
    // so one that has received other files stays.
    for (auto it = g_installed.rbegin(); it != g_installed.rend(); ++it)
        if (!DeleteFileW(it->c_str())) RemoveDirectoryW(it->c_str());
    g_installed.clear();
}

namespace {

using testing_util::MountRemovableDrive;

// The letter is kept with its colon, such as "Q:", and is empty while no drive is mounted.
std::wstring g_driveLetter, g_driveFolder;

} // namespace

// Mounts the drive on the first call and returns the same letter afterwards. When no letter could
// be mounted the result is empty, and the next call tries again.
std::wstring RemovableDrive()
{
    if (g_driveLetter.empty()) {
        g_driveFolder = TempFilePath(L"orv_road_medium");
        // Clears what an earlier run may have left, so that the first medium starts out empty.
        testing_util::RemoveTree(g_driveFolder);
        CreateDirectoryW(g_driveFolder.c_str(), nullptr);
        for (wchar_t c = L'Q'; c <= L'Z' && g_driveLetter.empty(); ++c) {
            wchar_t root[4] = {c, L':', L'\\', 0};
            // A letter is taken only if it has no root yet, so that an existing drive is not
            // hidden. The loop ends with the first letter that mounts.
            if (GetDriveTypeW(root) == DRIVE_NO_ROOT_DIR && MountRemovableDrive(c, g_driveFolder))
                g_driveLetter = std::wstring(1, c) + L":";
        }
    }
    return g_driveLetter;
}

void ReleaseRemovableDrive()
{
    // The letter is given up, by mounting an empty folder name, before the folder behind it is
    // deleted. Without a mounted drive both steps are skipped, so calling this twice does no harm.
    if (!g_driveLetter.empty()) MountRemovableDrive(g_driveLetter[0], L"");
    if (!g_driveFolder.empty()) testing_util::RemoveTree(g_driveFolder);
    g_driveLetter.clear();
    g_driveFolder.clear();
}

namespace {

// "Changing the medium": what the medium in the drive holds goes into `kept`.
void TakeOutMedium(const std::wstring &kept)
{
    CreateDirectoryW(kept.c_str(), nullptr);
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((g_driveFolder + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    // The names are collected before anything is moved, because moving entries while the search is
    // open would change the folder being listed.
    std::vector<std::wstring> names;
    do
        if (wcscmp(fd.cFileName, L".") && wcscmp(fd.cFileName, L"..")) names.push_back(fd.cFileName);
    while (FindNextFileW(h, &fd));
    FindClose(h);
    // Moving empties the drive for the next medium without copying the data. MoveFileW can move a
    // folder only within one volume, so `kept` has to lie on the same volume as the drive's
    // folder.
    for (const std::wstring &n : names) MoveFileW((g_driveFolder + L"\\" + n).c_str(), (kept + L"\\" + n).c_str());
}

} // namespace

// Builds the shelf in the order the output needs: an empty photo database, the albums with their
// pictures and XML files, the reference drawings, and last the project data. False means that the
// database, an album or the project file could not be made.
bool MakeDeliveryBookshelf(const std::wstring &shelf, int nPlanFlag, const std::vector<RoadPhoto> &photos,
                           const std::vector<RoadDrawing> &drawings)
{
    CreateDirectoryW(shelf.c_str(), nullptr);
    // Results of an earlier delivery in the temporary folder must not be taken for those of this
    // one.
    for (const wchar_t *n : {L"G_OUTPUTXML.dat", L"Photo.xml", L"kjbunrui.ini"}) DeleteFileW(TempFilePath(n).c_str());
    std::wstring db = TempFilePath(L"G_PHOTO.mdb");
    if (!CopyFileW((WinPath(ORV_PROGRAM_DIR) + L"\\G_PHOTO.mdb").c_str(), db.c_str(), FALSE)) return false;
    // CopyFileW carries the attributes over, so a read-only original would leave a copy that
    // cannot be written.
    SetFileAttributesW(db.c_str(), FILE_ATTRIBUTE_NORMAL);

    std::vector<std::wstring> albums;
    for (const RoadPhoto &p : photos)
        if (albums.empty() || albums.back() != p.album) albums.push_back(p.album);
    int serial = 0, seed = 0;
    for (const std::wstring &album : albums) {
        std::wstring dir = shelf + L"\\" + album;
        CreateDirectoryW(dir.c_str(), nullptr);
        std::vector<ABM_PROFILE_FRAME> frames;
        for (const RoadPhoto &p : photos) {
            if (p.album != album) continue;
            ABM_PROFILE_FRAME f{};
            wcscpy(f.frame.szFile, p.file.c_str());
            frames.push_back(f);
            MakePicture(dir + L"\\" + p.file, p.bytes, ++seed);
            std::wstring base = p.file.substr(0, p.file.find_last_of(L'.'));
            WriteUtf16File(dir + L"\\" + base + L".XML",
                           L"<?xml version=\"1.0\" encoding=\"unicode\"?><写真情報>" + E(L"写真-大分類", L"工事") +
                               E(L"写真区分", L"施工状況写真") + E(L"工種", L"土工") + E(L"写真タイトル", L"掘削 & 床付") +
                               E(L"撮影年月日", L"20150601") + E(L"撮影箇所", L"No.1") + L"</写真情報>");
        }
        ALBUMPROFILEHDRG9 hdr{};
        hdr.nNum = int(frames.size());
        wcscpy(hdr.szName, album.c_str());
        WriteAbmProfileFile((dir + L"\\MMalbum").c_str(), shelf.c_str(), hdr, frames);
        wchar_t item[260] = {};
        int after = KMPhotomdb(dir.c_str(), serial, item, 0, 0, nPlanFlag, L"[0001]road", nullptr);
        // The returned serial number has to be higher than the one passed in, or the album has
        // added no photo. It becomes the starting point of the next album, so numbering runs on
        // through the shelf.
        if (after <= serial) return false;
        serial = after;
    }
    try {
        JETDAO::CDaoDatabase d;
        d.Open(db.c_str());
        int id = 0;
        for (const RoadDrawing &r : drawings) {
            std::wstring path = shelf + L"\\" + r.file;
            // Several photos may refer to one drawing file, which is then written only once. `id`
            // serves the seeds and the rows alike: the first drawing with a new file uses seed
            // 1001 and gets row id 2, so the ids are unique but have gaps.
            if (!Exists(path)) MakePicture(path, r.bytes, 1000 + ++id);
            d.Execute(L"insert into 付加情報 (シリアル番号, id, 参考図ファイル名, 参考図ファイル日本語名, 参考図タイトル, "
                      L"FILEPATH, FILESIZE, 縮小フラグ) values (?, ?, ?, ?, ?, ?, ?, '0')",
                      JETDAO::dbFailOnError,
                      {SerialText(r.serial), ++id, r.name, r.file, std::wstring(L"平面図"), path, (long long)r.bytes});
        }
        d.Close();
    } catch (JETDAO::CDaoException *e) {
        // The exception is thrown as a pointer and has to be released by the handler.
        e->Delete();
        return false;
    }
    auto set = std::make_unique<ZEDIR_INF_SET>();
    // Fields that are not set below must read as empty strings, hence the zero fill.
    memset(set.get(), 0, sizeof *set);
    Put(set->inf.工事番号, L"K-1");
    Put(set->inf.工事名称, L"河川改修工事");
    Put(set->inf.工期開始日, L"2015-04-01");
    Put(set->inf.工期終了日, L"2016-03-31");
    KXZedirInfSet(nPlanFlag, shelf.c_str(), *set);
    return Exists(shelf + L"\\VURUD.XML");
}

// Drives the output for editions with an index file: settings, photo file, count of media, then
// phase A and phase B. The result carries either the filled media with their numbers or the reason
// for stopping.
RoadResult RunIndexEditionOutput(OutputKind kind, int nPlanFlag, const std::wstring &shelf, const std::wstring &output,
                                 int nMediumMB)
{
    RoadResult res;
    auto fail = [&](const wchar_t *why) {
        res.failure = why;
        return res;
    };
    const bool support = IsSupportToolEdition(nPlanFlag);
    const std::wstring root = kind == OutputKind::Removable ? RemovableDrive() : L"";  // "R:", the medium's root
    if (kind == OutputKind::Removable && root.empty()) return fail(L"no removable drive");
    // The settings are written first because later steps read the target and the size from there
    // and not from arguments.
    WriteOutputText(L"XMLOUT", L"folder", kind == OutputKind::Folder ? output.c_str() : (root + L"\\").c_str());
    WriteOutputInt(L"XMLOUT", L"size", nMediumMB);
    wchar_t cals[260];
    wcsncpy(cals, shelf.c_str(), 259);
    cals[259] = 0;
    const unsigned totalMB = KMDFileSizeGet(cals, 260);
    const std::wstring vurud = shelf + L"\\VURUD.XML";
    if (support && !WriteOutputText(L"OPTION", L"calsmdb", cals)) return fail(L"calsmdb");
    if (!KXPhotoXmlCreate(vurud.c_str(), nPlanFlag, 8)) return fail(L"ＸＭＬ出力に失敗しました");
    const int folderOption = ReadOutputInt(L"OPTION", L"folder", 1);
    const int n = support && folderOption == 1 ? KXMediaCountEx(nMediumMB, nPlanFlag, int(kind), cals)
                                               : KXMediaCount(nMediumMB, nPlanFlag, int(kind));
    if (n < 1) return fail(L"分割サイズより大きなファイルが存在します。");
    res.plannedMedia = n;
    if (!KXPhotoXmlCreate(vurud.c_str(), nPlanFlag, 8)) return fail(L"ＸＭＬ出力に失敗しました");
    const int photoCount = ReadOutputInt(L"OPTION", L"uiSerialNo", 0);
    const int first = KXmlIndexMediaKaisiNoSet();
    int m = first, rows = 0;
    // The division is in whole numbers, so 25 photos give 2, then 2.9, and 2 again as an int.
    // Below ten photos the result would be 0, and max raises it to 1 so that each call can move
    // forward.
    const int batch = std::max(1, int(photoCount / 10 + 0.9));
    const bool removable = kind == OutputKind::Removable;
    // Rounds up: 1500 MB on media of 650 MB gives (1500 + 649) / 650 = 3. Deliveries into a folder
    // use the planned count instead.
    const int total = removable ? int((totalMB + unsigned(nMediumMB) - 1) / unsigned(nMediumMB)) : n;
    const std::wstring otherDtd = ExeFolder() + L"DTD\\CALS\\" + SupportToolIssuer(nPlanFlag);
    const std::wstring otherXsl = ExeFolder() + L"XSLT\\CALS\\" + SupportToolIssuer(nPlanFlag);
    const std::wstring choice = ReadOutputText(L"OPTION", L"othrsDataCreateFlag", L"00000").substr(0, 5);

    // A removable medium is written in the drive's root; "changing" it keeps the written one aside.
    int inDrive = m;
    // Uses `inDrive`, the number of the medium last prepared, because `m` may already have moved
    // on to the next one by the time the medium is taken out.
    auto eject = [&] {
        std::wstring kept = output + L"\\MEDIUM" + std::to_wstring(inDrive);
        TakeOutMedium(kept);
        res.media.push_back({inDrive, kept});
    };
    // Has to give the same folder that PrepareMedium builds from the media option and m - first.
    // The two agree as long as `first` equals that option.
    auto mediumFolder = [&](int number) {
        return removable ? root : output + L"\\DISK" + std::to_wstring(number);
    };

    // Phase A: the media folders and the other deliverables.
    std::wstring medium;
    for (;;) {
        // On the first pass the drive is still empty, so there is nothing to take out.
        if (removable && m > first) eject();
        if (!PrepareMedium(kind, removable ? root : output, m - first, nPlanFlag, total, &medium))
            return fail(L"ＸＭＬデータの作成に失敗しました");
        inDrive = m;
        // Leaves `m` on the prepared medium. The other ways on to phase B raise `m` first, so for
        // support tool editions it stands one past the current medium from here on.
        if (!support) break;
        if (ReadOutputInt(L"OPTION", L"othrsData", 1) != 1) {
            ++m;
            break;
        }
        int r = KXOtherFileCopy(cals, mediumFolder(m).c_str(), otherDtd.c_str(), otherXsl.c_str(), folderOption,
                                choice.c_str(), nPlanFlag);
        // A full medium is no failure: the next pass prepares a further one and calls the copy
        // again with its folder.
        if (r == KXOTHERCOPY_MEDIUM_FULL) {
            ++m;
            continue;
        }
        if (r != KXOTHERCOPY_DONE) return fail(L"other deliverables failed");
        ++m;
        break;
    }
    // Phase B: the photos, on the medium where the other deliverables ended.
    bool full = false;
    for (int round = 0; rows < photoCount; ++round) {
        // A further round happens only after the copy asked for the next medium, since the other
        // outcomes end the loop or the run. The first round goes on with the medium that phase A
        // left in the drive.
        if (removable && round > 0) eject();
        if (full) {
            if (!PrepareMedium(kind, removable ? root : output, m - first, nPlanFlag, total, &medium))
                return fail(L"ＸＭＬデータの作成に失敗しました");
            inDrive = m;
            if (support) ++m;
        }
        // With `first` at 1 and two media, a support tool edition enters with m = 2 and writes to
        // 1, then prepares index 1, raises m to 3 and writes to 2. Other editions enter with m =
        // 1, and the request for a new medium raises it to 2.
        const int photoMedium = support ? m - 1 : m;
        const std::wstring folder = removable ? root + L"\\" : mediumFolder(photoMedium);
        const std::wstring photo = removable ? root + L"\\PHOTO" : folder + L"\\PHOTO";
        // `rows` is passed by address and keeps the progress between calls, so the next round
        // continues where this one stopped.
        int r = KXmlFileCopy(rows + batch, nMediumMB, folder.c_str(), photo.c_str(), 1, &rows);
        if (r == KXFILECOPY_NEXT_MEDIUM) {
            full = true;
            if (!support) ++m;
        } else if (r != KXFILECOPY_FINISHED) {
            return fail(L"photo copy failed");
        } else if (rows < photoCount) {
            // Without this check a copy that reports its end too early would keep the loop
            // running.
            return fail(L"copy finished before the photo count");
        }
    }
    const int last = support ? m - 1 : m;
    if (removable) {
        // The last medium is still in the drive, as the loops take one out only when another
        // follows.
        eject();
    } else {
        for (int s = first; s <= last; ++s) res.media.push_back({s, mediumFolder(s)});
        // The index files were written with the planned total, so they are given the real one,
        // such as 3 - 1 + 1 = 3 for media 1 to 3. For support tool editions `m` is one past the
        // last medium, so with `first` at 1 this also runs when the plan was met and then writes
        // the same number.
        if (m > n)
            for (int s = first; s <= last; ++s)
                KXmlIndexMediaTotalNoSet(mediumFolder(s).c_str(), last - first + 1, n, nPlanFlag);
        FixPhotoFileMediaNumbers(res.media);
    }
    res.ok = true;
    return res;
}

// Differs from MakeDeliveryBookshelf in its classification: the shelf gets a database with a tree
// of items, and each album names its place in that tree in an ini file.
bool MakeRepairBookshelf(const std::wstring &shelf, const std::vector<RepairAlbum> &albums)
{
    CreateDirectoryW(shelf.c_str(), nullptr);
    for (const wchar_t *n : {L"G_OUTPUTXML.dat", L"Photo.xml", L"ZEVEZEDARAZ.MDB"}) DeleteFileW(TempFilePath(n).c_str());
    std::wstring db = TempFilePath(L"G_PHOTO.mdb");
    if (!CopyFileW((WinPath(ORV_PROGRAM_DIR) + L"\\G_PHOTO.mdb").c_str(), db.c_str(), FALSE)) return false;
    SetFileAttributesW(db.c_str(), FILE_ATTRIBUTE_NORMAL);
    try {
        JETDAO::CDaoDatabase h;
        std::wstring mdb = shelf + L"\\ZEVEZEDARAZ.MDB";
        DeleteFileW(mdb.c_str());
        h.Create(mdb.c_str());
        h.Execute(L"CREATE TABLE ZEVEZEDARAZ (項目ＩＤ INTEGER, 子ＩＤ INTEGER, 弟ＩＤ INTEGER, 親ＩＤ INTEGER, 名称 VARCHAR(255))");
        const struct {
            int id, parent;
            const wchar_t *name;
        } items[] = {{1, 0, L"ROOT"}, {2, 1, L"工事"}, {3, 2, L"建築"}, {5, 1, L"設備"}};
        // The parent ids form the tree: 建築 (3) lies under 工事 (2), and 設備 (5) directly under the
        // root. CheckRepairMedia has the folders for items 3 and 5 written out, so a change here
        // has to be made there too.
        for (const auto &it : items)
            h.Execute(L"INSERT INTO ZEVEZEDARAZ (項目ＩＤ, 親ＩＤ, 名称) VALUES (?, ?, ?)", JETDAO::dbFailOnError,
                      {it.id, it.parent, it.name});
        h.Close();
    } catch (JETDAO::CDaoException *e) {
        e->Delete();
        return false;
    }
    int serial = 0, seed = 0;
    for (const RepairAlbum &a : albums) {
        std::wstring dir = shelf + L"\\" + a.name;
        CreateDirectoryW(dir.c_str(), nullptr);
        std::vector<ABM_PROFILE_FRAME> frames;
        for (int i = 0; i < a.photos; ++i) {
            ABM_PROFILE_FRAME f{};
            // Numbering starts again in each album, so two albums hold files of the same name. The
            // delivery has to keep them apart.
            std::wstring file = L"IMG_" + std::to_wstring(i) + L".JPG";
            wcscpy(f.frame.szFile, file.c_str());
            frames.push_back(f);
            MakePicture(dir + L"\\" + file, a.bytes, ++seed);
        }
        std::wstring inf = L"[ALBUMXML]\r\n";
        for (size_t i = 0; i < a.levels.size(); ++i) inf += std::to_wstring(i) + L"=" + a.levels[i] + L"\r\n";
        WriteUtf16File(dir + L"\\kphotoInf.ini", inf);
        ALBUMPROFILEHDRG9 hdr{};
        hdr.nNum = int(frames.size());
        wcscpy(hdr.szName, a.name.c_str());
        WriteAbmProfileFile((dir + L"\\MMalbum").c_str(), shelf.c_str(), hdr, frames);
        wchar_t item[260] = {};
        int after = KMPhotomdb4(dir.c_str(), serial, item, 0, 0, 4, L"[0001]road", nullptr);
        if (after <= serial) return false;
        serial = after;
    }
    auto set = std::make_unique<ZEDIR_INF_SET>();
    memset(set.get(), 0, sizeof *set);
    Put(set->inf.工事番号, L"K-4");
    Put(set->inf.工事名称, L"庁舎改修工事");
    KXZedirInfSet(4, shelf.c_str(), *set);
    return Exists(shelf + L"\\VURUD.XML");
}

// Follows the building repair editions, which deliver a tree of folders instead of PHOTO.XML and
// an index file.
RoadResult RunBuildingRepairOutput(OutputKind kind, int nPlanFlag, const std::wstring &shelf, const std::wstring &output,
                                   int nMediumMB)
{
    RoadResult res;
    const std::wstring root = kind == OutputKind::Removable ? RemovableDrive() : L"";
    if (kind == OutputKind::Removable && root.empty()) {
        res.failure = L"no removable drive";
        return res;
    }
    WriteOutputText(L"XMLOUT", L"folder", kind == OutputKind::Folder ? output.c_str() : (root + L"\\").c_str());
    WriteOutputInt(L"XMLOUT", L"size", nMediumMB);
    wchar_t cals[260];
    wcsncpy(cals, shelf.c_str(), 259);
    cals[259] = 0;
    KMDFileSizeGet(cals, 260);
    wchar_t name[260] = {};
    KXZedirInfGet2((shelf + L"\\VURUD.XML").c_str(), name);
    int n = KXMediaCount(nMediumMB, nPlanFlag, int(kind));
    if (n < 1) {
        res.failure = L"分割サイズより大きなファイルが存在します。";
        return res;
    }
    res.plannedMedia = n;
    // A delivery into a folder is a single tree with the number 1, whatever number of media was
    // planned.
    if (kind == OutputKind::Folder) {
        if (KCreateDirectoryFileCopy(output.c_str(), 1, 1, name, nPlanFlag) != 1) {
            res.failure = L"folder tree";
            return res;
        }
        res.media.push_back({1, output});
    } else {
        // Each medium is written into the same drive root, so it has to be taken out before the
        // next number is started, or the trees would mix.
        for (int k = 1; k <= n; ++k) {
            if (KCreateDirectoryFileCopy(root.c_str(), k, 1, name, nPlanFlag) != 1) {
                res.failure = L"folder tree of medium " + std::to_wstring(k);
                return res;
            }
            std::wstring kept = output + L"\\MEDIUM" + std::to_wstring(k);
            TakeOutMedium(kept);  // the next medium goes into the drive
            res.media.push_back({k, kept});
        }
    }
    res.ok = true;
    return res;
}

namespace {

// Collects pairs of folder and file name through all levels. The folder is relative to the
// starting point and has no leading backslash: a file in a\b gives "a\b", and one at the top gives
// an empty string.
void PhotosBelow(const std::wstring &folder, const std::wstring &relative, std::vector<std::pair<std::wstring, std::wstring>> &out)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        std::wstring n = fd.cFileName;
        if (n == L"." || n == L"..") continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            PhotosBelow(folder + L"\\" + n, relative.empty() ? n : relative + L"\\" + n, out);
        else
            out.push_back({relative, n});
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

} // namespace

// Reads from the database where each photo belongs, then walks the media and compares. On plan 4
// the folder follows from the photo's item; on other plans all photos share `classFolder`.
std::vector<std::wstring> CheckRepairMedia(int nPlanFlag, const std::vector<DeliveredMedium> &media,
                                           const std::wstring &kojiName, const std::wstring &classFolder,
                                           bool removable)
{
    std::vector<std::wstring> problems;
    struct Expected {
        std::wstring folder;
        int medium;
        int seen = 0;
    };
    std::map<std::wstring, Expected> photos;  // delivery name -> where it belongs
    try {
        JETDAO::CDaoDatabase d;
        d.Open(TempFilePath(L"G_PHOTO.mdb").c_str());
        JETDAO::CDaoRecordset rs(&d);
        rs.Open(JETDAO::dbOpenSnapshot,
                L"SELECT 写真ファイル名, メディア番号, 写真ファイル情報予備 FROM 写真ファイル情報 ORDER BY シリアル番号",
                JETDAO::dbReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            JETDAO::CDaoVariant file = rs.GetFieldValue(0), item = rs.GetFieldValue(1), medium = rs.GetFieldValue(2);
            if (nPlanFlag == 4) {
                // On plan 4 the column メディア番号 holds the item and the reserve column the medium
                // number as text. An unknown item gets a folder with "?" in its name, which
                // Windows does not allow, so such a photo is reported wherever it lies.
                std::wstring folder = kojiName + (item.lVal == 3 ? L"\\工事\\建築" : item.lVal == 5 ? L"\\設備" : L"\\?");
                photos[file.bstrVal] = {folder, removable ? _wtoi(medium.bstrVal) : 1};
            } else {
                // The classification edition stores the medium number less one in メディア番号.
                photos[file.bstrVal] = {kojiName + L"\\" + classFolder, removable ? int(item.lVal) + 1 : 1};
            }
        }
    } catch (JETDAO::CDaoException *e) {
        e->Delete();
        problems.push_back(L"photo database");
        return problems;
    }
    for (const DeliveredMedium &m : media) {
        std::vector<std::pair<std::wstring, std::wstring>> found;
        PhotosBelow(m.folder, L"", found);
        for (const auto &[folder, file] : found) {
            auto p = photos.find(file);
            if (p == photos.end()) {
                problems.push_back(file + L" on medium " + std::to_wstring(m.number) + L" is no photo of the delivery");
                continue;
            }
            // Counted before the place is checked, so a photo in the wrong folder is reported for
            // its place and not as missing too.
            ++p->second.seen;
            if (p->second.medium != m.number)
                problems.push_back(file + L" is on medium " + std::to_wstring(m.number) + L", counted for " +
                                   std::to_wstring(p->second.medium));
            if (folder != p->second.folder) problems.push_back(file + L" lies in " + folder);
        }
    }
    for (const auto &[file, p] : photos)
        if (p.seen != 1) problems.push_back(file + L" delivered " + std::to_wstring(p.seen) + L" times");
    return problems;
}

// Checks the media against each other and against their own files: the numbers in the index files,
// identical photo files, and a match in both directions between the photo entries and the files on
// the media.
std::vector<std::wstring> CheckDeliveredMedia(int nPlanFlag, const std::vector<DeliveredMedium> &media,
                                              size_t expectedPhotos)
{
    std::vector<std::wstring> problems;
    auto problem = [&](const std::wstring &s) { problems.push_back(s); };
    const DeliveryEdition *e = FindDeliveryEdition(nPlanFlag);
    // A plan number that is not known falls back to code page 932, and the index file check is
    // then left out.
    const UINT codePage = e && e->encoding == EditionEncoding::Utf8 ? CP_UTF8 : 932;
    std::map<int, std::wstring> folderOf;
    for (const DeliveredMedium &m : media) folderOf[m.number] = m.folder;

    std::string reference;
    std::map<std::pair<int, std::wstring>, int> named;  // (medium, photo file) -> times named
    for (const DeliveredMedium &m : media) {
        const std::wstring tag = L"medium " + std::to_wstring(m.number) + L": ";
        if (e && e->pszIndexFile) {
            std::wstring index = Decode(testing_util::ReadString(m.folder + L"\\" + e->pszIndexFile), codePage);
            std::vector<std::wstring> no = Values(index, L"メディア番号"), total = Values(index, L"メディア総枚数");
            // The number has to occur exactly once and match the medium. The total is compared
            // with the media really delivered, not with the planned count.
            if (no.size() != 1 || no[0] != std::to_wstring(m.number)) problem(tag + L"index file names another medium");
            if (total.size() != 1 || total[0] != std::to_wstring(media.size()))
                problem(tag + L"index file names another number of media");
        }
        std::string bytes = testing_util::ReadString(m.folder + L"\\PHOTO\\PHOTO.XML");
        if (bytes.empty()) {
            problem(tag + L"no PHOTO.XML");
            continue;
        }
        // The first photo file found is the measure for the others, compared byte by byte. Its
        // entries are therefore read only once below, on behalf of all the media.
        if (reference.empty()) reference = bytes;
        else if (bytes != reference) problem(tag + L"PHOTO.XML differs from the first medium's");
    }
    std::wstring photoXml = Decode(reference, codePage);
    size_t blocks = 0;
    for (size_t at = photoXml.find(L"<写真情報>"); at != std::wstring::npos; at = photoXml.find(L"<写真情報>", at + 1)) {
        size_t end = photoXml.find(L"</写真情報>", at);
        std::wstring block = photoXml.substr(at, end - at);
        ++blocks;
        std::vector<std::wstring> file = Values(block, L"写真ファイル名"), no = Values(block, L"メディア番号");
        if (file.size() != 1 || no.size() != 1) {
            problem(L"a photo entry without one file name and one medium number");
            continue;
        }
        int medium = _wtoi(no[0].c_str());
        auto f = folderOf.find(medium);
        if (f == folderOf.end()) {
            problem(file[0] + L" names medium " + no[0] + L", which the delivery does not have");
            continue;
        }
        // Counts how often the photo file names this picture on this medium, for the check in the
        // other direction at the end.
        ++named[{medium, file[0]}];
        if (!Exists(f->second + L"\\PHOTO\\PIC\\" + file[0])) problem(file[0] + L" is not on medium " + no[0]);
        // Reference drawings have to be on the same medium as the photo that refers to them.
        for (const std::wstring &d : Values(block, L"参考図ファイル名"))
            if (!Exists(f->second + L"\\PHOTO\\DRA\\" + d)) problem(d + L" is not beside its photo on medium " + no[0]);
    }
    if (blocks != expectedPhotos) problem(L"PHOTO.XML lists " + std::to_wstring(blocks) + L" photos");
    size_t delivered = 0;
    for (const DeliveredMedium &m : media)
        for (const std::wstring &f : FilesIn(m.folder + L"\\PHOTO\\PIC")) {
            ++delivered;
            // Looking up a file that no entry names adds it with the count 0, so files without an
            // entry and files named twice are both reported here.
            if (named[{m.number, f}] != 1) problem(f + L" on medium " + std::to_wstring(m.number) + L" is not named there once");
        }
    // Compared apart from the number of entries, so that an entry without a file cannot be
    // balanced by a file without an entry.
    if (delivered != expectedPhotos) problem(std::to_wstring(delivered) + L" photo files delivered");
    return problems;
}

} // namespace road_test
