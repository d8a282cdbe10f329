/*
 * Decides whether a product, depot, place, class or service record may be deleted or changed by
 * probing other tables for rows that stand in the way. goodsRecordRefusal normalises the request
 * and hands it to the helper for its kind and mode. Refusals travel as text, with an empty string
 * meaning that the record passes, and the first one found ends the search. Nothing here writes to
 * the tables; the two procedures at the end differ only in how they deliver the text.
 */
#include "database/procedures/products/GoodsChecks.h"

#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/Schema.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

// Must be asked before a query on a table or column that an account set may lack, since a
// statement naming an absent one would fail instead of finding nothing. Without a column, only the
// table is looked up.
bool hasTable(const char* name, const char* column = nullptr)
{
    const schema::Table* t = schema::Schema::accountSet().table(QString::fromLatin1(name));
    return t && (!column || t->column(QString::fromLatin1(column)));
}

// No row, a null and a blank value all come back as an empty string, so callers need a single
// isEmpty test.
QString text(const std::optional<Variant>& v) { return v && !v->isNull() ? v->toString().trimmed() : QString(); }

// A leaf class that categories, business opportunities or equipment
// registrations name takes no child: they would lose their class.
QString classInUse(ProcSql& sql, const QString& clsNo)
{
    // Read ahead of the checks because each refusal below quotes the class by name.
    const QString name = text(sql.scalar(QStringLiteral("SELECT ClsName FROM TAF067 WHERE ClsNo = ?"), {Variant(clsNo)}));
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TAF075 WHERE ClsNo = ?"), {Variant(clsNo)}))
        return QStringLiteral("商品类别 \"%1\" 已设置品牌类型，不能进行新增子结点、修改、删除等操作！").arg(name);
    // The class number is compared with a column called EquipmentNo, here and in TBD008. The
    // column is part of the guard, so a table without it is skipped.
    if (hasTable("TBB012", "EquipmentNo"))
        if (sql.scalar(QStringLiteral("SELECT 1 FROM TBB012 WHERE EquipmentNo = ?"), {Variant(clsNo)}))
            return QStringLiteral("商品类别 \"%1\" 已被商机引用，不能进行新增子结点、修改、删除等操作！").arg(name);
    if (hasTable("TBD008", "EquipmentNo"))
        if (sql.scalar(QStringLiteral("SELECT 1 FROM TBD008 WHERE EquipmentNo = ?"), {Variant(clsNo)}))
            return QStringLiteral("商品类别 \"%1\" 已被设备登记单引用，不能进行新增子结点、修改、删除等操作！").arg(name);
    return {};
}

// The list of last-level classes deletes a class only while nothing names it.
QString leafDeleteRefusal(ProcSql& sql, const QString& clsNo)
{
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TAF075 WHERE ClsNo = ?"), {Variant(clsNo)}))
        return QStringLiteral("该商品类别已设置品牌类型，不能删除！");
    if (hasTable("TBB012", "EquipmentNo"))
        if (sql.scalar(QStringLiteral("SELECT 1 FROM TBB012 WHERE EquipmentNo = ?"), {Variant(clsNo)}))
            return QStringLiteral("该商品类别已被商机引用，不能删除！");
    if (hasTable("TBD008", "EquipmentNo"))
        if (sql.scalar(QStringLiteral("SELECT 1 FROM TBD008 WHERE EquipmentNo = ?"), {Variant(clsNo)}))
            return QStringLiteral("该商品类别已被设备登记单引用，不能删除！");
    return {};
}

QString depotNegative(ProcSql& sql, const QString& depotNo)
{
    // One negative row is enough, whichever company it belongs to; a surplus in another row does
    // not offset it.
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TBC017 WHERE DepotNo = ? AND SepDepotStNum < 0"), {Variant(depotNo)}))
        return QStringLiteral("该仓库的商品存在负库存，不能去掉负库存标识！");
    return {};
}

QString depotStoppable(ProcSql& sql, const QString& depotNo)
{
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TAF063 WHERE AscrpDepotNo = ?"), {Variant(depotNo)}))
        return QStringLiteral("该仓库下有库位存在，不能停用！");
    // Only balances under the company that the depot belongs to are looked at, through the join on
    // AscrpComNo. A negative balance blocks the stop just as a positive one does.
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TBC017 S JOIN TAF062 D ON D.DepotNo = S.DepotNo AND D.AscrpComNo = S.ComNo "
                                  "WHERE S.DepotNo = ? AND S.SepDepotStNum <> 0"),
                   {Variant(depotNo)}))
        return QStringLiteral("该仓库的商品结存量不为零，不能停用！");
    return {};
}

// Any movement with a quantity counts, also when the movements net to zero;
// the tables of modules the account set lacks are skipped.
bool placeHoldsStock(ProcSql& sql, const QString& placeNo)
{
    // TBA016 is listed twice because a move names two places, and the one asked about may be on
    // either side.
    const std::pair<const char*, const char*> lines[] = {{"TBC014", "DepositaryNo"}, {"TBC016", "DepositaryNo"},
                                                         {"TBA016", "MoveOutDepositaryNo"}, {"TBA016", "MoveInDepositaryNo"}};
    // Table and column names cannot be bound as parameters, so they are put into the text from the
    // fixed list above, while the place number is bound. Num is checked in the schema as well
    // because the condition uses it.
    for (const auto& [table, column] : lines)
        if (hasTable(table, column) && hasTable(table, "Num")
            && sql.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND Num <> 0").arg(QLatin1String(table), QLatin1String(column)),
                          {Variant(placeNo)}))
            return true;
    return false;
}

// CHILD and STOP are answered directly; every other mode is treated as a saved record and calls
// back into this method with those two. The recursion therefore goes one level deep.
QString placeRefusal(ProcSql& sql, const QString& key, const QString& mode)
{
    if (mode == u"CHILD" || mode == u"STOP") {
        if (!placeHoldsStock(sql, key)) return {};
        const QString name = text(sql.scalar(QStringLiteral("SELECT DepositaryName FROM TAF063 WHERE DepositaryNo = ?"), {Variant(key)}));
        return name + (mode == u"CHILD" ? QStringLiteral("中的商品结存量不为零，不能新增下级库位！") : QStringLiteral("中的商品结存量不为零，不能停用！"));
    }
    auto row = sql.open(QStringLiteral("SELECT ParentDepositaryNo, StopUseState FROM TAF063 WHERE DepositaryNo = ?"), {Variant(key)});
    if (!row->next()) return {};
    const QString parent = row->isNull(0) ? QString() : row->value(0).toString().trimmed();
    // A null StopUseState counts as in use; only a stored 0 means that the place is stopped.
    const bool inUse = row->isNull(1) || row->value(1).toInt() != 0;
    // The parent is asked the CHILD question first, so its refusal, carrying the parent's name,
    // wins over one about the place itself. A place at the top has no parent to ask.
    if (!parent.isEmpty())
        if (QString refusal = placeRefusal(sql, parent, QStringLiteral("CHILD")); !refusal.isEmpty()) return refusal;
    return inUse ? QString() : placeRefusal(sql, key, QStringLiteral("STOP"));
}

// Any mode other than MINUS and STOP reads the depot's stored marks and applies the checks they
// call for.
QString depotRefusal(ProcSql& sql, const QString& key, const QString& mode)
{
    if (mode == u"MINUS") return depotNegative(sql, key);
    if (mode == u"STOP") return depotStoppable(sql, key);
    auto row = sql.open(QStringLiteral("SELECT MinusStockMark, StopUseState FROM TAF062 WHERE DepotNo = ?"), {Variant(key)});
    if (!row->next()) return {};
    // Only a stored 0 triggers the check. A null mark is passed over, as is a null StopUseState
    // below.
    if (!row->isNull(0) && row->value(0).toInt() == 0)
        if (QString refusal = depotNegative(sql, key); !refusal.isEmpty()) return refusal;
    if (!row->isNull(1) && row->value(1).toInt() == 0) return depotStoppable(sql, key);
    return {};
}

QString classRefusal(ProcSql& sql, const QString& key, const QString& mode)
{
    if (mode == u"CHILD") return classInUse(sql, key);
    // As saved: a parent whose only child this class is got its first child now.
    const QString parent = text(sql.scalar(QStringLiteral("SELECT ParentClsNo FROM TAF067 WHERE ClsNo = ?"), {Variant(key)}));
    // A class at the top level takes nothing from a parent, so there is nothing to check.
    if (parent.isEmpty()) return {};
    const auto children = sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TAF067 WHERE ParentClsNo = ?"), {Variant(parent)});
    // The saved class is already among the counted rows, so a count of 1 means it is the parent's
    // first child and the parent was a leaf until now. With 2 or more the parent has another child
    // as well and the check is skipped.
    if (children && children->toInt() > 1) return {};
    return classInUse(sql, parent);
}

// Where the records of the kinds are named, with the caption a refused delete
// shows; a table or column the account set lacks is skipped.
struct GoodsUse {
    const char* kind;
    const char* table;
    const char* column;
    const char* caption;
    // Joined with AND when set. The balance entries use it so that rows standing at zero do not
    // block a delete.
    const char* also = nullptr; // a further condition on the naming rows
};

// Entries are tried from top to bottom, so their order decides the caption when several apply: a
// product found in both TBC014 and TBC025 is reported under TBC014. A kind may have several
// entries, even on one table, as TAF184 has for its two unit columns. TAF067 also points at
// itself, which keeps a class with children from being deleted.
const GoodsUse goodsUses[] = {
    {"TAF068", "TBC014", "PrdWithinNo", "入库单明细"},
    {"TAF068", "TBC016", "PrdWithinNo", "出库单明细"},
    {"TAF068", "TBC017", "PrdWithinNo", "商品库存结存", "SepDepotStNum <> 0"},
    {"TAF068", "TBC025", "PrdWithinNo", "序列号记录"},
    {"TAF068", "TBB019", "PrdWithinNo", "计划价格单明细"},
    {"TAF068", "TEA011", "PrdWithinNo", "物料清单"},
    {"TAF068", "TEA012", "PrdWithinNo", "物料清单明细"},
    {"TAF068", "TAF078", "PrdWithinNo", "商品套件"},
    {"TAF068", "TAF079", "PrdWithinNo", "商品套件明细"},
    {"TAF068", "TAF091", "PrdWithinNo", "采购套件"},
    {"TAF068", "TAF092", "PrdWithinNo", "采购套件明细"},
    {"TAF068", "TAF090", "PrdWithinNo", "供应商商品"},
    {"TAF068", "TAF088", "PrdWithinNo", "采购分类商品"},
    {"TAF184", "TAF068", "MainMeasUnitNo", "商品"},
    {"TAF184", "TAF068", "AssistMeasUnitNo", "商品"},
    {"TAF184", "TAF070", "MainMeasUnitNo", "服务收入项目"},
    {"TAF184", "TAF070", "AssistMeasUnitNo", "服务收入项目"},
    {"TAF062", "TAF063", "AscrpDepotNo", "库位"},
    {"TAF062", "TBC017", "DepotNo", "商品库存结存", "SepDepotStNum <> 0"},
    {"TAF062", "TBC013", "DepotNo", "入库单"},
    {"TAF062", "TBC015", "DepotNo", "出库单"},
    {"TAF062", "TBB018", "DepotNo", "计划价格单"},
    {"TAF075", "TAF068", "BrdClsNo", "商品"},
    {"TAF075", "TAF065", "BrdClsNo", "商品系列"},
    {"TAF065", "TAF068", "PrdCatenaNo", "商品"},
    {"TAF064", "TAF075", "BrdNo", "品类"},
    {"TAF067", "TAF075", "ClsNo", "品类"},
    {"TAF067", "TAF068", "PrdClsNo", "商品"},
    {"TAF067", "TAF067", "ParentClsNo", "下级商品类别"},
    {"TAF070", "TBC004", "PrdWithinNo", "销售出库单明细"},
};

QString deleteRefusal(ProcSql& sql, const QString& kind, const QString& key)
{
    for (const GoodsUse& use : goodsUses) {
        // The test for the table comes before the statement is built, so an entry for an absent
        // module never reaches the database.
        if (kind.compare(QLatin1String(use.kind), Qt::CaseInsensitive) != 0 || !hasTable(use.table, use.column)) continue;
        QString text = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(QLatin1String(use.table), QLatin1String(use.column));
        if (use.also) text += QStringLiteral(" AND ") + QLatin1String(use.also);
        if (sql.scalar(text, {Variant(key)}))
            return QStringLiteral("该记录已被其它单据使用，不能删除。（%1）").arg(QString::fromUtf8(use.caption));
    }
    return {};
}

} // namespace

QString goodsRecordRefusal(ProcSql& sql, const QString& kind, const QString& key, const QString& mode)
{
    // Kind and mode are brought to upper case here because the comparisons below and in the
    // helpers are exact.
    const QString k = kind.trimmed().toUpper(), m = mode.trimmed().toUpper(), no = key.trimmed();
    // A blank key names no record and passes without a query.
    if (no.isEmpty()) return {};
    // TAF077 has no entry in goodsUses, so its delete is checked here with a message of its own.
    // Where TAF228 is absent, the call goes on to deleteRefusal, finds no entry and passes.
    if (m == u"DELETE" && k == u"TAF077" && hasTable("TAF228"))
        if (sql.scalar(QStringLiteral("SELECT 1 FROM TAF228 WHERE ServiceChargeClsNo = ?"), {Variant(no)}))
            return QStringLiteral("该服务收入分类已关联服务收入编码，不能删除。");
    // Has to stand before the tests by kind: classRefusal, depotRefusal and placeRefusal would
    // take DELETE for a saved record and run the wrong checks.
    if (m == u"DELETE") return deleteRefusal(sql, k, no);
    // Comes before the general TAF067 line for the same reason, as classRefusal does not know
    // LEAF.
    if (k == u"TAF067" && m == u"LEAF") return leafDeleteRefusal(sql, no);
    if (k == u"TAF067") return classRefusal(sql, no, m);
    if (k == u"TAF062") return depotRefusal(sql, no, m);
    if (k == u"TAF063") return placeRefusal(sql, no, m);
    if (k == u"TAF077" && m == u"CHILD" && hasTable("TAF228"))
        if (sql.scalar(QStringLiteral("SELECT 1 FROM TAF228 WHERE ServiceChargeClsNo = ?"), {Variant(no)}))
            return QStringLiteral("该服务类别下已有服务收入项目，不能增加下级类别！");
    // A kind or mode without a rule above passes.
    return {};
}

std::vector<ProcedureDefinition> goodsCheckProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("CheckGoodsRecord"),
                   {returnValue(), input("@Kind", ftString, 20), input("@Key", ftString, 50), input("@Mode", ftString, 10)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql sql(call.connection());
                       const QString refusal =
                           goodsRecordRefusal(sql, textParam(call, "@Kind"), textParam(call, "@Key"), textParam(call, "@Mode"));
                       // Thrown as a database error so that the calling batch fails with the
                       // refusal as its message.
                       if (!refusal.isEmpty()) throw EDatabaseError(refusal);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    out.push_back({QStringLiteral("AskGoodsRecord"),
                   {returnValue(), input("@Kind", ftString, 20), input("@Key", ftString, 50), input("@Mode", ftString, 10),
                    output("@Refusal", ftString, 200)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       // The parameter is set on every call, also to an empty text. The return
                       // value is 0 either way, so a caller has to read @Refusal to learn the
                       // answer.
                       ProcSql sql(call.connection());
                       call.param(QStringLiteral("@Refusal")).value = Variant(
                           goodsRecordRefusal(sql, textParam(call, "@Kind"), textParam(call, "@Key"), textParam(call, "@Mode")));
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    return out;
}

} // namespace orvia::procedures
