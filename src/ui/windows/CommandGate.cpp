/*
 * Lays a mask of the program's state and of read-only projects over the actions found under a root
 * object. Construction sorts the actions into groups by a bit key, remembers their own tips and
 * applies the first state. From then on Refresh compares the present state and read-only reason
 * with the stored ones, and Apply switches whole groups when either differs. The event filter
 * covers the case of a disabled menu item under the pointer.
 */
#include "ui/windows/CommandGate.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusTipEvent>

#include "foundation/BuiltinFiles.h"
#include "foundation/Common.h"
#include "ui/Prompter.h"
#include "ui/windows/MenuStateApply.h"

namespace qorv {

QString WithheldReason(TProgramState State)
{
    static const std::map<QString, QString> reasons = [] {
        std::map<QString, QString> read;
        // The first row of the file is a heading and is skipped, as are rows without exactly two
        // fields. The texts are kept untranslated and translated at each call.
        for (const QStringList &row : BuiltinTableRows(QStringLiteral("ui/WithheldReasons.txt")).mid(1))
            if (row.size() == 2)
                read.emplace(row.first(), row.last());
        return read;
    }();
    const auto found = reasons.find(EnumName(State));
    return TranslateText(found != reasons.end() ? found->second : QStringLiteral("Not available in the program's present state"));
}

const QStringList &TCommandGate::WithheldWhenReadOnly()
{
    static const QStringList names = [] {
        QStringList read;
        for (const QStringList &row : BuiltinTableRows(QStringLiteral("ui/ReadOnlyCommands.txt")).mid(1))
            read << row.first();
        return read;
    }();
    return names;
}

TCommandGate::TCommandGate(QObject &Root, const TCommandStateTable &Table, std::function<TProgramState()> State,
                           QObject *Parent, std::function<QString()> ReadOnlyReason)
    : QObject(Parent), FTable(Table), FStateOf(std::move(State)), FReadOnlyOf(std::move(ReadOnlyReason)), FRoot(Root)
{
    QStringList names = FTable.Commands();
    // Commands named only in the read-only list need a group as well, and a name in both lists
    // must be handled once.
    if (FReadOnlyOf)
        for (const QString &name : WithheldWhenReadOnly())
            if (!names.contains(name))
                names << name;
    for (const QString &name : names) {
        QAction *action = FindMenuItem(Root, name);
        if (!action) {
            FMissing << name;
            continue;
        }
        // The key has one bit for each allowed state and bit 31 for the read-only rule. States 1
        // and 2 give 6, or 0x80000006 if a read-only project withholds the command too, and that
        // makes a separate group.
        const unsigned key =
            FTable.AllowedStates(name) | (FReadOnlyOf && WithheldWhenReadOnly().contains(name) ? ReadOnlyBit : 0u);
        QActionGroup *&group = FGroups[key];
        if (!group) {
            group = new QActionGroup(this);
            // The groups serve to enable and disable together; an exclusive group would let
            // checkable commands uncheck one another.
            group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
        }
        group->addAction(action);
        // A tool tip never set reads as the command's text: it is given back unset.
        const QString toolTip = action->toolTip();
        // With the tip cleared, toolTip() gives the default made from the text. If that equals the
        // earlier reading, the tip is stored as empty, so it goes on following the text.
        action->setToolTip(QString());
        FTips[action] = {action->toolTip() == toolTip ? QString() : toolTip, action->statusTip()};
        action->setToolTip(FTips[action].ToolTip);
    }
    // The menus show the tool tips, and a disabled item's reason on the status bar.
    for (QMenu *menu : Root.findChildren<QMenu *>()) {
        menu->setToolTipsVisible(true);
        menu->installEventFilter(this);
    }
    FState = FStateOf();
    FReadOnly = FReadOnlyOf ? FReadOnlyOf() : QString();
    Apply();
    // What changes on its own (the session's replies and time-outs) is seen before the program waits
    // for input and as it wakes.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(thread())) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TCommandGate::Refresh);
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, &TCommandGate::Refresh);
    }
}

void TCommandGate::Apply()
{
    const QString stateReason = WithheldReason(FState);
    for (const auto &[key, group] : FGroups) {
        // For the state with ordinal 2 the test bit is 4, which a key of 6 contains. Ordinals must
        // stay below 31, the read-only bit.
        const bool stateAllows = key & (1u << Ord(FState));
        const bool readOnlyWithholds = (key & ReadOnlyBit) && !FReadOnly.isEmpty();
        const bool offered = stateAllows && !readOnlyWithholds;
        // When the state and the read-only project both withhold a command, the state's reason is
        // shown.
        const QString &reason = stateAllows ? FReadOnly : stateReason;
        group->setEnabled(offered);
        for (QAction *action : group->actions()) {
            const TTips &own = FTips[action];
            action->setToolTip(offered ? own.ToolTip : reason);
            action->setStatusTip(offered ? own.StatusTip : reason);
        }
    }
}

bool TCommandGate::eventFilter(QObject *Watched, QEvent *Event)
{
    // A menu shows the status tip of the item under the pointer only while that item is enabled.
    if (Event->type() == QEvent::MouseMove) {
        // The cast holds because the filter is installed on menus only.
        auto *menu = static_cast<QMenu *>(Watched);
        const QAction *action = menu->actionAt(static_cast<QMouseEvent *>(Event)->position().toPoint());
        if (action && !action->isEnabled() && FTips.count(action)) {
            QStatusTipEvent tip(action->statusTip());
            QCoreApplication::sendEvent(&FRoot, &tip);
        }
    }
    // The move is not swallowed, so the menu still handles it.
    return QObject::eventFilter(Watched, Event);
}

void TCommandGate::Refresh()
{
    const TProgramState state = FStateOf();
    QString readOnly = FReadOnlyOf ? FReadOnlyOf() : QString();
    // This runs at each turn of the event loop, so an unchanged state must cost little and emit
    // nothing.
    if (state == FState && readOnly == FReadOnly)
        return;
    // Both values are stored before the signal, so a listener that calls Allows finds nothing new
    // and does not start a second round. A changed read-only reason alone also emits StateChanged.
    FState = state;
    FReadOnly = std::move(readOnly);
    Apply();
    emit StateChanged();
}

void TCommandGate::WithoutMask(const std::function<void()> &Look)
{
    // Only the enabling is lifted: while Look runs, withheld commands keep the reason as their
    // tips. Apply then masks again from the stored state without asking for a new one.
    for (const auto &[allowed, group] : FGroups)
        group->setEnabled(true);
    Look();
    Apply();
}

} // namespace qorv

#include "moc_CommandGate.cpp"
