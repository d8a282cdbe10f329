// Orders entered by kits: "成套录入" (switch 45) puts the order's goods on its
// product total rows, whose kits expand into the goods lines that deliveries
// work on; the kit page shows one kit beside its standard make-up and writes
// what was changed back into the lines and the kit row.
#include "tests/modules/sales/SalesFixture.h"

#include "modules/sales/kits/TKitPages.h"
#include "modules/sales/orders/TTBB001FormEx.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "platform/ui/grid/GridCellEditor.h"
#include "platform/ui/Action.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace orvia;
using namespace orvia::modules::sales;
using namespace orvia::testing;

namespace {

const QString KitOrder = QStringLiteral("XD2602270001"); // two kits T1: product 1 × 2 (mark 2), product 2 × 4 (mark 3)
const QString Waiting = QStringLiteral("XD2601050001");  // goods lines only

// The parse result is dereferenced unchecked, so the helper is for literal amounts that are known
// to parse.
Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

class KitEntryTest : public SalesTest {
protected:
    // The condition 1=1 holds for each row, so the tests can afterwards locate any order of the
    // fixture by its number. Data changed with direct SQL has to be in place before this call,
    // since the list is read here.
    std::unique_ptr<TTBB001FormEx> listed()
    {
        auto form = make<TTBB001FormEx>();
        form->RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);
        return form;
    }
    // Where the form has no separate input dialog, the form itself is what gets activated or
    // photographed. Both branches are cast because the conditional operator needs one common
    // pointer type.
    static QWidget* dialogOf(TTBB001FormEx& form)
    {
        return form.InputDialog() ? static_cast<QWidget*>(form.InputDialog()) : static_cast<QWidget*>(&form);
    }
    // The goods lines as "product qty txSum unTxSum tax owner" texts, in order.
    static QStringList lines(TDataSet& goods)
    {
        QStringList out;
        TDataSet view;
        // The loop moves the cursor of the clone, so callers can go on reading the current row of
        // the goods dataset after the comparison, as the RowMark check after the kit page's
        // write-back does.
        view.Clone(goods);
        for (view.First(); !view.Eof(); view.Next()) {
            // A null amount prints as "-" and a zero as "0", so a comparison of texts tells a
            // missing amount from an amount of nothing.
            const auto n = [&](const char* f) {
                const TField& v = view.FieldByName(QString::fromLatin1(f));
                return v.IsNull() ? QStringLiteral("-") : v.AsCurrency().toString();
            };
            out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(view.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed(), n("MainNum"), n("TxSum"), n("UnTxSum"),
                            n("Tax"), view.FieldByName(QStringLiteral("WholeRowMark")).AsString());
        }
        return out;
    }
    // The filter of the product list a total row's cell editor offers.
    static QString productChoice(TTBB001FormEx& form)
    {
        TDBGrid* grid = form.Kits().DBGridTotal();
        TColumn* product = grid->Columns().FindColumnByField(QStringLiteral("PrdWithinNo"));
        // The bracketed texts keep a missing editor or filter from crashing the test: the
        // comparison fails and prints what was lacking.
        if (!product || !product->Editor()) return QStringLiteral("(no editor)");
        // The editor is created the way the grid's column would do it, on the viewport and the
        // grid's data source, so its filter reflects the current total row. The unique_ptr deletes
        // it again, which also takes it off the viewport.
        std::unique_ptr<QWidget> editor(product->Editor()->Create(grid->viewport(), grid->DataSource(), product->FieldName()));
        auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(editor.get());
        return combo && combo->Filtered() ? combo->Filter() : QStringLiteral("(no filter)");
    }
    // Works on the current total row, so the caller positions the dataset and sets WholeMark
    // first. The quantity is typed after the kit because choosing a product can itself fill Num;
    // in the other order the typed number could be replaced. The goods lines are compared after
    // the Post.
    static void onKitRow(TTBB001FormEx& form, const char* kit, double num)
    {
        type(form.DataSetTotal, "PrdWithinNo", Variant(QString::fromLatin1(kit)));
        type(form.DataSetTotal, "Num", Variant(num));
        form.DataSetTotal.Post();
    }
};

TEST_P(KitEntryTest, AProductsRateIsItsCompanysWhereSwitch90PutsItFirstAndAKitsRateIsItsComponents)
{
    // The loop below switches with an UPDATE, which would change nothing if the row for switch 90
    // did not exist.
    if (count(QStringLiteral("SELECT COUNT(*) FROM TAS115 WHERE FunctionNo = '90'")) == 0)
        direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState) VALUES ('90', '按公司税率', 0)"));
    direct(QStringLiteral("UPDATE TAF022 SET Taxrate = 0.09 WHERE ComNo = '01'"));
    direct(QStringLiteral("UPDATE TAF022 SET Taxrate = NULL WHERE ComNo = '02'"));
    // Both companies are asked about the same product, so a difference between the two answers can
    // come from nothing but the company.
    const auto rate = [this](const char* company) {
        return number(QStringLiteral("SELECT Taxrate FROM VAF068_2 WHERE PrdWithinNo = '1' AND ComNo = '%1'").arg(QLatin1String(company)));
    };
    // With the switch at 0 both companies get the product's 0.13. At 1 company 01 gets its own
    // 0.09, while company 02, whose rate was set to NULL, falls back to 0.13.
    const struct {
        int switchState;
        double company01, company02;
    } cases[] = {{0, 0.13, 0.13}, {1, 0.09, 0.13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.switchState);
        // Despite its name, StopUseState = 1 turns the switch on and 0 turns it off.
        direct(QStringLiteral("UPDATE TAS115 SET StopUseState = %1 WHERE FunctionNo = '90'").arg(c.switchState));
        EXPECT_NEAR(rate("01"), c.company01, 1e-9);
        EXPECT_NEAR(rate("02"), c.company02, 1e-9) << "a company without a rate leaves the product's";
    }
    // The list of products and kits: a product has no kit price, a kit its own.
    auto listed = bills::openRows(dm->DBConn, QString::fromUtf8(schema::findDeclaredCatalogueText(QStringLiteral("TAF068And078"))->text));
    ASSERT_TRUE(listed->Locate(QStringLiteral("ID"), Variant(QStringLiteral("1"))));
    EXPECT_EQ(listed->FieldByName(QStringLiteral("WholePrdPrc")).AsCurrency(), Currency());
    // Checked apart from the amount, so that a null which reads as 0 cannot pass for the real zero
    // the list has to give.
    EXPECT_FALSE(listed->FieldByName(QStringLiteral("WholePrdPrc")).IsNull());
    ASSERT_TRUE(listed->Locate(QStringLiteral("ID"), Variant(QStringLiteral("T1"))));
    EXPECT_EQ(listed->FieldByName(QStringLiteral("WholePrdPrc")).AsCurrency(), money("500"));
    // Kit T1: 300 and 2 × 100 at the products' 0.13, each line to the cent.
    EXPECT_NEAR(number(QStringLiteral("SELECT UnTxSum FROM VAF078_1 WHERE PrdWithinNo = 'T1'")), 442.48, 1e-9);
    // The tax is what each line leaves over: 300 − 265.49 = 34.51 and 200 − 176.99 = 23.01,
    // together 57.52.
    EXPECT_NEAR(number(QStringLiteral("SELECT Tax FROM VAF078_1 WHERE PrdWithinNo = 'T1'")), 57.52, 1e-9);
    // The kit's rate is its tax divided by its untaxed amount, both already rounded to the cent.
    // That gives about 0.129995 and not exactly 0.13, hence the wider tolerance.
    EXPECT_NEAR(number(QStringLiteral("SELECT Taxrate FROM VAF078_1 WHERE PrdWithinNo = 'T1'")), 57.52 / 442.48, 1e-4);
}

TEST_P(KitEntryTest, KitEntryIsOfferedWithItsSwitchAndAKitOrderOpensOnItsKitPages)
{
    {
        // The form lives in its own block, so it is gone before switch 45 is turned off and the
        // second form starts under the new setting.
        auto form = listed();
        ASSERT_TRUE(newOrder(*form));
        // isHidden tells whether the box itself was hidden, whether or not its parent windows are
        // on screen, which isVisible would mix in.
        EXPECT_TRUE(form->Kits().CheckBoxWholeIn()->isHidden() == false);
        EXPECT_TRUE(form->Kits().PlainMode()) << "a new order starts plain";
        EXPECT_FALSE(shows(form->PgCtlDetail(), form->Kits().TotalPage()));
        form->Action(QStringLiteral("actCancel"))->Execute();

        ASSERT_TRUE(showListed(*form, KitOrder));
        EXPECT_TRUE(shows(form->PageControl1(), form->Kits().BrowseTotalPage()));
        EXPECT_TRUE(shows(form->PageControl1(), form->Kits().BrowseKitDetailPage()));
        ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
        EXPECT_FALSE(form->Kits().PlainMode());
        // The position matters as well as the presence: the total page comes first and the kit
        // page second, ahead of the goods lines.
        EXPECT_EQ(form->PgCtlDetail()->indexOf(form->Kits().TotalPage()), 0);
        EXPECT_EQ(form->PgCtlDetail()->indexOf(form->Kits().KitDetailPage()), 1);
        EXPECT_EQ(form->PgCtlDetail()->currentWidget(), form->Kits().TotalPage());
        EXPECT_TRUE(form->DetailGrid()->ReadOnly()) << "kit lines are the kits'";
        EXPECT_FALSE(form->Kits().DBGridTotal()->ReadOnly()) << "nothing of the order is delivered";
        // The double negation reads as "the box is hidden": editing a stored order must not offer
        // a change between plain and kit entry.
        EXPECT_FALSE(form->Kits().CheckBoxWholeIn()->isHidden() == false) << "only a new order chooses its entry";
        // The update handler is called directly, so the enabled state read next is fresh and does
        // not depend on when the application refreshes its actions.
        form->AppendDetailUpdate(form->Action(QStringLiteral("actAppendDetail")));
        EXPECT_FALSE(form->Action(QStringLiteral("actAppendDetail"))->isEnabled());
        // The delete action is executed without looking at its result; what counts is that a kit's
        // line cannot be removed from the goods grid.
        const int before = form->datasetDetail.RecordCount();
        form->Action(QStringLiteral("actDeleteDetail"))->Execute();
        EXPECT_EQ(form->datasetDetail.RecordCount(), before);
        EXPECT_FALSE(saveScreenshot(dialogOf(*form), QStringLiteral("sales-order-kit-total-page")).isEmpty());
        form->Action(QStringLiteral("actCancel"))->Execute();

        // The same form goes on to a plain order, which shows that the kit pages and the read-only
        // goods grid of the order before do not stick.
        ASSERT_TRUE(showListed(*form, Waiting));
        EXPECT_FALSE(shows(form->PageControl1(), form->Kits().BrowseTotalPage()));
        ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
        EXPECT_TRUE(form->Kits().PlainMode());
        // indexOf gives -1 for a widget that is not a page of the tab control, so the page is
        // taken out and not merely left unselected.
        EXPECT_EQ(form->PgCtlDetail()->indexOf(form->Kits().TotalPage()), -1);
        EXPECT_FALSE(form->DetailGrid()->ReadOnly());
        form->Action(QStringLiteral("actCancel"))->Execute();
    }
    // Without switch 45 no order is entered by kits.
    direct(QStringLiteral("UPDATE TAS115 SET StopUseState = 0 WHERE FunctionNo = '45'"));
    dm->DataSetTAS115.Close(); // the session reads the switches anew
    auto form = listed();
    ASSERT_TRUE(newOrder(*form));
    EXPECT_FALSE(form->Kits().CheckBoxWholeIn()->isHidden() == false);
    EXPECT_TRUE(form->Kits().PlainMode());
}

TEST_P(KitEntryTest, TheOrdersOptionalPagesShowWhileTheirObjectsAreInUse)
{
    // The first case has all four optional pages, the last none. The codes 1603 and 1610 appear
    // together, so the table ties the kit page and the plan page to the pair, not to one code
    // each.
    const struct {
        const char* enabled;
        bool kitDetail, services, clauses, plan;
    } cases[] = {{"'1522','1538','1603','1610'", true, true, true, true},
                 {"'1522'", false, true, false, false},
                 {"'1603','1610'", true, false, false, true},
                 {"", false, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.enabled);
        // Set before the form is made, so that each case gets a form which has known its list of
        // objects from the start.
        dm->EnabledObjects = QString::fromLatin1(c.enabled);
        auto form = listed();
        QTabWidget* input = form->PgCtlDetail();
        ASSERT_TRUE(showListed(*form, KitOrder));
        // The total page is expected in each case, even with an empty list, because a kit order
        // could not be read without it. The kit page next to it is optional.
        EXPECT_TRUE(shows(form->PageControl1(), form->Kits().BrowseTotalPage()));
        EXPECT_EQ(shows(form->PageControl1(), form->Kits().BrowseKitDetailPage()), c.kitDetail);
        EXPECT_EQ(shows(form->PageControl1(), form->BrowseServiceGrid()), c.services);
        EXPECT_EQ(shows(form->PageControl1(), form->BrowseClauseGrid()), c.clauses);
        EXPECT_EQ(shows(form->PageControl1(), form->BrowsePlanGrid()), c.plan);
        ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
        EXPECT_TRUE(shows(input, form->Kits().TotalPage()));
        EXPECT_EQ(shows(input, form->Kits().KitDetailPage()), c.kitDetail);
        EXPECT_EQ(shows(input, form->ServiceGrid()), c.services);
        EXPECT_EQ(shows(input, form->ClauseGrid()), c.clauses);
        EXPECT_EQ(shows(input, form->PlanGrid()), c.plan);
        EXPECT_TRUE(shows(input, form->DetailGrid())) << "the goods lines always show";
        form->Action(QStringLiteral("actCancel"))->Execute();
        // A plain order keeps the same optional pages.
        ASSERT_TRUE(showListed(*form, Waiting));
        ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
        EXPECT_EQ(shows(input, form->ServiceGrid()), c.services);
        EXPECT_EQ(shows(input, form->ClauseGrid()), c.clauses);
        form->Action(QStringLiteral("actCancel"))->Execute();
    }
}

TEST_P(KitEntryTest, ThePointerOverTheTotalGridGivesItTheFocusAndEnteringAnEmptyPageStartsItsFirstRow)
{
    auto form = listed();
    ASSERT_TRUE(newOrder(*form));
    form->Kits().CheckBoxWholeIn()->click();
    ASSERT_FALSE(form->Kits().PlainMode());
    TDBGrid* grid = form->Kits().DBGridTotal();
    // The first row "成套录入" gave is deleted: entering the grid starts the page's row again.
    form->DataSetTotal.First();
    form->DataSetTotal.Delete();
    ASSERT_TRUE(form->DataSetTotal.IsEmpty());
    dialogOf(*form)->activateWindow();
    // The focus is first put on the check box and waited for. If the grid already had it, the
    // later check would pass without the pointer having done anything.
    form->Kits().CheckBoxWholeIn()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Kits().CheckBoxWholeIn()->hasFocus(); }));
    // The event is built by hand with no button pressed, so a click cannot be what moves the
    // focus. Its global position is derived from the same viewport point, (20, 10), so the two
    // agree.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 10), grid->viewport()->mapToGlobal(QPointF(20, 10)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // Sent to the viewport, since an item view gets its mouse events there and not on the outer
    // widget.
    QCoreApplication::sendEvent(grid->viewport(), &move);
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid->hasFocus(); }));
    // The dataset is in insert state: the new first row is open but not yet posted.
    EXPECT_EQ(form->DataSetTotal.State(), dsInsert);
    form->Action(QStringLiteral("actCancel"))->Execute();
}

TEST_P(KitEntryTest, KitRowsExpandIntoTheirComponentsAndASingleProductOwnsOneLineAllSavedWithTheOrder)
{
    auto form = listed();
    ASSERT_TRUE(newOrder(*form));
    form->Kits().CheckBoxWholeIn()->click();
    ASSERT_FALSE(form->Kits().PlainMode());
    ASSERT_EQ(form->DataSetTotal.RecordCount(), 1) << "kit entry starts with one empty row";
    form->DataSetTotal.First();
    // The kind is set before the product, because the choice offered in the product column follows
    // the row's WholeMark.
    type(form->DataSetTotal, "WholeMark", Variant(1));
    EXPECT_EQ(productChoice(*form), QStringLiteral("aType ='2'")) << "a kit row chooses among the kits";
    onKitRow(*form, "T1", 3);
    // 3 kits of 1 × product 1 at 300 and 2 × product 2 at 100, at the products' rate 0.13.
    EXPECT_EQ(lines(form->datasetDetail), (QStringList{QStringLiteral("1 3 900 796.46 103.54 1"), QStringLiteral("2 6 600 530.97 69.03 1")}));
    EXPECT_EQ(form->DataSetTotal.FieldByName(QStringLiteral("Price")).AsCurrency(), money("500")) << "a kit sells at its price";
    EXPECT_EQ(form->DataSetTotal.FieldByName(QStringLiteral("TxSum")).AsCurrency(), money("1500"));
    // The row's untaxed amount is the sum of its lines, 796.46 + 530.97 = 1327.43, so row and
    // lines agree to the cent.
    EXPECT_EQ(form->DataSetTotal.FieldByName(QStringLiteral("UnTxSum")).AsCurrency(), money("1327.43"));
    EXPECT_EQ(form->TotalTxSum(), money("1500"));
    // A new quantity replaces the kit's lines.
    type(form->DataSetTotal, "Num", Variant(1));
    form->DataSetTotal.Post();
    // The record count stays at two: the lines for 3 kits were replaced by those for 1, not added
    // to. 300 at 0.13 is 265.49 + 34.51, and 200 is 176.99 + 23.01.
    EXPECT_EQ(lines(form->datasetDetail), (QStringList{QStringLiteral("1 1 300 265.49 34.51 1"), QStringLiteral("2 2 200 176.99 23.01 1")}));

    // A row appended after a kit row is a kit row; made a single product it starts empty and loses nothing of the kit.
    form->DataSetTotal.Append();
    EXPECT_EQ(form->DataSetTotal.FieldByName(QStringLiteral("WholeMark")).AsInteger(), 1);
    type(form->DataSetTotal, "WholeMark", Variant(0));
    EXPECT_EQ(productChoice(*form), QStringLiteral("aType ='1'"));
    type(form->DataSetTotal, "PrdWithinNo", Variant(QStringLiteral("5")));
    EXPECT_EQ(form->DataSetTotal.FieldByName(QStringLiteral("Num")).AsCurrency(), money("1")) << "a product chosen sells once";
    // Rate, price and quantity are typed by hand here, giving round figures: 2 × 226 = 452, 452 /
    // 1.13 = 400 and a tax of 52.
    type(form->DataSetTotal, "Taxrate", Variant(0.13));
    type(form->DataSetTotal, "Price", Variant(money("226")));
    type(form->DataSetTotal, "Num", Variant(2));
    form->DataSetTotal.Post();
    ASSERT_EQ(form->datasetDetail.RecordCount(), 3);
    EXPECT_EQ(lines(form->datasetDetail).last(), QStringLiteral("5 2 452 400 52 2")) << "the single product's line follows its row";

    // Changing a row's kind clears it and its lines.
    form->DataSetTotal.First();
    type(form->DataSetTotal, "WholeMark", Variant(0));
    form->DataSetTotal.Post();
    // The other row's line keeps owner 2, so clearing the first row does not renumber the rows
    // after it.
    EXPECT_EQ(lines(form->datasetDetail), (QStringList{QStringLiteral("5 2 452 400 52 2")}));
    EXPECT_TRUE(form->DataSetTotal.FieldByName(QStringLiteral("PrdWithinNo")).AsString().isEmpty());
    // The emptied row is used again as a kit row. It keeps its mark 1, which the new line then
    // carries as its owner.
    type(form->DataSetTotal, "WholeMark", Variant(1));
    onKitRow(*form, "T2", 2);
    // Two kits T2 give 6 of product 7 for 120, which is 106.19 + 13.81. The line is the last one
    // although its row is the first, so lines belong to a row by the owner mark, not by their
    // place.
    EXPECT_EQ(lines(form->datasetDetail).last(), QStringLiteral("7 6 120 106.19 13.81 1"));

    // An empty text from post stands for a save without complaint; a refusal would show its
    // message in the failed comparison.
    ASSERT_EQ(post(*form), QString());
    // The form gave the number, so the test takes the highest one stored as that of the order just
    // saved.
    const QString no = text(QStringLiteral("SELECT MAX(BlNo) FROM TBB001"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB009 WHERE BlNo = '%1'").arg(no)), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB002 WHERE BlNo = '%1' AND WholeRowMark = 1").arg(no)), 1);
    // 452 of the single product and 120 of the kit T2; the lines of the replaced kit T1 must not
    // have been stored.
    EXPECT_EQ(number(QStringLiteral("SELECT SUM(TxSum) FROM TBB002 WHERE BlNo = '%1'").arg(no)), 572);
    // The saved order reopens on its kit pages.
    ASSERT_TRUE(showListed(*form, no));
    EXPECT_TRUE(shows(form->PageControl1(), form->Kits().BrowseTotalPage()));
    EXPECT_EQ(form->DataSetTotal.RecordCount(), 2);
}

TEST_P(KitEntryTest, ARowWhoseAmountsDoNotAddUpStopsTheSaveWithItsRowListedAndEmptyRowsAreDropped)
{
    auto form = listed();
    ASSERT_TRUE(newOrder(*form));
    form->Kits().CheckBoxWholeIn()->click();
    form->DataSetTotal.First();
    type(form->DataSetTotal, "WholeMark", Variant(1));
    onKitRow(*form, "T1", 1);
    form->DataSetTotal.Append(); // left empty: dropped at the save
    // The dataset itself accepts an empty row, so dropping it is left to the save.
    form->DataSetTotal.Post();
    form->DataSetTotal.First();
    form->DataSetTotal.Edit();
    TField& sum = form->DataSetTotal.FieldByName(QStringLiteral("TxSum"));
    // The field is read-only, as amounts are worked out from the lines. Lifting that is the way to
    // bring in a difference: 442.48 + 57.52 = 500.00 against 500.01.
    sum.SetReadOnly(false);
    // A kit row's amount away from its parts by a cent.
    sum.SetValue(Variant(money("500.01")));
    form->DataSetTotal.Post();
    // Earlier messages are cleared, so the last request read below must come from this save.
    boxes.requests.clear();
    // Execute returns true although the order is not saved. The refusal shows in the form still
    // being in Append and in the message box.
    EXPECT_TRUE(form->Action(QStringLiteral("actPost"))->Execute());
    EXPECT_EQ(form->GetFormState(), FormStates::Append);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text,
              QStringLiteral("以下产品总页记录的未税金额与税额之和不等于含税金额，请检查：\n行号：1    套件：冰箱套装"));
    // The empty row is gone even though the save was stopped, so dropping empty rows does not
    // depend on the amounts being right.
    EXPECT_EQ(form->DataSetTotal.RecordCount(), 1);
}

TEST_P(KitEntryTest, TheKitPageShowsTheStandardMakeUpAndWritesTheChangedComponentsBack)
{
    auto form = listed();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(KitOrder)));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    TKitPages& kits = form->Kits();
    // The current total row decides which kit the page shows, so it is chosen before the page is
    // opened.
    form->DataSetTotal.First();
    form->PgCtlDetail()->setCurrentWidget(kits.KitDetailPage());
    TDataSet& page = kits.DataSetDetailTJ;
    ASSERT_EQ(page.RecordCount(), 2);
    EXPECT_EQ(kits.WholePrdNameList()->currentText(), QStringLiteral("(1)冰箱套装\t1"));
    // Two kits of 1 × product 1 and 2 × product 2.
    const struct {
        const char* product;
        double standard, num;
        int mark;
    } rows[] = {{"1", 2, 2, 2}, {"2", 4, 4, 3}};
    page.First();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.product);
        EXPECT_EQ(page.FieldByName(QStringLiteral("PrdWithinNo")).AsString(), QString::fromLatin1(r.product));
        // The standard number is the kit's make-up times the kits sold: 2 × 1 = 2 and 2 × 2 = 4.
        // Nothing was changed yet, so it equals the number on the goods line.
        EXPECT_EQ(page.FieldByName(QStringLiteral("StandardNum")).AsFloat(), r.standard);
        EXPECT_EQ(page.FieldByName(QStringLiteral("MainNum")).AsFloat(), r.num);
        EXPECT_EQ(page.FieldByName(QStringLiteral("RowMark")).AsInteger(), r.mark);
        page.Next();
    }
    // The amount covers both kits, 2 × 300 + 4 × 100 = 1000, while the price in the next check is
    // that of a single kit, 300 + 2 × 100 = 500.
    EXPECT_EQ(kits.KitFooter("TxSum"), QStringLiteral("1,000.00"));
    EXPECT_EQ(kits.KitFooter("Price"), QStringLiteral("500.00")) << "the reference price of one kit";
    EXPECT_EQ(kits.WholePrdMargin()->text(), QStringLiteral("0.00"));
    EXPECT_FALSE(saveScreenshot(dialogOf(*form), QStringLiteral("sales-order-kit-page")).isEmpty());

    // One product 2 less, and a product added to the kit.
    page.Last();
    type(page, "DiffNum", Variant(-1.0));
    // The difference counts from the standard number, 4 − 1 = 3, and the amount follows at once, 3
    // × 100 = 300, still before the Post.
    EXPECT_EQ(page.FieldByName(QStringLiteral("MainNum")).AsFloat(), 3);
    EXPECT_EQ(page.FieldByName(QStringLiteral("TxSum")).AsCurrency(), money("300"));
    page.Post();
    // The margin is the reference amount less the actual one, 1000 − 900, so a kit sold below its
    // standard make-up shows a positive figure, in red.
    EXPECT_EQ(kits.WholePrdMargin()->text(), QStringLiteral("100.00"));
    EXPECT_EQ(kits.WholePrdMargin()->styleSheet(), QStringLiteral("color: red;"));
    form->Action(QStringLiteral("ActAppendDetailTJ"))->Execute();
    type(page, "PrdWithinNo", Variant(QStringLiteral("5")));
    type(page, "MainNum", Variant(1.0));
    type(page, "Price", Variant(money("113")));
    page.Post();
    // The added product has no standard number, so its whole quantity of 1 counts as difference.
    EXPECT_EQ(page.FieldByName(QStringLiteral("DiffNum")).AsFloat(), 1);
    // A standard component is set to 0, never deleted.
    page.First();
    EXPECT_FALSE(form->Action(QStringLiteral("ActDeleteDetailTJ"))->isEnabled());

    // Leaving the page writes it back.
    form->PgCtlDetail()->setCurrentWidget(kits.TotalPage());
    EXPECT_EQ(lines(form->datasetDetail), (QStringList{QStringLiteral("1 2 600 530.97 69.03 1"), QStringLiteral("2 3 300 265.49 34.51 1"),
                                                       QStringLiteral("5 1 113 100 13 1")}));
    // The changed lines keep the row marks they had, here 2 for product 1. Deliveries refer to
    // goods lines, so a write-back must not hand out new marks for old lines.
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("RowMark")).AsInteger(), 2);
    // The kit row is summed anew from its lines: 600 + 300 + 113 = 1013, and untaxed 530.97 +
    // 265.49 + 100 = 896.46.
    EXPECT_EQ(form->DataSetTotal.FieldByName(QStringLiteral("TxSum")).AsCurrency(), money("1013"));
    EXPECT_EQ(form->DataSetTotal.FieldByName(QStringLiteral("UnTxSum")).AsCurrency(), money("896.46"));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB002 WHERE BlNo = '%1'").arg(KitOrder)), 3);
    EXPECT_EQ(number(QStringLiteral("SELECT MainNum FROM TBB002 WHERE BlNo = '%1' AND RowMark = 3").arg(KitOrder)), 3);
    // The added line takes the next mark after the existing 2 and 3.
    EXPECT_EQ(number(QStringLiteral("SELECT RowMark FROM TBB002 WHERE BlNo = '%1' AND PrdWithinNo = '5'").arg(KitOrder)), 4);
    EXPECT_EQ(number(QStringLiteral("SELECT TxSum FROM TBB009 WHERE BlNo = '%1'").arg(KitOrder)), 1013);
}

TEST_P(KitEntryTest, ReferencePricesComeFromTheProductsAndAPartlyDeliveredOrderKeepsItsKits)
{
    direct(QStringLiteral("UPDATE TAF068 SET SaleAPrc = 350 WHERE PrdWithinNo = '1'"));
    {
        auto form = listed();
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(KitOrder)));
        ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
        form->PgCtlDetail()->setCurrentWidget(form->Kits().KitDetailPage());
        // The prices are taken on the open page, and the edit is cancelled afterwards, so the
        // stored order still has its old prices for the second half of the test.
        form->Kits().TakeReferencePrices();
        TDataSet& page = form->Kits().DataSetDetailTJ;
        page.First();
        EXPECT_EQ(page.FieldByName(QStringLiteral("Price")).AsCurrency(), money("350"));
        EXPECT_EQ(page.FieldByName(QStringLiteral("TxSum")).AsCurrency(), money("700"));
        page.Next();
        // The price of 100 from the goods line is replaced by 0, not kept, when the product has no
        // list price.
        EXPECT_EQ(page.FieldByName(QStringLiteral("Price")).AsCurrency(), Currency()) << "a product without list price";
        form->Action(QStringLiteral("actCancel"))->Execute();
    }
    // Once something of the order is delivered its kits stay as they are.
    direct(QStringLiteral("UPDATE TBB002 SET AddupTurnNum = 1 WHERE BlNo = '%1' AND RowMark = 2").arg(KitOrder));
    // A new form is made after the update, so that it reads the delivered quantity.
    auto form = listed();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(KitOrder)));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    EXPECT_TRUE(form->Kits().DBGridTotal()->ReadOnly());
    EXPECT_TRUE(form->Kits().DBGridDetailTJ()->ReadOnly());
    form->PgCtlDetail()->setCurrentWidget(form->Kits().KitDetailPage());
    TDataSet& page = form->Kits().DataSetDetailTJ;
    page.Last();
    // The grid is read-only, but the dataset behind it still takes an edit. The change is
    // therefore made there, to prove that the write-back itself holds back and not just the grid.
    page.Edit();
    page.FieldByName(QStringLiteral("MainNum")).SetValue(Variant(1.0));
    page.Post();
    form->PgCtlDetail()->setCurrentWidget(form->Kits().TotalPage());
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("RowMark"), Variant(3)));
    // The page said 1 when it was left, yet the goods line with mark 3 still has its 4.
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("MainNum")).AsFloat(), 4) << "not written back";
}

} // namespace

// The cases above are TEST_P, which GoogleTest runs only for a suite that has been instantiated.
ORVIA_BOTH_BACKENDS(KitEntryTest);
