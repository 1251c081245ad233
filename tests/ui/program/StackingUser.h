#pragma once
// A user who meets the program's real boxes (its questions and messages as the program shows them,
// each a nested modal loop) instead of the harness's scripted answers, and a look at how the
// program's windows stand over each other at each moment.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTest>
#include <QWidget>

#include "ui/Prompter.h"
#include "foundation/controls/MessageBoxPrompter.h"
#include "ui/windows/WindowStacking.h"

namespace qorv::test {

// The program asks and tells through real message boxes while this lives.
class TRealBoxes
{
public:
    TRealBoxes() : FBefore(Prompter()) { SetPrompter(&FReal); }
    ~TRealBoxes() { SetPrompter(FBefore); }
    TRealBoxes(const TRealBoxes &) = delete;
    TRealBoxes &operator=(const TRealBoxes &) = delete;

    // The boxes as a window of the program asks for them.
    IPrompter &Boxes() { return FReal; }

private:
    TMessageBoxPrompter FReal;
    IPrompter *FBefore;
};

// Each shown window of the program stands over the window that asked for it, in a chain that ends
// at the main window; When says at which moment.
inline void ExpectStacked(const QWidget &Main, const QString &When)
{
    const QStringList faults = StackingFaults(Main.windowHandle());
    EXPECT_TRUE(faults.isEmpty()) << When.toStdString() << ": " << faults.join(u'\n').toStdString();
}

// The button of Box for Button, clicked with the mouse.
inline void ClickBoxButton(QMessageBox &Box, QMessageBox::StandardButton Button)
{
    QAbstractButton *button = Box.button(Button);
    ASSERT_TRUE(button) << Box.text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace qorv::test
