// The conventional replicas with their Dialer tab in front and the System events list filled as a
// panel fills it: the first family's events with blanks, the second family's fixed items.
#include <QListWidget>

#include <memory>

#include "ShotRegistry.h"
#include "panels/ConvTables.h"
#include "ui/conventional/ConvReplicaNav.h"
#include "ui/windows/replicas/ReplicaBuilders.h"
#include "ui/windows/replicas/ReplicaPageControl.h"

namespace qorv {
namespace {

std::unique_ptr<QWidget> DialerTab(int Model)
{
    auto host = std::make_unique<QWidget>();
    TReplicaPageControl *page = BuildConvReplica(ConvReplicaSpecs()[Model], host.get());
    page->ShowSheet(QStringLiteral("ts%1Dialer").arg(ConvModelName(Model)));
    if (auto *dialer = page->findChild<TReplicaPageControl *>(page->objectName() + QStringLiteral("Dialer")))
        dialer->ShowSheet(QStringLiteral("ts%1DialerSystem").arg(ConvModelName(Model)));
    if (auto *list = page->findChild<QListWidget *>(ConvEventListName(Model, TViewObject::SystemEvents))) {
        QStringList items;
        if (IsKelmModel(Model))
            for (const char *event : ConvTables::KelmSystemEvents)
                items << QString::fromLatin1(event).replace(u'_', u' ');
        else
            items = BromEventListItems(TViewObject::SystemEvents);
        list->addItems(items);
        list->setCurrentRow(0);
    }
    page->show();
    host->resize(page->size());
    return host;
}

const TShotRegistration ConvPagesShotsRegistration({
    {"ConvDialer_KelmA", [] { return DialerTab(0); }},
    {"ConvDialer_KelmB", [] { return DialerTab(1); }},
    {"ConvDialer_KelmC", [] { return DialerTab(2); }},
    {"ConvDialer_BromA", [] { return DialerTab(3); }},
    {"ConvDialer_BromB", [] { return DialerTab(4); }},
    {"ConvDialer_BromC", [] { return DialerTab(5); }},
});

} // namespace
} // namespace qorv
