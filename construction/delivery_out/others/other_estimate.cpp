// Where the other deliverables end on the media, counted by the same size rule and in the
// same order as KXOtherFileCopy places them; nothing is written.
#include "construction/delivery_out/others/other_estimate.h"
#include "construction/delivery_out/common/delivery_options.h"
#include "construction/delivery_out/common/delivery_session.h"
#include "construction/delivery_out/editions/edition_files.h"
#include "construction/delivery_out/others/other_medium_space.h"
#include "construction/delivery_out/others/others_internal.h"
#include "construction/records/fileutil_paths.h"
#include "construction/records/media_size.h"
#include <windows.h>
#include <string>
#include <vector>

using namespace others_out;

namespace {

// The running state of one count, passed by reference through the Add functions below. They
// advance the fill level and the medium index together, so files must be added in the order in
// which they are copied.
struct OtherEstimate {
    uint32_t cluster;
    OtherMediumSpace space;
    int index;
    // Not owned, and null when the caller wants just the totals.
    std::vector<OtherFilePlacement> *placements;
};

// A path that is not an existing file counts as zero bytes, so it does not stop the count.
uint64_t OtherFileBytes(const std::wstring &path) { return PathIsFile(path) ? OtherPathBytes(path) : 0; }

} // namespace

// The kilobytes taken by Photo.xml, the index file, the two DTDs and, if sheet is set, the two
// stylesheets. Sizes are worked out file by file because rounding to the cluster size applies to
// each one; rounding the sum would give a smaller figure.
int64_t OtherStartOverheadKB(int nPlanFlag, uint32_t cluster, bool sheet)
{
    int64_t o = FileOnMediumKB(OtherFileBytes(TempFilePath(L"Photo.xml")), cluster);
    wchar_t indexDtd[kEditionNameCapacity], tempIndex[kEditionNameCapacity], indexXsl[kEditionNameCapacity],
        photoDtd[kEditionNameCapacity], photoXsl[kEditionNameCapacity];
    GetEditionDtdPaths(nPlanFlag, indexDtd, tempIndex, indexXsl, photoDtd, photoXsl);
    for (const wchar_t *p : {indexDtd, tempIndex, photoDtd}) o += SizeOnMediumKB(OtherFileBytes(p), cluster);
    if (sheet)
        for (const wchar_t *p : {indexXsl, photoXsl}) o += SizeOnMediumKB(OtherFileBytes(p), cluster);
    return o;
}

namespace {

// False when the file can never fit on a medium.
bool AddOtherKB(OtherEstimate &e, const std::wstring &path, int64_t kb)
{
    OtherFit fit = FitOtherFile(e.space, kb);
    // A file that does not fit moves the count to the next medium and is tried there once more. If
    // it does not fit there either, no later medium would help and the function gives up. The
    // index has already advanced by then.
    if (fit == OtherFit::NextMedium) {
        ++e.index;
        NextOtherMedium(e.space);
        fit = FitOtherFile(e.space, kb);
    }
    if (fit != OtherFit::Fits) return false;
    // Recorded after the possible change of medium, so the index is the one the file really ends
    // on.
    if (e.placements) e.placements->push_back({path, e.index});
    return true;
}

bool AddOtherFile(OtherEstimate &e, const std::wstring &path)
{
    return AddOtherKB(e, path, FileOnMediumKB(OtherFileBytes(path), e.cluster));
}

// Every file below the folder in listing order, as the folder-tree copy takes them.
bool AddOtherTree(OtherEstimate &e, const std::wstring &folder)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(JoinPath(folder, L"*.*").c_str(), &fd);
    // A folder that is missing or cannot be listed counts as empty, not as a failure.
    if (h == INVALID_HANDLE_VALUE) return true;
    bool ok = true;
    do {
        // Skipping these two entries keeps the recursion from walking the same folder or its
        // parent without end.
        if (!wcscmp(fd.cFileName, L".") || !wcscmp(fd.cFileName, L"..")) continue;
        const std::wstring path = JoinPath(folder, fd.cFileName);
        // The size comes from the directory entry, without opening the file. The high half is
        // widened to 64 bits before the shift, so a high part of 1 and a low part of 0 give
        // 4294967296 bytes.
        ok = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                 ? AddOtherTree(e, path)
                 : AddOtherKB(e, path, FileOnMediumKB(uint64_t(fd.nFileSizeHigh) << 32 | fd.nFileSizeLow, e.cluster));
    } while (ok && FindNextFileW(h, &fd));
    // A failure is carried in ok instead of returning from inside the loop, so the search handle
    // is closed on that path too.
    FindClose(h);
    return ok;
}

// Pairs the number in the first column, which serves as the parent key for child tables, with the
// text of the named column. The rows are copied out, so callers can start further queries while
// looping over them.
std::vector<std::pair<long long, std::wstring>> OtherPaths(JETDAO::CDaoDatabase &db, const std::wstring &sql,
                                                           const JETDAO::CDaoParams &params, const wchar_t *column)
{
    std::vector<std::pair<long long, std::wstring>> out;
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenSnapshot, sql.c_str(), JETDAO::dbReadOnly, params);
    for (; !rs.IsEOF(); rs.MoveNext()) out.push_back({CalsNumber(CalsColumn(rs, 0)), CalsField(rs, column)});
    return out;
}

// Stops at the first file that cannot fit; the files before it stay counted in e.
bool AddOtherPaths(OtherEstimate &e, const std::vector<std::pair<long long, std::wstring>> &paths)
{
    for (const auto &p : paths)
        if (!AddOtherFile(e, p.second)) return false;
    return true;
}

// The drawing table is read twice on purpose of order: first the InPutFile of all rows, then SPEC
// if asked for, and last each row's InPutFile2 followed at once by its own raster files. Changing
// this order can move files to other media, since a medium is closed when the next file does not
// fit.
bool AddDrawingFiles(OtherEstimate &e, JETDAO::CDaoDatabase &db, const std::wstring &t, bool withSpec)
{
    if (!AddOtherPaths(e, OtherPaths(db, L"SELECT * FROM " + t + L"20", {}, L"InPutFile"))) return false;
    if (withSpec && !AddOtherPaths(e, OtherPaths(db, L"SELECT * FROM SPEC", {}, L"InPutFile"))) return false;
    for (const auto &d : OtherPaths(db, L"SELECT * FROM " + t + L"20", {}, L"InPutFile2")) {
        if (!AddOtherFile(e, d.second)) return false;
        if (!AddOtherPaths(e, OtherPaths(db, L"SELECT * FROM " + t + L"24 WHERE ParentsID = ?", {d.first}, L"InPutFile")))
            return false;
    }
    return true;
}

// For each subfolder the single files of OTHRS3 come first, then the whole folder trees named in
// OTHRS5. The subfolder name is fetched with the row, but only the id is used.
bool AddOthrsFiles(OtherEstimate &e, JETDAO::CDaoDatabase &db)
{
    for (const auto &s : OtherPaths(db, L"SELECT * FROM OTHRS1", {}, L"その他サブフォルダ名")) {
        if (!AddOtherPaths(e, OtherPaths(db, L"SELECT * FROM OTHRS3 WHERE ParentsID = ?", {s.first}, L"InPutFile")))
            return false;
        for (const auto &t : OtherPaths(db, L"SELECT * FROM OTHRS5 WHERE ParentsID = ?", {s.first}, L"InPutFolder")) {
            if (!t.second.empty() && !AddOtherTree(e, t.second)) return false;
        }
    }
    return true;
}

} // namespace

// Adds a folder to a running total and returns the kilobytes used on the medium reached. A null
// argument or a missing folder returns the total unchanged. If a file cannot fit, the result is -1
// and the medium index is left as it was.
int64_t CountFolderToMedia(const wchar_t *pszFolder, uint32_t cluster, int nMediumMB, int64_t total, int *pnMediumIndex)
{
    if (!pszFolder || !pnMediumIndex || GetFileAttributesW(pszFolder) == INVALID_FILE_ATTRIBUTES) return total;
    // The whole medium, nothing kept free: the total already holds whatever else the medium carries.
    OtherEstimate e{cluster, NewOtherMediumSpace(int64_t(nMediumMB) * 1024, 0), *pnMediumIndex, nullptr};
    // Starts from the caller's total, so the first file goes behind what the current medium
    // already holds.
    e.space.usedKB = total;
    if (!AddOtherTree(e, pszFolder)) return -1;
    *pnMediumIndex = e.index;
    return e.space.usedKB;
}

int CountOtherDataMedia(const wchar_t *pszCalsMdb, const wchar_t *pszDtdFolder, const wchar_t *pszXslFolder,
                        int nFolder, const wchar_t *pszSwitches, int *pnMediumIndex, int nPlanFlag)
{
    return CountOtherDataMediaPlacing(pszCalsMdb, pszDtdFolder, pszXslFolder, nFolder, pszSwitches, pnMediumIndex,
                                      nPlanFlag, nullptr);
}

// Returns the kilobytes used on the last medium, 0 when there is no index pointer or no database
// to read, and -1 when a file can never fit. *pnMediumIndex is the starting medium on entry and is
// updated only when the count reaches the end of the function. After -1, placements may already
// hold the files counted so far.
int CountOtherDataMediaPlacing(const wchar_t *pszCalsMdb, const wchar_t *pszDtdFolder, const wchar_t *pszXslFolder,
                               int /*nFolder*/, const wchar_t *pszSwitches, int *pnMediumIndex, int nPlanFlag,
                               std::vector<OtherFilePlacement> *placements)
{
    if (!pnMediumIndex) return 0;
    const std::wstring outputFolder = ReadOutputText(L"XMLOUT", L"folder", L"");
    const bool sheet = ReadOutputInt(L"OPTION", L"sheet", 0) != 0;
    const uint32_t cluster = GetClusterSize(outputFolder.c_str());
    const int64_t base = OtherStartOverheadKB(nPlanFlag, cluster, sheet);
    OtherEstimate e{cluster, NewOtherMediumSpace(int64_t(ReadOutputInt(L"XMLOUT", L"size", 0)) * 1024, base),
                    *pnMediumIndex, placements};
    // Checked before the session is touched, so its stored base stays as it was when there is no
    // database.
    if (ProbeCalsFile(pszCalsMdb) != CalsFile::Database) return 0;
    // The copy keeps the same kilobytes free, although Photo.xml and the index file change after the count.
    CurrentDeliverySession().otherMediumBaseKB = base;

    try {
        JETDAO::CDaoDatabase db;
        db.Open(pszCalsMdb, FALSE, FALSE, L"");
        // A bit mask with one bit per phase, bit 0 being unused: phase 3 is tested with the value
        // 8.
        const unsigned chosen = ChosenOtherKinds(db, pszSwitches);
        for (int phase = 1; phase <= kOtherPhaseCount; ++phase) {
            if (!(chosen & (1u << phase))) continue;
            const OtherKind &kind = *OtherKindOfPhase(phase);
            // The index document is built in full just to learn its size, so the count follows the
            // same text as BuildOtherDocument produces.
            int64_t head = FileOnMediumKB(OtherDocumentBytes(BuildOtherDocument(db, kind, nPlanFlag, sheet)), e.cluster);
            std::vector<std::wstring> extras = {JoinPath(pszDtdFolder ? pszDtdFolder : L"", OtherDtdName(kind, nPlanFlag))};
            if (sheet) extras.push_back(JoinPath(pszXslFolder ? pszXslFolder : L"", OtherStylesheetName(kind, nPlanFlag)));
            for (const std::wstring &x : extras) head += FileOnMediumKB(OtherFileBytes(x), e.cluster);
            // The document, its DTD and its stylesheet are added as one amount before the files of
            // the kind. They do not pass through AddOtherKB and so get no entry in placements.
            AddOtherKindHead(e.space, head);
            bool ok = true;
            switch (phase) {
            case 1: ok = AddDrawingFiles(e, db, L"DRAWINGS", true); break;
            case 2: ok = AddOtherPaths(e, OtherPaths(db, L"SELECT * FROM MEET3", {}, L"InPutFile")); break;
            case 3: ok = AddOtherPaths(e, OtherPaths(db, L"SELECT * FROM PLAN2", {}, L"InPutFile")); break;
            case 4: ok = AddDrawingFiles(e, db, L"DRAWINGF", false); break;
            default: ok = AddOthrsFiles(e, db); break;
            }
            if (!ok) return -1;
        }
        db.Close();
    } catch (JETDAO::CDaoException *ex) {
        // The count ends where it stands; the copy reports the same database on its own.
        ex->ReportError(0, 0);
        ex->Delete();
    }
    *pnMediumIndex = e.index;
    return int(e.space.usedKB);
}
