#pragma once
// "资产台帐管理": the desk of fixed-asset keeping. On the left the asset types
// (全部类型, 待分类 for codes without a type, then the type tree), in the
// middle one row per asset code with its units, original value, accumulated
// depreciation and net value at the end of the server's month (the ledger
// summary of the data server), on the right the units of the current code.
// The summary is read on opening, on a company change and on refresh; the
// type, name, equipment, system-number and use filters work on the rows read.
// The form edits nothing itself.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "platform/db/Event.h"

class QComboBox;
class QLineEdit;
class QTreeWidget;
class QTimer;

namespace orvia {
class TDBGrid;
class TDataSource;
class TGridSelect;
class TvqLookUpComboBox2;
class TvqQueryInputForm;
} // namespace orvia

namespace orvia::modules::assets {

class TTCD003_3DepreciDetailFrm;
class TTCD003_CardForm;
class TTCD021Form;
class TTCD003_ChangeListFrm;
class TTCD003_3DetailFrm;

class TTCD003_3Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCD003_3Form(QWidget* parent = nullptr);
    ~TTCD003_3Form() override;
    static TBillFormDescriptor Describe();

    // The tree nodes that are no asset type.
    static inline const QString AllTypes = QStringLiteral("-1");
    static inline const QString Unclassified = QStringLiteral("-99999");

    TvqLookUpComboBox2* FQComNo = nullptr;   // 公司: none chosen, every company the operator may see
    QLineEdit* BankrollNo = nullptr;         // 资产名称: part of the name
    QComboBox* CbBEquipment = nullptr;       // 设备类资产 / 非设备类资产
    QLineEdit* EquipmentSysNo = nullptr;     // 资产系统号: part of the system number
    QComboBox* CbBUsed = nullptr;            // 已领 / 未领
    QTreeWidget* TreeView = nullptr;
    TDBGrid* GridDetail = nullptr;
    TADODataSet datasetPrd; // the asset units

    // The end of the month the figures stand at (the server's month).
    QDate CutOffMonth() const { return m_month; }
    // Reads the summary again for the chosen companies, back on the current code.
    void RunLedgerQuery();
    // Selects the tree node of the type (AllTypes, Unclassified or a type number).
    void SelectType(const QString& typeNo);
    // Reads the type tree again.
    void LoadTypeTree();
    // The summary filter and the unit filter, applied at once (the form runs them 100 ms after the last change).
    void ApplySummaryFilter();
    void RefilterUnits();
    // 查看折旧明细: mode 0 the ticked asset codes (the current one when none is ticked), mode 1 the current unit.
    void OpenDepreciationDetail(int mode);
    // Runs the detail dialog once it is loaded (tests answer it); empty: shown modally.
    std::function<void(TTCD003_3DepreciDetailFrm&)> runDepreciationDetail;
    // The asset card of the current unit (a double click on a unit).
    void OpenCard();
    std::function<void(TTCD003_CardForm&)> runCard;
    // 相片维护: the photos of the current unit, under its code's name (the viewer made on first use).
    void OpenPhotos();
    std::function<void(TTCD021Form&)> runPhotos;
    // 查看资产明细 (disposed: 查看处置明细, which says so when the code has no disposed unit): the current
    // code's units with their figures.
    void OpenAssetDetail(bool disposed);
    std::function<void(TTCD003_3DetailFrm&)> runAssetDetail;
    // 查看变动记录: the change bills of the chosen units (the current one when none is chosen).
    void OpenChangeList();
    std::function<void(TTCD003_ChangeListFrm&)> runChangeList;
    // The operations on the chosen units (the current one when none is chosen):
    // "TCD010" 原值调整, "TCD012" 累计折旧调整, "TCD016" 折旧参数调整 and "TCD014"
    // 资产处置. Disposed units, issued units to dispose and units of several
    // companies are refused with a box; else the bill form opens with the
    // company and the units in place and a saved bill reads the ledger again.
    // False when nothing was opened.
    bool RunUnitOperation(const QString& kind);
    // Runs the opened bill form (tests answer it); empty: shown modally.
    std::function<void(TvqQueryInputForm&)> runOperation;
    TGridSelect* UnitSelect() const { return m_unitSelect.get(); }
    // Reads the summary and the units again, back on the current code.
    void RequeryAfterChange();
    // The companies chosen in the company filter; none: every company the operator may see.
    QStringList ChosenCompanies() const;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("BankrollNo"); }
    std::unique_ptr<TRule> CreateRule() override;
    void SetPope() override;
    void FormShow() override;
    bool HasResultFooter() const override { return true; }
    bool NeedResultMark() const override { return true; }
    QString GetNoSumFieldNames() const override;
    void DataSetOpened(TDataSet& dataSet) override;
    void Query(const QString& condition = {}) override;

private:
    QString currentType() const;
    bool summaryAccepts(TDataSet& rows) const;
    bool unitAccepts(TDataSet& units) const;
    void labelSummary();
    void labelUnits();
    QDate m_month;
    bool m_prepared = false;
    QTimer *m_summaryTimer = nullptr, *m_unitTimer = nullptr;
    TDataSource* m_unitSource = nullptr;
    std::unique_ptr<TGridSelect> m_unitSelect;
    TTCD021Form* m_photos = nullptr;
    // The company the bill of an operation on the targets is for; empty (after a box) when there is none.
    QString companyForTargets(const QStringList& companies, bool disposal);
    // The chosen units' system numbers, else the current unit's.
    QStringList targetUnits() const;
    Event<TDataSet&, bool&>::Connection m_summaryFilter, m_unitFilter;
    Event<TDataSet&>::Connection m_summaryScroll;
};

} // namespace orvia::modules::assets
