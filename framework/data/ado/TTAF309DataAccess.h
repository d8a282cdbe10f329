#pragma once
// The files kept with objects of the system (TAF309): one batch dataset over
// the table, opened on a condition, whose added and deleted rows go to the
// account set together when ApplyUpdates sends them. New rows take the
// object kind and number last set, and a key of their own (a UUID).
//
//     TTAF309DataAccess files;
//     files.SetConnection(&dm.DBConn);
//     files.Open(QStringLiteral("RelevancyObjectKind = :Kind AND RelevancyNo = :No"), {{"Kind", kind}, {"No", no}});
//     files.SetRelevancyObjectKind(kind); files.SetRelevancyNo(no);
//     files.AppendFile(); files.SetFileName(name); files.SetFileType(".txt");
//     files.FileTextField().SetValue(bytes); files.DataSet().Post();
//     files.ApplyUpdates();

#include "framework/data/bills/BillSql.h"

namespace orvia {

class TField;

class TTAF309DataAccess {
public:
    TTAF309DataAccess();

    TADOConnection* Connection() const { return m_rows.Connection(); }
    void SetConnection(TADOConnection* connection);

    // Opens the rows of the condition (an expression over the table's columns
    // with ":name" marks for its values); an empty one opens no rows ("1=2").
    void Open(const QString& condition, const bills::SqlArgs& args = {});
    // Again with the condition kept.
    void Reopen();
    // A new row of the kept object kind and number (where set), with a key of its own.
    void AppendFile();
    // The row of that key when there is one; with no key the current row.
    void DeleteFile(const QString& key = QString());
    // Edit the current row.
    void SetFileName(const QString& name);
    void SetFileType(const QString& type);
    // Kept for later rows and set on a row being added.
    void SetRelevancyNo(const QString& no);
    void SetRelevancyObjectKind(const QString& kind);
    TField& FileTextField();
    // Sends every pending change in one batch; a failure cancels them all.
    void ApplyUpdates();

    TADODataSet& DataSet() { return m_rows; }
    const QString& Condition() const { return m_condition; }

    static constexpr const char* TableName = "TAF309";

private:
    void setOnCurrent(const char* field, const QString& value);
    TADODataSet m_rows;
    QString m_condition = QStringLiteral("1=2");
    bills::SqlArgs m_args;
    QString m_relevancyNo, m_relevancyKind;
};

} // namespace orvia
