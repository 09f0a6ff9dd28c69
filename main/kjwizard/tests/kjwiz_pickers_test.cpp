// The code pickers of the wizard's pages, opened from their buttons: each lies beside the field
// it fills, on the screen, and shows its headings and entries whole.
#include "kjwiz_wizard_fixture.h"
#include "kjwiz_picker_probe.h"
#include <algorithm>
#include <cwchar>

namespace {

struct Pickers : WizardFixture {
    wchar_t savedSettings[MAX_PATH];
    void SetUp() override
    {
        wcscpy(savedSettings, g.szSettingsDir);
        wcscpy(g.szSettingsDir, testing_util::ProgramDir().c_str());  // the master codes
        WizardFixture::SetUp();
        RECT work, r;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        GetWindowRect(F(), &r);
        // Where a user's frame stands: in the middle of the screen.
        SetWindowPos(F(), nullptr, (work.left + work.right - (r.right - r.left)) / 2,
                     (work.top + work.bottom - (r.bottom - r.top)) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    void TearDown() override
    {
        WizardFixture::TearDown();
        wcscpy(g.szSettingsDir, savedSettings);
    }
};

// Every page of the works, design and older editions in turn, every picker its buttons open:
// the field-of-works, trade, work-type, method, address, water-system, route, orderer,
// business-field and keyword pickers.
TEST_F(Pickers, EveryPickerOpensBesideItsFieldWithItsTextsWhole)
{
    std::vector<std::wstring> opened;
    for (int pf : {561, 26, 511, 1}) {
        OpenStored(pf);
        for (int page = Page(); page;) {
            kjwiz_test::OpenEachPicker(F(), [&](int button, const kjwiz_test::PickerSeen &s) {
                SCOPED_TRACE(testing::Message() << "plan " << pf << " page " << page << " button " << button);
                opened.push_back(s.caption);
                for (const std::wstring &p : kjwiz_test::PlacementFaults(s)) ADD_FAILURE() << p;
                for (const std::wstring &c : kjwiz_test::CutTexts(s.dlg)) ADD_FAILURE() << "cut: " << c;
            });
            const int next = KjWizChainNext(page);
            if (!next) break;
            DestroyWizPageById(page);
            ShowKjWizPage(next);
            page = next;
        }
    }
    for (const wchar_t *caption : {L"工事分野コードの選択", L"工事業種コードの選択", L"工種の選択", L"工種、工法・型式の選択",
                                   L"住所選択", L"水系・路線情報登録", L"対象水系路線の選択", L"発注者機関コードの選択",
                                   L"業務分野コードの選択", L"業務キーワードの選択"})
        EXPECT_NE(std::find(opened.begin(), opened.end(), caption), opened.end()) << "never opened: " << caption;
}

}  // namespace
