#pragma once
// "销货明细" / "进货明细": the goods a contract sells or buys, one line per
// product with quantity, tax-inclusive price and amounts, and what later
// bills took of each. The contract's sum is the total of its lines (the
// server sets it in the save's batch). While the contract is being made
// ("MAK", "STA") lines are added, changed and deleted freely; once it is in
// force ("REA") they change only through a goods change, which keeps the
// lines as they were as a numbered edition and must be audited before the
// next change. The edition strip above the lines shows each earlier state.
// On a sales contract "销货" makes a delivery of what is not delivered yet and
// "生成收款计划" plans receipts of chosen lines.

#include "modules/contracts/lines/TContractEditionTab.h"

#include <functional>
#include <memory>
#include <vector>

namespace orvia {
class TvqBaseInputForm;
class TDatasetX;
class TTxSumFieldCalc;
} // namespace orvia

namespace orvia::modules::contracts {

class TTBC048DetailForm : public TContractEditionTab {
    Q_OBJECT
public:
    explicit TTBC048DetailForm(QWidget* parent = nullptr);
    ~TTBC048DetailForm() override;

    bool IsSales() const;

    TAction *ActAppendTBC003 = nullptr, *ActAppendTBF001 = nullptr, *ActAppendTBC001 = nullptr;

    void NewLines();
    // "销货" of a sales contract, "进货" of a purchase contract: the bill of what the lines have not shipped yet,
    // left in its form for the user to finish and save.
    void AppendDelivery();
    void AppendReceipt();
    void AppendReceiptPlan();

    // Seam: the delivery (or receipt) form made from the lines.
    std::function<void(TvqBaseInputForm&)> prepareDeliveryForm;
    TvqBaseInputForm* DeliveryForm() const { return m_delivery.get(); }
    TvqBaseInputForm* ReceiptForm() const { return m_receipt.get(); }
    // The receipt plan tab reloaded after plan rows are made from the lines.
    TVQDetailForm* ReceiptPlan = nullptr;

    // The fields an edition keeps of each line.
    static const QStringList& EditionFields();

protected:
    std::unique_ptr<TDetailRule> GetDetailRule() override;
    void BeforeApplyTabPope() override;
    void RefreshActions() override;
    QString GetNoSumFields() const override { return QStringLiteral("Price,Taxrate,Num,AddupTurnNum,UnShiftNum,ShiftState,RowMark"); }
    QString ChangeCaption() const override;
    void PrepareRestoredLine(TDataSet& line) override;

private:
    void bindLineHelpers();
    void appendFromLines();

    std::vector<std::unique_ptr<TDatasetX>> m_lineHelpers;
    std::unique_ptr<TTxSumFieldCalc> m_calc;
    std::unique_ptr<TvqBaseInputForm> m_delivery, m_receipt;
};

} // namespace orvia::modules::contracts
