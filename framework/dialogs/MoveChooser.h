#pragma once
// The pop-up a double click on a middle list opens: "请选择向左移或向右移"
// over a left, a right and a close button. It has no border and is dragged
// by its text; a move runs its action and closes the pop-up with OK, the
// close button closes it with Cancel.

#include "platform/ui/Form.h"

class QAction;

namespace orvia {

class TMoveChooser : public TForm {
    Q_OBJECT
public:
    // The buttons take these object names and the actions' texts as hints.
    TMoveChooser(QWidget* parent, QAction* left, const char* leftName, QAction* right, const char* rightName, int width,
                 int height = 65);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace orvia
