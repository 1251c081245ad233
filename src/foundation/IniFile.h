#pragma once
// A small INI file reader and writer that keeps what it does not understand: comments, key order,
// Latin-1 bytes, commas and backslashes in values all survive a read and a write.
//
// The file is read once when the object is made; reads and writes work on that copy, and
// UpdateFile() saves it. Section and key names are compared without regard to letter case; the
// first section of a name and the first key of a name in it are the ones that count. Values are
// trimmed of surrounding blanks; one pair of double quotes around a value is taken off on reading,
// and put on when writing a value that would otherwise lose blanks or quotes at its ends.
// A file that is valid UTF-8 is read as UTF-8, any other as Latin-1; it is written back in the
// encoding it was read in as long as the written bytes read back as the same text, else in UTF-8
// (a Latin-1 file whose bytes became valid UTF-8 would otherwise change on the next read). Every
// line keeps its own line end; new lines get the first line's (LF for a new file). A file that
// exists but cannot be read is never replaced: UpdateFile fails.
#include <QString>
#include <QStringList>
#include <vector>

namespace qorv {

class IniFile
{
public:
    explicit IniFile(const QString &fileName);

    QString FileName() const;

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    bool ValueExists(const QString &section, const QString &key) const;
    bool SectionExists(const QString &section) const;
    QStringList ReadSection(const QString &section) const; // the keys, in file order
    QStringList ReadSections() const;                      // the section names, in file order

    // A value with a line break cannot be kept in one line, nor half of a character beyond the basic
    // plane (it would be saved as "?"), nor a key that would not read back as a key (empty, holding
    // "=", starting with ";", "#" or "["): such a write is refused and the old value stays
    // (IsStorable tells for a value).
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);
    void DeleteKey(const QString &section, const QString &key);
    void EraseSection(const QString &section);
    static bool IsStorable(const QString &value);

    // Writes the file atomically (the folder is made when missing); false when it could not be
    // written (the old file stays).
    bool UpdateFile();

    // The file as it would be written, as text.
    QString Text() const;

private:
    struct Line
    {
        enum Kind { Other, Section, Key } kind = Other;
        QString raw;   // the line as read or written, without its line end
        QString end;   // its line end: LF, CR LF, or none for a last line without one
        QString name;  // section name or key, trimmed
        QString value; // value of a key line, as read back
    };

    int FindSection(const QString &section) const;              // index of the header line, or -1
    int SectionEnd(int header) const;                            // index past the section's last line
    int FindKey(const QString &section, const QString &key) const; // index of the key line, or -1
    static Line ParseLine(const QString &raw);
    Line NewLine(const QString &raw) const;
    static QString EncodeValue(const QString &value);

    QString FFileName;
    std::vector<Line> FLines;
    bool FLatin1 = false;
    bool FBom = false; // the file began with a byte-order mark, which saving keeps
    QString FLineEnd = QStringLiteral("\n"); // for lines that are added
    bool FUnreadable = false;
};

} // namespace qorv
