#pragma once
// What the project store asks of the logged-in user before it changes anything. The user store
// answers for the logged-in user (TUsers::LoggedOnUser); the rights come from UserRights.h.
#include "properties/PropertyType.h"

#include <QString>
#include <QStringList>

namespace qorv {

class IProjectUser
{
public:
    virtual ~IProjectUser() = default;
    virtual TAuthority Authority() const = 0;
    // The project is assigned to the user (names compared without regard to letter case).
    virtual bool HasProject(const QString &ProjectName) const = 0;
    // The open project is open to read only (another has it open): nothing of it may change, and no
    // panel of it be talked to, whatever the user's level.
    virtual bool ProjectReadOnly() const { return false; }
    // The logon name, as a lock the user takes names them.
    virtual QString Name() const { return {}; }
};

// Saving, Save As and adding items: Editor or stronger. These and the next two are refused for a
// project open to read only.
bool MayChangeProject(const IProjectUser *User);
// Deleting regions, sites and panels: Owner or stronger.
bool MayDeleteNodes(const IProjectUser *User);
// Administrators reach every project.
bool IsAdministrator(const IProjectUser *User);
// Communication with the panels: Operator or stronger; nobody logged on may not.
bool MayCommunicate(const IProjectUser *User);

// A fixed user (an authority and a list of project names), for tests and tools without a user store.
class TProjectUserStandIn : public IProjectUser
{
public:
    explicit TProjectUserStandIn(TAuthority Level, QStringList Projects = {})
        : FLevel(Level), FProjects(std::move(Projects))
    {
    }
    TAuthority Authority() const override { return FLevel; }
    bool HasProject(const QString &ProjectName) const override
    {
        return FProjects.contains(ProjectName, Qt::CaseInsensitive);
    }

private:
    TAuthority FLevel;
    QStringList FProjects;
};

} // namespace qorv
