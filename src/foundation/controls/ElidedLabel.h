#pragma once
// A one-line label that keeps the width its window gives it: a text longer than its room is shown
// with "…" in its middle, so that both its start and its end stay readable, and its tool tip shows
// it whole.
#include <QLabel>

namespace qorv {

class TElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TElidedLabel(QWidget *Parent = nullptr);

    void SetFullText(const QString &Text);
    QString FullText() const { return FFull; }

    // As wide as the whole text would like, but content with any width.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *Event) override;

private:
    void Elide();

    QString FFull;
};

} // namespace qorv
