#pragma once
// The main window's messages. Every message is posted, never sent: its handler runs later on the
// GUI thread, after the poster's call chain has returned, one message at a time in posting order.
// A message carries no data; its handler reads what it needs from the objects it knows.
//
// The bus handles the deferred texts (two slots, each holding its latest text: what is told later
// through one of its tellers), the inspector refresh and the addressable link's hang-up and
// call-back messages; the windows that build the other work register their handlers with
// SetHandler. A message without a handler is only logged.
// The link's replies (1040) never pass through here: the session manager that made the link
// dispatches them itself.
#include "foundation/IPrompter.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace qorv {

class TSeamRegistry;
class TTovraBaseCommunication;

enum class MainMsg : int {
#define QORV_MAIN_MSG(name, number) name = number,
#include "ui/MainMsg.def"
#undef QORV_MAIN_MSG
};

// The name of a message, as "TovraReply"; empty for a number that is none.
QString MainMsgName(MainMsg Msg);

// What the bus needs of the addressable session manager.
class IMainSession
{
public:
    virtual ~IMainSession() = default;
    // Null while no link exists.
    virtual TTovraBaseCommunication *CurrentLink() = 0;
};

// The slot a deferred text waits in: the panels', the inspector's and the window's own texts (1050),
// or the texts the session's display asks to show too (1051).
enum class TTextSlot { Stored, Info };

class MainMessageBus : public QObject
{
    Q_OBJECT
public:
    explicit MainMessageBus(QObject *parent = nullptr);
    ~MainMessageBus() override;

    // Queues the message's handler behind everything posted before.
    void Post(MainMsg Msg);
    // Sets (or, with an empty function, removes) the handler of Msg. With a seam registry given,
    // each handler set from outside is published there as "bus.<message name>".
    void SetHandler(MainMsg Msg, std::function<void()> Handler);
    // None: handlers are no longer recorded.
    void RecordSeams(TSeamRegistry *Seams) { FSeams = Seams; }

    // The prompter the window gives those that tell it something: it asks and tells at once through
    // the program's prompter, and what it tells later goes into Slot and is shown by its message.
    IPrompter &Teller(TTextSlot Slot = TTextSlot::Stored) const;
    // 1052.
    void RefreshInspectorLater();

    const QString &FirstSlot() const { return FFirstSlot; }

    // The link's two messages to the main window reach the bus: HangUpRequested as 1041,
    // CallbackWaitRequested as 1034. Every link the program makes is connected where it is made.
    void ConnectLink(TTovraBaseCommunication *Link);

    // Set by the session manager once it exists; until then 1034 and 1041 do nothing.
    IMainSession *Session = nullptr;

signals:
    // 1052 came: the object inspector shows its values again.
    void InspectorRefreshDue();
    // The link was told to hang up (1041): the modem picture's timer starts.
    void LinkHungUp();

private:
    // Runs the handler, unless a question holds the jobs (then it waits, JobHold.h).
    void Dispatch(MainMsg Msg);
    void Deliver(MainMsg Msg);
    void CallbackWait();
    void HangUp();

    class TSlotTeller;
    // Text into Slot, then its message.
    void TellLater(TTextSlot Slot, const QString &Text);

    QHash<int, std::function<void()>> FHandlers;
    TSeamRegistry *FSeams = nullptr;
    QString FFirstSlot;
    QString FSecondSlot;
    std::unique_ptr<TSlotTeller> FStoredTeller;
    std::unique_ptr<TSlotTeller> FInfoTeller;
};

} // namespace qorv
