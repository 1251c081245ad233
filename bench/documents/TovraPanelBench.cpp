// Building, loading and saving the addressable panel document: a new one, and one with two full
// loops of 250 devices each.
#include "documents/DefaultTovraPanel.h"
#include "documents/ITovraPanel.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace qorv;
using namespace qorv::ITovraPanel;

// Every attribute of a device element set the way a filled-in device has them, then the eight
// notification rows.
void FillDevice(const XmlElement &Device, const ElementDescriptor &Descriptor, int Address)
{
    // The blanket "0" goes in first and the lines after the loop overwrite some of it, so this
    // order must stay: run last, it would reset Address, Model and the rest. Members that are not
    // attributes are skipped here.
    for (const MemberDescriptor &member : Descriptor.Members) {
        if (member.Kind == MemberKind::Attribute)
            member.Set(Device, member.Name, QStringLiteral("0"));
    }
    Device.SetText("Address", QString::number(Address));
    Device.SetText("StartAddress", QString::number(Address));
    Device.SetText("Model", QStringLiteral("Wexo_M09"));
    Device.SetText("MessageLine1", QStringLiteral("Device %1").arg(Address));
    Device.SetText("BytePool", QString(96, QLatin1Char('0')));
    // The event rows are appended, not looked up, so a second call on the same element would add
    // eight more.
    const TXMLEventsType events = Device.Child("Events").As<TXMLEventsType>();
    for (const char *name :
         {"Active", "Alarm Verify", "Disable", "Maintenance Alert", "Pre Alarm", "Test", "Trouble", "Active3"}) {
        const TXMLEventType event = events.Add();
        event.SetName(QString::fromLatin1(name));
        event.SetLCD(QStringLiteral("Yes"));
        event.SetPrinter(QStringLiteral("Yes"));
        event.SetIPAccount(QStringLiteral("255"));
        event.SetAccount(QStringLiteral("Account_1"));
        event.SetCID(QStringLiteral("110"));
    }
}

// Each loop gets detectors at 1 to 125 and modules at 126 to 250, so no address repeats within a
// loop: 250 devices a loop, 500 in all.
QByteArray FullLoopsText()
{
    IXMLTovraPanel root = LoadDocumentFromText<IXMLTovraPanel>(BuildDefaultTovraPanelXml("Main", "RuvoB"), RootName);
    for (int loop = 0; loop < 2; ++loop) {
        // The loops are taken by index and not added, so the default document must already hold
        // two of them.
        const TXMLLoopType element = root.Devices().Loops().item(loop);
        for (int address = 1; address <= 125; ++address)
            FillDevice(element.Detectors().Add(), TXMLDetectorType::Descriptor(), address);
        for (int address = 126; address <= 250; ++address)
            FillDevice(element.Modules().Add(), TXMLModuleType::Descriptor(), address);
    }
    return root.OwnerDocument()->SaveToText();
}

// What loading a panel reads of its devices: model and address of every detector and module.
template <class List>
int ReadDeviceList(const List &Devices)
{
    int found = 0;
    for (int i = 0; i < Devices.Count(); ++i) {
        // Only the conversion's success flag is used, not the address itself. A device adds 1 when
        // its address parses as a number and its model is not empty, otherwise 0.
        bool number = false;
        Devices.item(i).Address().toInt(&number);
        found += number && !Devices.item(i).Model().isEmpty();
    }
    return found;
}

int ReadDevices(const IXMLTovraPanel &Root)
{
    int found = 0;
    const TXMLLoopsType loops = Root.Devices().Loops();
    // With the filled document this is 2 x (125 + 125) = 500, the count the load benchmark checks.
    for (int loop = 0; loop < 2; ++loop)
        found += ReadDeviceList(loops.item(loop).Detectors()) + ReadDeviceList(loops.item(loop).Modules());
    return found;
}

void BM_TovraPanelBuildNew(benchmark::State &State)
{
    for (auto _ : State)
        benchmark::DoNotOptimize(BuildDefaultTovraPanelXml("Main", "RuvoA"));
}
BENCHMARK(BM_TovraPanelBuildNew)->Unit(benchmark::kMillisecond);

void BM_TovraPanelLoadNew(benchmark::State &State)
{
    // The folder is removed when this object goes, so it has to outlive the timed loop.
    QTemporaryDir dir;
    const QString path = dir.filePath("Main.XML");
    WriteDocumentFile(path, BuildDefaultTovraPanelXml("Main", "RuvoA"));
    // The root is a temporary, so letting go of it is timed along with the load.
    for (auto _ : State)
        benchmark::DoNotOptimize(LoadTovraPanel(path).QORVDBVersion());
}
BENCHMARK(BM_TovraPanelLoadNew)->Unit(benchmark::kMillisecond);

void BM_TovraPanelSaveNew(benchmark::State &State)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Main.XML");
    WriteDocumentFile(path, BuildDefaultTovraPanelXml("Main", "RuvoA"));
    // Loaded once outside the timing; each iteration then saves the same unchanged tree.
    const IXMLTovraPanel root = LoadTovraPanel(path);
    for (auto _ : State)
        root.OwnerDocument()->SaveToFile();
}
BENCHMARK(BM_TovraPanelSaveNew)->Unit(benchmark::kMillisecond);

void BM_TovraPanelLoadTwoFullLoops(benchmark::State &State)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Main.XML");
    WriteDocumentFile(path, FullLoopsText());
    for (auto _ : State) {
        // Scoped to the iteration, so loading, reading the 500 devices and releasing the root are
        // all measured.
        const IXMLTovraPanel root = LoadTovraPanel(path);
        if (ReadDevices(root) != 500)
            State.SkipWithError("the document lost devices");
    }
}
BENCHMARK(BM_TovraPanelLoadTwoFullLoops)->Unit(benchmark::kMillisecond);

} // namespace
