#pragma once
// The addressable models: four brand lines of a small and a large model each. A model only fixes its
// capacities, which come from one table kept in data/panels/TovraModels.txt.
#include "panels/TovraPanel.h"

namespace qorv {

struct TTovraModelSpec
{
    TPanelType Model;
    int AddressesPerLoop;
    int NACZones;
    int Zones;
    int MaxCorrelationIndex;
    bool LoopsSelectable; // Number_of_Loops is shown
};

// The rows of a model table text (see the data file); qorv::Exception naming the line for a row
// that is not a model and five numbers or Yes/No.
std::vector<TTovraModelSpec> ParseTovraModels(const QByteArray &Text);
// The capacities of an addressable model from the built-in table; qorv::Exception for a model that
// is not addressable.
const TTovraModelSpec &TovraModelSpec(TPanelType Model);

// A panel of the addressable model Model; null for any other model.
std::unique_ptr<TTovraPanel> CreateTovraPanel(TPanelType Model);

class TPanelTarn : public TTovraPanel
{
public:
    using TTovraPanel::TTovraPanel;
    // Full once the address above the highest in use exceeds the model's addresses per loop; gaps
    // below it do not count.
    bool IsLoopFull(int Loop, int &NextAddress) override
    {
        return Devices().IsLoopFull(Loop, NextAddress, AddressesPerLoop());
    }
};

class TPanelOrvel : public TTovraPanel
{
public:
    using TTovraPanel::TTovraPanel;
};

class TPanelPask : public TTovraPanel
{
public:
    using TTovraPanel::TTovraPanel;
};

class TPanelHobe : public TTovraPanel
{
public:
    using TTovraPanel::TTovraPanel;
};

#define QORV_TOVRA_MODEL(Class, Line, Model)                                                            \
    class Class : public Line                                                                            \
    {                                                                                                    \
    public:                                                                                              \
        Class() : Line(TovraModelSpec(TPanelType::Model)) {}                                             \
    };

QORV_TOVRA_MODEL(TPanelTarnD, TPanelTarn, TarnD)
QORV_TOVRA_MODEL(TPanelTarnE, TPanelTarn, TarnE)
QORV_TOVRA_MODEL(TPanelRuvoA, TPanelOrvel, RuvoA)
QORV_TOVRA_MODEL(TPanelRuvoB, TPanelOrvel, RuvoB)
QORV_TOVRA_MODEL(TPanelLornA, TPanelPask, LornA)
QORV_TOVRA_MODEL(TPanelLornB, TPanelPask, LornB)
QORV_TOVRA_MODEL(TPanelGavyA, TPanelHobe, GavyA)
QORV_TOVRA_MODEL(TPanelGavyB, TPanelHobe, GavyB)

#undef QORV_TOVRA_MODEL

} // namespace qorv
