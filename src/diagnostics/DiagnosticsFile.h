#pragma once
// The one per-panel document a diagnostics manager holds, and its file.
//
// SetFileName creates a missing file from the new-document text and loads the file when the name
// changed (or nothing is loaded yet); the same name again keeps what is in memory, unsaved changes
// included. When the file cannot be created or loaded the manager keeps no document and no file
// name, so Document() and Save() raise from then on and one panel's data can never be written under
// another panel's name.
#include "diagnostics/DiagnosticsGlobals.h"
#include "documents/XmlDocument.h"
#include "foundation/BuiltinFiles.h"

#include <QString>

namespace qorv {

// "No diagnostics document is loaded": raised by a manager whose SetFileName did not succeed.
inline constexpr const char *NoDiagnosticsDocument = "No diagnostics document is loaded";

template <class Root>
class TDiagnosticsFile
{
public:
    using TNewText = QByteArray (*)();
    using TLoader = Root (*)(const QString &);

    TDiagnosticsFile(TNewText NewText, TLoader Load) : FNewText(NewText), FLoad(Load) {}

    void SetFileName(const QString &Name)
    {
        const QString old = FFileName;
        FFileName = Name;
        try {
            WriteTextFileIfMissing(Name, FNewText());
            if (FDocument.IsNull() || Name != old)
                FDocument = FLoad(Name);
        } catch (...) {
            FDocument = Root();
            FFileName.clear();
            throw;
        }
    }

    QString FileName() const { return FFileName; }
    bool HasDocument() const { return !FDocument.IsNull(); }

    Root Document() const
    {
        if (FDocument.IsNull())
            throw Exception(NoDiagnosticsDocument);
        return FDocument;
    }

    // Writes the held document to the file name, atomically.
    void Save() const { Document().OwnerDocument()->SaveToFile(FFileName); }
    // Drops what is in memory for what the file holds (an upload that did not complete).
    void Revert()
    {
        if (!FFileName.isEmpty())
            FDocument = FLoad(FFileName);
    }

private:
    TNewText FNewText;
    TLoader FLoad;
    QString FFileName;
    Root FDocument;
};

} // namespace qorv
