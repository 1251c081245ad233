// The Communication page of the addressable replica: COM Port chosen, its hint shown.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>

#include "ShotRegistry.h"
#include "ui/windows/replicas/ReplicaBuilders.h"
#include "ui/windows/replicas/ReplicaPageControl.h"

namespace qorv {
namespace {

// The host is what the program grabs, so the page has to be shown and measured before the host
// takes its size.
std::unique_ptr<QWidget> CommunicationPage()
{
    auto host = std::make_unique<QWidget>();
    TReplicaPageControl *page = BuildTovraReplica(host.get());
    page->ShowSheet(QStringLiteral("tsTovraCommunication"));
    // Both lookups go by object name and are skipped when they find nothing; id 1 must exist once
    // the group is found.
    if (auto *methods = page->findChild<QButtonGroup *>(QStringLiteral("rgTovraConnectionMethodItems")))
        methods->button(1)->setChecked(true);
    if (auto *hint = page->findChild<QLabel *>(QStringLiteral("lblTovraCommRS232Enable")))
        hint->show();
    page->show();
    // The host has no layout here, so without this its size would not follow the page's.
    host->resize(page->size());
    return host;
}

const TShotRegistration ConnectionShotsRegistration({{"TovraCommunicationPage", CommunicationPage}});

} // namespace
} // namespace qorv
