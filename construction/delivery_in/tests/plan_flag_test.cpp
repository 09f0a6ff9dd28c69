// Edition detection from DTD copies, their version comments and the index file's standard.
#include "import_fixture.h"

namespace {

// Table rows that give no encoding are written in UTF-16.
struct DeliveryFile {
    const wchar_t *name;
    std::wstring text;
    Enc enc = Enc::Utf16;
};

// A planFlag of 0 means that no edition was recognised. The index file name is reported
// independently of that, so many rows expect 0 together with a name.
struct PlanFlagCase {
    const char *what;
    std::vector<DeliveryFile> files;
    int planFlag;
    const wchar_t *indexName;  // expected output; null: left untouched
};

// Bare elements without a declaration or a root: the standard has to be found in the text even
// though this is no complete XML document.
std::wstring Standard(const wchar_t *text) { return Tag(L"適用要領基準", text) + Tag(L"メディア番号", L"1"); }

TEST(GetPlanFlag, DecisionTable)
{
    // The DTD's name selects the candidates, and where it is not enough the version comment or the
    // index file's standard decides. INDE_D03 gives 70 with 2005/04, 11 with 2004/06 and 0 with
    // 2003/01. Texts are matched to the blank: 土木201603-01 with INDE_C05 gives 561, but the same
    // text with a blank after it gives 0. The rows on blanks therefore must not be tidied up.
    const std::vector<PlanFlagCase> cases = {
        {"DTD name alone", {{L"INDEX_D.XML", L"<x/>"}, {L"INDE_D02.DTD", L""}}, 1, L"INDEX_D.XML"},
        {"INDEC01N alone", {{L"INDEX_C.XML", L"<x/>"}, {L"INDEC01N.DTD", L""}}, 61, L"INDEX_C.XML"},
        {"index standard of INDE_C04", {{L"INDEX_C.XML", Standard(L"首都高土木200904-01")}, {L"INDE_C04.DTD", L""}}, 304,
         L"INDEX_C.XML"},
        {"INDE_C04 falls back to the comment",
         {{L"INDEX_C.XML", L"<x/>"}, {L"INDE_C04.DTD", L"<!-- INDE_C04.DTD / 2011/03 -->", Enc::Sjis}}, 81,
         L"INDEX_C.XML"},
        {"INDE_D04 standard 2016", {{L"INDEX_D.XML", Standard(L"土木201603-01")}, {L"INDE_D04.DTD", L""}}, 511,
         L"INDEX_D.XML"},
        {"INDE_D03 comment in UTF-16",
         {{L"INDEX_D.XML", L"<x/>"}, {L"INDE_D03.DTD", L"<!-- INDE_D03.DTD / 2005/04 -->"}}, 70, L"INDEX_D.XML"},
        {"INDE_D03 comment in Shift_JIS",
         {{L"INDEX_D.XML", L"<x/>"}, {L"INDE_D03.DTD", L"<!ELEMENT 版 (#PCDATA)>\r\n<!-- INDE_D03.DTD / 2004/06 -->", Enc::Sjis}}, 11,
         L"INDEX_D.XML"},
        {"wrong version comment", {{L"INDEX_D.XML", L"<x/>"}, {L"INDE_D03.DTD", L"<!-- INDE_D03.DTD / 2003/01 -->"}}, 0,
         L"INDEX_D.XML"},
        {"comment with a blank too few", {{L"INDEX_C.XML", L"<x/>"}, {L"INDE_C03.DTD", L"<!-- INDE_C03.DTD / 2004/06 -->"}},
         0, L"INDEX_C.XML"},
        {"DTD without an index file", {{L"INDE_D02.DTD", L""}}, 0, nullptr},
        {"lower-case index file, no DTD", {{L"index_d.xml", L"<x/>"}}, 0, L"index_d.xml"},
        {"IND_MD03 unreadable index", {{L"INDEX_MC.XML", L"<x/>"}, {L"IND_MD03.DTD", L""}}, 18, L"INDEX_MC.XML"},
        {"IND_MD03 standard", {{L"INDEX_MD.XML", Standard(L"農村振興機械201403-01")}, {L"IND_MD03.DTD", L""}}, 83,
         L"INDEX_MD.XML"},
        {"IND_MC03 without a standard gives none", {{L"INDEX_MC.XML", L"<x/>"}, {L"IND_MC03.DTD", L""}}, 0,
         L"INDEX_MC.XML"},
        {"INDE_C01 with the IND_EC03 comment",
         {{L"INDEX_EC.XML", L"<x/>"}, {L"INDE_C01.DTD", L""}, {L"IND_EC03.DTD", L"<!--IND_EC03.DTD / 2005/04 -->"}}, 74,
         L"INDEX_EC.XML"},
        {"IND_ED03 comment 2009/04", {{L"INDEX_ED.XML", L"<x/>"}, {L"IND_ED03.DTD", L"<!-- IND_ED03.DTD / 2009/04 -->"}},
         302, L"INDEX_ED.XML"},
        {"PHOT_JH4 two blanks",
         {{L"PHOTO_JH.XML", Tag(L"適用要領", L"工事記録写真等撮影要領  平成24年7月"), Enc::Utf8}, {L"PHOT_JH4.DTD", L""}}, 90,
         L"PHOTO_JH.XML"},
        {"PHOT_JH4 with one blank is not 90",
         {{L"PHOTO_JH.XML", Tag(L"適用要領", L"工事記録写真等撮影要領 平成24年7月"), Enc::Utf8}, {L"PHOT_JH4.DTD", L""}}, 0,
         L"PHOTO_JH.XML"},
        {"PHOT_JH4 2017", {{L"PHOTO_JH.XML", Tag(L"適用要領", L"工事記録写真等撮影要領 平成29年7月"), Enc::Utf8},
                           {L"PHOT_JH4.DTD", L""}},
         802, L"PHOTO_JH.XML"},
        {"INDE_C05 2016 in Shift_JIS", {{L"INDEX_C.XML", Standard(L"土木201603-01"), Enc::Sjis}, {L"INDE_C05.DTD", L""}},
         561, L"INDEX_C.XML"},
        {"standard compared whole", {{L"INDEX_C.XML", Standard(L"土木201603-01 ")}, {L"INDE_C05.DTD", L""}}, 0,
         L"INDEX_C.XML"},
    };
    for (const PlanFlagCase &c : cases) {
        // A new folder for each row, because a DTD left from the row before could decide the
        // result.
        ScratchDir dir(L"planflag");
        for (const DeliveryFile &f : c.files) WriteText(dir / f.name, f.text, f.enc);
        // The preset text shows whether GetPlanFlag wrote to the buffer at all; an empty buffer
        // could not tell "left alone" from "cleared".
        wchar_t name[260] = L"untouched";
        EXPECT_EQ(GetPlanFlag(dir.path.c_str(), name), c.planFlag) << c.what;
        // This comparison heeds case, so index_d.xml must come back spelled as it is on disk.
        EXPECT_STREQ(name, c.indexName ? c.indexName : L"untouched") << c.what;
    }
}

TEST(GetPlanFlag, LastDtdListedDecides)
{
    ScratchDir dir(L"planflag");
    WriteText(dir / L"INDEX_C.XML", L"<x/>");
    WriteText(dir / L"INDE_D03.DTD", L"<!-- INDE_D03.DTD / 2004/06 -->");
    WriteText(dir / L"INDE_C03.DTD", L"<!--INDE_C03.DTD / 2005/04 -->");
    // The order of a folder listing depends on the file system, so the expected edition is worked
    // out from the real listing instead of being fixed. If INDE_C03.DTD is listed first and
    // INDE_D03.DTD after it, the answer is 11; the other way round it is 73.
    int expected = 0;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir.path + L"\\*").c_str(), &fd);
    // FindFirstFileW has already delivered the first entry, so the body runs before FindNextFileW
    // is asked for another. There is no early exit, since the later match has to overwrite the
    // earlier one.
    do {
        if (!_wcsicmp(fd.cFileName, L"INDE_D03.DTD")) expected = 11;
        if (!_wcsicmp(fd.cFileName, L"INDE_C03.DTD")) expected = 73;
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    wchar_t name[260] = {};
    EXPECT_EQ(GetPlanFlag(dir.path.c_str(), name), expected);
}

TEST(GetPlanFlag, RefusesFoldersItCannotReach)
{
    wchar_t name[260] = L"untouched";
    EXPECT_EQ(GetPlanFlag(L"C:\\no\\such\\delivery", name), 0);
    // The 250 letters come on top of the temporary folder's own path, so about ten characters
    // there are enough to reach the 260 of MAX_PATH.
    std::wstring deep = TempFolder() + std::wstring(250, L'd');
    EXPECT_EQ(GetPlanFlag(deep.c_str(), name), 0);
    // The buffer is not reset between the two calls, so this one check covers both refusals.
    EXPECT_STREQ(name, L"untouched");
}

} // namespace
