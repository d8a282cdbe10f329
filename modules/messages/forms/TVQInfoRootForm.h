#pragma once
// The base of the message windows: a dialog in the message windows' colour
// and font, whose memos take the operator's active input method.

#include "framework/forms/TvqDialog.h"

namespace orvia::modules::messages {

class TVQInfoRootForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TVQInfoRootForm(QWidget* parent = nullptr);

    // How a window of the message core is run modally; tests answer in its place.
    static int RunModal(TvqRootForm& form);
    static std::function<int(TvqRootForm&)>& ModalRunner();

    // The connection of the form's data module, else the program's; raises without one.
    TADOConnection& connection() const;

protected:
    void FormShow() override;
};

} // namespace orvia::modules::messages
