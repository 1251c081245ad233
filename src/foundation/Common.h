#pragma once
// What every subsystem shares: the process-wide variables that the main window fills at start-up,
// the edition from the program's name, text padding, Yes/No texts and translation.
// None of the helpers keeps state between calls. Their neighbours have headers of their own:
// UsFormat.h (US number and date texts), PanelCodings.h (binary codings of the panel images) and
// FolderFiles.h (folder copy, delete and rename).
#include <QLatin1String>
#include <QString>
#include <QtGlobal>

#include <array>

namespace qorv {

// ---- Process-wide variables (empty / 0 until the main window fills them) ----

// The application folder: where the system keeps the user's data files, ending with "/".
extern QString AppFolder;
// Where the built-in read-only files lie (device tables, lookup tables, transformation files, help
// pages), in the layout of the project's data folder, ending with "/": the installed share folder,
// or the program's resources (":/data/", the default). See ProgramFolders.h.
extern QString BuiltinFolder;
// Help-topic folder of the selected panel's family ("Kelm_CONV\", "Kelm_PLUS\" or "Tovra\"): the
// conventional fronts show the pages of their tabs from it.
extern QString HelpTopicFolder;
// The edition: 0, 3, 4, 5 or 6 (see EditionFromFileName); 3 to 6 are the addressable editions.
extern quint8 EditionCode;
// The sensor series: set, the device database reads the Lutre models table. False at start.
extern bool UseLutreSensors;

// ---- Built-in table ----

struct TEditionExeName
{
    QLatin1String Name; // upper case, "_" written as "-"
    quint8 Edition;
};

// Executable names in the order they are compared.
inline constexpr std::array<TEditionExeName, 6> EditionExeNames{{
    {QLatin1String("QORV.EXE"), 4},
    {QLatin1String("DUNT-QORV.EXE"), 6},
    {QLatin1String("TARN-QORV.EXE"), 3},
    {QLatin1String("RUVO-QORV.EXE"), 4},
    {QLatin1String("LORN-QORV.EXE"), 5},
    {QLatin1String("GAVY-QORV.EXE"), 6},
}};

// ---- Edition and application folder ----

// Edition from an executable path: "_" becomes "-" in the whole path, the file-name part (after the
// last "/" or "\") is upper-cased (a to z only) and compared exactly with EditionExeNames; 0 when
// no entry matches.
quint8 EditionFromFileName(const QString &path);
// Edition from the name the program was started under (argv[0]): ".EXE" is appended when the file
// name has no extension, then EditionFromFileName. "qorv" gives 4, "tarn-qorv" gives 3.
quint8 EditionFromProgramName(const QString &argv0);
// The first five characters of the program's version ("5.0.1" for 5.0.1.0).
QString GetExeFileVersion5();

// ---- Text ----

QString PadRight(const QString &text, int length, QChar fill);
QString PadLeft(const QString &text, int length, QChar fill);
// Removes suffix from the end of text as long as text ends with it; "," on "a,b,," gives "a,b".
QString StripTrailing(const QString &suffix, const QString &text);

// A zero-terminated copy of at most the first 256 characters of a path, for C interfaces.
using TPCharBuffer = std::array<char, 257>;
const char *StrToPCharBuffer(const QString &text, TPCharBuffer &buffer);

enum class TNoYes { No, Yes };
inline bool IsYes(TNoYes value) { return value == TNoYes::Yes; }
inline TNoYes YesIf(bool yes) { return yes ? TNoYes::Yes : TNoYes::No; }
QString NoYesToStr(TNoYes value);
// "No" or "Yes" in any letter case; throws qorv::Exception for any other text.
TNoYes StrToNoYes(const QString &text);

// The current language's text for an English text (the text itself while no translator exists).
QString TranslateText(const QString &text);
// TranslateText of a built-in English text (Latin-1), the form most call sites have.
QString Tx(const char *English);

} // namespace qorv
