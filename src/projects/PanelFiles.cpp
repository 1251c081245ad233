/*
 * Creates and deletes the files that make up a panel in a version folder. A table maps panel types
 * to built-in texts; conventional types get one document, the others five files, some with their
 * NAC zones adjusted afterwards. Both entry points refuse an empty or missing folder and an
 * invalid name before touching the disk, and they share no state.
 */
#include "projects/PanelFiles.h"
#include "foundation/FolderFiles.h"

#include "documents/DefaultConvPanels.h"
#include "documents/DefaultTovraPanel.h"
#include "documents/ITovraPanel.h"
#include "documents/ITovraPanelExtension.h"
#include "foundation/AtomicFile.h"
#include "foundation/Common.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace qorv {

namespace {

enum class TNewPanelText { KelmA, KelmB, KelmC, BromA, BromB, BromC, Tovra };

struct TNewPanelRow
{
    TPanelType Type;
    TNewPanelText Text;
    bool SilenceableNACs; // the first four NAC zones become Continuous_Silenceable
};

// A type without a row makes RowOf throw. Types may share a text: TarnA, BromA and DuntA all use
// BromA and differ by the model name passed along. The array size has to grow with a new row.
constexpr std::array<TNewPanelRow, 20> NewPanelRows{{
    {TPanelType::KelmA, TNewPanelText::KelmA, false},
    {TPanelType::KelmB, TNewPanelText::KelmB, false},
    {TPanelType::KelmC, TNewPanelText::KelmC, false},
    {TPanelType::TarnA, TNewPanelText::BromA, false},
    {TPanelType::TarnB, TNewPanelText::BromB, false},
    {TPanelType::TarnC, TNewPanelText::BromC, false},
    {TPanelType::BromA, TNewPanelText::BromA, false},
    {TPanelType::BromB, TNewPanelText::BromB, false},
    {TPanelType::BromC, TNewPanelText::BromC, false},
    {TPanelType::DuntA, TNewPanelText::BromA, false},
    {TPanelType::DuntB, TNewPanelText::BromB, false},
    {TPanelType::DuntC, TNewPanelText::BromC, false},
    {TPanelType::TarnD, TNewPanelText::Tovra, true},
    {TPanelType::TarnE, TNewPanelText::Tovra, true},
    {TPanelType::RuvoA, TNewPanelText::Tovra, false},
    {TPanelType::RuvoB, TNewPanelText::Tovra, false},
    {TPanelType::LornA, TNewPanelText::Tovra, false},
    {TPanelType::LornB, TNewPanelText::Tovra, false},
    {TPanelType::GavyA, TNewPanelText::Tovra, true},
    {TPanelType::GavyB, TNewPanelText::Tovra, true},
}};

constexpr int SilenceableNACCount = 4;

const TNewPanelRow &RowOf(TPanelType Type)
{
    for (const TNewPanelRow &row : NewPanelRows)
        if (row.Type == Type)
            return row;
    throw Exception(QStringLiteral("Unknown panel type %1").arg(int(Type)));
}

QByteArray ConventionalText(TNewPanelText Text, const QString &Model)
{
    switch (Text) {
    case TNewPanelText::KelmA: return DefaultKelmAPanelXml();
    case TNewPanelText::KelmB: return DefaultKelmBPanelXml();
    case TNewPanelText::KelmC: return DefaultKelmCPanelXml();
    case TNewPanelText::BromA: return DefaultBromAPanelXml(Model);
    case TNewPanelText::BromB: return DefaultBromBPanelXml(Model);
    case TNewPanelText::BromC: return DefaultBromCPanelXml(Model);
    case TNewPanelText::Tovra: break;
    }
    // Reached for Tovra, which has no conventional text; WritePanelFiles handles it before calling
    // here.
    return {};
}

void SetSilenceableNACs(const QString &FileName)
{
    const ITovraPanel::IXMLTovraPanel root = ITovraPanel::LoadTovraPanel(FileName);
    const auto zones = root.NACZones();
    // A panel with fewer than four zones has just those changed.
    for (int i = 0; i < SilenceableNACCount && i < zones.Count(); ++i)
        zones.item(i).SetNACType(QStringLiteral("Continuous_Silenceable"));
    root.OwnerDocument()->SaveToFile();
}

bool IsUsableFolder(const QString &Folder)
{
    // An empty folder would mean the current directory.
    return !Folder.isEmpty() && QFileInfo(Folder).isDir();
}

} // namespace

bool WritePanelFiles(const QString &Folder, TPanelType Type, const QString &PanelName)
{
    if (!IsUsableFolder(Folder) || !IsValidPathName(PanelName))
        return false;
    // Plain concatenation, so Folder needs its closing "/": "/p/V1" and "Hall" would otherwise
    // give "/p/V1Hall.XML", outside the folder.
    const QString base = Folder + PanelName;
    try {
        const TNewPanelRow &row = RowOf(Type);
        const QString model = EnumName(Type);
        if (row.Text != TNewPanelText::Tovra)
            return WriteFileAtomically(base + QLatin1String(".XML"), ConventionalText(row.Text, model));
        const QByteArray text = ITovraPanel::BuildDefaultTovraPanelXml(PanelName, model);
        // The four files start with identical text. The first failed write ends the loop and
        // leaves the earlier files in place.
        for (const char *extension : {".ACT", ".AMP", ".DIA", ".XML"})
            if (!WriteFileAtomically(base + QLatin1String(extension), text))
                return false;
        if (!WriteFileAtomically(base + QLatin1String(".EXT"), ITovraPanelExtension::DefaultTovraPanelExtensionXml()))
            return false;
        // Has to follow the loop, since it loads the ".XML" just written, changes it and saves it
        // again.
        if (row.SilenceableNACs)
            SetSilenceableNACs(base + QLatin1String(".XML"));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void DeletePanelFiles(const QString &Folder, const QString &PanelName)
{
    if (!IsUsableFolder(Folder) || !IsValidPathName(PanelName))
        return;
    const QDir dir(Folder);
    const QString prefix = PanelName + QLatin1Char('.');
    // The list is complete before the first removal, so deleting does not disturb the walk.
    for (const QFileInfo &file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString name = file.fileName();
        // For panel "P1" the prefix is "P1.": "P1.XML" goes, while "P10.XML", "P1." and
        // "P1.old.XML" stay.
        if (!name.startsWith(prefix) || name.size() == prefix.size()
            || name.indexOf(QLatin1Char('.'), prefix.size()) >= 0)
            continue;
        QFile::remove(file.filePath()); // a link itself, not what it points at
    }
}

} // namespace qorv
