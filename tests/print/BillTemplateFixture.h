/*
 * Each test starts from a freshly seeded pair of bills, then builds its template on demand over
 * the connection that SetUp opened. The template holds that connection as a raw pointer, so it
 * must not be used after the fixture is gone. Tests can read a produced PDF back as plain text to
 * check what was printed.
 */
#pragma once
// A real account set with two test bills and their lines, and the bill
// print template of their kind: a title, the bill's number and memo, and the
// lines' data table in the detail area.

#include "tests/rules/RuleFixture.h"

#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TCellElement.h"
#include "framework/print/TDataTableElement.h"

#include <QProcess>
#include <QTemporaryDir>

namespace orvia::testing {

class BillTemplateTest : public RuleTest {
protected:
    void SetUp() override
    {
        RuleTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that call, so without this
        // check the inserts would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        conn = open(Path::Remote);
        direct(QStringLiteral("INSERT INTO TestBill (BlNo, BlProcStateNo, Memo) VALUES ('TS0001', 'REA', '办公用品'), "
                              "('TS0002', 'REA', 'Paper A4')"));
        // Two lines against one, so a detail table that ignored BlNo would show three lines for
        // either bill.
        direct(QStringLiteral("INSERT INTO TestBillRow (BlNo, RowNo, ProdNo, Qty) VALUES ('TS0001', 1, 'PEN-01', 5), "
                              "('TS0001', 2, 'INK-07', 3), ('TS0002', 1, 'PAPER-9', 40)"));
    }
    std::unique_ptr<print::TBillPrintTemplate> billTemplate()
    {
        using namespace print;
        auto t = std::make_unique<TBillPrintTemplate>(conn.get());
        t->BlStyle = TestKind;
        t->PKName = QStringLiteral("BlNo");
        t->MasterName = QStringLiteral("TestBill");
        auto* title = new TCellElement(false);
        title->TextContent = QStringLiteral("Test bill");
        title->SetBounds({8000, 1000, 11000, 1500});
        t->AddElement(title);
        for (const char* field : {"BlNo", "Memo"}) {
            auto* cell = new TCellElement(false);
            cell->TextRef = QString::fromLatin1(field);
            cell->ElementKind = QStringLiteral("MASTERFIELD");
            // BlNo spans 800 to 6000 and Memo 8000 to 14000, side by side on one row.
            cell->SetBounds({field[0] == 'B' ? 800 : 8000, 1700, field[0] == 'B' ? 6000 : 14000, 2300});
            t->AddElement(cell);
        }
        auto* area = new TDesignSwitchElement(false);
        area->Name = QStringLiteral("DETAILAREA");
        area->SetBounds({800, 2800, 20100, 8000});
        t->AddElement(area);
        auto* table = new TDataTableElement(true);
        area->AddChild(table, true);
        table->TextRef = QStringLiteral("Detail");
        table->SetTableName(QStringLiteral("TestBillRow"));
        table->FKName = QStringLiteral("BlNo");
        // The table starts 200 units right of and below the area's corner at 800, 2800.
        table->SetLeft(1000);
        table->SetTop(3000);
        return t;
    }
    static QString pdfText(const QString& path)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        // A program that cannot start, or runs past 60 seconds, gives an empty string, the same as
        // a PDF without text.
        if (!p.waitForFinished(60000)) return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    std::unique_ptr<TADOConnection> conn;
    QTemporaryDir files;
};

} // namespace orvia::testing
