#pragma once
// A translator of a translated language (by its locale identifier: 1036 French, 3082 Spanish, 1046
// Portuguese) over the given English texts, the process-wide one while it lives. A harness that
// installs its own translator later wins; this one then leaves the process-wide one alone at its end.
#include "TestFiles.h"

#include "foundation/ResStrings.h"

#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

namespace qorv::test {

class TScopedLanguage
{
public:
    using TTexts = std::vector<std::pair<QByteArray, QByteArray>>; // English text, its translation

    TScopedLanguage(quint32 LocaleId, const TTexts &Texts) : FPrevious(ResStrings)
    {
        QByteArray english("QORV-STRINGS 1\n"), translated("QORV-STRINGS 1\n");
        for (const auto &[text, translation] : Texts) {
            english += text + '\n';
            translated += translation + '\n';
        }
        // Each language looks for its own extension; every one holds the same list.
        WriteBytes(FDir.filePath(QStringLiteral("English.txt")), english);
        for (const char *extension : {"FRC", "ESO", "PTB"})
            WriteBytes(FDir.filePath(QStringLiteral("qorv.") + QLatin1String(extension)), translated);
        TResStrings::TSources sources;
        sources.LocaleId = [LocaleId] { return LocaleId; };
        sources.BaseName = QStringLiteral("qorv");
        sources.Folder = FDir.path();
        sources.EnglishList = FDir.filePath(QStringLiteral("English.txt"));
        FTranslator = std::make_unique<TResStrings>(sources);
        ResStrings = FTranslator.get();
    }
    ~TScopedLanguage()
    {
        if (ResStrings == FTranslator.get())
            ResStrings = FPrevious;
    }
    TScopedLanguage(const TScopedLanguage &) = delete;
    TScopedLanguage &operator=(const TScopedLanguage &) = delete;

    TResStrings &Translator() { return *FTranslator; }

private:
    TResStrings *FPrevious;
    QTemporaryDir FDir;
    std::unique_ptr<TResStrings> FTranslator;
};

} // namespace qorv::test
