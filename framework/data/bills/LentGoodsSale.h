#pragma once
// A bill that sells or uses goods lent out (a sales delivery, a requisition)
// takes them off the lent lines of outside ("TBC009") or internal
// ("TBC009_3") lend-outs: one TBC018 link per lent line, carrying what the
// bill takes, the lent line's `AddupTurnNum` (and `AddupTurnTxSum` at its
// price, null while nothing is turned) moved inside the save and never past
// its quantity; and a lend-return bill of its own ("TBC009_2", "TBC009_4")
// gives the goods back to the lend-out on paper, a line per link, in the
// bill's states.
//
// The bill keeps one line per product. Its stored lines stay where they are,
// updated by their key, so that what later bills carried on from them (a
// return, a stock-out, serial numbers, `RowMark`) is kept; a product new to
// the bill gets a line of its own, one that left the bill loses its line.
// The lend-return's lines are kept likewise, per lent line.
//
// Prepare runs before the save's transaction (it reads, and draws the
// lend-return's number); Write runs inside it, where statements wait in the
// connection's queue and reads would not see them.

#include "framework/data/ado/TADOConnection.h"
#include "platform/db/DataSet.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace orvia::bills {

class TLentGoodsSale {
public:
    struct Setup {
        QString billKind;  // the selling bill's kind ("TBC003")
        QString lineTable; // its lines ("TBC004")
        QString sourceNoField = QStringLiteral("ShiftToBN");
        QString rowMarkField = QStringLiteral("ShiftToBlRowMark");
        // Line fields added up per product; "Num" first.
        QStringList summed = {QStringLiteral("Num"), QStringLiteral("TxSum"), QStringLiteral("UnTxSum"), QStringLiteral("Tax")};
        // The line fields the bill writes (its detail's field list).
        QStringList written;
    };

    TLentGoodsSale(TADOConnection& connection, Setup setup);

    static bool IsLendOutKind(const QString& kind);
    // "TBC009_2" for "TBC009", "TBC009_4" for "TBC009_3", "TBC009_6" for a linked lend-out's "TBC009_5" (a linked
    // sale's); empty for other kinds.
    static QString LendReturnKind(const QString& lendOutKind);

    // The kind of the lend-outs the bill takes from; `saveMode` as the rule's (0 append, 1 modify, 2 delete).
    void Prepare(TDataSet& master, TDataSet& detail, const QString& lendOutKind, int saveMode);
    // Links, lent lines, the bill's own lines and its lend-return, in the save's queue.
    void Write(TDataSet& master, TDataSet& detail);

    // Each lend-return of the listed bills takes its bill's process and action states.
    static void CopyStatesToLendReturns(TADOConnection& connection, const QString& billKind, const QString& masterTable,
                                        const QStringList& billNos);

    // The number the lend-return has or will get; empty when the bill keeps none.
    const QString& LendReturnNo() const { return m_returnNo; }

private:
    struct LentLine {
        QString product, unit, assistUnit;
        Variant price, taxRate;
    };
    struct StoredRow {
        Variant id;
        int rowMark = 0;
        QString product;
    };
    struct ReturnRow {
        Variant id;
        int rowMark = 0;
    };
    using LineKey = std::pair<QString, int>; // lend-out number, row mark

    void rebuildLines(TDataSet& detail, const Variant& billNo);
    void writeReturn(TDataSet& master, const Variant& billNo);

    TADOConnection& m_connection;
    Setup m_setup;
    QString m_lendKind, m_returnKind, m_returnNo;
    int m_mode = 0;
    bool m_returnStored = false;
    std::vector<StoredRow> m_stored;
    std::map<LineKey, ReturnRow> m_storedReturnRows;
    std::map<LineKey, LentLine> m_lentLines;
    QStringList m_touchedLendOuts;
    Variant m_returnType;
    QHash<QString, Variant> m_firstLendOut; // DeptNo, EmpNo, CAUnitNo of the first lend-out
    // Filled by rebuildLines: the links of the bill's lines.
    struct Link {
        LineKey line;
        double num = 0;
        int billRowMark = 0;
    };
    std::vector<Link> m_links;
};

} // namespace orvia::bills
