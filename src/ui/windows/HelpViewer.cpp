#include "ui/windows/HelpViewer.h"

#include "foundation/Common.h"
#include "foundation/TovraFiles.h"
#include "properties/inspector/FormWebHelp.h"
#include "ui/HelpPaths.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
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
        FBrowser->setSource(QUrl::fromLocalFile(Path));
    else
        FBrowser->setHtml(TFormWebHelp::TopicNotAvailableHtml());
    show();
    raise();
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
    const QString path = HelpPaths::FullHelpTopic(AppFolder, LanguagePrefix(), Topic);
    if (!path.isEmpty())
        HelpViewer()->ShowFile(path);
}

void OpenHelpContext(int Context)
{
    HelpViewer()->ShowFile(HelpPaths::ContextFile(AppFolder, LanguagePrefix(), Context));
}

void InstallHelpViewer()
{
    TFormWebHelp::OpenFullHelp = [](const QString &Topic) { OpenFullHelpTopic(Topic); };
    TFormWebHelp::ResolveHelpPage = [](const QString &Url) {
        const QString page = HelpPaths::EmbeddedTopicFile(Url, AppFolder);
        return page.isEmpty() ? Url : page;
    };
}

void OpenHelpContents()
{
    HelpViewer()->ShowFile(HelpPaths::FullHelpIndex(AppFolder, LanguagePrefix()));
}

} // namespace qorv
