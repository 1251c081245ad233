#pragma once
// The commands of a saved training macro as one line each: name, control and parameter values.
#include "ui/training/Training.h"

#include <QStringList>

namespace qorv::test {

inline QStringList SavedMacroCommands(const QString &Path)
{
    TTraining file;
    file.Open(Path);
    QStringList lines;
    for (int i = 0; i < file.CommandCount(); ++i) {
        QStringList parts{file.CommandName(i), file.ControlName(i)};
        for (int p = 0; p < file.ParamCount(i); ++p)
            parts << file.ParamName(i, p) + "=" + file.ParamValue(i, p);
        lines << parts.join('|');
    }
    return lines;
}

} // namespace qorv::test
