#pragma once
// A list of small pictures chosen by index, shared by the grids that show them.
#include <QList>
#include <QObject>
#include <QPixmap>

namespace qorv {

class TImageList : public QObject
{
    Q_OBJECT
public:
    explicit TImageList(QObject *parent = nullptr) : QObject(parent) {}

    // Appends a picture and gives its index.
    int Add(const QPixmap &picture)
    {
        FPictures.append(picture);
        return int(FPictures.size()) - 1;
    }
    int Count() const { return int(FPictures.size()); }
    // The picture at index, or a null pixmap when there is none.
    QPixmap Picture(int index) const { return FPictures.value(index); }

private:
    QList<QPixmap> FPictures;
};

} // namespace qorv
