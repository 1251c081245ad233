/*
 * Maps the property names of the addressable panel's settings to the XML attributes that store
 * them, and converts the values that need more than a plain lookup. The tables cover one kind of
 * element each: attribute tables pair a property with an attribute, octet tables pick one part of
 * a dotted address, and a fixed table gives constant values. The functions below them search the
 * octet and fixed tables, translate account lists to and from a bit mask, and read group masks.
 * Lookups go by exact property name, so a misspelt entry is simply not found.
 */
#include "panels/TovraTables.h"

#include "foundation/BitArrayHelper.h"
#include "foundation/Exception.h"

#include <QStringList>

namespace qorv::TovraTables {

namespace {
// A row gives the property name first and then the attribute that holds it. Where the stored form
// is not plain, the form follows, with its prefix if it has one.
constexpr TAttributeMap ZoneNames[] = {
    {"Correlation_IN1", "CorrelationIN1"},
    {"Trouble_Correlation", "TroubleCorrelation"},
    {"Pre_Alarm_Correlation", "PreAlarmCorrelation"},
    {"User_Key", "UserKey"},
    {"User_Key_Type", "UserKeyType"},
    {"User_Key_Function", "UserKeyFunction"},
    {"Zone_Type", "ZoneType", TStoredForm::Prefixed, "sz"},
    {"Message_Line_1", "MessageLine1"},
    {"Message_Line_2", "MessageLine2"},
    {"Coder1", "Coder1"},
    {"Coder2", "Coder2"},
    {"Coder3", "Coder3"},
    {"Coder4", "Coder4"},
    {"Correlation_IN2", "CorrelationIN2"},
    {"Correlation_OUT", "CorrelationOUT"},
};
// IP_Account has no row here, because WriteNotificationRow and ReadNotificationRow deal with it
// before they turn to this table.
constexpr TAttributeMap NotificationNames[] = {
    {"Event", "Name"},
    {"LCD", "LCD"},
    {"Printer", "Printer"},
    {"Telco_Account", "Account", TStoredForm::Prefixed, "at"},
    {"CID", "CID"},
};
constexpr TAttributeMap CorrelationNames[] = {
    {"Activation_Count", "ActivationCount"},
    {"Delay", "Delay"},
    {"InSuite_Signal_Silence", "InSuiteSignalSilence"},
};
// User_Key_Function is stored with a prefix here, but plain in the zone, NAC zone and event
// tables, so rows cannot be copied between them unchecked.
constexpr TAttributeMap UserKeyNames[] = {
    {"User_Key_Function", "UserKeyFunction", TStoredForm::Prefixed, "uf"},
    {"Correlation_Groups", "CorrelationGroups"},
    {"Correlation_Devices", "CorrelationDevices"},
};
// Short names that keep the longer tables below readable.
constexpr TStoredForm Pre = TStoredForm::Prefixed;
constexpr TStoredForm Cipher = TStoredForm::Enciphered;
// Attribute names cannot be derived by dropping the underscores: Number_of_Loops is kept in
// NumberOfLoop and DST_Start_Weekday in DSTStartDay. The five password rows are marked as
// enciphered. The address parts are in PanelOctetNames instead.
constexpr TAttributeMap PanelNames[] = {
    {"Panel_Name", "PanelName"},
    {"Model", "Model"},
    {"Version", "Version"},
    {"Start_Date", "StartDate"},
    {"Last_Modified", "LastModified"},
    {"MarketPlace", "MarketPlace"},
    {"Language", "Language"},
    {"AC_Fail_Delay", "ACFailDelay", Pre, "sa"},
    {"Zone_Resound", "ZoneResound"},
    {"Reset_inhibit", "ResetInhibit", Pre, "ri"},
    {"Auto_Signal_Silence", "AutoSignalSilence", Pre, "si"},
    {"Day_Start", "DayStart"},
    {"Night_Start", "NightStart"},
    {"Date", "Date"},
    {"Password", "Password", Cipher},
    {"Old_Password", "OldPassword", Cipher},
    {"Event_Notification", "EventNotification", Pre, "en"},
    {"Number_of_Loops", "NumberOfLoop", Pre, "nl"},
    {"Connection_Type", "Connection", Pre, "ct"},
    {"Level_1_Password", "Level1Password", Cipher},
    {"Level_2_Password", "Level2Password", Cipher},
    {"Positive_Alarm", "PositiveAlarm"},
    {"Annunciator_Class", "AnnunciatorClass"},
    {"Daylight_Saving_Time", "DaylightSavings"},
    {"DST_ADjustment", "DSTAdjustment"},
    {"DST_Start_Month", "DSTStartMonth"},
    {"DST_End_Month", "DSTEndMonth"},
    {"DST_Start_Week", "DSTStartWeek"},
    {"DST_End_Week", "DSTEndWeek"},
    {"DST_Start_Weekday", "DSTStartDay"},
    {"DST_End_Weekday", "DSTEndDay"},
    {"DST_Start_Hour", "DSTStartHour"},
    {"DST_End_Hour", "DSTEndHour"},
    {"Firmware_Version", "PanelFirmwareVersion"},
    {"Database_Version", "DatabaseVersion"},
    {"Annunciator_Password", "AnnunciatorPassword", Cipher},
    {"User_Key_1_Type", "UserKey1Type"},
    {"User_Key_2_Type", "UserKey2Type"},
    {"Aux_Reset", "AuxReset"},
    {"User_Key_1_Enabled", "UserKey1Enabled"},
    {"User_Key_2_Enabled", "UserKey2Enabled"},
    {"PANEL_LOCK_REMOTE_READ", "PanelLockRemoteRead"},
    {"Voltage", "Voltage", Pre, "vo"},
    {"Byte_Pool", "BytePool"},
    {"QORVDBVersion", "QORVDBVersion"},
    {"In_Suite_Auto_Signal_Silence_Timer", "InSuiteAutoSignalSilenceTimer", Pre, "isss"},
};
// The message lines are kept in LabelLine1 and LabelLine2, unlike those of zones and NAC zones.
constexpr TAttributeMap AnnunciatorNames[] = {
    {"Annunciator_Type", "AnnunciatorType"},
    {"Expanders", "Expanders", Pre, "ne"},
    {"Message_Line_1", "LabelLine1"},
    {"Message_Line_2", "LabelLine2"},
    {"Byte_Pool", "BytePool"},
};
constexpr TAttributeMap ComPortNames[] = {
    {"Com_Port_Number", "ComPortNumber"}, {"Baud", "Baud"},         {"DataBits", "DataBits"},
    {"Parity", "Parity", Pre, "pr"},      {"StopBits", "StopBits"}, {"Refresh_Rate", "RefreshRate"},
};
constexpr TAttributeMap PrinterNames[] = {
    {"Printer_Type", "PrinterType", Pre, "pt"},
    {"Byte_Pool", "BytePool"},
};
constexpr TAttributeMap LoopNames[] = {
    {"Mapping", "Mapping"},
    {"Loop_Class", "LoopClass"},
    {"Fast_Group_Range", "FastGroupRange", Pre, "gr"},
};
constexpr TAttributeMap ModemNames[] = {
    {"Phone_Number", "PhoneNumber"},
    {"CallBack_Enable", "CallBackEnable"},
    {"CallBack_Number", "CallBackNumber"},
    {"Refresh_Rate", "RefreshRate"},
};
// The address itself is reached through TCPIPOctetNames, one octet at a time.
constexpr TAttributeMap TCPIPNames[] = {
    {"TCP_IP_Port", "TCPIPPort"},
    {"Refresh_Rate", "RefreshRate"},
};
// The callback properties share their names with the modem's but are stored in other attributes,
// CallBackRequired and CallBackPhone.
constexpr TAttributeMap DialerNames[] = {
    {"Dialer_Mode", "Mode", Pre, "sd"},
    {"Phone_Number", "PhoneNumber"},
    {"CallBack_Enable", "CallBackRequired"},
    {"CallBack_Number", "CallBackPhone"},
    {"Addr_AC_Fail_Delay", "AC_Fail_Delay", Pre, "fd"},
    {"Line_1_Dialing", "PulseDialing1"},
    {"Line_2_Dialing", "PulseDialing2"},
    {"Swinger_Shutdown", "SwingerShutdown"},
    {"Transmission_Test_Time", "TransmissionTestTime"},
    {"Transmission_Test_Frequency", "TransmissionTestFrequency"},
    {"Ring_Type", "RingTypeToAnswer"},
    {"Rings_To_Answer", "AnswerOnRingNumber"},
    {"GROUND_FAULT", "GroundFault"},
    {"BLIND_CALL_DIAL", "BlindCallDial"},
    {"Line_1_Cut_Duration", "LineCut1Duration"},
    {"Line_2_Cut_Duration", "LineCut2Duration"},
    {"Calling_Party_Disconnect", "CallingPartyDisconnect"},
    {"Dial_Tone_TimeOut", "DialToneTimeOut"},
    {"Refresh_Rate", "RefreshRate"},
    {"DTML_Level", "DTML_Level", Pre, "ml"},
    {"DTMT_Level", "DTMT_Level", Pre, "mt"},
    {"Byte_Pool", "BytePool"},
    {"Advance_Configuration", "AdvanceConfiguration"},
};
// Send_Restoral and Account_Restoration name the same attribute, so they are two views of one
// stored value.
constexpr TAttributeMap AccountNames[] = {
    {"Account_ID", "AccountCode"},
    {"Event_Format", "Format", Pre, "rf"},
    {"Send_Restoral", "AccountRestoration"},
    {"Primary_Phone", "PrimaryPhone"},
    {"Secondary_Phone", "SecondaryPhone"},
    {"Retry_Count", "RetryCount"},
    {"Retry_Time", "RetryTime"},
    {"Account_Restoration", "AccountRestoration"},
    {"Account_Reporting", "AccountReporting"},
};
constexpr TAttributeMap NACZoneNames[] = {
    {"Description", "NACName"},
    {"NAC_Type", "NACType", Pre, "nt"},
    {"NAC_Class", "NACClass"},
    {"Message_Line_1", "MessageLine1"},
    {"Message_Line_2", "MessageLine2"},
    {"Correlation_IN1", "CorrelationIN1"},
    {"Trouble_Correlation", "TroubleCorrelation"},
    {"Pre_Alarm_Correlation", "PreAlarmCorrelation"},
    {"Zone", "Zone"},
    {"User_Key", "UserKey"},
    {"User_Key_Type", "UserKeyType"},
    {"User_Key_Function", "UserKeyFunction"},
    {"Byte_Pool", "BytePool"},
    {"Correlation_IN2", "CorrelationIN2"},
    {"Correlation_OUT", "CorrelationOUT"},
};
constexpr TAttributeMap EventNames[] = {
    {"Event", "Name"},
    {"ID", "ID"},
    {"Description", "Description"},
    {"Correlation_IN1", "CorrelationIN1"},
    {"Correlation_IN2", "CorrelationIN2"},
    {"Correlation_OUT", "CorrelationOUT"},
    {"Trouble_Correlation", "TroubleCorrelation"},
    {"Pre_Alarm_Correlation", "PreAlarmCorrelation"},
    {"Zone", "Zone"},
    {"Byte_Pool", "BytePool"},
    {"User_Key", "UserKey"},
    {"User_Key_Function", "UserKeyFunction"},
};
constexpr TAttributeMap OffPremiseNames[] = {
    {"Swinger_Shut_Down", "SwingerShutDown"},
    {"Byte_Pool", "BytePool"},
};
// Properties that an off-premise row answers with a constant; they name no attribute, so the pairs
// here are property and value.
constexpr TFixedValue OffPremiseFixedNames[] = {
    {"Correlation_IN1", "0"}, {"Trouble_Correlation", "0"}, {"Pre_Alarm_Correlation", "0"},
    {"User_Key", "0"},        {"User_Key_Function", "0"},   {"Correlation_IN2", "0"},
    {"Correlation_OUT", "0"}, {"User_Key_Type", "NACs"},     {"Message_Line_1", ""},
    {"Message_Line_2", ""},
};
constexpr TAttributeMap IPDialerNames[] = {
    {"Receiver_Type", "ReceiverType"}, {"Receiver_Number", "ReceiverNumber"}, {"Line_Number", "LineNumber"},
    {"Hello_Time", "HelloTime"},       {"Time_Out", "TimeOut"},               {"Byte_Pool", "BytePool"},
};
// Account_ID is kept in Number here, but in AccountCode for the accounts of AccountNames.
constexpr TAttributeMap IPAccountNames[] = {
    {"Account_ID", "Number"},
    {"TCP_IP_Port", "TCPIPPort"},
    {"Account_Restoration", "AccountRestoration"},
    {"Account_Reporting", "AccountReporting"},
};
// Four properties share one attribute that holds a dotted address, and the number says which part
// each stands for, counted from 1. Gateway3 is the third part of Gateway.
constexpr TOctetMap PanelOctetNames[] = {
    {"IP1", "IP", 1},          {"IP2", "IP", 2},          {"IP3", "IP", 3},          {"IP4", "IP", 4},
    {"Gateway1", "Gateway", 1}, {"Gateway2", "Gateway", 2}, {"Gateway3", "Gateway", 3}, {"Gateway4", "Gateway", 4},
    {"SubNetMask1", "SubNetMask", 1}, {"SubNetMask2", "SubNetMask", 2},
    {"SubNetMask3", "SubNetMask", 3}, {"SubNetMask4", "SubNetMask", 4},
};
constexpr TOctetMap TCPIPOctetNames[] = {
    {"IP1", "IP", 1}, {"IP2", "IP", 2}, {"IP3", "IP", 3}, {"IP4", "IP", 4},
};
} // namespace

// The arrays above are local to this file; these constants are the names by which the tables are
// passed to the lookup functions.
const TAttributeTable Panel = PanelNames;
const TAttributeTable Annunciator = AnnunciatorNames;
const TAttributeTable ComPort = ComPortNames;
const TAttributeTable Printer = PrinterNames;
const TAttributeTable Loop = LoopNames;
const TAttributeTable Modem = ModemNames;
const TAttributeTable TCPIP = TCPIPNames;
const TOctetTable PanelOctets = PanelOctetNames;
const TOctetTable TCPIPOctets = TCPIPOctetNames;
const TAttributeTable Zone = ZoneNames;
const TAttributeTable Notification = NotificationNames;
const TAttributeTable Correlation = CorrelationNames;
const TAttributeTable UserKey = UserKeyNames;
const TAttributeTable Dialer = DialerNames;
const TAttributeTable Account = AccountNames;
const TAttributeTable NACZone = NACZoneNames;
const TAttributeTable Event = EventNames;
const TAttributeTable OffPremise = OffPremiseNames;
const TFixedTable OffPremiseFixed = OffPremiseFixedNames;
const TAttributeTable IPDialer = IPDialerNames;
const TAttributeTable IPAccount = IPAccountNames;
// Shares its rows with TCPIPOctets, so a change to TCPIPOctetNames affects both kinds of element.
const TOctetTable IPAccountOctets = TCPIPOctetNames;

} // namespace qorv::TovraTables

namespace qorv {

// Account 1 is the highest bit and account 8 the lowest. 0xA0 has bits 0x80 and 0x20 set and gives
// "1,3"; no bits give "None".
QString IPAccountBitsToStr(quint8 Bits)
{
    QStringList accounts;
    for (int account = 1; account <= 8; ++account)
        if (Bits & (0x80 >> (account - 1)))
            accounts.append(QString::number(account));
    return accounts.isEmpty() ? QStringLiteral("None") : accounts.join(QLatin1Char(','));
}

// The inverse of IPAccountBitsToStr: "1,3" gives 0x80 | 0x20 = 0xA0. Order does not matter, and a
// repeated account sets the same bit again.
quint8 StrToIPAccountBits(const QString &Text)
{
    const QString text = Text.trimmed();
    // The comparison is case-sensitive, so "none" goes on to the number check below and throws.
    if (text.isEmpty() || text == QLatin1String("None"))
        return 0;
    quint8 bits = 0;
    // Empty items are passed over: a database-14 panel reports IP reporting as "1,".
    for (const QString &item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int account = item.trimmed().toInt(&ok);
        // One bad item rejects the whole text. An item of blanks between two commas is not empty
        // for the split, so "1, ,3" throws while "1,,3" is accepted.
        if (!ok || account < 1 || account > 8)
            throw Exception(QStringLiteral("'%1' is not an IP account").arg(item.trimmed()));
        bits |= quint8(0x80 >> (account - 1));
    }
    return bits;
}

QString AddressOctet(const QString &Address, int Octet)
{
    const QStringList parts = Address.split(QLatin1Char('.'));
    return Octet >= 1 && Octet <= parts.size() ? parts.at(Octet - 1) : QString();
}

// Replaces one part and keeps the others. Missing parts are added as empty ones first, so the
// octets can be set in any order: octet 3 set to "7" in an empty address gives "..7.", from which
// AddressOctet reads "7" back.
QString SetAddressOctet(const QString &Address, int Octet, const QString &Value)
{
    QStringList parts = Address.split(QLatin1Char('.'));
    while (parts.size() < 4)
        parts.append(QString());
    if (Octet >= 1 && Octet <= parts.size())
        parts[Octet - 1] = Value;
    return parts.join(QLatin1Char('.'));
}

namespace {
// Null means that the name is not an octet property of this table. Otherwise the result points at
// the table's own entry.
const TovraTables::TOctetMap *FindOctet(TovraTables::TOctetTable Table, const QString &Name)
{
    for (const auto &map : Table)
        if (Name == QLatin1String(map.Property))
            return &map;
    return nullptr;
}
} // namespace

// Reads the whole address, changes one part and writes it back, so the other octets survive. False
// means the name is not in the table and nothing was written, which lets a caller try another one.
bool WriteOctet(const XmlElement &Element, TovraTables::TOctetTable Table, const QString &Name, const QString &Text)
{
    const auto *map = FindOctet(Table, Name);
    if (map)
        Element.SetText(map->Attribute, SetAddressOctet(Element.GetText(map->Attribute), map->Octet, Text));
    return map != nullptr;
}

// Leaves Text as it was when the name is not in the table. A known octet that is missing from the
// address sets it to empty.
void ReadOctet(const XmlElement &Element, TovraTables::TOctetTable Table, const QString &Name, QString &Text)
{
    if (const auto *map = FindOctet(Table, Name))
        Text = AddressOctet(Element.GetText(map->Attribute), map->Octet);
}

// Null means that the property has no fixed value in this table.
const TovraTables::TFixedValue *FindFixed(TovraTables::TFixedTable Table, const QString &Name)
{
    for (const auto &fixed : Table)
        if (Name == QLatin1String(fixed.Property))
            return &fixed;
    return nullptr;
}

namespace {
// Kept out of the Notification table because its text is a list of accounts while the attribute
// holds a number.
const QLatin1String IPAccountProperty("IP_Account");
} // namespace

bool WriteNotificationRow(const XmlElement &Row, const QString &Name, const QString &Text)
{
    if (Name == IPAccountProperty) {
        // The mask is stored as a decimal number, so "1,3" is written as "160". The text is
        // converted before SetText is called, so a list that throws leaves the row unchanged.
        Row.SetText("IPAccount", QString::number(StrToIPAccountBits(Text)));
        return true;
    }
    return WriteMapped(Row, TovraTables::Notification, Name, Text);
}

void ReadNotificationRow(const XmlElement &Row, const QString &Name, QString &Text)
{
    if (Name == IPAccountProperty) {
        const QString stored = Row.GetText("IPAccount").trimmed();
        // A blank attribute counts as valid and as 0, which reads as "None"; other text must be a
        // whole number or the read throws.
        bool ok = stored.isEmpty();
        const int bits = ok ? 0 : stored.toInt(&ok);
        if (!ok)
            throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(stored));
        // Only the low eight bits stand for accounts. A stored 416 is 0x1A0, which is cut to 0xA0
        // and gives "1,3".
        Text = IPAccountBitsToStr(quint8(bits & 0xFF));
        return;
    }
    ReadMapped(Row, TovraTables::Notification, Name, Text);
}

// Rows count from 1 and nodes from 0, so RowIndex must be at least 1; row 1 is node 0.
XmlElement NotificationRow(const ITovraPanel::IXMLEvents &Events, const TPropNotification &Row)
{
    return Events.Nodes(Row.RowIndex - 1);
}

// Decodes the mask once, so that later group tests need not parse the text again. A blank mask is
// not handed to the decoder and leaves FBinary as it was default-constructed.
THexGroupMask::THexGroupMask(const QString &Mask)
{
    const QString trimmed = Mask.trimmed();
    if (!trimmed.isEmpty())
        FBinary = TBitArrayHelper(trimmed, 0).GetBinary();
}

// Returns the indexes of the groups that are set, counted from 0 and in ascending order.
std::vector<int> THexGroupMask::Groups() const
{
    std::vector<int> groups;
    for (int index = 0; index < int(FBinary.size()); ++index)
        if (HasGroup(index))
            groups.push_back(index);
    return groups;
}

// Decodes the whole mask for a single test. Code that tests several groups of one mask does less
// work by keeping a THexGroupMask.
bool HexMaskHasGroup(const QString &Mask, int Index)
{
    return THexGroupMask(Mask).HasGroup(Index);
}

} // namespace qorv
