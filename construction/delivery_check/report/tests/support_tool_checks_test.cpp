/*
 * Exercises the support tool checks against a small database built for each test. MakeCalsDb
 * creates the empty tables, SetUp adds the version rows, and a test inserts registrations next to
 * real files in a scratch folder. Check() then runs the registration check and returns its
 * findings, while flags holds the result per kind. The test's own connection is closed while a
 * check reads this database and opened again afterwards, so a test that calls a check on it
 * directly has to do the same.
 */
#include "construction/delivery_check/report/support_tool_checks.h"
#include "construction/delivery_check/report/tests/report_fixture.h"

namespace {

using namespace report_fixture;

TEST(SupportToolChecks, VersionsComparePartByPartAsNumbers)
{
    struct Case { const wchar_t *a, *b; int sign; } cases[] = {
        {L"10.0.0.0", L"7.0.0.0", 1}, {L"7.0.0.0", L"7.0.0.0", 0}, {L"6.9.9.9", L"7.0.0.0", -1},
        {L"7.0.0.10", L"7.0.0.9", 1}, {L"7", L"7.0.0.0", 0},        {L"", L"7.0.0.0", -1},
        {L"7.1", L"7.0.0.5", 1},
    };
    for (const Case &c : cases) {
        int r = CompareSupportToolVersions(c.a, c.b);
        // Only the sign is promised, so any result is reduced to -1, 0 or 1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(SupportToolChecks, DatesOfTheDatabase)
{
    JETDAO::CDaoVariant v;
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(L"2020/05/06 07:08:09");
    RegisteredTime t = RegisteredTimeFromVariant(v);
    SYSTEMTIME st{2020, 5, 0, 6, 7, 8, 9, 0};
    double expected = 0;
    SystemTimeToVariantTime(&st, &expected);
    EXPECT_EQ(t.state, RegisteredTimeState::Valid);
    EXPECT_DOUBLE_EQ(t.date, expected);
    // Freed by hand, because assigning the bare pointer below does not release the old string.
    SysFreeString(v.bstrVal);
    v.bstrVal = SysAllocString(L"yesterday");
    EXPECT_EQ(RegisteredTimeFromVariant(v).state, RegisteredTimeState::Invalid);
    VARIANT null{};
    null.vt = VT_NULL;
    EXPECT_EQ(RegisteredTimeFromVariant(null).state, RegisteredTimeState::Null);
}

class SupportTool : public ::testing::Test {
protected:
    testing_util::ScratchDir dir{L"cals"};
    std::wstring cals = dir / L"CALS.mdb";
    JETDAO::CDaoDatabase db;
    wchar_t flags[6] = L"xxxxx";

    void SetUp() override
    {
        MakeCalsDb(cals);
        MakePhotoDb({});
        db.Open(cals.c_str());
        Exec(db, L"insert into \"Version履歴\" values ('6.0.0.0', '2019/01/01 00:00:00')");
        Exec(db, L"insert into \"Version履歴\" values ('10.2.0.0', '2021/01/01 00:00:00')");
    }
    // A delivered file and its registration row in `table`.
    std::wstring Deliver(const wchar_t *table, const wchar_t *name, int dateOffset, int sizeOffset)
    {
        std::wstring path = dir / name;
        testing_util::WriteString(path, "0123456789");
        // The file is 10 bytes long. A dateOffset of -120 registers a time two minutes before the
        // file's own, so the file looks updated since; a sizeOffset of 1 registers 11 bytes, a
        // size mismatch.
        Exec(db, std::wstring(L"insert into ") + table + L" (InPutFile, InPutFileDate, InPutFileSize) values (?, ?, ?)",
            {path, FileDateText(path, dateOffset), 10 + sizeOffset});
        return path;
    }
    std::wstring Check(int planFlag = 25)
    {
        db.Close();
        std::wstring out = CheckSupportToolRegistrations(planFlag, cals.c_str(), flags, TempPath(L"G_PHOTO.mdb").c_str());
        db.Open(cals.c_str());
        return out;
    }
};

TEST_F(SupportTool, FindingsByKindAndTheCreateFlags)
{
    for (const wchar_t *kind : {L"10", L"20", L"30", L"40"})
        Exec(db, L"insert into XML (ResultType, OutPutFile) values ('1', ?)", {kind});
    // The delivery writers' placement: the kind's code in ResultType, the flag in OutPutFile.
    Exec(db, L"insert into XML (ResultType, OutPutFile) values ('90', '1')");
    // Rows that switch kind 30 off, in both placements, do not undo the row above that switches it
    // on: its finding is still expected.
    Exec(db, L"insert into XML (ResultType, OutPutFile) values ('0', '30')");
    Exec(db, L"insert into XML (ResultType, OutPutFile) values ('30', '0')");
    std::wstring spec = Deliver(L"SPEC", L"SPEC01.PDF", 0, 1);
    Deliver(L"MEET3", L"MEET01.PDF", 0, 0);
    std::wstring plan = Deliver(L"PLAN2", L"PLAN01.PDF", -120, 0);
    std::wstring gone = dir / L"OTHRS01.PDF";
    Exec(db, L"insert into OTHRS3 (InPutFile, InPutFileDate, InPutFileSize) values (?, '2020/01/01 00:00:00', 1)", {gone});
    Exec(db, L"insert into OTHRS5 values (?)", {dir / L"NOFOLDER"});
    // Inserted in reverse to show that the messages come out by No.
    Exec(db, L"insert into Errors values (2, '図面が未登録です')");
    Exec(db, L"insert into Errors values (1, '打合せ簿の日付がありません')");

    std::wstring out = Check();
    EXPECT_EQ(out, L"  発注図\r\n    SPEC01.PDF    支援ツールへの登録時とサイズが異なります。(" + spec + L")\r\n"
                   L"  施工計画書\r\n    PLAN01.PDF    支援ツールに登録後に更新されています。(" + plan + L")\r\n"
                   L"  その他\r\n    OTHRS01.PDF    ファイルが存在しません。(" + gone + L")\r\n"
                   L"    NOFOLDER    フォルダが存在しません。(" + dir / L"NOFOLDER" + L")\r\n"
                   L"  納品支援ツール登録情報\r\n    1    打合せ簿の日付がありません\r\n    2    図面が未登録です\r\n");
    // 発注図, 施工計画書 and その他 have findings. 完成図 has no files registered and passes, and the messages
    // of the Errors table belong to no kind.
    EXPECT_STREQ(flags, L"01010");
}

TEST_F(SupportTool, OldDataStopsTheChecksAndOtherPlanFlagsAreLeftAlone)
{
    Exec(db, L"delete from \"Version履歴\"");
    Exec(db, L"insert into \"Version履歴\" values ('6.5.0.0', '2021/01/01 00:00:00')");
    // This message must not appear in the result, which shows that the checks stop at the version.
    Exec(db, L"insert into Errors values (1, 'x')");
    EXPECT_EQ(Check(), L"    バージョン（6.5.0.0）    支援ツールのデータは旧バージョンのものです。支援ツールを起動し、データを更新してください。\r\n");
    EXPECT_STREQ(flags, L"00000");

    Exec(db, L"delete from \"Version履歴\"");
    wcscpy(flags, L"xxxxx");
    // No version row at all counts as old data, with the version shown empty.
    EXPECT_TRUE(Check().starts_with(L"    バージョン（）    "));
    EXPECT_STREQ(flags, L"00000");

    wcscpy(flags, L"xxxxx");
    // Three ways the check does not run: a plan it does not cover, a file that does not exist, and
    // no path. None may touch the flags.
    EXPECT_EQ(Check(26), L"");
    EXPECT_EQ(CheckSupportToolRegistrations(25, (dir / L"none.mdb").c_str(), flags, nullptr), L"");
    EXPECT_EQ(CheckSupportToolRegistrations(25, nullptr, flags, nullptr), L"");
    EXPECT_STREQ(flags, L"xxxxx");
}

TEST_F(SupportTool, SecondFilesFoldersAndNothingRegistered)
{
    // Nothing registered means no findings, so each kind gets 1.
    EXPECT_EQ(Check(), L"");
    EXPECT_STREQ(flags, L"11111");

    Exec(db, L"insert into XML (ResultType, OutPutFile) values ('1', '40')");
    Exec(db, L"insert into XML (ResultType, OutPutFile) values ('1', '90')");
    std::wstring raster = dir / L"DRAF01.TIF";
    testing_util::WriteString(raster, "12345");
    std::wstring first = dir / L"DRAF01.SFC";
    testing_util::WriteString(first, "12");
    // The .SFC file matches its 2 bytes; the .TIF has 5 bytes but is registered with 99, so the
    // second file of the row gives the finding.
    Exec(db, L"insert into DRAWINGF20 values (?, ?, 2, 'DRAF01.SFC', ?, ?, 99)",
        {first, FileDateText(first), raster, FileDateText(raster)});
    // The same files with an empty SAFファイル名; the expected text still holds just one DRAF01.TIF
    // finding.
    Exec(db, L"insert into DRAWINGF20 values (?, ?, 2, '', ?, ?, 99)", {first, FileDateText(first), raster, FileDateText(raster)});
    // Level 4 below the folder passes, level 5 is too deep.
    CreateDirectoryW((dir / L"OK").c_str(), nullptr);
    std::wstring deep = dir / L"DEEP";
    std::wstring p = deep;
    // CreateDirectoryW makes one level per call, so p grows from DEEP itself downwards.
    for (const wchar_t *part : {L"", L"\\a", L"\\b", L"\\c", L"\\d"}) CreateDirectoryW((p += part).c_str(), nullptr);
    Exec(db, L"insert into OTHRS5 values (?)", {dir / L"OK"});
    Exec(db, L"insert into OTHRS5 values (?)", {deep});
    EXPECT_EQ(Check(), L"  完成図\r\n    DRAF01.TIF    支援ツールへの登録時とサイズが異なります。(" + raster + L")\r\n"
                       L"  その他\r\n    DEEP    指定サブフォルダ階層が4階層を超えています。\r\n");
    EXPECT_STREQ(flags, L"11100");
}

TEST_F(SupportTool, MeetingAlbumPhotos)
{
    Exec(db, L"insert into XML (ResultType, OutPutFile) values ('1', '20')");
    db.Close();
    MakePhotoDb({});
    {
        JETDAO::CDaoDatabase photo;
        photo.Open(TempPath(L"G_PHOTO.mdb").c_str());
        // 現場1 is stored twice, with the non-matching date first, so the check has to look beyond
        // the first copy.
        Exec(photo, L"insert into \"写真ファイル情報\" (\"写真ファイル日本語名\", ALBUMNAME, FILEDATE, FILESIZE) values "
                   L"('現場1.JPG', '打合せ', '2020/05/01 10:00:00', 500), ('現場1.JPG', '打合せ', '2020/05/06 10:00:00', 500), "
                   L"('現場2.JPG', '打合せ', '2020/05/06 10:00:00', 400), ('現場3.JPG', '打合せ', '2020/05/07 10:00:00', 500)");
    }
    db.Open(cals.c_str());
    const wchar_t *rows[][3] = {
        {L"02", L"現場1.JPG", L"500"},  // an older copy first, then the matching one: no finding
        {L"02", L"現場2.JPG", L"500"},  // size differs
        {L"02", L"現場3.JPG", L"500"},  // updated after registration
        {L"02", L"現場9.JPG", L"500"},  // not in the album
        {L"01", L"現場9.JPG", L"500"},  // not an album photo
    };
    for (auto &r : rows)
        Exec(db, L"insert into MEET2 values (?, ?, '打合せ', '2020/05/06 10:00:00', ?)", {r[0], r[1], _wtoi(r[2])});
    // Neither the first row nor the one of type 01 adds a line; 現場9 is reported once, for its row
    // of type 02.
    EXPECT_EQ(Check(), L"  打合せ簿\r\n"
                       L"    現場2.JPG    支援ツールへの登録時とサイズが異なります。\r\n"
                       L"    現場3.JPG    支援ツールに登録後に更新されています。\r\n"
                       L"    現場9.JPG    アルバム「打合せ」が選択されていない。または、写真が見つかりません。\r\n");
    EXPECT_STREQ(flags, L"10111");
}

// A date missing or unreadable on either side cannot show the photo to be the registered one:
// the row says it could not be checked (the kind is not passed), unless the size already
// differs or another copy matches.
TEST_F(SupportTool, MeetingAlbumPhotosWhoseDatesCannotBeRead)
{
    Exec(db, L"insert into XML (ResultType, OutPutFile) values ('1', '20')");
    db.Close();
    MakePhotoDb({});
    {
        JETDAO::CDaoDatabase photo;
        photo.Open(TempPath(L"G_PHOTO.mdb").c_str());
        // 日付4 has 400 bytes against 500 registered, so its size settles the matter without a date.
        // 日付5 has an undated copy before the matching one.
        Exec(photo, L"insert into \"写真ファイル情報\" (\"写真ファイル日本語名\", ALBUMNAME, FILEDATE, FILESIZE) values "
                   L"('日付1.JPG', '打合せ', '2020/05/06 10:00:00', 500), ('日付2.JPG', '打合せ', '2020/05/06 10:00:00', 500), "
                   L"('日付3.JPG', '打合せ', null, 500), ('日付4.JPG', '打合せ', null, 400), "
                   L"('日付5.JPG', '打合せ', null, 500), ('日付5.JPG', '打合せ', '2020/05/06 10:00:00', 500)");
    }
    db.Open(cals.c_str());
    struct Row { const wchar_t *content; const wchar_t *date; } rows[] = {
        {L"日付1.JPG", nullptr},                  // registered without a date
        {L"日付2.JPG", L"昨日"},                   // registered date unreadable
        {L"日付3.JPG", L"2020/05/06 10:00:00"},  // the photo's date missing
        {L"日付4.JPG", L"2020/05/06 10:00:00"},  // ... and its size differs
        {L"日付5.JPG", L"2020/05/06 10:00:00"},  // a later copy matches
    };
    for (const Row &r : rows) {
        if (r.date) Exec(db, L"insert into MEET2 values ('02', ?, '打合せ', ?, 500)", {r.content, r.date});
        else Exec(db, L"insert into MEET2 values ('02', ?, '打合せ', null, 500)", {r.content});
    }
    const std::wstring unchecked = L"    更新日付を読み込めないため、支援ツールへの登録時のファイルか確認できません。\r\n";
    EXPECT_EQ(Check(), L"  打合せ簿\r\n"
                       L"    日付1.JPG" + unchecked + L"    日付2.JPG" + unchecked + L"    日付3.JPG" + unchecked +
                       L"    日付4.JPG    支援ツールへの登録時とサイズが異なります。\r\n");
    EXPECT_STREQ(flags, L"10111");
}

TEST_F(SupportTool, NamingRuleOfSourceFileNames)
{
    // docx has four characters and is reported; pdf and a name without an extension pass.
    Exec(db, L"insert into SPEC (\"オリジナルファイル名\") values ('仕様書.docx'), ('仕様書.pdf'), ('仕様書')");
    Exec(db, L"insert into PLAN2 (\"施工計画書オリジナルファイル名\") values ('計画.xlsx')");
    Exec(db, L"insert into OTHRS3 (\"オリジナルファイル名\") values ('a.b.c')");
    db.Close();
    // Plan 82 has the naming rule but not the registration check.
    EXPECT_EQ(CheckSupportToolNamingRule(82, cals.c_str()),
              L" 発注図面\r\n  仕様書.docx  拡張子サイズが、要領案の命名規則と異っています。\r\n"
              L" 施工計画書\r\n  計画.xlsx  拡張子サイズが、要領案の命名規則と異っています。\r\n");
    EXPECT_EQ(CheckSupportToolNamingRule(26, cals.c_str()), L"");
    db.Open(cals.c_str());
}

TEST_F(SupportTool, MissingTableIsADatabaseError)
{
    Exec(db, L"drop table XML");
    db.Close();
    bool thrown = false;
    try {
        CheckSupportToolRegistrations(21, cals.c_str(), flags, TempPath(L"G_PHOTO.mdb").c_str());
    } catch (JETDAO::CDaoException *e) {
        thrown = true;
        // Database errors are thrown as pointers, and the catcher has to release them with Delete.
        e->Delete();
    }
    EXPECT_TRUE(thrown);
    db.Open(cals.c_str());
}

} // namespace
