#pragma once
// The payment plan rows of all contracts: a row is approved with its amount
// and due day, or its approval cancelled while nothing is paid, by the
// server's procedure only; the list never adds or deletes rows (they are
// made on the contract).

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <functional>

namespace orvia {
class TDateEdit;
}

namespace orvia::modules::contracts {

class TTBF001Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBF001Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // 审定 and 取消审定 of the current row.
    void AuditCurrentRow();
    void CancelAuditOfCurrentRow();
    // The approval window: amount and due day proposed, true when confirmed (tests answer it).
    std::function<bool(Currency& sum, QDate& day)> runAuditDialog;
    // What a payment or an application of the current row would take: the unpaid rest.
    Currency UnpaidOfCurrentRow() const;

protected:
    TSqlCondition GetQueryCondition() const override;
    QString GetOrderFieldName() const override { return QStringLiteral("GathPayFundDt"); }
    void FormShow() override;

private:
    bool showAuditDialog(Currency& sum, QDate& day);
    void callAudit(bool approve, const Currency& sum, const QDate& day);
    TDateEdit *m_dueFrom = nullptr, *m_dueTo = nullptr;
};

} // namespace orvia::modules::contracts
