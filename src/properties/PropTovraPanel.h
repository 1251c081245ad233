/*
 * Declares the panel settings through one macro list, which can be expanded for different ends by
 * passing in different macros. Entries marked C have a getter and a setter written by hand in the
 * source file, and the R entry has a getter only; the P entries need no code there. The settings
 * know their panel only through a small interface to its correlation groups. A change of the
 * in-suite timer travels from its setter, through the pointer given to SetCorrelations, to those
 * groups.
 */
#pragma once
// The panel-wide settings of an addressable panel: identity and versions, timers, daylight-saving
// rule, day and night start, event-notification mode, network address, language, marketplace,
// number of loops, passwords, connection type, user-key switches and mains voltage.
#include "properties/PropBase.h"
#include "properties/PropertyType.h"

namespace qorv {

// A forward declaration is enough here, since the interface only returns a reference. Code that
// calls members of a group must include PropTovraCorrelation.h, as the source file does.
class TPropTovraCorrelation;

// What the settings need of their panel: its correlation groups, index 0 to MaxCorrelationIndex.
class ITovraCorrelations
{
public:
    // Virtual so that an implementer can be destroyed through this type; the settings object
    // itself does not delete it.
    virtual ~ITovraCorrelations() = default;
    // An index and not a count: 9 means ten groups, numbered 0 to 9. A loop over every group must
    // therefore include this value.
    virtual int MaxCorrelationIndex() const = 0;
    // A reference cannot report a missing group, so an implementer needs a real one for each index
    // in the range. The caller may change the group, which is why this is not const.
    virtual TPropTovraCorrelation &CorrelationAt(int Index) = 0;
};

// Each line becomes a call of P, C or R with a type and a name. The source file also uses these
// names as strings, as in SetReadOnly("Model"), so a rename must be made in both places. Some
// entries carry a third argument, another spelling of the name, so a macro passed as P must accept
// two or three. Keep the backslash on every line but the last, and put no line comment inside: it
// would swallow the lines joined after it.
#define QORV_PROPERTIES_TPropTovraPanel(P, C, R)                                   \
    P(TPanelType, Model)                                                           \
    P(QString, Panel_Name)                                                         \
    P(QString, Firmware_Version)                                                   \
    P(QString, Database_Version)                                                   \
    P(QString, Version)                                                            \
    P(WideString, QORVDBVersion)                                                   \
    P(QString, Start_Date)                                                         \
    P(QString, Last_Modified)                                                      \
    P(TTovraACFailDelay, AC_Fail_Delay)                                            \
    P(TClassType, Annunciator_Class)                                               \
    P(TTovraAutoSignalSilence, Auto_Signal_Silence)                                \
    C(TTovraInSuiteAutoSignalSilenceTimer, In_Suite_Auto_Signal_Silence_Timer)     \
    P(TNoYes, Aux_Reset)                                                           \
    C(TNoYes, Daylight_Saving_Time)                                                \
    R(TNoYes, DST)                                                                 \
    P(int, DST_ADjustment)                                                         \
    P(TMonth, DST_Start_Month)                                                     \
    P(TMonth, DST_End_Month)                                                       \
    P(TDSTWeek, DST_Start_Week)                                                    \
    P(TDSTWeek, DST_End_Week)                                                      \
    P(TWeekDay, DST_Start_Weekday)                                                 \
    P(TWeekDay, DST_End_Weekday)                                                   \
    P(int, DST_Start_Hour)                                                         \
    P(int, DST_End_Hour)                                                           \
    P(QString, Day_Start)                                                          \
    P(QString, Night_Start)                                                        \
    P(TEventNotification, Event_Notification)                                      \
    P(int, Gateway1)                                                               \
    P(int, Gateway2)                                                               \
    P(int, Gateway3)                                                               \
    P(int, Gateway4)                                                               \
    P(int, IP1)                                                                    \
    P(int, IP2)                                                                    \
    P(int, IP3)                                                                    \
    P(int, IP4)                                                                    \
    P(int, SubNetMask1)                                                            \
    P(int, SubNetMask2)                                                            \
    P(int, SubNetMask3)                                                            \
    P(int, SubNetMask4)                                                            \
    P(TLanguage, Language)                                                         \
    P(TCountry, Marketplace, "MarketPlace")                                        \
    P(TNumLoop, Number_of_Loops)                                                   \
    P(TNoYes, Positive_Alarm)                                                      \
    P(QString, Password)                                                           \
    P(QString, Old_Password)                                                       \
    P(QString, Level_1_Password)                                                   \
    P(QString, Level_2_Password)                                                   \
    P(QString, Annunciator_Password)                                               \
    P(TTovraResetInhibit, Reset_Inhibit, "Reset_inhibit")                          \
    P(TConnectionType, Connection_Type)                                            \
    P(TNoYes, Zone_Resound)                                                        \
    P(TUserKeyType, User_Key_1_Type)                                               \
    P(TUserKeyType, User_Key_2_Type)                                               \
    P(TNoYes, User_Key_1_Enabled)                                                  \
    P(TNoYes, User_Key_2_Enabled)                                                  \
    P(QString, Byte_Pool)                                                          \
    P(TNoYes, Panel_Lock_Remote_Read, "PANEL_LOCK_REMOTE_READ")                    \
    P(TTovraVoltage, Voltage)

// Fields such as FVersion and FDST are not written out here; they come with the published list.
// Declared by hand are the constructor, the link to the correlation groups and the helper for the
// DST row.
class TPropTovraPanel : public TPropBase
{
    // The class name is also the suffix of the list macro above, so rename the two together.
    QORV_PUBLISHED(TPropTovraPanel, TPropBase)
public:
    // The default argument lets a panel be made without naming a class description, and explicit
    // keeps a description from turning silently into a panel.
    explicit TPropTovraPanel(const TPropClass &cls = Class());

    // The panel whose correlation groups lose their in-suite silence when the timer is switched off;
    // without one that step does nothing.
    void SetCorrelations(ITovraCorrelations *correlations) { FCorrelations = correlations; }

private:
    // Called last by both accessors of Daylight_Saving_Time. Any new code that changes that field
    // directly must call it too, or the DST row keeps its earlier visibility.
    void ShowDaylightSavingRow();

    // Borrowed, not owned, and null until SetCorrelations is called. The timer's setter checks
    // only for null, so whoever sets it must keep the target alive or pass nullptr before the
    // target goes away.
    ITovraCorrelations *FCorrelations = nullptr;
};

} // namespace qorv
