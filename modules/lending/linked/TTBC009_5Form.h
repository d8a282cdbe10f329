#pragma once
// "关联借出单": goods one company of the group lends another out of its depot.
// The lending company, its depot and the borrowing company with its depot
// head the bill; the borrowing company books the goods in by the mirror
// borrow-in the rule keeps ("关联借入单号"). Otherwise it is the lend-out: lines
// by hand, the depot's stock beside them, "提交出货" for a bill negative-stock
// control held back.

#include "modules/lending/lendout/TTBC009Form.h"

namespace orvia::modules::lending {

class TTBC009_5Form : public TTBC009Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC009_5Form(QWidget* parent = nullptr);

    void DoDyOperate(TAction* action, const QString& billNos) override;

protected:
    std::unique_ptr<TTBC009InputRule> NewRule() override;
};

} // namespace orvia::modules::lending
