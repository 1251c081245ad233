#include "properties/inspector/IPFrame.h"

#include "foundation/Common.h"
#include "properties/PropBase.h"
#include "properties/inspector/Notice.h"
#include "properties/inspector/PropTextEditors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

#include <algorithm>

namespace qorv {

TPropFrameIP::TPropFrameIP(QWidget *parent) : QFrame(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            layout->addWidget(new QLabel(QStringLiteral("."), this));
        auto *field = new TPropIntegerEditor(this);
        field->RemembersTakenValues = false;
        field->setFixedWidth(25);
        field->installEventFilter(this);
        layout->addWidget(field);
        FFields[i] = field;
    }
    layout->addStretch();
    SetLabel(TranslateText(QStringLiteral("IP Address")));
    connect(qApp, &QApplication::focusChanged, this, &TPropFrameIP::FocusChanged);
    FStepHold.Start();
}

TPropFrameIP::~TPropFrameIP()
{
    // The fields go away with the frame: their focus changes are no leave.
    disconnect(qApp, nullptr, this, nullptr);
}

void TPropFrameIP::Attach(TPropBase *Object)
{
    for (int i = 0; i < 4; ++i) {
        if (Object) {
            const QString name = PropertyNames.value(i);
            FFields[i]->Attach(Object, name);
            const int maxLength = Object->GetMaxLength(name, 0);
            FFields[i]->setMaxLength(maxLength > 0 ? maxLength : 32767);
        } else {
            FFields[i]->SetPropObject(nullptr);
        }
    }
}

void TPropFrameIP::RestoreOldValues()
{
    for (TPropIntegerEditor *field : FFields)
        field->RestoreOldValues();
}

QStringList TPropFrameIP::Octets() const
{
    QStringList octets;
    for (TPropIntegerEditor *field : FFields)
        octets.append(field->text());
    return octets;
}

bool TPropFrameIP::CheckOnLeave()
{
    if (!OnMaskCheck || !Field(1)->BoundObject() || OnMaskCheck(this))
        return true;
    ShowMessage(TranslateText(QStringLiteral("Invalid Subnet Mask")));
    RestoreOldValues();
    if (Field(1)->isVisible())
        Field(1)->setFocus();
    return false;
}

void TPropFrameIP::FocusChanged(QWidget *Old, QWidget *Now)
{
    // Leaving the frame: the focus goes from one of its fields to a widget outside it (a message
    // box or another window taking it is not a leave).
    if (!Old || !isAncestorOf(Old) || !Now || isAncestorOf(Now) || Now->window() != window())
        return;
    CheckOnLeave();
}

bool TPropFrameIP::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (RouteUpDown(this, key, OnUp, OnDown))
            return true;
        const auto field = std::find(FFields.begin(), FFields.end(), watched);
        if (field == FFields.end())
            return QFrame::eventFilter(watched, event);
        const int index = int(field - FFields.begin());
        if (RouteBoxKeys(*this, Boxes(), index, *key))
            return true;
        // Escape takes back the whole address, also the octets already left; an address as it was
        // lets Escape go on to the window, which it closes.
        if (key->key() == Qt::Key_Escape) {
            if (!AnyDiffersFromAttached(FFields))
                return false;
            RestoreOldValues();
            (*field)->end(false);
            return true;
        }
        if (TypeOn(index, key))
            return true;
    }
    return QFrame::eventFilter(watched, event);
}

QList<QLineEdit *> TPropFrameIP::Boxes() const
{
    return {FFields.begin(), FFields.end()};
}

void TPropFrameIP::SetLabel(const QString &Label)
{
    MakeOneTabStop(Boxes(), Label);
}

bool TPropFrameIP::TypeOn(int Index, QKeyEvent *Key)
{
    // An address is typed in one go: "." goes on to the next octet, and so does a digit typed into
    // a full octet, which then lands in the next one.
    const QString typed = Key->text();
    const bool dot = typed == QLatin1String(".");
    TPropIntegerEditor *field = FFields[size_t(Index)];
    const bool full = field->text().size() >= field->maxLength() && !field->hasSelectedText();
    const bool digit = typed.size() == 1 && typed.at(0).isDigit();
    if (!dot && !(digit && full))
        return false;
    if (Index == 3) {
        Beep();
        return true;
    }
    TPropIntegerEditor *next = FFields[size_t(Index) + 1];
    next->setFocus(Qt::TabFocusReason);
    next->selectAll();
    if (digit) {
        QKeyEvent again(QEvent::KeyPress, Key->key(), Key->modifiers(), typed);
        QApplication::sendEvent(next, &again);
    }
    return true;
}

} // namespace qorv

#include "moc_IPFrame.cpp"
