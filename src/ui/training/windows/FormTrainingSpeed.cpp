/*
 * Lets the user pick a speed from 1 to 10 on a slider. The caller sets the value, runs the dialog
 * and reads the value back. Cancel does not put the slider back, so the dialog's result must be
 * checked before the value is used.
 */
#include "ui/training/windows/FormTrainingSpeed.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "foundation/Common.h"

namespace qorv {

TFormTrainingSpeed::TFormTrainingSpeed(QWidget *parent) : QDialog(parent), FTrackBar(new QSlider(Qt::Horizontal, this))
{
    setObjectName(QStringLiteral("FormTrainingSpeed"));
    setWindowTitle(TranslateText(QStringLiteral("Speed")));
    FTrackBar->setObjectName(QStringLiteral("TrackBar1"));
    FTrackBar->setRange(1, 10);
    // Both steps are wider than the range, so one key press goes to an end: from 4 upwards gives
    // 14, which is held at 10.
    FTrackBar->setSingleStep(10);
    FTrackBar->setPageStep(10);
    FTrackBar->setTickPosition(QSlider::TicksAbove);
    FTrackBar->setTickInterval(1);
    FTrackBar->setMinimumWidth(240);

    auto *grid = new QGridLayout(this);
    auto *caption = new QLabel(TranslateText(QStringLiteral("Speed")), this);
    caption->setBuddy(FTrackBar);
    grid->addWidget(caption, 0, 0, 1, 3);
    grid->addWidget(new QLabel(TranslateText(QStringLiteral("Slow")), this), 1, 0);
    grid->addWidget(FTrackBar, 1, 1);
    grid->addWidget(new QLabel(TranslateText(QStringLiteral("Fast")), this), 1, 2);

    auto *close = new QPushButton(TranslateText(QStringLiteral("&Close")), this);
    close->setObjectName(QStringLiteral("btnClose"));
    auto *cancel = new QPushButton(TranslateText(QStringLiteral("Cancel")), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // Enter pressed on the slider therefore discards the change.
    cancel->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 0, 1, 3);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The slider clamps to its range: 0 becomes 1 and 12 becomes 10.
void TFormTrainingSpeed::SetSpeed(int Speed) { FTrackBar->setValue(Speed); }
int TFormTrainingSpeed::Speed() const { return FTrackBar->value(); }

} // namespace qorv

#include "moc_FormTrainingSpeed.cpp"
