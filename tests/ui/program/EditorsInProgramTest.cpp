// The editors of an addressable panel as the assembled program opens them from the tree: each shows
// the panel's data on open, and what the user builds there is stored in the panel's document.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "ProgramFixture.h"
#include "RelationMemberSelection.h"
#include "panels/TovraPanel.h"
#include "projects/PropProject.h"
#include "properties/EnumInfo.h"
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

} // namespace
} // namespace qorv
