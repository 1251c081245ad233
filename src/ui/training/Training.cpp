/*
 * Keeps one macro document and edits, saves and plays it by command position. Open fills the
 * shared handle FRoot, and the editing operations reach the document through Root, which refuses
 * when nothing is open. Play loads the file anew, then walks the commands and turns each known
 * name with its text parameters into one call on the stage. Stop only sets a flag, which the play
 * loop tests before each command.
 */
#include "ui/training/Training.h"

#include <QCoreApplication>

#include "foundation/BuiltinFiles.h"
#include "foundation/Common.h"
#include "foundation/Exception.h"

namespace qorv {

using ITraining::IXMLCommand;
using ITraining::IXMLTraining;

bool IsTrueText(const QString &value) { return value.toUpper() == QLatin1String("TRUE"); }

QString TrueFalseText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

int DecimalInteger(const QString &text)
{
    bool ok = false;
    // Base 10 is fixed, so " 250 " gives 250 while "0x10", "2.5" and an empty text are refused.
    // The message quotes the text untrimmed, as the file holds it.
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

TTraining::TTraining(ITrainingStage *Stage, QObject *parent) : QObject(parent), FStage(Stage)
{
}

void TTraining::New(const QString &fileName)
{
    WriteTextFileIfMissing(fileName, DefaultTrainingXml());
    Open(fileName);
}

void TTraining::Open(const QString &fileName)
{
    // The old document is let go before the load: if that throws, no macro is open, and later
    // edits cannot land in the previous one.
    FRoot = IXMLTraining();
    FRoot = ITraining::LoadTraining(fileName);
}

IXMLTraining TTraining::Root() const
{
    // CommandCount and FileName answer 0 and an empty text without a document; the calls that come
    // through here throw instead.
    if (FRoot.IsNull())
        throw Exception(QStringLiteral("No training macro is open"));
    return FRoot;
}

void TTraining::Save() const { Root().OwnerDocument()->SaveToFile(); }

QString TTraining::FileName() const { return FRoot.IsNull() ? QString() : FRoot.OwnerDocument()->FileName(); }

int TTraining::CommandCount() const { return FRoot.IsNull() ? 0 : FRoot.Count(); }

IXMLCommand TTraining::Command(int command) const { return Root().item(command); }

QString TTraining::CommandName(int command) const { return Command(command).Name(); }
QString TTraining::ControlName(int command) const { return Command(command).ControlName(); }
int TTraining::ParamCount(int command) const { return Command(command).Count(); }
QString TTraining::ParamName(int command, int param) const { return Command(command).item(param).Name(); }
QString TTraining::ParamValue(int command, int param) const { return Command(command).item(param).value(); }

void TTraining::InsertCommand(int position, const QString &name, const QString &controlName)
{
    const IXMLCommand command = Root().Insert(position);
    command.SetName(name);
    command.SetControlName(controlName);
}

void TTraining::AddParam(int command, const QString &name, const QString &value)
{
    const auto param = Command(command).Add();
    param.SetName(name);
    param.Setvalue(value);
}

void TTraining::SetParamValue(int command, int param, const QString &value)
{
    Command(command).item(param).Setvalue(value);
    Save();
}

void TTraining::DeleteCommand(int position) { Root().Delete(position); }

void TTraining::MoveCommand(int from, int to)
{
    // The copy is inserted before the original is looked up, since the insertion shifts positions.
    // From 3 to 1, the copy takes 1 and the original is found at 4; from 1 to 3, the original
    // stays at 1, and once it is deleted the copy stands at 2.
    const IXMLCommand target = Root().Insert(to);
    // With To before From the original has moved one down; with To equal to From the copy is taken
    // from the new, empty command itself, which is then deleted: nothing changes.
    const int source = to < from ? from + 1 : from;
    const IXMLCommand original = Command(source);
    target.SetName(original.Name());
    target.SetControlName(original.ControlName());
    for (int i = 0, n = original.Count(); i < n; ++i) {
        const auto param = target.Add();
        param.SetName(original.item(i).Name());
        param.Setvalue(original.item(i).value());
    }
    DeleteCommand(source);
}

void TTraining::Play(const QString &fileName, int start)
{
    // The loop below runs pending events, so a second Play can be asked for while this one is
    // still on the stack.
    if (FPlaying)
        throw Exception(TranslateText(QStringLiteral("A training macro is already playing")));
    FPlaying = true;
    // Resets the flag on each way out, the early return and exceptions included; otherwise one
    // failed play would block all later ones.
    struct TPlayingFlag
    {
        bool &Flag;
        ~TPlayingFlag() { Flag = false; }
    } playing{FPlaying};

    Open(fileName);
    if (CommandCount() == 0)
        return;
    emit Started();
    // Stop leaves the flag set even when nothing plays, so each play must clear it.
    FStopped = false;
    int i = start;
    // The end is tested after the command, not before the first one. With 3 commands and start 1,
    // command 1 plays, Stepped(2) is emitted, command 2 plays, and i = 3 ends the loop without
    // another Stepped.
    while (!FStopped) {
        PlayCommand(i);
        ++i;
        if (i >= CommandCount())
            break;
        emit Stepped(i);
        QCoreApplication::processEvents();
    }
    emit Finished();
}

void TTraining::PlayCommand(int i) const
{
    namespace C = TrainingCommand;
    const QString name = CommandName(i);
    if (name == C::Blink) {
        const bool on = IsTrueText(ParamValue(i, 0));
        if (FStage)
            FStage->Blink(ControlName(i), on);
    } else if (name == C::Delay) {
        // Parameters are read and converted before the stage is looked at, so a malformed Delay
        // ends the play even when there is no stage.
        const int ms = DecimalInteger(ParamValue(i, 0));
        if (FStage)
            FStage->Delay(ms);
    } else if (name == C::DisplayLine1 || name == C::DisplayLine2) {
        const QString text = ParamValue(i, 0);
        if (FStage)
            FStage->DisplayLine(name == C::DisplayLine1 ? 1 : 2, text);
    } else if (name == C::PlaySoundFile) {
        const QString file = ParamValue(i, 0);
        const bool wait = IsTrueText(ParamValue(i, 1));
        if (FStage)
            FStage->PlaySound(file, wait);
    } else if (name == C::PressButton) {
        if (FStage)
            FStage->PressButton(ControlName(i));
    } else if (name == C::Narrate) {
        const QString text = ParamValue(i, 0);
        const bool sync = IsTrueText(ParamValue(i, 1));
        if (FStage)
            FStage->Narrate(text, sync);
    }
}

void TTraining::Stop()
{
    FStopped = true;
    emit Stopped();
}

void TTraining::Close()
{
    emit Closed();
}

} // namespace qorv

#include "moc_Training.cpp"
