/*
 * Edits the daylight-saving settings of several objects in one modal dialog: the fields show the
 * first object's values, and OK writes them to every object. Edit runs the dialog, its first show
 * fills the fields through Activate, and OK closes it only when ApplyToObjects succeeds. FShown
 * holds the properties whose value could be displayed and FEdited those the user touched; a
 * property in neither is not written. FChecking is set while the code itself fills fields or shows
 * a message, so that the change handlers stay quiet.
 */
#include "properties/inspector/FormDaylightSaving.h"

#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "foundation/PanelWindowHold.h"
#include "properties/EditObserver.h"
#include "properties/PropBase.h"
#include "properties/inspector/ConvDaylightSaving.h"
#include "properties/inspector/EditorRules.h"
#include "properties/inspector/Notice.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <exception>
#include <functional>
#include <utility>

namespace qorv {

namespace {

// Serves as property name and as key in FShown and FEdited.
const QString Adjustment = QStringLiteral("DST_ADJUSTMENT");

QComboBox *List(QWidget *parent, const QString &name, const QStringList &items, int selected)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(items);
    list->setCurrentIndex(selected);
    return list;
}

QLineEdit *NumberField(QWidget *parent, const QString &name, int maxLength, const QString &text)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

// Unlike IntegerOrZero, this tells a text that is no number from a real 0.
bool IsNumber(const QString &text, int *value)
{
    bool ok = false;
    *value = text.toInt(&ok);
    return ok;
}

} // namespace

// FFirst is null for an empty list; the methods that use the first object's values test for that
// or are reached only after such a test.
TFormDaylightSaving::TFormDaylightSaving(const QList<TPropBase *> &Objects, QWidget *parent)
    : QDialog(parent), FObjects(Objects), FFirst(Objects.value(0))
{
    setWindowTitle(Tx("Daylight Saving Time Settings"));
    // The position in each list is used as the ordinal of the value, so the order of these texts
    // matters wherever FillList finds no enum to replace them.
    const QStringList months = {Tx("January"), Tx("February"), Tx("March"), Tx("April"),
                                Tx("May"), Tx("June"), Tx("July"), Tx("August"),
                                Tx("September"), Tx("October"), Tx("November"), Tx("December")};
    const QStringList weeks = {Tx("First"), Tx("Second"), Tx("Third"), Tx("Fourth"), Tx("Last")};
    const QStringList days = {Tx("Sunday"), Tx("Monday"), Tx("Tuesday"), Tx("Wednesday"),
                              Tx("Thursday"), Tx("Friday"), Tx("Saturday")};
    edDSTAdjustment = NumberField(this, QStringLiteral("edDSTAdjustment"), 3, QStringLiteral("60"));
    // Indexes count from 0: 3 is April and 9 is October.
    cbDSTStartMonth = List(this, QStringLiteral("cbDSTStartMonth"), months, 3);
    cbDSTEndMonth = List(this, QStringLiteral("cbDSTEndMonth"), months, 9);
    cbDSTStartWeek = List(this, QStringLiteral("cbDSTStartWeek"), weeks, 0);
    cbDSTEndWeek = List(this, QStringLiteral("cbDSTEndWeek"), weeks, 4);
    cbDSTStartDay = List(this, QStringLiteral("cbDSTStartDay"), days, 0);
    cbDSTEndDay = List(this, QStringLiteral("cbDSTEndDay"), days, 0);
    edDSTStartHour = NumberField(this, QStringLiteral("edDSTStartHour"), 2, QStringLiteral("2"));
    edDSTEndHour = NumberField(this, QStringLiteral("edDSTEndHour"), 2, QStringLiteral("2"));
    BitBtnOk = new QPushButton(Tx("OK"), this);
    BitBtnCancel = new QPushButton(Tx("Cancel"), this);
    BitBtnOk->setDefault(true);

    auto *adjustment = new QHBoxLayout;
    adjustment->addWidget(new QLabel(Tx("Adjustment"), this));
    adjustment->addWidget(edDSTAdjustment);
    adjustment->addWidget(new QLabel(Tx("Minute(s)"), this));
    adjustment->addStretch();
    auto *grid = new QGridLayout;
    const QStringList headings = {Tx("Month"), Tx("Week"), Tx("Day"), Tx("Hour")};
    for (int c = 0; c < headings.size(); ++c)
        grid->addWidget(new QLabel(headings.at(c), this), 0, c + 1);
    grid->addWidget(new QLabel(Tx("Start"), this), 1, 0);
    grid->addWidget(new QLabel(Tx("End"), this), 2, 0);
    const QList<QList<QWidget *>> rows = {{cbDSTStartMonth, cbDSTStartWeek, cbDSTStartDay, edDSTStartHour},
                                          {cbDSTEndMonth, cbDSTEndWeek, cbDSTEndDay, edDSTEndHour}};
    const QStringList rowHeadings = {Tx("Start"), Tx("End")};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) {
            // Each field is named by its row and its column ("Start Hour").
            rows.at(r).at(c)->setAccessibleName(rowHeadings.at(r) + u' ' + headings.at(c));
            grid->addWidget(rows.at(r).at(c), r + 1, c + 1);
        }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtnOk);
    buttons->addWidget(BitBtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(adjustment);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    for (QLineEdit *edit : {edDSTAdjustment, edDSTStartHour, edDSTEndHour})
        edit->installEventFilter(this);
    // textChanged also fires when code sets the text, which is why AdjustmentChanged looks at
    // FChecking.
    connect(edDSTAdjustment, &QLineEdit::textChanged, this, &TFormDaylightSaving::AdjustmentChanged);
    // The hours are checked only when an edit ends, while the adjustment is checked at each
    // change.
    connect(edDSTStartHour, &QLineEdit::editingFinished, this, [this] { CheckHour(edDSTStartHour); });
    connect(edDSTEndHour, &QLineEdit::editingFinished, this, [this] { CheckHour(edDSTEndHour); });
    // What the user sets is written even where the stored value could not be shown.
    for (const auto &[list, name] : {std::pair{cbDSTStartMonth, "DST_Start_Month"}, std::pair{cbDSTEndMonth, "DST_End_Month"},
                                     std::pair{cbDSTStartWeek, "DST_START_WEEK"}, std::pair{cbDSTEndWeek, "DST_END_WEEK"},
                                     std::pair{cbDSTStartDay, "DST_START_WEEKDAY"}, std::pair{cbDSTEndDay, "DST_END_WEEKDAY"}})
        connect(list, &QComboBox::activated, this, [this, name = QLatin1String(name)] { FEdited.insert(name); });
    // textEdited, like activated above, fires for the user's input only, so filling the fields
    // from Activate marks nothing as edited. The names must be spelled exactly as in Activate and
    // ApplyToObjects, because the sets compare case.
    for (const auto &[edit, name] : {std::pair{edDSTAdjustment, Adjustment}, std::pair{edDSTStartHour, QStringLiteral("DST_START_HOUR")},
                                     std::pair{edDSTEndHour, QStringLiteral("DST_END_HOUR")}})
        connect(edit, &QLineEdit::textEdited, this, [this, name] { FEdited.insert(name); });
    // After a refusal the dialog stays open with the entries as they are.
    connect(BitBtnOk, &QPushButton::clicked, this, [this] {
        if (ApplyToObjects())
            accept();
    });
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormDaylightSaving::~TFormDaylightSaving()
{
    // A field that loses the focus while the dialog goes away finishes its edit: no check then.
    for (QLineEdit *edit : {edDSTAdjustment, edDSTStartHour, edDSTEndHour})
        edit->disconnect(this);
}

void TFormDaylightSaving::Edit(const QList<TPropBase *> &Objects, QWidget *parent)
{
    if (Objects.isEmpty())
        return;
    // The hold is declared after the dialog it refers to, so it is released before the dialog is
    // destroyed.
    TFormDaylightSaving dialog(Objects, parent);
    // The objects are a panel's: what would free them waits, or closes the window first.
    const TPanelWindowHold hold(dialog);
    dialog.exec();
}

void TFormDaylightSaving::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored; filling the fields again then would overwrite what the user has entered.
    if (event->spontaneous())
        return;
    // The hour texts as they stand before the objects' values come in.
    FStartHourText = edDSTStartHour->text();
    FEndHourText = edDSTEndHour->text();
    // An exception must not leave a Qt event handler, so a failure becomes a message and the
    // dialog stays usable.
    try {
        Activate();
    } catch (const std::exception &e) {
        ShowMessage(QString::fromUtf8(e.what()));
    }
}

void TFormDaylightSaving::FillList(QComboBox *List, const QString &Name)
{
    const TPropInfo *info = FFirst->FindProperty(Name);
    // Without an enum the list keeps the items from the constructor.
    if (!info || !info->Enum)
        return;
    // Clearing also drops the selection, so the lists have to be filled before their values are
    // shown.
    List->clear();
    // Items are added in ordinal order, which makes the index of an item its ordinal; sorting the
    // list would break both Activate and ApplyToObjects.
    for (int ordinal = 0; ordinal < info->Enum->Count(); ++ordinal)
        List->addItem(FFirst->GetEnumCaption(Name, info->Enum->Name(ordinal)));
}

void TFormDaylightSaving::Activate()
{
    if (!FFirst)
        return;
    // Keeps the setText calls below from raising the range message for a stored adjustment.
    const QScopedValueRollback checking(FChecking, true);
    FShown.clear();
    FillList(cbDSTStartMonth, QStringLiteral("DST_START_MONTH"));
    FillList(cbDSTEndMonth, QStringLiteral("DST_END_MONTH"));
    FillList(cbDSTStartWeek, QStringLiteral("DST_START_WEEK"));
    FillList(cbDSTEndWeek, QStringLiteral("DST_END_WEEK"));
    FillList(cbDSTStartDay, QStringLiteral("DST_START_WEEKDAY"));
    FillList(cbDSTEndDay, QStringLiteral("DST_END_WEEKDAY"));
    // Each field on its own: a stored value that cannot be shown leaves its field as it was, and
    // OK writes nothing of it unless the user sets it.
    QString failure;
    // The name enters FShown only after both reading and filling succeeded. An exception from
    // either leaves it out, and only the first failure's text is kept, so the user gets one
    // message.
    const auto show = [&](const QString &Name, const std::function<void(const QString &)> &Fill) {
        try {
            Fill(FFirst->GetPropText(Name));
            FShown.insert(Name);
        } catch (const std::exception &e) {
            if (failure.isEmpty())
                failure = QString::fromUtf8(e.what());
        }
    };
    const auto showIn = [&](QComboBox *List, const QString &Name, int (*Ordinal)(const QString &)) {
        // Ordinal raises an exception for a text that names no value; show catches it before the
        // index changes.
        show(Name, [&](const QString &Text) { List->setCurrentIndex(Ordinal(Text)); });
    };
    // Going through a number drops leading zeros: "060" is shown as "60".
    show(Adjustment, [this](const QString &Text) { edDSTAdjustment->setText(QString::number(Text.toInt())); });
    showIn(cbDSTStartMonth, QStringLiteral("DST_Start_Month"), &TConvDaylightSaving::MonthOrdinal);
    showIn(cbDSTEndMonth, QStringLiteral("DST_End_Month"), &TConvDaylightSaving::MonthOrdinal);
    showIn(cbDSTStartWeek, QStringLiteral("DST_START_WEEK"), &TConvDaylightSaving::WeekOrdinal);
    showIn(cbDSTEndWeek, QStringLiteral("DST_END_WEEK"), &TConvDaylightSaving::WeekOrdinal);
    showIn(cbDSTStartDay, QStringLiteral("DST_START_WEEKDAY"), &TConvDaylightSaving::DayOrdinal);
    showIn(cbDSTEndDay, QStringLiteral("DST_END_WEEKDAY"), &TConvDaylightSaving::DayOrdinal);
    show(QStringLiteral("DST_START_HOUR"), [this](const QString &Text) { edDSTStartHour->setText(Text); });
    show(QStringLiteral("DST_END_HOUR"), [this](const QString &Text) { edDSTEndHour->setText(Text); });
    // Raised only now, so that one bad value does not keep the other fields from being filled;
    // showEvent turns it into the message.
    if (!failure.isEmpty())
        throw Exception(failure);
}

int TFormDaylightSaving::MaxAdjustment() const
{
    // Without an object only an adjustment of 0 would be valid.
    return FFirst ? FFirst->GetMaxValue(Adjustment) : 0;
}

bool TFormDaylightSaving::AdjustmentValid(const QString &Text) const
{
    int value = 0;
    // Both ends are included. An empty text is no number and fails.
    return IsNumber(Text, &value) && value >= 0 && value <= MaxAdjustment();
}

void TFormDaylightSaving::AdjustmentChanged()
{
    const QString text = edDSTAdjustment->text();
    // An empty field is let through so the user can clear it and type a new number; ApplyToObjects
    // refuses it if it is still empty on OK.
    if (FChecking || text.isEmpty() || !FFirst || AdjustmentValid(text))
        return;
    // Stays set through the message and the setText below, which would otherwise call this method
    // again.
    const QScopedValueRollback checking(FChecking, true);
    ShowMessage(Tx("Adjustment value must be from 0 to %d").replace(QStringLiteral("%d"), QString::number(MaxAdjustment())));
    try {
        // If the stored value cannot be read, the refused text stays in the field and
        // ApplyToObjects refuses it again.
        edDSTAdjustment->setText(FFirst->GetPropText(Adjustment));
    } catch (...) {
    }
}

bool TFormDaylightSaving::CheckHour(QLineEdit *Field)
{
    // An edit that finishes while a message is up or the fields are being filled passes, so no
    // second message appears on top of the first.
    if (FChecking)
        return true;
    // An empty field reads as 0 and passes here; ApplyToObjects is stricter and wants a real
    // number.
    const int hour = IntegerOrZero(Field->text());
    if (hour >= 0 && hour <= 23)
        return true;
    const QScopedValueRollback checking(FChecking, true);
    ShowMessage(Tx("Hour must be between 0 and 23"));
    edDSTStartHour->setText(FStartHourText);
    edDSTEndHour->setText(FEndHourText);
    return false;
}

// All checks come before the first write, so an entry refused by them changes no object. They
// repeat the checks made while typing because those let an empty field through.
bool TFormDaylightSaving::ApplyToObjects()
{
    if (!AdjustmentValid(edDSTAdjustment->text())) {
        ShowMessage(Tx("Adjustment value must be from 0 to %d").replace(QStringLiteral("%d"), QString::number(MaxAdjustment())));
        return false;
    }
    for (QLineEdit *hour : {edDSTStartHour, edDSTEndHour}) {
        int value = 0;
        if (!IsNumber(hour->text(), &value) || value < 0 || value > 23) {
            ShowMessage(Tx("Hour must be between 0 and 23"));
            return false;
        }
    }
    // Each list's index goes back to a value name through the converter, as SetPropText takes the
    // name and not the translated caption: index 3 of the month list becomes MonthName(3). The
    // hours and the adjustment are written as typed.
    const QList<std::pair<QString, QString>> values = {
        {Adjustment, edDSTAdjustment->text()},
        {QStringLiteral("DST_Start_Month"), TConvDaylightSaving::MonthName(cbDSTStartMonth->currentIndex())},
        {QStringLiteral("DST_End_Month"), TConvDaylightSaving::MonthName(cbDSTEndMonth->currentIndex())},
        {QStringLiteral("DST_START_WEEK"), TConvDaylightSaving::WeekName(cbDSTStartWeek->currentIndex())},
        {QStringLiteral("DST_END_WEEK"), TConvDaylightSaving::WeekName(cbDSTEndWeek->currentIndex())},
        {QStringLiteral("DST_START_WEEKDAY"), TConvDaylightSaving::DayName(cbDSTStartDay->currentIndex())},
        {QStringLiteral("DST_END_WEEKDAY"), TConvDaylightSaving::DayName(cbDSTEndDay->currentIndex())},
        {QStringLiteral("DST_START_HOUR"), edDSTStartHour->text()},
        {QStringLiteral("DST_END_HOUR"), edDSTEndHour->text()}};
    // The step is named as the user knows the setting: the adjustment alone, or the dialog.
    NamePanelStep(FEdited == QSet<QString>{Adjustment} ? Tx("DST Adjustment") : windowTitle());
    // The filter on the two sets matters: a field whose stored value could not be shown holds some
    // other value, and writing it would replace the stored one without the user having asked. An
    // exception while writing ends the loop and keeps the dialog open.
    try {
        for (TPropBase *object : std::as_const(FObjects))
            for (const auto &[name, text] : values)
                if (FShown.contains(name) || FEdited.contains(name))
                    object->SetPropText(name, text);
    } catch (const std::exception &e) {
        ShowMessage(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// Installed on the three number fields only.
bool TFormDaylightSaving::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        // Backspace, the arrows and Ctrl+V carry no printable character and pass. A minus sign is
        // refused like a letter. Pasted text does not come through here as key presses, so the
        // range checks are still needed.
        if (typed.size() == 1 && typed.at(0).isPrint() && !typed.at(0).isDigit()) {
            Beep();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace qorv

#include "moc_FormDaylightSaving.cpp"
