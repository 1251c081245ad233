#pragma once
// The full help: one window over the help pages, shown at a topic, a context or the start page.
#include <QPointer>
#include <QWidget>

class QKeyEvent;
class QTextBrowser;
class QToolButton;

namespace qorv {

class TSeamRegistry;

class THelpViewer : public QWidget
{
    Q_OBJECT
public:
    explicit THelpViewer(QWidget *parent = nullptr);

    // Shows the page file, or "Topic not available" when it is missing or empty, in front of the
    // window the user works in.
    void ShowFile(const QString &Path);
    QTextBrowser *Browser() const { return FBrowser; }
    // The way on from any page, a missing topic too: back to the page before, or the contents.
    QToolButton *BackButton() const { return FBack; }
    QToolButton *ContentsButton() const { return FContents; }

protected:
    void keyPressEvent(QKeyEvent *Event) override;

private:
    void Present();

    QTextBrowser *FBrowser;
    QToolButton *FBack;
    QToolButton *FContents;
    // A missing topic is no page of the browser's history: Back returns to the page shown before.
    bool FMissingShown = false;
};

// The viewer, created on first use.
THelpViewer *HelpViewer();

// The full help at a topic ("Help_topics/x.htm"); a topic that would leave the help opens nothing.
void OpenFullHelpTopic(const QString &Topic);
// The full help at a help context of the editors.
void OpenHelpContext(int Context);
// The full help's contents page (Help > Help Topics, F1).
void OpenHelpContents();

// Sends the help panes' full-help links to the viewer, and has every pane find the pages of the
// embedded topics in the program's help folder; both hooks are published in Seams.
void InstallHelpViewer(TSeamRegistry &Seams);

} // namespace qorv
