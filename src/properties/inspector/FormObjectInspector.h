#pragma once
// The object inspector: the rows of one property object (or of several of one class) as caption
// and value, an in-place editor over the selected value, and a help pane that follows the row.
//
// Hosts show an object with Inspect, add more with AddToSelection and commit pending input with
// CommitEditors. The editors write straight into every selected object; the objects report to
// their owners.
#include "properties/inspector/EditorRules.h"

#include <QColor>
#include <QList>
#include <QPalette>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QComboBox;
class QKeyEvent;
class QLabel;
class QSplitter;
class QTableView;
class QToolButton;

namespace qorv {

class IPrompter;
class TFormWebHelp;
class TInspectorModel;
class TLomisALed;
class TPropBase;
class TPropBaseEditor;
class TPropCIDEditor;
class TPropDatePicker;
class TPropEnumEditor;
class TPropFrameCoder;
class TPropFrameIP;
class TPropHexEditor;
class TPropIntegerEditor;
class TPropMemoEditor;
class TPropModemPhoneEditor;
class TPropNameEditor;
class TPropPhoneEditor;
class TPropSerialNumberEditor;
class TPropStringEditor;
class TPropTimePicker;

class TFormObjectInspector : public QWidget
{
    Q_OBJECT
public:
    // HelpLinks: the registry setting that shows the help address in the status bar.
    explicit TFormObjectInspector(bool HelpLinks = false, QWidget *parent = nullptr);
    ~TFormObjectInspector() override;

    void Inspect(TPropBase *Object);
    bool AddToSelection(TPropBase *Object);
    // Runs the exit action of each visible text editor in a fixed order, stopping at the first
    // that refuses its text, then the coder frame's rule when the frame is open.
    bool CommitEditors();
    // Paints Control red (and the borders of its LEDs) until the next Inspect.
    void MarkControl(QWidget *Control);
    void ShowHelpTopic(const QString &Url);
    // Shows the help page of the current row again (nothing without an object).
    void ShowCurrentRowHelp();
    void SetInspectorPanelVisible(bool Visible);
    void HideHeader();
    // Up and Down of every editor and frame select the previous and next row.
    void SetNavigation();
    // Reads every row again, keeping the current row.
    void Refresh();
    // The values changed under the inspector (a step of the panel's history put back): the rows
    // and the open editor show what the objects hold now.
    void ReadValuesAgain();
    // Where the editors say why they refuse a value: told once the edit's own event has ended.
    void SetPrompter(IPrompter &Prompter);
    // The inspector's key handling, which also takes the keys a host hands on: Up and Down walk
    // the rows, Space opens or closes the value list that has the focus. True when it used the key.
    bool KeyDown(const QKeyEvent &Event);

    // ---- What the host sets (all optional) ----
    // The panel whose ports the IP-account port check compares with.
    IInspectorPanel *Panel = nullptr;
    std::function<bool(QString &OldName, QString &NewName)> OnRename;
    std::function<void(bool &CanFocus)> OnCanFocus;
    std::function<void(TFormWebHelp *Pane, int &Flag)> OnHelpDock;
    bool AllowMixedClasses = false;
    bool HelpUndockable = true;

    // ---- State, for hosts and tests ----
    TPropBase *CurrentObject() const;
    const QList<TPropBase *> &Selection() const { return FSelection; }
    int CurrentRow() const;
    void SelectRow(int Row);
    void PreviousRow();
    void NextRow();
    // Makes the row of property Name current and gives its editor the keyboard; false when the
    // object shows no such row or the row has no editor.
    bool EditProperty(const QString &Name);
    // The value cell of Row was clicked (kind 15 toggles its check box).
    void ClickValueCell(int Row);
    QWidget *OpenEditor() const { return FOpen; }

    QTableView *Grid() const { return FGrid; }
    TInspectorModel *Model() const { return FModel; }
    QComboBox *HeaderList() const { return FHeaderList; }
    QWidget *HeaderPanel() const { return FHeader; }
    TFormWebHelp *HelpPane() const { return FHelp; }
    QLabel *StatusBar() const { return FStatus; }
    QToolButton *InvokeButton() const { return FButton; }
    TPropStringEditor *TextEditor() const { return FTextEditor; }
    TPropSerialNumberEditor *SerialEditor() const { return FSerialEditor; }
    TPropNameEditor *NameEditor() const { return FNameEditor; }
    TPropIntegerEditor *IntegerEditor() const { return FIntegerEditor; }
    TPropHexEditor *HexEditor() const { return FHexEditor; }
    TPropEnumEditor *EnumEditor() const { return FEnumEditor; }
    TPropPhoneEditor *PhoneEditor() const { return FPhoneEditor; }
    TPropModemPhoneEditor *ModemPhoneEditor() const { return FModemEditor; }
    TPropMemoEditor *MemoEditor() const { return FMemoEditor; }
    TPropCIDEditor *CIDEditor() const { return FCIDEditor; }
    TPropFrameCoder *CoderFrame() const { return FCoderFrame; }
    TPropFrameIP *IPFrame() const { return FIPFrame; }
    // Made when a date or time row is first edited (each costs dozens of time-zone look-ups).
    TPropDatePicker *DatePicker() { return &DateEditor(); }
    TPropTimePicker *TimePicker() { return &TimeEditor(); }
    bool HasDateTimeEditors() const { return FDatePicker || FTimePicker; }

    // Help area controls.
    void MinimizeHelp();
    void MaxRestoreHelp();
    void UndockHelp();
    void HelpHover(TFormWebHelp *Pane, bool &Docked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TPropDatePicker &DateEditor();
    TPropTimePicker &TimeEditor();
    // An editor made late gets what the others got when they were made.
    template <class Editor>
    Editor &LateEditor(Editor *&Slot);
    template <class Editor>
    void SetEditorNavigation(Editor &Target);
    struct TControlObj
    {
        QPointer<QWidget> Control;
        QPalette Palette;
        bool AutoFill;
        QList<std::pair<QPointer<TLomisALed>, QColor>> LedBorders;
    };

    void BuildEditors();
    void WatchKeys(QWidget *Widget);
    void HideEditors();
    void DetachEditors();
    // The single-line editors and the memo editor.
    QList<TPropBaseEditor *> TextEditors() const;
    void RestoreMarkedControls();
    void CurrentRowChanged(int Row);
    void ShowRowHelp(int Row);
    int RowOfProperty(const QString &Name) const;
    void ShowEditor(int Row);
    // ShowEditor, and no editor when the row's value cannot be shown.
    void OpenRowEditor(int Row);
    void PlaceEditor();
    void RowsReset();
    bool CanFocus();
    void Centre();
    void InvokeButtonClicked();
    // F2, Return and typing on the rows edit the current value; Home and End go to the first and
    // last row; Ctrl+Return and Alt+Down open the row's editor window. True when a key was used.
    bool RowKeys(QObject *Watched, QKeyEvent &Event);
    // Opens the current row's editor if needed and gives it the focus; false for a row without one.
    bool FocusOpenEditor();
    void AnnounceObject();
    void DockHelp();
    int HeaderHeight() const;
    static QString Title(const TPropBase &Object);

    TInspectorModel *FModel;
    QWidget *FHeader;
    QComboBox *FHeaderList;
    QSplitter *FHelpSplitter;
    QTableView *FGrid;
    QWidget *FHelpArea;
    QWidget *FHelpBar;
    QWidget *FHelpHolder;
    QLabel *FStatus;
    TFormWebHelp *FHelp;
    QToolButton *FButton;
    QToolButton *FMinimize;
    QToolButton *FMaxRestore;

    TPropStringEditor *FTextEditor;
    TPropSerialNumberEditor *FSerialEditor;
    TPropNameEditor *FNameEditor;
    TPropIntegerEditor *FIntegerEditor;
    TPropHexEditor *FHexEditor;
    TPropEnumEditor *FEnumEditor;
    TPropPhoneEditor *FPhoneEditor;
    TPropModemPhoneEditor *FModemEditor;
    TPropMemoEditor *FMemoEditor;
    TPropCIDEditor *FCIDEditor;
    TPropFrameCoder *FCoderFrame;
    TPropFrameIP *FIPFrame;
    TPropDatePicker *FDatePicker = nullptr;
    TPropTimePicker *FTimePicker = nullptr;
    QList<QWidget *> FEditors;
    bool FNavigation = false;

    QList<TPropBase *> FSelection;
    QStringList FHiddenNames;
    QList<TControlObj> FMarked;
    // The object the rows were last read for, and the property of the current row: what a reset
    // of the same object's rows keeps.
    TPropBase *FShownObject = nullptr;
    QString FCurrentName;
    int FCurrentRow = 0;
    QWidget *FOpen = nullptr;
    QString FOpenName;
    int FOpenKind = -1;
    bool FPlacing = false;
    bool FSelecting = false;
};

// Where the windows beside an inspector send the help address of what the user selects (a
// notification cell): the inspector's help pane, while the inspector lives.
std::function<void(const QString &Url)> HelpPaneOf(TFormObjectInspector &Inspector);

} // namespace qorv
