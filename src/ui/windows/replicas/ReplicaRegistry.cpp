#include "ui/windows/replicas/ReplicaRegistry.h"

#include <QLabel>

#include "ui/tree/NodeViewPlan.h"
#include "ui/windows/replicas/ReplicaBuilders.h"
#include "ui/windows/replicas/ReplicaPageControl.h"

namespace qorv {

TReplicaRegistry::TReplicaRegistry(QWidget *Client)
{
    for (const TConvReplicaSpec &spec : ConvReplicaSpecs())
        FPages.append(BuildConvReplica(spec, Client));
    FPages.append(BuildTovraReplica(Client));
}

TReplicaPageControl *TReplicaRegistry::Page(const QString &Name) const
{
    for (TReplicaPageControl *page : FPages)
        if (page->objectName() == Name)
            return page;
    return nullptr;
}

TReplicaPageControl *TReplicaRegistry::PageForType(int PageType) const
{
    return Page(PageControlName(PageType));
}

QWidget *TReplicaRegistry::Control(const QString &Name) const
{
    for (TReplicaPageControl *page : FPages) {
        if (page->objectName() == Name)
            return page;
        if (auto *control = page->findChild<QWidget *>(Name))
            return control;
    }
    return nullptr;
}

QLabel *TReplicaRegistry::DisplayLabel(int PageType, int Edition, int Line) const
{
    QString model;
    if (PageType >= 12 && PageType <= 19) {
        // "tsOrvelPanel" gives "Orvel".
        model = FrontTabName(Edition, PageType).mid(2);
        model.chop(5);
    } else {
        model = PageControlName(PageType).mid(2);
    }
    return model.isEmpty() ? nullptr : Find<QLabel>(DisplayLabelName(model, Line));
}

void TReplicaRegistry::HideAll() { ShowAll(false); }

void TReplicaRegistry::ShowAll(bool Visible)
{
    for (TReplicaPageControl *page : FPages)
        page->setVisible(Visible);
}

} // namespace qorv
