#pragma once
// The choice of a command to add to a macro: "Delay", "Narrate" or "PlaySoundFile".
#include <QDialog>

class QListWidget;

namespace qorv {

class TFormMacroCommand : public QDialog
{
    Q_OBJECT
public:
    explicit TFormMacroCommand(QWidget *parent = nullptr);
    // The selected item's text.
    QString Choice() const;
    QListWidget *List() const { return FList; }

private:
    QListWidget *FList;
};

} // namespace qorv
