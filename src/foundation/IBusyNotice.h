#pragma once
// What the user sees while the program works and cannot answer: the hourglass and the waiting
// notice ("Preparing Report . . ."). Where no one watches (the command line, a test) nothing is
// shown.
#include <QString>

namespace qorv {

class IBusyNotice
{
public:
    virtual ~IBusyNotice() = default;
    // The hourglass; RestoreCursor puts back the cursor that was shown before.
    virtual void SetBusyCursor() = 0;
    virtual void RestoreCursor() = 0;
    virtual void ShowWaitingNotice() = 0;
    // The waiting notice saying Title ("Loading panel data. . .") in place of its own words; where
    // nothing is shown, as ShowWaitingNotice.
    virtual void ShowTitledNotice(const QString & /*Title*/) { ShowWaitingNotice(); }
    virtual void CloseWaitingNotice() = 0;
};

// Shows nothing.
class TNoBusyNotice : public IBusyNotice
{
public:
    void SetBusyCursor() override {}
    void RestoreCursor() override {}
    void ShowWaitingNotice() override {}
    void CloseWaitingNotice() override {}
};

// The one notice that shows nothing, for those that take a notice and have no one watching.
inline IBusyNotice &QuietBusyNotice()
{
    static TNoBusyNotice quiet;
    return quiet;
}

} // namespace qorv
