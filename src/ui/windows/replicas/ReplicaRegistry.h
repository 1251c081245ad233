#pragma once
// The seven replica page controls of the client area and the lookups the main window makes in them:
// the page of a page type (TarnA-C and DuntA-C use the Brom pages), a control by name, the LCD labels
// of a model or front.
#include <QList>
#include <QString>

class QLabel;
class QWidget;

namespace qorv {

class TReplicaPageControl;

class TReplicaRegistry
{
public:
    // Builds every page control as a hidden child of Client.
    explicit TReplicaRegistry(QWidget *Client);

    const QList<TReplicaPageControl *> &Pages() const { return FPages; }
    TReplicaPageControl *Page(const QString &Name) const;
    // Page types 0-2, 6-8 and 12-19 (the addressable page).
    TReplicaPageControl *PageForType(int PageType) const;
    TReplicaPageControl *Tovra() const { return FPages.last(); }
    // The control of that name on any page; null when none.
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
    QList<TReplicaPageControl *> FPages; // KelmA .. BromC, Tovra
};

} // namespace qorv
