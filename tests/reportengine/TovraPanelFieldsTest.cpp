// The addressable panel dataset: every field the reports name exists at its level, and the calculated
// fields stand where the difference report's pruning (which compares by position) expects them.
#include "reportengine/DataSetReader.h"

#include <gtest/gtest.h>

using namespace qorv;

namespace {

// One level of the panel dataset with the names it must have. The order of the names does not
// matter and further fields at the level go unnoticed, since the test asks for them one by one
// with HasField.
struct LevelFields
{
    const char *Path; // nested field names from the panel row, joined by "/"; "" for the panel row
    QStringList Fields;
};

// Skipping empty parts means that a doubled or trailing space gives no empty field name.
QStringList Split(const char *Names)
{
    return QString::fromLatin1(Names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The dataset tables of the configuration, difference and dialer reports, calculated fields included
// (they are checked on the dataset as read).
const std::vector<LevelFields> &Tables()
{
    // Built on the first call and kept, so the reference returned stays good. Adjacent literals
    // are joined into one string, so each line that continues a list must end in a space: without
    // it, ZoneResound and ResetInhibit would become one name. Nested datasets count as fields of
    // their parent, which is why Zone stands in the panel's list and again as a path. A new path
    // also needs an element in Document below, because the test expects one row at every level
    // listed.
    static const std::vector<LevelFields> tables{
        {"", Split("Model PanelVersion StartDate Date OldPassword MarketPlace Language ACFailDelay ZoneResound "
                   "ResetInhibit AutoSignalSilence DayStart EventNotification OskelClass PositiveAlarm DaylightSavings "
                   "RefreshRate BannerLine2 NumberOfLoop Gateway DSTAdjustment DSTStartMonth DSTEndMonth DSTStartWeek "
                   "DSTEndWeek DSTStartDay DSTEndDay DSTStartHour DSTEndHour AnnunciatorClass PanelFirmwareVersion "
                   "DatabaseVersion NightStart Panel_IP SubNetMask Password Level1Password Level2Password Connection "
                   "AnnunciatorPassword BannerLine1 DateFormat UserKey1Type UserKey2Type AuxReset UserKey1Enabled "
                   "UserKey2Enabled Voltage PanelLockRemoteRead PanelName LastModified ContactCountry ContactAddress1 "
                   "ContactAddress2 ContactCity ContactPhone ContactFAX ContactEmail ContactPostalCode ContactState "
                   "ContactName Comment DialerPhoneNumber DialerCallBackRequired DialerCallBackPhone "
                   "DialerAnswerOnRingNumber DialerGUID DialerTransmissionTestTime DialerDialerVersion "
                   "DialerPulseDialing1 DialerSwingerShutdown DialerAC_Fail_Delay DialerAccount1Restore "
                   "DialerAccount2Restore DialerGroundFault DialerBlindCallDial DialerTestMessageFrequency "
                   "DialerCallingPartyDisconnect DialerDialToneTimeOut DialerLineCut1Duration DialerLineCut2Duration "
                   "DialerDialer_RefreshRate DialerTransmissionTestFrequency DialerRingTypeToAnswer DialerPulseDialing2 "
                   "DialerMode DialerAdvanceConfiguration DialerDTML_Level DialerDTMT_Level IPDialerReceiverType "
                   "IPDialerReceiverNumber IPDialerLineNumber IPDialerHelloTime IPDialerTimeOut "
                   "IPDialerAccountRestoration IPDialerIP IPDialerAccountReporting IPDialerTCPIPPort "
                   "IPDialerIPAccountNumber TCPIP_AccountID TCPIP_IP TCPIP_Port TCPIP_Gateway TCPIP_Mask "
                   "TCPIP_SendRestoral TCPIP_EventNotification TCPIP_HelloTime TCPIP_ReceiverNumber TCPIP_LineNumber "
                   "TCPIP_RefreshRate ComPortNumber Baud DataBits Parity StopBits ComPort_RefreshRate PrinterType "
                   "CallBackEnable Modem_RefreshRate CallBackNumber Modem_PhoneNumber SwingerShutDown Zone NACZone "
                   "Account SystemEvent Annunciator Loop Correlation OPDEvent InSuiteAutoSignalSilenceTimer UserKey "
                   "IPSetting")},
        {"NACZone", Split("Number TroubleCorrelation PreAlarmCorrelation Zone NACType NACClass Silenceable "
                          "CMS_Trouble_Reporting NACName MessageLine2 MessageLine1 CorrelationIN1 UserKey Event "
                          "CorrelationOUT CorrelationIN2")},
        {"Zone", Split("Number ZoneName TroubleCorrelation PreAlarmCorrelation ZoneType CorrelationIN1 MessageLine1 "
                       "MessageLine2 UserKey Coder1 Coder2 Coder3 Coder4 Event CorrelationOUT CorrelationIN2")},
        {"Zone/Event", Split("Name LCD Printer CID IPAccount Account Zone")},
        {"NACZone/Event", Split("Name LCD Printer CID IPAccount Account Zone")},
        {"SystemEvent/Event", Split("Name LCD Printer CID IPAccount Account Zone")},
        {"Account", Split("Number RetryTime RetryCount EventRestore Format PrimaryPhone SecondaryPhone AccountCode "
                          "AccountRestoration AccountReporting")},
        {"OPDEvent", Split("Name LCD Printer CID IPAccount Account Zone AccountName IPAccountName")},
        {"SystemEvent", Split("ID Name Description CorrelationIN1 CorrelationOUT TroubleCorrelation "
                              "PreAlarmCorrelation Zone Event CorrelationIN2")},
        {"Annunciator", Split("Number OskelClass Expanders LabelLine1 LabelLine2 AnnunciatorType")},
        {"Correlation", Split("Number Description ActivationCount Delay InSuiteSignalSilence Event")},
        {"Correlation/Event", Split("Name LCD Printer CID IPAccount Account")},
        {"UserKey", Split("Id UserKeyFunction CorrelationGroups CorrelationDevices")},
        {"IPSetting", Split("ID ReceiverType ReceiverNumber LineNumber HelloTime TimeOut BytePool Number IP TCPIPPort "
                            "AccountRestoration AccountReporting")},
        {"Loop", Split("Num LoopClass Mapping FastGroupRange Detector Module")},
        {"Loop/Detector", Split("Address Model DeviceType BaseType SerialNumber MessageLine1 MessageLine2 Sensitivity "
                                "AltSensitivity Verification AltVerification PreAlarm AltPreAlarm FollowOption Latched "
                                "operation altoperation Zone SecZone CorrelationIN1 CorrelationOUT Event")},
        {"Loop/Module", Split("Address Model DeviceType SerialNumber MessageLine1 MessageLine2 Verification "
                              "AltVerification Zone CorrelationIN1 CorrelationOUT Event")},
        {"Loop/Module/Event", Split("Name LCD Printer CID IPAccount Account Zone")},
    };
    return tables;
}

// A panel document with one row at every level, so that every nested dataset can be reached.
const QByteArray Document =
    "<TovraPanel Version=\"16\"><Zones><Zone><Events><Event/></Events></Zone></Zones>"
    "<NACZones><NACZone><Events><Event/></Events></NACZone></NACZones>"
    "<Dialer><Accounts><Account/></Accounts></Dialer><IPSettings><IPSetting/></IPSettings>"
    "<SystemEvents><SystemEvent><Events><Event/></Events></SystemEvent></SystemEvents>"
    "<Annunciators><Annunciator/></Annunciators>"
    "<Devices><Loops><Loop><Detectors><Detector><Events><Event/></Events></Detector></Detectors>"
    "<Modules><Module><Events><Event/></Events></Module></Modules></Loop></Loops></Devices>"
    "<Correlations><Correlation><Events><Event/></Events></Correlation></Correlations>"
    "<UserKeys><UserKey/></UserKeys><OffPremisesDefault><Events><Event/></Events></OffPremisesDefault></TovraPanel>";

// Walks down from the panel through row 0 of each level: "Loop/Module/Event" takes three steps.
// The result points into Panel and is valid as long as Panel is.
const TDataSet &LevelOf(const TDataSet &Panel, const char *Path)
{
    // A pointer, since a reference could not be moved on to the next level.
    const TDataSet *level = &Panel;
    // The empty path splits into no parts, so the loop does not run and the panel itself is
    // returned.
    for (const QString &name : QString::fromLatin1(Path).split(QLatin1Char('/'), Qt::SkipEmptyParts))
        level = &level->Nested(0, name);
    return *level;
}

} // namespace

TEST(TovraPanelFieldsTest, EveryFieldTheReportsNameIsAtItsLevel)
{
    // The dataset's nesting is flatter than the document's: Account sits under Dialer and Accounts
    // in the text but is reached straight from the panel row, and the event of OffPremisesDefault
    // is reached as OPDEvent.
    const TDataSet panel = ReadTovraPanelDataSet(XmlDocument::LoadFromText(Document));
    for (const LevelFields &table : Tables()) {
        const TDataSet &level = LevelOf(panel, table.Path);
        // Document has one element for every path in the tables. A count of 0 would mean that the
        // element was not found at this level, and the paths below it could not be followed, so
        // the test stops.
        ASSERT_EQ(level.RowCount(), 1) << table.Path;
        // Expecting rather than asserting lets one run report every missing field of the level.
        // The elements in Document have hardly any attributes, so this is about the layout, not
        // about values.
        for (const QString &field : table.Fields)
            EXPECT_TRUE(level.HasField(field)) << "missing field " << table.Path << "/" << field.toStdString();
    }
}

TEST(TovraPanelFieldsTest, CalculatedFieldsHoldTheirValues)
{
    const TDataSet panel = ReadTovraPanelDataSet(XmlDocument::LoadFromText(
        "<TovraPanel><IPSettings><IPSetting/><IPSetting/></IPSettings><Zones><Zone><Events>"
        "<Event IPAccount=\"161\"/><Event IPAccount=\"0\"/><Event/></Events></Zone></Zones></TovraPanel>"));
    const TDataSet &ip = panel.Nested(0, QStringLiteral("IPSetting"));
    // Neither IPSetting has attributes, so the ID cannot come from the document: it is calculated
    // from the row, starting at 1. Here it is read by position and below by name, and it has to be
    // the first field for both to hold.
    EXPECT_EQ(ip.Value(0, 0), QStringLiteral("1"));
    EXPECT_EQ(ip.Value(1, QStringLiteral("ID")), QStringLiteral("2"));
    EXPECT_EQ(ip.Fields().front().Name, QStringLiteral("ID"));
    // This document has no off-premises events, yet the nested dataset can be reached and has its
    // full field list, because the layout does not depend on rows.
    const std::vector<TFieldDef> &offPremises = panel.Nested(0, QStringLiteral("OPDEvent")).Fields();
    // The size is unsigned, so with fewer than two fields the subtraction below would wrap round
    // to a huge index. The assertion stops the test before that.
    ASSERT_GE(offPremises.size(), 2u);
    // The two calculated names must be the last fields, in this order, because positions are
    // compared elsewhere.
    EXPECT_EQ(offPremises[offPremises.size() - 2].Name, QStringLiteral("AccountName"));
    EXPECT_EQ(offPremises.back().Name, QStringLiteral("IPAccountName"));
    EXPECT_EQ(offPremises.back().Width, 15);
    // AddIPAccountStrings changes the dataset it is given, and panel is const, so the field goes
    // into a copy. The references taken from panel above are not touched by it.
    TDataSet dialer = panel;
    AddIPAccountStrings(dialer);
    const TDataSet &events = dialer.Nested(0, QStringLiteral("Zone")).Nested(0, QStringLiteral("Event"));
    // The new field is appended behind the existing ones, so their positions do not shift.
    EXPECT_EQ(events.Fields().back().Name, QStringLiteral("IPAccountString"));
    // 161 = 128 + 32 + 1, which are the bits of accounts 1, 3 and 8.
    EXPECT_EQ(events.Value(0, QStringLiteral("IPAccountString")), QStringLiteral("1,3,8,"));
    EXPECT_EQ(events.Value(1, QStringLiteral("IPAccountString")), QStringLiteral("None"));
    // The third event has no IPAccount at all and gives an empty text, while the 0 of the second
    // gives "None".
    EXPECT_EQ(events.Value(2, QStringLiteral("IPAccountString")), QString());
}
