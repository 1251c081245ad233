#pragma once
// Addressable panels loaded from new documents of their model in the fixture's project folder.
#include "PanelFixture.h"

#include "documents/DefaultTovraPanel.h"
#include "panels/TovraModels.h"

namespace qorv::test {

class TovraPanelFixture : public PanelFixture
{
protected:
    // A new document of Model saved as Name, loaded, its property objects created.
    std::unique_ptr<TTovraPanel> OpenModel(TPanelType Model, const QString &Name = QStringLiteral("P1"))
    {
        if (!QFile::exists(XmlPath(Name)))
            Write(XmlPath(Name), ITovraPanel::BuildDefaultTovraPanelXml(Name, EnumName(Model)));
        return Reopen(Model, Name);
    }
    // The panel's saved document loaded anew.
    std::unique_ptr<TTovraPanel> Reopen(TPanelType Model, const QString &Name)
    {
        auto panel = CreateTovraPanel(Model);
        EXPECT_TRUE(panel->LoadFromFile(XmlPath(Name))) << panel->GetLastErrorText().toStdString();
        panel->CreateProperties();
        return panel;
    }
};

} // namespace qorv::test
