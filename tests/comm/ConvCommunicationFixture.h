#pragma once
// TCommunication on a first-family panel (dialer number "5551234") over an in-memory serial line
// and a fake clock, on the direct cable or the modem, for the modem and log window tests.
#include "PanelFixture.h"

#include "comm/Communication.h"
#include "properties/PropComPort.h"
#include "properties/PropStatus.h"

#include "FakeClock.h"
#include "MemoryLink.h"
#include "ScopedSettings.h"

#include <memory>

namespace qorv::test {

class ConvCommunicationFixture : public PanelFixture
{
protected:
    // The direct cable (useComport) or the modem, and the set-up pause over.
    void Start(bool useComport)
    {
        ComPort.SetUseComPort(useComport ? TNoYes::Yes : TNoYes::No);
        Panel = Open<TPanelKelmB>("B", DefaultKelmBPanelXml());
        Panel->Dialer().SetPropText("Phone_Number", "5551234");
        Comm = std::make_unique<TCommunication>(Line, Clock, ComPort, Status);
        Comm->MayCommunicate = [] { return true; };
        QObject::connect(Comm.get(), &TCommunication::StatusDecoded, [this](TStatus &) { ++Statuses; });
        // What the main window does on the call-back request and on the terminate reply.
        QObject::connect(Comm.get(), &TCommunication::CallbackRequested, [this] { Comm->HangUpForCallback(); });
        QObject::connect(Comm.get(), &TCommunication::Terminated, [this] { Comm->HangUp(); });
        Comm->SetPanel(Panel.get());
        Clock.Advance(TCommunication::SetupPauseMs);
    }
    // Starts the job; on the modem the dial follows the set-up pause.
    void Connect()
    {
        Comm->Connect();
        Clock.Advance(TCommunication::SetupPauseMs);
    }

    TScopedSettings Settings;
    TFakeClock Clock;
    TMemorySerialLine Line;
    TPropComPort ComPort{Dir.path()};
    TStatus Status;
    std::unique_ptr<TPanelKelmB> Panel;
    std::unique_ptr<TCommunication> Comm;
    int Statuses = 0;
};

} // namespace qorv::test
