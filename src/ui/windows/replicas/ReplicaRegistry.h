#pragma once
// The seven replica page controls of the client area and the lookups the main window makes in them:
// the page of a page type (TarnA-C and DuntA-C use the Brom pages), a control by name, the LCD labels
// of a model or front.
//
// The pages are many hundreds of widgets, so they are built on the first use of any accessor (or by
// Build(), or page by page while the logon window waits: BuildNextPage), not with the registry: the start of the
// program shows its logon window without them, and the main window's first paint finds them built.
// Whoever connects to replica controls hands that over to WhenBuilt(), which runs it once the pages
// exist, without forcing them.
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QObject;
class QWidget;

namespace qorv {

class TReplicaPageControl;

class TReplicaRegistry
{
public:
    // The page controls become hidden children of Client, beneath its other children.
    explicit TReplicaRegistry(QWidget *Client);
    ~TReplicaRegistry();

    // Builds the pages, then runs the waiting WhenBuilt() actions in the order they were given.
    void Build() const;
    // Builds the next page, so that the pages can be built a turn of the event loop each; the last one
    // also indexes the names and runs the waiting actions. False once every page is built.
    bool BuildNextPage() const;
    bool IsBuilt() const { return FBuilt; }
    // Runs Action once the pages are built: at once when they are. An action whose Context is gone
    // by then is dropped.
    void WhenBuilt(const QObject *Context, std::function<void()> Action) const;

    const QList<TReplicaPageControl *> &Pages() const;
    TReplicaPageControl *Page(const QString &Name) const;
    // Page types 0-2, 6-8 and 12-19 (the addressable page).
    TReplicaPageControl *PageForType(int PageType) const;
    TReplicaPageControl *Tovra() const { return Pages().last(); }
    // The control of that name on any page (the first page's, and there the one QObject::findChild
    // finds); null when none.
    QWidget *Control(const QString &Name) const;
    template <class W>
    W *Find(const QString &Name) const
    {
        return dynamic_cast<W *>(Control(Name));
    }
    // The LCD labels of a conventional page type, or of the addressable front of an edition (3 to 6;
    // others the model's line).
    QLabel *DisplayLabel(int PageType, int Edition, int Line) const;

    void HideAll();
    void ShowAll(bool Visible);

private:
    struct TPending
    {
        QPointer<const QObject> Context;
        std::function<void()> Action;
    };

    void FinishBuild() const;
    // Looks through the pages as Control answers, widget by widget.
    QWidget *Search(const QString &Name) const;
    // Each name that a single control of the built pages bears, to that control. The pages' hundreds
    // of widgets were otherwise searched again by every lookup, and the controls are looked up
    // hundreds of times as the main window comes up.
    void IndexNames() const;

    QPointer<QWidget> FClient;
    mutable bool FBuilt = false;
    mutable QHash<QString, QPointer<QWidget>> FByName;
    mutable QList<TReplicaPageControl *> FPages; // KelmA .. BromC, Tovra
    mutable std::vector<TPending> FPending;
};

// The control named Name (in any letter case) on the page control on show, searched page by page and
// depth first in control order within each; null when none matches or no page is on show. The
// training player finds the controls it points at this way.
QWidget *FindReplicaControl(const TReplicaRegistry &Replicas, const QString &Name);

} // namespace qorv
