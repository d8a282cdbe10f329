#pragma once
// The function-enable list of one bill kind: the functions of its object with
// the kind's own settings as pseudo functions, and above them the kind's check
// and audit levels with the number of its unfinished bills. The levels are
// set in the dialog "审核设置" as a ladder (a level switched on takes the
// levels before it along, one switched off those after it).

#include "modules/system/config/TObjectFunFrm.h"

#include <functional>

class QRadioButton;

namespace orvia::modules::system {

class TObjectFun_TotalDlg;

// "审核设置": the levels of the kind on or off, saved by "保存".
class TAuditLevelsDlg : public TvqDialog {
    Q_OBJECT
public:
    TAuditLevelsDlg(TObjectFun_TotalDlg& owner, QWidget* parent = nullptr);

    // "启用" / "停用": off clears every level and hides the grid, on sets the check.
    void SetAuditOn(bool on);
    // A click on a level's cell (the check itself is not clicked).
    void ClickLevel(const QString& field);

    QRadioButton* rbStart = nullptr;
    QRadioButton* rbStop = nullptr;
    TDBGrid* gridLevels = nullptr;
    QPushButton* btnSave = nullptr;

private:
    TObjectFun_TotalDlg& m_owner;
};

class TObjectFun_TotalDlg : public TObjectFunFrm {
    Q_OBJECT
public:
    explicit TObjectFun_TotalDlg(QWidget* parent = nullptr);

    // The kind's levels (when it has a custom process) and the functions of its object.
    void LoadForBillKind(const QString& billKind, int objectNo);
    const QString& BillKind() const { return m_kind; }
    // Writes the four levels of the levels row and rebuilds the product's switch tables.
    bool SaveAuditLevels();
    // Whether the levels changed (closing then asks for a new login too).
    bool LevelsChanged() const { return m_levelsChanged; }

    TClientDataSet& AuditLevels() { return m_levels; }
    TDBGrid* gridAudit = nullptr;
    QWidget* panAudit = nullptr;
    // The audit dialog before it is shown modally (tests answer it there).
    std::function<void(TAuditLevelsDlg&)> BeforeAuditDialog;

protected:
    void SaveSpecialSwitch(const QString& functionNo, bool start) override;
    void EditAuditLevels() override;
    QString PseudoKind() const override { return m_kind; }
    void FormShow() override;

private:
    void loadLevels();

    QString m_kind;
    bool m_levelsChanged = false;
    TClientDataSet m_levels;
};

} // namespace orvia::modules::system
