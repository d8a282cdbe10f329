#pragma once
// The base of the pop-up dialogs in which module forms edit one record or
// show a condition panel: a Yes and a Cancel button that run the actions the
// owner binds to them, a closing rule that lets the owner veto, sizes of their
// own for modal and non-modal use, the focus on the first input control, and
// Enter and the arrow keys moving between input controls.

#include "framework/forms/TvqDialog.h"

#include <QPoint>

class QAction;
class QCheckBox;
class QFrame;
class QPushButton;

namespace orvia {

class TvqBaseCustDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TvqBaseCustDialog(QWidget* parent = nullptr);
    ~TvqBaseCustDialog() override;

    QPushButton* btnYes;
    QCheckBox* ContinueBox;
    QCheckBox* ContCopyAppend;
    // The bar used instead of panButton when the dialog is not modal.
    QFrame* PanelShow;
    QPushButton* BitBtn1;
    // The white panel the heirs put their controls in (hidden until they do).
    QFrame* pnlMain;
    // F8: the Yes button's work.
    QAction* Action1;

    // The owner's actions behind the two buttons; none: Yes does nothing and
    // Cancel just closes.
    QAction* YesAction = nullptr;
    QAction* CancelAction = nullptr;
    // Set by the owner (or the close button) before closing; while false a
    // close runs the Cancel action first. Cleared at every show.
    bool CloseConfirmed = false;

    void btnYesClick();
    void btnCancelClick();
    void BitBtn1Click();

protected:
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusFirstControl();
    bool navigate(QWidget* target, int key);
};

// The query dialog of a browsing form that keeps its query controls on a
// panel of its own: made on first use as a child of the form, captioned
// after it with phrase 1089, no continue box, `yes` on its Yes button, the
// panel moved into it and the dialog sized to it.
TvqBaseCustDialog* MakePanelQueryDialog(TvqRootForm& form, QWidget* panel, QAction* yes);
// Closes the dialog while it shows (the query it asked for runs).
void CloseShownQueryDialog(TvqBaseCustDialog* dialog, int modalResult);

} // namespace orvia
