#pragma once
// "支出明细": what an expense contract will pay out, one line per expense
// subject with its amount, business and payment dates and a note. The lines
// make up the contract's sum (the server sets it in the save's batch) and
// change through audited editions once the contract is in force. A line an
// expense claim was made from carries the claim's number: while one is
// claimed or carried into a plan the lines no longer change. "报销" starts a
// claim of the contract's unclaimed lines where the claims are installed.

#include "modules/contracts/lines/TContractEditionTab.h"

#include <memory>

namespace orvia {
class TvqBaseInputForm;
}

namespace orvia::modules::contracts {

class TTBC050DetailForm : public TContractEditionTab {
    Q_OBJECT
public:
    explicit TTBC050DetailForm(QWidget* parent = nullptr);
    ~TTBC050DetailForm() override;

    TAction* ActAppendTCA004 = nullptr;

    void NewLines();
    void AppendClaim();
    TvqBaseInputForm* ClaimForm() const { return m_claim.get(); }

    static const QStringList& EditionFields();

protected:
    std::unique_ptr<TDetailRule> GetDetailRule() override;
    void BeforeApplyTabPope() override;
    void RefreshActions() override;
    QString ChangeCaption() const override { return QStringLiteral("支出明细变更窗"); }
    QString GetNoSumFields() const override { return QStringLiteral("RowNo,RowMark,ShiftState"); }

private:
    // Whether a line is carried into a plan or claimed.
    bool lineTaken();
    std::unique_ptr<TvqBaseInputForm> m_claim;
};

} // namespace orvia::modules::contracts
