// The title the object inspector shows for every event object comes from the display-text catalogue,
// so that a language file made from the catalogue translates it: the addressable panel's events, and
// the event lists of each conventional model with either dialer model.
#include <gtest/gtest.h>

#include <QComboBox>

#include "CatalogueLanguage.h"
#include "PanelFixture.h"
#include "documents/DefaultTovraPanel.h"
#include "panels/BromPanel.h"
#include "panels/TovraPanel.h"
#include "projects/PanelFiles.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/tree/NodeViewObjects.h"
#include "ui/tree/NodeViewPlan.h"

namespace qorv {
namespace {

class EventTitles : public test::PanelFixture
{
protected:
    // The title the inspector shows for Event, with the event's language.
    QString Title(TPropBase &Event)
    {
        Inspector.Inspect(&Event);
        return Inspector.HeaderList()->currentText();
    }
    // The panel of class P of a new document of its model.
    template <class P>
    std::unique_ptr<P> NewPanel(TPanelType Type)
    {
        const QString name = QStringLiteral("P%1").arg(int(Type));
        EXPECT_TRUE(WritePanelFiles(Dir.path() + u'/', Type, name));
        auto panel = std::make_unique<P>();
        EXPECT_TRUE(panel->LoadFromFile(XmlPath(name))) << panel->GetLastErrorText().toStdString();
        panel->CreateProperties();
        return panel;
    }

    TFormObjectInspector Inspector;
};

TEST_F(EventTitles, AreInTheCatalogue)
{
    const test::TMarkedCatalogueLanguage language;
    QStringList titles;
    const auto addressable = NewPanel<TTovraPanel>(TPanelType::RuvoB);
    for (int n = 1; n <= addressable->EventCount(); ++n)
        titles << Title(addressable->EventAt(n));
    // The event lists of the Dialer tab, as the tree's nodes f431 to f434 show them.
    const auto lists = [&](TPanelBase &Panel, int Digit) {
        for (int list = 431; list <= 434; ++list)
            for (TPropBase *event : ViewObjects(Panel, PlanNodeView(Digit * 1000 + list, 0, 0)))
                titles << Title(*event);
    };
    std::vector<std::unique_ptr<TConvPanel>> kelm;
    kelm.push_back(NewPanel<TPanelKelmA>(TPanelType::KelmA));
    kelm.push_back(NewPanel<TPanelKelmB>(TPanelType::KelmB));
    kelm.push_back(NewPanel<TPanelKelmC>(TPanelType::KelmC));
    for (size_t i = 0; i < kelm.size(); ++i)
        for (const char *dialer : {"KelmDACT", "BromDACT"}) {
            kelm[i]->PanelSettings().SetPropText(QStringLiteral("Dialer_Model"), QLatin1String(dialer));
            lists(*kelm[i], int(i) + 3);
        }
    lists(*NewPanel<TPanelBromA>(TPanelType::BromA), 6);
    lists(*NewPanel<TPanelBromB>(TPanelType::BromB), 7);
    lists(*NewPanel<TPanelBromC>(TPanelType::BromC), 8);
    EXPECT_GT(titles.size(), 100);
    titles.removeDuplicates();
    for (const QString &title : titles)
        EXPECT_TRUE(test::ShownFromCatalogue(title));
}

} // namespace
} // namespace qorv
