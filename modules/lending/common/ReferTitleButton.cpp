/*
 * Gives a bill form one title button that swaps between two actions. The swap is hooked onto both
 * actions' OnUpdate, behind whatever handler was there.
 */
#include "modules/lending/common/ReferTitleButton.h"

#include "framework/forms/TvqBaseInputForm.h"
#include "platform/ui/Action.h"

#include <QLayout>

namespace orvia::modules::lending {

TToolButton* AddReferTitleButton(TvqBaseInputForm& form, TAction& refer, TAction& cancel)
{
    auto* button = new TToolButton(form.panTitle());
    button->setObjectName(QStringLiteral("TJBitBtn"));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAction(&refer);
    if (form.panTitle()->layout()) form.panTitle()->layout()->addWidget(button);
    const auto follow = [button, r = &refer, c = &cancel] {
        // Cancel wins when both are enabled; with neither enabled the button carries the disabled
        // refer.
        QAction* due = c->isEnabled() ? static_cast<QAction*>(c) : r;
        if (button->action() != due) button->setAction(due);
    };
    // After each update pass has judged both actions for the listed bill.
    for (TAction* action : {&refer, &cancel})
        action->OnUpdate = [saved = action->OnUpdate, follow](TAction* a) {
            if (saved) saved(a);
            follow();
        };
    // Sets the right action at once, before the first update pass.
    follow();
    return button;
}

} // namespace orvia::modules::lending
