#pragma once
// Fakes for the training windows: sound player, voice and pause that only record, and a main window
// stand-in with a small panel front (page control, sheets, panels, buttons, LEDs and LCD lines named
// as the fronts name them) and a project tree that shows the root caption it was given.
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/controls/LomisALed.h"
#include "ui/training/TrainingServices.h"
#include "ui/training/windows/TrainingHost.h"

namespace qorv::test {

struct TFakeMedia : IMediaPlayer
{
    QStringList Calls;
    void Play(const QString &FileName, bool Wait) override { Calls << QString("Play %1 %2").arg(FileName).arg(Wait); }
    void Stop() override { Calls << "Stop"; }
};

// Speaks for 20 ms of event time: a synchronous call returns only after "spoken".
struct TFakeVoice : INarrator
{
    QStringList Calls;
    void Speak(const QString &Text, bool Synchronous) override
    {
        Calls << QString("Speak %1 %2").arg(Text).arg(Synchronous);
        QEventLoop loop;
        QTimer::singleShot(20, &loop, [&] {
            Calls << "spoken";
            loop.quit();
        });
        if (Synchronous)
            loop.exec();
    }
};

struct TFakeSleeper : ISleeper
{
    QList<int> Sleeps;
    void Sleep(int Milliseconds) override { Sleeps << Milliseconds; }
};

// The KelmA front: a page control with a Panel sheet; a background panel holding a panel with the
// buttons and LEDs; one button placed directly on the sheet; the two LCD lines.
class TStandInFront : public QWidget
{
public:
    TStandInFront()
    {
        setObjectName("pnlClient");
        resize(800, 600);
        Pages = new QTabWidget(this);
        Pages->setObjectName("pcKelmA");
        Pages->setGeometry(0, 0, 600, 500);
        auto *sheet = new QWidget;
        sheet->setObjectName("tsKelmAPanel");
        Pages->addTab(sheet, "Panel");
        OnSheet = new QPushButton("Loose", sheet);
        OnSheet->setObjectName("fcBtnKelmALoose");
        OnSheet->setGeometry(500, 10, 60, 24);
        auto *background = new QFrame(sheet);
        background->setObjectName("pnlKelmABackground");
        background->setGeometry(10, 10, 480, 400);
        auto *keys = new QFrame(background);
        keys->setObjectName("pnlKelmAKeys");
        keys->setGeometry(20, 200, 300, 150);
        Reset = new QPushButton("Reset", keys);
        Reset->setObjectName("fcBtnKelmAReset");
        Reset->setGeometry(20, 20, 80, 30);
        Silence = new QPushButton("Silence", keys);
        Silence->setObjectName("fcBtnKelmASilence");
        Silence->setGeometry(120, 20, 80, 30);
        Alarm = new TLomisALed(background);
        Alarm->setObjectName("LEDKelmAAlarm");
        Alarm->setGeometry(20, 20, 20, 20);
        Alarm->SetBlink(false);
        Trouble = new TLomisALed(background);
        Trouble->setObjectName("LEDKelmATrouble");
        Trouble->setGeometry(60, 20, 20, 20);
        Line1 = new QLabel(background);
        Line1->setObjectName("lblKelmALine1");
        Line1->setGeometry(20, 80, 300, 20);
        Line2 = new QLabel(background);
        Line2->setObjectName("lblKelmALine2");
        Line2->setGeometry(20, 100, 300, 20);
    }

    QTabWidget *Pages;
    QPushButton *OnSheet, *Reset, *Silence;
    TLomisALed *Alarm, *Trouble;
    QLabel *Line1, *Line2;
};

// The main window as training sees it: every call is logged; the tree shows the root caption.
class TFakeHost : public ITrainingHost
{
public:
    QStringList Calls;
    TStandInFront Front;
    QTreeWidget Tree;
    bool FrontShown = true;

    QWidget *Window() override { return &Front; }
    void SetProjectName(const QString &Name) override { Calls << "SetProjectName " + Name; }
    void SetProjectFolder(const QString &Folder) override { Calls << "SetProjectFolder " + Folder; }
    void CloseProjectView() override
    {
        Calls << "CloseProjectView";
        Tree.clear();
    }
    void OpenProjectFile(const QString &FileName) override { Calls << "OpenProjectFile " + FileName; }
    void BuildProjectTree(const QString &RootCaption) override
    {
        Calls << "BuildProjectTree " + RootCaption;
        Tree.addTopLevelItem(new QTreeWidgetItem(QStringList{RootCaption}));
    }
    void ShowProject() override { Calls << "ShowProject"; }
    void ActivateFirstChildNode() override { Calls << "ActivateFirstChildNode"; }
    void HideInspectorAndModem() override { Calls << "HideInspectorAndModem"; }
    void ShowNarratorImage() override { Calls << "ShowNarratorImage"; }
    QTabWidget *CurrentFront() override { return FrontShown ? Front.Pages : nullptr; }
    QLabel *DisplayLine(int Line) override { return Line == 1 ? Front.Line1 : Front.Line2; }
};

} // namespace qorv::test
