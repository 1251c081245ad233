#pragma once
// The panel of the first conventional family (models KelmA, KelmB, KelmC). Its document holds a
// section for each of the two dialer models; besides its own dialer objects the panel keeps the
// second-family dialer, timing, account and event objects that edit the other section.
#include "documents/IConvPanel.h"
#include "panels/ConvFamilyPanel.h"
#include "properties/PropBromDialer.h"
#include "properties/PropBromZones.h"

namespace qorv {

class TConvPanel : public TConvFamilyPanel
{
public:
    TConvPanel();
    ~TConvPanel() override;

    int IDCZoneCount() const override { return int(FIDCZones.size()); }
    void CreateAccounts() override;
    void CreateDialerConfig() override;
    void CreateDialer() override;
    // Also copies the zone names into the status document.
    bool LoadStatus(const QString &FileName) override;
    void CreateProperties() override;

    bool PanelChanged(TPropBase *Sender, const QString &Name, const QString &Text) override;
    bool DialerConfigChanged(TPropBase *Sender, const QString &Name, const QString &Text) override;
    bool DialerChanged(TPropBase *Sender, const QString &Name, const QString &Text) override;
    bool BromDialerChanged(TPropBase *Sender, const QString &Name, const QString &Text) override;
    bool AccountChanged(int Index, const QString &Name, const QString &Text) override;
    bool BromAccountChanged(int Index, const QString &Name, const QString &Text) override;
    bool NACZoneChanged(int Index, const QString &Name, const QString &Text) override;
    void PanelGetValue(TPropBase *Sender, const QString &Name, QString &Text) override;
    void DialerConfigGetValue(TPropBase *Sender, const QString &Name, QString &Text) override;
    void DialerGetValue(TPropBase *Sender, const QString &Name, QString &Text) override;
    void BromDialerGetValue(TPropBase *Sender, const QString &Name, QString &Text) override;
    void AccountGetValue(int Index, const QString &Name, QString &Text) override;
    void BromAccountGetValue(int Index, const QString &Name, QString &Text) override;
    void NACZoneGetValue(int Index, const QString &Name, QString &Text) override;

    void SetValidateOnChange(bool Enabled) override;

    virtual void CreatePanelProperties();
    virtual void CreateIDCZones() = 0;
    virtual void CreateSystemEvents();
    virtual void CreateIDCEvents();
    virtual void CreateNACEvents();
    virtual void CreateRestoreEvents();

    virtual bool BromDialerConfigChanged(TPropBase *Sender, const QString &Name, const QString &Text);
    virtual bool IDCZoneChanged(int Index, const QString &Name, const QString &Text);
    virtual bool IDCEventChanged(int Index, const QString &Name, const QString &Text);
    virtual bool BromIDCEventChanged(int Index, const QString &Name, const QString &Text);
    virtual bool SystemEventChanged(int Index, const QString &Name, const QString &Text);
    virtual bool BromSystemEventChanged(int Index, const QString &Name, const QString &Text);
    virtual bool NACEventChanged(int Index, const QString &Name, const QString &Text);
    virtual bool BromNACEventChanged(int Index, const QString &Name, const QString &Text);
    virtual bool RestoreEventChanged(int Index, const QString &Name, const QString &Text);
    virtual void BromDialerConfigGetValue(TPropBase *Sender, const QString &Name, QString &Text);
    virtual void IDCZoneGetValue(int Index, const QString &Name, QString &Text);
    virtual void IDCEventGetValue(int Index, const QString &Name, QString &Text);
    virtual void BromIDCEventGetValue(int Index, const QString &Name, QString &Text);
    virtual void SystemEventGetValue(int Index, const QString &Name, QString &Text);
    virtual void BromSystemEventGetValue(int Index, const QString &Name, QString &Text);
    virtual void NACEventGetValue(int Index, const QString &Name, QString &Text);
    virtual void BromNACEventGetValue(int Index, const QString &Name, QString &Text);
    virtual void RestoreEventGetValue(int Index, const QString &Name, QString &Text);

    // The objects by 1-based index; qorv::Exception outside their lists.
    TPropIDCZone &IDCZoneAt(int Index);
    TPropSystemEvent &SystemEventAt(int Index);
    TPropIDCEvent &IDCEventAt(int Index);
    TPropNACEvent &NACEventAt(int Index);
    TPropRestoreEvent &RestoreEventAt(int Index);
    TPropBromSystemEvent &BromSystemEventAt(int Index);
    TPropBromIDCEvent &BromIDCEventAt(int Index);
    TPropBromNACEvent &BromNACEventAt(int Index);
    TPropConvBromDialerAccount &BromAccountAt(int Index);
    TPropPanel &PanelSettings() { return *FPanel; }
    TPropConvBromDialer &BromDialer() { return *FBromDialer; }
    TPropConvBromDialerConfig &BromDialerConfig() { return *FBromDialerConfig; }

    // The zone handler goes to zones 1 to n, n the zone count rounded down to even: it checks zones in
    // pairs. The NAC handler goes to every NAC zone.
    void SetIDCZoneValidateHandler(const TPropBase::TValidateEvent &Handler);
    void SetNACZoneValidateHandler(const TPropBase::TValidateEvent &Handler);

    IConvPanel::IXMLConvPanel Document() const { return FRoot.As<IConvPanel::IXMLConvPanel>(); }

protected:
    XmlElement LoadDocument(const QString &FileName) override;

    std::vector<std::unique_ptr<TPropIDCZone>> FIDCZones;

private:
    // The section that the dialer objects edit: Dialer or BromDialer, by the current Dialer_Model.
    XmlElement DialerSection() const;
    bool IsBromDialerModel() const;

    std::vector<std::unique_ptr<TPropSystemEvent>> FSystemEvents;
    std::vector<std::unique_ptr<TPropIDCEvent>> FIDCEvents;
    std::vector<std::unique_ptr<TPropNACEvent>> FNACEvents;
    std::vector<std::unique_ptr<TPropRestoreEvent>> FRestoreEvents;
    std::vector<std::unique_ptr<TPropBromSystemEvent>> FBromSystemEvents;
    std::vector<std::unique_ptr<TPropBromIDCEvent>> FBromIDCEvents;
    std::vector<std::unique_ptr<TPropBromNACEvent>> FBromNACEvents;
    std::unique_ptr<TPropConvBromDialer> FBromDialer;
    std::unique_ptr<TPropConvBromDialerConfig> FBromDialerConfig;
    std::vector<std::unique_ptr<TPropConvBromDialerAccount>> FBromAccounts;
};

// KelmA: three zones whose class cannot change, two NACs of fixed class.
class TPanelKelmA : public TConvPanel
{
public:
    void CreateIDCZones() override;
    void CreateNACZones() override;
};

// KelmB: five zones, the fifth of fixed class; two NACs.
class TPanelKelmB : public TConvPanel
{
public:
    void CreateIDCZones() override;
};

// KelmC: ten zones and four NACs.
class TPanelKelmC : public TConvPanel
{
public:
    void CreateIDCZones() override;
    void CreateNACZones() override;
};

} // namespace qorv
