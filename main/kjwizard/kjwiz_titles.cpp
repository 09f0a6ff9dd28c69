// The title and subtitle of the input pages by edition.
#include "main/kjwizard/kjwiz_design.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/kjwizard/kjwiz_texts.h"
#include <cwchar>

namespace {

// Sets the wizard's title, subtitle and picture for a plan flag. SetWizPageTitle looks the flag up
// in kTitles, turns the two string numbers of its row into texts through KjWizText and copies them
// into the shared lpKjWiz state, which must exist before the call. It then chooses the picture by
// name and asks the frame to repaint. The first argument has no influence on the result.
struct TITLE_ROW {
    int nPlanFlag;
    UINT uTitle, uSubTitle;
};

const TITLE_ROW kTitles[] = {
    {1, 33002, 33188},
    {2, 33004, 33188},
    {3, 33006, 33003},
    {5, 33010, 33192},
    {6, 33012, 33192},
    {7, 33014, 33003},
    {8, 33016, 33017},
    {11, 33002, 33189},
    {12, 33002, 33190},
    {13, 33002, 33191},
    {14, 33002, 34198},
    {15, 33010, 33399},
    {16, 33002, 34200},
    {17, 33002, 33187},
    {18, 33002, 34212},
    {19, 33002, 34225},
    {21, 33004, 33189},
    {22, 33004, 33190},
    {23, 33004, 33191},
    {24, 33004, 34198},
    {25, 33004, 34200},
    {26, 33004, 33186},
    {27, 33004, 33187},
    {29, 33004, 34212},
    {30, 33004, 34225},
    {51, 33010, 33193},
    {61, 33012, 33193},
    {62, 33012, 33399},
    {70, 33010, 33197},
    {71, 33010, 33198},
    {72, 33010, 33199},
    {73, 33012, 33197},
    {74, 33012, 33198},
    {75, 33012, 33199},
    {80, 33010, 33405},
    {81, 33012, 33405},
    {82, 33010, 34214},
    {83, 33010, 33054},
    {90, 33016, 33018},
    {301, 33022, 33023},
    {302, 33022, 33025},
    {303, 33022, 33027},
    {304, 33022, 34221},
    {305, 33022, 34222},
    {306, 33022, 34223},
    {511, 33002, 33055},
    {521, 33002, 33056},
    {531, 33002, 33057},
    {561, 33004, 33055},
    {571, 33004, 33056},
    {581, 33004, 33057},
    {801, 33016, 34226},
    {802, 33016, 34230},
};

}  // namespace

int SetWizPageTitle(int, int nPlanFlag)
{
    // A flag without a row keeps these numbers, the same pair that flag 2 has.
    UINT title = 33004, sub = 33188;
    for (const TITLE_ROW &r : kTitles)
        if (r.nPlanFlag == nPlanFlag) title = r.uTitle, sub = r.uSubTitle;
    wcsncpy(lpKjWiz->szTitle, KjWizText(title), 127);
    wcsncpy(lpKjWiz->szSubTitle, KjWizText(sub), 511);
    // The works editions and any edition not listed show the input picture.
    static const int input[] = {2, 21, 22, 23, 24, 25, 26, 27, 29, 30, 62, 73, 74, 75, 81, 561, 571, 581};
    bool listed = false, inputPicture = false;
    for (const TITLE_ROW &r : kTitles) listed = listed || r.nPlanFlag == nPlanFlag;
    for (int f : input) inputPicture = inputPicture || f == nPlanFlag;
    // Flag 26 stands in both lists and gets WIZINPUTBMP; flag 5 stands in kTitles alone and gets
    // KJWIZSTDBMP; flag 0 has no row and gets WIZINPUTBMP.
    SetWizPagePicture(!listed || inputPicture ? L"WIZINPUTBMP" : L"KJWIZSTDBMP");
    // Without a frame window there is nothing to repaint yet; the texts are stored all the same.
    if (lpKjWiz->hWnd) InvalidateRect(lpKjWiz->hWnd, nullptr, FALSE);
    return 1;
}
