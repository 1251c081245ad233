/*
 * Takes the detector and module models from the database, sorts each list, applies the edition
 * rule to the detectors and shares the lists out between the tabs. Each list is sorted by itself,
 * so on a shared tab the detectors come first and the modules after them.
 */
#include "ui/loopdevices/ModelListFilter.h"

#include "panels/DefaultDevices.h"
#include "panels/PropDevice.h"

#include <algorithm>

namespace qorv {

namespace {

QList<TModelListItem> Items(const TDefaultDevices::TModelList &Models, TModelListItem::TPicture Picture)
{
    QList<TModelListItem> items;
    for (const auto &[caption, prototype] : Models)
        items.append({caption, Ord(prototype->Model()), Picture});
    // Captions compare character by character, so M100 would come before M20; equal captions keep
    // the database's order.
    std::stable_sort(items.begin(), items.end(),
                     [](const TModelListItem &a, const TModelListItem &b) { return a.Caption < b.Caption; });
    return items;
}

} // namespace

TModelLists ModelListFilter(const TDefaultDevices &Database, bool AllModels, bool SingleTab, int Edition)
{
    TDefaultDevices::TModelList detectors, modules;
    Database.ListDetectorModels(detectors);
    Database.ListModuleModels(modules);
    QList<TModelListItem> detectorItems = Items(detectors, TModelListItem::Detector);
    const QList<TModelListItem> moduleItems = Items(modules, TModelListItem::Module);
    if (!AllModels && Edition == 5) {
        detectorItems.removeIf([](const TModelListItem &item) {
            return item.Caption == QLatin1String("M80") || item.Caption == QLatin1String("M82") ||
                   item.Caption == QLatin1String("M84");
        });
        // Only the picture changes: M08 stays in the detectors' list.
        for (TModelListItem &item : detectorItems)
            if (item.Caption == QLatin1String("M08"))
                item.Picture = TModelListItem::Module;
    }
    TModelLists lists;
    lists.FirstTab = detectorItems;
    if (AllModels || SingleTab)
        lists.FirstTab += moduleItems;
    else
        lists.ModulesTab = moduleItems;
    return lists;
}

} // namespace qorv
