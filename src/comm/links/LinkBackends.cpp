/*
 * Maps the links module from beside the program on first demand and hands out one shared table of
 * its functions.
 */
#include "comm/links/LinkBackends.h"

#include "foundation/Exception.h"
#include "foundation/LateLibrary.h"

namespace qorv {

namespace {

constexpr const char *ModuleFile = "libqorv_links.so";

TLinkBackends LoadLinkBackends()
{
    const QString path = TLateLibrary::ProgramModule(QLatin1String(ModuleFile));
    if (path.isEmpty())
        throw Exception(QStringLiteral("Cannot load %1: it is not beside the program").arg(QLatin1String(ModuleFile)));
    // Static, so that the library object outlives this call: the table's pointers lead into its
    // code.
    static TLateLibrary module(path);
    TLinkBackends backends;
    module.Function<TLinkBackendsEntry>(LinkBackendsEntryName)(backends);
    return backends;
}

} // namespace

const TLinkBackends &LinkBackends()
{
    // A throw leaves this uninitialised, so the next call tries the load again.
    static const TLinkBackends backends = LoadLinkBackends();
    return backends;
}

} // namespace qorv
