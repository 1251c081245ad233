// Answers from the panel that are too short or name no loop: a clear error, nothing changed.
#include "DiagnosticsFixture.h"

using namespace qorv;
using namespace qorv::test;

namespace {

// Sends answers of the wrong size or with an impossible loop number to each manager's
// AddFromStream and checks that it raises and leaves everything as it was. SetUp opens all
// managers, stores one valid status record and then moves the clock. State() turns all documents
// and the status flags into one text, so comparing it before and after a call reveals any partial
// change. Longer answers are accepted, and a damaged stored item has to raise as well.
class ShortAnswers : public DiagnosticsFixture
{
protected:
    void SetUp() override
    {
        DiagnosticsFixture::SetUp();
        OpenAllManagers();
        // Flags that a refused answer must leave alone.
        QByteArray busy(65, '\0');
        // B1 bit 0 sets MappingBusy, 0x60 is the idle value of B2, and the LED word becomes
        // 0x1234. All flags checked thus differ from zero, so a reset would show.
        busy[32] = 1;
        busy[33] = 0x60;
        busy[47] = 0x12;
        busy[48] = 0x34;
        TPanelStatus::Instance().AddFromStream(busy);
        // With the clock a day ahead, a refused answer that still stamped its document would
        // change LastUpdate and so the state text.
        FixCurrentDateTime(FixedNow.addDays(1));
    }

    // Every document as text, and the status flags.
    QString State() const
    {
        const TPanelStatus &status = TPanelStatus::Instance();
        return QStringLiteral("%1 %2\n").arg(status.LedBits()).arg(status.MappingBusy()) + AllDocuments();
    }
};

TEST_F(ShortAnswers, RaiseAndChangeNothing)
{
    struct Case
    {
        const char *Parser;
        QByteArray Answer;
        std::function<void(const QByteArray &)> Add;
        QString Error;
    };
    // 28 bytes are long enough for a progress answer, so these two fail on the loop in byte 0
    // alone. The index is the loop less one: 0 gives -1 and 3 gives 2.
    const QByteArray loopZero = QByteArray(28, '\0');
    QByteArray loopThree(28, '\0');
    loopThree[0] = 3;
    // Apart from the empty one, each answer that ends in StreamReadError is one byte short of what
    // its parser needs: 65, 28, 30, 55 and 10 bytes. Their filler is not zero, so values taken
    // over before the error would be visible.
    const Case cases[] = {
        {"status 64", QByteArray(64, '\x7F'), [](const QByteArray &a) { TPanelStatus::Instance().AddFromStream(a); },
         StreamReadError},
        {"status empty", QByteArray(), [](const QByteArray &a) { TPanelStatus::Instance().AddFromStream(a); },
         StreamReadError},
        {"progress 27", QByteArray(27, '\x01'), [](const QByteArray &a) { TLoopProgress::Instance().AddFromStream(a); },
         StreamReadError},
        {"progress loop 0", loopZero, [](const QByteArray &a) { TLoopProgress::Instance().AddFromStream(a); },
         QStringLiteral("List index out of bounds (-1)")},
        {"progress loop 3", loopThree, [](const QByteArray &a) { TLoopProgress::Instance().AddFromStream(a); },
         QStringLiteral("List index out of bounds (2)")},
        {"mapping 29", QByteArray(29, '\x01'), [](const QByteArray &a) { TMappingError::Instance().AddFromStream(a); },
         StreamReadError},
        {"counters 54", QByteArray(54, '\x01'), [](const QByteArray &a) { TMessageCounter::Instance().AddFromStream(a); },
         StreamReadError},
        {"analog 9", QByteArray(9, '\x01'), [](const QByteArray &a) { TAnalogStatus::Instance().AddFromStream(a); },
         StreamReadError},
    };
    const QString before = State();
    // The dump was written by the valid record in SetUp; a refused status answer must not
    // overwrite it.
    const QByteArray statusDump = ReadBytes(Path("Uploaded/Status.bin"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Parser);
        EXPECT_EQ(FailureOf([&] { c.Add(c.Answer); }), c.Error);
        EXPECT_EQ(State(), before);
    }
    EXPECT_EQ(ReadBytes(Path("Uploaded/Status.bin")), statusDump);
}

TEST_F(ShortAnswers, LongerAnswersAreReadFromTheirStart)
{
    // The first ten bytes form a complete sample. If the 0xFF bytes behind them were read, GI
    // would not be "0".
    QByteArray answer = Bytes({0x04, 0xB0}) + QByteArray(8, '\0') + QByteArray(100, '\xFF');
    TAnalogStatus::Instance().AddFromStream(answer);
    EXPECT_EQ(TAnalogStatus::Instance().Document().item(0).AC(), "1200");
    EXPECT_EQ(TAnalogStatus::Instance().Document().item(0).GI(), "0");
}

TEST_F(ShortAnswers, ADamagedHistoryItemRaisesAClearError)
{
    // The history keeps the status bytes as text, and the newest item is converted back to numbers
    // for the comparison with the new answer, which is where "x" fails.
    TPanelStatus::Instance().Document().item(0).SetB3("x");
    EXPECT_EQ(FailureOf([] { TPanelStatus::Instance().AddFromStream(QByteArray(65, '\0')); }),
              "'x' is not a valid integer value");
}

} // namespace
