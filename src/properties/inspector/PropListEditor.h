#pragma once
// The common part of the editors that are not text editors (enumeration list, masked editor, date
// and time pickers): Up and Down callbacks and a binding to a list of objects.
#include "properties/inspector/EditorKeys.h"
#include "properties/inspector/PropEditorBinding.h"

namespace qorv {

template <class Control>
class TPropListEditor : public Control
{
public:
    using TKeyEvent = TEditorKeyEvent;
    using Control::Control;

    TKeyEvent OnUp, OnDown;

    // Binds to a list (nothing happens for an empty one) and shows the first object's value.
    virtual void AttachList(const QList<TPropBase *> &List, const QString &Name) = 0;
    void Attach(TPropBase *Object, const QString &Name)
    {
        if (Object)
            AttachList({Object}, Name);
    }
    void Detach() { FBinding.Unbind(); }

    TPropBase *BoundObject() const { return FBinding.Object(); }
    const QString &PropName() const { return FBinding.Name(); }

protected:
    TPropEditorBinding FBinding;
};

} // namespace qorv
