/*
 * Declares six property classes, each driven by the list macro just above it. QORV_PUBLISHED
 * pastes the class name onto QORV_PROPERTIES_ and expands that list three times: into protected
 * fields, public accessors and the entries of a static table. The table is built on the first call
 * of Class(), which asks the base for its table first.
 */
#pragma once
// The dialer of the second conventional family: its own subclasses of the first family's dialer,
// timing and accounts, and the twins that a first-family panel keeps for that dialer model.
#include "properties/PropKelmDialer.h"

namespace qorv {

// The added properties reach the owner under upper-case names.
#define QORV_PROPERTIES_TPropBromDialer(P, C, R)                       \
    P(TNoYes, Account_1_Restore, "ACCOUNT_1_RESTORE")                  \
    P(TNoYes, Account_2_Restore, "ACCOUNT_2_RESTORE")                  \
    P(TNoYes, Ground_Fault, "GROUND_FAULT")                            \
    P(TNoYes, Blind_Call_Dial, "BLIND_CALL_DIAL")                      \
    P(int, Test_Message_Frequency, "TEST_MESSAGE_FREQUENCY")           \
    P(int, DST_ADjustment, "DST_ADJUSTMENT")                           \
    P(TMonth, DST_Start_Month, "DST_START_MONTH")                      \
    P(TMonth, DST_End_Month, "DST_END_MONTH")                          \
    P(TDSTWeek, DST_Start_Week, "DST_START_WEEK")                      \
    P(TDSTWeek, DST_End_Week, "DST_END_WEEK")                          \
    P(TWeekDay, DST_Start_Weekday, "DST_START_WEEKDAY")                \
    P(TWeekDay, DST_End_Weekday, "DST_END_WEEKDAY")                    \
    P(int, DST_Start_Hour, "DST_START_HOUR")                           \
    P(int, DST_End_Hour, "DST_END_HOUR")                               \
    C(QString, Daylight_Saving_Time)

class TPropBromDialer : public TPropDialer
{
    // The upper-case names go only to Read and Store. The table entry keeps the property's own
    // spelling, so DST_ADJUSTMENT finds DST_ADjustment because Find ignores case.
    QORV_PUBLISHED(TPropBromDialer, TPropDialer)
public:
    // A subclass must pass its own cls up, as TPropConvBromDialer does; with the default, the base
    // would receive this class's table, which lacks the subclass's properties.
    explicit TPropBromDialer(const TPropClass &cls = Class());
};

#define QORV_PROPERTIES_TPropConvBromDialer(P, C, R) P(int, Conv_Brom_AC_Fail_Delay)

class TPropConvBromDialer : public TPropBromDialer
{
    QORV_PUBLISHED(TPropConvBromDialer, TPropBromDialer)
public:
    explicit TPropConvBromDialer(const TPropClass &cls = Class());
};

// The list is empty but has to exist, since QORV_PUBLISHED expands it by name. The class still
// gets a table under its own name, holding the inherited properties.
#define QORV_PROPERTIES_TPropBromDialerConfig(P, C, R)

class TPropBromDialerConfig : public TPropDialerConfig
{
    QORV_PUBLISHED(TPropBromDialerConfig, TPropDialerConfig)
public:
    explicit TPropBromDialerConfig(const TPropClass &cls = Class());
};

#define QORV_PROPERTIES_TPropConvBromDialerConfig(P, C, R)

class TPropConvBromDialerConfig : public TPropDialerConfig
{
    QORV_PUBLISHED(TPropConvBromDialerConfig, TPropDialerConfig)
public:
    explicit TPropConvBromDialerConfig(const TPropClass &cls = Class());
};

#define QORV_PROPERTIES_TPropBromAccount(P, C, R)

class TPropBromAccount : public TPropAccount
{
    QORV_PUBLISHED(TPropBromAccount, TPropAccount)
public:
    explicit TPropBromAccount(const TPropClass &cls = Class());
};

#define QORV_PROPERTIES_TPropConvBromDialerAccount(P, C, R)

class TPropConvBromDialerAccount : public TPropAccount
{
    QORV_PUBLISHED(TPropConvBromDialerAccount, TPropAccount)
public:
    explicit TPropConvBromDialerAccount(const TPropClass &cls = Class());
};

} // namespace qorv
