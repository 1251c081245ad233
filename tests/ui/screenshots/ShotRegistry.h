#pragma once
// The pictures the screenshot program takes. Each file of this folder may add its own rows through
// a static TShotRegistration named after the file, so that windows of different subsystems never
// share one table.
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace qorv {

struct TShot
{
    const char *Name;
    std::function<std::unique_ptr<QWidget>()> Build;
};

std::vector<TShot> &RegisteredShots();

struct TShotRegistration
{
    explicit TShotRegistration(std::vector<TShot> Shots)
    {
        for (TShot &shot : Shots)
            RegisteredShots().push_back(std::move(shot));
    }
};

} // namespace qorv
