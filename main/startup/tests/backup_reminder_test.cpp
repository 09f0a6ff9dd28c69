#include "main/entry/backup_reminder.h"
#include <gtest/gtest.h>

TEST(BackupReminder, WhichBookshelvesAreReminded)
{
    struct {
        int all, yuse, flag, reminded;
    } cases[] = {
        {1, 1, 0, 1}, {1, 1, 1, 0}, {1, 1, 2, 1}, {1, 0, 1, 1}, {1, 0, 0, 1},
        {0, 1, 2, 1}, {0, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 2, 0}, {2, 1, 0, 0},
    };
    for (auto &c : cases)
        EXPECT_EQ(IsBackupReminded({c.all, c.yuse, 30}, c.flag), c.reminded) << c.all << c.yuse << c.flag;
}

TEST(BackupReminder, ABackupIsDueAfterMoreThanTheWarningDays)
{
    SYSTEMTIME now = {};
    now.wYear = 2026, now.wMonth = 12, now.wDay = 16, now.wHour = 10;
    struct {
        const wchar_t *date;
        int due;
    } cases[] = {
        {L"0000/00/00", 1}, {L"2026/11/16", 0}, {L"2026/11/15", 1}, {L"2026/12/16", 0},
        {L"2027/01/01", 0}, {L"2025/12/16", 1}, {L"不明", 0},
    };
    for (auto &c : cases) EXPECT_EQ(IsBackupDue(c.date, 30, now), c.due) << c.date;
}
