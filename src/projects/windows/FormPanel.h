#pragma once
// The "Template" window: lists the templates; picks one to create a panel from (mode 0), names a new
// one (mode 1) or deletes one (mode 2). The rules live in projects/ProjectTemplates.h.
#include "foundation/controls/MessageBoxPrompter.h"
#include "projects/ProjectTemplates.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace qorv {

class TFormPanel : public QDialog
{
    Q_OBJECT
public:
    // TemplateDir ends with "/".
    TFormPanel(TUsers &Users, const QString &TemplateDir, QWidget *Parent = nullptr);

    void SetMode(int Mode);
    int Mode() const { return FMode; }
    // After OK: the selected row's caption (mode 0) and the edit's text (mode 1).
    QString SelectedTemplate() const;
    QString TemplateName() const;
    TTemplateRules &Rules() { return FRules; }
    // Where the window and its rules tell their messages; boxes over the window unless another is
    // handed in (tests).
    void SetPrompter(IPrompter &Prompter);

    QTreeWidget *lvPanel = nullptr;
    QLabel *lblTemplateName = nullptr;
    QLineEdit *EditPanelName = nullptr;
    QLabel *lblNameNote = nullptr;
    QPushButton *BitBtnCreate = nullptr;
    QPushButton *BitBtnSaveAs = nullptr;
    QPushButton *BitBtnDelete = nullptr;
    QPushButton *BitBtnClose = nullptr;

    void BitBtnCreateClick();
    void BitBtnSaveAsClick();
    void BitBtnDeleteClick();

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void FillList();
    void Show(const QString &Text);

    TUsers &FUsers;
    TTemplateRules FRules;
    TWindowPrompter FPrompt{*this};
    QString FTemplateDir;
    int FMode = 0;
    int FListHeight = 200;
};

} // namespace qorv
