#include "ui/windows/HelpViewer.h"
#include "foundation/ProgramFolders.h"

#include "foundation/Common.h"
#include "foundation/TovraFiles.h"
#include "foundation/controls/FormPlacement.h"
#include "foundation/controls/WindowGeometry.h"
#include "properties/inspector/FormWebHelp.h"
#include "ui/HelpPaths.h"
#include "ui/SeamRegistry.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QWindow>
#include <QVBoxLayout>

namespace qorv {

namespace {

QPointer<THelpViewer> Viewer;

QString LanguagePrefix() { return TovraFiles ? TovraFiles->LanguagePrefix() : QString(); }

} // namespace

THelpViewer::THelpViewer(QWidget *parent) : QWidget(parent, Qt::Window), FBrowser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(TranslateText(QStringLiteral("Help")));
    FBrowser->setOpenExternalLinks(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FBrowser);
    resize(800, 600);
}

void THelpViewer::ShowFile(const QString &Path)
{
    if (!Path.isEmpty() && QFileInfo(Path).isFile())
        FBrowser->setSource(FileUrl(Path));
    else
        FBrowser->setHtml(TFormWebHelp::TopicNotAvailableHtml());
    Present();
}

void THelpViewer::Present()
{
    QWidget *owner = QApplication::activeModalWidget();
    const bool placing = !isVisible();
    if (placing) {
        // Over the window it was asked from, wholly on its screen with room for a frame.
        const QWidget *over = owner ? owner : QApplication::activeWindow();
        const QScreen *screen = over ? over->screen() : QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), size());
        QRect bounds(QPoint(0, 0), size().boundedTo(area.size() * 3 / 4));
        bounds.moveCenter(over ? over->frameGeometry().center() : area.center());
        PlaceOnScreen(this, bounds);
    }
    // Asked for from a modal window, the help stands in front of that window and takes the
    // user's input, which the modal window otherwise refuses every other window. It does not
    // belong to it: it stays open when that window closes. A first showing stands it there as
    // every window; shown already, it is stood there anew.
    if (!placing)
        StandOverAsker(*this);
    show();
    // Once shown the window has its frame, which must fit on the screen as well.
    if (placing)
        PlaceOnScreen(this, QRect(pos(), size()));
    raise();
    activateWindow();
}

THelpViewer *HelpViewer()
{
    if (!Viewer) {
        Viewer = new THelpViewer;
        Viewer->setAttribute(Qt::WA_DeleteOnClose);
    }
    return Viewer;
}

void OpenFullHelpTopic(const QString &Topic)
{
    const QString path = HelpPaths::FullHelpTopic(BuiltinFolder, LanguagePrefix(), Topic);
    if (!path.isEmpty())
        HelpViewer()->ShowFile(path);
}

void OpenHelpContext(int Context)
{
    HelpViewer()->ShowFile(HelpPaths::ContextFile(BuiltinFolder, LanguagePrefix(), Context));
}

void InstallHelpViewer(TSeamRegistry &Seams)
{
    Publish(Seams, QStringLiteral("help.OpenFullHelp"), TFormWebHelp::OpenFullHelp,
            [](const QString &Topic) { OpenFullHelpTopic(Topic); });
    Publish(Seams, QStringLiteral("help.ResolveHelpPage"), TFormWebHelp::ResolveHelpPage, [](const QString &Url) {
        const QString page = HelpPaths::EmbeddedTopicFile(Url, BuiltinFolder);
        return page.isEmpty() ? Url : page;
    });
}

void OpenHelpContents()
{
    HelpViewer()->ShowFile(HelpPaths::FullHelpIndex(BuiltinFolder, LanguagePrefix()));
}

} // namespace qorv

#include "moc_HelpViewer.cpp"
