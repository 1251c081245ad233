#include "ProgramWalk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <string>

#include "MainWindowUser.h"
#include "TestFiles.h"
#include "comm/Communication.h"
#include "comm/JobHold.h"
#include "comm/windows/BusyForm.h"
#include "comm/windows/CommStatusForm.h"
#include "comm/windows/FormCommunication.h"
#include "panels/BromPanel.h"
#include "panels/ConvFamilyPanel.h"
#include "panels/ConvPanel.h"
#include "panels/TovraPanel.h"
#include "projects/PropProject.h"
#include "properties/PropComPort.h"
#include "reportengine/render/ReportPreviewDialog.h"
#include "reports/windows/FormBaseFilter.h"
#include "ui/tree/ProjectTreeBuilder.h"
#include "ui/tree/TreeNodes.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/MainWindowConvComm.h"
#include "ui/windows/WindowStacking.h"

#include <QDialog>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QORV_WALK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(QORV_WALK_ASAN)
#define QORV_WALK_ASAN 1
#endif
#ifdef QORV_WALK_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace qorv::test {

namespace {

// The steps of the walk running now, as printed should the sanitizer end the process.
std::string RunningTrace;

// How long a step may take before the walk counts it hung: its longest wait is 40 s (a job let end),
// and the sanitizer build is slow. The leave at the end waits for the jobs and for Exit twice.
constexpr int StepLimitS = 150;
constexpr int LeaveLimitS = 300;

#ifdef QORV_WALK_ASAN
void PrintRunningTrace()
{
    std::fputs(RunningTrace.c_str(), stderr);
    std::fflush(stderr);
}
#endif

const char *const PanelNames[] = {"PANEL1", "PANEL2", "PANEL3"};
// The question the program asks before it lets a running job's panel go.
const QLatin1String EndJobQuestion(" is running. Do you want to end it?");

// A line of a job's log, or a message, that tells the user how a job ended. A connection's end
// ("Connected", "Disconnected...") tells only how a connection went, not how a job on it ended.
bool TellsTheEnd(const QString &Line, bool ConnectionOnly)
{
    static const QRegularExpression end(QStringLiteral(
        "Successful|Changed|[Ff]ail|Hang Up|Terminat|[Cc]ancel|[Cc]annot|[Ee]rror|No call|[Rr]efus|[Cc]omplete|"
        "[Aa]bort|not |No |^Status Requested$"));
    static const QRegularExpression connection(QStringLiteral("^Connected|Disconnected"));
    return end.match(Line).hasMatch() || (ConnectionOnly && connection.match(Line).hasMatch());
}

// Where two versions of a document first differ, a line of each.
QString FirstDifference(const QByteArray &Was, const QByteArray &Is)
{
    const QList<QByteArray> was = Was.split('\n');
    const QList<QByteArray> is = Is.split('\n');
    for (int i = 0; i < std::max(was.size(), is.size()); ++i) {
        const QByteArray a = was.value(i).trimmed();
        const QByteArray b = is.value(i).trimmed();
        if (a == b)
            continue;
        qsizetype at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at])
            ++at;
        const qsizetype from = std::max<qsizetype>(0, at - 40);
        return QStringLiteral("line %1 was \"...%2\", is \"...%3\"")
            .arg(i + 1)
            .arg(QString::fromUtf8(a.mid(from, 120)), QString::fromUtf8(b.mid(from, 120)));
    }
    return QStringLiteral("the same lines");
}

// A document without what a job keeps of the session in it (the password that opened the session,
// the password a write sets for the next, the short addresses a write gives the devices) and, once
// a job that learns of the panel ran on it (Learnt), without what the panel said of itself (the
// versions, the remote modules): that is the program's to write, not the user's. A read that did
// not complete learns nothing.
QByteArray UsersPart(const QByteArray &Document, bool Learnt = true)
{
    static const QRegularExpression session(QStringLiteral(" (OldPassword|OldAccessCode|ShortAddress|Password)=\"[^\"]*\""));
    static const QRegularExpression learned(
        QStringLiteral(" (FirmwareVersion|DatabaseVersion|Version|Dialer_Version|Revision_Level)=\"[^\"]*\""));
    static const QRegularExpression hardware(QStringLiteral("<Peripherals [^>]*>"));
    QString text = QString::fromUtf8(Document).remove(session);
    if (Learnt)
        text.remove(learned).replace(hardware, QStringLiteral("<Peripherals>"));
    return text.toUtf8();
}

// The last lines of a log, on one line.
QString Tail(const QStringList &Lines)
{
    return Lines.mid(std::max<qsizetype>(0, Lines.size() - 12)).join(QStringLiteral(" | "));
}

// The lines of After that came after Before (all of After when it was started afresh).
QStringList NewLines(const QStringList &After, const QStringList &Before)
{
    return After.mid(0, Before.size()) == Before ? After.mid(Before.size()) : After;
}

} // namespace

TWalkFlags TWalkFlags::All()
{
    TWalkFlags flags;
    for (bool TWalkFlags::*group : {&TWalkFlags::ConvHolders, &TWalkFlags::ConvEarlyEnd, &TWalkFlags::FailedSaves,
                                    &TWalkFlags::TovraDuringJob, &TWalkFlags::TovraFaults, &TWalkFlags::ConvLineCut})
        flags.*group = true;
    return flags;
}

TWalkFlags TWalkFlags::FromEnvironment()
{
    if (!qEnvironmentVariableIsSet("QORV_WALK_KNOWN"))
        return All();
    const QStringList names = qEnvironmentVariable("QORV_WALK_KNOWN").split(u',', Qt::SkipEmptyParts);
    const bool all = names.contains(QStringLiteral("all"));
    TWalkFlags flags;
    flags.ConvHolders = all || names.contains(QStringLiteral("conv-holders"));
    flags.ConvEarlyEnd = all || names.contains(QStringLiteral("conv-early-end"));
    flags.FailedSaves = all || names.contains(QStringLiteral("failed-saves"));
    flags.TovraDuringJob = all || names.contains(QStringLiteral("tovra-during-job"));
    flags.TovraFaults = all || names.contains(QStringLiteral("tovra-faults"));
    flags.ConvLineCut = all || names.contains(QStringLiteral("conv-line-cut"));
    return flags;
}

QString TWalkFlags::Names() const
{
    QStringList names;
    if (ConvHolders)
        names << QStringLiteral("conv-holders");
    if (ConvEarlyEnd)
        names << QStringLiteral("conv-early-end");
    if (FailedSaves)
        names << QStringLiteral("failed-saves");
    if (TovraDuringJob)
        names << QStringLiteral("tovra-during-job");
    if (TovraFaults)
        names << QStringLiteral("tovra-faults");
    if (ConvLineCut)
        names << QStringLiteral("conv-line-cut");
    return names.join(u',');
}

TWalkPlan TWalkPlan::FromEnvironment(quint32 Seed, int Steps)
{
    TWalkPlan plan{Seed, Steps};
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("QORV_WALK_SEED").toUInt(&ok);
    if (ok)
        plan.Seed = seed;
    const int steps = qEnvironmentVariable("QORV_WALK_STEPS").toInt(&ok);
    if (ok && steps > 0)
        plan.Steps = steps;
    return plan;
}

// ---- Set-up ----

namespace {

THarnessSetup WalkSetup()
{
    THarnessSetup setup;
    // A conventional request without an answer fails within the walk's deadlines. The link reads its
    // time-out when the program makes it, at the logon.
    setup.Prepare = [](const QString &) { PresetProgramSettings({QStringLiteral("ConvReplyTimeoutMs=4000")}); };
    return setup;
}

} // namespace

TProgramWalk::TProgramWalk() : TPanelSimProgram(WalkSetup()) {}

void TProgramWalk::SetUp()
{
    TPanelSimProgram::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(ChooseTcpIpToTheSimulator());
    QObject::connect(GetCommStatusForm().EventLog(), &QTextEdit::textChanged, &FLogWatch, [this] { ++FTovraLogWrites; });
    TPropComPort port(UserSettingsFolder());
    port.SetUseComPort(TNoYes::Yes);
    port.SetUseNetwork(TNoYes::No);
    port.SetComPortPath(ConvPort());
    // PANEL2, of the second conventional family, on the direct cable.
    AddPanel(QStringLiteral("mnuAddBromB"));
    ASSERT_EQ(CurrentName(), QStringLiteral("PANEL2"));
    FConvPasscode = dynamic_cast<TBromPanel &>(*View().Panels().CurrentPanel()).PanelSettings().Passcode();
    ASSERT_NO_FATAL_FAILURE(PlugConventional());
    // A region with a site, and in it PANEL3 of the first conventional family, called by modem.
    View().SelectNode(Root());
    Choose(QStringLiteral("mnuAddRegion"));
    Choose(QStringLiteral("MnuAddSite"));
    Choose(QStringLiteral("mnuAddKelmA"));
    ASSERT_EQ(CurrentName(), QStringLiteral("PANEL3"));
    ASSERT_TRUE(ContainerNode(nkSite).isValid());
    auto &kelm = dynamic_cast<TConvPanel &>(*View().Panels().CurrentPanel());
    kelm.Dialer().SetPropText(QStringLiteral("Phone_Number"), QStringLiteral("5551234"));
    ASSERT_TRUE(kelm.Save());
    FModemSim = std::make_unique<TPanelSim>(
        QStringList{QStringLiteral("--family"), QStringLiteral("conventional"), QStringLiteral("--modem")});
    ASSERT_TRUE(FModemSim->Started());
    ASSERT_TRUE(FModemSim->Control(QStringLiteral("set password ") + kelm.PanelSettings().Passcode()));
    ASSERT_TRUE(FModemSim->Control(QStringLiteral("set model 3")));
    SelectCode(90, PanelNode(QStringLiteral("PANEL1")));
    ASSERT_EQ(CurrentName(), QStringLiteral("PANEL1"));
    Choose(QStringLiteral("mnuSave"));
    for (const char *name : PanelNames)
        FPaths.insert(QLatin1String(name), StartedTovraFiles().PanelXmlPath(QLatin1String(name)));
    TakeSnapshot();
    for (const char *name : PanelNames)
        ASSERT_FALSE(FAccepted.value(QLatin1String(name)).isEmpty()) << name;

    // Questions are answered at random, but for the question of a leave at the end: Yes.
    Harness.Prompter.OnPrompt = [this](const TScriptedPrompter::TPrompt &Prompt) {
        if (Prompt.Kind != TPromptKind::YesNo && Prompt.Kind != TPromptKind::YesNoAll)
            return;
        if (std::exchange(FKeepQuestionOpen, false))
            KeepQuestionOpen();
        const bool yes = FLeaving
                         || (!Answers.isEmpty() ? Answers.takeFirst()
                                                : AnswerYes || std::uniform_int_distribution<int>(0, 1)(FRandom) == 1);
        // A conventional job about to be ended on its link: its panel must hear Terminate.
        TConvFamilyPanel *jobPanel = Window().Context().Communication()->Panel();
        if (yes && jobPanel && ConvJobRunning() && Window().Context().Communication()->IsLinkUp()
            && Prompt.Text.contains(QStringLiteral("panel ") + jobPanel->GetPanelName() + EndJobQuestion))
            if (TPanelSim *sim = dynamic_cast<TConvPanel *>(jobPanel) ? FModemSim.get() : FConvSim.get())
                FTerminateDue = TTerminateDue{sim, sim->Requests().filter(QStringLiteral(" cmd 133 ")).size()};
        Harness.Prompter.Answers = {yes ? TPromptAnswer::Yes : TPromptAnswer::No};
        if (!FSteps.isEmpty())
            FSteps.last() += QStringLiteral(" [\"%1\" %2]").arg(Prompt.Text, yes ? QStringLiteral("Yes") : QStringLiteral("No"));
        // An edit the user chose not to save is theirs to lose.
        if (!yes && Prompt.Text.contains(QLatin1String("save"), Qt::CaseInsensitive))
            FEdits.clear();
        // A read that completed keeps what it found of the hardware, whatever the answer.
        if (Prompt.Text == QLatin1String("Overwrite QORV data with panel data?"))
            FLearnt.insert(CurrentName());
        if (yes && Prompt.Text == QLatin1String("Overwrite QORV data with panel data?")) {
            FTaken.insert(CurrentName());
            // What the read brought replaces the user's edit.
            FEdits.remove(CurrentName());
        }
    };
    FWatching = std::make_shared<bool>(true);
    WatchModals();
    BuildActions();
#ifdef QORV_WALK_ASAN
    __sanitizer_set_death_callback(PrintRunningTrace);
#endif
}

void TProgramWalk::TearDown()
{
    FWatchdog.Disarm();
    FWatching.reset();
    Harness.Prompter.OnPrompt = nullptr;
    RunningTrace.clear();
    Sim.Control(QStringLiteral("clear"));
    TPanelSimProgram::TearDown();
    FSocat.reset();
    FConvSim.reset();
    FModemSim.reset();
}

void TProgramWalk::PlugConventional()
{
    FConvSim = std::make_unique<TPanelSim>(QStringList{QStringLiteral("--family"), QStringLiteral("conventional")});
    ASSERT_TRUE(FConvSim->Started());
    ASSERT_TRUE(FConvSim->Control(QStringLiteral("set password ") + FConvPasscode));
    ASSERT_TRUE(FConvSim->Control(QStringLiteral("set model 6")));
    QFile::remove(ConvPort());
    FSocat = std::make_unique<TSocatPty>();
    ASSERT_TRUE(FSocat->Start(*FConvSim, ConvPort()));
    FConvRequests = 0;
}

void TProgramWalk::CutConventional()
{
    FSocat.reset();
    if (FTerminateDue && FTerminateDue->Sim == FConvSim.get())
        FTerminateDue.reset();
    FConvSim.reset();
    QFile::remove(ConvPort());
    FConvRequests = 0;
}

// ---- What the walk looks at ----

bool TProgramWalk::ProjectOpen() { return Window().Context().Project()->IsOpen(); }

QString TProgramWalk::CurrentName()
{
    TPanelBase *panel = View().Panels().CurrentPanel();
    return panel ? panel->GetPanelName() : QString();
}

// The whole job: a modem job runs while it dials and hangs up too.
bool TProgramWalk::ConvRunning() { return Window().Context().Communication()->JobRunning(); }

bool TProgramWalk::ConvJobRunning() { return Window().Context().Communication()->JobRunning(); }

bool TProgramWalk::TovraBusy()
{
    const int state = Manager().State();
    return state == TTovraSessionManager::ssConnecting || state == TTovraSessionManager::ssDisconnecting
           || Manager().HasContinuation() || qobject_cast<TBusyForm *>(QApplication::activeModalWidget());
}

QString TProgramWalk::Document(const QString &Panel, const char *Extension) const
{
    return FPaths.value(Panel).chopped(4) + QLatin1String(Extension);
}

QStringList TProgramWalk::ConvLog() { return Window().ConvComm().LogWindow().Log().Lines(); }

QStringList TProgramWalk::TovraLog() { return StatusLog().split(u'\n', Qt::SkipEmptyParts); }

int TProgramWalk::SimRequests()
{
    // Each simulator's log grows; counting it keeps no order between them.
    const int tovra = Sim.Requests().size();
    if (FConvSim)
        FConvRequests = FConvSim->Requests().size();
    return tovra + FConvRequests + (FModemSim ? int(FModemSim->Requests().size()) : 0);
}

void TProgramWalk::ClickNode(const QModelIndex &Node)
{
    ClickTreeNode(*View().Tree(), Node);
}

void TProgramWalk::TakeSnapshot()
{
    for (const char *name : PanelNames) {
        const QString panel = QLatin1String(name);
        if (FBroken.contains(panel))
            continue;
        const QByteArray bytes = ReadBytes(FPaths.value(panel));
        FAccepted.insert(panel, bytes);
        FWhole[panel].insert(UsersPart(bytes));
    }
}

// Message boxes and report previews of the program's own are answered as they come: a box by its
// first button (Yes, OK), a preview closed once seen. Each counts as shown to the user.
void TProgramWalk::WatchModals()
{
    const std::weak_ptr<bool> alive = FWatching;
    OnModal(
        [this, alive](QWidget *Modal) {
            if (alive.expired())
                return;
            // Watched again before anything is done to this one: what closing it sets off may open
            // the next modal window inside it (a report's preview, a check's), which must not wait
            // for this one's end.
            WatchModals();
            CheckStacking();
            if (auto *preview = qobject_cast<ReportPreviewDialog *>(Modal)) {
                FBoxes << QStringLiteral("report ") + preview->windowTitle();
                preview->reject();
            } else if (auto *filter = qobject_cast<TFormBaseFilter *>(Modal)) {
                // An uploaded report's choices, taken as they are.
                filter->OkButton()->click();
            } else if (auto *box = qobject_cast<QMessageBox *>(Modal)) {
                FBoxes << box->text();
                QAbstractButton *button = box->button(QMessageBox::Yes);
                if (!button)
                    button = box->button(QMessageBox::Ok);
                if (button)
                    button->click();
                else
                    box->reject();
            } else if (auto *dialog = qobject_cast<QDialog *>(Modal); dialog && FCloseDialogs && !qobject_cast<TBusyForm *>(Modal)) {
                // An editor a tree click opened, closed as the user closes it.
                dialog->reject();
            }
        },
        QDeadlineTimer(QDeadlineTimer::Forever));
}

// ---- The actions ----

void TProgramWalk::BuildActions()
{
    FActions.clear();
    const auto add = [this](QString Name, std::function<bool()> Applies, std::function<void()> Do, int Weight = 1) {
        FActions.push_back({std::move(Name), std::move(Applies), std::move(Do), Weight});
    };
    // Whatever frees the current panel: a known fault while a job holds it.
    const auto mayLetGo = [this] {
        return (!ConvRunning() || FFlags.ConvHolders) && (!TovraBusy() || FFlags.TovraDuringJob);
    };

    // Tree clicks.
    for (const char *name : PanelNames) {
        const QString panel = QLatin1String(name);
        add(QStringLiteral("click ") + panel,
            [this, panel, mayLetGo] {
                return ProjectOpen() && CurrentName() != panel && mayLetGo()
                       && (Manager().State() == TTovraSessionManager::ssIdle || FFlags.TovraDuringJob);
            },
            [this, panel] { ClickNode(PanelNode(panel)); }, 2);
    }
    add(QStringLiteral("click the project"),
        [this, mayLetGo] {
            return ProjectOpen() && View().SelectedNode() != Root() && mayLetGo()
                   && (Manager().State() == TTovraSessionManager::ssIdle || FFlags.TovraDuringJob);
        },
        [this] { ClickNode(Root()); });
    // The region and the site: nodes of no panel, as the project's.
    for (const auto &[kind, name] : {std::pair{int(nkRegion), "click the region"}, std::pair{int(nkSite), "click the site"}})
        add(QLatin1String(name),
            [this, kind, mayLetGo] {
                return ProjectOpen() && ContainerNode(kind).isValid() && View().SelectedNode() != ContainerNode(kind)
                       && mayLetGo() && (Manager().State() == TTovraSessionManager::ssIdle || FFlags.TovraDuringJob);
            },
            [this, kind] { ClickNode(ContainerNode(kind)); });
    // A node of the panel whose job runs: the job keeps its panel, and nothing is asked.
    add(QStringLiteral("click a node of the job's own panel"),
        [this] {
            TConvFamilyPanel *conv = ConvRunning() ? Window().Context().Communication()->Panel() : nullptr;
            const bool convJob = conv && conv->GetPanelName() == CurrentName();
            const bool tovraJob = FFlags.TovraDuringJob && CurrentName() == QLatin1String("PANEL1")
                                  && (TovraBusy() || Manager().HasContinuation());
            return ProjectOpen() && (convJob || tovraJob) && Tree().rowCount(PanelNode(CurrentName())) > 0;
        },
        [this] {
            const QModelIndex panel = PanelNode(CurrentName());
            const int row = std::uniform_int_distribution<int>(0, Tree().rowCount(panel) - 1)(FRandom);
            const QModelIndex node = Tree().index(row, 0, panel);
            FSteps.last() += QStringLiteral(" [%1]").arg(node.data().toString());
            FOwnNodeClick = TOwnNodeClick{CurrentName(), Harness.Prompter.Prompts.size()};
            FCloseDialogs = true;
            ClickNode(node);
            FCloseDialogs = false;
        },
        2);
    // The main window closed while a conventional job runs, as the user ends the program. (With the
    // addressable session busy too, what it does once the program has ended happens only in a test.)
    add(QStringLiteral("close the main window"),
        [this] {
            return ConvRunning() && FFlags.ConvHolders && Manager().State() == TTovraSessionManager::ssIdle
                   && !Manager().HasContinuation();
        },
        [this] {
            Window().close();
            QCoreApplication::processEvents();
            if (!Window().isVisible()) {
                FClosed = true;
                // The user ended the jobs with the program: that was their word.
                FJobs.clear();
            }
        });
    add(QStringLiteral("Project > Save"),
        [this] { return ProjectOpen() && Offered(QStringLiteral("mnuSave")) && (!ConvRunning() || FFlags.ConvEarlyEnd); },
        [this] {
            Choose(QStringLiteral("mnuSave"));
            FSavedByUser = true;
        });
    add(QStringLiteral("Project > Close"),
        [this, mayLetGo] { return ProjectOpen() && Offered(QStringLiteral("mnuClose")) && mayLetGo(); },
        [this] {
            Choose(QStringLiteral("mnuClose"));
            // Only a close that went through saved the panels (a No to a question keeps them as they are).
            FSavedByUser = !ProjectOpen();
            FCloseDue = ProjectOpen() && FSteps.last().contains(QLatin1String("disconnect from communication?\" Yes"));
        });
    add(QStringLiteral("Project > Open Harbour"),
        [this] { return !ProjectOpen() && Offered(QStringLiteral("mnuOpenProject")); },
        [this] {
            FCloseDue = false;
            OpenThroughTheManager(QStringLiteral("Harbour"));
        },
        3);

    // Window closes.
    add(QStringLiteral("close the communication log"), [this] { return Window().ConvComm().LogWindow().isVisible(); },
        [this] { Window().ConvComm().LogWindow().close(); });
    add(QStringLiteral("close the communication status"), [this] { return GetCommStatusForm().isVisible(); },
        [this] {
            // A connection being made ends with the window: the user ended it, and knows.
            const bool connecting = Manager().State() == TTovraSessionManager::ssConnecting;
            GetCommStatusForm().close();
            if (connecting)
                FJobs.erase(std::remove_if(FJobs.begin(), FJobs.end(), [](const TJob &Job) { return !Job.Conventional; }),
                            FJobs.end());
        });

    // Conventional jobs, on PANEL2.
    const struct
    {
        const char *Item;
        const char *Name;
    } convJobs[] = {{"mnuReadPanelDialer", "Communication > Read from Panel"},
                    {"mnuWritePanelDialer", "Communication > Write to Panel"},
                    {"mnuReadPanelStatus", "Communication > Read Panel Status"},
                    {"mnuReadPanelHistory", "Communication > Read Panel History"},
                    {"mnuChangeAccessCode", "Communication > Change Passcode"}};
    for (const auto &job : convJobs) {
        const QString item = QLatin1String(job.Item);
        for (const QString &panel : {QStringLiteral("PANEL2"), QStringLiteral("PANEL3")}) {
            // PANEL2's jobs keep the names the replays know them by.
            const QString name = QLatin1String(job.Name) + (panel == QLatin1String("PANEL3") ? QStringLiteral(" of PANEL3") : QString());
            add(name, [this, item, panel] { return CurrentName() == panel && !ConvRunning() && Offered(item); },
                [this, item, name] { StartConvJob(name, item); }, 2);
        }
    }
    const auto convReading = [this] {
        for (const TJob &job : FJobs)
            if (job.Conventional && job.Name.contains(QLatin1String("Read from")))
                return true;
        return false;
    };
    add(QStringLiteral("Communication > Hang Up"),
        [this] { return ConvRunning() && Offered(QStringLiteral("mnuHangUp")) && FFlags.ConvEarlyEnd; },
        [this] { Choose(QStringLiteral("mnuHangUp")); });

    // Addressable jobs, on PANEL1.
    const struct
    {
        const char *Item;
        const char *Name;
    } tovraJobs[] = {{"TovraConnect", "Communication > Connect"},
                     {"TovraReadFromPanel", "Communication > Read From Panel"},
                     {"TovraWriteToPanel", "Communication > Write To Panel"},
                     {"TovraDisconnect", "Communication > Disconnect"}};
    for (const auto &job : tovraJobs) {
        const QString item = QLatin1String(job.Item);
        const QString name = QLatin1String(job.Name);
        add(name, [this, item] { return CurrentName() == QLatin1String("PANEL1") && !TovraBusy() && Offered(item); },
            [this, item, name] {
                StartJob(name, false, item);
            },
            2);
    }

    // Faults on the simulators' side: silence, a refused block, the line cut.
    add(QStringLiteral("addressable panel silent once"), [this] { return FFlags.TovraFaults; },
        [this] { EXPECT_TRUE(Sim.Control(QStringLiteral("fault silence"))); });
    add(QStringLiteral("addressable panel refuses once"), [this] { return FFlags.TovraFaults; },
        [this] { EXPECT_TRUE(Sim.Control(QStringLiteral("fault nack 3"))); });
    add(QStringLiteral("addressable line cut"), [this] { return FFlags.TovraFaults; },
        [this] { EXPECT_TRUE(Sim.Control(QStringLiteral("fault disconnect"))); });
    // Without the read's known fault, only the history pages meet a conventional fault, and only a
    // refusal: a history upload that met one silent reply waited on past every deadline.
    const auto convFault = [this](const char *Kind) {
        return QLatin1String(Kind) + (FFlags.ConvEarlyEnd ? QString() : QStringLiteral(" cmd 130"));
    };
    add(QStringLiteral("conventional panel silent once"), [this] { return FConvSim && FFlags.ConvEarlyEnd; },
        [this, convFault] { EXPECT_TRUE(FConvSim->Control(convFault("fault silence"))); });
    add(QStringLiteral("conventional panel refuses once"), [this] { return FConvSim != nullptr; },
        [this, convFault] { EXPECT_TRUE(FConvSim->Control(convFault("fault nack 2"))); });
    add(QStringLiteral("conventional line cut"),
        [this, convReading] { return FConvSim && FFlags.ConvLineCut && (!convReading() || FFlags.ConvEarlyEnd); },
        [this] { CutConventional(); });
    add(QStringLiteral("conventional line plugged in"), [this] { return !FConvSim && !ConvRunning(); },
        [this] { PlugConventional(); });
    add(QStringLiteral("modem panel refuses once"), [this] { return FModemSim != nullptr; },
        [this, convFault] { EXPECT_TRUE(FModemSim->Control(convFault("fault nack 2"))); });
    add(QStringLiteral("modem busy on the next dial"), [this] { return FModemSim != nullptr; },
        [this] { EXPECT_TRUE(FModemSim->Control(QStringLiteral("modem dial BUSY"))); });
    add(QStringLiteral("modem call dropped"),
        [this] { return FModemSim && FFlags.ConvEarlyEnd && Window().Context().Communication()->Modem().CallUp(); },
        [this] { EXPECT_TRUE(FModemSim->Control(QStringLiteral("modem drop"))); });

    // Saves made to fail: a folder where a panel's document is.
    for (const char *name : PanelNames) {
        const QString panel = QLatin1String(name);
        add(QStringLiteral("folder in place of ") + panel + QStringLiteral(".XML"),
            [this, panel] { return FFlags.FailedSaves && !FBroken.contains(panel); },
            [this, panel] {
                const QString document = FPaths.value(panel);
                QFile::remove(document);
                EXPECT_TRUE(QDir().mkpath(document));
                FBroken.insert(panel);
                // Its saves fail, and say so: an edit may be lost with them.
                FEdits.remove(panel);
            });
        add(QStringLiteral("folder at ") + panel + QStringLiteral(".XML removed"),
            [this, panel] { return FBroken.contains(panel); },
            [this, panel] {
                const QString document = FPaths.value(panel);
                EXPECT_TRUE(QDir(document).removeRecursively());
                // The document comes back as the user last saved it.
                QFile file(document);
                EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(FAccepted.value(panel));
                FBroken.remove(panel);
            });
    }

    // A click on the other panel while a job runs, its question left open while the panel answers.
    add(QStringLiteral("click the other panel, the question left open over the job"),
        [this, mayLetGo] {
            const bool conv = ConvRunning() && FFlags.ConvHolders && CurrentName() == QLatin1String("PANEL2");
            const bool tovra = Manager().HasContinuation() && FFlags.TovraDuringJob && CurrentName() == QLatin1String("PANEL1");
            return ProjectOpen() && mayLetGo() && (conv || tovra);
        },
        [this] {
            FKeepQuestionOpen = true;
            ClickNode(PanelNode(CurrentName() == QLatin1String("PANEL1") ? QStringLiteral("PANEL2") : QStringLiteral("PANEL1")));
            FKeepQuestionOpen = false;
        },
        2);

    BuildUploadAndEditActions();

    // Time passing: up to the next request a simulator sees, or to the end of the jobs.
    add(QStringLiteral("wait for a request"), [this] { return ConvRunning() || TovraBusy(); },
        [this] {
            const int before = SimRequests();
            WaitUntil([&] { return SimRequests() > before || (!ConvRunning() && !TovraBusy()); }, 5000);
        },
        4);
    add(QStringLiteral("wait for the jobs to end"), [this] { return ConvRunning() || TovraBusy(); },
        [this] {
            if (!WaitUntil([&] { return !ConvRunning() && !TovraBusy(); }, 40000))
                Fail(QStringLiteral("a job did not end within 40 s: ") + JobState());
        });
}

// ---- Walking ----

QString TProgramWalk::JobState()
{
    // The last lines of the conventional log and of its simulator say what the link waits for.
    return QStringLiteral("conventional link waiting %1, session state %2, continuation %3, read incomplete %4; "
                          "the conventional log ends: %5")
        .arg(ConvRunning())
        .arg(Manager().State())
        .arg(Manager().HasContinuation())
        .arg(View().Panels().ReadIncomplete())
        .arg(Tail(ConvLog()))
        + (FConvSim ? QStringLiteral("; the conventional simulator's log ends: ") + Tail(FConvSim->Log()) : QString());
}

QString TProgramWalk::Trace() const
{
    QString text = QStringLiteral("walk seed %1 (replay: QORV_WALK_SEED=%1 QORV_WALK_STEPS=%2 QORV_WALK_KNOWN=%3)\n")
                       .arg(FSeed)
                       .arg(FSteps.size())
                       .arg(FFlags.Names());
    for (int i = 0; i < FSteps.size(); ++i)
        text += QStringLiteral("  %1. %2\n").arg(i + 1).arg(FSteps[i]);
    return text;
}

void TProgramWalk::Fail(const QString &What)
{
    if (FFailed)
        return;
    FFailed = true;
    if (RecordFailures) {
        Reported << What;
        return;
    }
    ADD_FAILURE() << What.toStdString() << "\n" << Trace().toStdString();
}

void TProgramWalk::Step(const TAction &Action)
{
    FSteps << Action.Name;
    RunningTrace = Trace().toStdString();
    WatchStep(StepLimitS);
    if (Manager().Link())
        Manager().Link()->SetReplyTimeoutMs(1500);
    FSavedByUser = false;
    Action.Do();
    QCoreApplication::processEvents();
    if (BreakBeforeChecks)
        BreakBeforeChecks();
    if (::testing::Test::HasFailure())
        Fail(QStringLiteral("the step failed"));
    if (!FFailed)
        CheckInvariants();
}

bool TProgramWalk::CheckInvariants()
{
    if (FClosed)
        return CheckDocuments() && CheckTerminateSent() && CheckClosedProgram();
    return CheckDocuments() && CheckJobs() && CheckLeavable() && CheckStacking() && CheckTreeShowsPage() && CheckJobStates()
        && CheckEdits() && CheckOwnNodeClick() && CheckTerminateSent();
}

bool TProgramWalk::CheckOwnNodeClick()
{
    if (!FOwnNodeClick)
        return true;
    const TOwnNodeClick click = *std::exchange(FOwnNodeClick, std::nullopt);
    for (qsizetype i = click.Prompts; i < Harness.Prompter.Prompts.size(); ++i)
        if (Harness.Prompter.Prompts[i].Text.contains(EndJobQuestion)) {
            Fail(QStringLiteral("a click on a node of %1, whose job runs, asked: %2").arg(click.Panel, Harness.Prompter.Prompts[i].Text));
            return false;
        }
    // The Close the user confirmed has come: the panel went with the project, not with the click.
    if (FCloseDue && !ProjectOpen())
        return true;
    if (CurrentName() != click.Panel) {
        Fail(QStringLiteral("a click on a node of %1, whose job runs, let the panel go (%2 shown)")
                 .arg(click.Panel, CurrentName().isEmpty() ? QStringLiteral("no panel") : CurrentName()));
        return false;
    }
    return true;
}

bool TProgramWalk::CheckTerminateSent()
{
    if (!FTerminateDue)
        return true;
    const TTerminateDue due = *std::exchange(FTerminateDue, std::nullopt);
    if (WaitUntil([&] { return due.Sim->Requests().filter(QStringLiteral(" cmd 133 ")).size() > due.Terminates; }, 3000))
        return true;
    Fail(QStringLiteral("a conventional job ended by leaving its panel sent no Terminate Communication; the panel's log ends: ")
         + Tail(due.Sim->Log()));
    return false;
}

bool TProgramWalk::CheckClosedProgram()
{
    if (!WaitUntil([&] { return !ConvRunning() && !TovraBusy(); }, 20000)) {
        Fail(QStringLiteral("a job runs on after the main window was closed: ") + JobState());
        return false;
    }
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (widget->isVisible() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool)) {
            Fail(QStringLiteral("a window stays on show after the main window was closed: %1 \"%2\"")
                     .arg(QString::fromLatin1(widget->metaObject()->className()), widget->windowTitle()));
            return false;
        }
    }
    return true;
}

void TProgramWalk::StartConvJob(const QString &Name, const QString &Item)
{
    // The cable and the modem are on ports of their own: the user names the port of the panel's line.
    const bool modem = CurrentName() == QLatin1String("PANEL3");
    TPropComPort(UserSettingsFolder()).SetComPortPath(modem ? FModemSim->PtyPath() : ConvPort());
    StartJob(Name, true, Item);
}

QModelIndex TProgramWalk::ContainerNode(int Kind)
{
    // Depth first from the project: the first node of that kind.
    std::function<QModelIndex(const QModelIndex &)> find = [&](const QModelIndex &Node) -> QModelIndex {
        for (int row = 0; row < Tree().rowCount(Node); ++row) {
            const QModelIndex child = Tree().index(row, 0, Node);
            if (PanelNodeOf(child).isValid())
                continue;
            if (NodeKind(child) == Kind)
                return child;
            if (const QModelIndex below = find(child); below.isValid())
                return below;
        }
        return {};
    };
    return find(Root());
}

bool TProgramWalk::CheckStacking()
{
    const QStringList faults = StackingFaults(Window().windowHandle());
    if (faults.isEmpty())
        return true;
    Fail(QStringLiteral("the windows stand wrongly: ") + faults.join(QStringLiteral("; ")));
    return false;
}

void TProgramWalk::KeepQuestionOpen()
{
    // The question is open: whatever the panel sends now reaches the program and must wait there,
    // unread, with the job as it was (a request sent just before the question may still be logged).
    const bool conv = ConvRunning();
    const int requests = SimRequests();
    const qsizetype prompts = Harness.Prompter.Prompts.size();
    const qsizetype boxes = FBoxes.size();
    WaitUntil([&] { return JobHold().HasWaiting() || SimRequests() > requests + 1 || (conv ? !ConvRunning() : !TovraBusy()); },
              3000);
    if (!FSteps.isEmpty())
        FSteps.last() += QStringLiteral(" [left open]");
    if (conv ? !ConvRunning() : !TovraBusy())
        Fail(QStringLiteral("the job ended behind the question about it: ") + JobState());
    else if (SimRequests() > requests + 1)
        Fail(QStringLiteral("the job went on behind the question about it: ") + JobState());
    else if (Harness.Prompter.Prompts.size() > prompts || FBoxes.size() > boxes)
        Fail(QStringLiteral("a window came over the open question"));
}

QString TProgramWalk::TreeMismatch()
{
    if (!ProjectOpen() || !View().Tree()->isVisible())
        return {};
    const QModelIndex current = View().Tree()->currentIndex();
    const QModelIndexList highlighted = View().Tree()->selectionModel()->selectedIndexes();
    const auto names = [&] {
        QStringList list;
        for (const QModelIndex &node : highlighted)
            list << node.data().toString();
        return list.join(u',');
    };
    if (highlighted.size() != 1 || highlighted.front() != current)
        return QStringLiteral("the tree highlights \"%1\" with \"%2\" current").arg(names(), current.data().toString());
    // The node's panel is the one whose page, inspector and status bar are shown; a node of no panel
    // shows none, but for a panel that could not be opened (its node greyed).
    const QModelIndex panel = PanelNodeOf(current);
    const QString shown = CurrentName();
    if (panel.isValid() ? (shown.isEmpty() ? !panel.data(Qt::ForegroundRole).isValid() : panel.data().toString() != shown)
                        : !shown.isEmpty())
        return QStringLiteral("the tree highlights \"%1\" while the page of %2 is shown")
            .arg(current.data().toString(), shown.isEmpty() ? QStringLiteral("no panel") : shown);
    return {};
}

bool TProgramWalk::CheckTreeShowsPage()
{
    // A click's node is selected again once the click has been handled (a queued call): what is
    // posted runs first, so that only a highlight that stays wrong is reported.
    QString mismatch = TreeMismatch();
    if (!mismatch.isEmpty()) {
        QCoreApplication::processEvents();
        mismatch = TreeMismatch();
    }
    if (!mismatch.isEmpty())
        Fail(mismatch);
    return mismatch.isEmpty();
}

void TProgramWalk::WatchStep(int LimitS)
{
    FWatchdog.Arm(std::chrono::seconds(LimitS), Trace().toStdString());
}

void TProgramWalk::NoteDocumentInMemory()
{
    TPanelBase *panel = View().Panels().CurrentPanel();
    if (!panel)
        return;
    const QByteArray text = panel->DocumentTexts().Panel;
    if (!text.isEmpty())
        FWhole[panel->GetPanelName()].insert(UsersPart(text));
}

bool TProgramWalk::CheckDocuments()
{
    for (const char *name : PanelNames) {
        const QString panel = QLatin1String(name);
        if (FBroken.contains(panel))
            continue;
        const QByteArray now = ReadBytes(FPaths.value(panel));
        if (FTaken.contains(panel)) {
            // The user took a completed read: what it brought is the user's now.
            FAccepted.insert(panel, now);
            FWhole[panel].insert(UsersPart(now));
        } else if (const bool learnt = FLearnt.contains(panel);
                   UsersPart(now, learnt) != UsersPart(FAccepted.value(panel), learnt)) {
            Fail(panel + QStringLiteral(".XML changed, though the user took no read: ")
                 + FirstDifference(UsersPart(FAccepted.value(panel), learnt), UsersPart(now, learnt)));
            return false;
        }
        const QString backup = Document(panel, ".ORG");
        if (QFileInfo(backup).isFile() && !FWhole.value(panel).contains(UsersPart(ReadBytes(backup)))) {
            Fail(panel + QStringLiteral(".ORG is not a document the user ever had; against the last saved: ")
                 + FirstDifference(UsersPart(FAccepted.value(panel)), UsersPart(ReadBytes(backup))));
            return false;
        }
    }
    if (FSavedByUser && SavesIntact())
        FTaken.clear();
    return true;
}

bool TProgramWalk::CheckJobs()
{
    const bool convRunning = ConvRunning();
    const bool tovraBusy = TovraBusy();
    for (auto it = FJobs.begin(); it != FJobs.end();) {
        if (it->Conventional ? convRunning : tovraBusy) {
            ++it;
            continue;
        }
        const bool told = JobTold(*it);
        if (!told) {
            Fail(QStringLiteral("the job \"%1\" of step %2 ended without a word to the user; its log: %3")
                     .arg(it->Name)
                     .arg(it->Step)
                     .arg(JobLog(*it).join(QStringLiteral(" | "))));
            return false;
        }
        it = FJobs.erase(it);
    }
    return true;
}

QStringList TProgramWalk::JobLog(const TJob &Job)
{
    // A conventional job starts its log afresh; the addressable session's log runs on, or starts
    // afresh when a job shows its window, maybe with the very lines it held before.
    if (Job.Conventional)
        return ConvLog();
    if (FTovraLogWrites == Job.LogWrites)
        return {};
    const QStringList now = TovraLog();
    return now == Job.LogStart ? now : NewLines(now, Job.LogStart);
}

bool TProgramWalk::JobTold(const TJob &Job)
{
    if (Job.TextStart < Harness.Prompter.Prompts.size() + FBoxes.size())
        return true;
    // A log tells the user only while its window is on show.
    const QWidget &window = Job.Conventional ? static_cast<QWidget &>(Window().ConvComm().LogWindow())
                                             : static_cast<QWidget &>(GetCommStatusForm());
    const bool connectionOnly = Job.Name.endsWith(QLatin1String("Connect")) || Job.Name.endsWith(QLatin1String("Disconnect"));
    // A connection made puts its status window away: the Communication page and its commands
    // (Disconnect offered) say it is up.
    if (!Job.Conventional && Job.Name.endsWith(QLatin1String("> Connect")) && Manager().State() == TTovraSessionManager::ssConnected
        && Offered(QStringLiteral("TovraDisconnect")))
        return true;
    // Nor does a disconnection: the commands (Connect offered again) say the session is down.
    if (!Job.Conventional && Job.Name.endsWith(QLatin1String("> Disconnect")) && Manager().State() == TTovraSessionManager::ssIdle
        && Offered(QStringLiteral("TovraConnect")))
        return true;
    if (!window.isVisible())
        return false;
    const QStringList shown = JobLog(Job);
    return std::any_of(shown.cbegin(), shown.cend(), [&](const QString &l) { return TellsTheEnd(l, connectionOnly); });
}

void TProgramWalk::StartJob(const QString &Name, bool Conventional, const QString &Item)
{
    // Every job but a read may keep what the panel says of itself (a read keeps it only when it
    // completed and was taken).
    if (!Name.contains(QLatin1String("Read from")) || !Conventional)
        FLearnt.insert(CurrentName());
    FJobs.push_back({Name, Conventional, int(FSteps.size()), Conventional ? ConvLog() : TovraLog(), FTovraLogWrites,
                     int(Harness.Prompter.Prompts.size() + FBoxes.size())});
    const TJob job = FJobs.back();
    Choose(Item);
    // A job may start from a posted message: it runs, or has said how it ended, soon after.
    if (!WaitUntil([&] { return (Conventional ? ConvRunning() : TovraBusy()) || JobTold(job); }, 5000))
        Fail(QStringLiteral("the job \"%1\" neither started nor said a word; its log: %2")
                 .arg(Name, JobLog(job).join(QStringLiteral(" | "))));
}

bool TProgramWalk::CheckLeavable()
{
    // The busy window waits for the job before, and goes with it.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && !qobject_cast<TBusyForm *>(modal)) {
        Fail(QStringLiteral("a modal window stays open: ") + modal->metaObject()->className());
        return false;
    }
    if (!Offered(QStringLiteral("mnuExit"))) {
        Fail(QStringLiteral("Project > Exit is not offered"));
        return false;
    }
    if (ProjectOpen() && !Offered(QStringLiteral("mnuClose"))) {
        Fail(QStringLiteral("Project > Close is not offered with a project open"));
        return false;
    }
    return true;
}

void TProgramWalk::LeaveAtTheEnd()
{
    FSteps << QStringLiteral("(the faults cleared, the jobs let end, then Project > Exit)");
    RunningTrace = Trace().toStdString();
    WatchStep(LeaveLimitS);
    FLeaving = true;
    EXPECT_TRUE(Sim.Control(QStringLiteral("clear")));
    if (FConvSim) {
        EXPECT_TRUE(FConvSim->Control(QStringLiteral("clear")));
    }
    EXPECT_TRUE(FModemSim->Control(QStringLiteral("clear")));
    if (FClosed) {
        CheckDocuments();
        return;
    }
    if (!WaitUntil([&] { return !ConvRunning() && !TovraBusy(); }, 40000))
        return Fail(QStringLiteral("a job did not end within 40 s: ") + JobState());
    QCoreApplication::processEvents();
    if (!CheckDocuments() || !CheckJobs())
        return;
    // Exit as the user chooses it; a second choice once a disconnection it waited for has ended.
    for (int attempt = 0; attempt < 2 && Window().isVisible(); ++attempt) {
        Choose(QStringLiteral("mnuExit"));
        WaitUntil([&] { return !Window().isVisible(); }, 20000);
        if (Window().isVisible())
            WaitUntil([&] { return !TovraBusy(); }, 20000);
    }
    if (Window().isVisible())
        return Fail(QStringLiteral("Exit did not end the program; last texts: ") + ShownTexts().mid(ShownTexts().size() - 3).join(u'|'));
    CheckDocuments();
}

void TProgramWalk::Walk(const TWalkPlan &Plan, const TWalkFlags &Flags)
{
    FFlags = Flags;
    FSeed = Plan.Seed;
    FRandom.seed(Plan.Seed);
    BuildActions();
    for (int i = 0; i < Plan.Steps && !FFailed && !FClosed; ++i) {
        std::vector<const TAction *> open;
        int total = 0;
        for (const TAction &action : FActions)
            if (action.Applies()) {
                open.push_back(&action);
                total += action.Weight;
            }
        if (open.empty())
            return Fail(QStringLiteral("no action applies"));
        int pick = std::uniform_int_distribution<int>(0, total - 1)(FRandom);
        const TAction *chosen = open.front();
        for (const TAction *action : open) {
            if (pick < action->Weight) {
                chosen = action;
                break;
            }
            pick -= action->Weight;
        }
        Step(*chosen);
    }
    if (!FFailed)
        LeaveAtTheEnd();
}

// ---- Jobs as states, uploads and edits ----

void TProgramWalk::BuildUploadAndEditActions()
{
    // The addressable report uploads, on PANEL1: each connects when it must, pages, and shows its
    // report.
    const struct
    {
        const char *Item;
        const char *Name;
    } uploads[] = {{"mnuReportPanelHistory", "Reports > Panel History"},
                   {"mnuReportPanelWalkTest", "Reports > Walk Test"},
                   {"mnuReportPanelDeviceStatus", "Reports > Device Status"},
                   {"mnuReportDeviceSensitivity", "Reports > Device Sensitivity"}};
    for (const auto &upload : uploads) {
        const QString item = QLatin1String(upload.Item);
        const QString name = QLatin1String(upload.Name);
        FActions.push_back({name,
                            [this, item] { return CurrentName() == QLatin1String("PANEL1") && !TovraBusy() && Offered(item); },
                            [this, item, name] { StartJob(name, false, item); }, 1});
    }
    // An edit of the shown panel's values, as the user makes it between (and during) jobs.
    FActions.push_back({QStringLiteral("edit the panel"),
                        [this] {
                            TPanelBase *panel = View().Panels().CurrentPanel();
                            return ProjectOpen() && panel && !FBroken.contains(CurrentName())
                                   && (dynamic_cast<TConvFamilyPanel *>(panel) || dynamic_cast<TTovraPanel *>(panel));
                        },
                        [this] {
                            TPanelBase *panel = View().Panels().CurrentPanel();
                            // A value the panels take as it is given: a fresh one each time.
                            ++FEditCount;
                            QString value;
                            if (auto *conv = dynamic_cast<TConvFamilyPanel *>(panel)) {
                                value = QStringLiteral("555%1").arg(FEditCount, 4, 10, QLatin1Char('0'));
                                conv->Dialer().SetPropText(QStringLiteral("Phone_Number"), value);
                            } else if (auto *tovra = dynamic_cast<TTovraPanel *>(panel)) {
                                value = QString::number(FEditCount % 24);
                                tovra->Panel().SetPropText(QStringLiteral("DST_Start_Hour"), value);
                            }
                            value = EditedValue();
                            FSteps.last() += QStringLiteral(" [") + value + u']';
                            FEdits.insert(CurrentName(), value);
                            // The document changes when it is saved next; a read's end backs it up
                            // as it stands now.
                            FTaken.insert(CurrentName());
                            NoteDocumentInMemory();
                        },
                        1});
}

QString TProgramWalk::EditedValue()
{
    TPanelBase *panel = View().Panels().CurrentPanel();
    if (auto *conv = dynamic_cast<TConvFamilyPanel *>(panel))
        return conv->Dialer().GetPropText(QStringLiteral("Phone_Number"));
    if (auto *tovra = dynamic_cast<TTovraPanel *>(panel))
        return tovra->Panel().GetPropText(QStringLiteral("DST_Start_Hour"));
    return {};
}

bool TProgramWalk::CheckJobStates()
{
    // While a job of the session runs (it waits for the panel), no job of the session may start.
    const bool sessionJob = Manager().State() != TTovraSessionManager::ssIdle && Manager().HasContinuation()
                            && std::any_of(FJobs.cbegin(), FJobs.cend(), [](const TJob &Job) {
                                   return !Job.Conventional && !Job.Name.endsWith(QLatin1String("Connect"))
                                          && !Job.Name.endsWith(QLatin1String("Disconnect"));
                               });
    if (sessionJob && (!Manager().RunningJobName().isEmpty() || Manager().State() == TTovraSessionManager::ssConnected))
        for (const char *item : {"TovraWriteToPanel", "TovraReadFromPanel", "mnuReportPanelHistory", "mnuReportPanelWalkTest"})
            if (!Manager().RunningJobName().isEmpty() && Offered(QLatin1String(item))) {
                Fail(QStringLiteral("%1 is offered while \"%2\" runs (the state is %3)")
                         .arg(QLatin1String(item), Manager().RunningJobName(), EnumName(Window().ProgramState())));
                return false;
            }
    // Cancel only while there is something to cancel.
    const TCommStatusForm &status = GetCommStatusForm();
    if (status.isVisible() && status.MultiButton()->text() == QLatin1String("Cancel")
        && Manager().State() == TTovraSessionManager::ssIdle && !Manager().HasContinuation()
        && !qobject_cast<TBusyForm *>(QApplication::activeModalWidget())) {
        Fail(QStringLiteral("the Communication Status window offers Cancel with nothing running"));
        return false;
    }
    return true;
}

bool TProgramWalk::CheckEdits()
{
    const QString panel = CurrentName();
    if (panel.isEmpty() || !FEdits.contains(panel) || FBroken.contains(panel))
        return true;
    const QString value = EditedValue();
    if (value != FEdits.value(panel)) {
        Fail(QStringLiteral("the edit of %1 (\"%2\") is lost: it holds \"%3\"").arg(panel, FEdits.value(panel), value));
        return false;
    }
    return true;
}

void TProgramWalk::ReplayKnown(bool TWalkFlags::*Switch, const QStringList &Names)
{
    TWalkFlags flags = TWalkFlags::FromEnvironment();
    flags.*Switch = true;
    Replay(Names, flags);
}

void TProgramWalk::Replay(const QStringList &Names, const TWalkFlags &Flags, const std::function<bool()> &ReadyForLast)
{
    FFlags = Flags;
    FSeed = 0;
    FRandom.seed(1);
    BuildActions();
    for (const QString &name : Names) {
        if (FFailed)
            return;
        if (FClosed)
            return Fail(QStringLiteral("the step \"%1\" comes after the program was closed").arg(name));
        const auto found = std::find_if(FActions.cbegin(), FActions.cend(), [&](const TAction &a) { return a.Name == name; });
        if (found == FActions.cend())
            return Fail(QStringLiteral("no step \"%1\"").arg(name));
        if (ReadyForLast && &name == &Names.last() && !WaitUntil(ReadyForLast, 10000))
            return Fail(QStringLiteral("the program never got ready for the step \"%1\"").arg(name));
        // A wait for a job that a fast machine has seen end already is time that has passed.
        if (!found->Applies() && name.startsWith(QLatin1String("wait for ")))
            continue;
        if (!found->Applies())
            return Fail(QStringLiteral("the step \"%1\" does not apply").arg(name));
        Step(*found);
    }
    if (!FFailed)
        LeaveAtTheEnd();
}

} // namespace qorv::test
