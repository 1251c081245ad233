#pragma once
// The names of every start-up step, in the order the start-up runs them.
#include <QStringList>

#include "ui/startup/StartupSequence.h"

namespace qorv::test {

inline QStringList AllStartupStepNames()
{
    QStringList names;
    for (int step = 1; step <= StartupStepCount; ++step)
        names << StartupStepName(TStartupStep(step));
    return names;
}

} // namespace qorv::test
