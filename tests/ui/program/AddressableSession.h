#pragma once
// The panel simulator's program with TCP/IP to the simulator chosen for PANEL1, so that a session is
// one Connect away, and the project and its commands at hand for the jobs that hold them.
#include <gtest/gtest.h>

#include "PanelSimProgram.h"
#include "projects/PropProject.h"
#include "ui/commands/ProjectCommands.h"
#include "ui/windows/MainWindowCommands.h"

namespace qorv::test {

class TAddressableSession : public TPanelSimProgram
{
protected:
    void SetUp() override
    {
        TPanelSimProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(ChooseTcpIpToTheSimulator());
    }

    TProjectCommands &Commands() { return Window().Commands()->Commands(); }
    TPropProject &Project() { return *Window().Context().Project(); }

    // Connected, with the panel's answers to a disconnection held back: the disconnection stays
    // pending until the link gives up waiting, after ReplyTimeoutMs.
    void ConnectWithSilentDisconnect(int ReplyTimeoutMs)
    {
        ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
        Manager().Link()->SetReplyTimeoutMs(ReplyTimeoutMs);
        ASSERT_TRUE(Sim.Control(QStringLiteral("fault silence always cmd 133")));
    }
};

} // namespace qorv::test
