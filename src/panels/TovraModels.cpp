#include "panels/TovraModels.h"

namespace qorv {

namespace {

constexpr TTovraModelSpec Models[] = {
    {TPanelType::TarnD, 64, 2, 16, false},  {TPanelType::TarnE, 127, 4, 32, true},
    {TPanelType::RuvoA, 64, 2, 16, false},  {TPanelType::RuvoB, 250, 4, 32, true},
    {TPanelType::LornA, 64, 2, 16, false},  {TPanelType::LornB, 250, 4, 32, true},
    {TPanelType::GavyA, 64, 2, 16, false},  {TPanelType::GavyB, 127, 4, 32, true},
};

} // namespace

const TTovraModelSpec &TovraModelSpec(TPanelType Model)
{
    for (const TTovraModelSpec &spec : Models)
        if (spec.Model == Model)
            return spec;
    throw Exception(QStringLiteral("Not an addressable model: %1").arg(int(Model)));
}

std::unique_ptr<TTovraPanel> CreateTovraPanel(TPanelType Model)
{
    switch (Model) {
    case TPanelType::TarnD: return std::make_unique<TPanelTarnD>();
    case TPanelType::TarnE: return std::make_unique<TPanelTarnE>();
    case TPanelType::RuvoA: return std::make_unique<TPanelRuvoA>();
    case TPanelType::RuvoB: return std::make_unique<TPanelRuvoB>();
    case TPanelType::LornA: return std::make_unique<TPanelLornA>();
    case TPanelType::LornB: return std::make_unique<TPanelLornB>();
    case TPanelType::GavyA: return std::make_unique<TPanelGavyA>();
    case TPanelType::GavyB: return std::make_unique<TPanelGavyB>();
    default: return nullptr;
    }
}

} // namespace qorv
