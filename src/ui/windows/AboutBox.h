#pragma once
// The About box: product name, program name, short version and a notice line.
#include <QDialog>

class QLabel;

namespace qorv {

class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    // FileVersion defaults to the program's version, Executable to the name it was started under.
    // A version field that is no number raises the conversion error.
    explicit TAboutBox(QWidget *parent = nullptr, const QString &FileVersion = QString(),
                       const QString &Executable = QString());

    QString VersionLabel() const;
    QString ProgramNameLabel() const;

private:
    QLabel *FVersion;
    QLabel *FProgramName;
};

} // namespace qorv
