/*
 * Loads report row tables and converts cell values by the rule each row names. DiffRows reads a
 * table through ReadBlocks on first request, keeps it for the life of the program and returns
 * references into it. The fourth column of a row becomes a TDiffShown, which ShowActual and
 * ShowExpected later use to pick the conversion.
 */
#include "reports/difference/DiffRows.h"

#include "foundation/BuiltinFiles.h"
#include "foundation/Exception.h"
#include "reportengine/PrintedText.h"
#include "reports/difference/DiffFormats.h"

#include <map>

namespace qorv {

namespace {

using TBlocks = std::map<QString, std::vector<TDiffRowSpec>>;

TDiffShown ShownFrom(const QString &Text, const QString &DataPath)
{
    static const std::pair<const char *, TDiffShown> names[] = {
        {"as read", TDiffShown::AsRead},
        {"translated", TDiffShown::Translated},
        {"IP account", TDiffShown::IPAccount},
        {"as read, translated", TDiffShown::AsReadTranslated},
        {"account format", TDiffShown::AccountFormat},
    };
    for (const auto &[name, shown] : names)
        if (Text == QLatin1String(name))
            return shown;
    throw Exception(QStringLiteral("%1: unknown way to show a value \"%2\"").arg(DataPath, Text));
}

TBlocks ReadBlocks(const QString &DataPath)
{
    TBlocks blocks;
    for (const QStringList &row : BuiltinTableRows(DataPath)) {
        if (row.size() != 4)
            throw Exception(QStringLiteral("%1: a row needs four columns: %2").arg(DataPath, row.join(QLatin1Char(' '))));
        blocks[row[0]].push_back(TDiffRowSpec{row[1], row[2], ShownFrom(row[3], DataPath)});
    }
    return blocks;
}

} // namespace

QString TDiffRowSpec::ShowActual(const QString &Value) const
{
    switch (Shown) {
    case TDiffShown::Translated: return PrintedText(Value);
    case TDiffShown::IPAccount: return IPAccountText(Value);
    case TDiffShown::AccountFormat: return AccountFormatText(Value);
    case TDiffShown::AsRead:
    case TDiffShown::AsReadTranslated: break;
    }
    return Value;
}

QString TDiffRowSpec::ShowExpected(const QString &Value) const
{
    // Only AsReadTranslated treats the two columns differently; the other rules go through
    // ShowActual, so a new rule normally needs a case there alone.
    return Shown == TDiffShown::AsReadTranslated ? PrintedText(Value) : ShowActual(Value);
}

const std::vector<TDiffRowSpec> &DiffRows(const QString &DataPath, const QString &Block)
{
    static std::map<QString, TBlocks> tables;
    auto table = tables.find(DataPath);
    // A table that fails to read throws before emplace, so nothing half-read is kept and the next
    // call tries again.
    if (table == tables.end())
        table = tables.emplace(DataPath, ReadBlocks(DataPath)).first;
    const auto block = table->second.find(Block);
    if (block == table->second.end())
        throw Exception(QStringLiteral("%1 has no rows of \"%2\"").arg(DataPath, Block));
    // std::map does not move its elements, so this reference stays valid when later calls add
    // tables.
    return block->second;
}

} // namespace qorv
