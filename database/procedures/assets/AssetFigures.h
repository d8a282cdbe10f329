#pragma once
// A unit's figures at a time t, read the one way every reader uses: the
// original value is its share of the registered row plus the value
// adjustments dated before t; the accumulated depreciation its share of the
// opening amount plus its depreciation rows of months before t plus the
// depreciation adjustments dated before t; life, residual rate and method
// those of the latest parameter change dated before t, else the registered
// ones. A row's amounts are split evenly over its units, the last serial
// taking what the division leaves, so the units add up to the row.

#include "domain/assets/DepreciationMath.h"
#include "platform/core/DateTime.h"

#include <QStringList>
#include <vector>

namespace orvia::procedures {
class ProcSql;
}

namespace orvia::procedures::assets {

using namespace orvia::assets;

struct UnitFigures {
    QString sysNo;
    QString comNo;
    QString code;         // the asset code of its row
    QDate registered;     // the registration date
    QDate purchased;      // may be invalid
    int registeredLife = 0; // life in months as registered
    DepreciationBasis basis; // in force at t
    Scaled accumulated = 0;  // at t
    QDate disposedOn;        // invalid while the unit is not disposed
    Scaled net() const { return basis.primal - accumulated; }
};

struct FiguresQuery {
    QString comNo;           // the company's units, or
    QStringList comNos;      // these companies' units (when given), or
    QStringList sysNos;      // these units (when given)
    DateTime registeredBefore; // units registered before this time
    DateTime at;             // figures in force before this time
};

std::vector<UnitFigures> unitFigures(ProcSql& sql, const FiguresQuery& query);

// The first day of the company's last closed fixed-asset month; invalid when none.
QDate lastClosedAssetMonth(ProcSql& sql, const QString& comNo);
// The company's fixed-asset opening date; invalid when it has none.
QDate assetOpeningDate(ProcSql& sql, const QString& comNo);

} // namespace orvia::procedures::assets
