/*
 * Flattens a report into calls on the caller's row sink: the frame first, then the body items in
 * report order.
 */
#include "reportengine/render/ReportSheet.h"

namespace qorv {

void WalkReportSheet(const TReportDoc &Report, ISheetRows &Rows)
{
    const TReportFrame &frame = Report.Frame;
    Rows.Title(frame.Title);
    for (const auto &[caption, value] : frame.Lines)
        Rows.Pair(caption, value);
    // Header or footer placement makes no difference here: either gives one date row.
    if (frame.Date != TFramePlace::fpNone)
        Rows.Pair(QStringLiteral("Date:"), Report.DateText());
    Rows.Blank();
    for (const TReportItem &item : Report.Items()) {
        switch (item.Kind) {
        case TItemKind::ikHeading:
            Rows.Heading(item.Text);
            break;
        case TItemKind::ikRow:
            for (const auto &line : item.Row.Lines)
                Rows.Line(line, false);
            break;
        case TItemKind::ikNote:
            Rows.Note(item.Text);
            break;
        case TItemKind::ikPageBreak:
            Rows.PageBreak();
            break;
        case TItemKind::ikOpenContext:
            // A context without a text gives no empty heading row; its captions still follow.
            if (!item.Text.isEmpty())
                Rows.Heading(item.Text);
            for (const TReportRow &caption : item.Captions)
                for (const auto &line : caption.Lines)
                    Rows.Line(line, true);
            break;
        // Neither makes a call, so a rule or the end of a context takes up no row.
        case TItemKind::ikRule:
        case TItemKind::ikCloseContext:
            break;
        }
    }
}

} // namespace qorv
