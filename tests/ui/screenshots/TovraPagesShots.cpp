// Pictures of the panel fronts with their LEDs lit by a status, and of the addressable Devices, CMS
// and Annunciators tabs showing a panel.
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "ShotRegistry.h"
#include "ShotSetup.h"
#include "foundation/TovraFiles.h"
#include "panels/TovraModels.h"
#include "ui/addressable/TovraPagesLogic.h"
#include "ui/connection/LedLogic.h"
#include "ui/windows/replicas/LedRenderer.h"
#include "ui/windows/replicas/ReplicaBuilders.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"
#include "ui/windows/replicas/TovraPageViews.h"

using namespace qorv;

namespace {

// Every replica on a host that shows one page control with one tab in front; the registry lives as
// long as the program.
struct TReplicaHost
{
    std::unique_ptr<QWidget> Host = std::make_unique<QWidget>();
    TReplicaRegistry *Replicas = nullptr;
};
TReplicaHost MakeHost()
{
    static std::vector<std::unique_ptr<TReplicaRegistry>> registries;
    TReplicaHost host;
    registries.push_back(std::make_unique<TReplicaRegistry>(host.Host.get()));
    host.Replicas = registries.back().get();
    return host;
}
std::unique_ptr<QWidget> Show(TReplicaHost Host, TReplicaPageControl *Page, const QString &Sheet)
{
    Page->ShowSheet(Sheet);
    Page->show();
    Host.Host->resize(Page->size());
    return std::move(Host.Host);
}

// A RuvoB panel with two loops from a new document, living as long as the program.
TTovraPanel &ShotPanel()
{
    static QTemporaryDir dir;
    static std::unique_ptr<TTovraPanel> panel;
    if (!panel) {
        if (!TovraFiles) {
            static std::unique_ptr<TTovraFiles> files;
            files = EnglishTovraFiles(dir.path());
            TovraFiles = files.get();
        }
        panel = NewTovraPanel(dir.filePath(QStringLiteral("PANEL2.XML")), QStringLiteral("PANEL2"), TPanelType::RuvoB);
        panel->Panel().SetPropText(QStringLiteral("Number_of_Loops"), QStringLiteral("nl2"));
        SetLoopMapping(*panel, 1, true);
        SetFastGroupRange(*panel, 1);
        for (int n : {1, 2, 5})
            SetAnnunciatorEnabled(*panel, n, true);
        panel->IPAccountAt(1).SetAccount_ID(QStringLiteral("1234"));
        panel->IPAccountAt(3).SetAccount_ID(QStringLiteral("0042"));
    }
    return *panel;
}

// An addressable front (edition 3 to 6) with Trouble, Alarm, Power, Supervisory and a user key
// lit, and Monitor in the editions that have it.
std::unique_ptr<QWidget> AddressableFront(int Edition, int Model)
{
    TReplicaHost host = MakeHost();
    RenderLeds(*host.Replicas, LedsFromStatusBits(0x8000 | 0x4000 | 0x0800 | 0x0080 | 0x0020 | 0x0001, Edition), Model);
    TReplicaPageControl *page = host.Replicas->Tovra();
    return Show(std::move(host), page, QStringLiteral("ts%1Panel").arg(FrontName(Edition - 3)));
}

// A conventional front: zone 1 in alarm, zone 2 disabled, zone 3 a service detector, a circuit short.
std::unique_ptr<QWidget> ConventionalFront(int Spec, int Model)
{
    TReplicaHost host = MakeHost();
    const TConvReplicaSpec &spec = ConvReplicaSpecs()[Spec];
    TConvStatusTexts status;
    status.System[QStringLiteral("AC_Failure")] = QStringLiteral("No");
    status.Zones[0][QStringLiteral("Alarm")] = QStringLiteral("Yes");
    status.Zones[1][QStringLiteral("Disabled")] = QStringLiteral("Yes");
    status.Zones[2][QStringLiteral("Service_Detector")] = QStringLiteral("Yes");
    status.Circuits[1][QStringLiteral("Shorted")] = QStringLiteral("Yes");
    RenderLeds(*host.Replicas, ConvStatusLeds(status, Model, spec.Zones, spec.NACs), Model);
    const QString m = QLatin1String(spec.Model);
    TReplicaPageControl *page = host.Replicas->Page(QStringLiteral("pc") + m);
    return Show(std::move(host), page, QStringLiteral("ts%1Panel").arg(m));
}

std::unique_ptr<QWidget> TovraTab(const char *Sheet)
{
    TReplicaHost host = MakeHost();
    TTovraPanel &panel = ShotPanel();
    for (int n = 1; n <= 8; ++n) {
        ShowIPAccountPicture(*host.Replicas, n, IPAccountPicture(panel, n));
        ShowAnnunciator(*host.Replicas, n, AnnunciatorView(panel, n));
    }
    ShowDevicesTab(*host.Replicas, DevicesTabView(panel, 4, TAuthority::Editor));
    TReplicaPageControl *page = host.Replicas->Tovra();
    return Show(std::move(host), page, QLatin1String(Sheet));
}

const TShotRegistration TovraPagesShotsRegistration({
    {"Leds_Tarn", [] { return AddressableFront(3, int(TPanelType::TarnE)); }},
    {"Leds_Orvel", [] { return AddressableFront(4, int(TPanelType::RuvoA)); }},
    {"Leds_Pask", [] { return AddressableFront(5, int(TPanelType::LornB)); }},
    {"Leds_Hobe", [] { return AddressableFront(6, int(TPanelType::GavyA)); }},
    {"Leds_KelmA", [] { return ConventionalFront(0, int(TPanelType::KelmA)); }},
    {"Leds_KelmB", [] { return ConventionalFront(1, int(TPanelType::KelmB)); }},
    {"Leds_KelmC", [] { return ConventionalFront(2, int(TPanelType::KelmC)); }},
    {"Leds_BromA", [] { return ConventionalFront(3, int(TPanelType::BromA)); }},
    {"Leds_BromB", [] { return ConventionalFront(4, int(TPanelType::BromB)); }},
    {"Leds_BromC", [] { return ConventionalFront(5, int(TPanelType::BromC)); }},
    {"TovraDevices", [] { return TovraTab("tsTovraDevices"); }},
    {"TovraCMS", [] { return TovraTab("tsTovraCMS"); }},
    {"TovraAnnunciators", [] { return TovraTab("tsTovraAnnunciators"); }},
});

} // namespace
