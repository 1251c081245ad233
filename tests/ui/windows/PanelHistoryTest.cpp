// The undo history of a panel: every kind of act a user makes, taken at random from a seed, then
// undone and redone as a whole, gives the documents byte for byte as they were; and the documents'
// "changed since saved" state follows the steps.
#include "ui/windows/PanelHistory.h"

#include "PanelFixture.h"
#include "TovraDevicePanel.h"
#include "foundation/BitArrayHelper.h"
#include "foundation/IPrompter.h"
#include "panels/BromPanel.h"
#include "panels/ConvPanel.h"
#include "properties/EditObserver.h"
#include "properties/EnumInfo.h"
#include "properties/inspector/EditorRules.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QUndoStack>

#include <random>

namespace qorv::test {
namespace {

// The seeds the suite runs; scripts/undo-property.sh runs many more through QORV_UNDO_SEEDS.
std::vector<unsigned> Seeds()
{
    std::vector<unsigned> seeds;
    const QByteArray given = qgetenv("QORV_UNDO_SEEDS");
    if (!given.isEmpty()) {
        const QList<QByteArray> range = given.split('-');
        const unsigned first = range.value(0).toUInt(), last = range.value(range.size() - 1).toUInt();
        for (unsigned seed = first; seed <= last; ++seed)
            seeds.push_back(seed);
        return seeds;
    }
    return {1, 2, 3, 17};
}

constexpr int ActsPerRun = 40;

// One act of the user on a panel: its changes, reported as the editors report theirs.
using TAct = std::function<void(std::mt19937 &Random)>;

QString RandomText(std::mt19937 &Random)
{
    static const char *const words[] = {"North", "East", "Lobby", "Stair B", "Boiler & Pump", "<Roof>", "Caf\xc3\xa9"};
    return QString::fromUtf8(words[Random() % std::size(words)]) + QString::number(Random() % 100);
}

// The acts every panel family has: one text in the inspector, and one value given to every zone
// at once (a multi-select); Zones are the zone objects, Name the text property they share.
std::vector<TAct> CommonActs(TPanelBase &Panel, std::vector<TPropBase *> Zones, const QString &Name)
{
    std::vector<TAct> acts;
    acts.push_back([&Panel, Zones, Name](std::mt19937 &Random) {
        TPropBase *objects[] = {&Panel.Contact(), &Panel.Banner(), Zones.front()};
        const QString names[] = {QStringLiteral("City"), QStringLiteral("Line_1"), Name};
        const std::size_t pick = Random() % std::size(objects);
        objects[pick]->SetPropText(names[pick], RandomText(Random));
    });
    acts.push_back([Zones, Name](std::mt19937 &Random) {
        const QString text = RandomText(Random);
        for (TPropBase *zone : Zones)
            zone->SetPropText(Name, text);
    });
    // A banner line typed key by key, as the inspector writes it, then taken: one too long for
    // the field is refused, and is no step.
    acts.push_back([&Panel](std::mt19937 &Random) {
        const QString text(qsizetype(1 + Random() % 24), QChar(u'A' + char16_t(Random() % 26)));
        for (qsizetype length = 1; length <= text.size(); ++length) {
            TypingPanelStep();
            Panel.Banner().SetPropText(QStringLiteral("Line_1"), text.left(length));
            QCoreApplication::processEvents();
        }
        EndTypedPanelStep();
    });
    return acts;
}

// No state the history walks through holds a banner line the field refuses.
bool BannerLineTaken(TPanelBase &Panel)
{
    return TypedTextAccepted(Panel.Banner(), QStringLiteral("Line_1"), Panel.Banner().GetPropText(QStringLiteral("Line_1")));
}

template <class Panel, class Zone>
std::vector<TPropBase *> ZonesOf(Panel &P, int Count, Zone &(Panel::*At)(int))
{
    std::vector<TPropBase *> zones;
    for (int n = 1; n <= Count; ++n)
        zones.push_back(&(P.*At)(n));
    return zones;
}

TDocumentTexts TextsOf(const TPanelBase &Panel)
{
    return Panel.DocumentTexts();
}

// What the program does to a panel with files of its own, beside the edits: a switch to another
// panel and back (saved, let go, loaded again from its file), and a rename.
enum class TFileActs { None, SwitchAndRename };

// Runs the seeded acts on Panel (each its own step), then undoes and redoes them all.
void CheckRoundTrip(TPanelBase &Panel, const std::vector<TAct> &Acts, unsigned Seed,
                    TFileActs FileActs = TFileActs::None)
{
    TCollectingPrompter told;
    TPanelHistory history{told};
    history.Open(Panel);
    history.RenamePanel = [&Panel](const QString &From, const QString &To) { return Panel.Rename(From, To); };
    std::mt19937 random(Seed);
    const TDocumentTexts before = TextsOf(Panel);
    for (int i = 0; i < ActsPerRun; ++i) {
        const unsigned pick = random() % (Acts.size() + (FileActs == TFileActs::None ? 0 : 2));
        if (pick < Acts.size()) {
            Acts[pick](random);
        } else if (pick == Acts.size()) {
            const int steps = history.StackOf(Panel)->count();
            ASSERT_TRUE(Panel.Save());
            Panel.Releasing().Tell();
            ASSERT_TRUE(Panel.LoadFromFile(Panel.DocumentFileName()));
            history.Open(Panel);
            ASSERT_EQ(history.StackOf(Panel)->count(), steps) << "seed " << Seed << ": the history stays";
        } else {
            const QString from = Panel.GetPanelName(), to = QStringLiteral("R%1").arg(random() % 1000);
            if (Panel.Rename(from, to))
                history.PanelRenamed(Panel, from, to);
        }
        history.Settle();
        ASSERT_TRUE(BannerLineTaken(Panel)) << "seed " << Seed;
    }
    const TDocumentTexts after = TextsOf(Panel);
    const QString name = Panel.GetPanelName();
    QUndoStack &stack = *history.StackOf(Panel);
    ASSERT_LE(stack.count(), ActsPerRun);
    while (history.CanUndo()) {
        ASSERT_TRUE(history.Undo()) << "seed " << Seed << ": " << told.Told.join('|').toStdString();
        ASSERT_TRUE(BannerLineTaken(Panel)) << "seed " << Seed;
    }
    EXPECT_TRUE(TextsOf(Panel) == before) << "seed " << Seed;
    while (history.CanRedo()) {
        ASSERT_TRUE(history.Redo()) << "seed " << Seed << ": " << told.Told.join('|').toStdString();
        ASSERT_TRUE(BannerLineTaken(Panel)) << "seed " << Seed;
    }
    EXPECT_TRUE(TextsOf(Panel) == after) << "seed " << Seed;
    EXPECT_EQ(Panel.GetPanelName(), name) << "seed " << Seed;
}

class PanelHistoryTest : public PanelFixture
{
};

TEST_F(PanelHistoryTest, SeededActsOnAConventionalPanelUndoAndRedoToTheSameBytes)
{
    for (unsigned seed : Seeds()) {
        auto panel = Open<TPanelKelmB>(QStringLiteral("KELM"), DefaultKelmBPanelXml());
        std::vector<TAct> acts = CommonActs(*panel, ZonesOf<TPanelBase>(*panel, panel->NACZoneCount(), &TPanelBase::NACZoneAt),
                                            QStringLiteral("Description"));
        TPanelKelmB &kelm = *panel;
        // A panel read or a template: the document replaced as a whole.
        acts.push_back([this, &kelm](std::mt19937 &Random) {
            const QString other = XmlPath(QStringLiteral("READ"));
            auto copy = Open<TPanelKelmB>(QStringLiteral("READ"), DefaultKelmBPanelXml());
            copy->Contact().SetContact_Name(RandomText(Random));
            ASSERT_TRUE(copy->Save());
            ASSERT_TRUE(kelm.LoadFromFile(other));
        });
        CheckRoundTrip(*panel, acts, seed, TFileActs::SwitchAndRename);
    }
}

TEST_F(PanelHistoryTest, SeededActsOnASecondFamilyPanelUndoAndRedoToTheSameBytes)
{
    for (unsigned seed : Seeds()) {
        auto panel = Open<TPanelBromB>(QStringLiteral("BROM"), DefaultBromBPanelXml(QStringLiteral("BromB")));
        std::vector<TAct> acts = CommonActs(*panel, ZonesOf<TBromPanel>(*panel, panel->IDCZoneCount(), &TBromPanel::IDCZoneAt),
                                            QStringLiteral("Description"));
        TPanelBromB &brom = *panel;
        acts.push_back([&brom](std::mt19937 &Random) {
            for (int zone = 1; zone <= brom.IDCZoneCount(); ++zone)
                if (Random() % 2)
                    brom.IDCZoneAt(zone).SetPropText(QStringLiteral("Description"), RandomText(Random));
        });
        CheckRoundTrip(*panel, acts, seed, TFileActs::SwitchAndRename);
    }
}

// The acts of the loop device window and the relation editors on an addressable panel.
class TovraActs
{
public:
    explicit TovraActs(TTovraDevicePanel &Fixture) : FFixture(Fixture), FPanel(Fixture.Panel()) {}

    std::vector<TAct> All()
    {
        std::vector<TAct> acts = CommonActs(FPanel, ZonesOf<TTovraPanel>(FPanel, FPanel.ZoneCount(), &TTovraPanel::ZoneAt),
                                            QStringLiteral("ZoneName"));
        acts.push_back([this](std::mt19937 &R) { Add(R, 1); });               // a device dropped
        acts.push_back([this](std::mt19937 &R) { Add(R, 2 + int(R() % 3)); }); // a quantity dropped
        acts.push_back([this](std::mt19937 &R) { Delete(R); });
        acts.push_back([this](std::mt19937 &R) { Move(R); });
        acts.push_back([this](std::mt19937 &R) { ChangeType(R); });
        acts.push_back([this](std::mt19937 &R) { Correlate(R); });
        acts.push_back([this](std::mt19937 &R) {
            FPanel.ZoneAt(1 + int(R() % 3)).SetPropText(QStringLiteral("ZoneName"), RandomText(R));
        });
        acts.push_back([this](std::mt19937 &R) { Replace(R); });
        return acts;
    }

private:
    TPropDevice *AnyDevice(std::mt19937 &Random)
    {
        const int loop = 1 + int(Random() % 2);
        const int count = FPanel.Devices().DeviceCount(loop);
        return count ? FPanel.Devices().DeviceAt(loop, int(Random() % count)) : nullptr;
    }
    int FreeAddress(std::mt19937 &Random, int Loop)
    {
        for (int tries = 0; tries < 50; ++tries)
            if (const int address = 1 + int(Random() % 60); !FPanel.Devices().DeviceExists(Loop, address))
                return address;
        return 0;
    }
    void Add(std::mt19937 &Random, int Count)
    {
        static const TDeviceModel models[] = {TDeviceModel::Wexo_M01, TDeviceModel::Wexo_M02, TDeviceModel::Wexo_M05};
        const int loop = 1 + int(Random() % 2);
        for (int i = 0; i < Count; ++i)
            if (const int address = FreeAddress(Random, loop))
                FFixture.Create(loop, address, models[Random() % std::size(models)]);
    }
    void Delete(std::mt19937 &Random)
    {
        if (TPropDevice *device = AnyDevice(Random))
            FPanel.Devices().RemoveDevice(device->LoopNumber(), device->Device_Address(), true);
    }
    void Move(std::mt19937 &Random)
    {
        if (TPropDevice *device = AnyDevice(Random))
            if (const int address = FreeAddress(Random, device->LoopNumber()))
                FPanel.Devices().ChangeDeviceAddress(*device, address);
    }
    void ChangeType(std::mt19937 &Random)
    {
        TPropDevice *device = AnyDevice(Random);
        if (!device)
            return;
        const TEnumInfo &types = EnumInfoOf<TDeviceTypes>();
        QStringList offered;
        for (int i = 0; i < types.Count(); ++i)
            if (!device->IsEnumValueExcluded("Device_Type", types.Name(i)))
                offered << types.Name(i);
        if (!offered.isEmpty())
            device->SetPropText(QStringLiteral("Device_Type"), offered.at(int(Random() % offered.size())));
    }
    void Correlate(std::mt19937 &Random)
    {
        TPropDevice *device = AnyDevice(Random);
        if (!device)
            return;
        TBitArrayHelper mask(device->Correlation_IN1(), 200);
        const int bit = int(Random() % 20);
        mask.SetBit(bit, mask.GetBit(bit) ? 0 : 1);
        device->SetCorrelation_IN1(mask.GetHex());
    }
    // A read accepted or a template applied: the document replaced by another one.
    void Replace(std::mt19937 &Random)
    {
        const QString path = FFixture.Files().PanelXmlPath(QStringLiteral("OTHER"));
        TTovraDevicePanel other;
        other.Panel().Contact().SetContact_Name(RandomText(Random));
        other.Create(1, 1 + int(Random() % 9), TDeviceModel::Wexo_M01);
        ASSERT_TRUE(other.Panel().SaveAs(path));
        ASSERT_TRUE(FPanel.LoadPanelFile(path, true));
    }

    TTovraDevicePanel &FFixture;
    TTovraPanel &FPanel;
};

TEST(PanelHistoryTovraTest, SeededActsOnAnAddressablePanelUndoAndRedoToTheSameBytes)
{
    for (unsigned seed : Seeds()) {
        TTovraDevicePanel fixture;
        fixture.Create(1, 3, TDeviceModel::Wexo_M01);
        fixture.Create(2, 7, TDeviceModel::Wexo_M02);
        TovraActs acts(fixture);
        CheckRoundTrip(fixture.Panel(), acts.All(), seed);
    }
}

TEST_F(PanelHistoryTest, UndoBackToTheSavedDocumentLeavesNothingToSaveAndASaveKeepsTheHistory)
{
    auto panel = Open<TPanelKelmB>(QStringLiteral("KELM"), DefaultKelmBPanelXml());
    // Opened as the program opens it: what reading the document added is saved with it.
    ASSERT_TRUE(panel->Save());
    TCollectingPrompter told;
    TPanelHistory history{told};
    history.Open(*panel);
    panel->Contact().SetCity(QStringLiteral("Harbour"));
    history.Settle();
    ASSERT_TRUE(panel->HasUnsavedChanges());
    ASSERT_TRUE(history.Undo());
    EXPECT_FALSE(panel->HasUnsavedChanges());
    ASSERT_TRUE(history.Redo());
    EXPECT_TRUE(panel->HasUnsavedChanges());

    // Saved: the history stays, and undoing past the save makes the panel changed again; redoing
    // back to it leaves nothing to save.
    ASSERT_TRUE(panel->Save());
    EXPECT_FALSE(panel->HasUnsavedChanges());
    EXPECT_TRUE(history.CanUndo());
    ASSERT_TRUE(history.Undo());
    EXPECT_TRUE(panel->HasUnsavedChanges());
    EXPECT_EQ(panel->Contact().City(), QString());
    ASSERT_TRUE(history.Redo());
    EXPECT_FALSE(panel->HasUnsavedChanges());
    EXPECT_EQ(panel->Contact().City(), QStringLiteral("Harbour"));
}

TEST_F(PanelHistoryTest, AnActIsOneStepNamedByWhatChangedOrByTheAct)
{
    auto panel = Open<TPanelKelmB>(QStringLiteral("KELM"), DefaultKelmBPanelXml());
    TCollectingPrompter told;
    TPanelHistory history{told};
    history.Open(*panel);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.UndoCaption(), QStringLiteral("Undo"));

    // Every value of the act, however many objects took it, is one step once the event loop is back.
    for (int zone = 1; zone <= panel->NACZoneCount(); ++zone)
        panel->NACZoneAt(zone).SetPropText(QStringLiteral("Description"), QStringLiteral("Hall"));
    QCoreApplication::processEvents();
    EXPECT_EQ(history.StackOf(*panel)->count(), 1);
    EXPECT_EQ(history.UndoCaption(), QStringLiteral("Undo Description"));

    NamePanelStep(QStringLiteral("Read from Panel"));
    panel->Contact().SetCity(QStringLiteral("Harbour"));
    QCoreApplication::processEvents();
    EXPECT_EQ(history.UndoCaption(), QStringLiteral("Undo Read from Panel"));
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(history.RedoCaption(), QStringLiteral("Redo Read from Panel"));
    EXPECT_EQ(history.UndoCaption(), QStringLiteral("Undo Description"));

    // Nothing changed: no step.
    panel->Contact().SetCity(panel->Contact().City());
    QCoreApplication::processEvents();
    EXPECT_EQ(history.StackOf(*panel)->count(), 2);
}

TEST_F(PanelHistoryTest, UndoIsWithheldWithItsReason)
{
    auto panel = Open<TPanelKelmB>(QStringLiteral("KELM"), DefaultKelmBPanelXml());
    TCollectingPrompter told;
    TPanelHistory history{told};
    history.Open(*panel);
    panel->Contact().SetCity(QStringLiteral("Harbour"));
    history.Settle();
    history.WithheldReason = [] { return QStringLiteral("a job runs"); };
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(told.Told, QStringList{QStringLiteral("a job runs")});
    EXPECT_EQ(panel->Contact().City(), QStringLiteral("Harbour"));
    history.WithheldReason = nullptr;
    EXPECT_TRUE(history.Undo());
}

TEST_F(PanelHistoryTest, TheHistoryKeepsAHundredStepsAndGoesWithTheProject)
{
    auto panel = Open<TPanelKelmB>(QStringLiteral("KELM"), DefaultKelmBPanelXml());
    TCollectingPrompter told;
    TPanelHistory history{told};
    history.Open(*panel);
    const TDocumentTexts first = TextsOf(*panel);
    for (int i = 1; i <= TPanelHistory::StepLimit; ++i) {
        panel->Contact().SetCity(QString::number(i));
        history.Settle();
    }
    EXPECT_EQ(history.StackOf(*panel)->count(), TPanelHistory::StepLimit);
    while (history.CanUndo())
        history.Undo();
    EXPECT_TRUE(TextsOf(*panel) == first);

    // Let go, the panel's history waits for it to be loaded again; it goes with the project.
    QSignalSpy gone(history.StackOf(*panel), &QObject::destroyed);
    panel->Releasing().Tell();
    EXPECT_EQ(history.StackOf(*panel), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(gone.count(), 0);
    history.ForgetPutAside();
    EXPECT_TRUE(gone.wait(5000) || gone.count() == 1);
}

// Opening a panel's history writes none of its documents out: a panel only looked at costs no
// text. The first change still finds them as they were, whether it is an edit of either family or
// the document replaced as a whole.
TEST_F(PanelHistoryTest, OpeningWritesNothingAndTheFirstChangeStillFindsTheTextsOfBefore)
{
    TTovraDevicePanel tovra;
    tovra.Create(1, 3, TDeviceModel::Wexo_M01);
    auto kelm = Open<TPanelKelmB>(QStringLiteral("KELM"), DefaultKelmBPanelXml());
    const QString other = XmlPath(QStringLiteral("READ"));
    {
        auto copy = Open<TPanelKelmB>(QStringLiteral("READ"), DefaultKelmBPanelXml());
        copy->Contact().SetContact_Name(QStringLiteral("Read"));
        ASSERT_TRUE(copy->Save());
    }
    const struct
    {
        const char *Name;
        TPanelBase &Panel;
        std::function<void()> Change;
    } cases[] = {
        {"an addressable panel's zone", tovra.Panel(),
         [&tovra] { tovra.Panel().ZoneAt(1).SetPropText(QStringLiteral("ZoneName"), QStringLiteral("Hall")); }},
        {"a conventional panel's contact", *kelm, [&kelm] { kelm->Contact().SetCity(QStringLiteral("Harbour")); }},
        {"a conventional panel's document replaced", *kelm, [&kelm, other] { ASSERT_TRUE(kelm->LoadFromFile(other)); }},
    };
    for (const auto &item : cases) {
        SCOPED_TRACE(item.Name);
        const TDocumentTexts opened = TextsOf(item.Panel);
        TCollectingPrompter told;
        TPanelHistory history{told};
        const int written = XmlDocument::SerialiseCount();
        history.Open(item.Panel);
        history.Settle();
        EXPECT_EQ(XmlDocument::SerialiseCount(), written);
        item.Change();
        history.Settle();
        ASSERT_TRUE(history.CanUndo());
        ASSERT_TRUE(history.Undo());
        EXPECT_TRUE(TextsOf(item.Panel) == opened);
    }
}

// A step costs the change, not the panel: an edit, its undo and redo, and the question whether the
// panel differs from its files write none of its documents out.
TEST(PanelHistoryTovraTest, AnEditItsUndoAndRedoWriteNoDocumentOut)
{
    TTovraDevicePanel fixture;
    TTovraPanel &panel = fixture.Panel();
    TPropDevice &device = fixture.Create(1, 3, TDeviceModel::Wexo_M01);
    ASSERT_TRUE(panel.Save());
    TCollectingPrompter told;
    TPanelHistory history{told};
    history.Open(panel);
    const int written = XmlDocument::SerialiseCount();
    panel.ZoneAt(1).SetPropText(QStringLiteral("ZoneName"), QStringLiteral("Hall"));
    history.Settle();
    EXPECT_TRUE(panel.HasUnsavedChanges());
    ASSERT_TRUE(history.Undo());
    EXPECT_FALSE(panel.HasUnsavedChanges());
    EXPECT_NE(panel.ZoneAt(1).GetPropText(QStringLiteral("ZoneName")), QStringLiteral("Hall"));
    ASSERT_TRUE(history.Redo());
    EXPECT_TRUE(panel.HasUnsavedChanges());
    EXPECT_EQ(panel.ZoneAt(1).GetPropText(QStringLiteral("ZoneName")), QStringLiteral("Hall"));
    EXPECT_EQ(XmlDocument::SerialiseCount(), written);
    // The devices stayed bound to their elements.
    EXPECT_EQ(panel.Devices().DeviceByAddress(1, 3), &device);
}

// A text typed into a field is written key by key: it is one step once the field takes it, and
// none when the field's rules refuse it (the documents are then as the last step left them).
TEST_F(PanelHistoryTest, ATypedValueIsOneStepWhenTakenAndNoneWhenItsFieldRefusesIt)
{
    auto panel = Open<TPanelKelmB>(QStringLiteral("KELM"), DefaultKelmBPanelXml());
    TCollectingPrompter told;
    TPanelHistory history{told};
    history.Open(*panel);
    TPropBase &settings = panel->PanelSettings();
    const QString original = settings.GetPropText(QStringLiteral("Passcode"));
    const TDocumentTexts opened = TextsOf(*panel);
    const auto type = [&settings](const QString &Text) {
        for (qsizetype length = 1; length <= Text.size(); ++length) {
            TypingPanelStep();
            settings.SetPropText(QStringLiteral("Passcode"), Text.left(length));
            QCoreApplication::processEvents();
        }
        EndTypedPanelStep();
        QCoreApplication::processEvents();
    };
    type(QStringLiteral("4321"));
    EXPECT_EQ(history.StackOf(*panel)->count(), 0);
    EXPECT_EQ(settings.GetPropText(QStringLiteral("Passcode")), original);
    EXPECT_TRUE(TextsOf(*panel) == opened);

    type(QStringLiteral("7654321"));
    EXPECT_EQ(history.StackOf(*panel)->count(), 1);
    EXPECT_EQ(history.UndoCaption(), QStringLiteral("Undo Passcode"));
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(settings.GetPropText(QStringLiteral("Passcode")), original);
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(settings.GetPropText(QStringLiteral("Passcode")), QStringLiteral("7654321"));
}

// Loaded again from the files it left, a panel takes up its history; files changed meanwhile end it.
TEST_F(PanelHistoryTest, AHistoryWaitsForItsPanelToBeLoadedAgainFromTheSameFiles)
{
    TCollectingPrompter told;
    TPanelHistory history{told};
    const QString path = XmlPath(QStringLiteral("KELM"));
    {
        auto panel = Open<TPanelKelmB>(QStringLiteral("KELM"), DefaultKelmBPanelXml());
        ASSERT_TRUE(panel->Save());
        history.Open(*panel);
        panel->Contact().SetCity(QStringLiteral("Harbour"));
        history.Settle();
        ASSERT_TRUE(panel->Save());
        panel->Releasing().Tell();
        EXPECT_FALSE(history.CanUndo());
    }
    const auto load = [&path] {
        auto panel = std::make_unique<TPanelKelmB>();
        EXPECT_TRUE(panel->LoadFromFile(path));
        panel->CreateProperties();
        return panel;
    };
    {
        auto again = load();
        history.Open(*again);
        ASSERT_TRUE(history.CanUndo());
        EXPECT_EQ(history.UndoCaption(), QStringLiteral("Undo City"));
        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(again->Contact().City(), QString());
        ASSERT_TRUE(history.Redo());
        EXPECT_EQ(again->Contact().City(), QStringLiteral("Harbour"));
        // Written by someone else while the panel was not loaded.
        again->Releasing().Tell();
        again->Contact().SetCity(QStringLiteral("Dover"));
        ASSERT_TRUE(again->Save());
    }
    auto changed = load();
    history.Open(*changed);
    EXPECT_FALSE(history.CanUndo());
    changed->Releasing().Tell();
    history.ForgetPutAside();
}

TEST(PanelHistoryKeysTest, TheRestoredDocumentsKeepTheirFileNames)
{
    TTovraDevicePanel fixture;
    TTovraPanel &panel = fixture.Panel();
    TCollectingPrompter told;
    TPanelHistory history{told};
    history.Open(panel);
    TPropDevice &device = fixture.Create(1, 4, TDeviceModel::Wexo_M01);
    history.Settle();
    device.SetPropText(QStringLiteral("Correlation_IN1"), QStringLiteral("1"));
    history.Settle();
    const QString file = panel.Document().OwnerDocument()->FileName();
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(panel.Document().OwnerDocument()->FileName(), file);
    // The device stayed where it was: the same object, bound to the restored document.
    EXPECT_EQ(panel.Devices().DeviceByAddress(1, 4), &device);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(panel.Devices().DeviceByAddress(1, 4), nullptr);
    ASSERT_TRUE(history.Redo());
    EXPECT_NE(panel.Devices().DeviceByAddress(1, 4), nullptr);
}

} // namespace
} // namespace qorv::test
