/*
 * Each call opens one of Qt's static dialogs and returns only when the user has closed it. The
 * parent is asked from Owner() at every call, so a prompt raised while a modal dialog is active
 * belongs to that dialog rather than to the window behind it. Texts and paths come back through
 * the caller's reference, with the result telling whether it was written.
 */
#include "ui/windows/MessageBoxPrompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace qorv {

namespace {

// Boxes belong to the window the user works in.
QWidget *Owner() { return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow(); }

} // namespace

void TMessageBoxPrompter::Information(const QString &Caption, const QString &Text)
{
    QMessageBox::information(Owner(), Caption, Text);
}

void TMessageBoxPrompter::Warning(const QString &Caption, const QString &Text)
{
    QMessageBox::warning(Owner(), Caption, Text);
}

void TMessageBoxPrompter::Error(const QString &Caption, const QString &Text)
{
    QMessageBox::critical(Owner(), Caption, Text);
}

bool TMessageBoxPrompter::YesNo(const QString &Caption, const QString &Text)
{
    return QMessageBox::question(Owner(), Caption, Text, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

TPromptAnswer TMessageBoxPrompter::YesNoAll(const QString &Caption, const QString &Text)
{
    switch (QMessageBox::question(Owner(), Caption, Text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::NoToAll
                                      | QMessageBox::YesToAll)) {
    case QMessageBox::Yes: return TPromptAnswer::Yes;
    case QMessageBox::YesToAll: return TPromptAnswer::YesToAll;
    case QMessageBox::NoToAll: return TPromptAnswer::NoToAll;
    // Whatever is not one of the three answers above counts as a plain No, never as an answer for
    // all.
    default: return TPromptAnswer::No;
    }
}

bool TMessageBoxPrompter::InputText(const QString &Caption, const QString &Text, QString &Value)
{
    bool ok = false;
    const QString typed = QInputDialog::getText(Owner(), Caption, Text, QLineEdit::Normal, Value, &ok);
    // The flag decides, not the text: an accepted empty text replaces Value, a cancelled dialog
    // leaves it.
    if (ok)
        Value = typed;
    return ok;
}

bool TMessageBoxPrompter::PickFile(const QString &Caption, const QString &Filter, QString &Path)
{
    const QString chosen = QFileDialog::getOpenFileName(Owner(), Caption, Path, Filter);
    // A cancelled dialog gives an empty name; Path then keeps what it held.
    if (chosen.isEmpty())
        return false;
    Path = chosen;
    return true;
}

} // namespace qorv
