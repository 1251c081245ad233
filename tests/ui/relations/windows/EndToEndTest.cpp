// The editors opened through their entry points on a panel of its own, then the panel saved: the
// document holds what was dragged.
#include "../RelationFixture.h"
#include "ModalDriver.h"
#include "RelationMemberSelection.h"
#include "ScopedSettings.h"

#include "panels/TovraPanel.h"
#include "ui/relations/windows/FormCorrelation.h"
#include "ui/relations/windows/FormZone.h"

#include <QRegularExpression>

using namespace qorv;
using namespace qorv::test;

namespace {

// A RuvoA panel named PANEL1 with the device database loaded.
class TRuvoPanel : public TImageFolder
{
public:
    // The initialiser keeps the global DefaultDevices before the body replaces it, so that the
    // destructor can put it back. The database is loaded and made the default before the panel is
    // created.
    TRuvoPanel() : FSavedDatabase(DefaultDevices)
    {
        EditionCode = 4;
        FDatabase.SetFamily(4);
        FDatabase.LoadDatabase();
        DefaultDevices = &FDatabase;
        Path = Files().PanelXmlPath(QStringLiteral("PANEL1"));
        QFile file(Path);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(ITovraPanel::BuildDefaultTovraPanelXml(QStringLiteral("PANEL1"), EnumName(TPanelType::RuvoA))) < 0)
            throw std::runtime_error("cannot write the panel document");
        // Closing flushes the document to disk; LoadFromFile opens it again by its path.
        file.close();
        Panel = CreateTovraPanel(TPanelType::RuvoA);
        if (!Panel->LoadFromFile(Path))
            throw std::runtime_error("cannot load the panel document");
        Panel->CreateProperties();
        Panel->Panel().SetDatabase_Version(QStringLiteral("16"));
    }
    // Members are destroyed in reverse order, so FDatabase goes before Panel. The devices are
    // therefore cleared here, while their database still exists.
    ~TRuvoPanel()
    {
        Panel->Devices().ClearAllDevices();
        DefaultDevices = FSavedDatabase;
    }

    QString Path;
    std::unique_ptr<TTovraPanel> Panel;

private:
    TDefaultDevices FDatabase;
    TDefaultDevices *FSavedDatabase;
};

// The attributes of the first element Name in Xml whose attribute Key has Value.
QString ElementWith(const QByteArray &Xml, const QString &Key, const QString &Value)
{
    // [^>]* keeps the match inside one tag, and \b stops Key from matching the tail of a longer
    // attribute name. Key and Value go into the pattern unescaped, so they must hold no special
    // characters. No match gives an empty string.
    const QRegularExpression element(QStringLiteral("<[A-Za-z_]+[^>]*\\b%1=\"%2\"[^>]*>").arg(Key, Value));
    return element.match(QString::fromLatin1(Xml)).captured(0);
}

TEST(RelationEditorsEndToEnd, DraggedMembershipsReachTheSavedDocument)
{
    TScriptedPrompter prompts;
    // The prompter is global; the one in use is kept so that it can be put back at the end of the
    // test.
    IPrompter *saved = Prompter();
    SetPrompter(&prompts);
    TScopedSettings settings;
    TProjectUserStandIn editor(TAuthority::Editor);
    TRuvoPanel ruvo;
    TTovraPanel &panel = *ruvo.Panel;
    panel.Panel().SetEvent_Notification(TEventNotification::enZone);
    TPropDevice *smoke = panel.Devices().CreateDevice({1, 5, 1, true, Ord(TDeviceModel::Wexo_M01)});
    ASSERT_NE(smoke, nullptr);

    // The steps are handed over before the editor is opened, since ShowZoneEditor runs the window
    // itself; accept() ends it.
    OnModalOf<TFormZone>([](TFormZone *form) {
        form->SelectRelation(1);
        SelectMember(*form, TRelationList::SourceInputs, "Device_1_5");
        form->DropFrom(TRelationList::SourceInputs);
        form->accept();
    });
    ShowZoneEditor(panel, &editor);
    OnModalOf<TFormCorrelation>([](TFormCorrelation *form) {
        form->SelectRelation(1);
        SelectMember(*form, TRelationList::SourceInputs, "Device_1_5");
        // Adds by the button's route where the zone editor was driven by a drop, so both ways of
        // adding reach the document.
        form->AddSelectedItems(TRelationList::SourceInputs);
        SelectMember(*form, TRelationList::SourceOutputs, "NAC_Zone_1");
        form->AddSelectedItems(TRelationList::SourceOutputs);
        form->accept();
    });
    ShowCorrelationEditor(panel, &editor);
    EXPECT_TRUE(prompts.Prompts.isEmpty());
    // Accepting the window stores the relation that was selected last.
    EXPECT_EQ(settings.Store().ReadLastSelCorr(), 1);

    ASSERT_TRUE(panel.Save()) << panel.GetLastErrorText().toStdString();
    QFile file(ruvo.Path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    // Finds the first element with Address="5", the detector created above.
    const QString device = ElementWith(xml, "Address", "5");
    EXPECT_TRUE(device.startsWith("<Detector ")) << device.toStdString();
    // The leading space keeps a longer name that ends in Zone, such as SecZone, from satisfying
    // the check.
    EXPECT_TRUE(device.contains(" Zone=\"1\"")) << device.toStdString();
    EXPECT_TRUE(device.contains(" CorrelationIN1=\"1\"")) << device.toStdString();
    // The first section is the text after the first "<NACZone " and the second cuts it at the next
    // '>', leaving only the attributes of the first NAC zone.
    const QString nac = QString::fromLatin1(xml).section("<NACZone ", 1, 1).section('>', 0, 0);
    EXPECT_TRUE(nac.contains(" CorrelationOUT=\"1\"")) << nac.toStdString();
    SetPrompter(saved);
}

} // namespace
