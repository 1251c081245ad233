/*
 * Prepares the datasets of the difference report, cut down to what differs between the panel as
 * read and the project. SetDataFile drives it: it reads both panel files, writes a loop document
 * per side from the panel objects and turns those into datasets, then lets ProcessData prune
 * everything. The user-key documents come last, because they are built from the user-key rows that
 * pruning left. Rows pair by position throughout, so both sides must be filled in the same order,
 * and nested sets are pruned before the rows that hold them.
 */
#include "reports/difference/TovraDiffData.h"

#include "documents/IUserKeys.h"
#include "documents/XmlDocument.h"
#include "foundation/BitArrayHelper.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/Exception.h"
#include "foundation/TovraFiles.h"
#include "panels/TovraPanel.h"
#include "reportengine/DataSetReader.h"
#include "reports/difference/DiffCompare.h"
#include "reports/difference/DiffFormats.h"

#include <QElapsedTimer>
#include <QFile>

#include <set>

namespace qorv {

namespace {

const TTovraFiles &Files()
{
    if (!TovraFiles)
        throw Exception(QStringLiteral("The file-name catalogue has not started"));
    return *TovraFiles;
}

// A property's display text: its value's caption; "" for a property the object lacks or any failure.
QString DisplayText(TPropBase &Object, const QString &Name)
{
    // The raw property text goes through GetEnumCaption, so both sides compare by what a reader
    // would see. Swallowing the exception keeps one unreadable property from ending the report; it
    // then compares as blank.
    try {
        if (!Object.FindProperty(Name))
            return QString();
        return Object.GetEnumCaption(Name, Object.GetPropText(Name));
    } catch (const std::exception &) {
        return QString();
    }
}

const QString DeviceField = QStringLiteral("Device");
const QString EventField = QStringLiteral("Event");

// The nested dataset of a panel dataset's single row; an empty one once that row is gone.
TDataSet &PanelNested(TDataSet &Panel, const QString &Field)
{
    // The shared set is emptied on each such call, so nothing a caller put into it earlier can
    // show up again. When both panels have lost their row, both callers hold this same set, which
    // works because pruning finds no rows in it.
    static TDataSet none;
    if (Panel.RowCount() == 0) {
        none = TDataSet();
        return none;
    }
    return Panel.Nested(0, Field);
}

// Prunes the nested Field of every row pair, then the pair itself.
void PruneWithNested(TDataSet &Actual, TDataSet &Expected, const QString &Field, const QString &NestedName,
                     const QString &Name)
{
    // RowsEqual stops at the first field that differs, so a nested set behind that field would
    // keep its equal rows. Pruning the nested sets first makes the result independent of field
    // order. Rows that only one side has are left to the final call, which compares them with
    // blanks.
    for (int row = 0; row < qMin(Actual.RowCount(), Expected.RowCount()); ++row)
        PruneEqualRows(Actual.Nested(row, Field), Expected.Nested(row, Field), NestedName);
    PruneEqualRows(Actual, Expected, Name);
}

bool IsDroppedSystemEvent(const TDataSet &Events, int Row)
{
    const QString id = Events.Value(Row, QStringLiteral("ID")).trimmed();
    return id == QLatin1String("3028") || id == QLatin1String("6009");
}

} // namespace

TTovraDiffData::TTovraDiffData(TTovraPanel &Actual, TTovraPanel &Expected) : FActual(Actual), FExpected(Expected)
{
    // The loop settings are properties: a copy loaded without them would read as empty, whoever asks.
    FActual.EnsureProperties();
    FExpected.EnsureProperties();
}

// The project's version decides for both sides; text that is no whole number counts as version 1.
int TTovraDiffData::DatabaseVersion() const
{
    return WholeNumber(FExpected.Panel().Database_Version(), 1);
}

// Loads and prunes everything for one panel. The panel data comes from the two XML files, while
// the loops come from the panel objects given to the constructor, so both sources must describe
// the same panel.
void TTovraDiffData::SetDataFile(const QString &PanelName)
{
    const TTovraFiles &files = Files();
    ActualPanelData = ReadTovraPanelDataSet(XmlDocument::LoadFromFile(files.PanelActualPath(PanelName)));
    ExpectedPanelData = ReadTovraPanelDataSet(XmlDocument::LoadFromFile(files.PanelXmlPath(PanelName)));

    const QString actualPath = files.PanelActualDevicesPath(PanelName);
    const QString expectedPath = files.PanelExpectedDevicesPath(PanelName);
    // Both files are reset to the default document before loading, so that loops added by an
    // earlier run are not found there and added to again.
    WriteDocumentFile(actualPath, DefaultLoopsXml());
    WriteDocumentFile(expectedPath, DefaultLoopsXml());
    const IDevice::IXMLLoops actualDoc = IDevice::LoadLoops(actualPath);
    const IDevice::IXMLLoops expectedDoc = IDevice::LoadLoops(expectedPath);
    BuildLoopDocuments(actualDoc, expectedDoc);
    ActualLoops = ReadDataSet(BuiltinTransform(QStringLiteral("Device.xtr")), actualDoc.OwnerDocument());
    ExpectedLoops = ReadDataSet(BuiltinTransform(QStringLiteral("Device.xtr")), expectedDoc.OwnerDocument());

    // ProcessData has to run first: the user-key documents take their keys from the pruned panel
    // data, so equal keys never reach them. If the whole panel row was pruned, the documents get
    // no keys at all.
    ProcessData();
    BuildUserKeyDocuments(PanelName);
}

// Copies a device's display texts into its XML element. An address without a device gets only the
// kind "None", so the element still holds its place and later addresses keep pairing with the
// other side.
void TTovraDiffData::FillDevice(const IDevice::IXMLDevice &Element, TPropDevice *Device)
{
    if (!Device) {
        Element.SetKind(QStringLiteral("None"));
        return;
    }
    Element.SetKind(Device->IsDetector() ? QStringLiteral("Detector") : QStringLiteral("Module"));
    using Setter = void (IDevice::TXMLDeviceType::*)(const QString &) const;
    // Each entry pairs an element setter with the property it is filled from. The names are looked
    // up as text, so a misspelt one raises no error: DisplayText answers "" and both columns
    // compare as equal blanks.
    static const std::pair<Setter, const char *> fields[] = {
        {&IDevice::TXMLDeviceType::SetModel, "Model"},
        {&IDevice::TXMLDeviceType::SetDeviceType, "Device_Type"},
        {&IDevice::TXMLDeviceType::SetSerialNumber, "Serial_Number"},
        {&IDevice::TXMLDeviceType::SetMessageLine1, "Message_Line_1"},
        {&IDevice::TXMLDeviceType::SetMessageLine2, "Message_Line_2"},
        {&IDevice::TXMLDeviceType::SetSensitivity, "Sensitivity"},
        {&IDevice::TXMLDeviceType::SetAltSensitivity, "Alt_Sensitivity"},
        {&IDevice::TXMLDeviceType::SetPreAlarm, "Pre_Alarm"},
        {&IDevice::TXMLDeviceType::SetAltPreAlarm, "Alt_Pre_Alarm"},
        {&IDevice::TXMLDeviceType::SetVerification, "Verification"},
        {&IDevice::TXMLDeviceType::SetAltVerification, "Alt_Verification"},
        {&IDevice::TXMLDeviceType::SetBaseType, "Base"},
        {&IDevice::TXMLDeviceType::SetOperation, "Operation"},
        {&IDevice::TXMLDeviceType::SetAltOperation, "AltOperation"},
        {&IDevice::TXMLDeviceType::SetFollowOption, "Follow_Option"},
        {&IDevice::TXMLDeviceType::SetLatched, "Latched"},
        {&IDevice::TXMLDeviceType::SetCoder1, "Coder1"},
        {&IDevice::TXMLDeviceType::SetCoder2, "Coder2"},
        {&IDevice::TXMLDeviceType::SetCoder3, "Coder3"},
        {&IDevice::TXMLDeviceType::SetCoder4, "Coder4"},
        {&IDevice::TXMLDeviceType::SetCorrelationIN1, "Correlation_IN1"},
        {&IDevice::TXMLDeviceType::SetCorrelationIN2, "Correlation_IN2"},
        {&IDevice::TXMLDeviceType::SetCorrelationOUT, "Correlation_OUT"},
        {&IDevice::TXMLDeviceType::SetTroubleCorrelation, "Trouble_Correlation"},
        {&IDevice::TXMLDeviceType::SetPreAlarmCorrelation, "Pre_Alarm_Correlation"},
        {&IDevice::TXMLDeviceType::SetZone, "Zone"},
        {&IDevice::TXMLDeviceType::SetSecZone, "SecZone"},
        {&IDevice::TXMLDeviceType::SetUserKey, "User_Key"},
        {&IDevice::TXMLDeviceType::SetUserKeyType, "User_Key_Type"},
        {&IDevice::TXMLDeviceType::SetUserKeyFunction, "User_Key_Function"},
    };
    for (const auto &[set, property] : fields)
        (Element.*set)(DisplayText(*Device, QLatin1String(property)));

    // A module's last notification row is not one of its events.
    const int rows = Device->GetNotificationCount() - (Device->IsDetector() ? 0 : 1);
    const IDevice::IXMLEvents events = Element.Events();
    // Notifications count from 1. With four of them a detector writes rows 1 to 4 and a module
    // rows 1 to 3; a module with none gets -1 here and the loop does not run.
    for (int n = 1; n <= rows; ++n) {
        TPropNotification &row = Device->GetNotification(n);
        const IDevice::IXMLEvent event = events.Add();
        event.SetName(DisplayText(row, QStringLiteral("Event")));
        event.SetLCD(DisplayText(row, QStringLiteral("LCD")));
        event.SetPrinter(DisplayText(row, QStringLiteral("Printer")));
        event.SetAccount(DisplayText(row, QStringLiteral("Telco_Account")));
        event.SetIPAccount(DisplayText(row, QStringLiteral("IP_Account")));
        event.SetCID(DisplayText(row, QStringLiteral("CID")));
    }
}

// Writes every loop and address of both panels into the two documents and saves them. Elements are
// added for both sides in step, with or without a device behind them, which gives the later
// comparison by position its matching rows.
void TTovraDiffData::BuildLoopDocuments(const IDevice::IXMLLoops &ActualDoc, const IDevice::IXMLLoops &ExpectedDoc)
{
    const auto addLoop = [](const IDevice::IXMLLoops &Doc, TTovraPanel &Panel, int Number) {
        const IDevice::IXMLLoop loop = Doc.Add();
        loop.SetNum(QString::number(Number));
        QString mapping, loopClass, range;
        // DisplayText already handles failing properties, so this guards LoopAt. The loop element
        // exists by then and still gets its devices.
        try {
            TPropTovraLoop &settings = Panel.LoopAt(Number);
            mapping = DisplayText(settings, QStringLiteral("Mapping"));
            loopClass = DisplayText(settings, QStringLiteral("Loop_Class"));
            range = DisplayText(settings, QStringLiteral("Fast_Group_Range"));
        } catch (const std::exception &) {
            // A panel without settings for this loop: its texts stay empty.
        }
        loop.SetMapping(mapping);
        loop.SetLoopClass(loopClass);
        loop.SetFastGroupRange(range);
        return loop.Devices();
    };
    // The actual panel's loop count and address range serve for both sides. Taking each side's own
    // limits could give the documents different lengths and leave rows without a partner.
    const int loops = FActual.LoopCount();
    const int addresses = FActual.AddressesPerLoop();
    for (int number = 1; number <= loops; ++number) {
        const IDevice::IXMLDevices expectedDevices = addLoop(ExpectedDoc, FExpected, number);
        const IDevice::IXMLDevices actualDevices = addLoop(ActualDoc, FActual, number);
        for (int address = 1; address <= addresses; ++address) {
            const IDevice::IXMLDevice expected = expectedDevices.Add();
            expected.SetAddress(QString::number(address));
            FillDevice(expected, FExpected.Devices().DeviceByAddress(number, address));
            const IDevice::IXMLDevice actual = actualDevices.Add();
            actual.SetAddress(QString::number(address));
            FillDevice(actual, FActual.Devices().DeviceByAddress(number, address));
        }
    }
    ActualDoc.OwnerDocument()->SaveToFile();
    ExpectedDoc.OwnerDocument()->SaveToFile();
}

// Works from the inside out: events, then devices, then loops. A loop disappears only when its own
// settings are equal and no device is left under it on either side.
void TTovraDiffData::PruneLoops()
{
    const bool blankUserKeys = !IsBeforeVersion14();
    const QString userKey = QStringLiteral("UserKey"), userKeyFunction = QStringLiteral("UserKeyFunction");
    for (int loop = 0; loop < qMin(ActualLoops.RowCount(), ExpectedLoops.RowCount()); ++loop) {
        TDataSet &actual = ActualLoops.Nested(loop, DeviceField);
        TDataSet &expected = ExpectedLoops.Nested(loop, DeviceField);
        for (int device = 0; device < qMax(actual.RowCount(), expected.RowCount()); ++device) {
            if (device < actual.RowCount() && device < expected.RowCount())
                PruneEqualRows(actual.Nested(device, EventField), expected.Nested(device, EventField),
                               QStringLiteral("dsDiffActualDeviceEvents"));
            // From version 14 on, both user-key fields are set to "0" on both sides, so a
            // difference in them alone does not keep a device in the report. This has to happen
            // before the devices are pruned below, and it also reaches devices that only one side
            // has.
            for (TDataSet *side : {&actual, &expected}) {
                if (blankUserKeys && device < side->RowCount()) {
                    side->SetValue(device, side->FieldIndex(userKey), QStringLiteral("0"));
                    side->SetValue(device, side->FieldIndex(userKeyFunction), QStringLiteral("0"));
                }
            }
        }
        // Removing devices shifts the rows after them, so this waits until the device loop has
        // finished with its indexes.
        PruneEqualRows(actual, expected, QStringLiteral("dsDiffActualDevices"));
    }
    PruneEqualRows(ActualLoops, ExpectedLoops, QStringLiteral("dsDiffActualLoops"));
}

// Adjusts the project's activation counts to the inputs that exist, then prunes the groups with
// their events. The adjustment must come first, or a count that is merely too high would be
// reported as a difference.
void TTovraDiffData::PruneCorrelations()
{
    TDataSet &actual = PanelNested(ActualPanelData, QStringLiteral("Correlation"));
    TDataSet &expected = PanelNested(ExpectedPanelData, QStringLiteral("Correlation"));
    const QString count = QStringLiteral("ActivationCount");
    // UsageCount is read for each group below, so the recount has to precede the loop.
    FExpected.RecountCorrelationInputs();
    for (int row = 0; row < expected.RowCount(); ++row) {
        // A group the panel does not have, or a count that is no whole number, stays as written.
        const int index = WholeNumber(expected.Value(row, QStringLiteral("Number")), 0) - 1;
        // Group numbers start at 1 and indexes at 0, so number 3 reads index 2. Text that is no
        // number became 0 above and so gives -1, which is skipped here.
        if (index < 0 || index > FExpected.MaxCorrelationIndex())
            continue;
        bool whole = false;
        const int written = expected.Value(row, count).trimmed().toInt(&whole);
        int inputs = 0;
        try {
            inputs = FExpected.CorrelationAt(index).UsageCount();
        } catch (const std::exception &) {
            continue;
        }
        // Caps the count at the number of inputs: 5 written with 3 inputs becomes 3, while 2
        // written with 3 inputs stays 2. A group without inputs keeps its count, since a cap of 0
        // would replace the written value.
        if (whole && inputs > 0 && written > inputs)
            expected.SetValue(row, expected.FieldIndex(count), QString::number(inputs));
    }
    PruneWithNested(actual, expected, EventField, QStringLiteral("dsActualCorrelationsEvents"),
                    QStringLiteral("dsActualCorrelations"));
}

// Prunes the loops, then each nested set of the panel row, then the panel row itself. The names
// passed along only label the trace lines.
void TTovraDiffData::ProcessData()
{
    QElapsedTimer timer;
    timer.start();
    PruneLoops();

    // The pair holds references, so the bindings taken from it below change the panel datasets
    // themselves and not copies.
    const auto nested = [this](const char *Field) -> std::pair<TDataSet &, TDataSet &> {
        return {PanelNested(ActualPanelData, QLatin1String(Field)), PanelNested(ExpectedPanelData, QLatin1String(Field))};
    };
    {
        auto [actual, expected] = nested("Annunciator");
        PruneEqualRows(actual, expected, QStringLiteral("dsActualAnnunciators"));
    }
    {
        auto [actual, expected] = nested("SystemEvent");
        PruneWithNested(actual, expected, EventField, QStringLiteral("dsActualSystemEventEvent"),
                        QStringLiteral("dsActualSystemEvents"));
        // The filter runs on what pruning left, with the same test on both sides, so these events
        // are dropped even where they differ.
        if (IsBeforeVersion14()) {
            actual.Filter([](const TDataSet &Set, int Row) { return !IsDroppedSystemEvent(Set, Row); });
            expected.Filter([](const TDataSet &Set, int Row) { return !IsDroppedSystemEvent(Set, Row); });
        }
    }
    {
        auto [actual, expected] = nested("Zone");
        PruneWithNested(actual, expected, EventField, QStringLiteral("dsActualZoneEvents"),
                        QStringLiteral("dsActualZones"));
    }
    for (const auto &[field, name] : {std::pair{"OPDEvent", "dsActualOffPremisesEvents"},
                                      std::pair{"Account", "dsActualPanelAccounts"},
                                      std::pair{"NACZone", "dsActualNACZones"}}) {
        auto [actual, expected] = nested(field);
        PruneEqualRows(actual, expected, QLatin1String(name));
    }
    PruneCorrelations();
    {
        auto [actual, expected] = nested("UserKey");
        PruneEqualRows(actual, expected, QStringLiteral("dsActualUserKeys"));
    }
    {
        auto [actual, expected] = nested("IPSetting");
        PruneEqualRows(actual, expected, QStringLiteral("dsActualIPSettings"));
    }
    // This has to stay last. Once the panel row is gone, PanelNested answers an empty set, and a
    // nested set not yet pruned would be out of reach. The row goes only when its plain fields are
    // equal and no nested set has rows left.
    PruneEqualRows(ActualPanelData, ExpectedPanelData, QStringLiteral("dsActualPanel"));
    qCDebug(LogDiffReport, "Difference report data prepared in %lld ms", qint64(timer.elapsed()));
}

namespace {

// Appends the keys of the user-key rows with their correlations: bit i of the group or the device
// mask gives correlation i + 1, option "3" (both), "2" (group only) or "1" (device only).
void FillUserKeys(const IUserKeys::IXMLUserKeysType &Doc, const TDataSet &Keys, int BitCount)
{
    for (int row = 0; row < Keys.RowCount(); ++row) {
        const IUserKeys::IXMLUserKeyType key = Doc.Add();
        key.SetId(Keys.Value(row, QStringLiteral("Id")));
        key.SetUserKeyFunction(Keys.Value(row, QStringLiteral("UserKeyFunction")));
        // Both masks are read over the same number of bits, so one index addresses the same
        // correlation in each.
        const TBitArrayHelper groups(Keys.Value(row, QStringLiteral("CorrelationGroups")), BitCount);
        const TBitArrayHelper devices(Keys.Value(row, QStringLiteral("CorrelationDevices")), BitCount);
        const IUserKeys::IXMLCorrelationsType correlations = key.correlations();
        for (int bit = 0; bit < BitCount; ++bit) {
            const bool group = groups.GetBit(bit), device = devices.GetBit(bit);
            if (!group && !device)
                continue;
            const IUserKeys::IXMLCorrelationType correlation = correlations.Add();
            IUserKeys::SetCorrelationNumber(correlation, bit + 1);
            correlation.Setoption(group && device ? QStringLiteral("3") : group ? QStringLiteral("2") : QStringLiteral("1"));
            // Marks a correlation the key really has, as against the "0" entries that
            // CompleteUserKeys adds from the other side.
            correlation.Setexist(QStringLiteral("1"));
        }
    }
}

// Gives each key of To the correlations that only the key of From at the same position has, with
// From's option and exist "0".
void CompleteUserKeys(const IUserKeys::IXMLUserKeysType &From, const IUserKeys::IXMLUserKeysType &To)
{
    // Keys pair by position, and a key beyond the shorter document has no partner to take
    // correlations from, so it stays as filled.
    for (int k = 0; k < qMin(From.Count(), To.Count()); ++k) {
        const IUserKeys::IXMLCorrelationsType source = From.item(k).correlations();
        const IUserKeys::IXMLCorrelationsType target = To.item(k).correlations();
        // The numbers are collected before anything is added. Those already present are skipped
        // below, so an entry of To keeps its own option even where From has another.
        std::set<int> present;
        for (int i = 0; i < target.Count(); ++i)
            present.insert(IUserKeys::CorrelationNumber(target.item(i)));
        for (int i = 0; i < source.Count(); ++i) {
            const int number = IUserKeys::CorrelationNumber(source.item(i));
            if (present.count(number))
                continue;
            const IUserKeys::IXMLCorrelationType added = target.Add();
            IUserKeys::SetCorrelationNumber(added, number);
            added.Setoption(source.item(i).option());
            added.Setexist(QStringLiteral("0"));
        }
    }
}

} // namespace

// Builds one user-key document per side from the keys that still differ, fills each up with the
// other's correlations, saves both and reads them back as datasets through the transform.
void TTovraDiffData::BuildUserKeyDocuments(const QString &PanelName)
{
    const TTovraFiles &files = Files();
    const QString actualPath = files.PanelActualUserKeysPath(PanelName);
    const QString expectedPath = files.PanelExpectedUserKeysPath(PanelName);
    for (const QString &path : {actualPath, expectedPath}) {
        // The file is only written when missing, so the old one must go first; otherwise the keys
        // of the last run would stay in the document.
        QFile::remove(path);
        WriteTextFileIfMissing(path, DefaultUserKeysXml());
    }
    WriteTextFileIfOutdated(files.UserKeysXtrPath(), UserKeysXtr(), ExecutableFileStamp());

    const IUserKeys::IXMLUserKeysType actualDoc = IUserKeys::LoadUserKeys(actualPath);
    const IUserKeys::IXMLUserKeysType expectedDoc = IUserKeys::LoadUserKeys(expectedPath);
    const int bits = FExpected.MaxCorrelationIndex();
    FillUserKeys(actualDoc, PanelNested(ActualPanelData, QStringLiteral("UserKey")), bits);
    FillUserKeys(expectedDoc, PanelNested(ExpectedPanelData, QStringLiteral("UserKey")), bits);
    // Two passes give both sides the same correlation numbers. With 1 and 3 in actual and 3 and 5
    // in expected, the first adds 1 to expected and the second adds 5 to actual. The 1 just added
    // is not copied back, because actual already has it.
    CompleteUserKeys(actualDoc, expectedDoc);
    CompleteUserKeys(expectedDoc, actualDoc);
    actualDoc.OwnerDocument()->SaveToFile();
    expectedDoc.OwnerDocument()->SaveToFile();

    const TTransform &transform = BuiltinTransform(QStringLiteral("UserKeys.xtr"));
    ActualUserKeys = ReadDataSet(transform, actualDoc.OwnerDocument());
    ExpectedUserKeys = ReadDataSet(transform, expectedDoc.OwnerDocument());
    // Completed entries were appended at the end, giving 1, 3, 5 on one side and 3, 5, 1 on the
    // other. Sorting both by number makes the rows pair by position again.
    for (TDataSet *keys : {&ActualUserKeys, &ExpectedUserKeys})
        for (int row = 0; row < keys->RowCount(); ++row)
            keys->Nested(row, QStringLiteral("correlation")).SortBy(QStringLiteral("number"), true);
}

} // namespace qorv
