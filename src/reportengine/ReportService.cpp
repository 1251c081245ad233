/*
 * Keeps one map from report kind to builder function for the whole program; a request is answered
 * by the builder found under its kind.
 */
#include "reportengine/ReportService.h"

#include "foundation/Exception.h"

#include <map>

namespace qorv {

namespace {

std::map<QString, TReportBuilder> &Builders()
{
    // Constructed on the first call, so static initialisers in other files can already register
    // builders.
    static std::map<QString, TReportBuilder> builders;
    return builders;
}

} // namespace

QString ReportsNotAvailableText()
{
    return QStringLiteral("Reports are not available yet.");
}

void RegisterReportBuilder(const QString &Kind, TReportBuilder Builder)
{
    if (Builder)
        Builders()[Kind] = std::move(Builder);
    else
        Builders().erase(Kind);
}

bool HasReportBuilder(const QString &Kind)
{
    return Builders().count(Kind) > 0;
}

TReportDoc BuildReport(const TReportRequest &Request)
{
    const auto found = Builders().find(Request.Kind);
    if (found == Builders().end())
        throw Exception(ReportsNotAvailableText());
    return found->second(Request);
}

} // namespace qorv
