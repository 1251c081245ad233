#pragma once
// A training macro's stage that writes down each command it is handed, one line each ("Delay 5",
// "Press fcBtnReset"), then runs Then: a test's own reaction to the command.
#include "ui/training/Training.h"

#include <QStringList>

#include <functional>

namespace qorv::test {

class TRecordingStage : public ITrainingStage
{
public:
    void Blink(const QString &c, bool on) override { Take(QString("Blink %1 %2").arg(c).arg(on)); }
    void Delay(int ms) override { Take(QString("Delay %1").arg(ms)); }
    void DisplayLine(int n, const QString &t) override { Take(QString("Line%1 %2").arg(n).arg(t)); }
    void PressButton(const QString &c) override { Take("Press " + c); }
    void PlaySound(const QString &f, bool w) override { Take(QString("Sound %1 %2").arg(f).arg(w)); }
    void Narrate(const QString &t, bool s) override { Take(QString("Narrate %1 %2").arg(t).arg(s)); }

    QStringList Events;
    std::function<void()> Then;

private:
    void Take(const QString &Event)
    {
        Events << Event;
        if (Then)
            Then();
    }
};

} // namespace qorv::test
