/*
 * Sets up the dialer's properties and ties two of them together: storing CallBack_Enable also
 * decides whether CallBack_Number can be edited.
 */
#include "properties/PropTovraQORVDialer.h"

#include "properties/PropLimits.h"

namespace qorv {

TPropTovraQORVDialer::TPropTovraQORVDialer(const TPropClass &cls) : TPropBase(cls)
{
    FHelpFolder = QStringLiteral("Tovra\\");
    FHelpTopicPrefix = QStringLiteral("QORV_Dialer_");

    SetEditorKind("Phone_Number", 3);
    SetMaxLength("Phone_Number", 20);
    SetEditorKind("CallBack_Number", 3);
    SetMaxLength("CallBack_Number", 20);
    RegisterRefreshRate(*this);
}

TNoYes TPropTovraQORVDialer::CallBack_Enable()
{
    return Read(FCallBack_Enable, QStringLiteral("CallBack_Enable"));
}

// Any value other than Yes locks the number; the number's own text is not touched here.
void TPropTovraQORVDialer::SetCallBack_Enable(TNoYes value)
{
    Store(FCallBack_Enable, value, QStringLiteral("CallBack_Enable"));
    // The call-back number is edited only while call-back is on.
    if (value == TNoYes::Yes)
        SetWritable("CallBack_Number");
    else
        SetReadOnly("CallBack_Number");
}

} // namespace qorv
