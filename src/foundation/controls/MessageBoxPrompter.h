#pragma once
// The prompter of the windows: message boxes, the input dialog and the file dialog.
#include "foundation/IPrompter.h"

class QWidget;

namespace qorv {

// Boxes over Window, or, without one, over the window the user works in (the program's prompter).
// Each box stands centred on the window it belongs to. An empty caption is Window's title (the
// application's name without one).
class TMessageBoxPrompter : public IPrompter
{
public:
    explicit TMessageBoxPrompter(QWidget *Window = nullptr) : FWindow(Window) {}

    void Information(const QString &Caption, const QString &Text) override;
    void Warning(const QString &Caption, const QString &Text) override;
    void Error(const QString &Caption, const QString &Text) override;
    bool YesNo(const QString &Caption, const QString &Text) override;
    TPromptAnswer YesNoAll(const QString &Caption, const QString &Text) override;
    bool InputText(const QString &Caption, const QString &Text, QString &Value) override;
    bool PickFile(const QString &Caption, const QString &Filter, QString &Path) override;

private:
    QWidget *Owner() const;
    QString CaptionOr(const QString &Caption) const;
    int Box(int Icon, const QString &Caption, const QString &Text, int Buttons) const;

    QWidget *FWindow;
};

// How a window tells its user: boxes over itself under its title, or, once another prompter is
// handed in (a test's script), through that one.
class TWindowPrompter
{
public:
    explicit TWindowPrompter(QWidget &Window) : FWindow(Window), FBoxes(&Window) {}

    IPrompter &Prompter() const { return *FPrompter; }
    void Use(IPrompter &Prompter) { FPrompter = &Prompter; }
    // Text under the window's title: as a message, as a warning.
    void Tell(const QString &Text) const;
    void Warn(const QString &Text) const;

private:
    QWidget &FWindow;
    TMessageBoxPrompter FBoxes;
    IPrompter *FPrompter = &FBoxes;
};

} // namespace qorv
