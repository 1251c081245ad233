#include "ui/windows/replicas/ReplicaRegistry.h"

#include <QLabel>
#include <QSet>

#include "ui/tree/NodeViewPlan.h"
#include "ui/windows/replicas/ReplicaBuilders.h"
#include "ui/windows/replicas/ReplicaPageControl.h"

namespace qorv {

TReplicaRegistry::TReplicaRegistry(QWidget *Client) : FClient(Client) {}

TReplicaRegistry::~TReplicaRegistry() = default;

void TReplicaRegistry::Build() const
{
    while (BuildNextPage()) {
    }
}

bool TReplicaRegistry::BuildNextPage() const
{
    if (FBuilt)
        return false;
    const auto &specs = ConvReplicaSpecs();
    const qsizetype convCount = std::size(specs);
    if (FPages.size() < convCount)
        FPages.append(BuildConvReplica(specs[FPages.size()], FClient));
    else
        FPages.append(BuildTovraReplica(FClient));
    if (FPages.size() <= convCount)
        return true;
    FinishBuild();
    return false;
}

void TReplicaRegistry::FinishBuild() const
{
    // Marked first: the actions below look controls up.
    FBuilt = true;
    // Beneath what the client already holds (the inspector, the modem picture), as if built first.
    for (auto page = FPages.rbegin(); page != FPages.rend(); ++page)
        (*page)->lower();
    IndexNames();
    std::vector<TPending> pending;
    pending.swap(FPending);
    for (TPending &item : pending)
        if (item.Context)
            item.Action();
}

void TReplicaRegistry::WhenBuilt(const QObject *Context, std::function<void()> Action) const
{
    if (FBuilt)
        Action();
    else
        FPending.push_back({Context, std::move(Action)});
}

const QList<TReplicaPageControl *> &TReplicaRegistry::Pages() const
{
    Build();
    return FPages;
}

TReplicaPageControl *TReplicaRegistry::Page(const QString &Name) const
{
    for (TReplicaPageControl *page : Pages())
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
    Build();
    // A name that more than one control bore when the index was made is looked for as before, and so
    // is one the index does not hold (given since), or whose control has gone or was renamed since.
    // A control given later the name of an indexed one is not seen: the pages' controls are made
    // once, with the pages.
    const QPointer<QWidget> indexed = FByName.value(Name);
    if (indexed && indexed->objectName() == Name)
        return indexed;
    return Search(Name);
}

QWidget *TReplicaRegistry::Search(const QString &Name) const
{
    for (TReplicaPageControl *page : Pages()) {
        if (page->objectName() == Name)
            return page;
        if (auto *control = page->findChild<QWidget *>(Name))
            return control;
    }
    return nullptr;
}

void TReplicaRegistry::IndexNames() const
{
    QHash<QString, QWidget *> first;
    QSet<QString> shared;
    const auto note = [&](QWidget *Widget) {
        const QString name = Widget->objectName();
        if (!name.isEmpty() && first.contains(name))
            shared.insert(name);
        else if (!name.isEmpty())
            first.insert(name, Widget);
    };
    for (TReplicaPageControl *page : FPages) {
        note(page);
        for (QWidget *widget : page->findChildren<QWidget *>())
            note(widget);
    }
    // Only a name one control bears answers alike whichever way the pages are searched.
    FByName.clear();
    for (auto entry = first.cbegin(); entry != first.cend(); ++entry)
        if (!shared.contains(entry.key()))
            FByName.insert(entry.key(), entry.value());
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
    // Pages not built yet are hidden already.
    if (!Visible && !FBuilt)
        return;
    for (TReplicaPageControl *page : Pages())
        page->setVisible(Visible);
}

namespace {

// Depth first in control order; names compare without letter case.
QWidget *FindNamedChild(QWidget *Parent, const QString &Name)
{
    for (QObject *child : Parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget)
            continue;
        if (widget->objectName().compare(Name, Qt::CaseInsensitive) == 0)
            return widget;
        if (QWidget *found = FindNamedChild(widget, Name))
            return found;
    }
    return nullptr;
}

} // namespace

QWidget *FindReplicaControl(const TReplicaRegistry &Replicas, const QString &Name)
{
    for (TReplicaPageControl *page : Replicas.Pages()) {
        if (!page->isVisible())
            continue;
        for (int i = 0; i < page->count(); ++i)
            if (QWidget *found = FindNamedChild(page->widget(i), Name))
                return found;
        return nullptr;
    }
    return nullptr;
}

} // namespace qorv
