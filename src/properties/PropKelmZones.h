#pragma once
// The indexed objects of a first-family conventional panel: input zones, NACs, zone, system and NAC
// events, restore events and the banner with the two display lines.
#include "properties/PropConvSupport.h"
#include "properties/PropertyType.h"

namespace qorv {

#define QORV_PROPERTIES_TPropIDCZone(P, C, R) \
    P(QString, Description)                   \
    P(TZoneType, Zone_Type)                   \
    P(TClassType, IDC_Class)                  \
    P(TAccountType, Act_Reporting)            \
    P(TAccountType, Trbl_Reporting)           \
    P(TNoYes, NAC_Zone_1)                     \
    P(TNoYes, NAC_Zone_2)                     \
    P(TNoYes, NAC_Zone_3)                     \
    P(TNoYes, NAC_Zone_4)

class TPropIDCZone : public TPropIndexed
{
    QORV_PUBLISHED(TPropIDCZone, TPropIndexed)
public:
    explicit TPropIDCZone(const TPropClass &cls = Class());
};

#define QORV_PROPERTIES_TPropNACZone(P, C, R) \
    P(QString, Description)                   \
    P(TOutputType, Output_Type)               \
    P(TClassType, NAC_Class)                  \
    P(TAccountType, Trbl_Reporting)           \
    P(TNoYes, Silenceable)

class TPropNACZone : public TPropIndexed
{
    QORV_PUBLISHED(TPropNACZone, TPropIndexed)
public:
    explicit TPropNACZone(const TPropClass &cls = Class());
};

// The NACs of the smallest model: their class cannot be changed.
#define QORV_PROPERTIES_TPropNAC3Zone(P, C, R)

class TPropNAC3Zone : public TPropNACZone
{
    QORV_PUBLISHED(TPropNAC3Zone, TPropNACZone)
public:
    explicit TPropNAC3Zone(const TPropClass &cls = Class());
};

#define QORV_PROPERTIES_TPropIDCEvent(P, C, R) \
    P(QString, Event)                          \
    P(QString, CID)                            \
    P(QString, _42_Event_Digit_1)              \
    P(QString, _42_Event_Digit_2)

// The reporting codes of one zone event; the owner supplies the event's name.
class TPropIDCEvent : public TPropIndexed
{
    QORV_PUBLISHED(TPropIDCEvent, TPropIndexed)
public:
    explicit TPropIDCEvent(const TPropClass &cls = Class());
    QString GetHelpUrl(const QString &Name) override;
};

#define QORV_PROPERTIES_TPropSystemEvent(P, C, R) P(TAccountType, Account)

class TPropSystemEvent : public TSystemEventPair<TPropIDCEvent>
{
    QORV_PUBLISHED(TPropSystemEvent, TSystemEventPair<TPropIDCEvent>)
public:
    explicit TPropSystemEvent(const TPropClass &cls = Class());
};

#define QORV_PROPERTIES_TPropNACEvent(P, C, R)

class TPropNACEvent : public TNACEventPair<TPropIDCEvent>
{
    QORV_PUBLISHED(TPropNACEvent, TNACEventPair<TPropIDCEvent>)
public:
    explicit TPropNACEvent(const TPropClass &cls = Class());
};

#define QORV_PROPERTIES_TPropRestoreEvent(P, C, R) \
    P(QString, Event)                              \
    P(QString, NAC_42_Restore_First_Digit)         \
    P(QString, IDC_42_Restore_First_Digit)         \
    P(QString, System_42_Restore_First_Digit)

// The first digits of the 4/2 restore codes.
class TPropRestoreEvent : public TPropIndexed
{
    QORV_PUBLISHED(TPropRestoreEvent, TPropIndexed)
public:
    explicit TPropRestoreEvent(const TPropClass &cls = Class());
    QString GetHelpUrl(const QString &Name) override;
};

#define QORV_PROPERTIES_TPropBanner(P, C, R) \
    C(QString, Line_1)                       \
    C(QString, Line_2)

// The two lines of the panel's display. Each access sets Index to the line's number, so the owner
// always learns which line it is asked for.
class TPropBanner : public TPropIndexed
{
    QORV_PUBLISHED(TPropBanner, TPropIndexed)
public:
    using TLineChangeEvent = std::function<void(int Index, const QString &Text)>;

    explicit TPropBanner(const TPropClass &cls = Class());
    // The folder of the banner's help pages; the addressable panels use their own.
    void SetHelpFolder(const QString &Folder) { FHelpFolder = Folder; }

    // Fired after every store of a line, also when a read stores the owner's text, so that a replica
    // of the display follows every read.
    TLineChangeEvent OnLineChange;

private:
    QString ReadLine(int Line, const QString &Name, const QString &Field);
    void StoreLine(int Line, QString &Field, const QString &Value, const QString &Name);
};

} // namespace qorv
