#pragma once
// The loop device window as a user opens it from a panel's Devices page and clicks its rows.
#include <QAbstractButton>
#include <QTableView>
#include <QTest>

#include <functional>

#include "ModalDriver.h"
#include "ui/loopdevices/windows/FormConfig.h"

namespace qorv::test {

// Opens the window with Button (the Devices page's "Device Configuration"), runs Work in it and
// accepts it; false when the window did not open.
inline bool InLoopDeviceWindow(QAbstractButton &Button, const std::function<void(TFormConfig &Window)> &Work)
{
    bool opened = false;
    OnModalOf<TFormConfig>([&](TFormConfig *Window) {
        opened = true;
        Work(*Window);
        Window->accept();
    });
    Button.click();
    return opened;
}

// Clicks the row Row of the window's current grid, Modifiers held.
inline void ClickDeviceRow(TFormConfig &Window, int Row, Qt::KeyboardModifiers Modifiers = {})
{
    QTableView *grid = Window.Grid(Window.CurrentTab());
    const QModelIndex cell = grid->model()->index(Row, 1);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Modifiers, grid->visualRect(cell).center());
}

} // namespace qorv::test
