#pragma once
// Faults the simulator injects into its replies, each for the next n replies, for ever, or only
// for replies to one command. Control line:
//   fault <kind> [<argument>] [next <n> | always] [cmd <code>] [after <k>]
// kinds: drop (the request is ignored unseen), silence (seen and logged, no reply), badcrc,
// badlength, disconnect, nack <code>, stale (an old sequence byte), split (three pieces),
// coalesce (the previous reply and this one in one write); conventional family only: retransmit (the
// panel's request 05 FF 01), wrongecho (the echo of a panel-block write differs in one byte).
// With after, the first k replies it would meet go out whole: a job is cut part-way.
#include <QList>
#include <QString>
#include <QStringList>

enum class FaultKind { None, Drop, Silence, BadCrc, BadLength, Disconnect, Nack, Stale, Split, Coalesce, Retransmit, WrongEcho };

struct Fault
{
    FaultKind Kind = FaultKind::None;
    int Argument = 0;   // the refusal code of nack
    int Remaining = 1;  // -1: always
    int Command = -1;   // -1: any command
    int After = 0;      // replies let through before it applies
};

class FaultTable
{
public:
    // Parses the words after "fault"; false with a reason when they make no fault.
    bool Add(const QStringList &words, QString &error);
    void Clear() { FFaults.clear(); }
    // The fault for a reply to this command, used up by one; Kind None when there is none.
    Fault Take(int command);

private:
    QList<Fault> FFaults;
};
