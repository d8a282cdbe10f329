#pragma once
// What a user asks of the documents in the query dialog: parts of the title,
// number and attachment names, the kind, the publishing time, the states and
// the values of an information format's fields. Typed text is matched as
// itself; a number or date condition on a field matches only the values that
// read as a number or a date.

#include "framework/data/bills/BillSql.h"

#include <QTime>

#include <optional>
#include <vector>

namespace orvia::modules::documents {

struct FieldCondition {
    QString fieldNo, fieldType; // TAM014.FieldType: C, CM, N, NF, NS, D, DT, R, RT, CT
    QString text;               // the typed value (text and number fields)
    std::optional<QDate> from, to; // date fields: from the first day, through the second
    std::optional<QTime> fromTime, toTime; // time fields (DT): from the first minute through the second
    QStringList keys;           // a reference field's chosen kinds, departments or persons
};

struct DocQuery {
    QString title, docNo, attachName, kindNo;
    // Chosen catalogues and publishing departments by their paths (each
    // bringing its subtree); chosen keys of the other lookups.
    QStringList catalogPaths, publishDeptPaths, publishManNos, readManNos;
    QStringList archiveTypes, archiveNos, archiveMen, points;
    std::optional<QDate> publishedFrom, publishedTo;
    int published = -1, shared = -1, inUse = 1; // -1 any, 1 yes, 0 no
    QString formatNo;
    std::vector<FieldCondition> fields;
    bool hasFormatCondition() const { return !formatNo.isEmpty() && formatNo != u"0"; }
};

struct DocCondition {
    QString text; // over the document rows "D"; "" for none
    bills::SqlArgs args;
};

// A condition put together of parts, each typed value a parameter.
class DocConditionBuilder {
public:
    explicit DocConditionBuilder(DocCondition& out) : m_out(out) {}
    // The parameter's mark for the value.
    QString param(const Variant& value);
    // A LIKE pattern finding the text as itself anywhere, with its ESCAPE.
    QString like(const QString& text);
    // Joined to what is there by AND.
    void add(const QString& condition);
    // The marks of a list of values for IN (...); NULL for none.
    QString inList(const QStringList& ids);
    // The column is one of the values: an IN list, or for many values (more
    // than a call may carry) one text of them all.
    QString among(const QString& column, const QStringList& values);
    // The column lies at or below one of the paths.
    QString underPaths(const QString& column, const QStringList& paths);

private:
    DocCondition& m_out;
    int m_n = 0;
};

// The fields' values are read here for the number and date conditions.
DocCondition BuildDocQueryCondition(TADOConnection& connection, const DocQuery& query);

// A stored value read as a date: "yyyymmdd", "yyyy-mm-dd" or "yyyy/mm/dd", a time after it allowed.
std::optional<QDate> StoredDate(const QString& value);
// A stored value read as a time of day: "hh:mm" or "hh:mm:ss", alone or after a date.
std::optional<QTime> StoredTime(const QString& value);

} // namespace orvia::modules::documents
