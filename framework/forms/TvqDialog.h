#pragma once
// The base of every dialog: a title strip (hidden), the client area where the
// dialog's controls go, and the button panel `panButton` with `btnCancel` at
// its right. Buttons put on the panel are centred in its height.

#include "framework/forms/TvqRootForm.h"

#include <QPoint>

#include <functional>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace orvia {

class TAction;
class TActionList;

class TvqDialog : public TvqRootForm {
    Q_OBJECT
public:
    explicit TvqDialog(QWidget* parent = nullptr);

    QWidget* ClientArea() const { return m_client; }
    QFrame* PanelTitle() const { return m_panelTitle; }
    QLabel* LabelCaption() const { return m_labelCaption; }
    QFrame* panButton() const { return m_panButton; }
    QPushButton* btnCancel() const { return m_btnCancel; }
    // Adds a button to the button panel left of those already there.
    QPushButton* AddButton(const QString& name, const QString& caption);
    // An action of the list on a new button ("btn" + the name after its
    // "Act"), enabled with it; an error of its work is shown in a box.
    TAction* AddActionButton(TActionList& actions, const QString& name, const QString& caption,
                             const QString& buttonCaption, std::function<void()> work);

    // The sizes the dialog takes when shown modally and when shown non-modally; (-1, -1) keeps the
    // size it has, and each coordinate is applied only when set. A non-modal show without a size of
    // its own takes the modal one.
    void SetModalSize(const QPoint& size) { m_modalSize = size; }
    void SetNonModalSize(const QPoint& size) { m_nonModalSize = size; }
    QPoint ModalSize() const { return m_modalSize; }
    QPoint NonModalSize() const { return m_nonModalSize; }

protected:
    void FormCreate() override;
    // Resizes the dialog for the way it is being shown (heirs call it from FormShow).
    void ApplyDialogSize();

private:
    QWidget* m_client;
    QFrame* m_panelTitle;
    QLabel* m_labelCaption;
    QFrame* m_panButton;
    QHBoxLayout* m_buttonRow;
    QPushButton* m_btnCancel;
    QPoint m_modalSize{-1, -1};
    QPoint m_nonModalSize{-1, -1};
};

} // namespace orvia
