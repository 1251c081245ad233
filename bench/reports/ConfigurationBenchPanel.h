#pragma once
// A two-loop addressable panel of 500 devices with correlations, zones and user keys, in a project
// folder of its own; kept apart from the report headers (the panel headers name their own report
// request).
#include <QString>

#include <memory>

namespace qorv {

class TPanelBase;

struct TBenchPanel
{
    std::shared_ptr<void> Environment; // the project folder, the catalogue and the device database
    std::shared_ptr<TPanelBase> Panel;
    QString DocumentFile;
    int Devices = 0;
};

TBenchPanel MakeBenchPanel();

} // namespace qorv
