#include "ui/windows/HelpViewer.h"
#include "foundation/ProgramFolders.h"

#include "foundation/Common.h"
#include "foundation/TovraFiles.h"
#include "foundation/controls/FormPlacement.h"
#include "foundation/controls/WindowGeometry.h"
#include "properties/helppane/FormWebHelp.h"
#include "ui/HelpPaths.h"
#include "ui/SeamRegistry.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QToolButton>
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
    FBrowser->setAccessibleName(TranslateText(QStringLiteral("Help page")));
    FBack = new QToolButton(this);
    FBack->setObjectName(QStringLiteral("btnBack"));
    FBack->setText(TranslateText(QStringLiteral("&Back")));
    FBack->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FBack->setFocusPolicy(Qt::StrongFocus);
    FBack->setEnabled(false);
    FContents = new QToolButton(this);
    FContents->setObjectName(QStringLiteral("btnContents"));
    FContents->setText(TranslateText(QStringLiteral("&Contents")));
    FContents->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FContents->setFocusPolicy(Qt::StrongFocus);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 0);
    bar->addWidget(FBack);
    bar->addWidget(FContents);
    bar->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(FBrowser);
    connect(FBrowser, &QTextBrowser::backwardAvailable, this, [this](bool Available) { FBack->setEnabled(Available || FMissingShown); });
    connect(FBack, &QToolButton::clicked, this, [this] {
        if (FMissingShown && !FBrowser->source().isEmpty()) {
            // The page that was shown before the missing topic.
            FMissingShown = false;
            FBrowser->reload();
        } else {
            FBrowser->backward();
        }
        FBack->setEnabled(FBrowser->isBackwardAvailable());
    });
    connect(FContents, &QToolButton::clicked, this, [] { OpenHelpContents(); });
    resize(800, 600);
}

void THelpViewer::ShowFile(const QString &Path)
{
    if (!Path.isEmpty() && QFileInfo(Path).isFile()) {
        FMissingShown = false;
        FBrowser->setSource(FileUrl(Path));
    } else {
        // The text tells where to go on; the buttons above it go there.
        FMissingShown = !FBrowser->source().isEmpty();
        FBrowser->setHtml(TFormWebHelp::TopicNotAvailableHtml(TranslateText(
            QStringLiteral("Choose Contents (Alt+C) for the list of topics, or Back (Alt+B) for the page before."))));
    }
    FBack->setEnabled(FBrowser->isBackwardAvailable() || FMissingShown);
    Present();
}

void THelpViewer::keyPressEvent(QKeyEvent *Event)
{
    // Escape closes the help as it does every tool window of the program.
    if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(Event);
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
