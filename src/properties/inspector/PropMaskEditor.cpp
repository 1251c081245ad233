#include "properties/inspector/PropMaskEditor.h"

#include "foundation/Exception.h"
#include "properties/PropBase.h"

#include <QKeyEvent>

namespace qorv {

QString QtInputMask(const QString &SystemMask)
{
    // "mask;save literals;blank": Qt always keeps the literals and has no leading "!".
    QStringList parts = SystemMask.split(u';');
    QString mask = parts.value(0);
    if (mask.startsWith(u'!'))
        mask.remove(0, 1);
    const QString blank = parts.size() > 2 ? parts.at(2) : QString();
    return blank.isEmpty() ? mask : mask + u';' + blank;
}

TPropMaskEditor::TPropMaskEditor(QWidget *parent) : TPropListEditor(parent) {}

void TPropMaskEditor::AttachList(const QList<TPropBase *> &List, const QString &Name)
{
    if (List.isEmpty())
        return;
    FBinding.Bind(List, Name);
    setText(FBinding.FirstOldValue());
    FOldText = text();
    FAppliedText = text();
    end(false);
    if (isVisible())
        setFocus();
}

void TPropMaskEditor::ApplyValue(const QString &Text)
{
    if (!FBinding.Apply(Text)) {
        setText(FOldText);
        throw Exception(QStringLiteral("\"%1\" is not a valid value of %2").arg(Text, PropName()));
    }
}

void TPropMaskEditor::keyPressEvent(QKeyEvent *event)
{
    if (!RouteUpDown(this, event, OnUp, OnDown))
        QLineEdit::keyPressEvent(event);
}

void TPropMaskEditor::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    if (!BoundObject() || event->isAutoRepeat())
        return;
    if (event->key() == Qt::Key_Escape) {
        // Every object gets back its own value, not the first one's text.
        FBinding.Restore();
        setText(FOldText);
        FAppliedText = text();
        return;
    }
    // A key that changed nothing (Shift, a Down that brought the focus here) writes nothing: the
    // mask's empty text is no value the objects held.
    if (text() == FAppliedText)
        return;
    try {
        ApplyValue(text());
    } catch (...) {
        // The old text is back; a key event has nobody to pass the failure to.
    }
    FAppliedText = text();
}

TPropPhoneEditor::TPropPhoneEditor(QWidget *parent) : TPropMaskEditor(parent)
{
    setInputMask(QtInputMask(QString::fromUtf16(PhoneEditMask)));
}

} // namespace qorv

#include "moc_PropMaskEditor.cpp"
