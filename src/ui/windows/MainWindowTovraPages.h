#pragma once
// The main window's addressable panel pages and status LEDs: the LEDs of every front replica, the
// clicks of the pages that select tree nodes, the NAC, IP account and annunciator pictures, the
// Devices, Annunciators and Events tabs, and the export of dialer events. The rules are in
// ui/connection/LedLogic.h and ui/addressable/TovraPagesLogic.h; this class only connects the
// replica's controls to them.
#include <QObject>

#include <vector>

class QLabel;
class QListWidget;
class QMainWindow;

namespace qorv {

class IPanelWindows;
class TAppContext;
class TFormObjectInspector;
class TMainWindowProject;
class TPropBase;
class TTovraPanel;

// Fills the Events tab's list (lbTovraEvents) with the panel's events that apply to it (its loops
// and NAC zones decide), keeping the current row where it still exists, else the first; returns the
// event objects in the list's order. List may be null (only the objects are returned).
std::vector<TPropBase *> FillTovraEventsList(QListWidget *List, TTovraPanel &Panel);

class TMainWindowTovraPages : public QObject
{
    Q_OBJECT
public:
    // Connects the pages of the window's replicas; the window outlives this object.
    TMainWindowTovraPages(QMainWindow &Window, TMainWindowProject &View, TAppContext &Context,
                          TFormObjectInspector *Inspector);
    ~TMainWindowTovraPages() override;

    // The program's windows, where the export of dialer events opens; unset, the export says it is
    // not available.
    void SetWindows(IPanelWindows *Windows) { FWindows = Windows; }

    // ---- Status LEDs ----
    void ShowLedsFromStatusBits();
    void ShowConvStatusLeds();
    void ClearLeds();

    // ---- Handlers ----
    void PageClick(const QString &Control, bool Ctrl);
    void imgTovraNACsMouseDown(int Tag, bool Ctrl);
    void tsTovraAnnunciatorsShow();
    void cbAnnunciatorClick(int Tag, bool Checked);
    void tsTovraDevicesShow();
    void tsTovraEventsShow();
    void lbTovraEventsClick();
    void btnMultiSelectEventsClick();
    void mnuExportSysEventsClick();

    // ---- Pictures and validate callbacks ----
    void RefreshTovraNacPictures();
    void RefreshIPAccountPicture(int Number);
    void RefreshAnnunciatorPicture(int Number);
    // The validate callbacks of IP account and annunciator Number: the picture follows Account_ID
    // and Annunciator_Type; always true.
    bool OnIPAccountChanged(int Number, const QString &Name);
    bool OnAnnunciatorChanged(int Number, const QString &Name);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TTovraPanel *Panel() const;
    bool LookOnly() const;
    template <class W>
    W *Find(const QString &Name) const;
    void ConnectPages();
    void PageChanged(int Index);
    void TovraPanelReady(TTovraPanel &Panel);

    QMainWindow &FWindow;
    TMainWindowProject &FView;
    TAppContext &FContext;
    TFormObjectInspector *FInspector;
    IPanelWindows *FWindows = nullptr;
};

} // namespace qorv
