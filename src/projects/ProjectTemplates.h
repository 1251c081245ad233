#pragma once
// The templates window's rules: the list of templates in the "Template" folder, the name of a new
// template, deleting a template and the panel model a template was saved from.
#include "foundation/IPrompter.h"

#include <QString>
#include <QStringList>

namespace qorv {

class TUsers;

// Each entry name of the folder (files and folders) up to its first ".", sorted without regard to
// letter case, one row per name: N.XML and N.EXT give one row, ".x" an empty one.
QStringList TemplateNames(const QString &TemplateDir);

// The panel model a template was saved from: the root element's Model attribute of N.XML; empty when
// the name may not be part of a path, the file is no well-formed document or holds none.
QString TemplateModel(const QString &TemplateDir, const QString &Name);

class TTemplateRules
{
public:
    // TemplateDir ends with "/".
    TTemplateRules(TUsers &Users, QString TemplateDir) : FUsers(Users), FTemplateDir(std::move(TemplateDir)) {}

    // Where its messages are told, under the title of the window the prompter belongs to; none:
    // nothing is said.
    void SetPrompter(IPrompter *Prompter) { FPrompter = Prompter; }

    // The whole text of the name edit, typed or pasted: the project name rule.
    static QString Edited(const QString &Text);
    // Save as template: the message for a name that may not be used (empty, invalid, no right);
    // empty when the window may close with OK.
    QString SaveAsError(const QString &Name) const;
    // Deletes N.XML and then N.EXT (a missing one is no error) and shows "Template File (%s)
    // deleted!". False, with nothing shown, when N.XML cannot be deleted; refused without the right.
    bool DeleteTemplate(const QString &Name);

private:
    void Tell(const QString &Text) const;

    TUsers &FUsers;
    QString FTemplateDir;
    IPrompter *FPrompter = nullptr;
};

} // namespace qorv
