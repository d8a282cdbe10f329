#pragma once
// The pop-up window in which a list-first bill form enters and changes its
// bills ("编辑窗"). The form moves its own input panels into it, never copies,
// and binds the tool buttons to its own actions, so the dialog's buttons run
// the form's append, edit, delete, post, cancel, print and approval work. It
// floats above the form without taking the activation, or runs modally. Detail
// tab forms use it for their single-record input too.

#include "framework/forms/TvqBaseCustDialog.h"

class QLabel;
class QPushButton;

namespace orvia {

class TAction;
class TToolButton;

class TvqQueryInputDialog : public TvqBaseCustDialog {
    Q_OBJECT
public:
    explicit TvqQueryInputDialog(QWidget* parent = nullptr);

    QFrame* CoolBar;
    QFrame* ToolBar;
    // Tool buttons by their names; separators are ToolButton8, 9, 1 and 2.
    TToolButton *ToolButtonNew, *ToolButtonEdit, *ToolButtonDelete, *ToolButtonPost, *ToolButtonCancel, *tbPrinter,
        *tbExamine, *tbViewBackForm, *ToolButtonMemo, *ToolButtonactViewCol, *ToolButtonSetRowHeight, *ToolButtonHint,
        *BaseToolButton, *ToolButtonClose;
    QFrame* panTitle;
    QFrame* CheckPanel;
    QFrame* PanelBom;
    // The white area the form's panels are moved into.
    QWidget* InputArea;

    // Shown and not closed, or its last close was refused; the owner shows
    // it again when the owner's window shows. A close is always allowed
    // while 确定 (the YesAction) is off: nothing is being entered then.
    bool ClosePending = false;

    // The buttons that show: a separator only after a visible button since
    // the last shown one; none at the start, none doubled.
    void TidySeparators();
    // The summed width of the visible buttons that have an action, + 20.
    int ToolButtonsWidth() const;
    // The named separators stay hidden, whatever the buttons around them do.
    void WithholdSeparators(const QStringList& names);
    // The record navigator (buttons of the moves) at the right end of the
    // title bar, made once.
    QFrame* AddNavigator(const QList<QAction*>& moves);
    QFrame* Navigator() const { return m_navigator; }
    // A 20-px bar under the tool bar that takes the navigator, with
    // PositionLabel left of it, which the owner keeps showing "record /
    // count". Made once; later calls return the same label.
    QLabel* AddNavigatorBar();
    QLabel* PositionLabel() const { return m_position; }
    // A button on the bottom bar that runs an action of the owner, enabled with it. The bar's
    // buttons then stand in its middle, 10 pixels apart.
    QPushButton* AddBottomButton(TAction* action, const QString& name, const QString& caption);

protected:
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;

private:
    QList<QWidget*> m_bar; // the buttons and separators in their order
    QLabel* m_position = nullptr;
    QFrame* m_navigator = nullptr;
    class QHBoxLayout* m_bottomRow = nullptr;
    bool m_bottomCentred = false;
};

} // namespace orvia
