/*
 * Offers a page of macro links in a dialog and keeps the path of the one the user clicks. Showing
 * the window queues Load, which writes the page and displays it, or reports that no macro was
 * found and rejects. A click goes to LinkClicked, which either moves the browser on or stores the
 * path and accepts. The caller reads the path once the dialog has ended.
 */
#include "ui/training/windows/FormShowMeHelp.h"

#include <QCoreApplication>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/Common.h"
#include "ui/Prompter.h"
#include "ui/training/ShowMeHelpPage.h"

namespace qorv {

TFormShowMeHelp::TFormShowMeHelp(const QString &TrainingDir, QWidget *parent)
    : QDialog(parent), FTrainingDir(TrainingDir), FBrowser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("FormShowMeHelp"));
    setWindowTitle(TranslateText(QStringLiteral("Show-Me Help")));
    FBrowser->setObjectName(QStringLiteral("WebBrowser"));
    // The browser must leave links alone so that LinkClicked decides first; otherwise it would try
    // to display a macro file as a document.
    FBrowser->setOpenLinks(false);
    FBrowser->setAccessibleName(windowTitle());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FBrowser);
    resize(420, 360);
    connect(FBrowser, &QTextBrowser::anchorClicked, this,
            [this](const QUrl &target) { guarded(QString(), [&] { LinkClicked(target); }); });
}

void TFormShowMeHelp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // After the window is up, so that closing it from here ends its modal loop.
    QTimer::singleShot(0, this, [this] {
        if (!guarded(QString(), [this] { Load(); }))
            reject();
    });
}

void TFormShowMeHelp::Load()
{
    // A window shown a second time must not report the earlier choice.
    FChosenPath.clear();
    if (WriteShowMeHelpPage(FTrainingDir)) {
        FBrowser->setSource(QUrl::fromLocalFile(ShowMeHelpPagePath(FTrainingDir)));
        return;
    }
    if (IPrompter *prompter = Prompter())
        prompter->Information(MessageCaption(), TranslateText(QStringLiteral("No Macro File found!")));
    reject();
}

void TFormShowMeHelp::LinkClicked(const QUrl &Target)
{
    if (!Target.toString().contains(QLatin1String(".MAC"))) {
        FBrowser->setSource(Target);
        return;
    }
    hide();
    QCoreApplication::processEvents();
    // A file link becomes a plain local path, which the caller can check as a file.
    FChosenPath = Target.isLocalFile() ? Target.toLocalFile() : Target.toString();
    accept();
}

} // namespace qorv

#include "moc_FormShowMeHelp.cpp"
