#include "ui/windows/CommandGate.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QActionGroup>

#include "ui/Prompter.h"
#include "ui/windows/MenuStateApply.h"

namespace qorv {

TCommandGate::TCommandGate(QObject &Root, const TCommandStateTable &Table, std::function<TProgramState()> State,
                           QObject *Parent)
    : QObject(Parent), FTable(Table), FStateOf(std::move(State))
{
    for (const QString &name : FTable.Commands()) {
        QAction *action = FindMenuItem(Root, name);
        if (!action) {
            FMissing << name;
            continue;
        }
        QActionGroup *&group = FGroups[FTable.AllowedStates(name)];
        if (!group) {
            group = new QActionGroup(this);
            group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
        }
        group->addAction(action);
    }
    FState = FStateOf();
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
    for (const auto &[allowed, group] : FGroups)
        group->setEnabled(allowed & (1u << Ord(FState)));
}

void TCommandGate::Refresh()
{
    const TProgramState state = FStateOf();
    if (state == FState)
        return;
    FState = state;
    Apply();
    if (OnStateChanged)
        guarded(QString(), OnStateChanged);
}

void TCommandGate::WithoutMask(const std::function<void()> &Look)
{
    for (const auto &[allowed, group] : FGroups)
        group->setEnabled(true);
    Look();
    Apply();
}

} // namespace qorv
