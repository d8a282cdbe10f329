#pragma once
// The exit buttons of the configuration windows: a modal window ends with
// Cancel, a window shown on its own closes.

#include "platform/ui/Form.h"

namespace orvia::modules::system {

inline void CloseDialog(TForm& form)
{
    if (form.isModalRunning())
        form.setModalResult(mrCancel);
    else
        form.close();
}

} // namespace orvia::modules::system
