#pragma once
// "采购计划": the purchase plans of a month in a list with their lines below;
// a plan is entered in the pop-up dialog, each line with a product, its
// quantity, price and amount and the supplier it is to be bought from, whose
// offered price it starts with. Orders are made from the approved plans.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/purchasing/common/TSupplierPrices.h"
#include "platform/db/Event.h"

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;

namespace orvia {
class TDateEdit;
class TDatasetX;
class TTxSumFieldCalc;
} // namespace orvia

namespace orvia::modules::purchasing {

class TTBA013_KForm;

class TTBA013Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA013Form(QWidget* parent = nullptr);
    ~TTBA013Form() override;
    static TBillFormDescriptor Describe();

    // The requisition lines a new plan is made from (TBA019 rows numbered "1" until the plan has its number).
    TADODataSet TBA019DataSet;

    QLineEdit* QueryBlNo() const { return m_qBlNo; }
    QLineEdit* QueryMemo() const { return m_qMemo; }
    TDateEdit* QueryDateFrom() const { return m_qFrom; }
    TDateEdit* QueryDateTo() const { return m_qTo; }
    TSqlCondition GetStartCondition() const override;
    // "确认价格": the ticked plans (else the current one) in the price dialog; a
    // checked or approved plan is refused (phrase 8188). The dialog runs through the seam when set.
    void ConfirmPrices();
    std::function<int(TTBA013_KForm&)> runPriceDialog;

protected:
    void InitNewRecord() override;
    bool CheckBeforePost() override;
    void DataSetOpened(TDataSet& dataSet) override;
    QString GetDefaultQueryCondition() const override;
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='TBA013'"); }
    QString GetShiftToBlNoFieldName() const override { return QStringLiteral("ShiftToBlNo"); }

private:
    void lineChanged();

    std::unique_ptr<TTxSumFieldCalc> m_calc;
    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    std::vector<Event<TField&>::Connection> m_lineLinks;
    TSupplierPrices m_supplierPrices;
    TTBA013_KForm* m_priceDialog = nullptr;
    QLineEdit *m_qBlNo = nullptr, *m_qMemo = nullptr;
    TDateEdit *m_qFrom = nullptr, *m_qTo = nullptr;
};

} // namespace orvia::modules::purchasing
