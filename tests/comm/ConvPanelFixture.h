#pragma once
// Conventional panels loaded from their new-panel documents in the temporary project folder of
// PanelFixture, with the dialer tests' helpers.
#include "PanelFixture.h"

#include "comm/ConvDialerBlocks.h"
#include "panels/BromPanel.h"

namespace qorv::test {

class ConvPanelFixture : public PanelFixture
{
protected:
    std::unique_ptr<TPanelKelmA> KelmA(bool bromDialer = false)
    {
        auto panel = Open<TPanelKelmA>("KA", DefaultKelmAPanelXml());
        if (bromDialer)
            panel->PanelSettings().SetPropText("Dialer_Model", "BromDACT");
        return panel;
    }
    std::unique_ptr<TPanelBromC> BromC() { return Open<TPanelBromC>("BC", DefaultBromCPanelXml("BromC")); }

    // A few values away from the new-panel defaults in every kind of dialer block.
    static void Dress(const TConvDialerObjects &o)
    {
        o.Accounts[0]->SetPropText("Account_ID", "9A7B");
        o.Accounts[1]->SetPropText("Secondary_Phone", "18005550000,,*9#");
        o.Dialer->SetPropText("CallBack_Number", "5550101");
        o.Dialer->SetPropText("Transmission_Test_Time", "23:45");
        o.Dialer->SetPropText("Line_2_Dialing", "Pulse");
        // Texts read back padded to 16 characters.
        o.Banner->SetPropText("Line_1", "Hello panel 0001");
        o.Banner->SetPropText("Line_2", "Second line 0002");
        o.Zones[0]->SetPropText("Trbl_Reporting", "Both");
        o.NACs[1]->SetPropText("Trbl_Reporting", "Account_2");
        if (o.Layout == TConvDialerLayout::B)
            for (std::size_t z = 0; z < o.Zones.size(); ++z)
                o.Zones[z]->SetPropText("Description", QStringLiteral("Zone %1").arg(z + 1).leftJustified(16));
    }

    // Every published value of the dialer objects read back equal.
    static void ExpectSameDialer(const TConvDialerObjects &from, const TConvDialerObjects &to)
    {
        auto same = [](TPropBase *a, TPropBase *b) {
            QStringList names;
            a->ListPublishedProperties(names);
            for (const QString &n : names)
                EXPECT_EQ(a->GetPropText(n), b->GetPropText(n)) << a->Name().toStdString() << "." << n.toStdString();
        };
        auto sameAll = [&](const std::vector<TPropBase *> &a, const std::vector<TPropBase *> &b) {
            ASSERT_EQ(a.size(), b.size());
            for (std::size_t i = 0; i < a.size(); ++i)
                same(a[i], b[i]);
        };
        same(from.Dialer, to.Dialer);
        same(from.Timing, to.Timing);
        same(from.Accounts[0], to.Accounts[0]);
        same(from.Accounts[1], to.Accounts[1]);
        same(from.Banner, to.Banner);
        sameAll(from.ZoneEvents, to.ZoneEvents);
        sameAll(from.NACEvents, to.NACEvents);
        sameAll(from.ReadSystemEvents, to.ReadSystemEvents);
        sameAll(from.Zones, to.Zones);
        sameAll(from.NACs, to.NACs);
    }
};

} // namespace qorv::test
