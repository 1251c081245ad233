#pragma once
// The report document a report-data object holds, and the file it writes to.
//
// Open binds the document once, from the first file it is given (created from the new-document text
// when missing); a later Open with another name changes only the file name, and the bound document
// serves as the buffer of every later upload. Saves go through the document layer's atomic writer.
#include "documents/XmlDocument.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/Exception.h"

#include <QString>

namespace qorv {

// "No report data file is open": a parser or save called before the first Open.
inline constexpr const char *NoReportDataFile = "No report data file is open";
// The message a row gets when it could not be filled.
inline constexpr const char *ErrorRetrievingRecord = "Error Retrieving Record";

template <class Root>
class TReportDataFile
{
public:
    using TNewText = QByteArray (*)();
    using TLoader = Root (*)(const QString &);

    TReportDataFile(TNewText NewText, TLoader Load) : FNewText(NewText), FLoad(Load) {}

    // A file that is no report document of this kind raises the document layer's error.
    void Open(const QString &Name)
    {
        FFileName = Name;
        WriteTextFileIfMissing(Name, FNewText());
        if (FDocument.IsNull())
            FDocument = FLoad(Name);
    }

    QString FileName() const { return FFileName; }
    bool HasDocument() const { return !FDocument.IsNull(); }

    Root Document() const
    {
        if (FDocument.IsNull())
            throw Exception(NoReportDataFile);
        return FDocument;
    }

    void Clear() const { Document().Clear(); }
    void Save() const { Document().OwnerDocument()->SaveToFile(FFileName); }
    // Saves, then empties the document in memory: the next upload starts from nothing.
    void SaveAndClear() const
    {
        Save();
        Clear();
    }

private:
    TNewText FNewText;
    TLoader FLoad;
    QString FFileName;
    Root FDocument;
};

} // namespace qorv
