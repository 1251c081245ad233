#pragma once
// The panel of the second conventional family (sizes BromA, BromB, BromC). One dialer section only,
// more panel settings, zones with coder, relay and latching settings, events with activation and
// restore digits, no restore-event object, and a cross-zone rule that locks a zone's partner.
#include "documents/IBromPanel.h"
#include "panels/ConvFamilyPanel.h"
#include "properties/PropBromDialer.h"
#include "properties/PropBromPanel.h"
#include "properties/PropBromZones.h"

namespace qorv {

class TBromPanel : public TConvFamilyPanel
{
public:
    TBromPanel();
    ~TBromPanel() override;

    int NACZoneCount() const override { return int(FBromNACZones.size()); }
    int IDCZoneCount() const override { return int(FIDCZones.size()); }
    void CreateAccounts() override;
    void CreateDialerConfig() override;
    void CreateDialer() override;
    void CreateBanner() override;
    // Also copies the NAC names into the status document (the zone names stay as they are).
    bool LoadStatus(const QString &FileName) override;
    // Then locks every property of zone z + 1 when the odd zone z is a cross-zone alarm.
    void CreateProperties() override;

    bool PanelChanged(TPropBase *Sender, const QString &Name, const QString &Text) override;
    bool DialerConfigChanged(TPropBase *Sender, const QString &Name, const QString &Text) override;
    bool DialerChanged(TPropBase *Sender, const QString &Name, const QString &Text) override;
    bool AccountChanged(int Index, const QString &Name, const QString &Text) override;
    bool NACZoneChanged(int Index, const QString &Name, const QString &Text) override;
    void PanelGetValue(TPropBase *Sender, const QString &Name, QString &Text) override;
    void DialerConfigGetValue(TPropBase *Sender, const QString &Name, QString &Text) override;
    void DialerGetValue(TPropBase *Sender, const QString &Name, QString &Text) override;
    void AccountGetValue(int Index, const QString &Name, QString &Text) override;
    void NACZoneGetValue(int Index, const QString &Name, QString &Text) override;
    void SetValidateOnChange(bool Enabled) override;

    virtual void CreatePanelProperties();
    virtual void CreateIDCZones() = 0;
    virtual void CreateSystemEvents();
    virtual void CreateIDCEvents();
    virtual void CreateNACEvents();
    virtual bool IDCZoneChanged(int Index, const QString &Name, const QString &Text);
    virtual bool IDCEventChanged(int Index, const QString &Name, const QString &Text);
    virtual bool SystemEventChanged(int Index, const QString &Name, const QString &Text);
    virtual bool NACEventChanged(int Index, const QString &Name, const QString &Text);
    virtual void IDCZoneGetValue(int Index, const QString &Name, QString &Text);
    virtual void IDCEventGetValue(int Index, const QString &Name, QString &Text);
    virtual void SystemEventGetValue(int Index, const QString &Name, QString &Text);
    virtual void NACEventGetValue(int Index, const QString &Name, QString &Text);

    // The objects by 1-based index; qorv::Exception outside their lists.
    TPropBromIDCZone &IDCZoneAt(int Index);
    TPropBromNACZone &NACZoneAt(int Index);
    TPropBromSystemEvent &SystemEventAt(int Index);
    TPropBromIDCEvent &IDCEventAt(int Index);
    TPropBromNACEvent &NACEventAt(int Index);
    TPropBromPanel &PanelSettings() { return static_cast<TPropBromPanel &>(*FPanel); }

    // Both handlers go to every zone or NAC.
    void SetIDCZoneValidateHandler(const TPropBase::TValidateEvent &Handler);
    void SetNACZoneValidateHandler(const TPropBase::TValidateEvent &Handler);

    IBromPanel::IXMLBromPanel Document() const { return FRoot.As<IBromPanel::IXMLBromPanel>(); }

protected:
    XmlElement LoadDocument(const QString &FileName) override;

    std::vector<std::unique_ptr<TPropBromIDCZone>> FIDCZones;
    std::vector<std::unique_ptr<TPropBromNACZone>> FBromNACZones;

private:
    std::vector<std::unique_ptr<TPropBromSystemEvent>> FSystemEvents;
    std::vector<std::unique_ptr<TPropBromIDCEvent>> FIDCEvents;
    std::vector<std::unique_ptr<TPropBromNACEvent>> FNACEvents;
};

// BromA: three zones whose class cannot change (the third offers no cross-zone alarm), two NACs of
// fixed class.
class TPanelBromA : public TBromPanel
{
public:
    void CreateIDCZones() override;
    void CreateNACZones() override;
};

// BromB: five zones, the fifth of fixed class and without cross-zone alarm; two NACs.
class TPanelBromB : public TPanelBromA
{
public:
    void CreateIDCZones() override;
    void CreateNACZones() override;
};

// BromC: ten zones and four NACs.
class TPanelBromC : public TBromPanel
{
public:
    void CreateIDCZones() override;
    void CreateNACZones() override;
};

} // namespace qorv
