#pragma once
// Documents written to a temporary folder and the report models read back as lines of cell texts.
#include "QStringPrinter.h"
#include "ScopedLanguage.h"
#include "TestFiles.h"

#include "reportengine/ReportDoc.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace qorv::test {

// One line per heading ("# text"), row (its non-empty cell texts joined by " | "), rule ("----") and
// page break ("<page>").
inline QStringList DocLines(const TReportDoc &Doc)
{
    QStringList lines;
    for (const TReportItem &item : Doc.Items()) {
        switch (item.Kind) {
        case TItemKind::ikHeading: lines << QStringLiteral("# ") + item.Text; break;
        case TItemKind::ikRule: lines << QStringLiteral("----"); break;
        case TItemKind::ikPageBreak: lines << QStringLiteral("<page>"); break;
        case TItemKind::ikRow:
            for (const auto &line : item.Row.Lines) {
                QStringList cells;
                for (const TReportCell &cell : line)
                    if (!cell.Text.isEmpty())
                        cells << cell.Text;
                lines << cells.join(QLatin1String(" | "));
            }
            break;
        default: break;
        }
    }
    return lines;
}

// The cells of the first row whose first non-empty text is Caption.
inline std::vector<TReportCell> RowOf(const TReportDoc &Doc, const QString &Caption)
{
    for (const TReportItem &item : Doc.Items()) {
        if (item.Kind != TItemKind::ikRow)
            continue;
        std::vector<TReportCell> cells;
        for (const TReportCell &cell : item.Row.Lines.front())
            if (!cell.Text.isEmpty() || !cells.empty())
                cells.push_back(cell);
        if (!cells.empty() && cells.front().Text == Caption)
            return cells;
    }
    return {};
}

class ConvReportFixture : public ::testing::Test
{
protected:
    QTemporaryDir Dir;

    QString Write(const QString &Name, const QByteArray &Xml)
    {
        const QString path = Dir.filePath(Name);
        WriteBytes(path, Xml);
        return path;
    }

    // Makes a French translator of the English texts the process-wide one until the test ends: each
    // pair is an English text and its French text.
    void TranslateToFrench(const TScopedLanguage::TTexts &Texts) { FFrench.emplace(1036u, Texts); }

private:
    std::optional<TScopedLanguage> FFrench;
};

} // namespace qorv::test
