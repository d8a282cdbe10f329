/*
 * Fills bills and base records from outside rows and translates outside base numbers into this
 * database's own. A field registry, read once by the constructor, says how each column is filled;
 * LoadOutsideBill opens the rule's datasets and fillRows applies the registry. A lookup tries the
 * mappings, then the names, and last creates the record through importBaseRecord, which uses
 * fillRecord again and can therefore nest. Mappings and name caches are shared by these calls,
 * loaded whole on demand or in part by PrefetchLookups. Saving the filled bill is left to the
 * caller.
 */
#include "modules/exchange/check/TBillCheck.h"

#include "framework/data/ado/TDBReader.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/forms/TRule.h"
#include "modules/exchange/check/TBaseImportRule.h"
#include "modules/exchange/check/TwoFieldFormula.h"
#include "modules/exchange/origins/OutsideRows.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace orvia::modules::exchange {

namespace {

// Where a base table keeps its number and name. `where` is pasted directly behind the table name,
// so a condition must begin with a blank.
struct CacheSource {
    const char* table;
    const char* no;
    const char* name;
    const char* where;
};
// Table names are in capitals here because LoadCaches uses them unchanged as cache keys, while
// other methods convert theirs to upper case.
const CacheSource CacheSources[] = {
    {"TAF022", "ComNo", "ComNm", ""},          {"TAF066", "DeptNo", "DeptNm", ""},
    {"TAF074", "EmpNo", "EmpNm", ""},          {"TAF071", "CAUnitNo", "CAUnitNm", ""},
    {"TDF005", "ProjNo", "ProjName", ""},      {"TAF080", "OperationTypeNo", "OperationTypeName", ""},
    {"TAF068", "PrdWithinNo", "PrdNm", ""},    {"TAD004", "AdminAreaNo", "AdminAreaName", ""},
    {"TAF184", "MeasUnitNo", "MeasUnitName", ""}, {"TAF062", "DepotNo", "DepotName", ""},
    {"TAC008", "GathPayTypeNo", "GathPayTypeName", ""}, {"TCB016", "TypeNo", "TypeName", ""},
    {"TAF050", "SquareTypeNo", "SquareTypeName", " WHERE StopUseState = 1"}, {"TCB026", "DutyCenterNo", "DutyCenterName", ""},
};

// Ignores case; null for a table that is not listed, whose cache then stays empty.
const CacheSource* cacheSource(const QString& table)
{
    for (const CacheSource& s : CacheSources)
        if (table.compare(QLatin1String(s.table), Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

// A missing column, a null and a text of blanks all come back empty, so callers need one test for
// "nothing given".
QString textOf(TDataSet& row, const QString& column)
{
    TField* f = row.FindField(column);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// Lifts a column's read-only flag for an assignment and restores it.
class Writable {
public:
    explicit Writable(TField& field) : m_field(field), m_was(field.ReadOnly()) { m_field.SetReadOnly(false); }
    // Running in the destructor, this also restores the flag when the assignment throws.
    ~Writable() { m_field.SetReadOnly(m_was); }

private:
    TField& m_field;
    bool m_was;
};

// A text into a column: an empty one leaves a number, date or flag without a value.
void assignText(TField& field, const QString& text)
{
    // An empty text into an integer or date column gives null, since it cannot be converted; into
    // a text column it is stored as an empty text.
    const TFieldType t = field.DataType();
    if (text.isEmpty() && t != ftString && t != ftWideString && t != ftMemo && t != ftFixedChar) field.Clear();
    else field.SetAsString(text);
}

void editing(TDataSet& dataSet)
{
    if (dataSet.State() != dsEdit && dataSet.State() != dsInsert) dataSet.Edit();
}

} // namespace

TBillCheck::TBillCheck(TADOConnection& connection, QString kind) : m_connection(connection), m_kind(std::move(kind))
{
    TClientDataSet *kinds = nullptr, *fields = nullptr;
    m_info.GetTables(kinds, fields);
    // The registry as it stands at the start of the run (the operator's number included).
    for (kinds->First(); !kinds->Eof(); kinds->Next()) {
        KindInfo k;
        k.view = kinds->FieldByName(QStringLiteral("ViewName")).AsString();
        k.masterSql = kinds->FieldByName(QStringLiteral("MasterSQL")).AsString();
        k.detailSql = kinds->FieldByName(QStringLiteral("DetailSQL")).AsString();
        k.detailTable = kinds->FieldByName(QStringLiteral("DetailTable")).AsString();
        // Kinds are stored in upper case and looked up the same way, so the case used by a caller
        // does not matter.
        m_kinds.insert(kinds->FieldByName(QStringLiteral("BlKindNo")).AsString().toUpper(), k);
    }
    for (fields->First(); !fields->Eof(); fields->Next()) {
        auto v = [&](const char* c) { return fields->FieldByName(QString::fromLatin1(c)).AsString(); };
        // The values are placed by position, so this order has to follow the members of FieldRow.
        FieldRow r{v("BlKindNo"),    v("FieldNm"),     v("FieldTypeNo"), v("ViewFieldNm"),  v("RelaTableNm"),
                   v("RelaFieldNm"), v("RelaValueNm"), v("DefaultType"), v("DefaultValue"), v("DependFieldNm")};
        // The registry's order is kept and matters: outsideViewAndKey takes the first copied row,
        // SyncBaseRecord the first two rows.
        m_fieldRows[r.kind.toUpper()].push_back(r);
    }
}

TBillCheck::~TBillCheck() = default;

// An unknown kind gives an empty KindInfo and no exception; callers test its view or detail table.
TBillCheck::KindInfo TBillCheck::kindInfo(const QString& kind) { return m_kinds.value(kind.toUpper()); }

std::vector<TBillCheck::FieldRow> TBillCheck::fieldRows(const QString& kind) { return m_fieldRows.value(kind.toUpper()); }

// ---- caches

QString TBillCheck::mappingKey(const QString& outsideNo, const QString& table, const QString& originNo)
{
    // The control character keeps the parts apart: without it "1" with "23" and "12" with "3"
    // would give the same key. Only the table is converted to upper case; the numbers count as
    // given.
    return outsideNo + u'\x1f' + table.toUpper() + u'\x1f' + originNo;
}

void TBillCheck::loadMappings()
{
    m_mappings.clear();
    ++m_roundTrips;
    auto rows = bills::openRows(m_connection, QStringLiteral("SELECT WithinNo, ThirdpartyNo, BasedKind, DataOriginNo FROM TAF341"));
    TField &within = rows->FieldByName(QStringLiteral("WithinNo")), &outside = rows->FieldByName(QStringLiteral("ThirdpartyNo")),
           &kind = rows->FieldByName(QStringLiteral("BasedKind")), &origin = rows->FieldByName(QStringLiteral("DataOriginNo"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString key = mappingKey(outside.AsString().trimmed(), kind.AsString().trimmed(), origin.AsString().trimmed());
        // If an outside number is mapped twice, the first row read counts.
        if (!m_mappings.contains(key)) m_mappings.insert(key, within.AsString().trimmed());
    }
    // Set after the rows were read, so a read that throws is tried again at the next need.
    m_mappingsLoaded = true;
}

void TBillCheck::loadCache(const QString& table, BaseCache& into)
{
    // Drops everything held for the table, including the names a prefetch had asked for.
    into = BaseCache();
    // Set before the read, so a table that is not listed or cannot be read counts as loaded and
    // empty and is not tried again.
    into.loaded = true;
    const CacheSource* s = cacheSource(table);
    if (!s) return;
    ++m_roundTrips;
    try {
        // Sorting by number decides two results: `first` is the lowest number, and a repeated name
        // gets its lowest one. A name stored under 01 and 05 gives 01.
        auto rows = bills::openRows(m_connection, QStringLiteral("SELECT %1 AS No, %2 AS Name FROM %3%4 ORDER BY %1")
                                                      .arg(QLatin1String(s->no), QLatin1String(s->name), QLatin1String(s->table),
                                                           QLatin1String(s->where)));
        TField &no = rows->FieldByName(QStringLiteral("No")), &name = rows->FieldByName(QStringLiteral("Name"));
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const QString n = no.AsString().trimmed();
            if (into.first.isEmpty()) into.first = n;
            const QString nm = name.AsString().trimmed();
            if (!into.byName.contains(nm)) into.byName.insert(nm, n);
        }
    } catch (const Exception&) {
        // A base table this account set does not have is an empty one.
    }
}

// Gives the whole table, reading it at first use. A cache that was only prefetched is not marked
// loaded, so it is read in full here too.
TBillCheck::BaseCache& TBillCheck::cache(const QString& table)
{
    BaseCache& c = m_caches[table.toUpper()];
    if (!c.loaded) loadCache(table, c);
    return c;
}

// Reads again even what is loaded already. The mappings are reread in both cases; an empty table
// name also rereads every listed base table.
void TBillCheck::LoadCaches(const QString& table)
{
    loadMappings();
    if (!table.isEmpty()) {
        loadCache(table, m_caches[table.toUpper()]);
        return;
    }
    for (const CacheSource& s : CacheSources) loadCache(QString::fromLatin1(s.table), m_caches[QString::fromLatin1(s.table)]);
}

bool TBillCheck::ExistsByName(const QString& table, const QString& name)
{
    const QString n = name.trimmed();
    // A prefetched answer is enough for a name that was asked for: `asked` also holds the names
    // that were not found, so "no" is known without reading the whole table.
    if (const auto it = m_caches.constFind(table.toUpper()); it != m_caches.constEnd() && !it->loaded && it->asked.contains(n))
        return it->byName.contains(n);
    return cache(table).byName.contains(n);
}

// Loads all mappings unless they are loaded or this very key was asked for before; a key that was
// asked for and not found is simply not mapped.
bool TBillCheck::IsMapped(const QString& outsideNo, const QString& table, const QString& originNo)
{
    const QString key = mappingKey(outsideNo.trimmed(), table, originNo.trimmed());
    if (!m_mappingsLoaded && !m_mappingsAsked.contains(key)) loadMappings();
    return m_mappings.contains(key);
}

// Gathers the lookup rows of the kind and of its detail table once and keeps them, so repeated
// calls per outside row cost a hash lookup.
const std::vector<TBillCheck::FieldRow>& TBillCheck::lookupRows(const QString& kind)
{
    const QString key = kind.toUpper();
    if (const auto it = m_lookupRows.constFind(key); it != m_lookupRows.constEnd()) return *it;
    // A copy, because the loop below changes table names and moves rows out, which must not touch
    // the registry.
    std::vector<FieldRow> rows = fieldRows(kind);
    const QString detail = kindInfo(kind).detailTable;
    if (!detail.isEmpty())
        for (const FieldRow& r : fieldRows(detail)) rows.push_back(r);
    std::vector<FieldRow> lookups;
    for (FieldRow& r : rows) {
        if (r.how != FillKind::Lookup || r.table.isEmpty()) continue;
        // In capitals so that these names can serve directly as keys of the caches.
        r.table = r.table.toUpper();
        lookups.push_back(std::move(r));
    }
    return *m_lookupRows.insert(key, std::move(lookups));
}

// Answers the lookups of many outside rows with few calls. It collects numbers and names in one
// pass, fetches the mappings of all numbers together, then reads names only for what is still
// unmapped. Later IsMapped and ExistsByName calls find the answers in memory.
void TBillCheck::PrefetchLookups(const QString& kind, TDataSet& outsideRows, const QString& originNo)
{
    // Per base table: the outside numbers the rows carry, and each number's name.
    QHash<QString, QSet<QString>> numbers;
    std::vector<std::tuple<QString, QString, QString>> named; // table, number, name
    struct Read {
        const FieldRow* row;
        TField *name, *no;
    };
    std::vector<Read> reads;
    // Columns are found once and not per row. One that the rows lack is null here and reads as an
    // empty text below.
    for (const FieldRow& r : lookupRows(kind)) reads.push_back({&r, outsideRows.FindField(r.viewField), outsideRows.FindField(r.field)});
    const auto text = [](const TField* f) { return f && !f->IsNull() ? f->AsString().trimmed() : QString(); };
    for (outsideRows.First(); !outsideRows.Eof(); outsideRows.Next())
        for (const Read& r : reads) {
            const QString name = text(r.name), no = text(r.no);
            if (!no.isEmpty()) numbers[r.row->table].insert(no);
            if (!name.isEmpty()) named.emplace_back(r.row->table, no, name);
        }
    // Leaves the rows at the first one, so the caller can walk through them again.
    outsideRows.First();
    // Limits the parameters of one statement: 950 values take three calls with 400, 400 and 150.
    constexpr qsizetype Chunk = 400;
    // Reads `values` in chunks through `select` (its IN list made of the marks), handing each row to `take`.
    const auto inChunks = [&](const QSet<QString>& values, const std::function<QString(const QString&)>& select, const bills::SqlArgs& fixed,
                              const std::function<void(TDataSet&)>& take) {
        const QStringList all(values.begin(), values.end());
        // An empty set runs the loop no times and makes no call.
        for (qsizetype at = 0; at < all.size(); at += Chunk) {
            bills::SqlArgs args = fixed;
            QStringList marks;
            for (qsizetype i = at; i < std::min(all.size(), at + Chunk); ++i) {
                // Numbering starts again at V0 in each chunk, so the names stay within V0 to V399
                // and match the arguments added next to them.
                marks << QStringLiteral(":V%1").arg(i - at);
                args.emplace_back(QStringLiteral("V%1").arg(i - at), all[i]);
            }
            ++m_roundTrips;
            auto result = bills::openRows(m_connection, select(marks.join(u',')), args);
            for (result->First(); !result->Eof(); result->Next()) take(*result);
        }
    };
    // The mappings of the numbers of every kind in one call: the server reads them by the whole key.
    if (!m_mappingsLoaded) {
        const QString origin = originNo.trimmed();
        QSet<QString> wantedKeys;
        QJsonObject asked;
        for (auto it = numbers.cbegin(); it != numbers.cend(); ++it) {
            QJsonArray list;
            for (const QString& no : it.value()) {
                const QString key = mappingKey(no, it.key(), origin);
                // Skips keys asked for in an earlier prefetch, found or not, so repeated
                // prefetches send only new numbers.
                if (m_mappingsAsked.contains(key)) continue;
                wantedKeys.insert(key);
                list.append(no);
            }
            if (!list.isEmpty()) asked.insert(it.key(), list);
        }
        // One object goes to the procedure, with a list of numbers per table, such as
        // {"TAF071":["A1","A2"]}. With no new number the call is left out.
        if (!asked.isEmpty()) {
            ++m_roundTrips;
            auto rows = std::make_unique<TADOStoredProc>();
            rows->SetConnection(&m_connection);
            rows->SetProcedureName(QStringLiteral("GetOutsideNoMappings"));
            rows->Parameters().ParamByName(QStringLiteral("@DataOriginNo")).SetValue(origin);
            rows->Parameters().ParamByName(QStringLiteral("@BlKindNo")).SetValue(m_kind);
            rows->Parameters().ParamByName(QStringLiteral("@Numbers")).SetValue(QString::fromUtf8(QJsonDocument(asked).toJson(QJsonDocument::Compact)));
            rows->Open();
            TField &within = rows->FieldByName(QStringLiteral("WithinNo")), &outside = rows->FieldByName(QStringLiteral("ThirdpartyNo")),
                   &kind = rows->FieldByName(QStringLiteral("BasedKind"));
            for (rows->First(); !rows->Eof(); rows->Next()) {
                const QString key = mappingKey(outside.AsString().trimmed(), kind.AsString().trimmed(), origin);
                // Rows that match no requested key are ignored, and a mapping already held is not
                // replaced, as in loadMappings.
                if (wantedKeys.contains(key) && !m_mappings.contains(key)) m_mappings.insert(key, within.AsString().trimmed());
            }
        }
        // Marked after the read, so a call that throws leaves the keys unasked and they are looked
        // up later.
        m_mappingsAsked.unite(wantedKeys);
    }
    // Names only where the number is not mapped: those are the lookups that read them.
    QHash<QString, QSet<QString>> names;
    // For a row with number "A1" and name "N", the name is dropped if A1 is mapped; without a
    // number or a mapping it is the only way to find the record.
    for (const auto& [table, no, name] : named)
        if (no.isEmpty() || !m_mappings.contains(mappingKey(no, table, originNo.trimmed()))) names[table].insert(name);
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        BaseCache& c = m_caches[it.key()];
        const CacheSource* s = cacheSource(it.key());
        // A loaded cache already knows every name of its table, and for a table that is not listed
        // the columns to read are unknown.
        if (c.loaded || !s) continue;
        QSet<QString> wanted;
        for (const QString& n : it.value())
            if (!c.asked.contains(n)) wanted.insert(n);
        // Names as the whole table gives them: trimmed and compared exactly, the first number of a name.
        std::vector<std::pair<QString, QString>> found;
        try {
            inChunks(
                wanted,
                [&](const QString& marks) {
                    // Joins the table's own condition with the name test: TAF050 gives "WHERE
                    // StopUseState = 1 AND ...", a table without a condition just "WHERE ...".
                    const QString where = QString::fromLatin1(s->where).trimmed();
                    return QStringLiteral("SELECT %1 AS No, %2 AS Name FROM %3 %4 LTRIM(RTRIM(%2)) IN (%5)")
                        .arg(QLatin1String(s->no), QLatin1String(s->name), QLatin1String(s->table),
                             where.isEmpty() ? QStringLiteral("WHERE") : where + QStringLiteral(" AND"), marks);
                },
                {}, [&](TDataSet& r) { found.emplace_back(r.FieldByName(QStringLiteral("No")).AsString().trimmed(), r.FieldByName(QStringLiteral("Name")).AsString().trimmed()); });
        } catch (const Exception&) {
            continue; // a base table this account set does not have: its lookups read it whole, and find nothing
        }
        // Chunks come back in no overall order. Sorting the number and name pairs makes the
        // smallest number win for a repeated name, whichever chunk it came in.
        std::sort(found.begin(), found.end());
        // The database may compare without regard to case, so "ABC" can come back for "abc"; only
        // names that match a requested one exactly are kept.
        for (const auto& [no, name] : found)
            if (wanted.contains(name) && !c.byName.contains(name)) c.byName.insert(name, no);
        // Names without a record are marked too, which lets ExistsByName answer "no". `loaded`
        // stays false because the cache holds just a part of the table.
        c.asked.unite(wanted);
    }
}

// Goes through cache(), since a prefetched part does not know the table's first number. Empty if
// the table has no rows.
QString TBillCheck::GetFirstNo(const QString& table) { return cache(table).first; }

// ---- base tables a kind needs

void TBillCheck::CheckBaseTables(const QString& kind)
{
    static const QStringList goods{QStringLiteral("TBC001"), QStringLiteral("TBC001_1"), QStringLiteral("TBC003"), QStringLiteral("TBC003_1")};
    static const QStringList cash{QStringLiteral("TCB001_1"), QStringLiteral("TCB001_2"), QStringLiteral("TCB002_1"), QStringLiteral("TCB002_2")};
    // Stops an import before it starts when base tables it depends on are empty. Kinds in neither
    // list pass without a check.
    if (goods.contains(kind, Qt::CaseInsensitive)) CheckTablesNotEmpty(QStringLiteral("TAF080,TAD004,TAF184"));
    // The cash bills take a region for the settlement party they may create.
    else if (cash.contains(kind, Qt::CaseInsensitive)) CheckTablesNotEmpty(QStringLiteral("TAF071,TAD004"));
}

void TBillCheck::CheckTablesNotEmpty(const QString& tables)
{
    static const std::pair<const char*, const char16_t*> checks[] = {{"TAF080", u"无任何业务类型，请录入。"},
                                                                      {"TAF068", u"无任何商品编码，请录入。"},
                                                                      {"TAD004", u"无任何地域编码，请录入。"},
                                                                      {"TAF184", u"无任何计量单位编码，请录入。"},
                                                                      {"TAF062", u"无任何仓库，请录入。"}};
    // The tables are tested in the order of `checks`, not of the text, and the first empty one
    // ends the check with its message. A code without an entry here is passed over.
    for (const auto& [table, message] : checks)
        if (tables.contains(QLatin1String(table), Qt::CaseInsensitive) && cache(QString::fromLatin1(table)).first.isEmpty())
            throw EDatabaseError(QString::fromUtf16(message));
}

// ---- outside rows

std::pair<QString, QString> TBillCheck::outsideViewAndKey(const QString& kind)
{
    // A kind can be imported only if the registry gives it both a view and fields; otherwise this
    // throws before anything is read.
    const KindInfo k = kindInfo(kind);
    const std::vector<FieldRow> rows = fieldRows(kind);
    if (k.view.isEmpty() || rows.empty()) throw EDatabaseError(QStringLiteral("“%1”不能从外部数据导入。").arg(kind));
    // The view's key column is the kind's first copied column: a base record's number, a bill's.
    const auto copy = std::find_if(rows.begin(), rows.end(), [](const FieldRow& r) { return r.how == FillKind::Copy; });
    // Without a copied column, the column of the first registry row serves as the key.
    return {k.view, copy == rows.end() ? rows.front().field : copy->viewField};
}

std::unique_ptr<TDataSet> TBillCheck::OpenOutsideRow(const QString& kind, const QString& outsideNo, const QString& originNo)
{
    const auto [view, key] = outsideViewAndKey(kind);
    ++m_roundTrips;
    try {
        // The namespace is written out because the member OpenOutsideRows would otherwise hide the
        // free function. The run's own m_kind is passed, also when `kind` is a base table.
        return exchange::OpenOutsideRows(m_connection, originNo, m_kind, view, OutsideFilter().Equals(key, outsideNo));
    } catch (const Exception& e) {
        throw EDatabaseError(QStringLiteral("获取导入数据时出错!") + e.message());
    }
}

std::unique_ptr<TDataSet> TBillCheck::OpenOutsideRows(const QString& kind, const QStringList& outsideNos, const QString& originNo)
{
    const auto [view, key] = outsideViewAndKey(kind);
    // Blank numbers are left out, so they do not become values of the filter.
    QStringList nos;
    for (const QString& no : outsideNos)
        if (!no.trimmed().isEmpty()) nos << no.trimmed();
    ++m_roundTrips;
    try {
        return exchange::OpenOutsideRows(m_connection, originNo, m_kind, view, OutsideFilter().In(key, nos));
    } catch (const Exception& e) {
        throw EDatabaseError(QStringLiteral("获取导入数据时出错!") + e.message());
    }
}

// Finds the own number for an outside one, empty if there is none. Base data is answered from the
// mappings in memory; a bill is read from TBC040 at each call, so bills recorded meanwhile are
// seen.
QString TBillCheck::MappedNo(const QString& kind, const QString& outsideNo, const QString& originNo, bool isBaseData)
{
    if (isBaseData) {
        if (!m_mappingsLoaded) loadMappings();
        return m_mappings.value(mappingKey(outsideNo.trimmed(), kind, originNo.trimmed()));
    }
    ++m_roundTrips;
    auto rows = bills::openRows(m_connection,
                                QStringLiteral("SELECT WithinBlNo FROM TBC040 WHERE BlKindNo = :Kind AND ExteriorBlNo = :No AND DataOriginNo = :Origin"),
                                {{QStringLiteral("Kind"), kind}, {QStringLiteral("No"), outsideNo}, {QStringLiteral("Origin"), originNo}});
    return rows->IsEmpty() ? QString() : rows->FieldByName(QStringLiteral("WithinBlNo")).AsString().trimmed();
}

void TBillCheck::LoadRuleData(TRule& rule, const QString& billNo)
{
    const QString billField = bills::identifier(rule.GetBillNoField());
    // The first detail description. Its dataset is the one that gets the bill's lines; further
    // detail datasets are opened empty.
    const TDatasetInfo* lines = rule.GetDatasetInfo(DatasetKind::Detail);
    try {
        // The rule's datasets are read as its bill form reads them, by their own
        // selects: the master and its lines the bill's rows (none for no number),
        // the other rows it writes empty.
        for (uint8_t kind : {DatasetKind::Master, DatasetKind::Detail, DatasetKind::SecondDetail, uint8_t(3), DatasetKind::Renumbered,
                             DatasetKind::Linked}) {
            // The rule hands out the first and the last description of a kind. A dataset that
            // matches neither goes into the branch for undescribed datasets.
            const TDatasetInfo *first = rule.GetDatasetInfo(kind), *last = rule.GetLastDatasetInfo(kind);
            for (TADODataSet* dataSet : rule.GetDataSets(kind)) {
                const TDatasetInfo* found = first && first->DataSet == dataSet ? first : last && last->DataSet == dataSet ? last : nullptr;
                TADODataSet& ds = *dataSet;
                if (!found || (found->SelectSQL.isEmpty() && found->TableName.isEmpty())) {
                    // A description the rule does not hand out: no rows of the record, nothing to write.
                    if (!ds.Active()) {
                        // A dataset needs at least one column to be created in memory, so one
                        // without definitions gets a single ID column.
                        if (ds.FieldDefs().Count() == 0 && ds.FieldCount() == 0) ds.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
                        ds.CreateDataSet();
                    }
                    continue;
                }
                const TDatasetInfo& info = *found;
                // Rows are read only with a bill number, and only for the master and its first
                // detail; everything else is opened for its columns alone.
                const bool read = !billNo.isEmpty() && (info.Kind == DatasetKind::Master || &info == lines);
                const QString inner =
                    info.SelectSQL.isEmpty() ? QStringLiteral("SELECT * FROM ") + bills::identifier(info.TableName) : info.SelectSQL;
                // The master is selected by the rule's bill number column. Other datasets use
                // their own number column and fall back on the rule's if they name none.
                const QString field =
                    info.Kind == DatasetKind::Master || info.NumberField.isEmpty() ? billField : bills::identifier(info.NumberField);
                ds.Close();
                ds.SetLockType(ltBatchOptimistic);
                ds.SetConnection(&m_connection);
                // The filter may still hold the keys of a record loaded earlier by the same rule.
                ds.SetFilter(QString());
                // Either the rows whose number equals :BillKey, or the condition 1=2, which
                // returns the columns and no rows.
                ds.SetCommandText(TDBReader(inner).StatementFor(read ? field + QStringLiteral(" = :BillKey") : QStringLiteral("1=2"),
                                                                QStringLiteral("*"), info.OrderField));
                // The parameter exists only in the statement that reads rows.
                if (read) ds.Parameters().ParamByName(QStringLiteral("BillKey")).SetValue(billNo);
                ++m_roundTrips;
                ds.Open();
                // The keys of the rows read, by which a change of the record finds the rows it dropped.
                if (read && !info.KeyField.isEmpty() && ds.FindField(info.KeyField)) {
                    // Lines with the keys 12 and 13 give "12,13,". The text is merely stored in
                    // the filter property; filtering is not switched on here.
                    QString ids;
                    TDataSet view;
                    // Walking through a clone leaves the dataset's own position untouched.
                    view.Clone(ds);
                    for (view.First(); !view.Eof(); view.Next()) ids += view.FieldByName(info.KeyField).AsString() + u',';
                    ds.SetFilter(ids);
                }
            }
        }
    } catch (const Exception& e) {
        throw EDatabaseError(QStringLiteral("初始化数据集失败!") + e.message());
    }
}

void TBillCheck::LoadOutsideBill(TRule& rule, const QString& kind, const QString& outsideNo, const QString& originNo,
                                 TDataSet& outsideRow, bool isBaseData)
{
    // Tested first, because reading and filling both need the rule's master.
    if (!rule.GetDatasetInfo(DatasetKind::Master)) throw EDatabaseError(QStringLiteral("初始化数据集失败!"));
    // The record mapped for this kind and origin: another kind's or origin's bill of the same outside number is not it.
    LoadRuleData(rule, MappedNo(kind, outsideNo, originNo, isBaseData));
    // If no record was mapped, the datasets are empty and this appends a new one; otherwise it
    // changes the record just loaded.
    fillRecord(rule, kind, outsideRow, originNo);
}

// ---- filling a record

void TBillCheck::fillRecord(TRule& rule, const QString& kind, TDataSet& outsideRow, const QString& originNo)
{
    const KindInfo k = kindInfo(kind);
    TDatasetInfo* masterInfo = rule.GetDatasetInfo(DatasetKind::Master);
    // Null means the kind has no detail table. If it has one, the rule must supply a detail
    // dataset, which is tested before any row is touched.
    TDatasetInfo* detailInfo = k.detailTable.isEmpty() ? nullptr : rule.GetDatasetInfo(DatasetKind::Detail);
    if (!masterInfo || !masterInfo->DataSet || (!k.detailTable.isEmpty() && (!detailInfo || !detailInfo->DataSet)))
        throw EDatabaseError(QStringLiteral("初始化数据集失败!"));
    TDataSet& master = *masterInfo->DataSet;
    try {
        if (!master.Active()) throw EDatabaseError(QStringLiteral("初始化数据集失败!"));
        // An empty master means a new record, a loaded one is changed in place. The same choice is
        // made for the detail below.
        if (master.IsEmpty()) master.Append();
        else master.Edit();
        fillRows(master, fieldRows(kind), outsideRow, originNo, false);
        master.Post();
        if (detailInfo) {
            TDataSet& detail = *detailInfo->DataSet;
            // One outside row fills one detail row: a new one, or the row the dataset stands on.
            if (detail.IsEmpty()) detail.Append();
            else detail.Edit();
            fillRows(detail, fieldRows(k.detailTable), outsideRow, originNo, true);
            detail.Post();
        }
    } catch (const Exception& e) {
        // Takes back a row that is half filled, so the datasets do not stay in edit state. A
        // master posted before the detail failed remains posted in its dataset.
        if (master.State() == dsEdit || master.State() == dsInsert) master.Cancel();
        if (detailInfo && (detailInfo->DataSet->State() == dsEdit || detailInfo->DataSet->State() == dsInsert)) detailInfo->DataSet->Cancel();
        // The cause stays behind the message: which base record, which column.
        throw EDatabaseError(QStringLiteral("单据赋值异常!") + e.message());
    }
}

void TBillCheck::fillRows(TDataSet& target, const std::vector<FieldRow>& rows, TDataSet& outsideRow, const QString& originNo, bool detail)
{
    // A column the registry names but the target lacks is an error that names the column; it is
    // not skipped.
    auto column = [&](const FieldRow& r) -> TField& {
        TField* f = target.FindField(r.field);
        if (!f) throw EDatabaseError(QStringLiteral("字段“%1”不存在。").arg(r.field));
        return *f;
    };
    // Lookups, first rows, defaults, copies, then formulas: each later step sees what the earlier ones filled.
    for (const FieldRow& r : rows)
        if (r.how == FillKind::Lookup) {
            // Without a name in the outside row the lookup is left out and the column keeps its
            // value, even if the row has a number.
            if (textOf(outsideRow, r.viewField).isEmpty()) continue;
            TField& f = column(r);
            Writable w(f);
            f.SetValue(Variant(resolveBaseNo(r, outsideRow, originNo)));
        }
    for (const FieldRow& r : rows)
        if (r.how == FillKind::FirstRow) {
            TField& f = column(r);
            // In a master a value already present is kept, so loading a record again does not
            // reset it. In a detail the first number is always written.
            if (!detail && !f.IsNull() && !f.AsString().trimmed().isEmpty()) continue;
            Writable w(f);
            const QString first = GetFirstNo(r.table);
            // A base table without rows gives null and not an empty number.
            f.SetValue(first.isEmpty() ? Variant::null() : Variant(first));
        }
    for (const FieldRow& r : rows)
        if (r.how == FillKind::Default) {
            TField& f = column(r);
            Writable w(f);
            // The types are text (1), today's date by the server's clock (2), flag (3), integer
            // (4) and amount (5). A flag is true for everything but "0"; a text that is no number
            // gives 0. Any other type leaves the column as it is.
            if (r.defaultType == u"1") assignText(f, r.defaultValue);
            else if (r.defaultType == u"2") f.SetAsDateTime(GetServerDateTime(&m_connection).datePart());
            else if (r.defaultType == u"3") f.SetAsBoolean(r.defaultValue != u"0");
            else if (r.defaultType == u"4") f.SetAsInteger(r.defaultValue.toInt());
            else if (r.defaultType == u"5") f.SetAsCurrency(Currency::fromDouble(r.defaultValue.toDouble()));
        }
    for (const FieldRow& r : rows)
        if (r.how == FillKind::Copy) {
            TField& f = column(r);
            Writable w(f);
            TField* from = outsideRow.FindField(r.viewField);
            // A view without the column is an error, while a null in the column is a value and
            // clears the target.
            if (!from) throw EDatabaseError(QStringLiteral("外部视图中没有字段“%1”。").arg(r.viewField));
            // Because copies follow the defaults, a null from outside also clears a default set
            // for the same column. Equal types are copied as they are, others go through text,
            // where an empty text gives a date or number column null.
            if (from->IsNull()) f.Clear();
            else if (from->DataType() == f.DataType()) f.SetValue(from->AsVariant());
            else assignText(f, from->AsString());
        }
    // Formulas are worked out for detail rows only.
    if (!detail) return;
    for (const FieldRow& r : rows)
        if (r.how == FillKind::Formula) {
            // The text has four parts: the formula, its two input columns and the result column.
            // All three columns belong to the target row, which the steps above have filled.
            const QStringList parts = r.viewField.split(u',');
            if (parts.size() != 4) throw EDatabaseError(QStringLiteral("公式“%1”无效。").arg(r.viewField));
            TField &a = column({r.kind, parts[1]}), &b = column({r.kind, parts[2]}), &result = column({r.kind, parts[3]});
            // With an input missing, the result column keeps what it has, for example a copied
            // amount.
            if (a.IsNull() || b.IsNull()) continue;
            Writable w(result);
            const std::optional<double> value = TwoFieldFormula(parts[0]).Evaluate(a.AsFloat(), b.AsFloat());
            // Rounded to two decimals: 10 / 3 is multiplied to 333.33, rounded to 333 and stored
            // as 3.33. A formula that yields no value leaves the column alone.
            if (value) result.SetAsFloat(std::round(*value * 100.0) / 100.0);
        }
}

QString TBillCheck::resolveBaseNo(const FieldRow& row, TDataSet& outsideRow, const QString& originNo)
{
    // The settlement party's kind comes from the outside row: an outside unit, a company or an employee.
    QString table = row.table, nameField = row.nameField, keyField = row.keyField;
    // An empty or unknown type keeps the table the registry names.
    if (!row.depend.isEmpty()) {
        const QString type = textOf(outsideRow, row.depend).toUpper();
        if (type == u"GS") table = QStringLiteral("TAF022"), nameField = QStringLiteral("ComNm"), keyField = QStringLiteral("ComNo");
        else if (type == u"YG") table = QStringLiteral("TAF074"), nameField = QStringLiteral("EmpNm"), keyField = QStringLiteral("EmpNo");
        else if (type == u"WLDW") table = QStringLiteral("TAF071"), nameField = QStringLiteral("CAUnitNm"), keyField = QStringLiteral("CAUnitNo");
    }
    // The outside row carries the number under the target column's own name and the name under the
    // view column.
    const QString outsideNo = textOf(outsideRow, row.field);
    const QString name = textOf(outsideRow, row.viewField);
    if (!outsideNo.isEmpty()) {
        if (!m_mappingsLoaded) loadMappings();
        const QString mapped = m_mappings.value(mappingKey(outsideNo, table, originNo));
        // A mapping decides alone; the name is not compared, so a record renamed on either side is
        // still found.
        if (!mapped.isEmpty()) return mapped;
    }
    return matchOrImport(table, keyField, outsideNo, name, originNo);
}

// Finds a base record by its exact name or creates it, then records the mapping so that the next
// lookup of this outside number ends there.
QString TBillCheck::matchOrImport(const QString& table, const QString& keyField, const QString& outsideNo, const QString& name,
                                  const QString& originNo)
{
    try {
        QString within = cache(table).byName.value(name);
        if (within.isEmpty()) within = importBaseRecord(table, keyField, outsideNo, name, originNo);
        // An empty result is turned into an exception, so that it gets the same message with the
        // record's name as other failures.
        if (within.isEmpty()) throw EDatabaseError(QString());
        // Without an outside number there is nothing to map, and the record will be matched by
        // name again next time.
        if (!outsideNo.isEmpty()) addMapping(within, outsideNo, originNo, table);
        return within;
    } catch (const Exception& e) {
        const QString cause = e.message();
        // A message that already starts with this text is passed on as it is, so the prefix is not
        // written twice in a row.
        if (cause.startsWith(QStringLiteral("同步基础数据"))) throw;
        throw EDatabaseError(QStringLiteral("同步基础数据") + name + QStringLiteral("时出错!") + cause);
    }
}

// Creates a base record from its outside row and returns its new number. Filling it may look up
// further base records, such as a parent, and come back here for them.
QString TBillCheck::importBaseRecord(const QString& table, const QString& keyField, const QString& outsideNo, const QString& name,
                                     const QString& originNo)
{
    // The outside row is found by its number, so a name alone is not enough to create a record.
    if (outsideNo.isEmpty()) throw EDatabaseError(QStringLiteral("外部编码为空。"));
    const QString link = table.toUpper() + u'\x1f' + outsideNo;
    // The record is already being created further up. If A needs B and B needs A, the chain holds
    // A and B when A comes again, and the message shows "A → B → A". Without this test the calls
    // would never end.
    if (m_chain.contains(link)) {
        QStringList names = m_chainNames.mid(m_chain.indexOf(link));
        names << name;
        throw EDatabaseError(QStringLiteral("上级关系循环：") + names.join(QStringLiteral(" → ")));
    }
    // Tested before the outside row is read, which spares a useless call.
    if (!TBaseImportRule::Supports(table)) throw EDatabaseError(QStringLiteral("“%1”不能从外部数据创建。").arg(table));
    std::unique_ptr<TDataSet> outside = exchange::OpenOutsideRows(m_connection, originNo, m_kind, kindInfo(table).view,
                                                        OutsideFilter().Equals(keyField, outsideNo));
    ++m_roundTrips;
    if (outside->IsEmpty()) throw EDatabaseError(QStringLiteral("外部数据中没有编码为“%1”的记录。").arg(outsideNo));
    m_chain << link;
    m_chainNames << name;
    // Takes the record off both lists however the method ends. Left behind after an exception, it
    // would make a later import of the same record look like a loop.
    struct Pop {
        QStringList &a, &b;
        ~Pop()
        {
            a.removeLast();
            b.removeLast();
        }
    } pop{m_chain, m_chainNames};
    // A rule of its own for each record, so a nested import does not disturb the datasets of the
    // bill or base record being filled.
    TBaseImportRule rule(m_connection, table);
    fillRecord(rule, table, *outside, originNo);
    rule.SaveBill(SaveModes::Append);
    ++m_roundTrips;
    // Read after the save, when the new record's number is in the key column.
    const QString within = rule.Master().FieldByName(rule.KeyField()).AsString().trimmed();
    BaseCache& c = cache(table);
    // The name cache is not read again after a save, so the new record is entered by hand, under
    // the name actually stored. The next row with this name then finds it and creates no second
    // one.
    const QString stored = rule.Master().FieldByName(rule.NameField()).AsString().trimmed();
    if (!c.byName.contains(stored)) c.byName.insert(stored, within);
    // In a table that was empty until now, the new record also becomes the first number.
    if (c.first.isEmpty()) c.first = within;
    return within;
}

void TBillCheck::addMapping(const QString& withinNo, const QString& outsideNo, const QString& originNo, const QString& table)
{
    const QString key = mappingKey(outsideNo, table, originNo);
    // A known outside number is left as mapped, and no call is made.
    if (m_mappings.contains(key)) return;
    ++m_roundTrips;
    bills::callProcedure(m_connection, QStringLiteral("AddOutsideNoMapping"),
                         {{QStringLiteral("@WithinNo"), withinNo},
                          {QStringLiteral("@ThirdpartyNo"), outsideNo},
                          {QStringLiteral("@BasedKind"), table.toUpper()},
                          {QStringLiteral("@DataOriginNo"), originNo}});
    // Entered once the procedure has returned, so a failed call does not leave a mapping in memory
    // that the database lacks.
    m_mappings.insert(key, withinNo);
}

// Lists the table and name of base records that are neither mapped nor found by name, without
// creating any. Two columns that name the same unknown record give two entries.
std::vector<std::pair<QString, QString>> TBillCheck::PendingBaseRecords(const QString& kind, TDataSet& outsideRow, const QString& originNo)
{
    std::vector<std::pair<QString, QString>> out;
    for (const FieldRow& r : lookupRows(kind)) {
        const QString name = textOf(outsideRow, r.viewField), outsideNo = textOf(outsideRow, r.field);
        // Without a name fillRows skips the lookup, and without a number importBaseRecord refuses,
        // so neither case would create a record.
        if (name.isEmpty() || outsideNo.isEmpty()) continue;
        // A mapped number needs no look at the names.
        if (IsMapped(outsideNo, r.table, originNo) || ExistsByName(r.table, name)) continue;
        out.emplace_back(r.table, name);
    }
    return out;
}

// Brings over one base record as the thing imported, not as part of a bill. It matches by name
// first, so an existing record of that name is mapped and not created again, and returns the own
// number.
QString TBillCheck::SyncBaseRecord(const QString& kind, TDataSet& outsideRow, const QString& originNo)
{
    const std::vector<FieldRow> rows = fieldRows(kind);
    if (rows.size() < 2) throw EDatabaseError(QStringLiteral("“%1”不能从外部数据导入。").arg(kind));
    // The kind's first two rows are its key and its name.
    const QString keyField = rows[0].field, nameField = rows[1].field;
    return matchOrImport(kind, keyField, textOf(outsideRow, keyField), textOf(outsideRow, nameField), originNo);
}

} // namespace orvia::modules::exchange
