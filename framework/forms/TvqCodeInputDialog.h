#pragma once
// The pop-up input dialog of a code-table form: the form's input panel moves
// into its client area; 确定 and 取消 run the form's post and cancel, and the
// continuous-input box keeps the dialog open on a new record after a save.

#include "framework/forms/TvqDialog.h"

class QCheckBox;

namespace orvia {

class TvqCodeInputDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TvqCodeInputDialog(QWidget* parent = nullptr);

    QPushButton* btnYes() const { return m_btnYes; }
    QCheckBox* ContinueBox() const { return m_continueBox; }
    // Places the panel in the client area (its parent becomes the dialog's).
    void TakePanel(QWidget* panel);
    // Whether the dialog was shown once (it shows again with its form).
    bool WasShown = false;

protected:
    // Each show takes the size set for modal or non-modal use.
    void FormShow() override;

private:
    QPushButton* m_btnYes;
    QCheckBox* m_continueBox;
};

} // namespace orvia
