/*
 * Turns chosen business bills into the entries of a voucher and puts them into the voucher entry
 * form. Build has a stored procedure work out the entries and sorts its one result set into rows
 * and links; Fill, for a new voucher, or Refill, for an open one, then writes them to the form.
 * Both read the bills, rows and links that Build left behind, so Build has to run first. The
 * poster at the end does this for a bill form: it looks up the sum of each bill, builds, fills and
 * shows the entry form. Bill forms get it through the factory registered last.
 */
#include "modules/ledger/posting/TCreateVoucher.h"

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/input/TVoucherPosting.h"
#include "domain/posting/BillFamilies.h"
#include "modules/ledger/vouchers/TTCC001Form.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QHash>

namespace orvia::modules::ledger {

namespace {

// Build cuts a longer choice down to this without a message: of 130 bills the first 100 are sent,
// and BlNum is then 100.
constexpr int MaxBills = 100;

QString trimmed(TDataSet& d, const char* field) { return d.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

} // namespace

// The rows and links of an earlier call are dropped before anything can raise, so a failed Build
// leaves no old entries to be filled in by mistake. The bills are kept even when the procedure
// refuses them.
void TCreateVoucher::Build(std::vector<Bill> bills)
{
    m_rows.clear();
    m_links.clear();
    // Cut before the move, so that the keys sent to the procedure, the bills handed to the
    // voucher's rule and BlNum all speak of the same bills.
    if (bills.size() > size_t(MaxBills)) bills.resize(MaxBills);
    m_bills = std::move(bills);
    if (m_bills.empty()) throw Exception(QStringLiteral("请选择需要出账的单据!"));
    QStringList keys;
    // Each bill is one line, its kind and number parted by a tab: kind TBC001 with number 7 goes
    // as TBC001, tab, 7. A kind or number must hold neither a tab nor a line break.
    for (const Bill& b : m_bills) keys << b.kind.trimmed() + u'\t' + b.no.trimmed();
    TADOStoredProc proc;
    proc.SetConnection(&m_connection);
    proc.SetProcedureName(QStringLiteral("CreateVoucher"));
    // Fetches the procedure's parameters from the database; the names looked up below,
    // @RETURN_VALUE among them, exist only after this.
    proc.Parameters().Refresh();
    proc.Parameters().ParamByName(QStringLiteral("@Bills")).SetValue(Variant(keys.join(u'\n')));
    proc.Parameters().ParamByName(QStringLiteral("@ErrorMess")).SetValue(Variant(QString()));
    proc.Open();
    const int code = proc.Parameters().ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toInt();
    if (code != 0) {
        // The first character of the procedure's message is not shown; a message of one character
        // or none gives an exception with an empty text.
        const QString reason = proc.Parameters().ParamByName(QStringLiteral("@ErrorMess")).Value.toStringOr(QString()).mid(1);
        throw Exception(reason);
    }
    // Links and entries come mixed in one result set: a record with Type set is a link, any other
    // an entry. Both lists keep the order in which the records arrive.
    for (proc.First(); !proc.Eof(); proc.Next()) {
        const int mark = proc.FieldByName(QStringLiteral("RowMark")).AsInteger();
        if (proc.FieldByName(QStringLiteral("Type")).AsBoolean()) {
            m_links.push_back({mark, trimmed(proc, "TemplateNo"), trimmed(proc, "SubjectNo"), proc.FieldByName(QStringLiteral("ShiftToRowMark")).AsInteger()});
            continue;
        }
        m_rows.push_back({mark, trimmed(proc, "TemplateNo"), trimmed(proc, "SubjectNo"), trimmed(proc, "Brief"),
                          proc.FieldByName(QStringLiteral("JDOrientation")).AsInteger(), proc.FieldByName(QStringLiteral("TxSum")).AsCurrency(),
                          trimmed(proc, "SquareManTypeNo"), trimmed(proc, "SquareManNo"), trimmed(proc, "OperationDeptNo"),
                          trimmed(proc, "OperationEmpNo")});
    }
    // Links without a single entry make no voucher, so they are refused here too.
    if (m_rows.empty()) throw Exception(QStringLiteral("所选单据没有生成凭证分录，请检查出账模板和单据金额。"));
}

QString TCreateVoucher::AutoVoucherType() const
{
    // Several types may carry the mark; the one with the lowest ListSn is taken, and among equal
    // ones the lowest number.
    auto type = bills::openRows(m_connection, QStringLiteral("SELECT VoucherTypeNo FROM TAF133 WHERE OutAccountMark = 1 ORDER BY ListSn, VoucherTypeNo"));
    if (type->IsEmpty())
        throw Exception(QStringLiteral("请在总账的\"凭证类型设置\"中，设置自动出账类型后，再进行出账"));
    return type->Fields(0).AsString().trimmed();
}

void TCreateVoucher::Fill(TTCC001Form& form, const QString& comNo, const QString& outAccountType) const
{
    // Looked up before the form is touched: when no type is set this raises and the form stays as
    // it was.
    const QString type = AutoVoucherType();
    form.SetUIMode(QStringLiteral("UINEdit"));
    // A form that is already appending is used as it stands; otherwise the append action has to
    // succeed, or the rows would be written into whatever voucher is shown.
    if (form.GetFormState() != FormStates::Append && !form.Action(QStringLiteral("actAppend"))->Execute())
        throw Exception(QStringLiteral("不能新增凭证。"));
    TADODataSet& head = form.datasetMaster;
    if (head.State() == dsBrowse) head.Edit();
    head.FieldByName(QStringLiteral("ComNo")).SetValue(Variant(comNo));
    head.FieldByName(QStringLiteral("VoucherTypeNo")).SetValue(Variant(type));
    head.FieldByName(QStringLiteral("BlNum")).SetValue(Variant(BlNum()));
    head.FieldByName(QStringLiteral("ShiftToType")).SetValue(Variant(outAccountType));
    fillRows(form, outAccountType, false);
}

// Of the head only the number of bills is written; the company and the voucher type stay as they
// are in the open voucher.
void TCreateVoucher::Refill(TTCC001Form& form, const QString& outAccountType) const
{
    form.SetUIMode(QStringLiteral("UIEEdit"));
    if (form.GetFormState() != FormStates::Edit && !form.Action(QStringLiteral("actEdit"))->Execute())
        throw Exception(QStringLiteral("不能修改凭证。"));
    TADODataSet& head = form.datasetMaster;
    if (head.State() == dsBrowse) head.Edit();
    head.FieldByName(QStringLiteral("BlNum")).SetValue(Variant(BlNum()));
    fillRows(form, outAccountType, true);
}

void TCreateVoucher::fillRows(TTCC001Form& form, const QString& outAccountType, bool keepTyped) const
{
    TADODataSet& rows = form.datasetDetail;
    // A row still being typed is given up, not posted, before the rows are walked.
    if (rows.State() == dsEdit || rows.State() == dsInsert) rows.Cancel();
    // The grid and the form's line checks look at the rows once they are all
    // in, not at each of their fields (which made a long voucher quadratic).
    struct QuietRows {
        TDataSet& rows;
        explicit QuietRows(TDataSet& r) : rows(r) { rows.DisableControls(); }
        // Runs on every way out, also when a row raises below, so each DisableControls gets its
        // EnableControls. As the object lives to the end of fillRows, the controls come back after
        // the bills and links are handed over.
        ~QuietRows() { rows.EnableControls(); }
        QuietRows(const QuietRows&) = delete;
        QuietRows& operator=(const QuietRows&) = delete;
    } quiet(rows);
    rows.First();
    // Deleting a row brings the next one under the cursor, so Next is called only for a kept row;
    // calling it after Delete as well would skip rows.
    while (!rows.Eof())
        if (!keepTyped || rows.FieldByName(QStringLiteral("ShiftToMark")).AsBoolean()) rows.Delete();
        else rows.Next();
    // Codes the builder left empty are stored as null, not as an empty text.
    auto text = [](const QString& t) { return t.isEmpty() ? Variant::null() : Variant(t); };
    QHash<int, int> marks; // the builder's row mark -> the entry form's
    for (const Row& r : m_rows) {
        rows.Append();
        rows.FieldByName(QStringLiteral("Brief")).SetValue(Variant(r.brief));
        // The amount before the subject: a subject on a row without one has the
        // entry form propose the voucher's balance, summing every row so far.
        rows.FieldByName(r.side == 1 ? QStringLiteral("DebitSum") : QStringLiteral("CreditSum")).SetValue(Variant(r.sum));
        rows.FieldByName(QStringLiteral("SubjectNo")).SetValue(Variant(r.subjectNo));
        rows.FieldByName(QStringLiteral("SquareManTypeNo")).SetValue(text(r.partyType));
        rows.FieldByName(QStringLiteral("SquareManNo")).SetValue(text(r.party));
        rows.FieldByName(QStringLiteral("OperationDeptNo")).SetValue(text(r.deptNo));
        rows.FieldByName(QStringLiteral("OperationEmpNo")).SetValue(text(r.empNo));
        // Marks the row as made from bills. A later Refill deletes by this mark, so a row without
        // it would be taken for a typed one and stay.
        rows.FieldByName(QStringLiteral("ShiftToMark")).SetValue(Variant(true));
        rows.FieldByName(QStringLiteral("TemplateNo")).SetValue(Variant(r.templateNo));
        rows.Post();
        // Read after Post, since the row's mark in the form may differ from the builder's: beside
        // typed rows the builder's 1 may, say, end up as 3.
        marks.insert(r.rowMark, rows.FieldByName(QStringLiteral("RowMark")).AsInteger());
    }
    // A copy, so that m_links keeps the builder's own marks and the same build can be filled in
    // again.
    std::vector<TTCC001Rule::BillRowLink> links = m_links;
    // With the builder's 1 entered as 3, a link of row 1 becomes a link of row 3. A mark that no
    // entry had stays as it is.
    for (TTCC001Rule::BillRowLink& l : links) l.rowMark = marks.value(l.rowMark, l.rowMark);
    std::vector<TTCC001Rule::PostedBill> posted;
    for (const Bill& b : m_bills) posted.push_back({b.kind.trimmed(), b.no.trimmed(), b.sum});
    if (TTCC001Rule* rule = form.VoucherRule()) rule->SetPostedBills(outAccountType, std::move(posted), std::move(links));
}

namespace {

// The voucher of bills of one kind chosen on their bill form.
class BillVoucherPoster : public IVoucherPoster {
public:
    explicit BillVoucherPoster(QString kind) : m_kind(std::move(kind)) {}
    void Execute(const QString& comNo, const QStringList& bills, const QString&) override
    {
        TvqDM* dm = TvqDM::Instance();
        const domain::posting::BillFamily* family = domain::posting::familyOf(m_kind);
        if (!dm || !family) return;
        std::vector<TCreateVoucher::Bill> chosen;
        for (const QString& no : bills) {
            // The view and its columns differ by family and cannot be bound as parameters, so
            // their names go through bills::identifier into the text; the kind and the number are
            // bound.
            auto sum = bills::openRows(dm->DBConn,
                                       QStringLiteral("SELECT V.%1 FROM %2 V WHERE %3 = :Kind AND V.%4 = :No")
                                           .arg(bills::identifier(family->listAmount), bills::identifier(family->listView),
                                                family->kindSql(QStringLiteral("V")), bills::identifier(family->noColumn)),
                                       {{QStringLiteral("Kind"), Variant(m_kind)}, {QStringLiteral("No"), Variant(no.trimmed())}});
            // A bill the view does not return is still passed on, with a sum of zero; whether it
            // can be posted is left to the builder.
            chosen.push_back({m_kind, no.trimmed(), sum->IsEmpty() ? Currency() : sum->Fields(0).AsCurrency()});
        }
        TCreateVoucher maker(dm->DBConn);
        // Built before the entry form exists, so a refusal raises without a window having been
        // opened.
        maker.Build(std::move(chosen));
        TTCC001Form entry;
        entry.setDataModule(dm);
        entry.Initialize();
        maker.Fill(entry, comNo, domain::posting::familyOf(m_kind)->outAccountType);
        entry.ShowModal();
    }

private:
    QString m_kind;
};

} // namespace

void RegisterBillVoucherPosters()
{
    SetVoucherPosterFactory([](const QString& kind) -> std::unique_ptr<IVoucherPoster> {
        const domain::posting::BillFamily* family = domain::posting::familyOf(kind);
        // No poster means that bills of this kind are not posted from their form. The factory asks
        // the database at each call, so a template added later counts from the next call on.
        if (!family) return nullptr;
        // A kind without any template of its own (or, for fund bills, of the
        // by-account kinds) is not set up for posting yet.
        if (TvqDM* dm = TvqDM::Instance()) {
            // A fund bill may be posted by its own template kind or by one of the two by-account
            // kinds. For other bills the second and third value repeat the first, so one query
            // serves both cases.
            const bool fund = family->accountSide != 0;
            auto templates = bills::openRows(dm->DBConn, QStringLiteral("SELECT COUNT(*) FROM TAC031 WHERE BlKindNo IN (:Kind, :Counter, :Account)"),
                                             {{QStringLiteral("Kind"), Variant(family->templateKind)},
                                              {QStringLiteral("Counter"), Variant(fund ? domain::posting::CounterTemplateKind : family->templateKind)},
                                              {QStringLiteral("Account"), Variant(fund ? domain::posting::AccountTemplateKind : family->templateKind)}});
            if (templates->Fields(0).AsInteger() == 0) return nullptr;
        }
        return std::make_unique<BillVoucherPoster>(kind.trimmed());
    });
}

} // namespace orvia::modules::ledger
