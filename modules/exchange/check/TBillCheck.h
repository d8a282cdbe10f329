#pragma once
// Turns one outside row (a row of a kind's interface view in a data origin)
// into a record in a rule's datasets, as the field rows of the importable-kinds
// registry say: copies, defaults, first rows of base tables, two-field formulas
// and lookups of base data. A lookup takes the mapping of the outside number
// for that base kind and origin (TAF341), else the base record of the same
// name, else creates the base record from the origin's own row, parents
// first, and maps it. Caches of the mappings and base tables are loaded once
// per check object and kept up to date as records are created.

#include "modules/exchange/registry/TImportInfo.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

namespace orvia {
class TADOConnection;
class TDataSet;
class TRule;
} // namespace orvia

namespace orvia::modules::exchange {

class TBillCheck {
public:
    // `kind` is the kind of the run, whose import right the origin's reads ask for.
    TBillCheck(TADOConnection& connection, QString kind);
    ~TBillCheck();
    TBillCheck(const TBillCheck&) = delete;
    TBillCheck& operator=(const TBillCheck&) = delete;

    TImportInfo& Info() { return m_info; }
    const QString& Kind() const { return m_kind; }

    // Reloads the mappings, and the cache of `table` (every cache when empty).
    void LoadCaches(const QString& table = QString());
    // Whether the base table holds a record of that name; whether the outside
    // number is mapped for the base kind and origin.
    bool ExistsByName(const QString& table, const QString& name);
    bool IsMapped(const QString& outsideNo, const QString& table, const QString& originNo);
    // The key of the table's first record; empty when it has none.
    QString GetFirstNo(const QString& table);

    // Raises when a base table the kind needs is empty.
    void CheckBaseTables(const QString& kind);
    void CheckTablesNotEmpty(const QString& tables);

    // The outside row of the kind's view whose key column holds the outside number
    // (an empty dataset when there is none); the view of `kind` or a base kind.
    std::unique_ptr<TDataSet> OpenOutsideRow(const QString& kind, const QString& outsideNo, const QString& originNo);
    // The outside rows of all those numbers, in one read.
    std::unique_ptr<TDataSet> OpenOutsideRows(const QString& kind, const QStringList& outsideNos, const QString& originNo);
    // Reads, in a few statements, the mappings and the base records of the
    // names that the outside rows of the kind (and their details) refer to, so
    // that their lookups need no whole table; a lookup of anything else still
    // reads the whole table once.
    void PrefetchLookups(const QString& kind, TDataSet& outsideRows, const QString& originNo);

    // Loads into the rule's datasets the record already mapped to the outside
    // number for this kind and origin (none: the datasets stay empty) and fills it
    // from the outside row. Raises "单据赋值异常!" with the cause.
    void LoadOutsideBill(TRule& rule, const QString& kind, const QString& outsideNo, const QString& originNo,
                         TDataSet& outsideRow, bool isBaseData);
    // The internal number mapped to the outside number of the kind and origin; empty when none.
    QString MappedNo(const QString& kind, const QString& outsideNo, const QString& originNo, bool isBaseData);

    // Matches or creates the base record of an outside base-data row of the
    // kind and maps it; returns its internal number.
    QString SyncBaseRecord(const QString& kind, TDataSet& outsideRow, const QString& originNo);

    // The base records the outside row of the kind (with its detail) refers
    // to by name that this account set lacks: neither found by name nor
    // mapped for the origin; (base kind, name) pairs in the registry's order.
    std::vector<std::pair<QString, QString>> PendingBaseRecords(const QString& kind, TDataSet& outsideRow, const QString& originNo);

    // Reads the bill (by its number; none: empty datasets) into the rule's datasets.
    void LoadRuleData(TRule& rule, const QString& billNo);

    // The statements sent to the database since creation (a measure for the bench).
    int RoundTrips() const { return m_roundTrips; }

private:
    struct BaseCache {
        bool loaded = false;
        QString first;
        QHash<QString, QString> byName; // first record of a name wins
        QSet<QString> asked;            // before the whole table is loaded: the names read so far
    };
    struct KindInfo {
        QString view, masterSql, detailSql, detailTable;
    };
    struct FieldRow {
        QString kind, field, how, viewField, table, nameField, keyField, defaultType, defaultValue, depend;
    };

    KindInfo kindInfo(const QString& kind);
    // The kind's view and the column of it that holds the outside number.
    std::pair<QString, QString> outsideViewAndKey(const QString& kind);
    std::vector<FieldRow> fieldRows(const QString& kind);
    // The lookups of the kind and of its lines, their tables in capitals: made once a kind.
    const std::vector<FieldRow>& lookupRows(const QString& kind);
    BaseCache& cache(const QString& table);
    void loadCache(const QString& table, BaseCache& into);
    void loadMappings();
    static QString mappingKey(const QString& outsideNo, const QString& table, const QString& originNo);

    void fillRecord(TRule& rule, const QString& kind, TDataSet& outsideRow, const QString& originNo);
    void fillRows(TDataSet& target, const std::vector<FieldRow>& rows, TDataSet& outsideRow, const QString& originNo, bool detail);
    QString resolveBaseNo(const FieldRow& row, TDataSet& outsideRow, const QString& originNo);
    QString matchOrImport(const QString& table, const QString& keyField, const QString& outsideNo, const QString& name,
                          const QString& originNo);
    QString importBaseRecord(const QString& table, const QString& keyField, const QString& outsideNo, const QString& name,
                             const QString& originNo);
    void addMapping(const QString& withinNo, const QString& outsideNo, const QString& originNo, const QString& table);

    TADOConnection& m_connection;
    QString m_kind;
    TImportInfo m_info;
    QHash<QString, KindInfo> m_kinds;
    QHash<QString, std::vector<FieldRow>> m_fieldRows;
    QHash<QString, std::vector<FieldRow>> m_lookupRows;
    QHash<QString, BaseCache> m_caches;
    QHash<QString, QString> m_mappings; // outside number, base kind and origin → internal number
    bool m_mappingsLoaded = false;
    QSet<QString> m_mappingsAsked; // before all mappings are loaded: the keys read so far
    // The base records being created, innermost last: a parent chain that comes back is a cycle.
    QStringList m_chain, m_chainNames;
    int m_roundTrips = 0;
};

} // namespace orvia::modules::exchange
