#pragma once
// Writes the changes of an ADO dataset into one table with statements it
// builds itself: an insert for each new row, an update by key for each
// changed row, and a delete by key for each key the caller listed as deleted
// (in the dataset's filter text, "key,key,...") that is no longer among the
// rows. Mode 0 sends one parameterised statement per row; mode 1 sends all of
// them as one text of literals, each quoted as its type needs.

#include "framework/data/ado/TADOCommand.h"

#include <QStringList>
#include <memory>

namespace orvia {

class TCustomADODataSet;

class TDBWriter {
public:
    // `fields`: comma list of the fields written, in order.
    TDBWriter(const QString& tableName, const QString& keyField, const QString& fields);
    ~TDBWriter();

    // Mode 0 or 1 writes and returns true; any other mode writes nothing and
    // returns false. Errors propagate after the dataset's filter text, current
    // row and controls are restored; its pending changes stay as they are.
    bool SaveChanges(TCustomADODataSet& dataSet, int mode);

    // The statements of mode 1 for the dataset's changes (empty: nothing to write).
    QString BatchText(TCustomADODataSet& dataSet, const QStringList& deletedKeys);

    QString TableName;
    QString KeyField;
    std::unique_ptr<TADOCommand> Command;
    QStringList Fields;

private:
    void saveOneByOne(TCustomADODataSet& dataSet, const QStringList& deletedKeys);
    QString insertText() const;
    QString updateText() const;
};

// The keys a dataset's filter text lists as deleted: a comma text, one
// trailing "," dropped.
QStringList deletedKeysOf(const QString& filterText);

} // namespace orvia
