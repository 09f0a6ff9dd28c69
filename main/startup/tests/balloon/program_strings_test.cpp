// The texts of the program's resources as the program itself has them: every resource file
// linked together, so that two texts given one number would show here.
#include "main/startup/resource.h"
#include "platform/Corvell/corvell.h"
#include <gtest/gtest.h>
#include <string>

TEST(ProgramStrings, TheTitleAndTheProductNameAreTextsOfTheirOwn)
{
    HINSTANCE self = GetModuleHandleW(nullptr);
    EXPECT_STREQ(LoadMyString(self, 202), L"Tavrelon Seldarin18 Professional") << "the version box's product name";
    EXPECT_STREQ(LoadMyString(self, IDS_APP_TITLE), L"Seldarin 工事写真管理") << "the caption of the program's boxes";
}
