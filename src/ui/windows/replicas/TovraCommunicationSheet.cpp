/*
 * Lays out one sheet as child widgets of the panel passed in, at fixed pixel positions, and
 * returns nothing. No signal is connected here, so code that gives these controls behaviour has to
 * find them by object name, which makes the names part of the contract. The panel owns what is
 * built, directly or through a box or frame inside it.
 */
#include "ui/windows/replicas/TovraCommunicationSheet.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "foundation/Common.h"
#include "ui/windows/replicas/ReplicaBuilders.h"

namespace qorv {

namespace {

// The hint starts hidden; whoever wants it seen looks it up by Name and shows it.
QLabel *RedHint(QWidget *Parent, const char *Name, const QString &Text, int Y)
{
    auto *label = new QLabel(Text, Parent);
    label->setObjectName(QLatin1String(Name));
    label->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
    label->setGeometry(10, Y, 580, 20);
    label->hide();
    return label;
}

} // namespace

void BuildTovraCommunicationSheet(QWidget *Panel)
{
    // Without tracking, Qt reports mouse moves only while a button is held down.
    Panel->setMouseTracking(true);
    auto *methods = new QGroupBox(Tx("Connection Method"), Panel);
    methods->setObjectName(QStringLiteral("rgTovraConnectionMethod"));
    methods->setGeometry(10, 10, 330, 56);
    auto *layout = new QHBoxLayout(methods);
    auto *group = new QButtonGroup(methods);
    group->setObjectName(QStringLiteral("rgTovraConnectionMethodItems"));
    int id = 0;
    // The item index is the connection type's ordinal.
    for (const char *caption : {"Modem", "COM Port", "TCP/IP"}) {
        auto *radio = new QRadioButton(Tx(caption), methods);
        layout->addWidget(radio);
        // Modem gets 0, COM Port 1 and TCP/IP 2, so reordering the captions changes the ids. None
        // is checked yet, and checkedId() gives -1 until one is.
        group->addButton(radio, id++);
    }

    auto *click = new QLabel(Tx("Click Image for Communications Settings"), Panel);
    click->setObjectName(QStringLiteral("lblTovraClickImage"));
    click->setGeometry(10, 76, 400, 20);
    int x = 10;
    for (const auto &[name, hint] : {std::pair{"Dialer", "Modem"}, {"ComPort", "Com Port"}, {"TCPIP", "TCP/IP"}}) {
        auto *back = new QFrame(Panel);
        back->setObjectName(QStringLiteral("pnlTovraImg") + QLatin1String(name));
        back->setGeometry(x, 98, 130, 70);
        QLabel *image = MakePicture(back, QStringLiteral("ImgTovra") + QLatin1String(name), Tx(hint), 5, 5, 120, 60);
        image->setToolTip(Tx(hint));
        // The frame repeats the tip for the margin that the picture leaves uncovered.
        back->setToolTip(Tx(hint));
        x += 140;
    }

    int y = 185;
    for (const auto &[name, caption] : {std::pair{"btnConnect", "Connect"}, {"btnWriteToPanel", "Write to panel"},
                                        {"btnReadFromPanel", "Read from panel"}}) {
        auto *button = new QPushButton(Tx(caption), Panel);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(10, y, 180, 28);
        y += 36;
    }
    // The lookup is used unchecked, so this name must match the table above.
    auto *connect = Panel->findChild<QPushButton *>(QStringLiteral("btnConnect"));
    connect->setDefault(true);
    Panel->findChild<QPushButton *>(QStringLiteral("btnWriteToPanel"))->setMouseTracking(true);
    auto *help = new QPushButton(Tx("Help"), Panel);
    help->setObjectName(QStringLiteral("BitBtnHelp"));
    help->setGeometry(200, 185, 90, 28);

    // At 300 and 324, each 20 high, both hints can show together without overlapping.
    RedHint(Panel, "lblTovraCommPassword", Tx("Logon to the panel with a level 2 password before writing to panel"), 300);
    RedHint(Panel, "lblTovraCommRS232Enable",
            Tx("Set the \"RS232 QORV Enable\" option on the panel before communicating"), 324);
}

} // namespace qorv
