#pragma once
// Folders and an addressable panel for the image codecs, and reading their bytes.
#include "documents/DefaultTovraPanel.h"
#include "foundation/Common.h"
#include "foundation/TovraFiles.h"
#include "panels/TovraModels.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

namespace qorv::test {

// The byte at Offset of an image or record, unsigned.
inline quint8 ByteAt(const QByteArray &Bytes, int Offset)
{
    return quint8(Bytes.at(Offset));
}

// A temporary application folder (its "app/" sub-folder, where the image copies go) with the
// file-name catalogue pointing at the folder. The process-wide values the codecs touch are put back
// when it goes.
class TImageFolder
{
public:
    TImageFolder()
        : FSavedFiles(TovraFiles), FSavedAppFolder(AppFolder), FSavedEdition(EditionCode),
          FSavedLutre(UseLutreSensors)
    {
        TResStrings::TSources english;
        english.LocaleId = [] { return 1033u; };
        FFiles = std::make_unique<TTovraFiles>(FDir.path(), english);
        FProject.SetFolder(FDir.path() + QLatin1Char('/'));
        FFiles->SetProject(&FProject);
        TovraFiles = FFiles.get();
        AppDir = FDir.path() + QStringLiteral("/app/");
        AppFolder = AppDir;
    }
    ~TImageFolder()
    {
        TovraFiles = FSavedFiles;
        AppFolder = FSavedAppFolder;
        EditionCode = FSavedEdition;
        UseLutreSensors = FSavedLutre;
    }
    TImageFolder(const TImageFolder &) = delete;
    TImageFolder &operator=(const TImageFolder &) = delete;

    QString Path(const QString &Relative) const { return AppDir + Relative; }
    TTovraFiles &Files() { return *FFiles; }

    QString AppDir;

private:
    QTemporaryDir FDir;
    TProjectFolder FProject;
    std::unique_ptr<TTovraFiles> FFiles;
    TTovraFiles *FSavedFiles;
    QString FSavedAppFolder;
    quint8 FSavedEdition;
    bool FSavedLutre;
};

// An addressable panel of Model in its own image folder, loaded from the new document of the
// model, its properties created and its Database_Version set.
class TTovraImagePanel : public TImageFolder
{
public:
    explicit TTovraImagePanel(TPanelType Model = TPanelType::TarnE,
                              const QString &DatabaseVersion = QStringLiteral("14"))
    {
        const QString path = Files().PanelXmlPath(QStringLiteral("P1"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(ITovraPanel::BuildDefaultTovraPanelXml(QStringLiteral("P1"), EnumName(Model))) < 0)
            throw std::runtime_error("cannot write the panel document");
        file.close();
        FPanel = CreateTovraPanel(Model);
        if (!FPanel || !FPanel->LoadFromFile(path))
            throw std::runtime_error("cannot load the panel document");
        FPanel->CreateProperties();
        FPanel->Panel().SetDatabase_Version(DatabaseVersion);
    }

    TTovraPanel &Panel() { return *FPanel; }

private:
    std::unique_ptr<TTovraPanel> FPanel;
};

} // namespace qorv::test
