/*
 * Registers the server procedures through which bills are posted to vouchers, as definitions whose
 * lambdas unpack the parameters and hand the work to helpers. CreateVoucher parses the bill list,
 * has buildVoucher compute the rows and flattens the result into one cursor with builtRows.
 * CheckVoucherBills;1 takes the same list format and answers with the text from billsRefusal.
 * RAC031_2 is the one that writes: it goes through copyTemplateRows, which reports bad input by
 * throwing. The helpers share no state; each works through the ProcSql made for its call.
 */
#include "database/procedures/ledger/PostingProcedures.h"

#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/WriteRights.h"
#include "database/procedures/ledger/VoucherBuilder.h"
#include "domain/bills/PostableStates.h"
#include "domain/posting/BillFamilies.h"

#include <QHash>

namespace orvia::procedures {

namespace {

using namespace posting;
using namespace domain::posting;

// Flattens the voucher into one cursor with two record shapes told apart by "Type": false is a
// voucher row, true a bill link. A link borrows the row columns: the bill kind stands in
// "TemplateNo", the bill number in "SubjectNo" and the bill line's mark in "ShiftToRowMark". Rows
// come before links.
std::unique_ptr<db::Cursor> builtRows(const BuiltVoucher& v)
{
    // Both addRow calls below fill these columns by position, so a column added or moved here must
    // change in both value lists.
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("Type", ftBoolean), column("RowMark", ftInteger), column("TemplateNo", ftString, 30), column("SubjectNo", ftString, 30),
        column("Brief", ftString, 500), column("JDOrientation", ftInteger), column("TxSum", ftCurrency), column("CACalcMark", ftBoolean),
        column("DeptCalcMark", ftBoolean), column("SquareManTypeNo", ftString, 10), column("SquareManNo", ftString, 20),
        column("OperationDeptNo", ftString, 20), column("OperationEmpNo", ftString, 20), column("ExteriorMoneyNo", ftString, 20),
        column("MoneyKindName", ftString, 50), column("ExchangeRate", ftFloat), column("ExteriorMoneySum", ftCurrency),
        column("ShiftToRowMark", ftInteger)});
    // An unset party, department, employee or currency goes out as null rather than as an empty
    // string.
    auto textOrNull = [](const QString& t) { return t.isEmpty() ? Variant::null() : Variant(t); };
    for (const BuiltRow& r : v.rows)
        out->addRow({Variant(false), Variant(r.rowMark), Variant(r.templateNo), Variant(r.subjectNo), Variant(r.brief), Variant(r.side),
                     Variant(r.sum), Variant(r.caCalc), Variant(r.deptCalc), textOrNull(r.partyType), textOrNull(r.party), textOrNull(r.deptNo),
                     textOrNull(r.empNo), textOrNull(r.exteriorMoneyNo), textOrNull(r.moneyKindName),
                     r.exchangeRate > 0 ? Variant(r.exchangeRate) : Variant::null(), r.exchangeRate > 0 ? Variant(r.exteriorSum) : Variant::null(),
                     Variant::null()});
    for (const BuiltLink& l : v.links)
        out->addRow({Variant(true), Variant(l.rowMark), Variant(l.kind), Variant(l.no), Variant::null(), Variant::null(), Variant::null(),
                     Variant::null(), Variant::null(), Variant::null(), Variant::null(), Variant::null(), Variant::null(), Variant::null(),
                     Variant::null(), Variant::null(), Variant::null(), Variant(l.lineRowMark)});
    return out;
}

// Why the bills may not be posted to the voucher, empty when they may: a
// bill another voucher holds, a bill not there or not in a postable state, a
// bill of another company. Without a list, the bills the voucher holds.
QString billsRefusal(ProcSql& sql, const QString& id, std::vector<BillKey> bills)
{
    bool ok = false;
    const qlonglong number = id.toLongLong(&ok);
    if (!ok) return QStringLiteral("凭证标识“%1”无效").arg(id);
    // The parsed number goes to TCC007 as text but to TCC001 as an integer. Going through the
    // number also normalizes the text, so "007" is compared as "7".
    const Variant voucherId(QString::number(number));
    const auto company = sql.scalar(QStringLiteral("SELECT ComNo FROM TCC001 WHERE VoucherID = ?"), {Variant(int64_t(number))});
    // A voucher without a row in TCC001 has no company to compare with, and the check ends here
    // with no refusal.
    if (!company) return {};
    const QString comNo = company->isNull() ? QString() : company->toString().trimmed();
    if (bills.empty()) {
        auto linked = sql.open(QStringLiteral("SELECT BlKindNo, BlNo FROM TCC007 WHERE VoucherID = ?"), {voucherId});
        while (linked->next()) bills.push_back({linked->getString(0).trimmed(), linked->getString(1).trimmed()});
    }
    // All bills are checked before anything is answered, so one message can name several of them.
    // Each pass of the loop puts its bill into at most one list, by the first reason that applies.
    QStringList twice, unpostable, foreign;
    for (const BillKey& b : bills) {
        const QString name = b.kind + u' ' + b.no;
        // Links of this voucher itself are left out of the count, so saving it again with bills it
        // already holds is not refused.
        const auto others = sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TCC007 WHERE BlKindNo = ? AND BlNo = ? AND VoucherID <> ?"),
                                       {Variant(b.kind), Variant(b.no), voucherId});
        if (others && others->toInt64() > 0) {
            twice << name;
            continue;
        }
        // A kind that belongs to no family has no head table to look in, so its bills count as not
        // postable.
        const BillFamily* family = familyOf(b.kind);
        if (!family) {
            unpostable << name;
            continue;
        }
        // A family without states selects NULL in place of BlProcStateNo. Column 1 therefore
        // exists either way, and the state test below is skipped for such a family.
        auto head = sql.open(QStringLiteral("SELECT H.ComNo, %4 FROM %1 H WHERE %2 = ? AND H.%3 = ?")
                                 .arg(family->head, family->kindSql(QStringLiteral("H")), family->noColumn,
                                      family->stated ? QStringLiteral("H.BlProcStateNo") : QStringLiteral("NULL")),
                             {Variant(b.kind), Variant(b.no)});
        if (!head->next() || (family->stated && !domain::IsBillStatePostable(b.kind, head->isNull(1) ? QString() : head->getString(1))))
            unpostable << name;
        else if ((head->isNull(0) ? QString() : head->getString(0).trimmed()) != comNo) foreign << name;
    }
    // Only one reason is reported, in this order: held by another voucher, not postable, of
    // another company. With one bill held elsewhere and another of a foreign company, the answer
    // names just the first.
    if (!twice.isEmpty()) return QStringLiteral("单据%1已经生成过凭证，不能重复出账。").arg(twice.join(u','));
    if (!unpostable.isEmpty()) return QStringLiteral("单据%1不存在或不是可以出账的状态，不能出账。").arg(unpostable.join(u','));
    if (!foreign.isEmpty()) return QStringLiteral("单据%1不属于凭证的公司，不能出账。").arg(foreign.join(u','));
    return {};
}

// Copies the template rows of `ids` into the template of every target
// sub-item of the kind (a target without one gets it), keeping their groups
// apart from the target's own. A target that is not a leaf sub-item of its
// list refuses the whole copy.
void copyTemplateRows(ProcSql& sql, const QString& kind, int fieldType, const QString& idText, const QString& targetText)
{
    // Both tables are checked before anything is read or a template number is drawn, so missing
    // rights end the call with nothing done.
    if (WriteRights* rights = WriteRights::current(); rights && rights->checks())
        rights->checkWrites({QStringLiteral("TAC031"), QStringLiteral("TAC032")});
    std::vector<Variant> ids;
    // An empty part between commas is skipped, but a part of blanks alone is not a number and
    // refuses the copy.
    for (const QString& part : idText.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong id = part.trimmed().toLongLong(&ok);
        if (!ok) throw EDatabaseError(QStringLiteral("模板分录标识“%1”无效").arg(part.trimmed()));
        ids.emplace_back(int64_t(id));
    }
    // Without this check an empty list would build "IN ()" below, which is not valid SQL.
    if (ids.empty()) throw EDatabaseError(QStringLiteral("没有选择需要复制的凭证分录。"));
    QStringList marks;
    for (size_t i = 0; i < ids.size(); ++i) marks << QStringLiteral("?");
    struct Source {
        int group;
        Variant side, subject, amount, unite, brief;
    };
    // The rows are held in memory before the first insert, so a target that is also the template
    // being copied from does not feed its own new rows back into the copy.
    std::vector<Source> source;
    auto rows = sql.open(QStringLiteral("SELECT RowMark, JDOrientation, AcctSubjectNo, SumOrigin, UniteMark, Brief FROM TAC032 WHERE ID IN (%1) "
                                        "ORDER BY RowNo, ID")
                             .arg(marks.join(u',')),
                         std::span<const Variant>(ids));
    // A row without a group mark is taken as group 0, which is renumbered like the others.
    while (rows->next())
        source.push_back({int(rows->isNull(0) ? 0 : rows->getInt64(0)), rows->value(1), rows->value(2), rows->value(3), rows->value(4), rows->value(5)});
    if (source.empty()) throw EDatabaseError(QStringLiteral("没有选择需要复制的凭证分录。"));
    for (const QString& part : targetText.split(u',', Qt::SkipEmptyParts)) {
        const QString target = part.trimmed();
        if (target.isEmpty()) continue;
        // Templates are set on leaf sub-items only.
        std::optional<Variant> known;
        // For field type 4 the target must be a class with no child class in TAF067; for type 3 it
        // must be a number present in TAF078. Other field types are taken as given, without a
        // lookup.
        if (fieldType == 4)
            known = sql.scalar(QStringLiteral("SELECT C.ClsNo FROM TAF067 C WHERE C.ClsNo = ? AND NOT EXISTS (SELECT 1 FROM TAF067 S WHERE S.ParentClsNo = C.ClsNo)"),
                               {Variant(target)});
        else if (fieldType == 3)
            known = sql.scalar(QStringLiteral("SELECT WholePrdNo FROM TAF078 WHERE WholePrdNo = ?"), {Variant(target)});
        else
            known = Variant(target);
        // Targets earlier in the list may already have their rows by now, so undoing them rests on
        // the call's transaction being rolled back after this throw.
        if (!known) throw EDatabaseError(QStringLiteral("“%1”不是可以设置出账模板的末级明细项目。").arg(target));
        QString templateNo;
        if (auto head = sql.scalar(QStringLiteral("SELECT TemplateNo FROM TAC031 WHERE BlKindNo = ? AND BlField = ? AND FieldType = ?"),
                                   {Variant(kind), Variant(target), Variant(fieldType)}))
            templateNo = head->toString().trimmed();
        else {
            templateNo = QString::number(drawCounter(sql.connection(), QStringLiteral("inc|tac031")));
            sql.execute(QStringLiteral("INSERT INTO TAC031 (TemplateNo, BlKindNo, BlField, FieldType) VALUES (?, ?, ?, ?)"),
                        {Variant(templateNo), Variant(kind), Variant(target), Variant(fieldType)});
        }
        // New rows are appended after the target's own. With a highest RowNo of 5 and a highest
        // RowMark of 2, source rows of groups 1, 1 and 4 are stored as groups 3, 3 and 4 with
        // RowNo 6, 7 and 8. An empty template starts at 1 for both.
        const auto lastRow = sql.scalar(QStringLiteral("SELECT MAX(RowNo) FROM TAC032 WHERE TemplateNo = ?"), {Variant(templateNo)});
        const auto lastGroup = sql.scalar(QStringLiteral("SELECT MAX(RowMark) FROM TAC032 WHERE TemplateNo = ?"), {Variant(templateNo)});
        int rowNo = lastRow && !lastRow->isNull() ? lastRow->toInt() : 0;
        const int groupBase = lastGroup && !lastGroup->isNull() ? lastGroup->toInt() : 0;
        QHash<int, int> groups;
        for (const Source& r : source) {
            // The new mark depends on how many groups were met before, so gaps between the source
            // marks close up and rows of one source group stay together as alternatives.
            if (!groups.contains(r.group)) groups.insert(r.group, groupBase + int(groups.size()) + 1);
            sql.execute(QStringLiteral("INSERT INTO TAC032 (TemplateNo, RowMark, RowNo, JDOrientation, AcctSubjectNo, SumOrigin, UniteMark, Brief) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                        {Variant(templateNo), Variant(groups.value(r.group)), Variant(++rowNo), r.side, r.subject, r.amount, r.unite, r.brief});
        }
    }
}

} // namespace

// Each entry gives a procedure's name, its parameters and the code to run. Parameters are looked
// up by name inside the lambdas, so a name changed in the list has to change there too.
std::vector<ProcedureDefinition> postingProcedures()
{
    std::vector<ProcedureDefinition> out;
    // The posting mode of a mode key ("TBC003", "ZJCZ" ...): "1" by detail
    // (or by company account), "0" by bill and for a key the text lacks.
    out.push_back({QStringLiteral("RAC031_1"),
                   {returnValue(), input("@BlKindNo", ftString, 30), output("@CZType", ftString, 10)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql sql(call.connection());
                       const auto text = sql.scalar(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = ?"), {Variant(ModeConfigNo)});
                       // A missing or null configuration text is passed on as an empty one, so
                       // modeOf decides the answer in that case as well.
                       call.param(QStringLiteral("@CZType")).value =
                           modeOf(text && !text->isNull() ? text->toString() : QString(), textParam(call, "@BlKindNo").trimmed());
                       call.setReturnValue(0);
                       return nullptr;
                   },
                   false, false, true});
    // The rows of the voucher the bills post to. "@Bills" names them as
    // "kind<TAB>number" lines; the answer is 0, or the refusal's code with
    // its text after one blank in "@ErrorMess".
    out.push_back({QStringLiteral("CreateVoucher"),
                   {returnValue(), input("@Bills", ftMemo), output("@ErrorMess", ftString, 2000)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql sql(call.connection());
                       BuiltVoucher voucher;
                       const BuildRefusal refusal = buildVoucher(sql, parseBillKeys(textParam(call, "@Bills")), voucher);
                       // The text starts with the blank itself, and the code travels in the return
                       // value. With code 0 the parameter is set to an empty string.
                       call.param(QStringLiteral("@ErrorMess")).value = refusal.code ? u' ' + refusal.message : QString();
                       call.setReturnValue(refusal.code);
                       // After a refusal buildVoucher has emptied the voucher, so the caller gets
                       // a cursor with its columns but no rows.
                       return builtRows(voucher);
                   },
                   false, false, true});
    // The chosen rows of a sub-item template copied into the templates of
    // other sub-items of the kind, all or none (the call's transaction).
    out.push_back({QStringLiteral("RAC031_2"),
                   {returnValue(), input("@BlKindNo", ftString, 30), input("@FieldType", ftInteger), input("@IDValues", ftMemo),
                    input("@BlFieldValues", ftMemo)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql sql(call.connection());
                       copyTemplateRows(sql, textParam(call, "@BlKindNo").trimmed(), intParam(call, "@FieldType"), textParam(call, "@IDValues"),
                                        textParam(call, "@BlFieldValues"));
                       // Reached only when every target was copied, since copyTemplateRows leaves
                       // by exception otherwise.
                       call.setReturnValue(0);
                       return nullptr;
                   },
                   false, false, true});
    // Queued in a voucher's save before its bill links ("@Bills" as for
    // "CreateVoucher"): no bill another voucher holds, each postable and of
    // the voucher's company. The key of the links holds against a race.
    out.push_back(refusalCheck(QStringLiteral("CheckVoucherBills;1"), {returnValue(), input("@VoucherID", ftString, 30), input("@Bills", ftMemo)},
                               [](ProcSql& sql, const ProcedureCall& call) -> QString {
                                   // An empty "@Bills" parses to an empty list, which makes
                                   // billsRefusal check the links already stored for the voucher.
                                   return billsRefusal(sql, textParam(call, "@VoucherID").trimmed(), parseBillKeys(textParam(call, "@Bills")));
                               }));
    return out;
}

} // namespace orvia::procedures
