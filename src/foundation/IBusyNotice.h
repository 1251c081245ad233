#pragma once
// What the user sees while the program works and cannot answer: the hourglass and the waiting
// notice ("Preparing Report . . ."). Where no one watches (the command line, a test) nothing is
// shown.
namespace qorv {

class IBusyNotice
{
public:
    virtual ~IBusyNotice() = default;
    // The hourglass; RestoreCursor puts back the cursor that was shown before.
    virtual void SetBusyCursor() = 0;
    virtual void RestoreCursor() = 0;
    virtual void ShowWaitingNotice() = 0;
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

} // namespace qorv
