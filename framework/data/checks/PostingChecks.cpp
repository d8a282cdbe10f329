/*
 * Finds out whether chosen bills can go onto a voucher and tells the user when they cannot.
 * PrepareBillsForPosting runs the sequence: PostedBills picks out the bills already linked to a
 * voucher, the user is asked about the rest, and CheckBillsPostable examines those. That check
 * turns the bill kind into a view and a number column, reads company and state from there in one
 * query, then looks at the company's ledger opening and at closed periods. It shows nothing itself
 * but hands its text back, and the caller displays it. The voucher serial number and the CZType
 * come straight from stored procedures.
 */
#include "framework/data/checks/PostingChecks.h"

#include "domain/bills/PostableStates.h"

#include "framework/data/checks/CheckNotice.h"
#include "framework/data/checks/CheckSql.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::checks {

namespace {

// Where the bills of one kind are read. With stateChecked false the query does not select
// BlProcStateNo and the loop skips the state test, so a view without that column can be listed.
struct PostingView {
    const char* code;
    const char* view;
    const char* numberColumn;
    bool stateChecked;
};

// The first code the kind begins with chooses the view its states are read from.
const PostingView* viewOf(const QString& kind)
{
    // Matching is by beginning and the first hit wins: "TBC001_3" begins with "TBC001" and is read
    // from TBC001 by BlNo, with its state checked. A longer code sharing its beginning with a
    // shorter one would have to stand before it.
    static const PostingView views[] = {
        {"TBA004", "VBA004", "BlNo", false},   {"TBC001", "TBC001", "BlNo", true},
        {"TBC003", "TBC003", "BlNo", true},    {"TCA004", "VCA004_3", "BlNo", true},
        {"TCB001", "VCB001_2", "GathBN", true}, {"TCB002", "VCB002_2", "PayBN", true},
        {"TCB005", "VCB005_1", "BlNo", true},  {"TCB007", "VCB007", "ConvAccountBlNo", true},
        {"TBC028", "VBC028", "BlNo", true},    {"TCC026", "VCC026", "BlNo", true}};
    // The codes are upper case and startsWith compares case, so the kind is raised first.
    const QString k = kind.toUpper();
    for (const PostingView& v : views)
        if (k.startsWith(QLatin1String(v.code))) return &v;
    return nullptr;
}

} // namespace

bool IsBillStatePostable(const QString& BlKindNo, const QString& BlProcStateNo)
{
    // The qualified name is needed: unqualified, the call would find this function itself and
    // recurse without end.
    return domain::IsBillStatePostable(BlKindNo, BlProcStateNo);
}

bool IsListedVoucherKind(const QString& BlKindNoText)
{
    const QString t = BlKindNoText.toUpper();
    // A substring search, so the text may hold several kinds with whatever separators.
    for (const char* k : {"TBC001_3", "TBC001_4", "TBC003_3", "TBC003_5"})
        if (t.contains(QLatin1String(k))) return true;
    return false;
}

QStringList PostedBills(const QString& BlKindNo, const QStringList& BillNos, TADOConnection* Conn)
{
    if (BillNos.isEmpty()) return {};
    SqlArgs args{{QStringLiteral("Kind"), BlKindNo}};
    // inList receives args with Kind already in it, and its text must be built before the query
    // runs, because the numbers travel in args.
    const QString in = (QStringLiteral(" IN ") + inList(BillNos, QStringLiteral("B"), args));
    QStringList posted = columnValues(connectionOr(Conn),
                                      QStringLiteral("SELECT DISTINCT BlNo FROM TCC007 WHERE BlKindNo = :Kind AND BlNo") + in,
                                      args);
    // In the order the bills were chosen.
    QStringList ordered;
    // Matching ignores case, but the result keeps the caller's spelling and drops exact repeats.
    // Chosen "b2", "A1", "b2" with "A1" and "B2" posted gives "b2", "A1".
    for (const QString& n : BillNos)
        if (posted.contains(n, Qt::CaseInsensitive) && !ordered.contains(n)) ordered << n;
    return ordered;
}

bool CheckBillsPostable(const QString& BlKindNo, const QStringList& BillNos, const QString& ComNoField,
                        QString& Message, QString& ComNo, TADOConnection* Conn)
{
    TADOConnection& conn = connectionOr(Conn);
    Message.clear();
    const PostingView* view = viewOf(BlKindNo);
    // An unlisted kind raises an exception, while refused bills give false with a Message; callers
    // have to handle both.
    if (!view) throw EDatabaseError(QStringLiteral("单据种类“%1”不能出账。").arg(BlKindNo));
    if (BillNos.isEmpty()) {
        Message = QStringLiteral("没有选择要出账的单据。");
        return false;
    }
    SqlArgs args{{QStringLiteral("Kind"), BlKindNo}};
    const QString number = QLatin1String(view->numberColumn);
    // The aliases BlNo and ComNo let the loop below read each view alike, whatever its own column
    // names. Column names cannot be query parameters, so the caller's field goes through
    // bills::identifier.
    QString text = QStringLiteral("SELECT BlKindNo, %1 AS BlNo, %2 AS ComNo").arg(number, bills::identifier(ComNoField));
    if (view->stateChecked) text += QStringLiteral(", BlProcStateNo");
    text += QStringLiteral(" FROM %1 WHERE BlKindNo = :Kind AND %2").arg(QLatin1String(view->view), number) +
            (QStringLiteral(" IN ") + inList(BillNos, QStringLiteral("B"), args));
    auto rows = bills::openRows(conn, text, args);
    QStringList refused, found;
    bool first = true;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString com = rows->FieldByName(QStringLiteral("ComNo")).AsString();
        const QString no = rows->FieldByName(QStringLiteral("BlNo")).AsString();
        found << no;
        if (first) {
            // The first row sets the company the others are compared with. ComNo is therefore
            // written even when a later test refuses the bills; only a true result makes it
            // meaningful.
            ComNo = com;
            first = false;
        } else if (com != ComNo) {
            Message = QStringLiteral("不能生成凭证\n\r请选择同一公司的单据出账！");
            // Leaving early makes found and refused incomplete, so Message has to be tested before
            // either list is used.
            break;
        }
        if (view->stateChecked &&
            !IsBillStatePostable(rows->FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed(),
                                 rows->FieldByName(QStringLiteral("BlProcStateNo")).AsString()))
            refused << no;
    }
    if (!Message.isEmpty()) return false;
    // A chosen bill that is not there (deleted meanwhile) cannot be posted.
    for (const QString& n : BillNos)
        if (!found.contains(n, Qt::CaseInsensitive)) refused << n;
    // This return also guarantees that ComNo is set further down: had no row come back, each
    // chosen number would have been refused here as not found.
    if (!refused.isEmpty()) {
        Message = QStringLiteral("不能生成凭证，以下单据未生效或未结案：%1%2").arg(QStringLiteral("\r\n"), refused.join(u','));
        return false;
    }
    const Variant opened = firstValue(conn, QStringLiteral("SELECT TotalStartAccountDt FROM TAF022 WHERE ComNo = :Com"),
                                      {{QStringLiteral("Com"), ComNo}});
    // A missing row, an empty value and a zero date all count as a ledger not yet opened.
    if (opened.isEmpty() || opened.toDateTime() == DateTime()) {
        Message = QStringLiteral("该公司总账未开账，不能出账!");
        return false;
    }
    // A bill of a closed month is never posted.
    QStringList closed;
    // Bills are asked about one by one so that the message can list each closed bill with its own
    // reason, one per line.
    for (const QString& n : found) {
        QString why;
        if (CheckBillSettled(BlKindNo, n, why, &conn)) closed << n + QStringLiteral("：") + why;
    }
    if (!closed.isEmpty()) {
        Message = QStringLiteral("不能生成凭证，以下单据所在月份已结账：\r\n") + closed.join(QStringLiteral("\r\n"));
        return false;
    }
    return true;
}

bool PrepareBillsForPosting(const QString& BlKindNo, QStringList& BillNos, const QString& ComNoField, QString& ComNo,
                            TADOConnection* Conn)
{
    TADOConnection& conn = connectionOr(Conn);
    // The posted bills must be taken out first, since the later check does not look at voucher
    // links and would let them through.
    const QStringList posted = PostedBills(BlKindNo, BillNos, &conn);
    QStringList remaining;
    for (const QString& n : BillNos)
        if (!posted.contains(n, Qt::CaseInsensitive)) remaining << n;
    if (!posted.isEmpty()) {
        if (remaining.isEmpty()) {
            ShowNotice(QStringLiteral("所选单据已经全部出账！"), QStringLiteral("提示"), MbOk);
            return false;
        }
        // The difference counts the entries taken out of the list: five chosen with three
        // remaining asks about two posted bills.
        const QString ask = QStringLiteral("包含已出账的单据%1张，是否将未出账单据出账？").arg(BillNos.size() - remaining.size());
        // Anything but Yes stops the posting, so closing the box without an answer counts as a
        // refusal.
        if (ShowNotice(ask, QStringLiteral("提示"), MbYesNo) != IdYes) return false;
    }
    // Results are gathered in locals and copied out only after success, so a refusal or an
    // exception leaves the caller's list and company unchanged.
    QString message, company;
    if (!CheckBillsPostable(BlKindNo, remaining, ComNoField, message, company, &conn)) {
        ShowNotice(message, QStringLiteral("提示"), MbOk);
        return false;
    }
    ComNo = company;
    BillNos = remaining;
    return true;
}

int GetVoucherSn(const QString& ComNo, const QString& VoucherTypeNo, const QString& VoucherDt, TADOConnection* Conn)
{
    auto proc = bills::callProcedure(connectionOr(Conn), QStringLiteral("GetVoucherSn;1"),
                                     {{QStringLiteral("@ComNo"), ComNo},
                                      {QStringLiteral("@VoucherTypeNo"), VoucherTypeNo},
                                      {QStringLiteral("@VoucherDt"), VoucherDt}});
    // 0 means that the procedure gave no usable number.
    return proc->Parameters().ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toIntOr(0);
}

QString GetBillCZType(const QString& BlKindNo, TADOConnection* Conn)
{
    // @CZType is sent as an empty text only to declare it; the procedure fills it and it is read
    // back below.
    auto proc = bills::callProcedure(connectionOr(Conn), QStringLiteral("RAC031_1"),
                                     {{QStringLiteral("@BlKindNo"), BlKindNo}, {QStringLiteral("@CZType"), QString()}});
    return proc->Parameters().ParamByName(QStringLiteral("@CZType")).Value.toStringOr(QString());
}

} // namespace orvia::checks
