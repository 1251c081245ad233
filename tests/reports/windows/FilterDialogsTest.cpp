// The panel-data reports' filter dialogs: their rules without a screen, the dialogs over them, the
// choices they hand to the addressable panel's report operations, and the last choices they keep.
#include "ModalDriver.h"
#include "PanelFixture.h"

#include "documents/DefaultTovraPanel.h"
#include "foundation/BuiltinFiles.h"
#include "panels/TovraPanel.h"
#include "reports/windows/TovraFilterDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace qorv::test {

// Checks the report filters in layers: the rule classes alone, the dialogs that show those rules,
// TTovraFilterDialogs that runs the dialogs and returns their choices, and a panel that turns a
// choice into a report's filter. The Ask calls are modal, so a test registers its clicks with
// OnModalOf before it makes the call. A confirmed dialog comes back as a choice and a cancelled
// one as an empty optional. Some dialogs remember their last state between calls, which makes the
// order of the steps within a test matter.
inline namespace filter_dialogs_test {

// Counts the questions the panel asks before it hands them on to the real dialogs.
class TCountingDialogs : public TTovraFilterDialogs
{
public:
    // One total for the four questions together. It goes up before the dialog opens, so a
    // cancelled or refused choice counts as well.
    int Asked = 0;
    std::optional<TDateFilterChoice> AskHistoryFilter() override
    {
        ++Asked;
        return TTovraFilterDialogs::AskHistoryFilter();
    }
    std::optional<TDateFilterChoice> AskWalkTestFilter() override
    {
        ++Asked;
        return TTovraFilterDialogs::AskWalkTestFilter();
    }
    std::optional<TDeviceStatusChoice> AskDeviceStatusFilter() override
    {
        ++Asked;
        return TTovraFilterDialogs::AskDeviceStatusFilter();
    }
    std::optional<int> AskSensitivityFilter() override
    {
        ++Asked;
        return TTovraFilterDialogs::AskSensitivityFilter();
    }
};

// Lists the texts in the order the group returns its buttons, and the expected lists depend on
// that order.
QStringList ButtonTexts(const QButtonGroup &Group)
{
    QStringList texts;
    for (QAbstractButton *button : Group.buttons())
        texts << button->text();
    return texts;
}

} // namespace

TEST(FilterDialogRulesTest, CaptionsChoicesAndStart)
{
    EXPECT_EQ(TFilterDialogTexts::HistoryCaption(), "Select History Filter");
    EXPECT_EQ(TFilterDialogTexts::WalkTestCaption(), "Select Walk Test Filter");
    EXPECT_EQ(TFilterDialogTexts::SensitivityCaption(), "Select Device Filter");
    EXPECT_EQ(TFilterDialogTexts::DeviceStatusCaption(), "Select Device Status Filters");

    // The first argument decides whether filter types can be chosen: true here, false for the walk
    // test rules further down.
    TDateFilterRules history(true, QDate(2009, 3, 5));
    EXPECT_EQ(TDateFilterRules::TypesTitle(), " History Filter Types ");
    EXPECT_EQ(TDateFilterRules::TypeCaptions(), (QStringList{"All Events", "All Alarms", "All Troubles"}));
    EXPECT_EQ(history.Choice().FilterType, 0);
    EXPECT_FALSE(history.Choice().FromDate);
    EXPECT_EQ(history.Choice().Date, QDate(2009, 3, 5));
    history.SetFilterType(2);
    // Three captions allow the types 0 to 2. Type 3 is ignored and the 2 set just before stays.
    history.SetFilterType(3);
    history.SetFromDate(true);
    // An invalid date is ignored too, so the date given to the constructor is still the choice.
    history.SetDate(QDate());
    EXPECT_EQ(history.Choice().FilterType, 2);
    EXPECT_TRUE(history.Choice().FromDate);
    EXPECT_EQ(history.Choice().Date, QDate(2009, 3, 5));

    TDateFilterRules walkTest(false);
    // Without filter types even an index that is valid elsewhere is ignored, and the type stays 0.
    walkTest.SetFilterType(1);
    EXPECT_EQ(walkTest.Choice().FilterType, 0);

    TSensitivityFilterRules sensitivity;
    EXPECT_EQ(TSensitivityFilterRules::TypesTitle(), " Sensitivity Filter Types ");
    EXPECT_EQ(TSensitivityFilterRules::TypeCaptions(),
              (QStringList{"All Devices", "Devices >= 20% Dirty", "Devices >= 80% Dirty"}));
    EXPECT_EQ(sensitivity.Choice(), 0);
    sensitivity.SetChoice(2);
    // A negative index is refused in the same way as one that is too high, leaving 2.
    sensitivity.SetChoice(-1);
    EXPECT_EQ(sensitivity.Choice(), 2);

    TDeviceStatusFilterRules status;
    EXPECT_EQ(TDeviceStatusFilterRules::TypesTitle(), " Status Filter Types ");
    EXPECT_EQ(TDeviceStatusFilterRules::BoxCaptions(),
              (QStringList{"Devices in MONITOR condition", "Devices in ALARM condition", "Devices in SUPERVISORY condition",
                           "Devices in TROUBLE condition", "Devices in DISABLED condition",
                           "Devices in conditions other than above", "Devices in LATCHED OUTPUTS condition",
                           "Groups in DISABLED condition"}));
    // The fields of the choice follow the order of the box captions, and a new set of rules starts
    // with all eight on.
    EXPECT_EQ(status.Choice(), (TDeviceStatusChoice{true, true, true, true, true, true, true, true}));
    status.SelectNone();
    // Index 6 is the LATCHED OUTPUTS caption, so after SelectNone the seventh field alone is true.
    status.SetChecked(6, true);
    EXPECT_EQ(status.Choice(), (TDeviceStatusChoice{false, false, false, false, false, false, true, false}));
    status.SelectAll();
    EXPECT_TRUE(status.Checked(0));
}

TEST(FilterDialogsTest, TheDialogsShowTheirRules)
{
    TFormHistoryFilter history;
    EXPECT_EQ(history.windowTitle(), "Select History Filter");
    // The window type has to be masked out and compared as a whole: Qt::Tool shares bits with
    // Qt::Dialog, so testing the flag with a plain "and" would accept an ordinary dialog.
    EXPECT_EQ(history.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(history.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(history.OkButton()->isDefault());
    EXPECT_EQ(history.OkButton()->text(), "OK");
    EXPECT_EQ(ButtonTexts(*history.TypeButtons()), (QStringList{"All Events", "All Alarms", "All Troubles"}));
    EXPECT_TRUE(history.TypeButtons()->button(0)->isChecked());
    EXPECT_EQ(history.TypesGroup()->title(), " History Filter Types ");
    EXPECT_EQ(history.FromDateBox()->text(), "From Date");
    EXPECT_FALSE(history.FromDateBox()->isChecked());
    // The changes are made on the widgets and read back from Rules, which shows that a click
    // reaches the rules without the dialog being confirmed.
    history.TypeButtons()->button(1)->click();
    history.FromDateBox()->click();
    history.DatePicker()->setDate(QDate(2009, 3, 5));
    EXPECT_EQ(history.Rules().Choice().FilterType, 1);
    EXPECT_TRUE(history.Rules().Choice().FromDate);
    EXPECT_EQ(history.Rules().Choice().Date, QDate(2009, 3, 5));

    TFormWalkTestFilter walkTest;
    // Child widgets report themselves as not visible until their window is shown. Without this the
    // check of the hidden types group would pass for the wrong reason, and the one after it would
    // fail.
    walkTest.show();
    EXPECT_EQ(walkTest.windowTitle(), "Select Walk Test Filter");
    EXPECT_FALSE(walkTest.TypesGroup()->isVisible());
    EXPECT_TRUE(walkTest.FromDateBox()->isVisible());

    TFormSensitivityFilter sensitivity;
    EXPECT_EQ(sensitivity.windowTitle(), "Select Device Filter");
    sensitivity.TypeButtons()->button(1)->click();
    EXPECT_EQ(sensitivity.Rules().Choice(), 1);

    TFormDeviceStatusFilter status;
    EXPECT_EQ(status.windowTitle(), "Select Device Status Filters");
    EXPECT_EQ(status.Box(7)->text(), "Groups in DISABLED condition");
    EXPECT_EQ(status.SelectAllButton()->toolTip(), "Select ALL");
    EXPECT_EQ(status.SelectNoneButton()->toolTip(), "Select NONE");
    status.SelectNoneButton()->click();
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(status.Box(i)->isChecked());
    // From the cleared state one click turns box 1 on, the ALARM condition, and the second field
    // of the choice follows.
    status.Box(1)->click();
    EXPECT_EQ(status.Rules().Choice(), (TDeviceStatusChoice{false, true, false, false, false, false, false, false}));
    status.SelectAllButton()->click();
    EXPECT_TRUE(status.Box(5)->isChecked());
    EXPECT_TRUE(status.Rules().Checked(5));
}

TEST(FilterDialogsTest, AskedChoicesAndTheLastOnesKept)
{
    TTovraFilterDialogs dialogs;
    // Has to be registered first, because the Ask call does not return until the dialog is closed.
    OnModalOf<TFormDeviceStatusFilter>([](TFormDeviceStatusFilter *Dialog) {
        Dialog->SelectNoneButton()->click();
        Dialog->Box(1)->click();
        Dialog->Box(6)->click();
        Dialog->OkButton()->click();
    });
    EXPECT_EQ(dialogs.AskDeviceStatusFilter(),
              (TDeviceStatusChoice{false, true, false, false, false, false, true, false}));
    // Shown again: the boxes as they were left; cancelled: no choice.
    OnModalOf<TFormDeviceStatusFilter>([](TFormDeviceStatusFilter *Dialog) {
        EXPECT_TRUE(Dialog->Box(6)->isChecked());
        EXPECT_FALSE(Dialog->Box(0)->isChecked());
        Dialog->CancelButton()->click();
    });
    EXPECT_FALSE(dialogs.AskDeviceStatusFilter());

    OnModalOf<TFormSensitivityFilter>([](TFormSensitivityFilter *Dialog) {
        Dialog->TypeButtons()->button(2)->click();
        Dialog->OkButton()->click();
    });
    EXPECT_EQ(dialogs.AskSensitivityFilter(), 2);
    // Confirms without touching a button, so the 2 that comes back can only be the selection left
    // from the previous call.
    OnModalOf<TFormSensitivityFilter>([](TFormSensitivityFilter *Dialog) { Dialog->OkButton()->click(); });
    EXPECT_EQ(dialogs.AskSensitivityFilter(), 2);

    OnModalOf<TFormWalkTestFilter>([](TFormWalkTestFilter *Dialog) {
        Dialog->FromDateBox()->click();
        Dialog->DatePicker()->setDate(QDate(2009, 3, 5));
        Dialog->OkButton()->click();
    });
    const auto walkTest = dialogs.AskWalkTestFilter();
    ASSERT_TRUE(walkTest);
    // The walk test dialog hides its types, so its choice carries type 0.
    EXPECT_EQ(walkTest->FilterType, 0);
    EXPECT_TRUE(walkTest->FromDate);
    EXPECT_EQ(walkTest->Date, QDate(2009, 3, 5));
    // Nothing is clicked but OK: the From Date box is still checked from the call before.
    OnModalOf<TFormWalkTestFilter>([](TFormWalkTestFilter *Dialog) { Dialog->OkButton()->click(); });
    EXPECT_TRUE(dialogs.AskWalkTestFilter()->FromDate);

    // The history dialog starts afresh for every report.
    OnModalOf<TFormHistoryFilter>([](TFormHistoryFilter *Dialog) {
        Dialog->TypeButtons()->button(1)->click();
        Dialog->OkButton()->click();
    });
    EXPECT_EQ(dialogs.AskHistoryFilter()->FilterType, 1);
    // The same bare OK that kept the choice in the other dialogs gives type 0 here, although type
    // 1 was confirmed last.
    OnModalOf<TFormHistoryFilter>([](TFormHistoryFilter *Dialog) { Dialog->OkButton()->click(); });
    EXPECT_EQ(dialogs.AskHistoryFilter()->FilterType, 0);
}

TEST(FilterDialogsTest, TheMainWindowMayTakeTheDialogsFirst)
{
    // Held by pointer so that the window can be destroyed while the dialogs object is still alive.
    auto window = std::make_unique<QWidget>();
    TTovraFilterDialogs dialogs(window.get());
    EXPECT_EQ(dialogs.SensitivityDialog().parentWidget(), window.get());
    // Qt deletes a widget's children with it, so the sensitivity dialog is gone from here on. The
    // object must notice that and return no choice instead of using the dead dialog.
    window.reset();
    EXPECT_FALSE(dialogs.AskSensitivityFilter());
}

class FilteredPanelReportsTest : public PanelFixture
{
protected:
    // Declared before Panel so that it is destroyed after it: the panel services hold the address
    // of this member.
    TCountingDialogs Dialogs;
    std::unique_ptr<TTovraPanel> Panel;

    void SetUp() override
    {
        PanelFixture::SetUp();
        PanelServices().TovraFilters = &Dialogs;
        Panel = Open<TTovraPanel>("P1", ITovraPanel::BuildDefaultTovraPanelXml("P1", "TarnD"));
        // Clears what opening the panel may have recorded, so the tests can compare the whole list
        // of calls.
        Ui.Calls.clear();
    }
};

TEST_F(FilteredPanelReportsTest, AMissingDataFileShowsNoDialogAndNoReport)
{
    // None of the four files has been written. The panel has to find that out before it asks for a
    // filter, which is why the count below stays at zero.
    Panel->PrintHistoryReport(Dir.filePath("P1.HST"));
    Panel->PrintWalkTestReport(Dir.filePath("P1.WAT"));
    Panel->PrintDeviceStatusReport(Dir.filePath("P1.ADS"));
    Panel->PrintSensitivityReport(Dir.filePath("P1.SEN"));
    EXPECT_EQ(Dialogs.Asked, 0);
    EXPECT_TRUE(Reports.Previews.empty());
    EXPECT_TRUE(Ui.Calls.isEmpty());
}

TEST_F(FilteredPanelReportsTest, TheChosenFilterReachesTheReport)
{
    const QString path = Dir.filePath("P1.ADS");
    // The file must exist, or the panel would return before showing the dialog.
    Write(path, DefaultDeviceStatusReportXml());
    OnModalOf<TFormDeviceStatusFilter>([](TFormDeviceStatusFilter *Dialog) {
        // Confirming with no box checked is not the same as cancelling: the user gets a message,
        // and no preview is made.
        Dialog->SelectNoneButton()->click();
        Dialog->OkButton()->click();
    });
    Panel->PrintDeviceStatusReport(path);
    EXPECT_TRUE(Reports.Previews.empty());
    EXPECT_EQ(Ui.Calls, QStringList{"message:None of the option is selected"});

    OnModalOf<TFormDeviceStatusFilter>([](TFormDeviceStatusFilter *Dialog) {
        // The boxes are still cleared from the refused attempt, so these clicks turn 1 and 6 on.
        // Had the dialog started with all of them checked, the same clicks would turn these two
        // off.
        Dialog->Box(1)->click();
        Dialog->Box(6)->click();
        Dialog->OkButton()->click();
    });
    Panel->PrintDeviceStatusReport(path);
    ASSERT_EQ(Reports.Previews.size(), 1u);
    // Boxes 1 and 6 become two conditions joined by "or". The text is compared character by
    // character, spacing included, while the caption lists the same two choices in words.
    EXPECT_EQ(Reports.Previews[0].FilterText, "State = 'Alarm*'or State = 'LatchedOut'");
    EXPECT_EQ(Reports.Previews[0].FilterCaption, "Alarm, Latched");
    EXPECT_EQ(Dialogs.Asked, 2);
}

} // namespace qorv::test
