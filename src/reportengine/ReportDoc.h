#pragma once
// The content of one report, independent of any device: page setup, the frame printed on every page
// (title, header lines, page number, date) and the body, a sequence of items. Pagination and the
// writers (PDF, print, preview, RTF, Excel) all work from this model.
//
// Continuation contexts: while a context is open, every new page starts with its heading,
// "(continued)" and its caption rows; open contexts repeat in the order of their priority, lowest
// first, whatever the order in which they opened. A context without a heading repeats only its
// caption rows (the column captions of a list).
#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

namespace qorv {

enum class TCellFill { cfNone, cfGrey, cfWhite, cfRed };
enum class TCellAlign { caLeft, caCenter, caRight };

struct TReportCell
{
    QString Text;
    double Width = 0; // points; 0 shares the width that the other cells leave
    TCellAlign Align = TCellAlign::caLeft;
    bool Bold = false;
    bool Underline = false;
    TCellFill Fill = TCellFill::cfNone;
    bool Framed = false;
    bool Number = false; // a spreadsheet stores a whole number here as a number, not as text
};

// One table row of one or two lines; the row never splits across pages.
struct TReportRow
{
    std::vector<std::vector<TReportCell>> Lines;
};

enum class TItemKind { ikHeading, ikRow, ikRule, ikPageBreak, ikNote, ikOpenContext, ikCloseContext };

struct TReportItem
{
    TItemKind Kind = TItemKind::ikRow;
    QString Text;           // heading, note, context heading
    double Points = 0;      // heading size
    TReportRow Row;         // ikRow
    std::vector<TReportRow> Captions; // ikOpenContext
    int Context = 0;        // ikOpenContext, ikCloseContext: the context's priority
};

struct TPageSetup
{
    bool Landscape = false;
    // Margins in points (1/72 inch).
    double Top = 36, Bottom = 36, Left = 36, Right = 36;
    QString JobTitle;        // the print job's and the preview's title
    double FontPoints = 9;   // default text size
};

enum class TFramePlace { fpNone, fpHeader, fpFooter };

struct TReportFrame
{
    QString Title;
    double TitlePoints = 16;
    bool TitleOnEveryPage = true; // false: the first page only
    std::vector<std::pair<QString, QString>> Lines; // header lines: caption, value
    TFramePlace PageNumber = TFramePlace::fpHeader; // "Page:" N, no total
    TFramePlace Date = TFramePlace::fpHeader;       // "Date:" and the clock's date and time
};

class TReportDoc
{
public:
    using Clock = std::function<QDateTime()>;

    TPageSetup Page;
    TReportFrame Frame;

    // The clock that gives "Date:" (the current time unless set).
    void SetClock(Clock Now) { FClock = std::move(Now); }
    QString DateText() const;

    void AddHeading(const QString &Text, double Points = 11);
    void AddRow(TReportRow Row);
    void AddRow(std::vector<TReportCell> Cells) { AddRow(TReportRow{{std::move(Cells)}}); }
    // Framed label/value boxes in one row: each label bold on grey, each value on white.
    void AddBoxes(const std::vector<std::pair<QString, QString>> &Pairs, double LabelWidth, double ValueWidth);
    // A list row: cells without a fill of their own are shaded grey on the first row after
    // BeginList, white on the second, and so on.
    void BeginList() { FListRow = 0; }
    void AddListRow(TReportRow Row);
    void AddRule();
    void AddPageBreak();
    void AddNote(const QString &Text);
    void OpenContext(int Priority, const QString &Heading, std::vector<TReportRow> Captions);
    void CloseContext(int Priority);

    const std::vector<TReportItem> &Items() const { return FItems; }

    // A stable text of the whole model, one line per item, for tests and for comparing reports.
    QString dump() const;

private:
    std::vector<TReportItem> FItems;
    Clock FClock;
    int FListRow = 0;
};

// The texts the frame and the continuation headers print.
QString ContinuedText(); // "(continued)"

} // namespace qorv
