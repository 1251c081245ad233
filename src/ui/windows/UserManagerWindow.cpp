/*
 * Opens the user manager as a modal dialog and supplies the object inspector it works with.
 * TUserInspector adapts the general inspector widget to the interface the manager knows, mostly by
 * passing calls on. ShowUserManager builds the commands over the open user store, hands them to
 * the dialog with a new inspector and blocks until the dialog closes.
 */
#include "ui/windows/UserManagerWindow.h"

#include <QPointer>

#include "foundation/TovraFiles.h"
#include "projects/UserCommands.h"
#include "projects/windows/FormUserMgr.h"
#include "projects/windows/UserInspector.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/startup/AppContext.h"
#include "ui/windows/HelpViewer.h"

namespace qorv {

namespace {

class TUserInspector : public IUserInspector
{
public:
    TUserInspector() : FInspector(new TFormObjectInspector()) {}
    // Undocked (the manager was never shown), it is still ours.
    ~TUserInspector() override
    {
        // Once docked, the widget belongs to its parent, and deleting it here as well would free
        // it twice.
        if (FInspector && !FInspector->parent())
            delete FInspector.data();
    }

    QWidget *Widget() override { return FInspector; }
    void Inspect(TPropBase *Object) override { FInspector->Inspect(Object); }
    void Refresh() override { FInspector->Refresh(); }
    void HideHeader() override { FInspector->HideHeader(); }
    void SetNavigation() override { FInspector->SetNavigation(); }
    void SetFocusQuery(std::function<bool()> Query) override
    {
        // An empty query removes the handler; wrapped in the lambda, it would throw when called.
        if (Query)
            FInspector->OnCanFocus = [Query](bool &CanFocus) { CanFocus = Query(); };
        else
            FInspector->OnCanFocus = nullptr;
    }
    void SetHelpPaneEnabled(bool Enabled) override { FInspector->HelpUndockable = Enabled; }
    void EditProperty(const QString &Name) override { FInspector->EditProperty(Name); }
    void SetNameCheck(std::function<bool(const QString &OldName, const QString &NewName)> Check) override
    {
        // The check gets the names as constants, so it can refuse a rename but not alter it.
        if (Check)
            FInspector->OnRename = [Check](QString &OldName, QString &NewName) { return Check(OldName, NewName); };
        else
            FInspector->OnRename = nullptr;
    }

private:
    // Becomes null by itself when the parent destroys the widget first, which the destructor
    // relies on.
    QPointer<TFormObjectInspector> FInspector;
};

} // namespace

std::unique_ptr<IUserInspector> MakeUserInspector() { return std::make_unique<TUserInspector>(); }

void ShowUserManager(TAppContext &Context, QWidget *Parent)
{
    TUsers *users = Context.Users();
    if (!users)
        return;
    // Declared before the dialog that uses it, and so destroyed after it.
    TUserCommands commands(*users);
    if (TPropProject *project = Context.Project())
        commands.LogTo(*project);
    // The commands tell through the manager's window while it is open.
    TFormUserMgr form(commands, MakeUserInspector(), StartedTovraFiles().ProjectsDir(), Parent);
    // "::\Help_topics\x.htm" names a topic of the full help; nothing, its contents.
    QObject::connect(
        &form, &TFormUserMgr::HelpRequested, &form,
        [](const QString &Topic) {
            // The prefix is cut off, so the example above opens "Help_topics\x.htm".
            if (Topic.isEmpty())
                OpenHelpContents();
            else
                OpenFullHelpTopic(QString(Topic).remove(QStringLiteral("::\\")));
        },
        Qt::DirectConnection);
    form.exec();
}

} // namespace qorv
