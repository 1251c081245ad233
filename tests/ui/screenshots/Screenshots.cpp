// Builds each window over fakes and writes its picture to <folder>/<window>.png. Fails when a
// picture is missing or all one colour. Other files of this folder add theirs (ShotRegistry.h).
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextStream>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <vector>

#include "foundation/RegIniObj.h"
#include "foundation/TovraFiles.h"
#include "panels/TovraModels.h"
#include "projects/ProjectUser.h"
#include "projects/Users.h"
#include "projects/windows/FormLogon.h"
#include "projects/windows/FormNewUser.h"
#include "properties/helppane/FormWebHelp.h"
#include "properties/inspector/FormMemo.h"
#include "ui/MultiSelectModel.h"
#include "ui/training/RecorderModel.h"
#include "ui/training/ShowMeHelpPage.h"
#include "ui/training/Training.h"
#include "ui/training/TrainingServices.h"
#include "ui/training/windows/FormNarrator.h"
#include "ui/training/windows/FormPointer.h"
#include "ui/training/windows/FormRecordMacro.h"
#include "ui/training/windows/FormShowMeHelp.h"
#include "ui/training/windows/FormTrainingSpeed.h"
#include "ui/windows/AboutBox.h"
#include "ui/windows/FormEvNotificationMultiSelect.h"
#include "ui/windows/FormEventNotification.h"
#include "ui/windows/FormNumeric.h"
#include "ui/windows/FormProgress.h"
#include "ui/windows/FormQORV.h"
#include "ui/windows/FormWaiting.h"
#include "ui/windows/replicas/ReplicaBuilders.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ShotSetup.h"
#include "ShotRegistry.h"

using namespace qorv;

namespace {

// Training: a macro file in a temporary Training folder that lives as long as the program.
const QString &TrainingFolder()
{
    // The folder's path is worked out once from the directory declared before it. It ends in a
    // slash because callers append bare file names to it.
    static QTemporaryDir dir;
    static const QString folder = dir.path() + QStringLiteral("/");
    return folder;
}

// Records the macro on the first call; while it stays open, later calls hand back the same object,
// so shots that use it share one recording.
TTraining &DemoMacro()
{
    static TTraining macro;
    if (!macro.IsOpen()) {
        macro.New(TrainingFolder() + QStringLiteral("Intro.MAC"));
        TRecorderModel model(macro);
        // The positions run 0 to 3 in the order of recording. SetParamValue names position 2 again
        // to give the narration just added there its text.
        model.RecordButton(0, QStringLiteral("fcBtnKelmAReset"), QStringLiteral("Reset"));
        model.AddDelay(1);
        model.AddNarrate(2);
        macro.SetParamValue(2, 0, QStringLiteral("Reset clears the alarm."));
        model.RecordLed(3, QStringLiteral("LEDKelmAAlarm"), false);
    }
    return macro;
}

// Takes the place of a real voice and drops the text, so a narrator window can be built without
// speech.
struct TSilentVoice : INarrator
{
    void Speak(const QString &, bool) override {}
};

// Event notification: an Editor, and a RuvoA panel from a new document in a temporary project
// folder, both living as long as the program.
const IProjectUser &DemoEditor()
{
    static const TProjectUserStandIn editor(TAuthority::Editor);
    return editor;
}

TTovraPanel &DemoPanel()
{
    // Statics are destroyed in reverse order, so the panel goes first, then the catalogue and the
    // project it was made with, and the folder last.
    static QTemporaryDir dir;
    static TProjectFolder project;
    static std::unique_ptr<TTovraFiles> files;
    static std::unique_ptr<TTovraPanel> panel;
    if (!panel) {
        files = EnglishTovraFiles(dir.path());
        project.SetFolder(dir.path() + QStringLiteral("/"));
        files->SetProject(&project);
        // The global is set only while the panel is first made. A later call returns the panel and
        // leaves the global wherever another shot has pointed it since.
        TovraFiles = files.get();
        // The path is asked for after the project is set, since the panel's file belongs in the
        // project's folder. NewTovraPanel then writes the document there and loads it back.
        panel = NewTovraPanel(files->PanelXmlPath(QStringLiteral("PANEL1")), QStringLiteral("PANEL1"), TPanelType::RuvoA);
    }
    return *panel;
}

// The rows of zone 1 with a CID the selection disagreed on.
std::unique_ptr<QWidget> NotificationGrid()
{
    TPropTovraZone &zone = DemoPanel().ZoneAt(1);
    // This marks the shared demo panel itself, not a copy, so the warning stays for as long as the
    // panel does.
    zone.GetNotification(2).SetWarning(4, true);
    TFormEventNotification::TRows rows;
    // Notifications count from 1. The rows are pointers into the panel, which is static and so
    // outlives the window.
    for (int i = 1; i <= zone.GetNotificationCount(); ++i)
        rows.append(&zone.GetNotification(i));
    auto window = std::make_unique<TFormEventNotification>(&DemoEditor());
    window->LoadEventNotifications(rows);
    return window;
}

// Three system events selected: "Program Mode", "Ground Fault" and "System Startup".
std::unique_ptr<QWidget> MultiSelectEvents()
{
    auto window = std::make_unique<TFormEvNotificationMultiSelect>(DemoPanel(), TMultiSelectModel::mkEvents, &DemoEditor());
    // The index of an item in the model is used as the index of its row in the tree, so both must
    // keep the same order. Matching by ID rather than by position lets the list grow without
    // changing which events are selected.
    const auto &items = window->Model().Items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].ID == QLatin1String("3002") || items[i].ID == QLatin1String("3015") || items[i].ID == QLatin1String("3001"))
            window->Relations()->topLevelItem(int(i))->setSelected(true);
    return window;
}

// A replica page control on its own, with tab Tab in front.
std::unique_ptr<QWidget> Replica(int Spec, int Tab)
{
    // Spec 0 to 5 picks a conventional replica; 6, the value ReplicaShots passes for its last
    // group, gives the addressable one.
    auto host = std::make_unique<QWidget>();
    TReplicaPageControl *page = Spec < 6 ? BuildConvReplica(ConvReplicaSpecs()[Spec], host.get()) : BuildTovraReplica(host.get());
    page->setCurrentIndex(Tab);
    page->show();
    host->resize(page->size());
    return host;
}

// A shot's name that lives as long as the program.
const char *KeepName(const QString &Name)
{
    // TShot keeps only a bare pointer, so the Latin-1 bytes need an owner that stays. Each array
    // sits behind its own pointer, and growth of the vector leaves earlier names where they are.
    static std::vector<std::unique_ptr<QByteArray>> names;
    names.push_back(std::make_unique<QByteArray>(Name.toLatin1()));
    return names.back()->constData();
}

// Gives 6 x 3 conventional shots and 12 addressable ones, 30 in all, the last named
// Replica_Tovra_11. The builders capture their numbers by value because they run long after these
// loops have ended.
std::vector<TShot> ReplicaShots()
{
    std::vector<TShot> shots;
    for (int spec = 0; spec < 6; ++spec)
        for (int tab = 0; tab < 3; ++tab)
            shots.push_back({KeepName(QStringLiteral("Replica_%1_%2").arg(QLatin1String(ConvReplicaSpecs()[spec].Model)).arg(tab)),
                             [spec, tab] { return Replica(spec, tab); }});
    for (int tab = 0; tab < 12; ++tab)
        shots.push_back({KeepName(QStringLiteral("Replica_Tovra_%1").arg(tab)), [tab] { return Replica(6, tab); }});
    return shots;
}

// Start-up: a user store and settings of their own in a temporary folder.
struct TLogonDemo
{
    // Dir must stay the first member: the initializer of Settings already asks it for a path, and
    // the constructor body loads the users from it. Being first, it is also removed last.
    QTemporaryDir Dir;
    TUsers Users;
    TRegIniObj Settings{Dir.filePath(QStringLiteral("Zelvane.ini"))};
    TLogonDemo() { Users.LoadFromFile(Dir.filePath(QStringLiteral("Users.XML"))); }
};
// One store serves both logon shots, made when the first of them is built.
TLogonDemo &LogonDemo()
{
    static TLogonDemo demo;
    return demo;
}
// W needs a constructor taking the users, the settings and a user name, and a SetLogo that accepts
// the edition.
template <typename W>
std::unique_ptr<QWidget> LogonWindow(int Edition)
{
    auto form = std::make_unique<W>(LogonDemo().Users, LogonDemo().Settings, QStringLiteral("alice"));
    form->SetLogo(Edition);
    return form;
}
const std::vector<TShot> &Shots()
{
    // The table is filled on the first call, which comes from main. By then the static
    // registrations of the other files have run, so their rows are in RegisteredShots. Only
    // builders are stored here; a window is made when main calls its builder.
    static const std::vector<TShot> shots = [] {
    std::vector<TShot> list = {
        {"FormWaiting", [] { return std::make_unique<TFormWaiting>(); }},
        {"AboutBox", [] { return std::make_unique<TAboutBox>(nullptr, QStringLiteral("3.51.2.0"), QStringLiteral("qorv")); }},
        {"FormMemo",
         [] {
             auto memo = std::make_unique<TFormMemo>();
             memo->setWindowTitle(QStringLiteral("Notes"));
             memo->SetLines({QStringLiteral("First line"), QStringLiteral("Second line")});
             return memo;
         }},
        {"FormWebHelp",
         [] {
             auto pane = std::make_unique<TFormWebHelp>();
             pane->Browser()->setHtml(QStringLiteral("<h3>Zone</h3><p>The zone's number and label. See "
                                                     "<a href='Help_topics/zones.htm'>Zones</a>.</p>"));
             pane->resize(320, 200);
             return pane;
         }},
        {"FormProgress",
         [] {
             auto progress = std::make_unique<TFormProgress>(QStringLiteral("Uploading loop 1 data..."), true, nullptr);
             // The maximum goes first because a progress bar ignores a value outside its range; 40
             // of 100 then draws it two fifths full.
             progress->Bar()->setMaximum(100);
             progress->Bar()->setValue(40);
             return progress;
         }},
        {"FormNumeric", [] { return std::make_unique<TFormNumeric>(); }},
        {"FormEventNotification", NotificationGrid},
        {"FormEvNotificationMultiSelect", MultiSelectEvents},
        {"FormRecordMacro",
         [] {
             auto recorder = std::make_unique<TFormRecordMacro>(DemoMacro());
             // The unique_ptr owns the window, so closing it must not delete it as well.
             recorder->setAttribute(Qt::WA_DeleteOnClose, false);
             recorder->FillCommandList();
             return recorder;
         }},
        {"FormNarrator",
         [] {
             // Static, so that the voice is still there when the narrator is shown and grabbed
             // after this lambda has returned.
             static TSilentVoice voice;
             auto narrator = std::make_unique<TFormNarrator>(voice);
             narrator->SetText(QStringLiteral("Reset clears the alarm."));
             return narrator;
         }},
        {"FormShowMeHelp",
         [] {
             // Called for its effect only: the macro has to be recorded before its file is copied.
             // The copy gives the folder a second macro for the page written next.
             DemoMacro();
             QFile::copy(TrainingFolder() + QStringLiteral("Intro.MAC"), TrainingFolder() + QStringLiteral("Alarm.Test.MAC"));
             WriteShowMeHelpPage(TrainingFolder());
             return std::make_unique<TFormShowMeHelp>(TrainingFolder());
         }},
        {"FormTrainingSpeed",
         [] {
             auto speed = std::make_unique<TFormTrainingSpeed>();
             speed->SetSpeed(3);
             return speed;
         }},
        {"FormPointerOverFront",
         [] {
             auto front = std::make_unique<QWidget>();
             front->resize(360, 220);
             front->setStyleSheet(QStringLiteral("background: #3a4a5a;"));
             const char *captions[] = {"Reset", "Silence", "Ack", "Drill"};
             for (int i = 0; i < 4; ++i) {
                 auto *button = new QPushButton(QLatin1String(captions[i]), front.get());
                 button->setStyleSheet(QStringLiteral("background: #d0d0d0;"));
                 // The left edges fall at 20, 105, 190 and 275, so the last button ends at 345,
                 // inside the front's 360.
                 button->setGeometry(20 + 85 * i, 150, 70, 30);
             }
             auto *pointer = new TFormPointer;
             // Qt::Widget makes the pointer a plain child instead of a window of its own, so
             // grabbing the front includes it. Its x of 55 is the middle of the first button, 20
             // plus half of 70.
             pointer->setParent(front.get(), Qt::Widget);
             pointer->move(55, 150);
             return front;
         }},
        {"FormLogon", [] { return LogonWindow<TFormLogon>(0); }},
        {"FormTovraLogon", [] { return LogonWindow<TFormTovraLogon>(4); }},
        {"FormNewUser", [] { return std::make_unique<TFormNewUser>(QStringLiteral("alice")); }},
        {"MainWindowEdition0", [] { return MainWindowOfFirstAdministrator(0); }},
        {"MainWindowEdition4", [] { return MainWindowOfFirstAdministrator(4); }},
    };
    // These rows are moved out of a temporary vector that lives until the loop ends; the
    // registered rows below are copied, and their table stays whole.
    for (TShot &shot : ReplicaShots())
        list.push_back(std::move(shot));
    for (const TShot &shot : RegisteredShots())
        list.push_back(shot);
    return list;
    }();
    return shots;
}

// Needs an image with at least one pixel, which main ensures by testing isNull first. The scan
// stops at the first pixel that differs from the top left one.
bool OneColour(const QImage &Image)
{
    const QRgb first = Image.pixel(0, 0);
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (Image.pixel(x, y) != first)
                return false;
    return true;
}

} // namespace

// The vector is made on first use, so a registration in another file can add to it whatever order
// the files' statics are initialized in.
std::vector<TShot> &qorv::RegisteredShots()
{
    static std::vector<TShot> shots;
    return shots;
}

// Returns 2 without a folder argument, 1 when at least one picture failed and 0 otherwise. A
// failed picture does not stop the run, so one run reports them all.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc < 2) {
        err << "usage: qorv_screenshots <folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(folder.path());
    int failures = 0;
    for (const TShot &shot : Shots()) {
        const QString path = folder.filePath(QString::fromLatin1(shot.Name) + QStringLiteral(".png"));
        // A picture left by an earlier run would otherwise pass the check below when this run
        // saves nothing.
        QFile::remove(path);
        // The window is destroyed at the end of each turn, before the next one is built.
        std::unique_ptr<QWidget> window = shot.Build();
        window->show();
        // Lets pending layout and paint events run before the window is grabbed.
        QApplication::processEvents();
        window->grab().save(path);
        // The picture is read back from disk, so a failed save shows up as a null image and is
        // reported as missing.
        const QImage image(path);
        if (image.isNull() || OneColour(image)) {
            err << path << (image.isNull() ? ": missing\n" : ": one colour\n");
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
