#pragma once
// "成品入库单": finished goods taken into a depot from scheduling bills
// ("从排产单转入", action ActFromTEB004, the only way into a receipt: the
// toolbar's append runs it, the plain append is hidden). Below the lines,
// what the listed receipt's goods consumed.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/production/materials/MaterialForms.h"
#include "platform/ui/DataSource.h"

#include <functional>

namespace orvia {
class TDBGrid;
class TvqLookUpComboBox2;
class TvqLookUpTreeView;
class TTreeSqlSource;
class TDateEdit;
}

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace orvia::modules::production {

class TQueryPanelRows;
class TTEC005ImportDialog;
class TTEC005SelectDialog;

class TTEC005Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEC005Form(QWidget* parent = nullptr);
    ~TTEC005Form() override;
    static TBillFormDescriptor Describe();

    bool ActFromTEB004Execute();
    // "产成品检验": the listed receipt opened for its qualified quantities.
    bool ActInDepotCheckExecute();
    // "检验完成" of the ticked receipts (the listed one when none is ticked); false, with the reason shown, when refused.
    bool ActCompleteCheckExecute();
    // "重检" of the listed receipt.
    bool ActUnCompleteCheckExecute();
    // While inspecting: "质检人:" goes into every line, and "全部合格" takes every line
    // of a product needing inspection that has no qualified quantity yet as wholly qualified.
    TvqLookUpComboBox2* UIExaQualityEmpNo = nullptr;
    QCheckBox* wwCheckBox1 = nullptr;
    void UIExaQualityEmpNoChange();
    void MarkAllQualified();
    bool InspectionMode() const { return m_inspecting; }
    std::function<int(TTEC005ImportDialog&)> runImportDialog;
    // "序列号指定": the serial numbers of the listed receipt's serial-managed lines; false when it has none.
    bool ActListNoExecute();
    std::function<int(TTEC005SelectDialog&)> runSerialDialog;
    // The consumption rows of the listed receipt.
    TADODataSet ConsumptionDataSet;
    void LoadConsumption();

    // The query panel: a typed receipt, order, scheduling or serial number alone decides (the first filled);
    // otherwise every control that has a value.
    QLineEdit *FQBlNo = nullptr, *QScBlNo = nullptr, *QPcBlNo = nullptr, *QPrdListNo = nullptr, *QMemo = nullptr;
    TvqLookUpComboBox2 *FQComNo = nullptr, *FQInStManNo = nullptr, *FQDepotNo = nullptr, *FQPrdWithinNo = nullptr, *QRecManNo = nullptr,
                       *QAuditManName = nullptr;
    TvqLookUpTreeView* FQInStDeptNo = nullptr;
    // "入库时间:", "检完时间:" and "制单日期:" exclude each other.
    QRadioButton *InDepotDt = nullptr, *CheckComDt = nullptr, *RecBillDt = nullptr;
    TDateEdit *FQInStDtFrom = nullptr, *FQInStDtTo = nullptr, *QAuditDtFrom = nullptr, *QAuditDtTo = nullptr, *QRecDtSPicker = nullptr,
              *QRecDtEPicker = nullptr;
    QButtonGroup *QCheckState = nullptr, *InDepotStaGroup = nullptr, *IfOutDepotState = nullptr, *QEligibleState = nullptr, *FQState = nullptr;
    TSqlCondition GetStartCondition() const override;

protected:
    void FormShow() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void SetFormState(uint8_t state) override;

private:
    void buildQueryPanel();
    TQueryPanelRows* m_queryRows = nullptr;
    void showInspectionControls(bool shown);
    // A qualified quantity typed while inspecting: the line's inspector and time are filled when empty.
    void qualifiedChanged(TField& qualified);
    bool m_inspecting = false;
    bool m_marking = false;
    bool runInspection(const QString& procedure, const QString& param, const QString& value);
    TTEC005ImportDialog* m_import = nullptr;
    TMaterialLines m_lines;
    TDataSource m_consumptionSource;
    TDBGrid* m_consumptionGrid = nullptr;
    Event<TDataSet&>::Connection m_scroll;
    Event<TField&>::Connection m_qualifiedChange;
};

} // namespace orvia::modules::production
