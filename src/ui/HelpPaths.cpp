#include "ui/HelpPaths.h"

#include "foundation/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace qorv::HelpPaths {

namespace {

const QLatin1String ItsScheme("its:");
const QLatin1String BuiltinHelpPages(":/data/help/");
const QLatin1String CompiledMarker(".chm::");

// The file below Root whose path differs from Root + "/" + Relative in letter case only: the help's
// addresses were written for a help viewer that ignored case ("PERIPHERALS" for "Peripherals").
// Empty when there is none.
QString MatchIgnoringCase(const QString &Root, const QString &Relative)
{
    QString found = Root;
    for (const QString &part : Relative.split(u'/')) {
        const QStringList entries = QDir(found).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const auto match = std::find_if(entries.begin(), entries.end(), [&part](const QString &Entry) {
            return Entry.compare(part, Qt::CaseInsensitive) == 0;
        });
        if (match == entries.end())
            return {};
        found += u'/' + *match;
    }
    return found;
}

// Folder + relative path, cleaned; empty when the result is not inside Folder. A path that names no
// file becomes the file that differs from it in letter case only, when there is one.
QString Inside(const QString &Folder, QString Relative)
{
    Relative.replace(u'\\', u'/');
    if (Relative.isEmpty() || Relative.startsWith(u'/'))
        return {};
    const QString root = QDir::cleanPath(Folder);
    const QString path = QDir::cleanPath(root + u'/' + Relative);
    if (!path.startsWith(root + u'/'))
        return {};
    if (QFileInfo::exists(path))
        return path;
    const QString other = MatchIgnoringCase(root, path.mid(root.size() + 1));
    return other.isEmpty() ? path : other;
}

QHash<int, QString> LoadContexts()
{
    QHash<int, QString> table;
    QFile file(BuiltinHelpPages + QStringLiteral("HelpContexts.txt"));
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("The help context table is missing"));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString &line : lines) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.trimmed().split(u'\t');
        bool ok = false;
        const int context = fields.value(0).toInt(&ok);
        if (ok && fields.size() == 2)
            table.insert(context, fields[1]);
    }
    return table;
}

} // namespace

QString HelpFolder(const QString &AppFolder) { return AppFolder + QStringLiteral("help/"); }

QString EmbeddedTopicFile(const QString &Url, const QString &AppFolder)
{
    if (!Url.startsWith(ItsScheme))
        return {};
    QString rest = Url.mid(ItsScheme.size());
    if (!AppFolder.isEmpty() && rest.startsWith(AppFolder))
        rest = rest.mid(AppFolder.size());
    rest.replace(CompiledMarker, QStringLiteral("/"), Qt::CaseInsensitive);
    rest.replace(u'\\', u'/');
    rest.replace(QStringLiteral("//"), QStringLiteral("/"));
    return Inside(HelpFolder(AppFolder), rest);
}

QString FullHelpIndex(const QString &AppFolder, const QString &Prefix)
{
    return HelpFolder(AppFolder) + Prefix + QStringLiteral("Tovra_QORV/index.html");
}

QString FullHelpTopic(const QString &AppFolder, const QString &Prefix, const QString &Topic)
{
    return Inside(HelpFolder(AppFolder) + Prefix + QStringLiteral("Tovra_QORV"), Topic);
}

QString ContextFile(const QString &AppFolder, const QString &Prefix, int Context)
{
    static const QHash<int, QString> table = LoadContexts();
    const auto it = table.find(Context);
    return it == table.end() ? FullHelpIndex(AppFolder, Prefix)
                             : FullHelpTopic(AppFolder, Prefix, it.value());
}

} // namespace qorv::HelpPaths
