#pragma once
// A page control of a panel front replica: tabs drawn by the replica (the active tab filled red with
// its caption in yellow, the others in the button face colour), each tab sheet carrying the tree node
// code of its view as its "Tag" property.
#include <QTabBar>
#include <QTabWidget>

namespace qorv {

class TReplicaTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit TReplicaTabBar(QWidget *parent = nullptr);

signals:
    // Whenever a tab is drawn (a replica drag ends there).
    void TabDrawn();

protected:
    void paintEvent(QPaintEvent *event) override;
    // As wide as the caption drawn, without the style's frame around it: all the tabs of a front
    // stay on show in the width a small screen leaves beside the inspector.
    QSize tabSizeHint(int index) const override;
};

class TReplicaPageControl : public QTabWidget
{
    Q_OBJECT
public:
    explicit TReplicaPageControl(const QString &Name, QWidget *parent = nullptr);

    // Adds a tab sheet named Name with that caption and node-code tag (-1: none); the sheet is
    // returned so that the builder fills it.
    QWidget *AddSheet(const QString &Name, const QString &Caption, int Tag = -1);
    // The sheet of that name; null when none.
    QWidget *Sheet(const QString &Name) const;
    // Shows or hides a sheet's tab; brings a sheet to the front.
    void SetSheetVisible(const QString &Name, bool Visible);
    bool ShowSheet(const QString &Name);
    TReplicaTabBar *ReplicaTabBar() const { return FTabBar; }

private:
    TReplicaTabBar *FTabBar;
};

// The node code a tab sheet carries; -1 when none.
int SheetTag(const QWidget *Sheet);

} // namespace qorv
