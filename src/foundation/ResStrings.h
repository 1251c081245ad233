#pragma once
// The translator: maps an English display text to the current language's text.
//
// Texts are matched by position: the English list holds the catalogue of display texts, the language
// file holds the same entries, each translated, in the same order; a text's translation is the entry
// that stands at its position. Empty entries are skipped in both lists, so an empty translation
// shifts every later position by one.
//
// Both lists are string lists of our own text format (UTF-8):
//   first line  "QORV-STRINGS 1"
//   every further line one entry; "\r", "\n", "\t" and "\\" stand for CR, LF, tab and a backslash.
// The English list is built into the program (":/data/lang/DisplayTexts.txt"); new texts are added at
// its end so that the positions of the language files stay valid. A language file is named after the
// program (its file name up to the first ".") with the extension ".FRC", ".ESO" or ".PTB" and is
// looked up in the current folder.
#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>

namespace qorv {

// The Windows locale identifier of a Qt locale for the languages the system is translated to and for
// English (United States, 1033); 0 for any other language. French (Canada) gives 3084.
quint32 LocaleIdentifier(const QLocale &locale);
// The identifier of the process's current locale (QLocale()).
quint32 CurrentLocaleIdentifier();

// The entries of a string list in our text format, empty ones left out. Throws qorv::Exception with
// the text "EnumResourceNames failed for <fileName>" when the bytes are not such a list.
QStringList ParseStringList(const QByteArray &bytes, const QString &fileName);

class TResStrings
{
public:
    enum TLanguage : quint8 { lgEnglish = 0, lgFrench = 1, lgSpanish = 2, lgPortuguese = 3 };

    struct TSources
    {
        std::function<quint32()> LocaleId = CurrentLocaleIdentifier; // asked at creation and at each lookup
        QString BaseName;                     // the program's name up to its first "."
        QString Folder;                       // where the language files lie
        QString EnglishList = QStringLiteral(":/data/lang/DisplayTexts.txt");
    };
    // The program's own sources: the current locale, the program's name and the current folder.
    static TSources ProgramSources();

    // Loads both lists when the locale is of a translated language whose file is there, else none
    // (English). Throws qorv::Exception "Cannot load library <full path>" for a list there that cannot
    // be read, and "EnumResourceNames failed for <full path>" for a file that is not a string list.
    explicit TResStrings(const TSources &sources = ProgramSources());

    // The current language's text for an English text; the text itself when there is none. Under a
    // locale of no translated language the lookup runs the other way (a translated text to English).
    QString TranslateToLanguage(const QString &text) const;
    QString LookupForward(const QString &text) const; // English to the language
    QString LookupReverse(const QString &text) const; // the language to English

    // Fills the English list (kind 0) or the language list (kinds 1 to 3: French, Spanish, Portuguese).
    void LoadStringTable(const QString &baseName, int kind);

    TLanguage Language() const { return FLanguage; }
    bool HasLists() const { return FLanguage != lgEnglish; }

    static TLanguage LanguageOfLocale(quint32 localeId);
    static QString LanguageFileExtension(int kind); // ".FRC", ".ESO", ".PTB"; empty for kind 0
    static QString ProgramBaseName();

private:
    struct TList
    {
        QStringList Texts;
        QHash<QString, qsizetype> Index; // upper-cased text -> its last position
        void Set(const QStringList &texts);
        qsizetype Find(const QString &text) const;
    };
    static QString Lookup(const TList &from, const TList &to, const QString &text);

    TSources FSources;
    TList FEnglishList;
    TList FLanguageList;
    TLanguage FLanguage = lgEnglish;
};

// The process-wide translator; null until the foundation has started.
extern TResStrings *ResStrings;

} // namespace qorv
