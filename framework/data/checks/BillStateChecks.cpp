/*
 * Tells whether a bill is already tied to later work, such as accounting, settlement, payment or
 * approval, and at which state its kind may enter the pool or be booked out. A typical check
 * queries by bill kind and number, returns true when the tie exists and then puts a Chinese
 * explanation naming the related number in Message. CheckBillRelation picks one of these checks by
 * a text code, while the pool and out-account questions are answered from a fixed table of kinds
 * and states. The optional connection is resolved through connectionOr at the start of the
 * database work.
 */
#include "framework/data/checks/BillStateChecks.h"

#include "framework/data/checks/BillReferences.h"
#include "framework/data/checks/CheckSql.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace orvia::checks {

namespace {

// The names Kind and No must match the :Kind and :No placeholders in the query texts that take
// this list.
const SqlArgs kindAndNo(const QString& kind, const QString& no)
{
    return {{QStringLiteral("Kind"), kind}, {QStringLiteral("No"), no}};
}

// A value of blanks only counts as not found, yet text has been overwritten by then, so use text
// only after a true result. The text is handed out untrimmed.
bool found(const Variant& v, QString& text)
{
    if (v.isEmpty()) return false;
    text = v.toString();
    return !text.trimmed().isEmpty();
}

// Serves both CheckBillPaid and CheckBillReceived; paid chooses which kind of numbers to leave out
// and which message to build. Message is cleared first, so a false result leaves it empty.
bool payments(const QString& kind, const QString& no, QString& message, bool paid, TADOConnection* connArg)
{
    message.clear();
    TADOConnection& conn = connectionOr(connArg);
    // A receipt named in PayBN is no payment and a payment no receipt; the
    // kind of the named bill is that of its own pool entry.
    const QString other = paid ? QStringLiteral("TCB001%") : QStringLiteral("TCB002%");
    // A named number is dropped when TCC010 holds an entry of that number with the opposite kind.
    // With paid true, a PayBN whose own entry has kind TCB001_1 is left out, and one whose entry
    // is TCB002_1 stays. A number with no entry of its own stays in both directions. The test on
    // '' drops NULL as well, because a comparison with NULL is not true in SQL.
    const QStringList numbers = columnValues(
        conn,
        QStringLiteral("SELECT P.PayBN FROM TCC010 P WHERE P.BlKindNo = :Kind AND P.BlNo = :No AND P.PayBN <> '' "
                       "AND NOT EXISTS (SELECT 1 FROM TCC010 N WHERE N.BlNo = P.PayBN AND N.BlKindNo LIKE :Other) "
                       "ORDER BY P.ID"),
        {{QStringLiteral("Kind"), kind}, {QStringLiteral("No"), no}, {QStringLiteral("Other"), other}});
    if (numbers.isEmpty()) return false;
    message = (paid ? QStringLiteral("已付款（付款单号：") : QStringLiteral("已收款（收款单号：")) +
              numbers.join(u',') + QStringLiteral("）");
    return true;
}

} // namespace

namespace {

// The source numbers of a kind whose sources are kept in link tables.
QStringList linkedSources(TADOConnection& conn, const QString& kind, const QString& no, const QString& table,
                          const QString& fieldName)
{
    // Two argument lists, because some texts below hold only :No and others also :Kind; a text
    // must be paired with the list that fits its placeholders.
    const SqlArgs byNo{{QStringLiteral("No"), no}};
    const SqlArgs byKindNo = kindAndNo(kind, no);
    // Reads a column of the bill's own table, and gives an empty list when the kind has no known
    // table, so the branches can append it without testing the table first.
    auto own = [&](const char* column) {
        const QString text = QStringLiteral("SELECT %1 FROM %2 WHERE BlNo = :No").arg(QLatin1String(column), table);
        return table.isEmpty() ? QStringList() : columnValues(conn, text, byNo);
    };
    if (kind == u"TEC005") return columnValues(conn, QStringLiteral("SELECT ArrangeProBN FROM TEC006 WHERE BlNo = :No"), byNo);
    // Both kinds look for TBA019 rows that shifted out to this bill. TBC001 also has sources in
    // its own row, and those come first in the list and so in the message.
    if (kind == u"TBA013" || kind == u"TBC001") {
        QStringList out = kind == u"TBC001" ? own("ShiftToBN") : QStringList();
        out += columnValues(conn,
                            QStringLiteral("SELECT DISTINCT BlNo FROM TBA019 WHERE ShiftOutBlNo = :No AND ShiftOutBlKindNo = :Kind"),
                            byKindNo);
        return out;
    }
    if (kind == u"TBA001")
        return own("ShiftToBlNo") +
               columnValues(conn, QStringLiteral("SELECT DISTINCT PlanBN FROM TBA017 WHERE StockBN = :No"), byNo);
    // The two kinds share the TBC018 lookup but keep their own source under different column
    // names.
    if (kind == u"TBC003" || kind == u"TBC028")
        return own(kind == u"TBC003" ? "ShiftToBN" : "ShiftToBlNo") +
               columnValues(conn, QStringLiteral("SELECT DISTINCT BlnBN FROM TBC018 WHERE SellBN = :No"), byNo);
    const QStringList viaTbc039{QStringLiteral("TBC005_2"), QStringLiteral("TBC009_2"), QStringLiteral("TBC009_4"),
                                QStringLiteral("TBC009_6"), QStringLiteral("TBC013")};
    // For these kinds the links are matched by number and kind together. Only TBC013 adds the
    // column named by the caller, so fieldName has no effect on the other four.
    if (viaTbc039.contains(kind)) {
        QStringList out = columnValues(
            conn, QStringLiteral("SELECT DISTINCT ShiftToBlNo FROM TBC039 WHERE BlNo = :No AND BlKindNo = :Kind"), byKindNo);
        if (kind == u"TBC013" && !table.isEmpty())
            out += columnValues(conn, QStringLiteral("SELECT %1 FROM %2 WHERE BlNo = :No").arg(bills::identifier(fieldName), table),
                                byNo);
        return out;
    }
    if (kind == u"TCA004")
        return columnValues(conn, QStringLiteral("SELECT DISTINCT BlNo FROM TBC027 WHERE RelevancyExpenseBn = :No"), byNo);
    // Only links to kind TCA004 count as sources here. TCD003_1 searches TCF002 in addition to
    // TCD004.
    if (kind == u"TCD003" || kind == u"TCD003_1") {
        QStringList out = columnValues(
            conn, QStringLiteral("SELECT DISTINCT ShiftToBlNo FROM TCD004 WHERE BlNo = :No AND ShiftToBlKindNo = 'TCA004'"), byNo);
        if (kind == u"TCD003_1")
            out += columnValues(
                conn, QStringLiteral("SELECT DISTINCT ShiftToBlNo FROM TCF002 WHERE BlNo = :No AND ShiftToBlKindNo = 'TCA004'"), byNo);
        return out;
    }
    // Here the bill's number is looked up in PayBN and not in BlNo: the rows wanted are those that
    // name this bill as their payment.
    if (kind == u"TCB002_1" || kind == u"TCB002_2" || kind == u"TCB002_4")
        return table.isEmpty() ? QStringList()
                               : columnValues(conn, QStringLiteral("SELECT %1 FROM %2 WHERE PayBN = :No").arg(bills::identifier(fieldName), table),
                                              byNo);
    // A row counts only while ArrangeProDrawMark is 0 or NULL; with any other mark its field is
    // not reported as a source.
    if (kind == u"TEC001")
        return columnValues(conn,
                            QStringLiteral("SELECT %1 FROM TEC001 WHERE BlNo = :No AND ISNULL(ArrangeProDrawMark, 0) = 0")
                                .arg(bills::identifier(fieldName)),
                            byNo);
    // Reached by a kind with no branch above, and read by CheckBillShifted as no sources.
    return {};
}

} // namespace

// Collects the source numbers as one comma-separated text, either from the link tables or from
// FieldName in the bill's own row, and reports true when at least one number is in it. Message is
// written only then.
bool CheckBillShifted(const QString& BlKindNo, const QString& BlNo, QString& Message, const QString& FieldName,
                      TADOConnection* Conn)
{
    TADOConnection& conn = connectionOr(Conn);
    const QString kind = BlKindNo.toUpper();
    const QString table = BlKindTableName(BlKindNo, conn);
    // These kinds must stay in step with the branches of linkedSources. A kind added here without
    // a branch there yields an empty list and is reported as not imported.
    static const QStringList listed{
        QStringLiteral("TEC005"),   QStringLiteral("TBA013"),   QStringLiteral("TBA001"),   QStringLiteral("TBC001"),
        QStringLiteral("TBC003"),   QStringLiteral("TBC028"),   QStringLiteral("TBC005_2"), QStringLiteral("TBC009_2"),
        QStringLiteral("TBC009_4"), QStringLiteral("TBC009_6"), QStringLiteral("TCA004"),   QStringLiteral("TCD003"),
        QStringLiteral("TCD003_1"), QStringLiteral("TBC013"),   QStringLiteral("TCB002_1"), QStringLiteral("TCB002_2"),
        QStringLiteral("TCB002_4"), QStringLiteral("TEC001")};
    QString sources;
    if (listed.contains(kind)) {
        sources = linkedSources(conn, kind, BlNo, table, FieldName).join(u',').trimmed();
    } else {
        // Without a table there is no row to read, so the bill counts as not imported.
        if (table.isEmpty()) return false;
        // The condition 1=2 matches no row, so this fetches just the column layout, which tells
        // below whether the table has a BlKindNo column.
        auto shape = bills::openRows(conn, QStringLiteral("SELECT * FROM %1 WHERE 1=2").arg(table));
        QString text = QStringLiteral("SELECT %1 FROM %2 WHERE BlNo = :No AND %1 IS NOT NULL")
                           .arg(bills::identifier(FieldName), table);
        SqlArgs args{{QStringLiteral("No"), BlNo}};
        // Some bill tables have no kind column, and naming it there would make the query fail.
        // Condition and argument are added together so that placeholders and arguments keep
        // matching.
        if (shape->FindField(QStringLiteral("BlKindNo"))) {
            text += QStringLiteral(" AND BlKindNo = :Kind");
            args.push_back({QStringLiteral("Kind"), BlKindNo});
        }
        // No matching row, or a NULL, ends as an empty text and so as a false result.
        sources = firstValue(conn, text, args).toStringOr(QString()).trimmed();
    }
    // Only empty places between commas name no source.
    if (QString(sources).remove(u',').trimmed().isEmpty()) return false;
    // The text goes in as it was read: "A1,,B2" keeps its empty place, while ",," alone was turned
    // away above.
    Message = QStringLiteral("已从其它单据导入（来源单号：") + sources + QStringLiteral("）");
    return true;
}

// Looks in two places, in order: an account number in TCC013, then a voucher link in TCC007. The
// first hit decides the message, so the voucher is not looked up when an account number exists.
bool CheckBillOutAccounted(const QString& BlKindNo, const QString& BlNo, QString& Message, TADOConnection* Conn)
{
    TADOConnection& conn = connectionOr(Conn);
    QString no;
    if (found(firstValue(conn, QStringLiteral("SELECT OutAccountNo FROM TCC013 WHERE BlKindNo = :Kind AND BlNo = :No"),
                         kindAndNo(BlKindNo, BlNo)),
              no)) {
        Message = QStringLiteral("已出账（出账号：") + no + QStringLiteral("）");
        return true;
    }
    QString id;
    // No link, or a blank one, means that the bill was not posted; from here on the answer is true
    // and only the wording of the message is open.
    if (!found(firstValue(conn, QStringLiteral("SELECT VoucherID FROM TCC007 WHERE BlKindNo = :Kind AND BlNo = :No"),
                          kindAndNo(BlKindNo, BlNo)),
               id))
        return false;
    // The voucher's month and number, where the voucher can be read; a link
    // whose voucher cannot be read still tells that the bill was posted.
    try {
        auto voucher = bills::openRows(conn, QStringLiteral("SELECT VoucherNo, VoucherDt FROM VCC001 WHERE VoucherID = :Id"),
                                       {{QStringLiteral("Id"), id}});
        if (!voucher->IsEmpty()) {
            const Variant dt = voucher->FieldByName(QStringLiteral("VoucherDt")).Value();
            // Only the month of the voucher date is shown: a date in March with voucher number 12
            // gives "已出账（3月 12号凭证）".
            const QString month = dt.isEmpty() ? QString() : QString::number(dt.toDateTime().date().month());
            Message = QStringLiteral("已出账（") + month + QStringLiteral("月 ") +
                      voucher->FieldByName(QStringLiteral("VoucherNo")).AsString() + QStringLiteral("号凭证）");
            return true;
        }
    } catch (const Exception&) {
    }
    // Reached when the voucher row is absent or reading it raised an Exception; the message then
    // carries the voucher's ID in place of month and number.
    Message = QStringLiteral("已出账（凭证：") + id + QStringLiteral("）");
    return true;
}

// Finds adjustments by the original bill's kind and number. When there are several, the message
// names only the first in order of AdjustBlNo.
bool CheckBillAdjusted(const QString& BlKindNo, const QString& BlNo, QString& Message, TADOConnection* Conn)
{
    // Adjustments and splits are one table; the kind tells them apart.
    auto rows = bills::openRows(connectionOr(Conn),
                                QStringLiteral("SELECT AdjustBlNo, BlKindNo FROM TCB005 WHERE OriginBlTypeNo = :Kind AND OriginBlNo = :No ORDER BY AdjustBlNo"),
                                kindAndNo(BlKindNo, BlNo));
    if (rows->IsEmpty()) return false;
    // Fields are read by position, so the order of the SELECT list matters: 0 is AdjustBlNo, 1 is
    // BlKindNo.
    const QString no = rows->Fields(0).AsString().trimmed();
    // TCB005_1, in any letter case, marks a split; every other kind found in the table is worded
    // as an adjustment.
    const bool split = rows->Fields(1).AsString().trimmed().compare(QLatin1String("TCB005_1"), Qt::CaseInsensitive) == 0;
    Message = (split ? QStringLiteral("已经往来拆分（往来拆分号：") : QStringLiteral("已经往来调账（往来调账号：")) + no + QStringLiteral("）");
    return true;
}

namespace {

// Common body of the four verification checks. The query must use :Kind and :No and select the
// verification number first. The prefix has to end with the opening bracket, since the closing one
// is added here.
bool verified(const QString& text, const QString& kind, const QString& no, QString& message, const QString& prefix,
              TADOConnection* conn)
{
    QString v;
    if (!found(firstValue(connectionOr(conn), text, kindAndNo(kind, no)), v)) return false;
    message = prefix + v + QStringLiteral("）");
    return true;
}

} // namespace

// The IS NOT NULL filter matters if a bill has several rows: a row without a number cannot then be
// the one that is read.
bool CheckSalesInvoiceVerified(const QString& BlKindNo, const QString& BlNo, QString& Message, TADOConnection* Conn)
{
    return verified(QStringLiteral("SELECT InvVerifyNo FROM TBC003 WHERE BlKindNo = :Kind AND BlNo = :No AND InvVerifyNo IS NOT NULL"),
                    BlKindNo, BlNo, Message, QStringLiteral("已经销发票核销（发票核销号："), Conn);
}

bool CheckPurchaseInvoiceVerified(const QString& BlKindNo, const QString& BlNo, QString& Message, TADOConnection* Conn)
{
    return verified(QStringLiteral("SELECT InvVerifyNo FROM TBC001 WHERE BlKindNo = :Kind AND BlNo = :No AND InvVerifyNo IS NOT NULL"),
                    BlKindNo, BlNo, Message, QStringLiteral("已采购发票核销（发票核销号："), Conn);
}

bool CheckMoneyVerified(const QString& BlKindNo, const QString& BlNo, QString& Message, TADOConnection* Conn)
{
    return verified(QStringLiteral("SELECT MoneyVerifyNo FROM TCC010 WHERE BlKindNo = :Kind AND BlNo = :No AND MoneyVerifyNo IS NOT NULL"),
                    BlKindNo, BlNo, Message, QStringLiteral("已往来核销（往来核销号："), Conn);
}

// Zero has to be filtered out in the query as well as NULL, because the shared test looks only for
// non-blank text and would accept "0" as a verification number.
bool CheckRebateVerified(const QString& BlKindNo, const QString& BlNo, QString& Message, TADOConnection* Conn)
{
    return verified(QStringLiteral("SELECT RtnVerifyNo FROM VBA024 WHERE BlKindNo = :Kind AND BlNo = :No AND "
                                   "ISNULL(RtnVerifyNo, 0) <> 0"),
                    BlKindNo, BlNo, Message, QStringLiteral("已采购返款核销（核销号："), Conn);
}

// Receipts named in the pool entry are left out, so a bill tied only to receipts is not reported
// as paid.
bool CheckBillPaid(const QString& BlKindNo, const QString& BlNo, QString& Message, TADOConnection* Conn)
{
    return payments(BlKindNo, BlNo, Message, true, Conn);
}

// The mirror case: numbers whose own pool entry is a payment are left out.
bool CheckBillReceived(const QString& BlKindNo, const QString& BlNo, QString& Message, TADOConnection* Conn)
{
    return payments(BlKindNo, BlNo, Message, false, Conn);
}

// Only the four listed kinds can be reported; any other kind returns false before the database is
// asked. The kind is upper-cased for this test, but goes into the query as given.
bool CheckThirdPartyImport(const QString& BlKindNo, const QString& BlNo, QString& Message, TADOConnection* Conn)
{
    static const QStringList kinds{QStringLiteral("TCB001_1"), QStringLiteral("TCB001_2"), QStringLiteral("TCB002_1"),
                                   QStringLiteral("TCB002_2")};
    if (!kinds.contains(BlKindNo.toUpper())) return false;
    // The mapping of this kind's bill: another kind's bill of the same number was not imported with it.
    if (firstValue(connectionOr(Conn), QStringLiteral("SELECT COUNT(*) FROM TBC040 WHERE BlKindNo = :Kind AND WithinBlNo = :No"),
                   {{QStringLiteral("Kind"), BlKindNo}, {QStringLiteral("No"), BlNo}})
            .toIntOr(0) == 0)
        return false;
    Message = QStringLiteral("该单为第三方导入单据，不允许修改金额、结算人。");
    return true;
}

// Only the mark value 2 counts; a bill with any other value, or without a row, gives false and
// leaves Message as it was.
bool CheckPriceLimitApproved(const QString& BlKindNo, const QString& BlNo, QString& Message, TADOConnection* Conn)
{
    if (firstValue(connectionOr(Conn),
                   QStringLiteral("SELECT COUNT(*) FROM TBC003 WHERE BlKindNo = :Kind AND BlNo = :No AND LimitPrcExamineMark = 2"),
                   {{QStringLiteral("Kind"), BlKindNo}, {QStringLiteral("No"), BlNo}})
            .toIntOr(0) == 0)
        return false;
    Message = QStringLiteral("已进行限价审批");
    return true;
}

// Same pattern as the price-limit check, but the state is kept in TAF218 and not in the bill's
// table, and the value that counts is 1.
bool CheckCreditApproved(const QString& BlKindNo, const QString& BlNo, QString& Message, TADOConnection* Conn)
{
    if (firstValue(connectionOr(Conn),
                   QStringLiteral("SELECT COUNT(*) FROM TAF218 WHERE BlKindNo = :Kind AND BlNo = :No AND CredStandingExamineState = 1"),
                   {{QStringLiteral("Kind"), BlKindNo}, {QStringLiteral("No"), BlNo}})
            .toIntOr(0) == 0)
        return false;
    Message = QStringLiteral("已进行失信审批");
    return true;
}

bool CheckIndirectShift(const QString& BlKindNo, const QString& BlNo, QString& Message, TADOConnection* Conn)
{
    const QString kind = BlKindNo.toUpper();
    // The query below matches ReturnInBN by number alone, so this test is what limits the answer
    // to the two kinds; without it a bill of another kind with the same number could match.
    if (kind != u"TBC009_2" && kind != u"TBC009_4") return false;
    QStringList sells = columnValues(connectionOr(Conn),
                                     QStringLiteral("SELECT DISTINCT SellBN FROM TBC018 WHERE ReturnInBN = :No"),
                                     {{QStringLiteral("No"), BlNo}});
    const QString text = sells.join(u',').trimmed();
    if (text.isEmpty()) return false;
    Message = QStringLiteral("此单为间接转入的单据（间接单号：") + text + QStringLiteral("）");
    return true;
}

// Any TCC013 row counts, even one whose OutAccountNo is blank. CheckBillOutAccounted asks for a
// filled number, so the two can differ for the same bill.
bool HasOutAccountRecord(const QString& BlKindNo, const QString& BlNo, TADOConnection* Conn)
{
    return firstValue(connectionOr(Conn), QStringLiteral("SELECT COUNT(*) FROM TCC013 WHERE BlKindNo = :Kind AND BlNo = :No"),
                      kindAndNo(BlKindNo, BlNo))
               .toIntOr(0) > 0;
}

// Tests for the presence of an ID in TCC010; an empty value is taken to mean that the bill has no
// entry.
bool HasCurrentAccountRecord(const QString& BlKindNo, const QString& BlNo, TADOConnection* Conn)
{
    return !firstValue(connectionOr(Conn), QStringLiteral("SELECT ID FROM TCC010 WHERE BlKindNo = :Kind AND BlNo = :No"),
                       kindAndNo(BlKindNo, BlNo))
                .isEmpty();
}

// The kind must have exactly one row in TAS030: an unknown kind and a duplicated one both give
// false, as does a NULL or zero mark.
bool IsOutAccountKind(const QString& BlKindNo, TADOConnection* Conn)
{
    auto rows = bills::openRows(connectionOr(Conn), QStringLiteral("SELECT OutAccountMark FROM TAS030 WHERE BlKindNo = :Kind"),
                                {{QStringLiteral("Kind"), BlKindNo}});
    if (rows->RecordCount() != 1) return false;
    const Variant mark = rows->Fields(0).Value();
    return !mark.isEmpty() && mark.toInt() != 0;
}

namespace {

// One rule for a group of kinds. The pool state is held twice because the answers can differ:
// TBC001_3 has the pool state REA for GetPoolState, but CanBillPutToPool refuses it.
struct KindStates {
    QStringList kinds;
    const char16_t* pool;      // CanBillPutToPool's state; null: never
    const char16_t* poolState; // GetPoolState's answer
    // The state in which the bill may be booked out; null means in no state.
    const char16_t* outAccount;
};

// Finds the rule that lists the kind, or null for an unknown kind. The comparison is
// case-sensitive and nothing is upper-cased here, so callers must pass the kind as it is spelled
// in the table. The result points into a static table and stays valid; it must not be deleted.
const KindStates* statesOf(const QString& kind)
{
    static const KindStates table[] = {
        {{QStringLiteral("TCA004")}, u"REA", u"REA", u"END"},
        {{QStringLiteral("TCB001_1"), QStringLiteral("TCB001_2"), QStringLiteral("TCB002_1"), QStringLiteral("TCB002_2"),
          QStringLiteral("TCB005"), QStringLiteral("TCB005_1")},
         u"END", u"END", u"END"},
        {{QStringLiteral("TCB017")}, u"END", u"END", nullptr},
        {{QStringLiteral("TCB007_1"), QStringLiteral("TCB007_2"), QStringLiteral("TCB007_3"), QStringLiteral("TCB007_4")},
         nullptr, nullptr, u"END"},
        {{QStringLiteral("TBC001"), QStringLiteral("TBC001_2"), QStringLiteral("TBC001_4"), QStringLiteral("TBC003"),
          QStringLiteral("TBC003_2"), QStringLiteral("TBC003_3"), QStringLiteral("TBC003_4"), QStringLiteral("TBC003_5")},
         u"REA", u"REA", u"END"},
        {{QStringLiteral("TBC001_3")}, nullptr, u"REA", nullptr},
    };
    for (const KindStates& k : table)
        if (k.kinds.contains(kind)) return &k;
    return nullptr;
}

} // namespace

// An empty string stands both for an unknown kind and for one without a pool state, such as
// TCB007_1.
QString GetPoolState(const QString& BlKindNo)
{
    const KindStates* k = statesOf(BlKindNo);
    return k && k->poolState ? QString::fromUtf16(k->poolState) : QString();
}

// The state must match exactly: TCA004 is accepted with REA and refused with END, and a kind whose
// pool pointer is null is refused in every state.
bool CanBillPutToPool(const QString& BlKindNo, const QString& State)
{
    const KindStates* k = statesOf(BlKindNo);
    return k && k->pool && State == QString::fromUtf16(k->pool);
}

// Two conditions must hold: the fixed table allows the state, and TAS030 marks the kind. The
// database test stands last, so it runs only when the table already agrees. TBC001, for example,
// may enter the pool at REA but be booked out only at END.
bool CanBillOutAccount(const QString& BlKindNo, const QString& State, TADOConnection* Conn)
{
    const KindStates* k = statesOf(BlKindNo);
    return k && k->outAccount && State == QString::fromUtf16(k->outAccount) && IsOutAccountKind(BlKindNo, Conn);
}

namespace {

// The order of the members matters, because approvalLines fills them by position.
struct ApprovalLine {
    QString emp, time, state;
};

QString approvalListText(const std::vector<ApprovalLine>& lines)
{
    QStringList out;
    // The three texts are inserted by one arg call, which replaces all places in a single pass;
    // chained calls would treat a "%2" inside a name as a place to fill.
    for (const ApprovalLine& l : lines) out << QStringLiteral("%1    %2     %3").arg(l.emp, l.time, l.state);
    return QStringLiteral("审批流程列表：\r\n审批人        审批时间            审批状态\r\n") + out.join(QStringLiteral("\r\n"));
}

// The set must offer the columns EmpNm, AffirmTime and BlProcStateName, which is why queries on
// other tables rename theirs with AS. The cursor is left at the end.
std::vector<ApprovalLine> approvalLines(TDataSet& rows)
{
    std::vector<ApprovalLine> out;
    for (rows.First(); !rows.Eof(); rows.Next())
        out.push_back({rows.FieldByName(QStringLiteral("EmpNm")).AsString(),
                       rows.FieldByName(QStringLiteral("AffirmTime")).AsString(),
                       rows.FieldByName(QStringLiteral("BlProcStateName")).AsString()});
    return out;
}

} // namespace

QString BuildApprovalListText(TDataSet& DataSet)
{
    // Collecting the lines runs the caller's cursor to the end, so the position is saved first and
    // restored afterwards if it is still valid.
    const TBookmark at = DataSet.GetBookmark();
    const QString text = approvalListText(approvalLines(DataSet));
    if (at && DataSet.BookmarkValid(at)) DataSet.GotoBookmark(at);
    return text;
}

// Reads the bill's state, then tries two kinds of evidence: check records, then finished approval
// records. Both need the state REA, and Message is written only together with a true result.
bool HasApprovalRecords(const QString& BlKindNo, const QString& BlNo, const QString& BlNoField,
                        const QString& StateField, QString& Message, TADOConnection* Conn)
{
    TADOConnection& conn = connectionOr(Conn);
    // The bill's current state, read from its own row by kind and number.
    QString state;
    const QString table = BlKindTableName(BlKindNo, conn);
    if (!table.isEmpty()) {
        auto shape = bills::openRows(conn, QStringLiteral("SELECT * FROM %1 WHERE 1=2").arg(table));
        // A kind whose bills have no state (purchase invoices, say) has no state to read.
        if (!shape->FindField(StateField)) return false;
        QString text = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :No")
                           .arg(bills::identifier(StateField), table, bills::identifier(BlNoField));
        SqlArgs args{{QStringLiteral("No"), BlNo}};
        if (shape->FindField(QStringLiteral("BlKindNo"))) {
            text += QStringLiteral(" AND BlKindNo = :Kind");
            args.push_back({QStringLiteral("Kind"), BlKindNo});
        }
        // Trimmed and upper-cased so that the comparisons with REA hold for any spelling. If the
        // kind has no table, the state stays empty and neither way below can succeed.
        state = firstValue(conn, text, args).toStringOr(QString()).trimmed().toUpper();
    }
    const SqlArgs args = kindAndNo(BlKindNo, BlNo);
    // 1. Checked: an odd number of check and uncheck records of an effective bill.
    auto checks = bills::openRows(
        conn,
        QStringLiteral("SELECT EmpNm, AffirmTime, TAS034.HandleNo, TAS034.BlProcStateNo, BlProcStateName FROM TAS034 "
                       "LEFT OUTER JOIN TAF074 ON TAF074.EmpNo = TAS034.AffirmManNo LEFT OUTER JOIN TAS032 ON "
                       "TAS032.BlProcStateNo = TAS034.BlProcStateNo WHERE BlKindNo = :Kind AND BlNo = :No AND "
                       "(TAS034.HandleNo = '236' OR TAS034.HandleNo = '237') ORDER BY AffirmTime"),
        args);
    // Checks and unchecks are taken to alternate, so an odd count means that the last check still
    // stands: check, uncheck, check makes 3 and counts, while check, uncheck makes 2 and does not.
    if (checks->RecordCount() % 2 == 1 && state == u"REA") {
        auto steps = bills::openRows(
            conn,
            QStringLiteral("SELECT ExamineManNm AS EmpNm, ExamineTime AS AffirmTime, HandleNo, PerformAfterStateNo AS "
                           "BlProcStateNo, BlProcStateName FROM VAW021_01 LEFT OUTER JOIN TAS032 ON PerformAfterStateNo = "
                           "TAS032.BlProcStateNo WHERE BlKindNo = :Kind AND BlNo = :No ORDER BY ExamineTime"),
            args);
        // The approval steps are preferred for the list; the check records, of which there is at
        // least one given the odd count, serve when there are no steps.
        std::vector<ApprovalLine> lines = approvalLines(steps->IsEmpty() ? *checks : *steps);
        if (!steps->IsEmpty()) {
            // Shown only: steps not yet effective are under approval, the first one waits.
            for (ApprovalLine& l : lines)
                if (l.state != u"已生效") l.state = QStringLiteral("审批中");
            // Runs after the loop and overrides the first line whatever its state: 已生效, 草稿, 已生效 is
            // shown as 待审批, 审批中, 已生效.
            lines.front().state = QStringLiteral("待审批");
        }
        Message = approvalListText(lines);
        return true;
    }
    // 2. Approved: no step waits any more, and the approval records of an effective bill.
    if (BlNo.isEmpty()) return false;
    // Counts the steps that are marked for handling but not yet examined; a single one means that
    // the approval is still running and the answer is false.
    const int waiting =
        firstValue(conn, QStringLiteral("SELECT COUNT(*) FROM TAW021 WHERE BlKindNo = :Kind AND BlNo = :No AND "
                                        "DealWithExamineMark = 1 AND AlreadyExamineMark = 0"),
                   args)
            .toIntOr(0);
    if (waiting > 0) return false;
    auto rows = bills::openRows(
        conn,
        QStringLiteral("SELECT EmpNm, AffirmTime, TAW025.BlProcStateNo, BlProcStateName FROM TAW025 LEFT OUTER JOIN "
                       "TAF074 ON TAF074.EmpNo = TAW025.AffirmManNo LEFT OUTER JOIN TAS032 ON TAS032.BlProcStateNo = "
                       "TAW025.BlProcStateNo WHERE BlKindNo = :Kind AND BlNo = :No ORDER BY AffirmTime"),
        args);
    // The test for an empty set also protects the access to the first line below, which needs at
    // least one record.
    if (rows->IsEmpty() || state != u"REA") return false;
    std::vector<ApprovalLine> lines = approvalLines(*rows);
    lines.front().state = QStringLiteral("待审批");
    Message = approvalListText(lines);
    return true;
}

// Runs the one check named by Code, ignoring letter case and surrounding blanks, and passes its
// result and Message through unchanged.
bool CheckBillRelation(const QString& Code, const QString& BlKindNo, const QString& BlNo, QString& Message,
                       TADOConnection* Conn)
{
    using Check = bool (*)(const QString&, const QString&, QString&, TADOConnection*);
    // The names must be in capitals, because the code is upper-cased before the comparison. A
    // check must have exactly the Check signature to be listed; CheckBillShifted, with its extra
    // FieldName, does not fit.
    static const std::pair<const char*, Check> checks[] = {
        {"OUTACCOUNT", CheckBillOutAccounted},       {"TZADJUST", CheckBillAdjusted},
        {"SALERELATE", CheckSalesInvoiceVerified},   {"STOCKRELATE", CheckPurchaseInvoiceVerified},
        {"CARELATE", CheckMoneyVerified},            {"CGFKRELATE", CheckRebateVerified},
        {"REFERRED", CheckBillReferenced},           {"SETTLEACCOUNT", CheckBillSettled},
        {"PRODUCTACCOUNT", CheckBillProduceSettled}, {"CHARGEACCOUNT", CheckBillChargeSettled},
        {"BANKROLLACCOUNT", CheckBillAssetSettled},  {"PAYRELATE", CheckBillPaid},
        {"GATHRELATE", CheckBillReceived},           {"OTHERIMPORT", CheckThirdPartyImport},
        {"XJSP", CheckPriceLimitApproved},           {"XSSP", CheckCreditApproved}};
    const QString code = Code.trimmed().toUpper();
    for (const auto& [name, check] : checks)
        if (code == QLatin1String(name)) return check(BlKindNo, BlNo, Message, Conn);
    // An unknown code raises an error because a plain false would read as "no such relation" and
    // let a misspelled code pass unnoticed.
    throw EDatabaseError(QStringLiteral("未知的单据关联检查：“%1”").arg(Code));
}

} // namespace orvia::checks
