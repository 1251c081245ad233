/*
 * Builds the replica of a panel as a hidden page control filled with plain Qt widgets at fixed
 * coordinates, apart from a stacked column on each front. BuildConvReplica makes a panel, a dialer
 * and a peripherals sheet from a model's spec; BuildTovraReplica makes a sheet for each front and
 * then the sheets the fronts share. The Make helpers create widgets under a parent, which owns
 * them. Object names are put together from the model or front name and a number, and code such as
 * the LED renderer finds controls by name, so a name changed here must change there too.
 */
#include "ui/windows/replicas/ReplicaBuilders.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/Common.h"
#include "foundation/controls/LomisALed.h"
#include "ui/connection/LedControlTable.h"
#include "ui/conventional/ConvReplicaNav.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/TovraCommunicationSheet.h"

namespace qorv {

namespace {

// The size of a whole replica page in pixels. Backgrounds and the dialer's nested pages derive
// their sizes from it, while the positions of the controls are written out and do not follow a
// change.
constexpr int PageWidth = 600;
constexpr int PageHeight = 440;

// The panel behind a sheet's controls, painted as the front's housing.
class TReplicaBackground : public QFrame
{
public:
    // Takes a fixed 600 by 410 from the sheet's top left corner, so controls placed on it by
    // coordinates keep their places whatever size the sheet gets.
    TReplicaBackground(const QString &Name, const QColor &Colour, QWidget *Parent) : QFrame(Parent), FColour(Colour)
    {
        setObjectName(Name);
        setGeometry(0, 0, PageWidth, PageHeight - 30);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, FColour.lighter(140));
        gradient.setColorAt(1, FColour.darker(130));
        painter.fillRect(rect(), gradient);
        painter.setPen(QColor(40, 40, 40));
        // The outline is drawn one pixel beyond the rectangle's width and height, hence -3 against
        // 2: at width 600 it runs from x 2 to x 597 and leaves two pixels free on either side.
        painter.drawRoundedRect(rect().adjusted(2, 2, -3, -3), 8, 8);
    }

private:
    QColor FColour;
};

QFrame *MakeFrame(QWidget *Parent, const QString &Name, int X, int Y, int W, int H)
{
    auto *frame = new QFrame(Parent);
    frame->setObjectName(Name);
    frame->setFrameShape(QFrame::StyledPanel);
    // A child widget is transparent unless it fills its background; without this the housing's
    // gradient would show through.
    frame->setAutoFillBackground(true);
    frame->setGeometry(X, Y, W, H);
    return frame;
}

// What an LED shows, in words: its name after "LED" and the front's prefix, the words apart
// ("LEDKelmAIDC1Alarm" of "KelmA": "IDC 1 Alarm").
QString LedCaption(const QString &Name, const QString &Prefix)
{
    // The matches have no width, so the replacement inserts a space and drops no letter. A break
    // falls between a small letter and a capital or digit, between a run of capitals and a
    // capitalized word ("ACPower" gives "AC Power"), and between letters and digits on either
    // side. Static, so the pattern is compiled once.
    static const QRegularExpression WordStart(
        QStringLiteral("(?<=[a-z])(?=[A-Z0-9])|(?<=[A-Z])(?=[A-Z][a-z])|(?<=[A-Za-z])(?=[0-9])|(?<=[0-9])(?=[A-Za-z])"));
    // Name must start with "LED" and Prefix: for "LEDTarnGroundFault" and "Tarn" the caption
    // starts at position 3 + 4 = 7.
    QString words = Name.mid(3 + int(Prefix.size()));
    return words.replace(WordStart, QStringLiteral(" "));
}

// An LED as designed: lit silver (idle), not blinking; off it shows maroon (the conventional Alarm
// LEDs) or the grey text colour. Prefix is the front's part of its name.
TLomisALed *MakeLed(QWidget *Parent, const QString &Name, const QString &Prefix, int X, int Y, bool MaroonOff = false)
{
    auto *led = new TLomisALed(Parent);
    led->setObjectName(Name);
    // Assistive tools get the caption in words, while the tool tip set below shows the raw object
    // name.
    led->setAccessibleName(LedCaption(Name, Prefix) + Tx(" LED"));
    led->SetBlink(false);
    led->SetTrueColor(QColor(0xC0, 0xC0, 0xC0));
    led->SetFalseColor(MaroonOff ? QColor(0x80, 0, 0) : led->palette().color(QPalette::Disabled, QPalette::Text));
    led->SetValue(true);
    led->setGeometry(X, Y, 14, 14);
    led->setToolTip(Name);
    return led;
}

// The panel LEDs of a replica as the LED table lists them, PerRow in a row.
void MakePanelLeds(QWidget *Parent, const QString &Replica, const QString &Name, int PerRow, bool MaroonAlarm)
{
    // The renderer takes its assignments from the same built-in table, so the LEDs made here carry
    // the names it looks up.
    const QStringList leds = TLedControlTable::Builtin().PanelLeds(Replica, Name);
    for (int i = 0; i < leds.size(); ++i) {
        // The panel's own alarm LED is meant, by its exact name; a zone's alarm LED has the zone
        // in its name and does not match.
        const bool alarm = MaroonAlarm && leds[i] == QStringLiteral("LED%1Alarm").arg(Name);
        // Integer division gives the row and the remainder the column: with six in a row, i = 7
        // lands in the second column of the second row, at x 35 and y 30.
        TLomisALed *led = MakeLed(Parent, leds[i], Name, 6 + (i % PerRow) * 29, 6 + (i / PerRow) * 24, alarm);
        // The conventional Alarm LED blinks (and dings in the training) twice a second.
        if (alarm)
            led->SetInterval(500);
    }
}

QToolButton *MakeRoundButton(QWidget *Parent, const QString &Name, const QString &Caption, int X, int Y,
                             const QString &Spoken = QString())
{
    auto *button = new QToolButton(Parent);
    button->setObjectName(Name);
    button->setText(Caption);
    // A caption such as "D" says little alone, so the spoken text serves both as the accessible
    // name and as the tool tip.
    if (!Spoken.isEmpty()) {
        button->setAccessibleName(Spoken);
        button->setToolTip(Spoken);
    }
    button->setGeometry(X, Y, 22, 22);
    // The radius is half of the 22 pixel side, which makes the button a circle; change the two
    // together.
    button->setStyleSheet(QStringLiteral("QToolButton { border-radius: 11px; border: 1px solid #333; background: #ddd; }"));
    return button;
}

// Returns the label so that callers that need to find it later can name it; without that it stays
// anonymous.
QLabel *MakeText(QWidget *Parent, const QString &Text, int X, int Y, int W = 120)
{
    auto *label = new QLabel(Text, Parent);
    label->setGeometry(X, Y, W, 16);
    return label;
}

// The two LCD lines on a dark green panel.
QFrame *MakeDisplay(QWidget *Parent, const QString &PanelName, const QString &Model, int X, int Y)
{
    QFrame *lcd = MakeFrame(Parent, PanelName, X, Y, 190, 46);
    lcd->setStyleSheet(QStringLiteral("QFrame { background: #3c5a2c; } QLabel { color: #d8f0a0; font-family: monospace; }"));
    for (int line = 1; line <= 2; ++line) {
        auto *label = new QLabel(lcd);
        label->setObjectName(DisplayLabelName(Model, line));
        // The line number, 1 or 2, travels with the label, so code that is handed a label can tell
        // its line without taking the name apart.
        label->setProperty("Tag", line);
        label->setGeometry(6, 4 + (line - 1) * 20, 178, 18);
    }
    return lcd;
}

QListWidget *MakeList(QWidget *Parent, const QString &Name)
{
    auto *list = new QListWidget(Parent);
    list->setObjectName(Name);
    // Several rows can be selected together, with Shift for a range and Ctrl for single rows.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setGeometry(10, 10, 300, 300);
    return list;
}

// Lays out the front: display and panel LEDs at the left with contact and button strips below,
// zones at the right and the NACs under them. The spec decides how many zones and NACs there are,
// and the rest follows from these counts.
void BuildConvPanelSheet(const TConvReplicaSpec &Spec, QWidget *Sheet)
{
    const QString m = QLatin1String(Spec.Model);
    auto *back = new TReplicaBackground(QStringLiteral("pnl") + m, Spec.Kelm ? QColor(190, 40, 40) : QColor(120, 120, 140), Sheet);
    if (m == QLatin1String("KelmB") || m == QLatin1String("KelmC"))
        back->setToolTip(Tx("Panel Contact"));
    MakeText(back, m, 12, 8);
    QFrame *red = MakeFrame(back, QStringLiteral("pnl%1RedPanel").arg(m), 10, 30, 200, 150);
    MakeDisplay(red, QStringLiteral("pnl%1LCD").arg(m), m, 5, 5);
    // The label is found by name, so MakeDisplay must have run on this frame first; the result is
    // used without a null check.
    if (!Spec.Kelm)
        red->findChild<QLabel *>(DisplayLabelName(m, 1))->setToolTip(Tx("LCD Message 1"));
    QFrame *leds = MakeFrame(red, QStringLiteral("pnl%1LED").arg(m), 5, 56, 190, 88);
    // The table groups its LEDs by family and model, so both are passed; the last argument gives
    // the model's alarm LED its maroon off colour and its blink interval.
    MakePanelLeds(leds, Spec.Kelm ? QStringLiteral("Kelm") : QStringLiteral("Brom"), m, 6, true);
    QFrame *contact = MakeFrame(back, QStringLiteral("pnl%1Contact").arg(m), 10, 190, 200, 40);
    MakeText(contact, Tx("Contact"), 8, 12);
    QFrame *buttons = MakeFrame(back, QStringLiteral("pnl%1Btn").arg(m), 10, 240, 200, 40);
    MakeText(buttons, Tx("Reset  Silence  Drill"), 8, 12, 180);

    // Two zones stand in a row and an odd last one takes a row of its own: 3 zones need (3 + 1) /
    // 2 = 2 rows, a height of 22 + 72 = 94.
    QFrame *zones = MakeFrame(back, QStringLiteral("pnl%1Zones").arg(m), 220, 30, 370, 22 + ((Spec.Zones + 1) / 2) * 36);
    for (int n = 1; n <= Spec.Zones; ++n) {
        // Odd numbers go to the left column and even ones to the right: zone 4 has column 1 and
        // row 1, so it stands at x 188 and y 42.
        QFrame *zone = MakeFrame(zones, QStringLiteral("pnl%1IDC%2").arg(m).arg(n), 6 + ((n - 1) % 2) * 182,
                                 6 + ((n - 1) / 2) * 36, 176, 32);
        // The label's name is derived from the frame's, which MakeFrame has already set.
        MakeText(zone, Tx("IDC ") + QString::number(n), 4, 8, 50)->setObjectName(ConvLabelPanelName(zone->objectName()));
        MakeLed(zone, QStringLiteral("LED%1IDC%2Alarm").arg(m).arg(n), m, 58, 9);
        MakeLed(zone, QStringLiteral("LED%1IDC%2Trouble").arg(m).arg(n), m, 78, 9);
        MakeLed(zone, QStringLiteral("LED%1IDC%2Supervisory").arg(m).arg(n), m, 98, 9);
        MakeRoundButton(zone, QStringLiteral("fcBtn%1IDC%2Disable").arg(m).arg(n), QStringLiteral("D"), 146, 5,
                        Tx("Disable IDC ") + QString::number(n));
    }
    // The NACs start below the zone frame, whatever its height. bottom() is the last row inside
    // the frame: with 3 zones it is 30 + 94 - 1 = 123, so the NACs start at 131.
    const int nacTop = zones->geometry().bottom() + 8;
    for (int n = 1; n <= Spec.NACs; ++n) {
        QFrame *nac = MakeFrame(back, QStringLiteral("pnl%1NAC%2").arg(m).arg(n), 226 + ((n - 1) % 2) * 182,
                                nacTop + ((n - 1) / 2) * 36, 176, 32);
        MakeText(nac, Tx("NAC ") + QString::number(n), 4, 8, 50)->setObjectName(ConvLabelPanelName(nac->objectName()));
        MakeLed(nac, QStringLiteral("LED%1NAC%2").arg(m).arg(n), m, 58, 9);
        MakeRoundButton(nac, QStringLiteral("fcBtn%1NAC%2Disable").arg(m).arg(n), QStringLiteral("D"), 146, 5,
                        Tx("Disable NAC ") + QString::number(n));
    }
}

// Nests a second page control in the dialer sheet, with a sheet for each part of the dialer's
// settings.
void BuildConvDialerSheet(const TConvReplicaSpec &Spec, QWidget *Sheet)
{
    const QString m = QLatin1String(Spec.Model);
    auto *back = new TReplicaBackground(QStringLiteral("pnl%1Dialer").arg(m), QColor(90, 110, 150), Sheet);
    auto *dialer = new TReplicaPageControl(QStringLiteral("pc%1Dialer").arg(m), back);
    dialer->setGeometry(6, 6, PageWidth - 14, PageHeight - 46);
    const QString ts = QStringLiteral("ts%1Dialer").arg(m);
    const int model = ConvModelIndex(m);
    // Adds one nested sheet and returns the frame that fills it. The sheet's tag is the tree node
    // code of that part for this model, or -1 where the model has no such node.
    const auto sheetPanel = [&](const char *Sub, const char *Caption, TConvPart Part) {
        QWidget *sheet = dialer->AddSheet(ts + QLatin1String(Sub), Tx(Caption), ConvNodeCode(model, Part).value_or(-1));
        return MakeFrame(sheet, QStringLiteral("pnl%1Dialer%2").arg(m, QLatin1String(Sub)), 0, 0, PageWidth - 20, PageHeight - 80);
    };
    QFrame *config = sheetPanel("Configuration", "Configuration", TConvPart::Configuration);
    MakePicture(config, QStringLiteral("img%1Dialer").arg(m), Tx("Basic Configuration"), 20, 20, 180, 100);
    MakePicture(config, QStringLiteral("img%1DialerAdvanceConfiguration").arg(m), Tx("Advanced Configuration"), 220, 20, 180, 100);
    QFrame *accounts = sheetPanel("Accounts", "Accounts", TConvPart::Accounts);
    MakePicture(accounts, QStringLiteral("img%1Account1").arg(m), Tx("Account 1"), 20, 20, 160, 90);
    MakePicture(accounts, QStringLiteral("img%1Account2").arg(m), Tx("Account 2"), 200, 20, 160, 90);
    MakeList(sheetPanel("System", "System", TConvPart::SystemEvents), QStringLiteral("lb%1EventsSystem").arg(m));
    MakeList(sheetPanel("IDC", "IDC", TConvPart::IDCEvents), QStringLiteral("lb%1EventsIDC").arg(m));
    MakeList(sheetPanel("NAC", "NAC", TConvPart::NACEvents), QStringLiteral("lb%1EventsNAC").arg(m));
    // The restore events exist for the Kelm models alone; the others get no such sheet, so a
    // lookup of its list finds nothing there.
    if (Spec.Kelm)
        MakeList(sheetPanel("Restore", "Restore", TConvPart::RestoreEvents), QStringLiteral("lb%1EventsRestore").arg(m));
}

void BuildConvPeripheralsSheet(const TConvReplicaSpec &Spec, QWidget *Sheet)
{
    const QString m = QLatin1String(Spec.Model);
    auto *back = new TReplicaBackground(QStringLiteral("pnl%1Peripherals").arg(m), QColor(170, 40, 40), Sheet);
    // The remote modules side by side: group 1 (side A) and group 2 (side B), a place per module
    // with its caption. The module's picture shows while the panel reports it present; its state
    // stands in its place otherwise (the pages refresh both).
    constexpr int SlotWidth = 132, SlotHeight = 64;
    const QList<TRemoteModulePicture> pictures = RemoteModulePictures(ConvModelIndex(m));
    for (int group = 1; group <= 2; ++group) {
        // Group membership is read from the start of the picture's name, so the names
        // RemoteModulePictures gives must keep the form "pnlKelmAGroup1" and so on.
        const QString prefix = QStringLiteral("pnl%1Group%2").arg(m).arg(group);
        QList<TRemoteModulePicture> members;
        for (const TRemoteModulePicture &picture : pictures)
            if (picture.Picture.startsWith(prefix))
                members.append(picture);
        auto *box = new QGroupBox(Tx("Group ") + QString::number(group), back);
        box->setStyleSheet(QStringLiteral("QGroupBox { color: white; font-weight: bold; }"));
        // Rounds up to whole rows of two: 5 modules take 3 rows and the box becomes 28 + 3 * 70 =
        // 238 high.
        const int rows = (int(members.size()) + 1) / 2;
        box->setGeometry(10 + (group - 1) * 292, 8, 284, 28 + rows * (SlotHeight + 6));
        for (int i = 0; i < members.size(); ++i) {
            // The second column starts at 8 + 136 = 144 and ends at 276, inside the box's width of
            // 284.
            QFrame *place = MakeFrame(box, QString(), 8 + (i % 2) * (SlotWidth + 4), 22 + (i / 2) * (SlotHeight + 6),
                                      SlotWidth, SlotHeight);
            MakeText(place, members[i].Caption, 4, 2, SlotWidth - 8);
            QLabel *state = MakeText(place, QString(), 4, 26, SlotWidth - 8);
            state->setObjectName(RemoteModuleStateName(members[i].Picture));
            state->setAlignment(Qt::AlignCenter);
            // Made after the state label and therefore above it: the shown picture covers the
            // state, and hiding the picture uncovers it.
            MakePicture(place, members[i].Picture, Tx("Present"), 4, 20, SlotWidth - 8, SlotHeight - 24);
        }
    }
    if (m == QLatin1String("KelmA"))
        for (int n = 1; n <= 4; ++n)
            MakePicture(back, QStringLiteral("imgKelmAHolvo%1").arg(n), QStringLiteral("Holvo %1").arg(n), 10 + (n - 1) * 110, 260, 100, 60);
}

// Builds one front's sheet. Index runs from 0 to 3 and is not checked; it picks from Captions,
// Backgrounds and FrontName alike, so these lists must keep the same order and length.
void BuildTovraFront(TReplicaPageControl *Page, int Index)
{
    static const char *const Captions[] = {"Tarn", "Orvel", "Pask", "Hobe"};
    static const char *const Backgrounds[] = {"imgTarnPanel", "ImgOrvelPanel", "imgPaskBackground", "ImgHobePanel"};
    const QString front = FrontName(Index);
    // The fronts share one tag, so the tag does not tell them apart; the sheet's name does.
    QWidget *sheet = Page->AddSheet(QStringLiteral("ts%1Panel").arg(front), Tx(Captions[Index]), 9);
    // Each front gets a lighter housing than the one before: 100 leaves the colour as it is, and
    // the last front uses 145.
    auto *back = new TReplicaBackground(QStringLiteral("pnl%1Panel").arg(front), QColor(170, 30, 30).lighter(100 + Index * 15), sheet);
    // The front's picture, its display and its contact one under the other: the pictures of the
    // fronts differ in height.
    auto *column = new QWidget(back);
    // Only the column has a place of its own; the coordinates 0, 0 given to its members below are
    // overruled by the layout.
    column->setGeometry(10, 10, 250, PageHeight - 60);
    auto *stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);
    QLabel *picture = MakePicture(column, QLatin1String(Backgrounds[Index]), front, 0, 0, 240, 60);
    // Fixes the size that MakePicture set. The layout would otherwise size the label by its
    // content.
    picture->setFixedSize(picture->size());
    stack->addWidget(picture, 0, Qt::AlignLeft);
    QFrame *lcd = MakeDisplay(column, QStringLiteral("pnl%1LCD").arg(front), front, 0, 0);
    // The lines inside are placed by hand and give the frame no size hint, so without a fixed size
    // the layout could squeeze it. The same holds for the contact frame.
    lcd->setFixedSize(lcd->size());
    stack->addWidget(lcd, 0, Qt::AlignLeft);
    QFrame *contact = MakeFrame(column, QStringLiteral("pnl%1PanelContact").arg(front), 0, 0, 240, 40);
    contact->setFixedSize(contact->size());
    MakeText(contact, Tx("Contact"), 8, 12);
    stack->addWidget(contact, 0, Qt::AlignLeft);
    stack->addStretch();
    // The fronts' LEDs in two columns, each with its caption ("LEDTarnGroundFault": "Ground Fault").
    const QStringList names = TLedControlTable::Builtin().PanelLeds(front, front);
    // Two LEDs share a row of 22 pixels: 9 names take 5 rows and a height of 12 + 110 = 122.
    QFrame *leds = MakeFrame(back, QStringLiteral("pnl%1LED").arg(front), 270, 10, 320, 12 + 22 * ((int(names.size()) + 1) / 2));
    for (int i = 0; i < names.size(); ++i) {
        // For i = 3 this gives x 166 and y 30. The caption starts 20 further right and its 134
        // pixels end at 320, exactly the frame's width.
        const int x = 8 + (i % 2) * 158, y = 8 + (i / 2) * 22;
        MakeLed(leds, names[i], front, x, y);
        MakeText(leds, LedCaption(names[i], front), x + 20, y - 1, 134);
    }
}

// Adds a shared sheet and returns its background, which is the parent for the sheet's controls.
// Sheet goes into both names: "CMS" gives "tsTovraCMS" and "pnlTovraCMS".
QFrame *TovraSheet(TReplicaPageControl *Page, const char *Sheet, const char *Caption, int Tag)
{
    QWidget *sheet = Page->AddSheet(QStringLiteral("tsTovra") + QLatin1String(Sheet), Tx(Caption), Tag);
    auto *back = new TReplicaBackground(QStringLiteral("pnlTovra") + QLatin1String(Sheet), QColor(110, 120, 140), sheet);
    return back;
}

} // namespace

// Returns a reference to the whole array, so callers keep its length and can loop over it
// directly. The model name is the stem of the replica's object names.
const TConvReplicaSpec (&ConvReplicaSpecs())[6]
{
    static const TConvReplicaSpec Specs[6] = {{"KelmA", 3, 2, true}, {"KelmB", 5, 2, true}, {"KelmC", 10, 4, true},
                                              {"BromA", 3, 2, false}, {"BromB", 5, 2, false}, {"BromC", 10, 4, false}};
    return Specs;
}

// The single place that forms a display line's name, for the conventional models and the Tovra
// fronts alike: "KelmA" and 2 give "fcLabelKelmADisplay2". Lines count from 1.
QString DisplayLabelName(const QString &Model, int Line)
{
    return QStringLiteral("fcLabel%1Display%2").arg(Model).arg(Line);
}

// Index must be 0 to 3; there is no check, and another value reads past the array.
QString FrontName(int Index)
{
    static const char *const Fronts[] = {"Tarn", "Orvel", "Pask", "Hobe"};
    return QLatin1String(Fronts[Index]);
}

// A picture starts as a framed label that shows its caption as text. The position counts from
// Parent's corner and is overruled where a layout manages the label.
QLabel *MakePicture(QWidget *Parent, const QString &Name, const QString &Caption, int X, int Y, int W, int H)
{
    auto *picture = new QLabel(Parent);
    picture->setObjectName(Name);
    picture->setGeometry(X, Y, W, H);
    picture->setAlignment(Qt::AlignCenter);
    picture->setText(Caption);
    // Kept for a drawing that replaces the text (ReplicaPictures.h).
    picture->setProperty("Caption", Caption);
    picture->setStyleSheet(QStringLiteral("QLabel { background: #f4f4ec; border: 2px solid #555; border-radius: 6px; }"));
    return picture;
}

// Parent owns the returned page, which stays hidden until the caller shows it.
TReplicaPageControl *BuildConvReplica(const TConvReplicaSpec &Spec, QWidget *Parent)
{
    const QString m = QLatin1String(Spec.Model);
    auto *page = new TReplicaPageControl(QStringLiteral("pc") + m, Parent);
    page->resize(PageWidth, PageHeight);
    const int model = ConvModelIndex(m);
    // The tag links a sheet to its node in the project tree; -1 marks a part for which the model
    // has no node.
    const auto tag = [&](TConvPart Part) { return ConvNodeCode(model, Part).value_or(-1); };
    BuildConvPanelSheet(Spec, page->AddSheet(QStringLiteral("ts%1Panel").arg(m), Tx("Panel"), tag(TConvPart::Panel)));
    BuildConvDialerSheet(Spec, page->AddSheet(QStringLiteral("ts%1Dialer").arg(m), Tx("Dialer"), tag(TConvPart::Dialer)));
    BuildConvPeripheralsSheet(Spec, page->AddSheet(QStringLiteral("ts%1Peripherals").arg(m), Tx("Peripherals"), tag(TConvPart::Peripherals)));
    page->hide();
    return page;
}

// Builds one page control that holds the sheets of the four fronts and the shared ones. As with
// the conventional replicas, the page is returned hidden and belongs to Parent.
TReplicaPageControl *BuildTovraReplica(QWidget *Parent)
{
    auto *page = new TReplicaPageControl(QStringLiteral("pcTovra"), Parent);
    page->resize(PageWidth, PageHeight);
    for (int i = 0; i < 4; ++i)
        BuildTovraFront(page, i);

    QFrame *nacs = TovraSheet(page, "NACs", "NACs", 92);
    for (int n = 1; n <= 4; ++n) {
        QFrame *nac = MakeFrame(nacs, QStringLiteral("pnlTovraNAC%1").arg(n), 10 + (n - 1) * 145, 10, 135, 110);
        // The frame and its picture carry the same number, so whichever of them is handed to other
        // code tells which NAC it stands for.
        nac->setProperty("Tag", n);
        MakePicture(nac, QStringLiteral("imgTovraNAC%1").arg(n), Tx("NAC ") + QString::number(n), 5, 5, 125, 75)->setProperty("Tag", n);
        auto *label = MakeText(nac, Tx("NAC ") + QString::number(n), 5, 86);
        label->setObjectName(QStringLiteral("lblTovraNAC%1").arg(n));
    }
    QFrame *zones = TovraSheet(page, "Zones", "Zones", 93);
    MakePicture(zones, QStringLiteral("ImgTovraZones"), Tx("Zones"), 10, 10, 400, 120);
    // The sheet is looked up by name, so it must have been added before. Its controls exist all
    // the same and can be found while it is hidden.
    page->SetSheetVisible(QStringLiteral("tsTovraZones"), false);

    QFrame *cms = TovraSheet(page, "CMS", "CMS", 94);
    // The picture fills its frame completely, so hiding or showing the frame takes the picture
    // with it.
    MakePicture(MakeFrame(cms, QStringLiteral("pnlTovraCMSDialer"), 10, 10, 130, 60), QStringLiteral("imgTovraCMSDialer"),
                Tx("Telco Dialer"), 0, 0, 130, 60);
    MakePicture(cms, QStringLiteral("imgTovraCMSAccount1"), Tx("Telco Account 1"), 150, 10, 130, 60);
    MakePicture(cms, QStringLiteral("imgTovraCMSAccount2"), Tx("Telco Account 2"), 290, 10, 130, 60);
    MakePicture(cms, QStringLiteral("imgTovraCMSOffPremiseDefaults"), Tx("Off Premises Defaults"), 430, 10, 150, 60);
    for (int n = 1; n <= 8; ++n) {
        // Four in a row: n = 6 gives column 1 and row 1, so x is 150 and y is 140.
        const int x = 10 + (n - 1) % 4 * 140, y = 90 + (n - 1) / 4 * 50;
        QFrame *dialer = MakeFrame(cms, QStringLiteral("pnlTovraCMSIPDialer%1").arg(n), x, y, 130, 40);
        MakePicture(dialer, QStringLiteral("imgTovraCMSIPDialer%1").arg(n), Tx("IP Dialer ") + QString::number(n), 0, 0, 130, 40);
        // The accounts repeat the dialers' grid 110 pixels lower: dialer rows stand at 90 and 140,
        // account rows at 200 and 250, so the blocks do not overlap.
        QFrame *receiver = MakeFrame(cms, QStringLiteral("pnlTovraCMSIPAccount%1").arg(n), x, y + 110, 130, 40);
        MakePicture(receiver, QStringLiteral("imgTovraCMSIPAccount%1").arg(n), Tx("IP Account") + QString::number(n), 0, 0, 130, 40);
    }

    // The sheet and its background are made here like the others; what stands on it is built by
    // the called function.
    BuildTovraCommunicationSheet(TovraSheet(page, "Communication", "Communication", 95));

    QFrame *events = TovraSheet(page, "Events", "Events", 96);
    MakeList(events, QStringLiteral("lbTovraEvents"));
    auto *multiSelect = new QPushButton(Tx("Multi-Select Event Notifications"), events);
    multiSelect->setObjectName(QStringLiteral("btnMultiSelectEvents"));
    multiSelect->setGeometry(320, 10, 240, 28);

    QFrame *printer = TovraSheet(page, "Printer", "Printer", 97);
    MakePicture(printer, QStringLiteral("imgTovraPrinter"), Tx("Printer"), 10, 10, 200, 120);

    QFrame *annunciators = TovraSheet(page, "Annunciators", "Annunciators", 98);
    for (int n = 1; n <= 8; ++n) {
        // The same grid of four as on the CMS sheet, with taller rows: annunciator 6 stands at x
        // 150 and y 140.
        const int x = 10 + (n - 1) % 4 * 140, y = 10 + (n - 1) / 4 * 130;
        QFrame *panel = MakeFrame(annunciators, QStringLiteral("pnlTovraAnnunciator%1").arg(n), x, y, 130, 120);
        // The frame, picture, label and check box of an annunciator share its number, so one
        // handler can serve them all and read the number from its sender.
        panel->setProperty("Tag", n);
        MakePicture(panel, QStringLiteral("imgTovraAnnunciator%1").arg(n), QString(), 5, 5, 120, 60)->setProperty("Tag", n);
        auto *label = MakeText(panel, Tx("Annunciator ") + QString::number(n), 5, 70);
        label->setObjectName(QStringLiteral("lblTovraAnnunciator%1").arg(n));
        label->setProperty("Tag", n);
        auto *check = new QCheckBox(Tx("Enabled"), panel);
        check->setObjectName(QStringLiteral("cbAnnunciator%1").arg(n));
        check->setProperty("Tag", n);
        check->setGeometry(5, 92, 110, 20);
    }

    QFrame *devices = TovraSheet(page, "Devices", "Devices", 99);
    for (int loop = 1; loop <= 2; ++loop) {
        auto *box = new QGroupBox(Tx("Loop ") + QString::number(loop), devices);
        box->setObjectName(QStringLiteral("gbTovraDeviceLoop%1").arg(loop));
        box->setGeometry(10 + (loop - 1) * 220, 10, 210, 160);
        auto *mapping = new QCheckBox(Tx("Enable Mapping"), box);
        mapping->setObjectName(QStringLiteral("cbTovraLoop%1EnableMapping").arg(loop));
        mapping->setGeometry(10, 24, 180, 20);
        // Radio buttons with the same parent exclude each other, so each loop's box keeps its own
        // choice of class. The first pair fixes the element type that the second one is converted
        // to.
        for (const auto &[cls, y] : {std::pair{"A", 50}, {"B", 74}}) {
            auto *radio = new QRadioButton(Tx("Class ") + QLatin1String(cls), box);
            radio->setObjectName(QStringLiteral("rbTovraLoop%1Class%2").arg(loop).arg(QLatin1String(cls)));
            radio->setGeometry(10, y, 120, 20);
        }
        if (loop == 2) {
            // A box of its own inside loop 2: as a separate parent it keeps the range's radio
            // buttons from switching off the class chosen above.
            auto *range = new QGroupBox(Tx("Fast Group Range"), box);
            range->setObjectName(QStringLiteral("rgTovraFastGroupRange"));
            range->setGeometry(10, 98, 190, 54);
            for (const auto &[caption, x] : {std::pair{"1 To 25", 8}, {"101 To 125", 96}}) {
                // These buttons get no object name; code that needs them has to reach them through
                // the group box, where the lower range is made first.
                auto *item = new QRadioButton(Tx(caption), range);
                item->setGeometry(x, 24, 90, 20);
            }
        }
    }
    auto *configure = new QPushButton(Tx("Device Configuration"), devices);
    configure->setObjectName(QStringLiteral("fcBtnTovraDevicesConfigure"));
    configure->setGeometry(10, 180, 180, 30);
    auto *map = new QPushButton(Tx("Map"), devices);
    map->setObjectName(QStringLiteral("fcBtnTovraDevicesMap"));
    map->setGeometry(200, 180, 120, 30);
    auto *lutre = new QCheckBox(Tx("Lutre Series Sensors"), devices);
    lutre->setObjectName(QStringLiteral("cbTovraLutresensors"));
    lutre->setGeometry(10, 220, 180, 20);
    page->hide();
    return page;
}

} // namespace qorv
