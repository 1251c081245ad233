/*
 * Writes one block of a difference report into the document: headings, a caption column and the
 * panel's value beside the expected one. The style decides whether fixed texts are translated and
 * how "no differences" is worded.
 */
#include "reports/difference/DiffBlock.h"

#include "foundation/Common.h"

namespace qorv {

namespace {

// Points: the caption column; the two value columns share the rest.
constexpr double CaptionWidth = 170;

} // namespace

TDiffBlock::TDiffBlock(TReportDoc &Doc, const QString &ExpectedTitle, TDiffBlockStyle Style)
    : FDoc(Doc), FExpectedTitle(ExpectedTitle), FStyle(std::move(Style))
{
}

QString TDiffBlock::Text(const QString &English) const
{
    return FStyle.Translated ? TranslateText(English) : English;
}

void TDiffBlock::Heading(const QString &Text)
{
    // The parameter hides the method of the same name, hence the explicit this.
    FDoc.AddHeading(this->Text(Text));
}

void TDiffBlock::NoDifferences()
{
    FDoc.AddRow({TReportCell{Text(FStyle.NoDifferences)}});
}

void TDiffBlock::ColumnHeadings()
{
    // Uses the same caption width as RowAsIs, so that headings and values line up.
    TReportCell attribute{Text(QStringLiteral("Attribute")), CaptionWidth};
    TReportCell actual{Text(QStringLiteral("Panel Data"))};
    TReportCell expected{Text(FExpectedTitle)};
    for (TReportCell *cell : {&attribute, &actual, &expected}) {
        cell->Bold = true;
        cell->Underline = true;
    }
    FDoc.AddRow({attribute, actual, expected});
}

// Only the caption is translated; the value is panel data and prints unchanged.
void TDiffBlock::NumberLine(const QString &Caption, const QString &Value)
{
    TReportCell caption{Text(Caption), CaptionWidth};
    caption.Bold = true;
    FDoc.AddRow({caption, TReportCell{Value}});
}

void TDiffBlock::Row(const QString &Caption, const QString &Actual, const QString &Expected)
{
    // An empty caption bypasses the translation and stays empty.
    RowAsIs(Caption.isEmpty() ? QString() : Text(Caption), Actual, Expected);
}

// For captions that must not be translated, such as ones already in their final form.
void TDiffBlock::RowAsIs(const QString &Caption, const QString &Actual, const QString &Expected)
{
    FDoc.AddRow({TReportCell{Caption, CaptionWidth}, TReportCell{Actual}, TReportCell{Expected}});
}

void TDiffBlock::Separator()
{
    FDoc.AddRule();
}

} // namespace qorv
