#pragma once
// A language file made from the program's display-text catalogue, each entry translated into itself
// marked with "~". While it is the process-wide language, a text that comes out marked was found in
// the catalogue: what the program shows through the translator can be checked against the catalogue
// without a copy of its texts.
#include "ScopedLanguage.h"

#include <QFile>

namespace qorv::test {

inline constexpr char CatalogueMark = '~';

// The catalogue's entries as they stand in its file, each with its marked translation.
inline TScopedLanguage::TTexts MarkedCatalogueTexts()
{
    QFile file(QStringLiteral(":/data/lang/DisplayTexts.txt"));
    TScopedLanguage::TTexts texts;
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "the display-text catalogue is missing";
        return texts;
    }
    QList<QByteArray> lines = file.readAll().split('\n');
    lines.removeFirst(); // the list's header
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        // Empty entries are skipped by the translator on both sides.
        if (!line.isEmpty())
            texts.emplace_back(line, CatalogueMark + line);
    }
    return texts;
}

// French, with every catalogue entry marked.
class TMarkedCatalogueLanguage : public TScopedLanguage
{
public:
    TMarkedCatalogueLanguage() : TScopedLanguage(1036, MarkedCatalogueTexts()) {}
};

// Shown is empty or came through the translator from a catalogue entry.
inline ::testing::AssertionResult ShownFromCatalogue(const QString &Shown)
{
    if (Shown.isEmpty() || Shown.startsWith(QLatin1Char(CatalogueMark)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not in the display-text catalogue: \"" << Shown.toStdString() << '"';
}

} // namespace qorv::test
