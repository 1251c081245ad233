/*
 * Masks a password on screen and blanks its value for assistive tools, through an accessible
 * interface that other secret fields' factories can also build.
 */
#include "foundation/controls/PasswordEdit.h"

#include "foundation/controls/AccessibleFactory.h"

#include <QAccessibleWidget>

namespace qorv {

namespace {

class TSecretFieldAccessible : public QAccessibleWidget
{
public:
    explicit TSecretFieldAccessible(QWidget *Field) : QAccessibleWidget(Field, QAccessible::EditableText) {}

    QString text(QAccessible::Text Kind) const override
    {
        // Only the value is withheld; name and description still come from the base class.
        return Kind == QAccessible::Value ? QString() : QAccessibleWidget::text(Kind);
    }

    QAccessible::State state() const override
    {
        // Starts from the base state so that focus and disabled flags survive.
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.passwordEdit = true;
        return state;
    }
};

QAccessibleInterface *MakePasswordEditAccessible(TPasswordEdit &Field) { return SecretFieldAccessible(Field); }

} // namespace

QAccessibleInterface *SecretFieldAccessible(QWidget &Field) { return new TSecretFieldAccessible(&Field); }

TPasswordEdit::TPasswordEdit(QWidget *Parent) : QLineEdit(Parent)
{
    InstallAccessibleFactory<TPasswordEdit, MakePasswordEditAccessible>();
    // Affects drawing only; the accessible interface never consults the echo mode.
    setEchoMode(QLineEdit::Password);
}

} // namespace qorv

#include "moc_PasswordEdit.cpp"
