/*
 * Holds the decisions behind the help pane without touching any widget: a move counter that says
 * when to ask the host, and a classifier for link text.
 */
#include "properties/helppane/WebHelpRules.h"

namespace qorv {

namespace {

// The text after the first Marker and the one separator character that follows it.
QString After(const QString &Url, QLatin1String Marker)
{
    // For "Help_topics/x.htm" this gives "x.htm"; callers make sure Marker occurs.
    return Url.mid(Url.indexOf(Marker) + Marker.size() + 1);
}

} // namespace

bool THoverCounter::Count()
{
    // With a limit of 15, the sixteenth move is the one that returns true.
    if (++FCount <= FLimit)
        return false;
    FCount = 0;
    FLimit = DockedLimit;
    return true;
}

THelpLink ClassifyHelpLink(const QString &Url, bool HasShortcut)
{
    const QLatin1String help("Help_topics");
    const QLatin1String shortcut("Shortcut_topics");
    THelpLink link;
    // Tested first, so a link holding both names opens the full help.
    if (Url.contains(help)) {
        link.Kind = THelpLink::FullHelp;
        link.Topic = help + u'/' + After(Url, help);
    } else if (Url.contains(shortcut)) {
        if (!HasShortcut) {
            link.Kind = THelpLink::Ignore;
            return link;
        }
        link.Kind = THelpLink::Shortcut;
        const QString name = After(Url, shortcut);
        const int dot = name.indexOf(u'.');
        // "12.htm" gives 12; toInt returns 0 for a name that is no number.
        link.Number = (dot < 0 ? name : name.left(dot)).toInt(nullptr, 10);
    }
    return link;
}

} // namespace qorv
