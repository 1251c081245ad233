#pragma once
// The hooks the program fills where it is put together, each recorded as it is filled: a lower part
// declares a std::function or a pointer for a higher one to set, and one left unset turns a user's
// command into silence. Publishing a hook through Publish() sets it and records it in one act, so a
// test of the assembled program walks what was published instead of a list kept by hand: every
// recorded hook is set, and none was set a second time while its first value still stood (the first
// writer would never run).
#include <QList>
#include <QString>
#include <QStringList>

#include <type_traits>
#include <utility>

namespace qorv {

class TSeamRegistry
{
public:
    struct TSeam
    {
        QString Name;
        bool Set = false;
        // Publications while the hook was held: more than one is a second writer.
        int Times = 0;
    };

    // Name was published, with a value (Set) or empty.
    void Record(const QString &Name, bool Set);
    // The publisher took Name back: publishing it again later is no second writer.
    void Withdraw(const QString &Name);

    // In the order of their first publication.
    const QList<TSeam> &Seams() const { return FSeams; }
    bool Holds(const QString &Name) const;
    QStringList Unset() const;
    QStringList SetTwice() const;

private:
    QList<TSeam> FSeams;
};

// Whether a published value fills its hook: a function or pointer that is not empty, a text that is
// not empty; a number, an enumeration or a lambda always does.
template <typename T>
bool SeamIsSet(const T &Value)
{
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
        return true;
    else if constexpr (requires { Value.isEmpty(); })
        return !Value.isEmpty();
    else if constexpr (std::is_constructible_v<bool, const T &>)
        return static_cast<bool>(Value);
    else
        return true;
}

// Sets Hook to Value and records it under Name.
template <typename Hook, typename Value>
void Publish(TSeamRegistry &Seams, const QString &Name, Hook &Target, Value &&Set)
{
    Target = std::forward<Value>(Set);
    Seams.Record(Name, SeamIsSet(Target));
}

// Hands Value to Target through its setter (a hook a part keeps behind a setter) and records it
// under Name, as Publish() does for a hook in the open.
template <typename Object, typename Setter, typename Value>
void Hand(TSeamRegistry &Seams, const QString &Name, Object &Target, Setter Set, Value &&Given)
{
    Seams.Record(Name, SeamIsSet(Given));
    (Target.*Set)(std::forward<Value>(Given));
}

} // namespace qorv
