/*
 * Translates texts between English and one other language by position: an entry of one list
 * corresponds to the entry at the same index of the other. The constructor turns the locale's
 * identifier into a language and, when that language's file exists, loads the English list and the
 * language list through ParseStringList. A lookup finds a text in one list without regard to case
 * and takes its partner from the other; a text without a partner comes back unchanged. The lists
 * stay as loaded, but TranslateToLanguage asks for the locale at each call, so the direction can
 * change while the program runs.
 */
#include "foundation/ResStrings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <array>

#include "foundation/Exception.h"

namespace qorv {

TResStrings *ResStrings = nullptr;

namespace {

struct TLocaleRow
{
    QLocale::Language Language;
    QLocale::Territory Territory;
    quint32 Id;
};

// Windows locale identifiers of the territories of the translated languages (and of English, United
// States). A territory missing here has no identifier of these groups, as on the original platform.
constexpr std::array<TLocaleRow, 32> LocaleRows{{
    {QLocale::English, QLocale::UnitedStates, 1033},
    {QLocale::French, QLocale::France, 1036},
    {QLocale::French, QLocale::Belgium, 2060},
    {QLocale::French, QLocale::Canada, 3084},
    {QLocale::French, QLocale::Switzerland, 4108},
    {QLocale::French, QLocale::Luxembourg, 5132},
    {QLocale::French, QLocale::Monaco, 6156},
    {QLocale::Portuguese, QLocale::Brazil, 1046},
    {QLocale::Portuguese, QLocale::Portugal, 2070},
    {QLocale::Spanish, QLocale::Mexico, 2058},
    {QLocale::Spanish, QLocale::Spain, 3082},
    {QLocale::Spanish, QLocale::Guatemala, 4106},
    {QLocale::Spanish, QLocale::CostaRica, 5130},
    {QLocale::Spanish, QLocale::Panama, 6154},
    {QLocale::Spanish, QLocale::DominicanRepublic, 7178},
    {QLocale::Spanish, QLocale::Venezuela, 8202},
    {QLocale::Spanish, QLocale::Colombia, 9226},
    {QLocale::Spanish, QLocale::Peru, 10250},
    {QLocale::Spanish, QLocale::Argentina, 11274},
    {QLocale::Spanish, QLocale::Ecuador, 12298},
    {QLocale::Spanish, QLocale::Chile, 13322},
    {QLocale::Spanish, QLocale::Uruguay, 14346},
    {QLocale::Spanish, QLocale::Paraguay, 15370},
    {QLocale::Spanish, QLocale::Bolivia, 16394},
    {QLocale::Spanish, QLocale::ElSalvador, 17418},
    {QLocale::Spanish, QLocale::Honduras, 18442},
    {QLocale::Spanish, QLocale::Nicaragua, 19466},
    {QLocale::Spanish, QLocale::PuertoRico, 20490},
    {QLocale::Spanish, QLocale::UnitedStates, 21514},
    {QLocale::Spanish, QLocale::LatinAmerica, 22538},
    {QLocale::English, QLocale::UnitedKingdom, 2057},
    {QLocale::English, QLocale::Canada, 4105},
}};

constexpr std::array<quint32, 6> FrenchIds{1036, 2060, 3084, 4108, 5132, 6156};
constexpr std::array<quint32, 16> SpanishIds{3082, 4106, 5130, 6154, 7178, 8202, 9226, 10250,
                                             12298, 13322, 14346, 15370, 17418, 18442, 19466, 20490};
constexpr quint32 PortugueseBrazilId = 1046;

// The size is a parameter so that the French and the Spanish array, of different lengths, share
// one search.
template <size_t N>
bool Contains(const std::array<quint32, N> &ids, quint32 id)
{
    for (quint32 x : ids)
        if (x == id)
            return true;
    return false;
}

const QString ListHeader = QStringLiteral("QORV-STRINGS 1");

// One line of a string list with its escapes undone; false when an escape is not one of ours.
bool Unescape(const QString &line, QString &out)
{
    // ParseStringList passes the same string for each line, so what the line before left in it
    // must go first.
    out.clear();
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        // Steps onto the character after the backslash; a backslash that ends the line has none
        // and fails. Taking both in one pass keeps an escaped backslash apart from what follows:
        // two backslashes and an n give a backslash and an n, not a line feed.
        if (++i == line.size())
            return false;
        switch (line[i].unicode()) {
        case 'r': out += QLatin1Char('\r'); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case '\\': out += QLatin1Char('\\'); break;
        default: return false;
        }
    }
    return true;
}

// The language file of a kind (1 to 3): the base name with the kind's extension, in the folder.
QString LanguageFilePath(const QString &folder, const QString &baseName, int kind)
{
    return QDir(folder).absoluteFilePath(baseName + TResStrings::LanguageFileExtension(kind));
}

} // namespace

quint32 LocaleIdentifier(const QLocale &locale)
{
    // Language and territory must both match: French in Canada gives 3084, while French in a
    // territory without a row gives 0, which LanguageOfLocale takes as English.
    for (const TLocaleRow &row : LocaleRows)
        if (row.Language == locale.language() && row.Territory == locale.territory())
            return row.Id;
    return 0;
}

quint32 CurrentLocaleIdentifier()
{
    // A default-constructed QLocale is the application's default locale, so a later
    // QLocale::setDefault shows in the next call.
    return LocaleIdentifier(QLocale());
}

QStringList ParseStringList(const QByteArray &bytes, const QString &fileName)
{
    // Made once, since bad UTF-8, a wrong first line and an unknown escape are all reported with
    // the same message.
    const Exception notAList(QStringLiteral("EnumResourceNames failed for %1").arg(fileName));
    // Stateless makes a character cut off at the end of the bytes an error, instead of being held
    // back for a next call that never comes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder does its work when its result turns into a QString, so the type must stay spelt
    // out here: with auto, hasError would be asked before anything was decoded.
    const QString text = utf8(bytes);
    if (utf8.hasError())
        throw notAList;
    QStringList lines = text.split(QLatin1Char('\n'));
    // Files with either line ending are accepted. A carriage return that belongs to a text is not
    // lost, as it is still written as an escape at this point.
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (lines.isEmpty() || lines.front() != ListHeader)
        throw notAList;

    QStringList entries;
    QString entry;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (!Unescape(lines[i], entry))
            throw notAList;
        // An empty line takes no index: "A", "", "B" gives A index 0 and B index 1. Two lists that
        // are to be paired must therefore have their empty lines at the same entries, or the later
        // pairs shift.
        if (!entry.isEmpty())
            entries << entry;
    }
    return entries;
}

void TResStrings::TList::Set(const QStringList &texts)
{
    Texts = texts;
    // Without this, texts of the list held before would still be found, with indexes that mean
    // nothing in the new one.
    Index.clear();
    for (qsizetype i = 0; i < texts.size(); ++i)
        Index.insert(texts[i].toUpper(), i); // a later occurrence replaces an earlier one
}

qsizetype TResStrings::TList::Find(const QString &text) const
{
    // The key is made as in Set, so "open" finds "Open". With "Open", "Close", "OPEN" in the list
    // it gives 2, the last of the equal ones; -1 means not found.
    return Index.value(text.toUpper(), -1);
}

TResStrings::TSources TResStrings::ProgramSources()
{
    TSources sources;
    sources.BaseName = ProgramBaseName();
    // The language file is looked for in the working directory at the time of this call, not
    // beside the executable.
    sources.Folder = QDir::currentPath();
    return sources;
}

QString TResStrings::ProgramBaseName()
{
    // This is the name the program was started by, so a start through a link looks for language
    // files named after the link.
    QString name = QCoreApplication::arguments().value(0);
    if (name.isEmpty())
        name = QCoreApplication::applicationFilePath();
    name = QFileInfo(name).fileName();
    // Cuts at the first dot, not the last: "qorv.test.bin" gives "qorv".
    return name.left(name.indexOf(QLatin1Char('.'))); // left(-1) keeps the whole name
}

TResStrings::TLanguage TResStrings::LanguageOfLocale(quint32 localeId)
{
    if (Contains(FrenchIds, localeId))
        return lgFrench;
    if (Contains(SpanishIds, localeId))
        return lgSpanish;
    if (localeId == PortugueseBrazilId)
        return lgPortuguese;
    // Takes in 0 and identifiers that LocaleRows knows but no translation claims, such as 2070 for
    // Portugal.
    return lgEnglish;
}

QString TResStrings::LanguageFileExtension(int kind)
{
    switch (kind) {
    case lgFrench: return QStringLiteral(".FRC");
    case lgSpanish: return QStringLiteral(".ESO");
    case lgPortuguese: return QStringLiteral(".PTB");
    // English has no extension, since its list is found through EnglishList rather than by base
    // name.
    default: return QString();
    }
}

TResStrings::TResStrings(const TSources &sources) : FSources(sources)
{
    // Without a LocaleId function the identifier is 0, which means English.
    const TLanguage language = LanguageOfLocale(FSources.LocaleId ? FSources.LocaleId() : 0);
    // No language file installed for the locale: the program runs in English, as under any other
    // locale. A file that is there but cannot be read is an error all the same.
    if (language == lgEnglish || !QFileInfo::exists(LanguageFilePath(FSources.Folder, FSources.BaseName, language)))
        return;
    LoadStringTable(FSources.BaseName, lgEnglish);
    LoadStringTable(FSources.BaseName, language);
    // Set after both loads: one that throws ends the constructor, so no object is left with just
    // one of the lists.
    FLanguage = language;
}

void TResStrings::LoadStringTable(const QString &baseName, int kind)
{
    // The base name and folder count for the translated kinds alone; the English path is used as
    // given.
    const QString path = kind == lgEnglish ? FSources.EnglishList : LanguageFilePath(FSources.Folder, baseName, kind);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot load library %1").arg(path));
    const QStringList texts = ParseStringList(file.readAll(), path);
    (kind == lgEnglish ? FEnglishList : FLanguageList).Set(texts);
}

QString TResStrings::Lookup(const TList &from, const TList &to, const QString &text)
{
    const qsizetype at = from.Find(text);
    // The second test covers lists of unequal length: index 5 in a list of five entries has no
    // partner, so the text itself is returned.
    return at < 0 || at >= to.Texts.size() ? text : to.Texts[at];
}

QString TResStrings::LookupForward(const QString &text) const
{
    return Lookup(FEnglishList, FLanguageList, text);
}

QString TResStrings::LookupReverse(const QString &text) const
{
    return Lookup(FLanguageList, FEnglishList, text);
}

QString TResStrings::TranslateToLanguage(const QString &text) const
{
    // Without a language list both directions give the text back: no need to ask the locale on
    // each display.
    if (FLanguageList.Texts.isEmpty())
        return text;
    const quint32 id = FSources.LocaleId ? FSources.LocaleId() : 0;
    // Any translated locale goes forward into the list that was loaded, whichever language that
    // is. With the French list loaded, a change from 1036 to 1033 turns French texts back into
    // English.
    return LanguageOfLocale(id) != lgEnglish ? LookupForward(text) : LookupReverse(text);
}

} // namespace qorv
