// The addressable panel's dialers: the telephone dialer and its two accounts, the eight IP dialers and
// their IP accounts, each bound to its place in the panel document.
#include "panels/TovraPanel.h"

#include "panels/PanelBlocks.h"
#include "panels/TovraTables.h"

namespace qorv {

// ---- Creators ----

void TTovraPanel::CreateAccounts()
{
    // The accounts are made anew on each call, so a pointer to one from an earlier call is no
    // longer valid afterwards.
    FAccounts.clear();
    for (int n = 1; n <= 2; ++n) {
        auto account = std::make_unique<TPropTovraAccount>();
        // The index handed over is 1-based: the handlers below take one off it to reach the
        // document's 0-based item.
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
    // Both handlers are bound to the one object and take no index, since the document has a single
    // Dialer element.
    BindPair(*FTelcoDialer, &TTovraPanel::DialerChanged, &TTovraPanel::DialerGetValue);
}

void TTovraPanel::CreateIPDialers()
{
    FIPDialers.clear();
    for (int n = 1; n <= 8; ++n) {
        auto dialer = std::make_unique<TPropTovraIPDialer>();
        dialer->SetName(QStringLiteral("IP_Dialer_%1").arg(n));
        dialer->SetIndex(n);
        // The handler receives the position as i from the dialer itself and captures only the
        // panel, so SetIndex above must have given the dialer its number. The panel owns the
        // dialer, which keeps the captured pointer valid as long as the dialer is in the list.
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
    // The write is an argument of Synced, so it is finished before the document is resynchronised.
    return Synced(WriteMapped(Root().Dialer(), TovraTables::Dialer, Name, Text));
}

void TTovraPanel::DialerGetValue(TPropBase *, const QString &Name, QString &Text)
{
    ReadMapped(Root().Dialer(), TovraTables::Dialer, Name, Text);
}

bool TTovraPanel::AccountChanged(int Index, const QString &Name, const QString &Text)
{
    // Account 1 is item 0 of the dialer's Accounts and account 2 is item 1.
    return Synced(WriteMapped(Root().Dialer().Accounts().item(Index - 1), TovraTables::Account, Name, Text));
}

void TTovraPanel::AccountGetValue(int Index, const QString &Name, QString &Text)
{
    ReadMapped(Root().Dialer().Accounts().item(Index - 1), TovraTables::Account, Name, Text);
}

bool TTovraPanel::IPDialerChanged(int Index, TPropBase *, const QString &Name, const QString &Text)
{
    // The answer of the write is not passed on: the handler returns true for every name.
    WriteMapped(Root().IPSettings().item(Index - 1).IPDialer(), TovraTables::IPDialer, Name, Text);
    return Synced(true);
}

void TTovraPanel::IPDialerGetValue(int Index, TPropBase *, const QString &Name, QString &Text)
{
    // IP dialer n and IP account n are two children of the same IPSettings item, so position 3 of
    // either list leads to item 2.
    ReadMapped(Root().IPSettings().item(Index - 1).IPDialer(), TovraTables::IPDialer, Name, Text);
}

bool TTovraPanel::IPAccountChanged(int Index, TPropBase *, const QString &Name, const QString &Text)
{
    const XmlElement account = Root().IPSettings().item(Index - 1).IPAccount();
    // The octet table is tried only when the plain table did not take the name, so a name found in
    // both would be written through the plain one alone.
    return Synced(WriteMapped(account, TovraTables::IPAccount, Name, Text)
                  || WriteOctet(account, TovraTables::IPAccountOctets, Name, Text));
}

void TTovraPanel::IPAccountGetValue(int Index, TPropBase *, const QString &Name, QString &Text)
{
    const XmlElement account = Root().IPSettings().item(Index - 1).IPAccount();
    // Unlike the write, both reads run for every name, one table after the other on the same Text;
    // a name held in both tables would end with the octet's value.
    ReadMapped(account, TovraTables::IPAccount, Name, Text);
    ReadOctet(account, TovraTables::IPAccountOctets, Name, Text);
}

} // namespace qorv
