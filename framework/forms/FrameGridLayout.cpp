/*
 * Finds the form a frame sits on and loads the layout of the frame's grid through it, swallowing
 * standard exceptions so that a failed load does not reach the caller.
 */
#include "framework/forms/FrameGridLayout.h"

#include "framework/forms/TvqRootForm.h"
#include "platform/ui/grid/GridEx.h"

namespace orvia {

TvqRootForm* OwnerFormOf(const QObject& frame)
{
    for (QObject* o = frame.parent(); o; o = o->parent())
        if (auto* form = qobject_cast<TvqRootForm*>(o)) return form;
    return nullptr;
}

void LoadFrameGridLayout(const QObject& frame, TDBGrid* grid)
{
    TvqRootForm* form = OwnerFormOf(frame);
    if (!form) return;
    try {
        form->LoadGridIndividuation(grid);
        // A frame without a name keeps the layout loaded by the form, and a key already equal to
        // the name is not loaded again.
        if (TGridEx* ex = FindGridEx(grid); ex && !frame.objectName().isEmpty() && ex->LayoutKey != frame.objectName()) {
            ex->LayoutKey = frame.objectName();
            ex->LoadLayout();
        }
    } catch (const std::exception&) {
    }
}

} // namespace orvia
