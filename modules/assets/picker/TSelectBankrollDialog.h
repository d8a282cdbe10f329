#pragma once
// "选择资产": the units a change or disposal bill works on, picked by company
// under the asset type tree (types, then their codes; 待分类 for codes without
// a type). Disposed units are not offered. The ticks the tree or the company
// hides when the user confirms are not taken. For the depreciation and
// parameter changes every unit taken must not be wholly depreciated.
// The equipment issue ("TCD007") and the equipment disposal ("TCD014_1") pick
// pieces of equipment instead: the issue over every company with the pieces'
// use state, the bill's own pieces counted free, and an issued piece refused;
// the disposal within one company.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

#include <QSet>
#include <QStringList>

#include <memory>

class QCheckBox;
class QLabel;
class QTreeWidget;

namespace orvia {
class TDBGrid;
class TDataSource;
class TGridSelect;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::assets {

class TSelectBankrollDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TSelectBankrollDialog(QWidget* parent = nullptr);
    ~TSelectBankrollDialog() override;

    void SetModuleCode(const QString& code) { ModuleCode = code; }
    // -1 none, 0 the accumulated depreciation adjustment's, 1 the parameter change's.
    void SetDepreciationCheck(int mode) { DepreciationCheck = mode; }
    // Pieces of equipment rather than asset units.
    bool PicksEquipment() const { return ModuleCode == u"TCD007" || ModuleCode == u"TCD014_1"; }
    // Reads the tree and the units and ticks the preset ones the list holds.
    void PrepareSelection();
    // "确定": the ticks shown, checked; closes with OK when they pass.
    void btnOKClick();
    // The list filter again (after a tree, company or show-box change).
    void ApplyFilter();
    // Selects the tree node (a type number, "B" + a code, "0" all, "-99999" unclassified).
    void SelectNode(const QString& key);

    QString ModuleCode;
    QString BillNo;
    QString PresetSysNos;
    QString SelectedSysNos;
    // The issue being edited: pieces moved since by a later bill, whose tick stays as it is.
    QString LockedSysNos;
    int DepreciationCheck = -1;

    TvqLookUpComboBox2* ComNo = nullptr;
    QTreeWidget* TreeView = nullptr;
    TDBGrid* gridResult = nullptr;
    QCheckBox* CBoxSelect = nullptr;
    QCheckBox* CBoxNoSelect = nullptr;
    // The use-state boxes: "已领" and "未领" pieces shown.
    QCheckBox* CBoxYLState = nullptr;
    QCheckBox* CBoxWLState = nullptr;
    QPushButton* btnOK = nullptr;
    TADODataSet DataSetList;
    TGridSelect* Selection() const { return m_select.get(); }

private:
    void fillTypeTree();
    bool accepts(TDataSet& row) const;
    bool notFullyDepreciated(const QStringList& sysNos);
    bool locked(const QString& sysNo) const;
    QString m_node = QStringLiteral("0");
    TDataSource* m_source = nullptr;
    std::unique_ptr<TGridSelect> m_select;
    Event<TDataSet&, bool&>::Connection m_filter;
    QLabel* m_comLabel = nullptr;
    QSet<QString> m_locked;
    Event<TDataSet&>::Connection m_scroll;
};

} // namespace orvia::modules::assets
