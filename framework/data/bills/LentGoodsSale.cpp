/*
 * Merges a selling bill's lines to one per product, records which lent lines each came from, and
 * keeps a matching lend-return bill. Prepare loads the stored lines, links and lent lines into
 * members, and Write then works from those members without reading the database itself. Inside
 * Write, rebuildLines fills m_links, which feeds first the link rows and then the lend-return, so
 * those steps cannot change places. On delete nothing is rebuilt, m_links stays empty, and the
 * same path removes the lend-return. CopyStatesToLendReturns is static and needs no Prepare.
 */
#include "framework/data/bills/LentGoodsSale.h"

#include "domain/bills/ShiftLinkTables.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/ShiftLinks.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <algorithm>
#include <set>

namespace orvia::bills {

namespace {

const QString LendOut = QStringLiteral("TBC009");
const QString InternalLendOut = QStringLiteral("TBC009_3");
const QString LinkedLendOut = QStringLiteral("TBC009_5");

// Null and blank both come back empty and padding is cut, so the numbers and products read from
// different tables can be compared and used as map keys.
QString text(const TField& f) { return f.IsNull() ? QString() : f.AsString().trimmed(); }

// Amounts are kept to two decimals: 10.00 shared over 3 gives 3.33.
Currency money(double v) { return Currency::fromDouble(v).rounded(2); }

// Keeps a dataset's controls and row events quiet while its rows are rebuilt, so that totals and
// row numbering run once afterwards instead of for every row.
struct QuietRows {
    explicit QuietRows(TDataSet& d)
        : dataSet(d), post(d.AfterPost.suspend()), scroll(d.AfterScroll.suspend()), removed(d.AfterDelete.suspend())
    {
        d.DisableControls();
    }
    // The body runs before the members are destroyed, so controls are enabled while the three
    // suspensions are still held.
    ~QuietRows() { dataSet.EnableControls(); }
    TDataSet& dataSet;
    decltype(std::declval<TDataSet&>().AfterPost.suspend()) post;
    decltype(std::declval<TDataSet&>().AfterScroll.suspend()) scroll;
    decltype(std::declval<TDataSet&>().AfterDelete.suspend()) removed;
};

} // namespace

// The connection is held by reference and must outlive this object. Table and field names cannot
// be bound as SQL parameters, so the configured ones pass through identifier() here, before any
// statement is built from them. The loops read m_setup because the parameter has been moved from.
TLentGoodsSale::TLentGoodsSale(TADOConnection& connection, Setup setup) : m_connection(connection), m_setup(std::move(setup))
{
    for (const QString* name : {&m_setup.billKind, &m_setup.lineTable, &m_setup.sourceNoField, &m_setup.rowMarkField}) identifier(*name);
    for (const QString& f : m_setup.summed + m_setup.written) identifier(f);
}

// The linked kind "TBC009_5" is not accepted here, although LendReturnKind and Prepare both handle
// it.
bool TLentGoodsSale::IsLendOutKind(const QString& kind)
{
    return kind.compare(LendOut, Qt::CaseInsensitive) == 0 || kind.compare(InternalLendOut, Qt::CaseInsensitive) == 0;
}

// Case is ignored but blanks are not, so a padded kind gives an empty result; Prepare passes one
// of the constants and so gets a kind back each time.
QString TLentGoodsSale::LendReturnKind(const QString& lendOutKind)
{
    if (lendOutKind.compare(LendOut, Qt::CaseInsensitive) == 0) return QStringLiteral("TBC009_2");
    if (lendOutKind.compare(InternalLendOut, Qt::CaseInsensitive) == 0) return QStringLiteral("TBC009_4");
    if (lendOutKind.compare(LinkedLendOut, Qt::CaseInsensitive) == 0) return QStringLiteral("TBC009_6");
    return {};
}

// Everything loaded for an earlier bill is cleared first, so one object can serve several saves.
// m_links is the exception: Write clears it.
void TLentGoodsSale::Prepare(TDataSet& master, TDataSet& detail, const QString& lendOutKind, int saveMode)
{
    m_mode = saveMode;
    const QString kind = lendOutKind.trimmed().toUpper();
    // A kind that is neither the internal nor the linked one counts as the outside lend-out, an
    // empty one included; " tbc009_3 " still gives "TBC009_3".
    m_lendKind = kind == InternalLendOut.toUpper() ? InternalLendOut : kind == LinkedLendOut.toUpper() ? LinkedLendOut : LendOut;
    m_returnKind = LendReturnKind(m_lendKind);
    m_stored.clear();
    m_storedReturnRows.clear();
    m_lentLines.clear();
    m_touchedLendOuts.clear();
    m_firstLendOut.clear();
    m_returnNo.clear();
    m_returnStored = false;
    const Variant billNo = master.FieldByName(QStringLiteral("BlNo")).Value();
    // A new bill has nothing stored, so the stored lists stay empty and each product later gets an
    // appended line.
    if (saveMode != 0) {
        // The order matters when a product has several stored lines: rebuildLines keeps the first
        // one it finds, which is the one with the lowest RowNo.
        auto stored = openRows(m_connection,
                               QStringLiteral("SELECT ID, RowMark, PrdWithinNo FROM %1 WHERE BlKindNo = :Kind AND BlNo = :No ORDER BY RowNo, ID")
                                   .arg(m_setup.lineTable),
                               {{QStringLiteral("Kind"), m_setup.billKind}, {QStringLiteral("No"), billNo}});
        for (stored->First(); !stored->Eof(); stored->Next())
            m_stored.push_back({stored->Fields(0).Value(), stored->Fields(1).AsInteger(), text(stored->Fields(2))});
        auto links = openRows(m_connection,
                              QStringLiteral("SELECT BlnBN, ReturnInBN FROM TBC018 WHERE SellBlKindNo = :Kind AND SellBN = :No ORDER BY ID"),
                              {{QStringLiteral("Kind"), m_setup.billKind}, {QStringLiteral("No"), billNo}});
        for (links->First(); !links->Eof(); links->Next()) {
            // Lend-outs the bill took from before are remembered even if its lines no longer name
            // them, because Write must also tidy the lent lines that were given up.
            if (const QString lent = text(links->Fields(0)); !lent.isEmpty() && !m_touchedLendOuts.contains(lent)) m_touchedLendOuts << lent;
            // The first link that carries a number decides it; links without one are passed over.
            if (m_returnNo.isEmpty()) m_returnNo = text(links->Fields(1));
        }
        if (!m_returnNo.isEmpty()) {
            // This local hides the parameter of the same name: inside the block it is the
            // lend-return's head. Whether that row exists later chooses between UPDATE and INSERT.
            auto master = openRows(m_connection, QStringLiteral("SELECT 1 FROM TBC009 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                   {{QStringLiteral("Kind"), m_returnKind}, {QStringLiteral("No"), Variant(m_returnNo)}});
            m_returnStored = !master->IsEmpty();
            auto rows = openRows(m_connection,
                                 QStringLiteral("SELECT ID, RowMark, ShiftToBN, ShiftToBlRowMark FROM TBC010 WHERE BlKindNo = :Kind AND "
                                                "BlNo = :No"),
                                 {{QStringLiteral("Kind"), m_returnKind}, {QStringLiteral("No"), Variant(m_returnNo)}});
            for (rows->First(); !rows->Eof(); rows->Next())
                m_storedReturnRows[{text(rows->Fields(2)), rows->Fields(3).AsInteger()}] = {rows->Fields(0).Value(),
                                                                                             rows->Fields(1).AsInteger()};
        }
    }
    // A delete needs only what is stored. No number is drawn for it, so m_returnNo stays empty if
    // the bill had no lend-return.
    if (saveMode == 2) return;
    // The lent lines the bill's lines name, for the lend-return's lines.
    QStringList lendOuts;
    // The walk goes through a clone, not through the caller's dataset. Numbers are collected once
    // each, in line order.
    TDataSet rows;
    rows.Clone(detail);
    for (rows.First(); !rows.Eof(); rows.Next())
        if (const QString no = text(rows.FieldByName(m_setup.sourceNoField)); !no.isEmpty() && !lendOuts.contains(no)) lendOuts << no;
    for (const QString& no : lendOuts) {
        // Old and new lend-outs are joined: a bill that moved from A to B touches both.
        if (!m_touchedLendOuts.contains(no)) m_touchedLendOuts << no;
        // All lines of the lend-out are loaded, not just those named, and writeReturn later picks
        // them by number and row mark without another query.
        auto lines = openRows(m_connection,
                              QStringLiteral("SELECT RowMark, PrdWithinNo, MainMeasUnitNo, AssistMeasUnitNo, Price, Taxrate FROM TBC010 "
                                             "WHERE BlKindNo = :Kind AND BlNo = :No"),
                              {{QStringLiteral("Kind"), m_lendKind}, {QStringLiteral("No"), Variant(no)}});
        for (lines->First(); !lines->Eof(); lines->Next())
            m_lentLines[{no, lines->Fields(0).AsInteger()}] = {text(lines->Fields(1)), text(lines->Fields(2)), text(lines->Fields(3)),
                                                               lines->Fields(4).Value(), lines->Fields(5).Value()};
    }
    // The first lend-out named gives the lend-return its department, employee and unit. If its
    // head is not found the map stays empty and those fields are written as null.
    if (!lendOuts.isEmpty()) {
        auto first = openRows(m_connection, QStringLiteral("SELECT DeptNo, EmpNo, CAUnitNo FROM TBC009 WHERE BlKindNo = :Kind AND BlNo = :No"),
                              {{QStringLiteral("Kind"), m_lendKind}, {QStringLiteral("No"), Variant(lendOuts.first())}});
        if (!first->IsEmpty())
            for (const char* f : {"DeptNo", "EmpNo", "CAUnitNo"})
                m_firstLendOut.insert(QString::fromLatin1(f), first->FieldByName(QString::fromLatin1(f)).Value());
    }
    // A stored lend-return keeps its operation type and number, so neither is looked up again.
    if (!m_returnStored) {
        auto type = openRows(m_connection, QStringLiteral("SELECT OperationTypeNo FROM TAF080 WHERE BlKindNo = :Kind ORDER BY OperationTypeNo"),
                             {{QStringLiteral("Kind"), m_returnKind}});
        // With several types for the kind the lowest number is taken; with none the field is
        // written as null.
        m_returnType = type->IsEmpty() ? Variant::null() : type->Fields(0).Value();
        // A number found in the links is used again even when its head row is gone; a new one is
        // drawn just when the links hold none.
        if (m_returnNo.isEmpty()) {
            // Drawn on the selling bill's right: its operator need not work on lend-returns himself.
            auto drawn = callProcedure(m_connection, QStringLiteral("LendReturnBillNo;1"),
                                       {{QStringLiteral("@SellBlKindNo"), m_setup.billKind},
                                        {QStringLiteral("@ReturnBlKindNo"), m_returnKind}});
            m_returnNo = drawn->Parameters().ParamByName(QStringLiteral("@BlNo")).Value.toStringOr(QString()).trimmed();
            // Stopping here ends the save before Write has queued anything.
            if (m_returnNo.isEmpty()) throw EDatabaseError(QStringLiteral("借出还入单没有取得单号。"));
        }
    }
}

// Needs a Prepare for the same bill and mode first. The detail is changed in memory, while links,
// lent lines and the lend-return go out as statements.
void TLentGoodsSale::Write(TDataSet& master, TDataSet& detail)
{
    const Variant billNo = master.FieldByName(QStringLiteral("BlNo")).Value();
    // Prepare leaves this list alone, so links of an earlier Write would otherwise be written
    // again.
    m_links.clear();
    if (m_mode != 2) rebuildLines(detail, billNo);
    ShiftSource source;
    source.sourceTable = QStringLiteral("TBC010");
    source.sourceKind = m_lendKind;
    source.sourceNoField = m_setup.sourceNoField;
    source.rowMarkField = m_setup.rowMarkField;
    source.links = &lentLineLinks(m_lendKind);
    std::vector<ShiftLink> links;
    // Several links may carry the same bill row mark, since one merged line can draw on several
    // lent lines. On delete the list is empty.
    for (const Link& l : m_links) links.push_back({m_lendKind, l.line.first, l.line.second, l.num, Variant(l.billRowMark)});
    WriteShiftLinks(m_connection, Variant(m_setup.billKind), billNo, source, links);
    // A lent line nothing is turned from any more carries no turned amount.
    for (const QString& no : m_touchedLendOuts)
        execute(m_connection,
                QStringLiteral("UPDATE TBC010 SET AddupTurnTxSum = NULL WHERE BlKindNo = :Kind AND BlNo = :No AND "
                               "ISNULL(AddupTurnNum, 0) = 0"),
                {{QStringLiteral("Kind"), m_lendKind}, {QStringLiteral("No"), Variant(no)}});
    // Comes last because it fills in the lend-return's key on link rows that must already be
    // there.
    writeReturn(master, billNo);
}

// Works in three steps: add up the lines as edited, put the dataset back as loaded, then write the
// sums over it. Rows of P with 3 from lent line A/1 and 2 from A/2 become one line with Num 5 and
// two links, 3 and 2, that share its row mark.
void TLentGoodsSale::rebuildLines(TDataSet& detail, const Variant& billNo)
{
    // Per product, in the order the lines name them: the sums, the first line's other fields, and the lent lines.
    struct Product {
        QString product;
        // Taken from the product's first line; later lines add to the sums and the lent lines but
        // do not change these.
        std::map<QString, Variant> values;
        std::map<QString, double> sums;
        int lines = 0;
        std::vector<std::pair<LineKey, double>> lent;
    };
    std::vector<Product> products;
    // Marks of lines about to be deleted count too, so a new line never takes over a mark that
    // later bills may still refer to: after 1, 2 and 5 the next is 6.
    int highestMark = 0;
    for (const StoredRow& s : m_stored) highestMark = std::max(highestMark, s.rowMark);
    {
        // The edited lines must be read in full before CancelBatch below throws the edits away.
        // The block also ends the clone's life before the rows are rewritten.
        TDataSet rows;
        rows.Clone(detail);
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const QString product = text(rows.FieldByName(QStringLiteral("PrdWithinNo")));
            // A linear search over a vector keeps the products in the order of the lines, which
            // becomes their RowNo.
            auto it = std::find_if(products.begin(), products.end(), [&](const Product& p) { return p.product == product; });
            if (it == products.end()) {
                Product p;
                p.product = product;
                // A listed field that this dataset lacks is left out and not written back later.
                for (const QString& f : m_setup.written)
                    if (TField* field = rows.FindField(f)) p.values[f] = field->Value();
                products.push_back(std::move(p));
                // push_back can move the vector's storage, so the iterator is fetched again.
                it = std::prev(products.end());
            }
            ++it->lines;
            // A null quantity or amount counts as zero.
            for (const QString& f : m_setup.summed) it->sums[f] += rows.FieldByName(f).Value().toDoubleOr(0.0);
            const QString lendOut = text(rows.FieldByName(m_setup.sourceNoField));
            // A line that names no lend-out still adds to the product's sums but makes no link, so
            // it has no part in the lend-return.
            if (!lendOut.isEmpty())
                it->lent.push_back({{lendOut, rows.FieldByName(m_setup.rowMarkField).AsInteger()},
                                    rows.FieldByName(QStringLiteral("Num")).Value().toDoubleOr(0.0)});
        }
    }
    // Set up before the batch is cancelled, so that step is quiet as well; it lasts to the end of
    // the function.
    QuietRows quiet(detail);
    // Back to the lines as loaded: those of a product the bill still holds are changed in place.
    detail.CancelBatch();
    // IDs of the stored lines that were reused. Stored lines missing here are deleted at the end,
    // among them a second stored line of the same product.
    std::set<QString> kept;
    int rowNo = 0;
    // Expects the dataset to be in edit or append state on the target line. RowMark and ID are not
    // copied, because the values come from the product's first edited line, which need not be the
    // stored line being filled.
    const auto fill = [&](const Product& p, int mark) {
        // The line sells from several lent lines maybe: its links name them, the line none.
        for (const auto& [f, v] : p.values)
            if (f == m_setup.sourceNoField || f == m_setup.rowMarkField) detail.FieldByName(f).SetValue(Variant::null());
            else if (f != u"RowMark" && f != u"ID") detail.FieldByName(f).SetValue(v);
        // Two rows of 2 at 10.00 and 1 at 13.00 have TxSum 33.00 and Num 3, so the merged price is
        // 11.00. A product with a single row keeps the price it had.
        const double num = p.sums.count(QStringLiteral("Num")) ? p.sums.at(QStringLiteral("Num")) : 0.0;
        // A line made of several takes the price its amount gives; the sums come after it, so that
        // whatever a price works out on the line's amounts gives way to the sums themselves.
        if (p.lines > 1 && num != 0 && p.sums.count(QStringLiteral("TxSum")) && detail.FindField(QStringLiteral("Price")))
            detail.FieldByName(QStringLiteral("Price")).SetValue(Variant(money(p.sums.at(QStringLiteral("TxSum")) / num)));
        // The quantity is written unrounded, the amounts to two decimals.
        for (const QString& f : m_setup.summed)
            detail.FieldByName(f).SetValue(f == u"Num" ? Variant(p.sums.at(f)) : Variant(money(p.sums.at(f))));
        // Counts lines actually written, so a skipped product leaves no gap in the numbering.
        detail.FieldByName(QStringLiteral("RowNo")).SetValue(Variant(++rowNo));
        if (TField* kind = detail.FindField(QStringLiteral("BlKindNo"))) kind->SetValue(Variant(m_setup.billKind));
        detail.FieldByName(QStringLiteral("BlNo")).SetValue(billNo);
        // The lent quantities stay separate although the line holds their total, since each lent
        // line is turned and given back by its own share.
        for (const auto& [line, n] : p.lent) m_links.push_back({line, n, mark});
    };
    for (const Product& p : products) {
        const double num = p.sums.count(QStringLiteral("Num")) ? p.sums.at(QStringLiteral("Num")) : 0.0;
        // Rows that cancel out, such as 2 and -2, leave no line and no links; a stored line of
        // that product is then deleted below.
        if (num == 0) continue;
        auto stored = std::find_if(m_stored.begin(), m_stored.end(), [&](const StoredRow& s) { return s.product == p.product && !kept.count(s.id.toString()); });
        // Locate also moves the dataset to the line that Edit changes. If the stored line is not
        // in the dataset, the product is appended instead.
        if (stored != m_stored.end() && detail.Locate(QStringLiteral("ID"), stored->id)) {
            kept.insert(stored->id.toString());
            detail.Edit();
            fill(p, stored->rowMark);
            detail.Post();
            continue;
        }
        detail.Append();
        // The new mark goes to the links inside fill and to the line just after, as fill leaves
        // RowMark alone; both must be the same number.
        fill(p, ++highestMark);
        detail.FieldByName(QStringLiteral("RowMark")).SetValue(Variant(highestMark));
        detail.Post();
    }
    // A stored line of a product the bill no longer holds goes.
    for (const StoredRow& s : m_stored)
        if (!kept.count(s.id.toString()) && detail.Locate(QStringLiteral("ID"), s.id)) detail.Delete();
    // Still inside the quiet scope, so the move to the first line sets off no scroll event.
    detail.First();
}

// Writes the head first, then one line per link, and last removes stored lines whose lent line was
// not used. All values come from members and the master, so nothing is read here.
void TLentGoodsSale::writeReturn(TDataSet& master, const Variant& billNo)
{
    const SqlArgs returnKey{{QStringLiteral("Kind"), m_returnKind}, {QStringLiteral("No"), Variant(m_returnNo)}};
    // True on delete, and also when no remaining line names a lend-out.
    if (m_links.empty()) {
        // Nothing sold from the lend-outs any more: the lend-return goes with its lines.
        if (m_returnNo.isEmpty()) return;
        execute(m_connection, QStringLiteral("DELETE FROM TBC010 WHERE BlKindNo = :Kind AND BlNo = :No"), returnKey);
        execute(m_connection, QStringLiteral("DELETE FROM TBC009 WHERE BlKindNo = :Kind AND BlNo = :No"), returnKey);
        return;
    }
    // Masters of different bill kinds need not have all these fields; a missing one is written as
    // null.
    const auto m = [&](const char* f) {
        const TField* field = master.FindField(QString::fromLatin1(f));
        return field ? field->Value() : Variant::null();
    };
    const auto lent = [&](const char* f) { return m_firstLendOut.value(QString::fromLatin1(f), Variant::null()); };
    // Kind and number serve as the WHERE key of the UPDATE and as column values of the INSERT.
    SqlArgs head = returnKey;
    for (const auto& [name, value] :
         {std::pair{"Com", m("ComNo")}, std::pair{"Dept", lent("DeptNo")}, std::pair{"Emp", lent("EmpNo")},
          std::pair{"Unit", lent("CAUnitNo")}, std::pair{"Depot", m("DepotNo")}, std::pair{"Settle", m("SquareManTypeNo")},
          std::pair{"Day", m("OperationDt")}, std::pair{"Proc", m("BlProcStateNo")}, std::pair{"Act", m("BlActStateNo")},
          std::pair{"Contract", m("ContractNo")}, std::pair{"Batch", m("Batch")}, std::pair{"LendKind", Variant(m_lendKind)},
          std::pair{"LendNo", Variant(m_links.front().line.first)}})
        head.push_back({QString::fromLatin1(name), value});
    // The UPDATE leaves the making date, maker, operation type and PutInMark as they were first
    // inserted.
    if (m_returnStored) {
        execute(m_connection,
                QStringLiteral("UPDATE TBC009 SET ComNo = :Com, DeptNo = :Dept, EmpNo = :Emp, CAUnitNo = :Unit, DepotNo = :Depot, "
                               "SquareManTypeNo = :Settle, OperationDt = :Day, BlProcStateNo = :Proc, BlActStateNo = :Act, ContractNo = "
                               ":Contract, Batch = :Batch, ShiftToBlKindNo = :LendKind, ShiftToBN = :LendNo WHERE BlKindNo = :Kind AND "
                               "BlNo = :No"),
                head);
    } else {
        // Added in this branch alone, because the UPDATE has no placeholders for them.
        for (const auto& [name, value] : {std::pair{"Made", m("BlDt")}, std::pair{"Maker", m("RecManNo")}, std::pair{"Type", m_returnType}})
            head.push_back({QString::fromLatin1(name), value});
        execute(m_connection,
                QStringLiteral("INSERT INTO TBC009 (BlKindNo, BlNo, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, SquareManTypeNo, OperationDt, "
                               "BlProcStateNo, BlActStateNo, ContractNo, Batch, ShiftToBlKindNo, ShiftToBN, BlDt, RecManNo, OperationTypeNo, "
                               "PutInMark) VALUES (:Kind, :No, :Com, :Dept, :Emp, :Unit, :Depot, :Settle, :Day, :Proc, :Act, :Contract, "
                               ":Batch, :LendKind, :LendNo, :Made, :Maker, :Type, 0)"),
                head);
    }
    // As with the bill's own lines, new marks start above the highest stored one, counting lines
    // that are about to go.
    int highestMark = 0;
    for (const auto& [line, row] : m_storedReturnRows) highestMark = std::max(highestMark, row.rowMark);
    std::set<LineKey> kept;
    int rowNo = 0;
    for (const Link& l : m_links) {
        const auto lentLine = m_lentLines.find(l.line);
        if (lentLine == m_lentLines.end()) continue; // the server refuses the link's write-back
        // What goes back on paper: the quantity sold at the lent price, its tax split out.
        const Currency price = lentLine->second.price.isNull() ? Currency() : Currency::fromDouble(lentLine->second.price.toDoubleOr(0.0));
        // The rate is a fraction, 0.13 for 13 percent; null counts as zero and leaves the whole
        // sum untaxed.
        const double rate = lentLine->second.taxRate.toDoubleOr(0.0);
        const Currency sum = (price * Currency::fromDouble(l.num)).rounded(2);
        // 3 pieces at 11.30 with rate 0.13 give a sum of 33.90, untaxed 30.00 and tax 3.90. The
        // tax is the difference and is not rounded on its own, so the two parts add up to the sum
        // exactly.
        const Currency untaxed = money(sum.toDouble() / (1 + rate));
        const auto stored = m_storedReturnRows.find(l.line);
        // A stored line is matched by lend-out number and row mark and is updated at most once.
        const bool update = stored != m_storedReturnRows.end() && !kept.count(l.line);
        const int mark = update ? stored->second.rowMark : ++highestMark;
        kept.insert(l.line);
        SqlArgs row = returnKey;
        for (const auto& [name, value] :
             {std::pair{"RowNo", Variant(++rowNo)}, std::pair{"Num", Variant(l.num)}, std::pair{"Price", lentLine->second.price},
              std::pair{"Sum", Variant(sum)}, std::pair{"Untaxed", Variant(untaxed)}, std::pair{"Tax", Variant(sum - untaxed)},
              std::pair{"Rate", lentLine->second.taxRate}, std::pair{"Product", Variant(lentLine->second.product)},
              std::pair{"Unit", Variant(lentLine->second.unit)}, std::pair{"Assist", Variant(lentLine->second.assistUnit)},
              std::pair{"LendKind", Variant(m_lendKind)}, std::pair{"LendNo", Variant(l.line.first)},
              std::pair{"LendMark", Variant(l.line.second)}, std::pair{"Mark", Variant(mark)}})
            row.push_back({QString::fromLatin1(name), value});
        // The update goes by ID and leaves AddupTurnNum and AddupOutInNum untouched, while an
        // inserted line starts both at 0.
        if (update) {
            row.push_back({QStringLiteral("ID"), stored->second.id});
            execute(m_connection,
                    QStringLiteral("UPDATE TBC010 SET RowNo = :RowNo, Num = :Num, Price = :Price, TxSum = :Sum, UnTxSum = :Untaxed, Tax = :Tax, "
                                   "Taxrate = :Rate, PrdWithinNo = :Product, MainMeasUnitNo = :Unit, AssistMeasUnitNo = :Assist, "
                                   "ShiftToBlKindNo = :LendKind, ShiftToBN = :LendNo, ShiftToBlRowMark = :LendMark, RowMark = :Mark, "
                                   "BlKindNo = :Kind, BlNo = :No WHERE ID = :ID"),
                    row);
        } else {
            execute(m_connection,
                    QStringLiteral("INSERT INTO TBC010 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, AssistMeasUnitNo, Num, "
                                   "Price, TxSum, Taxrate, UnTxSum, Tax, AddupTurnNum, AddupOutInNum, ShiftToBlKindNo, ShiftToBN, "
                                   "ShiftToBlRowMark) VALUES (:Kind, :No, :RowNo, :Mark, :Product, :Unit, :Assist, :Num, :Price, :Sum, "
                                   ":Rate, :Untaxed, :Tax, 0, 0, :LendKind, :LendNo, :LendMark)"),
                    row);
        }
        // Prepare finds the lend-return again through ReturnInBN, so without this step the next
        // save of the bill would draw a new number.
        execute(m_connection,
                QStringLiteral("UPDATE TBC018 SET ReturnInBlKindNo = :ReturnKind, ReturnInBN = :No, ReturnInRowMark = :Mark WHERE "
                               "SellBlKindNo = :Bill AND SellBN = :BillNo AND BlnBN = :LendNo AND BlnRowMark = :LendMark"),
                {{QStringLiteral("ReturnKind"), Variant(m_returnKind)}, {QStringLiteral("No"), Variant(m_returnNo)},
                 {QStringLiteral("Mark"), Variant(mark)},
                 {QStringLiteral("Bill"), Variant(m_setup.billKind)}, {QStringLiteral("BillNo"), billNo},
                 {QStringLiteral("LendNo"), Variant(l.line.first)}, {QStringLiteral("LendMark"), Variant(l.line.second)}});
    }
    // A lent line the bill no longer sells gives nothing back.
    for (const auto& [line, row] : m_storedReturnRows)
        if (!kept.count(line))
            execute(m_connection, QStringLiteral("DELETE FROM TBC010 WHERE ID = :ID"), {{QStringLiteral("ID"), row.id}});
}

// Changes states and nothing else. The bills' own rows must exist and already carry the new
// states, as a sub-select that finds no row would set null.
void TLentGoodsSale::CopyStatesToLendReturns(TADOConnection& connection, const QString& billKind, const QString& masterTable,
                                             const QStringList& billNos)
{
    // The table name becomes part of the SQL text, at both places marked %1.
    identifier(masterTable);
    for (const QString& no : billNos) {
        if (no.trimmed().isEmpty()) continue;
        // Each placeholder has its own name, so the same kind and number are passed three times.
        const SqlArgs args{{QStringLiteral("Kind"), Variant(billKind)}, {QStringLiteral("No"), Variant(no.trimmed())},
                           {QStringLiteral("Kind2"), Variant(billKind)}, {QStringLiteral("No2"), Variant(no.trimmed())},
                           {QStringLiteral("Kind3"), Variant(billKind)}, {QStringLiteral("No3"), Variant(no.trimmed())}};
        execute(connection,
                QStringLiteral("UPDATE TBC009 SET BlProcStateNo = (SELECT S.BlProcStateNo FROM %1 S WHERE S.BlKindNo = :Kind AND S.BlNo = :No), "
                               "BlActStateNo = (SELECT S.BlActStateNo FROM %1 S WHERE S.BlKindNo = :Kind2 AND S.BlNo = :No2) WHERE "
                               "BlKindNo IN ('TBC009_2', 'TBC009_4', 'TBC009_6') AND BlNo IN (SELECT ReturnInBN FROM TBC018 WHERE SellBlKindNo = :Kind3 "
                               "AND SellBN = :No3)")
                    .arg(masterTable),
                args);
    }
}

} // namespace orvia::bills
