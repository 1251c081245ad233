#pragma once
// Reading written reports back in tests: PDF text and page facts through poppler's tools, Excel cells
// from the workbook's XML, RTF as plain text, and PNG pictures of a PDF's first pages for a person
// to look at.
#include <QByteArray>
#include <QMap>
#include <QString>

namespace qorv::test {

// pdftotext -layout of the file; "" when the tool fails.
QString PdfText(const QString &PdfFile);
// pdfinfo's whole output.
QString PdfInfo(const QString &PdfFile);
int PdfPageCount(const QString &PdfFile);
// The "Page size:" value of pdfinfo, e.g. "612 x 792 pts (letter)".
QString PdfPageSize(const QString &PdfFile);
// pdftoppm -png of the first Pages pages into Folder as Prefix-N.png; the files written.
QStringList PdfToPngs(const QString &PdfFile, const QString &Folder, const QString &Prefix, int Pages);

struct XlsxCell
{
    QString Text;
    bool Bold = false;
    double Points = 0; // the font's size
    bool Filled = false;
    bool IsString = false; // a shared-string cell, not a formula or number
};

struct XlsxSheet
{
    QMap<QString, XlsxCell> Cells; // by reference: "A1"
    QString PaperSize;             // pageSetup paperSize ("1" is Letter)
    QString Orientation;           // pageSetup orientation
    QString Footer;                // oddFooter text
    QByteArray SheetXml;
};

// The first sheet of an .xlsx file; empty when it cannot be read.
XlsxSheet ReadXlsx(const QString &XlsxFile);

// The text of an RTF document: control words and destinations dropped, \'hh and \uN decoded, \par
// and \row as line ends, \cell as a tab.
QString RtfPlainText(const QByteArray &Rtf);

} // namespace qorv::test
