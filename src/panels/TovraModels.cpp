/*
 * Turns the built-in model table into capacity records and makes the panel object for a model. The
 * text is parsed once, on the first request for a model's capacities, and kept for the life of the
 * program. The panel constructors ask for their record while CreateTovraPanel makes them, so a bad
 * or absent row surfaces as an exception at that point.
 */
#include "panels/TovraModels.h"

#include "foundation/BuiltinFiles.h"
#include "properties/EnumInfo.h"

namespace qorv {

std::vector<TTovraModelSpec> ParseTovraModels(const QByteArray &Text)
{
    std::vector<TTovraModelSpec> models;
    const QStringList lines = QString::fromUtf8(Text).split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        // Trimming also drops a carriage return left by the split on line feeds.
        const QString line = lines.at(n).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        const auto bad = [&] { return Exception(QStringLiteral("Model table line %1 is not valid: %2").arg(n + 1).arg(line)); };
        if (fields.size() != 6)
            throw bad();
        const auto model = FindEnumValue<TPanelType>(fields.at(0));
        int numbers[4];
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            // The four numbers stand in the order of the record's fields: AddressesPerLoop,
            // NACZones, Zones, MaxCorrelationIndex.
            numbers[i] = fields.at(i + 1).toInt(&ok);
            if (!ok || numbers[i] < 0)
                throw bad();
        }
        const QString shown = fields.at(5);
        if (!model || (shown != QLatin1String("Yes") && shown != QLatin1String("No")))
            throw bad();
        models.push_back({*model, numbers[0], numbers[1], numbers[2], numbers[3], shown == QLatin1String("Yes")});
    }
    return models;
}

const TTovraModelSpec &TovraModelSpec(TPanelType Model)
{
    // The returned reference points into this list, which is never changed after it is filled. If
    // parsing throws, the list stays uninitialised and the next call parses again.
    static const std::vector<TTovraModelSpec> models =
        ParseTovraModels(BuiltinDataText(QStringLiteral("panels/TovraModels.txt")));
    for (const TTovraModelSpec &spec : models)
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
