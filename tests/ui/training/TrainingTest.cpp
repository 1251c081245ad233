// The training macro document and its player, without windows.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimer>

#include "FailureOf.h"
#include "QStringPrinter.h"
#include "RecordingStage.h"
#include "TestFiles.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/Exception.h"
#include "ui/training/Training.h"

using namespace qorv;
using qorv::test::ReadBytes;
using qorv::test::TRecordingStage;
using qorv::test::WriteBytes;

inline namespace training_test {

// A macro file of commands given as (name, control, param values...) lines.
struct TCommandText
{
    const char *Name;
    const char *Control;
    // The parameters' values by position; MacroText makes up their names.
    QStringList Values;
};

QByteArray MacroText(const std::vector<TCommandText> &Commands)
{
    QByteArray text = XmlDeclaration() + "\r\n<Training>";
    for (const TCommandText &c : Commands) {
        text += QByteArray("<Command Name=\"") + c.Name + "\" ControlName=\"" + c.Control + "\">";
        // Parameters are named P0, P1 and so on, whatever the command, so the player tests below
        // work only because the player takes parameters by position. Values are not escaped: one
        // holding &, < or a double quote would break the file.
        for (int i = 0; i < c.Values.size(); ++i)
            text += "<Param Name=\"P" + QByteArray::number(i) + "\" value=\"" + c.Values[i].toUtf8() + "\"/>";
        text += "</Command>";
    }
    return text + "</Training>\r\n";
}

class TrainingFile : public ::testing::Test
{
protected:
    QString Write(const std::vector<TCommandText> &Commands)
    {
        // The name is the same each time, so a second call replaces the earlier macro on disk. A
        // document already open does not follow until it is opened again.
        const QString path = Dir.filePath("M.MAC");
        WriteBytes(path, MacroText(Commands));
        return path;
    }
    QStringList Names() const
    {
        QStringList names;
        for (int i = 0; i < Macro.CommandCount(); ++i)
            names << Macro.CommandName(i);
        return names;
    }
    QTemporaryDir Dir;
    TRecordingStage Stage;
    // Declared after Stage, whose address it is given, so that it is destroyed first and the stage
    // outlives it.
    TTraining Macro{&Stage};
};

} // namespace

// ---- Document ----

TEST_F(TrainingFile, NewMacroHoldsOnlyTheRootAndKeepsAnExistingFile)
{
    const QString path = Dir.filePath("New.MAC");
    Macro.New(path);
    EXPECT_EQ(ReadBytes(path), DefaultTrainingXml());
    EXPECT_EQ(DefaultTrainingXml(), XmlDeclaration() + "\r\n<Training>\r\n</Training>");
    EXPECT_EQ(Macro.CommandCount(), 0);
    EXPECT_EQ(Macro.FileName(), path);

    const QString old = Write({{"Delay", "", {"5"}}});
    // New on an existing file opens it as it is: the one Delay command is still there.
    Macro.New(old);
    EXPECT_EQ(Macro.CommandCount(), 1);
}

TEST_F(TrainingFile, MoveCommandPutsTheCommandAfterTheOneBeforeTheTarget)
{
    struct TCase
    {
        int From, To;
        QStringList Order;
    };
    // To is counted before the move, and the command goes in front of the one standing there. To =
    // 3 is the end of the list; {0, 1} puts A before B, where it already was; {0, 2} puts A before
    // C, giving B, A, C.
    const TCase cases[] = {
        {0, 3, {"B", "C", "A"}},
        {2, 0, {"C", "A", "B"}},
        {1, 1, {"A", "B", "C"}},
        {0, 1, {"A", "B", "C"}},
        {0, 2, {"B", "A", "C"}},
    };
    for (const TCase &c : cases) {
        // The move changes the order in memory, so each case begins by opening a fresh macro.
        Macro.Open(Write({{"A", "ca", {"a0", "a1"}}, {"B", "cb", {"b0"}}, {"C", "", {}}}));
        Macro.MoveCommand(c.From, c.To);
        EXPECT_EQ(Names(), c.Order) << c.From << " to " << c.To;
        // The command has to take its control name and both of its parameters along, wherever it
        // lands.
        const int a = int(Names().indexOf("A"));
        EXPECT_EQ(Macro.ControlName(a), "ca");
        ASSERT_EQ(Macro.ParamCount(a), 2);
        EXPECT_EQ(Macro.ParamName(a, 1), "P1");
        EXPECT_EQ(Macro.ParamValue(a, 1), "a1");
    }
}

TEST_F(TrainingFile, EditsStayInMemoryUntilSavedButAParameterValueIsSavedAtOnce)
{
    const QString path = Write({{"Delay", "", {"5"}}});
    Macro.Open(path);
    Macro.InsertCommand(1, "Narrate", "");
    Macro.AddParam(1, "Message", "Caf\u00e9 \u20ac");
    Macro.AddParam(1, "Sync", "True");
    // A second document on the same file shows what is on disk, apart from what Macro holds in
    // memory.
    TTraining other;
    other.Open(path);
    EXPECT_EQ(other.CommandCount(), 1);

    // Saving one value writes the whole document, so the Narrate command added earlier, until now
    // only in memory, reaches the file too.
    Macro.SetParamValue(0, 0, "250");
    other.Open(path);
    ASSERT_EQ(other.CommandCount(), 2);
    EXPECT_EQ(other.ParamValue(0, 0), "250");
    EXPECT_EQ(other.ParamValue(1, 0), "Caf\u00e9 \u20ac");
    // The accented letter is written as the single byte E9. The euro sign is written as a
    // character reference instead, U+20AC being 8364 in decimal.
    EXPECT_TRUE(ReadBytes(path).contains("Caf\xe9 &#8364;"));
}

TEST_F(TrainingFile, BrokenOrMissingFilesFailToOpenWithTheirError)
{
    WriteBytes(Dir.filePath("Broken.MAC"), "<Training><Command Name=\"Delay\">");
    const QString broken = FailureOf([&] { Macro.Open(Dir.filePath("Broken.MAC")); });
    EXPECT_TRUE(broken.contains("\nLine: 1")) << broken.toStdString();
    // Only the fact of a failure is checked here, as FailureOf returns "no failure" when nothing
    // is thrown.
    EXPECT_NE(FailureOf([&] { Macro.Open(Dir.filePath("Missing.MAC")); }), "no failure");
    WriteBytes(Dir.filePath("Other.MAC"), "<Project/>");
    // Well-formed XML is not enough: a root other than Training is refused.
    EXPECT_EQ(FailureOf([&] { Macro.Open(Dir.filePath("Other.MAC")); }), "Interface not supported");
    // None of the failed attempts leaves a macro open.
    EXPECT_EQ(FailureOf([&] { Macro.CommandName(0); }), "No training macro is open");
}

TEST_F(TrainingFile, PositionsThatDoNotExistAreListIndexErrors)
{
    Macro.Open(Write({{"Delay", "", {"5"}}}));
    // With one command and one parameter, 0 is the only valid position for either. The message
    // carries the position asked for; for ParamValue that is the parameter's, not the command's.
    EXPECT_EQ(FailureOf([&] { Macro.CommandName(1); }), "List index out of bounds (1)");
    EXPECT_EQ(FailureOf([&] { Macro.ParamValue(0, 1); }), "List index out of bounds (1)");
    EXPECT_EQ(FailureOf([&] { Macro.DeleteCommand(3); }), "List index out of bounds (3)");
}

// ---- Player ----

inline namespace training_test {

class Player : public TrainingFile
{
protected:
    void SetUp() override
    {
        // The signals write into the stage's own list, so signals and stage calls can be checked
        // in one common order.
        QObject::connect(&Macro, &TTraining::Started, [this] { Stage.Events << "Start"; });
        QObject::connect(&Macro, &TTraining::Stepped, [this](int i) { Stage.Events << QString("Step %1").arg(i); });
        QObject::connect(&Macro, &TTraining::Finished, [this] { Stage.Events << "Finish"; });
        QObject::connect(&Macro, &TTraining::Stopped, [this] { Stage.Events << "Stop"; });
    }
    QStringList Play(const std::vector<TCommandText> &Commands, int Start = 0)
    {
        Stage.Events.clear();
        // Play returns only when the macro has ended, so the events are complete on the next line.
        // If it throws, nothing is returned, and a test reads Stage.Events itself.
        Macro.Play(Write(Commands), Start);
        return Stage.Events;
    }
};

} // namespace

TEST_F(Player, OneCommandFiresStartTheCommandAndFinishButNoStep)
{
    // Stepped marks the passage from one command to the next, so a single command has none.
    EXPECT_EQ(Play({{"PressButton", "fcBtnReset", {"Reset"}}}), QStringList({"Start", "Press fcBtnReset", "Finish"}));
}

TEST_F(Player, PlayingFromPositionOneStepsToTheRest)
{
    // Step carries the position about to be played: "Step 2" comes before the third command,
    // "Delay 3".
    EXPECT_EQ(Play({{"Delay", "", {"1"}}, {"Delay", "", {"2"}}, {"Delay", "", {"3"}}}, 1),
              QStringList({"Start", "Delay 2", "Step 2", "Delay 3", "Finish"}));
}

TEST_F(Player, EveryCommandReachesItsEventWithItsParameters)
{
    // Command names are matched by exact case, while "true" is accepted in any case and other text
    // such as "Yes" counts as false. The commands "blink" and "Unknown" do nothing but are still
    // stepped past, which is why Step 3 and Step 4 stand side by side.
    EXPECT_EQ(Play({{"Blink", "LEDAlarm", {"TrUe"}},
                    {"Blink", "LEDAlarm", {"Yes"}},
                    {"blink", "LEDAlarm", {"True"}},
                    {"Unknown", "", {}},
                    {"DisplayLine1", "lblLine1", {"Fire"}},
                    {"DisplayLine2", "lblLine2", {"Zone 1"}},
                    {"PlaySoundFile", "", {"/s/a.wav", "true"}},
                    {"PlaySoundFile", "", {"/s/b.wav", "False"}},
                    {"Narrate", "", {"Hello", "TRUE"}}}),
              QStringList({"Start", "Blink LEDAlarm 1", "Step 1", "Blink LEDAlarm 0", "Step 2", "Step 3", "Step 4",
                           "Line1 Fire", "Step 5", "Line2 Zone 1", "Step 6", "Sound /s/a.wav 1", "Step 7",
                           "Sound /s/b.wav 0", "Step 8", "Narrate Hello 1", "Finish"}));
}

TEST_F(Player, StopInTheFirstHandlerEndsThePlayWithStopThenFinish)
{
    // Stopped is signalled at once, inside the handler. The player still signals the step to
    // position 1, then ends without pressing b.
    Stage.Then = [this] { Macro.Stop(); };
    EXPECT_EQ(Play({{"PressButton", "a", {"A"}}, {"PressButton", "b", {"B"}}, {"PressButton", "c", {"C"}}}),
              QStringList({"Start", "Press a", "Stop", "Step 1", "Finish"}));
}

TEST_F(Player, AStopArrivingAsAnEventBetweenCommandsIsHeard)
{
    // A timer of 0 ms fires only when events are processed. Stop standing after "Step 1" and
    // before any press of b shows that the player processes events at that point.
    Stage.Then = [this] { QTimer::singleShot(0, &Macro, [this] { Macro.Stop(); }); };
    EXPECT_EQ(Play({{"PressButton", "a", {"A"}}, {"PressButton", "b", {"B"}}}),
              QStringList({"Start", "Press a", "Step 1", "Stop", "Finish"}));
}

TEST_F(Player, ANewMacroPlaysNothing)
{
    const QString path = Dir.filePath("Empty.MAC");
    Macro.New(path);
    Macro.Play(path, 0);
    // Without commands not even Started or Finished is signalled.
    EXPECT_TRUE(Stage.Events.isEmpty());
}

TEST_F(Player, FailuresEndThePlayAtOnceWithoutFinish)
{
    // The value is converted before the stage is called, so only "Start" has been logged when the
    // error comes.
    EXPECT_EQ(FailureOf([&] { Play({{"Delay", "", {"x"}}, {"Delay", "", {"1"}}}); }), "'x' is not a valid integer value");
    EXPECT_EQ(Stage.Events, QStringList({"Start"}));
    // The playing state must be cleared on failure too, or the plays that follow would be refused.
    EXPECT_FALSE(Macro.Playing());
    EXPECT_EQ(FailureOf([&] { Play({{"Delay", "", {"1"}}}, 1); }), "List index out of bounds (1)");
    // Narrate needs two parameters; the missing second one is position 1.
    EXPECT_EQ(FailureOf([&] { Play({{"Narrate", "", {"Hi"}}}); }), "List index out of bounds (1)");
    // An exception from the stage passes through Play to the caller, and the second Delay is not
    // reached.
    Stage.Then = [] { throw Exception("The front is gone"); };
    EXPECT_EQ(FailureOf([&] { Play({{"Delay", "", {"1"}}, {"Delay", "", {"2"}}}); }), "The front is gone");
    EXPECT_EQ(Stage.Events, QStringList({"Start", "Delay 1"}));
    EXPECT_FALSE(Macro.Playing());
}

TEST_F(Player, ASecondPlayWhileOneRunsIsRefused)
{
    QString refusal;
    // The inner Play runs within a handler of the outer one. FailureOf catches its refusal there,
    // so the outer play goes on to its end undisturbed.
    Stage.Then = [&] { refusal = FailureOf([&] { Macro.Play(Macro.FileName(), 0); }); };
    Play({{"Delay", "", {"1"}}, {"Delay", "", {"2"}}});
    EXPECT_EQ(refusal, "A training macro is already playing");
    EXPECT_EQ(Stage.Events, QStringList({"Start", "Delay 1", "Step 1", "Delay 2", "Finish"}));
}
