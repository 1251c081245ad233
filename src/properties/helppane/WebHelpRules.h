#pragma once
// The help pane's rules, apart from the window: when to ask the host about docking, and what a
// clicked link does.
#include <QString>

namespace qorv {

// Counts the pane's moves while a host listens; past the limit (15 docked, 100 floating) the host is
// asked, and counting starts again at the docked limit until SetDocked is called again.
class THoverCounter
{
public:
    static constexpr int DockedLimit = 15;
    static constexpr int FloatingLimit = 100;

    // One more move; true when the host is to be asked now.
    bool Count();
    void SetDocked(bool Docked) { FLimit = Docked ? DockedLimit : FloatingLimit; }
    int Limit() const { return FLimit; }

private:
    int FCount = 0;
    int FLimit = DockedLimit;
};

// What a clicked help link does.
struct THelpLink
{
    enum TKind { Navigate, FullHelp, Shortcut, Ignore };
    TKind Kind = Navigate;
    QString Topic; // FullHelp: "Help_topics/" + the rest of the link
    int Number = 0; // Shortcut: the shortcut's number, 0 when the file name is none
};

// A link containing "Help_topics" opens the full help at that topic; one containing
// "Shortcut_topics" calls the shortcut (when there is a shortcut callback, else nothing happens);
// any other link navigates the pane. Names are compared with case.
THelpLink ClassifyHelpLink(const QString &Url, bool HasShortcut);

} // namespace qorv
