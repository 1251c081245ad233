#pragma once
// A question about a running job holds the job. While the user is asked (and until the answer has
// been acted on), what a panel sends waits unread, the job's timers do not run out and the ends of
// jobs posted to the main window wait: nothing the job does can end it, open a report or ask over
// the question. Once the last hold is let go, what waited goes on in the order it came, from the
// event loop, after the answer's own work (a job ended on Yes has ended before it sees any of it).
// The ends of jobs also wait while a window shows a panel's objects (PanelWindowHold.h); the job
// itself goes on meanwhile.
#include <QtGlobal>

#include <functional>
#include <utility>
#include <vector>

namespace qorv {

class TJobHold
{
public:
    TJobHold();
    ~TJobHold();
    TJobHold(const TJobHold &) = delete;
    TJobHold &operator=(const TJobHold &) = delete;

    // Holds while it lives; holds nest.
    class TScope
    {
    public:
        TScope();
        ~TScope();
        TScope(const TScope &) = delete;
        TScope &operator=(const TScope &) = delete;
    };

    bool Held() const { return FDepth > 0; }
    // Whether anything waits for the hold to end (what a panel sent, a timer, a message).
    bool HasWaiting() const { return !FWaiting.empty(); }
    // Step runs now, or, while a hold is on or steps of Owner still wait, once nothing holds and in
    // its turn.
    void RunOrDefer(const void *Owner, std::function<void()> Step);
    // As RunOrDefer, for the end of a job (what saves, frees or reloads the open panels, or shows
    // over them): it waits too while a window shows a panel's objects.
    void RunEndOrDefer(const void *Owner, std::function<void()> Step);
    // Step runs once nothing holds, after what waited before it. Owner: what the step works on;
    // Forget(Owner) drops its steps (an owner that goes calls it).
    void Defer(const void *Owner, std::function<void()> Step, bool End = false);
    // Whether steps of Owner are still waiting (what comes next for it waits behind them).
    bool Waiting(const void *Owner) const;
    void Forget(const void *Owner);

private:
    void Begin();
    void End();
    void PostFlush();
    // Runs what waited, unless a hold began again meanwhile.
    void Flush();
    struct TStep
    {
        const void *Owner;
        std::function<void()> Run;
        bool End;
    };
    // The first step that may run now: no end while a window holds, nothing of an owner behind
    // one of its steps that waits.
    std::vector<TStep>::iterator NextStep();

    int FDepth = 0;
    bool FFlushPosted = false;
    std::vector<TStep> FWaiting;
};

// The program's one hold: questions take it, links, timers and the main window's messages obey it.
TJobHold &JobHold();

// Lets the windows paint (a waiting notice just shown) in the middle of work on the project or a
// panel. The jobs are held meanwhile: the end of a job, which saves, frees and reloads the open
// panels and rebuilds the tree, never runs under work that holds them. WithInput: the user's input
// is taken too (a modal notice's Cancel; the windows it blocks refuse theirs), not left for after.
void PaintHoldingJobs(bool WithInput = false);

} // namespace qorv
