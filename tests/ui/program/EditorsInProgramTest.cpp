// The editors of an addressable panel as the assembled program opens them from the tree: each shows
// the panel's data on open, and what the user builds there is stored in the panel's document. The
// inspector's coder rule holds for what Save takes while a pattern is still being typed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "KeyboardUser.h"
#include "ProgramFixture.h"
#include "RelationMemberSelection.h"
#include "panels/TovraPanel.h"
#include "projects/PropProject.h"
#include "properties/EnumInfo.h"
#include "properties/inspector/CoderFrame.h"
#include "ui/loopdevices/windows/FormConfig.h"
#include "ui/relations/windows/FormCorrelation.h"
#include "ui/relations/windows/FormUserKeys.h"
#include "ui/relations/windows/FormZone.h"

namespace qorv {
namespace {

// The project of the program's fixture with its addressable panel and detector.
class EditorsInProgram : public test::TProgramFixture
{
protected:
    void SetUp() override
    {
        test::TProgramFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        OpenProjectWithDetector();
    }
};

TEST_F(EditorsInProgram, EachEditorShowsThePanelsDataOnOpen)
{
    int zones = 0;
    QStringList zoneInputs;
    OpenFromTree<TFormZone>(93, [&](TFormZone *Editor) {
        zones = Editor->RelationList()->topLevelItemCount();
        zoneInputs = MemberNames(*Editor, TRelationList::SourceInputs);
    });
    EXPECT_EQ(zones, AddressablePanel->ZoneCount());
    EXPECT_TRUE(zoneInputs.contains("Device_1_5")) << zoneInputs.join(',').toStdString();

    int correlations = 0;
    QStringList correlationInputs, correlationOutputs;
    OpenFromTree<TFormCorrelation>(910, [&](TFormCorrelation *Editor) {
        correlations = Editor->RelationList()->topLevelItemCount();
        correlationInputs = MemberNames(*Editor, TRelationList::SourceInputs);
        correlationOutputs = MemberNames(*Editor, TRelationList::SourceOutputs);
    });
    EXPECT_EQ(correlations, CorrelationMaskBits);
    EXPECT_TRUE(correlationInputs.contains("Device_1_5")) << correlationInputs.join(',').toStdString();
    EXPECT_TRUE(correlationOutputs.contains("NAC_Zone_1")) << correlationOutputs.join(',').toStdString();

    int offered = 0;
    bool keyShown = false;
    OpenFromTree<TFormUserKeys>(911, [&](TFormUserKeys *Editor) {
        offered = Editor->List(TRelationList::SourceInputs)->topLevelItemCount();
        keyShown = Editor->KeyButton(1)->isChecked() || Editor->KeyButton(2)->isChecked();
    });
    EXPECT_EQ(offered, CorrelationMaskBits);
    EXPECT_TRUE(keyShown);

    QString model;
    OpenFromTree<TFormConfig>(991, [&](TFormConfig *Window) {
        model = Window->Grid(1)->model()->index(4, 1).data().toString();
    });
    EXPECT_EQ(model, Detector->GetEnumCaption(QStringLiteral("Model"), EnumName(Detector->Model())));
}

TEST_F(EditorsInProgram, AZoneAndACorrelationMadeThereAreStoredInThePanel)
{
    OpenFromTree<TFormZone>(93, [](TFormZone *Editor) {
        Editor->SelectRelation(1);
        AddMember(*Editor, TRelationList::SourceInputs, "Device_1_5");
    });
    OpenFromTree<TFormCorrelation>(910, [](TFormCorrelation *Editor) {
        Editor->SelectRelation(1);
        AddMember(*Editor, TRelationList::SourceInputs, "Device_1_5");
        AddMember(*Editor, TRelationList::SourceOutputs, "NAC_Zone_1");
    });
    EXPECT_EQ(Detector->Zone(), 1);
    EXPECT_EQ(Detector->Correlation_IN1(), "1");

    Choose(QStringLiteral("mnuSave"));
    QFile file(Window().Context().Project()->Folder() + QStringLiteral("PANEL1.XML"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromLatin1(file.readAll());
    const QString detector =
        QRegularExpression(QStringLiteral("<Detector [^>]*\\bAddress=\"5\"[^>]*>")).match(xml).captured(0);
    EXPECT_TRUE(detector.contains(" Zone=\"1\"")) << detector.toStdString();
    EXPECT_TRUE(detector.contains(" CorrelationIN1=\"1\"")) << detector.toStdString();
    const QString nac = xml.section(QStringLiteral("<NACZone "), 1, 1).section(u'>', 0, 0);
    EXPECT_TRUE(nac.contains(" CorrelationOUT=\"1\"")) << nac.toStdString();
}

TEST_F(EditorsInProgram, TheUserKeyOptionSelectorGoesWhenTheItemsListLosesTheFocus)
{
    bool shownOnTheRow = false, keptInTheSelector = false, goneAfterLeaving = true;
    QStringList options;
    OpenFromTree<TFormUserKeys>(911, [&](TFormUserKeys *Keys) {
        Keys->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Keys));
        Keys->FunctionChosen(Ord(TUserKeyFunction::ufDisable));
        AddMember(*Keys, TRelationList::SourceInputs, "Correlation_1");
        QTreeWidget *items = Keys->List(TRelationList::DestInputs);
        QComboBox *selector = Keys->OptionSelector();
        const auto option = [Keys] { return Keys->KeyModel().Rows(TRelationList::DestInputs).at(0).Option; };
        items->setFocus();
        items->setCurrentItem(items->topLevelItem(0));
        shownOnTheRow = selector->isVisible();
        // Into the selector to choose: the choice is the row's.
        selector->setFocus();
        keptInTheSelector = selector->isVisible();
        Keys->OptionChosen(QStringLiteral("Group"));
        options << option();
        // On to the correlations: a later choice changes no row.
        Keys->List(TRelationList::SourceInputs)->setFocus();
        goneAfterLeaving = selector->isHidden();
        Keys->OptionChosen(QStringLiteral("Members + Group"));
        options << option();
    });
    EXPECT_TRUE(shownOnTheRow);
    EXPECT_TRUE(keptInTheSelector);
    EXPECT_TRUE(goneAfterLeaving);
    EXPECT_EQ(options, (QStringList{"Group", "Group"}));
}

// A pattern that breaks the coder rule, typed after a Tab inside the frame and saved before its field
// is left: Save refuses it with the message that leaving the field gives, and stores no such pattern.
TEST_F(EditorsInProgram, SaveKeepsTheCoderRuleForAPatternStillBeingTyped)
{
    AddPanel(QStringLiteral("mnuAddBromB"));
    ASSERT_NO_FATAL_FAILURE(SelectCode(720, PanelNode(QStringLiteral("PANEL2"))));
    // Loading the panel showed its notice; the main window is the one the keyboard works in again.
    QApplication::setActiveWindow(&Window());
    ASSERT_TRUE(test::WaitUntilActive(Window()));
    TFormObjectInspector &inspector = *Window().Inspector();
    TPropBase *zone = inspector.CurrentObject();
    ASSERT_TRUE(zone);
    const QStringList names{"Coder1", "Coder2", "Coder3", "Coder4"};
    const auto pattern = [&] {
        QStringList values;
        for (const QString &name : names)
            values << zone->GetPropText(name);
        return values;
    };
    for (int part = 0; part < 4; ++part)
        zone->SetPropText(names[part], QStringList{"3", "2", "0", "0"}[part]);

    test::ClickInspectorValue(inspector, names.first());
    ASSERT_EQ(inspector.OpenEditor(), inspector.CoderFrame());
    const QStringList typed{"5", "0", "7"};
    for (int part = 0; part < typed.size(); ++part) {
        if (part > 0)
            test::PressOnFocus(Qt::Key_Return);
        static_cast<QLineEdit *>(QApplication::focusWidget())->selectAll();
        test::TypeOnFocus(typed[part]);
    }
    ASSERT_EQ(pattern(), QStringList({"5", "0", "7", "0"}));

    QString said;
    test::OnModalOf<QMessageBox>([&](QMessageBox *Box) {
        said = Box->text();
        Box->button(QMessageBox::Ok)->click();
    });
    Choose(QStringLiteral("mnuSave"));
    EXPECT_EQ(said, "Zero is invalid if a trailing number is greater than zero!");
    // The zero and the number after it are as they were when the frame opened, as leaving gives.
    EXPECT_EQ(pattern(), QStringList({"5", "2", "0", "0"}));
    TPropFrameCoder &frame = *inspector.CoderFrame();
    EXPECT_EQ(QStringList({frame.Field(2)->text(), frame.Field(3)->text()}), QStringList({"2", "0"}));
    // The window's focus goes back to the zero (the box has taken the activation offscreen).
    EXPECT_EQ(Window().focusWidget(), frame.Field(2));
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
    // What Save wrote is that pattern.
    QFile file(Window().Context().Project()->Folder() + QStringLiteral("PANEL2.XML"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(R"(Coder1="5" Coder2="2" Coder3="0" Coder4="0")"));
}

} // namespace
} // namespace qorv
