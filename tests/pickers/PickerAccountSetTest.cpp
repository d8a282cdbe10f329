// Pickers over a real account set through the data server: the product query
// dialog with its class tree, brand box and stock filter, the customer query
// that reads its rows again as the user types, and the screens of a product
// query, a two-list form and a tree multiple choice.

#include "tests/drivers/BackendFixture.h"
#include "tests/support/AdoFixture.h"
#include "tests/support/LogIn.h"

#include "database/procedures/AccountSetProcedures.h"
#include "database/schema/SchemaInstaller.h"
#include "framework/data/datamodules/CodeTableCatalogue.h"
#include "framework/data/datamodules/TCodeTableDispatch.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "framework/data/ado/TADOTransaction.h"
#include "framework/controls/lookup/TPickerClasses.h"
#include "framework/controls/lookup/TVQDBEdit.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/dialogs/pick/CatalogueObjects.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "framework/forms/prices/TQueryPrdPriceForm.h"
#include "platform/ui/grid/DBGrid.h"
#include "framework/forms/query/PickOrderWindow.h"
#include "framework/forms/query/TVQTaxiDialog.h"
#include "platform/ui/DrawnMenu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/TickComboBox.h"
#include "platform/ui/TitlePanel.h"

#include <QAction>
#include <QApplication>
#include <QSplitter>
#include <QCheckBox>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>
#include <gtest/gtest.h>
#include <tuple>

using namespace orvia;
using namespace orvia::testing;

namespace {

// The project tree the project allocation form hands to its tree choice.
const QString ProjectAllocationTree = QStringLiteral(
    "select ProjNo as ID,ProjName as Name,CASE WHEN (ParentProjNo IS NULL) OR (ParentProjNo = '') THEN '-1' "
    "ELSE ParentProjNo END AS PID, FinishState AS StopUseStete,'/-1'+NoPath AS NoPath,ListNo as ListSn from TDF005 "
    "where ProjName IS NOT NULL ORDER BY NoPath,ListSn");

// Fixture that fills an account set with a small catalogue and opens pickers over it. Rows are
// written straight into the database with direct, while the pickers read through conn on the
// remote path, so what a test sees has gone through the data server. Tests set request and Context
// on the dialog and call Prepare again for these to take effect.
class PickerAccountSet : public AdoTest {
protected:
    void SetUp() override
    {
        AdoTest::SetUp();
        // A skip or fatal failure in the base SetUp leaves only that function, so it has to be
        // asked for here; otherwise the seeding would run without a database. GoogleTest still
        // calls TearDown afterwards, which then resets pointers that were never set.
        if (IsSkipped() || HasFatalFailure()) return;
        RegisterPickers();
        procedures::registerAccountSetProcedures();
        schema::installAccountSet(*db);
        // Expected results across the tests follow from these rows. P1, P2 and the stopped P4 lie
        // in category BC1 (brand B1, class 12 below class 1), P3 in BC2 (brand B2, class 112). P2
        // has 5 in depot D1; P3 has 0 in D1 and 2 in D2; P1 has no stock row. Units of type 1 are
        // customers, type 2 suppliers, and type 3 counts as both. StopUseState 1 means in use, 0
        // stopped.
        for (const char* text : {
                 "INSERT INTO TAF067 (ClsNo, ClsCd, ClsName, ParentClsNo, NoPath, ListSn) VALUES "
                 "('1', '01', '家电', NULL, '/1/', 1), ('12', '0112', '冰箱', '1', '/1/12/', 2), "
                 "('112', '112', '办公', NULL, '/112/', 3)",
                 "INSERT INTO TAF064 (PrdBrdNo, PrdBrdCode, PrdBrdNm) VALUES ('B1', 'b1', '海牌'), ('B2', 'b2', '山牌')",
                 "INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, BrdNo, ClsNo) VALUES "
                 "('BC1', 'bc1', '海牌冰箱', 'B1', '12'), ('BC2', 'bc2', '山牌办公', 'B2', '112')",
                 "INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, PrdSpec, FactNo, BrdClsNo, StopUseState) VALUES "
                 "('P1', 'BX-1', '双门冰箱', '200L', 'F-01', 'BC1', 1), "
                 "('P2', 'BX-2', 'O''Neil 冰柜', '300L', 'F-02', 'BC1', 1), "
                 "('P3', 'BG-1', '文件柜', '4层', 'XAB9', 'BC2', 1), "
                 "('P4', 'BX-3', '旧冰箱', '100L', 'F-04', 'BC1', 0)",
                 "INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo) VALUES ('D1', '01', '一号库', 'C1'), "
                 "('D2', '02', '二号库', 'C2')",
                 "INSERT INTO TAF022 (ComNo, ComCode, ComNm) VALUES ('C1', '01', '总公司'), ('C2', '02', '分公司')",
                 "INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum) VALUES "
                 "('C1', 'D1', 'P2', 5), ('C1', 'D1', 'P3', 0), ('C2', 'D2', 'P3', 2)",
                 "INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo) VALUES "
                 "('U1', 'c1', 'O''Neil 贸易', 1), ('U2', 'c2', '50% 折扣店', 1), ('U3', 'c3', 'a_b 公司', 3), "
                 "('U4', 'c4', 'axb 公司', 1), ('U5', 'c5', 'a_b 供应', 2)",
                 // External units beside customers (88) and supplier classes (117) in use.
                 "INSERT INTO TAS115 (FunctionNo, StopUseState) VALUES ('88', 1), ('117', 1)",
             })
            direct(QString::fromUtf8(text));
        conn = connect(Path::Remote);
        dispatch.Connection = conn.get();
        // The dispatcher asks here for the SQL of a code. It comes from the catalogue with an
        // empty set of values, so the tests run on the text the catalogue gives without further
        // settings.
        dispatch.OnCreateCodeDataSet = [](const QString& code, QString& sqlText) {
            TCodeTableCatalogue::Find(code, TCatalogueValues{}, sqlText);
        };
    }
    // The order follows the pointers: the dialog holds a raw pointer to view, view comes from the
    // dispatcher, and the dispatcher reads through conn. Each goes before what it leans on, and
    // the base class clears up last.
    void TearDown() override
    {
        dialog.reset();
        view.reset();
        dispatch.ClearCodeDataSets();
        conn.reset();
        AdoTest::TearDown();
    }

    // Builds the dialog the way a control would: picker, dispatcher, request, then Prepare, which
    // reads the request. The new dialog replaces the former one before view is replaced, so the
    // old dialog is gone before the data set it pointed to. A reference from an earlier call
    // dangles after the next one; tests that open two dialogs must be done with the first.
    TPickDialog& open(const QString& picker, const QString& code, bool multiple)
    {
        dialog.reset(CreatePicker(picker));
        dialog->SetCodeTableDispatch(&dispatch);
        view = dispatch.GetCodeView(code);
        dialog->request.dispatchCode = code;
        dialog->request.source = view.get();
        dialog->request.multiple = multiple;
        dialog->Prepare();
        return *dialog;
    }
    // Makes the tree node with exactly this text current, at whatever depth it stands, which
    // narrows the list as a user's choice would. The search stops at the first hit, so a text that
    // occurs twice yields one of them without notice. A failed ASSERT leaves this helper only: the
    // calling test goes on and fails further down.
    void chooseNode(const QString& text)
    {
        auto* tree = dialog->findChild<QTreeView*>("TreeView");
        ASSERT_NE(tree, nullptr);
        auto* model = static_cast<QStandardItemModel*>(tree->model());
        const QModelIndexList hits = model->match(model->index(0, 0), Qt::DisplayRole, text, 1,
                                                  Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(hits.size(), 1) << text.toStdString();
        tree->setCurrentIndex(hits.first());
    }

    // New factory J1 with J2 (open) and J3 (finished), warehouse J4 with J5.
    void seedProjects()
    {
        // NoPath repeats the chain of parents, as in /J1/J2/, and the branch filters work on it,
        // so it has to agree with ParentProjNo. J3 alone has FinishState 1 and is the one hidden
        // by default.
        direct("INSERT INTO TDF005 (ProjNo, WithinProjNo, ProjName, ProjTypeNo, ParentProjNo, NoPath, ListNo, FinishState, "
               "IfMinorDetails) VALUES ('J1', 'XM-01', '新厂房', 'C', NULL, '/J1/', 1, 0, 0), "
               "('J2', 'XM-02', '一期土建', 'C', 'J1', '/J1/J2/', 2, 0, 1), ('J3', 'XM-03', '二期安装', 'C', 'J1', '/J1/J3/', 3, 1, 1), "
               "('J4', 'XM-04', '仓库改造', 'C', NULL, '/J4/', 4, 0, 1), ('J5', 'XM-05', '仓库屋顶', 'C', 'J4', '/J4/J5/', 5, 0, 1)");
    }
    // Two systems with two bill kinds (101 in S1, 102 in S2), a report (201 in
    // S1) and system functions in the catalogues 工具 and 帮助.
    void seedObjects()
    {
        // Object numbers tie the pieces together: TAS030 and TAS051 name the objects, TAS067 puts
        // them into a system. Of the three system functions, ActAbout sits in the catalogue 帮助 and
        // actShowBillForm in none; the object chooser tests expect the first left out and the
        // second offered.
        direct("INSERT INTO TAF201 (SysNo, SysName, ParentSysNo, NoPath, StopUseState) VALUES "
               "('S1', '销售', NULL, '/S1/', 1), ('S2', '采购', NULL, '/S2/', 1)");
        direct("INSERT INTO TAS030 (BlKindNo, BlKindName, ObjectNo) VALUES ('XS01', '销售单', 101), ('CG01', '采购单', 102)");
        direct("INSERT INTO TAS051 (ReportKindNo, ReportKindName, ObjectNo) VALUES ('R1', '销售报表', 201)");
        direct("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (101, 'S1', 1), (102, 'S2', 1), (201, 'S1', 2)");
        direct("INSERT INTO TAF226 (CatalogNo, CatalogName) VALUES ('C1', '工具'), ('C2', '帮助')");
        direct("INSERT INTO TAS066 (SysObjectMark, SysObjectName) VALUES ('ActCalc', '计算器'), ('ActAbout', '关于'), "
               "('actShowBillForm', '单据查询')");
        direct("INSERT INTO TAF227 (CatalogNo, SysObjectMark, ListSn) VALUES ('C1', 'ActCalc', 1), ('C2', 'ActAbout', 1)");
    }
    // Two customers' equipment with four serial numbers (SN1 to SN3 of U1, SN4 of U4).
    void seedSerials()
    {
        // Row 1 of R1 has Num 2 and two serial numbers. The guarantee dates are chosen for the
        // period column: R1's second row starts and ends on the same day (one day), and R2's ends
        // four days before it starts (an invalid value).
        direct("INSERT INTO TAD040 (EquipmentNo, EquipmentCode, EquipmentName) VALUES ('E1', 'e1', '空调'), ('E2', 'e2', '电梯')");
        direct("INSERT INTO TBD007 (EquipmentRegNo, UserNo) VALUES ('R1', 'U1'), ('R2', 'U4')");
        direct("INSERT INTO TBD008 (EquipmentRegNo, RowMark, EquipmentNo, Num, GuaranteeStartDt, GuaranteeCourse) VALUES "
               "('R1', 1, 'E1', 2, '2026-03-05', '2026-04-05'), ('R1', 2, 'E2', 1, '2026-03-05', '2026-03-05'), "
               "('R2', 1, 'E1', 1, '2026-03-05', '2026-03-01')");
        direct("INSERT INTO TBD009 (PrdListNo, EquipmentRegNo, TBD008RowMark, EquipmentSysNo) VALUES "
               "('SN1', 'R1', 1, '1'), ('SN2', 'R1', 1, '2'), ('SN3', 'R1', 2, '3'), ('SN4', 'R2', 1, '4')");
    }

    // Declared in order of dependence. Members are destroyed from the last to the first, so even
    // without TearDown the dialog would go before view, view before dispatch and dispatch before
    // conn.
    std::unique_ptr<TADOConnection> conn;
    TCodeTableDispatch dispatch;
    std::unique_ptr<TDataSet> view;
    std::unique_ptr<TPickDialog> dialog;
};

} // namespace

// Walks one dialog through its filters one after another. Each step clears or resets what the step
// before it set, because the filters combine: a brand left ticked would change the later stock
// results.
TEST_P(PickerAccountSet, ProductQueryNarrowsByClassBrandStockAndText)
{
    TPickDialog& d = open("TPrdDlgQuery", "TAF068", true);
    EXPECT_EQ(d.Mode(), pick::PickMode::TwoList);
    // The codes are BG-1, BX-1 and BX-2, which puts P3 first; P4 (BX-3) is stopped. This order is
    // the one the later expectations use.
    EXPECT_EQ(d.CandidateIds(), (QStringList{"P3", "P1", "P2"})) << "in code order, the stopped one left out";

    chooseNode("冰箱");
    EXPECT_EQ(d.CandidateIds(), (QStringList{"P1", "P2"})) << "class 12 only, not 112";
    chooseNode("家电");
    EXPECT_EQ(d.CandidateIds(), (QStringList{"P1", "P2"})) << "a class takes its sub-classes";
    chooseNode("全部分类");

    auto* brand = d.findChild<TTickComboBox*>("PPaiBox");
    ASSERT_NE(brand, nullptr);
    // Products carry no brand of their own here: B2 is reached through category BC2, which holds
    // P3. Ticking both brands widens the result and does not ask for products of both.
    brand->SetTickedValues({"B2"});
    EXPECT_EQ(d.CandidateIds(), QStringList{"P3"});
    brand->SetTickedValues({"B1", "B2"});
    EXPECT_EQ(d.CandidateIds(), (QStringList{"P3", "P1", "P2"})) << "two brands keep the products of either";
    EXPECT_EQ(brand->placeholderText(), QStringLiteral("海牌,山牌"));
    auto* category = d.findChild<TTickComboBox*>("PLeiBox");
    ASSERT_NE(category, nullptr);
    // Both brands are still ticked, so the category narrows within them: BC1 leaves P1 and P2.
    category->SetTickedValues({"BC1"});
    EXPECT_EQ(d.CandidateIds(), (QStringList{"P1", "P2"}));
    category->SetTickedValues({});
    brand->SetTickedValues({});
    EXPECT_EQ(brand->placeholderText(), QStringLiteral("<全  部>"));

    auto* depot = d.findChild<QComboBox*>("DepotBox");
    ASSERT_NE(depot, nullptr);
    d.findChild<QCheckBox*>("CheckHaveDepot")->setChecked(true);
    auto* depots = static_cast<QStandardItemModel*>(depot->model());
    ASSERT_EQ(depots->rowCount(), 2);
    // D1 has a row for P3 with quantity 0, and that does not count as stock, so P2 remains alone.
    // Ticking D2 as well brings in P3 with its 2 there.
    depots->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(d.CandidateIds(), QStringList{"P2"}) << "only products with stock in the depot";
    depots->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(d.CandidateIds(), (QStringList{"P3", "P2"})) << "or in either of two depots";
    auto* companies = static_cast<QStandardItemModel*>(d.findChild<QComboBox*>("QComNo")->model());
    ASSERT_EQ(companies->rowCount(), 2);
    // Ticking company C2 rebuilds the depot box with its one depot, D2, and drops the two ticks
    // made before. With no depot ticked the filter falls back on the company: P2's stock belongs
    // to C1, so P3 is left.
    companies->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(depots->rowCount(), 1) << "the depots of the ticked company, none ticked";
    EXPECT_EQ(d.CandidateIds(), QStringList{"P3"}) << "the company's stock";
    companies->item(1)->setCheckState(Qt::Unchecked);
    // The stock grid follows the current row. P2 has its 5 in D1 alone, hence one line, with the
    // quantity shown to two decimals.
    ASSERT_TRUE(d.SetCurrentId("P2"));
    auto* stock = d.findChild<QTableView*>("DepotGrid");
    ASSERT_NE(stock, nullptr);
    ASSERT_EQ(stock->model()->rowCount(), 1);
    EXPECT_EQ(stock->model()->index(0, 0).data().toString(), QStringLiteral("一号库"));
    EXPECT_EQ(stock->model()->index(0, 1).data().toString(), QStringLiteral("5.00"));
    d.findChild<QCheckBox*>("CheckHaveDepot")->setChecked(false);
    EXPECT_EQ(d.CandidateIds(), (QStringList{"P3", "P1", "P2"})) << "unticked: no stock filter";

    {
        // Enter in the filter edit applies the text and adds the candidate, and OK stays untouched.
        auto* edit = d.findChild<QLineEdit*>("Edit1");
        ASSERT_NE(edit, nullptr);
        edit->setText("xab");
        // The key goes straight to the edit because the dialog is not shown and has no focus. What
        // matters is that Enter is used up there: if it went on to the default button, the dialog
        // would close with OK.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        EXPECT_EQ(d.ChosenIds(), QStringList{"P3"});
        EXPECT_NE(d.result(), QDialog::Accepted);
        d.RemoveAll();
    }
    // "xab" occurs in P3's FactNo XAB9 and in none of the names or codes, so a hit proves that
    // this field is searched.
    d.SetFilterText("xab");
    EXPECT_EQ(d.CandidateIds(), QStringList{"P3"}) << "the manufacturer code alone finds it";
    d.SetFilterText("'");
    EXPECT_EQ(d.CandidateIds(), QStringList{"P2"});
    // The text has to go first: with the quote still in force P1 would not be among the candidates
    // and could not become current.
    d.SetFilterText("");
    ASSERT_TRUE(d.SetCurrentId("P1"));
    d.AddCurrent();
    EXPECT_EQ(d.ChosenIds(), QStringList{"P1"});
    EXPECT_FALSE(d.CandidateIds().contains("P1"));
    d.resize(900, 520);
    d.show();
    EXPECT_FALSE(saveScreenshot(&d, QStringLiteral("picker-product-query")).isEmpty());
    // SelectedIds is read after AcceptSelection, which is where the choice is handed to the
    // caller.
    ASSERT_TRUE(d.AcceptSelection());
    EXPECT_EQ(d.SelectedIds, QStringList{"P1"});
}

// The stock pane stands above the chosen list and follows the list last
// clicked; its title bar folds it. The class panel and the chosen list are
// shown and hidden from the bottom bar; one list has no right side at all.
TEST_P(PickerAccountSet, TheProductQueryFoldsItsStockPaneAndShowsAndHidesItsPanels)
{
    TPickDialog& d = open("TPrdDlgQuery", "TAF068", true);
    EXPECT_EQ(d.findChild<QLabel*>("Label2")->text(), QStringLiteral("过滤:"));
    d.resize(900, 520);
    d.show();
    // The clicks further down are aimed at positions from visualRect, which need a window that is
    // laid out and on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    auto* stock = d.findChild<QTableView*>("DepotGrid");
    auto* right = d.findChild<QWidget*>("Panel3");
    ASSERT_TRUE(stock && right);
    EXPECT_TRUE(right->isAncestorOf(stock));

    auto* fold = d.findChild<QAction*>("ActHideDetailPan");
    auto* foldButton = d.findChild<QToolButton*>("bnHideDetailPanICO");
    auto* unfoldButton = d.findChild<QToolButton*>("SpeedUp");
    ASSERT_TRUE(fold && foldButton && unfoldButton);
    // The tool tip names what the next click will do, so it flips with the state: "hide" while the
    // pane is open, "show" once it is folded. The two buttons take turns in the same way.
    EXPECT_EQ(fold->toolTip(), QStringLiteral("隐藏库存信息"));
    EXPECT_TRUE(unfoldButton->isHidden());
    foldButton->click();
    EXPECT_TRUE(stock->isHidden());
    EXPECT_EQ(fold->toolTip(), QStringLiteral("显示库存信息"));
    EXPECT_TRUE(foldButton->isHidden());
    EXPECT_FALSE(unfoldButton->isHidden());
    unfoldButton->click();
    EXPECT_FALSE(stock->isHidden());
    EXPECT_EQ(fold->toolTip(), QStringLiteral("隐藏库存信息"));

    // A click in the chosen list shows the stock of its row, one in the candidates theirs.
    d.SetChosenIds({"P3"});
    const auto click = [](QTableView* grid, int row) {
        // Item views receive the mouse on their viewport, not on the table itself. Column 1 is
        // clicked, at the middle of its cell.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 1)).center());
    };
    auto* chosen = d.findChild<QTableView*>("SelGrid");
    auto* candidates = d.findChild<QTableView*>("DBGridEh1");
    // P3's row in D1 holds 0 and is not listed, which leaves depot D2 as the one line.
    click(chosen, 0);
    ASSERT_EQ(stock->model()->rowCount(), 1);
    EXPECT_EQ(stock->model()->index(0, 0).data().toString(), QStringLiteral("二号库"));
    EXPECT_EQ(d.findChild<QLabel*>("PanelCurrPrd")->text(), QStringLiteral(" 库存信息：文件柜"));
    ASSERT_EQ(d.CandidateIds(), (QStringList{"P1", "P2"}));
    click(candidates, 1);
    ASSERT_EQ(stock->model()->rowCount(), 1);
    EXPECT_EQ(stock->model()->index(0, 0).data().toString(), QStringLiteral("一号库"));

    // Each entry pairs a hiding button with the one that brings the panels back. The right side
    // takes its splitter panel along. isHidden is asked and not isVisible, since it tells what was
    // done to the widget itself, whatever its parents do.
    const struct {
        const char* hide;
        const char* show;
        std::vector<const char*> panels;
    } switches[] = {{"BtnClose", "BtnOpen", {"NavPanel"}}, {"BtnHideRight", "BtnShowRight", {"Panel3", "SplPanel"}}};
    for (const auto& s : switches) {
        SCOPED_TRACE(s.hide);
        auto* hide = d.findChild<QPushButton*>(s.hide);
        auto* show = d.findChild<QPushButton*>(s.show);
        ASSERT_TRUE(hide && show);
        EXPECT_TRUE(show->isHidden());
        hide->click();
        for (const char* panel : s.panels) EXPECT_TRUE(d.findChild<QWidget*>(panel)->isHidden()) << panel;
        EXPECT_TRUE(hide->isHidden());
        show->click();
        for (const char* panel : s.panels) EXPECT_FALSE(d.findChild<QWidget*>(panel)->isHidden()) << panel;
    }
    d.hide();

    // From here on d is gone, as open replaces the dialog. With one row wanted the same definition
    // builds a narrower window without the chosen list's side.
    TPickDialog& one = open("TPrdDlgQuery", "TAF068", false);
    EXPECT_EQ(one.width(), 690);
    EXPECT_EQ(one.findChild<QTableView*>("DepotGrid"), nullptr) << "no stock pane with one list";
    EXPECT_EQ(one.findChild<QPushButton*>("BtnHideRight"), nullptr);
    EXPECT_NE(one.findChild<QPushButton*>("BtnClose"), nullptr);
}

// The single product picker's lists of "code name" narrow by one value each,
// its depot by the products in stock there, and the grid under the list shows
// the current product's stock per depot.
TEST_P(PickerAccountSet, TheSingleProductPickerNarrowsByItsListsAndADepotAndShowsTheStock)
{
    TPickDialog& d = open("TPrdSingleDlg", "TAF068_Single", false);
    // Sorted, because these checks ask which products are offered and not in what order.
    const auto candidates = [&d] {
        QStringList ids = d.CandidateIds();
        ids.sort();
        return ids;
    };
    EXPECT_EQ(candidates(), (QStringList{"P1", "P2", "P3"}));
    auto* brand = d.findChild<QComboBox*>("PPaiBox");
    auto* depot = d.findChild<QComboBox*>("DepotBox");
    ASSERT_TRUE(brand && depot);
    EXPECT_EQ(brand->itemText(0), QStringLiteral("000 全部"));
    EXPECT_EQ(brand->itemText(2), QStringLiteral("b2 山牌"));
    const QStringList depots{depot->itemText(0), depot->itemText(1), depot->itemText(2)};
    EXPECT_EQ(depots, (QStringList{"000 全部", "01 一号库", "02 二号库"}));
    // The entry is looked up by its ID and not by its text, since the text joins code and name
    // ("b2 山牌"). Index 0 is the entry for all and lifts the filter.
    brand->setCurrentIndex(brand->findData("B2"));
    EXPECT_EQ(candidates(), QStringList{"P3"});
    brand->setCurrentIndex(0);
    depot->setCurrentIndex(depot->findData("D1"));
    EXPECT_EQ(candidates(), QStringList{"P2"}) << "P3 lies in the depot with nothing in stock";
    depot->setCurrentIndex(0);
    EXPECT_EQ(candidates(), (QStringList{"P1", "P2", "P3"}));

    // The three buttons stand for all, self-made and not self-made. No seeded product is marked as
    // self-made, so the second empties the list and the third keeps all three; the first is
    // clicked again so that nothing stays narrowed.
    const QList<QRadioButton*> madeHere = d.findChild<QWidget*>("QHomemadeMark")->findChildren<QRadioButton*>();
    ASSERT_EQ(madeHere.size(), 3);
    madeHere[1]->click();
    EXPECT_TRUE(candidates().isEmpty()) << "none is self-made";
    madeHere[2]->click();
    EXPECT_EQ(candidates().size(), 3);
    madeHere[0]->click();

    // P3 stands in two depots but has stock in D2 alone, so the zero row is left out of this grid
    // as well.
    ASSERT_TRUE(d.SetCurrentId("P3"));
    const QAbstractItemModel* stock = d.findChild<QTableView*>("DepotGrid")->model();
    ASSERT_EQ(stock->columnCount(), 2);
    ASSERT_EQ(stock->rowCount(), 1);
    EXPECT_EQ(stock->index(0, 0).data().toString(), QStringLiteral("二号库"));
    EXPECT_EQ(stock->index(0, 1).data().toString(), QStringLiteral("2.00"));

    // The default depot is read while the dialog prepares, hence the second Prepare. D2 holds
    // stock of P3 only.
    d.Context.insert("DefaultDepot", QStringLiteral("D2"));
    d.Prepare();
    EXPECT_EQ(depot->currentData().toString(), QStringLiteral("D2"));
    EXPECT_EQ(candidates(), QStringList{"P3"}) << "the caller's depot narrows at once";
}

// The multiple product picker matches typed text in number, maker's code,
// name and code; its model edit applies on Enter; a chosen product carries
// its model and maker's code into the chosen list.
TEST_P(PickerAccountSet, TheMultipleProductPickerAppliesTheModelOnEnter)
{
    TPickDialog& d = open("TVQPrdMutiSelect", "TAF068", true);
    EXPECT_EQ(d.findChild<QLabel*>("Label2")->text(), QStringLiteral("过滤:"));
    EXPECT_EQ(d.findChild<QComboBox*>("PPaiBox")->itemText(0), QStringLiteral("All 全部"));
    EXPECT_NE(d.findChild<QWidget*>("QHomemadeMark"), nullptr);
    auto* model = d.findChild<QLineEdit*>("Edit2");
    ASSERT_NE(model, nullptr);
    const int all = int(d.CandidateIds().size());
    // setText alone must change nothing. The edit applies on Enter, and "300" then finds P2 by its
    // specification 300L; an empty text needs Enter too before the full list returns.
    model->setText("300");
    EXPECT_EQ(int(d.CandidateIds().size()), all) << "not before Enter";
    QTest::keyClick(model, Qt::Key_Return);
    EXPECT_EQ(d.CandidateIds(), QStringList{"P2"});
    model->clear();
    QTest::keyClick(model, Qt::Key_Return);
    EXPECT_EQ(int(d.CandidateIds().size()), all);
    d.SetFilterText("xab");
    EXPECT_EQ(d.CandidateIds(), QStringList{"P3"}) << "the maker's code";
    // This is P3's specification. The general filter leaves the field out, so it finds nothing
    // here although the row exists.
    d.SetFilterText("4层");
    EXPECT_TRUE(d.CandidateIds().isEmpty()) << "the model is no search field here";
    d.SetFilterText("");
    ASSERT_TRUE(d.SetCurrentId("P2"));
    d.AddCurrent();
    const QAbstractItemModel* chosen = d.findChild<QTableView*>("SelGrid")->model();
    ASSERT_EQ(chosen->rowCount(), 1);
    QStringList row;
    // The texts of the whole row are collected and searched, so the check does not depend on where
    // the two columns stand.
    for (int c = 0; c < chosen->columnCount(); ++c) row << chosen->index(0, c).data().toString();
    EXPECT_TRUE(row.contains("300L") && row.contains("F-02")) << row.join(u'|').toStdString();
    EXPECT_EQ(d.findChild<QLabel*>("Label1")->text(), QStringLiteral("已选：1"));
}

// The products customers bring in (type 1 of TOP006, not the procedures of
// type 0) narrow by the flat list of their classes.
TEST_P(PickerAccountSet, TheCustomerProductPickersNarrowByTheirClass)
{
    direct("INSERT INTO TOP011 (ClsNo, ClsName, ListSn) VALUES ('K1', '机电', 1), ('K2', '五金', 2)");
    direct("INSERT INTO TOP006 (CustProPrdNo, CustProPrdName, PrdTypeNo, PrdClsNo, CustNo) VALUES "
           "('C1', '电机', 1, 'K1', 'U1'), ('C2', '螺丝', 1, 'K2', 'U1'), ('C3', '工序甲', 0, NULL, NULL)");
    // Both pickers read the same code, TOP006_1, and have to agree in every step; they differ in
    // title and in one or several rows wanted. The procedure C3 has type 0 and appears under code
    // TOP006 at the end.
    for (const auto& [picker, multiple, caption] : {std::tuple{"TVqPrdSelectForm", false, "产品查询窗"},
                                                    std::tuple{"TVQMutiSelectForm", true, "产品"}}) {
        SCOPED_TRACE(picker);
        TPickDialog& d = open(picker, "TOP006_1", multiple);
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(caption));
        EXPECT_EQ(d.CandidateIds(), (QStringList{"C1", "C2"}));
        // The class list is flat and has no paths: C1 belongs to K1, so choosing 机电 leaves it
        // alone.
        chooseNode(QStringLiteral("机电"));
        EXPECT_EQ(d.CandidateIds(), QStringList{"C1"});
        chooseNode(QStringLiteral("全部"));
        EXPECT_EQ(d.CandidateIds(), (QStringList{"C1", "C2"}));
    }
    TPickDialog& procedures = open("TWorkingPlusDlgQuery", "TOP006", true);
    EXPECT_EQ(procedures.CandidateIds(), QStringList{"C3"});
}

// The brand category picker opens on the first class, offers "未分类" under
// "全部", and adds a category only for a last-level class and a brand: its
// refusals, then the category form with "brand,class".
TEST_P(PickerAccountSet, TheBrandCategoryPickerAddsACategoryOnlyForALastLevelClassAndABrand)
{
    // Messages are recorded in place of being shown, since a modal box would hold up the test. The
    // recorder is declared before the scope that points to it and so outlives it.
    RecordingMessagePresenter answers;
    ScopedMessagePresenter scope(&answers);
    QStringList opened;
    // The action is kept outside the dialog and refers to the local list opened. Forget takes it
    // back at the end; being declared later, it runs before opened is destroyed, also when an
    // ASSERT leaves the test early.
    pick::SetPickObjectAction([&opened](QWidget*, const QString& code, const QString& value) { opened << code + u'=' + value; });
    struct Forget {
        ~Forget() { pick::SetPickObjectAction({}); }
    } forget;
    TPickDialog& d = open("TBrdClsSingleDlg", "TAF075_4", false);
    // The picker starts on class 1 without being told. BC1 hangs on class 12, which lies below
    // class 1, so it is listed.
    EXPECT_EQ(d.NarrowerNode(), QStringLiteral("1")) << "the first class";
    EXPECT_EQ(d.CandidateIds(), QStringList{"BC1"});
    chooseNode(QStringLiteral("全部"));
    EXPECT_EQ(d.CandidateIds(), (QStringList{"0", "BC1", "BC2"})) << "with 未分类";
    ASSERT_TRUE(d.SetCurrentId("0"));
    auto* brand = d.findChild<QComboBox*>("PPaiBox");
    ASSERT_NE(brand, nullptr);
    EXPECT_EQ(brand->itemText(0), QStringLiteral("000 全部"));

    auto* add = d.findChild<QAction*>("ActSetBrdClsNo");
    ASSERT_TRUE(add && d.findChild<QAction*>("ActAppendClsNo") && d.findChild<QAction*>("ActAppendBrdNo"));
    // Two refusals in a row, one for each condition. 家电 has 冰箱 below it and is no last-level
    // class; 冰箱 is one, but the brand box still stands on all. Neither may open the form.
    chooseNode(QStringLiteral("家电"));
    add->trigger();
    chooseNode(QStringLiteral("冰箱"));
    add->trigger();
    ASSERT_EQ(answers.requests.size(), 2);
    EXPECT_EQ(answers.requests[0].text, QStringLiteral("请选择一个末级商品类别！")) << "a class with classes below it";
    EXPECT_EQ(answers.requests[1].text, QStringLiteral("请选择一个商品品牌！"));
    EXPECT_EQ(answers.requests[1].caption, QStringLiteral("提示"));
    EXPECT_TRUE(opened.isEmpty());
    // With a brand and a last-level class the form gets both keys as "B1,12", the brand first. The
    // new class form gets the chosen node alone.
    brand->setCurrentIndex(brand->findData("B1"));
    d.findChild<QPushButton*>("BtnNew")->click();
    EXPECT_EQ(opened, QStringList{"TAF075=B1,12"});
    d.findChild<QAction*>("ActAppendClsNo")->trigger();
    EXPECT_EQ(opened.value(1), QStringLiteral("TAF067_2=12")) << "a class below the chosen one";
    EXPECT_EQ(d.NarrowerNode(), QStringLiteral("12")) << "the node stays chosen";

    // The mouse on "设置" pops the drawn menu up from the bar's left speed button, 20 pixels per item higher.
    auto* menu = dynamic_cast<TDrawnMenu*>(d.findChild<QMenu*>("PopupMenu1"));
    ASSERT_NE(menu, nullptr);
    auto* corner = d.findChild<QToolButton*>("Vq_2_SetCataButton");
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->toolTip(), QStringLiteral("设置"));
    // The expected place is worked out in screen coordinates, so the window has to stand somewhere
    // first. The Enter event is sent by hand and does not depend on where the real mouse is.
    d.move(20, 20);
    d.show();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(d.findChild<QPushButton*>("BtnNew"), &enter);
    EXPECT_TRUE(menu->isVisible());
    // Three items at 20 pixels make 60, counted up from the button's top left corner.
    EXPECT_EQ(menu->pos(), corner->parentWidget()->mapToGlobal(corner->pos()) - QPoint(0, 60));
    menu->hide();
    d.hide();
}

// The series picker narrows by the class path, the brand and the category.
TEST_P(PickerAccountSet, TheSeriesPickerNarrowsByClassPathBrandAndCategory)
{
    // The series know their category only. S1 reaches class 12 and brand B1 through BC1, S2 class
    // 112 and brand B2 through BC2.
    direct("INSERT INTO TAF065 (PrdCatenaNo, PrdCatenaCode, PrdCatenaName, BrdClsNo) VALUES "
           "('S1', 's1', '海牌冰箱一系', 'BC1'), ('S2', 's2', '山牌办公一系', 'BC2')");
    TPickDialog& d = open("TPrdCatenaPlusdDialog", "TAF065_NoPath", false);
    EXPECT_EQ(d.CandidateIds(), (QStringList{"S1", "S2"}));
    chooseNode(QStringLiteral("家电"));
    EXPECT_EQ(d.CandidateIds(), QStringList{"S1"}) << "the series of the class and those below it";
    chooseNode(QStringLiteral("全部"));
    auto* brand = d.findChild<QComboBox*>("ComboBoxPrd");
    auto* category = d.findChild<QComboBox*>("ComboBoxBrd");
    ASSERT_TRUE(brand && category);
    EXPECT_EQ(brand->itemText(0), QStringLiteral("  <全  部>"));
    brand->setCurrentIndex(brand->findData("B2"));
    EXPECT_EQ(d.CandidateIds(), QStringList{"S2"});
    // The brand goes back to all before the category is set: B2 together with BC1 would leave
    // nothing.
    brand->setCurrentIndex(0);
    category->setCurrentIndex(category->findData("BC1"));
    EXPECT_EQ(d.CandidateIds(), QStringList{"S1"});
}

// The several-category picker counts its chosen rows and takes OK only with one.
TEST_P(PickerAccountSet, TheSeveralCategoryPickerWantsOneChosen)
{
    TPickDialog& d = open("TVQBrdClsPlusForm", "TAF075_More", true);
    EXPECT_EQ(d.findChild<QLabel*>("LabelUn")->text(), QStringLiteral("待选记录:"));
    // AcceptSelection returns false while the chosen list is empty, and the dialog stays usable:
    // the same one accepts once BC2 is added.
    EXPECT_FALSE(d.AcceptSelection()) << "nothing chosen: nothing happens";
    ASSERT_TRUE(d.SetCurrentId("BC2"));
    d.AddCurrent();
    EXPECT_EQ(d.findChild<QLabel*>("Label1")->text(), QStringLiteral(" 已选数量：1"));
    ASSERT_TRUE(d.AcceptSelection());
    EXPECT_EQ(d.SelectedIds, QStringList{"BC2"});
}

// Assets without a class stand under "待分类"; a class node takes the assets
// of its sub-classes; chosen numbers the rows lack stay chosen, and OK wants one.
TEST_P(PickerAccountSet, TheAssetPickerGathersTheAssetsWithoutAClassUnderTheirOwnNode)
{
    // A1 hangs on the sub-class T2 and A2 has a NULL class. The tree gets a node of its own for
    // A2, which would otherwise be found under 全部 only.
    direct("INSERT INTO TAC042 (BankrollTypeNo, BankrollTypeName, ParentTypeNo, NoPath, Sn) VALUES "
           "('T1', '机器', NULL, '/T1/', 1), ('T2', '车床', 'T1', '/T1/T2/', 2)");
    direct("INSERT INTO TAD040 (EquipmentNo, EquipmentCode, EquipmentName, BankrollTypeNo) VALUES "
           "('A1', 'a1', '一号车床', 'T2'), ('A2', 'a2', '空调', NULL)");
    TPickDialog& d = open("TVQBankrollEquipmentNoPlusForm", "TAD040", true);
    auto* model = static_cast<QStandardItemModel*>(d.findChild<QTreeView*>("TreeView")->model());
    QStringList roots;
    for (int i = 0; i < model->rowCount(); ++i) roots << model->item(i)->text();
    EXPECT_EQ(roots, (QStringList{"全部", "待分类", "机器"}));
    chooseNode(QStringLiteral("待分类"));
    EXPECT_EQ(d.CandidateIds(), QStringList{"A2"});
    chooseNode(QStringLiteral("机器"));
    EXPECT_EQ(d.CandidateIds(), QStringList{"A1"});
    chooseNode(QStringLiteral("全部"));
    EXPECT_EQ(d.CandidateIds(), (QStringList{"A1", "A2"}));
    EXPECT_FALSE(d.AcceptSelection()) << "nothing chosen: nothing happens";
    // Z9 is in no row. This picker keeps such a number and counts it in the label, so a caller
    // does not lose a value it handed in; the department picker further down drops an unknown key.
    d.request.selectedIds = {"A1", "Z9"};
    d.Prepare();
    EXPECT_EQ(d.ChosenIds(), (QStringList{"A1", "Z9"}));
    EXPECT_EQ(d.findChild<QLabel*>("Label1")->text(), QStringLiteral(" 已选：2"));
    EXPECT_EQ(d.CandidateIds(), QStringList{"A2"});
}

// The system-number picker reads the units of the equipment bills itself
// (code table TCD009): each number with its equipment and configuration,
// found by the number, chosen numbers kept out of the candidates.
TEST_P(PickerAccountSet, TheSystemNumberPickerReadsTheEquipmentUnitsOfTheBills)
{
    direct("INSERT INTO TAD040 (EquipmentNo, EquipmentCode, EquipmentName) VALUES ('Q1', 'q1', '数控机床')");
    direct("INSERT INTO TCF001 (BlNo) VALUES ('SB001')");
    direct("INSERT INTO TCF002 (BlNo, RowNo, RowMark, BankrollEquipmentNo, Num) VALUES ('SB001', 1, 7, 'Q1', 2)");
    // ZZ-0003 belongs to no bill and no equipment but is still expected in the list, so the query
    // must not depend on a matching bill row.
    direct("INSERT INTO TCF003 (EquipmentSysNo, BlNo, RowMark, EquipmentNo, UsedState, EquipmentCfgMessage) VALUES "
           "('XT-0001', 'SB001', 7, 'Q1', 0, '主轴 8000 转'), ('XT-0002', 'SB001', 7, 'Q1', 1, 'O''Neil 配置'), "
           "('ZZ-0003', NULL, NULL, NULL, 0, NULL)");
    // No picker is named here: the definition follows from the dispatch code when the dialog
    // prepares, which the check on Definition confirms.
    dialog = std::make_unique<TPickDialog>(); // as the data-aware combo makes it for the code
    dialog->SetCodeTableDispatch(&dispatch);
    view = dispatch.GetCodeView("TCD009");
    ASSERT_NE(view, nullptr);
    dialog->request.dispatchCode = "TCD009";
    dialog->request.source = view.get();
    dialog->request.multiple = true;
    dialog->request.selectedIds = {"XT-0002"};
    dialog->Prepare();
    EXPECT_EQ(dialog->Definition().name, QStringLiteral("TVQBankrollSysNoPlusForm"));
    EXPECT_EQ(dialog->CandidateIds(), (QStringList{"XT-0001", "ZZ-0003"}));
    EXPECT_EQ(dialog->ChosenIds(), QStringList{"XT-0002"});
    // The chosen number is held out of the candidates but its row is still read, so the equipment
    // name and the configuration are at hand for the chosen list.
    EXPECT_EQ(dialog->Rows().Value(dialog->Rows().RowOfId("XT-0002"), QStringLiteral("EquipmentName")), QStringLiteral("数控机床"));
    const QAbstractItemModel* chosen = dialog->findChild<QTableView*>("SelGrid")->model();
    ASSERT_EQ(chosen->rowCount(), 1);
    QStringList row;
    for (int c = 0; c < chosen->columnCount(); ++c) row << chosen->index(0, c).data().toString();
    EXPECT_EQ(row, (QStringList{"XT-0002", "Q1", "O'Neil 配置"}));
    // The typed text is lower case and the numbers are not. XT-0002 matches as well but is chosen
    // already and stays out.
    dialog->SetFilterText("xt");
    EXPECT_EQ(dialog->CandidateIds(), QStringList{"XT-0001"});
}

// The import dialog's product choice: the products of the bill's lines and
// its kits (self-made, without class or brand), brands of those products
// only, classes worth choosing by the rows the grid shows, a chosen product
// outside the lines kept but out of sight, and the bill's company for the stock box.
TEST_P(PickerAccountSet, TheImportProductChoiceOffersTheLinesProductsAndKitsByWorthwhileClasses)
{
    direct("INSERT INTO TAF078 (WholePrdNo, WholePrdName, WholePrdCode) VALUES ('K1', '冰箱套装', 'TZ-1')");
    dialog = std::make_unique<TPickDialog>();
    // The definition is named directly and no source is set: the dialog gets its rows itself.
    // markedIds limits the offer to the products of the lines and the kit K1, while selectedIds
    // includes P3, which is not among them.
    dialog->SetDefinitionName("TVQSelectPrdDialog");
    dialog->SetCodeTableDispatch(&dispatch);
    TPickDialog& d = *dialog;
    d.request.markedIds = {"P1", "P2", "K1"};
    d.request.selectedIds = {"P1", "P3"};
    d.request.multiple = true;
    d.Context.insert("ComNo", QStringLiteral("C2"));
    const auto sorted = [](QStringList l) {
        l.sort();
        return l;
    };
    // Collects the node texts from top to bottom, parents before their children. The lambda is a
    // std::function because it has to call itself.
    const auto classes = [&d] {
        auto* model = static_cast<QStandardItemModel*>(d.findChild<QTreeView*>("TreeView")->model());
        QStringList out;
        std::function<void(QStandardItem*)> walk = [&](QStandardItem* item) {
            out << item->text();
            for (int i = 0; i < item->rowCount(); ++i) walk(item->child(i));
        };
        for (int i = 0; i < model->rowCount(); ++i) walk(model->item(i));
        return out;
    };
    // A tall grid holds the two products of the lines: no class is worth choosing, no class panel.
    d.Prepare();
    // Prepare runs twice around the resize: the first builds the widgets, the second works out the
    // visible rows from the grid's new height. That number decides about the class panel, so the
    // expected widths of 642 and 826 pixels go with it.
    d.resize(800, 700);
    d.Prepare();
    const int tall = d.Context.value("VisibleRows").toInt();
    ASSERT_GE(tall, 2);
    EXPECT_EQ(d.width(), 642);
    EXPECT_TRUE(d.findChild<QWidget*>("NavPanel")->isHidden());
    EXPECT_EQ(classes(), QStringList{"全部"});
    // A short one holds fewer: the classes in which the products lie.
    d.resize(800, 150);
    // Now fewer than two rows fit, so classes are worth offering. P1 and P2 lie in 冰箱, and its
    // parent 家电 is needed to reach it; 办公 belongs to P3, which is not in the lines.
    d.Prepare();
    const int shortRows = d.Context.value("VisibleRows").toInt();
    ASSERT_LT(shortRows, 2) << "the dialog is to be made shorter for this case";
    EXPECT_EQ(d.width(), 826);
    EXPECT_FALSE(d.findChild<QWidget*>("NavPanel")->isHidden());
    EXPECT_EQ(classes(), (QStringList{"全部", "家电", "冰箱"})) << "not 办公: no product of the lines lies there";

    // The bar's filter row: "编码:" right of the class panel and its splitter (10 pixels right of
    // "显示类别" once the panel is hidden), its edit after it, "名称助记码:" 5 pixels further.
    d.show();
    // The layout places its widgets when events are handled; without this the positions read below
    // would be the old ones.
    QApplication::processEvents();
    // Gives the left edge measured from the dialog, so widgets with different parents can be
    // compared. A missing widget gives -1 and fails the comparison.
    const auto at = [&d](const char* name) {
        const QWidget* w = d.findChild<QWidget*>(name);
        return w ? w->mapTo(&d, QPoint(0, 0)).x() : -1;
    };
    const auto width = [&d](const char* name) { return d.findChild<QWidget*>(name)->width(); };
    auto* nav = d.findChild<QWidget*>("NavPanel");
    const int navRight = nav->mapTo(&d, QPoint(nav->width(), 0)).x();
    EXPECT_EQ(at("Label2"), navRight + d.findChild<QSplitter*>("MainPanel")->handleWidth());
    EXPECT_EQ(at("Edit1"), at("Label2") + width("Label2"));
    EXPECT_EQ(at("Label3"), at("Edit1") + width("Edit1") + 5);
    EXPECT_EQ(at("Edit2"), at("Label3") + width("Label3"));
    const int under = d.findChild<QWidget*>("PanelBrdCls")->sizeHint().height() + 2
                      + d.findChild<QWidget*>("PanelSC")->sizeHint().height() + 2;
    EXPECT_EQ(d.findChild<QWidget*>("PanelUnderTree")->height(), under) << "the brand and self-made panels, the line and 2";
    d.findChild<QPushButton*>("BtnClose")->click();
    QApplication::processEvents();
    EXPECT_TRUE(nav->isHidden());
    EXPECT_EQ(at("Label2"), at("BtnOpen") + width("BtnOpen") + 10);
    d.findChild<QPushButton*>("BtnOpen")->click();
    d.hide();

    // Of the three marked products P1 is chosen, which leaves K1 and P2. P3 is kept in ChosenIds
    // but the grid and the label count the visible row only.
    EXPECT_EQ(sorted(d.CandidateIds()), (QStringList{"K1", "P2"}));
    EXPECT_EQ(d.ChosenIds(), (QStringList{"P1", "P3"})) << "P3 is not among the lines but stays chosen";
    EXPECT_EQ(d.findChild<QTableView*>("SelGrid")->model()->rowCount(), 1) << "out of sight";
    EXPECT_EQ(d.findChild<QLabel*>("Label1")->text(), QStringLiteral("已选商品：1")) << "the chosen rows shown";
    auto* brand = d.findChild<TTickComboBox*>("PPaiBox");
    ASSERT_NE(brand, nullptr);
    ASSERT_EQ(brand->count(), 1) << "only the brand of the lines' products";
    // The kit has neither brand nor class, so a brand or a class takes it out, while the self-made
    // button singles it out.
    brand->SetTickedValues({"B1"});
    EXPECT_EQ(d.CandidateIds(), QStringList{"P2"}) << "the kit has no brand";
    brand->SetTickedValues({});
    // The category and series boxes stand there hidden and narrow nothing.
    for (const char* hidden : {"PLeiBox", "XLieBox"}) {
        auto* box = d.findChild<QComboBox*>(hidden);
        ASSERT_NE(box, nullptr) << hidden;
        EXPECT_TRUE(box->isHidden()) << hidden;
    }
    EXPECT_EQ(sorted(d.CandidateIds()), (QStringList{"K1", "P2"}));

    auto* homemade = d.findChild<QWidget*>("QHomemadeMark");
    ASSERT_NE(homemade, nullptr);
    QList<QRadioButton*> items = homemade->findChildren<QRadioButton*>();
    ASSERT_EQ(items.size(), 3);
    items[1]->click();
    EXPECT_EQ(d.CandidateIds(), QStringList{"K1"}) << "a kit is self-made";
    items[0]->click();
    chooseNode("家电");
    EXPECT_EQ(d.CandidateIds(), QStringList{"P2"}) << "a kit has no class";
    chooseNode("全部");

    d.SetFilterText("k");
    EXPECT_EQ(d.CandidateIds(), QStringList{"K1"}) << "编码: the number";
    d.SetFilterText(QString());
    auto* nameOrCode = d.findChild<QLineEdit*>("Edit2");
    ASSERT_NE(nameOrCode, nullptr);
    nameOrCode->setText("bx-2");
    // setText does not emit textEdited, which Qt sends for the user's own typing. The filter
    // listens to that signal, so it is emitted by hand after each change.
    emit nameOrCode->textEdited(nameOrCode->text());
    EXPECT_EQ(d.CandidateIds(), QStringList{"P2"}) << "名称助记码: the code";
    nameOrCode->setText("套装");
    emit nameOrCode->textEdited(nameOrCode->text());
    EXPECT_EQ(d.CandidateIds(), QStringList{"K1"}) << "or the name";
    nameOrCode->clear();
    emit nameOrCode->textEdited(QString());

    // Ticking the box takes the company from Context, C2. Of the lines' products P2 has stock in
    // C1 and P1 none, so the list is empty.
    d.findChild<QCheckBox*>("CheckHaveDepot")->setChecked(true);
    EXPECT_EQ(d.findChild<TTickComboBox*>("QComNo")->TickedValues(), QStringList{"C2"}) << "the bill's company";
    EXPECT_TRUE(d.CandidateIds().isEmpty()) << "nothing of the lines in the company's stock";
    d.findChild<QCheckBox*>("CheckHaveDepot")->setChecked(false);

    // P1 was the one chosen row in sight and goes. P3 cannot be seen, so removing it would change
    // the caller's value without the user knowing.
    d.RemoveAll();
    EXPECT_EQ(d.ChosenIds(), QStringList{"P3"}) << "removing all takes the rows shown";
    EXPECT_TRUE(d.AcceptSelection()) << "OK needs no choice";
    EXPECT_EQ(d.SelectedIds, QStringList{"P3"}) << "what the lines lack is kept";
}

// The contract class tree holds only the class groups the offered rows lie in;
// a class lists the rows of it and of the classes below it.
TEST_P(PickerAccountSet, TheContractClassPickerShowsOnlyTheGroupsOfTheOfferedRows)
{
    direct("INSERT INTO TBF004 (ContractMostTypeNo, ContractMostTypeName, ParentClsNo, NoPath, ListNo) VALUES "
           "('A', '销售合同', NULL, '/A/', 1), ('A1', '产品销售', 'A', '/A/A1/', 2), ('B', '采购合同', NULL, '/B/', 3)");
    // The rows come from a data set in memory and bring their NoPath along; the class tree is read
    // from TBF004. The paths /A/A1/ and /A/ touch group A, and group B has no row.
    TDataSet contracts;
    for (const char* f : {"ID", "Code", "Name", "NoPath"}) contracts.CreateField(f, ftString, 50);
    contracts.CreateDataSet();
    contracts.AppendRecord({"C1", "c1", "一号合同", "/A/A1/"});
    contracts.AppendRecord({"C2", "c2", "二号合同", "/A/"});
    dialog = std::make_unique<TPickDialog>(); // as the data-aware combo makes it for the code
    dialog->SetCodeTableDispatch(&dispatch);
    dialog->request.dispatchCode = "TBC044";
    dialog->request.source = &contracts;
    dialog->request.multiple = false;
    dialog->Prepare();
    EXPECT_EQ(dialog->Definition().name, QStringLiteral("TVQContractPlusDialog"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("合同类别选择窗"));
    auto* model = static_cast<QStandardItemModel*>(dialog->findChild<QTreeView*>("TreeView")->model());
    QStringList roots;
    for (int i = 0; i < model->rowCount(); ++i) roots << model->item(i)->text();
    EXPECT_EQ(roots, (QStringList{"全部", "销售合同"})) << "no group B among the rows";
    // The sub-class takes C1 alone, its parent both rows, because the path of C1 begins with /A/.
    chooseNode(QStringLiteral("产品销售"));
    EXPECT_EQ(dialog->CandidateIds(), QStringList{"C1"});
    chooseNode(QStringLiteral("销售合同"));
    EXPECT_EQ(dialog->CandidateIds(), (QStringList{"C1", "C2"}));
}

// Accounts of several ticked types; projects by their inner number, with
// "只显示完结项目" leaving the finished ones and taking "包含完结记录" along.
TEST_P(PickerAccountSet, TheAccountChoiceTakesSeveralTypesAndTheProjectChoiceItsFinishedBoxes)
{
    direct("INSERT INTO TAC011 (AccountTypeNo, AccountTypeName) VALUES ('1', '现金'), ('2', '银行'), ('3', '票据')");
    direct("INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, AccountTypeNo, StopUseState) VALUES "
           "('A1', 'a1', '现金户', '1', 1), ('A2', 'a2', '工行户', '2', 1), ('A3', 'a3', '票据户', '3', 1), "
           "('A4', 'a4', '旧银行户', '2', 0)");
    TPickDialog& accounts = open("TVQAccountMutiSelect", "TAC009_AccType", true);
    auto* types = accounts.findChild<TTickComboBox*>("qAccountTypeNo");
    ASSERT_NE(types, nullptr);
    // The bank type has two accounts, of which A4 is stopped and appears only after
    // SetShowStopped. The stop setting stays in force when further types are ticked.
    types->SetTickedValues({"2"});
    EXPECT_EQ(accounts.CandidateIds(), QStringList{"A2"});
    accounts.SetShowStopped(true);
    EXPECT_EQ(accounts.findChild<QCheckBox*>("CheckBoxStop")->text(), QStringLiteral("包含停用账户"));
    EXPECT_EQ(accounts.CandidateIds(), (QStringList{"A2", "A4"}));
    types->SetTickedValues({"1", "2"});
    EXPECT_EQ(accounts.CandidateIds(), (QStringList{"A1", "A2", "A4"})) << "either type";

    seedProjects();
    // The accounts dialog is replaced here and its references are no longer valid. In the project
    // choice the finished state takes the part that stop-use has elsewhere.
    TPickDialog& d = open("TVQProjMutiSelect", "TAF081", true);
    // The code table's own order differs between the backends.
    const auto projects = [&d] {
        QStringList ids = d.CandidateIds();
        ids.sort();
        return ids;
    };
    EXPECT_EQ(d.findChild<QLabel*>("Label1")->text(), QStringLiteral("已选"));
    EXPECT_EQ(projects(), (QStringList{"J1", "J2", "J4", "J5"}));
    EXPECT_EQ(d.findChild<QTableView*>("DBGridEh1")->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("内部项目号"));
    d.SetFilterText("xm-05");
    EXPECT_EQ(d.CandidateIds(), QStringList{"J5"}) << "the inner number";
    d.SetFilterText("");
    auto* stop = d.findChild<QCheckBox*>("CheckBoxStop");
    auto* finishedOnly = d.findChild<QCheckBox*>("CheckBoxStopProj");
    ASSERT_TRUE(stop && finishedOnly);
    EXPECT_EQ(stop->text(), QStringLiteral("包含完结记录"));
    // The two boxes depend on each other. Showing finished projects only makes no sense while they
    // are left out, so it ticks the other box; unticking that one clears this one again. Without
    // the link the list could be empty for no visible reason.
    finishedOnly->click();
    EXPECT_TRUE(stop->isChecked());
    EXPECT_EQ(d.CandidateIds(), QStringList{"J3"});
    stop->click();
    EXPECT_FALSE(finishedOnly->isChecked());
    EXPECT_EQ(projects(), (QStringList{"J1", "J2", "J4", "J5"}));
}

TEST_P(PickerAccountSet, ProductQueryWithOneRowWantedIsOneList)
{
    TPickDialog& d = open("TPrdDlgQuery", "TAF068", false);
    // The same picker as in the two-list tests: the request for one row turns it into a single
    // grid.
    EXPECT_EQ(d.Mode(), pick::PickMode::Grid);
    ASSERT_TRUE(d.SetCurrentId("P3"));
    ASSERT_TRUE(d.AcceptSelection());
    EXPECT_EQ(d.SelectedIds, QStringList{"P3"});
    // After OK the caller's data set has been moved to the chosen row, so a control can read
    // further fields from it.
    EXPECT_EQ(view->FieldByName("Name").AsString(), QStringLiteral("文件柜")) << "the source stands on the row";
}

TEST_P(PickerAccountSet, CustomerQueryMatchesTypedTextAsItselfOnTheServer)
{
    // This picker sends the typed text to the server, where SQL gives some characters a meaning.
    // They have to count as plain text: with "_" as a wildcard, A_B would also find U4, whose name
    // begins with "axb". "[" opens a character set in SQL Server and is expected to match nothing
    // here.
    TPickDialog& d = open("TCustPlusDlgQuery", "TAF071_2", false);
    EXPECT_EQ(d.CandidateIds(), (QStringList{"U1", "U2", "U3", "U4"})) << "customers: types 1 and 3";
    struct Case {
        const char* typed;
        QStringList expected;
    } cases[] = {{"_", {"U3"}}, {"%", {"U2"}}, {"'", {"U1"}}, {"A_B", {"U3"}}, {"c4", {"U4"}}, {"[", {}}};
    for (const Case& c : cases) {
        d.SetFilterText(QString::fromUtf8(c.typed));
        EXPECT_EQ(d.CandidateIds(), c.expected) << c.typed;
    }
    TPickDialog& all = open("TCustPlusDlgQuery_Units", "TAF071", false);
    auto* tabs = all.findChild<QTabBar*>("TabControl");
    ASSERT_NE(tabs, nullptr);
    // One expectation for each tab: all units, customers, suppliers. U3 has type 3 and appears in
    // both of the latter, U5 has type 2 and is missing from the customers.
    const QStringList expected[] = {{"U1", "U2", "U3", "U4", "U5"}, {"U1", "U2", "U3", "U4"}, {"U3", "U5"}};
    for (int tab = 0; tab < 3; ++tab) {
        tabs->setCurrentIndex(tab);
        EXPECT_EQ(all.CandidateIds(), expected[tab]) << "tab " << tab << ": type 3 counts for both";
    }
    TPickDialog& s = open("TCustPlusDlgQuery_Suppliers", "TAF071_3", false);
    // U4 does not match the plain text a_b, and U3 and U5 are the suppliers that do.
    s.SetFilterText("a_b");
    EXPECT_EQ(s.CandidateIds(), (QStringList{"U3", "U5"}));
}

TEST_P(PickerAccountSet, AServerSearchKeepsTheCallersCondition)
{
    // A combo filtered to one customer (a rights limit, a form's own filter) offers that one only, typed text or not.
    dialog.reset(CreatePicker(QStringLiteral("TCustPlusDlgQuery")));
    dialog->SetCodeTableDispatch(&dispatch);
    view = dispatch.GetCodeView(QStringLiteral("TAF071_2"));
    dialog->request.dispatchCode = QStringLiteral("TAF071_2");
    dialog->request.source = view.get();
    // The condition has to be set before Prepare. "c" occurs in the code of every unit, so a
    // search that replaced the condition, in place of adding to it, would bring the other
    // customers back.
    dialog->request.condition = QStringLiteral("ID='U1'");
    dialog->Prepare();
    EXPECT_EQ(dialog->CandidateIds(), QStringList{"U1"});
    dialog->SetFilterText(QStringLiteral("c"));
    EXPECT_EQ(dialog->CandidateIds(), QStringList{"U1"});
}

// The dialog a control made for its code, prepared without showing it.
template <class Control>
const TPickDialog* madeDialog(Control& control)
{
    // The word template is needed because the type of control depends on the template parameter;
    // without it the compiler reads the bracket as a comparison. The dialog is found as a child of
    // its control, and a null result means that none was made.
    return control.template findChild<TPickDialog*>();
}

TEST_P(PickerAccountSet, TheDialogOfACodeDependsOnTheAskingControlAndACodeWithoutOneGetsTheDefault)
{
    direct("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, ListSn, StopUseState) VALUES "
           "('1', '01', '总部', NULL, '/1/', 1, 1), ('3', '0103', '采购部', '1', '/1/3/', 3, 1)");
    QWidget window;
    // The same code appears with both kinds of control where the answers differ: TAF068 gives the
    // multiple product picker to the lookup combo and the product query to the data-aware one.
    const struct {
        const char* code;
        bool dataAware;
        const char* picker;
    } cases[] = {
        {"TAF066", false, "TVQMutiSelect"},        // no dialog of its own: the lookup combo's default
        {"TAF066", true, "Tformdlgquery"},         // the data-aware combo's default
        {"TAF068", false, "TVQPrdMutiSelect"},     // a multi-value combo of products
        {"TAF068", true, "TPrdDlgQuery"},
        {"TAF074", true, "TvqEmpPlus"},
        {"TAF074", false, "TVQEmpMutiSelect"},
        {"TBC044", false, "TVQContractMutiSelect"},
        {"TAF071_2_CRED", false, "TVQCAUnitMutiSelect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.dataAware ? " data-aware" : " lookup"));
        const QString code = QString::fromLatin1(c.code);
        const TPickDialog* made = nullptr;
        if (c.dataAware) {
            auto* combo = new TvqDBLookUpComboBox2(&window);
            combo->setCodeTableDispatch(&dispatch);
            combo->setDispatchCode(code);
            // The data-aware combo needs a field to work on, so a data set with one row and a null
            // key is made for it. The combo itself belongs to window and is freed with it.
            TDataSet row;
            row.CreateField("Key", ftString, 20);
            row.CreateDataSet();
            row.AppendRecord({Variant::null()});
            TDataSource source;
            source.setDataSet(&row);
            combo->setDataSource(&source);
            combo->setDataField("Key");
            EXPECT_NO_THROW(combo->ShowSelectDialog(false));
            made = madeDialog(*combo);
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->Definition().name, QString::fromLatin1(c.picker));
            // source and row end with this block while the combo lives on in window, so the link
            // has to be cut first.
            combo->setDataSource(nullptr);
        } else {
            auto* combo = new TvqLookUpComboBox2(&window);
            combo->setCodeTableDispatch(&dispatch);
            combo->setDispatchCode(code);
            EXPECT_NO_THROW(combo->ShowMultiSelectDialog(false));
            made = madeDialog(*combo);
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->Definition().name, QString::fromLatin1(c.picker));
        }
    }
    // A single choice of contracts for a bill's field (no code table to bind here).
    EXPECT_EQ(TPickerClasses::ClassFor(QStringLiteral("TBC044"), TPickAsker::DataAwareCombo),
              QStringLiteral("TVQContractPlusDialog"));
    EXPECT_EQ(pick::FindPickDefinition(QStringLiteral("TVQContractPlusDialog"))->mode, pick::PickMode::Grid);
    // The lookup edit: its single form for a code without one of its own, over the code's rows.
    auto* edit = new TVQDBEdit(&window);
    edit->setCodeTableDispatch(&dispatch);
    edit->setDispatchCode(QStringLiteral("TAF066"));
    QString shownPicker;
    QStringList shownIds;
    // DoEnterSelect runs a modal dialog and does not return until it is closed. The zero timer
    // fires inside that loop, notes what is shown and rejects the dialog, which lets the call
    // below return.
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<TPickDialog*>(QApplication::activeModalWidget())) {
            shownPicker = d->Definition().name;
            shownIds = d->CandidateIds();
            d->reject();
        }
    });
    edit->DoEnterSelect();
    EXPECT_EQ(shownPicker, QStringLiteral("TVQSingleSelectFrm"));
    EXPECT_EQ(shownIds, (QStringList{"1", "3"}));
}

// The account set's title for the code heads the dialog; the plain multiple
// choice names its stop-use box after what the title lists.
TEST_P(PickerAccountSet, TheDialogTakesTheCodesTitleAndThePlainMultipleChoiceNamesItsStopBoxByIt)
{
    // The title decides the wording of the stop box. 公司仓库 holds both 公司 and 仓库 and has to give 仓库;
    // 部门 and an empty title fall back on the general word. The employee picker has its own wording
    // and ignores the title.
    const struct {
        const char* picker;
        const char* title;
        const char* caption;
    } cases[] = {
        {"TVQMutiSelect", "选择公司", "包含停用公司"},
        {"TVQMutiSelect", "公司仓库", "包含停用仓库"},
        {"TVQMutiSelect", "部门", "包含停用记录"},
        {"TVQMutiSelect", "", "包含停用记录"},
        {"TVQEmpMutiSelect", "公司员工", "包含停用员工"}, // an heir keeps its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picker) + " " + c.title);
        open(QString::fromLatin1(c.picker), QStringLiteral("TAF022"), true);
        dialog->request.title = QString::fromUtf8(c.title);
        // open has prepared the dialog already, without a title. It has to prepare again to take
        // the new one over.
        dialog->Prepare();
        auto* stop = dialog->findChild<QCheckBox*>("CheckBoxStop");
        ASSERT_NE(stop, nullptr);
        EXPECT_EQ(stop->text(), QString::fromUtf8(c.caption));
        auto* title = dialog->findChild<TTitlePanel*>("PanelTitle");
        ASSERT_NE(title, nullptr);
        // An empty title leaves the heading to the definition's own caption. The label's text is
        // trimmed since only the words matter.
        EXPECT_EQ(title->captionLabel()->text().trimmed(),
                  *c.title ? QString::fromUtf8(c.title) : dialog->Definition().caption);
    }
}

TEST_P(PickerAccountSet, ScreensOfATwoListFormAndATreeMultipleChoice)
{
    direct("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, ListSn) VALUES ('1', '01', '总部', NULL, '/1/', 1), "
           "('3', '0103', '采购部', '1', '/1/3/', 3), ('5', '0105', '销售部', '1', '/1/5/', 5)");
    direct("INSERT INTO TDF005 (ProjNo, WithinProjNo, ProjName, ProjTypeNo, ParentProjNo, NoPath, ListNo) VALUES "
           "('J1', 'XM-01', '新厂房', 'C', NULL, '/J1/', 1), ('J2', 'XM-02', '一期土建', 'C', 'J1', '/J1/J2/', 2), "
           "('J3', 'XM-03', '二期安装', 'C', 'J1', '/J1/J3/', 3), ('J4', 'XM-04', '仓库改造', 'C', NULL, '/J4/', 4)");
    {
        TPickDialog& d = open("TVQMutiSelectFrm", "TAF066", true);
        // The preselection is read in Prepare, so the dialog is prepared again after it is set.
        // The inner block ends before the next open, which destroys this dialog.
        d.request.selectedIds = {"3"};
        d.Prepare();
        EXPECT_EQ(d.ChosenIds(), QStringList{"3"});
        d.show();
        EXPECT_FALSE(saveScreenshot(&d, QStringLiteral("picker-two-list")).isEmpty());
    }
    TPickDialog& d = open("TTreeMutiSelForm", "TDF005", true);
    // The tree's SQL gives parentless projects the parent -1 and puts /-1 before the path, so that
    // they hang under the common root. It is read in Prepare like the other Context values.
    d.Context.insert("TreeSql", ProjectAllocationTree);
    d.Prepare();
    chooseNode("新厂房");
    // The four projects are inserted without FinishState, and J3 is offered here together with its
    // parent and J2.
    EXPECT_EQ(d.CandidateIds(), (QStringList{"J1", "J2", "J3"}));
    ASSERT_TRUE(d.SetCurrentId("J2"));
    d.AddCurrent();
    d.resize(760, 480);
    d.show();
    EXPECT_FALSE(saveScreenshot(&d, QStringLiteral("picker-tree-multiple")).isEmpty());
}

TEST_P(PickerAccountSet, TheObjectChooserReplacesACataloguesEntriesInOneTransaction)
{
    direct("INSERT INTO TAF227 (CatalogNo, SysObjectMark, ListSn) VALUES ('K1', 'old', 1), ('K2', 'other', 1)");
    // The old entry goes and the new ones are numbered from 1 in the order handed over, so 1524
    // gets ListSn 2. The entry of K2 shows that the deletion is held to one catalogue.
    SaveCatalogueObjects(*conn, "K1", {"3205", "1524"});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TAF227 WHERE CatalogNo = 'K1' AND SysObjectMark = 'old'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT SysObjectMark FROM TAF227 WHERE CatalogNo = 'K1' AND ListSn = 2").toString(), "1524");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TAF227 WHERE CatalogNo = 'K2'").toInt(), 1) << "other catalogues stay";
    {
        // Inside a caller's transaction that fails, nothing of the replacement stays.
        TADOTransaction outer(*conn);
        SaveCatalogueObjects(*conn, "K1", {"9"});
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TAF227 WHERE CatalogNo = 'K1'").toInt(), 2);
    SaveCatalogueObjects(*conn, "K1", {});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TAF227 WHERE CatalogNo = 'K1'").toInt(), 0) << "nothing chosen empties it";
}

TEST_P(PickerAccountSet, AppendAddsThroughTheMaintenanceFormAndRefreshKeepsTheChoice)
{
    direct("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, ListSn) VALUES ('1', '01', '总部', NULL, '/1/', 1), "
           "('3', '0103', '采购部', '1', '/1/3/', 3)");
    // Hands the picker a bare form that has an action named ActAppend. Triggering that action
    // inserts the department 销售部, as a maintenance form would after the user's entry.
    dispatch.OnCreateCodeNewForm = [this](const QString&, QWidget*& form) {
        form = new QWidget;
        auto* append = new QAction(form);
        append->setObjectName("ActAppend");
        QObject::connect(append, &QAction::triggered, [this] {
            direct("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, ListSn) VALUES "
                   "('5', '0105', '销售部', '1', '/1/5/', 5)");
        });
    };
    TPickDialog& d = open("TVQMutiSelectFrm", "TAF066", true);
    d.request.selectedIds = {"3"};
    d.Prepare();
    auto* append = d.findChild<QToolButton*>("Vq_2_SetCataButton");
    ASSERT_NE(append, nullptr);
    EXPECT_FALSE(append->isHidden());
    // The click runs the form's action and reads the rows again. Department 5 appears among the
    // candidates while 3 stays chosen and out of them.
    append->click();
    EXPECT_EQ(d.CandidateIds(), (QStringList{"1", "5"}));
    EXPECT_EQ(d.ChosenIds(), QStringList{"3"}) << "the choice stays";
}

// The single list shows the names in the installation's own terms and
// narrows by them; it offers departments in use only, the caller's only IDs,
// and stands on the caller's value.
TEST_P(PickerAccountSet, TheSingleListShowsTheInstallationsTermsAndStandsOnTheValue)
{
    direct("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, ListSn, StopUseState) VALUES "
           "('1', '01', '总部', NULL, '/1/', 1, 1), ('3', '0103', '采购部', '1', '/1/3/', 3, 1), "
           "('5', '0105', '采购二部', '1', '/1/5/', 5, 0), ('7', '0107', '销售部', '1', '/1/7/', 7, 1)");
    direct("INSERT INTO TAS186 (PrepareName, IndividuationName) VALUES ('采购', '供应')");
    // The terms are the program's own for every later test.
    struct Forget {
        std::function<void()> run;
        ~Forget() { run(); }
    } forget{[this] {
        direct("DELETE FROM TAS186");
        LoadIndividuationNames(*conn);
    }};
    // The terms have to be loaded before the dialog reads its rows, since the names are renamed as
    // they are read. Just the part 采购 is replaced, so 采购部 becomes 供应部.
    LoadIndividuationNames(*conn);
    TPickDialog& d = open("TVQSingleSelectFrm", "TAF066", false);
    EXPECT_EQ(d.CandidateIds(), (QStringList{"1", "3", "7"})) << "the stopped department is not offered";
    EXPECT_EQ(d.Rows().Value(d.Rows().RowOfId("3"), "Name"), QStringLiteral("供应部"));
    d.SetFilterText("供应");
    EXPECT_EQ(d.CandidateIds(), QStringList{"3"}) << "typing finds the shown name";
    // markedIds is the full list of what may be offered. Preparing again also drops the typed
    // text: 销售部 would not match it and is back in the list.
    d.request.markedIds = {"3", "7"};
    d.request.selectedIds = {"7"};
    d.Prepare();
    EXPECT_EQ(d.CandidateIds(), (QStringList{"3", "7"}));
    EXPECT_EQ(d.CurrentId(), QStringLiteral("7"));
    ASSERT_TRUE(d.AcceptSelection());
    EXPECT_EQ(d.SelectedNames, QStringList{"销售部"});
    // Department 1 exists but is not among the marked ones, so the value cannot be shown and the
    // cursor falls on the first row, 3.
    d.request.selectedIds = {"1"};
    d.Prepare();
    EXPECT_EQ(d.CurrentId(), QStringLiteral("3")) << "a value not offered leaves the first row current";
}

// A preselected key that the caller's condition hides stays chosen, also over
// a refresh, without being offered; a key the code table lacks is dropped.
TEST_P(PickerAccountSet, APreselectionHiddenByTheConditionIsKeptAndAnUnknownKeyDropped)
{
    direct("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, ListSn) VALUES ('1', '01', '总部', NULL, '/1/', 1), "
           "('3', '0103', '采购部', '1', '/1/3/', 3), ('5', '0105', '销售部', '1', '/1/5/', 5)");
    open(QStringLiteral("TVQMutiSelectFrm"), QStringLiteral("TAF066"), true);
    dialog->request.condition = QStringLiteral("ID <> '3'");
    // Three kinds of key: 3 exists but the condition hides it, 99 exists nowhere, 5 is an ordinary
    // row. Dropping 3 would take a value from the caller that the user cannot see; 99 has no name
    // to show.
    dialog->request.selectedIds = {"3", "99", "5"};
    dialog->Prepare();
    EXPECT_EQ(dialog->ChosenIds(), (QStringList{"3", "5"}));
    EXPECT_EQ(dialog->CandidateIds(), QStringList{"1"});
    dialog->RefreshData();
    EXPECT_EQ(dialog->ChosenIds(), (QStringList{"3", "5"})) << "a refresh keeps it";
    ASSERT_TRUE(dialog->AcceptSelection());
    EXPECT_EQ(dialog->SelectedIds, (QStringList{"3", "5"}));
    // The name of the hidden department is known too, so its row is read apart from the condition.
    EXPECT_EQ(dialog->SelectedNames, (QStringList{"采购部", "销售部"}));
}

// The subject choice opens on the tree of the payout kinds in use with every
// subject under its parent or kind, the first kind chosen; a node narrows the
// candidates to the leaves below it.
TEST_P(PickerAccountSet, TheSubjectChoiceNarrowsByTheTreeOfPayoutKindsAndSubjects)
{
    // Function 61 is switched on here before the dialog is opened. The subjects refer to their
    // kind by PayoutType, and the kinds FYZC and ZCZC become the two roots of the tree.
    direct("INSERT INTO TAS115 (FunctionNo, StopUseState) VALUES ('61', 1)");
    direct("INSERT INTO TAC001 (ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, ParentNo, Nopath, PayoutType, "
           "ListSn, StopUseState) VALUES ('S1', '01', '差旅费', NULL, '/S1/', 'FYZC', 1, 1), "
           "('S3', '0101', '市内交通', 'S1', '/S1/S3/', 'FYZC', 2, 1), ('S5', '0102', '住宿', 'S1', '/S1/S5/', 'FYZC', 3, 0), "
           "('S4', '02', '会议费', NULL, '/S4/', 'FYZC', 4, 1), ('S2', '03', '折旧', NULL, '/S2/', 'ZCZC', 5, 1)");
    TPickDialog& d = open("TVQSubjectMutiSelect", "TAC001_7", true);
    auto* tree = d.findChild<QTreeView*>("TreeView");
    ASSERT_NE(tree, nullptr);
    auto* model = static_cast<QStandardItemModel*>(tree->model());
    QStringList roots;
    for (int i = 0; i < model->rowCount(); ++i) roots << model->item(i)->text();
    EXPECT_EQ(roots, (QStringList{"当期费用支出", "资产性支出"}));
    // The two subjects without a parent, S1 and S4, hang directly under their kind; S3 and S5 lie
    // one level deeper.
    EXPECT_EQ(model->item(0)->rowCount(), 2) << "差旅费 and 会议费 under their kind";
    EXPECT_EQ(tree->currentIndex().data().toString(), QStringLiteral("当期费用支出"));
    // S1 is a parent and so not offered itself. S5 is stopped, which leaves S3 and S4; S2 belongs
    // to the other kind.
    EXPECT_EQ(d.CandidateIds(), (QStringList{"S3", "S4"})) << "leaves in use of the kind";
    chooseNode(QStringLiteral("差旅费"));
    EXPECT_EQ(d.CandidateIds(), QStringList{"S3"});
    d.SetShowStopped(true);
    EXPECT_EQ(d.CandidateIds(), (QStringList{"S3", "S5"})) << "stopped subjects stand in the tree and the list";
}

TEST_P(PickerAccountSet, ServiceClassesGetAnUnassignedNodeForTheItemsOfTheClassItself)
{
    // A holds S3 and A1; A1 holds S1 and A11; A11 holds nothing but A111 (S2); B stands alone (S5).
    direct("INSERT INTO TAF077 (ServiceChargeClsNo, ServiceChargeClsName, ParentClsNo, NoPath, ListSn) VALUES "
           "('A', '维修', NULL, '/A/', 1), ('A1', '上门', 'A', '/A/A1/', 2), ('A11', '加急', 'A1', '/A/A1/A11/', 3), "
           "('A111', '夜间', 'A11', '/A/A1/A11/A111/', 4), ('B', '培训', NULL, '/B/', 5)");
    direct("INSERT INTO TAF070 (ServiceChargeNo, ServiceChargeCode, ServiceChargeName, FixupPrc, StopUseState) VALUES "
           "('S1', 's1', '上门费', 30, 1), ('S2', 's2', '夜间费', 80, 1), ('S3', 's3', '检测费', 10, 1), "
           "('S4', 's4', '杂费', 5, 1), ('S5', 's5', '课时费', 100, 1), ('S6', 's6', '旧费', 1, 0)");
    direct("INSERT INTO TAF228 (ServiceChargeNo, ServiceChargeClsNo) VALUES "
           "('S1', 'A1'), ('S2', 'A111'), ('S3', 'A'), ('S5', 'B')");
    // Both pickers show the same tree and have to agree, so they run through the same cases.
    for (const char* picker : {"TServicePlusDlgQuery", "TVQServiceChargeMutiSelect"}) {
        SCOPED_TRACE(picker);
        TPickDialog& d = open(picker, "TAF070", true);
        // The added nodes share the number -3, so the parent is needed to tell them apart. Under
        // A1 the node holds S1, which is assigned to A1 itself. Under the top class A it also
        // takes S4, which has no class, and S5, whose class B has no sub-classes and thus no such
        // node of its own. The stopped S6 is in none of them.
        struct Case {
            const char* node;
            const char* parent;
            QStringList items;
        } cases[] = {{"", "", {"S1", "S2", "S3", "S4", "S5"}},
                     {"A", "", {"S1", "S2", "S3"}},
                     {"A1", "", {"S1", "S2"}},
                     {"-3", "A1", {"S1"}},
                     {"-3", "A", {"S3", "S4", "S5"}}};
        for (const Case& c : cases) {
            ASSERT_TRUE(d.SetNarrowerNode(c.node, c.parent)) << c.node << " " << c.parent;
            EXPECT_EQ(d.CandidateIds(), c.items) << c.node << " under " << c.parent;
        }
        // SetNarrowerNode returns false for a node the tree does not have. A11 holds no item of
        // its own and B has no classes below it, so neither gets the added node.
        EXPECT_FALSE(d.SetNarrowerNode("-3", "A11")) << "a class below the top holding nothing itself";
        EXPECT_FALSE(d.SetNarrowerNode("-3", "B")) << "a class without sub-classes";
        ASSERT_TRUE(d.SetNarrowerNode("A", ""));
        ASSERT_TRUE(d.SetCurrentId("S2"));
        d.AddCurrent();
        // Moves away from the class and back to the root. The chosen S2 must not come back with
        // the new narrowing.
        ASSERT_TRUE(d.SetNarrowerNode("-3", "A"));
        ASSERT_TRUE(d.SetNarrowerNode("", ""));
        EXPECT_FALSE(d.CandidateIds().contains("S2")) << "a chosen item stays out after class changes";
    }
    // The query's chosen list shows each item's price, also after adding all.
    TPickDialog& d = open("TServicePlusDlgQuery", "TAF070", true);
    EXPECT_EQ(d.findChild<QLabel*>("Label2")->text(), QStringLiteral("编码:"));
    d.AddAll();
    const QAbstractItemModel* chosen = d.findChild<QTableView*>("SelGrid")->model();
    ASSERT_EQ(chosen->columnCount(), 3);
    EXPECT_EQ(chosen->headerData(1, Qt::Horizontal).toString(), QStringLiteral("助记码"));
    EXPECT_EQ(chosen->headerData(2, Qt::Horizontal).toString(), QStringLiteral("价格"));
    QStringList prices;
    // The prices go through a number, so the comparison does not depend on the decimals shown. The
    // order is that of the items, S1 to S5.
    for (int r = 0; r < chosen->rowCount(); ++r) prices << QString::number(chosen->index(r, 2).data().toDouble());
    EXPECT_EQ(prices, (QStringList{"30", "80", "10", "5", "100"}));
}

TEST_P(PickerAccountSet, ABudgetKindChoosesItsDepartmentsAndOkWantsOne)
{
    direct("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, ListSn) VALUES ('1', '01', '总部', NULL, '/1/', 1), "
           "('3', '0103', '采购部', '1', '/1/3/', 3), ('5', '0105', '销售部', '1', '/1/5/', 5)");
    direct("INSERT INTO TAC003 (BudgetKindNo, BudgetName) VALUES ('K1', '费用预算'), ('K2', '空预算')");
    // K1 has department 5 twice, the second time with a preparer, and it must come out once. The
    // row of K9 belongs to a kind that is not in the list.
    direct("INSERT INTO TAC073 (BudgetKindNo, DeptNo, WorkoutManNo) VALUES ('K1', '3', NULL), ('K1', '5', NULL), "
           "('K1', '5', 'E1'), ('K9', '1', NULL)");
    RecordingMessagePresenter answers;
    ScopedMessagePresenter scope(&answers);
    dialog.reset(CreatePicker("TVQDeptMutiSelect"));
    dialog->SetCodeTableDispatch(&dispatch);
    dialog->request.multiple = true;
    dialog->Prepare();
    TPickDialog& d = *dialog;
    // No kind is chosen yet, so OK is refused with a message. The departments themselves may be
    // missing: further down a kind without them is accepted.
    EXPECT_FALSE(d.AcceptSelection());
    ASSERT_EQ(answers.requests.size(), 1);
    EXPECT_EQ(answers.requests[0].text, QStringLiteral("预算种类不能为空！"));

    auto* kind = d.findChild<QComboBox*>("BudgetKindNo");
    ASSERT_NE(kind, nullptr);
    kind->setCurrentIndex(kind->findText("费用预算"));
    EXPECT_EQ(d.ChosenIds(), (QStringList{"3", "5"})) << "its departments, the preparers' rows not counted twice";
    EXPECT_EQ(d.windowTitle(), QStringLiteral("设置“费用预算”的预算部门"));
    kind->setCurrentIndex(kind->findText("空预算"));
    EXPECT_TRUE(d.ChosenIds().isEmpty()) << "a kind without departments";
    ASSERT_TRUE(d.AcceptSelection());

    // Plain moves without a kind, for callers that want neither.
    d.Context.insert("SkipBudgetKindCheck", true);
    d.Context.insert("SkipHierarchyRule", true);
    d.Prepare();
    // The dialog is not shown, so isVisible would be false in either case. isVisibleTo asks
    // whether the box would be seen if the dialog were.
    EXPECT_FALSE(kind->isVisibleTo(&d));
    ASSERT_TRUE(d.SetCurrentId("1"));
    d.AddCurrent();
    ASSERT_TRUE(d.SetCurrentId("3"));
    d.AddCurrent();
    EXPECT_EQ(d.ChosenIds(), (QStringList{"1", "3"})) << "a department with its parent";
    EXPECT_TRUE(d.AcceptSelection());
}

// The detail panel shows the project as the detail view gives it, with who
// registered it and its parent; the caller's code stands chosen at show; with
// the type "C" in the types the list holds type "C" only, without customers.
TEST_P(PickerAccountSet, TheProjectQueryShowsTheDetailViewLocatesTheCallersCodeAndKeepsTypeC)
{
    seedProjects();
    direct("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E1', 'e1', '张三', 1)");
    direct("UPDATE TDF005 SET RegMan = 'E1', RegTime = '2026-02-03 10:00:00', Memo = '加急' WHERE ProjNo = 'J2'");
    direct("INSERT INTO TDF005 (ProjNo, WithinProjNo, ProjName, ProjTypeNo, NoPath, ListNo, IfMinorDetails) VALUES "
           "('K1', 'KX-01', '外包', 'K', '/K1/', 6, 1)");
    direct("INSERT INTO TAX060 (ProjTypeNo, ProjTypeName) VALUES ('C', '工程'), ('K', '其他')");
    TPickDialog& d = open("TProjPlusDlgQuery", "TDF005", false);
    // The caller's code is the inner number XM-02 and not the key. Preparing with it makes J2
    // current both in the tree and in the list.
    d.Context.insert("LocateCode", QStringLiteral("XM-02"));
    d.Prepare();
    EXPECT_EQ(d.NarrowerNode(), QStringLiteral("J2"));
    EXPECT_EQ(d.CurrentId(), QStringLiteral("J2"));
    QStringList shown;
    // The labels are gathered as a flat list because the panel is built at run time. The parent's
    // data stands in one label with line breaks, so it is compared as one text.
    for (const QLabel* l : d.findChild<QWidget*>("EditPan")->findChildren<QLabel*>()) shown << l->text();
    const QString all = shown.join(u'|');
    for (const char* text : {"登记人:", "张三", "备注:", "加急", "登记日期:", "项目系统编号:J1\n内部项目号:XM-01\n项目名称:新厂房"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text << " in " << all.toStdString();
    EXPECT_TRUE(all.contains("2026-02-03")) << all.toStdString();

    // The field chooser on the detail panel offers its rows in the panel's
    // order; the rows it leaves out go, the parent's box with "上级项目".
    const auto captions = [&d] {
        QStringList out;
        const auto* form = qobject_cast<QFormLayout*>(d.findChild<QWidget*>("EditPan")->layout());
        for (int r = 0; r < form->rowCount(); ++r)
            if (const QLayoutItem* item = form->itemAt(r, QFormLayout::LabelRole); item && item->widget())
                out << qobject_cast<QLabel*>(item->widget())->text();
        return out;
    };
    const QStringList designed{"项目系统编号:", "内部项目号:", "项目名称:", "项目说明:", "开始日期:", "结束日期:",
                               "登记人:", "登记日期:", "备注:", "完结状态:", "上级项目:"};
    EXPECT_EQ(captions(), designed);
    QStringList offered;
    // The chooser is handed to this callback in place of being run as a modal window. The callback
    // notes the entries, unticks two of them, presses OK and returns the result, which tells
    // ChooseColumns to take the choice over.
    ASSERT_TRUE(d.ChooseColumns([&offered](QDialog& chooser) {
        auto* list = chooser.findChild<QListWidget*>("lbColumns");
        // The data set's fields are the chooser's group: ticking its box draws them bold.
        auto* group = chooser.findChild<QCheckBox*>("UseGroupBox");
        EXPECT_NE(group, nullptr);
        if (group) {
            EXPECT_EQ(group->text(), QStringLiteral("金额字段"));
            EXPECT_FALSE(group->isChecked());
            group->setChecked(true);
            EXPECT_TRUE(list->item(0)->font().bold());
            group->setChecked(false);
            EXPECT_FALSE(list->item(0)->font().bold());
        }
        for (int i = 0; i < list->count(); ++i) {
            offered << list->item(i)->text();
            if (list->item(i)->text() == u"备注" || list->item(i)->text() == u"上级项目")
                list->item(i)->setCheckState(Qt::Unchecked);
        }
        chooser.findChild<QPushButton*>("btnOK")->click();
        return chooser.result();
    }));
    QStringList plain = designed;
    // The chooser lists the captions without the colon the panel puts after them, so the last
    // character is cut off before comparing.
    for (QString& c : plain) c.chop(1);
    EXPECT_EQ(offered, plain);
    QStringList expected = designed;
    expected.removeAll("备注:");
    expected.removeAll("上级项目:");
    EXPECT_EQ(captions(), expected);
    // Changing the project fills the panel anew. The choice of fields must survive that and not
    // come back in full.
    chooseNode("新厂房");
    chooseNode("一期土建");
    EXPECT_EQ(captions(), expected) << "the choice holds for the next project";
    EXPECT_TRUE(d.findChild<QTableView*>("DBGridEhDetail")->isHidden());

    auto* tabs = d.findChild<QTabBar*>("TabProjType");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 1) << "the query reads type C only";
    EXPECT_TRUE(tabs->isHidden());
    // The second box switches to list mode, where 全部 lists the projects of the whole tree. K1 has
    // type K and must be missing there too.
    d.findChild<QCheckBox*>("CheckBox2")->setChecked(true);
    chooseNode("全部");
    EXPECT_FALSE(d.CandidateIds().contains("K1")) << "a project of another type";
    EXPECT_TRUE(d.CandidateIds().contains("J4"));
    auto* grid = d.findChild<QTableView*>("DBGridEh1");
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == u"客户") EXPECT_TRUE(grid->isColumnHidden(c));
}

TEST_P(PickerAccountSet, TheProjectQueryShowsDetailsTakesLeafProjectsAndMovesAProjectByDragAndDrop)
{
    seedProjects();
    // A move is an operation of the project register: the operator is logged in, as in the program.
    addOperator(*db, 1, QStringLiteral("secret"));
    // Without a successful login the moves further down would have no operator behind them, hence
    // ASSERT: the rest of the test rests on it.
    ASSERT_EQ(logIn(*conn, 1, QStringLiteral("secret")), 0);
    RecordingMessagePresenter answers;
    ScopedMessagePresenter scope(&answers);
    TPickDialog& d = open("TProjPlusDlgQuery", "TDF005", false);
    auto* details = d.findChild<QCheckBox*>("CheckBox1");
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->isChecked()) << "detail mode at the start";
    EXPECT_TRUE(d.CandidateIds().isEmpty()) << "全部 is no project";
    chooseNode("一期土建");
    EXPECT_EQ(d.CandidateIds(), QStringList{"J2"}) << "the list holds exactly the node's project";
    auto* ok = d.findChild<QPushButton*>("btnOK");
    EXPECT_TRUE(ok->isEnabled());
    // J1 has sub-projects, so it can be looked at but not taken. The button and AcceptSelection
    // both refuse, as a caller may use either way.
    chooseNode("新厂房");
    EXPECT_FALSE(ok->isEnabled()) << "a project with sub-projects is not taken";
    EXPECT_FALSE(d.AcceptSelection());
    auto* panel = d.findChild<QWidget*>("EditPan");
    ASSERT_NE(panel, nullptr);
    QStringList shown;
    for (const QLabel* l : panel->findChildren<QLabel*>()) shown << l->text();
    EXPECT_TRUE(shown.contains("XM-01") && shown.contains("未完结")) << shown.join(u'|').toStdString();

    // The two boxes exclude each other: ticking the second leaves detail mode. The node J1 is
    // still chosen and the list now holds its branch, J1 and J2, without the finished J3.
    d.findChild<QCheckBox*>("CheckBox2")->setChecked(true);
    EXPECT_FALSE(details->isChecked());
    EXPECT_EQ(d.CandidateIds(), (QStringList{"J1", "J2"})) << "the branch, the finished one hidden";
    auto* finish = d.findChild<QComboBox*>("cbbTreeView");
    ASSERT_NE(finish, nullptr);
    finish->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt reserves for the user's own choice. The
    // dialog reacts to that signal, so it is emitted by hand.
    emit finish->activated(1);
    EXPECT_EQ(d.CandidateIds(), QStringList{"J3"}) << "已完结 shows the finished ones";
    finish->setCurrentIndex(0);
    emit finish->activated(0);

    // The start-date range, each end on its own.
    direct("UPDATE TDF005 SET StartDt = '2026-03-01' WHERE ProjNo = 'J1'");
    direct("UPDATE TDF005 SET StartDt = '2026-05-01' WHERE ProjNo = 'J2'");
    d.RefreshData();
    auto* from = d.findChild<QDateEdit*>("wDateTimePickerStartDtFrom");
    auto* to = d.findChild<QDateEdit*>("wDateTimePickerStartDtTo");
    ASSERT_TRUE(from && to);
    // One end is set and the other left at its minimum date, which counts as no limit. J1 starts
    // on 1 March and passes "to 1 April"; J2 starts on 1 May and passes "from 1 April".
    // FlushFilter applies a change that is still waiting.
    to->setDate(QDate(2026, 4, 1));
    d.FlushFilter();
    EXPECT_EQ(d.CandidateIds(), QStringList{"J1"}) << "only 至: starting on or before it";
    to->setDate(to->minimumDate());
    from->setDate(QDate(2026, 4, 1));
    d.FlushFilter();
    EXPECT_EQ(d.CandidateIds(), QStringList{"J2"});
    from->setDate(from->minimumDate());
    d.FlushFilter();

    // Moving: never onto itself, below itself or onto its own parent.
    EXPECT_FALSE(d.CanMoveNarrowerNode("J1", "J2"));
    EXPECT_FALSE(d.CanMoveNarrowerNode("J2", "J1"));
    EXPECT_FALSE(d.CanMoveNarrowerNode("J4", "-1")) << "already at the top";
    EXPECT_TRUE(d.CanMoveNarrowerNode("J4", "J2"));
    d.Context.insert("MayEditProjects", false);
    EXPECT_FALSE(d.MoveNarrowerNode("J4", "J2")) << "without the edit right";
    d.Context.insert("MayEditProjects", true);
    // J3 is finished and takes no sub-projects. This is the second recorded message; the first
    // came from the attempt without the right. The database is read afterwards to show that
    // neither attempt changed it.
    EXPECT_FALSE(d.MoveNarrowerNode("J4", "J3"));
    ASSERT_EQ(answers.requests.size(), 2);
    EXPECT_EQ(answers.requests[1].text, QStringLiteral("不能拖动到已停用的节点上"));
    EXPECT_EQ(scalar("SELECT ParentProjNo FROM TDF005 WHERE ProjNo = 'J4'").toString(), QString());

    // The drag itself: 仓库改造 dropped on 一期土建 takes its sub-project along.
    auto* tree = d.findChild<QTreeView*>("TreeView");
    d.resize(900, 520);
    d.show();
    QCoreApplication::processEvents();
    chooseNode("仓库改造");
    tree->expandAll();
    const QModelIndex dragged = tree->currentIndex();
    auto* model = static_cast<QStandardItemModel*>(tree->model());
    const QModelIndex onto = model->match(model->index(0, 0), Qt::DisplayRole, "一期土建", 1,
                                          Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_TRUE(onto.isValid());
    // A real QDrag would follow the mouse in a loop of its own. The test takes the model's own
    // mime data and sends the enter and drop events to the viewport, where an item view receives
    // them, aimed at the middle of the target row.
    std::unique_ptr<QMimeData> data(model->mimeData({dragged}));
    const QPoint at = tree->visualRect(onto).center();
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &enter);
    QDropEvent drop(QPointF(at), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &drop);
    // The count is unchanged from before, so the drop met no refusal.
    EXPECT_EQ(answers.requests.size(), 2) << answers.requests.last().text.toStdString();
    EXPECT_EQ(scalar("SELECT ParentProjNo FROM TDF005 WHERE ProjNo = 'J4'").toString(), QStringLiteral("J2"));
    // J5 was not dragged itself. Its path must be rewritten with that of its parent, from /J4/J5/
    // to /J1/J2/J4/J5/, or the branch filters would no longer find it.
    EXPECT_EQ(scalar("SELECT NoPath FROM TDF005 WHERE ProjNo = 'J5'").toString(), QStringLiteral("/J1/J2/J4/J5/"));
    EXPECT_EQ(d.NarrowerNode(), QStringLiteral("J4")) << "the moved node stays chosen";
    EXPECT_EQ(d.CandidateIds(), (QStringList{"J4", "J5"})) << "rows read again with their new paths";

    // -1 is the root node 全部. The parent is stored as NULL and not as -1, and the path of J5 gets
    // its former value back.
    ASSERT_TRUE(d.MoveNarrowerNode("J4", "-1"));
    EXPECT_TRUE(scalar("SELECT ParentProjNo FROM TDF005 WHERE ProjNo = 'J4'").isNull()) << "全部 makes it a top project";
    EXPECT_EQ(scalar("SELECT NoPath FROM TDF005 WHERE ProjNo = 'J5'").toString(), QStringLiteral("/J4/J5/"));
}

TEST_P(PickerAccountSet, TheObjectChooserOffersObjectsByTypeTabAndSystemAndTheSystemFunctions)
{
    seedObjects();
    dialog.reset(CreatePicker("TSetSysObejectDialogFrmEx"));
    dialog->SetCodeTableDispatch(&dispatch);
    dialog->request.multiple = true;
    dialog->request.selectedIds = {"201", "101"};
    // List mode is set before Prepare, which builds the tabs from it. No code or source is given:
    // the chooser reads the objects itself.
    dialog->Context.insert("ListMode", true);
    dialog->Prepare();
    TPickDialog& d = *dialog;
    auto* tabs = d.findChild<QTabBar*>("TabObjectType");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 3) << "list mode offers no 系统对象 tab";
    EXPECT_EQ(d.ChosenIds(), (QStringList{"201", "101"})) << "in the order handed over";
    struct Case {
        const char* node;
        int tab;
        QStringList candidates;
    } cases[] = {{"S2", 0, {"102"}}, {"S1", 0, {"101"}}, {"S1", 1, {"201"}}, {"99999", 0, {"ActCalc", "actShowBillForm"}}};
    // Empties the choice so that 101 and 201 are candidates again. Without this the cases for S1
    // would find nothing.
    d.RemoveAll();
    for (const Case& c : cases) {
        // Node and tab narrow together. S1 has a bill kind on tab 0 and a report on tab 1, and
        // node 99999 stands for the system functions.
        ASSERT_TRUE(d.SetNarrowerNode(c.node)) << c.node;
        tabs->setCurrentIndex(c.tab);
        QStringList got = d.CandidateIds();
        got.sort();
        EXPECT_EQ(got, c.candidates) << c.node << " tab " << c.tab;
    }
    d.Context.insert("ListMode", false);
    d.Prepare();
    EXPECT_EQ(tabs->count(), 4);
    // S1 is chosen on purpose: the functions belong to no system, so the fourth tab has to ignore
    // the node.
    ASSERT_TRUE(d.SetNarrowerNode("S1"));
    tabs->setCurrentIndex(3);
    QStringList functions = d.CandidateIds();
    functions.sort();
    EXPECT_EQ(functions, (QStringList{"ActCalc", "actShowBillForm"})) << "the tab shows the functions whatever the system";
}

TEST_P(PickerAccountSet, TheSerialQueryNarrowsByCustomerAndTheEquipmentSummary)
{
    seedSerials();
    TPickDialog& d = open("TEquipmentPlusForm", "TBD009", false);
    auto* summary = d.findChild<QTableView*>("GridTBD008");
    ASSERT_NE(summary, nullptr);
    // Joins the first two columns, name and number, so a whole line can be compared at once. The
    // heading of the total starts with a blank.
    const auto summaryRows = [summary] {
        QStringList out;
        for (int r = 0; r < summary->model()->rowCount(); ++r)
            out << summary->model()->index(r, 0).data().toString() + u'=' + summary->model()->index(r, 1).data().toString();
        return out;
    };
    EXPECT_EQ(summaryRows(), (QStringList{"空调=3", "电梯=1", " 全部=4"})) << "per equipment and the total";
    EXPECT_EQ(d.CandidateIds(), (QStringList{"SN1", "SN2", "SN3", "SN4"}));
    // The first line is 空调, which both customers have: SN1 and SN2 of U1, SN4 of U4. The total
    // line at index 2 takes the narrowing away again.
    summary->setCurrentIndex(summary->model()->index(0, 0));
    EXPECT_EQ(d.CandidateIds(), (QStringList{"SN1", "SN2", "SN4"}));
    summary->setCurrentIndex(summary->model()->index(2, 0));
    EXPECT_EQ(d.CandidateIds().size(), 4) << " 全部 narrows nothing";

    auto* customer = d.findChild<QComboBox*>("CustBox");
    ASSERT_NE(customer, nullptr);
    // Choosing the customer recounts the summary: of the three 空调 two are U1's, and SN4 leaves the
    // list.
    customer->setCurrentIndex(customer->findData("U1"));
    EXPECT_EQ(summaryRows(), (QStringList{"空调=2", "电梯=1"})) << "the customer's equipment";
    EXPECT_EQ(d.CandidateIds(), (QStringList{"SN1", "SN2", "SN3"}));
    d.SetFilterText("n3");
    EXPECT_EQ(d.CandidateIds(), QStringList{"SN3"}) << "the serial text anywhere in the number";
    const QAbstractItemModel* list = d.findChild<QTableView*>("DBGridEh1")->model();
    int periodColumn = -1;
    // The column is found by its heading, so the check holds when columns are moved. -1 stays if
    // it is missing and the ASSERT stops the test.
    for (int c = 0; c < list->columnCount(); ++c)
        if (list->headerData(c, Qt::Horizontal).toString() == QStringLiteral("保修期")) periodColumn = c;
    ASSERT_GE(periodColumn, 0);
    // SN3 comes from R1's second row, whose guarantee starts and ends on 5 March, which is one
    // day.
    EXPECT_EQ(list->index(0, periodColumn).data().toString(), QStringLiteral("1天"));
    d.SetFilterText("zz");
    EXPECT_FALSE(d.findChild<QPushButton*>("btnOK")->isEnabled()) << "nothing to take";

    // The caller's condition names the customer, and the box has to show that choice and not just
    // apply it. SN4 has its end on 1 March, before the start on 5 March, hence the invalid value.
    d.request.condition = "UserNo='U4'";
    d.Prepare();
    EXPECT_EQ(customer->currentData().toString(), QStringLiteral("U4")) << "the caller's customer is chosen";
    EXPECT_EQ(summaryRows(), QStringList{"空调=1"});
    EXPECT_EQ(d.CandidateIds(), QStringList{"SN4"});
    EXPECT_EQ(list->index(0, periodColumn).data().toString(), QStringLiteral("无效值"));
}

TEST_P(PickerAccountSet, TheSerialQueryNarrowsByTheCustomersDepartment)
{
    seedSerials();
    direct("INSERT INTO TAD003 (CustDeptNo, CustNo, CustDeptName) VALUES ('D1', 'U1', '工程部'), ('D2', 'U1', '总务部'), "
           "('D3', 'U4', '后勤部')");
    direct("INSERT INTO TAD007 (CustManNo, Name, CustNo, CustDeptNo) VALUES ('M1', '王工', 'U1', 'D1')");
    // SN1 and SN3 go to D1 with a user, SN2 to D2 and SN4 to the other customer's D3, so each
    // department has serial numbers of its own.
    direct("UPDATE TBD009 SET UsedDept = 'D1', UsedMan = 'M1' WHERE PrdListNo IN ('SN1', 'SN3')");
    direct("UPDATE TBD009 SET UsedDept = 'D2' WHERE PrdListNo = 'SN2'");
    direct("UPDATE TBD009 SET UsedDept = 'D3' WHERE PrdListNo = 'SN4'");
    TPickDialog& d = open("TEquipmentPlusForm", "TBD009", false);
    auto* customer = d.findChild<QComboBox*>("CustBox");
    auto* department = d.findChild<QComboBox*>("CustDeptNo");
    ASSERT_NE(customer, nullptr);
    ASSERT_NE(department, nullptr);
    const auto items = [department] {
        QStringList out;
        // Starts at 1 because the first entry stands for no department.
        for (int i = 1; i < department->count(); ++i) out << department->itemText(i);
        return out;
    };
    EXPECT_FALSE(department->isEnabled()) << "no customer, no department";
    EXPECT_TRUE(items().isEmpty());

    customer->setCurrentIndex(customer->findData("U1"));
    EXPECT_TRUE(department->isEnabled());
    EXPECT_EQ(items(), (QStringList{"工程部", "总务部"})) << "the customer's own departments only";
    // The department narrows within the customer. The row is searched as a whole for the
    // department's and the user's names.
    department->setCurrentIndex(department->findData("D1"));
    EXPECT_EQ(d.CandidateIds(), (QStringList{"SN1", "SN3"}));
    const QAbstractItemModel* list = d.findChild<QTableView*>("DBGridEh1")->model();
    QStringList shown;
    for (int c = 0; c < list->columnCount(); ++c) shown << list->index(0, c).data().toString();
    EXPECT_TRUE(shown.contains("工程部") && shown.contains("王工")) << shown.join(u',').toStdString();

    // The box is filled anew with U4's departments and goes back to its first entry. Had D1 stayed
    // in force, SN4, which belongs to D3, would be missing.
    customer->setCurrentIndex(customer->findData("U4"));
    EXPECT_EQ(items(), QStringList{"后勤部"});
    EXPECT_EQ(department->currentIndex(), 0) << "the other customer's department does not stay chosen";
    EXPECT_EQ(d.CandidateIds(), QStringList{"SN4"});

    customer->setCurrentIndex(0);
    EXPECT_FALSE(department->isEnabled());
    EXPECT_EQ(department->currentIndex(), 0) << "clearing the customer clears the department";
    EXPECT_EQ(d.CandidateIds().size(), 4);
}

// The employee form offers stopped employees only when its caller does, and
// then only once the user ticks the box.
// The employee query lists name, code and job number, finds by the job
// number, narrows by the owner's department and those below it, hides its
// tree when told, and tells the chosen employee's department after OK.
TEST_P(PickerAccountSet, TheEmployeeQueryNarrowsByTheOwnersDepartmentAndTellsTheChosenOnesDepartment)
{
    direct("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, ListSn) VALUES ('1', '01', '总部', NULL, '/1/', 1), "
           "('3', '0103', '采购部', '1', '/1/3/', 3), ('5', '0105', '销售部', '1', '/1/5/', 5)");
    direct("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, GH, StopUseState) VALUES ('E1', 'e1', '张三', 'G01', 1), "
           "('E2', 'e2', '李四', 'G02', 1), ('E3', 'e3', '王五', NULL, 1)");
    // The employees are tied to their departments here and not in their own table: E1 to 3, E2 to
    // 5, E3 to 1.
    direct("INSERT INTO TAF183 (EmpNo, DeptNo, StopUseState) VALUES ('E1', '3', 1), ('E2', '5', 1), ('E3', '1', 1)");
    TPickDialog& d = open("TvqEmpPlus", "TAF074_2", false);
    const QAbstractItemModel* grid = d.findChild<QTableView*>("DBGridEh1")->model();
    QStringList titles;
    for (int c = 0; c < grid->columnCount(); ++c) titles << grid->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"姓名", "助记码", "工号"}));
    EXPECT_EQ(d.findChild<QLabel*>("fcLabel2")->text(), QStringLiteral("过滤:"));
    // The hidden search-mode choice and its condition label.
    auto* modes = d.findChild<QWidget*>("RadioGroup1");
    QStringList items;
    for (QRadioButton* b : modes->findChildren<QRadioButton*>())
        if (!b->isHidden()) items << b->text();
    EXPECT_EQ(items, (QStringList{"按编码", "按姓名", "按工号"}));
    const struct {
        int mode;
        const char* caption;
    } conditions[] = {{2, "工号包含:"}, {1, "姓名包含:"}};
    for (const auto& c : conditions) {
        // The mode changes the wording of the condition label. -1 afterwards ends the choice of a
        // mode, so that the typed text further down is matched against the job number too.
        d.SetSearchMode(c.mode);
        EXPECT_EQ(d.findChild<QLabel*>("Label2")->text(), QString::fromUtf8(c.caption));
    }
    d.SetSearchMode(-1);

    // The owner's department is read in Prepare and becomes the chosen node. E1 works there and is
    // the one employee listed; going up to 总部 brings in the two others.
    d.Context.insert("SelectDept", QStringLiteral("3"));
    d.Prepare();
    EXPECT_EQ(d.width(), 550);
    EXPECT_EQ(d.CandidateIds(), QStringList{"E1"});
    chooseNode(QStringLiteral("总部"));
    EXPECT_EQ(d.CandidateIds(), (QStringList{"E1", "E2", "E3"})) << "the department and those below it";
    d.show();
    EXPECT_FALSE(saveScreenshot(&d, QStringLiteral("picker-employee-department-tree")).isEmpty());
    d.hide();
    d.SetFilterText("g02");
    EXPECT_EQ(d.CandidateIds(), QStringList{"E2"}) << "the job number";
    ASSERT_TRUE(d.SetCurrentId("E2"));
    ASSERT_TRUE(d.AcceptSelection());
    // Accepting writes the department of the chosen employee back into Context, the same way the
    // caller's wishes came in. E2 works in 5.
    EXPECT_EQ(d.Context.value("ChosenDeptNo").toString(), QStringLiteral("5"));

    // Hiding the tree also narrows the window from 550 to 480 pixels. With -1 as the department
    // nothing is narrowed, which matters since the user could not change a hidden node.
    d.Context.insert("ShowDeptTree", false);
    d.Context.insert("SelectDept", QStringLiteral("-1"));
    d.Prepare();
    EXPECT_TRUE(d.findChild<QWidget*>("NavPanel")->isHidden());
    EXPECT_TRUE(d.findChild<QLabel*>("LabelCandidates")->isHidden());
    EXPECT_EQ(d.width(), 480);
    EXPECT_EQ(d.CandidateIds().size(), 3);
}

// The project tree choice narrows by the tree its caller's SQL makes; typing
// finds by name.
TEST_P(PickerAccountSet, TheTreeChoiceOfProjectsNarrowsByTheCallersTree)
{
    seedProjects();
    TPickDialog& d = open("TTreeMutiSelForm", "TAF081", true);
    // The tree comes from the SQL in Context and the list from the code table. Both carry the
    // project number, and J3 is finished and left out of the list.
    d.Context.insert("TreeSql", ProjectAllocationTree);
    d.Prepare();
    auto* model = static_cast<QStandardItemModel*>(d.findChild<QTreeView*>("TreeView")->model());
    QStringList roots;
    for (int i = 0; i < model->rowCount(); ++i) roots << model->item(i)->text();
    EXPECT_EQ(roots, (QStringList{"全部", "新厂房", "仓库改造"}));
    chooseNode(QStringLiteral("新厂房"));
    QStringList ids = d.CandidateIds();
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"J1", "J2"})) << "the project and those below it, the finished one hidden";
    // The node stays chosen while typing, so the text searches within 新厂房.
    d.SetFilterText("一期");
    EXPECT_EQ(d.CandidateIds(), QStringList{"J2"});
}

// The operators' filter form offers only the departments in which an
// operator with rights entries works, and no stop-use box.
TEST_P(PickerAccountSet, TheOperatorsFormShowsTheDepartmentsWhereOperatorsWork)
{
    direct("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, ListSn) VALUES ('1', '01', '总部', NULL, '/1/', 1), "
           "('3', '0103', '采购部', '1', '/1/3/', 3), ('5', '0105', '销售部', '1', '/1/5/', 5)");
    direct("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E1', 'e1', '甲', 1), ('E2', 'e2', '乙', 1)");
    direct("INSERT INTO TAF183 (EmpNo, DeptNo, StopUseState) VALUES ('E1', '3', 1), ('E2', '5', 1)");
    direct("INSERT INTO TAQ005 (LoginID, HandlerNo) VALUES (7, 'E1'), (8, 'E2')");
    // Rights are entered for operator 7 alone. Operator 8 works in 销售部 without any, so that
    // department gets no node, while 总部 is there as the parent of 采购部.
    direct("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (7, 1, '1')");
    TPickDialog& d = open("TVQEmpPopeSelectFrm", "TAF074", false);
    auto* model = static_cast<QStandardItemModel*>(d.findChild<QTreeView*>("TreeView")->model());
    QStringList roots;
    for (int i = 0; i < model->rowCount(); ++i) roots << model->item(i)->text();
    ASSERT_EQ(roots, (QStringList{"全部", "总部"}));
    ASSERT_EQ(model->item(1)->rowCount(), 1);
    EXPECT_EQ(model->item(1)->child(0)->text(), QStringLiteral("采购部")) << "销售部's operator holds no rights";
    EXPECT_TRUE(d.findChild<QCheckBox*>("CheckBoxStop")->isHidden());
}

TEST_P(PickerAccountSet, StoppedEmployeesAreChoosableOnlyWhenTheCallerOffersThem)
{
    direct("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E1', 'e1', '甲', 1), ('E2', 'e2', '乙', 0)");
    for (const bool offered : {false, true}) {
        SCOPED_TRACE(offered ? "offered" : "not offered");
        open(QStringLiteral("TVQEmpSelectFrm"), QStringLiteral("TAF074"), false);
        // Both runs start with the stopped employee hidden. Offering them shows the box but leaves
        // it unticked; the list grows with the click, not with the caller's flag.
        dialog->request.showStopItems = offered;
        dialog->Prepare();
        auto* stop = dialog->findChild<QCheckBox*>("CheckBoxStop");
        ASSERT_NE(stop, nullptr);
        EXPECT_EQ(stop->isVisibleTo(dialog.get()), offered);
        EXPECT_FALSE(stop->isChecked());
        EXPECT_EQ(dialog->CandidateIds(), QStringList{"E1"});
        if (!offered) continue;
        stop->click();
        EXPECT_EQ(dialog->CandidateIds(), (QStringList{"E1", "E2"}));
    }
}

TEST_P(PickerAccountSet, TheExtendedEmployeeQueryNarrowsByStateKindAndLeavingDate)
{
    direct("INSERT INTO TDB055 (DimissionTypeNo, DimissionTypeName) VALUES ('K1', '辞职'), ('K2', '辞退')");
    // Three have left: E2 with kind K1 and a date, E3 with K2 and a date, E4 with K1 and no date.
    // E4 tells a missing date apart from one outside the range.
    direct("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState, DimissionTypeNo, DimissionTime) VALUES "
           "('E1', 'e1', '甲', 1, NULL, NULL), ('E2', 'e2', '乙', 0, 'K1', '2026-03-05 15:30:00'), "
           "('E3', 'e3', '丙', 0, 'K2', '2026-05-01 09:00:00'), ('E4', 'e4', '丁', 0, 'K1', NULL)");
    TPickDialog& d = open("TVQEmpDimMutiSelectFrm", "TAF074_SelDim", true);
    EXPECT_EQ(d.CandidateIds(), QStringList{"E1"}) << "before any extended query the stopped stay hidden";
    auto* button = d.findChild<QPushButton*>("actDimFilter");
    ASSERT_NE(button, nullptr);

    struct Case {
        int state;
        const char* kind;
        const char* from;
        const char* to;
        QStringList employees;
    };
    // State 2 asks for those who left, 1 for those employed, 0 for both. E3 left on 1 May, outside
    // March and April, so the fifth case is empty. In the sixth the kind and the date are filled
    // in but count for nothing.
    const Case cases[] = {
        {2, "", "", "", {"E2", "E3", "E4"}},
        {2, "K1", "", "", {"E2", "E4"}},
        {2, "", "2026-03-05", "", {"E2", "E3"}}, // the from-day counts from its first second
        {2, "", "", "2026-03-05", {"E2"}},       // the to-day up to its last; no date never matches a range
        {2, "K2", "2026-03-01", "2026-04-30", {}},
        {1, "K2", "2026-03-01", "", {"E1"}},     // kind and dates belong to those who left only
        {0, "", "", "", {"E1", "E2", "E3", "E4"}},
    };
    for (const Case& c : cases) {
        bool seen = false;
        // button->click() below blocks in the modal form, so the entry has to be queued first. An
        // ASSERT in the lambda leaves the lambda only, and seen tells the test whether the form
        // was reached at all.
        QTimer::singleShot(0, [&] {
            auto* host = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(host, nullptr);
            seen = true;
            EXPECT_EQ(host->windowTitle(), QStringLiteral("扩展查询框"));
            host->findChild<QRadioButton*>(QStringLiteral("RadioEmp%1").arg(c.state))->click();
            auto* kind = host->findChild<QComboBox*>("QDimissionTypeNo");
            EXPECT_EQ(kind->isEnabled(), c.state == 2);
            // An empty or unknown kind gives -1 from findData and is raised to 0, the first entry.
            kind->setCurrentIndex(std::max(0, kind->findData(QString::fromLatin1(c.kind))));
            for (const auto& [name, text] : {std::pair{"DimTimeFrom", c.from}, std::pair{"DimTimeTo", c.to}}) {
                auto* e = host->findChild<QDateEdit*>(name);
                // The minimum date stands for an empty field: it sets no limit on that side.
                e->setDate(*text ? QDate::fromString(QString::fromLatin1(text), Qt::ISODate) : e->minimumDate());
            }
            host->findChild<QPushButton*>("btnplPost")->click();
        });
        button->click();
        ASSERT_TRUE(seen);
        EXPECT_EQ(d.CandidateIds(), c.employees) << c.state << " " << c.kind << " " << c.from << " " << c.to;
    }

    // The last case left state 0 in force. The form has to open on it, and the change to state 1
    // must be lost with Cancel: four employees stay, where state 1 would show one.
    QTimer::singleShot(0, [] {
        auto* host = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(host, nullptr);
        EXPECT_TRUE(host->findChild<QRadioButton*>("RadioEmp0")->isChecked()) << "the form opens on the query in force";
        host->findChild<QRadioButton*>("RadioEmp1")->click();
        host->findChild<QPushButton*>("btnplCancel")->click();
    });
    button->click();
    EXPECT_EQ(d.CandidateIds().size(), 4) << "cancel keeps the query in force";
}

TEST_P(PickerAccountSet, TheSortWindowSetsTheOrderOfTheChosenObjects)
{
    seedObjects();
    // The sort window is registered apart from the pickers, and this comes before the dialog is
    // made.
    RegisterPickOrderWindow();
    dialog.reset(CreatePicker("TSetSysObejectDialogFrmEx"));
    dialog->SetCodeTableDispatch(&dispatch);
    dialog->request.multiple = true;
    dialog->request.selectedIds = {"101", "102", "201"};
    dialog->Context.insert("ListMode", true);
    dialog->Prepare();
    TPickDialog& d = *dialog;
    auto* order = d.findChild<QToolButton*>("btnOrder");
    ASSERT_NE(order, nullptr);
    // Presses the sort button and lets act work on the window that opens. The timer is queued
    // before the click, because the click returns only when the window is closed.
    const auto sortWith = [&](const std::function<void(TVQTaxiDialog&)>& act) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* sorter = qobject_cast<TVQTaxiDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(sorter, nullptr);
            seen = true;
            act(*sorter);
        });
        order->click();
        EXPECT_TRUE(seen);
    };
    sortWith([](TVQTaxiDialog& sorter) {
        EXPECT_EQ(sorter.windowTitle(), QStringLiteral("排序设置"));
        EXPECT_EQ(sorter.Texts(), (QStringList{"销售单", "采购单", "销售报表"})) << "the chosen names";
        // Moves the third entry to the front: 101, 102, 201 becomes 201, 101, 102.
        sorter.MoveEntry(2, 0);
        sorter.findChild<QPushButton*>("btnOrderOK")->click();
    });
    EXPECT_EQ(d.ChosenIds(), (QStringList{"201", "101", "102"}));
    const QAbstractItemModel* chosen = d.findChild<QTableView*>("SelGrid")->model();
    EXPECT_EQ(chosen->index(0, 0).data().toString(), QStringLiteral("销售报表")) << "the list shows the new order";

    sortWith([](TVQTaxiDialog& sorter) {
        sorter.MoveEntry(0, 2);
        sorter.btnCancel()->click();
    });
    EXPECT_EQ(d.ChosenIds(), (QStringList{"201", "101", "102"})) << "cancel keeps the order";

    ASSERT_TRUE(d.AcceptSelection());
    EXPECT_EQ(d.SelectedIds, (QStringList{"201", "101", "102"})) << "the result in the order set";

    // A list handed over by bill kind: the objects of those kinds, in its order.
    dialog->request.selectedIds = {"'CG01'", "'actShowBillForm'", "'XS01'", "'NONE'"};
    dialog->Context.insert("ByObjectNo", false);
    dialog->Prepare();
    EXPECT_EQ(dialog->ChosenIds(), (QStringList{"102", "actShowBillForm", "101"}));
}

TEST_P(PickerAccountSet, ClassTreesNarrowUnitsThroughTheirClassAssignments)
{
    // Customers get two dimensions, 行业 and 规模, with classes below them. The path /D1/C12/ begins
    // like /D1/C1 without being below it, which would catch a comparison that leaves out the
    // closing slash.
    direct("INSERT INTO TAD011 (CustClsNo, CustClsName, ParentClsNo, ClsNoPath, ListSn) VALUES "
           "('D1', '行业', NULL, '/D1/', 1), ('C1', '零售', 'D1', '/D1/C1/', 1), ('C11', '超市', 'C1', '/D1/C1/C11/', 1), "
           "('C12', '批发', 'D1', '/D1/C12/', 2), ('D2', '规模', NULL, '/D2/', 2), ('C3', '大型', 'D2', '/D2/C3/', 1)");
    direct("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES ('1', 'U1', 'C11'), ('2', 'U2', 'C1'), ('3', 'U3', 'C12'), "
           "('4', 'U4', 'C3')");
    direct("INSERT INTO TAF040 (SplClsNo, SplClsName, ParentClsNo, NoPath, ListSn) VALUES "
           "('SD', '地区', NULL, '/SD/', 1), ('SC', '本地', 'SD', '/SD/SC/', 1)");
    direct("INSERT INTO TAF041 (BlNo, SplNo, SplClsNo) VALUES ('1', 'U5', 'SC')");
    // Unlike chooseNode this looks at every hit, since 未分类 occurs once under several parents; the
    // parent's text picks the right one. FAIL leaves the lambda only, and the expectation after it
    // would then compare the former node's rows.
    const auto choose = [this](const char* treeName, const QString& text, const QString& parentText = {}) {
        auto* tree = dialog->findChild<QTreeView*>(treeName);
        ASSERT_NE(tree, nullptr);
        const QAbstractItemModel* model = tree->model();
        for (const QModelIndex& hit : model->match(model->index(0, 0), Qt::DisplayRole, text, -1,
                                                   Qt::MatchExactly | Qt::MatchRecursive))
            if (parentText.isEmpty() || hit.parent().data().toString() == parentText) {
                tree->setCurrentIndex(hit);
                return;
            }
        FAIL() << text.toStdString() << " under " << parentText.toStdString();
    };

    TPickDialog& d = open("TCustPlusDlgQuery", "TAF071_2", false);
    EXPECT_TRUE(d.findChild<QTabBar*>("TabControl")->isHidden()) << "one tab";
    EXPECT_EQ(d.findChild<QTreeView*>("TreeView"), nullptr) << "customers have no area tree";
    // The area trees are all or in part created with the dialog, and the customers' one is shown;
    // a tree that was not made is told apart from a hidden one by the null check above.
    EXPECT_FALSE(d.findChild<QTreeView*>("CustAreaTree")->isHidden());
    EXPECT_TRUE(d.findChild<QTreeView*>("SplAreaTree")->isHidden());
    struct Case {
        const char* node;
        const char* under;
        QStringList units;
    } cases[] = {
        {"行业", "", {"U1", "U2", "U3", "U4"}}, // a dimension keeps every unit
        {"零售", "", {"U1", "U2"}},             // its class and those below; 批发 (/D1/C12/) is no sub-class
        {"超市", "", {"U1"}},
        {"未分类", "行业", {"U4"}},             // in no class of the dimension
        {"未分类", "零售", {"U2"}},             // in the parent class itself
        {"大型", "", {"U4"}},
        {"未分类", "规模", {"U1", "U2", "U3"}},
    };
    // U1 is in 超市 below 零售 and U2 in 零售 itself, so 未分类 under 零售 holds U2 alone. Under 行业 it holds
    // U4, whose one class belongs to the other dimension.
    for (const Case& c : cases) {
        choose("CustAreaTree", QString::fromUtf8(c.node), QString::fromUtf8(c.under));
        EXPECT_EQ(d.CandidateIds(), c.units) << c.node << " under " << c.under;
    }
    d.SetFilterText("c1");
    EXPECT_EQ(d.CandidateIds(), QStringList{"U1"}) << "the typed text and the class together";

    TPickDialog& all = open("TCustPlusDlgQuery_Units", "TAF071", false);
    auto* tabs = all.findChild<QTabBar*>("TabControl");
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_FALSE(all.findChild<QTreeView*>("TreeView")->isHidden());
    EXPECT_TRUE(all.findChild<QTreeView*>("CustAreaTree")->isHidden());
    tabs->setCurrentIndex(1);
    EXPECT_TRUE(all.findChild<QTreeView*>("TreeView")->isHidden());
    choose("CustAreaTree", "超市");
    EXPECT_EQ(all.CandidateIds(), QStringList{"U1"});
    // The trees belong to their tabs. The class 超市 chosen on the customers' tab must not narrow
    // the suppliers, and U5 is found through its own class assignment.
    tabs->setCurrentIndex(2);
    EXPECT_FALSE(all.findChild<QTreeView*>("SplAreaTree")->isHidden());
    EXPECT_EQ(all.CandidateIds(), (QStringList{"U3", "U5"})) << "suppliers, nothing chosen in their tree";
    choose("SplAreaTree", "本地");
    EXPECT_EQ(all.CandidateIds(), QStringList{"U5"});

    // Switching a function off is a change of StopUseState to 0 and is read in Prepare. The first
    // leaves two of the three tabs; without 88 as well, the dialog falls back on customers alone.
    direct("UPDATE TAS115 SET StopUseState = 0 WHERE FunctionNo = '117'");
    all.Prepare();
    EXPECT_EQ(tabs->count(), 2) << "no supplier classes without function 117";
    direct("UPDATE TAS115 SET StopUseState = 0 WHERE FunctionNo = '88'");
    all.Prepare();
    EXPECT_EQ(all.windowTitle(), QStringLiteral("客户查询")) << "without function 88 every kind is the customers'";
    EXPECT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("客户分类"));
    EXPECT_EQ(all.CandidateIds(), (QStringList{"U1", "U2", "U3", "U4"}));
    // Both functions are switched on again, because the next dialog expects the suppliers' tree.
    direct("UPDATE TAS115 SET StopUseState = 1");

    TPickDialog& many = open("TVQCAUnitMutiSelect", "TAF071_3", true);
    EXPECT_EQ(many.windowTitle(), QStringLiteral("供应商查询")) << "the kind of the dispatch code";
    EXPECT_EQ(many.CandidateIds(), (QStringList{"U3", "U5"}));
    EXPECT_FALSE(many.findChild<QTreeView*>("SplAreaTree")->isHidden());
    EXPECT_TRUE(many.findChild<QTreeView*>("TreeView")->isHidden());
}

TEST_P(PickerAccountSet, TheProjectQueryRunsTheRegisterFormsOperationsByRightAndProject)
{
    seedProjects();
    // What the picker passes to the register form. It travels as dynamic properties of the form,
    // which is why a plain QDialog can serve here.
    struct Opened {
        QString operation, project, parent;
        bool fromPicker = false;
    };
    std::vector<Opened> opened;
    std::function<void()> formRuns;
    dispatch.OnCreateCodeNewForm = [](const QString&, QWidget*& form) { form = new QDialog; };
    RecordingMessagePresenter answers;
    ScopedMessagePresenter scope(&answers);
    // Makes the dialog anew with or without the edit right. The Context value has to be there
    // before Prepare, which decides on the buttons.
    const auto prepare = [this](bool mayEdit) {
        dialog.reset(CreatePicker("TProjPlusDlgQuery"));
        dialog->SetCodeTableDispatch(&dispatch);
        view = dispatch.GetCodeView("TDF005");
        dialog->request.dispatchCode = "TDF005";
        dialog->request.source = view.get();
        dialog->request.canAppend = true;
        dialog->Context.insert("MayEditProjects", mayEdit);
        dialog->Prepare();
    };
    const auto button = [this](const char* name) { return dialog->findChild<QPushButton*>(name); };
    const auto enabled = [&] {
        QStringList out;
        for (const char* name : {"ActAppend", "ActEdit", "ActDelete", "actSetStop", "actSetStart"})
            if (button(name)->isEnabled()) out << name;
        return out;
    };
    // The stand-in register form records what it is asked and does it.
    const auto click = [&](const char* name, const char* update) {
        // The form is modal, so its work is queued before the button is pressed. update is
        // captured by value because it is a parameter; the rest is captured by reference and
        // outlives the call, since the modal form runs within it.
        QTimer::singleShot(0, [&, update] {
            auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            opened.push_back({form->property("OperateName").toString(), form->property("ProjNo").toString(),
                              form->property("AppendParentNo").toString(), form->property("OpenedFromPicker").toBool()});
            // The change is made in the database before the form is accepted, so that the picker
            // finds it when it reads the rows again.
            if (*update) direct(QString::fromUtf8(update));
            form->accept();
        });
        button(name)->click();
    };

    prepare(true);
    // J2 is open and has no sub-projects: it can be edited, deleted and finished, but not
    // reopened. J1 has sub-projects, of which J2 is still open, and loses delete and finish.
    chooseNode("一期土建");
    EXPECT_EQ(enabled(), (QStringList{"ActAppend", "ActEdit", "ActDelete", "actSetStop"}));
    chooseNode("新厂房");
    EXPECT_EQ(enabled(), (QStringList{"ActAppend", "ActEdit"})) << "sub-projects: no delete; one open: no finishing";

    chooseNode("一期土建");
    // The project is finished while the list shows open ones. The node stays chosen, but without a
    // row to work on, the buttons for a single project are off and adding is left.
    click("actSetStop", "UPDATE TDF005 SET FinishState = 1 WHERE ProjNo = 'J2'");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].operation, QStringLiteral("SetStop"));
    EXPECT_EQ(opened[0].project, QStringLiteral("J2"));
    EXPECT_TRUE(opened[0].fromPicker);
    EXPECT_EQ(dialog->NarrowerNode(), QStringLiteral("J2")) << "the project stays chosen";
    EXPECT_EQ(enabled(), QStringList{"ActAppend"}) << "read again: finished, so no longer offered";
    auto* finish = dialog->findChild<QComboBox*>("cbbTreeView");
    const auto chooseFinish = [finish](int item) {
        finish->setCurrentIndex(item);
        emit finish->activated(item); // as the user's choice
    };
    // The box filters the tree itself. Item 2 leaves J1, J4 and J5, item 1 the finished J2 and J3,
    // which are shown although their parent J1 is open.
    chooseFinish(2);
    QStringList nodes = dialog->NarrowerNodes();
    nodes.sort();
    EXPECT_EQ(nodes, (QStringList{"J1", "J4", "J5"})) << "the tree of the open projects";
    chooseFinish(1);
    nodes = dialog->NarrowerNodes();
    nodes.sort();
    EXPECT_EQ(nodes, (QStringList{"J2", "J3"})) << "the tree of the finished projects";
    chooseNode("一期土建");
    ASSERT_EQ(dialog->CandidateIds(), QStringList{"J2"});
    EXPECT_EQ(enabled(), (QStringList{"ActAppend", "ActEdit", "ActDelete", "actSetStart"})) << "finished: may be reopened";

    // The button is enabled, yet the request is refused before a form opens: the count of opened
    // forms stays at 1 and a message gives the reason.
    button("ActAppend")->click();
    EXPECT_EQ(opened.size(), 1u) << "no sub-project of a finished project";
    ASSERT_EQ(answers.requests.size(), 1u);
    EXPECT_EQ(answers.requests[0].text, QStringLiteral("该项目已完结，不能新增下级项目。"));

    chooseFinish(0);
    chooseNode("仓库改造");
    // A new project gets its parent from the tree node and not from the list. The inserted row has
    // to carry the path /J4/J6/ for the tree to place it.
    click("ActAppend", "INSERT INTO TDF005 (ProjNo, WithinProjNo, ProjName, ProjTypeNo, ParentProjNo, NoPath, ListNo, "
                       "FinishState) VALUES ('J6', 'XM-06', '仓库地坪', 'C', 'J4', '/J4/J6/', 6, 0)");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].operation, QStringLiteral("Append"));
    EXPECT_EQ(opened[1].parent, QStringLiteral("J4")) << "a sub-project of the tree node";
    EXPECT_TRUE(dialog->NarrowerNodes().contains("J6")) << "the tree read again";

    auto* chooser = dialog->findChild<QWidget*>("actViewCol");
    EXPECT_TRUE(chooser->isHidden()) << "no field chooser in detail mode";
    dialog->findChild<QCheckBox*>("CheckBox2")->setChecked(true);
    EXPECT_FALSE(chooser->isHidden()) << "the list's field chooser";

    // Without the right the same buttons are hidden altogether, also in list mode, where the field
    // chooser would otherwise be shown.
    prepare(false);
    dialog->findChild<QCheckBox*>("CheckBox2")->setChecked(true);
    for (const char* name : {"ActAppend", "ActEdit", "ActDelete", "actSetStop", "actSetStart", "actViewCol"})
        EXPECT_TRUE(dialog->findChild<QWidget*>(name)->isHidden()) << name << " without the right";
}

TEST_P(PickerAccountSet, TheStockPaneShowsTheLowestPriceAndThePlannedCostOfEachDepot)
{
    direct("UPDATE TBC017 SET MinSalePrc = 8.5 WHERE PrdWithinNo = 'P2'");
    // Four price bills, one of which counts for P2 in D1. B1 is in force; B2 is later but closed,
    // B3 starts in 2099, and B4 belongs to depot D2. Taking the latest date alone would give 99
    // and not 1234.5.
    direct("INSERT INTO TBB018 (BlNo, ChangePriceDt, AdjCloseDt, DepotNo, ComNo) VALUES "
           "('B1', '2026-01-01', NULL, 'D1', 'C1'), ('B2', '2026-06-01', '2026-07-01', 'D1', 'C1'), "
           "('B3', '2099-01-01', NULL, 'D1', 'C1'), ('B4', '2026-02-01', NULL, 'D2', 'C2')");
    direct("INSERT INTO TBB019 (BlNo, PrdWithinNo, TxPlanPrice) VALUES ('B1', 'P2', 1234.5), ('B2', 'P2', 12), "
           "('B3', 'P2', 99), ('B4', 'P2', 7), ('B4', 'P3', 3)");
    TPickDialog& d = open("TPrdDlgQuery", "TAF068", true);
    ASSERT_TRUE(d.SetCurrentId("P2"));
    const QAbstractItemModel* stock = d.findChild<QTableView*>("DepotGrid")->model();
    ASSERT_EQ(stock->columnCount(), 4);
    EXPECT_EQ(stock->headerData(3, Qt::Horizontal).toString(), QStringLiteral("核算成本"));
    ASSERT_EQ(stock->rowCount(), 1) << "P2 is stocked in D1 only";
    EXPECT_EQ(stock->index(0, 0).data().toString(), QStringLiteral("一号库"));
    EXPECT_EQ(stock->index(0, 2).data().toDouble(), 8.5);
    EXPECT_EQ(stock->index(0, 3).data().toString(), QStringLiteral("1,234.50"))
        << "the latest bill in force: not the closed one, not the future one, not another depot's";
    // P3's cost comes from B4, the bill of D2, where its stock lies. Its zero row in D1 adds no
    // line.
    ASSERT_TRUE(d.SetCurrentId("P3"));
    ASSERT_EQ(stock->rowCount(), 1);
    EXPECT_EQ(stock->index(0, 0).data().toString(), QStringLiteral("二号库"));
    EXPECT_EQ(stock->index(0, 3).data().toString(), QStringLiteral("3.00"));

    // "查看价格" over the chosen products.
    InstallProductPriceQuery();
    TPickDialog& withPrices = open("TPrdDlgQuery", "TAF068", true);
    auto* prices = withPrices.findChild<QPushButton*>("ActQueryPrdPrice");
    ASSERT_NE(prices, nullptr);
    EXPECT_FALSE(prices->isEnabled()) << "nothing chosen";
    withPrices.SetChosenIds({"P1", "P2"});
    ASSERT_TRUE(prices->isEnabled());
    bool seen = false;
    // Runs inside the modal price form. P1 has no stock, so the form starts with P2 alone;
    // unticking the stock box brings P1 in. Closing the form ends the click below.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TQueryPrdPriceForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        seen = true;
        EXPECT_EQ(form->windowTitle(), QStringLiteral("商品价格查询窗"));
        const QAbstractItemModel* products = form->ProductGrid()->model();
        ASSERT_EQ(products->rowCount(), 1) << "the products in stock";
        EXPECT_EQ(products->index(0, 1).data().toString(), QStringLiteral("O'Neil 冰柜"));
        const QAbstractItemModel* perDepot = form->PriceGrid()->model();
        ASSERT_EQ(perDepot->rowCount(), 1);
        EXPECT_EQ(perDepot->index(0, 0).data().toString(), QStringLiteral("一号库"));
        EXPECT_EQ(perDepot->index(0, 3).data().toString(), QStringLiteral("1,234.50"));
        form->StockOnly()->setChecked(false);
        EXPECT_EQ(products->rowCount(), 2) << "every chosen product";
        form->close();
    });
    prices->click();
    EXPECT_TRUE(seen);
}

TEST_P(PickerAccountSet, TheProductListSortsByATitleButNeverByTheModel)
{
    TPickDialog& d = open("TPrdDlgQuery", "TAF068", true);
    auto* grid = d.findChild<QTableView*>("DBGridEh1");
    // Finds a column by its heading, so the test does not depend on the order of the columns.
    const auto columnOf = [grid](const QString& caption) {
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == caption) return c;
        return -1;
    };
    const QStringList before = d.CandidateIds();
    ASSERT_EQ(before, (QStringList{"P3", "P1", "P2"}));
    // A sort by the specification leaves the order as it was. A sort that ran would have had to
    // place 4层 against 100L-style texts and would show up as a changed list.
    grid->sortByColumn(columnOf(QStringLiteral("规格")), Qt::DescendingOrder);
    EXPECT_EQ(d.CandidateIds(), before) << "the model text is never sorted";
    // The expected order falls by product number. By the PrdCode texts it would be P2, P1, P3, so
    // this heading belongs to the number.
    grid->sortByColumn(columnOf(QStringLiteral("编码")), Qt::DescendingOrder);
    EXPECT_EQ(d.CandidateIds(), (QStringList{"P3", "P2", "P1"}));
}

// The tests above are TEST_P and run only once their suite is instantiated, which happens here for
// both backends. Expectations that depend on a backend's own row order are therefore sorted first.
ORVIA_BOTH_BACKENDS(PickerAccountSet);
