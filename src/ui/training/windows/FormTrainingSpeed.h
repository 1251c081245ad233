#pragma once
// The speed window: the pointer's speed 1 (slow) to 10 (fast) on a track bar.
#include <QDialog>

class QSlider;

namespace qorv {

class TFormTrainingSpeed : public QDialog
{
    Q_OBJECT
public:
    explicit TFormTrainingSpeed(QWidget *parent = nullptr);
    void SetSpeed(int Speed);
    int Speed() const;
    QSlider *TrackBar() const { return FTrackBar; }

private:
    QSlider *FTrackBar;
};

} // namespace qorv
