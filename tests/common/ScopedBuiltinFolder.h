#pragma once
// A folder of built-in files of a test's own, for a test that changes or removes one: a copy of the
// device database and lookup tables from the program's resources (in the same layout), which is the
// built-in folder while it lives; the folder before it comes back after.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

#include "foundation/Common.h"

namespace qorv::test {

class TScopedBuiltinFolder
{
public:
    TScopedBuiltinFolder() : FOld(BuiltinFolder)
    {
        for (const char *sub : {"devicedb", "lookup"}) {
            const QString source = QStringLiteral(":/data/") + QLatin1String(sub);
            QDir(FDir.path()).mkpath(QLatin1String(sub));
            QDirIterator files(source, QDir::Files);
            while (files.hasNext()) {
                const QString file = files.next();
                const QString target = FDir.filePath(QLatin1String(sub) + u'/' + files.fileName());
                if (!QFile::copy(file, target))
                    throw std::runtime_error("cannot copy a built-in file");
                QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
            }
        }
        BuiltinFolder = FDir.path() + u'/';
    }
    ~TScopedBuiltinFolder() { BuiltinFolder = FOld; }
    TScopedBuiltinFolder(const TScopedBuiltinFolder &) = delete;
    TScopedBuiltinFolder &operator=(const TScopedBuiltinFolder &) = delete;

    // A built-in file by its path below the built-in folder ("devicedb/tblModels.XML").
    QString Path(const QString &DataPath) const { return FDir.filePath(DataPath); }

private:
    QString FOld;
    QTemporaryDir FDir;
};

} // namespace qorv::test
