#pragma once
// Work that the first window does not need, done while that window waits for the user: a piece a
// turn of the event loop, beginning once a window that has been made active is painted (the user
// then sees it whole, its focus drawn), so that neither its paints nor what the user types wait for
// more than one piece; what is left is done at once by Finish, where the work is needed. Without a
// window, or with one never made active, all of it is done by Finish, in the same order.
//
// A piece answers whether it has more to do (it is then run again in a later turn). A piece that
// throws ends the turns; Finish throws the same exception again, so that it is met where the work
// was needed, as if it had been done there.
#include <QObject>

#include <deque>
#include <exception>
#include <functional>

namespace qorv {

class TWhileWaiting : public QObject
{
public:
    using TPiece = std::function<bool()>;

    TWhileWaiting() = default;
    ~TWhileWaiting() override;

    // Pieces are done in the order they were added.
    void Add(TPiece Piece);
    // The turns begin after the next paint of an active window.
    void Start();
    // Does every piece left; throws what a piece threw.
    void Finish();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void Watch(bool On);
    void Next();
    // Runs the first piece once; false when nothing is left or a piece has failed.
    bool RunOne();

    std::deque<TPiece> FPieces;
    std::exception_ptr FFailure;
    bool FWatching = false;
    bool FActive = false;
};

} // namespace qorv
