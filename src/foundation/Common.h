#pragma once
// Small process-wide helpers shared by every subsystem: US-format number and date texts, the binary
// codings of the panel images, text padding, folder copy and delete, the edition from the program's
// name and the process-wide variables that the main window fills at start-up.
// None of the helpers keeps state between calls.
#include <QDate>
#include <QDateTime>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

namespace qorv {

// ---- Process-wide variables (empty / 0 until the main window fills them) ----

// The application folder: where the system keeps its data files, ending with "/".
extern QString AppFolder;
// Name of the project that is open.
extern QString OpenProjectName;
// Help-topic folder of the selected panel's family.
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
// The application folder for an executable folder: that folder when it is writable, else the user's
// data folder (created when missing). Always ends with "/".
QString ChooseAppFolder(const QString &exeFolder);
// The first five characters of the program's version ("5.0.1" for 5.0.1.0).
QString GetExeFileVersion5();

// ---- Numbers and dates as text in the US format ("." as decimal point, month first) ----

// Day count since 30 December 1899 with the time of day as fraction, and back.
double DateTimeToDayCount(const QDateTime &dateTime);
// An invalid QDateTime for a count that is not finite or lies outside the years 1 to 9999.
QDateTime DayCountToDateTime(double dayCount);
// General form, at most 15 significant digits, no thousands separators: 1.5 gives "1.5".
// "Conversion Error" (translated) for a value that has no such form (NaN, infinity).
QString FloatToStrUS(double value);
// A day-count text in the US number format shown as a date-time: with Format (a QDateTime format such
// as "yyyy/MM/dd HH:mm:ss") when it is not empty, else in the local date-time form with "/" as date
// separator. "N/A" is returned unchanged; a text that does not convert gives "Conversion Error".
QString FloatDateTextToDateTimeText(const QString &text, const QString &format = QString());
// As FloatDateTextToDateTimeText; with an empty Format the local date form without time.
QString FloatDateTextToDateText(const QString &text, const QString &format = QString());
// A US date text (m/d/yyyy, m/d/yy or m/d) re-written in the local date form. Throws qorv::Exception
// when the text is no date.
QString UsDateTextToDateText(const QString &text);
// The local short date format with "/" as its date separator (a QDate format).
QString LocalDateFormat();
// YYDDD: last two digits of the year and the day of the year. 1 March 2013 gives "13060".
QString DateToJulianText(const QDate &date);

// ---- Binary codings of the panel images (16-bit results in the panel's byte order) ----

bool IsBitSet(quint32 value, int bit);         // bit (Bit mod 32) of Value
bool IsDirectoryAttr(quint8 attr);             // the directory bit (16) of a file attribute
void SetByteBits(quint8 &value, quint8 mask);  // value |= mask
quint16 Swap16(quint16 value);
quint32 Swap32(quint32 value);
// "HH:MM" as BCD, swapped: "12:34" gives 0x3412; a non-digit or missing character counts 0.
quint16 TimeTextToBcdWord(const QString &text);
// The first four hex digits, swapped: "1A2B" gives 0x2B1A; a non-hex or missing character counts 0.
quint16 HexTextToWord(const QString &text);
// Packed date (month, year since 1990, day); 1 January 1980 for 0 or a date that does not exist.
QDate PackedDateToDateTime(quint16 value);
// Device serial number text with its check digit: 0x4E46050C (reversed: prefix 12, number
// 345678) gives "1203456786".
QString FormatDeviceSerial(quint32 value);

// The user-key masks of an event from a legacy (database version 13 or lower) panel image byte.
struct TLegacyUserKey
{
    quint64 KeyMask;
    quint64 FunctionMask;
};
TLegacyUserKey DecodeLegacyUserKeyByte(quint8 value);

// Two hex masks of BitCount bits combined (operation 0 OR, 1 AND, anything else leaves A); the result
// as TBitArrayHelper::Combine gives it, leading zeros kept. Throws qorv::Exception as the masks do.
QString CombineHexMasks(const QString &hexA, const QString &hexB, int operation, qint32 bitCount);

// ---- Text ----

QString PadRight(const QString &text, int length, QChar fill);
QString PadLeft(const QString &text, int length, QChar fill);
// Removes Suffix from the end of Text as long as Text ends with it; "," on "a,b,," gives "a,b".
QString StripTrailing(const QString &suffix, const QString &text);

// A zero-terminated copy of at most the first 256 characters of a path, for C interfaces.
using TPCharBuffer = std::array<char, 257>;
const char *StrToPCharBuffer(const QString &text, TPCharBuffer &buffer);

enum class TNoYes { No, Yes };
QString NoYesToStr(TNoYes value);
// "No" or "Yes" in any letter case; throws qorv::Exception for any other text.
TNoYes StrToNoYes(const QString &text);

// The current language's text for an English text (the text itself while no translator exists).
QString TranslateText(const QString &text);

// ---- Files and folders (errors stay inside; nothing is shown) ----

// Creates Target (one level) when missing and copies every file of Source into it, replacing files
// of the same name; sub-folders are not copied, nor links. False when Source cannot be listed,
// either folder is a link, Target cannot be created or a file could not be copied (a link on
// either side counts as such; the other files are still copied); NotCopied, when given, receives
// the names of the files that could not be copied.
bool CopyFolderFiles(const QString &source, const QString &target, QStringList *notCopied = nullptr);
// Deletes Folder with everything in it. A symbolic link is removed, never followed. True when nothing
// is left (also when Folder did not exist); false for an empty name, a path that is no folder, or
// when anything could not be deleted.
bool DeleteFolderTree(const QString &folder);
// Renames every file of Folder named OldName + "." + one extension (OldName in any letter case) to
// NewName + "." + that extension. An existing file is never overwritten; failures are ignored.
// Nothing is renamed when NewName is not IsValidPathName.
void RenamePanelFiles(const QString &folder, const QString &oldName, const QString &newName);
// Attr has the directory bit and Name is neither "." nor "..".
bool IsSubFolder(const QString &name, quint8 attr);
// True for a name that may become one part of a path: not empty, not "." or "..", at most 255
// bytes in UTF-8, and without "/", "\" or control characters.
bool IsValidPathName(const QString &name);
// False when a part of Path below Folder (Path itself included) is a symbolic link; true for a
// Path that does not lie in Folder.
bool IsLinkFreeBelow(const QString &folder, const QString &path);

// ---- Controls ----

// Puts Control's left edge Gap pixels right of Label's right edge (any two widgets).
template <class TLabel, class TControl>
void PlaceRightOfLabel(const TLabel *label, TControl *control, int gap)
{
    control->move(label->x() + label->width() + gap, control->y());
}

} // namespace qorv
