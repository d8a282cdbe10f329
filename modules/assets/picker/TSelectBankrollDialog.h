#pragma once
// "选择资产": the units a change or disposal bill works on, picked by company
// under the asset type tree (types, then their codes; 待分类 for codes without
// a type). Disposed units are not offered. The ticks the tree or the company
// hides when the user confirms are not taken. For the depreciation and
// parameter changes every unit taken must not be wholly depreciated.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

#include <QStringList>

#include <memory>

class QCheckBox;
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
    int DepreciationCheck = -1;

    TvqLookUpComboBox2* ComNo = nullptr;
    QTreeWidget* TreeView = nullptr;
    TDBGrid* gridResult = nullptr;
    QCheckBox* CBoxSelect = nullptr;
    QCheckBox* CBoxNoSelect = nullptr;
    QPushButton* btnOK = nullptr;
    TADODataSet DataSetList;
    TGridSelect* Selection() const { return m_select.get(); }

private:
    void fillTypeTree();
    bool accepts(TDataSet& row) const;
    bool notFullyDepreciated(const QStringList& sysNos);
    QString m_node = QStringLiteral("0");
    TDataSource* m_source = nullptr;
    std::unique_ptr<TGridSelect> m_select;
    Event<TDataSet&, bool&>::Connection m_filter;
};

} // namespace orvia::modules::assets
