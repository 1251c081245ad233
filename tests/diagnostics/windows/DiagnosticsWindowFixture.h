#pragma once
// The diagnostics window over an addressable panel with two loops and the built-in device database,
// a fresh diagnostics registry, the lookup tables in the application folder, a fake session and a
// host that records what the window asks of the main window.
#include <gtest/gtest.h>

#include "foundation/Now.h"
#include "FakeDiagnosticsSession.h"
#include "TovraDevicePanel.h"
#include "diagnostics/DiagnosticsGlobals.h"
#include "diagnostics/DiagnosticsRegistry.h"
#include "diagnostics/windows/FormDiagnostics.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/IPrompter.h"
#include "foundation/UsFormat.h"

#include <QDateTime>
#include <QDir>

namespace qorv::test {

class TRecordingDiagnosticsHost : public TDiagnosticsHostStandIn
{
public:
    QList<int> HelpContexts;
    int Toggles = 0;
    QList<bool> CommControls;
    TFakeDiagnosticsSession *Session = nullptr;

    void ToggleConnection() override
    {
        ++Toggles;
        if (Session)
            Session->Interval = 5000; // connecting sets the interval from the panel
    }
    void EnableCommControls(bool Enable) override { CommControls << Enable; }
    void OpenHelpContext(int Context) override { HelpContexts << Context; }
};

class DiagnosticsWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FImage = std::make_unique<TTovraDevicePanel>();
        QDir().mkpath(AppFolder);
        FOldRegistry = ReplaceDiagnosticsRegistry();
        FOldNow = CurrentDateTime();
        FixCurrentDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        SelectedDeviceIndex = -1;
        Panel().Panel().SetConnection_Type(TConnectionType::ctTcpIp);
        Panel().TCPIP().SetRefresh_Rate(5);
        Host.Panel = &Panel();
        Host.Session = &Session;
        Session.Interval = 5000;
    }

    // The program's clock as the test main left it, given back after each test.
    QDateTime FOldNow;

    void TearDown() override
    {
        Window.reset();
        FixCurrentDateTime(FOldNow);
        ReplaceDiagnosticsRegistry(std::move(FOldRegistry));
        FImage.reset();
    }

    TTovraPanel &Panel() { return FImage->Panel(); }
    TTovraDevicePanel &Image() { return *FImage; }
    QString PanelPath(const char *Extension) const
    {
        return TovraFiles->PanelXmlPath(QStringLiteral("P1")).chopped(4) + QLatin1String(Extension);
    }

    // A new window bound to the panel and shown (the first fill runs inside the show).
    TFormDiagnostics &Open()
    {
        Window = std::make_unique<TFormDiagnostics>(Host, Session, Told, &Dispatcher);
        Window->AskYesNo = [this](const QString &Question) {
            Questions << Question;
            return AnswerYes;
        };
        Window->SetPanel(&Panel());
        Window->show();
        return *Window;
    }
    void Close()
    {
        Window->reject();
        Window.reset();
    }

    TFakeDiagnosticsSession Session;
    TRecordingDiagnosticsHost Host;
    TDiagnosticDispatcher Dispatcher;
    std::unique_ptr<TFormDiagnostics> Window;
    // What the window told the user: the failures it shows.
    TCollectingPrompter Told;
    QStringList Questions;
    bool AnswerYes = true;

private:
    std::unique_ptr<TTovraDevicePanel> FImage;
    std::unique_ptr<TDiagnosticsRegistry> FOldRegistry;
};

} // namespace qorv::test
