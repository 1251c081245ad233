#pragma once
// The help pane: a caption bar "Help" over a text browser that shows the help page of the selected
// row. It lives docked inside a window's help area or floats on its own; after a number of mouse
// moves over it (15 while docked, 100 while floating) it asks its host, through OnHover, whether it
// should dock or float.
#include <QString>
#include <QWidget>

#include <functional>

class QTextBrowser;

namespace qorv {

class TFormWebHelp : public QWidget
{
    Q_OBJECT
public:
    explicit TFormWebHelp(QWidget *parent = nullptr);

    // Remembers Url and shows its page.
    void ShowTopic(const QString &Url);
    // Shows the remembered page again (nothing when there is none).
    void ReloadTopic();
    const QString &Topic() const { return FTopic; }

    bool Docked() const { return FDocked; }
    void SetDocked(bool Docked);
    int HoverThreshold() const { return FThreshold; }

    // The host's answer to a hover: Docked tells (and may change) the pane's state.
    std::function<void(TFormWebHelp *Pane, bool &Docked)> OnHover;
    // Maps a help address to a local page; unset: pages are looked up as files.
    std::function<QString(const QString &Url)> ResolvePage;

    QTextBrowser *Browser() const { return FBrowser; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CountHit();

    QTextBrowser *FBrowser;
    QString FTopic;
    bool FDocked = true;
    int FThreshold = 15;
    int FHits = 0;
};

} // namespace qorv
