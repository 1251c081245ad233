#pragma once
// Named access to a conventional panel's status document: one object for the panel, one for the
// system flags, ten for the input zones and four for the NACs. Each reads its attribute from the
// document when asked and writes a change straight into it; there is no owner. Values are texts as
// the document holds them ("Yes", "No", "Normal", ...).
#include "documents/IStatus.h"
#include "properties/PropBase.h"

#include <array>
#include <memory>
#include <span>

namespace qorv {

class TPropStatusObject : public TPropBase
{
public:
    // A name as the accessors pass it, and the attribute that holds its value.
    struct TStatusAttribute
    {
        const char *Name;
        const char *Attribute;
    };

    void BindStatusDocument(const IStatus::IXMLStatus &Document) { FDocument = Document; }

    // Reads the attribute of Name; always handled (a name without attribute reads empty). Throws
    // while no document is bound and when the element or the attribute is missing, so that Refresh
    // keeps the previous value.
    bool DoGetValue(const QString &Name, QString &ValueText) override;
    // Writes the property's text into its attribute.
    void DoChange(const QString &Name) override;

protected:
    TPropStatusObject(const TPropClass &cls, std::span<const TStatusAttribute> Attributes)
        : TPropBase(cls), FAttributes(Attributes)
    {
    }
    // The root of the bound document; throws while none is bound.
    const IStatus::IXMLStatus &Document() const;
    // The element this object shows; throws when the document lacks it.
    virtual XmlElement Element() const = 0;

private:
    const char *AttributeOf(const QString &Name) const;

    IStatus::IXMLStatus FDocument;
    std::span<const TStatusAttribute> FAttributes;
};

#define QORV_PROPERTIES_TPropStatusPanel(P, C, R)               \
    P(QString, Version)                                         \
    P(QString, Dialer_Version)                                  \
    P(int, Revision_Level)                                      \
    P(QString, Jumper)                                          \
    P(QString, Unattended_DownLoad, "Unattended_Download")      \
    P(QString, Download_Date)                                   \
    P(QString, Download_Time)

class TPropStatusPanel : public TPropStatusObject
{
    QORV_PUBLISHED(TPropStatusPanel, TPropStatusObject)
public:
    explicit TPropStatusPanel(const TPropClass &cls = Class());

protected:
    XmlElement Element() const override;
};

#define QORV_PROPERTIES_TPropStatusSystem(P, C, R) \
    P(QString, XFRMR2_Trouble)                     \
    P(QString, AC_Failure)                         \
    P(QString, Annunciator_Supervision_Trouble)    \
    P(QString, Internal_Comm_Failure)              \
    P(QString, Drill)                              \
    P(QString, Panel_Silenced)                     \
    P(QString, Ground_Fault)                       \
    P(QString, Battery_Missing)                    \
    P(QString, Annunciator_Communication_Trouble)  \
    P(QString, Aux_Power_Trouble)                  \
    P(QString, Reset)                              \
    P(QString, Charger_Trouble)                    \
    P(QString, Battery_Bad)                        \
    P(QString, Annunciator_Disabled)               \
    P(QString, Walk_Test)                          \
    P(QString, Signal_Silenced)                    \
    P(QString, Trouble_Silenced)                   \
    P(QString, Lamp_Test)                          \
    P(QString, Remote_Disconnect)

class TPropStatusSystem : public TPropStatusObject
{
    QORV_PUBLISHED(TPropStatusSystem, TPropStatusObject)
public:
    explicit TPropStatusSystem(const TPropClass &cls = Class());

protected:
    XmlElement Element() const override;
};

#define QORV_PROPERTIES_TPropStatusNAC(P, C, R) \
    P(QString, Disabled)                        \
    P(QString, Over_Current)                    \
    P(QString, Shorted)                         \
    P(QString, Trouble)

// NAC Index (1-based) of the document's StatusNACs.
class TPropStatusNAC : public TPropStatusObject
{
    QORV_PUBLISHED(TPropStatusNAC, TPropStatusObject)
public:
    explicit TPropStatusNAC(int Index, const TPropClass &cls = Class());
    int Index() const { return FIndex; }

protected:
    XmlElement Element() const override;

private:
    int FIndex;
};

#define QORV_PROPERTIES_TPropStatusIDC(P, C, R) \
    P(QString, Disabled)                        \
    P(QString, Trouble)                         \
    P(QString, WaterFlow)                       \
    P(QString, Supervisory)                     \
    P(QString, Monitor)                         \
    P(QString, Alarm)                           \
    P(QString, Service_Detector)

// Input zone Index (1-based) of the document's StatusIDCs.
class TPropStatusIDC : public TPropStatusObject
{
    QORV_PUBLISHED(TPropStatusIDC, TPropStatusObject)
public:
    explicit TPropStatusIDC(int Index, const TPropClass &cls = Class());
    int Index() const { return FIndex; }

protected:
    XmlElement Element() const override;

private:
    int FIndex;
};

// The holder of a conventional panel's sixteen status objects; the panel binds its loaded status
// document here.
class TStatus
{
public:
    TStatus();
    ~TStatus();
    TStatus(const TStatus &) = delete;
    TStatus &operator=(const TStatus &) = delete;

    TPropStatusPanel &Panel() { return *FPanel; }
    TPropStatusSystem &System() { return *FSystem; }
    // Zone 1 to 10, NAC 1 to 4; any other number throws "List index out of bounds (n)".
    TPropStatusIDC &GetIDC(int Index);
    TPropStatusNAC &GetNAC(int Index);

    const IStatus::IXMLStatus &StatusDocument() const { return FDocument; }
    // Every object reads and writes Document from now on.
    void BindStatusDocument(const IStatus::IXMLStatus &Document);

private:
    IStatus::IXMLStatus FDocument;
    std::unique_ptr<TPropStatusPanel> FPanel;
    std::unique_ptr<TPropStatusSystem> FSystem;
    std::array<std::unique_ptr<TPropStatusIDC>, IStatus::IDCCount> FIDCs;
    std::array<std::unique_ptr<TPropStatusNAC>, IStatus::NACCount> FNACs;
};

} // namespace qorv
