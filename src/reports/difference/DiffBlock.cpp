#include "reports/difference/DiffBlock.h"

#include "foundation/Common.h"

namespace qorv {

namespace {

// Points: the caption column; the two value columns share the rest.
constexpr double CaptionWidth = 170;

} // namespace

TDiffBlock::TDiffBlock(TReportDoc &Doc, const QString &ExpectedTitle) : FDoc(Doc), FExpectedTitle(ExpectedTitle) {}

void TDiffBlock::Heading(const QString &Text)
{
    FDoc.AddHeading(TranslateText(Text));
}

void TDiffBlock::NoDifferences()
{
    FDoc.AddRow({TReportCell{TranslateText(QStringLiteral("No differences found"))}});
}

void TDiffBlock::ColumnHeadings()
{
    TReportCell attribute{TranslateText(QStringLiteral("Attribute")), CaptionWidth};
    TReportCell actual{TranslateText(QStringLiteral("Panel Data"))};
    TReportCell expected{TranslateText(FExpectedTitle)};
    for (TReportCell *cell : {&attribute, &actual, &expected}) {
        cell->Bold = true;
        cell->Underline = true;
    }
    FDoc.AddRow({attribute, actual, expected});
}

void TDiffBlock::NumberLine(const QString &Caption, const QString &Value)
{
    TReportCell caption{TranslateText(Caption), CaptionWidth};
    caption.Bold = true;
    FDoc.AddRow({caption, TReportCell{Value}});
}

void TDiffBlock::Row(const QString &Caption, const QString &Actual, const QString &Expected)
{
    RowAsIs(Caption.isEmpty() ? QString() : TranslateText(Caption), Actual, Expected);
}

void TDiffBlock::RowAsIs(const QString &Caption, const QString &Actual, const QString &Expected)
{
    FDoc.AddRow({TReportCell{Caption, CaptionWidth}, TReportCell{Actual}, TReportCell{Expected}});
}

void TDiffBlock::Separator()
{
    FDoc.AddRule();
}

} // namespace qorv
