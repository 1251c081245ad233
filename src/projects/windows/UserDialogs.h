#pragma once
// The user manager's small dialogs: "Assign Projects" (project folders), "Add User Type" (a level)
// and "Assign Users" (accounts, for the project manager).
#include "projects/UserManagerRules.h"

#include <QDialog>

#include <optional>

class QListWidget;
class QTreeWidget;

namespace qorv {

class TFormUserProj : public QDialog
{
    Q_OBJECT
public:
    // Lists the folders under ProjectsDir, sorted, the first selected; Ctrl+A selects all.
    explicit TFormUserProj(const QString &ProjectsDir, QWidget *Parent = nullptr);
    // The selected project names in list order.
    QStringList SelectedProjects() const;

    QTreeWidget *lvProject = nullptr;
};

class TFormAddUserType : public QDialog
{
    Q_OBJECT
public:
    // Starts on Pointed, the level the user pointed at, else on the weakest level: a Return pressed
    // at once never makes an account stronger than the user chose.
    explicit TFormAddUserType(std::optional<TAuthority> Pointed = std::nullopt, QWidget *Parent = nullptr);
    // The level the window started on until OK is pressed with a level selected.
    TAuthority UserType() const { return FUserType; }

    QListWidget *lvUserType = nullptr;

private:
    TAuthority FUserType = TAuthority::Visitor;
};

class TFormUser : public QDialog
{
    Q_OBJECT
public:
    // Reloads the store and lists every account; Ctrl+A selects all.
    explicit TFormUser(TUsers &Users, QWidget *Parent = nullptr);
    // The positions of the selected accounts in list order.
    QList<int> SelectedPositions() const;

    QTreeWidget *lvUser = nullptr;
};

// A read-only report-style list with whole-row selection: the columns' captions (translated) and
// widths in pixels.
QTreeWidget *ReportList(QWidget *Parent, const QList<std::pair<const char *, int>> &Columns, bool MultiSelect);

// The captions of the five levels, translated.
QStringList LevelCaptions();

} // namespace qorv
