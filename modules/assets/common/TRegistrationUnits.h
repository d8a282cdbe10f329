#pragma once
// The units of a registration bill's rows in the unit register, kept in step
// with the rows on the server inside the save's batch: a new row gets serials
// 1..n, a raised quantity the missing serials, a lowered one loses its newest
// units, a changed code starts the row's units afresh and a removed row loses
// its units. The server refuses to remove units other records name.
// The asset bill and the equipment bill differ only in their rows' table and
// code column and in which triple of the register names their units.

#include "framework/data/ado/TADOConnection.h"

#include <QHash>
#include <QString>

#include <functional>

namespace orvia {
class TDataSet;
}

namespace orvia::modules::assets {

class TRegistrationUnits {
public:
    struct Layout {
        QString rowsTable;  // where the bill's rows are stored
        QString codeField;  // the row's code
        bool asset = true;  // the units are named by the Bankroll triple, else by the Equipment one
        bool halfToEven = false; // how a fractional quantity rounds to whole units
    };
    TRegistrationUnits(Layout layout) : m_layout(std::move(layout)) {}

    // The rows as stored, read before a modify's rows are written.
    void readStored(TADOConnection& connection, const QString& billNo);
    // After the rows were written: the units follow them. `equipmentOf` tells whether a row's
    // units are equipment as well (the asset bill's equipment-class codes).
    void sync(TADOConnection& connection, const QString& billNo, TDataSet& rows, bool appended,
              const std::function<bool(const TDataSet&)>& equipmentOf = {});
    // The newest units of a row beyond `keep`, or (a row mark below 0) those of every row not kept.
    void trim(TADOConnection& connection, const QString& billNo, int rowMark, int keep, const QString& keptMarks = QString()) const;

private:
    int wholeUnits(const TDataSet& rows) const;
    void create(TADOConnection& connection, const QString& billNo, const TDataSet& rows, int rowMark, int firstSn, int count,
                bool equipment) const;

    struct StoredRow {
        QString code;
        int num = 0;
    };
    Layout m_layout;
    QHash<int, StoredRow> m_stored;
};

} // namespace orvia::modules::assets
