#pragma once
// The filter dialogs of the panel-data reports. TFormBaseFilter is their frame: a tool window
// without border icons, centred on its parent, a client panel for the choices and a bottom panel
// with "OK" (the default button) and "Cancel". Each kind shows its choices from its rules (plain
// classes in reports/paneldata/FilterDialogRules.h) and writes every change back into them.
#include "reports/paneldata/FilterDialogRules.h"

#include <QDialog>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace qorv {

class TFormBaseFilter : public QDialog
{
    Q_OBJECT
public:
    explicit TFormBaseFilter(QWidget *Parent = nullptr);

    QPushButton *OkButton() const { return FOk; }
    QPushButton *CancelButton() const { return FCancel; }

protected:
    // The client panel's layout, where a kind puts its choices.
    QVBoxLayout *Client() const { return FClient; }
    // A group of radio buttons, one per caption, that reports the chosen index.
    QButtonGroup *AddRadioGroup(const QString &Title, const QStringList &Captions, int Chosen,
                                const std::function<void(int)> &OnChoose);

private:
    QVBoxLayout *FClient;
    QPushButton *FOk;
    QPushButton *FCancel;
};

// The history filter: the event type and "From Date" with a date picker. Created for each history
// report.
class TFormHistoryFilter : public TFormBaseFilter
{
    Q_OBJECT
public:
    explicit TFormHistoryFilter(QWidget *Parent = nullptr);

    const TDateFilterRules &Rules() const { return FRules; }
    QGroupBox *TypesGroup() const { return FTypes; }
    QButtonGroup *TypeButtons() const { return FTypeButtons; }
    QCheckBox *FromDateBox() const { return FFromDate; }
    QDateEdit *DatePicker() const { return FDate; }

protected:
    TFormHistoryFilter(QWidget *Parent, bool TypesShown);

private:
    TDateFilterRules FRules;
    QGroupBox *FTypes;
    QButtonGroup *FTypeButtons;
    QCheckBox *FFromDate;
    QDateEdit *FDate;
};

// The walk-test filter: the history filter with the event types hidden (they stay at "All Events").
class TFormWalkTestFilter : public TFormHistoryFilter
{
    Q_OBJECT
public:
    explicit TFormWalkTestFilter(QWidget *Parent = nullptr);
};

class TFormSensitivityFilter : public TFormBaseFilter
{
    Q_OBJECT
public:
    explicit TFormSensitivityFilter(QWidget *Parent = nullptr);

    const TSensitivityFilterRules &Rules() const { return FRules; }
    QButtonGroup *TypeButtons() const { return FTypeButtons; }

private:
    TSensitivityFilterRules FRules;
    QButtonGroup *FTypeButtons = nullptr;
};

class TFormDeviceStatusFilter : public TFormBaseFilter
{
    Q_OBJECT
public:
    explicit TFormDeviceStatusFilter(QWidget *Parent = nullptr);

    const TDeviceStatusFilterRules &Rules() const { return FRules; }
    QCheckBox *Box(int Index) const { return FBoxes.at(size_t(Index)); }
    QToolButton *SelectAllButton() const { return FSelectAll; }
    QToolButton *SelectNoneButton() const { return FSelectNone; }

private:
    void ShowRules();

    TDeviceStatusFilterRules FRules;
    std::array<QCheckBox *, 8> FBoxes{};
    QToolButton *FSelectAll;
    QToolButton *FSelectNone;
};

} // namespace qorv
