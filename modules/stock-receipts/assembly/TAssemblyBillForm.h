#pragma once
// What the assembly and split bill forms share: a bill of one product made or
// taken apart in a depot and lines of the products it is made of or gives,
// each line's quantity its ratio times the bill's quantity and its cost the
// depot's cost price of that much; the bills of the month in a list narrowed
// by their approval and by whether they went in and out of stock ("出入库"),
// which a released bill does once.

#include "framework/data/datamodules/DatasetX.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/stock-receipts/assembly/TAssemblyBillRule.h"
#include "platform/db/Event.h"

#include <QHash>
#include <memory>
#include <vector>

class QComboBox;
class QTimer;
class QLineEdit;

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::stock_receipts {

struct TAssemblyFormFields : TAssemblyBillFields {
    QString lineCost;       // the line's cost at the depot's price
    QString productChoice;  // the code table of the master product's choice
    QString productCaption; // "组装商品:" / "拆分商品:"
};

// The captions of a kind's own master fields.
struct TAssemblyHeadCaptions {
    QString product, num, billNo, cost;
};

class TAssemblyBillForm : public TvqQueryInputForm {
    Q_OBJECT
public:
    // The bill's head as both kinds show it: party, depot, date, type, the product, its quantity, number,
    // states and cost (`costField`), with their lookups and the relation codes' editable controls.
    static void DescribeHead(TBillFormDescriptor& d, const TAssemblyFormFields& fields, const QString& costField,
                             const TAssemblyHeadCaptions& captions);
    TAssemblyBillForm(const TBillFormDescriptor& descriptor, const TAssemblyFormFields& fields, QWidget* parent);
    ~TAssemblyBillForm() override;

    TSqlCondition GetStartCondition() const override;
    QString GetKeyFieldName() const override { return m_fields.billNo; }
    QString GetBlNoFieldName() const override { return m_fields.billNo; }
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='%1'").arg(m_fields.kind); }
    QString GetDetailNoSumFieldNames() const override
    {
        return QStringLiteral("Price,Taxrate,PrdRation,TxSplitPrice,UnTxSplitPrice,TxPlanPrice");
    }
    void RegisterQueryConditions() override;
    // "核算成本单价" of the lines entered (or of the listed bill's lines): the plan price with tax of each line's
    // product in the bill's depot on its day, looked up while the column shows.
    void RefreshPlanPrices(bool listed);

    void RefreshActionStates() override;
    // The ticked bills of the list, else the current one, each quoted.
    QString GetCheckedKeyList() override;
    // Both directions convert the listed bill itself.
    void GetDepotBill(int direction, QString& blKindNo, QString& blNo) override;

    QLineEdit* QueryBillNo() const { return m_qBillNo; }
    QComboBox* ListAuditState() const { return m_auditState; }
    QComboBox* ListOutInState() const { return m_outInState; }
    QComboBox* QueryAuditState() const { return m_qAuditState; }
    QComboBox* QueryOutInState() const { return m_qOutInState; }
    // The current line's quantity from its ratio (every line's with `all`), in input only.
    void CalcLineNum(bool all);
    // The current line's (or every line's) cost at the depot's cost price of its product.
    void CostLines(bool all);

protected:
    void FormCreate() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool CheckBeforePost() override;
    void SetFormState(uint8_t state) override;
    void AfterPost() override;
    void FilterRecord(TDataSet& ds, bool& accept) override;
    // A line whose product was just chosen (the split bill prices it too).
    virtual void LineProductChanged();
    virtual void LineNumChanged();
    bool entering() const;
    const TAssemblyFormFields& Fields() const { return m_fields; }
    std::vector<Event<TField&>::Connection> m_lineLinks;
    bool m_busy = false;

private:
    void enableConversion();
    void offerCompanyDepots();
    QHash<QString, double> m_planPrices[2];
    QTimer* m_planPriceTimer = nullptr;
    QLineEdit* m_qBillNo = nullptr;
    TvqLookUpComboBox2 *m_qCom = nullptr, *m_qDept = nullptr, *m_qEmp = nullptr, *m_qDepot = nullptr, *m_qType = nullptr,
                       *m_qProduct = nullptr, *m_qRecMan = nullptr;
    purchasing::TDayPairChoice m_days;
    QComboBox *m_qAuditState = nullptr, *m_qOutInState = nullptr, *m_auditState = nullptr, *m_outInState = nullptr;
    TAssemblyFormFields m_fields;
    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    std::vector<Event<TField&>::Connection> m_links;
};

} // namespace orvia::modules::stock_receipts
