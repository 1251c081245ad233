// The addressable panel's telephone dialer, accounts, IP reporting, off-premise defaults, NAC zones,
// system events and banner, the status names, and the link's view of the panel.
#include "panels/TovraPanel.h"

#include "panels/PanelBlocks.h"
#include "panels/TovraTables.h"

#include <QScopeGuard>

namespace qorv {

// The write is this call's argument, so it has finished by the time Root().Resync() runs. The
// resync takes place whether or not the name was handled, and Handled passes through unchanged.
bool TTovraPanel::Synced(bool Handled) const
{
    Root().Resync();
    return Handled;
}

// ---- Creators ----

void TTovraPanel::CreateAccounts()
{
    // Clearing first lets the method run again without ending up with more than two accounts. The
    // accounts are numbered 1 and 2; their handlers subtract 1 to reach the document's zero-based
    // items.
    FAccounts.clear();
    for (int n = 1; n <= 2; ++n) {
        auto account = std::make_unique<TPropTovraAccount>();
        BindIndexed(*account, n, QStringLiteral("Account_%1").arg(n), &TTovraPanel::AccountChanged,
                    &TTovraPanel::AccountGetValue);
        FAccounts.push_back(std::move(account));
    }
}

void TTovraPanel::CreateDialer()
{
    // The base's conventional dialer stays empty: this is the panel's telephone dialer.
    FTelcoDialer = std::make_unique<TPropTovraDialer>();
    FTelcoDialer->SetName(QStringLiteral("TELCO_DIALER"));
    BindPair(*FTelcoDialer, &TTovraPanel::DialerChanged, &TTovraPanel::DialerGetValue);
}

void TTovraPanel::CreateBanner()
{
    // The base call has to come first, because the next line already uses FBanner.
    TPanelBase::CreateBanner();
    FBanner->SetHelpFolder(QStringLiteral("Tovra\\"));
}

void TTovraPanel::CreateIPDialers()
{
    FIPDialers.clear();
    for (int n = 1; n <= 8; ++n) {
        auto dialer = std::make_unique<TPropTovraIPDialer>();
        dialer->SetName(QStringLiteral("IP_Dialer_%1").arg(n));
        dialer->SetIndex(n);
        // One handler serves the eight dialers and tells them apart by the one-based i: 8 reaches
        // item 7 of the IP settings. The lambda captures this, so a dialer must not report changes
        // after the panel is gone.
        dialer->OnIPChange = [this](int i, TPropBase *sender, const QString &name, const QString &text) {
            return IPDialerChanged(i, sender, name, text);
        };
        dialer->OnIPGetValue = [this](int i, TPropBase *sender, const QString &name, QString &text) {
            IPDialerGetValue(i, sender, name, text);
        };
        FIPDialers.push_back(std::move(dialer));
    }
}

void TTovraPanel::CreateIPAccounts()
{
    FIPAccounts.clear();
    for (int n = 1; n <= 8; ++n) {
        auto account = std::make_unique<TPropTovraIPAccount>();
        account->SetName(QStringLiteral("IP_Account_%1").arg(n));
        // Set while unbound, so only the object holds its position.
        account->SetAccount_Index(n);
        account->SetIndex(n);
        account->OnIPChange = [this](int i, TPropBase *sender, const QString &name, const QString &text) {
            return IPAccountChanged(i, sender, name, text);
        };
        account->OnIPGetValue = [this](int i, TPropBase *sender, const QString &name, QString &text) {
            IPAccountGetValue(i, sender, name, text);
        };
        FIPAccounts.push_back(std::move(account));
    }
}

// ---- Handlers ----

bool TTovraPanel::DialerChanged(TPropBase *, const QString &Name, const QString &Text)
{
    // Reading and writing use the same Dialer table, so a mapping added there serves both
    // directions.
    return Synced(WriteMapped(Root().Dialer(), TovraTables::Dialer, Name, Text));
}

void TTovraPanel::DialerGetValue(TPropBase *, const QString &Name, QString &Text)
{
    ReadMapped(Root().Dialer(), TovraTables::Dialer, Name, Text);
}

bool TTovraPanel::AccountChanged(int Index, const QString &Name, const QString &Text)
{
    // Index counts from 1, the document's items from 0: account 2 is item 1.
    return Synced(WriteMapped(Root().Dialer().Accounts().item(Index - 1), TovraTables::Account, Name, Text));
}

void TTovraPanel::AccountGetValue(int Index, const QString &Name, QString &Text)
{
    ReadMapped(Root().Dialer().Accounts().item(Index - 1), TovraTables::Account, Name, Text);
}

bool TTovraPanel::NACZoneChanged(int Index, const QString &Name, const QString &Text)
{
    return Synced(WriteMapped(Root().NACZones().item(Index - 1), TovraTables::NACZone, Name, Text));
}

void TTovraPanel::NACZoneGetValue(int Index, const QString &Name, QString &Text)
{
    // The third and fourth circuits have no class to choose, whatever was asked and even when the
    // read fails.
    const auto hideClass = qScopeGuard([&] {
        // The size check covers a read that arrives before the zone objects are in FTovraNACZones.
        // Zone 3 is the object at position 2.
        if ((Index == 3 || Index == 4) && Index <= int(FTovraNACZones.size()))
            FTovraNACZones[size_t(Index - 1)]->HideProperty(QStringLiteral("NAC_Class"));
    });
    ReadMapped(Root().NACZones().item(Index - 1), TovraTables::NACZone, Name, Text);
}

bool TTovraPanel::NACZoneNotificationChanged(const TPropNotification &Row, const QString &Name, const QString &Text)
{
    // Row.OwnerIndex is the one-based zone number; NotificationRow then picks the event of that
    // zone which belongs to Row.
    return Synced(WriteNotificationRow(NotificationRow(Root().NACZones().item(Row.OwnerIndex - 1).Events(), Row),
                                       Name, Text));
}

void TTovraPanel::NACZoneNotificationGetValue(const TPropNotification &Row, const QString &Name, QString &Text)
{
    ReadNotificationRow(NotificationRow(Root().NACZones().item(Row.OwnerIndex - 1).Events(), Row), Name, Text);
}

bool TTovraPanel::EventChanged(int Index, const QString &Name, const QString &Text)
{
    return Synced(WriteMapped(Root().SystemEvents().item(Index - 1), TovraTables::Event, Name, Text));
}

void TTovraPanel::EventGetValue(int Index, const QString &Name, QString &Text)
{
    ReadMapped(Root().SystemEvents().item(Index - 1), TovraTables::Event, Name, Text);
}

bool TTovraPanel::OffPremiseChanged(TPropBase *, const QString &Name, const QString &Text)
{
    // A name in the fixed table is accepted without touching the document, since the || skips
    // WriteMapped. OffPremiseGetValue answers such a name with the table's constant, so the
    // entered text has no effect.
    const bool fixed = FindFixed(TovraTables::OffPremiseFixed, Name) != nullptr;
    return Synced(fixed || WriteMapped(Root().OffPremisesDefault(), TovraTables::OffPremise, Name, Text));
}

void TTovraPanel::OffPremiseGetValue(TPropBase *, const QString &Name, QString &Text)
{
    if (const auto *fixed = FindFixed(TovraTables::OffPremiseFixed, Name))
        Text = QLatin1String(fixed->Value);
    else
        ReadMapped(Root().OffPremisesDefault(), TovraTables::OffPremise, Name, Text);
}

bool TTovraPanel::IPDialerChanged(int Index, TPropBase *, const QString &Name, const QString &Text)
{
    // The result of WriteMapped is dropped: a name outside the table is reported as handled too,
    // unlike in the other handlers.
    WriteMapped(Root().IPSettings().item(Index - 1).IPDialer(), TovraTables::IPDialer, Name, Text);
    return Synced(true);
}

void TTovraPanel::IPDialerGetValue(int Index, TPropBase *, const QString &Name, QString &Text)
{
    ReadMapped(Root().IPSettings().item(Index - 1).IPDialer(), TovraTables::IPDialer, Name, Text);
}

bool TTovraPanel::IPAccountChanged(int Index, TPropBase *, const QString &Name, const QString &Text)
{
    const XmlElement account = Root().IPSettings().item(Index - 1).IPAccount();
    // WriteOctet gets its turn only when the IPAccount table did not handle the name, so a name
    // listed in both tables would go to the first alone.
    return Synced(WriteMapped(account, TovraTables::IPAccount, Name, Text)
                  || WriteOctet(account, TovraTables::IPAccountOctets, Name, Text));
}

void TTovraPanel::IPAccountGetValue(int Index, TPropBase *, const QString &Name, QString &Text)
{
    const XmlElement account = Root().IPSettings().item(Index - 1).IPAccount();
    // Both readers get the same Text in turn, so the octet reader runs last and may build on what
    // the first one left.
    ReadMapped(account, TovraTables::IPAccount, Name, Text);
    ReadOctet(account, TovraTables::IPAccountOctets, Name, Text);
}

// ---- Status ----

bool TTovraPanel::LoadStatus(const QString &FileName)
{
    const bool loaded = TPanelBase::LoadStatus(FileName);
    const IStatus::IXMLStatus &status = StatusDocument();
    // The names are matched by position, not by a key, so the zones and their status entries must
    // stand in the same order. This needs the status document, hence the base's load comes first;
    // its result is returned whatever happens here.
    CopyNamesByPosition(ItemsOf(Root().NACZones(), "NACZone"), ItemsOf(status.StatusNACs(), "StatusNAC"), "NACName");
    status.Resync();
    return loaded;
}

// ---- The link's view ----

QString TTovraPanel::Password() const
{
    // Without the panel object the link gets an empty password. The getters below answer in the
    // same way with a default when their object is absent, so the link can ask at any time.
    return FPanel ? FPanel->Password() : QString();
}

void TTovraPanel::SetOld_Password(const QString &value)
{
    if (FPanel)
        FPanel->SetOld_Password(value);
}

TConnectionType TTovraPanel::Connection_Type() const
{
    // A serial port is the default; Com_Port_Number then gives 0 if there is no port object
    // either.
    return FPanel ? FPanel->Connection_Type() : TConnectionType::ctComPort;
}

int TTovraPanel::Com_Port_Number() const
{
    return FComPort ? int(FComPort->Com_Port_Number()) : 0;
}

std::array<int, 4> TTovraPanel::IP() const
{
    if (!FTCPIP)
        return {};
    return {FTCPIP->IP1(), FTCPIP->IP2(), FTCPIP->IP3(), FTCPIP->IP4()};
}

int TTovraPanel::TCP_IP_Port() const
{
    return FTCPIP ? FTCPIP->TCP_IP_Port() : 0;
}

QString TTovraPanel::Phone_Number() const
{
    return FModem ? FModem->Phone_Number() : QString();
}

} // namespace qorv
