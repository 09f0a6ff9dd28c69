// A new photo's default construction photo information.
#include "main/albumcommands/new_photo_info.h"
#include "main/albumcommands/file_times.h"
#include "main/photoinfo/photo_info_edition.h"
#include "main/startup/globals.h"
#include "main/storage/abm_facts.h"
#include "main/storage/abm_paths.h"
#include "main/storage/frame_attachments.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"
#include "shared/editions/editions.h"
#include <cwchar>
#include <memory>
#include <string>

namespace {

// The values of [ALBUMXML] "0" to "4" of an album's "kphotoInf.ini" (without a
// classification in "0" the other four are not read). During a job they are read once: an
// absent file stays absent, since while the job's progress runs nothing but the job writes
// into the album folder and a copy of that name drops what was kept; a present one is kept
// while its size and write time stay, that time well before the read (a change within the
// file system's time step would not show). Asking for a missing file is not cheap under
// Wine: it reads the whole album folder for a name of another case.
struct DefaultInfoValues {
    wchar_t v[5][MAX_PATH];
};
struct KeptDefaultInfo {
    std::wstring ini;
    bool present = false;
    ULONGLONG size = 0, written = 0;
    DefaultInfoValues values;
};
bool s_keepDefaultInfo = false;
std::unique_ptr<KeptDefaultInfo> s_defaultInfo;

bool IniStamp(const wchar_t *ini, bool *present, ULONGLONG *size, ULONGLONG *written)
{
    WIN32_FILE_ATTRIBUTE_DATA d;
    if (!GetWriteTime(ini, written, &d)) {
        const DWORD e = GetLastError();
        *present = false;
        *size = *written = 0;
        return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND;  // else unknown: read it
    }
    *present = true;
    *size = ULONGLONG(d.nFileSizeHigh) << 32 | d.nFileSizeLow;
    return true;
}

void ReadDefaultInfo(const wchar_t *ini, DefaultInfoValues *out)
{
    *out = DefaultInfoValues{};
    for (int k = 0; k < 5; ++k) {
        wchar_t key[4];
        wsprintfW(key, L"%d", k);
        GetPrivateProfileStringW(L"ALBUMXML", key, L"", out->v[k], MAX_PATH, ini);
    }
}

const DefaultInfoValues &DefaultInfoOf(const wchar_t *ini, DefaultInfoValues *scratch)
{
    bool present = false;
    ULONGLONG size = 0, written = 0;
    KeptDefaultInfo *k = s_defaultInfo.get();
    if (k && !k->present && !_wcsicmp(k->ini.c_str(), ini)) return k->values;
    if (!s_keepDefaultInfo || !IniStamp(ini, &present, &size, &written)) {
        ReadDefaultInfo(ini, scratch);
        return *scratch;
    }
    if (k && !_wcsicmp(k->ini.c_str(), ini) && k->present == present && k->size == size && k->written == written)
        return k->values;
    s_defaultInfo.reset();
    const bool settled = !present || IsSettledWriteTime(written);
    ReadDefaultInfo(ini, scratch);
    bool presentAfter = false;
    ULONGLONG sizeAfter = 0, writtenAfter = 0;
    if (settled && IniStamp(ini, &presentAfter, &sizeAfter, &writtenAfter) && presentAfter == present &&
        sizeAfter == size && writtenAfter == written) {
        s_defaultInfo.reset(new KeptDefaultInfo{ini, present, size, written, *scratch});
        return s_defaultInfo->values;
    }
    return *scratch;
}

// A photo's information that came with it out of another album keeps its values, but the
// drawings it named belong to that album: the links go and the file names the new picture. A
// drawing's own information is not carried over.
void RepairCarriedPhotoInfo(ABM_WND *abm_w, int n)
{
    wchar_t xml[MAX_PATH];
    if (!GetFrameXmlPath(abm_w, n, xml) || CheckFileExistence(xml) != 1) return;
    if (IsFrameXmlSankouzu(abm_w, n)) {
        DeleteFileW(xml);
        return;
    }
    if (!IsFrameXmlPhoto(abm_w, n)) return;
    std::unique_ptr<TAG_VALUE_LIST> links(new TAG_VALUE_LIST());
    const int count = KXPLinkSListGet(xml, links.get());
    for (int k = 0; k < count && k < 256; ++k) KXSankouzuDel(xml, links->szValue[k]);
    DeleteAllNewSanKouZuInfo(xml, 0);
    wchar_t pic[MAX_PATH];
    if (GetFrameFilePath(abm_w, n, pic)) KXPhotoInfoRename(xml, GetFileName(pic));
}

// The editions whose new photo information is marked, by photo-information edition group:
// mode 1 the representative photo, 2 with the submission-frequency photo "1", 3 with it "0".
struct EditionMark {
    int group, mode;
};
constexpr EditionMark kEditionMarks[] = {
    {2, 1}, {3, 1}, {5, 1}, {13, 1}, {7, 2}, {8, 2}, {12, 2}, {20, 2}, {9, 3},
};

// Plan flags of building works and general building works take no file name as title.
bool TakesNoTitle(int plan) { return plan == 4 || plan == 28 || plan == 31 || plan == 76; }

} // namespace

void KeepDefaultPhotoInfoForJob(bool keep)
{
    s_keepDefaultInfo = keep;
    s_defaultInfo.reset();
}

void ForgetKeptDefaultPhotoInfo(const wchar_t *target)
{
    if (s_defaultInfo && target && !_wcsicmp(GetFileName(target), ABM_KPHOTOINF_INI)) s_defaultInfo.reset();
}

void MarkNewPhotoInfo(const wchar_t *xml, int nPlanFlag)
{
    const int group = GetPhotoInfoEdition(nPlanFlag);
    for (const EditionMark &m : kEditionMarks)
        if (m.group == group) {
            KXPhotoInfSetNew(xml, m.mode);
            return;
        }
}

void GiveNewPhotoDefaults(ABM_WND *abm_w, int n, const NEW_PHOTO &photo)
{
    if (photo.fromOtherAlbum) {
        RepairCarriedPhotoInfo(abm_w, n);
        return;
    }
    wchar_t ini[MAX_PATH] = ABM_KPHOTOINF_INI, xml[MAX_PATH];
    if (!GetAbmFilePath(abm_w, ini) || !GetFrameXmlPath(abm_w, n, xml)) return;
    // Whether the frame has information of its own is asked only where it counts: under Wine a
    // look for a missing file reads the album folder, once a photo in a fill.
    int own = -1;
    auto hasInfo = [&] {
        if (own < 0) own = CheckFileExistence(xml) == 1;
        return own == 1;
    };
    bool titleWanted = photo.titleWanted;
    if (photo.reserved && hasInfo()) titleWanted = false;
    if (photo.pasted && hasInfo()) return;
    auto scratch = std::make_unique<DefaultInfoValues>();
    const auto &v = DefaultInfoOf(ini, scratch.get()).v;
    const int plan = g.bks.nPlanFlag;
    if (v[0][0] && plan != 4 && !hasInfo()) KXPhotoInfSet(xml, v[0], v[1], v[2], v[3], v[4]);
    bool titled = false;
    if (titleWanted && GetPrivateProfileIntW(L"common", L"title", 0, g.szProfile) == 1 && !TakesNoTitle(plan)) {
        wchar_t title[MAX_PATH];
        lstrcpynW(title, GetFileName(xml), MAX_PATH);
        ChangeFileExtension(title, L"");
        titled = KXPhotoTitleSet(xml, title);
    }
    bool anyValue = false;
    for (const auto &value : v) anyValue = anyValue || value[0];
    if (!titled && !anyValue) return;
    if (photo.shootTime && photo.shootTime[0] && EditionHas(plan, kTraitNewPhotoDate)) {
        wchar_t when[15] = {};
        wmemcpy(when, photo.shootTime, 14);
        KXPhotoDateSet(xml, when);
    }
    MarkNewPhotoInfo(xml, plan);
}
