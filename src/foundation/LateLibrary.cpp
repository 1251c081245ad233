#include "foundation/LateLibrary.h"

#include "foundation/Exception.h"

namespace qorv {

TLateLibrary::TLateLibrary(const char *FileName) : FLibrary(QString::fromLatin1(FileName))
{
    // Loaded for the rest of the run: the functions found are kept in structs that live to its end.
    FLibrary.setLoadHints(QLibrary::PreventUnloadHint);
}

QFunctionPointer TLateLibrary::Symbol(const char *Name)
{
    if (!FLibrary.isLoaded() && !FLibrary.load())
        throw Exception(QStringLiteral("Cannot load %1: %2").arg(FLibrary.fileName(), FLibrary.errorString()));
    const QFunctionPointer function = FLibrary.resolve(Name);
    if (!function)
        throw Exception(QStringLiteral("%1 has no function %2").arg(FLibrary.fileName(), QLatin1String(Name)));
    return function;
}

} // namespace qorv
