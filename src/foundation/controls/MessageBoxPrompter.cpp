/*
 * Puts messages and questions to the user through modal Qt dialogs. The message methods and the
 * button questions differ in icon and buttons but all run through Box, which waits for the dialog
 * and returns the pressed button. Box, InputText and PickFile take their parent and title from
 * Owner and CaptionOr. TWindowPrompter shows nothing itself: it forwards to the prompter FPrompter
 * points to.
 */
#include "foundation/controls/MessageBoxPrompter.h"

#include "foundation/controls/WindowGeometry.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>

namespace qorv {

QWidget *TMessageBoxPrompter::Owner() const
{
    if (FWindow)
        return FWindow;
    // Boxes belong to the window the user works in.
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
}

QString TMessageBoxPrompter::CaptionOr(const QString &Caption) const
{
    if (!Caption.isEmpty())
        return Caption;
    // A window given to the constructor lends its title; one that Owner finds as the active window
    // does not.
    return FWindow ? FWindow->windowTitle() : MessageCaption();
}

int TMessageBoxPrompter::Box(int Icon, const QString &Caption, const QString &Text, int Buttons) const
{
    TCentredMessageBox box(QMessageBox::Icon(Icon), CaptionOr(Caption), Text, QMessageBox::StandardButtons(Buttons),
                           Owner());
    return box.exec();
}

void TMessageBoxPrompter::Information(const QString &Caption, const QString &Text)
{
    Box(QMessageBox::Information, Caption, Text, QMessageBox::Ok);
}

void TMessageBoxPrompter::Warning(const QString &Caption, const QString &Text)
{
    Box(QMessageBox::Warning, Caption, Text, QMessageBox::Ok);
}

void TMessageBoxPrompter::Error(const QString &Caption, const QString &Text)
{
    Box(QMessageBox::Critical, Caption, Text, QMessageBox::Ok);
}

bool TMessageBoxPrompter::YesNo(const QString &Caption, const QString &Text)
{
    return Box(QMessageBox::Question, Caption, Text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

TPromptAnswer TMessageBoxPrompter::YesNoAll(const QString &Caption, const QString &Text)
{
    switch (Box(QMessageBox::Question, Caption, Text,
                QMessageBox::Yes | QMessageBox::No | QMessageBox::NoToAll | QMessageBox::YesToAll)) {
    case QMessageBox::Yes: return TPromptAnswer::Yes;
    case QMessageBox::YesToAll: return TPromptAnswer::YesToAll;
    case QMessageBox::NoToAll: return TPromptAnswer::NoToAll;
    // Whatever is not one of the three answers above counts as No, so a to-all answer needs its
    // own button.
    default: return TPromptAnswer::No;
    }
}

bool TMessageBoxPrompter::InputText(const QString &Caption, const QString &Text, QString &Value)
{
    bool ok = false;
    // Value is both the proposed text and the result; after a cancel ok is false and the caller's
    // text is kept.
    const QString typed = QInputDialog::getText(Owner(), CaptionOr(Caption), Text, QLineEdit::Normal, Value, &ok);
    if (ok)
        Value = typed;
    return ok;
}

bool TMessageBoxPrompter::PickFile(const QString &Caption, const QString &Filter, QString &Path)
{
    const QString chosen = QFileDialog::getOpenFileName(Owner(), CaptionOr(Caption), Path, Filter);
    // A cancelled dialog returns an empty name; Path, which also set where the dialog opened, then
    // stays as it was.
    if (chosen.isEmpty())
        return false;
    Path = chosen;
    return true;
}

void TWindowPrompter::Tell(const QString &Text) const
{
    FPrompter->Information(FWindow.windowTitle(), Text);
}

void TWindowPrompter::Warn(const QString &Text) const
{
    FPrompter->Warning(FWindow.windowTitle(), Text);
}

} // namespace qorv
