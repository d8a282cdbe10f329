/*
 * Keeps the component lines of a finished-goods request in step with its product lines. A save
 * first gives the product lines their kind; after the post, writeComponents works out the wanted
 * components and matches them by position with the stored rows, updating, inserting or deleting as
 * needed. Appending and changing differ in how the lines are numbered. A change or a deletion
 * first queues the check that the request is not taken.
 */
#include "modules/purchasing/requests/TTBA012Rule.h"

#include "framework/data/bills/BillSql.h"
#include "modules/purchasing/requests/PurchaseKits.h"
#include "platform/db/Field.h"

#include <vector>

namespace orvia::modules::purchasing {

namespace {

// One wanted row of TBA011: num is sets times ration, fromRow the RowMark of the product line, and
// number goes into both RowNo and RowMark.
struct Component {
    Variant product, unit, num, fromRow, ration;
    int number;
};

// writeComponents picks these by position, kind first and bill number second, so their order
// matters.
bills::SqlArgs billArgs(TADODataSet& master)
{
    return {{QStringLiteral("Kind"), TTBA012Rule::Kind()}, {QStringLiteral("BlNo"), master.FieldByName(QStringLiteral("BlNo")).Value()}};
}

} // namespace

const QString& TTBA012Rule::Kind()
{
    static const QString kind = QStringLiteral("TBA010_1");
    return kind;
}

TTBA012Rule::TTBA012Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                         TADODataSet* detail, TADODataSet* list)
    : TPurchaseBillRule(connection, descriptor, master, detail, list, Kind())
{
}

void TTBA012Rule::BeforeSave()
{
    CheckBillFields(QStringLiteral("BlKindNo,BlNo,OperationDt,ComNo,DeptNo,OperationEmpNo,RecManNo,RecDt,OperationTypeNo"),
                    QStringLiteral("PrdWithinNo,Num"), false);
}

void TTBA012Rule::markLines()
{
    // The product lines carry the kind the request is read by.
    TADODataSet& lines = Lines();
    for (lines.First(); !lines.Eof(); lines.Next()) {
        // Lines that already have the kind are not edited, so this step does not mark them as
        // changed.
        if (lines.FieldByName(QStringLiteral("BlKindNo")).AsString() == Kind()) continue;
        lines.Edit();
        lines.FieldByName(QStringLiteral("BlKindNo")).SetValue(Kind());
        lines.Post();
    }
}

void TTBA012Rule::BeforeAppendPost() { markLines(); }

void TTBA012Rule::AfterAppendPost() { writeComponents(true); }

// A request a plan or an order took stays as it is.
void TTBA012Rule::BeforeEditPost()
{
    QueueNotTakenCheck();
    markLines();
}

void TTBA012Rule::AfterEditPost() { writeComponents(false); }

void TTBA012Rule::BeforeDeleteBill()
{
    QueueNotTakenCheck();
    TPurchaseBillRule::BeforeDeleteBill();
    // The request's own component lines only: a goods requisition may carry the same number.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TBA011 WHERE BlKindNo = :Kind AND BlNo = :BlNo"), billArgs(Master()));
}

void TTBA012Rule::writeComponents(bool gaps)
{
    TADODataSet& master = Master();
    TADODataSet& lines = Lines();
    // A line still open for editing is posted so that its values count.
    if (lines.State() == dsEdit || lines.State() == dsInsert) lines.Post();
    std::vector<Component> components;
    // Lines without a kit: on a change the stored lines from there on are not reused.
    std::vector<size_t> kitless;
    int number = 1;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const TField& product = lines.FieldByName(QStringLiteral("PrdWithinNo"));
        const TField& sets = lines.FieldByName(QStringLiteral("Num"));
        if (product.IsNull() || sets.IsNull()) continue;
        // Every kit of the product; a component made in house is not bought.
        const std::vector<TKitComponent> kit = ReadKitComponents(*Connection(), {product.AsString().trimmed()});
        // Keeps the index the next component will get. Only a product without a single kit row
        // counts here; a kit made wholly in house does not.
        if (kit.empty()) kitless.push_back(components.size());
        for (const TKitComponent& k : kit) {
            // For kit rows bought, made in house and bought, the numbers are 1 and 3 with gaps, 1
            // and 2 without.
            if (k.bought)
                components.push_back({k.product, k.unit, Variant(sets.AsFloat() * k.ration), lines.FieldByName(QStringLiteral("RowMark")).Value(),
                                      Variant(k.ration), number++});
            else if (gaps)
                ++number;
        }
    }
    const bills::SqlArgs bill = billArgs(master);
    // The order decides the pairing: the first stored row is overwritten by the first component,
    // the second by the second.
    auto stored = bills::openRows(*Connection(), QStringLiteral("SELECT ID FROM TBA011 WHERE BlKindNo = :Kind AND BlNo = :BlNo ORDER BY RowNo, ID"),
                                  bill);
    std::vector<Variant> ids;
    for (stored->First(); !stored->Eof(); stored->Next()) ids.push_back(stored->Fields(0).Value());
    size_t reused = 0;
    // Deletes the stored rows from a position on and shortens ids to match, so that the components
    // that follow are inserted.
    auto dropFrom = [&](size_t at) {
        for (size_t i = at; i < ids.size(); ++i)
            bills::execute(*Connection(), QStringLiteral("DELETE FROM TBA011 WHERE ID = :ID"), {{QStringLiteral("ID"), ids[i]}});
        ids.resize(std::min(at, ids.size()));
    };
    size_t nextKitless = 0;
    for (size_t i = 0; i < components.size(); ++i) {
        // With five stored rows, three components and a line without a kit after the second
        // component, two rows are updated, the other three deleted and the third component
        // inserted. Several such lines in a row share one index, hence the loop.
        while (nextKitless < kitless.size() && kitless[nextKitless] <= i) {
            dropFrom(reused);
            ++nextKitless;
        }
        const Component& c = components[i];
        bills::SqlArgs row{bill[0],
                           bill[1],
                           {QStringLiteral("Row"), Variant(c.number)},
                           {QStringLiteral("Mark"), Variant(c.number)},
                           {QStringLiteral("Product"), c.product},
                           {QStringLiteral("Unit"), c.unit},
                           {QStringLiteral("Num"), c.num},
                           {QStringLiteral("From"), c.fromRow},
                           {QStringLiteral("Ration"), c.ration}};
        if (reused < ids.size()) {
            row.emplace_back(QStringLiteral("ID"), ids[reused++]);
            bills::execute(*Connection(),
                           QStringLiteral("UPDATE TBA011 SET BlKindNo = :Kind, BlNo = :BlNo, RowNo = :Row, RowMark = :Mark, "
                                          "PrdWithinNo = :Product, MainMeasUnitNo = :Unit, Num = :Num, CTableRowMark = :From, "
                                          "RationNum = :Ration WHERE ID = :ID"),
                           row);
        } else {
            bills::execute(*Connection(),
                           QStringLiteral("INSERT INTO TBA011 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, "
                                          "CTableRowMark, RationNum) VALUES (:Kind, :BlNo, :Row, :Mark, :Product, :Unit, :Num, :From, "
                                          ":Ration)"),
                           row);
        }
    }
    // Removes the rows no component took; when the request has no components left, that is every
    // stored one.
    dropFrom(reused);
}

} // namespace orvia::modules::purchasing
