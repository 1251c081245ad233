#include "ui/MainMessageBus.h"

#include "comm/JobHold.h"
#include "comm/TovraBaseCommunication.h"
#include "ui/Prompter.h"
#include "ui/SeamRegistry.h"

#include <QDebug>
#include <QLoggingCategory>

namespace qorv {

namespace {

Q_LOGGING_CATEGORY(LogMainMsg, "qorv.mainmsg")

} // namespace

QString MainMsgName(MainMsg Msg)
{
    switch (Msg) {
#define QORV_MAIN_MSG(name, number) \
    case MainMsg::name: return QStringLiteral(#name);
#include "ui/MainMsg.def"
#undef QORV_MAIN_MSG
    }
    return {};
}

// Asks and tells as the program's prompter does; what it tells later waits in its slot.
class MainMessageBus::TSlotTeller : public TProgramPrompter
{
public:
    TSlotTeller(MainMessageBus &Bus, TTextSlot Slot) : FBus(Bus), FSlot(Slot) {}
    void TellLater(const QString &Text) override { FBus.TellLater(FSlot, Text); }

private:
    MainMessageBus &FBus;
    const TTextSlot FSlot;
};

MainMessageBus::MainMessageBus(QObject *parent)
    : QObject(parent), FStoredTeller(std::make_unique<TSlotTeller>(*this, TTextSlot::Stored)),
      FInfoTeller(std::make_unique<TSlotTeller>(*this, TTextSlot::Info))
{
    SetHandler(MainMsg::TovraCallbackWait, [this] { CallbackWait(); });
    SetHandler(MainMsg::TovraHangUp, [this] { HangUp(); });
    SetHandler(MainMsg::ShowStoredMessage, [this] {
        if (IPrompter *p = Prompter())
            p->Information(MessageCaption(), FFirstSlot);
    });
    SetHandler(MainMsg::ShowInfoMessage, [this] {
        if (IPrompter *p = Prompter())
            p->Information(MessageCaption(), FSecondSlot);
    });
    SetHandler(MainMsg::RefreshInspector, [this] {
        emit InspectorRefreshDue();
    });
}

MainMessageBus::~MainMessageBus() { JobHold().Forget(this); }

void MainMessageBus::Post(MainMsg Msg)
{
    QMetaObject::invokeMethod(this, [this, Msg] { Dispatch(Msg); }, Qt::QueuedConnection);
}

void MainMessageBus::SetHandler(MainMsg Msg, std::function<void()> Handler)
{
    const QString seam = QStringLiteral("bus.") + MainMsgName(Msg);
    if (Handler) {
        FHandlers.insert(int(Msg), std::move(Handler));
        if (FSeams)
            FSeams->Record(seam, true);
    } else {
        FHandlers.remove(int(Msg));
        if (FSeams)
            FSeams->Withdraw(seam);
    }
}

namespace {

// The link's own steps of a call (a hang-up, the wait for a call back): the job needs them to go
// on, so they do not wait for a window that shows a panel.
bool IsLinkStep(MainMsg Msg)
{
    switch (Msg) {
    case MainMsg::ConvAutoAnswer:
    case MainMsg::ConvHangUp:
    case MainMsg::TovraCallbackWait:
    case MainMsg::TovraHangUp:
    case MainMsg::TovraReply: return true;
    default: return false;
    }
}

} // namespace

void MainMessageBus::Dispatch(MainMsg Msg)
{
    // The ends of jobs, their reports and questions wait while a question holds the job, and
    // while a window shows a panel's objects that they would free or reload; they come in the
    // order they were posted.
    auto deliver = [this, Msg] { Deliver(Msg); };
    if (IsLinkStep(Msg))
        JobHold().RunOrDefer(this, std::move(deliver));
    else
        JobHold().RunEndOrDefer(this, std::move(deliver));
}

void MainMessageBus::Deliver(MainMsg Msg)
{
    const auto it = FHandlers.constFind(int(Msg));
    if (it == FHandlers.constEnd()) {
        qCDebug(LogMainMsg).noquote() << "not handled:" << int(Msg) << MainMsgName(Msg);
        return;
    }
    // A copy: the handler may replace itself.
    const std::function<void()> handler = it.value();
    guarded(QString(), handler);
}

IPrompter &MainMessageBus::Teller(TTextSlot Slot) const
{
    return Slot == TTextSlot::Stored ? *FStoredTeller : *FInfoTeller;
}

void MainMessageBus::TellLater(TTextSlot Slot, const QString &Text)
{
    if (Slot == TTextSlot::Stored) {
        FFirstSlot = Text;
        Post(MainMsg::ShowStoredMessage);
    } else {
        FSecondSlot = Text;
        Post(MainMsg::ShowInfoMessage);
    }
}

void MainMessageBus::RefreshInspectorLater()
{
    Post(MainMsg::RefreshInspector);
}

void MainMessageBus::ConnectLink(TTovraBaseCommunication *Link)
{
    connect(Link, &TTovraBaseCommunication::HangUpRequested, this,
            [this] { Post(MainMsg::TovraHangUp); });
    connect(Link, &TTovraBaseCommunication::CallbackWaitRequested, this,
            [this] { Post(MainMsg::TovraCallbackWait); });
}

void MainMessageBus::CallbackWait()
{
    if (!Session)
        return;
    if (TTovraBaseCommunication *link = Session->CurrentLink())
        link->EnterCallbackWait();
}

void MainMessageBus::HangUp()
{
    if (!Session)
        return;
    if (TTovraBaseCommunication *link = Session->CurrentLink())
        link->HangUp();
    emit LinkHungUp();
}

} // namespace qorv

#include "moc_MainMessageBus.cpp"
