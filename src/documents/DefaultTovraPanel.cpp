/*
 * Builds a complete new panel document as text by driving one NewDocumentText writer from the
 * root's start tag to its end tag. BuildDefaultTovraPanelXml creates the writer and hands it to
 * the section helpers in document order. The root stays open while they run, and each section
 * helper closes whatever it opened, so the next one starts directly under the root again. Repeated
 * content comes from constant tables: system event rows are expanded into numbered elements, and
 * compact notification strings are split into Event elements by writeEvents. The writer is the
 * only state the helpers share, so the order of calls is the order of the document.
 */
#include "documents/DefaultTovraPanel.h"

#include "documents/NewDocumentText.h"
#include "foundation/DayCountText.h"

#include <QStringList>

namespace qorv::ITovraPanel {

namespace {

// Fills the BytePool attributes. The argument counts characters, so zeros(48) is a text of 48 '0'
// characters.
QString zeros(int n) { return QString(n, QLatin1Char('0')); }

// A notification row as "Name LCD Printer Account IPAccount CID"; rows of one item separated by ";".
void writeEvents(NewDocumentText &w, const char *rows)
{
    // The Events element goes inside whatever element is open, so callers use Open rather than
    // Empty for the owner and close it only after this call.
    w.Open("Events");
    // Only ';' separates rows. A text must not end with ';', because split keeps empty parts and
    // would produce one more row without values.
    for (const QString &row : QString::fromLatin1(rows).split(QLatin1Char(';'))) {
        static const char *const names[] = {"Name", "LCD", "Printer", "Account", "IPAccount", "CID"};
        // Skipping empty parts drops the space that follows a ';'. Values are matched to the names
        // by position, so a row needs all six, and no value may contain a space: hence Account_1
        // and Alarm_Verify. "Test Yes Yes Account_1 255 600" gives Name Test, LCD Yes, Printer
        // Yes, Account Account_1, IPAccount 255 and CID 600.
        const QStringList values = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        w.Empty("Event", PairedAttributes("Event", names, values));
    }
    w.Close();
}

// A system event of the new document. "%1" in its texts is the loop, or, in a run of Count rows, the
// receiver or annunciator number 1 to Count that goes with the ID.
struct SystemEventRow
{
    // ID of the first element the row produces; later elements of a run count up from it.
    int id;
    const char *name;
    const char *description;
    // Notification rows in the form writeEvents splits. Every element of a run gets the same ones.
    const char *events;
    // Rows that leave this out produce one element. A value above 1 also changes what "%1" stands
    // for, from the loop to the position in the run.
    int count = 1;
};

// The notification rows of circuits 1 to 4, in the circuits and in their fault events 7001 to 7004.
const char *const NacEvents[] = {
    "Disable Yes Yes Account_1 255 521; Test Yes Yes Account_1 255 600; Trouble Yes Yes Account_1 255 321",
    "Disable Yes Yes Account_1 255 522; Test Yes Yes Account_1 255 600; Trouble Yes Yes Account_1 255 322",
    "Disable Yes Yes Account_1 255 526; Test Yes Yes Account_1 255 600; Trouble Yes Yes Account_1 255 326",
    "Disable Yes Yes Account_1 255 527; Test Yes Yes Account_1 255 600; Trouble Yes Yes Account_1 255 327",
};

// The rows of loop 1; loop 2 has the same with IDs 2001 to 2010.
const SystemEventRow LoopEvents[] = {
    {1001, "Loop %1 Initializing", "Loop %1 Initializing", "Active Yes Yes None 0 000"},
    {1002, "Loop %1 Fault", "Loop %1 Fault", "Disable Yes Yes None 0 500; Trouble Yes Yes Account_1 255 331"},
    {1003, "Loop %1 Map Fault", "Loop %1 Map Fault", "Trouble Yes Yes Account_1 255 331"},
    {1004, "Loop %1 Interface Card Fault", "Loop %1 Card Fault",
     "Disable Yes Yes None 0 500; Trouble Yes Yes Account_1 255 333"},
    {1005, "Loop %1 Unconfigured Alarm", "Loop %1 Uncfgrd Alarm",
     "Active Yes Yes Account_1 255 110; Disable Yes Yes None 0 500"},
    {1006, "Loop %1 Unconfigured Trouble", "Loop %1 Uncfgrd Trbl", "Disable No No None 0 500; Trouble No No None 0 331"},
    {1007, "Loop %1 Map Mismatch", "Loop %1 Map Mismatch", "Trouble Yes Yes None 0 331"},
    {1008, "Loop %1 Device Limit Exceeded", "Loop %1 Over Limits", "Trouble Yes Yes None 0 331"},
    {1009, "Loop %1 Address Zero", "Loop %1 Device 000", "Trouble Yes Yes None 0 331"},
    {1010, "Loop %1 Map In Progress", "Loop %1 Mapping", "Active Yes Yes None 0 000"},
};

// A run takes up consecutive IDs, so the next row's ID must lie beyond it. The row 6001 with count
// 8 covers 6001 to 6008, the row 6009 covers 6009 to 6016, and 6017 is the next free one. Raising
// a count without moving the following rows would give duplicate IDs. A row that uses "%1" here
// needs a count above 1, since this table is written without a loop number and would otherwise
// show 0.
const SystemEventRow PanelEvents[] = {
    {3001, "System Startup", "System Startup", "Active Yes Yes None 0 000"},
    {3002, "Program Mode", "Program Mode", "Trouble Yes Yes Account_1 255 627"},
    {3003, "Reset", "Reset", "Active No Yes Account_1 255 305"},
    {3004, "Reset Signal Silence Inhibit", "Reset/Sil Inhibit", "Active Yes Yes None 0 000"},
    {3005, "Panel Silence", "Panel Silence", "Trouble No No None 0 315"},
    {3006, "Signal Silence", "Signal Silence", "Trouble No Yes None 0 328"},
    {3007, "Drill", "Drill", "Active Yes Yes None 0 601"},
    {3008, "Walk Test", "Walk Test", "Trouble Yes Yes Account_1 255 607"},
    {3009, "Test Fire", "Test Fire", "Trouble No No None 0 604"},
    {3010, "Clear History", "Clear History", "Trouble No No Account_1 255 621"},
    {3011, "User Set Time", "Time", "Trouble No No Account_1 255 625"},
    {3012, "User Set Date", "Date", "Trouble No No Account_1 255 625"},
    {3013, "Common Disable", "Common Disable", "Trouble No No Account_1 255 500"},
    {3014, "Common Trouble", "Common Trouble", "Trouble No No None 0 373"},
    {3015, "Ground Fault", "System Ground Fault", "Disable Yes Yes None 0 500; Trouble Yes Yes Account_1 255 310"},
    {3016, "Battery Charger", "Battery Charger", "Disable Yes Yes None 0 500; Trouble Yes Yes Account_1 255 309"},
    {3017, "Battery Low", "Battery Low", "Disable Yes Yes None 0 500; Trouble Yes Yes Account_1 255 302"},
    {3018, "Battery Placement", "Battery Missing", "Disable Yes Yes None 0 500; Trouble Yes Yes Account_1 255 311"},
    {3019, "AC Power", "Local AC Power", "Disable Yes Yes None 0 500; Trouble Yes Yes None 0 301"},
    {3020, "Auxiliary Power 1", "Aux. Power 1", "Disable Yes Yes None 0 500; Trouble Yes Yes Account_1 255 312"},
    {3021, "Auxiliary Power 2", "Aux. Power 2", "Disable Yes Yes None 0 500; Trouble Yes Yes Account_1 255 312"},
    {3022, "System AC Power", "System Wide AC Power", "Disable Yes Yes None 0 500; Trouble No No Account_1 255 301"},
    {3023, "Common Alarm", "Common Alarm", "Active No No Account_1 255 110"},
    {3024, "Common Supervisory", "Common Supervisory", "Active No No Account_1 255 200"},
    {3025, "Common Monitor", "Common Monitor", "Active No No None 0 140"},
    {3026, "Common Trouble for Telco", "Common Trouble", "Trouble No No Account_1 0 373"},
    {3027, "Common Trouble for Network", "Common Trouble", "Trouble No No None 255 373"},
    {3028, "Outputs Are Latched", "Outputs Are Latched", "Active Yes No None 0 140"},
    {4001, "Internal Self Test Fault", "Self Test Fault", "Trouble Yes Yes None 0 307"},
    {4002, "Internal panel Fault", "Internal Fault", "Trouble Yes Yes Account_1 255 307"},
    {5001, "Dialer Disable Remote Disconnect", "Dialer Dsbl/Rem Disc", "Trouble Yes Yes Account_1 255 551"},
    {5002, "Dialer Telephone Line 1 Fault", "Dialer Line 1 Fault",
     "Disable Yes Yes None 0 500; Trouble Yes Yes Account_1 255 351"},
    {5003, "Dialer Telephone Line 2 Fault", "Dialer Line 2 Fault",
     "Disable Yes Yes None 0 500; Trouble Yes Yes Account_1 255 352"},
    {5004, "Dialer Delivery Failure", "Dialer Deliver Fail.", "Trouble Yes Yes Account_1 255 354"},
    {5005, "Dialer Normal Test", "Dialer Normal Test", "Trouble No No Account_1 255 602"},
    {5006, "Dialer Abnormal Test", "Dialer Abnormal Test", "Trouble No No Account_1 255 608"},
    {5007, "Dialer Configuration Trouble", "Dialer Configuration", "Trouble Yes Yes None 255 354"},
    {6001, "Net Receiver %1 Communication Trouble", "Net Recvr %1 Comm Fault", "Trouble Yes Yes Account_1 0 354", 8},
    {6009, "Net Receiver %1 Configuration Trouble", "Net Recvr %1 Conf Fault",
     "Disable Yes Yes None 0 500; Trouble Yes Yes Account_1 0 354", 8},
    {6017, "IP Gateway Trouble", "IP Gateway Trouble", "Trouble Yes Yes Account_1 0 354"},
    {7001, "NAC 1 Fault", "NAC 1", NacEvents[0]},
    {7002, "NAC 2 Fault", "NAC 2", NacEvents[1]},
    {7003, "NAC 3 Fault", "NAC 3", NacEvents[2]},
    {7004, "NAC 4 Fault", "NAC 4", NacEvents[3]},
    {8001, "Printer Fault", "Printer", "Trouble Yes Yes Account_1 255 336"},
    {9001, "Annunciator %1 Fault", "Annunciator %1", "Trouble Yes Yes Account_1 255 334", 8},
};

QString withNumber(const char *text, int number)
{
    // Most texts have no "%1". QString::arg prints a runtime warning when there is no marker to
    // replace, so those texts are returned unchanged without calling it.
    const QString t = QString::fromLatin1(text);
    return t.contains(QLatin1String("%1")) ? t.arg(number) : t;
}

// Loop is the loop number for the loop rows (given with the IDs of loop 1), else 0.
template <std::size_t N>
void writeSystemEvents(NewDocumentText &w, const SystemEventRow (&rows)[N], int loop = 0)
{
    // Loop 1 keeps the IDs of the table and loop 2 adds 1000, so 1005 becomes 2005. Loop 0, for
    // the panel rows, adds nothing.
    const int idOffset = loop > 0 ? (loop - 1) * 1000 : 0;
    for (const SystemEventRow &row : rows) {
        for (int k = 0; k < row.count; ++k) {
            // In a run the number is the position counted from 1; otherwise it is the loop. For
            // the row 9001 with count 8, the last pass has k = 7 and writes ID 9008 with the name
            // "Annunciator 8 Fault". For row 1002 with loop 2 the result is ID 2002 and "Loop 2
            // Fault".
            const int number = row.count > 1 ? k + 1 : loop;
            w.Open("SystemEvent",
                   {{"ID", QString::number(row.id + idOffset + k)},
                    {"Name", withNumber(row.name, number)}, {"Description", withNumber(row.description, number)},
                    {"CorrelationIN1", "0"}, {"CorrelationIN2", "0"}, {"CorrelationOUT", "0"},
                    {"TroubleCorrelation", "0"}, {"PreAlarmCorrelation", "0"}, {"Zone", "0"}, {"UserKey", "0"},
                    {"UserKeyFunction", "17"}, {"BytePool", zeros(96)}});
            // Must come between Open and Close so that the notifications are nested in their own
            // SystemEvent.
            writeEvents(w, row.events);
            w.Close();
        }
    }
}

// The root start tag, which runs over fifteen lines.
void writeRootStart(NewDocumentText &w, const QString &panelName, const QString &model)
{
    // One time for the three dates.
    const QString now = NowDayCountText();
    // The built-in passwords are settings; their defaults are the panel's factory passwords.
    const QStringList panelPassword = EncipheredSetting("DefaultTovraPanelPassword", "8053", 2);
    // The list is asked for without a count here and only its first text is used. The panel
    // password above asks for two, because Password and OldPassword each take their own enciphered
    // text of the same setting.
    const QString level1Password = EncipheredSetting("DefaultTovraLevel1Password", "4076").front();
    const QString level2Password = EncipheredSetting("DefaultTovraLevel2Password", "8053").front();
    const QString annunciatorPassword = EncipheredSetting("DefaultTovraAnnunciatorPassword", "6915").front();

    // Each inner list is one line of the start tag, so moving an attribute to another list changes
    // the layout of the text. The element is left open on purpose: the other sections become its
    // children, and BuildDefaultTovraPanelXml closes it.
    w.OpenOverLines("TovraPanel", {
        {{"PanelName", panelName}, {"Model", model}, {"Version", "1.0.0"}},
        {{"StartDate", now}, {"LastModified", now}, {"Date", now}},
        {{"Password", panelPassword[0]}, {"OldPassword", panelPassword[1]}},
        {{"MarketPlace", "US"}, {"Language", "EN_US"}, {"ACFailDelay", "3_Hours"}, {"ZoneResound", "Yes"}},
        {{"ResetInhibit", "Off"}, {"AutoSignalSilence", "off"}, {"AuxPowerReset", "On"}},
        {{"DayStart", "06:00"}, {"NightStart", "18:00"}, {"EventNotification", "Device"}, {"NumberOfLoop", "1"}},
        {{"BannerLine1", ""}, {"BannerLine2", ""}, {"Connection", "ComPort"}},
        {{"Level1Password", level1Password}, {"Level2Password", level2Password},
         {"AnnunciatorPassword", annunciatorPassword}},
        {{"AnnunciatorClass", "B"}, {"PositiveAlarm", "Yes"}, {"DaylightSavings", "No"}},
        {{"PanelFirmwareVersion", "1.0.0"}, {"DatabaseVersion", "1.0.0"}, {"DSTAdjustment", "60"}},
        {{"DSTStartMonth", "March"}, {"DSTEndMonth", "November"}, {"DSTStartWeek", "Second"}, {"DSTEndWeek", "First"}},
        {{"DSTStartDay", "Sunday"}, {"DSTEndDay", "Sunday"}, {"DSTStartHour", "2"}, {"DSTEndHour", "2"},
         {"RefreshRate", "3"}},
        {{"IP", "192.168.1.3"}, {"Gateway", "0.0.0.0"}, {"SubNetMask", "255.255.255.0"}, {"UnattendedDownload", "No"},
         {"DateFormat", "MM/DD/YY"}},
        {{"UserKey1Type", "Devices"}, {"UserKey2Type", "Devices"}, {"AuxReset", "Yes"}, {"UserKey1Enabled", "No"},
         {"UserKey2Enabled", "No"}},
        {{"PanelLockRemoteRead", "No"}, {"Voltage", "120"}, {"BytePool", zeros(48)}, {"QORVDBVersion", "5"},
         {"InSuiteAutoSignalSilenceTimer", "10"}},
    });
}

void writeContactZonesAndCircuits(NewDocumentText &w)
{
    w.Empty("Contact",
            {{"Name", ""}, {"CompanyName", ""}, {"Address1", ""}, {"Address2", ""}, {"City", ""}, {"State", ""},
             {"PostalCode", ""}, {"Country", "US"}, {"Phone", ""}, {"FAX", ""}, {"Email", ""}});
    w.Empty("Comment", {{"Comment", "Panel Comment"}});
    // A new panel has no zones, but the element is still written, with nothing in it.
    w.Open("Zones");
    w.Close();

    w.Open("NACZones");
    // The upper limit is tied to NacEvents, which has exactly four entries and is indexed with n -
    // 1 below. More circuits need more entries there first.
    for (int n = 1; n <= 4; ++n) {
        w.Open("NACZone",
               {{"Number", TwoDigits(n)}, {"CorrelationIN1", "0"}, {"CorrelationIN2", "0"}, {"CorrelationOUT", "0"},
                {"TroubleCorrelation", "0"}, {"PreAlarmCorrelation", "0"}, {"Zone", "0"}, {"NACName", "Description"},
                {"NACType", "Corvane_Audible_Visible_Silence"}, {"NACClass", "B"}, {"Silenceable", "yes"},
                {"CMS_Trouble_Reporting", "Account_1"}, {"UserKey", "0"}, {"UserKeyType", "Devices"},
                {"UserKeyFunction", "0"}, {"MessageLine1", QStringLiteral("NAC %1").arg(n)}, {"MessageLine2", ""},
                {"BytePool", zeros(96)}});
        // The same strings serve the fault events 7001 to 7004 in PanelEvents, so changing an
        // entry changes both the circuit and its fault event.
        writeEvents(w, NacEvents[n - 1]);
        w.Close();
    }
    w.Close();
}

void writeDialerAndLinks(NewDocumentText &w)
{
    // Stays open until the accounts have been written, because Accounts is a child of Dialer. The
    // two Close calls after the loop end Accounts first and then Dialer.
    w.Open("Dialer",
           {{"Mode", "Dual_Line"}, {"PhoneNumber", ""}, {"CallBackRequired", "no"}, {"CallBackPhone", ""},
            {"AnswerOnRingNumber", "5"}, {"GUID", ""}, {"TransmissionTestFrequency", "1"},
            {"TransmissionTestTime", "03:11"}, {"RingTypeToAnswer", "Any"}, {"Version", "9.0"},
            {"PulseDialing1", "Tone"}, {"PulseDialing2", "Tone"}, {"SwingerShutdown", "0"},
            {"AC_Fail_Delay", "6_hours"}, {"GroundFault", "Yes"}, {"BlindCallDial", "No"},
            {"CallingPartyDisconnect", "0"}, {"DialToneTimeOut", "10"}, {"LineCut1Duration", "120"},
            {"LineCut2Duration", "120"}, {"RefreshRate", "5"}, {"BytePool", zeros(48)},
            {"AdvanceConfiguration", "No"}, {"DTML_Level", "10"}, {"DTMT_Level", "10"}});
    w.Open("Accounts");
    for (int n = 1; n <= 2; ++n)
        w.Empty("Account",
                {{"Number", TwoDigits(n)}, {"PrimaryPhone", ""}, {"SecondaryPhone", ""}, {"Format", "CID"},
                 {"AccountCode", "FFFF"}, {"RetryTime", "5"}, {"RetryCount", "5"}, {"AccountRestoration", "yes"},
                 {"AccountReporting", "Device"}});
    w.Close();
    w.Close();

    w.Open("IPSettings");
    // Writes eight entries that differ only in the port. Each pairs an IPDialer, inactive at
    // first, with an IPAccount inside its own IPSetting.
    for (int n = 1; n <= 8; ++n) {
        w.Open("IPSetting");
        w.Empty("IPDialer",
                {{"ReceiverType", "Inactive"}, {"ReceiverNumber", "2"}, {"LineNumber", "2"}, {"HelloTime", "25"},
                 {"TimeOut", "40"}, {"BytePool", zeros(32)}});
        // The first port is the fixed text 9999. The others repeat the entry's digit four times: n
        // = 2 gives 2222 and n = 8 gives 8888. Building the digit as '0' + n works only for
        // one-digit numbers, so the loop cannot go past 9 without another rule.
        w.Empty("IPAccount",
                {{"Number", "FFFF"}, {"IP", "192.168.1.254"},
                 {"TCPIPPort", n == 1 ? QStringLiteral("9999") : QString(4, QChar(u'0' + n))},
                 {"AccountRestoration", "Yes"}, {"AccountReporting", "Device"}});
        w.Close();
    }
    w.Close();

    w.Open("OffPremisesDefault", {{"SwingerShutDown", "0"}, {"BytePool", zeros(32)}});
    // The adjacent literals join into one text, so each line but the last has to end with ';'.
    // Without it the last value of one line would run into the first name of the next. The missing
    // space at the joins does no harm, as the rows are split at ';' alone.
    writeEvents(w,
                "Alarm Yes Yes Account_1 255 110; Alarm_Verify Yes Yes Account_1 255 118;"
                "Disable Yes Yes Account_1 255 570; Maintenance_Alert Yes Yes Account_1 255 393;"
                "Monitor Yes Yes None 0 570; Pre_Alarm Yes Yes Account_1 255 118;"
                "Supervisory Yes Yes Account_1 255 570; Test Yes Yes Account_1 255 614;"
                "Trouble Yes Yes Account_1 255 373");
    w.Close();

    // Dialer, IPSettings and OffPremisesDefault are all closed by now, so these connection
    // elements are direct children of the root.
    w.Empty("Modem", {{"PhoneNumber", ""}, {"CallBackEnable", "no"}, {"CallBackNumber", ""}, {"RefreshRate", "10"}});
    w.Empty("TCPIP", {{"IP", "192.168.1.3"}, {"TCPIPPort", "2505"}, {"RefreshRate", "3"}});
    w.Empty("ComPort",
            {{"ComPortNumber", "COM1"}, {"Baud", "115200"}, {"DataBits", "8"}, {"Parity", "None"}, {"StopBits", "1"},
             {"RefreshRate", "3"}});
    w.Empty("Receiver",
            {{"ReceiverType", "Active"}, {"HelloTime", "3"}, {"TimeOut", "3"}, {"ReceiverNumber", "1"},
             {"LineNumber", "1"}, {"AccountNumber", "1"}, {"IP", "0.0.0.0"}, {"TCPPort", "2505"},
             {"AccountRestoration", "Yes"}, {"AccountReporting", "Device"}});
    w.Empty("Printer", {{"PrinterType", "Unsupervised"}, {"BytePool", zeros(96)}});
}

void writeEventsAnnunciatorsAndKeys(NewDocumentText &w)
{
    w.Open("SystemEvents");
    // Both loops share one table and differ by the loop argument, which shifts the IDs and fills
    // in the names. With the panel rows last, the IDs rise through the whole section, from 1001 to
    // 9008.
    writeSystemEvents(w, LoopEvents, 1);
    writeSystemEvents(w, LoopEvents, 2);
    writeSystemEvents(w, PanelEvents);
    w.Close();

    w.Open("Annunciators");
    for (int n = 1; n <= 8; ++n)
        w.Empty("Annunciator",
                {{"Number", TwoDigits(n)}, {"OskelClass", "B"}, {"AnnunciatorType", "Off"}, {"Expanders", "0"},
                 {"LabelLine1", QStringLiteral("Annunciator %1").arg(n)}, {"LabelLine2", ""},
                 {"BytePool", zeros(96)}});
    w.Close();
    // Correlations is written empty, like Zones.
    w.Open("Correlations");
    w.Close();
    w.Open("UserKeys");
    for (int n = 1; n <= 2; ++n)
        w.Empty("UserKey",
                {{"Id", QString::number(n)}, {"UserKeyFunction", "None"}, {"CorrelationGroups", "0"},
                 {"CorrelationDevices", "0"}});
    w.Close();
}

void writeDevices(NewDocumentText &w)
{
    w.Open("Devices");
    w.Open("Loops");
    // Both loops are described even though the root's NumberOfLoop starts as 1, matching the
    // system events, which also cover two loops. They differ in Num and in FastGroupRange, which
    // is None for loop 1 and 1To25 for loop 2.
    for (int n = 1; n <= 2; ++n) {
        w.Open("Loop",
               {{"Num", QString::number(n)}, {"Mapping", "No"}, {"LoopClass", "B"},
                {"FastGroupRange", n == 1 ? "None" : "1To25"}});
        // Detectors and Modules are present but empty: a new panel has no devices on its loops.
        w.Open("Detectors");
        w.Close();
        w.Open("Modules");
        w.Close();
        w.Close();
    }
    w.Close();
    w.Close();
}

} // namespace

QByteArray BuildDefaultTovraPanelXml(const QString &panelName, const QString &model)
{
    // Continued lines of the root start tag are indented one level.
    NewDocumentText w({.PerLine = 0, .ContinuationIndent = 2});
    // Has to be the first call, since it opens the root that the other sections are written into.
    writeRootStart(w, panelName, model);
    writeContactZonesAndCircuits(w);
    writeDialerAndLinks(w);
    writeEventsAnnunciatorsAndKeys(w);
    writeDevices(w);
    // Ends the root left open by writeRootStart. The text is complete only after this, so it is
    // taken last.
    w.Close();
    return w.Text();
}

} // namespace qorv::ITovraPanel
