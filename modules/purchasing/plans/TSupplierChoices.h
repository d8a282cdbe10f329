#pragma once
// The suppliers a plan line may be bought from, read again for the line's
// product each time the supplier cell's list opens: every outside unit, those
// offering the product first with their price after the name ("(name)12.50").

#include "framework/data/ado/TCustomADODataSet.h"

#include <functional>
#include <memory>

namespace orvia {
class TGridCellEditor;
}

namespace orvia::modules::purchasing {

class TSupplierChoices {
public:
    // Rebuilds the choices for the product (every unit without a price when it is empty).
    void Load(TADOConnection* connection, const QString& product);
    TDataSet& Rows() { return m_rows; }
    // The cell editor of the supplier column: the code-table combo of `dispatchCode`, whose list
    // comes from these choices, loaded for what `currentProduct` answers as it opens.
    std::shared_ptr<TGridCellEditor> CellEditor(const QString& dispatchCode, std::function<TADOConnection*()> connection,
                                                std::function<QString()> currentProduct);

private:
    TDataSet m_rows;
};

} // namespace orvia::modules::purchasing
