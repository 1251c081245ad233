/*
 * Inverts the masks kept with each device, system event, NAC zone and zone into member lists per
 * correlation group. The writer first makes a group for each Correlation row, with an input and an
 * output block, and then walks the owners and adds each one to the blocks its masks name.
 * StartCorrelations turns the finished XML into a dataset, prunes it in memory and leaves the disk
 * write to a deferred task that WaitWritten runs. Device captions and multi-sensor element names
 * are remembered between calls, so the order of the walks affects the names listed.
 */
#include "reports/configuration/CorrelationsDocument.h"

#include "documents/ICorrelations.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/Exception.h"
#include "foundation/TovraFiles.h"
#include "panels/DeviceTables.h"
#include "panels/TovraPanel.h"
#include "reportengine/DataSetReader.h"
#include "reportengine/Transform.h"
#include "reports/configuration/CorrelationMasks.h"

#include <QLoggingCategory>

#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace qorv {

Q_LOGGING_CATEGORY(LogCorrelations, "qorv.reports.correlations")

using namespace ICorrelations;

TCorrelationFiles CorrelationFilesOf(const QString &PanelName)
{
    if (!TovraFiles)
        throw Exception(QStringLiteral("No project folder is open."));
    return {TovraFiles->PanelCorrelationsPath(PanelName), TovraFiles->CorrelationsXtrPath()};
}

TPropDevice *DeviceAt(TTovraPanel *Panel, const QString &Loop, const QString &Address)
{
    bool loopOk = false, addressOk = false;
    const int loop = Loop.toInt(&loopOk);
    const int address = Address.toInt(&addressOk);
    // The panel keeps two loops.
    if (!Panel || !loopOk || !addressOk || loop < 1 || loop > 2)
        return nullptr;
    return Panel->Devices().DeviceByAddress(loop, address);
}

QString DeviceTypeCaption(TTovraPanel *Panel, const QString &Loop, const QString &Address)
{
    // A std::exception thrown by the lookup turns into an empty caption, so one unreadable device
    // does not stop the whole report.
    try {
        TPropDevice *device = DeviceAt(Panel, Loop, Address);
        if (!device)
            return QString();
        return device->GetEnumCaption(QStringLiteral("Device_Type"), device->GetValueText(QStringLiteral("Device_Type")));
    } catch (const std::exception &) {
        return QString();
    }
}

// Empty captions are kept as well, so a missing device is not looked up again. The key is the pair
// of texts as given: 1 and 01 are two entries even though both lead to the same device.
QString TDeviceTypeCaptions::Caption(const QString &Loop, const QString &Address)
{
    const std::pair<QString, QString> device{Loop, Address};
    if (const auto known = FKnown.constFind(device); known != FKnown.cend())
        return *known;
    const QString caption = DeviceTypeCaption(FPanel, Loop, Address);
    FKnown.insert(device, caption);
    return caption;
}

// The result depends on earlier calls, as FListed remembers which loop, address and group were
// already named. For an M84 with group 7 in both input masks the first call returns M84-HEAT and
// the second M84-CO. With the group only in CorrelationIN2 the first call already returns M84-CO,
// and with it in neither mask the result is empty.
QString TSensorElementNames::InputName(const TDataSet &Detectors, int Row, const QString &Loop, int Group)
{
    const QString model = Detectors.Value(Row, QStringLiteral("Model"));
    const QString s = StripModelPrefix(model);
    static const QStringList multiSensors{"M51", "M02", "M84", "M82", "M80", "M83"};
    if (!multiSensors.contains(s))
        return model;
    const QString address = Detectors.Value(Row, QStringLiteral("Address"));
    const QString pair = QStringLiteral("(%1,%2,%3)").arg(Loop, address).arg(Group);
    QString element;
    const QString in1 = Detectors.Value(Row, QStringLiteral("CorrelationIN1"));
    if (in1 != QLatin1String("0") && MaskHasGroup(in1, Group)) {
        if (s == QLatin1String("M84"))
            element = s + QStringLiteral("-HEAT");
        else if (s == QLatin1String("M82"))
            element = s + QStringLiteral("-SMK/HEAT ");
        else if (s == QLatin1String("M83"))
            element = s + QStringLiteral("-SMOKE");
        else
            element = s;
    }
    const QString in2 = Detectors.Value(Row, QStringLiteral("CorrelationIN2"));
    if (in2 != QLatin1String("0") && MaskHasGroup(in2, Group) && (element.isEmpty() || FListed.contains(pair)))
        element = s + (s == QLatin1String("M51") || s == QLatin1String("M02") ? QStringLiteral("-SMOKE") : QStringLiteral("-CO"));
    // Marked only after the test above; marking it earlier would make the first call skip the
    // CorrelationIN1 element.
    FListed.insert(pair);
    return element;
}

namespace {

enum class TWalk { Input, Output };

// Serves one Write: FMembers and FNames only grow, so a second run on the same object would find
// the blocks of the first. The panel, the dataset and the captions are held by reference and must
// outlive it.
class TCorrelationsWriter
{
public:
    TCorrelationsWriter(TTovraPanel &Panel, const TDataSet &PanelData, TDeviceTypeCaptions &Captions)
        : FPanel(Panel), FData(PanelData), FCaptions(Captions)
    {
    }

    IXMLCorrelationsType Write(QStringList &Skipped)
    {
        FRoot = NewCorrelations();
        // Made whole, written out once and dropped: nothing asks what changed in it, so none of the
        // thousands of values set here is kept as a change.
        FRoot.OwnerDocument()->StopKeepingSavedContent();
        FSkipped = &Skipped;
        // Has to precede the walks, since they look up their blocks in FMembers and would skip
        // every position while it is empty.
        WriteGroups();
        const TDataSet &loops = FData.Nested(0, QStringLiteral("Loop"));
        for (int l = 0; l < loops.RowCount(); ++l) {
            const QString loop = loops.Value(l, QStringLiteral("Num"));
            const TDataSet &detectors = loops.Nested(l, QStringLiteral("Detector"));
            for (int d = 0; d < detectors.RowCount(); ++d) {
                WalkDevice(detectors, d, loop, QStringLiteral("CorrelationIN1"), TWalk::Input, true);
                WalkDevice(detectors, d, loop, QStringLiteral("CorrelationIN2"), TWalk::Input, true);
                // The output walk comes last because it also calls InputName and marks the pair.
                // Run first, it would make an M84 with the same group in all three masks appear as
                // M84-CO twice and never as M84-HEAT.
                WalkDevice(detectors, d, loop, QStringLiteral("CorrelationOUT"), TWalk::Output, true);
            }
            // A module's second input is not a correlation input.
            const TDataSet &modules = loops.Nested(l, QStringLiteral("Module"));
            for (int m = 0; m < modules.RowCount(); ++m) {
                WalkDevice(modules, m, loop, QStringLiteral("CorrelationIN1"), TWalk::Input, false);
                WalkDevice(modules, m, loop, QStringLiteral("CorrelationOUT"), TWalk::Output, false);
            }
        }
        WriteSystemEvents();
        WriteNACZones();
        WriteZones();
        return FRoot;
    }

private:
    // The Correlation rows must run 1, 2, 3 and so on without gaps: blocks are stored in row order
    // but looked up by group number.
    void WriteGroups()
    {
        FPanel.RecountCorrelationInputs();
        const TDataSet &groups = FData.Nested(0, QStringLiteral("Correlation"));
        for (int row = 0; row < groups.RowCount(); ++row) {
            const QString number = groups.Value(row, QStringLiteral("Number"));
            // The reserved group ends the list: rows after it are not written either.
            if (number == QString::number(ReservedCorrelationGroup))
                break;
            IXMLCorrelationType group = FRoot.Add();
            group.SetNumber(number);
            group.SetDescription(groups.Value(row, QStringLiteral("Description")));
            const QString count = groups.Value(row, QStringLiteral("ActivationCount"));
            group.SetActivationCount(count);
            const int counted = CountedInputs(number);
            // The activation count is capped at the number of inputs counted: a stored 5 with 3
            // inputs is written as 3, a stored 2 stays 2. With no inputs counted the stored text
            // is kept unread, so a text that is no whole number throws only when there are inputs.
            if (counted > 0) {
                bool ok = false;
                const int wanted = count.toInt(&ok);
                if (!ok)
                    throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(count));
                if (wanted > counted)
                    group.SetActivationCount(QString::number(counted));
            }
            group.SetDelay(groups.Value(row, QStringLiteral("Delay")));
            group.SetInSuiteSignalSilence(groups.Value(row, QStringLiteral("InSuiteSignalSilence")));
            IXMLMembersType inputs = group.Add();
            inputs.SetMemberType(QStringLiteral("Input"));
            IXMLMembersType outputs = group.Add();
            outputs.SetMemberType(QStringLiteral("Output"));
            FMembers.emplace_back(inputs, outputs);
        }
    }

    // Group 1 is at index 0. A number that is unreadable or beyond the panel's last correlation
    // index gives 0, which WriteGroups takes as no cap.
    int CountedInputs(const QString &Number)
    {
        bool ok = false;
        const int index = Number.toInt(&ok) - 1;
        if (!ok || index < 0 || index >= FPanel.MaxCorrelationIndex() + 1)
            return 0;
        return int(FPanel.CorrelationAt(index).UsageCount());
    }

    // The member block of group Number, or none (logged) when the group was not written.
    std::optional<IXMLMembersType> Members(int Number, TWalk Walk, const QString &Owner)
    {
        // A mask has room for 199 groups while the panel document may list fewer: with 50 written,
        // a bit for group 60 lands here. The owner is left out of that group only, and the line
        // goes both to the log and to the caller.
        if (Number < 1 || size_t(Number) > FMembers.size()) {
            const QString line = QStringLiteral("%1 names correlation %2, beyond the %3 written; skipped")
                                     .arg(Owner)
                                     .arg(Number)
                                     .arg(FMembers.size());
            qCWarning(LogCorrelations).noquote() << line;
            FSkipped->append(line);
            return std::nullopt;
        }
        const auto &[inputs, outputs] = FMembers[size_t(Number - 1)];
        return Walk == TWalk::Input ? inputs : outputs;
    }

    void WalkDevice(const TDataSet &Devices, int Row, const QString &Loop, const QString &MaskField, TWalk Walk,
                    bool Detector)
    {
        const QString address = Devices.Value(Row, QStringLiteral("Address"));
        for (int group : MaskGroups(Devices.Value(Row, MaskField), true)) {
            const auto members =
                Members(group, Walk, QStringLiteral("Device %1 of loop %2").arg(address, Loop));
            if (!members)
                continue;
            QString model = Devices.Value(Row, QStringLiteral("Model"));
            if (Detector) {
                // Only input entries take the element name; an output entry keeps the stored
                // model, prefix included. InputName is called on both kinds of walk and marks the
                // pair each time.
                const QString element = FNames.InputName(Devices, Row, Loop, group);
                if (Walk == TWalk::Input)
                    model = element;
            }
            const auto fill = [&](auto Device) {
                Device.SetLoop(Loop);
                Device.SetAddress(address);
                Device.SetDeviceType(FCaptions.Caption(Loop, address));
                Device.SetMessageLine1(Devices.Value(Row, QStringLiteral("MessageLine1")));
                Device.SetMessageLine2(Devices.Value(Row, QStringLiteral("MessageLine2")));
                Device.SetModel(model);
            };
            if (Detector)
                fill(members->Detectors().Add());
            else
                fill(members->Modules().Add());
        }
    }

    void WriteSystemEvents()
    {
        const TDataSet &events = FData.Nested(0, QStringLiteral("SystemEvent"));
        for (int row = 0; row < events.RowCount(); ++row) {
            // Both inputs together: a group named by both is listed once.
            std::set<int> groups;
            // With CorrelationIN1 at 5 and CorrelationIN2 at 1 the masks give groups 1 and 3, then
            // 1 again; the set keeps 1 and 3 in ascending order.
            for (const char *field : {"CorrelationIN1", "CorrelationIN2"})
                for (int group : MaskGroups(events.Value(row, QLatin1String(field)), true))
                    groups.insert(group);
            const QString id = events.Value(row, QStringLiteral("ID"));
            for (int group : groups) {
                const auto members = Members(group, TWalk::Input, QStringLiteral("System event %1").arg(id));
                if (!members)
                    continue;
                auto event = members->SystemEvents().Add();
                event.SetID(id);
                event.SetName(events.Value(row, QStringLiteral("Name")));
                event.SetDescription(events.Value(row, QStringLiteral("Description")));
            }
        }
    }

    void WriteNACZones()
    {
        const TDataSet &nacs = FData.Nested(0, QStringLiteral("NACZone"));
        for (int row = 0; row < nacs.RowCount(); ++row) {
            const QString number = nacs.Value(row, QStringLiteral("Number"));
            // NAC zones go into output blocks only, by their CorrelationOUT mask.
            for (int group : MaskGroups(nacs.Value(row, QStringLiteral("CorrelationOUT")), true)) {
                const auto members = Members(group, TWalk::Output, QStringLiteral("NAC zone %1").arg(number));
                if (!members)
                    continue;
                auto nac = members->NACZones().Add();
                nac.SetNumber(number);
                nac.SetNacType(nacs.Value(row, QStringLiteral("NACType")));
                nac.SetMessageLine1(nacs.Value(row, QStringLiteral("MessageLine1")));
                nac.SetMessageLine2(nacs.Value(row, QStringLiteral("MessageLine2")));
            }
        }
    }

    void WriteZones()
    {
        const TDataSet &zones = FData.Nested(0, QStringLiteral("Zone"));
        for (int row = 0; row < zones.RowCount(); ++row) {
            const QString number = zones.Value(row, QStringLiteral("Number"));
            // Unlike the other walks this one is not clipped: a bit at position 200 or above
            // reaches Members and is reported as skipped, where the others drop it without a line.
            for (int group : MaskGroups(zones.Value(row, QStringLiteral("CorrelationIN1")), false)) {
                const auto members = Members(group, TWalk::Input, QStringLiteral("Zone %1").arg(number));
                if (!members)
                    continue;
                auto zone = members->Zones().Add();
                zone.SetNumber(number);
                zone.SetZoneName(zones.Value(row, QStringLiteral("ZoneName")));
                zone.SetZoneType(zones.Value(row, QStringLiteral("ZoneType")));
                zone.SetMessageLine1(zones.Value(row, QStringLiteral("MessageLine1")));
                zone.SetMessageLine2(zones.Value(row, QStringLiteral("MessageLine2")));
            }
        }
    }

    TTovraPanel &FPanel;
    const TDataSet &FData;
    TDeviceTypeCaptions &FCaptions;
    IXMLCorrelationsType FRoot;
    // Each written group's input and output member blocks, by group number - 1: the walks add to
    // them thousands of times, and a list finds its n-th item by walking from its first.
    std::vector<std::pair<IXMLMembersType, IXMLMembersType>> FMembers;
    // Shared by the walks of all detectors; the loop in its key keeps equal addresses on two loops
    // apart.
    TSensorElementNames FNames;
    QStringList *FSkipped = nullptr;
};

// Removes member rows without entries, then groups without member rows.
void Prune(TDataSet &Groups)
{
    // The five kinds of entry the writer adds; a row holding only a kind missing here would be
    // removed as empty.
    static const char *lists[] = {"Detector", "Module", "Zone", "NACZone", "SystemEvent"};
    for (int g = 0; g < Groups.RowCount(); ++g) {
        TDataSet &members = Groups.Nested(g, QStringLiteral("Members"));
        members.Filter([](const TDataSet &Set, int Row) {
            for (const char *list : lists)
                if (Set.Nested(Row, QLatin1String(list)).RowCount() > 0)
                    return true;
            return false;
        });
    }
    // Runs after the rows are filtered: each group is written with an input and an output row, so
    // before that step no group would count as empty.
    Groups.Filter([](const TDataSet &Set, int Row) { return Set.Nested(Row, QStringLiteral("Members")).RowCount() > 0; });
}

} // namespace

void TCorrelationsBuild::WaitWritten()
{
    // The get call runs the deferred write on this thread and passes on its exception. Afterwards
    // the future is no longer valid, even after a failure, so another call does nothing.
    if (Writing.valid())
        Writing.get();
}

TCorrelationsBuild BuildCorrelations(TTovraPanel &Panel, const TDataSet &PanelData, const TCorrelationFiles &Files)
{
    TDeviceTypeCaptions captions(&Panel);
    TCorrelationsBuild build = StartCorrelations(Panel, PanelData, Files, captions);
    build.WaitWritten();
    return build;
}

TCorrelationsBuild StartCorrelations(TTovraPanel &Panel, const TDataSet &PanelData, const TCorrelationFiles &Files,
                                     TDeviceTypeCaptions &Captions)
{
    // The writer reads the nested tables of row 0, so an empty dataset has to stop here.
    if (PanelData.RowCount() < 1)
        throw Exception(QStringLiteral("The panel document holds no panel."));
    TCorrelationsBuild build;
    TCorrelationsWriter writer(Panel, PanelData, Captions);
    const IXMLCorrelationsType root = writer.Write(build.Skipped);
    // Read from the document just built rather than from its file: the transform reads attributes
    // only, which the file gives back exactly as they stand in the document.
    build.Correlations = ReadDataSet(BuiltinTransform(QStringLiteral("Correlations.xtr")), root.OwnerDocument());
    Prune(build.Correlations);
    // Written when the caller waits for it, after its own work: on the caller's thread, since the
    // file dates are read and set through the local time zone, which the report's dates use too.
    build.Writing = std::async(std::launch::deferred, [document = root.OwnerDocument(), Files, stamp = ExecutableFileStamp()] {
        // The stamp was taken when the task was made, and Files was copied because the caller's
        // object may be gone by now.
        WriteTextFileIfOutdated(Files.Transform, CorrelationsXtr(), stamp);
        // Written whole, in one step: an old file never mixes into the new one.
        document->SaveToFile(Files.Document);
    });
    // A build dropped without WaitWritten writes neither file, as a deferred task runs only on
    // request.
    return build;
}

} // namespace qorv
