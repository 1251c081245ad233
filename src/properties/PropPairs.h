#pragma once
// Event pairs of their own for property objects that show one of several like items.
//
// An indexed object (a NAC zone, an account, an event, an annunciator) reports through
// OnIndexChange / OnIndexGetValue with its 1-based Index, so the owner learns which item changed
// from the index alone. The IP accounts and IP dialers report through OnIPChange / OnIPGetValue,
// which carry the object as well. Either pair replaces the base's OnChange / OnGetValue; the rest of
// the protocol (read-back, in-change guard, loading flag, validation) stays the base's.
// Change callbacks return true when the owner handled the name; setters ignore the result.
#include "properties/PropBase.h"

#include <QString>

#include <functional>

namespace qorv {

using TIndexChangeEvent = std::function<bool(int Index, const QString &Name, const QString &ValueText)>;
using TIndexGetValueEvent = std::function<void(int Index, const QString &Name, QString &ValueText)>;
using TIPChangeEvent =
    std::function<bool(int Index, TPropBase *Sender, const QString &Name, const QString &ValueText)>;
using TIPGetValueEvent = std::function<void(int Index, TPropBase *Sender, const QString &Name, QString &ValueText)>;

// Base with the indexed pair.
template <class Base>
class TIndexedPair : public Base
{
public:
    using Base::Base;

    int Index() const { return FIndex; }
    void SetIndex(int index) { FIndex = index; }

    TIndexChangeEvent OnIndexChange;
    TIndexGetValueEvent OnIndexGetValue;

    void DoChange(const QString &Name) override
    {
        if (const TIndexChangeEvent &event = ChangeEvent())
            event(FIndex, Name, this->GetPropText(Name));
    }
    bool DoGetValue(const QString &Name, QString &ValueText) override
    {
        const TIndexGetValueEvent &event = GetValueEvent();
        if (!event)
            return false;
        ValueText.clear();
        event(FIndex, Name, ValueText);
        return true;
    }

protected:
    // The pair this class fires: the indexed pair, unless a subclass has a pair of its own.
    virtual const TIndexChangeEvent &ChangeEvent() const { return OnIndexChange; }
    virtual const TIndexGetValueEvent &GetValueEvent() const { return OnIndexGetValue; }

private:
    int FIndex = 0;
};

// Base with the IP pair.
template <class Base>
class TIPPair : public Base
{
public:
    using Base::Base;

    int Index() const { return FIndex; }
    void SetIndex(int index) { FIndex = index; }

    TIPChangeEvent OnIPChange;
    TIPGetValueEvent OnIPGetValue;

    void DoChange(const QString &Name) override
    {
        if (OnIPChange)
            OnIPChange(FIndex, this, Name, this->GetPropText(Name));
    }
    bool DoGetValue(const QString &Name, QString &ValueText) override
    {
        if (!OnIPGetValue)
            return false;
        ValueText.clear();
        OnIPGetValue(FIndex, this, Name, ValueText);
        return true;
    }

private:
    int FIndex = 0;
};

} // namespace qorv
