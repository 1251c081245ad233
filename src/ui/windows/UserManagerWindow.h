#pragma once
// Management > "&User...": the user manager over the logged-on store, with an object inspector of
// its own; its changes are written to the activity log and its refusals shown in message boxes.
#include <memory>

class QWidget;

namespace qorv {

class IUserInspector;
class TAppContext;

// A new object inspector as the user manager sees it; the manager docks it and so owns it.
std::unique_ptr<IUserInspector> MakeUserInspector();

// Shows the user manager modally over Parent and frees it when it closes. Nothing while no user
// store is open.
void ShowUserManager(TAppContext &Context, QWidget *Parent);

} // namespace qorv
