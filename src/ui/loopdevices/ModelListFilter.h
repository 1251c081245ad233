#pragma once
// The model lists of the loop device window's tabs, from the device database: detector models
// and module models, each sorted by caption, shared out between a loop's tabs by panel line.
#include <QList>
#include <QString>

namespace qorv {

class TDefaultDevices;

struct TModelListItem
{
    enum TPicture { Detector = 0, Module = 1 };
    QString Caption;
    int Model = 0; // the TDeviceModel ordinal
    TPicture Picture = Detector;
    bool operator==(const TModelListItem &) const = default;
};

struct TModelLists
{
    QList<TModelListItem> FirstTab; // the list of each loop's first tab
    QList<TModelListItem> ModulesTab; // the Modules tabs' list; empty with one tab per loop
};

// AllModels: the Tarn and Gavy lines (every model on the first tab, no edition rule). SingleTab:
// one tab per loop. In edition 5 the other lines leave out the M80, M82 and M84 detectors and show
// M08 with the module picture.
TModelLists ModelListFilter(const TDefaultDevices &Database, bool AllModels, bool SingleTab, int Edition);

} // namespace qorv
