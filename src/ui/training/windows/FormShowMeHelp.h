#pragma once
// Show-Me Help: the macros of the Training folder as links on a page; choosing one closes the window
// and hands its path to the caller.
#include <QDialog>
#include <QUrl>

class QTextBrowser;

namespace qorv {

class TFormShowMeHelp : public QDialog
{
    Q_OBJECT
public:
    explicit TFormShowMeHelp(const QString &TrainingDir, QWidget *parent = nullptr);
    // After the window has closed: the chosen macro's full path, or empty.
    QString ChosenPath() const { return FChosenPath; }
    QTextBrowser *Browser() const { return FBrowser; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Load();
    void LinkClicked(const QUrl &Target);

    QString FTrainingDir;
    QString FChosenPath;
    QTextBrowser *FBrowser;
};

} // namespace qorv
