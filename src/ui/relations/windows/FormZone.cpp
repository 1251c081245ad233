/*
 * Turns the common relation window into the zone editor, using only its input side and placing the
 * zone's properties and event notifications below the lists. RelationSelected is the single path
 * from the model to these controls, and runs again when the zone type changes. Edits go the other
 * way through Guarded into the model, with typing in a message line gathered into one panel step.
 * The coder frame works on the zone object itself, so it is attached anew at each selection and
 * detached before the window goes.
 */
#include "ui/relations/windows/FormZone.h"

#include "foundation/Common.h"
#include "panels/TovraPanel.h"
#include "properties/inspector/CoderFrame.h"
#include "properties/EditObserver.h"
#include "properties/inspector/PropTextEditors.h"
#include "ui/relations/windows/RelationWindowSupport.h"
#include "ui/windows/FormEventNotification.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace qorv {

TFormZone::TFormZone(TTovraPanel &Panel, const IProjectUser *User, QWidget *parent)
    : TFormBaseRelation(std::make_unique<TZoneRelationModel>(Panel, User), parent),
      FZoneModel(static_cast<TZoneRelationModel &>(Model()))
{
    setObjectName(QStringLiteral("FormZone"));
    setWindowTitle(TranslateText(QStringLiteral("Zones")));
    FTitle->setText(TranslateText(QStringLiteral("Available inputs")));
    FHint->setText(TranslateText(QStringLiteral("Drag available inputs to zones, or select them and choose Add Input")));
    FRelationTitle->setText(TranslateText(QStringLiteral("Zones")));
    RelationList()->setHeaderLabels({TranslateText(QStringLiteral("Number")), TranslateText(QStringLiteral("Name"))});
    RelationList()->setColumnWidth(1, 300);
    // Only the Inputs side is used.
    FOutputsPanel->setEnabled(false);
    FDestOutputsPanel->setEnabled(false);

    // The properties strip under the lists.
    FProperties = FBottomHost;
    auto *strip = new QHBoxLayout(FProperties);
    auto *left = new QWidget(FProperties);
    auto *grid = new QGridLayout(left);
    auto *header = new QHBoxLayout;
    header->addWidget(new QLabel(TranslateText(QStringLiteral("Properties/ Event notifications for zone ")), left));
    header->addSpacing(20);
    FNumber = new QLabel(QStringLiteral("N/A"), left);
    FNumber->setObjectName(QStringLiteral("lblZoneNumber"));
    header->addWidget(FNumber);
    header->addStretch(1);
    grid->addLayout(header, 0, 0, 1, 2);
    FLine1 = new QLineEdit(left);
    FLine1->setObjectName(QStringLiteral("edtMessageLine1"));
    FLine2 = new QLineEdit(left);
    FLine2->setObjectName(QStringLiteral("edtMessageLine2"));
    // Qt applies this limit to text set by code as well as to typing, so a longer stored line
    // would be cut on display.
    for (QLineEdit *line : {FLine1, FLine2})
        line->setMaxLength(TZoneRelationModel::MessageLineLength);
    FType = new QComboBox(left);
    FType->setObjectName(QStringLiteral("cbxZoneType"));
    // The index in the box is passed to SetZoneType and is set from the ordinal of Zone_Type, so
    // the captions must follow the order of that type.
    for (const QString &caption : TZoneRelationModel::ZoneTypeCaptions())
        FType->addItem(TranslateText(caption));
    FCoder = new TPropFrameCoder(left);
    // Each label names its field for assistive tools.
    const auto labelled = [&](const QString &Caption, QWidget *Field, QWidget *Buddy, int Row) {
        auto *label = new QLabel(TranslateText(Caption), left);
        label->setBuddy(Buddy);
        grid->addWidget(label, Row, 0);
        grid->addWidget(Field, Row, 1);
    };
    labelled(QStringLiteral("Message line 1"), FLine1, FLine1, 1);
    labelled(QStringLiteral("Message line 2"), FLine2, FLine2, 2);
    labelled(QStringLiteral("Type"), FType, FType, 3);
    labelled(QStringLiteral("Coder"), FCoder, FCoder->Field(1), 4);
    // The empty row 5 takes the spare height, which keeps the four fields together at the top.
    grid->setRowStretch(5, 1);
    strip->addWidget(left);
    auto *host = new QWidget(FProperties);
    strip->addWidget(host, 1);
    FNotifications = new TFormEventNotification(User, this);
    FNotifications->EmbedInto(host);
    RouteHelp(*FNotifications);
    FProperties->show();
    FVertical->setSizes({480, 200});

    // A message line is written as it is typed, and is one step once the line is left or entered.
    for (const int number : {1, 2}) {
        QLineEdit *line = number == 1 ? FLine1 : FLine2;
        const QString caption = TranslateText(number == 1 ? QStringLiteral("Message Line 1") : QStringLiteral("Message Line 2"));
        // textEdited fires for the user's typing but not for setText, so showing a zone neither
        // writes to the model nor opens a step. The step is begun before the write and named after
        // it.
        connect(line, &QLineEdit::textEdited, this, [this, number, caption](const QString &text) {
            TypingPanelStep();
            Guarded([&] { FZoneModel.SetMessageLine(number, text); });
            NamePanelStep(caption);
        });
        connect(line, &QLineEdit::editingFinished, this, [] { EndTypedPanelStep(); });
    }
    // The redraw stands inside the guarded work, so it is skipped if SetZoneType throws.
    connect(FType, &QComboBox::activated, this, [this](int index) {
        Guarded([&] {
            FZoneModel.SetZoneType(index);
            // Shown again so that the grid shows the preset.
            RelationSelected();
        });
    });
    SetKeeping(TLastRelation::Zone, 1, 2);
}

TFormZone::~TFormZone()
{
    // Child widgets are deleted by the QWidget destructor, after the model owned by the base has
    // gone. Detaching here means the frame no longer has a zone to work on by then.
    FCoder->Attach(nullptr);
}

// The starting zone is chosen last, from the remembered number and the present count of zones,
// which may have changed since the number was saved.
void TFormZone::PrepareEditor()
{
    TFormBaseRelation::PrepareEditor();
    SelectRelation(InitialRelation(ReadLastRelation(TLastRelation::Zone), FZoneModel.GetRelationCount()));
}

void TFormZone::SetReadOnly(bool ReadOnly)
{
    TFormBaseRelation::SetReadOnly(ReadOnly);
    for (QWidget *control : std::initializer_list<QWidget *>{FLine1, FLine2, FType, FCoder})
        control->setEnabled(!ReadOnly);
    FNotifications->setEnabled(!ReadOnly);
}

void TFormZone::RelationSelected()
{
    TPropTovraZone *zone = FZoneModel.CurrentZone();
    FNumber->setText(FZoneModel.ZoneNumberText());
    // Clearing the grid and attaching the coder, with null if need be, come before the early
    // return, so that neither stays with the previous zone when none is current.
    FNotifications->ClearEventNotifications();
    FNotifications->setVisible(zone != nullptr);
    FCoder->Attach(zone);
    if (!zone)
        return;
    FNotifications->LoadEventNotifications(NotificationRowsOf(*zone));
    // Trailing spaces are dropped for editing. A line padded to the full length would otherwise
    // fill the field and leave no room to type at its end.
    FLine1->setText(StripTrailing(QStringLiteral(" "), zone->Message_Line_1()));
    FLine2->setText(StripTrailing(QStringLiteral(" "), zone->Message_Line_2()));
    // Setting the index does not emit activated, so the type's handler, which calls this method,
    // is not started again.
    FType->setCurrentIndex(Ord(zone->Zone_Type()));
}

void ShowZoneEditor(TTovraPanel &Panel, const IProjectUser *User, QWidget *Parent,
                    const std::function<void(const QString &Address)> &OnHelp)
{
    ShowRelationEditor<TFormZone>(Panel, User, Parent, OnHelp);
}

} // namespace qorv

#include "moc_FormZone.cpp"
