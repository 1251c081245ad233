#include "foundation/LateLibrary.h"

#include "foundation/Exception.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace qorv {

TLateLibrary::TLateLibrary(const QString &FileName) : FLibrary(FileName)
{
    // Loaded for the rest of the run: the functions found are kept in structs that live to its end.
    FLibrary.setLoadHints(QLibrary::PreventUnloadHint);
}

QString TLateLibrary::ProgramModule(const QString &FileName)
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    QStringList folders = {programFolder, programFolder + QStringLiteral("/../lib/qorv/modules")};
    // Never for an installed program: a folder named at build time may be anybody's on this machine.
    const QString buildTree = QStringLiteral(QORV_BUILD_TREE);
    if (programFolder.startsWith(buildTree + u'/'))
        folders << QStringLiteral(QORV_BUILD_MODULES);
    for (const QString &folder : folders) {
        const QFileInfo module(folder + u'/' + FileName);
        if (module.isFile())
            return module.absoluteFilePath();
    }
    return QString();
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
