#pragma once
// "资产登记单": the registration of fixed assets of a company, one row per
// asset code with its quantity, original value, purchase date, life (typed
// and shown in years, kept in months), residual rate (typed and shown as a
// percentage, kept as a fraction), method and opening accumulated
// depreciation, which follows the row's figures as they are typed and may be
// overwritten. The rule keeps the unit register in step with the rows.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/db/Event.h"

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;

namespace orvia {
class TDatasetX;
class TDateEdit;
class TSigleNaviTreeView;
class TvqDialog;
class TvqLookUpComboBox2;
}

namespace orvia::modules::assets {

class TLifeAndRateFields;
class TRegistrationEquipmentPages;
class TRegistrationUnitsPage;
class TTCD003ImportForm;
class TTCD003_TCA004ImportForm;

class TTCD003FrmEx : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCD003FrmEx(QWidget* parent = nullptr);
    ~TTCD003FrmEx() override;
    static TBillFormDescriptor Describe();
    // The query panel: a typed bill number alone decides; else the companies, asset types (待分类
    // included), asset codes and makers chosen, and the days the bills were made or their assets bought.
    QLineEdit* QueryBlNo() const { return m_qBlNo; }
    TvqLookUpComboBox2 *QComNo = nullptr, *QBankrollNo = nullptr, *QRecManNo = nullptr;
    TSigleNaviTreeView* QBankrollTypeNo = nullptr;
    TDateEdit *QdtFrom = nullptr, *QdtTo = nullptr, *QdtFrom2 = nullptr, *QdtTo2 = nullptr;
    // 从领用单导入: a new bill of a requisition's lines picked in the import dialog; false when none was made.
    bool ActFromTBC028Execute();
    // 从报销单转入: a new bill of the asset lines of approved claims picked in the import dialog.
    bool ActFromTCA004Execute();
    // Runs the import dialogs (tests answer them); empty: shown modally.
    std::function<int(TvqDialog&)> runPicker;
    TSqlCondition GetStartCondition() const override;
    // "资产详细信息": the units of the list's current asset row.
    TRegistrationUnitsPage& UnitsPage() const { return *m_units; }
    // "设备明细": the bill's equipment-class rows while it is entered, the stored equipment rows of the list's bill.
    TRegistrationEquipmentPages& EquipmentPages() const { return *m_equipment; }

protected:
    void InitNewRecord() override;
    void FormShow() override;
    // Rows grow only on a bill made by hand.
    void AppendDetailUpdate(TAction* action) override;
    // Rows whose units were issued are neither changed nor taken off while the bill is edited.
    bool FormEditBefore() override;
    void SetFormState(uint8_t state) override;
    QString GetReferBlNoFieldName() const override { return QStringLiteral("ShiftToBlNo"); }
    QString GetShiftToBlNoFieldName() const override { return QStringLiteral("ShiftToBlNo"); }
    // A bill whose units were issued (BILLSTATE_BANKROLLLY) or changed (BILLSTATE_BANKROLLCHANGE), named by its assets.
    bool CheckRelationKind(const QString& code, const QString& blKindNo, int mode, QString& message, const QString& key) override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool CheckBeforePost() override;
    // A bill of expense claims shows the claim lines' configuration beside its rows.
    void RefreshBeforeDialog() override;
    QString GetQueryTemplateKind() const override { return QStringLiteral("BankrollMark=1"); }

private:
    bool entering() const;
    void codeChanged();
    // The current row's opening accumulated depreciation from its figures and the registration date.
    void recomputeOpening();
    void recomputeAllOpenings();
    bool m_busy = false;
    bool m_typesFilled = false;
    // Row marks of the edited bill's rows with issued units.
    QList<int> m_issuedRows;
    bool currentRowIssued() const;
    bool fromSourceBill() const;
    void showRowColumn(const char* field, bool shown);
    // A typed remark or model is the equipment row's too, until that has its own.
    void copyToEquipment(const char* from, const char* to);
    QLineEdit* m_qBlNo = nullptr;
    template <class Dialog> bool importThrough(Dialog*& kept);
    TTCD003ImportForm* m_picker = nullptr;
    TTCD003_TCA004ImportForm* m_claimPicker = nullptr;
    std::vector<std::unique_ptr<TDatasetX>> m_rowHelpers;
    std::vector<Event<TField&>::Connection> m_links, m_rowLinks;
    std::unique_ptr<TLifeAndRateFields> m_lifeAndRate;
    std::unique_ptr<TRegistrationUnitsPage> m_units;
    std::unique_ptr<TRegistrationEquipmentPages> m_equipment;
    friend class TRegistrationUnitsPage;
};

} // namespace orvia::modules::assets
