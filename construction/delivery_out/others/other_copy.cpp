// KXOtherFileCopy: the other deliverables onto the media, one call per medium, resuming
// where the previous medium filled up. The resume point lives in the delivery session, so a
// run that was abandoned cannot carry over into the next delivery output.
#include "shared/caldrix/delivery_others.h"
#include "construction/delivery_out/common/delivery_options.h"
#include "construction/delivery_out/common/delivery_session.h"
#include "construction/delivery_out/others/other_estimate.h"
#include "construction/delivery_out/others/other_medium_space.h"
#include "construction/delivery_out/others/others_internal.h"
#include "construction/records/fileutil_media.h"
#include "construction/records/fileutil_paths.h"
#include "construction/records/media_size.h"
#include "platform/Corvell/corvell.h"
#include <windows.h>
#include <string>
#include <vector>

using namespace others_out;

namespace {

// TreeTooLarge: a file inside a folder tree exceeds the medium; unlike a single file, the
// medium it was tried on still counts as used.
enum class Placed { Copied, MediumFull, TooLarge, TreeTooLarge, Failed };

// Everything one call needs, handed through the phases. The database and the resume state are
// references: cursor changes go straight into the delivery session and are still there on the next
// call. The space, by contrast, belongs to this medium alone. KXOtherFileCopy fills the members by
// position, so their order must match.
struct OtherCopyCall {
    JETDAO::CDaoDatabase &db;
    std::wstring medium, dtdFolder, xslFolder;
    int nPlanFlag;
    bool bSheet;
    uint32_t cluster;
    int capacityMB;
    OtherMediumSpace space;  // kept exactly as the estimate keeps it
    OtherCopyResumeState &st;
};

std::wstring OtherMediumPath(const std::wstring &folder, const std::wstring &name) { return JoinPath(folder, name); }

// One registered file: measured, tested against the medium and copied under its stored name.
// An empty source is a file the tool did not register (a drawing without SAF file): it counts
// like the estimate counts it and nothing is copied.
Placed PlaceOtherFile(OtherCopyCall &c, const std::wstring &source, const std::wstring &folder,
                      const std::wstring &storedName)
{
    std::wstring name;
    if (!source.empty()) {
        // Both checks come before the fit test, so a missing source or a stored name that may not
        // be used on the medium ends as a failure and not as a full medium.
        if (!PathIsFile(source)) return Placed::Failed;
        if (!ConfinedMediumName(storedName, name)) return Placed::Failed;
    }
    // Tested before anything is written, so a file that does not fit leaves no partial copy
    // behind. An empty source is measured here too, which keeps the totals in step with the
    // estimate.
    switch (FitOtherFile(c.space, FileOnMediumKB(OtherPathBytes(source), c.cluster))) {
    case OtherFit::Fits: break;
    case OtherFit::NextMedium: return Placed::MediumFull;
    case OtherFit::Never: return Placed::TooLarge;
    }
    // An existing file of that name is overwritten.
    if (!source.empty() && !CopyFileW(source.c_str(), OtherMediumPath(folder, name).c_str(), FALSE))
        return Placed::Failed;
    return Placed::Copied;
}

// Writes the text as UTF-16 with its byte order mark and then converts the file in place to the
// ANSI code page. False when either step fails.
bool WriteOtherDocumentFile(const std::wstring &path, const std::wstring &text)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    static const BYTE bom[2] = {0xFF, 0xFE};
    DWORD done = 0;
    BOOL ok = WriteFile(h, bom, 2, &done, nullptr);
    if (ok && !text.empty()) ok = WriteFile(h, text.data(), DWORD(text.size() * sizeof(wchar_t)), &done, nullptr);
    // The file was opened without sharing, so it has to be closed before the conversion can open
    // it again.
    CloseHandle(h);
    return ok && UnicodeFile2AnsiFile(path.c_str(), path.c_str());
}

// The kind's document, DTD and stylesheet in its top folder; they count into both totals.
bool WriteOtherKindHead(OtherCopyCall &c, const OtherKind &kind)
{
    // Runs once for each kind on each medium the kind reaches, so a kind spread over two media has
    // its document on both. Only a document that cannot be written makes it fail.
    const std::wstring top = OtherMediumPath(c.medium, kind.pszFolder);
    const std::wstring text = BuildOtherDocument(c.db, kind, c.nPlanFlag, c.bSheet);
    int64_t headKB = FileOnMediumKB(OtherDocumentBytes(text), c.cluster);
    if (!WriteOtherDocumentFile(OtherMediumPath(top, kind.pszDocument), text)) return false;
    std::vector<std::pair<std::wstring, const wchar_t *>> extras = {{c.dtdFolder, OtherDtdName(kind, c.nPlanFlag)}};
    // The stylesheet goes along only when the sheet option is set.
    if (c.bSheet) extras.push_back({c.xslFolder, OtherStylesheetName(kind, c.nPlanFlag)});
    for (const auto &[folder, name] : extras) {
        const std::wstring from = JoinPath(folder, name), to = OtherMediumPath(top, name);
        CopyFileW(from.c_str(), to.c_str(), FALSE);  // a DTD or stylesheet the program folder lacks is left out
        // Measured at the target rather than in the program folder, so what counts is what is
        // there after the copy.
        headKB += FileOnMediumKB(OtherPathBytes(to), c.cluster);
    }
    // Booked without a fit test of its own; it must come before the kind's files are placed,
    // because their fit tests work on the same space.
    AddOtherKindHead(c.space, headKB);
    return true;
}

struct OtherFileRow {
    long long id;
    std::wstring source, name;
};

// Reads all rows into memory, so the recordset is closed before the copying starts. The id comes
// from the first column, whatever its name. The resume cursors are positions in this list, not
// ids.
std::vector<OtherFileRow> OtherFileRows(JETDAO::CDaoDatabase &db, const std::wstring &sql,
                                        const JETDAO::CDaoParams &params, const wchar_t *sourceColumn,
                                        const wchar_t *nameColumn)
{
    std::vector<OtherFileRow> rows;
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenSnapshot, sql.c_str(), JETDAO::dbReadOnly, params);
    for (; !rs.IsEOF(); rs.MoveNext())
        rows.push_back({CalsNumber(CalsColumn(rs, 0)), CalsField(rs, sourceColumn), CalsField(rs, nameColumn)});
    return rows;
}

// Copies rows[cursor..] into the folder, advancing the cursor past every file placed.
Placed PlaceOtherList(OtherCopyCall &c, const std::vector<OtherFileRow> &rows, int &cursor, const std::wstring &folder)
{
    // When a file is not placed, the cursor stays on it. With five files of which the third does
    // not fit, it stops at 2, and the next call starts with that third file. At the end it stands
    // behind the last row; setting it back for the next list is the caller's part.
    for (; cursor < int(rows.size()); ++cursor) {
        Placed p = PlaceOtherFile(c, rows[size_t(cursor)].source, folder, rows[size_t(cursor)].name);
        if (p != Placed::Copied) return p;
    }
    return Placed::Copied;
}

// The SAF file and the raster files of every drawing from the drawing cursor on.
Placed PlaceDrawingExtras(OtherCopyCall &c, const std::wstring &table, const std::wstring &folder)
{
    // Resumes at two levels: the drawing, and within it the SAF file or a raster file. If the
    // raster at position 2 of the drawing at position 4 does not fit, the state holds 4, SAF done
    // and 2, and the next medium starts with exactly that raster.
    const auto drawings = OtherFileRows(c.db, L"SELECT * FROM " + table + L"20", {}, L"InPutFile2", L"SAFファイル名");
    for (; c.st.nDrawingCursor < int(drawings.size()); ++c.st.nDrawingCursor) {
        const OtherFileRow &d = drawings[size_t(c.st.nDrawingCursor)];
        if (!c.st.bSafDone) {
            Placed p = PlaceOtherFile(c, d.source, folder, d.name);
            if (p != Placed::Copied) return p;
            // Set as soon as the SAF file is placed; without it, a medium that fills up among the
            // rasters would make the next call copy the SAF file again.
            c.st.bSafDone = 1;
        }
        const auto rasters = OtherFileRows(c.db, L"SELECT * FROM " + table + L"24 WHERE ParentsID = ?", {d.id},
                                           L"InPutFile", L"ラスタファイル名");
        Placed p = PlaceOtherList(c, rasters, c.st.nRasterCursor, folder);
        if (p != Placed::Copied) return p;
        // Both are cleared before the loop moves to the next drawing, which would otherwise skip
        // its SAF file and its first rasters.
        c.st.bSafDone = 0;
        c.st.nRasterCursor = 0;
    }
    return Placed::Copied;
}

// Three steps in a fixed order: the drawings, the SPEC originals, then the SAF and raster files.
// Each finished step is noted in the state, and since the tests are plain ifs, one call runs on
// through the remaining steps until the medium is full.
Placed CopyDrawingsKind(OtherCopyCall &c)
{
    const std::wstring top = OtherMediumPath(c.medium, L"DRAWINGS");
    if (c.st.nDrawingsStep == 1) {
        Placed p = PlaceOtherList(c, OtherFileRows(c.db, L"SELECT * FROM DRAWINGS20", {}, L"InPutFile", L"図面ファイル名"),
                                  c.st.nRowCursor, top);
        if (p != Placed::Copied) return p;
        // The step moves on and the cursor goes back to 0 only after the whole list is placed, so
        // a resumed call skips this list.
        c.st.nDrawingsStep = 2;
        c.st.nRowCursor = 0;
    }
    if (c.st.nDrawingsStep == 2) {
        Placed p = PlaceOtherList(c, OtherFileRows(c.db, L"SELECT * FROM SPEC", {}, L"InPutFile", L"オリジナルファイル名"),
                                  c.st.nSpecCursor, OtherMediumPath(top, L"SPEC"));
        if (p != Placed::Copied) return p;
        c.st.nDrawingsStep = 3;
    }
    if (c.st.nDrawingsStep == 3) {
        Placed p = PlaceDrawingExtras(c, L"DRAWINGS", top);
        if (p != Placed::Copied) return p;
    }
    // A default state clears all cursors of the three steps at once. Phase and step have to be set
    // afterwards, as the assignment would overwrite them.
    c.st = OtherCopyResumeState{};
    c.st.nPhase = 2;
    c.st.nDrawingsStep = 4;
    return Placed::Copied;
}

// Two steps, as DRAWINGF has no SPEC list: first the drawings, then their SAF and raster files.
Placed CopyDrawingfKind(OtherCopyCall &c)
{
    const std::wstring top = OtherMediumPath(c.medium, L"DRAWINGF");
    if (c.st.nDrawingfStep == 1) {
        Placed p = PlaceOtherList(c, OtherFileRows(c.db, L"SELECT * FROM DRAWINGF20", {}, L"InPutFile", L"図面ファイル名"),
                                  c.st.nRowCursor, top);
        if (p != Placed::Copied) return p;
        c.st.nDrawingfStep = 2;
        c.st.nRowCursor = 0;
    }
    Placed p = PlaceDrawingExtras(c, L"DRAWINGF", top);
    if (p != Placed::Copied) return p;
    // Goes to the last phase and clears the row cursor, which CopyOthrsKind uses for its
    // sub-folders.
    c.st.nPhase = 5;
    c.st.nRowCursor = 0;
    c.st.nDrawingCursor = 0;
    return Placed::Copied;
}

// One plain list of originals copied into the ORG folder of the kind. The phase is raised only
// after the last file, so a full medium comes back to the same kind and the same row.
Placed CopyOriginalsKind(OtherCopyCall &c, const wchar_t *table, const wchar_t *folder, const wchar_t *nameColumn)
{
    Placed p = PlaceOtherList(c, OtherFileRows(c.db, std::wstring(L"SELECT * FROM ") + table, {}, L"InPutFile", nameColumn),
                              c.st.nRowCursor, JoinPath(OtherMediumPath(c.medium, folder), L"ORG"));
    if (p != Placed::Copied) return p;
    ++c.st.nPhase;
    c.st.nRowCursor = 0;
    return Placed::Copied;
}

struct OtherSubFolder {
    long long id;
    std::wstring path;  // on this medium
};

// OTHRS\<その他サブフォルダ名> of every sub-folder row; false when a name would leave OTHRS.
bool OtherSubFolders(OtherCopyCall &c, std::vector<OtherSubFolder> &out)
{
    // Paths are built anew on each call because they contain the folder of the current medium. On
    // a refused name, the entries read before it stay in the list.
    const std::wstring top = OtherMediumPath(c.medium, L"OTHRS");
    JETDAO::CDaoRecordset rs(&c.db);
    rs.Open(JETDAO::dbOpenSnapshot, L"SELECT * FROM OTHRS1", JETDAO::dbReadOnly);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        std::wstring name;
        if (!ConfinedMediumName(CalsField(rs, L"その他サブフォルダ名"), name)) return false;
        out.push_back({CalsNumber(CalsColumn(rs, 0)), JoinPath(top, name)});
    }
    return true;
}

// For each sub-folder, first its single files, then its folder trees. The row cursor counts
// sub-folders here, with a file and a folder cursor beneath it.
Placed CopyOthrsKind(OtherCopyCall &c)
{
    std::vector<OtherSubFolder> subs;
    if (!OtherSubFolders(c, subs)) return Placed::Failed;
    for (; c.st.nRowCursor < int(subs.size()); ++c.st.nRowCursor) {
        const OtherSubFolder &s = subs[size_t(c.st.nRowCursor)];
        if (!c.st.bFilesDone) {
            Placed p = PlaceOtherList(c, OtherFileRows(c.db, L"SELECT * FROM OTHRS3 WHERE ParentsID = ?", {s.id},
                                                       L"InPutFile", L"オリジナルファイル名"),
                                      c.st.nFileCursor, s.path);
            if (p != Placed::Copied) return p;
            // The list is finished, so its cursor is ready for the next sub-folder. The flag keeps
            // a call that resumes among the trees from copying these files again.
            c.st.nFileCursor = 0;
            c.st.bFilesDone = 1;
        }
        const auto trees =
            OtherFileRows(c.db, L"SELECT * FROM OTHRS5 WHERE ParentsID = ?", {s.id}, L"InPutFolder", L"Folder");
        for (; c.st.nFolderCursor < int(trees.size()); ++c.st.nFolderCursor) {
            const OtherFileRow &t = trees[size_t(c.st.nFolderCursor)];
            std::wstring name;
            const DWORD attr = GetFileAttributesW(t.source.c_str());
            // A tree whose name is refused, or whose source is missing or not a folder, fails the
            // run before a folder is created for it.
            if (!ConfinedMediumName(t.name, name) || attr == INVALID_FILE_ATTRIBUTES ||
                !(attr & FILE_ATTRIBUTE_DIRECTORY))
                return Placed::Failed;
            const std::wstring target = JoinPath(s.path, name);
            CreateFolder(target.c_str());
            const int64_t total = OtherTreeTotalKB(c.space);
            // The tree copy takes the used space as an unsigned value and updates it, so a
            // negative total is raised to 0 first instead of wrapping to a huge one.
            uint32_t used = uint32_t(total < 0 ? 0 : total);
            const int r = CopyFolderToMedia(t.source.c_str(), target.c_str(), uint32_t(c.capacityMB), &used);
            // A full medium leaves the file that did not fit in `used`.
            if (r == kMediaFull) return OtherFitsOnNewMedium(c.space, used) ? Placed::MediumFull : Placed::TreeTooLarge;
            // Also recorded when a file was too large, since that medium still counts as used. A
            // full medium returns before this line, as its value includes the file left out.
            SetOtherTreeTotalKB(c.space, used);
            if (r == kMediaFileTooLarge) return Placed::TreeTooLarge;
            if (r != kMediaCopyDone) return Placed::Failed;
        }
        // The next sub-folder starts again with its files and its first tree.
        c.st.nFolderCursor = 0;
        c.st.bFilesDone = 0;
    }
    // One past the last phase, which ends the loop in RunOtherPhases.
    c.st.nPhase = kOtherPhaseCount + 1;
    return Placed::Copied;
}

// The folders of every chosen kind, on every medium of the run.
void CreateOtherKindFolders(OtherCopyCall &c, unsigned chosen)
{
    // Bit n of the choice stands for phase n, so phases 1 and 3 together are 2 + 8 = 10. It runs
    // on each call, because a new medium has none of the folders yet, and before the copying,
    // which does not create the kind folders itself.
    for (int phase = 1; phase <= kOtherPhaseCount; ++phase) {
        if (!(chosen & (1u << phase))) continue;
        const OtherKind *k = OtherKindOfPhase(phase);
        const std::wstring top = OtherMediumPath(c.medium, k->pszFolder);
        CreateFolder(top.c_str());
        if (k->pszSubFolder) CreateFolder(JoinPath(top, k->pszSubFolder).c_str());
        // Only the last phase has sub-folders that come from the database instead of from the
        // table of kinds.
        if (phase == kOtherPhaseCount) {
            std::vector<OtherSubFolder> subs;
            OtherSubFolders(c, subs);  // a refused name fails the copy when its turn comes
            for (const OtherSubFolder &s : subs) CreateFolder(s.path.c_str());
        }
    }
}

// Runs the phases from the resume point; the result of the call.
int RunOtherPhases(OtherCopyCall &c, unsigned chosen, bool &writeDiskNo)
{
    // Each kind function raises the phase itself when it is done, and the loop only follows it.
    // The flag tells the caller whether this medium counts as used and its number is to be stored.
    writeDiskNo = false;
    while (c.st.nPhase >= 1 && c.st.nPhase <= kOtherPhaseCount) {
        const int phase = c.st.nPhase;
        if (!(chosen & (1u << phase))) {
            // Skipping a kind leaves the state as finishing it would where the later phases depend
            // on it: the next phase, a row cursor at 0 and, for the two drawing kinds, their own
            // step or cursor.
            c.st.nPhase = phase + 1;
            c.st.nRowCursor = 0;
            if (phase == 1) c.st.nDrawingsStep = 4;
            if (phase == 4) c.st.nDrawingCursor = 0;
            continue;
        }
        // A resumed kind passes here again on the new medium, so each medium gets the head before
        // the rest of the files.
        if (!WriteOtherKindHead(c, *OtherKindOfPhase(phase))) return KXOTHERCOPY_FAILED;
        Placed p = Placed::Copied;
        switch (phase) {
        case 1: p = CopyDrawingsKind(c); break;
        case 2: p = CopyOriginalsKind(c, L"MEET3", L"MEET", L"打合せ簿オリジナルファイル名"); break;
        case 3: p = CopyOriginalsKind(c, L"PLAN2", L"PLAN", L"施工計画書オリジナルファイル名"); break;
        case 4: p = CopyDrawingfKind(c); break;
        default: p = CopyOthrsKind(c); break;
        }
        switch (p) {
        // Continues the while loop, not the switch: the next turn picks up the phase the kind
        // function has set.
        case Placed::Copied: continue;
        // The state is left exactly as the kind function stopped, which is what the next call
        // resumes from.
        case Placed::MediumFull: writeDiskNo = true; return KXOTHERCOPY_MEDIUM_FULL;
        case Placed::TreeTooLarge: writeDiskNo = true; return KXOTHERCOPY_TOO_LARGE;
        case Placed::TooLarge: return KXOTHERCOPY_TOO_LARGE;
        case Placed::Failed: return KXOTHERCOPY_FAILED;
        }
    }
    writeDiskNo = true;
    return KXOTHERCOPY_DONE;
}

} // namespace

// Call it once per medium, with the same choice and database, as long as it returns
// KXOTHERCOPY_MEDIUM_FULL. The settings are read from the hand-off file each time, and progress
// lies in the session, not with the caller.
CALDRIX_API int KXOtherFileCopy(const wchar_t *pszCalsMdb, const wchar_t *pszMediumFolder, const wchar_t *pszDtdFolder,
                                const wchar_t *pszXslFolder, int /*nFolder*/, const wchar_t *pszChoice, int nPlanFlag)
{
    OtherCopyResumeState &st = CurrentDeliverySession().otherCopy;
    const int capacityMB = ReadOutputInt(L"XMLOUT", L"size", 0);
    const std::wstring outputFolder = ReadOutputText(L"XMLOUT", L"folder", L"");
    const int firstMedium = ReadOutputInt(L"OPTION", L"media", 1);
    // Before the first medium there is no stored number, so it counts as one less than the first
    // medium. With first medium 5 that is 4, and the first number written is 5.
    const int diskNo = ReadOutputInt(L"OPTION", L"diskNo", firstMedium - 1);
    const bool sheet = ReadOutputInt(L"OPTION", L"sheet", 0) != 0;
    const std::wstring nextDisk = std::to_wstring(diskNo + 1);

    switch (ProbeCalsFile(pszCalsMdb)) {
    case CalsFile::Missing:
        // Nothing to copy is a success, and the state is cleared so that a later run starts at the
        // first file. The disk number is not advanced, as no medium was used.
        st = OtherCopyResumeState{};
        return KXOTHERCOPY_DONE;
    case CalsFile::Foreign:
        ReportForeignCalsFile(pszCalsMdb);
        st = OtherCopyResumeState{};
        return KXOTHERCOPY_DONE;
    case CalsFile::Database: break;
    }
    if (!pszMediumFolder || !*pszMediumFolder) return KXOTHERCOPY_FAILED;

    // Taken from the output folder and not from the medium folder passed in.
    const uint32_t cluster = GetClusterSize(outputFolder.c_str());
    // The edition's own files follow on every medium; the estimate kept the same room for them.
    const long long counted = CurrentDeliverySession().otherMediumBaseKB;
    // A negative value means that no estimate has left its figure in the session; the overhead is
    // then worked out here.
    const int64_t baseKB = counted >= 0 ? counted : OtherStartOverheadKB(nPlanFlag, cluster, sheet);
    int result = KXOTHERCOPY_DB_ERROR;
    bool writeDiskNo = false;
    try {
        JETDAO::CDaoDatabase db;
        db.Open(pszCalsMdb, FALSE, FALSE, L"");
        const unsigned chosen = ChosenOtherKinds(db, pszChoice);
        // The space starts afresh with each call, at the medium's base load, while the resume
        // state carries over. Capacity is converted from MB to KB: 700 MB gives 716,800.
        OtherCopyCall call{db,
                           pszMediumFolder,
                           pszDtdFolder ? pszDtdFolder : L"",
                           pszXslFolder ? pszXslFolder : L"",
                           nPlanFlag,
                           sheet,
                           cluster,
                           capacityMB,
                           NewOtherMediumSpace(int64_t(capacityMB) * 1024, baseKB),
                           st};
        CreateOtherKindFolders(call, chosen);
        result = RunOtherPhases(call, chosen, writeDiskNo);
        db.Close();
    } catch (JETDAO::CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
        result = KXOTHERCOPY_DB_ERROR;
        // Closing the database can still throw after the phases have asked for the number to be
        // stored, so the request is withdrawn along with the result.
        writeDiskNo = false;
    }
    // Only a full medium keeps the resume point; every other result ends the run.
    if (result != KXOTHERCOPY_MEDIUM_FULL) {
        st = OtherCopyResumeState{};
        // The tree copy keeps a resume point of its own, which has to be dropped together with the
        // session's; otherwise the next run would enter a tree in the middle.
        ResetCopyFolderToMedia();
    }
    // Written last, so the stored number moves on only for a medium that was really used.
    if (writeDiskNo) WriteOutputText(L"OPTION", L"diskNo", nextDisk.c_str());
    return result;
}
