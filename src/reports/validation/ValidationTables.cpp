/*
 * Answers three lookups from one built-in table: the text of a finding code, and whether a device
 * type is an alarm input or a signaling output. The table is parsed on the first lookup and shared
 * by the later ones, so a bad row shows up as an exception from whichever lookup comes first.
 */
#include "reports/validation/ValidationTables.h"

#include "foundation/BuiltinFiles.h"
#include "foundation/Exception.h"
#include "properties/EnumInfo.h"

#include <bitset>
#include <map>

namespace qorv {

namespace {

// Alarm inputs are a fixed set over the ordinals 0 to 151.
constexpr std::size_t InputOrdinals = 152;
constexpr std::size_t AllOrdinals = 256;

struct TTables
{
    std::map<int, QString> Findings;
    std::bitset<InputOrdinals> Inputs;
    std::bitset<AllOrdinals> Outputs;
};

const TTables &Tables()
{
    // A static local is initialised once, even with several threads; if parsing throws, the next
    // call parses again.
    static const TTables tables = [] {
        TTables t;
        const QString file = QStringLiteral("reports/ValidationFindings.txt");
        for (const QStringList &row : BuiltinTableRows(file)) {
            const auto bad = [&] {
                return Exception(QStringLiteral("ValidationFindings.txt: bad row '%1'").arg(row.join(QLatin1Char('\t'))));
            };
            if (row.size() != 3)
                throw bad();
            if (row[0] == QLatin1String("finding")) {
                bool ok = false;
                const int code = row[1].toInt(&ok);
                if (!ok)
                    throw bad();
                // A code listed twice keeps the text of its last row.
                t.Findings[code] = row[2];
                continue;
            }
            // The range includes both ends: ordinals 5 and 7 set bits 5, 6 and 7.
            const int first = Ord(EnumValue<TDeviceTypes>(row[1]));
            const int last = Ord(EnumValue<TDeviceTypes>(row[2]));
            for (int type = first; type <= last; ++type) {
                // An ordinal outside the set is skipped silently; the last branch throws only for
                // an unknown keyword.
                if (row[0] == QLatin1String("input") && std::size_t(type) < InputOrdinals)
                    t.Inputs.set(std::size_t(type));
                else if (row[0] == QLatin1String("output") && std::size_t(type) < AllOrdinals)
                    t.Outputs.set(std::size_t(type));
                else if (row[0] != QLatin1String("input") && row[0] != QLatin1String("output"))
                    throw bad();
            }
        }
        return t;
    }();
    return tables;
}

} // namespace

std::optional<QString> FindingText(int Code)
{
    const auto found = Tables().Findings.find(Code);
    if (found == Tables().Findings.end())
        return std::nullopt;
    return found->second;
}

bool IsAlarmInputType(TDeviceTypes Type)
{
    const int ordinal = Ord(Type);
    // The range is checked first because bitset::test throws beyond its size; ordinal 152 simply
    // gives false.
    return ordinal >= 0 && std::size_t(ordinal) < InputOrdinals && Tables().Inputs.test(std::size_t(ordinal));
}

bool IsSignalingOutputType(TDeviceTypes Type)
{
    const int ordinal = Ord(Type);
    return ordinal >= 0 && std::size_t(ordinal) < AllOrdinals && Tables().Outputs.test(std::size_t(ordinal));
}

} // namespace qorv
