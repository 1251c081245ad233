/*
 * Turns written PDF, Excel and RTF reports back into plain values that tests can compare. The PDF
 * functions run poppler's command-line tools and pick facts out of their output. The workbook
 * reader opens the file as a zip archive, parses three of its XML parts and joins each cell to its
 * text and style by index. The RTF reader is a single pass over the bytes that keeps no state
 * between calls. Failures raise no error here: they come back as empty values, or as -1 for a page
 * count.
 */
#include "ReportReadBack.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <cctype>

#include <pugixml.hpp>
#include <zip.h>

namespace qorv::test {

namespace {

// A tool that cannot start, runs past 60 seconds or exits with a nonzero code gives an empty
// string, the same as a tool that printed nothing.
QString Run(const QString &Program, const QStringList &Arguments)
{
    QProcess process;
    process.start(Program, Arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A missing entry gives empty data. zip_fread returns 0 at the end and a negative number on error;
// both end the loop, so the bytes read until then are returned.
QByteArray ZipEntry(zip_t *Archive, const char *Name)
{
    zip_file_t *file = zip_fopen(Archive, Name, 0);
    if (!file)
        return QByteArray();
    QByteArray data;
    char buffer[8192];
    zip_int64_t got = 0;
    while ((got = zip_fread(file, buffer, sizeof buffer)) > 0)
        data.append(buffer, static_cast<qsizetype>(got));
    zip_fclose(file);
    return data;
}

QString Utf8(const char *Text)
{
    return QString::fromUtf8(Text);
}

} // namespace

QString PdfText(const QString &PdfFile)
{
    return Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), PdfFile, QStringLiteral("-")});
}

QString PdfInfo(const QString &PdfFile)
{
    return Run(QStringLiteral("pdfinfo"), {PdfFile});
}

int PdfPageCount(const QString &PdfFile)
{
    // "Pages:   3" gives 3; empty output from a failed pdfinfo has no match and gives -1.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(PdfInfo(PdfFile));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString PdfPageSize(const QString &PdfFile)
{
    // The dot does not match a line feed, so the capture stops at the end of that line.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page size:\\s+(.*)")).match(PdfInfo(PdfFile));
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

QStringList PdfToPngs(const QString &PdfFile, const QString &Folder, const QString &Prefix, int Pages)
{
    QDir().mkpath(Folder);
    const QString root = QDir(Folder).filePath(Prefix);
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                   QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                   QString::number(Pages), PdfFile, root});
    // The names are read from the folder because pdftoppm chooses the width of the page number
    // itself (-1 or -01). Its zero padding makes the sort by name follow page order.
    QStringList written;
    for (const QString &name : QDir(Folder).entryList({Prefix + QStringLiteral("-*.png")}, QDir::Files, QDir::Name))
        written << QDir(Folder).filePath(name);
    return written;
}

XlsxSheet ReadXlsx(const QString &XlsxFile)
{
    XlsxSheet sheet;
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(XlsxFile).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return sheet;
    // The entries are copied out in full, so the archive can be closed before parsing starts.
    const QByteArray strings = ZipEntry(archive, "xl/sharedStrings.xml");
    const QByteArray styles = ZipEntry(archive, "xl/styles.xml");
    sheet.SheetXml = ZipEntry(archive, "xl/worksheets/sheet1.xml");
    zip_close(archive);

    pugi::xml_document stringDoc, styleDoc, sheetDoc;
    stringDoc.load_buffer(strings.constData(), strings.size());
    styleDoc.load_buffer(styles.constData(), styles.size());
    sheetDoc.load_buffer(sheet.SheetXml.constData(), sheet.SheetXml.size());

    // Cells refer to these texts by position, so an item without a direct t child still adds an
    // empty entry to keep later indices right.
    QStringList shared;
    for (pugi::xml_node si : stringDoc.child("sst").children("si"))
        shared << Utf8(si.child("t").text().get());
    QList<bool> boldFonts, filledFills;
    QList<double> fontPoints;
    for (pugi::xml_node font : styleDoc.child("styleSheet").child("fonts").children("font")) {
        boldFonts << !font.child("b").empty();
        fontPoints << font.child("sz").attribute("val").as_double(0);
    }
    for (pugi::xml_node fill : styleDoc.child("styleSheet").child("fills").children("fill")) {
        const QString pattern = Utf8(fill.child("patternFill").attribute("patternType").value());
        filledFills << (pattern == QLatin1String("solid"));
    }
    // A cell's s attribute indexes this list, whose pair then indexes the fonts and fills: s="2"
    // takes the third xf, and its fontId 1 the second font.
    QList<std::pair<int, int>> styleFontFill;
    for (pugi::xml_node xf : styleDoc.child("styleSheet").child("cellXfs").children("xf"))
        styleFontFill << std::make_pair(xf.attribute("fontId").as_int(), xf.attribute("fillId").as_int());

    const pugi::xml_node worksheet = sheetDoc.child("worksheet");
    for (pugi::xml_node row : worksheet.child("sheetData").children("row")) {
        for (pugi::xml_node c : row.children("c")) {
            XlsxCell cell;
            cell.IsString = QLatin1String(c.attribute("t").value()) == QLatin1String("s") && c.child("f").empty();
            // An empty cell yields -1 rather than 0, so it is not mistaken for the first shared
            // string.
            const int value = c.child("v").text().as_int(-1);
            if (cell.IsString && value >= 0 && value < shared.size())
                cell.Text = shared[value];
            else
                cell.Text = Utf8(c.child("v").text().get());
            const int style = c.attribute("s").as_int(0);
            if (style < styleFontFill.size()) {
                const auto [font, fill] = styleFontFill[style];
                cell.Bold = font < boldFonts.size() && boldFonts[font];
                cell.Points = font < fontPoints.size() ? fontPoints[font] : 0;
                cell.Filled = fill < filledFills.size() && filledFills[fill];
            }
            sheet.Cells.insert(Utf8(c.attribute("r").value()), cell);
        }
    }
    sheet.PaperSize = Utf8(worksheet.child("pageSetup").attribute("paperSize").value());
    sheet.Orientation = Utf8(worksheet.child("pageSetup").attribute("orientation").value());
    sheet.Footer = Utf8(worksheet.child("headerFooter").child("oddFooter").text().get());
    return sheet;
}

// depth counts open braces, and skipDepth holds the depth of the group being dropped, or -1. In
// {\rtf1{\fonttbl{\f0 Arial;}}Hi} skipping starts at depth 2, outlasts the inner group's close at
// 3 and ends at the close of 2, leaving "Hi".
QString RtfPlainText(const QByteArray &Rtf)
{
    QString text;
    int depth = 0;
    int skipDepth = -1; // inside a destination ({\* ...}, font and colour tables, info) being dropped
    for (qsizetype i = 0; i < Rtf.size(); ++i) {
        const char c = Rtf[i];
        if (c == '{') {
            ++depth;
            continue;
        }
        if (c == '}') {
            // Compared before the decrement, since depth still counts the group that is closing.
            if (depth == skipDepth)
                skipDepth = -1;
            --depth;
            continue;
        }
        if (c == '\\' && i + 1 < Rtf.size()) {
            const char next = Rtf[i + 1];
            if (next == '\\' || next == '{' || next == '}') {
                if (skipDepth < 0)
                    text += QLatin1Char(next);
                ++i;
                continue;
            }
            if (next == '*') {
                // An outer skip keeps its depth; overwriting it here would end the skip at the
                // inner group's brace.
                if (skipDepth < 0)
                    skipDepth = depth;
                ++i;
                continue;
            }
            if (next == '\'') {
                // The byte becomes the code point of the same value, whatever code page the
                // document names: \'e9 gives U+00E9.
                if (skipDepth < 0)
                    text += QChar(Rtf.mid(i + 2, 2).toInt(nullptr, 16));
                i += 3;
                continue;
            }
            // Splits a control word into letters and an optional signed number: \fs24 gives "fs"
            // and "24".
            qsizetype j = i + 1;
            while (j < Rtf.size() && std::isalpha(static_cast<unsigned char>(Rtf[j])))
                ++j;
            const QByteArray word = Rtf.mid(i + 1, j - i - 1);
            qsizetype k = j;
            if (k < Rtf.size() && (Rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(Rtf[k])))) {
                ++k;
                while (k < Rtf.size() && std::isdigit(static_cast<unsigned char>(Rtf[k])))
                    ++k;
            }
            const QByteArray number = Rtf.mid(j, k - j);
            // One space after a control word is its delimiter and is swallowed; a second one is
            // text.
            if (k < Rtf.size() && Rtf[k] == ' ')
                ++k;
            // The loop's own increment then lands on the first byte after the control word.
            i = k - 1;
            if (word == "fonttbl" || word == "colortbl" || word == "info") {
                if (skipDepth < 0)
                    skipDepth = depth;
                continue;
            }
            if (skipDepth >= 0)
                continue;
            if (word == "u") {
                text += QChar(static_cast<char16_t>(number.toInt()));
                if (i + 1 < Rtf.size() && Rtf[i + 1] == '?')
                    ++i;
            } else if (word == "par" || word == "row" || word == "line") {
                text += QLatin1Char('\n');
            } else if (word == "cell" || word == "tab") {
                text += QLatin1Char('\t');
            }
            continue;
        }
        // Raw line breaks in the source are not text; line ends come from the control words above.
        if (skipDepth < 0 && c != '\r' && c != '\n')
            text += QLatin1Char(c);
    }
    return text;
}

} // namespace qorv::test
