#pragma once
// The assembled program with project "Harbour" and a panel of each kind, added through Configure >
// "Add &Panel": the addressable PANEL1, the first-family PANEL2 and the second-family PANEL3.
#include <gtest/gtest.h>

#include "ProgramFixture.h"

namespace qorv::test {

class TThreePanelProgram : public TProgramFixture
{
protected:
    TThreePanelProgram() = default;
    explicit TThreePanelProgram(THarnessSetup Setup) : TProgramFixture(std::move(Setup)) {}

    void SetUp() override
    {
        TProgramFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        OpenNewProject(QStringLiteral("Harbour"));
        ASSERT_FALSE(HasFatalFailure());
        for (const char *item : {"mnuAddTovraSmall", "mnuAddKelmA", "mnuAddBromA"})
            AddPanel(QLatin1String(item));
        for (const char *panel : {"PANEL1", "PANEL2", "PANEL3"})
            ASSERT_TRUE(PanelNode(QLatin1String(panel)).isValid()) << panel;
    }
};

} // namespace qorv::test
