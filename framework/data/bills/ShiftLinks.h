#pragma once
// Bills made row by row from several source bills keep one link row (TBC039, or
// the link table their source names) per pair of bill row and source row, with
// the quantity carried. The source rows'
// accumulated quantity follows the links through increments that the server
// checks against the source row's own quantity in the same statement, so a save
// that asks for more than a source row has left fails with "数量超出了。" and
// two saves at once cannot pass it together.

#include "domain/bills/ShiftLinkTables.h"
#include "framework/data/ado/TCustomADODataSet.h"

#include <QStringList>

namespace orvia::bills {

struct ShiftSource {
    QString sourceTable;  // rows with BlKindNo, BlNo, RowMark, Num, AddupTurnNum, Price, AddupTurnTxSum
    QString sourceKind;   // kind of the source bills
    QString sourceNoField = QStringLiteral("ShiftToBN");      // bill row field naming the source bill
    QString rowMarkField = QStringLiteral("ShiftToBlRowMark"); // bill row field naming the source row
    const ShiftLinkTable* links = &commonShiftLinks();          // where the links are kept
    QStringList summedFields;                                   // added up on merging, besides the amounts (a cost)
};

// Rewrites the links of the master's bill (kind billKind) from its rows and moves
// the source rows' accumulated quantity by the difference; then merges the
// rows by product (MergeRowsByProduct) and deletes the bill's stored rows of
// detailTable, so that the save writes the merged rows afresh.
void BatchShiftToWriteBack(TCustomADODataSet& master, TDataSet& detail, const QString& detailTable,
                           const QStringList& fieldList, const ShiftSource& source, const QString& billKind);

// One link: a source row and the quantity the bill carries from it into its row `billRowMark` (where
// the link table keeps the bill's row).
struct ShiftLink {
    QString sourceKind;
    QString sourceNo;
    int sourceRowMark = 0;
    double num = 0;
    Variant billRowMark;
};

// Replaces the stored links of the bill by `links` and moves each source row's carried quantity
// by its change, takings back first; the server checks every increase against the source row's
// own quantity in the same statement.
void WriteShiftLinks(TADOConnection& connection, const Variant& billKind, const Variant& billNo, const ShiftSource& source,
                     const std::vector<ShiftLink>& links);

// One link per row for a bill made from one source bill. Only the links are
// kept: the source rows' carried quantity is moved by the bill's write-back.
void SyncShiftLinks(TCustomADODataSet& master, TDataSet& detail, const ShiftSource& source,
                    const QString& billNoField = QStringLiteral("BlNo"),
                    const QString& billKindField = QStringLiteral("BlKindNo"));

// Writes the bill's kind and number into the masters of the target bills, and
// per product the bill's row mark into their rows. The bill's kind, number, row
// mark and product are rowFields 1-4 of rows; the targets' kind, number and row
// mark are targetKeyFields 1-3; linkFields 1-3 receive them and linkField 4 is
// the targets' product.
void MarkSourceRowsShifted(TDataSet& rows, TDataSet& targets, const QString& targetMasterTable,
                           const QStringList& targetKeyFields, const QStringList& linkFields,
                           const QStringList& rowFields, const QString& targetRowTable, TADOConnection& connection);

// Rows of one product ("PrdWithinNo") become one: "Num", "TxSum", "UnTxSum" and
// "Tax" added (a null counts as 0); a row that took others gets "Price" =
// "TxSum" / "Num", one that took none keeps its price. A product whose
// quantity comes to 0 keeps no row. The fields of fieldList are kept, except
// those in dropFields; those of summedFields are added up too.
void MergeRowsByProduct(TDataSet& detail, const QStringList& fieldList, const QStringList& dropFields = {},
                        const QStringList& summedFields = {});

} // namespace orvia::bills
