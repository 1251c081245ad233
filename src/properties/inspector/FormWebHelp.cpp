/*
 * Shows the local page for a remembered help address, or an empty browser when no such file
 * exists. Mouse moves over the pane and its browser's viewport pass through one event filter into
 * a shared count, which decides when OnHover is called.
 */
#include "properties/inspector/FormWebHelp.h"

#include "foundation/Common.h"

#include <QEvent>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace qorv {

namespace {

constexpr int DockedThreshold = 15;
constexpr int FloatingThreshold = 100;

} // namespace

TFormWebHelp::TFormWebHelp(QWidget *parent) : QWidget(parent), FBrowser(new QTextBrowser(this))
{
    setWindowTitle(TranslateText(QStringLiteral("Help")));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FBrowser);
    // Without tracking, Qt reports moves only while a button is held, and plain hovering would not
    // count.
    setMouseTracking(true);
    FBrowser->setMouseTracking(true);
    FBrowser->viewport()->setMouseTracking(true);
    FBrowser->viewport()->installEventFilter(this);
    installEventFilter(this);
}

void TFormWebHelp::ShowTopic(const QString &Url)
{
    FTopic = Url;
    ReloadTopic();
}

void TFormWebHelp::ReloadTopic()
{
    if (FTopic.isEmpty())
        return;
    const QString page = ResolvePage ? ResolvePage(FTopic) : FTopic;
    if (!page.isEmpty() && QFileInfo::exists(page))
        FBrowser->setSource(QUrl::fromLocalFile(page));
    else
        FBrowser->clear();
}

void TFormWebHelp::SetDocked(bool Docked)
{
    FDocked = Docked;
    FThreshold = Docked ? DockedThreshold : FloatingThreshold;
}

bool TFormWebHelp::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::HoverMove)
        CountHit();
    return QWidget::eventFilter(watched, event);
}

void TFormWebHelp::CountHit()
{
    if (++FHits <= FThreshold)
        return;
    FHits = 0;
    // Set before OnHover so that a SetDocked call from the host has the last word. A pane left
    // floating asks again on the 16th move, not the 101st.
    FThreshold = DockedThreshold;
    if (OnHover) {
        bool docked = FDocked;
        OnHover(this, docked);
    }
}

} // namespace qorv
