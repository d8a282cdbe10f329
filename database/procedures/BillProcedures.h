#pragma once
// Procedures that keep quantities of bills right on the server, inside the
// transaction of the save that calls them:
//
// "Time_calculate;1" books a bill's effect on real-time stock (stock/StockBooking.h).
//
// "ShiftQuantity;1" adds a quantity (and a sum) to the accumulated columns of
// one source row as an increment, refusing with "数量超出了。" when the
// accumulated quantity would pass the row's own quantity. Two saves taking
// from one source row at once therefore neither lose an update nor pass it.

#include "platform/db/drivers/Driver.h"
#include "platform/db/sql/SqlTranslator.h"

#include <QString>

namespace orvia::procedures {

// The translator of the account set's SQL, shared by the procedures.
std::shared_ptr<const sql::SqlTranslator> accountSetTranslator();

// The account set's SQL ("?" parameters) on a connection, with the values of a statement gathered at run time.
class BillSql {
public:
    explicit BillSql(db::Connection& connection);
    std::unique_ptr<db::Cursor> open(const QString& text, std::vector<Variant> args = {});
    int64_t execute(const QString& text, std::vector<Variant> args = {});
    db::Connection& connection() const { return m_connection; }

private:
    db::Connection& m_connection;
};

// Registers the procedures above (once per process; later calls do nothing).
void registerBillProcedures();
// Registered with them: "AssetNumbers;1" (AssetNumbers.h).

// The text of a refused quantity.
QString overQuantityText();

// Raises EDatabaseError unless the name is a plain identifier (letters,
// digits, "_"), so that names handed in by callers cannot change a statement.
const QString& requireIdentifier(const QString& name);

// Adds Quantity to AddupField (and Sum to SumField when named) of the source
// row (SourceKind, SourceNo, RowMark) of SourceTable. With a LimitField, a
// positive quantity that would take the accumulated value above that column
// raises "数量超出了。". Returns false when the source row does not exist.
struct ShiftQuantity {
    QString sourceTable;
    QString sourceKind;
    QString sourceNo;
    Variant rowMark;
    // The source table's columns: its key, the row mark matched and the bill number.
    QString keyField = QStringLiteral("ID");
    QString rowMarkField = QStringLiteral("RowMark");
    QString billNoField = QStringLiteral("BlNo");
    QString addupField = QStringLiteral("AddupTurnNum");
    double quantity = 0;
    QString limitField; // empty: no check
    QString sumField;   // empty: no sum carried
    double sum = 0;
    // The sum is the row's "Price" times its new accumulated quantity instead.
    bool sumFromPrice = false;
    // A growing quantity for a row the source bill does not have is refused as
    // beyond it (the row holds nothing), instead of being passed over.
    bool requireRow = false;
};
bool applyShiftQuantity(db::Connection& connection, const ShiftQuantity& shift);

} // namespace orvia::procedures
