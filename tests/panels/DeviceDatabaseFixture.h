#pragma once
// The built-in device database tables (or those of another folder of built-in files), loaded for an
// edition, as the process-wide instance.
#include "foundation/Common.h"
#include "foundation/TovraFiles.h"
#include "panels/DefaultDevices.h"

#include <QScopedValueRollback>

namespace qorv::test {

inline const QString BuiltinTablesFolder = QStringLiteral(QORV_DATA_DIR "/devicedb");
// A folder of built-in files: its "devicedb" folder holds the tables.
inline const QString BuiltinTablesRoot = QStringLiteral(QORV_DATA_DIR);

struct TBuiltinDatabase
{
    explicit TBuiltinDatabase(quint8 edition, const QString &root = BuiltinTablesRoot)
        : BuiltinScope(BuiltinFolder, root + u'/'), Files(root), CatalogueScope(TovraFiles, &Files), EditionScope(EditionCode, edition),
          DatabaseScope(DefaultDevices, &Database)
    {
        Database.SetFamily(edition);
        Database.LoadDatabase();
    }

    QScopedValueRollback<QString> BuiltinScope;
    TTovraFiles Files;
    QScopedValueRollback<TTovraFiles *> CatalogueScope;
    QScopedValueRollback<quint8> EditionScope;
    TDefaultDevices Database;
    QScopedValueRollback<TDefaultDevices *> DatabaseScope;
};

} // namespace qorv::test
