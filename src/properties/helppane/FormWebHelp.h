#pragma once
// The help pane: a caption bar "Help" over a text browser that shows the help page of the selected
// row. It lives docked inside a window's help area or floats on its own; after a number of moves
// over it (15 while docked, 100 while floating) it asks its host, through OnHover, whether it
// should dock or float. Links never open a window of their own: a full-help link goes to
// OpenFullHelp, a shortcut link to ShortcutFollowed, any other link is shown in the pane.
#include "properties/helppane/WebHelpRules.h"

#include <QString>
#include <QWidget>

#include <functional>

class QTextBrowser;
class QUrl;

namespace qorv {

class TFormWebHelp : public QWidget
{
    Q_OBJECT
public:
    explicit TFormWebHelp(QWidget *parent = nullptr);

    // Remembers Url and shows its page (read again only when another page was shown since).
    void ShowTopic(const QString &Url);
    // Shows the remembered page again (nothing when there is none).
    void ReloadTopic();
    const QString &Topic() const { return FTopic; }

    bool Docked() const { return FDocked; }
    void SetDocked(bool Docked);
    int HoverThreshold() const { return FHover.Limit(); }

    // The host's answer to a hover: Docked is the pane's own flag, which the host may change.
    std::function<void(TFormWebHelp *Pane, bool &Docked)> OnHover;
    // Maps a help address to a local page; unset: ResolveHelpPage does.
    std::function<QString(const QString &Url)> ResolvePage;
    // Maps a help address ("its:" and the embedded topic) to its page in the program's help folder,
    // for every pane; set at start-up. Unset: addresses are looked up as files.
    static std::function<QString(const QString &Url)> ResolveHelpPage;
    // Opens the full help at a topic ("Help_topics/x.htm"); one viewer for the whole program, set
    // at start-up. Unset: full-help links do nothing.
    static std::function<void(const QString &Topic)> OpenFullHelp;
    // The full help at Topic through OpenFullHelp: F1 in a window without a Help button of its own.
    static void ShowFullHelp(const QString &Topic);

    // Follows a link as a click on it does.
    void FollowLink(const QUrl &Link);

    QTextBrowser *Browser() const { return FBrowser; }
    // Whether anyone hears ShortcutFollowed; without a listener shortcut links are ignored.
    bool FollowsShortcuts() const;

    // The page shown when a topic's file is missing: "Topic not available", with WayOn (what the
    // user can choose instead) under it.
    static QString TopicNotAvailableHtml(const QString &WayOn = QString());

signals:
    // The number of a followed shortcut link.
    void ShortcutFollowed(int Number);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CountHit();

    QTextBrowser *FBrowser;
    QString FTopic;
    // Whether the browser holds the page ReloadTopic last put there.
    bool FShowsTopic = false;
    bool FDocked = true;
    THoverCounter FHover;
};

} // namespace qorv
