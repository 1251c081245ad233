/*
 * Declares the dialer's rows and the class that publishes them. Most of the setup is done by the
 * constructor, which addresses the rows by their names as text.
 */
#pragma once
// The telephone dialer (DACT) of an addressable panel.
#include "properties/PropBase.h"
#include "properties/PropertyType.h"

namespace qorv {

// A renamed row must also be renamed in the constructor's texts, since the compiler does not
// compare them. Advance_Configuration has hand-written accessors, because setting it also changes
// which rows are visible.
#define QORV_PROPERTIES_TPropTovraDialer(P, C, R)         \
    P(TTovraDialerMode, Dialer_Mode)                      \
    P(QString, Transmission_Test_Time)                    \
    P(int, Transmission_Test_Frequency)                   \
    P(TRingType, Ring_Type)                               \
    P(int, Rings_To_Answer)                               \
    P(TDialType, Line_1_Dialing)                          \
    P(TDialType, Line_2_Dialing)                          \
    P(TNoYes, Ground_Fault, "GROUND_FAULT")               \
    P(TNoYes, Blind_Call_Dial, "BLIND_CALL_DIAL")         \
    P(int, Line_1_Cut_Duration)                           \
    P(int, Line_2_Cut_Duration)                           \
    P(int, Calling_Party_Disconnect)                      \
    P(int, Dial_Tone_TimeOut)                             \
    C(TNoYes, Advance_Configuration)                      \
    P(TDTMLLevel, DTML_Level)                             \
    P(TDTMTLevel, DTMT_Level)                             \
    P(QString, Byte_Pool)

class TPropTovraDialer : public TPropBase
{
    QORV_PUBLISHED(TPropTovraDialer, TPropBase)
public:
    // A subclass passes its own class description as cls; otherwise the dialer's own is used.
    explicit TPropTovraDialer(const TPropClass &cls = Class());
};

} // namespace qorv
