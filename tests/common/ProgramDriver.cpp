// A user at the keyboard of the built program, for the tests that run it as a process: a Qt plugin
// of the tests only (never built into the program or installed with it), which a test loads into
// the program through Qt's own generic-plugin variables (QT_PLUGIN_PATH, QT_QPA_GENERIC_PLUGINS=
// qorvdriver). It tells every window that shows on standard output and takes commands, one a line,
// on standard input; it acts on the real widgets with real key and mouse events.
//
// Told (one line each, fields apart by a tab, a line break in a text as "\n"):
//   Window  class  title  text          a window showed (text: a message box's text, else empty)
//   Action  name   0|1    tool tip      the state of a command, as asked with "action"
//   Done    command                     a command was carried out (one that opens a modal window is
//                                       done once that window has closed)
//   Failed  command  why                a command could not be carried out
// Commands (on the window on top: the modal one, else the last window that showed):
//   type    label  text   types text into the field the label names (its buddy), over what it holds
//   click   caption       clicks the button of that caption ("&" left out)
//   pick    label  item   clicks the item of that text in the list the label names
//   trigger name          chooses the command (the QAction of that object name) as its menu does
//   action  name          tells the command's state
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QGenericPlugin>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

namespace {

QString OneLine(QString Text)
{
    return Text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

QString Caption(QString Text)
{
    return Text.remove(QLatin1Char('&'));
}

void Tell(const QStringList &Fields)
{
    QStringList line;
    for (const QString &field : Fields)
        line << OneLine(field);
    std::fputs((line.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

class TProgramDriver : public QObject
{
public:
    TProgramDriver()
    {
        QCoreApplication::instance()->installEventFilter(this);
        // Read apart from the event loop, which may be a modal window's: each line is carried out by
        // whichever loop runs.
        std::thread([this] {
            std::string line;
            while (std::getline(std::cin, line)) {
                const QString command = QString::fromStdString(line);
                QMetaObject::invokeMethod(this, [this, command] { Carry(command); }, Qt::QueuedConnection);
            }
        }).detach();
    }

    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        auto *widget = qobject_cast<QWidget *>(Watched);
        if (Event->type() != QEvent::Show || !widget || !widget->isWindow()
            || (widget->windowType() != Qt::Window && widget->windowType() != Qt::Dialog))
            return false;
        FShown = widget;
        const auto *box = qobject_cast<QMessageBox *>(widget);
        Tell({QStringLiteral("Window"), QLatin1String(widget->metaObject()->className()), widget->windowTitle(),
              box ? box->text() : QString()});
        return false;
    }

private:
    QWidget *OnTop() const
    {
        if (QWidget *modal = QApplication::activeModalWidget())
            return modal;
        return FShown && FShown->isVisible() ? FShown.data() : nullptr;
    }

    // The widget that a label of this caption names, on the window on top.
    QWidget *Named(const QString &Label) const
    {
        QWidget *window = OnTop();
        if (!window)
            return nullptr;
        for (QLabel *label : window->findChildren<QLabel *>())
            if (label->buddy() && Caption(label->text()) == Label)
                return label->buddy();
        for (QWidget *widget : window->findChildren<QWidget *>())
            if (widget->accessibleName() == Label)
                return widget;
        return nullptr;
    }

    QString Type(const QString &Label, const QString &Text)
    {
        auto *field = qobject_cast<QLineEdit *>(Named(Label));
        if (!field)
            return QStringLiteral("no field ") + Label;
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, Text);
        return {};
    }

    QString Click(const QString &Text)
    {
        QWidget *window = OnTop();
        for (QAbstractButton *button : window ? window->findChildren<QAbstractButton *>() : QList<QAbstractButton *>())
            if (button->isVisible() && button->isEnabled() && Caption(button->text()) == Text) {
                QTest::mouseClick(button, Qt::LeftButton);
                return {};
            }
        return QStringLiteral("no button ") + Text;
    }

    QString Pick(const QString &Label, const QString &Item)
    {
        auto *view = qobject_cast<QAbstractItemView *>(Named(Label));
        if (!view || !view->model())
            return QStringLiteral("no list ") + Label;
        const QModelIndexList found =
            view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, Item, 1, Qt::MatchExactly);
        if (found.isEmpty())
            return QStringLiteral("no item ") + Item;
        view->scrollTo(found.first());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(found.first()).center());
        return {};
    }

    static QAction *Command(const QString &Name)
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *action = window->findChild<QAction *>(Name))
                return action;
        return nullptr;
    }

    void Carry(const QString &Line)
    {
        const QStringList fields = Line.split(QLatin1Char('\t'));
        const QString verb = fields.value(0);
        QString failure;
        if (verb == QLatin1String("type")) {
            failure = Type(fields.value(1), fields.value(2));
        } else if (verb == QLatin1String("click")) {
            failure = Click(fields.value(1));
        } else if (verb == QLatin1String("pick")) {
            failure = Pick(fields.value(1), fields.value(2));
        } else if (verb == QLatin1String("trigger") || verb == QLatin1String("action")) {
            QAction *action = Command(fields.value(1));
            if (!action)
                failure = QStringLiteral("no command ") + fields.value(1);
            else if (verb == QLatin1String("action"))
                Tell({QStringLiteral("Action"), action->objectName(), QString::number(action->isEnabled()),
                      action->toolTip()});
            else if (!action->isEnabled())
                failure = QStringLiteral("withheld");
            else
                action->trigger();
        } else {
            failure = QStringLiteral("unknown command");
        }
        if (failure.isEmpty())
            Tell({QStringLiteral("Done"), Line});
        else
            Tell({QStringLiteral("Failed"), Line, failure});
    }

    QPointer<QWidget> FShown;
};

} // namespace

class TProgramDriverPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "ProgramDriver.json")
public:
    QObject *create(const QString &Key, const QString &) override
    {
        return Key.compare(QLatin1String("qorvdriver"), Qt::CaseInsensitive) == 0 ? new TProgramDriver : nullptr;
    }
};

#include "ProgramDriver.moc"
