#pragma once
// "采购配套设置": for a product the company makes, the bought goods needed
// with it. Lines are typed, or taken from the bought components of the
// product's bill of materials ("从BOM清单导入", the made components chosen in
// the structure tree) and from the lines of the kits that hold the product
// ("从成套件导入"); a product taken twice adds its quantity to its line. A kit
// is audited and un-audited through its save.

#include "framework/data/rights/TSqlCondition.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqInputForm.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Event.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvia {
class TDataSource;
class TDBGrid;
class TvqDBLookUpComboBox2;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::products {

class TTAF091Form : public TvqInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF091Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The import sources: the bill of materials' rows (the made ones only in
    // the structure tree) and the lines of the chosen kit; a row taken into
    // the lines has IfSelected 1 and leaves the grid.
    TClientDataSet BOMDt, WholeDt;
    TvqDBLookUpComboBox2* PrdNm = nullptr;
    QCheckBox *FinBox = nullptr, *PartBox = nullptr;
    QFrame* SelLeftPanel = nullptr;
    QTabWidget* PageImport = nullptr;
    QTreeWidget* BOMStructure = nullptr;
    TvqLookUpComboBox2* WholePrd = nullptr;
    TDBGrid *BOMGrid = nullptr, *WholePrdGrid = nullptr;

    // The lines of the listed kit with the source of each ("配套明细" while
    // browsing): every line, or only the lines of the source chosen in
    // "来源种类:" (-1 全部, 0 材料, 1 销售配套, 2 其它), their quantity summed below.
    TADODataSet dataSetResultDetail;
    QComboBox* SKindBox = nullptr;
    TDBGrid* ListLinesGrid = nullptr;
    void LoadListLines();
    void SKindBoxChange();

    // The list's conditions above it: part of the product's name and of the
    // remark, and the making dates (whole days; an end before the start is refused).
    QLineEdit *QPrdNm = nullptr, *QMemo = nullptr;
    QDateEdit *QDtFrom = nullptr, *QDtTo = nullptr;
    TSqlCondition QueryCondition() const;
    void QueryByPanel();

    // Rebuilds the sources for the master's product (a new kit starts without lines).
    void PrdNmChange();
    // The products the lookup offers: none that has a kit, finished products or parts after the boxes.
    void FilterProductChooser();
    // The kits whose lines hold the master's product.
    void FilterKitChooser();
    void WholePrdChange();
    // The current row of the shown source, or every row of it, into the lines.
    void AddSourceRow();
    void AddAllSourceRows();
    // The current line, or every line, out; its product selectable again in both sources.
    void RemoveLine();
    void RemoveAllLines();
    // A line whose product came from a source keeps its product: the
    // product column is locked on it while entering, open on other lines.
    void LockImportedProduct();
    // Audits (AuditDt, AuditManNo) or clears the audit of the listed kit through its save.
    void SetAudit(bool audit);

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void SetPope() override;
    void FormShow() override;
    void SetFormState(uint8_t state) override;
    void InitNewRecord() override;
    void RefreshActionStates() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void PrepareDetailForSave() override;

private:
    TClientDataSet& activeSource();
    void releaseProduct(const QString& product);
    void applyStructureFilter();
    void lockProduct(bool lock);
    std::vector<std::pair<QString, QString>> m_checkedNodes; // (id, path) of the checked structure nodes
    TDataSource *m_bomSource = nullptr, *m_kitSource = nullptr, *m_listLinesSource = nullptr;
    int m_sourceKind = -1;
    QStringList m_bomProducts, m_kitProducts; // the bought products each source holds, taken or not
    std::vector<Event<TField&>::Connection> m_links;
    bool m_rebuilding = false;
    bool m_datesSet = false;
};

} // namespace orvia::modules::products
