#pragma once
// The comparison rows of a difference report, kept as a table under data/ (a block name, the
// caption, the field and how the value is shown, one row a line, in print order).
#include <QString>

#include <vector>

namespace qorv {

enum class TDiffShown {
    AsRead,
    Translated,       // "_" as blanks, then translated
    IPAccount,        // the account list of an 8-bit value
    AsReadTranslated, // as read in "Panel Data", translated in the other column
    AccountFormat,    // exactly "42" shows "4/2"
};

struct TDiffRowSpec
{
    QString Caption;
    QString Field;
    TDiffShown Shown = TDiffShown::AsRead;

    QString ShowActual(const QString &Value) const;
    QString ShowExpected(const QString &Value) const;
};

// The rows of Block in the built-in table at DataPath (read once). Throws qorv::Exception for a
// block the table lacks or a line it cannot read.
const std::vector<TDiffRowSpec> &DiffRows(const QString &DataPath, const QString &Block);

} // namespace qorv
