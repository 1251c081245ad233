#include "properties/helppane/FormWebHelp.h"
#include "foundation/ProgramFolders.h"

#include "foundation/Common.h"

#include <QEvent>
#include <QFileInfo>
#include <QMetaMethod>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace qorv {

std::function<void(const QString &Topic)> TFormWebHelp::OpenFullHelp;
std::function<QString(const QString &Url)> TFormWebHelp::ResolveHelpPage;

TFormWebHelp::TFormWebHelp(QWidget *parent) : QWidget(parent), FBrowser(new QTextBrowser(this))
{
    setWindowTitle(TranslateText(QStringLiteral("Help")));
    FBrowser->setAccessibleName(TranslateText(QStringLiteral("Help")));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FBrowser);
    // Links are handled here, so none opens a window or leaves the pane by itself.
    FBrowser->setOpenLinks(false);
    FBrowser->setOpenExternalLinks(false);
    connect(FBrowser, &QTextBrowser::anchorClicked, this, &TFormWebHelp::FollowLink);
    // Whatever else puts a page into the browser (a link followed, a clear) leaves the topic's page.
    connect(FBrowser, &QTextEdit::textChanged, this, [this] { FShowsTopic = false; });
    setMouseTracking(true);
    FBrowser->setMouseTracking(true);
    FBrowser->viewport()->setMouseTracking(true);
    FBrowser->viewport()->installEventFilter(this);
    installEventFilter(this);
}

QString TFormWebHelp::TopicNotAvailableHtml(const QString &WayOn)
{
    return QStringLiteral("<html><body><h3>") + TranslateText(QStringLiteral("Topic not available"))
           + QStringLiteral("</h3>") + (WayOn.isEmpty() ? QString() : QStringLiteral("<p>") + WayOn.toHtmlEscaped() + QStringLiteral("</p>"))
           + QStringLiteral("</body></html>");
}

void TFormWebHelp::ShowTopic(const QString &Url)
{
    // The same topic again, its page still shown: reading and laying out the page anew would only
    // cost the user time.
    if (Url == FTopic && FShowsTopic)
        return;
    FTopic = Url;
    ReloadTopic();
}

void TFormWebHelp::ReloadTopic()
{
    if (FTopic.isEmpty())
        return;
    const QString page = ResolvePage ? ResolvePage(FTopic) : ResolveHelpPage ? ResolveHelpPage(FTopic) : FTopic;
    if (!page.isEmpty() && QFileInfo::exists(page))
        FBrowser->setSource(FileUrl(page));
    else
        FBrowser->setHtml(TopicNotAvailableHtml());
    FShowsTopic = true;
}

void TFormWebHelp::ShowFullHelp(const QString &Topic)
{
    if (OpenFullHelp)
        OpenFullHelp(Topic);
}

void TFormWebHelp::SetDocked(bool Docked)
{
    FDocked = Docked;
    FHover.SetDocked(Docked);
}

bool TFormWebHelp::FollowsShortcuts() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&TFormWebHelp::ShortcutFollowed));
}

void TFormWebHelp::FollowLink(const QUrl &Link)
{
    const THelpLink link = ClassifyHelpLink(Link.toString(), FollowsShortcuts());
    switch (link.Kind) {
    case THelpLink::FullHelp:
        ShowFullHelp(link.Topic);
        break;
    case THelpLink::Shortcut:
        emit ShortcutFollowed(link.Number);
        break;
    case THelpLink::Ignore:
        break;
    case THelpLink::Navigate:
        FBrowser->setSource(FBrowser->source().resolved(Link));
        break;
    }
}

bool TFormWebHelp::eventFilter(QObject *watched, QEvent *event)
{
    // Moves of the mouse over the pane, and moves of the floating pane itself.
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove || type == QEvent::HoverMove || (type == QEvent::Move && watched == this))
        CountHit();
    return QWidget::eventFilter(watched, event);
}

void TFormWebHelp::CountHit()
{
    if (OnHover && FHover.Count())
        OnHover(this, FDocked);
}

} // namespace qorv

#include "moc_FormWebHelp.cpp"
