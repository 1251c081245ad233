// The floor of the felt-time benchmark: empty Qt Widgets windows of a given kind and size, shown
// and painted as the program's windows are, and on the first key one step of what the program does
// on its key, with nothing in the windows.
//   qorv_felt_floor FIRST [--over DIALOG] [--on-key STEP]
// FIRST and DIALOG are windows "KIND:WxH[:max]" (KIND dialog or main) shown at the start, DIALOG a
// modal dialog over FIRST. STEP is one of
//   repaint             FIRST paints itself whole again
//   close               DIALOG closes and FIRST paints itself whole again
//   show:WINDOW         WINDOW shows (a dialog modal over FIRST)
//   replace:WINDOW      FIRST closes and WINDOW shows
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>

#include <cstdio>
#include <memory>

namespace {

struct TWindowSpec
{
    bool Dialog = false;
    QSize Size;
    bool Maximised = false;
    bool Valid = false;
};

TWindowSpec ParseSpec(const QString &Text)
{
    const QStringList parts = Text.split(u':');
    const QStringList size = parts.value(1).split(u'x');
    TWindowSpec spec;
    spec.Dialog = parts.value(0) == QLatin1String("dialog");
    spec.Size = QSize(size.value(0).toInt(), size.value(1).toInt());
    spec.Maximised = parts.value(2) == QLatin1String("max");
    spec.Valid = (spec.Dialog || parts.value(0) == QLatin1String("main")) && !spec.Size.isEmpty();
    return spec;
}

QWidget *MakeWindow(const TWindowSpec &Spec, QWidget *Over)
{
    QWidget *window = nullptr;
    if (Spec.Dialog) {
        auto *dialog = new QDialog(Over);
        dialog->setModal(Over != nullptr);
        window = dialog;
    } else {
        auto *main = new QMainWindow;
        main->setCentralWidget(new QWidget);
        window = main;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(Spec.Size);
    Spec.Maximised ? window->showMaximized() : window->show();
    return window;
}

// Does the step on the first key press that reaches the application.
class TKeyStep : public QObject
{
public:
    TKeyStep(QString Step, QWidget *First, QWidget *Dialog) : FStep(std::move(Step)), FFirst(First), FDialog(Dialog) {}

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() != QEvent::KeyPress || FDone)
            return QObject::eventFilter(Watched, Event);
        FDone = true;
        const QString kind = FStep.section(u':', 0, 0);
        const TWindowSpec next = ParseSpec(FStep.section(u':', 1));
        if (kind == QLatin1String("repaint") && FFirst) {
            FFirst->update();
        } else if (kind == QLatin1String("close") && FDialog && FFirst) {
            FDialog->close();
            FFirst->update();
        } else if (kind == QLatin1String("show") && next.Valid) {
            MakeWindow(next, next.Dialog ? FFirst.data() : nullptr);
        } else if (kind == QLatin1String("replace") && next.Valid && FFirst) {
            // The next window first, so that the application does not end with the last window.
            MakeWindow(next, nullptr);
            FFirst->close();
        }
        return true;
    }

private:
    QString FStep;
    QPointer<QWidget> FFirst;
    QPointer<QWidget> FDialog;
    bool FDone = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const TWindowSpec first = ParseSpec(arguments.value(1));
    const int over = arguments.indexOf(QStringLiteral("--over"));
    const int onKey = arguments.indexOf(QStringLiteral("--on-key"));
    const TWindowSpec dialog = over > 0 ? ParseSpec(arguments.value(over + 1)) : TWindowSpec{};
    if (!first.Valid || (over > 0 && !dialog.Valid)) {
        std::fprintf(stderr, "usage: qorv_felt_floor KIND:WxH[:max] [--over dialog:WxH] [--on-key STEP]\n");
        return 2;
    }
    QWidget *firstWindow = MakeWindow(first, nullptr);
    QWidget *dialogWindow = over > 0 ? MakeWindow(dialog, firstWindow) : nullptr;
    std::unique_ptr<TKeyStep> step;
    if (onKey > 0) {
        step = std::make_unique<TKeyStep>(arguments.value(onKey + 1), firstWindow, dialogWindow);
        app.installEventFilter(step.get());
    }
    return app.exec();
}
