/*
 * Gives an IP reporting channel its starting receiver type, captions and editing limits, all in
 * the constructor; the properties themselves are listed in the header.
 */
#include "properties/PropTovraIPDialer.h"

#include "properties/PropLimits.h"

namespace qorv {

TPropTovraIPDialer::TPropTovraIPDialer(const TPropClass &cls) : TIPPair(cls)
{
    FHelpFolder = QStringLiteral("Tovra\\");
    FHelpTopicPrefix = QStringLiteral("IPDialer");
    FReceiver_Type = TReceiverType::Active;

    SetPropCaption("Receiver_Type", "Receiver Type");
    SetPropCaption("Receiver_Number", "Receiver Number");
    SetMaxLength("Receiver_Number", 4);
    SetPropCaption("Line_Number", "Line Number");
    SetMaxLength("Line_Number", 4);
    SetPropCaption("Hello_Time", "Hello Time");
    SetMaxLength("Hello_Time", 3);
    // Three characters could still spell 5 or 999, so the range is needed beside the length limit.
    SetValueRange(*this, "Hello_Time", 10, 255, "Hello time must be between %d and %d");
    SetPropCaption("Time_Out", "Time Out");
    SetMaxLength("Time_Out", 3);
    // The bounds are fixed and do not follow Hello_Time.
    SetValueRange(*this, "Time_Out", 31, 255, "Time out value must be between %d and %d");
    HideProperty("Byte_Pool");
}

} // namespace qorv
