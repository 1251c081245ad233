#pragma once
// The built-in device database tables, loaded for an edition, as the process-wide instance.
#include "foundation/Common.h"
#include "foundation/TovraFiles.h"
#include "panels/DefaultDevices.h"

#include <QScopedValueRollback>

namespace qorv::test {

inline const QString BuiltinTablesFolder = QStringLiteral(QORV_DATA_DIR "/devicedb");

struct TBuiltinDatabase
{
    explicit TBuiltinDatabase(quint8 edition, const QString &folder = BuiltinTablesFolder)
        : Files(folder), CatalogueScope(TovraFiles, &Files), EditionScope(EditionCode, edition),
          DatabaseScope(DefaultDevices, &Database)
    {
        Database.SetFamily(edition);
        Database.LoadDatabase();
    }

    TTovraFiles Files;
    QScopedValueRollback<TTovraFiles *> CatalogueScope;
    QScopedValueRollback<quint8> EditionScope;
    TDefaultDevices Database;
    QScopedValueRollback<TDefaultDevices *> DatabaseScope;
};

} // namespace qorv::test
