// The hand-written accessors of the test classes.
#include "TestProps.h"

namespace qorv::test {

// The getter sets the visibility of the DST row just as the setter does, so the row follows
// whatever value Read returns, not only values passed to the setter.
TNoYes TPropKinds::Daylight_Saving_Time()
{
    const TNoYes value = Read(FDaylight_Saving_Time, QStringLiteral("Daylight_Saving_Time"));
    SetPropertyVisible(QStringLiteral("DST"), value == TNoYes::Yes);
    return value;
}

void TPropKinds::SetDaylight_Saving_Time(TNoYes value)
{
    Store(FDaylight_Saving_Time, value, QStringLiteral("Daylight_Saving_Time"));
    SetPropertyVisible(QStringLiteral("DST"), value == TNoYes::Yes);
}

TNoYes TPropKinds::DST()
{
    return FDST;
}

} // namespace qorv::test
