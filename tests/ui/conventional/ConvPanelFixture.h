#pragma once
// A conventional panel of any model loaded from its new documents in the fixture's project folder.
#include "PanelFixture.h"
#include "projects/PanelFiles.h"

namespace qorv::test {

class ConvPanelFixture : public PanelFixture
{
protected:
    template <class P>
    std::unique_ptr<P> Load(TPanelType Type)
    {
        EXPECT_TRUE(WritePanelFiles(Dir.path() + u'/', Type, QStringLiteral("P")));
        auto panel = std::make_unique<P>();
        EXPECT_TRUE(panel->LoadFromFile(XmlPath(QStringLiteral("P"))));
        panel->CreateProperties();
        return panel;
    }
};

} // namespace qorv::test
