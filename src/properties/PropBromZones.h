/*
 * Declares the zone, NAC, event and banner classes, each from a property list that QORV_PUBLISHED
 * turns into fields, accessors and a static table. Zones, NACs and input events build on
 * TPropIndexed; system and NAC events instead build on pair templates that take TPropBromIDCEvent
 * as their argument. Entries marked C in a list have their accessors written out in the source
 * file.
 */
#pragma once
// The indexed objects of a second-family conventional panel: input zones, NACs, zone, system and NAC
// events (activation and restore codes in each) and the banner.
#include "properties/PropKelmZones.h"

namespace qorv {

#define QORV_PROPERTIES_TPropBromIDCZone(P, C, R) \
    P(QString, Description)                       \
    P(TBromZoneType, Zone_Type)                   \
    P(TClassType, IDC_Class)                      \
    P(TAccountType, Act_Reporting)                \
    P(TAccountType, Trbl_Reporting)               \
    P(TNoYes, NAC_Zone_1)                         \
    P(TNoYes, NAC_Zone_2)                         \
    P(TNoYes, NAC_Zone_3)                         \
    P(TNoYes, NAC_Zone_4)                         \
    P(int, Coder1)                                \
    P(int, Coder2)                                \
    P(int, Coder3)                                \
    P(int, Coder4)                                \
    P(int, Matrix_Holvo_Relay)                    \
    P(TNoYes, Service_Detector_Enable)            \
    P(TNoYes, Non_Latching)

class TPropBromIDCZone : public TPropIndexed
{
    // Fields are value-initialised, so the coder and relay numbers start at 0, which is inside
    // their ranges.
    QORV_PUBLISHED(TPropBromIDCZone, TPropIndexed)
public:
    explicit TPropBromIDCZone(const TPropClass &cls = Class());
};

#define QORV_PROPERTIES_TPropBromNACZone(P, C, R) \
    P(QString, Description)                       \
    C(TBromOutputType, Output_Type)               \
    C(TBromClassType, NAC_Class)                  \
    P(TAccountType, Trbl_Reporting)               \
    P(TNoYes, Silenceable)

// Whether a NAC can be silenced follows its output type: coder and city-tie outputs never can.
class TPropBromNACZone : public TPropIndexed
{
    // The table's functions cast a TPropBase to this class without a check, so they may be used
    // only on a TPropBromNACZone or an object derived from it.
    QORV_PUBLISHED(TPropBromNACZone, TPropIndexed)
public:
    explicit TPropBromNACZone(const TPropClass &cls = Class());
};

#define QORV_PROPERTIES_TPropBromIDCEvent(P, C, R) \
    P(QString, Event)                              \
    P(QString, CID)                                \
    P(QString, Act_42_Digit_1)                     \
    P(QString, Act_42_Digit_2)                     \
    P(QString, Res_42_Digit_1)                     \
    P(QString, Res_42_Digit_2)

class TPropBromIDCEvent : public TPropIndexed
{
    QORV_PUBLISHED(TPropBromIDCEvent, TPropIndexed)
public:
    explicit TPropBromIDCEvent(const TPropClass &cls = Class());
    // Builds the address from the folder and prefix held by the object, so a derived event class
    // that sets its own prefix needs no override for that.
    QString GetHelpUrl(const QString &Name) override;
};

#define QORV_PROPERTIES_TPropBromSystemEvent(P, C, R) P(TAccountType, Account)

class TPropBromSystemEvent : public TSystemEventPair<TPropBromIDCEvent>
{
    // The macro takes exactly two arguments. This base passes as one because its template argument
    // list has no comma; a base with two template arguments would need an alias.
    QORV_PUBLISHED(TPropBromSystemEvent, TSystemEventPair<TPropBromIDCEvent>)
public:
    explicit TPropBromSystemEvent(const TPropClass &cls = Class());
};

#define QORV_PROPERTIES_TPropBromNACEvent(P, C, R)

// Adds no properties; the class exists for its own table name and help prefix.
class TPropBromNACEvent : public TNACEventPair<TPropBromIDCEvent>
{
    QORV_PUBLISHED(TPropBromNACEvent, TNACEventPair<TPropBromIDCEvent>)
public:
    explicit TPropBromNACEvent(const TPropClass &cls = Class());
};

#define QORV_PROPERTIES_TPropBromBanner(P, C, R)

class TPropBromBanner : public TPropBanner
{
    QORV_PUBLISHED(TPropBromBanner, TPropBanner)
public:
    explicit TPropBromBanner(const TPropClass &cls = Class());
};

} // namespace qorv
