/*
 * Declares the panel's property set and the contact set as two independent classes, both directly
 * on TPropBase. Neither is indexed, so an object describes one panel and not one item out of
 * several. All entries in both lists are P entries, and the source file accordingly holds nothing
 * but the two constructors.
 */
#pragma once
// The settings of a first-family conventional panel, and the contact details that every panel has.
#include "properties/PropBase.h"
#include "properties/PropertyType.h"

namespace qorv {

// The entries name the properties that the constructor registers rules for as text, so a renamed
// entry needs the same change there. Dates, versions and passcodes are plain QString values; what
// they may contain comes from the registered editors and rules, not from the type.
#define QORV_PROPERTIES_TPropPanel(P, C, R)              \
    P(TPanelType, Model)                                 \
    P(QString, Panel_Name)                               \
    P(QString, Version)                                  \
    P(QString, Dialer_Version)                           \
    P(QString, Revision_Level)                           \
    P(TCountry, Marketplace)                             \
    P(TNoYes, Daylight_Saving_Time)                      \
    P(TAutoSignalSilence, Auto_Signal_Silence)           \
    P(TNoYes, Aux_Power_Reset)                           \
    P(QString, Start_Date)                               \
    P(QString, Last_Modified)                            \
    P(TResetInhibit, Reset_Inhibit)                      \
    P(QString, Passcode)                                 \
    P(QString, Old_Passcode)                             \
    P(TDialerModel, Dialer_Model)

class TPropPanel : public TPropBase
{
    QORV_PUBLISHED(TPropPanel, TPropBase)
public:
    explicit TPropPanel(const TPropClass &cls = Class());
};

#define QORV_PROPERTIES_TPropPanelContact(P, C, R) \
    P(QString, Contact_Name)                       \
    P(QString, Address_Line_1)                     \
    P(QString, Address_Line_2)                     \
    P(QString, City)                               \
    P(QString, State)                              \
    P(QString, Postal_Code)                        \
    P(TCountry, Country)                           \
    P(QString, Phone)                              \
    P(QString, Fax)                                \
    P(QString, E_Mail_Address)                     \
    P(QString, Comment)

// Has no tie to TPropPanel, so it can be used with other kinds of panel.
class TPropPanelContact : public TPropBase
{
    QORV_PUBLISHED(TPropPanelContact, TPropBase)
public:
    explicit TPropPanelContact(const TPropClass &cls = Class());
};

} // namespace qorv
