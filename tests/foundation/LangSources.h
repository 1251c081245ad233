#pragma once
// The test language libraries under the fixtures' lang/ folder, as the sources of the program's
// translated texts.
#include "foundation/ResStrings.h"

#include <QString>

namespace qorv::test {

inline const QString LangFolder = QStringLiteral(QORV_TEST_FIXTURES "/lang");

// The libraries named baseName in folder for the locale, with the English list of LangFolder.
inline TResStrings::TSources LangSources(quint32 localeId, const QString &baseName = QStringLiteral("B"),
                                         const QString &folder = LangFolder)
{
    TResStrings::TSources s;
    s.LocaleId = [localeId] { return localeId; };
    s.BaseName = baseName;
    s.Folder = folder;
    s.EnglishList = LangFolder + "/English.txt";
    return s;
}

} // namespace qorv::test
