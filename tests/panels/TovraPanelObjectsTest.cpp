/*
 * Checks that edits made through a panel's property objects reach its XML document and that the
 * document's values come back through them. The fixture writes a default document for a model,
 * loads it and builds the objects; tests then work through property text or the panel's changed
 * and get-value calls, and compare with elements taken from the same document. Panel positions
 * mostly count from 1 while document items count from 0, so object 2 is checked against item(1).
 * The last test stands apart: it needs no panel and covers the parsing and lookup of the model
 * table.
 */
#include "PanelFixture.h"

#include "documents/DefaultTovraPanel.h"
#include "panels/TovraModels.h"
#include "panels/TovraTables.h"

namespace qorv::test {

namespace {

// The helpers are protected because TEST_F derives a class from the fixture for each test, and
// that class must be able to call them.
class TovraPanelObjectsTest : public PanelFixture
{
protected:
    // Writes the file, loads it, then builds the property objects, in that order, since the
    // objects are meant to reflect the loaded document. The load is checked with EXPECT because
    // ASSERT macros return without a value and cannot be used in a function that returns one. The
    // caller owns the panel, so references taken from it end with it.
    std::unique_ptr<TTovraPanel> OpenModel(TPanelType Model, const QString &Name = QStringLiteral("P1"))
    {
        Write(XmlPath(Name), ITovraPanel::BuildDefaultTovraPanelXml(Name, EnumName(Model)));
        auto panel = CreateTovraPanel(Model);
        EXPECT_TRUE(panel->LoadFromFile(XmlPath(Name)));
        panel->CreateProperties();
        return panel;
    }
    std::unique_ptr<TTovraPanel> OpenSmall() { return OpenModel(TPanelType::TarnD); }
};

TEST_F(TovraPanelObjectsTest, TelephoneDialerAndAccounts)
{
    auto panel = OpenSmall();
    // A handle onto the live document, not a snapshot: the checks below read edits through it that
    // are made after it was taken.
    const auto dialer = panel->Document().Dialer();
    EXPECT_EQ(panel->TelcoDialer().Name(), "TELCO_DIALER");
    QString text;
    panel->DialerGetValue(nullptr, "Dialer_Mode", text);
    EXPECT_EQ(text, "sd" + dialer.Mode());
    panel->TelcoDialer().SetPropText("Ground_Fault", "No");
    EXPECT_EQ(dialer.GroundFault(), "No");
    // Property text carries a two-letter prefix that the document does not store: "ml12" is kept
    // as "12", "fd3_hours" as "3_hours", and a read puts "sd" in front of the mode.
    EXPECT_TRUE(panel->DialerChanged(nullptr, "DTML_Level", "ml12"));
    EXPECT_EQ(dialer.GetText("DTML_Level"), "12");
    EXPECT_TRUE(panel->DialerChanged(nullptr, "Addr_AC_Fail_Delay", "fd3_hours"));
    EXPECT_EQ(dialer.AC_Fail_Delay(), "3_hours");
    // Names of the table that this dialer does not store.
    EXPECT_FALSE(panel->DialerChanged(nullptr, "AC_Fail_Delay", "x"));
    EXPECT_FALSE(panel->DialerChanged(nullptr, "DST_START_MONTH", "x"));

    ASSERT_EQ(panel->AccountAt(2).Name(), "Account_2");
    EXPECT_NE(dynamic_cast<TPropTovraAccount *>(&panel->AccountAt(2)), nullptr);
    const auto account = dialer.Accounts().item(1);
    EXPECT_TRUE(panel->AccountChanged(2, "Event_Format", "rfSIA"));
    EXPECT_EQ(account.Format(), "SIA");
    panel->AccountGetValue(2, "Event_Format", text);
    EXPECT_EQ(text, "rfSIA");
    panel->AccountAt(2).SetPropText("Account_ID", "1234");
    EXPECT_EQ(account.AccountCode(), "1234");
    // Written as Send_Restoral and read back as Account_Restoration, so both names must lead to
    // the same stored value.
    EXPECT_TRUE(panel->AccountChanged(2, "Send_Restoral", "No"));
    panel->AccountGetValue(2, "Account_Restoration", text);
    EXPECT_EQ(text, "No");
    EXPECT_FALSE(panel->AccountChanged(2, "Number", "7"));
    // A position past the last account throws, whereas a name that cannot be changed, as in the
    // line above, only returns false.
    EXPECT_THROW(panel->AccountChanged(3, "Account_ID", "1"), std::exception);
}

TEST_F(TovraPanelObjectsTest, DaylightSavingRowFollowsTheDocumentFromTheStart)
{
    // The inspector's first paint reads the value: the row it shows must already be right, so that
    // the read takes no row away (a second reset and paint).
    for (const char *value : {"No", "Yes"}) {
        SCOPED_TRACE(value);
        Write(XmlPath(QStringLiteral("P1")), ITovraPanel::BuildDefaultTovraPanelXml(QStringLiteral("P1"), EnumName(TPanelType::TarnD)));
        auto panel = CreateTovraPanel(TPanelType::TarnD);
        ASSERT_TRUE(panel->LoadFromFile(XmlPath(QStringLiteral("P1"))));
        // Added after loading but before CreateProperties, so the objects must pick the value up
        // while they are being built.
        panel->Document().AddAttribute(QStringLiteral("DaylightSavings"), QLatin1String(value));
        // Clears the mark left by the attribute just added; otherwise the unsaved-changes check
        // below would fail whatever CreateProperties did.
        panel->Document().OwnerDocument()->MarkContentSaved();
        panel->CreateProperties();
        EXPECT_FALSE(panel->HasUnsavedChanges()) << "reading the value changes nothing";
        TPropTovraPanel &object = panel->Panel();
        // Wrapping value in QByteArray compares the characters; a bare comparison of two char
        // pointers would compare addresses. "No" hides the DST row and "Yes" shows it.
        EXPECT_EQ(object.IsHidden(QStringLiteral("DST")), QByteArray(value) == "No");
        int told = 0;
        // Hooked up only after the objects are built, so the counter records just what the
        // following read sets off.
        object.OnPropertyListChanged = [&told](TPropBase *) { ++told; };
        EXPECT_EQ(object.GetPropText(QStringLiteral("Daylight_Saving_Time")), QLatin1String(value));
        EXPECT_EQ(told, 0);
    }
}

TEST_F(TovraPanelObjectsTest, NACZonesThreeAndFourNeverShowTheirClass)
{
    auto panel = OpenModel(TPanelType::TarnE);
    // Fatal on mismatch, because the lines below reach for zones 3 and 4.
    ASSERT_EQ(panel->NACZoneCount(), 4);
    EXPECT_EQ(panel->NACZoneAt(3).GetPropText("Message_Line_1"), "NAC 3");
    EXPECT_TRUE(panel->NACZoneAt(3).IsHidden("NAC_Class"));
    QString text;
    // The value is read before the hidden check, so the class row has to stay hidden after a read
    // as well.
    panel->NACZoneGetValue(4, "Zone", text);
    EXPECT_TRUE(panel->NACZoneAt(4).IsHidden("NAC_Class"));
    EXPECT_EQ(panel->NACZoneAt(1).GetPropText("Message_Line_1"), "NAC 1");
    EXPECT_FALSE(panel->NACZoneAt(1).IsHidden("NAC_Class"));
    EXPECT_FALSE(panel->NACZoneAt(2).IsHidden("NAC_Class"));

    const auto circuits = panel->Document().NACZones();
    panel->NACZoneAt(2).SetPropText("NAC_Type", "ntCity_Tie");
    EXPECT_EQ(circuits.item(1).NACType(), "City_Tie");
    EXPECT_TRUE(panel->NACZoneChanged(1, "Description", "Bells"));
    EXPECT_EQ(circuits.item(0).NACName(), "Bells");
    EXPECT_FALSE(panel->NACZoneChanged(1, "Silenceable", "no"));

    TPropNotification &row = panel->NACZoneAt(2).GetNotification(1);
    // The list is stored as a bit mask with account 1 in the highest of eight bits: 1 gives 128
    // and 3 gives 32, so "1,3" becomes "160". Reading the property turns the mask back into the
    // list.
    row.SetPropText("IP_Account", "1,3");
    EXPECT_EQ(circuits.item(1).Events().item(0).IPAccount(), "160");
    EXPECT_EQ(row.GetPropText("IP_Account"), "1,3");
    EXPECT_FALSE(panel->NACZoneNotificationChanged(row, "ID", "1"));
}

TEST_F(TovraPanelObjectsTest, SystemEventsAndTheirRows)
{
    auto panel = OpenSmall();
    // The default document's 87 system events, one object each.
    ASSERT_EQ(panel->Document().SystemEvents().Count(), 87);
    EXPECT_EQ(panel->EventCount(), 87);
    // Event 87 pairs with item(86), which checks the one-place shift at the far end of the list as
    // well as at the start.
    EXPECT_EQ(panel->EventAt(87).GetNotificationCount(), panel->Document().SystemEvents().item(86).Events().Count());
    const auto event = panel->Document().SystemEvents().item(0);
    EXPECT_EQ(panel->EventAt(1).GetPropText("Event"), event.Name());
    EXPECT_TRUE(panel->EventChanged(1, "Zone", "5"));
    EXPECT_EQ(event.Zone(), "5");
    EXPECT_TRUE(panel->EventChanged(1, "Correlation_OUT", "8"));
    EXPECT_EQ(event.CorrelationOUT(), "8");
    // Reporting belongs to the event's rows.
    EXPECT_FALSE(panel->EventChanged(1, "LCD", "No"));
    EXPECT_FALSE(panel->EventChanged(1, "CID", "111"));
    // CID is refused on the event itself but accepted on its first notification row, which writes
    // to the first element under the event.
    panel->EventAt(1).GetNotification(1).SetPropText("CID", "999");
    EXPECT_EQ(event.Events().item(0).CID(), "999");
}

TEST_F(TovraPanelObjectsTest, OffPremiseDefaultsKeepTheirFixedFields)
{
    auto panel = OpenSmall();
    const auto element = panel->Document().OffPremisesDefault();
    // The whole document as text, so that a stray write anywhere in it would show up in the
    // comparison.
    const QByteArray before = panel->Document().OwnerDocument()->SaveToText();
    // A change to a fixed field is reported as handled yet leaves the document as it was. Zone,
    // further down, is refused with false instead, so the two results must stay distinct.
    EXPECT_TRUE(panel->OffPremiseChanged(nullptr, "User_Key_Type", "Devices"));
    EXPECT_TRUE(panel->OffPremiseChanged(nullptr, "Correlation_IN1", "4"));
    EXPECT_EQ(panel->Document().OwnerDocument()->SaveToText(), before);
    EXPECT_FALSE(panel->OffPremiseChanged(nullptr, "Zone", "1"));
    struct Case
    {
        const char *Name;
        const char *Value;
    };
    for (const Case &c : {Case{"User_Key_Type", "NACs"}, Case{"Correlation_OUT", "0"}, Case{"User_Key_Function", "0"},
                          Case{"Message_Line_2", ""}}) {
        // Starts as "x" so that a getter that leaves the text untouched fails, even in the case
        // where the expected value is empty.
        QString text = "x";
        panel->OffPremiseGetValue(nullptr, c.Name, text);
        EXPECT_EQ(text, c.Value) << c.Name;
    }
    EXPECT_TRUE(panel->OffPremiseChanged(nullptr, "Swinger_Shut_Down", "3"));
    EXPECT_EQ(element.GetText("SwingerShutDown"), "3");
    EXPECT_EQ(panel->OffPremiseDefaults().Name(), "Off_Premises_Defaults");
    panel->OffPremiseDefaults().GetNotification(2).SetPropText("CID", "123");
    EXPECT_EQ(element.Events().item(1).CID(), "123");
}

TEST_F(TovraPanelObjectsTest, IPDialersAndAccounts)
{
    auto panel = OpenSmall();
    const auto settings = panel->Document().IPSettings();
    const QByteArray before = panel->Document().OwnerDocument()->SaveToText();
    // A true result here does not mean that something was stored: both the index and an unknown
    // name are accepted, and the document text stays the same.
    EXPECT_TRUE(panel->IPDialerChanged(1, nullptr, "Dialer_Index", "3"));
    EXPECT_TRUE(panel->IPDialerChanged(1, nullptr, "Nothing", "3"));
    EXPECT_EQ(panel->Document().OwnerDocument()->SaveToText(), before);
    EXPECT_EQ(panel->IPDialerAt(8).Name(), "IP_Dialer_8");
    panel->IPDialerAt(2).SetPropText("Hello_Time", "30");
    EXPECT_EQ(settings.item(1).IPDialer().HelloTime(), "30");

    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(panel->IPAccountAt(n).Account_Index(), n);
        EXPECT_EQ(panel->IPAccountAt(n).Name(), QStringLiteral("IP_Account_%1").arg(n));
    }
    // The account's position lives only in the object.
    EXPECT_FALSE(ITovraPanel::LoadTovraPanel(XmlPath("P1")).OwnerDocument()->SaveToText().contains("Account_Index"));
    const auto account = settings.item(0).IPAccount();
    // Only the third part of the address is replaced; the other three keep their values, giving
    // 192.168.10.254.
    panel->IPAccountAt(1).SetPropText("IP3", "10");
    EXPECT_EQ(account.IP(), "192.168.10.254");
    EXPECT_EQ(panel->IPAccountAt(1).GetPropText("TCP_IP_Port"), "9999");
    EXPECT_EQ(panel->IPAccountAt(1).GetPropText("Account_ID"), "FFFF");
    EXPECT_FALSE(panel->IPAccountChanged(1, nullptr, "Account_Index", "4"));
}

TEST_F(TovraPanelObjectsTest, PrinterBytePoolIsThePrintersOwn)
{
    auto panel = OpenSmall();
    // A pattern unlike the panel's own byte pool, so the last check can tell which of the two was
    // read.
    panel->Document().Printer().SetBytePool(QString(96, '1'));
    QString text;
    panel->PrinterGetValue(nullptr, "Byte_Pool", text);
    EXPECT_EQ(text, QString(96, '1'));
    EXPECT_NE(text, panel->Document().BytePool());
}

TEST_F(TovraPanelObjectsTest, ValidateFlagCoversThePanelsOwnObjectsOnly)
{
    // This model has four NAC zones, which the list below needs for zone 4.
    auto panel = OpenModel(TPanelType::TarnE);
    panel->SetValidateOnChange(false);
    // Borrowed pointers into the panel, used only while it is alive. These objects must follow the
    // flag that was just switched off.
    const std::vector<TPropBase *> off = {&panel->Panel(),        &panel->TovraNACZoneAt(4), &panel->AnnunciatorAt(8),
                                          &panel->TelcoDialer(),  &panel->EventAt(1),        &panel->TCPIP(),
                                          &panel->Printer(),      &panel->IPDialerAt(8),     &panel->IPAccountAt(1),
                                          &panel->AccountAt(2),   &panel->Banner(),          &panel->Contact(),
                                          &panel->DialerConfig()};
    for (TPropBase *object : off)
        EXPECT_FALSE(object->ValidateOnChange()) << object->Name().toStdString();
    // These objects must still validate after the same call, so switching the flag off for the
    // panel does not reach them.
    const std::vector<TPropBase *> on = {&panel->ZoneAt(1),    &panel->LoopAt(1),          &panel->Modem(),
                                         &panel->ComPort(),    &panel->OffPremiseDefaults(), &panel->CorrelationAt(0),
                                         &panel->UserKeyAt(1)};
    for (TPropBase *object : on)
        EXPECT_TRUE(object->ValidateOnChange()) << object->Name().toStdString();
}

TEST_F(TovraPanelObjectsTest, StatusTakesTheNACNames)
{
    auto panel = OpenSmall();
    // The name is set before the status is loaded, so it is already in the panel document when the
    // status entries are expected to take it.
    panel->Document().NACZones().item(1).SetNACName("Bells");
    ASSERT_TRUE(panel->LoadStatus(Dir.filePath("P1.STA")));
    EXPECT_EQ(panel->StatusDocument().StatusNACs().item(1).NACName(), "Bells");
}

TEST_F(TovraPanelObjectsTest, BannerHelpAndLength)
{
    auto panel = OpenSmall();
    EXPECT_TRUE(panel->Banner().GetHelpUrl("Line_1").contains("Tovra/BANNER_"));
    EXPECT_EQ(panel->Banner().GetMaxLength("Line_1", 0), 20);
}

TEST_F(TovraPanelObjectsTest, TheLinkReadsThePanelsSettings)
{
    auto panel = OpenSmall();
    // The same object seen through the link's interface, so values set on the property objects
    // must be visible here without any copying step in the test.
    ITovraLinkPanel &link = *panel;
    panel->Panel().SetConnection_Type(TConnectionType::ctTcpIp);
    panel->Panel().SetPassword("1234");
    panel->TCPIP().SetPropText("IP1", "10");
    panel->TCPIP().SetPropText("IP4", "7");
    panel->TCPIP().SetTCP_IP_Port(3000);
    panel->Modem().SetPhone_Number("5551234");
    panel->ComPort().SetCom_Port_Number(TComPort::COM3);
    EXPECT_EQ(link.Connection_Type(), TConnectionType::ctTcpIp);
    EXPECT_EQ(link.Password(), "1234");
    // Address parts are named from 1 but indexed from 0: IP1 is element 0 and IP4 is element 3.
    EXPECT_EQ(link.IP()[0], 10);
    EXPECT_EQ(link.IP()[3], 7);
    EXPECT_EQ(link.TCP_IP_Port(), 3000);
    EXPECT_EQ(link.Phone_Number(), "5551234");
    // The link's port number is one below the number in the name, so COM3 reads as 2.
    EXPECT_EQ(link.Com_Port_Number(), 2);
    // The opposite direction: a value set through the link must arrive in the panel's property
    // object.
    link.SetOld_Password("99");
    EXPECT_EQ(panel->Panel().Old_Password(), "99");
}

TEST(TovraModelTableTest, ParsesRowsAndRefusesMalformedOnes)
{
    // Fields are separated by tabs and the closing Yes or No becomes LoopsSelectable. The comment
    // line and the blank line yield no row, which leaves two models.
    const auto models = ParseTovraModels("# comment\nTarnE\t127\t4\t32\t199\tYes\n\nGavyA\t64\t2\t16\t199\tNo\n");
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[0].Model, TPanelType::TarnE);
    EXPECT_EQ(models[0].AddressesPerLoop, 127);
    EXPECT_TRUE(models[0].LoopsSelectable);
    EXPECT_FALSE(models[1].LoopsSelectable);
    // In turn: a missing last field, an unknown model, a number that is not numeric, a flag other
    // than Yes or No, and a negative count. Each must throw rather than be skipped.
    for (const char *bad : {"TarnE\t127\t4\t32\t199", "Nope\t1\t2\t3\t4\tYes", "TarnE\tx\t4\t32\t199\tYes",
                            "TarnE\t127\t4\t32\t199\tMaybe", "TarnE\t-1\t4\t32\t199\tYes"})
        EXPECT_THROW(ParseTovraModels(bad), Exception) << bad;
    EXPECT_EQ(TovraModelSpec(TPanelType::LornB).AddressesPerLoop, 250);
    // A valid enum value can still have no specification; the lookup then throws instead of
    // returning a default.
    EXPECT_THROW(TovraModelSpec(TPanelType::KelmA), Exception);
}

} // namespace
} // namespace qorv::test
