/*
 * Takes rows of another program's views, already open as datasets, into the program's own tables.
 * One path writes base data (companies, products, employees and the like), the other writes bills
 * with their lines, rebates, stock booking and, for some kinds, a matching purchase. Both first
 * read the rows into memory and turn the names in them into own numbers through name caches, and
 * write only after that check. A name without an own record keeps its row or bill out, so base
 * data has to be taken over before the bills that use it. The caches load once per rule object and
 * do not receive the records it inserts. Base rows share one transaction, while a bill has its
 * own.
 */
#include "modules/exchange/othersoft/TVQImportFromOtherSoftRule.h"

#include "framework/common/PinyinInitials.h"
#include "framework/data/ado/TADOConnection.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/MessageRoutines.h"
#include "modules/exchange/othersoft/OtherSoftKinds.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QHash>
#include <cmath>
#include <optional>

namespace orvia::modules::exchange {

using namespace othersoft;

namespace {

// A row by lower-case column name.
using Row = QHash<QString, Variant>;

// Keys are stored in lower case, so a column is found whatever its case or surrounding blanks. A
// column the view lacks gives a default Variant instead of an error.
Variant valueOf(const Row& row, const QString& column) { return row.value(column.trimmed().toLower()); }
QString textOf(const Row& row, const QString& column)
{
    const Variant v = valueOf(row, column);
    return v.isEmpty() ? QString() : v.toString();
}

// Copies a dataset into memory so that the checks can run without moving its cursor again. With
// unfiltered set, rows hidden by the dataset's filter are read too; without it only the visible
// ones are. A closed dataset gives no rows.
std::vector<Row> readRows(TDataSet& ds, bool unfiltered)
{
    std::vector<Row> out;
    if (!ds.Active()) return out;
    const bool filtered = ds.Filtered();
    // Lifted only when it was on, so that the matching line after the loop never switches on a
    // filter the caller had off.
    if (unfiltered && filtered) ds.SetFiltered(false);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        Row row;
        for (int i = 0; i < ds.FieldCount(); ++i) {
            const TField& f = ds.Fields(i);
            row.insert(f.FieldName().toLower(), f.IsNull() ? Variant::null() : f.AsVariant());
        }
        out.push_back(std::move(row));
    }
    if (unfiltered && filtered) ds.SetFiltered(true);
    // The cursor ends on the first row; the position it had before the call is not restored.
    ds.First();
    return out;
}

// Splits a comma list and drops blank entries: "ComNm, ,DeptNm" gives ComNm and DeptNm.
QStringList columnsOf(const QString& commaText)
{
    QStringList out;
    for (const QString& c : commaText.split(u',', Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty()) out << c.trimmed();
    return out;
}

bool same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
bool containsColumn(const QStringList& list, const QString& c) { return list.contains(c, Qt::CaseInsensitive); }

// Products and quotients of money to four decimals, halves to even.
double round4(double v) { return std::nearbyint(v * 10000.0) / 10000.0; }
// Rounds before the conversion, so a quotient such as 100 / 3 is stored as 33.3333.
Variant money(double v) { return Variant(Currency::fromDouble(round4(v))); }

// One INSERT of the columns given, every value a parameter; the column names are the kinds' own constants.
struct Insert {
    // Table and column names go into the SQL text as they stand, so they must come from constants;
    // only the values are bound.
    QString table;
    bills::SqlArgs values;
    // Setting a column again replaces its value, whatever the case of the name, so a column never
    // appears twice in the INSERT. billMaster and billLines rely on it: they copy the view's
    // columns first and then lay defaults and computed values over them.
    Insert& set(const QString& column, const Variant& value)
    {
        for (auto& [c, v] : values)
            if (c.compare(column, Qt::CaseInsensitive) == 0) {
                v = value;
                return *this;
            }
        values.emplace_back(column, value);
        return *this;
    }
    // An absent column gives a default Variant, so callers can test a column never set and one set
    // empty in the same way.
    Variant get(const QString& column) const
    {
        for (const auto& [c, v] : values)
            if (c.compare(column, Qt::CaseInsensitive) == 0) return v;
        return {};
    }
    // Parameters are named by position, P0, P1 and so on, in step with the column list; two
    // columns A and B become "(A, B) VALUES (:P0, :P1)".
    void run(TADOConnection& connection) const
    {
        QStringList names, marks;
        bills::SqlArgs args;
        int i = 0;
        for (const auto& [c, v] : values) {
            names << c;
            const QString p = QStringLiteral("P%1").arg(i++);
            marks << u':' + p;
            // A column the view did not deliver arrives here unassigned and is written as NULL.
            args.emplace_back(p, v.isUnassigned() ? Variant::null() : v);
        }
        bills::execute(connection,
                       QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                       args);
    }
};

// One own record as the caches keep it; code and unit stay empty for tables that have no such
// column.
struct CacheRow {
    QString no, name, code, unit;
};

// The three indexes hold positions in rows, not pointers, so rows may grow but must not be
// reordered or shortened. byName and byCode find a record for an outside value, byNo finds it
// again from its own number.
struct NameCache {
    std::vector<CacheRow> rows;
    QHash<QString, int> byName, byCode, byNo;
    bool loaded = false;
};

// Tells cache() which table and columns to read. A null code or unit leaves that column out of the
// SELECT, and the record's field stays empty.
struct CacheSource {
    Cache id;
    const char* table;
    const char* no;
    const char* name;
    const char* code; // may be null
    const char* unit; // may be null
};

// ProductCodes has no entry here because cache() maps it to Products. An id that is missing from
// this table would load as an empty cache, and names looked up in it would count as not taken
// over.
constexpr CacheSource Sources[] = {
    {Cache::Companies, "TAF022", "ComNo", "ComNm", "ComCode", nullptr},
    {Cache::Departments, "TAF066", "DeptNo", "DeptNm", "DeptCode", nullptr},
    {Cache::Depots, "TAF062", "DepotNo", "DepotName", "DepotCode", nullptr},
    {Cache::Employees, "TAF074", "EmpNo", "EmpNm", "EmpCode", nullptr},
    {Cache::Units, "TAF071", "CAUnitNo", "CAUnitNm", nullptr, nullptr},
    {Cache::ServiceCharges, "TAF070", "ServiceChargeNo", "ServiceChargeName", nullptr, "MainMeasUnitNo"},
    {Cache::OperationTypes, "TAF080", "OperationTypeNo", "OperationTypeName", nullptr, nullptr},
    {Cache::MeasUnits, "TAF184", "MeasUnitNo", "MeasUnitName", "MeasUnitCode", nullptr},
    {Cache::Products, "TAF068", "PrdWithinNo", "PrdNm", "PrdCode", "MainMeasUnitNo"},
};

// The code columns of the base kinds and the name each is made from when empty.
constexpr std::pair<const char*, const char*> CodeColumns[] = {
    {"ComCode", "ComNm"},       {"DeptCode", "DeptNm"},   {"EmpCode", "EmpNm"},  {"DepotCode", "DepotName"},
    {"MeasUnitCode", "MeasUnitName"}, {"PrdCode", "PrdNm"}, {"CAUnitCode", "CAUnitNm"}};

// Null means the column is not a code column; writeBaseRows uses the result both as its test and
// as the name to build the code from.
const char* nameOfCode(const QString& column)
{
    for (const auto& [code, name] : CodeColumns)
        if (same(column, code)) return name;
    return nullptr;
}

// The program's own exceptions carry their text as a QString; the text of others is read as UTF-8.
QString errorText(const std::exception& e)
{
    if (const auto* own = dynamic_cast<const Exception*>(&e)) return own->message();
    return QString::fromUtf8(e.what());
}

} // namespace

// Does the work behind the public class. It keeps the connection and datasets by reference or
// pointer, so they must outlive it; the rebate and detail datasets may be null. The two entry
// points are syncBaseData and importBills, which report through OtherSoftResult and catch the
// errors of their reading and writing steps.
class TVQImportFromOtherSoftRule::Impl {
public:
    Impl(TADOConnection& c, TDataSet& master, TDataSet* rebate, TDataSet* detail, QString origin)
        : connection(c), masterRows(master), rebateRows(rebate), detailRows(detail), originNo(std::move(origin))
    {
    }

    TADOConnection& connection;
    TDataSet& masterRows;
    TDataSet* rebateRows;
    TDataSet* detailRows;
    QString originNo;
    // A std::map keeps its elements in place, so a reference returned by cache() stays valid when
    // another cache is loaded.
    std::map<Cache, NameCache> caches;

    // Reads a whole table on its first use and answers from memory afterwards, which saves a query
    // per name. Records added to the table later, by this object or by others, are not seen.
    NameCache& cache(Cache id)
    {
        // Product codes and product names are two indexes over the same records, so both ids share
        // one cache.
        if (id == Cache::ProductCodes) id = Cache::Products;
        NameCache& c = caches[id];
        if (c.loaded) return c;
        for (const CacheSource& s : Sources) {
            if (s.id != id) continue;
            QString select = QStringLiteral("SELECT %1 AS No, %2 AS Name").arg(QLatin1String(s.no), QLatin1String(s.name));
            if (s.code) select += QStringLiteral(", %1 AS Code").arg(QLatin1String(s.code));
            if (s.unit) select += QStringLiteral(", %1 AS Unit").arg(QLatin1String(s.unit));
            auto rows = bills::openRows(connection, select + QStringLiteral(" FROM ") + QLatin1String(s.table));
            for (rows->First(); !rows->Eof(); rows->Next()) {
                // Numbers and units are trimmed here, which is why unitOf trims its argument
                // before it looks a number up.
                CacheRow r{rows->FieldByName(QStringLiteral("No")).AsString().trimmed(), rows->FieldByName(QStringLiteral("Name")).AsString(),
                           s.code ? rows->FieldByName(QStringLiteral("Code")).AsString() : QString(),
                           s.unit ? rows->FieldByName(QStringLiteral("Unit")).AsString().trimmed() : QString()};
                add(c, std::move(r));
            }
        }
        c.loaded = true;
        return c;
    }

    // Adds a record and indexes it at the position it is about to take, so the position must be
    // read before push_back.
    static void add(NameCache& c, CacheRow r)
    {
        const int i = int(c.rows.size());
        // The first record of a name is the one it resolves to.
        if (!c.byName.contains(r.name)) c.byName.insert(r.name, i);
        // Empty codes are left out of the index; otherwise all records without a code would answer
        // to the same key.
        if (!r.code.isEmpty() && !c.byCode.contains(r.code)) c.byCode.insert(r.code, i);
        c.byNo.insert(r.no, i);
        c.rows.push_back(std::move(r));
    }

    // Gives the own number for an outside name, or for a code when the id is ProductCodes. The
    // value is cleaned first and then has to match exactly, case included. Empty means either
    // nothing to look up or no such record, so callers test for an empty value beforehand.
    QString find(Cache id, const QString& value)
    {
        if (id == Cache::None) return {};
        const QString v = CleanText(value);
        if (v.isEmpty()) return {};
        NameCache& c = cache(id);
        const auto& index = id == Cache::ProductCodes ? c.byCode : c.byName;
        const auto it = index.find(v);
        return it == index.end() ? QString() : c.rows[size_t(*it)].no;
    }

    // FindOwnNo: the own number of a name column's value; empty when not found.
    QString findOwnNo(const QString& column, const QString& value, const QString& kind)
    {
        // The settlement party's type is no table of records: two fixed words map to two fixed
        // codes, and other text counts as not found.
        if (same(column, "SquareManTypeName")) {
            const QString v = CleanText(value);
            if (v == QStringLiteral("公司")) return QStringLiteral("GS");
            if (v == QStringLiteral("外部单位")) return QStringLiteral("WLDW");
            return {};
        }
        Cache second = Cache::None;
        // A column may name one of two kinds of record. The second cache is asked only when the
        // first has no match, so a name present in both takes the number from the first.
        const Cache first = CacheOfColumn(column, kind, &second);
        QString no = find(first, value);
        if (no.isEmpty() && second != Cache::None) no = find(second, value);
        return no;
    }

    // Takes an own number, not a name; an unknown number gives an empty unit.
    QString unitOf(Cache id, const QString& no)
    {
        NameCache& c = cache(id);
        const auto it = c.byNo.find(no.trimmed());
        return it == c.byNo.end() ? QString() : c.rows[size_t(*it)].unit;
    }

    // ---- base data

    struct BaseRow {
        // The cleaned value of the key column, that is the record's name; rows with the same key
        // count as the same record.
        QString key;
        Row values; // by lower-case column
    };

    // Sorts the visible master rows into four groups: known names are passed over, products known
    // by their code are renamed, rows with unresolved names are dropped with a reason, and the
    // rest are buffered. Only then does writeBaseRows store renames and new records together. A
    // view that is no base kind is refused before anything is read.
    OtherSoftResult syncBaseData(const QString& view, const QStringList& fields, const QString& keyField, QWidget* owner)
    {
        OtherSoftResult result;
        const BaseKind* kind = FindBaseKind(view);
        if (!kind) {
            result.refused = true;
            return result;
        }
        std::vector<BaseRow> buffer;
        std::vector<std::pair<QString, QString>> renames; // product number, new name
        try {
            // The dataset's filter stays in force here, so rows it hides are not taken over.
            for (const Row& row : readRows(masterRows, false)) {
                const QString key = CleanText(textOf(row, keyField));
                if (key.isEmpty()) continue;
                // A record with that name already exists; it is counted as passed and its other
                // columns are not updated.
                if (!findOwnNo(keyField, key, kind->table).isEmpty()) {
                    ++result.passed;
                    continue;
                }
                // A product whose name is new but whose code is known is the same product under
                // another name. If own code A1 is "Bolt" and the row brings A1 as "Bolt M6", the
                // own record gets the new name and no second product is made. It counts as passed,
                // not as written.
                if (kind->table == u"TAF068") {
                    const QString code = CleanText(textOf(row, QStringLiteral("PrdCode")));
                    NameCache& products = cache(Cache::Products);
                    if (const auto it = products.byCode.find(code); !code.isEmpty() && it != products.byCode.end()) {
                        CacheRow& product = products.rows[size_t(*it)];
                        renames.emplace_back(product.no, key);
                        // The cache learns the new name at once, so a later row with it is passed
                        // over as known. The table itself is changed only in writeBaseRows.
                        product.name = key;
                        products.byName.insert(key, *it);
                        ++result.passed;
                        continue;
                    }
                }
                BaseRow b{key, {}};
                QStringList missing;
                for (const QString& c : fields) {
                    const QString value = textOf(row, c);
                    // Columns that do not refer to other records are copied. The key column is
                    // copied even when it is listed among the names, because it names the record
                    // about to be created and has no own number yet.
                    if (!containsColumn(kind->names, c) || c.compare(keyField, Qt::CaseInsensitive) == 0) {
                        Variant v = valueOf(row, c);
                        // Text is cleaned in the same way as the lookup values, so stored names
                        // and later searches agree; empty values become null.
                        if (v.isText()) v = Variant(CleanText(v.toString()));
                        b.values.insert(c.toLower(), v.isEmpty() ? Variant::null() : v);
                        continue;
                    }
                    // An empty name names nothing: the column stays empty.
                    if (CleanText(value).isEmpty()) {
                        b.values.insert(c.toLower(), Variant::null());
                        continue;
                    }
                    const QString no = findOwnNo(c, value, kind->table);
                    if (no.isEmpty()) missing << CleanText(value);
                    // From here on the name column holds an own number, not a name; writeBaseRows
                    // and the employee rows depend on that.
                    b.values.insert(c.toLower(), Variant(no));
                }
                // One unresolved name drops the whole row, and the message lists all of its
                // missing names. Rows buffered in the same run are not in the caches, so a row
                // that refers to one of them is dropped as well.
                if (!missing.isEmpty()) {
                    result.dropped << key + QStringLiteral("（未同步：") + missing.join(u',') + QStringLiteral("）");
                    continue;
                }
                buffer.push_back(std::move(b));
            }
        } catch (const std::exception& e) {
            // Nothing has been written at this point, so the read can fail without leaving
            // anything behind.
            ShowMsgBox(owner, QStringLiteral("无法同步基础数据\n\r") + errorText(e), captionHint(), MB_ICONINFORMATION, 0);
            result.failed << errorText(e);
            return result;
        }
        // Of several rows of one name only the last is written.
        std::vector<BaseRow> rows;
        // A row is kept only if no later row has its key: A (first), B, A (second) leaves B and A
        // (second), in that order.
        for (size_t i = 0; i < buffer.size(); ++i) {
            bool later = false;
            for (size_t j = i + 1; j < buffer.size() && !later; ++j) later = buffer[j].key == buffer[i].key;
            if (!later) rows.push_back(buffer[i]);
        }
        // Renames alone are reason enough to go on, even when there is no new record.
        if (rows.empty() && renames.empty()) return result;
        try {
            writeBaseRows(*kind, rows, renames);
            // Set only after the commit, and it counts inserted records without the renames.
            result.written = int(rows.size());
        } catch (const std::exception& e) {
            result.failed << errorText(e);
            result.written = 0;
            ShowMsgBox(owner, QStringLiteral("无法同步基础数据\n\r") + errorText(e), captionHint(), MB_ICONINFORMATION, 0);
        }
        return result;
    }

    // Writes the renames and the new records in one operation, so they take effect together or not
    // at all. The kind's list of written columns decides what is stored, and the branches below
    // handle the columns whose value does not come from a view column of the same name.
    void writeBaseRows(const BaseKind& kind, const std::vector<BaseRow>& rows, const std::vector<std::pair<QString, QString>>& renames)
    {
        // Numbers are drawn before the transaction, whose statements wait for its commit.
        std::vector<Variant> numbers;
        // One number per row, matched by index below. The draw is skipped when there are only
        // renames.
        if (!rows.empty()) numbers = TBillNumber(&connection, kind.table, 2).DrawSequence(int(rows.size()));
        // The server's clock is read once, so records of one run carry the same start time
        // whatever the workstation's clock says.
        const DateTime now = GetServerDateTime(&connection);
        TOperationScope scope(connection, TOperation::OfBill(kind.table, 201, {}));
        for (const auto& [no, name] : renames)
            bills::execute(connection, QStringLiteral("UPDATE TAF068 SET PrdNm = :Name WHERE PrdWithinNo = :No"),
                           {{QStringLiteral("Name"), name}, {QStringLiteral("No"), no}});
        for (size_t i = 0; i < rows.size(); ++i) {
            const BaseRow& b = rows[i];
            const QString no = numbers[i].toString().trimmed();
            Insert insert{kind.table, {}};
            insert.set(kind.numberColumn, no);
            for (const QString& c : kind.written) {
                if (same(c, "AscrpComNo")) {
                    // The name column already holds the resolved number, so it can go straight
                    // into the number column.
                    insert.set(c, valueOf(b.values, QStringLiteral("AscrpComName")));
                } else if (same(c, "MainMeasUnitNo")) {
                    // The service charge view calls its unit column MeasUnitName, the other kinds
                    // MainMeasUnitName; both hold the unit's own number by now.
                    insert.set(c, valueOf(b.values, kind.table == u"TAF070" ? QStringLiteral("MeasUnitName") : QStringLiteral("MainMeasUnitName")));
                } else if (const char* nameColumn = nameOfCode(c)) {
                    // A code the other program supplies is kept; only an empty one is replaced by
                    // the pinyin initials of the record's name.
                    const QString code = textOf(b.values, c).trimmed();
                    insert.set(c, code.isEmpty() ? GetPinyinInitials(textOf(b.values, QLatin1String(nameColumn)), QString()) : code);
                } else if (same(c, "NoPath")) {
                    // The path holds the record's own number alone, so the record stands at the
                    // top level: number 0012 gives "/0012/". NamePath is built in the same way
                    // from the name.
                    insert.set(c, QString(u'/' + no + u'/'));
                } else if (same(c, "NamePath")) {
                    insert.set(c, QString(u'/' + textOf(b.values, kind.table == u"TAF184" ? QStringLiteral("MeasUnitName") : QStringLiteral("DeptNm")) + u'/'));
                } else if (kind.table == u"TAF074" && same(c, "ComNm")) {
                    // An employee's company and department are not stored in TAF074 from here;
                    // they go into the TAF182 and TAF183 rows written after it.
                    continue;
                } else if (kind.table == u"TAF074" && same(c, "DeptNm")) {
                    continue;
                } else if (same(c, "Start1Dt")) {
                    // Only the date is stored here, while the employee rows below keep the time as
                    // well.
                    insert.set(c, Variant(DateTime::fromQDate(now.date())));
                } else {
                    insert.set(c, valueOf(b.values, c));
                }
            }
            insert.run(connection);
            if (kind.table == u"TAF074") {
                // ComNm and DeptNm hold own numbers here despite their names. An employee without
                // a company or department still gets both rows, with NULL in that column.
                Insert{QStringLiteral("TAF182"), {}}
                    .set(QStringLiteral("EmpNo"), no)
                    .set(QStringLiteral("ComNo"), valueOf(b.values, QStringLiteral("ComNm")))
                    .set(QStringLiteral("Start1Dt"), Variant(now))
                    .set(QStringLiteral("Start1State"), Variant(1))
                    .run(connection);
                Insert{QStringLiteral("TAF183"), {}}
                    .set(QStringLiteral("EmpNo"), no)
                    .set(QStringLiteral("ComNo"), valueOf(b.values, QStringLiteral("ComNm")))
                    .set(QStringLiteral("DeptNo"), valueOf(b.values, QStringLiteral("DeptNm")))
                    .set(QStringLiteral("Start1Dt"), Variant(now))
                    .set(QStringLiteral("StopUseState"), Variant(1))
                    .run(connection);
            }
        }
        // Must stay the last step, after the employee rows, since the renames and inserts above
        // take effect together with it.
        scope.commit();
    }

    // ---- bills

    struct AcceptedBill {
        // The bill's number in the other program, trimmed. It joins master, lines and rebate and
        // is written into the own bill as its source.
        QString outsideNo;
        Row master;            // by lower-case outside column, names resolved to own numbers
        QString outsideEmpName; // the requisitions' employee when not found
        std::vector<Row> details;
    };

    // Works in two stages. First it resolves the names of the chosen bills and their lines and
    // collects the reasons against those that cannot be taken; the user then decides whether the
    // others go ahead. Then it writes the accepted bills one by one. No table is written during
    // the first stage.
    OtherSoftResult importBills(const QString& view, const QStringList& masterFields, const QStringList& detailFields, const QString& keyField,
                                const QSet<QString>& chosen, QWidget* owner)
    {
        OtherSoftResult result;
        const BillKind* kind = FindBillKind(view);
        if (!kind) {
            result.refused = true;
            return result;
        }
        std::vector<AcceptedBill> accepted;
        QString problems;
        try {
            // The lines of every bill, by its outside number.
            QHash<QString, std::vector<Row>> details;
            // The lines are read without the dataset's filter, since it may show only those of the
            // current master. Without a detail dataset no bill has lines, and so none is accepted.
            if (detailRows)
                for (Row& d : readRows(*detailRows, true)) details[textOf(d, keyField).trimmed()].push_back(std::move(d));
            for (const Row& row : readRows(masterRows, false)) {
                const QString outsideNo = textOf(row, keyField).trimmed();
                // The dataset's filter and the set of chosen numbers both apply: a bill has to be
                // visible and chosen.
                if (outsideNo.isEmpty() || !chosen.contains(outsideNo)) continue;
                AcceptedBill bill{outsideNo, {}, {}, {}};
                QStringList missing;
                bool failed = false;
                const bool requisition = same(kind->kind, "TBC028") || same(kind->kind, "TBC028_1");
                for (const QString& c : masterFields) {
                    if (!containsColumn(kind->masterNames, c)) {
                        bill.master.insert(c.toLower(), valueOf(row, c));
                        continue;
                    }
                    const QString value = textOf(row, c).trimmed();
                    if (CleanText(value).isEmpty()) {
                        bill.master.insert(c.toLower(), Variant::null());
                        continue;
                    }
                    QString no = findOwnNo(c, value, kind->kind);
                    // A requisition may come in with an unknown employee: it gets the number 0,
                    // and the outside name is kept so that billMaster can put it in the memo. For
                    // other kinds an unknown employee holds the bill back.
                    if (no.isEmpty() && requisition && same(c, "EmpNm")) {
                        no = QStringLiteral("0");
                        bill.outsideEmpName = value;
                    }
                    // The loop goes on after a miss, so the message names everything the bill
                    // lacks and not only the first name.
                    if (no.isEmpty()) {
                        missing << value;
                        failed = true;
                    }
                    bill.master.insert(c.toLower(), Variant(no));
                }
                QStringList reasons;
                bool anyDetail = false;
                // A bill without lines gives an empty list here, and anyDetail stays false.
                for (const Row& d : details.value(outsideNo)) {
                    anyDetail = true;
                    Row line;
                    for (const QString& c : detailFields) {
                        if (!containsColumn(kind->detailNames, c)) {
                            line.insert(c.toLower(), valueOf(d, c));
                            continue;
                        }
                        const QString value = textOf(d, c).trimmed();
                        if (CleanText(value).isEmpty()) {
                            line.insert(c.toLower(), Variant::null());
                            continue;
                        }
                        const QString no = findOwnNo(c, value, kind->kind);
                        if (no.isEmpty()) {
                            missing << value;
                            failed = true;
                        }
                        line.insert(c.toLower(), Variant(no));
                    }
                    // A line without a quantity cannot be priced: the bill is listed, not rolled back unseen.
                    if (valueOf(line, QStringLiteral("Num")).toDoubleOr(0.0) == 0.0) {
                        // The reason is listed once per bill, however many of its lines have no
                        // quantity.
                        if (!reasons.contains(QStringLiteral("明细数量为0"))) reasons << QStringLiteral("明细数量为0");
                        failed = true;
                    }
                    bill.details.push_back(std::move(line));
                }
                // A bill without lines is not taken over; if nothing else is wrong, it appears in
                // the message by its number alone.
                if (!anyDetail) failed = true;
                if (failed) {
                    QString reason;
                    if (!missing.isEmpty()) reason = QStringLiteral("未同步数据：") + missing.join(u',');
                    if (!reasons.isEmpty()) reason += (reason.isEmpty() ? QString() : QStringLiteral("\n\r")) + reasons.join(u',');
                    problems += QStringLiteral("单据号码：") + outsideNo + QStringLiteral("\n\r") + reason + QStringLiteral("\n\r");
                    continue;
                }
                accepted.push_back(std::move(bill));
            }
            if (!problems.isEmpty()) {
                const int answer = ShowMsgBox(owner, QStringLiteral("以下单据存在未同步的数据不能导入，是否继续导入其它的单据？\n\r") + problems,
                                              captionHint(), MB_YESNO | MB_ICONQUESTION, 0);
                // Any answer but Yes ends the run with nothing written, not even the bills that
                // passed.
                if (answer != IDYES) {
                    result.cancelled = true;
                    return result;
                }
            }
        } catch (const std::exception& e) {
            ShowMsgBox(owner, QStringLiteral("无法导入数据\n\r") + errorText(e), captionHint(), MB_ICONINFORMATION, 0);
            result.failed << errorText(e);
            return result;
        }
        // No message is shown when nothing was accepted, for example when no bill was chosen.
        if (accepted.empty()) return result;
        // Only these two kinds have rebates. Their rows are read once for all bills, without the
        // filter, and writeBill picks those of its own bill.
        const std::vector<Row> rebates = rebateRows && (same(kind->kind, "TBC003") || same(kind->kind, "TBC003_2"))
                                             ? readRows(*rebateRows, true)
                                             : std::vector<Row>{};
        // The try block stands inside the loop, so a bill that fails is noted with its number and
        // the bills before and after it are still saved.
        for (const AcceptedBill& bill : accepted) {
            try {
                writeBill(*kind, bill, rebates);
                ++result.written;
            } catch (const std::exception& e) {
                result.failed << QStringLiteral("单据号码：") + bill.outsideNo + u' ' + errorText(e);
            }
        }
        // With five bills accepted and two of them failing, the message reports three saved and
        // lists the two with their errors.
        if (result.failed.isEmpty())
            ShowMsgBox(owner, QStringLiteral("保存成功！"), captionHint(), MB_ICONINFORMATION, 0);
        else
            ShowMsgBox(owner,
                       QStringLiteral("已保存%1张单据，%2张单据保存失败：\n\r").arg(result.written).arg(result.failed.size()) +
                           result.failed.join(QStringLiteral("\n\r")),
                       captionHint(), MB_ICONINFORMATION, 0);
        return result;
    }

    // Throws when no number comes back, so the bill is reported as failed instead of being written
    // under an empty number.
    static QString newBillNo(TADOConnection& connection, const QString& kind)
    {
        Variant no;
        TBillNumber(&connection, kind, 0).GetSaveBillNo(1, no);
        const QString text = no.toStringOr(QString()).trimmed();
        if (text.isEmpty()) throw EDatabaseError(QStringLiteral("无法取得单据号。"));
        return text;
    }

    static bool isRequisition(const QString& kind) { return same(kind, "TBC028") || same(kind, "TBC028_1"); }

    // Builds the master row without writing it. With sale null it is the imported bill itself;
    // otherwise it is the purchase that answers the sale, built from the same outside row and the
    // sale's finished master. The view's columns are copied first and the fixed values set after
    // them, so the fixed values win.
    Insert billMaster(const BillKind& kind, const QString& writtenKind, const AcceptedBill& bill, const QString& no, const DateTime& now,
                      const Insert* sale)
    {
        Insert m{kind.masterTable, {}};
        if (sale) m.table = QStringLiteral("TBC001");
        m.set(QStringLiteral("BlKindNo"), writtenKind).set(QStringLiteral("BlNo"), no);
        const bool related = !RelatedPurchaseKind(kind.kind).isEmpty();
        for (const QString& c : kind.masterColumns) {
            QString source = BillSourceColumn(c);
            // A sale between own companies sends from OutDepotNm, its purchase takes into InDepotNm.
            if (related && same(c, "DepotNo")) source = sale ? QStringLiteral("InDepotNm") : QStringLiteral("OutDepotNm");
            m.set(c, valueOf(bill.master, source));
        }
        // The 0 was put there by importBills for an unknown employee; the outside name replaces
        // whatever memo was copied above.
        if (isRequisition(writtenKind) && textOf(bill.master, QStringLiteral("EmpNm")) == u"0")
            m.set(QStringLiteral("Memo"), bill.outsideEmpName);
        // The defaults of an imported bill.
        m.set(QStringLiteral("RecManNo"), GetLoginHandlerNo());
        // Requisitions keep their date in RecDt, the other kinds in BlDt. The date is the time of
        // the import and replaces one copied from the view.
        m.set(isRequisition(writtenKind) ? QStringLiteral("RecDt") : QStringLiteral("BlDt"), Variant(now));
        QString state = QStringLiteral("REA");
        if (same(writtenKind, "TBC007")) {
            const QString outside = textOf(bill.master, QStringLiteral("BlProcStateNo")).trimmed();
            // For this kind the outside states 1 and 2 give a finished bill (END); any other
            // value, an empty one included, gives REA, as for the other kinds.
            state = outside == u"1" || outside == u"2" ? QStringLiteral("END") : QStringLiteral("REA");
        }
        m.set(QStringLiteral("BlProcStateNo"), state).set(QStringLiteral("BlActStateNo"), QStringLiteral("Active"));
        if (sale) {
            m.set(QStringLiteral("SquareManTypeNo"), QStringLiteral("GS"));
            // The purchase points back to the sale by kind and number, and the two parties change
            // places: a sale with ComNo C1 and CAUnitNo C2 becomes a purchase with ComNo C2 and
            // CAUnitNo C1. The return leaves out the outside number, which only the sale's master
            // carries.
            m.set(QStringLiteral("ShiftToBlKindNo"), sale->get(QStringLiteral("BlKindNo")));
            m.set(QStringLiteral("ShiftToBN"), sale->get(QStringLiteral("BlNo")));
            m.set(QStringLiteral("ComNo"), sale->get(QStringLiteral("CAUnitNo")));
            m.set(QStringLiteral("CAUnitNo"), sale->get(QStringLiteral("ComNo")));
            return m;
        }
        m.set(QStringLiteral("ShiftToBlKindNo"), kind.source);
        // The outside number goes into ShiftToBlNo for these kinds and into ShiftToBN for the
        // rest.
        if (same(writtenKind, "TBC007") || isRequisition(writtenKind)) {
            m.set(QStringLiteral("ShiftToBlNo"), bill.outsideNo);
        } else {
            m.set(QStringLiteral("ShiftToBN"), bill.outsideNo);
            // A sale between own companies is settled with a company (GS), other bills with an
            // outside unit (WLDW). TBC003_4 is left alone and keeps the type that came from the
            // view, if any.
            if (related) m.set(QStringLiteral("SquareManTypeNo"), QStringLiteral("GS"));
            else if (!same(writtenKind, "TBC003_4")) m.set(QStringLiteral("SquareManTypeNo"), QStringLiteral("WLDW"));
        }
        return m;
    }

    // Writes the bill's lines, numbered from 1, and computes the sums the view does not give. It
    // also serves the related purchase, with that kind, number and table but the same outside
    // lines. It expects quantities other than zero, which importBills has checked.
    void billLines(const BillKind& kind, const QString& writtenKind, const AcceptedBill& bill, const QString& no, const QString& detailTable)
    {
        int rowNo = 0;
        // These kinds deliver the sum with tax (TxSum); the other goods kinds deliver it without
        // tax (UnTxSum). The missing one is computed below.
        const bool taxed = same(writtenKind, "TBC001") || same(writtenKind, "TBC001_2") || same(writtenKind, "TBC003") ||
                           same(writtenKind, "TBC003_2");
        const bool goods = taxed || same(writtenKind, "TBC001_3") || same(writtenKind, "TBC001_4") || same(writtenKind, "TBC003_3") ||
                           same(writtenKind, "TBC003_4") || same(writtenKind, "TBC003_5");
        for (const Row& line : bill.details) {
            ++rowNo;
            Insert d{detailTable, {}};
            // Requisition lines carry their kind too: our lines are joined to their bill by kind and number.
            d.set(QStringLiteral("BlKindNo"), writtenKind).set(QStringLiteral("BlNo"), no);
            d.set(QStringLiteral("RowNo"), Variant(rowNo)).set(QStringLiteral("RowMark"), Variant(rowNo));
            // A related purchase takes the columns of its sale's lines.
            for (const QString& c : kind.detailColumns) d.set(c, valueOf(line, BillSourceColumn(c)));
            const double num = valueOf(line, QStringLiteral("Num")).toDoubleOr(0.0);
            if (goods) {
                // The name columns hold own numbers by now, so the unit comes from the own service
                // charge or product record and not from the view.
                if (same(writtenKind, "TBC003_4"))
                    d.set(QStringLiteral("MainMeasUnitNo"), unitOf(Cache::ServiceCharges, textOf(line, QStringLiteral("ServiceChargeName"))));
                else
                    d.set(QStringLiteral("MainMeasUnitNo"), unitOf(Cache::Products, textOf(line, QStringLiteral("PrdNm"))));
                const double tax = valueOf(line, QStringLiteral("Tax")).toDoubleOr(0.0);
                double txSum = 0;
                if (taxed) {
                    txSum = valueOf(line, QStringLiteral("TxSum")).toDoubleOr(0.0);
                    // With TxSum 113 and Tax 13 the net sum is 100. The other branch goes the
                    // opposite way: UnTxSum 100 plus Tax 13 gives TxSum 113.
                    d.set(QStringLiteral("UnTxSum"), money(txSum - tax));
                } else {
                    txSum = valueOf(line, QStringLiteral("UnTxSum")).toDoubleOr(0.0) + tax;
                    d.set(QStringLiteral("TxSum"), money(txSum));
                }
                // A line without tax stores 0 and not NULL, in line with the 0 used in the sums
                // above.
                if (d.get(QStringLiteral("Tax")).isEmpty()) d.set(QStringLiteral("Tax"), money(0));
                // The price includes tax: 113 for a quantity of 10 gives 11.3.
                d.set(QStringLiteral("Price"), money(txSum / num));
                // The rate is tax over net sum, 13 / 100 = 0.13. It is 0 when there is no tax or
                // the net sum is 0, which also avoids a division by zero.
                d.set(QStringLiteral("Taxrate"), Variant(tax != 0 && txSum - tax != 0 ? round4(tax / (txSum - tax)) : 0.0));
            }
            if (!isRequisition(writtenKind)) d.set(QStringLiteral("ShiftToBlKindNo"), kind.source);
            if (same(writtenKind, "TBC003_4")) {
                d.set(QStringLiteral("ShiftToBlNo"), bill.outsideNo);
            } else if (same(writtenKind, "TBC007")) {
                d.set(QStringLiteral("ShiftToBlNo"), bill.outsideNo);
                // Only the outside state 0 means not yet arrived: the full quantity then counts as
                // sent out and nothing as received. Any other state, an empty one included, counts
                // the quantity as both.
                const bool arrived = textOf(bill.master, QStringLiteral("BlProcStateNo")).trimmed() != u"0";
                d.set(QStringLiteral("AddupInStNum"), Variant(arrived ? num : 0.0));
                d.set(QStringLiteral("AddupOutNum"), Variant(num));
            } else if (isRequisition(writtenKind)) {
                const double cost = valueOf(line, QStringLiteral("CostSum")).toDoubleOr(0.0);
                // Requisitions use a fixed rate on the cost sum: a cost of 100 gives a tax of 17.
                // Both values replace what the view may have brought.
                d.set(QStringLiteral("Taxrate"), Variant(0.17)).set(QStringLiteral("Tax"), money(cost * 0.17));
                d.set(QStringLiteral("AddupOutInNum"), Variant(num));
            } else {
                d.set(QStringLiteral("ShiftToBN"), bill.outsideNo);
            }
            d.run(connection);
        }
    }

    // Writes one bill with everything that belongs to it in a single transaction: master, lines,
    // rebate, the mapping of its number, stock, the related purchase if there is one, and the
    // closing procedure. An exception at any step leaves by way of importBills, which reports the
    // bill as failed.
    void writeBill(const BillKind& kind, const AcceptedBill& bill, const std::vector<Row>& rebates)
    {
        const QString relatedKind = RelatedPurchaseKind(kind.kind);
        const QString no = newBillNo(connection, kind.kind);
        // Both numbers are drawn before the scope opens, as for base data, and the purchase number
        // only for kinds that have a related purchase.
        const QString purchaseNo = relatedKind.isEmpty() ? QString() : newBillNo(connection, relatedKind);
        const DateTime now = GetServerDateTime(&connection);
        TOperationScope scope(connection, TOperation::OfBill(kind.kind, 201, {no}));
        // Kept after it is written, because the purchase takes its parties and back reference from
        // it.
        const Insert master = billMaster(kind, kind.kind, bill, no, now, nullptr);
        master.run(connection);
        billLines(kind, kind.kind, bill, no, kind.detailTable);
        if (same(kind.kind, "TBC003") || same(kind.kind, "TBC003_2")) {
            for (const Row& r : rebates) {
                // Rebate rows are matched by the outside bill number, as the own number is not
                // known to them.
                if (textOf(r, QStringLiteral("BlNo")).trimmed() != bill.outsideNo) continue;
                // A rebate is stored without tax, so the sums with and without tax are equal.
                const Variant sum = money(valueOf(r, QStringLiteral("TxSum")).toDoubleOr(0.0));
                Insert{QStringLiteral("TBC022"), {}}
                    .set(QStringLiteral("BlKindNo"), kind.kind)
                    .set(QStringLiteral("BlNo"), no)
                    .set(QStringLiteral("RowNo"), Variant(1))
                    .set(QStringLiteral("RowMark"), Variant(1))
                    .set(QStringLiteral("ShiftToBlNo"), bill.outsideNo)
                    .set(QStringLiteral("TxSum"), sum)
                    .set(QStringLiteral("UnTxSum"), sum)
                    .set(QStringLiteral("Taxrate"), Variant(0.0))
                    .set(QStringLiteral("Tax"), money(0))
                    .run(connection);
                break; // only the first rebate row of a bill
            }
        }
        // Records which own bill stands for the outside number of this origin. Being part of the
        // same transaction, it is not kept for a bill that fails, which can then be taken over
        // again.
        bills::callProcedure(connection, QStringLiteral("WriteOutsideBillMapping"),
                             {{QStringLiteral("@BlKindNo"), kind.kind},
                              {QStringLiteral("@ExteriorBlNo"), bill.outsideNo},
                              {QStringLiteral("@WithinBlNo"), no},
                              {QStringLiteral("@EnterMan"), GetLoginHandlerNo()},
                              {QStringLiteral("@DataOriginNo"), originNo}});
        // The procedure is given only the kind and number, so the bill's rows must already be in
        // the tables when it is called.
        bookStock(kind.kind, no);
        if (!relatedKind.isEmpty()) {
            // The purchase is written under an operation of its own kind and number. The second
            // OpenOperation switches back to the sale, so that the steps up to the commit run
            // under the sale again.
            OpenOperation(connection, TOperation::OfBill(relatedKind, 201, {purchaseNo}));
            billMaster(kind, relatedKind, bill, purchaseNo, now, &master).run(connection);
            billLines(kind, relatedKind, bill, purchaseNo, QStringLiteral("TBC002"));
            bookStock(relatedKind, purchaseNo);
            OpenOperation(connection, TOperation::OfBill(kind.kind, 201, {no}));
        }
        // Called for the imported bill only; the related purchase is not passed to it.
        bills::callProcedure(connection, QStringLiteral("CA_Etner;1"),
                             {{QStringLiteral("@BlKindNo"), kind.kind}, {QStringLiteral("@BlNo"), no}, {QStringLiteral("@CANo"), Variant::null()}});
        scope.commit();
    }

    // The bill's effect on real-time stock, booked with the bill (a history taken over is not refused for shortages).
    void bookStock(const QString& kind, const QString& no)
    {
        bills::callProcedure(connection, QStringLiteral("Time_calculate;1"),
                             {{QStringLiteral("@BlKindNo"), kind},
                              {QStringLiteral("@BlNo"), no},
                              {QStringLiteral("@OperType"), Variant(1)},
                              {QStringLiteral("@CheckMinStockMark"), Variant(0)}});
    }
};

// Takes over only the origin number; the connection and datasets remain the caller's and must stay
// alive as long as the rule.
TVQImportFromOtherSoftRule::TVQImportFromOtherSoftRule(TADOConnection& connection, TDataSet& masterRows, TDataSet* rebateRows,
                                                       TDataSet* detailRows, QString originNo)
    : m(std::make_unique<Impl>(connection, masterRows, rebateRows, detailRows, std::move(originNo)))
{
}

// Defined here because Impl is a complete type only in this file.
TVQImportFromOtherSoftRule::~TVQImportFromOtherSoftRule() = default;

// The caller sets MasterViewName, MasterFields, KeyField and Owner beforehand. Errors in reading
// or writing have already been shown by syncBaseData, so only a refused view and dropped rows are
// reported here.
OtherSoftResult TVQImportFromOtherSoftRule::SyncBaseData()
{
    OtherSoftResult r = m->syncBaseData(MasterViewName, columnsOf(MasterFields), KeyField.trimmed(), Owner);
    if (r.refused) ShowMsgBox(Owner, NotSupportedMessage(MasterViewName), captionHint(), MB_ICONINFORMATION, 0);
    else if (!r.dropped.isEmpty())
        ShowMsgBox(Owner, QStringLiteral("以下%1条记录所引用的数据未同步，没有同步：\n\r").arg(r.dropped.size()) + r.dropped.join(QStringLiteral("\n\r")),
                   captionHint(), MB_ICONINFORMATION, 0);
    return r;
}

// Needs DetailFields and Chosen in addition to what SyncBaseData uses. KeyField must name the bill
// number in both the master and the detail rows, since the lines are grouped by it.
OtherSoftResult TVQImportFromOtherSoftRule::ImportBills()
{
    OtherSoftResult r = m->importBills(MasterViewName, columnsOf(MasterFields), columnsOf(DetailFields), KeyField.trimmed(), Chosen, Owner);
    if (r.refused) ShowMsgBox(Owner, NotSupportedMessage(MasterViewName), captionHint(), MB_ICONINFORMATION, 0);
    return r;
}

// Uses the same lookups as the two imports, so true means that one of them accepts the view, not
// that both do.
bool TVQImportFromOtherSoftRule::WritesView(const QString& view) { return FindBaseKind(view) || FindBillKind(view); }

QString TVQImportFromOtherSoftRule::NotSupportedMessage(const QString& name)
{
    return QStringLiteral("暂不支持导入“%1”的数据。").arg(name.trimmed());
}

} // namespace orvia::modules::exchange
