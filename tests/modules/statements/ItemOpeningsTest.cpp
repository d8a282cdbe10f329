// The openings of the auxiliary accounting items as the accountant enters
// them: the bank's two accounts kept by item, typed on the leaves and
// summed on the bank; the month after the last closed one; a refused save
// keeps what was typed; a save moves the company's item openings to its
// month and leaves the openings of projects as they were.
#include "tests/modules/statements/StatementsFixture.h"

#include "modules/statements/openings/TTCC025Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace orvia;
using namespace orvia::modules::statements;
using namespace orvia::testing;

namespace {

class ItemOpeningsTest : public StatementsTest {
protected:
    void SetUp() override
    {
        StatementsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("UPDATE TAF134 SET CalcProjMark = 1 WHERE SubjectNo IN ('B1', 'B2')"));
        direct(QStringLiteral("INSERT INTO TCC024 (CalcProjNo, CalcProjCode, CalcProjName, NoPath, NamePath, StopUseState) VALUES "
                              "('A1', '01', '东区', '/A1/', '/东区/', 1), ('A2', '02', '西区', '/A2/', '/西区/', 1), ('A3', '03', '停用', '/A3/', '/停用/', 0)"));
        direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, TotalCheckoutState) VALUES ('C1', 2008, 11, 1), ('C1', 2008, 12, 1)"));
        // A project's opening of the same company, subject and code, entered with the ledger's openings.
        direct(QStringLiteral("INSERT INTO TCC025 (ComNo, YearFen, MonthFen, SubjectID, ProjNo, StartDebitAddup, StartLendAddup, StartBalance) "
                              "VALUES ('C1', 2025, 11, 'B1', 'A1', 70, 0, 70)"));
    }
    // The row of the item and subject: "debit|credit|balance".
    static QString figures(TTCC025Form& form, const char* item, const char* subject)
    {
        if (!form.Rows.Locate(QStringLiteral("CalcProjNo;SubjectID"), {Variant(QString::fromLatin1(item)), Variant(QString::fromLatin1(subject))}))
            return QStringLiteral("(no row)");
        QStringList out;
        for (const char* f : {"StartDebitAddup", "StartLendAddup", "StartBalance2"}) out << form.Rows.FieldByName(QString::fromLatin1(f)).AsCurrency().toString();
        return out.join(u'|');
    }
    void typeOn(TTCC025Form& form, const char* item, const char* subject, const char* field, int sum)
    {
        ASSERT_TRUE(form.Rows.Locate(QStringLiteral("CalcProjNo;SubjectID"), {Variant(QString::fromLatin1(item)), Variant(QString::fromLatin1(subject))}));
        type(form.Rows, field, Variant(Currency::fromInt(sum)));
        if (form.Rows.State() != dsBrowse) form.Rows.Post();
    }
    QStringList stored()
    {
        return rows(QStringLiteral("SELECT ProjNo, SubjectID, YearFen, MonthFen, StartDebitAddup, StartLendAddup, OpeningKind FROM TCC025 "
                                   "ORDER BY OpeningKind, ProjNo, SubjectID"));
    }
};

TEST_P(ItemOpeningsTest, LeavesAreTypedParentsFollowAndASaveMovesOnlyTheItemsOpenings)
{
    auto form = make<TTCC025Form>(1000, 700);
    form->LoadCompany(QStringLiteral("C1"));
    // Items in use only: the bank and its two accounts for each.
    EXPECT_EQ(form->Rows.RecordCount(), 6);
    EXPECT_EQ(figures(*form, "A3", "B1"), QStringLiteral("(no row)"));
    ASSERT_TRUE(form->Edit());
    EXPECT_EQ(form->YearMonth->date(), QDate(2009, 1, 1)) << "December 2008 closed";
    typeOn(*form, "A1", "B1", "StartDebitAddup", 300);
    typeOn(*form, "A1", "B2", "StartLendAddup", 100);
    EXPECT_EQ(figures(*form, "A1", "B"), QStringLiteral("300|100|200"));
    // The bank is summed, not typed.
    typeOn(*form, "A1", "B", "StartDebitAddup", 999);
    EXPECT_EQ(figures(*form, "A1", "B"), QStringLiteral("300|100|200"));
    EXPECT_EQ(figures(*form, "A2", "B"), QStringLiteral("0|0|0"));

    // A closed month is refused by the server; what was typed stays.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, TotalCheckoutState) VALUES ('C1', 2009, 1, 1)"));
    boxes.requests.clear();
    EXPECT_FALSE(form->Post());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("2009年01月已总账结账"))) << boxes.requests.last().text.toStdString();
    EXPECT_TRUE(form->Editing());
    EXPECT_EQ(figures(*form, "A1", "B1"), QStringLiteral("300|0|300"));
    form->YearMonth->setDate(QDate(2009, 2, 1));
    ASSERT_TRUE(form->Post()) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    EXPECT_FALSE(form->Editing());
    // Every leaf of every item, of the month; the project's row as it was.
    EXPECT_EQ(stored(), (QStringList{"A1 | B1 | 2025 | 11 | 70 | 0 | 0", "A1 | B1 | 2009 | 2 | 300 | 0 | 1", "A1 | B2 | 2009 | 2 | 0 | 100 | 1",
                                     "A2 | B1 | 2009 | 2 | 0 | 0 | 1", "A2 | B2 | 2009 | 2 | 0 | 0 | 1"}));

    // The next entry starts on the stored month; saved with another, all the item openings move.
    ASSERT_TRUE(form->Edit());
    EXPECT_EQ(form->YearMonth->date(), QDate(2009, 2, 1));
    EXPECT_EQ(figures(*form, "A1", "B"), QStringLiteral("300|100|200"));
    form->YearMonth->setDate(QDate(2009, 3, 1));
    ASSERT_TRUE(form->Post());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC025 WHERE OpeningKind = 1 AND YearFen = 2009 AND MonthFen = 3")), 4);
    EXPECT_EQ(stored().value(0), QStringLiteral("A1 | B1 | 2025 | 11 | 70 | 0 | 0"));

    // A company without closed months starts on this month.
    form->LoadCompany(QStringLiteral("C2"));
    ASSERT_TRUE(form->Edit());
    EXPECT_EQ(form->YearMonth->date().day(), 1);
    EXPECT_EQ(form->YearMonth->date().year(), BusinessClock::currentDate().year());
}


// The grid's footer totals the leaves of the items shown; the item box shows an item with those
// below it, and a save still writes every item; Enter moves between the figures; "导出" writes the grid.
TEST_P(ItemOpeningsTest, TheFooterTotalsTheLeavesOfTheItemsShown)
{
    direct(QStringLiteral("INSERT INTO TCC024 (CalcProjNo, CalcProjCode, CalcProjName, ParentProjNo, NoPath, NamePath, StopUseState) VALUES "
                          "('A11', '0101', '东区一组', 'A1', '/A1/A11/', '/东区/东区一组/', 1)"));
    auto form = make<TTCC025Form>(1000, 700);
    form->LoadCompany(QStringLiteral("C1"));
    ASSERT_TRUE(form->Edit());
    typeOn(*form, "A1", "B1", "StartDebitAddup", 300);
    typeOn(*form, "A11", "B2", "StartLendAddup", 500);
    typeOn(*form, "A2", "B1", "StartDebitAddup", 50);
    const auto footer = [&] {
        QStringList out;
        for (const char* f : {"CalcProjName", "StartDebitAddup", "StartLendAddup", "StartBalance2", "JDOrientation2"})
            out << form->FooterText(QString::fromLatin1(f));
        return out;
    };
    EXPECT_EQ(footer(), (QStringList{"合计", "350.00", "500.00", "150.00", "贷"}));
    form->ProjectTree->SetValue(QStringLiteral("A1"));
    TDBGrid& grid = *form->MasterGrid;
    EXPECT_EQ(grid.model()->rowCount(), 6) << "东区 and 东区一组, three subjects each";
    EXPECT_EQ(footer(), (QStringList{"合计", "300.00", "500.00", "200.00", "贷"}));

    // Enter steps from the debit to the credit, then round to the debit again.
    const auto columnOf = [&](const char* field) { return grid.gridModel()->modelColumnOf(grid.Columns().FindColumnByField(QString::fromLatin1(field))); };
    grid.setCurrentIndex(grid.model()->index(0, columnOf("StartDebitAddup")));
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(grid.currentIndex().column(), columnOf("StartLendAddup"));
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(grid.currentIndex().column(), columnOf("StartDebitAddup"));

    // Shown one item, saved all three.
    ASSERT_TRUE(form->Post()) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC025 WHERE OpeningKind = 1")), 6);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC025 WHERE OpeningKind = 1 AND ProjNo = 'A2' AND StartDebitAddup = 50")), 1);
    form->ProjectTree->SetValue(QString());
    EXPECT_EQ(footer().value(1), QStringLiteral("350.00"));

    QTemporaryDir folder;
    ScopedFileChooser chooser([&](const FileChoiceRequest&) { return folder.filePath(QStringLiteral("openings.xls")); });
    form->btnExport->click();
    EXPECT_GT(QFileInfo(folder.filePath(QStringLiteral("openings.xls"))).size(), 0);
}

ORVIA_BOTH_BACKENDS(ItemOpeningsTest);

} // namespace
