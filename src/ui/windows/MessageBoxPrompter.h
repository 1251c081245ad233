#pragma once
// The prompter of the program: message boxes, the input dialog and the file dialog.
#include "ui/Prompter.h"

class QWidget;

namespace qorv {

class TMessageBoxPrompter : public IPrompter
{
public:
    void Information(const QString &Caption, const QString &Text) override;
    void Warning(const QString &Caption, const QString &Text) override;
    void Error(const QString &Caption, const QString &Text) override;
    bool YesNo(const QString &Caption, const QString &Text) override;
    TPromptAnswer YesNoAll(const QString &Caption, const QString &Text) override;
    bool InputText(const QString &Caption, const QString &Text, QString &Value) override;
    bool PickFile(const QString &Caption, const QString &Filter, QString &Path) override;
};

} // namespace qorv
