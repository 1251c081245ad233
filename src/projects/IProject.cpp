#include "projects/IProject.h"

#include "foundation/Exception.h"
#include "projects/Formatted.h"

#include <array>

namespace qorv::IProject {

namespace {

// The levels of the document: a project holds regions, a region sites, a site panels.
constexpr std::array<const char *, 4> Levels{"Project", "Region", "Site", "Panel"};

int LevelOf(const QString &Name)
{
    for (int level = 0; level < int(Levels.size()); ++level)
        if (Name == QLatin1String(Levels[size_t(level)]))
            return level;
    return -1;
}

// A project's element at the wrong level (a region inside a region, as a damaged or hostile file
// nests them thousands deep) would be read as nothing and written back so: the file is refused.
void CheckLevels(const XmlElement &Element, int Level)
{
    for (const XmlElement &child : Element.ChildElements()) {
        const int level = LevelOf(child.NodeName());
        if (level < 0)
            continue;
        if (level != Level + 1)
            throw Exception(Formatted(QStringLiteral("The project file holds a %s inside a %s."),
                                      {child.NodeName(), Element.NodeName()}));
        CheckLevels(child, level);
    }
}

} // namespace

IXMLProject LoadProject(const QString &FileName)
{
    IXMLProject project = LoadDocument<IXMLProject>(FileName, RootName);
    CheckLevels(project, 0);
    return project;
}

} // namespace qorv::IProject
