/*
 * Turns the common relation window into the correlation editor by adding a strip of property
 * controls and a grid of event notifications. A user's change goes from the control's signal
 * through Guarded into the model. ShowProperties carries values the other way, from the model into
 * the controls with their signals blocked, so the model stays the one source of what is shown.
 * Choosing another correlation reloads both the grid and the strip, while a change of members
 * refreshes the strip alone.
 */
#include "ui/relations/windows/FormCorrelation.h"

#include "foundation/Common.h"
#include "panels/TovraPanel.h"
#include "ui/relations/windows/RelationWindowSupport.h"
#include "ui/windows/FormEventNotification.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qorv {

// The base class owns the model created here, and FCorrelationModel is a typed reference to that
// same object. The cast holds because the base is initialised first, with exactly this model type.
TFormCorrelation::TFormCorrelation(TTovraPanel &Panel, const IProjectUser *User, QWidget *parent)
    : TFormBaseRelation(std::make_unique<TCorrelationRelationModel>(Panel, User), parent),
      FCorrelationModel(static_cast<TCorrelationRelationModel &>(Model()))
{
    setObjectName(QStringLiteral("FormCorrelation"));
    setWindowTitle(TranslateText(QStringLiteral("Correlations")));
    FTitle->setText(TranslateText(QStringLiteral("Available inputs and outputs")));
    FHint->setText(TranslateText(QStringLiteral(
        "Drag available inputs and outputs to correlations, or select them and choose Add Input or Add Output")));
    FRelationTitle->setText(TranslateText(QStringLiteral("Correlations")));
    RelationList()->setHeaderLabels({TranslateText(QStringLiteral("Number")), TranslateText(QStringLiteral("Description"))});

    auto *properties = new QHBoxLayout(FPropertyHost);
    properties->setContentsMargins(6, 0, 0, 0);
    auto *activationLabel = new QLabel(TranslateText(QStringLiteral("Activation Count")), FPropertyHost);
    properties->addWidget(activationLabel);
    FActivation = new QSpinBox(FPropertyHost);
    activationLabel->setBuddy(FActivation);
    FActivation->setObjectName(QStringLiteral("edtActivationCount"));
    // Only 1 can be entered until ShowProperties takes the upper limit from the model.
    FActivation->setRange(1, 1);
    properties->addWidget(FActivation);
    auto *delayLabel = new QLabel(TranslateText(QStringLiteral("Delay")), FPropertyHost);
    properties->addWidget(delayLabel);
    FDelay = new QSpinBox(FPropertyHost);
    delayLabel->setBuddy(FDelay);
    FDelay->setObjectName(QStringLiteral("edtDelay"));
    FDelay->setRange(0, TCorrelationRelationModel::MaxDelay);
    properties->addWidget(FDelay);
    FInSuite = new QCheckBox(TranslateText(QStringLiteral("In Suite Signal Silence")), FPropertyHost);
    FInSuite->setObjectName(QStringLiteral("chkISSignalSilence"));
    properties->addWidget(FInSuite);
    FResetGroup = new QGroupBox(TranslateText(QStringLiteral("Reset Option")), FPropertyHost);
    FResetGroup->setObjectName(QStringLiteral("grpResetOption"));
    auto *resetLayout = new QHBoxLayout(FResetGroup);
    FActivate = new QRadioButton(TranslateText(QStringLiteral("Activate")), FResetGroup);
    FRestore = new QRadioButton(TranslateText(QStringLiteral("Restore")), FResetGroup);
    resetLayout->addWidget(FActivate);
    resetLayout->addWidget(FRestore);
    FResetGroup->hide();
    properties->addWidget(FResetGroup);
    properties->addStretch(1);

    auto *bottom = new QVBoxLayout(FBottomHost);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(new QLabel(TranslateText(QStringLiteral("Event notifications ")), FBottomHost));
    auto *host = new QWidget(FBottomHost);
    bottom->addWidget(host, 1);
    FNotifications = new TFormEventNotification(User, this);
    FNotifications->EmbedInto(host);
    RouteHelp(*FNotifications);
    FBottomHost->show();
    FVertical->setSizes({500, 180});

    // valueChanged also fires when code sets the value, which is why ShowProperties blocks it.
    // Reading the properties back afterwards makes the box show the count the model holds, even if
    // that differs from the number entered.
    connect(FActivation, &QSpinBox::valueChanged, this, [this](int value) {
        Guarded([&] { FCorrelationModel.SetActivationCount(value); });
        ShowProperties();
    });
    connect(FDelay, &QSpinBox::valueChanged, this, [this](int value) {
        Guarded([&] { FCorrelationModel.SetDelay(value); });
    });
    // clicked comes from a click and not from setChecked, unlike the spin boxes' valueChanged.
    connect(FInSuite, &QCheckBox::clicked, this, [this](bool checked) {
        Guarded([&] { FCorrelationModel.SetInSuite(checked); });
        ShowProperties();
    });
    // The button is captured by value, so each connection still knows its own button after the
    // loop has ended.
    for (QRadioButton *choice : {FActivate, FRestore}) {
        connect(choice, &QRadioButton::clicked, this, [this, choice] {
            Guarded([&] {
                FCorrelationModel.SetResetOption(choice == FActivate ? TResetOption::Activate : TResetOption::Restore);
            });
            ShowProperties();
        });
    }
    // The key given here has to be the one PrepareEditor reads, or the window would reopen on
    // another editor's last relation.
    SetKeeping(TLastRelation::Correlation, 2, 1);
}

// Gives null for an option other than Activate and Restore, so the result needs a check before
// use.
QRadioButton *TFormCorrelation::ResetChoice(TResetOption Option) const
{
    return Option == TResetOption::Activate ? FActivate : Option == TResetOption::Restore ? FRestore : nullptr;
}

void TFormCorrelation::PrepareEditor()
{
    TFormBaseRelation::PrepareEditor();
    SelectRelation(InitialRelation(ReadLastRelation(TLastRelation::Correlation), FCorrelationModel.GetRelationCount()));
}

// The spin boxes become read-only instead of disabled, so their numbers can still be selected and
// copied. The in-suite box needs both the right to edit and a model that offers the setting.
void TFormCorrelation::SetReadOnly(bool ReadOnly)
{
    TFormBaseRelation::SetReadOnly(ReadOnly);
    FReadOnly = ReadOnly;
    FNotifications->setEnabled(!ReadOnly);
    FActivation->setReadOnly(ReadOnly);
    FDelay->setReadOnly(ReadOnly);
    FInSuite->setEnabled(!ReadOnly && FCorrelationModel.InSuiteAvailable());
    FResetGroup->setEnabled(!ReadOnly);
}

void TFormCorrelation::ShowProperties()
{
    // Without the blockers, setting a spin box here would run its handler, which writes to the
    // model and, for the activation count, calls this method again.
    const QSignalBlocker a(FActivation), d(FDelay), s(FInSuite), r1(FActivate), r2(FRestore);
    // The range must come before the value, because a spin box clamps to its range. With the old
    // range 1 to 1, a new maximum of 5 and a count of 3, the reverse order would show 1. A maximum
    // below 1 leaves 1 as the only value.
    FActivation->setRange(1, FCorrelationModel.ActivationMax());
    FActivation->setValue(FCorrelationModel.ActivationCount());
    FDelay->setValue(FCorrelationModel.Delay());
    FInSuite->setChecked(FCorrelationModel.InSuite());
    // Radio buttons of one parent are exclusive: clearing both needs the exclusivity off.
    FActivate->setAutoExclusive(false);
    FRestore->setAutoExclusive(false);
    FActivate->setChecked(FCorrelationModel.ResetOption() == TResetOption::Activate);
    FRestore->setChecked(FCorrelationModel.ResetOption() == TResetOption::Restore);
    // With exclusivity back on, a click on one button clears the other again.
    FActivate->setAutoExclusive(true);
    FRestore->setAutoExclusive(true);
    FResetGroup->setVisible(FCorrelationModel.ResetGroupVisible() && !RelationList()->isVisible());
}

void TFormCorrelation::RelationSelected()
{
    // Clearing comes before the check for a correlation, so the rows of the previous one do not
    // stay when none is current.
    FNotifications->ClearEventNotifications();
    if (TPropTovraCorrelation *correlation = FCorrelationModel.CurrentCorrelation()) {
        FNotifications->show();
        FNotifications->LoadEventNotifications(NotificationRowsOf(*correlation));
    }
    ShowProperties();
}

void TFormCorrelation::MembersChanged()
{
    // The activation maximum and the visibility of the Reset group are asked of the model again
    // after each change of members.
    ShowProperties();
}

// The base call has to come first: ShowProperties looks at whether the relation list is visible to
// decide on the Reset group. That is also why the group is not in the loop with the other
// controls.
void TFormCorrelation::ShowRelationList(bool Show)
{
    TFormBaseRelation::ShowRelationList(Show);
    for (QWidget *control : std::initializer_list<QWidget *>{FActivation, FDelay, FInSuite})
        control->setVisible(!Show);
    ShowProperties();
}

void ShowCorrelationEditor(TTovraPanel &Panel, const IProjectUser *User, QWidget *Parent,
                           const std::function<void(const QString &Address)> &OnHelp)
{
    ShowRelationEditor<TFormCorrelation>(Panel, User, Parent, OnHelp);
}

} // namespace qorv

#include "moc_FormCorrelation.cpp"
