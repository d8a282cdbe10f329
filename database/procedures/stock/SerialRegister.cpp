/*
 * Imports serial numbers for stock-in or stock-out bills from tab-separated rows into TBC025, all
 * or nothing. The rows are parsed first, then the named bills, the products and the register's
 * present holdings are loaded into hashes, and each row is matched to a bill line in memory.
 * Faults in the data are gathered in one list, so the user sees them together; a wrong kind, a
 * missing right or a malformed row throws at once. Inserts start only when the list is empty, and
 * the procedure returns the number of rows written.
 */
#include "database/procedures/stock/SerialRegister.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureRegistry.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

#include <QHash>
#include <QSet>
#include <cmath>
#include <algorithm>
#include <map>
#include <span>

namespace orvia::procedures {

namespace {

const QString RegisterKind = QStringLiteral("TBC026");
constexpr int ImportHandle = 201;

// One row of the sheet, its fields in the order they arrive; row is the number quoted in messages.
struct SheetRow {
    int row = 0;
    QString bill, serial, factCode, product, contract;
};

// A line of a bill with its fill level: serials starts at the count already registered and grows
// as rows are assigned, so it can be held against num.
struct BillLine {
    int rowMark = 0;
    QString product;
    double num = 0;
    int serials = 0; // registered already, then with the file's
};

struct Product {
    QString no, name, factNo;
};

int importSerials(const ProcedureCall& call)
{
    const QString kind = textParam(call, "@BlKindNo").trimmed();
    // The kind also serves as the name of the bill table in a query below, which works because
    // only these two values get past this line.
    if (kind != u"TBC013" && kind != u"TBC015") throw EDatabaseError(QStringLiteral("只能导入入库单或出库单的商品序列号。"));
    const bool in = kind == u"TBC013";
    const QString billName = in ? QStringLiteral("入库单") : QStringLiteral("出库单");
    const std::optional<OperatorLogin> login = requireHandleOnKind(call, RegisterKind, ImportHandle);
    db::Connection& connection = call.connection();
    ProcSql sql(connection);
    QStringList refusals;
    // The same fault can come up on many rows, for instance an unknown product, and is listed
    // once.
    auto refuse = [&](const QString& text) {
        if (!refusals.contains(text)) refusals << text;
    };

    std::vector<SheetRow> rows;
    for (const QString& text : textParam(call, "@Rows").split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = text.split(u'\t');
        // The split keeps empty fields, so a blank column still counts and a proper row has
        // exactly six parts.
        if (f.size() != 6) throw EDatabaseError(QStringLiteral("序列号数据格式不正确。"));
        SheetRow r{f[0].toInt(), f[1].trimmed(), f[2].trimmed(), f[3].trimmed(), f[4].trimmed(), f[5].trimmed()};
        // A row blank in these four fields is skipped without a message, even if it carries a
        // contract number.
        if (r.bill.isEmpty() && r.serial.isEmpty() && r.factCode.isEmpty() && r.product.isEmpty()) continue;
        // The tests form one chain, so a row gets at most its first refusal and only a row that
        // passes them all is kept.
        if (r.serial.isEmpty()) refuse(QStringLiteral("第%1行：存在\"商品条码\"为空值的行。").arg(r.row));
        // A stock-out's serial number names its product through the register; a stock-in's through its codes.
        else if (in && r.product.isEmpty() && r.factCode.isEmpty()) refuse(QStringLiteral("第%1行：存在\"商品内部编码\"和\"厂家商品编码\"同时为空值的行。").arg(r.row));
        else if (r.bill.isEmpty()) refuse(QStringLiteral("第%1行：存在\"%2号\"为空值的行。").arg(r.row).arg(billName));
        else if (r.serial.size() > 100) refuse(QStringLiteral("第%1行：商品条码太长。").arg(r.row));
        else rows.push_back(std::move(r));
    }
    if (rows.empty() && refusals.isEmpty()) refuse(QStringLiteral("不存在需要导入的数据。"));

    // The bills named, each only when it lies among the operator's companies (else it is as good as absent).
    const int object = objectOfKind(connection, kind);
    // A bill that was found is in both hashes. One that was not is only in lines, with an empty
    // list, which keeps it from being looked up again while its rows can still be told apart.
    QHash<QString, QString> depots;
    QHash<QString, std::vector<BillLine>> lines;
    for (const SheetRow& r : rows) {
        if (depots.contains(r.bill) || lines.contains(r.bill)) continue;
        auto bill = sql.open(QStringLiteral("SELECT DepotNo FROM %1 WHERE BlKindNo = ? AND BlNo = ?").arg(kind), {Variant(kind), Variant(r.bill)});
        bool found = bill->next();
        const QString depot = found && !bill->isNull(0) ? bill->getString(0).trimmed() : QString();
        // The company restriction is not consulted without a login or for a super user.
        if (found && login && !login->isSuperUser()) {
            try {
                requireBillInRestriction(connection, login->loginId, kind, object, kind, QStringLiteral("BlNo"), r.bill);
            } catch (const EDatabaseError&) {
                // A bill outside the restriction gets the same message as one that does not exist,
                // so its existence is not given away.
                found = false;
            }
        }
        if (!found) {
            refuse(QStringLiteral("%1号：%2在%1中不存在。").arg(billName, r.bill));
            lines.insert(r.bill, {});
            continue;
        }
        depots.insert(r.bill, depot);
        // The subquery counts the serial numbers each line already has in the register. A line of
        // 5 with 2 registered therefore takes 3 more from the file.
        auto l = sql.open(QStringLiteral("SELECT L.RowMark, L.PrdWithinNo, L.Num, (SELECT COUNT(*) FROM TBC025 S WHERE S.BlKindNo = L.BlKindNo AND "
                                         "S.BlNo = L.BlNo AND S.RowMark = L.RowMark AND COALESCE(S.ListNo, '') <> '') FROM %1 L "
                                         "WHERE L.BlKindNo = ? AND L.BlNo = ? ORDER BY L.RowNo")
                              .arg(in ? QStringLiteral("TBC014") : QStringLiteral("TBC016")),
                          {Variant(kind), Variant(r.bill)});
        std::vector<BillLine> billLines;
        while (l->next())
            billLines.push_back({int(l->getInt64(0)), l->getString(1).trimmed(), l->isNull(2) ? 0.0 : l->getDouble(2), int(l->getInt64(3))});
        lines.insert(r.bill, std::move(billLines));
    }

    // Products by internal code, else by the maker's code.
    QHash<QString, Product> products;
    auto productOf = [&](const SheetRow& r) -> std::optional<Product> {
        // The prefix keeps the two kinds of code apart: internal code 100 and maker's code 100 are
        // cached as P100 and F100.
        const QString key = r.product.isEmpty() ? u'F' + r.factCode : u'P' + r.product;
        if (const auto it = products.find(key); it != products.end()) return *it;
        auto p = r.product.isEmpty() ? sql.open(QStringLiteral("SELECT PrdWithinNo, PrdNm, FactNo FROM TAF068 WHERE FactNo = ?"), {Variant(r.factCode)})
                                     : sql.open(QStringLiteral("SELECT PrdWithinNo, PrdNm, FactNo FROM TAF068 WHERE PrdWithinNo = ?"), {Variant(r.product)});
        if (!p->next()) return std::nullopt;
        Product found{p->getString(0).trimmed(), p->isNull(1) ? QString() : p->getString(1).trimmed(), p->isNull(2) ? QString() : p->getString(2).trimmed()};
        products.insert(key, found);
        return found;
    };

    // What the register holds of the file's serial numbers: the products they are bound to and, per product
    // (and, for a stock-out, the bill's depot), how many are in stock; read in chunks, not row by row.
    QHash<QString, QSet<QString>> registeredFor;
    // Holds two sorts of key, with and without the depot, so that a stock-in can ask about all
    // depots and a stock-out about its own.
    QHash<QString, double> stockOf; // serial TAB product TAB depot
    {
        QStringList serials;
        for (const SheetRow& r : rows) serials << r.serial;
        serials.removeDuplicates();
        // Keeps the number of placeholders in a statement bounded: 1200 different serial numbers
        // are read in blocks of 500, 500 and 200.
        constexpr qsizetype Chunk = 500;
        for (qsizetype at = 0; at < serials.size(); at += Chunk) {
            const QStringList part = serials.mid(at, Chunk);
            std::vector<Variant> args(part.begin(), part.end());
            const QString marks = QStringList(part.size(), QStringLiteral("?")).join(u',');
            auto bound = sql.open(QStringLiteral("SELECT DISTINCT ListNo, PrdWithinNo FROM TBC025 WHERE ListNo IN (%1)").arg(marks), std::span<const Variant>(args));
            while (bound->next()) registeredFor[bound->getString(0).trimmed()].insert(bound->getString(1).trimmed());
            auto held = sql.open(QStringLiteral("SELECT ListNo, PrdWithinNo, DepotNo, SUM(OutInMark) FROM VBC025_02 WHERE ListNo IN (%1) "
                                                "GROUP BY ListNo, PrdWithinNo, DepotNo")
                                     .arg(marks),
                                 std::span<const Variant>(args));
            while (held->next()) {
                const QString key = held->getString(0).trimmed() + u'\t' + held->getString(1).trimmed();
                const double n = held->isNull(3) ? 0.0 : held->getDouble(3);
                // Each group is added to the product's total and to its depot. A sum of 1 in depot
                // A and -1 in depot B gives a total of 0, while A still shows 1.
                stockOf[key] += n;
                stockOf[key + u'\t' + (held->isNull(2) ? QString() : held->getString(2).trimmed())] += n;
            }
        }
    }

    struct Written {
        SheetRow row;
        Product product;
        int rowMark;
    };
    std::vector<Written> written;
    QSet<QString> seen;
    QHash<QString, QString> boundTo; // serial -> product, in this file
    for (const SheetRow& r : rows) {
        // The bill was refused above already, so its rows are passed over without another message.
        if (!depots.contains(r.bill)) continue;
        std::optional<Product> product;
        if (!in && r.product.isEmpty() && r.factCode.isEmpty()) {
            const QSet<QString> known = registeredFor.value(r.serial);
            if (known.isEmpty()) {
                refuse(QStringLiteral("商品条码：%1在\"条码记录表\"的\"入库记录\"中不存在。").arg(r.serial));
                continue;
            }
            SheetRow registered = r;
            // A hash set has no fixed order, so the smallest number is taken to get the same
            // choice on every run. If the serial number is bound to several products, the
            // one-product test further down refuses it anyway.
            registered.product = *std::min_element(known.begin(), known.end());
            product = productOf(registered);
        } else {
            product = productOf(r);
        }
        if (!product) {
            refuse(r.product.isEmpty() ? QStringLiteral("厂家商品编码%1不存在对应的商品内部编码。").arg(r.factCode)
                                       : QStringLiteral("商品内部编码%1对应的商品不存在。").arg(r.product));
            continue;
        }
        // The key is bill and serial number together, so this test only catches a repeat within
        // one bill.
        if (seen.contains(r.bill + u'\t' + r.serial)) {
            refuse(QStringLiteral("同一单号存在相同的商品条码：\"单号：%1 条码：%2\"").arg(r.bill, r.serial));
            continue;
        }
        seen.insert(r.bill + u'\t' + r.serial);
        std::vector<BillLine>& billLines = lines[r.bill];
        // room is the first line of the product with space left, last is its final line, used when
        // all are full. With lines of 2 and 3, the first two serial numbers go to the first line
        // and the next three to the second.
        BillLine* room = nullptr;
        BillLine* last = nullptr;
        for (BillLine& l : billLines) {
            if (l.product != product->no) continue;
            last = &l;
            // The small addition absorbs rounding in the stored quantity: 2.99999 counts as 3,
            // while 2.5 counts as 2.
            if (!room && l.serials < int(std::floor(l.num + 0.00005))) room = &l;
        }
        if (!last) {
            refuse(QStringLiteral("导入单号：\"%1\" 和商品 \"%2\"(商品编码:\"%3\")的对应关系不存在。").arg(r.bill, product->name, product->no));
            continue;
        }
        // A serial number too many goes to the last line on purpose, so that the count there
        // exceeds the quantity and the comparison at the end reports it.
        BillLine& line = room ? *room : *last;
        ++line.serials;
        // A serial number belongs to one product, in the register and in the file.
        QString otherNo = boundTo.value(r.serial);
        if (otherNo == product->no) otherNo.clear();
        if (otherNo.isEmpty())
            for (const QString& p : registeredFor.value(r.serial))
                if (p != product->no) otherNo = p;
        if (!otherNo.isEmpty()) {
            refuse(QStringLiteral("商品序列号：\"%1\"已经和商品：\"%2\"(编码%2)对应，\r\n而不能再和商品\"%3\"(编码%4)对应。")
                       .arg(r.serial, otherNo, product->name, product->no));
            continue;
        }
        boundTo.insert(r.serial, product->no);
        // A serial number absent from the hash reads as 0, which lets a stock-in pass and refuses
        // a stock-out.
        const double stock = in ? stockOf.value(r.serial + u'\t' + product->no)
                                : stockOf.value(r.serial + u'\t' + product->no + u'\t' + depots.value(r.bill));
        if (in && stock > 0) refuse(QStringLiteral("商品序列号：\"%1\"已在库存中，不能再次入库。").arg(r.serial));
        if (!in && stock <= 0) refuse(QStringLiteral("商品序列号：\"%1\"不在出库仓库的库存中，不能出库。").arg(r.serial));
        // A row refused just above for its stock is still added. It does no harm, because the
        // filled refusal list stops the call before the inserts, and it lets the count below
        // include the row.
        written.push_back({r, *product, line.rowMark});
    }
    // Each row of a product the file names ends with as many serial numbers as its quantity.
    QSet<QString> named;
    // Only products with an accepted row are compared, so a bill may hold other products that have
    // no serial numbers yet. All lines of a named product are compared, including one that
    // received nothing.
    for (const Written& w : written) named.insert(w.row.bill + u'\t' + w.product.no);
    for (auto it = lines.begin(); it != lines.end(); ++it)
        for (const BillLine& l : it.value())
            if (named.contains(it.key() + u'\t' + l.product) && l.serials != int(std::floor(l.num + 0.00005)))
                refuse(QStringLiteral("同一单号中商品条码的数量和商品数量不相等：\"单号：%1  商品：%2  商品数：%3  条码数：%4\"")
                           .arg(it.key(), l.product)
                           .arg(l.num)
                           .arg(l.serials));
    // Refused, the whole call fails: nothing of the workbook is written.
    if (!refusals.isEmpty()) throw EDatabaseError(refusals.join(QStringLiteral("\r\n")));
    // Many rows a statement.
    constexpr size_t PerInsert = 100;
    // Each row binds nine values, so a full statement carries 900 parameters. 250 rows go out as
    // 100, 100 and 50.
    for (size_t at = 0; at < written.size(); at += PerInsert) {
        std::vector<Variant> args;
        QStringList values;
        for (size_t i = at; i < std::min(written.size(), at + PerInsert); ++i) {
            const Written& w = written[i];
            values << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?)");
            // The order must follow the column list of the INSERT. OutInMark is 1 for goods in and
            // -1 for goods out, the column whose sum is read as stock above. The maker's code
            // comes from the sheet when given, else from the product, and a blank contract is
            // stored as NULL.
            for (Variant v : {Variant(kind), Variant(w.row.bill), Variant(w.rowMark), Variant(w.product.no), Variant(w.row.serial), Variant(in ? 1 : -1),
                              w.row.factCode.isEmpty() ? Variant(w.product.factNo) : Variant(w.row.factCode), Variant(w.product.name),
                              w.row.contract.isEmpty() ? Variant::null() : Variant(w.row.contract)})
                args.push_back(std::move(v));
        }
        sql.execute(QStringLiteral("INSERT INTO TBC025 (BlKindNo, BlNo, RowMark, PrdWithinNo, ListNo, OutInMark, FactPrdNo, FactPrdName, FactContractNo) "
                                   "VALUES %1")
                        .arg(values.join(u", ")),
                    std::span<const Variant>(args));
    }
    return int(written.size());
}

} // namespace

// Adds the procedure to the shared registry directly instead of returning a list of definitions,
// so it has to run before the first call by that name.
void registerSerialRegisterProcedures()
{
    ProcedureRegistry::instance().registerProcedure(
        {QStringLiteral("ImportManufacturerSerials;1"),
         {returnValue(), input("@BlKindNo", ftString, 30), input("@Rows", ftMemo)},
         [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
             call.setReturnValue(importSerials(call));
             return nullptr;
         }});
}

} // namespace orvia::procedures
