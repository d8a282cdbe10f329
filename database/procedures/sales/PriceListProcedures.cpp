/*
 * Keeps which products a price kind holds (records in TBB030) and their prices, for kinds stored
 * in TBB029. The two editing procedures read the kind, check the operator against it, change rows
 * and commit last, so one refused entry stops the whole call. Clearing a kind opens no transaction
 * and looks instead at the operation it runs under. A product must be filed into a kind before its
 * prices can be saved, because saving only updates records that exist.
 */
#include "database/procedures/sales/PriceListProcedures.h"

#include "database/procedures/sales/PlannedPriceChecks.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/OperatorRights.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/WriteRights.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/drivers/Driver.h"

#include <QSet>
#include <QStringList>

namespace orvia::procedures {

namespace {

// Refusing throws, so nothing after the call runs and a commit further down is not reached.
[[noreturn]] void refuse(const QString& text) { throw EDatabaseError(text); }

// Parts are trimmed, blank ones and repeats are dropped, and the first order is kept: " 12, ,7,12"
// gives 12 and 7.
QStringList listOf(const QString& text)
{
    QStringList out;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts))
        if (const QString t = part.trimmed(); !t.isEmpty() && !out.contains(t)) out << t;
    return out;
}

// An empty depot makes this a general kind. The managers are employee numbers, compared with the
// login's handler; the items name the price columns the kind may use.
struct Kind {
    QString no, name, depot;
    QStringList items, managers;
};

Kind readKind(ProcSql& sql, const QString& no)
{
    auto row = sql.open(QStringLiteral("SELECT PrcProjKindNo, PrcProjKindName, PrcdiffCondGroup, PrcProjList, ManageManList FROM TBB029 "
                                       "WHERE PrcProjKindNo = ?"),
                        {Variant(no)});
    if (!row->next()) refuse(QStringLiteral("价目种类“%1”不存在。").arg(no));
    // NULL and blanks both become an empty text, so a kind with NULL in PrcdiffCondGroup counts as
    // general just like one with ''.
    const auto text = [&](int i) { return row->isNull(i) ? QString() : row->getString(i).trimmed(); };
    // Filled by position: the order must match both the SELECT list and the members of Kind.
    return {text(0), text(1), text(2), listOf(text(3)), listOf(text(4))};
}

// The super user, or a manager of the kind holding the price operation.
void requireManager(const ProcedureCall& call, const Kind& kind)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    if (!login || login->isSuperUser()) return;
    // Being on the kind's manager list and holding the price operation are both needed; neither is
    // enough alone.
    if (!kind.managers.contains(login->handlerNo.trimmed()))
        refuse(QStringLiteral("当前操作员不是价目种类“%1”的管理人，不能设置其商品和价格。").arg(kind.name));
    const int object = objectOfKind(call.connection(), QStringLiteral("TBB029"));
    if (!readRights(call.connection(), login->loginId)->holds(object, PriceListPriceHandle))
        refuse(QStringLiteral("当前操作员没有设置价格的权限。"));
}

// The condition of the kinds that share a product's place with this one: the same depot, or all general kinds.
QString sameGroup(const Kind& kind, std::vector<Variant>& args)
{
    // No placeholder and no argument here, so the two stay in step. With a depot, its value goes
    // after whatever the caller has already pushed, so this condition's question mark must come
    // last in the statement.
    if (kind.depot.isEmpty()) return QStringLiteral("(PrcdiffCondGroup IS NULL OR PrcdiffCondGroup = '')");
    args.push_back(Variant(kind.depot));
    return QStringLiteral("PrcdiffCondGroup = ?");
}

// Removals run before additions, so a product named in both lists loses its old price record and
// is filed again with a new one.
void setKindProducts(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    const Kind kind = readKind(sql, textParam(call, "@Kind").trimmed());
    requireManager(call, kind);
    // Two sessions filing products into kinds of one depot wait for each other here.
    std::vector<Variant> lockArgs;
    const QString group = sameGroup(kind, lockArgs);
    // Writes each number back to itself: no value changes, but the rows of the whole group stay
    // locked until the commit. Without it two calls could both find a product unclaimed and both
    // insert it.
    sql.execute(QStringLiteral("UPDATE TBB029 SET PrcProjKindNo = PrcProjKindNo WHERE ") + group, std::span<const Variant>(lockArgs));
    for (const QString& product : listOf(textParam(call, "@Removed")))
        sql.execute(QStringLiteral("DELETE FROM TBB030 WHERE PrcProjKindNo = ? AND PrdNo = ?"), {Variant(kind.no), Variant(product)});
    for (const QString& product : listOf(textParam(call, "@Added"))) {
        if (!sql.scalar(QStringLiteral("SELECT 1 FROM TAF068 WHERE PrdWithinNo = ?"), {Variant(product)}))
            refuse(QStringLiteral("商品“%1”不存在。").arg(product));
        // The order follows the question marks below: product, this kind, then the depot if
        // sameGroup adds one.
        std::vector<Variant> args{Variant(product), Variant(kind.no)};
        const QString others = sameGroup(kind, args);
        auto held = sql.open(QStringLiteral("SELECT K.PrcProjKindName, P.PrdNm FROM TBB030 R INNER JOIN TBB029 K ON K.PrcProjKindNo = "
                                            "R.PrcProjKindNo LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = R.PrdNo WHERE R.PrdNo = ? "
                                            "AND R.PrcProjKindNo <> ? AND K.PrcProjKindNo IN (SELECT PrcProjKindNo FROM TBB029 WHERE %1)")
                                 .arg(others),
                             std::span<const Variant>(args));
        // The product may have no name to show, in which case the message uses its number.
        if (held->next())
            refuse(QStringLiteral("商品“%1”已属于价目种类“%2”，不能再加入价目种类“%3”。")
                       .arg(held->isNull(1) ? product : held->getString(1).trimmed(), held->getString(0).trimmed(), kind.name));
        held.reset();
        // A product already in this kind is left alone, so adding it again keeps its prices.
        if (!sql.scalar(QStringLiteral("SELECT ID FROM TBB030 WHERE PrcProjKindNo = ? AND PrdNo = ?"), {Variant(kind.no), Variant(product)}))
            sql.execute(QStringLiteral("INSERT INTO TBB030 (PrcProjKindNo, PrdNo) VALUES (?, ?)"), {Variant(kind.no), Variant(product)});
    }
    tx.commit();
}

// "Prc1" … "Prc10": the only columns a price line may name.
QString priceColumn(const QString& item)
{
    // The name is built from the counter, not copied from the input: "prc3" gives "Prc3", and the
    // caller's own text does not get into the UPDATE. Anything else, such as "Prc11", gives an
    // empty text.
    for (int i = 1; i <= 10; ++i)
        if (item.compare(QStringLiteral("Prc%1").arg(i), Qt::CaseInsensitive) == 0) return QStringLiteral("Prc%1").arg(i);
    return {};
}

// Each line becomes one UPDATE of just the columns it names; the others keep their values. With
// Prc1 and Prc3 among the kind's items, a line of 1001, "Prc1=12.304" and "Prc3=" sets Prc1 to
// 12.30 and Prc3 to 0 for product 1001.
void saveKindPrices(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    const Kind kind = readKind(sql, textParam(call, "@Kind").trimmed());
    requireManager(call, kind);
    // Holds the kind's items in the spelling priceColumn gives, so the cells below compare equal
    // whatever their case. Items that are not price columns are passed over.
    QSet<QString> own;
    for (const QString& item : kind.items)
        if (const QString c = priceColumn(item); !c.isEmpty()) own.insert(c);
    int lineNo = 0;
    for (const QString& raw : textParam(call, "@Rows").split(u'\n')) {
        const QString line = QString(raw).remove(u'\r');
        // Counted before blank lines are skipped, so a message gives the line's place in the text
        // as sent, starting at 1.
        ++lineNo;
        if (line.trimmed().isEmpty()) continue;
        const QStringList cells = line.split(u'\t');
        const QString product = cells.first().trimmed();
        QStringList sets;
        std::vector<Variant> args;
        for (qsizetype i = 1; i < cells.size(); ++i) {
            // Without an equals sign this is -1, and left(-1) returns the whole cell, which the
            // refusal then quotes.
            const qsizetype eq = cells[i].indexOf(u'=');
            const QString column = priceColumn(cells[i].left(eq).trimmed());
            if (eq < 0 || column.isEmpty() || !own.contains(column))
                refuse(QStringLiteral("第%1行：“%2”不是价目种类“%3”的价格项。").arg(lineNo).arg(cells[i].left(eq).trimmed(), kind.name));
            const QString text = cells[i].mid(eq + 1).trimmed();
            const std::optional<Currency> value = text.isEmpty() ? std::optional<Currency>(Currency()) : Currency::parse(text);
            if (!value) refuse(QStringLiteral("第%1行：价格“%2”不是数字。").arg(lineNo).arg(text));
            sets << column + QStringLiteral(" = ?");
            args.push_back(Variant(value->rounded(2)));
        }
        // A line with a product and no pairs has nothing to set, and an empty SET list would be
        // invalid SQL. It is passed over without looking whether the kind holds the product.
        if (sets.isEmpty()) continue;
        // The prices were pushed in the order of the SET list, so the WHERE values have to follow
        // them.
        args.insert(args.end(), {Variant(kind.no), Variant(product)});
        if (sql.execute(QStringLiteral("UPDATE TBB030 SET %1 WHERE PrcProjKindNo = ? AND PrdNo = ?").arg(sets.join(QStringLiteral(", "))),
                        std::span<const Variant>(args)) == 0)
            refuse(QStringLiteral("第%1行：商品“%2”不在价目种类“%3”中。").arg(lineNo).arg(product, kind.name));
    }
    tx.commit();
}

// A deleted kind's price records, inside the delete of that kind only.
void clearKindRecords(const ProcedureCall& call)
{
    const QString kind = textParam(call, "@Kind").trimmed();
    // Applies only while a WriteRights is current and checking. The running operation must then be
    // the delete on one of the two kind objects, and if it lists bill numbers, this kind must be
    // among them.
    if (WriteRights* rights = WriteRights::current(); rights && rights->checks()) {
        const OperationEntry* op = rights->operation();
        constexpr int DeleteHandle = 204;
        const bool kindsObject = op && (op->objectNo == objectOfKind(call.connection(), QStringLiteral("TBB029")) ||
                                        op->objectNo == objectOfKind(call.connection(), QStringLiteral("TBB029_1")));
        if (!kindsObject || op->handleNo != DeleteHandle ||
            (!op->billNos.isEmpty() && !op->billNos.contains(kind)))
            refuse(QStringLiteral("只有删除价目种类时才能清除其商品价格。"));
    }
    ProcSql(call.connection()).execute(QStringLiteral("DELETE FROM TBB030 WHERE PrcProjKindNo = ?"), {Variant(kind)});
}

} // namespace

// Each handler sets the return value 0 only after its work is done, since a refusal leaves by
// exception, and returns a null cursor because it has no rows to hand back.
std::vector<ProcedureDefinition> priceListProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("SetKindProducts"),
                   {returnValue(), input("@Kind", ftString, 20), input("@Added", ftMemo), input("@Removed", ftMemo)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       setKindProducts(call);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    out.push_back({QStringLiteral("SaveKindPrices"),
                   {returnValue(), input("@Kind", ftString, 20), input("@Rows", ftMemo)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       saveKindPrices(call);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    out.push_back({QStringLiteral("ClearKindRecords"),
                   {returnValue(), input("@Kind", ftString, 20)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       clearKindRecords(call);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    // The planned-price bills' check inside their save.
    for (ProcedureDefinition& check : plannedPriceCheckProcedures()) out.push_back(std::move(check));
    return out;
}

} // namespace orvia::procedures
