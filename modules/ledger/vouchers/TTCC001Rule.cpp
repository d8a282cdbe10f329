/*
 * Checks, numbers and stores accounting vouchers, and moves lists of stored ones through checking
 * and posting. A save starts in SaveVoucher: BeforeSave tidies the values and judges the voucher,
 * the before-post hooks set its month and number, and the after-post hooks write its shares and
 * links. Project shares, posted bills and exchange rows wait in members until those hooks run, so
 * they must be handed over before the save. The state modes leave this path in DoSave for
 * changeStates, which judges the stored vouchers of the list before one server call changes them.
 * A failed check raises an exception, which ends the operation.
 */
#include "modules/ledger/vouchers/TTCC001Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QDate>
#include <QHash>

namespace orvia::modules::ledger {

namespace {

// VoucherSn and VoucherYM are not demanded here, because numberInMonth fills them from these
// fields in the post hooks.
const QString MasterRequired = QStringLiteral("ComNo,VoucherTypeNo,RecDt,RecManNo,VoucherDt");
// Brief is missing on purpose of the rule in CheckVoucherRows: one row with a summary is enough
// for the whole voucher.
const QString RowRequired = QStringLiteral("SubjectNo,Sum,JDOrientation");

// A field the dataset lacks, a null and a text of blanks all come back as an empty string, so
// callers need just one isEmpty test. A mistyped field name therefore looks like an empty value.
QString trimmed(const TDataSet& ds, const char* field)
{
    const TField* f = ds.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// Gives the month as one number that also sorts by calendar: 15 March 2024 becomes 2024 * 100 + 3
// = 202403. VoucherYM is stored in this form.
int yearMonth(const DateTime& day)
{
    const QDate d = day.date();
    return d.year() * 100 + d.month();
}

// Works on its own copy of the phrase and replaces each %s in it; a phrase without the mark comes
// back unchanged.
QString filled(QString text, const QString& value) { return text.replace(QLatin1String("%s"), value); }

// Without a data module there is no login to look at, and the answer is false, so the stricter
// rule for ordinary users applies.
bool superUser()
{
    const TvqDM* dm = TvqDM::Instance();
    return dm && dm->LoginInfo.LoginID == 1;
}

} // namespace

// Both dataset accessors dereference what GetDatasetInfo returns, so the rule's datasets must be
// in place before a method here is called.
TADODataSet& TTCC001Rule::master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

TADODataSet& TTCC001Rule::rows() const { return *GetDatasetInfo(DatasetKind::Detail)->DataSet; }

// Rows, links and shares hang on this key, while the queries for the stored voucher's own values
// go by the separate ID field.
QString TTCC001Rule::voucherId() const { return trimmed(master(), "VoucherID"); }

// A blank company gives -1 without asking the server. Otherwise the procedure's return value is
// the number, with 1 standing in when that value cannot be read as an integer.
int TTCC001Rule::NextVoucherSn(const QString& comNo, const QString& voucherTypeNo, const DateTime& day) const
{
    if (comNo.trimmed().isEmpty()) return -1;
    auto proc = bills::callProcedure(*Connection(), QStringLiteral("GetVoucherSn;1"),
                                     {{QStringLiteral("@ComNo"), comNo.trimmed()},
                                      {QStringLiteral("@VoucherTypeNo"), voucherTypeNo.trimmed()},
                                      {QStringLiteral("@VoucherDt"), Variant(day)}});
    return proc->Parameters().ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toIntOr(1);
}

// Only a return value of 1 means closed; a result that cannot be read counts as 0, that is, open.
bool TTCC001Rule::IsPeriodClosed(const QString& comNo, const DateTime& day) const
{
    auto proc = bills::callProcedure(*Connection(), QStringLiteral("GetAccountMark;1"),
                                     {{QStringLiteral("@ComNo"), comNo.trimmed()}, {QStringLiteral("@Date"), Variant(day)}});
    return proc->Parameters().ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toIntOr(0) == 1;
}

bool TTCC001Rule::IsLastVoucherSn(const QString& comNo, const QString& voucherTypeNo, int voucherSn, const DateTime& day) const
{
    const QDate d = day.date();
    auto last = bills::openRows(*Connection(),
                                QStringLiteral("SELECT MAX(VoucherSn) FROM TCC001 WHERE ComNo = :Com AND VoucherTypeNo = :Type AND VoucherYM = :YM"),
                                {{QStringLiteral("Com"), Variant(comNo.trimmed())}, {QStringLiteral("Type"), Variant(voucherTypeNo.trimmed())},
                                 {QStringLiteral("YM"), Variant(d.year() * 100 + d.month())}});
    // MAX over no rows still returns one row, holding null. The null test is therefore what makes
    // a month without vouchers answer false.
    return !last->IsEmpty() && !last->Fields(0).IsNull() && last->Fields(0).AsInteger() == voucherSn;
}

// The tests run from the master to the rows and the first failure ends the save, so their order
// decides which message the user sees. CheckVoucherRows may also write rounded amounts back, so
// this is not a pure test.
void TTCC001Rule::CheckVoucher()
{
    TADODataSet& m = master();
    const QString company = trimmed(m, "ComNo");
    const TField& date = m.FieldByName(QStringLiteral("VoucherDt"));
    // The ledger start and the closed period can be looked up only with both values present. If
    // one is missing, the test of required fields further down refuses the voucher.
    if (!company.isEmpty() && !date.IsNull()) {
        auto start = bills::openRows(*Connection(), QStringLiteral("SELECT TotalStartAccountDt FROM TAF022 WHERE ComNo = :Com"),
                                     {{QStringLiteral("Com"), Variant(company)}});
        // Times of day are ignored and the start day itself is allowed: with a start of 1 January
        // 2024, 31 December 2023 is refused and 1 January passes. A company without a stored start
        // date has no lower limit here.
        if (!start->IsEmpty() && !start->Fields(0).IsNull() && start->Fields(0).AsDateTime().date() > date.AsDateTime().date())
            throw EDatabaseError(GetPhrase(7732));
        if (IsPeriodClosed(company, date.AsDateTime())) throw EDatabaseError(QStringLiteral("凭证所属的凭证期间已结账。"));
    }
    checks::CheckRequiredFields(m, MasterRequired);
    // An empty ShiftToType marks a voucher typed by hand, here as in CheckVoucherRows.
    if (trimmed(m, "ShiftToType").isEmpty() && trimmed(m, "VoucherTypeNo") == PostingVoucherType)
        throw EDatabaseError(QStringLiteral("凭证字“%1”只用于其他窗口生成的凭证，手工凭证不能使用。").arg(PostingVoucherType));
    if (rows().IsEmpty()) throw EDatabaseError(GetPhrase(7222));
    CheckVoucherRows(rows());
    checkFixedRows();
}

// Folds the unchangeable values of a row into one tab-separated text, so that two rows can be
// compared as strings. The summary is left out and thus stays editable. The party loses its prefix
// and the amount is rounded, as the save does with them, so "GS0012" and "0012" compare equal. A
// null amount gives an empty text and differs from zero.
QString TTCC001Rule::fixedPart(const TDataSet& row)
{
    QString party = trimmed(row, "SquareManNo");
    if (party.size() > 2 && (party.startsWith(u"GS") || party.startsWith(u"WL") || party.startsWith(u"YG"))) party = party.mid(2);
    const TField* sum = row.FindField(QStringLiteral("Sum"));
    const TField* side = row.FindField(QStringLiteral("JDOrientation"));
    return QStringList{trimmed(row, "SubjectNo"), side && !side->IsNull() ? QString::number(side->AsInteger()) : QString(),
                       sum && !sum->IsNull() ? sum->AsCurrency().rounded(2).toString() : QString(), trimmed(row, "SquareManTypeNo"), party,
                       trimmed(row, "OperationDeptNo"), trimmed(row, "OperationEmpNo")}
        .join(u'\t');
}

// Takes its picture of the rows at the moment of the call, so the rows must be filled in first.
// Calling it again replaces both the carried rows and the picture.
void TTCC001Rule::SetExchangeRows(std::vector<ExchangeRow> carried)
{
    m_exchangeRows = std::move(carried);
    m_preparedRows.clear();
    TDataSet clone;
    clone.Clone(rows());
    for (clone.First(); !clone.Eof(); clone.Next())
        m_preparedRows.insert(clone.FieldByName(QStringLiteral("RowMark")).AsInteger(), fixedPart(clone));
}

// Collects the expected rows by RowMark, from the prepared picture for a new voucher or from the
// database for a stored one, and then compares the current rows with them. Vouchers of other
// origins return early.
void TTCC001Rule::checkFixedRows()
{
    TADODataSet& m = master();
    QHash<int, QString> fixed;
    if (SaveMode == SaveModes::Append) {
        // Among new vouchers, only those opened in this mode are held to their prepared rows.
        if (OpenMode != u"UIEPNew") return;
        fixed = m_preparedRows;
    } else {
        // A stored voucher of exchange differences keeps its rows and its day.
        auto stored = bills::openRows(*Connection(), QStringLiteral("SELECT ShiftToType, VoucherDt FROM TCC001 WHERE ID = :ID"),
                                      {{QStringLiteral("ID"), m.FieldByName(QStringLiteral("ID")).Value()}});
        // The origin is read from the stored voucher, so a change of ShiftToType in the form does
        // not lift the restriction.
        if (stored->IsEmpty() || stored->Fields(0).AsString().trimmed() != u"6") return;
        const TField& day = m.FieldByName(QStringLiteral("VoucherDt"));
        if (stored->Fields(1).IsNull() || day.IsNull() || stored->Fields(1).AsDateTime().date() != day.AsDateTime().date())
            throw EDatabaseError(QStringLiteral("汇兑损益凭证不能修改凭证日期。"));
        auto lines = bills::openRows(*Connection(),
                                     QStringLiteral("SELECT RowMark, SubjectNo, JDOrientation, Sum, SquareManTypeNo, SquareManNo, OperationDeptNo, "
                                                    "OperationEmpNo FROM TCC002 WHERE VoucherID = :ID"),
                                     {{QStringLiteral("ID"), m.FieldByName(QStringLiteral("VoucherID")).Value()}});
        for (lines->First(); !lines->Eof(); lines->Next()) fixed.insert(lines->Fields(0).AsInteger(), fixedPart(*lines));
    }
    TDataSet clone;
    clone.Clone(rows());
    int count = 0;
    for (clone.First(); !clone.Eof(); clone.Next(), ++count) {
        const auto it = fixed.constFind(clone.FieldByName(QStringLiteral("RowMark")).AsInteger());
        // An unknown RowMark is an added row; a known one with a different text is a row whose
        // fixed values were altered.
        if (it == fixed.constEnd() || *it != fixedPart(clone)) throw EDatabaseError(QStringLiteral("汇兑损益凭证的分录只能修改摘要和核算项目。"));
    }
    // The loop finds added and changed rows but not dropped ones. With three fixed rows and two
    // left, both can match, and only 2 against 3 reveals the loss.
    if (count != fixed.size()) throw EDatabaseError(QStringLiteral("汇兑损益凭证的分录只能修改摘要和核算项目。"));
}

// Goes through the rows once, judging each against its subject while adding up both sides, and
// then tests what concerns the voucher as a whole. The subjects are loaded once into a hash, which
// saves a query per row.
void TTCC001Rule::CheckVoucherRows(TDataSet& lines)
{
    // The subjects a voucher may name: leaves in use, with what they keep per row.
    auto subjects = bills::openRows(*Connection(),
                                    QStringLiteral("SELECT SubjectNo, SubjectName, CACalcMark, DeptCalcMark, NonHandcraftVoucherMark, StartState, "
                                                   "LastLevel FROM VAF134"));
    struct Subject {
        QString name;
        bool party, dept, notByHand, inUse, leaf;
    };
    QHash<QString, Subject> known;
    for (subjects->First(); !subjects->Eof(); subjects->Next())
        known.insert(subjects->Fields(0).AsString().trimmed(),
                     {subjects->Fields(1).AsString().trimmed(), subjects->Fields(2).AsInteger() == 1, subjects->Fields(3).AsInteger() == 1,
                      subjects->Fields(4).AsInteger() == 1, subjects->Fields(5).AsInteger() == 1, subjects->Fields(6).AsInteger() == 1});
    const bool byHand = trimmed(master(), "ShiftToType").isEmpty();
    bool summary = false, amount = false;
    Currency debit, credit;
    TDataSet clone;
    // The walk uses a clone so that the current row of the passed dataset stays where it is.
    clone.Clone(lines);
    // A missing value is told by the column the user sees.
    for (const auto& [field, label] : {std::pair{"Sum", "金额"}, {"SubjectNo", "会计科目"}, {"JDOrientation", "借贷方向"}})
        if (TField* f = clone.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf8(label));
    for (clone.First(); !clone.Eof(); clone.Next()) {
        checks::CheckRequiredFields(clone, RowRequired);
        const QString no = trimmed(clone, "SubjectNo");
        const auto it = known.constFind(no);
        if (it == known.constEnd()) throw EDatabaseError(QStringLiteral("科目“%1”不存在，请输入正确的会计科目编码！").arg(no));
        const Subject& s = *it;
        if (!s.leaf) throw EDatabaseError(QStringLiteral("科目“%1”不是末级科目，不能记入凭证。").arg(s.name));
        if (!s.inUse) throw EDatabaseError(QStringLiteral("科目“%1”已停用，不能记入凭证。").arg(s.name));
        if (byHand && s.notByHand) throw EDatabaseError(QStringLiteral("非手工凭证科目“%1”不能用于手工凭证。").arg(s.name));
        if (s.party) {
            if (trimmed(clone, "SquareManTypeNo").isEmpty()) throw EDatabaseError(filled(GetPhrase(7733), s.name));
            if (trimmed(clone, "SquareManNo").isEmpty()) throw EDatabaseError(filled(GetPhrase(7734), s.name));
        }
        if (s.dept && trimmed(clone, "OperationDeptNo").isEmpty()) throw EDatabaseError(filled(GetPhrase(7735), s.name));
        const int side = clone.FieldByName(QStringLiteral("JDOrientation")).AsInteger();
        // Anything but 1 or -1 must stop here, because the addition below treats each value other
        // than 1 as credit.
        if (side != 1 && side != -1)
            throw EDatabaseError(QStringLiteral("第%1行的借贷方向无效。").arg(clone.FieldByName(QStringLiteral("RowNo")).AsString()));
        // Amounts are kept to the cent; the sides compare as stored.
        TField& sumField = clone.FieldByName(QStringLiteral("Sum"));
        const Currency sum = sumField.AsCurrency().rounded(2);
        // The row is edited only if rounding changes it: 10.004 is written back as 10.00, while
        // 10.00 is left alone.
        if (sum != sumField.AsCurrency()) {
            clone.Edit();
            sumField.SetValue(Variant(sum));
            clone.Post();
        }
        // A row without shares gives no total and passes. Shares of 60.00 and 40.00 fit a row of
        // 100.00; 60.00 and 39.99 are refused. The comparison uses the rounded amount, as the
        // shares are rounded too.
        if (const auto shared = RowSharesTotal(clone.FieldByName(QStringLiteral("RowMark")).AsInteger()); shared && *shared != sum)
            throw EDatabaseError(QStringLiteral("核算项目金额与凭证金额不相等！"));
        // One amount other than zero in the voucher is enough, so single rows of zero are allowed.
        if (sum.scaled() != 0) amount = true;
        (side == 1 ? debit : credit) += sum;
        if (!trimmed(clone, "Brief").isEmpty()) summary = true;
    }
    if (!summary) throw EDatabaseError(GetPhrase(7227));
    // A voucher with zeros alone would balance, so it needs this test of its own before the sides
    // are compared.
    if (!amount) throw EDatabaseError(GetPhrase(7639));
    // Debits of 60.00 and 40.00 balance one credit of 100.00. The totals are Currency values
    // already rounded per row, so they can be compared exactly.
    if (debit != credit) throw EDatabaseError(GetPhrase(7738));
}

// Brings master and rows into the form in which they are stored. It has to run before
// CheckVoucher, whose tests then see the values that will be written.
void TTCC001Rule::prepareValues()
{
    TADODataSet& m = master();
    if (m.State() == dsBrowse) m.Edit();
    checks::NullEmptyFields(m, 0);
    if (m.State() != dsBrowse) m.Post();
    TADODataSet& lines = rows();
    // A row still being edited is posted first, so that the clone reads its new values.
    if (lines.State() != dsBrowse) lines.Post();
    TDataSet clone;
    clone.Clone(lines);
    for (clone.First(); !clone.Eof(); clone.Next()) {
        bool changed = false;
        for (int i = 0; i < clone.FieldCount(); ++i)
            if (TField& f = clone.Fields(i); f.FieldKind() == fkData && !f.ReadOnly() && !f.IsNull() &&
                                             (f.DataType() == ftString || f.DataType() == ftWideString) && f.AsString().trimmed().isEmpty()) {
                // The flag puts a row into edit state once, at its first change, and leaves rows
                // without a change unposted.
                if (!changed) clone.Edit();
                f.SetValue(Variant::null());
                changed = true;
            }
        // A party is stored without the kind's two letters that a choice of all parties puts before it.
        const QString party = trimmed(clone, "SquareManNo");
        // "WL0012" becomes "0012". A value of just the two letters is kept, since nothing would
        // remain of it. fixedPart removes the same prefixes, and the two must stay in step.
        if (party.size() > 2 && (party.startsWith(u"GS") || party.startsWith(u"WL") || party.startsWith(u"YG"))) {
            if (!changed) clone.Edit();
            clone.FieldByName(QStringLiteral("SquareManNo")).SetValue(party.mid(2));
            changed = true;
        }
        if (changed) clone.Post();
    }
}

void TTCC001Rule::BeforeSave()
{
    TDescribedRule::BeforeSave();
    TADODataSet& m = master();
    const Variant key = m.FieldByName(QStringLiteral("ID")).Value();
    if (SaveMode != SaveModes::Append) {
        // What the list showed may be old: the stored voucher decides.
        auto stored = bills::openRows(*Connection(), QStringLiteral("SELECT CheckManNo, EnterManNo FROM TCC001 WHERE ID = :ID"),
                                      {{QStringLiteral("ID"), key}});
        if (!stored->IsEmpty()) {
            const bool checked = !stored->Fields(0).AsString().trimmed().isEmpty();
            const bool posted = !stored->Fields(1).AsString().trimmed().isEmpty();
            if (SaveMode == SaveModes::Delete && (checked || posted)) throw EDatabaseError(GetPhrase(7194));
            if (SaveMode == SaveModes::Modify && (checked || posted)) throw EDatabaseError(GetPhrase(7190));
        }
    }
    // A deletion needs just the state test above; its contents are neither tidied nor judged, so
    // an incomplete voucher can still be removed.
    if (SaveMode == SaveModes::Delete) return;
    prepareValues();
    CheckVoucher();
}

// Sets the month column and, where needed, a number. New vouchers pass true; an edited one keeps
// its number as long as company, type and month equal the stored ones.
void TTCC001Rule::numberInMonth(bool always)
{
    TADODataSet& m = master();
    const DateTime day = m.FieldByName(QStringLiteral("VoucherDt")).AsDateTime();
    const QString company = trimmed(m, "ComNo"), type = trimmed(m, "VoucherTypeNo");
    const int month = yearMonth(day);
    bool draw = always;
    if (!draw) {
        // A voucher moved to another company, type or month takes a number there.
        auto stored = bills::openRows(*Connection(), QStringLiteral("SELECT ComNo, VoucherTypeNo, VoucherDt, VoucherSn FROM TCC001 WHERE ID = :ID"),
                                      {{QStringLiteral("ID"), m.FieldByName(QStringLiteral("ID")).Value()}});
        // A move from 5 to 20 March keeps 202403 and the number. A move from 31 March to 1 April
        // gives 202404 and draws a new one, as does a stored voucher without a date or number.
        draw = stored->IsEmpty() || stored->Fields(0).AsString().trimmed() != company || stored->Fields(1).AsString().trimmed() != type ||
               stored->Fields(2).IsNull() || yearMonth(stored->Fields(2).AsDateTime()) != month || stored->Fields(3).IsNull();
    }
    if (m.State() == dsBrowse) m.Edit();
    // The month is set even when the number stays, so that VoucherYM follows VoucherDt.
    m.FieldByName(QStringLiteral("VoucherYM")).SetValue(Variant(month));
    if (draw) m.FieldByName(QStringLiteral("VoucherSn")).SetValue(Variant(NextVoucherSn(company, type, day)));
    m.Post();
}

// The hooks pass the save mode before a change or deletion, and 0 once the voucher and what
// belongs to it are written.
void TTCC001Rule::queueStateCheck(int mode)
{
    bills::callProcedure(*Connection(), QStringLiteral("CheckVoucherState;1"),
                         {{QStringLiteral("@VoucherIDs"), voucherId()}, {QStringLiteral("@Mode"), Variant(mode)}});
}

void TTCC001Rule::BeforeAppendPost()
{
    TDescribedRule::BeforeAppendPost();
    // The number is drawn here, late in the save, and not when the form opens. A repeated save
    // passes through here again and so gets a fresh number.
    numberInMonth(true);
}

void TTCC001Rule::BeforeEditPost()
{
    TDescribedRule::BeforeEditPost();
    // Behind what the request writes, the server asks the stored voucher first.
    queueStateCheck(SaveModes::Modify);
    numberInMonth(false);
}

void TTCC001Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    writeProjectShares();
    writeBillLinks();
    writeExchangeLinks();
    // This comes last so that the check runs behind the links and shares just written.
    queueStateCheck(0);
}

// Exchange links are not written here: they are marked when the voucher is first added.
void TTCC001Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    writeProjectShares();
    writeBillLinks();
    queueStateCheck(0);
}

// The bills go with the voucher, inside its save: a refused voucher posts none,
// and a bill another voucher took meanwhile refuses this one (the key of the
// bill links and the server's check behind them).
void TTCC001Rule::writeBillLinks()
{
    // An edit that was given no bills leaves the stored links as they are.
    if (m_postedBills.empty()) return;
    const QString id = voucherId();
    // The old links go before the check and the inserts, so the voucher's own earlier links do not
    // stand in the way of the new ones.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TCC022 WHERE VoucherID = :ID"), {{QStringLiteral("ID"), Variant(id.toLongLong())}});
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TCC007 WHERE VoucherID = :ID"), {{QStringLiteral("ID"), Variant(id)}});
    QStringList keys;
    // The bills travel as one text, with a tab between kind and number and a line break between
    // bills.
    for (const PostedBill& b : m_postedBills) keys << b.kind + u'\t' + b.no;
    bills::callProcedure(*Connection(), QStringLiteral("CheckVoucherBills;1"),
                         {{QStringLiteral("@VoucherID"), Variant(id)}, {QStringLiteral("@Bills"), Variant(keys.join(u'\n'))}});
    for (const PostedBill& b : m_postedBills)
        bills::execute(*Connection(),
                       QStringLiteral("INSERT INTO TCC007 (VoucherID, BlKindNo, BlNo, Sum, OutAccountTypeNo) VALUES (:ID, :Kind, :No, :Sum, :Type)"),
                       {{QStringLiteral("ID"), Variant(id)}, {QStringLiteral("Kind"), Variant(b.kind)}, {QStringLiteral("No"), Variant(b.no)},
                        {QStringLiteral("Sum"), Variant(b.sum)}, {QStringLiteral("Type"), Variant(m_outAccountType)}});
    for (const BillRowLink& l : m_billLinks)
        bills::execute(*Connection(),
                       QStringLiteral("INSERT INTO TCC022 (VoucherID, RowMark, ShiftToBlKindNo, ShiftToBN, ShiftToRowMark) VALUES (:ID, :Row, :Kind, :No, :Line)"),
                       {{QStringLiteral("ID"), Variant(id.toLongLong())}, {QStringLiteral("Row"), Variant(l.rowMark)},
                        {QStringLiteral("Kind"), Variant(l.kind)}, {QStringLiteral("No"), Variant(l.no)}, {QStringLiteral("Line"), Variant(l.lineRowMark)}});
}

// Sends one line per carried row. The four values keep their places even when the party is empty:
// such a line simply ends in two tabs.
void TTCC001Rule::writeExchangeLinks()
{
    if (m_exchangeRows.empty()) return;
    QStringList lines;
    for (const ExchangeRow& r : m_exchangeRows) lines << QStringList{r.calcNo, r.subjectNo, r.partyType, r.party}.join(u'\t');
    bills::callProcedure(*Connection(), QStringLiteral("LinkExchangeRows;1"),
                         {{QStringLiteral("@VoucherID"), Variant(voucherId())}, {QStringLiteral("@Rows"), Variant(lines.join(u'\n'))}});
}

// Rebuilds the dataset from nothing and then fills it. It ends up active even for a new voucher,
// which has no shares to read, so that rows can be added and totals asked for.
void TTCC001Rule::LoadProjectShares()
{
    ProjectShares.Close();
    ProjectShares.FieldDefs().Clear();
    ProjectShares.FieldDefs().Add(QStringLiteral("VoucherRecordNo"), ftInteger);
    ProjectShares.FieldDefs().Add(QStringLiteral("CalcProjNo"), ftString, 30);
    ProjectShares.FieldDefs().Add(QStringLiteral("Sum"), ftCurrency);
    ProjectShares.CreateDataSet();
    const QString id = voucherId();
    if (id.isEmpty() || id == u"0") return;
    auto stored = bills::openRows(*Connection(), QStringLiteral("SELECT VoucherRecordNo, CalcProjNo, Sum FROM TCC036 WHERE VoucherNo = :No ORDER BY ID"),
                                  {{QStringLiteral("No"), Variant(id)}});
    for (stored->First(); !stored->Eof(); stored->Next()) {
        ProjectShares.Append();
        // Values are copied by position, so the SELECT must list its columns in the order of the
        // field definitions above.
        for (int i = 0; i < 3; ++i) ProjectShares.Fields(i).SetValue(stored->Fields(i).Value());
        ProjectShares.Post();
    }
}

void TTCC001Rule::SetRowShares(int rowMark, const std::vector<std::pair<QString, Currency>>& shares)
{
    // The stored shares must be present before one row is changed, because the save deletes the
    // whole set and writes back what this dataset holds. Without the load, the other rows would
    // lose their shares.
    if (!ProjectShares.Active()) LoadProjectShares();
    ProjectShares.First();
    // After a deletion the cursor already stands on the following record, so Next is called only
    // for a record that is kept.
    while (!ProjectShares.Eof())
        if (ProjectShares.FieldByName(QStringLiteral("VoucherRecordNo")).AsInteger() == rowMark) ProjectShares.Delete();
        else ProjectShares.Next();
    // An empty list leaves the row without shares, and its amount is then no longer compared with
    // a total.
    for (const auto& [project, sum] : shares) {
        ProjectShares.Append();
        ProjectShares.FieldByName(QStringLiteral("VoucherRecordNo")).SetValue(Variant(rowMark));
        ProjectShares.FieldByName(QStringLiteral("CalcProjNo")).SetValue(Variant(project));
        ProjectShares.FieldByName(QStringLiteral("Sum")).SetValue(Variant(sum));
        ProjectShares.Post();
    }
    m_sharesChanged = true;
}

// Having no shares and having shares that add up to zero are different answers: the first skips
// the comparison in CheckVoucherRows, the second fits only a row of zero.
std::optional<Currency> TTCC001Rule::RowSharesTotal(int rowMark) const
{
    if (!ProjectShares.Active()) return std::nullopt;
    TDataSet clone;
    clone.Clone(const_cast<TClientDataSet&>(ProjectShares));
    std::optional<Currency> total;
    for (clone.First(); !clone.Eof(); clone.Next())
        if (clone.FieldByName(QStringLiteral("VoucherRecordNo")).AsInteger() == rowMark)
            total = total.value_or(Currency()) + clone.FieldByName(QStringLiteral("Sum")).AsCurrency().rounded(2);
    return total;
}

// The shares go with the voucher, inside its save, so that a closed month or a
// refused voucher keeps them out too.
void TTCC001Rule::writeProjectShares()
{
    // Shares that SetRowShares did not touch stay as stored. After a change, the set is replaced
    // for the whole voucher and not just for the changed row.
    if (!m_sharesChanged || !ProjectShares.Active()) return;
    const Variant id(voucherId());
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TCC036 WHERE VoucherNo = :No"), {{QStringLiteral("No"), id}});
    TDataSet clone;
    clone.Clone(ProjectShares);
    for (clone.First(); !clone.Eof(); clone.Next())
        bills::execute(*Connection(),
                       QStringLiteral("INSERT INTO TCC036 (VoucherNo, VoucherRecordNo, CalcProjNo, Sum) VALUES (:No, :Row, :Proj, :Sum)"),
                       {{QStringLiteral("No"), id}, {QStringLiteral("Row"), clone.FieldByName(QStringLiteral("VoucherRecordNo")).Value()},
                        {QStringLiteral("Proj"), clone.FieldByName(QStringLiteral("CalcProjNo")).Value()},
                        {QStringLiteral("Sum"), clone.FieldByName(QStringLiteral("Sum")).Value()}});
    m_sharesChanged = false;
}

void TTCC001Rule::BeforeDeleteBill()
{
    // The server is asked before the links and shares are removed, while the voucher still stands
    // complete.
    queueStateCheck(SaveModes::Delete);
    // The voucher's row links, bill links and project shares go in its own transaction.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TCC022 WHERE VoucherID = :ID"), {{QStringLiteral("ID"), Variant(voucherId().toLongLong())}});
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TCC007 WHERE VoucherID = :ID"), {{QStringLiteral("ID"), Variant(voucherId())}});
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TCC036 WHERE VoucherNo = :No"), {{QStringLiteral("No"), Variant(voucherId())}});
    TDescribedRule::BeforeDeleteBill();
}

// Recognises the failure by its message text in any letter case, so it depends on the database
// naming that column or an index containing its name.
bool TTCC001Rule::NumberTaken(const std::exception& e)
{
    // The unique number of a company, type and month names its month column.
    const auto* own = dynamic_cast<const Exception*>(&e);
    const QString text = own ? own->message() : QString::fromUtf8(e.what());
    return text.contains(QLatin1String("voucherym"), Qt::CaseInsensitive);
}

bool TTCC001Rule::BillTaken(const std::exception& e)
{
    // The unique bill of the links names its table.
    const auto* own = dynamic_cast<const Exception*>(&e);
    const QString text = own ? own->message() : QString::fromUtf8(e.what());
    return text.contains(QLatin1String("tcc007"), Qt::CaseInsensitive);
}

// Makes at most two attempts. If two clients draw number 7, the refused one goes through the whole
// save again and asks the server for another; a second failure goes to the caller.
void TTCC001Rule::SaveVoucher(int mode)
{
    try {
        SaveBill(mode);
    } catch (const std::exception& e) {
        // Another client's voucher took one of the bills between the check and the links.
        if (!m_postedBills.empty() && BillTaken(e)) throw EDatabaseError(GetPhrase(7736));
        // Deletions and failures of other kinds are passed on unchanged.
        if ((mode != SaveModes::Append && mode != SaveModes::Modify) || !NumberTaken(e)) throw;
        SaveBill(mode);
    }
}

// The five state modes change no voucher contents and bypass the ordinary save; other modes go to
// the base class.
void TTCC001Rule::DoSave(int mode)
{
    if (mode != VoucherModes::CancelCheckOne && mode != VoucherModes::Check && mode != VoucherModes::CancelCheck &&
        mode != VoucherModes::Post && mode != VoucherModes::CancelPost) {
        TDescribedRule::DoSave(mode);
        return;
    }
    changeStates(mode);
}

// Judges the whole list before anything is changed, so one unfit voucher stops the batch. The
// processed count is reset first and stays 0 if an exception ends the run.
void TTCC001Rule::changeStates(int mode)
{
    m_processed = 0;
    QStringList ids = m_ids;
    // This mode works on the voucher open in the master and ignores the list that was set.
    if (mode == VoucherModes::CancelCheckOne) ids = {voucherId()};
    // A voucher without an identifier yields an empty entry; once those are gone, an empty list
    // ends the call quietly.
    ids.removeAll(QString());
    if (ids.isEmpty()) return;
    SaveMode = uint8_t(mode);
    // The call names the base class because this class's own DoSave would lead straight back here.
    TDescribedRule::DoSave(mode); // the transaction, with nothing written yet
    // Checking and both ways of cancelling a check share one right, while posting and cancelling a
    // posting have one each.
    const int handle = mode == VoucherModes::Post ? VoucherHandles::Post : mode == VoucherModes::CancelPost ? VoucherHandles::Unpost : VoucherHandles::Check;
    OpenOperation(*Connection(), TOperation::OfBill(BlKindNo(), handle, ids, GetBillNoField()));
    // The vouchers as stored, judged in the order given.
    bills::SqlArgs args;
    QStringList marks;
    for (const QString& id : ids) {
        bool ok = false;
        const qlonglong n = id.trimmed().toLongLong(&ok);
        if (!ok) throw EDatabaseError(QStringLiteral("凭证标识“%1”无效").arg(id));
        // The placeholder and its argument take the same number, as both are formed before the
        // list grows. Two identifiers give IN (:V0,:V1).
        marks << QStringLiteral(":V%1").arg(args.size());
        args.push_back({QStringLiteral("V%1").arg(args.size()), Variant(int64_t(n))});
    }
    auto listed = bills::openRows(*Connection(),
                                  QStringLiteral("SELECT VoucherID, VoucherNo, ComNo, VoucherDt, RecManNo, CheckManNo, EnterManNo FROM VCC001 "
                                                 "WHERE VoucherID IN (%1)")
                                      .arg(marks.join(u',')),
                                  args);
    // The query promises no order, so this maps each identifier to its record and lets the loops
    // follow the order of the list.
    QHash<QString, int> at;
    for (listed->First(); !listed->Eof(); listed->Next()) at.insert(listed->Fields(0).AsString().trimmed(), listed->RecNo());
    const QString me = OperatorNo.trimmed();
    // Existence and closed periods are tested for the whole list first, so a closed voucher at the
    // end is reported ahead of a wrong state at the beginning.
    for (const QString& id : ids) {
        if (!at.contains(id.trimmed())) throw EDatabaseError(QStringLiteral("凭证%1不存在。").arg(id));
        listed->SetRecNo(at.value(id.trimmed()));
        if (IsPeriodClosed(trimmed(*listed, "ComNo"), listed->FieldByName(QStringLiteral("VoucherDt")).AsDateTime()))
            throw EDatabaseError(QStringLiteral("凭证%1已结账。").arg(id));
    }
    for (const QString& id : ids) {
        listed->SetRecNo(at.value(id.trimmed()));
        const bool checked = !trimmed(*listed, "CheckManNo").isEmpty(), posted = !trimmed(*listed, "EnterManNo").isEmpty();
        switch (mode) {
        case VoucherModes::Check:
            // Whoever recorded a voucher may not check it; login 1 is exempt.
            if (!superUser() && trimmed(*listed, "RecManNo") == me) throw EDatabaseError(filled(GetPhrase(7230), trimmed(*listed, "VoucherNo")));
            if (checked) throw EDatabaseError(filled(GetPhrase(7231), id));
            break;
        case VoucherModes::CancelCheck:
        case VoucherModes::CancelCheckOne:
            // Posting builds on the check, so a posted voucher must have its posting cancelled
            // before its check can be.
            if (posted) throw EDatabaseError(filled(GetPhrase(7229), id));
            if (!checked) throw EDatabaseError(QStringLiteral("凭证%1尚未复核。").arg(id));
            break;
        case VoucherModes::Post:
            if (!checked) throw EDatabaseError(filled(GetPhrase(7228), id));
            if (posted) throw EDatabaseError(QStringLiteral("凭证%1已记账。").arg(id));
            break;
        case VoucherModes::CancelPost:
            if (!posted) throw EDatabaseError(QStringLiteral("凭证%1尚未记账。").arg(id));
            break;
        }
    }
    // One statement on the server that moves the list whole or fails the batch.
    bills::callProcedure(*Connection(), QStringLiteral("SetVoucherState;1"),
                         {{QStringLiteral("@VoucherIDs"), ids.join(u',')}, {QStringLiteral("@Mode"), Variant(mode)}, {QStringLiteral("@ManNo"), me}});
    // Set after the server call, so a batch that fails there reports nothing as processed.
    m_processed = int(ids.size());
}

} // namespace orvia::modules::ledger
