/*
 * Small helpers that property-set constructors call to register limits, lengths and their error
 * texts by property name. They keep no state: what they are given goes straight to the object.
 */
#include "properties/PropConvSupport.h"

#include "foundation/Common.h"
#include "properties/PropLimits.h"
#include "properties/TextFormat.h"

namespace qorv {

QString RangeText(const char *Format, int Min, int Max)
{
    return FormatText(Tx(Format), {Min, Max});
}

void SetRange(TPropBase &Object, const QString &Name, int Min, int Max, const QString &Text)
{
    SetValueRange(Object, Name, Min, Max);
    SetRangeErrorText(Object, Name, Text);
}

// A string literal selects this overload, which translates and fills the text; a finished QString
// selects the one above, which takes it as it is.
void SetRange(TPropBase &Object, const QString &Name, int Min, int Max, const char *Format)
{
    SetValueRange(Object, Name, Min, Max, QString::fromLatin1(Format));
}

void SetFixedLength(TPropBase &Object, const QString &Name, int N, const QString &Text)
{
    Object.SetMinLength(Name, N);
    Object.SetMaxLength(Name, N);
    if (!Text.isEmpty())
        Object.SetErrorText(Name, 0, Text);
}

void SetBothAccountsCaption(TPropBase &Object, const QString &Name)
{
    Object.SetEnumCaption(Name, "Both", Tx("Account 1 & 2"));
}

QString EventHelpTopic(const QString &Name, const std::function<QString()> &EventName)
{
    // "_42_Event_Digit_1" becomes "42_Event_Digit_1". The comparison below sees the shortened
    // name, so "_Event" would count as "Event" too.
    const QString topic = Name.startsWith(QLatin1Char('_')) ? Name.mid(1) : Name;
    if (topic == QLatin1String("Event"))
        return EventName() + QStringLiteral("_Event");
    return topic;
}

} // namespace qorv
