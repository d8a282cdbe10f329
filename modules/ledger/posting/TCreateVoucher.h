#pragma once
// Makes a voucher of business bills: the account set's voucher builder
// ("CreateVoucher") proposes its rows by the bills' templates, and they are
// put into the voucher entry form as a new voucher, with the bills and the
// row links its save writes. Nothing is saved here: the accountant confirms
// the voucher in the entry form.

#include "modules/ledger/vouchers/TTCC001Rule.h"

#include <QString>
#include <vector>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::ledger {

class TTCC001Form;

class TCreateVoucher {
public:
    struct Bill {
        QString kind, no;
        Currency sum;
    };
    struct Row {
        int rowMark = 0;
        QString templateNo, subjectNo, brief;
        int side = 1;
        Currency sum;
        QString partyType, party, deptNo, empNo;
    };

    explicit TCreateVoucher(TADOConnection& connection) : m_connection(connection) {}

    // The rows of a voucher of the bills (at most the first hundred are
    // taken: BlNum tells how many); raises with the builder's reason.
    void Build(std::vector<Bill> bills);
    const std::vector<Row>& Rows() const { return m_rows; }
    const std::vector<TTCC001Rule::BillRowLink>& Links() const { return m_links; }
    const std::vector<Bill>& Bills() const { return m_bills; }
    int BlNum() const { return int(m_bills.size()); }

    // The voucher type posting uses ("自动出账标识"); raises when none is set.
    QString AutoVoucherType() const;
    // Starts a new voucher of the company in the entry form with the built rows.
    void Fill(TTCC001Form& form, const QString& comNo, const QString& outAccountType) const;
    // The voucher the entry form has open, edited: its rows made from bills
    // give way to the built ones, the rows typed by hand stay.
    void Refill(TTCC001Form& form, const QString& outAccountType) const;

private:
    void fillRows(TTCC001Form& form, const QString& outAccountType, bool keepTyped) const;
    TADOConnection& m_connection;
    std::vector<Bill> m_bills;
    std::vector<Row> m_rows;
    std::vector<TTCC001Rule::BillRowLink> m_links;
};

} // namespace orvia::modules::ledger

namespace orvia::modules::ledger {

// "出账" on a bill form: the kinds whose bills are posted get a poster that
// makes the voucher of the chosen bills in the voucher entry form.
void RegisterBillVoucherPosters();

} // namespace orvia::modules::ledger
