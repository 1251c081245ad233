#pragma once
// A walk through the assembled program: a seeded random sequence of what a user does (menu
// commands, tree clicks, window closes, jobs of both families against both simulators, the first
// conventional family over the simulator's modem, faults on the simulators' side, saves made to
// fail), with what must always hold checked after every step:
//   - no memory error (the sanitizer build watches; on its report the seed and the steps are printed);
//   - a panel's document on disk is the user's as last saved, unless the user took a completed read
//     (never a mix: a read that ends early leaves it), and its backup is always a whole document;
//   - every job that ended has shown the user how it ended, on screen: a message, or its log in a
//     window on show with a line of the job's end (a bare "Disconnected..." ends no job but a
//     connection); a connection made or ended is also told by what the Communication commands
//     then offer (Disconnect, Connect);
//   - a job that runs is a state: while one of the session's jobs runs, no other job of the
//     session is offered; the Communication Status window says Cancel only while something runs;
//   - an edit the user made stays (in the panel while it is shown, in its document once saved),
//     unless the user took a completed read over it;
//   - a click on a node of a running job's own panel asks nothing and keeps the panel shown;
//   - a conventional job ended by leaving its panel (Yes to the question) while its link was up has
//     told the panel that the session ends (Terminate Communication), as Hang Up does;
//   - the program can be left: Close and Exit are offered, no window is left waiting, and leaving at
//     the end succeeds after at most a question; the main window closed during a job leaves no job
//     running and no window on show;
//   - the windows stand over each other as they must: each shown window's chain of transient
//     parents ends at the main window without a loop or a hidden window in it, none stays on top
//     (checked also as each modal window comes);
//   - no step hangs: a step (and the leave at the end) that has not ended within its time ends the
//     test program with the replay line, whatever loop it hangs in.
// A failure names the seed and the steps that led to it; QORV_WALK_SEED replays one seed and
// QORV_WALK_STEPS sets the length of a walk (scripts/walk.sh runs long ones).
//
// Some actions are grouped by the faults they met (the names below); QORV_WALK_KNOWN, a comma-separated
// list of those names, "all" or "none", says which groups a walk takes.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "PanelSimProgram.h"
#include "Watchdog.h"

namespace qorv::test {

// Groups of actions that meet faults (QORV_WALK_KNOWN, comma-separated, "all" or "none"); the suite's
// walks take every group unless QORV_WALK_KNOWN names others. Each says what went wrong; the walks
// that found a fault since mended replay as fixed cases.
struct TWalkFlags
{
    // "conv-holders": tree clicks, Close, Open and the project manager while a conventional job runs
    // (the job keeps bare pointers into the panel that goes).
    bool ConvHolders = false;
    // "conv-early-end": a conventional read ended early (Hang Up, silence, a refused block, the line
    // cut) leaves the blocks read so far in the document; and Hang Up during any conventional job,
    // after which the next job may meet the replies meant for the one hung up and stop without a word;
    // and a silent conventional panel (a history upload that met one silent reply waited on for good).
    bool ConvEarlyEnd = false;
    // "failed-saves": a panel's document replaced by a folder, so that its saves fail (an edit lost on
    // a tree click, the user kept from leaving).
    bool FailedSaves = false;
    // "tovra-during-job": tree clicks (its own panel's nodes too), Open and the project manager while
    // the addressable session connects, reads or writes, and Cancel on its status window while
    // connecting.
    bool TovraDuringJob = false;
    // "tovra-faults": the addressable panel silent, refusing, or its line cut (a connection that meets
    // one may end without a word).
    bool TovraFaults = false;
    // "conv-line-cut": the conventional line cut (the simulator and its pseudo-terminal gone): after
    // a first job that says the port cannot be opened, the next job on that port says nothing.
    bool ConvLineCut = false;

    static TWalkFlags All();
    // As QORV_WALK_KNOWN says; every group where it is not set.
    static TWalkFlags FromEnvironment();
    QString Names() const;
};

// The seed and length of a walk: the given ones unless QORV_WALK_SEED / QORV_WALK_STEPS say.
struct TWalkPlan
{
    quint32 Seed = 1;
    int Steps = 20;
    static TWalkPlan FromEnvironment(quint32 Seed, int Steps);
};

class TProgramWalk : public TPanelSimProgram
{
protected:
    TProgramWalk();
    void SetUp() override;
    void TearDown() override;

    // Walks Plan.Steps steps from Plan.Seed, then leaves the program; a failure names seed and steps.
    void Walk(const TWalkPlan &Plan, const TWalkFlags &Flags);

    // ---- Steps a fixed case replays ----
    struct TAction
    {
        QString Name;
        std::function<bool()> Applies;
        std::function<void()> Do;
        int Weight = 1;
    };
    // Runs the named actions in order, checking after every one, then leaves the program. Each must
    // apply, but for a wait whose job has ended already: time passing is then no step. A step that
    // needs a job to have reached a point (a request in flight) waits for ReadyForLast first, so that
    // how fast the build runs does not matter.
    void Replay(const QStringList &Names, const TWalkFlags &Flags, const std::function<bool()> &ReadyForLast = {});
    // Replays a walk that met a fault since mended, with that fault's group of actions (Switch) on.
    void ReplayKnown(bool TWalkFlags::*Switch, const QStringList &Names);

    // ---- The walk's checks, for a test of the checks themselves ----
    // Every invariant, as after a step; false when one fails, with what failed in LastFailure().
    bool CheckInvariants();
    // A deliberate break of the program, run before each step's checks: shows that an invariant can
    // fail. While RecordFailures is set, what the walk finds goes to Reported instead of failing.
    std::function<void()> BreakBeforeChecks;
    bool RecordFailures = false;
    QStringList Reported;
    // Every question answered Yes (else at random).
    bool AnswerYes = false;
    // The answers a replay gives, in turn, before AnswerYes or chance decides.
    QList<bool> Answers;
    // From now, failures are recorded without failing the test (an invariant broken on purpose);
    // each call starts afresh.
    void KeepFailuresQuiet()
    {
        RecordFailures = true;
        FFailed = false;
        Reported.clear();
    }
    QString LastFailure() const { return Reported.isEmpty() ? QString() : Reported.last(); }

    QString ConvPort() const { return Harness.AppFolder() + QStringLiteral("ttyWalk"); }
    // The conventional simulator behind the program's port.
    TPanelSim &ConvSim() { return *FConvSim; }
    QStringList ConvLog();
    // A conventional job runs: its request awaits an answer, or its connection is being made.
    bool ConvJobRunning();
    // The modem the first-family panel PANEL3 is called on.
    TPanelSim &ModemSim() { return *FModemSim; }
    QString CurrentName();
    void ClickNode(const QModelIndex &Node);
    // Why the tree's highlighted node is not the one whose page is shown; empty while it is.
    QString TreeMismatch();

private:
    struct TJob
    {
        QString Name;
        bool Conventional = false;
        int Step = 0;
        QStringList LogStart;
        // How often the addressable log had been written when the job started.
        int LogWrites = 0;
        int TextStart = 0;
    };

    void BuildActions();
    // The addressable report uploads as jobs, and edits of the panels' values.
    void BuildUploadAndEditActions();
    // A job that runs is a state of the program; Cancel is said only while something runs.
    bool CheckJobStates();
    // What the user edited is still there.
    bool CheckEdits();
    // The value the walk edits, of the panel shown now; empty without one.
    QString EditedValue();
    void Step(const TAction &Action);
    bool CheckDocuments();
    // Adds the shown panel's document as it stands in memory (after the user's edit) to the
    // documents it ever was.
    void NoteDocumentInMemory();
    bool CheckJobs();
    bool CheckLeavable();
    bool CheckStacking();
    // The watchdog's time for the step (or the leave) that starts now.
    void WatchStep(int LimitS);
    bool CheckTreeShowsPage();
    // After a click on a node of a running job's own panel: nothing asked, the panel still shown.
    bool CheckOwnNodeClick();
    // After a conventional job was ended by leaving its panel: the panel heard Terminate.
    bool CheckTerminateSent();
    // After the main window was closed: no job runs, no window is on show.
    bool CheckClosedProgram();
    // A conventional job of PANEL2 or PANEL3, on the port of its line (the cable or the modem).
    void StartConvJob(const QString &Name, const QString &Item);
    // The region, the site, and a node of the shown panel; invalid when there is none.
    QModelIndex ContainerNode(int Kind);
    // A question asked during a job, left open while the panel answers: the job must wait for it.
    void KeepQuestionOpen();
    void LeaveAtTheEnd();
    void Fail(const QString &What);
    QString Trace() const;
    void WatchModals();

    // The conventional simulator and the pseudo-terminal the program's port names.
    void PlugConventional();
    void CutConventional();

    bool ProjectOpen();
    bool ConvRunning();
    bool TovraBusy();
    QString JobState();
    bool SavesIntact() const { return FBroken.isEmpty(); }
    QString Document(const QString &Panel, const char *Extension) const;
    QStringList TovraLog();
    void StartJob(const QString &Name, bool Conventional, const QString &Item);
    bool JobTold(const TJob &Job);
    QStringList JobLog(const TJob &Job);
    void TakeSnapshot();
    int SimRequests();

    std::vector<TAction> FActions;
    TWalkFlags FFlags;
    quint32 FSeed = 0;
    std::mt19937 FRandom;
    QStringList FSteps;
    bool FFailed = false;
    TWatchdog FWatchdog;
    // Per panel: the document as the user has it saved, and every whole document it ever was, saved
    // or as the user's edit left it in memory (a read's end backs up the document as it stands).
    QMap<QString, QByteArray> FAccepted;
    QMap<QString, QSet<QByteArray>> FWhole;
    // Panels whose completed read the user took: their document changes until the next save.
    QSet<QString> FTaken;
    // Panels whose document is a folder now.
    QSet<QString> FBroken;
    std::vector<TJob> FJobs;
    QStringList FBoxes;
    std::shared_ptr<bool> FWatching;
    std::unique_ptr<TPanelSim> FConvSim;
    // The first-family panel's modem; PANEL3's jobs use its port.
    std::unique_ptr<TPanelSim> FModemSim;
    std::unique_ptr<TSocatPty> FSocat;
    int FConvRequests = 0;
    // Each change of the Communication Status log counts: a job's log may be written afresh with the
    // very lines of the one before. Counted while FLogWatch lives.
    int FTovraLogWrites = 0;
    QObject FLogWatch;
    QString FConvPasscode;
    // Each panel's document, where the project was opened at the start.
    QMap<QString, QString> FPaths;
    bool FSavedByUser = false;
    // Per panel: the value the user last set in it (the walk's edit), until a read taken replaces it.
    QMap<QString, QString> FEdits;
    // Panels a job ran on that may keep what the panel said of itself (its versions, its modules).
    QSet<QString> FLearnt;
    int FEditCount = 0;
    bool FLeaving = false;
    // The next question about a running job is left open over what the job would do meanwhile.
    bool FKeepQuestionOpen = false;
    // A click on a node of the running job's panel: the panel, and the questions asked before it.
    struct TOwnNodeClick
    {
        QString Panel;
        qsizetype Prompts = 0;
    };
    std::optional<TOwnNodeClick> FOwnNodeClick;
    // A Close the user confirmed waits for the session's disconnection: the project goes once the
    // link is down, at whatever step that comes.
    bool FCloseDue = false;
    // Editors a tree click opens are closed as the user closes them.
    bool FCloseDialogs = false;
    // A conventional job ended on Yes while its link was up: its simulator, and the terminate
    // requests it had seen then.
    struct TTerminateDue
    {
        TPanelSim *Sim = nullptr;
        qsizetype Terminates = 0;
    };
    std::optional<TTerminateDue> FTerminateDue;
    // The main window was closed: the walk is over.
    bool FClosed = false;
};

} // namespace qorv::test
