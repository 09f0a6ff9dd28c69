// Photo and drawing copy onto one medium, resumed medium after medium.
#include "shared/caldrix/delivery_media.h"
#include "shared/caldrix/records_util.h"
#include "construction/delivery_out/common/delivery_options.h"
#include "construction/delivery_out/common/delivery_session.h"
#include "construction/delivery_out/media/media_common.h"
#include "construction/delivery_out/media/media_paths.h"
#include "construction/records/fileutil_media.h"
#include "construction/records/media_size.h"
#include "platform/scoped_handles.h"
#include "shared/phase_clock.h"
#include <windows.h>
#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <vector>

using namespace media_out;

namespace {

constexpr const wchar_t *kCopyListSql =
    L"select f.シリアル番号 as pSerial, f.写真ファイル名 as pName, f.写真ファイル日本語名 as pJName, "
    L"f.FILEPATH as pPath, f.TEMPPATH as pTemp, f.縮小フラグ as pReduced, "
    L"a.参考図ファイル名 as dName, a.参考図ファイル日本語名 as dJName, a.FILEPATH as dPath, "
    L"a.TEMPPATH as dTemp, a.縮小フラグ as dReduced, f.メディア番号 as mediaNo "
    L"from 写真ファイル情報 f left join 付加情報 a on a.シリアル番号 = f.シリアル番号 "
    L"order by f.シリアル番号, a.id limit -1 offset ?";

// "jpg"/"jpeg" written in small letters become "JPG" (and "tif"/"tiff" "TIF" for drawings);
// any other extension, a TIFF photo's included, stays as it is.
std::wstring DeliveredExtension(std::wstring name, bool drawing)
{
    size_t dot = name.find_last_of(L'.');
    if (dot == std::wstring::npos) return name;
    std::wstring ext = name.substr(dot + 1);
    if (ext == L"jpg" || ext == L"jpeg") return name.substr(0, dot + 1) + L"JPG";
    if (drawing && (ext == L"tif" || ext == L"tiff")) return name.substr(0, dot + 1) + L"TIF";
    return name;
}

// The copies of one call, decided row by row first and then made a few side by side: under
// Wine a copy spends much of its time waiting on the system, and the medium's accounting needs
// no copy to have been made (only their sizes and names).
class CopyPlan {
public:
    static constexpr size_t kNone = size_t(-1);

    // A photo with its drawings begins: they land on the medium together or not at all.
    void BeginGroup(int rowsAtStart) { m_groups.push_back({rowsAtStart, false}); }
    // The group is taken off the medium again (the next medium receives it whole).
    void RollBackGroup() { m_groups.back().rolledBack = true; }
    int GroupRowsAtStart() const { return m_groups.back().rowsAtStart; }
    bool HasGroups() const { return !m_groups.empty(); }

    // False for a file that cannot be delivered: no source or no name.
    bool Add(const std::wstring &source, const std::wstring &target, bool reduced)
    {
        if (source.empty() || target.empty()) return false;
        if (!m_targets.insert(target).second) m_sameTarget = true;
        m_copies.push_back({source, target, reduced, m_groups.size() - 1, false});
        return true;
    }
    // A file of that name already goes onto the medium in this call.
    bool Planned(const std::wstring &target) const { return m_targets.count(target) != 0; }
    // The medium number handed to the caller, as it stands once the copies so far are made.
    void HandOff(int diskNo) { m_handOffs.push_back({m_copies.size(), diskNo}); }

    // Makes the copies in their order, side by side unless two write one file; a failed copy
    // stops those after it. The index of the first that failed, or kNone.
    size_t Run()
    {
        m_next = 0;
        m_failedAt = kNone;
        if (m_sameTarget || m_copies.size() < 2) {
            Work();
        } else {
            ThreadGroup<kHelpers> helpers;
            helpers.Start(&CopyPlan::Helper, this);
            Work();
        }
        return m_failedAt;
    }

    // After Run: the groups before the first failure stay on the medium and their reduced
    // copies leave their temporary place; the rest comes off again. The hand-off number is
    // the one the caller would have seen had the copies been made one after another.
    void Settle(size_t failedAt)
    {
        const size_t keep = failedAt == kNone ? m_groups.size() : m_copies[failedAt].group;
        for (const PlannedCopy &c : m_copies) {
            const bool stays = c.group < keep && !m_groups[c.group].rolledBack;
            if (!c.made) continue;
            if (!stays) DeleteFileW(c.target.c_str());
            else if (c.reduced) DeleteFileW(c.source.c_str());
        }
        int diskNo = -1;
        for (const auto &h : m_handOffs)
            if (failedAt == kNone || h.first <= failedAt) diskNo = h.second;
        if (diskNo >= 0) {
            PhaseClock handOff("copy: hand-off writes");
            WriteOutputInt(L"OPTION", L"diskNo", diskNo);
        }
    }
    int RowsAtStartOfCopy(size_t i) const { return m_groups[m_copies[i].group].rowsAtStart; }

private:
    static constexpr int kHelpers = 3;

    struct PlannedCopy {
        std::wstring source, target;
        bool reduced;
        size_t group;
        bool made;
    };
    struct Group {
        int rowsAtStart;
        bool rolledBack;
    };
    // Names on a medium differ only by more than case.
    struct NoCase {
        bool operator()(const std::wstring &a, const std::wstring &b) const
        {
            return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) == CSTR_LESS_THAN;
        }
    };

    void Work()
    {
        for (size_t i; (i = m_next.fetch_add(1)) < m_copies.size();) {
            if (i > m_failedAt.load()) break;
            PlannedCopy &c = m_copies[i];
            c.made = CopyFileW(c.source.c_str(), c.target.c_str(), FALSE) != FALSE;
            if (!c.made)
                for (size_t seen = m_failedAt.load(); i < seen && !m_failedAt.compare_exchange_weak(seen, i);) {
                }
        }
    }
    static DWORD WINAPI Helper(void *self)
    {
        static_cast<CopyPlan *>(self)->Work();
        return 0;
    }

    std::vector<PlannedCopy> m_copies;
    std::vector<Group> m_groups;
    std::set<std::wstring, NoCase> m_targets;
    std::vector<std::pair<size_t, int>> m_handOffs;
    bool m_sameTarget = false;
    std::atomic<size_t> m_next{0};
    std::atomic<size_t> m_failedAt{kNone};
};

} // namespace

CALDRIX_API int KXmlFileCopy(int /*nProgressTarget*/, int nMediaSizeMB, const wchar_t *pszMediumFolder,
                             const wchar_t *pszPhotoFolder, int nPhotoType, int *pnRowsDone)
{
    if (!pszMediumFolder || !pszPhotoFolder || !pnRowsDone) return KXFILECOPY_COPY_FAILED;
    PhaseClock sizes("copy: medium's size so far");
    const uint32_t u = GetClusterSize(pszPhotoFolder);
    const int64_t C = int64_t(uint32_t(nMediaSizeMB) * 1024u);
    int64_t U = int64_t(SizeOnMediumKB(GetFolderSize(pszMediumFolder), u)) + 1;
    const int64_t X = int64_t(GetXmlFilesSize(pszMediumFolder, u) / 1024);
    const std::wstring pic = std::wstring(pszPhotoFolder) + L"\\Pic";
    const std::wstring dra = std::wstring(pszPhotoFolder) + L"\\Dra";
    sizes.Stop();
    int D = ReadOutputInt(L"OPTION", L"diskNo", -1);
    int diskNoInFile = D;  // the hand-off file is rewritten only when the number changes
    const bool byJapaneseName = nPhotoType == 2;

    CopyPlan plan;
    int64_t groupKB = 0;
    int result = KXFILECOPY_FINISHED;
    JETDAO::CDaoException *dbError = nullptr;
    try {
        JETDAO::CDaoDatabase db;
        db.Open(PhotoDbPath().c_str());
        JETDAO::CDaoRecordset rs(&db);
        // The rows earlier media took are skipped by the query rather than read and passed over.
        PhaseClock query("copy: list query");
        rs.Open(JETDAO::dbOpenSnapshot, kCopyListSql, JETDAO::dbReadOnly, {std::max(0, *pnRowsDone)});
        query.Stop();
        std::wstring previousSerial;
        std::wstring photoTarget;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const std::wstring serial = FieldText(rs, L"pSerial");
            const bool firstRow = previousSerial.empty() || serial != previousSerial;
            if (firstRow) {
                plan.BeginGroup(*pnRowsDone);
                groupKB = 0;
                previousSerial = serial;
            }
            const int n = int(FieldNumber(rs, L"mediaNo"));
            if (D < 0) D = n;
            if (n != diskNoInFile) {
                plan.HandOff(n);
                diskNoInFile = n;
            }

            if (firstRow) {
                std::wstring name = MediumFileName(FieldText(rs, byJapaneseName ? L"pJName" : L"pName"));
                photoTarget = name.empty() ? L"" : pic + L"\\" + DeliveredExtension(name, false);
                const std::wstring photoPath = FieldText(rs, L"pPath");
                if (!IsPlaceholderPhoto(photoPath)) {
                    const bool reduced = FieldText(rs, L"pReduced") == L"1";
                    const std::wstring source = reduced ? FieldText(rs, L"pTemp") : photoPath;
                    PhaseClock bytes("copy: file sizes");
                    const int64_t k = FileOnMediumKB(FileBytes(source), u);
                    bytes.Stop();
                    U += k;
                    groupKB = k;
                    if (!(U <= C && n == D)) {
                        result = k > C - X ? KXFILECOPY_TOO_LARGE : KXFILECOPY_NEXT_MEDIUM;
                        break;
                    }
                    if (!plan.Add(source, photoTarget, reduced)) {
                        plan.RollBackGroup();
                        *pnRowsDone = plan.GroupRowsAtStart();
                        result = KXFILECOPY_COPY_FAILED;
                        break;
                    }
                }
            }

            const std::wstring drawingPath = FieldText(rs, L"dPath");
            if (!drawingPath.empty()) {
                std::wstring name = MediumFileName(FieldText(rs, byJapaneseName ? L"dJName" : L"dName"));
                std::wstring target = name.empty() ? L"" : dra + L"\\" + DeliveredExtension(name, true);
                if (target.size() >= MAX_PATH) target.clear();
                if (target.empty() || (!plan.Planned(target) && GetPathKind(target.c_str()) == 0)) {
                    const bool reduced = FieldText(rs, L"dReduced") == L"1";
                    const std::wstring source = reduced ? FieldText(rs, L"dTemp") : drawingPath;
                    const int64_t k = FileOnMediumKB(FileBytes(source), u);
                    U += k;
                    groupKB += k;
                    if (U > C) {
                        plan.RollBackGroup();
                        *pnRowsDone = plan.GroupRowsAtStart();
                        result = groupKB > C - X ? KXFILECOPY_TOO_LARGE : KXFILECOPY_NEXT_MEDIUM;
                        break;
                    }
                    if (!plan.Add(source, target, reduced)) {
                        plan.RollBackGroup();
                        *pnRowsDone = plan.GroupRowsAtStart();
                        result = KXFILECOPY_COPY_FAILED;
                        break;
                    }
                }
            }
            ++*pnRowsDone;
        }
        rs.Close();
        db.Close();
    } catch (JETDAO::CDaoException *e) {
        // The photo being looked at comes off the medium; those before it are delivered.
        dbError = e;
        if (plan.HasGroups()) {
            plan.RollBackGroup();
            *pnRowsDone = plan.GroupRowsAtStart();
        }
    }

    PhaseClock copies("copy: file copies");
    const size_t failedAt = plan.Run();
    copies.Stop();
    plan.Settle(failedAt);
    if (failedAt != CopyPlan::kNone) {
        // The first copy that failed, as if the copies had been made one after another.
        *pnRowsDone = plan.RowsAtStartOfCopy(failedAt);
        result = KXFILECOPY_COPY_FAILED;
    } else if (dbError) {
        result = KXFILECOPY_DB_ERROR;
        dbError->ReportError();
    }
    if (dbError) dbError->Delete();
    return result;
}
