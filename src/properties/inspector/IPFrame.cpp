#include "properties/inspector/IPFrame.h"

#include "foundation/Common.h"
#include "properties/PropBase.h"
#include "properties/inspector/Notice.h"
#include "properties/inspector/PropTextEditors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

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
        field->setFixedWidth(25);
        field->installEventFilter(this);
        layout->addWidget(field);
        FFields[i] = field;
    }
    layout->addStretch();
    connect(qApp, &QApplication::focusChanged, this, &TPropFrameIP::FocusChanged);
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
            FFields[i]->setFocusPolicy(Qt::StrongFocus);
        }
    }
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
    for (TPropIntegerEditor *field : FFields)
        field->RestoreOldValues();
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
    if (event->type() == QEvent::KeyPress && RouteUpDown(this, static_cast<QKeyEvent *>(event), OnUp, OnDown))
        return true;
    return QFrame::eventFilter(watched, event);
}

} // namespace qorv
