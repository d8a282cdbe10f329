#pragma once
// "单据设置窗": every setting of one bill kind in one window: bill-number mode
// and prefix, approval, closing, attachments, print permit, and the check and
// audit steps with the number of unfinished bills. Viewing first; "设置" lets
// the settings be changed and "保存" stores them all in one call of the account
// set's procedure, which decides who may change them.

#include "framework/forms/TvqDialog.h"
#include "platform/db/ClientDataSet.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::system {

class TTAS030_01_TotalFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAS030_01_TotalFrm(QWidget* parent = nullptr);

    // Keeps the kind and loads it; false when the kind is not shown in menus,
    // not in use or in no system (the window is then not shown).
    bool Prepare(const QString& billKind, bool editable);
    // Prepare, then modally. Answers false: the window never closes with OK.
    bool ShowFor(const QString& billKind, bool editable);

    void SetEditMode(bool on);
    bool Save();
    // A click on a step of the grid's row, in edit mode, with the step ladder.
    void FlipStep(const QString& field);

    QLineEdit* edtUserIdntNo = nullptr;
    QComboBox* cmbNowBNPType = nullptr;
    QComboBox* cmbExamine = nullptr;
    QComboBox* cmbClose = nullptr;
    QComboBox* cmbAttach = nullptr;
    QComboBox* cmbPrint = nullptr;
    QLabel* labCheckState = nullptr;
    TDBGrid* gridAudit = nullptr;
    QPushButton* btnSet = nullptr;
    QPushButton* btnExit = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancelEdit = nullptr;
    TClientDataSet& Steps() { return m_steps; }
    QFrame* Section(const char* name) const;

private:
    bool load();
    void cancelEdit();

    QString m_kind;
    bool m_editable = false;
    bool m_editing = false;
    QFrame* m_sections[6] = {};
    QFrame* m_auditGrid = nullptr;
    TClientDataSet m_steps;
};

} // namespace orvia::modules::system
