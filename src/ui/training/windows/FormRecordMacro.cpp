/*
 * Shows the commands of a macro as a list and edits the parameters of the selected one. The macro
 * object holds the truth: adding, deleting and dropping change it through FModel first, and the
 * list is then brought in line. ShowCommand fills the fields from the macro, and user edits go
 * back through SelectedParamChanged. FQuietSelect marks row changes made by the code, so that only
 * the user's own selections call ShowCommand by signal. While the recorder plays, the macro's
 * Stepped signal moves the selection.
 */
#include "ui/training/windows/FormRecordMacro.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/Common.h"
#include "ui/Prompter.h"
#include "ui/training/Training.h"
#include "ui/training/windows/FormFilePicker.h"
#include "ui/training/windows/FormMacroCommand.h"
#include "ui/training/windows/FormNarrator.h"

namespace qorv {

namespace {

// The command list: rows can be dragged within it; the drop is handed to the recorder, which moves
// the command in the macro and refills the list.
class TCommandList : public QListWidget
{
public:
    // Gets the row under the drop, or -1 when it falls on the blank area below the rows.
    std::function<void(int Under)> OnDropOnRow;

    explicit TCommandList(QWidget *parent) : QListWidget(parent)
    {
        setDragDropMode(QAbstractItemView::InternalMove);
        setDefaultDropAction(Qt::MoveAction);
        viewport()->setAcceptDrops(true);
    }

protected:
    // Accepts each position, so that a drop below the last row reaches dropEvent too.
    void dragMoveEvent(QDragMoveEvent *event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent *event) override
    {
        const int under = indexAt(event->position().toPoint()).row();
        // After a drag that ends as a move, the list view removes the dragged row itself.
        // Reporting no action prevents that; otherwise a row would vanish from the list that the
        // recorder has just refilled.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        if (OnDropOnRow)
            OnDropOnRow(under);
    }
};

QToolButton *SpeedButton(QWidget *Parent, const char *Name, const char *Hint, QStyle::StandardPixmap Glyph)
{
    auto *button = new QToolButton(Parent);
    button->setObjectName(QLatin1String(Name));
    button->setToolTip(TranslateText(QLatin1String(Hint)));
    // The button shows only an icon, so a screen reader needs the hint as its name.
    button->setAccessibleName(button->toolTip());
    button->setIcon(Parent->style()->standardIcon(Glyph));
    return button;
}

QPushButton *Button(QWidget *Parent, const char *Name, const char *Caption)
{
    auto *button = new QPushButton(TranslateText(QLatin1String(Caption)), Parent);
    button->setObjectName(QLatin1String(Name));
    return button;
}

} // namespace

TFormRecordMacro::TFormRecordMacro(TTraining &Training, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint), FTraining(Training),
      FModel(Training), FParamLabel(new QLabel(this)), FParam(new QLineEdit(this)), FIntParam(new QLineEdit(this)),
      FBlinkGroup(new QGroupBox(this)), FWaitGroup(new QGroupBox(this)), FFileButton(new QToolButton(this))
{
    setObjectName(QStringLiteral("FormRecordMacro"));
    // Closing the window deletes it, so a pointer kept elsewhere must notice that, as the
    // narrator's QPointer does.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *list = new TCommandList(this);
    list->setObjectName(QStringLiteral("lbCommand"));
    list->setAccessibleName(TranslateText(QStringLiteral("Commands")));
    list->OnDropOnRow = [this](int under) { guarded(QString(), [&] { DropOnRow(under); }); };
    FList = list;

    FParamLabel->setObjectName(QStringLiteral("lblParam1"));
    FParam->setObjectName(QStringLiteral("edParam"));
    FIntParam->setObjectName(QStringLiteral("edIntParam"));
    // Digits only, but an empty field passes as well; the typed text goes through DelayValue
    // before it is stored.
    FIntParam->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), FIntParam));
    FBlinkGroup->setObjectName(QStringLiteral("rgBlink"));
    // Radio buttons exclude each other within one parent, so each pair needs its own group box; in
    // a shared parent, choosing "Steady" would clear the wait choice.
    FBlink = new QRadioButton(TranslateText(QStringLiteral("Blink")), FBlinkGroup);
    FSteady = new QRadioButton(TranslateText(QStringLiteral("Steady")), FBlinkGroup);
    auto *blinkLayout = new QHBoxLayout(FBlinkGroup);
    blinkLayout->addWidget(FBlink);
    blinkLayout->addWidget(FSteady);
    FWaitGroup->setObjectName(QStringLiteral("rgWait"));
    FSynchronous = new QRadioButton(TranslateText(QStringLiteral("Synchronous")), FWaitGroup);
    FAsynchronous = new QRadioButton(TranslateText(QStringLiteral("Asynchronous")), FWaitGroup);
    // AddCommand reads this button for a new sound, possibly before a command has set it.
    FSynchronous->setChecked(true);
    auto *waitLayout = new QHBoxLayout(FWaitGroup);
    waitLayout->addWidget(FSynchronous);
    waitLayout->addWidget(FAsynchronous);
    FFileButton->setObjectName(QStringLiteral("sbFileName"));
    FFileButton->setText(QStringLiteral(". . ."));
    FFileButton->setToolTip(TranslateText(QStringLiteral("Sound File")));
    FFileButton->setAccessibleName(FFileButton->toolTip());

    QToolButton *play = SpeedButton(this, "sbPlay", "Play", QStyle::SP_MediaPlay);
    QToolButton *stop = SpeedButton(this, "sbStop", "Stop", QStyle::SP_MediaStop);
    QToolButton *first = SpeedButton(this, "sbBegin", "Begin", QStyle::SP_MediaSkipBackward);
    QToolButton *last = SpeedButton(this, "sbLast", "Last", QStyle::SP_MediaSeekBackward);
    QToolButton *next = SpeedButton(this, "sbNext", "Next", QStyle::SP_MediaSeekForward);
    QToolButton *end = SpeedButton(this, "sbEnd", "End", QStyle::SP_MediaSkipForward);
    QPushButton *add = Button(this, "btnAddCommand", "&Add Command");
    QPushButton *remove = Button(this, "btnDeleteCommand", "&Delete Command");
    QPushButton *exit = Button(this, "btnExit", "E&xit");

    auto *speed = new QHBoxLayout;
    for (QToolButton *b : {first, last, play, stop, next, end})
        speed->addWidget(b);
    speed->addStretch();
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(FParam, 1);
    fileRow->addWidget(FFileButton);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(exit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FList, 1);
    layout->addLayout(speed);
    layout->addWidget(FParamLabel);
    layout->addLayout(fileRow);
    layout->addWidget(FIntParam);
    layout->addWidget(FBlinkGroup);
    layout->addWidget(FWaitGroup);
    layout->addLayout(buttons);
    resize(300, 420);

    // The two dialogs sit behind function members, so the code that adds commands depends only on
    // their results and a caller can put something else in their place.
    ChooseCommand = [this](QString &Choice) {
        TFormMacroCommand dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        Choice = dialog.Choice();
        return true;
    };
    PickFile = [this](const QString &Title, const QString &Mask, const QString &Folder, const QString &File,
                      QString &Path) { return TFormFilePicker::Pick(this, Title, Mask, Folder, File, Path); };

    // The work is copied into the connection, because the lambdas passed in are gone when the
    // constructor returns. With this window as context, the connection ends when the window is
    // destroyed.
    auto on = [this](auto *sender, auto signal, std::function<void()> work) {
        connect(sender, signal, this, [work] { guarded(QString(), work); });
    };
    connect(FList, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 comes when the list loses its current row, and there is no command to show then.
        if (!FQuietSelect && row >= 0)
            guarded(QString(), [&] { ShowCommand(row); });
    });
    // The narration is typed in the narrator: Return on a "Narrate" row takes the keyboard there.
    connect(FList, &QListWidget::itemActivated, this, [this] {
        if (FNarrator && SelectedRow() >= 0 && FTraining.CommandName(SelectedRow()) == TrainingCommand::Narrate)
            FNarrator->TakeKeyboard();
    });
    // textEdited reports only the user's typing. ShowCommand fills the fields with setText, so
    // showing a command does not write it back and save the file.
    connect(FParam, &QLineEdit::textEdited, this,
            [this](const QString &text) { guarded(QString(), [&] { SelectedParamChanged(0, text); }); });
    connect(FIntParam, &QLineEdit::textEdited, this, [this](const QString &text) {
        guarded(QString(), [&] { SelectedParamChanged(0, TRecorderModel::DelayValue(text)); });
    });
    // For the same reason clicked is used here: setChecked in ShowCommand does not raise it.
    on(FBlink, &QRadioButton::clicked, [this] { SelectedParamChanged(0, TrueFalseText(true)); });
    on(FSteady, &QRadioButton::clicked, [this] { SelectedParamChanged(0, TrueFalseText(false)); });
    // Parameter 1 is the wait flag of a sound; parameter 0 is its file.
    on(FSynchronous, &QRadioButton::clicked, [this] { SelectedParamChanged(1, TrueFalseText(true)); });
    on(FAsynchronous, &QRadioButton::clicked, [this] { SelectedParamChanged(1, TrueFalseText(false)); });
    on(FFileButton, &QToolButton::clicked, [this] { ChooseSoundFile(); });
    on(add, &QPushButton::clicked, [this] { AddCommand(); });
    on(remove, &QPushButton::clicked, [this] { DeleteCommand(); });
    on(exit, &QPushButton::clicked, [this] { Exit(); });
    on(play, &QToolButton::clicked, [this] { Play(); });
    on(stop, &QToolButton::clicked, [this] { FTraining.Stop(); });
    // Each target gets the current row and the count and returns the new row. With 5 rows, "End"
    // gives 4, "Last" goes from 2 to 1 and stays at 0, and "Next" goes from 3 to 4 and stays
    // there.
    on(first, &QToolButton::clicked, [this] { StopAndSelect([](int, int) { return 0; }); });
    on(end, &QToolButton::clicked, [this] { StopAndSelect([](int, int count) { return count - 1; }); });
    on(last, &QToolButton::clicked, [this] { StopAndSelect([](int row, int) { return row > 0 ? row - 1 : row; }); });
    on(next, &QToolButton::clicked,
       [this] { StopAndSelect([](int row, int count) { return row < count - 1 ? row + 1 : row; }); });

    // Starts with all parameter fields hidden, until a command is selected.
    ShowCommand(-1);
}

int TFormRecordMacro::SelectedRow() const { return FList->currentRow(); }

void TFormRecordMacro::Select(int Row)
{
    // The list emits currentRowChanged inside setCurrentRow, so the flag needs to cover just this
    // call. A caller that wants the fields to follow calls ShowCommand itself.
    FQuietSelect = true;
    FList->setCurrentRow(Row);
    FQuietSelect = false;
}

void TFormRecordMacro::AddCommandRow(int Position)
{
    // The name is read back from the macro, so the command must already stand at Position there.
    FList->insertItem(Position, FTraining.CommandName(Position));
    Select(Position);
    ShowCommand(Position);
}

void TFormRecordMacro::FillCommandList()
{
    // Keeps row changes during the refill from showing commands while the list is incomplete.
    FQuietSelect = true;
    FList->clear();
    for (int i = 0, n = FTraining.CommandCount(); i < n; ++i)
        FList->addItem(FTraining.CommandName(i));
    FQuietSelect = false;
    // With no commands there is no row to select, and the fields stay as they are.
    if (FList->count() > 0) {
        Select(0);
        ShowCommand(0);
    }
}

void TFormRecordMacro::ShowCommand(int Position)
{
    // Everything is hidden first, and the branches below show only what the command needs, so no
    // field is left over from the command shown before.
    for (QWidget *w : std::initializer_list<QWidget *>{FParam, FIntParam, FBlinkGroup, FFileButton, FWaitGroup})
        w->hide();
    FParamLabel->clear();
    // The narrator is emptied for each command, and only the "Narrate" branch fills it again.
    if (FNarrator)
        FNarrator->SetText(QString());
    if (Position < 0)
        return;
    FParamLabel->setText(FTraining.ParamName(Position, 0));
    // The one label names whichever field shows the parameter.
    FParam->setAccessibleName(FParamLabel->text());
    FIntParam->setAccessibleName(FParamLabel->text());
    namespace C = TrainingCommand;
    const QString name = FTraining.CommandName(Position);
    // The field is enabled only for display lines. A sound's path changes through the file button
    // and a narration in the narrator's memo, so here they are just shown.
    auto showParam = [this, Position](bool Enabled) {
        FParam->setText(FTraining.ParamValue(Position, 0));
        FParam->setEnabled(Enabled);
        FParam->show();
    };
    if (name == C::Blink) {
        (IsTrueText(FTraining.ParamValue(Position, 0)) ? FBlink : FSteady)->setChecked(true);
        FBlinkGroup->show();
    } else if (name == C::Delay) {
        FIntParam->setText(FTraining.ParamValue(Position, 0));
        FIntParam->show();
    } else if (name == C::PlaySoundFile) {
        showParam(false);
        (IsTrueText(FTraining.ParamValue(Position, 1)) ? FSynchronous : FAsynchronous)->setChecked(true);
        FFileButton->show();
        FWaitGroup->show();
    } else if (name == C::PressButton) {
        showParam(false);
    } else if (name == C::Narrate) {
        showParam(false);
        if (FNarrator)
            FNarrator->SetText(FTraining.ParamValue(Position, 0));
    } else if (name == C::DisplayLine1 || name == C::DisplayLine2) {
        showParam(true);
    }
}

void TFormRecordMacro::SelectedParamChanged(int Param, const QString &Value)
{
    // The text fields and the radio buttons end here. SetParamValue saves on each call, so each
    // typed character writes the file.
    FTraining.SetParamValue(SelectedRow(), Param, Value);
}

void TFormRecordMacro::ChooseSoundFile()
{
    const int row = SelectedRow();
    QString path;
    // The present path is passed as the file to start at; a cancel leaves the macro as it was.
    if (!PickFile(TranslateText(QStringLiteral("Sound File")), QStringLiteral("*.*"), QString(),
                  FTraining.ParamValue(row, 0), path))
        return;
    FTraining.SetParamValue(row, 0, path);
    // Setting the text by code raises no textEdited, so the path is not stored a second time.
    FParam->setText(path);
}

void TFormRecordMacro::AddCommand()
{
    QString choice;
    if (!ChooseCommand(choice))
        return;
    // Taken once after the dialog, so that the macro and the list use the same position.
    const int position = InsertPosition();
    namespace C = TrainingCommand;
    if (choice == C::Delay) {
        FModel.AddDelay(position);
    } else if (choice == C::PlaySoundFile) {
        QString path;
        // The file is asked for before the macro is touched, so a cancel leaves no half-made
        // command behind.
        if (!PickFile(TranslateText(QStringLiteral("Sound File")), QStringLiteral("*.*"), FSoundDir, QString(), path))
            return;
        // A new sound takes over the wait choice that the buttons hold at the moment, as last
        // shown or clicked.
        FModel.AddPlaySound(position, path, FSynchronous->isChecked());
    } else if (choice == C::Narrate) {
        FModel.AddNarrate(position);
    } else {
        return;
    }
    // Must follow the insertion into the macro, from which the row's name is read.
    AddCommandRow(position);
    // The new narration is typed in the narrator, whose memo stores it into the selected row.
    if (choice == C::Narrate && FNarrator)
        FNarrator->SetEditable(true);
}

void TFormRecordMacro::DeleteCommand()
{
    if (FTraining.CommandCount() == 0)
        return;
    const int row = SelectedRow();
    // The model deletes the command and names the row to select afterwards; the list follows it.
    const int next = FModel.Delete(row);
    FQuietSelect = true;
    // takeItem hands the item over to the caller, so it has to be deleted here. Taking the current
    // row makes the list choose another one, and the flag keeps that from calling ShowCommand.
    delete FList->takeItem(row);
    FQuietSelect = false;
    Select(next);
}

void TFormRecordMacro::DropOnRow(int Under)
{
    // Pressing the mouse on a row makes it current, so the current row is the dragged one.
    const int from = SelectedRow();
    if (from < 0 || FList->count() == 0)
        return;
    // A drop on the blank area counts as one on the last row: with 5 rows, -1 becomes 4.
    const int next = FModel.Drop(from, Under < 0 ? FList->count() - 1 : Under);
    // The refill selects and shows row 0, so the moved command must be selected and shown after
    // it.
    FillCommandList();
    Select(next);
    ShowCommand(next);
}

void TFormRecordMacro::Play()
{
    // The rows follow this play only: the macro may be played from elsewhere while the window is open.
    const QMetaObject::Connection follow = connect(&FTraining, &TTraining::Stepped, this, [this](int Position) {
        Select(Position);
        ShowCommand(Position);
        // Lets the new row be painted before the next command, which may block the thread.
        QCoreApplication::processEvents();
    });
    // Ends the connection also when Play throws. It refers to the connection declared above it,
    // which outlives it.
    struct TUnfollow
    {
        const QMetaObject::Connection &Follow;
        ~TUnfollow() { QObject::disconnect(Follow); }
    } unfollow{follow};
    // Stepped is not emitted for the first command, but that is the row already selected. FileName
    // returns a string of its own, so it stays valid while Open lets the old document go.
    FTraining.Play(FTraining.FileName(), SelectedRow());
}

void TFormRecordMacro::StopAndSelect(const std::function<int(int Row, int Count)> &Target)
{
    // A running play ends after its current command. The target is asked only when there are rows,
    // so count - 1 is a valid row.
    FTraining.Stop();
    if (FList->count() > 0)
        Select(Target(SelectedRow(), FList->count()));
}

void TFormRecordMacro::keyPressEvent(QKeyEvent *Event)
{
    // Escape leaves the recorder as Exit does.
    if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
        // Only a plain Escape is taken; with a modifier it goes on to the base class like other
        // keys.
        guarded(QString(), [this] { Exit(); });
        return;
    }
    QWidget::keyPressEvent(Event);
}

void TFormRecordMacro::Exit()
{
    // Neither call closes this window. The stop flag is set before Closed is emitted, so the
    // listeners of Closed find a running play already told to end.
    FTraining.Stop();
    FTraining.Close();
}

} // namespace qorv

#include "moc_FormRecordMacro.cpp"
