/*
 * Sets up a system event with only its name left visible, and builds the help address for its
 * rows.
 */
#include "properties/PropTovraEvent.h"

#include "properties/HelpUrl.h"

namespace qorv {

TPropTovraEvent::TPropTovraEvent(const TPropClass &cls) : TIndexedPair(cls)
{
    FHelpFolder = QStringLiteral("Tovra\\");
    FHelpTopicPrefix = QStringLiteral("Event_");
    FByte_Pool = QString(96, QLatin1Char('0'));

    HideUserKeyFields();
    SetReadOnly("Event");
    HideProperty("ID");
    HideProperty("Description");
    HideProperty("Byte_Pool");
}

QString TPropTovraEvent::GetHelpUrl(const QString &Name)
{
    // The Event row takes its topic from the event's name, other rows from the row name. Spaces
    // become underscores in both, so an event "Walk Test" gives Walk_Test_Event.
    QString topic = Name.compare(QLatin1String("Event"), Qt::CaseInsensitive) == 0
                        ? Event() + QStringLiteral("_Event")
                        : Name;
    topic.replace(QLatin1Char(' '), QLatin1Char('_'));
    return EmbeddedHelpUrl(FHelpFolder + QStringLiteral("Event_") + topic);
}

} // namespace qorv
