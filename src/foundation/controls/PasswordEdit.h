#pragma once
// Password fields as assistive tools see them: an editable field that is a password field, with no
// text to read. Without a text interface no event of what is typed or removed reaches them either,
// though every other client of the session could read those events.
#include <QLineEdit>

class QAccessibleInterface;

namespace qorv {

// The interface of a field that edits a secret (the caller's factory decides which fields do).
QAccessibleInterface *SecretFieldAccessible(QWidget &Field);

// A field for a password: typed unseen, and heard only as a password field that changed.
class TPasswordEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TPasswordEdit(QWidget *Parent = nullptr);
};

} // namespace qorv
