#pragma once
// The rule of the accounting vouchers (TCC001 with its rows in TCC002). A
// voucher is saved whole or not at all: its number (1, 2, 3 ... within its
// company, type and month, the first gap taken) is drawn inside the save,
// and the database refuses a number given twice; a voucher needs an open
// month on or after its company's ledger start, a summary, rows on leaf
// subjects in use with their party and department where the subject keeps
// them, sides of debit or credit only, some amount and equal sides to the
// cent. A checked voucher is neither changed nor deleted; a deleted voucher
// takes its rows, row links, bill links and project shares with it. The
// server checks every save again behind its rows.
//
// The list operations check (5), cancel the check (6, or 4 for one voucher),
// post (10) and cancel posting (11) the vouchers named by SetVoucherIDs: one
// statement each on the server, which moves only vouchers in the state it
// expects, so that a list moves whole or not at all.

#include "framework/forms/TBillFormDescriptor.h"
#include "platform/core/Currency.h"
#include "platform/db/ClientDataSet.h"

#include <optional>
#include <vector>

#include <QHash>
#include <QStringList>

namespace orvia::modules::ledger {

namespace VoucherModes {
inline constexpr int CancelCheckOne = 4;
inline constexpr int Check = 5;
inline constexpr int CancelCheck = 6;
inline constexpr int Post = 10;
inline constexpr int CancelPost = 11;
} // namespace VoucherModes

// The operations of the processing window that carry the check and posting rights.
namespace VoucherHandles {
inline constexpr int Check = 3480;
inline constexpr int Post = 3481;
inline constexpr int Unpost = 3482;
} // namespace VoucherHandles

class TTCC001Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("VoucherID"); }
    bool UseBillFlow() override { return false; }

    // The voucher type of the vouchers other windows prepare (from bills, of
    // exchange differences): never one typed by hand.
    static inline const QString PostingVoucherType = QStringLiteral("11000");

    // The entry form's opening mode ("UINew", "UIEdit", ...), set before a save.
    QString OpenMode;
    // A voucher made from bills is rebuilt whole on its next save.
    void SetRebuildRows(bool on) { m_rebuild = on; }

    // The vouchers the list operations work on.
    void SetVoucherIDs(const QStringList& ids) { m_ids = ids; }
    int ProcessedCount() const { return m_processed; }

    // The number a new voucher of that company, type and day's month gets.
    int NextVoucherSn(const QString& comNo, const QString& voucherTypeNo, const DateTime& day) const;
    bool IsPeriodClosed(const QString& comNo, const DateTime& day) const;
    // Whether the number is the highest of its company and type in the day's month.
    bool IsLastVoucherSn(const QString& comNo, const QString& voucherTypeNo, int voucherSn, const DateTime& day) const;
    // The save's checks of the master and its rows; each failure raises.
    void CheckVoucher();
    void CheckVoucherRows(TDataSet& rows);

    // The project shares of the voucher's rows (VoucherRecordNo = the row's
    // RowMark, CalcProjNo, Sum): read with the voucher, written whole by its
    // save, and in every mode equal to their row's amount.
    TClientDataSet ProjectShares;
    void LoadProjectShares();
    // A new voucher, or another one opened: the shares are read again when asked.
    void ForgetProjectShares()
    {
        ProjectShares.Close();
        m_sharesChanged = false;
    }
    // The shares of one row, replaced; their total is checked at the save.
    void SetRowShares(int rowMark, const std::vector<std::pair<QString, Currency>>& shares);
    // The total of a row's shares, each to the cent; nullopt when it has none.
    std::optional<Currency> RowSharesTotal(int rowMark) const;

    // A voucher made from business bills: the bills it stands for (each with
    // its amount) and which bill line fed which row, written with the voucher
    // inside its save; the server then checks that no bill is posted twice,
    // each may be posted and belongs to the voucher's company.
    struct PostedBill {
        QString kind, no;
        Currency sum;
    };
    struct BillRowLink {
        int rowMark = 0;
        QString kind, no;
        int lineRowMark = 0;
    };
    void SetPostedBills(const QString& outAccountType, std::vector<PostedBill> bills, std::vector<BillRowLink> links)
    {
        m_outAccountType = outAccountType;
        m_postedBills = std::move(bills);
        m_billLinks = std::move(links);
    }
    bool HasPostedBills() const { return !m_postedBills.empty(); }

    // A voucher of exchange differences: the revaluation rows it carries
    // (calculation, subject and, for a row by person, the person), marked
    // with the voucher inside its save, which another voucher's mark refuses.
    struct ExchangeRow {
        QString calcNo, subjectNo, partyType, party;
    };
    // The voucher's rows as they stand become its fixed rows: its save may
    // change their summaries and projects only, and add or drop none.
    void SetExchangeRows(std::vector<ExchangeRow> rows);

    // Saves; a number another save took meanwhile is drawn again once.
    void SaveVoucher(int mode);
    // Whether a save failed on a number of its month that another save took.
    static bool NumberTaken(const std::exception& e);
    // Whether a save failed on a bill that another voucher's links took.
    static bool BillTaken(const std::exception& e);

protected:
    void DoSave(int mode) override;
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void BeforeEditPost() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    TADODataSet& master() const;
    TADODataSet& rows() const;
    QString voucherId() const;
    void prepareValues();
    void numberInMonth(bool always);
    void queueStateCheck(int mode);
    void changeStates(int mode);
    void writeProjectShares();
    void writeBillLinks();
    void writeExchangeLinks();
    // A voucher of exchange differences keeps the rows it was made with.
    void checkFixedRows();
    static QString fixedPart(const TDataSet& row);

    bool m_rebuild = false;
    QString m_outAccountType;
    std::vector<PostedBill> m_postedBills;
    std::vector<BillRowLink> m_billLinks;
    std::vector<ExchangeRow> m_exchangeRows;
    // RowMark -> what may not change of the row, as the exchange processing made it.
    QHash<int, QString> m_preparedRows;
    bool m_sharesChanged = false;
    QStringList m_ids;
    int m_processed = 0;
};

} // namespace orvia::modules::ledger
