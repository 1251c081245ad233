/*
 * Builds the modal filter dialogs on a shared frame that supplies the client layout and the two
 * buttons. Each derived constructor fills the client layout and starts its widgets from its own
 * FRules object. From then on the widgets' signals write each change straight back into FRules, so
 * the rules are current at any moment and the buttons only set the dialog's result.
 */
#include "reports/windows/FormBaseFilter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qorv {

// FClient is created without a parent, and gets its owner when it is set on the client panel
// below. Derived constructors can use Client() because this constructor has finished by then.
TFormBaseFilter::TFormBaseFilter(QWidget *Parent)
    : QDialog(Parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), FClient(new QVBoxLayout),
      FOk(new QPushButton(TFilterDialogTexts::Ok(), this)), FCancel(new QPushButton(TFilterDialogTexts::Cancel(), this))
{
    setObjectName(QStringLiteral("FormBaseFilter"));
    setWindowTitle(TFilterDialogTexts::HistoryCaption());
    setModal(true);
    FOk->setObjectName(QStringLiteral("btnOK"));
    FOk->setDefault(true);
    FCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(FOk, &QPushButton::clicked, this, &QDialog::accept);
    // Cancel does not restore the rules, which already hold the user's changes, so a caller has to
    // check the dialog's result before using them.
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("pnlClient"));
    client->setLayout(FClient);
    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("pnlBottom"));
    auto *buttons = new QHBoxLayout(bottom);
    buttons->addStretch();
    buttons->addWidget(FOk);
    buttons->addWidget(FCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(client, 1);
    layout->addWidget(bottom);
}

// Button ids are the caption indexes, so with three captions OnChoose receives 0, 1 or 2. A Chosen
// outside the list leaves every button unchecked. The returned button group is a child of the
// group box, and TFormHistoryFilter relies on that to find the box.
QButtonGroup *TFormBaseFilter::AddRadioGroup(const QString &Title, const QStringList &Captions, int Chosen,
                                             const std::function<void(int)> &OnChoose)
{
    auto *group = new QGroupBox(Title, this);
    group->setObjectName(QStringLiteral("rgFilterTypes"));
    auto *column = new QVBoxLayout(group);
    auto *buttons = new QButtonGroup(group);
    for (int i = 0; i < Captions.size(); ++i) {
        auto *radio = new QRadioButton(Captions[i], group);
        radio->setChecked(i == Chosen);
        buttons->addButton(radio, i);
        column->addWidget(radio);
    }
    // idClicked answers clicks and not setChecked, so showing the initial choice does not call
    // OnChoose.
    connect(buttons, &QButtonGroup::idClicked, this, OnChoose);
    FClient->addWidget(group);
    return buttons;
}

// ---- History and walk test ----

TFormHistoryFilter::TFormHistoryFilter(QWidget *Parent) : TFormHistoryFilter(Parent, true) {}

// FRules must stay declared before FDate in the class: members are initialised in declaration
// order, and the date editor takes its first value from FRules.Date().
TFormHistoryFilter::TFormHistoryFilter(QWidget *Parent, bool TypesShown)
    : TFormBaseFilter(Parent), FRules(TypesShown), FFromDate(new QCheckBox(TDateFilterRules::FromDateCaption(), this)),
      FDate(new QDateEdit(FRules.Date(), this))
{
    setObjectName(QStringLiteral("FormHistoryFilter"));
    FTypeButtons = AddRadioGroup(TDateFilterRules::TypesTitle(), TDateFilterRules::TypeCaptions(), FRules.FilterType(),
                                 [this](int Type) { FRules.SetFilterType(Type); });
    // The button group's parent is the group box made in AddRadioGroup; with another parent the
    // cast would give null and the next line would fail.
    FTypes = qobject_cast<QGroupBox *>(FTypeButtons->parent());
    // The types are built even when hidden, so TypesGroup() and TypeButtons() return real widgets
    // for the walk test too.
    FTypes->setVisible(TypesShown);
    FFromDate->setObjectName(QStringLiteral("cbFromDate"));
    FFromDate->setChecked(FRules.FromDate());
    FDate->setObjectName(QStringLiteral("dtpFromDate"));
    FDate->setCalendarPopup(true);
    // The date the check box beside it turns on: named by that box.
    FDate->setAccessibleName(TDateFilterRules::FromDateCaption());
    // Connected after the initial values are set, so filling the widgets does not write into the
    // rules.
    connect(FFromDate, &QCheckBox::toggled, this, [this](bool Checked) { FRules.SetFromDate(Checked); });
    connect(FDate, &QDateEdit::dateChanged, this, [this](const QDate &Date) { FRules.SetDate(Date); });
    auto *row = new QHBoxLayout;
    row->addWidget(FFromDate);
    row->addWidget(FDate, 1);
    Client()->addLayout(row);
}

TFormWalkTestFilter::TFormWalkTestFilter(QWidget *Parent) : TFormHistoryFilter(Parent, false)
{
    // Runs after the history constructor and replaces the object name and title set there.
    setObjectName(QStringLiteral("FormWalkTestFilter"));
    setWindowTitle(TFilterDialogTexts::WalkTestCaption());
}

// ---- Sensitivity ----

TFormSensitivityFilter::TFormSensitivityFilter(QWidget *Parent) : TFormBaseFilter(Parent)
{
    setObjectName(QStringLiteral("FormSensitivityFilter"));
    setWindowTitle(TFilterDialogTexts::SensitivityCaption());
    FTypeButtons = AddRadioGroup(TSensitivityFilterRules::TypesTitle(), TSensitivityFilterRules::TypeCaptions(),
                                 FRules.Choice(), [this](int Choice) { FRules.SetChoice(Choice); });
}

// ---- Device status ----

TFormDeviceStatusFilter::TFormDeviceStatusFilter(QWidget *Parent)
    : TFormBaseFilter(Parent), FSelectAll(new QToolButton(this)), FSelectNone(new QToolButton(this))
{
    setObjectName(QStringLiteral("FormDeviceStatusFilter"));
    setWindowTitle(TFilterDialogTexts::DeviceStatusCaption());
    auto *group = new QGroupBox(TDeviceStatusFilterRules::TypesTitle(), this);
    group->setObjectName(QStringLiteral("gbStatusFilterTypes"));
    auto *column = new QVBoxLayout(group);
    const QStringList captions = TDeviceStatusFilterRules::BoxCaptions();
    // BoxCaptions must give at least as many captions as FBoxes has elements, and in the order of
    // the rules' indexes, because i addresses both.
    for (size_t i = 0; i < FBoxes.size(); ++i) {
        FBoxes[i] = new QCheckBox(captions.at(qsizetype(i)), group);
        // i is captured by value, so each box keeps its own index after the loop ends.
        connect(FBoxes[i], &QCheckBox::toggled, this, [this, i](bool Checked) { FRules.SetChecked(int(i), Checked); });
        column->addWidget(FBoxes[i]);
    }
    for (auto [button, caption, name] : {std::tuple{FSelectAll, TDeviceStatusFilterRules::SelectAllCaption(), "btnSelectAll"},
                                         std::tuple{FSelectNone, TDeviceStatusFilterRules::SelectNoneCaption(), "btnSelectNone"}}) {
        button->setObjectName(QLatin1String(name));
        button->setText(caption);
        button->setToolTip(caption);
    }
    connect(FSelectAll, &QToolButton::clicked, this, [this] {
        // The rules change first and the boxes follow; ShowRules would otherwise show the old
        // choice.
        FRules.SelectAll();
        ShowRules();
    });
    connect(FSelectNone, &QToolButton::clicked, this, [this] {
        FRules.SelectNone();
        ShowRules();
    });
    auto *selectors = new QHBoxLayout;
    selectors->addStretch();
    selectors->addWidget(FSelectAll);
    selectors->addWidget(FSelectNone);
    column->addLayout(selectors);
    Client()->addWidget(group);
    ShowRules();
}

// Copies the rules into the boxes. setChecked emits toggled only on a real change, and the handler
// then stores the value just read for the same index, so the signals do not loop.
void TFormDeviceStatusFilter::ShowRules()
{
    for (size_t i = 0; i < FBoxes.size(); ++i)
        FBoxes[i]->setChecked(FRules.Checked(int(i)));
}

} // namespace qorv

#include "moc_FormBaseFilter.cpp"
