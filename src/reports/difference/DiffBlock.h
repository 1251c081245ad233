#pragma once
// The three-column block of the difference reports: a caption on the left, the panel's value in
// "Panel Data" and the project's in the second column, under section headings, number lines and
// separators. It only writes; what prints is the report's decision.
#include "reportengine/ReportDoc.h"

namespace qorv {

// What differs between the reports that use the block: the text of a group without differences, and
// whether headings, captions and that text are translated.
struct TDiffBlockStyle
{
    QString NoDifferences = QStringLiteral("No differences found");
    bool Translated = true;
};

class TDiffBlock
{
public:
    // ExpectedTitle: the second value column's title ("Tovra QORV Data", "QORV Data").
    TDiffBlock(TReportDoc &Doc, const QString &ExpectedTitle, TDiffBlockStyle Style = {});

    void Heading(const QString &Text);
    void NoDifferences(); // the style's text, "No differences found" unless set
    // "Attribute", "Panel Data" and the second column's title.
    void ColumnHeadings();
    // A line that names the row the next rows belong to: "Zone Number" 3, "Event:" Fire.
    void NumberLine(const QString &Caption, const QString &Value);
    void Row(const QString &Caption, const QString &Actual, const QString &Expected);
    // A row whose caption prints as given.
    void RowAsIs(const QString &Caption, const QString &Actual, const QString &Expected);
    void Separator();

private:
    QString Text(const QString &English) const;

    TReportDoc &FDoc;
    QString FExpectedTitle;
    TDiffBlockStyle FStyle;
};

} // namespace qorv
