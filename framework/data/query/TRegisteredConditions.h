#pragma once
// The registered query conditions of an object (TAS071): the fields of its
// list that may stand on its condition panel, with caption, grouping and the
// way each condition is formed. Read in display order; written back as one
// batch in one transaction, values as parameters.

#include <QString>
#include <QStringList>
#include <vector>

namespace orvia {

class TADOConnection;
class TDataSet;

struct RegisteredCondition {
    QString CondNo;       // empty for a row not stored yet
    QString CondName;
    QString CondField;
    QString GroupNo;
    int GroupType = 1;    // 1 ordinary, 2 mutually exclusive, 3 chosen together
    int CondBuildType = 1;
    QString AscrpDataTable;
    bool OnlyAttribute = false;
    QString EspecialParame;
    int CondSn = 0;       // 0: its position when written
};

class TRegisteredConditions {
public:
    TRegisteredConditions(TADOConnection& connection, QString objectNo);

    // The object's rows by CondSn, CondNo; captions go through the term renaming.
    std::vector<RegisteredCondition> Load() const;
    // Replaces the object's rows by these: rows not among them are deleted,
    // rows with a number updated, rows without one inserted under a new number
    // ("GetIncNumber" with the key "TAS071"), each with its position as order
    // number when it has none. All or nothing.
    void Save(const std::vector<RegisteredCondition>& rows) const;

    // The fields of a list that may be registered: (display label, field name)
    // in field order, leaving out the framework's row marks and fields without
    // a caption.
    static std::vector<std::pair<QString, QString>> EligibleFields(const TDataSet& list);
    // The rows to append for eligible fields not registered yet (exact field
    // name), numbered on from the count of rows given.
    static std::vector<RegisteredCondition> MissingFields(const TDataSet& list, const std::vector<RegisteredCondition>& rows,
                                                          const QString& listTable);

private:
    TADOConnection& m_connection;
    QString m_objectNo;
};

} // namespace orvia
