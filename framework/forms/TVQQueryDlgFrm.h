#pragma once
// The template of condition windows: `panQuery` (keeps its own white look)
// holds the condition controls, `panButton` the buttons 确定 and 取消. Heirs
// lay out their controls in InitQueryDialog and build their condition in
// GetQueryCondition.

#include "framework/forms/TvqRootForm.h"

class QFrame;
class QPushButton;

namespace orvia {

class TVQQueryDlgFrm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TVQQueryDlgFrm(QWidget* parent = nullptr);

    QFrame* panQuery() const { return m_panQuery; }
    QFrame* panButton() const { return m_panButton; }
    QPushButton* btnOK() const { return m_btnOK; }
    QPushButton* btnCancel() const { return m_btnCancel; }

    virtual void InitQueryDialog() {}
    // The condition of the controls; empty in the base.
    virtual QString GetQueryCondition() { return {}; }

protected:
    void FormCreate() override;

private:
    QFrame* m_panQuery;
    QFrame* m_panButton;
    QPushButton* m_btnOK;
    QPushButton* m_btnCancel;
};

} // namespace orvia
