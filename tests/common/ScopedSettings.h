#pragma once
// A settings store of the test's own in a temporary folder, installed as the process-wide one for
// the lifetime of the object.
#include "foundation/RegIniObj.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace qorv::test {

class TScopedSettings
{
public:
    // lines: "Name=value" lines of the section "Settings".
    explicit TScopedSettings(const QStringList &lines = {})
    {
        const QString fileName = FDir.filePath(QStringLiteral("Zelvane.ini"));
        QFile file(fileName);
        if (file.open(QIODevice::WriteOnly))
            file.write(("[Settings]\n" + lines.join('\n') + "\n").toUtf8());
        file.close();
        FStore = std::make_unique<TRegIniObj>(fileName);
        FPrevious = RegIniObj;
        RegIniObj = FStore.get();
    }
    ~TScopedSettings() { RegIniObj = FPrevious; }
    TRegIniObj &Store() { return *FStore; }

private:
    QTemporaryDir FDir;
    std::unique_ptr<TRegIniObj> FStore;
    TRegIniObj *FPrevious = nullptr;
};

} // namespace qorv::test
