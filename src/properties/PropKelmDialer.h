/*
 * Declares three property sets through list macros, one list per class, named after the class that
 * uses it. An entry gives a type and a property name; the constructors then refer to the property
 * by that name as text and to its value as the same name with F in front. Renaming an entry
 * therefore means changing the strings in the constructors as well, where the compiler does not
 * notice a mismatch.
 */
#pragma once
// The dialer of a first-family conventional panel: basic settings, line timing and one object per
// central-station account.
#include "properties/PropConvSupport.h"
#include "properties/PropertyType.h"

namespace qorv {

// The C entry, CallBack_Enable, has its getter and setter written by hand in the source file,
// since storing it also changes another property. The P entries have no accessors written there.
#define QORV_PROPERTIES_TPropDialer(P, C, R)                         \
    P(TDialerMode, Dialer_Mode)                                      \
    P(QString, Phone_Number)                                         \
    C(TNoYes, CallBack_Enable)                                       \
    P(QString, CallBack_Number)                                      \
    P(TTransmissionTestFrequency, Transmission_Test_Frequency)       \
    P(QString, Transmission_Test_Time)                               \
    P(TRingType, Ring_Type)                                          \
    P(int, Rings_To_Answer)                                          \
    P(TACFailDelay, AC_Fail_Delay)                                   \
    P(TAddrACFailDelay, Addr_AC_Fail_Delay)                          \
    P(TDialType, Line_1_Dialing)                                     \
    P(TDialType, Line_2_Dialing)                                     \
    P(int, Swinger_Shutdown)                                         \
    P(int, Addr_Transmission_Test_Frequency)

class TPropDialer : public TPropBase
{
    QORV_PUBLISHED(TPropDialer, TPropBase)
public:
    // The default argument describes this class itself; a derived class passes its own
    // description, which travels up to TPropBase.
    explicit TPropDialer(const TPropClass &cls = Class());
};

#define QORV_PROPERTIES_TPropDialerConfig(P, C, R) \
    P(int, Line_1_Cut_Duration)                    \
    P(int, Line_2_Cut_Duration)                    \
    P(int, Calling_Party_Disconnect)               \
    P(int, Dial_Tone_TimeOut)

// Kept apart from TPropDialer with limits that a derived class can replace.
class TPropDialerConfig : public TPropBase
{
    QORV_PUBLISHED(TPropDialerConfig, TPropBase)
public:
    explicit TPropDialerConfig(const TPropClass &cls = Class());

protected:
    // The two timeouts' ranges with their texts (the second family has other limits).
    void SetTimeoutRanges(int DisconnectMin, int DisconnectMax, int DialToneMin, int DialToneMax);
};

#define QORV_PROPERTIES_TPropAccount(P, C, R) \
    P(TEventFormat, Event_Format)             \
    P(QString, Account_ID)                    \
    P(QString, Primary_Phone)                 \
    P(QString, Secondary_Phone)               \
    P(int, Retry_Count)                       \
    P(int, Retry_Time)                        \
    P(TNoYes, Send_Restoral)

// Derives from TPropIndexed, so one object can stand for several accounts, told apart by its
// index.
class TPropAccount : public TPropIndexed
{
    QORV_PUBLISHED(TPropAccount, TPropIndexed)
public:
    explicit TPropAccount(const TPropClass &cls = Class());
};

} // namespace qorv
