/*
 * Lists the templates of a folder, reads the panel model a template came from, and checks the
 * naming and deletion of templates. A template is a pair of files, N.XML and N.EXT, and the XML
 * decides: the model is read from it, and deletion succeeds or fails with it. Names are checked
 * before they are used in a path to read or delete.
 */
#include "projects/ProjectTemplates.h"

#include "foundation/FolderFiles.h"
#include "projects/Formatted.h"
#include "documents/XmlDocument.h"
#include "projects/ProjectManager.h"
#include "projects/ProjectVersions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace qorv {

QStringList TemplateNames(const QString &TemplateDir)
{
    QStringList names;
    const QStringList entries =
        QDir(TemplateDir).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        // Cuts at the first dot, so "A.B.XML" is listed as "A".
        const QString name = entry.section(QLatin1Char('.'), 0, 0);
        // Compared without letter case, so "a.EXT" adds nothing after "A.XML"; the spelling met
        // first is the one listed.
        const bool listed = std::any_of(names.cbegin(), names.cend(), [&name](const QString &other) {
            return other.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!listed)
            names.append(name);
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString TemplateModel(const QString &TemplateDir, const QString &Name)
{
    const QString file = TemplateDir + Name + QStringLiteral(".XML");
    if (!IsValidPathName(Name) || !IsLinkFreeBelow(TemplateDir, file))
        return {};
    // Read as a document, so the attribute's place and quoting do not matter.
    try {
        return XmlDocument::LoadFromFile(file)->DocumentElement().AttributeValue(QStringLiteral("Model"));
    } catch (const std::exception &) {
        // A missing or malformed file gives the same empty answer as a root element without the
        // attribute.
        return {};
    }
}

QString TTemplateRules::Edited(const QString &Text)
{
    return FilterProjectName(Text);
}

QString TTemplateRules::SaveAsError(const QString &Name) const
{
    if (Name.isEmpty())
        return TranslateText(QStringLiteral("Please enter panel name"));
    // The name must be one the filter leaves unchanged: "A B" would become "A_B" and is therefore
    // refused, not silently corrected.
    if (Edited(Name) != Name || !IsValidPathName(Name))
        return TranslateText(QStringLiteral("Invalid file name"));
    if (!MayManageTemplates(FUsers))
        return InsufficientPrivilegeText();
    return {};
}

bool TTemplateRules::DeleteTemplate(const QString &Name)
{
    if (!MayManageTemplates(FUsers)) {
        Tell(InsufficientPrivilegeText());
        return false;
    }
    if (!IsValidPathName(Name))
        return false;
    const QString xml = FTemplateDir + Name + QStringLiteral(".XML");
    const QString ext = FTemplateDir + Name + QStringLiteral(".EXT");
    // Links are never followed under the template folder.
    if (!IsLinkFreeBelow(FTemplateDir, xml) || !QFileInfo(xml).isFile() || !QFile::remove(xml))
        return false;
    // Reached only once the XML is gone, so a failed deletion leaves the EXT in place. isSymLink
    // is asked separately because isFile looks through a link and is false when its target is
    // missing.
    if (QFileInfo(ext).isSymLink() || QFileInfo(ext).isFile())
        QFile::remove(ext); // a link itself, never its target
    Tell(Formatted(QStringLiteral("Template File (%s) deleted!"), Name));
    return true;
}

void TTemplateRules::Tell(const QString &Text) const
{
    // The empty first argument leaves the title to the prompter.
    if (FPrompter)
        FPrompter->Information(QString(), Text);
}

} // namespace qorv
