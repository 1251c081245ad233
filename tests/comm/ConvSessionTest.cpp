// The conventional session over an in-memory pipe: passcodes, the panel check, and the status,
// history and access-code jobs.
#include "comm/ConvSession.h"

#include "comm/ListenerFaults.h"

#include "FakeClock.h"
#include "LinkFixture.h"
#include "MemoryLink.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qorv {
namespace {

using test::Hex;

// Panel double that keeps its settings in public fields and records what the session stores and
// saves. Tests set the fields before they open the session and compare the recorded lists
// afterwards.
class TFakeConvPanel : public IConvSessionPanel
{
public:
    QString ModelName() const override { return Model; }
    // A non-empty family name makes this a second-family panel and turns the second-family dialer
    // on as well. SecondDialer alone gives a first-family panel with that dialer.
    bool SecondFamily() const override { return !Family.isEmpty(); }
    QString FamilyName() const override { return Family; }
    bool SecondFamilyDialer() const override { return SecondDialer || SecondFamily(); }
    QString Passcode() const override { return Current; }
    QString OldPasscode() const override { return Old; }
    void SetOldPasscode(const QString &passcode) override { Old = passcode; }
    void StoreStatus(const TConvStatusReply &status) override { Stored.append(status); }
    // How many frames had been written when each status was saved.
    void SaveStatus() override { SavedAfter.append(Written ? int(Written->size()) : -1); }
    bool StoreHistory(const QList<TConvHistoryRecord> &records, int first) override
    {
        HistoryAt.append(first);
        History.append(records);
        return HistorySaves;
    }
    void Save() override { ++Saves; }

    QString Model = QStringLiteral("KelmB");
    QString Family;
    bool SecondDialer = false;
    QString Current = QStringLiteral("7304586");
    QString Old = QStringLiteral("1234567");
    QList<TConvStatusReply> Stored;
    // Points at the line's list of written frames, so that SaveStatus can note its place among
    // them. While it is null, SaveStatus notes -1.
    const QList<QByteArray> *Written = nullptr;
    QList<int> SavedAfter;
    QList<TConvHistoryRecord> History;
    QList<int> HistoryAt;
    // When false, StoreHistory reports failure although it has appended the records, so a test can
    // see how the session reacts to a store that fails.
    bool HistorySaves = true;
    int Saves = 0;
};

// A status answer: model code, dialer version first byte, the jumper byte.
QByteArray StatusAnswer(int model, int dialer = 1, int jumper = 0x11)
{
    QByteArray payload(32, '\0');
    // The length byte counts itself, the rest of the payload and the two CRC bytes of the frame:
    // 32 + 2 = 34.
    payload[0] = char(34);
    payload[1] = char(model);
    payload[6] = char(dialer);
    // The default 0x11 lets a job run. The tests below also pass 0x10, with which the job still
    // runs, and 0x00, which stops it.
    payload[9] = char(jumper);
    return ConvFrame(payload);
}

class ConvSessionTest : public ::testing::Test
{
protected:
    ConvSessionTest()
    {
        Panel.Written = &Line.Written;
        Link.SetUp(true);
        QObject::connect(&Session, &TConvSession::ErrorReported, [this](int code, bool asMessage, const QString &text) {
            // An error becomes one string, such as "6 message Passcode Incorrect". The second arg
            // call fills %2 and %3 in one pass, so a percent marker inside the text would not be
            // replaced.
            Errors.append(QStringLiteral("%1 %2 %3").arg(code).arg(asMessage ? "message" : "log", text));
        });
        QObject::connect(&Session, &TConvSession::Displayed, [this](const QString &text) { Displayed.append(text); });
        QObject::connect(&Session, &TConvSession::ReportCompleted, [this] { ++Reports; });
        QObject::connect(&Session, &TConvSession::CallbackRequested, [this] { ++Callbacks; });
    }

    // Opens the session with the old passcode and answers the panel check with `answer`.
    void OpenAndCheck(int operation, const QByteArray &answer)
    {
        Session.SetOperation(operation);
        Session.Connect();
        Line.Deliver(ConvFrame(Hex("05 00 01")));
        // Once the passcode is accepted, the session asks for the status by itself, whatever the
        // operation is. The answer delivered next is therefore the panel check, not the job's
        // data. A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_EQ(Line.Written.last(), Hex("7E 04 81 4D 6D 7E"));
        Line.Deliver(answer);
    }

    test::TFakeClock Clock;
    test::TMemoryByteLink Line;
    TConvLink Link{Line, Clock};
    TFakeConvPanel Panel;
    // Built from references to Link and Panel, so it has to stay declared after them: members are
    // constructed in this order and destroyed in reverse.
    TConvSession Session{Link, Panel};
    QStringList Errors;
    QStringList Displayed;
    int Reports = 0;
    int Callbacks = 0;
};

// The passcode travels two digits to a byte, the first in the low half: 1234567 becomes 21 43 65
// 07. A refusal of the old one brings a second attempt with the current one, and only its
// acceptance replaces the stored old passcode.
TEST_F(ConvSessionTest, OldPasscodeFirstThenCurrent)
{
    Session.Connect();
    EXPECT_EQ(Line.Written.last(), Hex("7E 08 86 21 43 65 07 63 28 7E"));
    Line.Deliver(ConvFrame(Hex("05 FF 03")));
    EXPECT_EQ(Line.Written.last(), ConvFrame(convrequest::InitiateSession(Panel.Current)));
    Line.Deliver(ConvFrame(Hex("05 00 01")));
    EXPECT_EQ(Panel.Old, Panel.Current);
    EXPECT_TRUE(Displayed.contains(QStringLiteral("Session initiated")));
    EXPECT_EQ(Line.Written.last(), Hex("7E 04 81 4D 6D 7E"));
}

// The refusals are given as raw frames, CRC included. The two writes are the old and the current
// passcode; after the second refusal there is no third attempt, and the old passcode stays as it
// was.
TEST_F(ConvSessionTest, SecondRefusalIsPasscodeIncorrect)
{
    Session.Connect();
    Line.Deliver(Hex("7E 05 FF 03 D8 6C 7E"));
    Line.Deliver(Hex("7E 05 FF 03 D8 6C 7E"));
    EXPECT_EQ(Errors, QStringList{QStringLiteral("6 message Passcode Incorrect")});
    EXPECT_EQ(Line.Written.size(), 2);
    EXPECT_EQ(Panel.Old, QStringLiteral("1234567"));
}

// The last byte of the answer decides: 01 opens the session, 02 announces a call back. The single
// frame written is the passcode, so no panel check is sent while the session waits.
TEST_F(ConvSessionTest, CallbackRequested)
{
    Session.Connect();
    Line.Deliver(ConvFrame(Hex("05 00 02")));
    EXPECT_EQ(Displayed.last(), QStringLiteral("Waiting for callback"));
    EXPECT_EQ(Callbacks, 1);
    EXPECT_EQ(Line.Written.size(), 1);
}

// MayCommunicate is asked before the first frame goes out, so a user it turns down leaves the line
// untouched.
TEST_F(ConvSessionTest, RefusedUserSendsNothing)
{
    Session.MayCommunicate = [] { return false; };
    Session.Connect();
    EXPECT_TRUE(Line.Written.isEmpty());
}

// A KelmB passes the check with model code 5, so 6 is a mismatch. The session reports it and then
// sends the terminate request, 04 85, instead of the job.
TEST_F(ConvSessionTest, PanelMismatchTerminates)
{
    OpenAndCheck(TConvSession::opStatus, StatusAnswer(6));
    EXPECT_EQ(Errors, QStringList{QStringLiteral(
                          "5 message Panel Mismatched\nProject Panel is a KelmB Panel\nConnected Panel is a ")});
    EXPECT_EQ(Line.Written.last(), ConvFrame(Hex("04 85")));
}

// The model code 5 matches here, so the check gets as far as the dialer: the project expects the
// second family's, while version byte 1 reports the panel's own.
TEST_F(ConvSessionTest, DialerMismatchTerminates)
{
    Panel.SecondDialer = true;
    OpenAndCheck(TConvSession::opStatus, StatusAnswer(5, 1));
    EXPECT_EQ(Errors, QStringList{QStringLiteral("10000 message Dialer Mismatchted\nProject dialer is a "
                                                 "Trusel-DACT\nPanel dialer is a KelmDACT")});
    EXPECT_EQ(Line.Written.last(), ConvFrame(Hex("04 85")));
}

// Unlike a mismatch, this stop sends no terminate request. The two frames are the passcode and the
// status request of the check.
TEST_F(ConvSessionTest, JumperOutAndDownloadDisabledStopsWithSessionOpen)
{
    OpenAndCheck(TConvSession::opStatus, StatusAnswer(5, 1, 0x00));
    EXPECT_EQ(Errors, QStringList{QStringLiteral("0 message Please put in the program jumper or \n"
                                                 "enable the unattended download mode")});
    EXPECT_EQ(Line.Written.size(), 2);
}

TEST_F(ConvSessionTest, JumperOutDownloadEnabledRunsTheStatusJob)
{
    OpenAndCheck(TConvSession::opStatus, StatusAnswer(5, 1, 0x10));
    EXPECT_EQ(Line.Written.last(), Hex("7E 04 81 4D 6D 7E"));
    // The check and the status job send identical bytes, so the last frame alone can't tell them
    // apart. The count does: passcode, check, job.
    EXPECT_EQ(Line.Written.size(), 3);
    Line.Deliver(StatusAnswer(5));
    // One status comes from the panel check and one from the job itself; both are stored, but only
    // the job completes a report.
    EXPECT_EQ(Panel.Stored.size(), 2);
    EXPECT_EQ(Displayed.last(), QStringLiteral("Status Requested"));
    EXPECT_EQ(Reports, 1);
}

// A listener that fails stops the step that told it, as a handler called directly did: the panel
// check sends no job, and the request ends with the fault's text.
TEST_F(ConvSessionTest, AFailingListenerStopsThePanelCheck)
{
    int answered = 0;
    QObject::connect(&Session, &TConvSession::Answered, [&] { ++answered; });
    ListenTo(&Session, &TConvSession::StatusReceived, &Session,
             [](const TConvStatusReply &) { throw std::runtime_error("broken listener"); });
    OpenAndCheck(TConvSession::opStatus, StatusAnswer(5));
    EXPECT_EQ(Line.Written.size(), 2);
    EXPECT_FALSE(Link.IsWaiting());
    EXPECT_EQ(Errors, QStringList{QStringLiteral("2 log broken listener")});
    EXPECT_EQ(answered, 1); // the session's answer only
}

// Writing the status file overlaps the job's first request on the line instead of delaying it; a
// failed check saves it too.
TEST_F(ConvSessionTest, StatusIsSavedAfterTheJobsFirstRequestIsWritten)
{
    OpenAndCheck(TConvSession::opStatus, StatusAnswer(5));
    EXPECT_EQ(Line.Written.size(), 3);
    // The one save was made when three frames were out: passcode, check and the job's first
    // request. Saving before the request would have recorded 2.
    EXPECT_EQ(Panel.SavedAfter, QList<int>{3});
    Line.Deliver(StatusAnswer(5));
    // The job's own answer is saved too, with no further frame written. The extra parentheses keep
    // the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(Panel.SavedAfter, (QList<int>{3, 3}));
}

// The third frame is the terminate request, so the save comes after it. Saving first would have
// recorded 2.
TEST_F(ConvSessionTest, PanelMismatchSavesTheStatusAfterTerminating)
{
    OpenAndCheck(TConvSession::opStatus, StatusAnswer(6));
    EXPECT_EQ(Panel.SavedAfter, QList<int>{3});
}

// A five-byte refusal in place of the status is too short to be one. The session stores and saves
// nothing, reports no error and sends neither a job nor a terminate request.
TEST_F(ConvSessionTest, ShortCheckAnswerStoresNothing)
{
    OpenAndCheck(TConvSession::opStatus, ConvFrame(Hex("05 FF 03")));
    EXPECT_TRUE(Panel.Stored.isEmpty());
    EXPECT_TRUE(Panel.SavedAfter.isEmpty());
    EXPECT_TRUE(Errors.isEmpty());
    EXPECT_EQ(Line.Written.size(), 2);
}

// The second byte of a page is the number to ask for next: 03 leads to the request 06 82 00 03.
// The length 14 hex is 20, for two header bytes, two records of eight and two CRC bytes. The page
// without records, 04 00, ends the job, and only then is the panel saved.
TEST_F(ConvSessionTest, HistoryJob)
{
    const QByteArray record = Hex("03 0F 00 0E 05 97 0C 31");
    OpenAndCheck(TConvSession::opHistory, StatusAnswer(5));
    EXPECT_EQ(Line.Written.last(), ConvFrame(Hex("06 82 00 00")));
    Line.Deliver(ConvFrame(Hex("14 03") + record + record));
    EXPECT_EQ(Line.Written.last(), ConvFrame(Hex("06 82 00 03")));
    Line.Deliver(ConvFrame(Hex("0C 04") + record));
    Line.Deliver(ConvFrame(Hex("04 00")));
    // Pages are stored under the number of their first record, counted from 1. The first page held
    // two, so the second starts at 3; the empty page is not stored.
    EXPECT_EQ(Panel.HistoryAt, (QList<int>{1, 3}));
    EXPECT_EQ(Panel.History.size(), 3);
    EXPECT_EQ(Panel.Saves, 1);
    EXPECT_EQ(Displayed.last(), QStringLiteral("Event History Read Successful"));
    EXPECT_EQ(Reports, 1);
}

TEST_F(ConvSessionTest, HistoryThatCannotBeSavedEndsTheJobWithItsError)
{
    Panel.HistorySaves = false;
    OpenAndCheck(TConvSession::opHistory, StatusAnswer(5));
    Line.Deliver(ConvFrame(Hex("0C 01 03 0F 00 0E 05 97 0C 31")));
    EXPECT_EQ(Errors, QStringList{QStringLiteral("16 log Error Reading event History")});
    EXPECT_EQ(Line.Written.size(), 3); // no further page is asked for
    EXPECT_EQ(Reports, 0);
}

TEST_F(ConvSessionTest, HistoryRefusalAndImpossibleMonth)
{
    OpenAndCheck(TConvSession::opHistory, StatusAnswer(5));
    Line.Deliver(ConvFrame(Hex("05 FF 07")));
    EXPECT_EQ(Errors, QStringList{QStringLiteral("16 log Error Reading event History")});
    Errors.clear();
    // A failed job does not spoil the session object: the same one connects again, passes the
    // check and asks for history afresh.
    OpenAndCheck(TConvSession::opHistory, StatusAnswer(5));
    Line.Deliver(ConvFrame(Hex("0C 01 0D 0F 00 0E 05 97 0C 31")));
    // The impossible record is named with the reason it was refused.
    EXPECT_EQ(Errors, QStringList{QStringLiteral("16 log Error Reading event History\nRecord 1 was refused: the date "
                                                 "13/15/2001 (month/day/year) is impossible.\nThe 0 records before it are kept.")});
    EXPECT_TRUE(Panel.History.isEmpty());
    EXPECT_EQ(Reports, 0);
}

// The valid records before an impossible one, on this page and on earlier ones, are kept.
TEST_F(ConvSessionTest, HistoryKeepsTheRecordsBeforeAnImpossibleOne)
{
    const QByteArray record = Hex("03 0F 00 0E 05 97 0C 31");
    OpenAndCheck(TConvSession::opHistory, StatusAnswer(5));
    Line.Deliver(ConvFrame(Hex("14 03") + record + record));
    const qsizetype asked = Line.Written.size();
    // Page two holds records 3, 4 and 5. Record 4 has month 11 hex, which is 17, so only record 3
    // is kept from this page, although record 5 is valid: 2 + 1 = 3.
    Line.Deliver(ConvFrame(Hex("1C 04") + record + Hex("11 0F 00 0E 05 97 0C 31") + record));
    EXPECT_EQ(Line.Written.size(), asked); // no further page is asked for
    EXPECT_EQ(Panel.HistoryAt, (QList<int>{1, 3}));
    EXPECT_EQ(Panel.History.size(), 3);
    EXPECT_EQ(Panel.Saves, 1);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("16 log Error Reading event History\nRecord 4 was refused: the date "
                                                 "17/15/2001 (month/day/year) is impossible.\nThe 3 records before it are kept.")});
    EXPECT_EQ(Reports, 0);
}

TEST_F(ConvSessionTest, AccessCode)
{
    Panel.Old = Panel.Current = QStringLiteral("7304586");
    OpenAndCheck(TConvSession::opAccessCode, StatusAnswer(5));
    // The write names bank 1 and address 0070 hex, low byte first, followed by the packed
    // passcode. The length 0B is 11: five header bytes, four passcode bytes and two CRC bytes.
    EXPECT_EQ(Line.Written.last(), ConvFrame(Hex("0B 83 01 70 00 37 40 85 06")));
    // Cleared so that the check below proves something: the two passcodes were equal from the
    // start, and only a successful change can fill the old one again.
    Panel.Old.clear();
    Line.Deliver(ConvFrame(Hex("05 00 00")));
    EXPECT_EQ(Displayed.last(), QStringLiteral("Access Code Changed"));
    EXPECT_EQ(Panel.Old, Panel.Current);
    OpenAndCheck(TConvSession::opAccessCode, StatusAnswer(5));
    Line.Deliver(ConvFrame(Hex("05 FF 02")));
    EXPECT_EQ(Errors, QStringList{QStringLiteral("15 log Error changing access code")});
}

// The second family keeps its passcode at 0095 hex instead of 0070. The answer's dialer byte is
// still 1, which stopped a KelmB set to the second dialer but does not stop this panel.
TEST_F(ConvSessionTest, AccessCodeSecondFamilyAddress)
{
    Panel.Model = QStringLiteral("BromB");
    Panel.Family = QStringLiteral("Brom");
    Panel.Old = Panel.Current;
    OpenAndCheck(TConvSession::opAccessCode, StatusAnswer(6));
    EXPECT_EQ(Line.Written.last(), ConvFrame(Hex("0B 83 01 95 00 37 40 85 06")));
}

} // namespace
} // namespace qorv
