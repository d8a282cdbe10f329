// The related-bills dialog over registrations in the account set, on both backends.

#include "tests/support/AdoFixture.h"

#include "database/schema/SchemaInstaller.h"
#include "framework/dialogs/ViewbackForm.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QLabel>
#include <QListWidget>
#include <QTabWidget>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Seeds an account set with bills and relation registrations, then drives TTViewbackForm over them
// on each backend. ShowRelations reads the registrations of a bill kind, runs the query of each
// and makes a tab for those that return rows; one grid and one data source serve whichever tab is
// current. Double clicks end in the static OpenRelatedBill hook, which the fixture points at its
// own list, so the tests can read which bills would have been opened. The hook outlives a form and
// has to be cleared after each test.
class ViewbackFormTest : public AdoTest {
protected:
    void SetUp() override
    {
        AdoTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the code below would go on to use a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        schema::installAccountSet(*db);
        direct(sql("CREATE TABLE RelBill (BlKindNo VARCHAR(30), BlNo VARCHAR(30), SourceKind VARCHAR(30), "
                   "SourceNo VARCHAR(30), Memo VARCHAR(30))",
                   "CREATE TABLE RelBill (BlKindNo varchar(30), BlNo varchar(30), SourceKind varchar(30), "
                   "SourceNo varchar(30), Memo varchar(30))"));
        // R1 is an output relation with two rows, R2 an input relation whose bill-number field
        // does not exist, R3 a query without rows and R4 a query that fails. All four belong to
        // TBC001, so each test picks its cases through the arguments it passes.
        for (const char* text : {
                 "INSERT INTO RelBill VALUES ('TBA001', 'PO1', NULL, NULL, 'order')",
                 "INSERT INTO RelBill VALUES ('TBC013', 'IN1', 'TBC001', 'G1', 'stock-in 1')",
                 "INSERT INTO RelBill VALUES ('TBC013', 'IN2', 'TBC001', 'G1', NULL)",
                 "INSERT INTO TAS030 (BlKindNo, BlKindName) VALUES ('TBC001', '进货单')",
                 "INSERT INTO TAS100 (RegMessageNo, BlKindNo, RelevancyType) VALUES ('R1', 'TBC001', 'OUTPUT'), "
                 "('R2', 'TBC001', 'INPUT'), ('R3', 'TBC001', 'OUTPUT'), ('R4', 'TBC001', 'OUTPUT')",
                 "INSERT INTO TAS101 (RegMessageNo, BlKindNo, TableName, ViewName, ListField, BlKindFieldName, "
                 "BlNoFieldName, SQLSentence) VALUES "
                 "('R1', 'TBC013', 'RelBill', 'RelBill', 'BlNo,Memo', 'BlKindNo', 'BlNo', "
                 "'select * from RelBill where SourceKind=:Blkindno and SourceNo=:blno order by BlNo'), "
                 "('R2', 'TBA001', 'RelBill', 'RelBill', 'BlNo,Memo', 'BlKindNo', 'NoSuchField', "
                 "'select * from RelBill where BlKindNo=''TBA001'' and BlNo=:blno'), "
                 "('R3', 'NOROWS', 'RelBill', 'RelBill', 'BlNo', 'BlKindNo', 'BlNo', "
                 "'select * from RelBill where SourceKind=:Blkindno and SourceNo=''none'''), "
                 "('R4', 'BROKEN', 'RelBill', 'RelBill', 'BlNo', 'BlKindNo', 'BlNo', "
                 "'select NoSuchColumn from RelBill where SourceKind=:Blkindno and SourceNo=:blno')",
             })
            direct(QString::fromUtf8(text));
        conn = connect(Path::Local);
        // Records each opened bill as kind/number, for example TBC013/IN1.
        TTViewbackForm::OpenRelatedBill() = [this](const QString& kind, const QString& no) { opened << kind + u'/' + no; };
    }
    void TearDown() override
    {
        // The lambda holds this fixture's address, so it must go before the fixture does.
        TTViewbackForm::OpenRelatedBill() = nullptr;
        // The connection is closed before the base class takes down what it was opened on.
        conn.reset();
        AdoTest::TearDown();
    }

    void doubleClickOn(TTViewbackForm& form, const QString& fieldName)
    {
        // The double-click handler takes no arguments and works from the selected column, so that
        // has to be set first.
        form.DBGridEh1->SetSelectedColumn(form.DBGridEh1->Columns().FindColumnByField(fieldName));
        form.DBGridEh1DblClick();
    }

    std::unique_ptr<TADOConnection> conn;
    QStringList opened;
};

TEST_P(ViewbackFormTest, EveryRelationWithRowsGetsATabAndADoubleClickOpensTheBill)
{
    TTViewbackForm form(*conn);
    form.ShowRelations(QStringLiteral("TBC001"), QStringLiteral("G1"), QStringLiteral("TBA001"), QStringLiteral("PO1"));
    ASSERT_TRUE(form.HasRelations);
    // No rows and a failing query both drop their tab.
    ASSERT_EQ(form.PageControl1->count(), 2);
    EXPECT_EQ(form.PageControl1->tabText(0), QStringLiteral("TBC013"));
    EXPECT_EQ(form.PageControl1->tabText(1), QStringLiteral("TBA001"));
    // Relations keeps all four registrations, including the two that lost their tab.
    EXPECT_EQ(form.Relations.size(), 4u);
    EXPECT_EQ(form.Caption(), QStringLiteral("与进货单关联的单据"));
    EXPECT_FALSE(form.FTitleLable->isVisibleTo(&form));
    EXPECT_TRUE(form.PageControl1->isVisibleTo(&form));

    ASSERT_EQ(form.BillDs.DataSet(), &form.Relations[0]->DataSet());
    // There is a single grid, moved into the page of the current tab.
    EXPECT_EQ(form.DBGridEh1->parentWidget(), form.PageControl1->widget(0));
    EXPECT_EQ(form.BillDs.DataSet()->RecordCount(), 2);
    doubleClickOn(form, QStringLiteral("Memo"));
    // The click was on Memo, yet the bill comes from the BlKindNo and BlNo fields of the first
    // row.
    EXPECT_EQ(opened, QStringList{"TBC013/IN1"});

    // The input relation takes the linked bill; its bill-number field is missing, so a click opens nothing.
    form.PageControl1->setCurrentIndex(1);
    ASSERT_EQ(form.BillDs.DataSet(), &form.Relations[1]->DataSet());
    EXPECT_EQ(form.DBGridEh1->parentWidget(), form.PageControl1->widget(1));
    EXPECT_EQ(form.BillDs.DataSet()->FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("PO1"));
    doubleClickOn(form, QStringLiteral("Memo"));
    EXPECT_EQ(opened.size(), 1);
}

TEST_P(ViewbackFormTest, ARegistrationListShowsOneRelationWithItsTitle)
{
    EXPECT_EQ(quotedSqlList(QStringLiteral("a,b,c")), QStringLiteral("'a','b','c'"));
    // A quote inside an item is doubled, so x'y stays one SQL literal.
    EXPECT_EQ(quotedSqlList(QStringLiteral("x'y")), QStringLiteral("'x''y'"));

    TTViewbackForm form(*conn);
    // The list limits the run to R3 and R1; R3 finds no rows, which leaves two relations but one
    // tab.
    form.ShowRelations(QStringLiteral("TBC001"), QStringLiteral("G1"), {}, {}, QStringLiteral("R3,R1"));
    ASSERT_EQ(form.PageControl1->count(), 1);
    EXPECT_EQ(form.Relations.size(), 2u);
    // With a registration list the caption is the relation's own title, not the general text about
    // the bill kind.
    EXPECT_EQ(form.Caption(), QStringLiteral("TBC013"));
    EXPECT_FALSE(form.PageControl1->isVisibleTo(&form));
    // With one relation to show, the tabs are hidden and the grid sits directly on the form under
    // the title label.
    EXPECT_EQ(form.DBGridEh1->parentWidget(), &form);
    EXPECT_TRUE(form.FTitleLable->isVisibleTo(&form));
    EXPECT_EQ(form.FTitleLable->text(), QStringLiteral("TBC013"));

    // An empty cell opens nothing.
    form.BillDs.DataSet()->Last();
    doubleClickOn(form, QStringLiteral("Memo"));
    EXPECT_TRUE(opened.isEmpty());
    doubleClickOn(form, QStringLiteral("BlNo"));
    EXPECT_EQ(opened, QStringList{"TBC013/IN2"});
}

TEST_P(ViewbackFormTest, NothingRelatedLeavesTheDialogEmpty)
{
    TTViewbackForm form(*conn);
    form.ShowRelations(QStringLiteral("TBB999"), QStringLiteral("X"), {}, {});
    EXPECT_FALSE(form.HasRelations);
    EXPECT_EQ(form.PageControl1->count(), 0);
    // A quote in the bill kind stays inside the literal.
    form.ShowRelations(QStringLiteral("T' OR '1'='1"), QStringLiteral("X"), {}, {});
    EXPECT_FALSE(form.HasRelations);
    // Relations itself is empty, so the quoted text matched no registration at all; four
    // registrations exist that a condition that is always true would have found.
    EXPECT_TRUE(form.Relations.empty());
}

TEST_P(ViewbackFormTest, VoucherPagesTakeOnlyRelationsOfTheLinkedKindNamedInTheirText)
{
    TTViewbackForm form(*conn);
    // The fixture and the form may have sent statements already, so only the difference is
    // checked.
    const int before = int(sent().size());
    // Of the four queries only that of R2 contains TBA001, the linked kind, so it alone is run.
    form.ShowVoucherRelations(QStringLiteral("TBC001"), QStringLiteral("G1"), QStringLiteral("TBA001"), QStringLiteral("PO1"));
    ASSERT_EQ(form.PageControl1->count(), 1);
    EXPECT_EQ(form.PageControl1->tabText(0), QStringLiteral("TBA001"));
    EXPECT_TRUE(form.FTitleLable->isVisibleTo(&form));
    // The caption stays the general one here, even though a single relation is shown.
    EXPECT_EQ(form.Caption(), QStringLiteral("与进货单关联的单据"));
    EXPECT_EQ(form.Relations.size(), 4u);
    // The relation list, the one named relation and its captions ran; the others ran nothing.
    EXPECT_EQ(int(sent().size()) - before, 3) << sent().join(u' ').toStdString();
}

TEST_P(ViewbackFormTest, TheColumnDialogShowsAndHidesColumnsOnOkOnly)
{
    TTViewbackForm form(*conn);
    int runs = 0;
    // Takes the place of the modal dialog: it works the dialog's own controls and returns the
    // button result.
    form.runColumnDialog = [&](TDialogFilterColumn& dialog) {
        ++runs;
        // The first shown column goes to the side box; the first run answers OK, the second cancels.
        dialog.lbUnselect->item(0)->setSelected(true);
        dialog.actSelect->trigger();
        return runs == 1 ? mrOk : mrCancel;
    };
    form.actViewColExecute(); // nothing shown yet: no dialog
    EXPECT_EQ(runs, 0);

    form.ShowRelations(QStringLiteral("TBC001"), QStringLiteral("G1"), {}, {}, QStringLiteral("R1"));
    TDBGridColumns& columns = form.DBGridEh1->Columns();
    ASSERT_GT(columns.Count(), 1);
    ASSERT_TRUE(columns[0].Visible());
    form.actViewColExecute();
    ASSERT_EQ(runs, 1);
    // Each column must be in one of the two boxes, whether it is shown or hidden.
    EXPECT_EQ(form.ColumnDialog->lbUnselect->count() + form.ColumnDialog->lbSelected->count(), columns.Count());
    EXPECT_FALSE(columns[0].Visible());

    // Makes the column visible again, so that the cancelled run has something to lose: the dialog
    // moves it to the side box, but the grid must not follow.
    columns[0].SetVisible(true);
    form.actViewColExecute();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(columns[0].Visible());
}

ORVIA_BOTH_BACKENDS(ViewbackFormTest);

} // namespace
