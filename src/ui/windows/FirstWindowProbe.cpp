/*
 * An event filter on the application reports a top-level widget at its Show event and queues a
 * zero timer that ends it from the event loop. A dialog is rejected, so code waiting in its exec()
 * goes on; for other widgets the loop itself is told to exit.
 */
#include "ui/windows/FirstWindowProbe.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <cstdio>

namespace qorv {

namespace {

class TFirstWindowProbe : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        auto *widget = qobject_cast<QWidget *>(Watched);
        if (Event->type() != QEvent::Show || !widget || !widget->isWindow())
            return false;
        ++FShown;
        const auto *box = qobject_cast<QMessageBox *>(widget);
        const QString line = QStringLiteral("%1\t%2\t%3\t%4\n")
                                 .arg(QLatin1String(FShown == 1 ? "FirstWindow" : "NextWindow"),
                                      QLatin1String(widget->metaObject()->className()), widget->windowTitle(),
                                      box ? box->text() : QString());
        std::fputs(line.toUtf8().constData(), stdout);
        // Output to a pipe or file is buffered; flushed here, the line reaches a reader while the
        // program still runs.
        std::fflush(stdout);
        // Closed from the event loop the window runs in, once it is running.
        QPointer<QWidget> window(widget);
        QTimer::singleShot(0, [window] {
            if (auto *dialog = qobject_cast<QDialog *>(window.data()))
                dialog->reject();
            else
                QCoreApplication::exit(0);
        });
        return false;
    }

private:
    int FShown = 0;
};

} // namespace

void InstallFirstWindowProbe(QApplication &App)
{
    // Only the presence of the variable counts: a value of 0 switches the probe on too. The
    // application owns the filter as its parent.
    if (qEnvironmentVariableIsSet("QORV_FIRST_WINDOW_EXIT"))
        App.installEventFilter(new TFirstWindowProbe(&App));
}

} // namespace qorv
