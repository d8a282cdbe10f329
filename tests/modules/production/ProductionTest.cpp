// The product structure and the production orders as a user enters them:
// bills of materials get their layers in the save that changes them, the
// layers of the bills above included, and a product that would contain
// itself at any depth (through a bought component too) is refused with its
// path; an audited bill stays as it is. An order's material list is
// exploded from its products' bills of materials with exact quantities,
// rescaled and rebuilt as its lines change; what the scheduling bills hold
// of a line bounds it.
#include "tests/modules/ModuleFormsFixture.h"
#include "tests/modules/production/ImportSteps.h"

#include "modules/production/orders/TTEB001Form.h"
#include "modules/production/orders/TTEB001Rule.h"
#include "modules/production/orders/TTEB001MaterialForm.h"
#include "modules/production/orders/TTEB001_KForm.h"
#include "modules/production/orders/TTEB001_MForm.h"
#include "modules/production/scheduling/TTEB003Form.h"
#include "modules/production/scheduling/TTEB003ImportForm.h"
#include "modules/production/settings/TTAF068_EditDialog.h"
#include "modules/production/settings/TTAF068_1Form.h"
#include "modules/production/settings/TTAF068_StuffForm.h"
#include "modules/products/products/TTAF068SetMarkDialog.h"
#include "modules/purchasing/PurchasingModule.h"
#include "database/procedures/production/Scheduling.h"
#include "modules/production/structure/TTEA001Form.h"
#include "modules/production/structure/TTEA002_2Form.h"
#include "modules/production/structure/TTEA003Form.h"
#include "modules/production/structure/TTEA012Form.h"
#include "modules/production/structure/TTEA011_2Form.h"
#include "modules/production/structure/TTEA013Form.h"
#include "modules/production/tickets/TTEB004Form.h"
#include "modules/production/tickets/TTEB004SelectDialog.h"
#include "modules/production/tickets/TTEB004SetRateForm.h"
#include "modules/production/tickets/TTEB004SetForm.h"
#include "modules/production/tickets/TTEB004_KForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/print/PrintTarget.h"
#include "framework/forms/print/TvqPrintDesignForm.h"
#include "framework/forms/print/TvqPrintDialog.h"
#include "framework/forms/print/TvqTemplateSaveDlg.h"
#include "tests/forms/PdfText.h"
#include "framework/data/bills/BillSql.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "framework/forms/query/TVQTaxiDialog.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/tree/VQLookUpTreeView.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>

using namespace orvia;
using namespace orvia::modules::production;
using namespace orvia::testing;
using orvia::procedures::padSerialNumber;

namespace {

// The order form of a client that skips the rule's own checks: only the server's stand.
class UncheckedOrderRule : public TTEB001Rule {
public:
    using TTEB001Rule::TTEB001Rule;

protected:
    // The empty body keeps the checks TTEB001Rule makes in this hook from running, so a wrong
    // order reaches the database as it was typed. WhatIsScheduledOfALineBoundsIt relies on that to
    // tell the server's refusal from the client's, since both give the same message.
    void BeforeSave() override {}
};
// An order form that differs from TTEB001Form in its rule only. Entry, datasets and saving are the
// real ones, so what a test sees refused through it was refused after the client's own checks had
// been left out.
class UncheckedOrderForm : public TTEB001Form {
protected:
    // The rule is built over this form's own master, detail and result datasets, so it works on
    // exactly the rows the form edits. A rule built over other datasets would save something else
    // than what the test typed.
    std::unique_ptr<TRule> CreateRule() override
    {
        return std::make_unique<UncheckedOrderRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
    }
};

// Base of all the fixtures here: it seeds a small set of products, a company, a department and an
// order type, and offers helpers that work through the real forms. Setup goes straight to the
// tables by SQL, while the behaviour under test goes through the forms. The helpers that save
// return an empty string on success and the message otherwise, so one comparison covers both
// outcomes.
class ProductionTest : public ModuleFormsTest {
protected:
    // The base fixture prepares the database first and the rows are added after it. The short
    // codes such as 'A', 'M1', 'C9' and 'D9' are used literally throughout the tests, so a change
    // of a mark here changes what many of them expect, for instance which products count as
    // finished.
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        // A skip or a fatal assertion inside the base SetUp leaves only that function, so the
        // derived one would carry on. Without this line the inserts below would run against a
        // database that was never prepared. The derived fixtures with a SetUp of their own repeat
        // the check for the same reason.
        if (IsSkipped() || HasFatalFailure()) return;
        // The unit comes first because every product below names it as its main unit '71'.
        direct(QStringLiteral("INSERT INTO TAF184 (MeasUnitNo, MeasUnitName, MeasUnitCode, NoPath, NamePath, StopUseState) VALUES "
                              "('71', '个', 'G', '/71/', '/个/', 1)"));
        // A and P finished, B a part, C and the materials M1..M3 bought.
        direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, StopUseState, FinishedProductMark, PartsMark, "
                              "AssistMaterialMark) VALUES ('A', 'A', '整机', '71', 1, 1, 0, 0), ('B', 'B', '机芯', '71', 1, 0, 1, 0), "
                              "('C', 'C', '螺丝', '71', 1, 0, 0, 0), ('P', 'P', '冰箱', '71', 1, 1, 0, 0), ('Q', 'Q', '冰柜', '71', 1, 1, 0, 0), "
                              "('M1', 'M1', '钢板', '71', 1, 0, 0, 0), ('M2', 'M2', '胶水', '71', 1, 0, 0, 1), ('M3', 'M3', '铜管', '71', 1, 0, 0, 0)"));
        // C9 and D9 are the company and department that typeOrder enters, so each order made by
        // the helpers belongs to C9. Tests about a second company add C8 themselves, or give rows
        // to C8 without adding it.
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C9', 'C9', '华东九公司', 1)"));
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES "
                              "('D9', 'SC9', '生产九部', '/D9/', '/生产九部/', 1)"));
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TEB001_9', 'PT', '普通订单', 'TEB001', 1)"));
    }
    // A new bill of materials of the product through the form: empty when saved, else the message shown.
    QString bom(const char* product, std::initializer_list<std::pair<const char*, double>> components)
    {
        // Each call works on a form of its own, so nothing typed or refused in an earlier call can
        // leak into the next one. That matters to the tests that try several refused bills in a
        // row.
        auto form = make<TTEA011_2Form>(1000, 700);
        // EXPECT and not ASSERT, because the fatal macros return without a value and so compile
        // only in functions returning void. This helper has to hand back a string, and a failure
        // here is recorded while the function goes on.
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "PrdWithinNo", QString::fromLatin1(product));
        for (const auto& [component, ration] : components) {
            // Every component becomes a posted detail row before the bill is saved as a whole. The
            // list is entered as given, duplicates included, which lets a test pass M1 twice and
            // see the save refuse it.
            form->datasetDetail.Append();
            form->datasetDetail.FieldByName(QStringLiteral("InclusivePrdNo")).SetValue(QString::fromLatin1(component));
            form->datasetDetail.FieldByName(QStringLiteral("RationNum")).SetValue(Variant(ration));
            form->datasetDetail.Post();
        }
        return post(*form);
    }
    // "product=layers" of every bill of materials.
    QString layers()
    {
        // Ordered by product so that the joined text does not depend on the order in which the
        // bills were saved. "A=2 B=1" therefore reads the same whether A or B was entered first.
        auto c = db->query(QStringLiteral("SELECT PrdWithinNo, BOMLayerNum FROM TEA011 ORDER BY PrdWithinNo"));
        QStringList out;
        while (c->next()) out << QStringLiteral("%1=%2").arg(c->getString(0)).arg(c->getInt64(1));
        return out.join(u' ');
    }
    // "line:material=quantity" of the order's material list, quantities as stored.
    QString materials(const QString& order)
    {
        auto c = db->query(QStringLiteral("SELECT L.RowNo, M.PrdWithinNo, M.Num FROM TEB007 M JOIN TEB002 L ON L.BlNo = M.BlNo AND "
                                          "L.RowMark = M.OrderRowMark WHERE M.BlNo = '%1' ORDER BY L.RowNo, M.RowNo")
                               .arg(order));
        QStringList out;
        while (c->next()) out << QStringLiteral("%1:%2=%3").arg(c->getInt64(0)).arg(c->getString(1), c->getCurrency(2).toString());
        return out.join(u' ');
    }
    // The fixed dates carry weight elsewhere: the query panel test looks for 10 December, the
    // import dialog tests search December 2026, and the closing tests close November. Moving the
    // order date means going through all of them.
    static void typeOrder(TvqBaseInputForm& form)
    {
        type(form, "ComNo", QStringLiteral("C9"));
        type(form, "DeptNo", QStringLiteral("D9"));
        type(form, "OrderDt", Variant(DateTime::fromDate(2026, 12, 10)));
        type(form, "CompleteTime", Variant(DateTime::fromDate(2026, 12, 20)));
    }
    // Adds one posted order line. The product is set before the quantity, and Post ends the row so
    // that the next call can append another.
    static void line(TvqBaseInputForm& form, const char* product, double num)
    {
        form.datasetDetail.Append();
        form.datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QString::fromLatin1(product));
        form.datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(num));
        form.datasetDetail.Post();
    }
    // Opens the listed order for a change.
    void editOrder(TTEB001Form& form, const QString& no)
    {
        // The list has to be read before Locate can find the order in it, and a fresh read also
        // brings in what an earlier save or a direct update changed. The edit opens on the row
        // Locate makes current. A failing ASSERT leaves only this helper, not the test that called
        // it.
        form.Query(QStringLiteral("1=1"));
        ASSERT_TRUE(form.datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
        ASSERT_TRUE(form.Action(QStringLiteral("actEdit"))->Execute());
        ASSERT_EQ(form.GetFormState(), FormStates::Edit);
    }
    // Changes the field of the order's line of that row number.
    static void changeLine(TTEB001Form& form, int rowNo, const char* field, const Variant& value)
    {
        // Locate moves the detail cursor to the wanted line, and the edit applies to whatever row
        // is current. The order must already be open for a change, and nothing reaches the
        // database until the caller saves the form.
        ASSERT_TRUE(form.datasetDetail.Locate(QStringLiteral("RowNo"), Variant(rowNo)));
        form.datasetDetail.Edit();
        form.datasetDetail.FieldByName(QString::fromLatin1(field)).SetValue(value);
        form.datasetDetail.Post();
    }
    // Enters a whole order through the real form and returns its number. Whether a line gets
    // materials depends on its product having a bill of materials at that moment, so tests save
    // their bills before they call this.
    QString newOrder(std::initializer_list<std::pair<const char*, double>> lines)
    {
        auto form = make<TTEB001Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        typeOrder(*form);
        for (const auto& [product, num] : lines) line(*form, product, num);
        EXPECT_EQ(post(*form), QString());
        // The helper types no number, so the new one is read back as the highest. This holds only
        // while a new order's number sorts after all the others, which is why a test that inserts
        // an order 'X8' by hand filters by company when it reads the maximum afterwards.
        return text(QStringLiteral("SELECT MAX(BlNo) FROM TEB001"));
    }
};

// The layer of a bill is one more than the highest layer among its components, where a component
// without a bill counts as zero. The test saves the bills in an order that forces layers already
// stored to be raised, then tries the refusals, the database's own keys and the audit lock.
TEST_P(ProductionTest, BillsOfMaterialsGetTheirLayersAndRefuseACycleAtAnyDepth)
{
    // A chain: A holds the part B and the bought C; B holds C.
    ASSERT_EQ(bom("A", {{"B", 1}, {"C", 4}}), QString());
    // Neither B nor C has a bill yet, so nothing lies below A and its layer is 1.
    EXPECT_EQ(layers(), QStringLiteral("A=1"));
    // B is saved after A on purpose: A's stored 1 is out of date the moment B has a bill of its
    // own. The save of B must reach upwards and make A 2, without anyone opening A.
    ASSERT_EQ(bom("B", {{"C", 2}}), QString());
    EXPECT_EQ(layers(), QStringLiteral("A=2 B=1")) << "the bill above is raised in the save of the one below";
    // A diamond: P holds A and B, A holds B; the deeper path counts.
    ASSERT_EQ(bom("P", {{"A", 1}, {"B", 1}}), QString());
    // P holds A with layer 2 and B with layer 1. The higher one decides, so P gets 2 + 1 = 3 and
    // not 1 + 1 = 2.
    EXPECT_EQ(layers(), QStringLiteral("A=2 B=1 P=3"));
    // A cycle through the bought component C, and a product that holds itself.
    const struct {
        const char* product;
        std::initializer_list<std::pair<const char*, double>> components;
        const char* refusal;
    } refused[] = {{"C", {{"A", 1}}, "循环引用"}, {"Q", {{"Q", 1}}, "不能是产品本身"}, {"Q", {{"M1", 1}, {"M1", 2}}, "重复"}};
    // The first case closes a loop that is two steps long: A already holds C, so C holding A would
    // contain itself. The last one gives M1 twice with different quantities, which this form
    // refuses rather than adding them up. Only a part of each message is compared, since the rest
    // names the products concerned.
    for (const auto& r : refused) {
        const QString shown = bom(r.product, r.components);
        EXPECT_TRUE(shown.contains(QString::fromUtf8(r.refusal))) << r.product << ": " << shown.toStdString();
    }
    EXPECT_EQ(layers(), QStringLiteral("A=2 B=1 P=3")) << "a refused save writes no bill and no layer";
    // The database holds one bill per product and a component once per bill, whoever writes.
    EXPECT_ANY_THROW(direct(QStringLiteral("INSERT INTO TEA011 (BOMNo, PrdWithinNo) VALUES ('X1', 'A')")));
    // The bill's number was given by the program, so it is looked up by its product before the
    // direct insert. A already holds B, which makes the row below a second B in the same bill.
    const QString bomOfA = text(QStringLiteral("SELECT BOMNo FROM TEA011 WHERE PrdWithinNo = 'A'"));
    EXPECT_ANY_THROW(direct(QStringLiteral("INSERT INTO TEA012 (BOMNo, InclusivePrdNo, RationNum) VALUES ('%1', 'B', 1)").arg(bomOfA)));

    // An audited bill is refused by the rule on a change and a delete; the audit itself passes, once.
    auto form = make<TTEA011_2Form>(1000, 700);
    // SetAudited works on the current row of the result list, so the list is read and the cursor
    // put on B's bill first.
    form->Query(QStringLiteral("1=1"));
    const QString bomOfB = text(QStringLiteral("SELECT BOMNo FROM TEA011 WHERE PrdWithinNo = 'B'"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BOMNo"), Variant(bomOfB)));
    ASSERT_TRUE(form->SetAudited(true));
    EXPECT_FALSE(text(QStringLiteral("SELECT AuditDt FROM TEA011 WHERE BOMNo = '%1'").arg(bomOfB)).isEmpty());
    EXPECT_FALSE(form->SetAudited(true)) << "audited once";
    // The edit itself opens although the bill is audited; the refusal comes with the save. The
    // same steps are repeated at the end with the audit cancelled, so the difference in outcome
    // comes from the audit and not from the edit.
    ASSERT_TRUE(editRow(*form, "BOMNo", bomOfB.toLatin1().constData()));
    type(*form, "Memo", QStringLiteral("改"));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("已审核"))) << "modify";
    EXPECT_TRUE(deleteRow(*form, "BOMNo", bomOfB.toLatin1().constData()).contains(QStringLiteral("已审核"))) << "delete";
    // B's only component, C, must still be there after the refused change and the refused delete.
    // A delete that removed the lines before noticing the audit would show up here.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEA012 WHERE BOMNo = '%1'").arg(bomOfB)), 1);
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BOMNo"), Variant(bomOfB)));
    // Cancelling needs the list read again and the bill located again, because the refused save
    // and delete in between leave no promise about the current row.
    ASSERT_TRUE(form->SetAudited(false));
    ASSERT_TRUE(editRow(*form, "BOMNo", bomOfB.toLatin1().constData()));
    type(*form, "Memo", QStringLiteral("改"));
    EXPECT_EQ(post(*form), QString()) << "changed again once the audit is cancelled";
}

TEST_P(ProductionTest, AnOrdersMaterialListFollowsItsLinesWithExactQuantities)
{
    ASSERT_EQ(bom("P", {{"M1", 0.5}, {"M2", 2.004}}), QString());
    ASSERT_EQ(bom("Q", {{"M3", 3}}), QString());
    const QString order = newOrder({{"P", 10}, {"A", 1}});
    EXPECT_EQ(materials(order), QStringLiteral("1:M1=5 1:M2=20.04")) << "a product without a bill of materials gives no rows";
    // M2 was seeded as auxiliary material, and the mark must be carried from the product to the
    // order's material row when the list is built.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEB007 WHERE BlNo = '%1' AND PrdWithinNo = 'M2' AND AssistMaterialMark = 1").arg(order)), 1);

    auto form = make<TTEB001Form>(1000, 700);
    editOrder(*form, order);
    // Raising the line from 10 to 12 gives 0.5 x 12 = 6 and 2.004 x 12 = 24.048. Both materials
    // must move in the same save, and the exact third decimal shows that no rounded value was
    // scaled.
    changeLine(*form, 1, "Num", Variant(12));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(materials(order), QStringLiteral("1:M1=6 1:M2=24.048")) << "10 -> 12 rescales every material of the line";

    editOrder(*form, order);
    changeLine(*form, 2, "PrdWithinNo", Variant(QStringLiteral("Q")));
    changeLine(*form, 2, "Num", Variant(2));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(materials(order), QStringLiteral("1:M1=6 1:M2=24.048 2:M3=6")) << "a product change rebuilds the line's rows";

    editOrder(*form, order);
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("RowNo"), Variant(1)));
    form->datasetDetail.Delete();
    ASSERT_EQ(post(*form), QString());
    // Only Q's line is left. It is now numbered 1, and its material is found through the RowMark
    // that did not change, hence "1:M3=6".
    EXPECT_EQ(materials(order), QStringLiteral("1:M3=6")) << "a line taken out takes its materials";
}

// The order list's query panel: a typed number alone decides; otherwise the date range chosen, the product,
// the remark (its "%" a plain character) and the outsourced mark narrow the list.
TEST_P(ProductionTest, TheOrderQueryPanelNarrowsTheListAndATypedNumberAloneDecides)
{
    // Sets up three orders that differ in exactly one respect each, so that every condition of the
    // panel has something to leave out.
    ASSERT_EQ(bom("P", {{"M1", 1}}), QString());
    const QString first = newOrder({{"P", 10}}), second = newOrder({{"A", 4}}), third = newOrder({{"P", 3}});
    // The two remarks are chosen against each other: '加急50%' and '加急500' both contain "50". If the
    // typed "%" worked as a wildcard both would be found, and as a plain character it fits the
    // third order only.
    direct(QStringLiteral("UPDATE TEB001 SET OrderDt = '2026-11-05', Memo = '加急50%' WHERE BlNo = '%1'").arg(third));
    direct(QStringLiteral("UPDATE TEB001 SET ConsignExteriorMark = 1, Memo = '加急500' WHERE BlNo = '%1'").arg(first));
    auto form = make<TTEB001Form>(1000, 700);
    // Runs the query with the conditions the panel yields at that moment and returns the numbers
    // found as one sorted text. The recorded message boxes are cleared first so that each run
    // starts without those of the run before.
    const auto found = [this, &form]() -> QString {
        boxes.requests.clear();
        form->RunQuery(form->GetStartCondition(), false, true);
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            out << form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        out.sort();
        return out.join(u' ');
    };
    // Order numbers are known only at run time, so the expected ones are put through the same
    // sorting as the found ones before the two are compared.
    const auto sorted = [](QStringList bills) {
        bills.sort();
        return bills.join(u' ');
    };
    // The made dates are this month's at first; the order dates take their place, and the made dates are cleared.
    EXPECT_TRUE(form->RadioRecDt->isChecked());
    // The panel starts with the made dates filled in. Choosing the order dates must empty and
    // disable them, otherwise both ranges would narrow the list and an order could be missing for
    // a reason the user no longer sees.
    EXPECT_FALSE(form->QRecDtSPicker->isEmpty());
    form->RadioOrderDt->setChecked(true);
    EXPECT_TRUE(form->QRecDtSPicker->isEmpty());
    EXPECT_FALSE(form->QRecDtSPicker->isEnabled());
    form->QOrderDtSPicker->setDate(QDate(2026, 12, 1));
    form->QOrderDtEPicker->setDate(QDate(2026, 12, 10));
    EXPECT_EQ(found(), sorted({first, second})) << "the last day counts whole";
    // The range now reaches back to 1 November and would take in all three orders. The product P
    // then drops the second one, whose only line is A.
    form->QOrderDtSPicker->setDate(QDate(2026, 11, 1));
    form->QPrdLU->SetValue(QStringLiteral("P"));
    EXPECT_EQ(found(), sorted({first, third}));
    form->QMemo->setText(QStringLiteral("50%"));
    EXPECT_EQ(found(), third);
    form->QMemo->clear();
    // Button 2 keeps the outsourced orders. The remark had to be cleared first, because with "50%"
    // still typed the first order, the only outsourced one, would have been left out.
    form->CEMarkRadioGroup->button(2)->setChecked(true);
    EXPECT_EQ(found(), first);
    // The number alone: every other condition is left out.
    form->QBlNoEdit->setText(second.right(4));
    // The product P and the outsourced mark are still set, and the second order meets neither of
    // them. That it is found all the same proves the typed number sets the other conditions aside.
    // The last four characters of the number are enough to find it.
    EXPECT_EQ(found(), second);
    form->QBlNoEdit->clear();
    // The end date now lies before the start of 1 November. The number has to be empty again here,
    // since with a number typed the dates would not be looked at and nothing would be thrown.
    form->QOrderDtEPicker->setDate(QDate(2026, 10, 1));
    EXPECT_THROW(form->GetStartCondition(), Exception);
}

// "委外订单" chosen while entering is the order's mark; the list shows each order's mark as it moves.
TEST_P(ProductionTest, AnOrderIsMarkedOutsourcedFromItsEntry)
{
    // An order entered without touching the mark serves as the counterpart: later it must show
    // button 0 where the marked one shows button 1.
    const QString own = newOrder({{"P", 1}});
    auto form = make<TTEB001Form>(1000, 700);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(form->CEMarkRadio->checkedId(), 0);
    typeOrder(*form);
    line(*form, "P", 2);
    // The mark is chosen last, after the header and the line, so the choice has to reach the
    // record that is already being edited and not only set a starting value.
    form->CEMarkRadio->button(1)->setChecked(true);
    ASSERT_EQ(post(*form), QString());
    const QString outsourced = text(QStringLiteral("SELECT MAX(BlNo) FROM TEB001"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEB001 WHERE ConsignExteriorMark = 1")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT BlNo FROM TEB001 WHERE ConsignExteriorMark = 1")), outsourced);
    // Moving between the two orders in the list must move the radio buttons as well. The unmarked
    // order is visited first and the marked one second, so a button that merely kept its last
    // state would be noticed.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(own)));
    EXPECT_EQ(form->CEMarkRadio->checkedId(), 0);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(outsourced)));
    EXPECT_EQ(form->CEMarkRadio->checkedId(), 1);
}

// The scheduled quantity is the lower bound of an order line: it may be reduced down to it, but
// not below, and neither the line nor the order can be deleted while anything is scheduled. The
// bills are written straight to the table, so this test does not depend on the scheduling form.
TEST_P(ProductionTest, WhatIsScheduledOfALineBoundsIt)
{
    ASSERT_EQ(bom("P", {{"M1", 0.5}}), QString());
    const QString order = newOrder({{"P", 10}, {"Q", 3}});
    // Scheduling rows point to the order line by RowMark and not by its row number, so the mark
    // has to be read before rows can be made for it.
    const QString mark = text(QStringLiteral("SELECT RowMark FROM TEB002 WHERE BlNo = '%1' AND RowNo = 1").arg(order));
    // 8 of the first line scheduled in two bills.
    direct(QStringLiteral("INSERT INTO TEB003 (BlKindNo, BlNo, ArrangeProType, ShiftToBlKindNo, ShiftToBlNo, ProduceOrderRowMark, "
                          "ArrangeProPrdNo, ComNo, Num) VALUES ('TEB003', 'PC1', 0, 'TEB001', '%1', %2, 'P', 'C9', 5), "
                          "('TEB003', 'PC2', 0, 'TEB001', '%1', %2, 'P', 'C9', 3)")
               .arg(order, mark));
    EXPECT_EQ(text(QStringLiteral("SELECT PCStateNm FROM VEB001 WHERE BlNo = '%1'").arg(order)), QStringLiteral("部分排产"));

    // The doubled blanks belong to the message. It names the product as the user knows it, and the
    // same text must come from the client's check and from the server's.
    const QString below = QStringLiteral("产品  '冰箱'  的数量不能小于排产量");
    // The form without its own checks goes first. 7.5 is below the 5 + 3 = 8 scheduled, and since
    // nothing on the client objects, the message can only come from the server.
    auto unchecked = make<UncheckedOrderForm>(1000, 700);
    editOrder(*unchecked, order);
    changeLine(*unchecked, 1, "Num", Variant(7.5));
    EXPECT_TRUE(post(*unchecked).contains(below)) << "the server refuses what the client let through";
    auto form = make<TTEB001Form>(1000, 700);
    editOrder(*form, order);
    changeLine(*form, 1, "Num", Variant(7.5));
    EXPECT_TRUE(post(*form).contains(below));
    editOrder(*form, order);
    // Exactly 8 is allowed, so the bound is included. The save also rescales the material: 0.5 x 8
    // = 4.
    changeLine(*form, 1, "Num", Variant(8));
    EXPECT_EQ(post(*form), QString()) << "down to what is scheduled";
    EXPECT_EQ(materials(order), QStringLiteral("1:M1=4"));

    editOrder(*form, order);
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("RowNo"), Variant(1)));
    form->datasetDetail.Delete();
    EXPECT_TRUE(post(*form).contains(QStringLiteral("已排产"))) << "a scheduled line stays";
    form->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*form, "BlNo", order.toLatin1().constData()).contains(QStringLiteral("已排产")));
    // Both order lines and the material must still be there after the two refused deletes, so a
    // refusal may not leave the order half taken apart.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEB002 WHERE BlNo = '%1'").arg(order)), 2);
    EXPECT_EQ(materials(order), QStringLiteral("1:M1=4"));

    // With nothing scheduled the order goes with its materials.
    direct(QStringLiteral("DELETE FROM TEB003"));
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", order.toLatin1().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEB007")), 0);
}

} // namespace

// A TEST_P case runs only for a fixture that is instantiated, and the instantiation goes by the
// fixture's class. Each derived fixture therefore has a line like this after its own tests, and
// deriving from ProductionTest does not run the tests above a second time.
ORVIA_BOTH_BACKENDS(ProductionTest);

namespace {

// Adds helpers for the dialog that turns a product into a finished product. They read the choices
// from the screen and the flags from the table separately, so that a dialog showing one thing and
// storing another is caught.
class FinishedProductsTest : public ProductionTest {
protected:
    // "code" of each product the dialog's lookup offers.
    static QStringList offered(TTAF068_EditDialog& dialog)
    {
        // The codes come from the data behind each entry and not from the text displayed, so they
        // can be compared with the seeded product codes directly.
        QStringList out;
        for (int i = 0; i < dialog.PrdWithinNo->count(); ++i) out << dialog.PrdWithinNo->itemData(i).toString();
        return out;
    }
    // The checked choices as "column=0/1", in the dialog's order.
    static QString shown(TTAF068_EditDialog& dialog)
    {
        // Each flag is a pair of radio buttons, of which the first one stands for yes. The
        // expected texts in the tests therefore list the column names in the order in which the
        // dialog's container gives them, which is alphabetical.
        QStringList out;
        for (auto it = dialog.Flags.cbegin(); it != dialog.Flags.cend(); ++it) out << it.key() + u'=' + (it->first->isChecked() ? u'1' : u'0');
        return out.join(u' ');
    }
    // The product's flags as digits: finished, part, bought, made, processed outside, single batch, inspected.
    QString stored(const char* product)
    {
        // The seven digits follow the column order of this query. "1101001" reads as finished,
        // part, not bought, made in-house, not processed outside, no single batch, inspected. A
        // null counts as 0, and a product that does not exist gives an empty text instead of seven
        // zeros.
        auto c = db->query(QStringLiteral("SELECT FinishedProductMark, PartsMark, OutsourcingMark, HomemadeMark, ConsignMachiningMark, "
                                          "SingleBatchMark, PrdCompleteCheckMark FROM TAF068 WHERE PrdWithinNo = '%1'")
                               .arg(QString::fromLatin1(product)));
        QString out;
        if (c->next())
            for (int i = 0; i < 7; ++i) out += !c->isNull(i) && c->value(i).toBool() ? u'1' : u'0';
        return out;
    }
    static void choose(TTAF068_EditDialog& dialog, const char* column, bool value)
    {
        // A radio button of a pair is not switched off directly, so setting a flag to no means
        // checking the other button. The column has to be one of the dialog's own flags, because
        // the buttons are taken from the entry without a further test.
        const auto& [set, cleared] = dialog.Flags[QString::fromLatin1(column)];
        (value ? set : cleared)->setChecked(true);
    }
    QString save(TTAF068_EditDialog& dialog)
    {
        // Old messages are cleared so that the text returned belongs to this attempt. "(no
        // message)" keeps a refusal without a word apart from a success, which returns an empty
        // string.
        boxes.requests.clear();
        boxes.answers = {IDOK};
        return dialog.actPostExecute() ? QString() : boxes.requests.isEmpty() ? QStringLiteral("(no message)") : boxes.requests.last().text;
    }
};

TEST_P(FinishedProductsTest, AProductIsMadeFinishedFromTheDefaultsAndMustBeObtainableSomehow)
{
    // Three products are taken out of the offer or given flags: M1 becomes a material, M3 goes out
    // of use, and Q, already finished, gets two flags for the second half. Of the five products
    // that are not finished, B, C and M2 remain.
    direct(QStringLiteral("UPDATE TAF068 SET MaterialMark = 1 WHERE PrdWithinNo = 'M1'"));
    direct(QStringLiteral("UPDATE TAF068 SET StopUseState = 0 WHERE PrdWithinNo = 'M3'"));
    direct(QStringLiteral("UPDATE TAF068 SET OutsourcingMark = 1, SingleBatchMark = 1 WHERE PrdWithinNo = 'Q'"));
    TTAF068_EditDialog dialog(dm->DBConn);
    // An empty product number opens the dialog for a new entry, where the product can still be
    // picked. Further down the same dialog is prepared with 'Q' for a change, and there the
    // product is fixed.
    dialog.PrepareDialog({}, QStringLiteral("产成品 录入"));
    // Neither finished products, nor materials, nor products out of use are offered.
    EXPECT_EQ(offered(dialog), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("M2")}));
    EXPECT_TRUE(dialog.PrdWithinNo->isEnabled());
    EXPECT_EQ(save(dialog), QStringLiteral("产成品不能为空！"));
    // The part B starts from the defaults (made in-house only), not from what it stored.
    dialog.PrdWithinNo->setCurrentIndex(0);
    // B is stored as a part, yet PartsMark shows 0 here. The choices for a new finished product
    // come from the defaults and the stored flags are not read.
    EXPECT_EQ(shown(dialog), QStringLiteral("ConsignMachiningMark=0 HomemadeMark=1 OutsourcingMark=0 PartsMark=0 PrdCompleteCheckMark=0 "
                                            "SingleBatchMark=0"));
    choose(dialog, "PartsMark", true);
    choose(dialog, "PrdCompleteCheckMark", true);
    EXPECT_EQ(save(dialog), QString());
    // Finished and made in-house come from the save and the defaults, part and inspected from the
    // two choices above. As B is now a finished product, the refreshed lookup no longer offers it.
    EXPECT_EQ(stored("B"), QStringLiteral("1101001"));
    EXPECT_FALSE(offered(dialog).contains(QStringLiteral("B")));

    // Changing Q shows its own flags; none of bought, made or processed outside is refused and nothing is written.
    dialog.PrepareDialog(QStringLiteral("Q"), QStringLiteral("产成品 修改"));
    EXPECT_FALSE(dialog.PrdWithinNo->isEnabled());
    EXPECT_EQ(shown(dialog), QStringLiteral("ConsignMachiningMark=0 HomemadeMark=0 OutsourcingMark=1 PartsMark=0 PrdCompleteCheckMark=0 "
                                            "SingleBatchMark=1"));
    // Q was bought and nothing else, so taking this flag away leaves no way to obtain it. The
    // stored digits below are still those from before, with bought and single batch set.
    choose(dialog, "OutsourcingMark", false);
    EXPECT_EQ(save(dialog), QStringLiteral("外购、自制、委外至少选择一个！"));
    EXPECT_EQ(stored("Q"), QStringLiteral("1010010"));
    choose(dialog, "ConsignMachiningMark", true);
    choose(dialog, "SingleBatchMark", false);
    EXPECT_EQ(save(dialog), QString());
    // Finished and processed outside only: the new source replaces the old one, and the single
    // batch flag is gone because it was switched off in the same save.
    EXPECT_EQ(stored("Q"), QStringLiteral("1000100"));
}

TEST_P(FinishedProductsTest, AProductTakenOutOfProductionLosesItsLinesButKeepsItsHeads)
{
    // A is saved while B has no bill, and B's bill afterwards raises A to 2. That stored 2 is used
    // at the end to see that the head of A's bill is left as it was.
    ASSERT_EQ(bom("A", {{"B", 2}, {"M1", 1}}), QString());
    ASSERT_EQ(bom("B", {{"M2", 3}}), QString());
    const auto listed = [this] { return text(QStringLiteral("SELECT COUNT(*) FROM VAF068_4 WHERE PrdWithinNo = 'A'")); };
    EXPECT_EQ(listed(), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT BOMLayerNum FROM VAF068_4 WHERE PrdWithinNo = 'A'")), QStringLiteral("2"));
    boxes.requests.clear();
    // The procedure is called directly, without the workbench and its questions, so this checks
    // the database side alone. The removal through the list has a test of its own further down.
    bills::callProcedure(dm->DBConn, QStringLiteral("RemoveFinishedProduct;1"), {{QStringLiteral("@PrdWithinNo"), Variant(QStringLiteral("A"))}});
    EXPECT_EQ(listed(), QStringLiteral("0"));
    EXPECT_EQ(stored("A"), QStringLiteral("0000000"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEA012 E JOIN TEA011 B ON B.BOMNo = E.BOMNo WHERE B.PrdWithinNo = 'A'")), 0);
    // The head keeps its layer number; B's bill is untouched.
    EXPECT_EQ(text(QStringLiteral("SELECT BOMLayerNum FROM TEA011 WHERE PrdWithinNo = 'A'")), QStringLiteral("2"));
    // B's one component row must survive. Taking A out of production clears the lines of A's own
    // bill and does not follow its components downwards.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEA012 E JOIN TEA011 B ON B.BOMNo = E.BOMNo WHERE B.PrdWithinNo = 'B'")), 1);
}

// "打印" without a template of the products asks to design one first; the designer lays out the product's bill of
// materials (function 98 in use) and saves it; then "打印" prints the current product on it and keeps its record.
TEST_P(FinishedProductsTest, TheCurrentProductPrintsOnATemplateDesignedFromItsStructure)
{
    // The row for this function may already be in the table, so it is removed before being written
    // with the values the test needs. Otherwise the insert could meet an existing row or the old
    // setting could decide.
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '98'"));
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, UserIfStart) VALUES ('98', '成品BOM明细', 1, 1)"));
    ASSERT_EQ(bom("A", {{"B", 2}, {"M1", 1}}), QString());
    auto form = make<TTAF068_1Form>(1000, 700);
    form->RefreshList();
    ASSERT_TRUE(form->LocateProduct(QStringLiteral("A")));
    form->ShowDetails();
    // Toolbar actions are fetched by their object names, so renaming one in the form breaks this
    // test even if the button keeps its caption.
    auto* print = form->findChild<QAction*>(QStringLiteral("actPrinter"));
    ASSERT_NE(print, nullptr);
    for (const char* name : {"actPreview", "ActPrintDesign"}) EXPECT_NE(form->findChild<QAction*>(QString::fromLatin1(name)), nullptr) << name;
    // "其他" drops down the batch layers, the export, the refresh and the rights entry.
    auto* other = form->findChild<QAction*>(QStringLiteral("actOther"));
    ASSERT_TRUE(other && other->menu());
    QStringList entries;
    for (QAction* a : other->menu()->actions()) entries << a->text();
    EXPECT_EQ(entries.join(u' '), QStringLiteral("批量更新BOM层次 导出 刷新 权限"));
    int designed = 0;
    // The runner takes the place of the designer's own modal loop, so no window waits for a user.
    // Inside it a second runner answers the name dialog that SaveAs opens, and it is taken away
    // again right after. Counting the calls shows whether the designer was opened at all.
    TvqPrintDesignForm::SetRunner([&](TvqPrintDesignForm& designer) {
        ++designed;
        TvqTemplateSaveDlg::SetRunner([](TvqTemplateSaveDlg& save) {
            save.SetName(QStringLiteral("产品结构"));
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(designer.SaveAs());
        TvqTemplateSaveDlg::SetRunner({});
        return int(QDialog::Accepted);
    });
    // Templates belong to a form through BlStyle. Counting them by that value shows that the
    // designer saved the template for this workbench.
    const auto templates = [this] { return count(QStringLiteral("SELECT COUNT(*) FROM TAF200 WHERE BlStyle = 'TAF068_1'")); };
    // No: nothing designed, nothing printed.
    boxes.requests.clear();
    boxes.answers = {IDNO};
    // With "no" the call reports false and the designer is not opened. The count of designs stays
    // at zero, so the question really decides.
    EXPECT_FALSE(form->actPrinterExecute());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("该单无任何打印套板可用于打印，是否进行打印设计？"));
    EXPECT_EQ(designed, 0);
    // Yes: the designer, and the template it saves.
    boxes.answers = {IDYES};
    // The result is false here too: the user came to print, but this run only designed a template.
    // Printing takes a further call, which finds the template saved now.
    EXPECT_FALSE(form->actPrinterExecute());
    EXPECT_EQ(designed, 1);
    EXPECT_EQ(templates(), 1);
    // The runner is static state shared by all tests in the process, and this one refers to local
    // variables. It has to be removed before they go out of scope.
    TvqPrintDesignForm::SetRunner({});
    // Without the design right the user is sent to the administrator.
    form->findChild<QAction*>(QStringLiteral("ActPrintDesign"))->setEnabled(false);
    // Renaming the style hides the template without deleting it, so the form believes again that
    // there is none. The name is restored below because the printing part needs this same
    // template.
    direct(QStringLiteral("UPDATE TAF200 SET BlStyle = 'TAF068_X' WHERE BlStyle = 'TAF068_1'"));
    boxes.requests.clear();
    boxes.answers = {IDYES};
    EXPECT_FALSE(form->actPreviewExecute());
    // Two boxes are expected: the question whether to design a template, answered with yes, and
    // then the refusal because the design action is disabled.
    ASSERT_EQ(boxes.requests.size(), 2);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("无打印设计权限，请与管理员联系"));
    direct(QStringLiteral("UPDATE TAF200 SET BlStyle = 'TAF068_1' WHERE BlStyle = 'TAF068_X'"));
    // The print of A on it: its components by name, and one print record.
    const QString pdf = QDir(QDir::tempPath()).filePath(QStringLiteral("product-%1.pdf").arg(QCoreApplication::applicationPid()));
    SetPrintToPdf(pdf);
    TvqPrintDialog::SetRunner([](TvqPrintDialog&) { return int(QDialog::Accepted); });
    EXPECT_TRUE(form->actPrinterExecute());
    TvqPrintDialog::SetRunner({});
    SetPrintToPdf(QString());
    // Text taken out of a PDF may carry compatibility forms of the characters. The KC
    // normalization folds them into the ordinary ones, without which the comparison with the
    // Chinese literals could fail although the page looks right.
    const QString printed = orvia::testing::pdfText(pdf).normalized(QString::NormalizationForm_KC);
    QFile::remove(pdf);
    EXPECT_TRUE(printed.contains(QStringLiteral("机芯")) && printed.contains(QStringLiteral("钢板"))) << printed.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF199 WHERE BlKindNo = 'TAF068_1' AND BlNo = 'A'")), 1);
}

TEST_P(FinishedProductsTest, TheWorkbenchListsTheFinishedProductsFiltersThemAndTakesOneOut)
{
    auto form = make<TTAF068_1Form>(1000, 700);
    // Tries the four products one after the other in the current list; what the filter hides
    // cannot be located and is left out. It moves the list's cursor as a side effect, so a test
    // that needs a certain current product has to locate it again.
    const auto listed = [&form] {
        QStringList out;
        for (const char* p : {"A", "P", "Q", "B"})
            if (form->LocateProduct(QString::fromLatin1(p))) out << QString::fromLatin1(p);
        return out.join(u' ');
    };
    ASSERT_EQ(bom("A", {{"B", 2}, {"M1", 1}}), QString());
    form->RefreshList();
    EXPECT_EQ(listed(), QStringLiteral("A P Q"));
    // The current product's bill-of-materials lines are shown below the list.
    ASSERT_TRUE(form->LocateProduct(QStringLiteral("A")));
    form->ShowDetails();
    // A's bill has the two components B and M1. ShowDetails loads them for the product made
    // current just before.
    EXPECT_EQ(form->StuffLines()->RecordCount(), 2);
    EXPECT_EQ(form->PrdCaption->text(), QStringLiteral("   产成品：整机"));
    // A stored layer number gone astray is put right by the batch update.
    direct(QStringLiteral("UPDATE TEA011 SET BOMLayerNum = 0 WHERE PrdWithinNo = 'A'"));
    // The batch update asks first, and the prepared answer stands for the user's yes. B has no
    // bill of its own here, so the right layer for A is 1 and the 0 written by hand must turn into
    // it.
    boxes.answers = {IDYES};
    form->actUpdateBOMLeaveExecute();
    EXPECT_EQ(text(QStringLiteral("SELECT BOMLayerNum FROM VAF068_4 WHERE PrdWithinNo = 'A'")), QStringLiteral("1"));
    // The blanks around the text are ignored, and the character fits 冰箱 (P) and 冰柜 (Q). The
    // lower-case "q" further down finds Q by its code, so letter case does not matter either.
    form->PrdFilter->setText(QStringLiteral(" 冰 "));
    EXPECT_EQ(listed(), QStringLiteral("P Q"));
    form->PrdFilter->setText(QStringLiteral("q"));
    EXPECT_EQ(listed(), QStringLiteral("Q"));
    // Cancel keeps the product; OK takes it out of the list.
    boxes.answers = {IDCANCEL};
    // The filter has left Q alone in the list, which makes it the current product. The two calls
    // differ only in the prepared answer: the first one must change nothing, the second takes Q
    // out.
    form->ActDeleteExecute();
    EXPECT_EQ(listed(), QStringLiteral("Q"));
    boxes.answers = {IDOK};
    form->ActDeleteExecute();
    EXPECT_EQ(form->RowCount(), 0);
    // With no row left there is nothing to take out, so the action has to be disabled. The filter
    // is cleared afterwards to show that only Q went and that A and P were merely hidden.
    EXPECT_FALSE(form->findChild<QAction*>(QStringLiteral("ActDelete"))->isEnabled());
    form->PrdFilter->clear();
    EXPECT_EQ(listed(), QStringLiteral("A P"));
    EXPECT_EQ(stored("Q"), QStringLiteral("0000000"));
}

TEST_P(FinishedProductsTest, OneFlagIsSetOnEverySelectedProductAndTheListReloads)
{
    direct(QStringLiteral("UPDATE TAF068 SET HomemadeMark = 1 WHERE PrdWithinNo IN ('A', 'P', 'Q')"));
    auto form = make<TTAF068_1Form>(1000, 700);
    form->RefreshList();
    ASSERT_EQ(form->RowCount(), 3);
    form->GridPrd->selectAll();
    QString title;
    // SetProductMark opens a modal dialog and does not return until it is closed. The zero timer
    // queues this code beforehand, and the dialog's own event loop then runs it with the dialog as
    // the active modal window. Queued after the call it would never get the chance.
    QTimer::singleShot(0, [&title] {
        auto* dialog = qobject_cast<modules::products::TTAF068SetMarkDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        dialog->rbClear->setChecked(true);
        // The dialog is closed only if the flag was saved, as its own OK button would do. The
        // answer prepared below is for the message box that comes with it.
        if (dialog->SaveMark()) dialog->accept();
    });
    boxes.answers = {IDOK};
    form->SetProductMark(QStringLiteral("actHomemadeMark"));
    EXPECT_EQ(title, QStringLiteral("设置自制标识"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE HomemadeMark = 1")), 0);
    // The view translates the flag into a word, and all three products must now read as no.
    // Together with the count on the table this checks the stored value and the listed one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VAF068_4 WHERE HomemadeMarkNm = '否'")), 3);
}

// The name filter matches what is typed as itself (a "%" or "_" is no wildcard); "全选" ticks every row
// and the flag goes to the ticked products only; "导出" needs a grid with the focus.
TEST_P(FinishedProductsTest, TheTickedProductsTakeTheFlagAndTheNameFilterMatchesItsTextAsItself)
{
    direct(QStringLiteral("UPDATE TAF068 SET HomemadeMark = 1 WHERE PrdWithinNo IN ('A', 'P', 'Q')"));
    // The underscore in P's new name gives the filter one real hit for "_". Without it, a filter
    // that finds nothing for special characters could not be told from one that treats them as
    // plain text.
    direct(QStringLiteral("UPDATE TAF068 SET PrdNm = '冰箱_大' WHERE PrdWithinNo = 'P'"));
    auto form = make<TTAF068_1Form>(1000, 700);
    form->RefreshList();
    ASSERT_EQ(form->RowCount(), 3);
    // As a wildcard "%" would give all 3 rows and "_" as well. As plain text "%" is in no name and
    // "_" only in P's. The blanks around " a " are dropped and it finds A, and the empty text
    // brings the whole list back, which the ticks below depend on.
    for (const auto& [typed, rows] : std::initializer_list<std::pair<const char*, int>>{{"%", 0}, {"_", 1}, {"冰", 2}, {" a ", 1}, {"", 3}}) {
        form->PrdFilter->setText(QString::fromUtf8(typed));
        EXPECT_EQ(form->RowCount(), rows) << typed;
    }
    form->CheckAll->setChecked(true);
    EXPECT_EQ(form->Ticks()->SelectedCount(), 3);
    // All three are ticked and A is taken out again, so exactly P and Q should lose the flag. That
    // only A still has it afterwards proves that the ticks decide, not the rows of the list.
    form->Ticks()->Unselect(Variant(QStringLiteral("A")));
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<modules::products::TTAF068SetMarkDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->rbClear->setChecked(true);
        if (dialog->SaveMark()) dialog->accept();
    });
    boxes.answers = {IDOK};
    form->SetProductMark(QStringLiteral("actHomemadeMark"));
    EXPECT_EQ(text(QStringLiteral("SELECT PrdWithinNo FROM TAF068 WHERE HomemadeMark = 1")), QStringLiteral("A"));
    // The filter box has the focus and no grid does, so there is nothing for the export to take.
    // The call must say so and return false.
    form->PrdFilter->setFocus();
    boxes.requests.clear();
    EXPECT_FALSE(form->ActExcelExecute());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请选择需要导出到Excel的表格！"));
}

// The workbench's four small buttons: the detail area goes once both tabs are hidden, and a maximised list hides it too.
TEST_P(FinishedProductsTest, TheWorkbenchsDetailTabsAndListAreHiddenAndShownByTheirButtons)
{
    auto form = make<TTAF068_1Form>(1000, 700);
    EXPECT_EQ(form->btnStuff->text(), QStringLiteral("隐藏材料清单"));
    // Hiding one tab leaves the area standing because the other one is still there. Only when both
    // are gone does the whole area disappear, and showing either of them brings it back. The
    // captions switch between hide and show with the state.
    form->btnStuff->click();
    EXPECT_FALSE(form->DetailTabs->isTabVisible(0));
    EXPECT_EQ(form->btnStuff->text(), QStringLiteral("显示材料清单"));
    EXPECT_FALSE(form->DetailTabs->isHidden());
    form->btnTechnics->click();
    EXPECT_TRUE(form->DetailTabs->isHidden()) << "no tab left";
    form->btnStuff->click();
    EXPECT_FALSE(form->DetailTabs->isHidden());
    form->btnMaximise->click();
    EXPECT_TRUE(form->DetailTabs->isHidden());
    EXPECT_EQ(form->btnMaximise->text(), QStringLiteral("还原主表"));
    form->btnList->click();
    EXPECT_TRUE(form->GridPrd->isHidden());
    EXPECT_EQ(form->btnList->text(), QStringLiteral("显示主表"));
}

// "字段" of the workbench: a column the user moves out of the shown ones in the column dialog leaves the list.
TEST_P(FinishedProductsTest, TheWorkbenchsColumnDialogHidesAColumnOfTheList)
{
    auto form = make<TTAF068_1Form>(1000, 700);
    form->RefreshList();
    // Counts the visible columns instead of naming them, so the test does not depend on which
    // column comes first in the dialog.
    const auto shown = [&form] {
        int n = 0;
        for (int i = 0; i < form->GridPrd->Columns().Count(); ++i) n += form->GridPrd->Columns()[i].Visible() ? 1 : 0;
        return n;
    };
    const int before = shown();
    // The entry moved is the first of lbUnselect, which here holds the columns in view: moving it
    // with actSelect makes the list one column shorter. The row is made current and selected, as a
    // click by the user would do both.
    form->runColumnDialog = [](TDialogFilterColumn& dialog) {
        dialog.lbUnselect->setCurrentRow(0);
        dialog.lbUnselect->item(0)->setSelected(true);
        dialog.actSelect->trigger();
        return int(mrOk);
    };
    form->ActViewColExecute();
    EXPECT_EQ(shown(), before - 1);
}

// The structure viewer opened from the workbench's "查看": the tree follows the stored layers (once round
// through a stored cycle), a node shows its product's lines, which the kinds and the name narrow, and a
// line's double click goes to its component's node.
TEST_P(FinishedProductsTest, TheStructureViewerShowsTheTreeOfTheStoredBillsAndNarrowsALinesKinds)
{
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '98'"));
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, UserIfStart) VALUES ('98', '成品BOM明细', 1, 1)"));
    // A and B are made in-house while M1 and M3 are not. The two kind boxes in the viewer sort the
    // lines by this flag, so B falls under the parts and the others under the materials.
    direct(QStringLiteral("UPDATE TAF068 SET HomemadeMark = 1 WHERE PrdWithinNo IN ('A', 'B')"));
    direct(QStringLiteral("INSERT INTO TEA001 (WorkingProNo, WorkingProCode, WorkingProName, StopUseState) VALUES ('W1', 'ZP', '装配', 1)"));
    ASSERT_EQ(bom("B", {{"M1", 1}, {"M3", 2}}), QString());
    ASSERT_EQ(bom("A", {{"B", 1}, {"M1", 3}}), QString());
    // Writes the tree as "name[child,child]" by walking it from the first top node. The function
    // calls itself through a reference to its own variable, which is fine as long as it is used
    // only inside this lambda. An empty tree gives an empty text.
    const auto tree = [](QTreeWidget& t) {
        std::function<QString(QTreeWidgetItem*)> node = [&node](QTreeWidgetItem* item) {
            QStringList children;
            for (int i = 0; i < item->childCount(); ++i) children << node(item->child(i));
            return item->text(0) + (children.isEmpty() ? QString() : u'[' + children.join(u',') + u']');
        };
        return t.topLevelItemCount() ? node(t.topLevelItem(0)) : QString();
    };
    // Walks the lines dataset of the viewer, so filters set on the screen are seen in what it
    // returns. It leaves the cursor behind the last line, and a test has to locate a line before
    // acting on it.
    const auto shownLines = [](TTAF068_StuffForm& v) {
        QStringList out;
        TADODataSet& lines = *v.StuffLines();
        for (lines.First(); !lines.Eof(); lines.Next()) out << lines.FieldByName(QStringLiteral("InclusivePrdNo")).AsString().trimmed();
        return out.join(u' ');
    };
    auto workbench = make<TTAF068_1Form>(1000, 700);
    ASSERT_TRUE(workbench->LocateProduct(QStringLiteral("A")));
    bool viewed = false;
    // This hook replaces the viewer's modal run, so all the checks on it happen inside the lambda
    // while the viewer is alive. The flag set first is checked at the end: had the viewer never
    // opened, none of the checks would have run and the test would pass without meaning anything.
    workbench->runViewer = [&](TTAF068_StuffForm& v) {
        viewed = true;
        v.show();
        EXPECT_EQ(tree(*v.TreeList), QStringLiteral("整机[机芯[钢板,铜管],钢板]"));
        EXPECT_EQ(v.ShownPrdNo(), QStringLiteral("A"));
        EXPECT_TRUE(v.ProductPanel->text().contains(QStringLiteral("自制标识: 是"))) << v.ProductPanel->text().toStdString();
        EXPECT_EQ(shownLines(v), QStringLiteral("B M1"));
        // The kinds: home-made parts, bought materials; the last one unchecked checks the other.
        v.chkMatr->setChecked(false);
        // With the materials switched off only B remains, being made in-house. Unchecking the
        // parts as well would leave nothing, so the viewer checks the other box again and shows
        // M1.
        EXPECT_EQ(shownLines(v), QStringLiteral("B"));
        v.chkParts->setChecked(false);
        EXPECT_TRUE(v.chkMatr->isChecked());
        EXPECT_EQ(shownLines(v), QStringLiteral("M1"));
        v.chkParts->setChecked(true);
        // Both kinds are on again, so only the name narrows here. 机 is in 机芯 (B), 钢 in 钢板 (M1),
        // and "%" counts as a plain character and finds nothing.
        for (const auto& [typed, expected] : {std::pair{"机", "B"}, {"钢", "M1"}, {"%", ""}}) {
            v.PrdNm->setText(QString::fromUtf8(typed));
            EXPECT_EQ(shownLines(v), QString::fromUtf8(expected)) << typed;
        }
        // A line's component: its node, a part with no flags of a finished product and so no panel; "设置" does nothing there.
        v.PrdNm->clear();
        ASSERT_TRUE(v.StuffLines()->Locate(QStringLiteral("InclusivePrdNo"), Variant(QStringLiteral("B"))));
        v.GridPrdDblClick();
        EXPECT_EQ(v.TreeList->currentItem()->text(0), QStringLiteral("机芯"));
        // B is a part and not a finished product, so no product is shown for it although its lines
        // are. In that state OpenEditor must not open anything, which the false flag below proves.
        EXPECT_EQ(v.ShownPrdNo(), QString());
        EXPECT_EQ(shownLines(v), QStringLiteral("M1 M3"));
        bool edited = false;
        v.runEditor = [&](TvqBaseInputForm&) { edited = true; };
        v.OpenEditor(true);
        EXPECT_FALSE(edited);
        // At the product, "设置" opens its own bill in the editor.
        ASSERT_TRUE(v.SelectProduct(QStringLiteral("A")));
        v.runEditor = [&](TvqBaseInputForm& editor) {
            edited = true;
            EXPECT_EQ(editor.windowTitle(), QStringLiteral("设置材料清单"));
            // The editor has to be limited to the bill of the selected product. B has a bill as
            // well, so an editor without that limit would list two.
            EXPECT_EQ(editor.datasetResult.RecordCount(), 1);
            EXPECT_EQ(editor.datasetResult.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed(), QStringLiteral("A"));
        };
        v.OpenEditor(true);
        EXPECT_TRUE(edited);
        // A cycle stored behind the rules' back is shown once round.
        direct(QStringLiteral("INSERT INTO TEA012 (BOMNo, RowNo, RowMark, InclusivePrdNo, RationNum, DrawWorkingProNo) "
                              "SELECT BOMNo, 9, 9, 'A', 1, 'W1' FROM TEA011 WHERE PrdWithinNo = 'B'"));
        // The direct insert went round the save that keeps the layers, so they are written by hand
        // too. In the tree A then appears under B once more but without children, which shows that
        // the walk stops after one round.
        direct(QStringLiteral("UPDATE TEA011 SET BOMLayerNum = 3"));
        v.DoShow();
        EXPECT_EQ(tree(*v.TreeList), QStringLiteral("整机[机芯[钢板,铜管,整机],钢板]"));
    };
    workbench->actScanStuffExecute();
    EXPECT_TRUE(viewed);

}

// Without the structure switch (98) "查看" shows the routing only, with the routing switch (99) on.
TEST_P(FinishedProductsTest, WithoutTheStructureInUseTheRoutingIsOnlyShown)
{
    // The structure is switched off through StopUseState 0 and the routing is on. Both rows are
    // rewritten so that the outcome does not depend on what the table held before.
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo IN ('98', '99')"));
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, UserIfStart) VALUES ('98', '成品BOM明细', 0, 1), "
                          "('99', '成品工艺流程', 1, 1)"));
    auto workbench = make<TTAF068_1Form>(1000, 700);
    ASSERT_TRUE(workbench->LocateProduct(QStringLiteral("A")));
    bool viewed = false;
    workbench->runViewer = [&](TTAF068_StuffForm&) { viewed = true; };
    QString shown;
    // The editor stands in for the viewer here. The title tells which editor was opened, and the
    // actions that add, change and save must be invisible because the user only asked to look.
    workbench->runEditor = [&](TvqBaseInputForm& editor) {
        shown = editor.windowTitle();
        for (const char* changing : {"actAppend", "actEdit", "actPost"}) EXPECT_FALSE(editor.Action(QString::fromLatin1(changing))->isVisible()) << changing;
    };
    workbench->actScanStuffExecute();
    EXPECT_FALSE(viewed);
    EXPECT_EQ(shown, QStringLiteral("设置工艺流程"));
}

} // namespace

ORVIA_BOTH_BACKENDS(FinishedProductsTest);

namespace {

// Adds what scheduling needs to the base data: an operation type for the bills and a product whose
// pieces carry serial numbers. The schedule helper covers both ways a bill comes about, from an
// order line and directly.
class SchedulingTest : public ProductionTest {
protected:
    void SetUp() override
    {
        ProductionTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        numberAbove({"TEA013"});
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TEB003_9', 'PT', '普通排产', 'TEB003', 1)"));
        // Q is managed by serial number: prefix SN, four digits, twelve given out.
        direct(QStringLiteral("UPDATE TAF068 SET ListNoManageMark = 1 WHERE PrdWithinNo = 'Q'"));
        // The counter '0012' means that twelve numbers are given out, so the next one is SN0013.
        // Many expected texts below start from that number and would all shift with this value.
        direct(QStringLiteral("INSERT INTO TEA013 (ID, ListPrefix, PrdWithinNo, PrdSnDigit, StartSn, NowMostSn, ChangeTime, ChangeManNo, "
                              "StopUseState) VALUES (1, 'SN', 'Q', 4, 1, '0012', '2026-12-01', '0001', 1)"));
    }
    // A new scheduling bill: of the order line when given, else direct for the product; empty when saved, else the message.
    QString schedule(const QString& order, int rowMark, const char* product, double num)
    {
        auto form = make<TTEB003Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        if (!order.isEmpty()) {
            // With an order the line is imported and brings the product and the open quantity
            // along. If the import is refused, its message is taken before the entry is cancelled,
            // so that nothing shown by cancelling can replace it. The caller then sees the
            // import's reason and the save is never tried.
            boxes.requests.clear();
            if (!form->ImportOrderLine(order, rowMark)) {
                const QString shown = boxes.requests.isEmpty() ? QStringLiteral("(no message)") : boxes.requests.last().text;
                form->Action(QStringLiteral("actCancel"))->Execute();
                return shown;
            }
        } else {
            // Without an order nothing can be taken over, so product, company and department are
            // typed by hand.
            type(*form, "ArrangeProPrdNo", QString::fromLatin1(product));
            type(*form, "ComNo", QStringLiteral("C9"));
            type(*form, "ProduceDeptNo", QStringLiteral("D9"));
        }
        // A quantity of 0 means that none is typed, and the bill keeps what the import filled in.
        // Passing 0 with an order therefore schedules exactly what is still open.
        if (num > 0) type(*form, "Num", Variant(num));
        return post(*form);
    }
    QString serials()
    {
        auto c = db->query(QStringLiteral("SELECT PrdListNo FROM TEB010 ORDER BY PrdListNo"));
        QStringList out;
        while (c->next()) out << c->getString(0);
        return out.join(u' ');
    }
};

// The quantity of the order line is the upper limit for all its bills together. The test fills a
// line of 10 in two steps, 6 and then the open 4, with a refused attempt between and another after
// them.
TEST_P(SchedulingTest, AnOrderLineIsNotScheduledBeyondItsQuantity)
{
    const QString order = newOrder({{"P", 10}});
    // count() returns the first value of the query as a number, so it serves here to read a
    // RowMark and not to count anything.
    const int mark = count(QStringLiteral("SELECT RowMark FROM TEB002 WHERE BlNo = '%1'").arg(order));
    ASSERT_EQ(schedule(order, mark, nullptr, 6), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT ArrangeNum FROM VEB002 WHERE BlNo = '%1'").arg(order)).toDouble(), 6);
    // The import offers what is still open; more than that is refused inside the save.
    EXPECT_TRUE(schedule(order, mark, nullptr, 4.5).contains(QStringLiteral("超出")));
    ASSERT_EQ(schedule(order, mark, nullptr, 0), QString()) << "the open 4";
    EXPECT_EQ(text(QStringLiteral("SELECT PCStateNm FROM VEB001 WHERE BlNo = '%1'").arg(order)), QStringLiteral("已排产"));
    // The line is full, so the import already refuses it and the bill is never entered. The
    // message is therefore compared as a whole, unlike the one for 4.5, which came out of the
    // save.
    EXPECT_EQ(schedule(order, mark, nullptr, 1), QStringLiteral("该产品已全部排产。"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEB003")), 2);
    // The order's company holds.
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C8', 'C8', '华东八公司', 1)"));
    // The quantities are set far below the order's 10, so the quantity check cannot be what
    // refuses the change. What is left is the company, which must stay the one of the order.
    direct(QStringLiteral("UPDATE TEB003 SET Num = 1"));
    auto form = make<TTEB003Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "BlNo", text(QStringLiteral("SELECT MIN(BlNo) FROM TEB003")).toLatin1().constData()));
    type(*form, "ComNo", QStringLiteral("C8"));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("公司不一致")));
}

// The two groups above the list narrow the rows read, a click at a time, and a query sets them to the panel's choices;
// the approval one shows only where the kind is checked or audited.
TEST_P(SchedulingTest, TheListsApprovalAndSchedulingGroupsNarrowTheRowsRead)
{
    // The three orders are built to end in three different states: 2 of 2 scheduled, 2 of 5
    // scheduled, and nothing scheduled.
    const QString whole = newOrder({{"P", 2}}), part = newOrder({{"P", 5}}), none = newOrder({{"A", 1}});
    for (const QString& order : {whole, part})
        ASSERT_EQ(schedule(order, count(QStringLiteral("SELECT RowMark FROM TEB002 WHERE BlNo = '%1'").arg(order)), nullptr, 2), QString());
    // The approval state is set so that it does not run parallel to the scheduling one: only the
    // partly scheduled order is through, the other two are not. Each combination of the two groups
    // then has an answer of its own.
    direct(QStringLiteral("UPDATE TEB001 SET BlProcStateNo = CASE WHEN BlNo = '%1' THEN 'END' ELSE 'STA' END").arg(part));
    // Without a row for this kind in TAS033 there is neither checking nor auditing, and the
    // approval buttons must be hidden. isVisibleTo asks whether a button would be visible if the
    // form were, which is needed because the form itself is not on the screen.
    direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TEB001'"));
    {
        auto plain = make<TTEB001Form>(1000, 700);
        EXPECT_FALSE(plain->ListAuditState->button(0)->isVisibleTo(plain.get()));
        EXPECT_FALSE(plain->QAuditState->button(0)->isVisibleTo(plain.get()));
        EXPECT_TRUE(plain->ListPrdState->button(0)->isVisibleTo(plain.get()));
    }
    direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IfNeedCheck, IfNeedAudit, IfNeedAudit2, IfNeedAudit3) VALUES ('TEB001', 1, 0, 0, 0)"));
    auto form = make<TTEB001Form>(1000, 700);
    ASSERT_TRUE(form->ListAuditState->button(1)->isVisibleTo(form.get()));
    form->Query(QStringLiteral("1=1"));
    const auto listed = [&form] {
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            out << form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        out.sort();
        return out.join(u' ');
    };
    const auto sorted = [](QStringList bills) {
        bills.sort();
        return bills.join(u' ');
    };
    struct Case {
        int audit, scheduled;
        QStringList shown;
    };
    // The first number is the approval button, the second the scheduling one, and 0 leaves that
    // group open. Case 2/3 asks for not approved and not scheduled and finds one order; case 1/1
    // asks for approved and wholly scheduled, which no order is, so the list is empty.
    for (const Case& c : {Case{0, 0, {whole, part, none}}, Case{1, 0, {part}}, Case{2, 0, {whole, none}}, Case{0, 1, {whole}},
                          Case{0, 2, {part}}, Case{0, 3, {none}}, Case{2, 3, {none}}, Case{1, 1, {}}}) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.audit).arg(c.scheduled).toStdString());
        form->ListAuditState->button(c.audit)->click();
        form->ListPrdState->button(c.scheduled)->click();
        EXPECT_EQ(listed(), sorted(c.shown));
    }
    // A query through the panel brings the panel's choices to the list.
    form->QAuditState->button(2)->setChecked(true);
    // The list groups still stand at 1/1 from the last case. The panel now says 2 and 0, and the
    // query must carry these over to the list, otherwise the old buttons would go on narrowing the
    // new result.
    form->OrderPrdStaGroup->button(0)->setChecked(true);
    int asked = 0;
    form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg&) {
        ++asked;
        return int(mrOk);
    };
    ASSERT_TRUE(form->Action(QStringLiteral("actQuery"))->Execute());
    // The query does not finish within the call, so the test keeps the event loop going until the
    // dialog was asked once and the form has left its query state. Thirty seconds is the upper
    // limit and not a fixed delay.
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked == 1 && form->GetFormState() != FormStates::QueryInput; }, 30000));
    EXPECT_EQ(form->ListAuditState->checkedId(), 2);
    EXPECT_EQ(form->ListPrdState->checkedId(), 0);
    EXPECT_EQ(listed(), sorted({whole, none}));
}

TEST_P(SchedulingTest, AProductManagedBySerialNumberGetsItsNumbersFromItsRule)
{
    // Direct production of 3: SN0013 to SN0015 and the counter at 15.
    ASSERT_EQ(schedule({}, 0, "Q", 3), QString());
    EXPECT_EQ(serials(), QStringLiteral("SN0013 SN0014 SN0015"));
    // The counter went from '0012' to '15' and not '0015'. The digits are a matter of forming the
    // number, and the stored counter is a plain value.
    EXPECT_EQ(text(QStringLiteral("SELECT NowMostSn FROM TEA013 WHERE ID = 1")), QStringLiteral("15"));
    // 2.6 is three pieces; an order line's bill draws the same way.
    const QString order = newOrder({{"Q", 5}});
    const int mark = count(QStringLiteral("SELECT RowMark FROM TEB002 WHERE BlNo = '%1'").arg(order));
    // 2.6 pieces need three numbers, because every piece begun has to carry one. They continue at
    // 16, so direct bills and bills from orders share one counter.
    ASSERT_EQ(schedule(order, mark, nullptr, 2.6), QString());
    EXPECT_EQ(serials(), QStringLiteral("SN0013 SN0014 SN0015 SN0016 SN0017 SN0018"));
    // A change of the bill draws nothing again.
    auto form = make<TTEB003Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    // ArrangeProType is 0 for the bill made from the order line and 1 for the direct one, which is
    // how the two are told apart below.
    const QString ordered = text(QStringLiteral("SELECT BlNo FROM TEB003 WHERE ArrangeProType = 0"));
    ASSERT_TRUE(editRow(*form, "BlNo", ordered.toLatin1().constData()));
    type(*form, "Memo", QStringLiteral("加急"));
    ASSERT_EQ(post(*form), QString());
    // Saving the bill once more must not draw again: 3 + 3 numbers remain, not 9.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEB010")), 6);
    // Without a rule in use the bill is refused and nothing is drawn.
    direct(QStringLiteral("UPDATE TEA013 SET StopUseState = 0"));
    EXPECT_TRUE(schedule({}, 0, "Q", 1).contains(QStringLiteral("请先设置该产品序列号规则")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEB003")), 2);
    // A bill whose numbers a job ticket took stays; the other goes with its numbers.
    direct(QStringLiteral("UPDATE TEB010 SET WorkingBN = 'SG1' WHERE PrdListNo = 'SN0013'"));
    const QString direct1 = text(QStringLiteral("SELECT BlNo FROM TEB003 WHERE ArrangeProType = 1"));
    form->Query(QStringLiteral("1=1"));
    // One of the three numbers of the direct bill carries a ticket number in WorkingBN. That
    // single number is enough to keep the bill and all six numbers.
    EXPECT_TRUE(deleteRow(*form, "BlNo", direct1.toLatin1().constData()).contains(QStringLiteral("不能删除")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEB010")), 6);
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", ordered.toLatin1().constData()), QString());
    EXPECT_EQ(serials(), QStringLiteral("SN0013 SN0014 SN0015"));
    // A number longer than the digits asked for is kept whole: 100 with two digits gives SN100. In
    // the second case 25 digits are asked for and the result is 20 characters long, so there is an
    // upper limit to the length.
    EXPECT_EQ(padSerialNumber(QStringLiteral("SN"), 100, 2), QStringLiteral("SN100"));
    EXPECT_EQ(padSerialNumber(QString(), 7, 25).size(), 20);
}

// "取消序列号" gives a bill's numbers back unless one is taken, and "生成序列号" draws them again from the counter;
// "物料处理" browses the bill's materials.
TEST_P(SchedulingTest, ABillsSerialNumbersAreCancelledAndDrawnAgainFromItsList)
{
    ASSERT_EQ(schedule({}, 0, "Q", 3), QString());
    auto form = make<TTEB003Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    const QString bill = text(QStringLiteral("SELECT BlNo FROM TEB003"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(bill)));
    // The two actions exclude each other: numbers can be cancelled only when there are some, and
    // created only when there are none. The state is worked out for the current bill, so it is
    // refreshed after the cursor has moved.
    form->UpdateScheduleActions();
    EXPECT_FALSE(form->Action(QStringLiteral("ActCreateList"))->isEnabled());
    EXPECT_TRUE(form->Action(QStringLiteral("ActCancelPrdListNo"))->isEnabled());
    direct(QStringLiteral("UPDATE TEB010 SET WorkingBN = 'SG1' WHERE PrdListNo = 'SN0014'"));
    boxes.answers = {IDOK};
    // The answer prepared is yes, so it is the ticket on SN0014 that stops the cancelling. All
    // three numbers must stay, not only the one in use.
    EXPECT_FALSE(form->ActCancelPrdListNoExecute());
    EXPECT_EQ(serials(), QStringLiteral("SN0013 SN0014 SN0015"));
    direct(QStringLiteral("UPDATE TEB010 SET WorkingBN = NULL"));
    // With the number free again the cancel depends on the user alone. Saying no returns false,
    // and the next call with yes removes the numbers.
    boxes.answers = {IDCANCEL};
    EXPECT_FALSE(form->ActCancelPrdListNoExecute());
    boxes.answers = {IDOK};
    ASSERT_TRUE(form->ActCancelPrdListNoExecute());
    EXPECT_EQ(serials(), QString());
    EXPECT_TRUE(form->Action(QStringLiteral("ActCreateList"))->isEnabled());
    boxes.answers = {IDOK};
    ASSERT_TRUE(form->ActCreateListExecute());
    // Cancelling deletes the numbers but does not turn the counter back from 15. The next three
    // are therefore 16 to 18, and a number that may already be on a label cannot turn up on
    // another piece.
    EXPECT_EQ(serials(), QStringLiteral("SN0016 SN0017 SN0018")) << "numbers given out once are not given again";
    EXPECT_FALSE(form->Action(QStringLiteral("ActCreateList"))->isEnabled());
    bool browsed = false;
    form->runBrowse = [&browsed](TTEB001_MForm& browse) {
        browsed = !browse.ProductionCompany().isEmpty();
        return int(mrCancel);
    };
    form->ActQLMaterialExecute();
    EXPECT_TRUE(browsed);
}

// "从订单导入": the orders in force with a line still to schedule, one line ticked at a time, which comes over
// with what of it is not yet scheduled.
TEST_P(SchedulingTest, TheOrderDialogOffersTheLinesStillToScheduleAndTakesOneOfThem)
{
    const QString order = newOrder({{"P", 10}, {"A", 4}});
    const QString draft = newOrder({{"P", 3}});
    // Only an order in force may be scheduled from the dialog. The second one stays in the state
    // 'STA' and serves to prove that it is not offered.
    direct(QStringLiteral("UPDATE TEB001 SET BlProcStateNo = CASE WHEN BlNo = '%1' THEN 'REA' ELSE 'STA' END").arg(order));
    const int markP = count(QStringLiteral("SELECT RowMark FROM TEB002 WHERE BlNo = '%1' AND PrdWithinNo = 'P'").arg(order));
    ASSERT_EQ(schedule(order, markP, nullptr, 4), QString());
    auto form = make<TTEB003Form>(1000, 700);
    // Reads the ticks through a clone, so the dialog's own cursor does not move. The next click on
    // a tick goes to the current row, and a helper that moved it would change what the test does.
    const auto ticked = [](TTEB003ImportForm& dlg) {
        QStringList out;
        TDataSet lines;
        lines.Clone(dlg.ImportDetailEx);
        for (lines.First(); !lines.Eof(); lines.Next())
            if (lines.FieldByName(QStringLiteral("check")).AsBoolean()) out << lines.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed();
        return out.join(u' ');
    };
    // A click toggles the current line, so calling this twice for the same product ticks and
    // unticks it. Locate has to come first, because it decides which line is clicked.
    const auto tick = [](TTEB003ImportForm& dlg, const char* product) {
        ASSERT_TRUE(dlg.ImportDetailEx.Locate(QStringLiteral("PrdWithinNo"), Variant(QString::fromLatin1(product))));
        dlg.ClickTick();
    };
    // Wraps the steps so that the dates are set before the dialog runs. The orders lie in December
    // 2026, and the first query of the dialog has to find them whatever day the test is run on.
    const auto asUserOverDecember = [](std::function<void(TTEB003ImportForm&)> steps) {
        return [steps](TTEB003ImportForm& dlg) {
            // The orders are of December: the first query, as the dialog opens, finds them.
            dlg.OrderDtFrom->setDate(QDate(2026, 12, 1));
            dlg.OrderDtTo->setDate(QDate(2026, 12, 31));
            return asUser<TTEB003ImportForm>(steps)(dlg);
        };
    };
    form->runImportDialog = asUserOverDecember([&](TTEB003ImportForm& dlg) {
        EXPECT_EQ(dlg.ImportMaster.RecordCount(), 1);
        // Reversed order dates stop the query, unless a number is typed.
        dlg.OrderDtFrom->setDate(QDate(2026, 12, 31));
        dlg.OrderDtTo->setDate(QDate(2026, 12, 1));
        boxes.requests.clear();
        query(dlg);
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
        // The reversed dates are left as they are. With a number typed they no longer matter, so
        // this query must go through where the last one was stopped.
        dlg.Number->setText(order.right(4));
        query(dlg);
        // The draft order is not in force: only the order, with both its lines.
        ASSERT_EQ(dlg.ImportMaster.RecordCount(), 1);
        EXPECT_EQ(dlg.ImportMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), order);
        EXPECT_EQ(dlg.ImportDetailEx.RecordCount(), 2);
        tick(dlg, "P");
        tick(dlg, "A");
        // Ticking A takes the tick from P, since a scheduling bill is made for one line only.
        EXPECT_EQ(ticked(dlg), QStringLiteral("A")) << "one line at a time";
        tick(dlg, "A");
        EXPECT_EQ(ticked(dlg), QString());
        EXPECT_FALSE(dlg.btnActionImport->isEnabled()) << "nothing ticked, nothing to import";
        // A click on a disabled button does nothing, so the dialog must still be open without a
        // result. Only after P is ticked again does the same button close it.
        dlg.btnActionImport->click();
        EXPECT_EQ(dlg.ModalResult(), mrNone);
        tick(dlg, "P");
        dlg.btnActionImport->click();
    });
    ASSERT_TRUE(form->ActImportOrderExecute());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ShiftToBlNo")).AsString().trimmed(), order);
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ArrangeProPrdNo")).AsString().trimmed(), QStringLiteral("P"));
    // P's line has 10 and a bill of 4 exists, so 6 comes over. After the save both bills together
    // give 4 + 6 = 10, the whole line.
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("Num")).Value().toCurrency().toString(), QStringLiteral("6"));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(Num) FROM TEB003 WHERE ShiftToBlNo = '%1'").arg(order)), 10);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEB003 WHERE ShiftToBlNo = '%1'").arg(draft)), 0);
}

// The order dialog's company keeps to the company's orders and a department takes in those below it;
// a typed number alone decides.
TEST_P(SchedulingTest, TheOrderDialogNarrowsTheOrdersByCompanyAndDepartmentTree)
{
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C8', 'C8', '华东八公司', 1)"));
    // D91 lies below D9, which shows in its path '/D9/D91/'. D8 stands beside them and must not be
    // taken in when D9 is chosen.
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, Up, NoPath, NamePath, StopUseState) VALUES "
                          "('D91', 'SC91', '生产九部一组', 'D9', '/D9/D91/', '/生产九部/一组/', 1), ('D8', 'SC8', '生产八部', NULL, '/D8/', '/生产八部/', 1)"));
    const QString nine = newOrder({{"P", 2}}), group = newOrder({{"P", 3}}), eight = newOrder({{"P", 4}});
    // All three orders are put in force, so only the company, the department and the number can
    // make a difference in this test.
    direct(QStringLiteral("UPDATE TEB001 SET BlProcStateNo = 'REA'"));
    direct(QStringLiteral("UPDATE TEB001 SET DeptNo = 'D91' WHERE BlNo = '%1'").arg(group));
    direct(QStringLiteral("UPDATE TEB001 SET ComNo = 'C8', DeptNo = 'D8' WHERE BlNo = '%1'").arg(eight));
    auto form = make<TTEB003Form>(1000, 700);
    QStringList found;
    const auto listed = [](TTEB003ImportForm& dlg) {
        QStringList out;
        for (dlg.ImportMaster.First(); !dlg.ImportMaster.Eof(); dlg.ImportMaster.Next())
            out << dlg.ImportMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        out.sort();
        return out.join(u' ');
    };
    form->runImportDialog = [&](TTEB003ImportForm& dlg) {
        // The orders are of December: the first query, as the dialog opens, finds them all.
        dlg.OrderDtFrom->setDate(QDate(2026, 12, 1));
        dlg.OrderDtTo->setDate(QDate(2026, 12, 31));
        return asUser<TTEB003ImportForm>([&](TTEB003ImportForm& d) {
            // Four results are collected in a row and compared at the end: with nothing chosen all
            // three, with C8 its one order, with D9 the order of D9 and the one of D91 below it.
            // For the last one C8 is chosen again and the number typed belongs to an order of C9,
            // which is found nevertheless because the number alone counts.
            found << listed(d);
            d.ComNo->SetValue(QStringLiteral("C8"));
            query(d);
            found << listed(d);
            d.ComNo->SetValue(QString());
            d.DeptNo->SetCheckedIDs(QStringLiteral("D9"));
            query(d);
            found << listed(d);
            d.ComNo->SetValue(QStringLiteral("C8"));
            d.Number->setText(group.right(4));
            query(d);
            found << listed(d);
        })(dlg);
    };
    form->ActImportOrderExecute();
    QStringList all{nine, group, eight};
    all.sort();
    QStringList nineAndGroup{nine, group};
    nineAndGroup.sort();
    EXPECT_EQ(found, (QStringList{all.join(u' '), eight, nineAndGroup.join(u' '), group}));
}

TEST_P(SchedulingTest, AScheduledProductStaysInProduction)
{
    ASSERT_EQ(schedule({}, 0, "Q", 3), QString());
    auto form = make<TTAF068_1Form>(1000, 700);
    form->RefreshList();
    // The serial number column: the rule's prefix and counter to its digits, a longer counter whole.
    const auto serialShown = [&form] {
        EXPECT_TRUE(form->LocateProduct(QStringLiteral("Q")));
        return form->GridPrd->DataSource()->DataSet()->FieldByName(QStringLiteral("PrdListNo")).AsString();
    };
    // The stored counter is '15' and the rule has four digits, so the list shows SN0015. The five
    // digits of 98765 do not fit into four and are shown whole instead of being cut.
    EXPECT_EQ(serialShown(), QStringLiteral("SN0015"));
    direct(QStringLiteral("UPDATE TEA013 SET NowMostSn = '98765' WHERE PrdWithinNo = 'Q'"));
    form->RefreshList();
    EXPECT_EQ(serialShown(), QStringLiteral("SN98765"));
    ASSERT_TRUE(form->LocateProduct(QStringLiteral("Q")));
    boxes.requests.clear();
    // The answers agree to whatever the removal asks, so it is not the user who stops it. The
    // refusal has to come from the scheduling bill and name its number.
    boxes.answers = {IDOK, IDOK};
    form->ActDeleteExecute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text,
              QStringLiteral("当前产成品已经被排产单:%1引用，不能删除").arg(text(QStringLiteral("SELECT MIN(BlNo) FROM TEB003"))));
    EXPECT_TRUE(form->LocateProduct(QStringLiteral("Q")));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM VAF068_4 WHERE PrdWithinNo = 'Q'")), QStringLiteral("1"));
}

} // namespace

ORVIA_BOTH_BACKENDS(SchedulingTest);

namespace {

class StructureCodesTest : public ProductionTest {};

// Three operations are entered and used in a routing, which then protects the one it names. The
// numbers of the operations are given by the program and are looked up by code wherever one is
// needed.
TEST_P(StructureCodesTest, OperationsAreNumberedAndStayWhileARoutingNamesThem)
{
    auto operations = make<TTEA001Form>(900, 600);
    for (const auto& [name, code] : {std::pair{"下料", "XL"}, {"焊接", "HJ"}, {"装配", "ZP"}}) {
        ASSERT_TRUE(operations->Action(QStringLiteral("actAppend"))->Execute());
        type(*operations, "WorkingProName", QString::fromUtf8(name));
        type(*operations, "WorkingProCode", QString::fromLatin1(code));
        ASSERT_EQ(post(*operations), QString()) << name;
    }
    // This entry has a code but no name. It must be refused before anything is stored, and the
    // count of three further down would reveal a row left behind.
    ASSERT_TRUE(operations->Action(QStringLiteral("actAppend"))->Execute());
    type(*operations, "WorkingProCode", QStringLiteral("KB"));
    EXPECT_TRUE(post(*operations).contains(QStringLiteral("没有填写"))) << "a name is needed";
    const auto no = [&](const char* code) { return text(QStringLiteral("SELECT WorkingProNo FROM TEA001 WHERE WorkingProCode = '%1'").arg(QLatin1String(code))); };
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT WorkingProNo) FROM TEA001")), 3);

    // A routing of A: steps XL, HJ chosen, then XL, ZP: HJ goes, ZP comes second.
    auto routing = make<TTEA002_2Form>(1000, 700);
    ASSERT_TRUE(routing->Action(QStringLiteral("actAppend"))->Execute());
    type(*routing, "PrdWithinNo", QStringLiteral("A"));
    type(*routing, "TechnicsName", QStringLiteral("整机工艺"));
    type(*routing, "TechnicsCode", QStringLiteral("ZJ"));
    // The whole choice is handed over each time, not the change to it. An operation that is in
    // both choices keeps its row, one that is no longer chosen goes, and a new one is added at the
    // end.
    routing->ApplyChosenOperations({no("XL"), no("HJ")});
    ASSERT_TRUE(routing->datasetDetail.Locate(QStringLiteral("WorkingProNo"), Variant(no("XL"))));
    type(routing->datasetDetail, "StandardWorkTime", Variant(1.5));
    routing->datasetDetail.Post();
    routing->ApplyChosenOperations({no("XL"), no("ZP")});
    ASSERT_TRUE(routing->datasetDetail.Locate(QStringLiteral("WorkingProNo"), Variant(no("ZP"))));
    type(routing->datasetDetail, "StandardWorkTime", Variant(2.25));
    routing->datasetDetail.Post();
    // 1.5 for XL and 2.25 for ZP make 3.75. XL's time was typed before the second choice, so the
    // total also shows that its row was kept and not built anew.
    EXPECT_EQ(routing->TotalWorkTime()->text(), QStringLiteral("3.75"));
    ASSERT_EQ(post(*routing), QString());
    auto steps = db->query(QStringLiteral("SELECT S.WorkingProNo, S.WorkingProSn FROM TEA003 S JOIN TEA002 T ON T.TechnicsNo = S.TechnicsNo "
                                          "WHERE T.PrdWithinNo = 'A' ORDER BY S.WorkingProSn"));
    QStringList got;
    while (steps->next()) got << QStringLiteral("%1@%2").arg(steps->getString(0)).arg(steps->getInt64(1));
    // ZP is step 2 and not step 3, so the steps were numbered again when HJ went.
    EXPECT_EQ(got.join(u' '), QStringLiteral("%1@1 %2@2").arg(no("XL"), no("ZP")));
    EXPECT_ANY_THROW(direct(QStringLiteral("INSERT INTO TEA002 (TechnicsNo, TechnicsName, TechnicsCode, PrdWithinNo) VALUES ('T9', 'x', 'x', 'A')")))
        << "one routing per product";

    // The operation a routing names is not deleted; one nobody names is.
    operations->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*operations, "WorkingProNo", no("ZP").toLatin1().constData()).contains(QStringLiteral("工艺流程")));
    // HJ was in the first choice only and is in no saved routing, so nothing holds it. Its number
    // is read before the delete, as a lookup by code would find nothing afterwards.
    const QString hj = no("HJ");
    operations->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*operations, "WorkingProNo", hj.toLatin1().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEA001")), 2);
}

} // namespace

ORVIA_BOTH_BACKENDS(StructureCodesTest);

namespace {

class ProductionPicturesTest : public SchedulingTest {};

// Checks the production closing for a new order and for a change of date, and then takes pictures
// of several forms. The pictures are not compared with anything: the test only asks that each
// could be saved.
TEST_P(ProductionPicturesTest, ANewOrderIsDatedAfterTheProductionClosingAndTheFormsArePictured)
{
    ASSERT_EQ(bom("P", {{"M1", 0.5}, {"M2", 2}}), QString());
    // November 2026 is closed for production.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, ProduceCheckoutState) VALUES ('C9', 2026, 11, 1)"));
    auto form = make<TTEB001Form>(1100, 700);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    typeOrder(*form);
    // Replaces the December date that typeOrder entered by the last day of the closed month. A
    // month is closed up to and including its last day, so this is the nearest date that must be
    // refused.
    type(*form, "OrderDt", Variant(DateTime::fromDate(2026, 11, 30)));
    line(*form, "P", 10);
    EXPECT_TRUE(post(*form).contains(QStringLiteral("业务日期不能小于结账日期！！！")));
    // The order itself is entered in December, which is open, and saves. Moving it back into
    // November afterwards has to be refused in the same way as entering it there.
    const QString order = newOrder({{"P", 10}, {"Q", 2}});
    editOrder(*form, order);
    type(*form, "OrderDt", Variant(DateTime::fromDate(2026, 11, 15)));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("业务日期不能小于结账日期！！！"))) << "not moved into the closed month";

    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(order)));
    form->LoadMaterials();
    // P's line gives M1 and M2. Q has no bill of materials, so the second line adds nothing.
    EXPECT_EQ(form->MaterialDataSet.RecordCount(), 2);
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("production-order-materials")).isEmpty());
    auto boms = make<TTEA011_2Form>(1100, 700);
    boms->Query(QStringLiteral("1=1"));
    EXPECT_FALSE(saveScreenshot(boms.get(), QStringLiteral("production-bom-list")).isEmpty());
    ASSERT_TRUE(editRow(*boms, "BOMNo", text(QStringLiteral("SELECT BOMNo FROM TEA011 WHERE PrdWithinNo = 'P'")).toLatin1().constData()));
    if (QWidget* entry = boms->InputDialog()) {
        entry->resize(1000, 600);
        entry->show();
        EXPECT_FALSE(saveScreenshot(entry, QStringLiteral("production-bom-edit")).isEmpty());
    }
    ASSERT_EQ(schedule({}, 0, "Q", 3), QString());
    auto scheduling = make<TTEB003Form>(1100, 700);
    scheduling->Query(QStringLiteral("1=1"));
    scheduling->LoadSerials();
    // The last page of the form is brought to the front for the picture, if the form has pages at
    // all.
    if (QTabWidget* pages = scheduling->PageControl1()) pages->setCurrentIndex(pages->count() - 1);
    EXPECT_FALSE(saveScreenshot(scheduling.get(), QStringLiteral("production-scheduling")).isEmpty());
}

} // namespace

ORVIA_BOTH_BACKENDS(ProductionPicturesTest);

namespace {

class MaterialBrowseTest : public ProductionTest {};

TEST_P(MaterialBrowseTest, TheShortageIsWhatTheStockAboveZeroLeavesOfTheOpenQuantity)
{
    // For 10 pieces the needs are 4 of M1 and 7 each of M2 and M3. The stock below is chosen so
    // that one material is covered, one is partly covered and one has a negative stock.
    ASSERT_EQ(bom("P", {{"M1", 0.4}, {"M2", 0.7}, {"M3", 0.7}}), QString());
    const QString order = newOrder({{"P", 10}});
    // M1: 10 in stock over two depots for 4 needed; M2: 3 for 7; M3: -5 for 7; another company's stock counts nothing.
    direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotName, AscrpComNo, StopUseState) VALUES ('K1', '一号库', 'C9', 1), "
                          "('K2', '二号库', 'C9', 1)"));
    direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum) VALUES ('C9', 'K1', 'M1', 6), ('C9', 'K2', 'M1', 4), "
                          "('C9', 'K1', 'M2', 3), ('C9', 'K1', 'M3', -5), ('C8', 'K8', 'M3', 50)"));
    auto form = make<TTEB001Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(order)));
    // Writes each material as open quantity, stock and shortage. Reading walks through the dataset
    // that the form filters, so the same helper serves for all rows and for the short ones.
    const auto rows = [](TTEB001_MForm& browse) {
        QStringList out;
        for (browse.Materials.First(); !browse.Materials.Eof(); browse.Materials.Next())
            out << QStringLiteral("%1:%2/%3/%4")
                       .arg(browse.Materials.FieldByName(QStringLiteral("PrdNo")).AsString(),
                            browse.Materials.FieldByName(QStringLiteral("UnLeadNum")).Value().toCurrency().toString(),
                            browse.Materials.FieldByName(QStringLiteral("DepotNum")).Value().toCurrency().toString(),
                            browse.Materials.FieldByName(QStringLiteral("TolUnEnough")).Value().toCurrency().toString());
        return out.join(u' ');
    };
    QString all, shortOnly;
    form->runBrowse = [&](TTEB001_MForm& browse) {
        all = rows(browse);
        browse.ShortRows->setChecked(true);
        shortOnly = rows(browse);
        browse.AllRows->setChecked(true);
        browse.resize(900, 500);
        browse.show();
        EXPECT_FALSE(saveScreenshot(&browse, QStringLiteral("production-material-browse")).isEmpty());
        return int(mrCancel);
    };
    form->ActQLMaterialExecute();
    // The shortage is the stock, counted as at least 0, less the open quantity, and never above 0.
    // M1: 10 - 4 is positive, so 0. M2: 3 - 7 = -4. M3: the stock of -5 counts as 0, so 0 - 7 = -7
    // and not -12.
    EXPECT_EQ(all, QStringLiteral("M1:4/10/0 M2:7/3/-4 M3:7/-5/-7"));
    EXPECT_EQ(shortOnly, QStringLiteral("M2:7/3/-4 M3:7/-5/-7"));
    // The order's needs beside each depot of its company, as the database shows them, say the same.
    auto perDepot = db->query(QStringLiteral("SELECT PrdWithinNo, MAX(TolDdNum), SUM(DepotNum), MAX(UnLeadNum), COUNT(*) FROM VEB007_2 WHERE BlNo = '%1' "
                                             "GROUP BY PrdWithinNo ORDER BY PrdWithinNo")
                                  .arg(order));
    QStringList viewed;
    while (perDepot->next())
        viewed << QStringLiteral("%1:%2/%3/%4x%5")
                      .arg(perDepot->getString(0).trimmed(), perDepot->getCurrency(1).toString(), perDepot->getCurrency(2).toString(),
                           perDepot->getCurrency(3).toString())
                      .arg(perDepot->getInt64(4));
    // The view has a row for each depot, and the need is repeated on both. The query therefore
    // takes the maximum of the needs and the sum of the stock; a sum of the needs would double
    // them. M2 is in one depot only and still has two rows, so a depot without stock is listed
    // too.
    EXPECT_EQ(viewed.join(u' '), QStringLiteral("M1:4/10/4x2 M2:7/3/7x2 M3:7/-5/7x2"));
    // Half of it scheduled: the bill's share of the list, in the order's company, and all of it still to draw.
    const int mark = count(QStringLiteral("SELECT RowMark FROM TEB002 WHERE BlNo = '%1'").arg(order));
    // The bill is written without a company, and the view has to take C9 from the order. 5 of 10
    // pieces are scheduled, so the share of M2 is 7 x 5 / 10 = 3.5.
    direct(QStringLiteral("INSERT INTO TEB003 (BlKindNo, BlNo, ArrangeProType, ShiftToBlKindNo, ShiftToBlNo, ProduceOrderRowMark, ArrangeProPrdNo, "
                          "Num) VALUES ('TEB003', 'S9', 0, 'TEB001', '%1', %2, 'P', 5)")
               .arg(order)
               .arg(mark));
    EXPECT_EQ(text(QStringLiteral("SELECT MAX(TolDdNum) FROM VEB007_3 WHERE BlNo = 'S9' AND ComNo = 'C9' AND PrdWithinNo = 'M2'")).toDouble(), 3.5);
    // Three materials beside two depots make six rows. The quantities still to draw add up to 2 +
    // 3.5 + 3.5 = 9.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VEB007_3 WHERE BlNo = 'S9'")), 6);
    EXPECT_EQ(text(QStringLiteral("SELECT SUM(Num) FROM VEC002_2 WHERE BlNo = 'S9'")).toDouble(), 9);
    EXPECT_EQ(text(QStringLiteral("SELECT PrdNm FROM VEB002_02 WHERE BlNo = '%1' AND Num = 10").arg(order)), QStringLiteral("冰箱"));

    // Orders of two companies are not browsed together.
    TTEB001_MForm browse(*dm);
    direct(QStringLiteral("INSERT INTO TEB001 (BlKindNo, BlNo, ComNo) VALUES ('TEB001', 'X8', 'C8')"));
    // SetBills returns a message when it refuses and an empty text when it accepts. X8 belongs to
    // C8, and the stock of one company says nothing about the needs of another.
    EXPECT_FALSE(browse.SetBills({order, QStringLiteral("X8")}, TTEB001_MForm::Orders).isEmpty());
    EXPECT_EQ(browse.SetBills({order}, TTEB001_MForm::Orders), QString());
    // Two orders together, then the second alone as "生产订单:" picks it.
    newOrder({{"P", 5}});
    // Without the company in the condition the maximum would be 'X8', the order written by hand
    // above.
    const QString second = text(QStringLiteral("SELECT MAX(BlNo) FROM TEB001 WHERE ComNo = 'C9'"));
    ASSERT_NE(second, order);
    ASSERT_EQ(browse.SetBills({order, second}, TTEB001_MForm::Orders), QString());
    browse.Refresh();
    // One entry for all orders and one for each of the two. Together they need 0.4 x 10 + 0.4 x 5
    // = 6 of M1, and the second order alone needs 2.
    ASSERT_EQ(browse.SCDD->count(), 3);
    EXPECT_EQ(browse.SCDD->currentText(), QStringLiteral("全部"));
    const auto needOfM1 = [&browse] {
        return browse.Materials.Locate(QStringLiteral("PrdNo"), Variant(QStringLiteral("M1")))
                   ? browse.Materials.FieldByName(QStringLiteral("TolDdNum")).Value().toCurrency().toString()
                   : QString();
    };
    EXPECT_EQ(needOfM1(), QStringLiteral("6"));
    browse.SCDD->setCurrentIndex(2);
    EXPECT_EQ(needOfM1(), QStringLiteral("2"));
}

// "关联公司物料查看": a column per depot of the supplying company (the chosen one alone when one is chosen), the materials
// it holds alone when asked; the open purchase orders of the production company by their current state beside them;
// the counted depots are remembered when the window closes, for the same production company only.
TEST_P(MaterialBrowseTest, TheSupplyingCompanysDepotsAndThePurchaseStatesStandBesideTheMaterials)
{
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C8', 'C8', '华东八公司', 1)"));
    direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotName, AscrpComNo, StopUseState) VALUES ('K1', '一号库', 'C9', 1), "
                          "('K2', '二号库', 'C9', 1), ('K7', '七号库', 'C8', 1), ('K8', '八号库', 'C8', 1)"));
    ASSERT_EQ(bom("P", {{"M1", 0.4}, {"M2", 0.7}, {"M3", 0.1}}), QString());
    const QString order = newOrder({{"P", 10}});
    // M1 lies in all four depots, M2 only as a negative stock in K7, and M3 nowhere. These three
    // cases show up below as a number, a negative number and an empty cell.
    direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum) VALUES ('C9', 'K1', 'M1', 1), ('C9', 'K2', 'M1', 2), "
                          "('C8', 'K8', 'M1', 5), ('C8', 'K7', 'M1', 2), ('C8', 'K7', 'M2', -1)"));
    direct(QStringLiteral("INSERT INTO TAF110 (OrderStateNo, OrderStateName, OrderStateCode, OrderNo) VALUES ('91', '已下单', '91', 91), "
                          "('92', '在途', '92', 92)"));
    const QString current = QStringLiteral("92"), former = QStringLiteral("91");
    // 3.5 of M2 on order now, 1 of M1 in a former state, and another company's order counts nothing.
    direct(QStringLiteral("INSERT INTO TBA001 (BlKindNo, BlNo, ComNo) VALUES ('TBA001', 'PO91', 'C9'), ('TBA001', 'PO92', 'C9'), "
                          "('TBA001', 'PO81', 'C8')"));
    direct(QStringLiteral("INSERT INTO TBA002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num) VALUES ('TBA001', 'PO91', 1, 1, 'M2', 2), "
                          "('TBA001', 'PO91', 2, 2, 'M2', 1.5), ('TBA001', 'PO92', 1, 1, 'M1', 1), ('TBA001', 'PO81', 1, 1, 'M2', 9)"));
    // PO91 has one state row, and both of its lines count under it: 2 + 1.5 = 3.5 of M2. PO92
    // stands in the other state with its 1 of M1. PO81 is in the same state as PO91 but belongs to
    // C8, so its 9 must not appear.
    direct(QStringLiteral("INSERT INTO TBA008 (BlNo, RowNo, RowMark, OrderStateNo, NowStateMark) VALUES ('PO91', 1, 1, '%1', 1), "
                          "('PO92', 1, 1, '%2', 1), ('PO81', 1, 1, '%1', 1)")
               .arg(current, former));
    // An empty cell is written as "-" so that it can be told from a stored 0. The depot columns
    // leave a cell empty where no stock exists, while the counted stock shows 0 there.
    const auto cells = [](TTEB001_MForm& browse, const QString& column) {
        QStringList out;
        for (browse.Materials.First(); !browse.Materials.Eof(); browse.Materials.Next()) {
            const TField& cell = browse.Materials.FieldByName(column);
            out << browse.Materials.FieldByName(QStringLiteral("PrdNo")).AsString() + u'=' +
                       (cell.IsNull() ? QStringLiteral("-") : cell.Value().toCurrency().toString());
        }
        return out.join(u' ');
    };
    // Only the columns whose names begin with TEB_ are taken, which are the ones added per depot
    // and per order state. Their captions are compared because these are the names a user sees.
    const auto shownColumns = [](TTEB001_MForm& browse) {
        QStringList out;
        for (int i = 0; i < browse.Materials.FieldCount(); ++i)
            if (browse.Materials.Fields(i).Visible() && browse.Materials.Fields(i).FieldName().startsWith(u"TEB_"))
                out << browse.Materials.Fields(i).DisplayLabel();
        return out.join(u' ');
    };
    {
        TTEB001_MForm browse(*dm);
        ASSERT_EQ(browse.SetBills({order}, TTEB001_MForm::Orders), QString());
        browse.Refresh();
        EXPECT_EQ(browse.PrdCom->Value(), QStringLiteral("C9"));
        EXPECT_FALSE(browse.PrdCom->isEnabled());
        // The supplying company starts as the first one in use, by code, that is not the
        // production company. The expected value is read from the table, since other companies may
        // be there besides the two named here.
        EXPECT_EQ(browse.SerCom->Value(), text(QStringLiteral("SELECT ComNo FROM TAF022 WHERE ComNo <> 'C9' AND StopUseState = 1 ORDER BY ComCode")));
        browse.SerCom->SetValue(QStringLiteral("C8"));
        // The supplying company is never emptied from the keyboard.
        browse.SerCom->setFocus();
        browse.SerCom->selectAll();
        // Delete and Backspace on the selected text would normally empty the box. The pages need a
        // supplying company to build their columns from, so the value has to survive both keys.
        QTest::keyClick(browse.SerCom, Qt::Key_Delete);
        QTest::keyClick(browse.SerCom, Qt::Key_Backspace);
        EXPECT_EQ(browse.SerCom->Value(), QStringLiteral("C8"));
        browse.SetPage(TTEB001_MForm::RelatedPage);
        EXPECT_EQ(shownColumns(browse), QStringLiteral("七号库 八号库"));
        EXPECT_EQ(cells(browse, TTEB001_MForm::DepotColumn(QStringLiteral("K8"))), QStringLiteral("M1=5 M2=- M3=-"));
        EXPECT_EQ(cells(browse, TTEB001_MForm::DepotColumn(QStringLiteral("K7"))), QStringLiteral("M1=2 M2=-1 M3=-"));
        EXPECT_EQ(browse.RecordCount->text(), QStringLiteral("记录数:3"));
        // Only materials with a stock above zero in the supplying company remain. M2 has -1 there
        // and M3 has nothing, so one row is left and the record count follows.
        browse.CKState->setChecked(true);
        EXPECT_EQ(browse.Materials.RecordCount(), 1) << "M1 alone is held by a supplying depot";
        EXPECT_EQ(browse.RecordCount->text(), QStringLiteral("记录数:1"));
        // One chosen depot leaves its column alone. The filter on the stock is taken off
        // afterwards, so that the purchase states below are seen for all three materials.
        browse.SerDepot->SetValue(QStringLiteral("K7"));
        EXPECT_EQ(shownColumns(browse), QStringLiteral("七号库"));
        browse.CKState->setChecked(false);
        browse.CGState->setChecked(true);
        EXPECT_TRUE(shownColumns(browse).contains(text(QStringLiteral("SELECT OrderStateName FROM TAF110 WHERE OrderStateNo = '%1'").arg(current))));
        EXPECT_EQ(cells(browse, TTEB001_MForm::StateColumn(current)), QStringLiteral("M1=- M2=3.5 M3=-"));
        EXPECT_EQ(cells(browse, TTEB001_MForm::StateColumn(former)), QStringLiteral("M1=1 M2=- M3=-"));
        // Back on the view page no supplying depot shows; the counted depot is K2 alone.
        browse.SetPage(TTEB001_MForm::ViewPage);
        browse.CGState->setChecked(false);
        EXPECT_EQ(shownColumns(browse), QString());
        // The counted stock is now K2's alone: 2 of M1 and nothing of the others. Closing the
        // window stores this choice, and the inner block makes sure that the first window is gone
        // before the next one is made.
        browse.Depots()->SetValue(QStringLiteral("K2"));
        EXPECT_EQ(cells(browse, QStringLiteral("DepotNum")), QStringLiteral("M1=2 M2=0 M3=0"));
        EXPECT_EQ(browse.DepotNames->text(), QStringLiteral("仓库:二号库"));
        browse.close();
    }
    TTEB001_MForm again(*dm);
    ASSERT_EQ(again.SetBills({order}, TTEB001_MForm::Orders), QString());
    // A new window on an order of the same company takes the depot over before anything is chosen
    // in it. With an order of C8 it starts empty, meaning every depot.
    EXPECT_EQ(again.Depots()->Value(), QStringLiteral("K2"));
    EXPECT_EQ(again.DepotNames->text(), QStringLiteral("仓库:二号库"));
    again.Refresh();
    EXPECT_EQ(cells(again, QStringLiteral("DepotNum")), QStringLiteral("M1=2 M2=0 M3=0"));
    // Another production company starts with every depot.
    direct(QStringLiteral("INSERT INTO TEB001 (BlKindNo, BlNo, ComNo) VALUES ('TEB001', 'X8', 'C8')"));
    ASSERT_EQ(again.SetBills({QStringLiteral("X8")}, TTEB001_MForm::Orders), QString());
    EXPECT_EQ(again.Depots()->Value(), QString());
}

// "缺料请购": the short materials only, ticked, narrowed by their bought flag (function 105), and the requisition
// opened for the production company with what each ticked material lacks, exactly.
TEST_P(MaterialBrowseTest, TheTickedShortMaterialsGoToAPurchaseRequisitionOfTheProductionCompany)
{
    // The requisition that opens at the end is a form of the purchasing module, so that module has
    // to be registered before the button can create it.
    modules::purchasing::registerPurchasingModule();
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '105'"));
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, UserIfStart) VALUES ('105', '缺料请购', 1, 1)"));
    direct(QStringLiteral("UPDATE TAF068 SET OutsourcingMark = 1 WHERE PrdWithinNo IN ('M2', 'M3')"));
    // The needs are 4 of M1, 7.3 of M2, 7 of M3 and 1 of C. With 6 in stock only M1 is covered. C
    // is short as well but has no bought flag, which is what the later filter is tried on.
    ASSERT_EQ(bom("P", {{"M1", 0.4}, {"M2", 0.73}, {"M3", 0.7}, {"C", 0.1}}), QString());
    const QString order = newOrder({{"P", 10}});
    direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotName, AscrpComNo, StopUseState) VALUES ('K1', '一号库', 'C9', 1)"));
    direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum) VALUES ('C9', 'K1', 'M1', 6), ('C9', 'K1', 'M2', 3), "
                          "('C9', 'K1', 'M3', -5)"));
    TTEB001_MForm browse(*dm);
    ASSERT_EQ(browse.SetBills({order}, TTEB001_MForm::Orders), QString());
    browse.Refresh();
    const auto shown = [&browse] {
        QStringList out;
        for (browse.Materials.First(); !browse.Materials.Eof(); browse.Materials.Next())
            out << browse.Materials.FieldByName(QStringLiteral("PrdNo")).AsString();
        return out.join(u' ');
    };
    EXPECT_EQ(shown(), QStringLiteral("C M1 M2 M3"));
    browse.SetPage(TTEB001_MForm::RequisitionPage);
    EXPECT_EQ(shown(), QStringLiteral("C M2 M3")) << "the short ones only";
    // The page for requisitions shows short materials only, so the choice between all rows and
    // short ones is locked there.
    EXPECT_FALSE(browse.AllRows->isEnabled());
    boxes.requests.clear();
    // Without a tick no requisition is made: the call returns null and shows a message.
    EXPECT_EQ(browse.ActByExecute(), nullptr) << "nothing ticked";
    EXPECT_FALSE(boxes.requests.isEmpty());
    browse.Bought->setChecked(true);
    EXPECT_EQ(shown(), QStringLiteral("M2 M3"));
    browse.IfCheckAll->setChecked(true);
    // Ticking all reaches the rows in view only. C is filtered out at this point and gets no tick,
    // which makes two and not three.
    EXPECT_EQ(browse.Ticks()->SelectedCount(), 2);
    browse.Ticks()->Unselect(Variant(QStringLiteral("M3")));
    QString lines;
    // Takes the place of showing the requisition and notes its company and its lines. The form is
    // still in entry mode afterwards, and the test cancels it at the end so that nothing unsaved
    // is left open.
    browse.showRequisition = [&lines](TvqBaseInputForm& requisition) {
        EXPECT_EQ(requisition.datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString(), QStringLiteral("C9"));
        TDataSet& rows = requisition.datasetDetail;
        for (rows.First(); !rows.Eof(); rows.Next())
            lines += rows.FieldByName(QStringLiteral("PrdWithinNo")).AsString() + u'=' +
                     rows.FieldByName(QStringLiteral("Num")).Value().toCurrency().toString();
    };
    TvqBaseInputForm* requisition = browse.ActByExecute();
    ASSERT_NE(requisition, nullptr);
    // M2 needs 7.3 and 3 are in stock.
    EXPECT_EQ(lines, QStringLiteral("M2=4.3"));
    EXPECT_EQ(requisition->GetFormState(), FormStates::Append);
    requisition->Action(QStringLiteral("actCancel"))->Execute();
}

// Sums the materials over the lines that are ticked in the query window. M1 is needed by both
// products and M3 by one, so the sums change with the choice of lines.
TEST_P(MaterialBrowseTest, TheMaterialQuerySumsTheChosenLinesAgainstTheOrdersCompanysStock)
{
    ASSERT_EQ(bom("P", {{"M1", 0.4}, {"M3", 0.7}}), QString());
    ASSERT_EQ(bom("Q", {{"M1", 1}}), QString());
    const QString order = newOrder({{"P", 10}, {"Q", 2}});
    direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotName, AscrpComNo, StopUseState) VALUES ('K1', '一号库', 'C9', 1), "
                          "('K2', '二号库', 'C9', 1)"));
    direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum) VALUES ('C9', 'K1', 'M1', 6), ('C9', 'K2', 'M1', 4), "
                          "('C9', 'K1', 'M3', -5), ('C8', 'K8', 'M3', 50)"));
    auto form = make<TTEB001Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(order)));
    const auto rows = [](TTEB001MaterialForm& q) {
        QStringList out;
        for (q.DataSetMaterial.First(); !q.DataSetMaterial.Eof(); q.DataSetMaterial.Next())
            out << QStringLiteral("%1:%2/%3/%4")
                       .arg(q.DataSetMaterial.FieldByName(QStringLiteral("PrdWithinNo")).AsString(),
                            q.DataSetMaterial.FieldByName(QStringLiteral("Num")).Value().toCurrency().toString(),
                            q.DataSetMaterial.FieldByName(QStringLiteral("UnLeadNum")).Value().toCurrency().toString(),
                            q.DataSetMaterial.FieldByName(QStringLiteral("SepDepotStNum")).Value().toCurrency().toString());
        return out.join(u' ');
    };
    QString all, inK1, none, one;
    bool noneMaintained = true, oneInEdit = false;
    // Everything is read inside the hook while the window is open and compared afterwards. The two
    // flags start with the values that would fail, so a hook that never ran could not pass
    // unnoticed.
    form->runMaterialQuery = [&](TTEB001MaterialForm& q) {
        all = rows(q);
        q.FQDepotNo->SetValue(QStringLiteral("K1"));
        inK1 = rows(q);
        // All lines are chosen when the window opens, so this click takes all of them out. Without
        // a line there is no material to show and nothing to maintain.
        q.ChooseAll->click();
        none = rows(q);
        noneMaintained = q.Action("ActMaintenance")->isEnabled();
        q.Lines->item(1)->setCheckState(Qt::Checked);
        one = rows(q);
        q.runMaintenance = [&](TTEB001_KForm& k) {
            oneInEdit = k.Editing();
            k.Action("ActCancel")->Execute();
            return int(mrCancel);
        };
        boxes.answers = {IDYES};
        q.Action("ActMaintenance")->Execute();
        return int(mrCancel);
    };
    form->ActViewMaterialsExecute();
    // M1 needs 0.4 x 10 + 1 x 2 = 6, in one row, against 6 + 4 in the two depots. The stock of M3
    // is shown as -5 here; this window shows the plain figure and no shortage.
    EXPECT_EQ(all, QStringLiteral("M1:6/6/10 M3:7/7/-5")) << "M1 of both lines once; another company's stock counts nothing";
    EXPECT_EQ(inK1, QStringLiteral("M1:6/6/6 M3:7/7/-5"));
    EXPECT_EQ(none, QString());
    EXPECT_FALSE(noneMaintained);
    // Only Q's line is ticked: 1 x 2 = 2 of M1, against the 6 in depot K1 that is still chosen.
    EXPECT_EQ(one, QStringLiteral("M1:2/2/6"));
    EXPECT_TRUE(oneInEdit) << "opened for the chosen line, straight to editing";
}

} // namespace

ORVIA_BOTH_BACKENDS(MaterialBrowseTest);

namespace {

class SerialRulesTest : public SchedulingTest {};

// A rule may be corrected in place, which moves its counter, or replaced by a new one, which
// retires it. The test goes through both and checks that the counter can never fall behind a
// number already drawn.
TEST_P(SerialRulesTest, ARuleInUseIsReplacedByAChangeAndItsCounterNeverFallsBelowADrawnNumber)
{
    ASSERT_EQ(schedule({}, 0, "Q", 3), QString());
    EXPECT_EQ(serials(), QStringLiteral("SN0013 SN0014 SN0015"));
    auto form = make<TTEA013Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    // "修改" may not lower the counter below the drawn 15.
    ASSERT_TRUE(editRow(*form, "ID", "1"));
    // The numbers up to 15 exist. A counter of 13 would make the next bill draw 14 and 15 again,
    // so the change is refused and the message names the limit.
    type(*form, "NowMostSn", QStringLiteral("13"));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("不能小于已生成的最大流水号15")));
    ASSERT_TRUE(editRow(*form, "ID", "1"));
    type(*form, "NowMostSn", QStringLiteral("20"));
    ASSERT_EQ(post(*form), QString()) << "raised";
    // "变更" to the prefix QX starts at 1; one rule stays in use. The new rule shows the form's defaults at once.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // The new entry must show its starting values at once, before anything is typed. The ID is
    // still empty because it is given only with the save.
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("StartSn")).AsInteger(), 1);
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("NowMostSn")).AsString(), QStringLiteral("0"));
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("ID")).IsNull());
    type(*form, "PrdWithinNo", QStringLiteral("Q"));
    type(*form, "ListPrefix", QStringLiteral("QX"));
    type(*form, "PrdSnDigit", Variant(3));
    ASSERT_EQ(post(*form), QString());
    // Saving the new rule takes the old one out of use in the same step. With two rules in use for
    // Q it would not be clear which one gives the next number.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEA013 WHERE PrdWithinNo = 'Q' AND StopUseState = 1")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT ListPrefix FROM TEA013 WHERE PrdWithinNo = 'Q' AND StopUseState = 1")), QStringLiteral("QX"));
    ASSERT_EQ(schedule({}, 0, "Q", 2), QString());
    // The new rule has three digits and starts from its own counter, hence QX001 and QX002. The
    // numbers drawn under the old prefix stay as they are.
    EXPECT_EQ(serials(), QStringLiteral("QX001 QX002 SN0013 SN0014 SN0015"));
    // Four digits cannot hold a counter of five.
    form->Query(QStringLiteral("1=1"));
    const QString current = text(QStringLiteral("SELECT ID FROM TEA013 WHERE StopUseState = 1"));
    ASSERT_TRUE(editRow(*form, "ID", current.toLatin1().constData()));
    // The rule in use at this point is QX with three digits, and 12345 has five, so it is refused.
    type(*form, "NowMostSn", QStringLiteral("12345"));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("序号位数应大于等于当前最大序号长度")));
}

// "序列号" of the workbench opens the rules of its current product only, and "变更" there writes a rule of that product.
TEST_P(SerialRulesTest, TheWorkbenchOpensTheRulesOfItsCurrentProduct)
{
    // P gets a rule as well, so that an editor opened for Q has something it must leave out and
    // must not change.
    direct(QStringLiteral("INSERT INTO TEA013 (ID, ListPrefix, PrdWithinNo, PrdSnDigit, StartSn, NowMostSn, ChangeTime, ChangeManNo, "
                          "StopUseState) VALUES (2, 'PX', 'P', 3, 1, '7', '2026-12-01', '0001', 1)"));
    auto workbench = make<TTAF068_1Form>(1000, 700);
    workbench->RefreshList();
    ASSERT_TRUE(workbench->LocateProduct(QStringLiteral("Q")));
    QString title, listed;
    workbench->runEditor = [&](TvqBaseInputForm& editor) {
        title = editor.windowTitle();
        auto* rules = qobject_cast<TTEA013Form*>(&editor);
        ASSERT_NE(rules, nullptr);
        // The product codes are joined without a separator. A single "Q" therefore means one rule
        // in the list, and a second rule of any product would lengthen the text.
        for (rules->datasetResult.First(); !rules->datasetResult.Eof(); rules->datasetResult.Next())
            listed += rules->datasetResult.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed();
        ASSERT_TRUE(rules->Action(QStringLiteral("actAppend"))->Execute());
        // The product of a new rule is filled in from the workbench, and the test types only the
        // prefix and the digits.
        EXPECT_EQ(rules->datasetMaster.FieldByName(QStringLiteral("PrdWithinNo")).AsString(), QStringLiteral("Q"));
        type(*rules, "ListPrefix", QStringLiteral("QY"));
        type(*rules, "PrdSnDigit", Variant(3));
        EXPECT_EQ(post(*rules), QString());
    };
    workbench->findChild<QAction*>(QStringLiteral("ActPrdList"))->trigger();
    EXPECT_EQ(title, QStringLiteral("设置产品序列号"));
    EXPECT_EQ(listed, QStringLiteral("Q"));
    EXPECT_EQ(text(QStringLiteral("SELECT ListPrefix FROM TEA013 WHERE PrdWithinNo = 'Q' AND StopUseState = 1")), QStringLiteral("QY"));
    EXPECT_EQ(text(QStringLiteral("SELECT ListPrefix FROM TEA013 WHERE PrdWithinNo = 'P' AND StopUseState = 1")), QStringLiteral("PX"));
    // The list shows the new rule's current number at once.
    ASSERT_TRUE(workbench->LocateProduct(QStringLiteral("Q")));
    // No number is drawn yet under the new rule, so its counter is 0 and the three digits show as
    // QY000. The list was not reloaded by the test, so the workbench itself has to do it.
    EXPECT_EQ(workbench->GridPrd->DataSet()->FieldByName(QStringLiteral("PrdListNo")).AsString(), QStringLiteral("QY000"));
}

} // namespace

ORVIA_BOTH_BACKENDS(SerialRulesTest);

namespace {

// Adds the routing that job tickets need and helpers for making and changing them. Two quantities
// are followed throughout: AddupTurnNum on the scheduling bill, which holds how much has been
// turned into tickets, and the quantities of the tickets themselves.
class JobTicketsTest : public SchedulingTest {
protected:
    void SetUp() override
    {
        SchedulingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Q is made piece by piece through its three steps, stored out of their order.
        direct(QStringLiteral("UPDATE TAF068 SET SingleBatchMark = 1 WHERE PrdWithinNo = 'Q'"));
        direct(QStringLiteral("INSERT INTO TEA001 (WorkingProNo, WorkingProCode, WorkingProName, StopUseState) VALUES "
                              "('W1', 'XL', '下料', 1), ('W2', 'HJ', '焊接', 1), ('W3', 'ZP', '装配', 1)"));
        direct(QStringLiteral("INSERT INTO TEA002 (TechnicsNo, TechnicsName, TechnicsCode, PrdWithinNo) VALUES ('T1', '冰柜工艺', 'BG', 'Q')"));
        // The rows are stored in the order W3, W1, W2, with the step numbers 3, 1, 2. A ticket
        // that copied them as stored would begin with the assembly, so the tests can see whether
        // the step number is followed.
        direct(QStringLiteral("INSERT INTO TEA003 (TechnicsNo, RowNo, RowMark, WorkingProNo, WorkingProSn, StandardWorkTime) VALUES "
                              "('T1', 1, 1, 'W3', 3, 1), ('T1', 2, 2, 'W1', 1, 1), ('T1', 3, 3, 'W2', 2, 1)"));
    }
    // A direct bill of the product in force, with what is already turned into tickets.
    QString readyBill(const char* product, double num, const char* turned)
    {
        EXPECT_EQ(schedule({}, 0, product, num), QString());
        const QString bill = text(QStringLiteral("SELECT MAX(BlNo) FROM TEB003"));
        // Tickets are made only from a bill in force, so the state is set here. The turned
        // quantity is written by hand without tickets behind it, which is why it and the sum of
        // the tickets differ in the tests.
        direct(QStringLiteral("UPDATE TEB003 SET BlProcStateNo = 'REA', AddupTurnNum = %1 WHERE BlNo = '%2'").arg(QLatin1String(turned), bill));
        return bill;
    }
    // Makes tickets of the listed bill as "生成随工单" does after its dialog: the message shown, empty when made.
    QString makeTickets(const QString& bill, const char* typed)
    {
        auto form = make<TTEB003Form>(1000, 700);
        form->Query(QStringLiteral("1=1"));
        EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(bill)));
        // The result is empty on success even though a success box was shown. That box stays
        // recorded, and a test can read it afterwards with lastBox().
        boxes.requests.clear();
        return form->GenerateJobTickets(QString::fromLatin1(typed)) ? QString() : lastBox();
    }
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
    QString turned(const QString& bill)
    {
        return scalar(QStringLiteral("SELECT AddupTurnNum FROM TEB003 WHERE BlNo = '%1'").arg(bill)).toCurrency().toString();
    }
    QString ticketsOf(const QString& bill)
    {
        // Ordered by ticket number, which gives the order in which the tickets were made. The
        // quantities are joined as text, so three single pieces read as "1 1 1".
        auto c = db->query(QStringLiteral("SELECT Num FROM TEB004 WHERE ShiftToBlNo = '%1' ORDER BY BlNo").arg(bill));
        QStringList out;
        while (c->next()) out << c->getCurrency(0).toString();
        return out.join(u' ');
    }
    // Changes the ticket's quantity in the ticket form: empty when saved, else the message shown.
    QString changeTicket(TTEB004Form& form, const QString& ticket, double num)
    {
        form.Query(QStringLiteral("1=1"));
        // A ticket that could not be opened gives a text of its own, so a test that expects a
        // certain refusal does not take a failed edit for it.
        if (!editRow(form, "BlNo", ticket.toLatin1().constData())) return QStringLiteral("(not edited)");
        type(form, "Num", Variant(num));
        return post(form);
    }
};

TEST_P(JobTicketsTest, TicketsAreMadeInOneTransactionThroughTheRoutingsStepsAndNeverBeyondTheBill)
{
    // Single piece, 5 with 2 turned: three tickets of 1, whatever is typed, each through the steps in routing order.
    const QString pieces = readyBill("Q", 5, "2");
    // A product made piece by piece ignores the typed 9. What is open decides: 5 - 2 = 3 tickets
    // of 1 each, and the turned quantity ends at 5.
    ASSERT_EQ(makeTickets(pieces, "9"), QString());
    EXPECT_EQ(lastBox(), QStringLiteral("生成随工单成功"));
    EXPECT_EQ(ticketsOf(pieces), QStringLiteral("1 1 1"));
    EXPECT_EQ(turned(pieces), QStringLiteral("5"));
    const QString first = text(QStringLiteral("SELECT MIN(BlNo) FROM TEB004"));
    auto steps = db->query(QStringLiteral("SELECT WorkingProNo, RowNo FROM TEB005 WHERE BlNo = '%1' ORDER BY RowNo").arg(first));
    QStringList got;
    while (steps->next()) got << QStringLiteral("%1@%2").arg(steps->getString(0).trimmed()).arg(steps->getInt64(1));
    EXPECT_EQ(got.join(u' '), QStringLiteral("W1@1 W2@2 W3@3"));
    EXPECT_TRUE(makeTickets(pieces, "1").contains(QStringLiteral("已经生成随工单")));
    // Open tickets carry the routing: its operations stay and it is not deleted; its times may change.
    auto routing = make<TTEA002_2Form>(1000, 700);
    routing->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*routing, "TechnicsNo", "T1"));
    // This choice leaves out W2, which the open tickets still have to go through, so the save is
    // refused. The same routing opened again with only a time changed is accepted.
    routing->ApplyChosenOperations({QStringLiteral("W1"), QStringLiteral("W3")});
    EXPECT_TRUE(post(*routing).contains(QStringLiteral("该商品对应工艺已被未完工的随工单引用，只能部分修改")));
    routing->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*routing, "TechnicsNo", "T1"));
    ASSERT_TRUE(routing->datasetDetail.Locate(QStringLiteral("WorkingProNo"), Variant(QStringLiteral("W2"))));
    type(routing->datasetDetail, "StandardWorkTime", Variant(2.5));
    routing->datasetDetail.Post();
    EXPECT_EQ(post(*routing), QString());
    routing->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*routing, "TechnicsNo", "T1").contains(QStringLiteral("不能删除")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEA003 WHERE TechnicsNo = 'T1'")), 3);

    // P has no routing: the run writes nothing. Once it has one, 10 with 4 turned takes 6, not 7.
    const QString batch = readyBill("P", 10, "4");
    // The missing routing is noticed while the tickets are being made. Afterwards there is no
    // ticket and the turned quantity is still 4, so what the run had begun was taken back.
    EXPECT_TRUE(makeTickets(batch, "6").contains(QStringLiteral("生成随工单失败:\r        该产品未进行工艺流程设置，请先设置工艺流程")));
    EXPECT_EQ(ticketsOf(batch), QString());
    EXPECT_EQ(turned(batch), QStringLiteral("4"));
    direct(QStringLiteral("INSERT INTO TEA002 (TechnicsNo, TechnicsName, TechnicsCode, PrdWithinNo) VALUES ('T2', '冰箱工艺', 'BX', 'P')"));
    direct(QStringLiteral("INSERT INTO TEA003 (TechnicsNo, RowNo, RowMark, WorkingProNo, WorkingProSn) VALUES ('T2', 1, 1, 'W3', 1)"));
    const struct { const char* typed; const char* refusal; } refused[] = {
        {"7", "随工单数量不能大于未生成随工单的数量"}, {"0", "随工单数量不能等于0"}, {"", "随工单数量不能为空"}};
    // 7 is one more than the open 10 - 4 = 6, and zero and an empty text are told apart by their
    // messages. None of these attempts may change anything, since the 6 below still has to fit
    // exactly.
    for (const auto& r : refused) EXPECT_TRUE(makeTickets(batch, r.typed).contains(QString::fromUtf8(r.refusal))) << r.typed;
    ASSERT_EQ(makeTickets(batch, "6"), QString());
    EXPECT_EQ(ticketsOf(batch), QStringLiteral("6"));
    EXPECT_EQ(turned(batch), QStringLiteral("10"));

    // A bill not in force gets none; one with tickets is not deleted.
    direct(QStringLiteral("UPDATE TEB003 SET BlProcStateNo = 'STA', AddupTurnNum = 0 WHERE BlNo = '%1'").arg(batch));
    // The state alone decides here: the turned quantity was set back to 0, so there would be room
    // for a ticket. The bill also stays undeletable because its ticket exists, whatever
    // AddupTurnNum says.
    EXPECT_TRUE(makeTickets(batch, "1").contains(QStringLiteral("该排产单未生效，不能生成随工单")));
    auto form = make<TTEB003Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*form, "BlNo", batch.toLatin1().constData()).contains(QStringLiteral("已生成随工单")));
}

// While a ticket is edited the batch start time and operator go to the operations without one of their own
// and follow each later change of the batch value there; a time typed by hand stays.
TEST_P(JobTicketsTest, TheBatchStartTimeAndOperatorFillOnlyTheEmptyOperations)
{
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E7', 'E7', '王七', 1)"));
    const QString bill = readyBill("Q", 1, "0");
    ASSERT_EQ(makeTickets(bill, "1"), QString());
    const QString ticket = text(QStringLiteral("SELECT BlNo FROM TEB004 WHERE ShiftToBlNo = '%1'").arg(bill));
    auto form = make<TTEB004Form>(1000, 700);
    EXPECT_FALSE(form->checkStartTime->isEnabled()) << "only while a ticket is edited";
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "BlNo", ticket.toLatin1().constData()));
    EXPECT_TRUE(form->checkStartTime->isEnabled());
    TDataSet& steps = form->datasetDetail;
    ASSERT_EQ(steps.RecordCount(), 3);
    // The first step gets a time typed by hand before the batch is switched on. It must still read
    // 5 December at the end, while the other two take the batch value.
    steps.First();
    steps.Edit();
    steps.FieldByName(QStringLiteral("ProduceStartTime")).SetValue(Variant(DateTime::fromParts(2026, 12, 5, 8, 0, 0)));
    steps.Post();
    const auto starts = [this, &ticket] {
        QStringList out;
        auto c = db->query(QStringLiteral("SELECT ProduceStartTime FROM TEB005 WHERE BlNo = '%1' ORDER BY RowNo").arg(ticket));
        while (c->next()) out << c->value(0).toDateTime().toString(QStringLiteral("dd HH:mm"));
        return out.join(u' ');
    };
    // The first batch value goes to the two empty steps as soon as the box is checked. The second
    // one, set while the box is on, must replace it there, so both steps end at the 7th, 10:30.
    form->BatchStartTime->setDateTime(QDateTime(QDate(2026, 12, 6), QTime(9, 0)));
    form->checkStartTime->setChecked(true);
    form->BatchStartTime->setDateTime(QDateTime(QDate(2026, 12, 7), QTime(10, 30)));
    form->QProduceManNo->SetValue(QStringLiteral("E7"));
    form->checkPrdMan->setChecked(true);
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(starts(), QStringLiteral("05 08:00 07 10:30 07 10:30"));
    // No step had an operator of its own, so the batch operator goes to all three, the first one
    // included.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEB005 WHERE BlNo = '%1' AND ProduceManNo = 'E7'").arg(ticket)), 3);
    EXPECT_FALSE(form->checkStartTime->isChecked()) << "the batch ends with the edit";
}

TEST_P(JobTicketsTest, ATicketsChangeMovesItsBillsTurnedQuantityAndACompletedTicketStays)
{
    const QString bill = readyBill("P", 10, "4");
    direct(QStringLiteral("INSERT INTO TEA002 (TechnicsNo, TechnicsName, TechnicsCode, PrdWithinNo) VALUES ('T2', '冰箱工艺', 'BX', 'P')"));
    direct(QStringLiteral("INSERT INTO TEA003 (TechnicsNo, RowNo, RowMark, WorkingProNo, WorkingProSn) VALUES ('T2', 1, 1, 'W3', 1)"));
    ASSERT_EQ(makeTickets(bill, "5"), QString());
    const QString ticket = text(QStringLiteral("SELECT BlNo FROM TEB004 WHERE ShiftToBlNo = '%1'").arg(bill));
    // One serial number is tied to the ticket by hand. The later change of quantity has to release
    // it, because the numbers chosen would no longer match the count.
    direct(QStringLiteral("INSERT INTO TEB010 (BlKindNo, BlNo, PrdListNo, WorkingBN) VALUES ('TEB003', '%1', 'PX1', '%2')").arg(bill, ticket));
    auto form = make<TTEB004Form>(1000, 700);
    EXPECT_FALSE(form->Action(QStringLiteral("actAppend"))->isVisible()) << "tickets come from their scheduling bill";
    // 4 turned + 5: one more than the bill's open 1 is refused; exactly it passes and frees the ticket's serials.
    EXPECT_TRUE(changeTicket(*form, ticket, 7).contains(QStringLiteral("数量超出了！")));
    // The ticket of 5 on top of 4 makes 9. The refused change to 7 would have meant 11 of 10, and
    // the turned quantity must be as before.
    EXPECT_EQ(turned(bill), QStringLiteral("9"));
    EXPECT_EQ(changeTicket(*form, ticket, 6), QString());
    EXPECT_EQ(turned(bill), QStringLiteral("10"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEB010 WHERE WorkingBN IS NOT NULL")), 0);
    EXPECT_TRUE(changeTicket(*form, ticket, 0).contains(QStringLiteral("数量不能小于或等于零！")));
    EXPECT_EQ(changeTicket(*form, ticket, 2.5), QString());
    // The bill follows the ticket downwards as well: 4 + 2.5 = 6.5. The 4 written at the start is
    // never touched, as it belongs to no ticket here.
    EXPECT_EQ(turned(bill), QStringLiteral("6.5"));

    // Completed in a closed month: refused; in an open one: the month's share is 1, and the ticket stays as it is.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, ProduceCheckoutState) VALUES ('C9', 2026, 11, 1)"));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(ticket)));
    boxes.requests.clear();
    // November is closed, so a completion dated there is refused. The next call with a December
    // date succeeds, which shows that the date was the only obstacle.
    EXPECT_FALSE(form->CompleteTicket(DateTime::fromDate(2026, 11, 20)));
    EXPECT_TRUE(lastBox().contains(QStringLiteral("业务日期不能小于结账日期！！！")));
    EXPECT_TRUE(form->CompleteTicket(DateTime::fromDate(2026, 12, 20)));
    EXPECT_EQ(text(QStringLiteral("SELECT CompleteState FROM VEB004_03 WHERE BlNo = '%1'").arg(ticket)), QStringLiteral("已完工"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEB006 WHERE BlNo = '%1' AND CompleteRate = 1").arg(ticket)), 1);
    EXPECT_TRUE(changeTicket(*form, ticket, 3).contains(QStringLiteral("已完工")));
    form->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*form, "BlNo", ticket.toLatin1().constData()).contains(QStringLiteral("已完工")));
    // "取消完工" opens it again; deleted, it gives its 2.5 back.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(ticket)));
    EXPECT_TRUE(form->ReopenTicket());
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", ticket.toLatin1().constData()), QString());
    // 6.5 - 2.5 = 4, the quantity turned before this ticket existed. The steps of the ticket go
    // with it.
    EXPECT_EQ(turned(bill), QStringLiteral("4"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEB005")), 0);
}

// "确认完工" completes every selected ticket at the time typed in its dialog, each checked, all or none.
TEST_P(JobTicketsTest, TheSelectedTicketsAreCompletedTogetherOrNotAtAll)
{
    const QString bill = readyBill("Q", 3, "0");
    ASSERT_EQ(makeTickets(bill, "3"), QString());
    QStringList tickets;
    for (auto c = db->query(QStringLiteral("SELECT BlNo FROM TEB004 ORDER BY BlNo")); c->next();) tickets << c->getString(0).trimmed();
    ASSERT_EQ(tickets.size(), 3);
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, ProduceCheckoutState) VALUES ('C9', 2026, 11, 1)"));
    auto form = make<TTEB004Form>(1000, 700);
    // Selects the given tickets in the grid and answers the completion dialog with the given time.
    // The rows are gathered first and selected afterwards, because locating a ticket moves the
    // current row of the list.
    const auto completeSelected = [&](const QStringList& chosen, const QDateTime& at) {
        form->Query(QStringLiteral("1=1"));
        QList<int> rows;
        for (const QString& ticket : chosen) {
            EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(ticket)));
            // RecNo counts from 1 and the rows of the grid from 0.
            rows << form->datasetResult.RecNo() - 1;
        }
        form->ResultGrid()->clearSelection();
        for (int row : rows)
            form->ResultGrid()->selectionModel()->select(form->ResultGrid()->model()->index(row, 0),
                                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        form->runCompletionDialog = [&](TTEB004SetForm& dialog) {
            EXPECT_EQ(dialog.Tickets.size(), chosen.size());
            dialog.eCompleteTime->setDateTime(at);
            boxes.requests.clear();
            return dialog.BitBtn1Click() ? mrOk : mrCancel;
        };
        return form->ActCompleteExecute();
    };
    const auto completed = [&] { return count(QStringLiteral("SELECT COUNT(*) FROM TEB004 WHERE CompleteTime IS NOT NULL")); };
    // In the closed month: none.
    EXPECT_FALSE(completeSelected({tickets[0], tickets[1]}, QDateTime(QDate(2026, 11, 20), QTime(10, 0))));
    EXPECT_TRUE(lastBox().contains(QStringLiteral("业务日期不能小于结账日期！！！"))) << lastBox().toStdString();
    EXPECT_EQ(completed(), 0);
    // The second completed alone, then the first with it: the first, though fine, is not completed either.
    ASSERT_TRUE(completeSelected({tickets[1]}, QDateTime(QDate(2026, 12, 20), QTime(10, 0))));
    // The first ticket could be completed on its own, but the second already is. One failure
    // cancels the whole run, so the count stays at 1 and does not become 2.
    EXPECT_FALSE(completeSelected({tickets[0], tickets[1]}, QDateTime(QDate(2026, 12, 21), QTime(10, 0))));
    EXPECT_TRUE(lastBox().contains(QStringLiteral("已完工"))) << lastBox().toStdString();
    EXPECT_EQ(completed(), 1);
    // The other two together: each with December's share 1.
    ASSERT_TRUE(completeSelected({tickets[0], tickets[2]}, QDateTime(QDate(2026, 12, 21), QTime(10, 0))));
    EXPECT_EQ(completed(), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEB006 WHERE YearMonth = 202612 AND CompleteRate = 1")), 3);
}

TEST_P(JobTicketsTest, EachTicketHoldsNoneOrExactlyItsQuantityOfTheBillsSerialNumbers)
{
    // With single pieces every ticket would be of 1. Switching that off allows tickets of 3 and 2,
    // which share the five numbers of the bill.
    direct(QStringLiteral("UPDATE TAF068 SET SingleBatchMark = 0 WHERE PrdWithinNo = 'Q'"));
    const QString bill = readyBill("Q", 5, "0");
    ASSERT_EQ(makeTickets(bill, "3"), QString());
    ASSERT_EQ(makeTickets(bill, "2"), QString());
    const QString three = text(QStringLiteral("SELECT BlNo FROM TEB004 WHERE Num = 3"));
    const QString two = text(QStringLiteral("SELECT BlNo FROM TEB004 WHERE Num = 2"));
    auto form = make<TTEB004Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(three)));
    QString limit, unequal;
    form->runSerials = [&](TTEB004SelectDialog& dlg) {
        boxes.requests.clear();
        // Five numbers are free but the ticket holds three, so the dialog takes three and says
        // that this is the limit.
        dlg.Action("ActTakeAll")->Execute();
        limit = lastBox();
        EXPECT_EQ(dlg.ChosenCount->text(), QStringLiteral("3"));
        dlg.Tickets->setCurrentRow(1);
        dlg.Action("ActTake")->Execute();
        boxes.requests.clear();
        // The second ticket has one of its two numbers at this moment. A ticket may have none or
        // all, so OK refuses and names the ticket, its quantity and the count chosen. After the
        // second number has been taken the same button closes the dialog.
        dlg.Action("ActOK")->Execute();
        unequal = lastBox();
        dlg.Action("ActTake")->Execute();
        boxes.requests.clear();
        dlg.Action("ActOK")->Execute();
        EXPECT_EQ(lastBox(), QString());
        return dlg.ModalResult();
    };
    form->ActSelectSerialExecute();
    EXPECT_EQ(limit, QStringLiteral("最多只能选择3个序列号！"));
    EXPECT_TRUE(unequal.contains(QStringLiteral("随工单：%1  数量：2  已选数量：1").arg(two))) << unequal.toStdString();
    const auto linked = [&] {
        // Reads the links from the table. Numbers held by the ticket of 3 are marked A and
        // everything else B, so a number without a ticket would also read as B; the count check in
        // the dialog covers that case.
        auto c = db->query(QStringLiteral("SELECT PrdListNo, WorkingBN FROM TEB010 WHERE BlNo = '%1' ORDER BY PrdListNo").arg(bill));
        QStringList out;
        while (c->next()) out << QStringLiteral("%1=%2").arg(c->getString(0).trimmed(), c->getString(1).trimmed() == three ? QStringLiteral("A") : QStringLiteral("B"));
        return out.join(u' ');
    };
    EXPECT_EQ(linked(), QStringLiteral("SN0013=A SN0014=A SN0015=A SN0016=B SN0017=B"));
    // The server holds the count whatever the client sends.
    EXPECT_ANY_THROW(bills::callProcedure(dm->DBConn, QStringLiteral("TEB004Serials;1"),
                                          {{QStringLiteral("@ShiftToBlNo"), bill}, {QStringLiteral("@Rows"), QStringLiteral("SN0013\t%1").arg(three)}}));
    // The direct call offered the ticket of 3 a single number. It was refused, and none of the
    // five links may have changed, not even those that the call left out.
    EXPECT_EQ(linked(), QStringLiteral("SN0013=A SN0014=A SN0015=A SN0016=B SN0017=B"));
}

TEST_P(JobTicketsTest, TheMonthsShareOfOpenTicketsIsTypedInPerCentBelowAHundred)
{
    const QString bill = readyBill("Q", 2, "0");
    ASSERT_EQ(makeTickets(bill, "2"), QString());
    auto form = make<TTEB004Form>(1000, 700);
    QString hundred, row, above;
    form->runRates = [&](TTEB004SetRateForm& dlg) {
        EXPECT_EQ(dlg.Rates.RecordCount(), 2);
        // A share of 100 would mean a finished ticket, which is done by completing it. The value
        // is refused when the box is checked, before it reaches any row.
        dlg.eCompleteRate->setText(QStringLiteral("100"));
        boxes.requests.clear();
        dlg.checkCompleteRate->setChecked(true);
        hundred = lastBox();
        // The box is unchecked first because a check box reports a change only when its state
        // really changes. Checking it again then fills both rows with 30.
        dlg.checkCompleteRate->setChecked(false);
        dlg.eCompleteRate->setText(QStringLiteral("30"));
        dlg.checkCompleteRate->setChecked(true);
        // The first row typed 50; 150 is refused and the 50 stays.
        dlg.Rates.First();
        dlg.Rates.Edit();
        dlg.Rates.FieldByName(QStringLiteral("MonthCompleteRate")).SetText(QStringLiteral("50"));
        dlg.Rates.Post();
        row = dlg.Rates.FieldByName(QStringLiteral("MonthCompleteRate")).DisplayText();
        dlg.Rates.Edit();
        boxes.requests.clear();
        // SetText goes the way of typed input, with its check. After the refusal the row is posted
        // and keeps its 50, so the wrong value may not even stay in the field for a moment longer.
        dlg.Rates.FieldByName(QStringLiteral("MonthCompleteRate")).SetText(QStringLiteral("150"));
        above = lastBox();
        dlg.Rates.Post();
        dlg.Action("ActOK")->Execute();
        return dlg.ModalResult();
    };
    form->ActSetRateExecute();
    EXPECT_EQ(hundred, QStringLiteral("完工率值无效！"));
    EXPECT_EQ(row, QStringLiteral("50%"));
    EXPECT_EQ(above, QStringLiteral("完工率值无效！"));
    auto c = db->query(QStringLiteral("SELECT CompleteRate FROM TEB006 ORDER BY BlNo"));
    QStringList rates;
    while (c->next()) rates << c->getCurrency(0).toString();
    // The percentages are stored as fractions: 50 becomes 0.5 for the row changed by hand and 30
    // becomes 0.3 for the other.
    EXPECT_EQ(rates.join(u' '), QStringLiteral("0.5 0.3"));
}

TEST_P(JobTicketsTest, OperatorsSetOnOneTicketsOperationsGoToEveryCheckedTicket)
{
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E7', 'LQ', '李七', 1), ('E8', 'WB', '王八', 1)"));
    const QString bill = readyBill("Q", 3, "0");
    ASSERT_EQ(makeTickets(bill, "3"), QString());
    const QString first = text(QStringLiteral("SELECT MIN(BlNo) FROM TEB004"));
    const QString last = text(QStringLiteral("SELECT MAX(BlNo) FROM TEB004"));
    auto form = make<TTEB004Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(first)));
    form->runOperators = [&](TTEB004_KForm& dlg) {
        EXPECT_EQ(dlg.Tickets->count(), 3);
        EXPECT_EQ(dlg.Operations.RecordCount(), 3);
        // 下料 by E7 typed; the batch E8 fills the two left empty.
        EXPECT_TRUE(dlg.Operations.Locate(QStringLiteral("WorkingProNo"), Variant(QStringLiteral("W1"))));
        // W1 gets its own operator first. The batch operator may then fill only the two operations
        // still empty, so the result is E7 E8 E8 and not E8 three times.
        type(dlg.Operations, "ProduceManNo", QStringLiteral("E7"));
        dlg.Operations.Post();
        dlg.QProduceManNo->SetValue(QStringLiteral("E8"));
        dlg.checkPrdMan->setChecked(true);
        // The first and the third ticket are checked and the second is left out on purpose. Two
        // tickets with three operations each make the six rows counted below.
        for (int i : {0, 2}) dlg.Tickets->item(i)->setCheckState(Qt::Checked);
        dlg.Action("ActOK")->Execute();
        return dlg.ModalResult();
    };
    form->ActSetOperatorsExecute();
    const auto operators = [&](const QString& ticket) {
        auto c = db->query(QStringLiteral("SELECT COALESCE(ProduceManNo, '-') FROM TEB005 WHERE BlNo = '%1' ORDER BY RowNo").arg(ticket));
        QStringList out;
        while (c->next()) out << c->getString(0).trimmed();
        return out.join(u' ');
    };
    EXPECT_EQ(operators(first), QStringLiteral("E7 E8 E8"));
    EXPECT_EQ(operators(last), QStringLiteral("E7 E8 E8"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEB005 WHERE ProduceManNo IS NOT NULL")), 6) << "the unchecked ticket stays";
    // A completed ticket among them: nothing is written.
    direct(QStringLiteral("UPDATE TEB004 SET CompleteTime = '2026-12-20' WHERE BlNo = '%1'").arg(last));
    EXPECT_ANY_THROW(bills::callProcedure(dm->DBConn, QStringLiteral("TEB004Operators;1"),
                                          {{QStringLiteral("@Tickets"), QString(first + u',' + last)}, {QStringLiteral("@Rows"), QStringLiteral("W1\tE8")}}));
    // The list named an open ticket and a completed one. The open one would have received E8 for
    // W1, and that it still reads E7 shows that nothing was written for either.
    EXPECT_EQ(operators(first), QStringLiteral("E7 E8 E8"));
}

} // namespace

ORVIA_BOTH_BACKENDS(JobTicketsTest);

namespace {

// The lists of every routing step and every component line save through the
// checks of the routing and the bill of materials they belong to.
class StructureListsTest : public JobTicketsTest {
protected:
    // A line typed into the BOM line list: empty when saved, else the message shown.
    QString bomLine(TTEA012Form& form, const QString& bom, const char* component, double ration, const char* operation = "W1")
    {
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "BOMNo", bom);
        type(form, "InclusivePrdNo", QString::fromLatin1(component));
        type(form, "RationNum", Variant(ration));
        // An empty operation is not typed at all, which lets a test see that the form asks for it.
        if (*operation) type(form, "DrawWorkingProNo", QString::fromLatin1(operation));
        return post(form);
    }
    // Writes each line as component, quantity and row number, for instance "M1=3.504@1". The row
    // number shows whether a component was merged into its old line or got a new one.
    QString rations(const QString& bom)
    {
        auto c = db->query(QStringLiteral("SELECT InclusivePrdNo, RationNum, RowNo FROM TEA012 WHERE BOMNo = '%1' ORDER BY RowNo").arg(bom));
        QStringList out;
        while (c->next()) out << QStringLiteral("%1=%2@%3").arg(c->getString(0).trimmed(), c->getCurrency(1).toString()).arg(c->getInt64(2));
        return out.join(u' ');
    }
    QString bomOf(const char* product) { return text(QStringLiteral("SELECT BOMNo FROM TEA011 WHERE PrdWithinNo = '%1'").arg(QLatin1String(product))); }
};

TEST_P(StructureListsTest, ABomLineSavesThroughTheBillsChecksAndAComponentAddedAgainAddsItsQuantityExactly)
{
    // B is saved before A, so A gets layer 2 at once. P stands alone with layer 1 until it becomes
    // a component of B.
    ASSERT_EQ(bom("B", {{"M1", 2}}), QString());
    ASSERT_EQ(bom("A", {{"B", 1}}), QString());
    ASSERT_EQ(bom("P", {{"M3", 1}}), QString());
    ASSERT_EQ(layers(), QStringLiteral("A=2 B=1 P=1"));
    const QString b = bomOf("B");
    auto lines = make<TTEA012Form>(1000, 700);
    EXPECT_EQ(lines->windowTitle(), QStringLiteral("BOM明细表"));

    // The same component again: one line, its quantity exactly the sum (no rounding of the added part).
    ASSERT_EQ(bomLine(*lines, b, "M1", 1.5), QString());
    ASSERT_EQ(bomLine(*lines, b, "M1", 0.004), QString());
    // 2 + 1.5 + 0.004 = 3.504, in the one line that was there before. Unlike the form for the
    // whole bill, which refuses a component given twice, this list adds the quantities.
    EXPECT_EQ(rations(b), QStringLiteral("M1=3.504@1"));
    // A made component raises the bill and the bills above it in the same save.
    ASSERT_EQ(bomLine(*lines, b, "P", 1), QString());
    EXPECT_EQ(rations(b), QStringLiteral("M1=3.504@1 P=1@2"));
    // P has layer 1, so B rises to 2 and A above it to 3. Only a line of B was typed, and both
    // heads have to be changed in that save.
    EXPECT_EQ(layers(), QStringLiteral("A=3 B=2 P=1"));

    const struct { const char* component; double ration; const char* operation; const char* refusal; } refused[] = {
        {"A", 1, "W1", "循环引用"},         // B would contain itself through A
        {"M2", 1, "", "没有填写"},          // the operation a component is drawn at
        {"M2", 0, "W1", "必须大于零"},
    };
    for (const auto& r : refused)
        EXPECT_TRUE(bomLine(*lines, b, r.component, r.ration, r.operation).contains(QString::fromUtf8(r.refusal))) << r.component;
    EXPECT_EQ(rations(b), QStringLiteral("M1=3.504@1 P=1@2"));
    EXPECT_EQ(layers(), QStringLiteral("A=3 B=2 P=1"));

    // An audited bill keeps its lines: no new one, no merge, no change, no delete.
    direct(QStringLiteral("UPDATE TEA011 SET AuditManNo = '0001' WHERE BOMNo = '%1'").arg(b));
    // M2 would be a new line and M1 would be merged into an existing one. These are different ways
    // through the save, and the audit has to stop both.
    for (const char* component : {"M2", "M1"})
        EXPECT_TRUE(bomLine(*lines, b, component, 1).contains(QStringLiteral("已审核"))) << component;
    lines->Query(QStringLiteral("1=1"));
    const QString m1 = text(QStringLiteral("SELECT ID FROM TEA012 WHERE BOMNo = '%1' AND InclusivePrdNo = 'M1'").arg(b));
    ASSERT_TRUE(lines->datasetResult.Locate(QStringLiteral("ID"), Variant(m1.toInt())));
    ASSERT_TRUE(lines->Action(QStringLiteral("actEdit"))->Execute());
    type(*lines, "RationNum", Variant(9));
    type(*lines, "DrawWorkingProNo", QStringLiteral("W1"));
    const QString changed = post(*lines);
    EXPECT_TRUE(changed.contains(QStringLiteral("已审核"))) << changed.toStdString();
    lines->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(lines->datasetResult.Locate(QStringLiteral("ID"), Variant(m1.toInt())));
    boxes.requests.clear();
    // The answers agree to every question on the way, so only the audit can be what keeps the
    // line.
    boxes.answers = {IDOK, IDYES, IDOK};
    lines->Action(QStringLiteral("actDelete"))->Execute();
    EXPECT_EQ(rations(b), QStringLiteral("M1=3.504@1 P=1@2"));
}

TEST_P(StructureListsTest, ARoutingStepIsNamedOnceAndStaysWhileOpenTicketsFollowTheRouting)
{
    auto steps = make<TTEA003Form>(1000, 700);
    EXPECT_EQ(steps->windowTitle(), QStringLiteral("工艺流程明细表"));
    // Types one step into the list. An empty operation is left out, and the step number is given
    // by the caller, while the row number is not typed at all.
    const auto step = [&](const char* routing, const char* operation, int sn) {
        EXPECT_TRUE(steps->Action(QStringLiteral("actAppend"))->Execute());
        type(*steps, "TechnicsNo", QString::fromLatin1(routing));
        if (*operation) type(*steps, "WorkingProNo", QString::fromLatin1(operation));
        type(*steps, "WorkingProSn", Variant(sn));
        return post(*steps);
    };
    direct(QStringLiteral("INSERT INTO TEA002 (TechnicsNo, TechnicsName, TechnicsCode, PrdWithinNo) VALUES ('T2', '冰箱工艺', 'BX', 'P')"));
    ASSERT_EQ(step("T2", "W3", 1), QString());
    ASSERT_EQ(step("T2", "W1", 2), QString());
    EXPECT_TRUE(step("T2", "W3", 3).contains(QStringLiteral("不能重复"))) << "an operation once per routing";
    EXPECT_TRUE(step("T2", "", 3).contains(QStringLiteral("没有填写")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEA003 WHERE TechnicsNo = 'T2'")), 2);
    // The row numbers 1 and 2 were given in the save, and the refused steps used up none.
    EXPECT_EQ(count(QStringLiteral("SELECT MAX(RowNo) FROM TEA003 WHERE TechnicsNo = 'T2'")), 2);

    // Q's routing carries open tickets: a step more is refused, its times may change.
    const QString bill = readyBill("Q", 1, "0");
    ASSERT_EQ(makeTickets(bill, "1"), QString());
    direct(QStringLiteral("INSERT INTO TEA001 (WorkingProNo, WorkingProCode, WorkingProName, StopUseState) VALUES ('W4', 'BZ', '包装', 1)"));
    // Q's routing is followed by an open ticket, so a fourth step is refused. Changing the time of
    // a step that exists is still possible, as in the editor for the whole routing.
    EXPECT_TRUE(step("T1", "W4", 9).contains(QStringLiteral("只能部分修改")));
    steps->Query(QStringLiteral("1=1"));
    const QString w2 = text(QStringLiteral("SELECT ID FROM TEA003 WHERE TechnicsNo = 'T1' AND WorkingProNo = 'W2'"));
    ASSERT_TRUE(steps->datasetResult.Locate(QStringLiteral("ID"), Variant(w2.toInt())));
    ASSERT_TRUE(steps->Action(QStringLiteral("actEdit"))->Execute());
    type(*steps, "StandardWorkTime", Variant(2.5));
    EXPECT_EQ(post(*steps), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEA003 WHERE TechnicsNo = 'T1'")), 3);
    EXPECT_EQ(text(QStringLiteral("SELECT StandardWorkTime FROM TEA003 WHERE ID = %1").arg(w2)).toDouble(), 2.5);
}

// A new routing takes another product's routing by "导入", "下填" copies a time down from the current step, and
// "排序" gives the steps the order the user makes in the order dialog; all of it is saved with the routing.
TEST_P(StructureListsTest, ARoutingIsImportedFilledDownAndReordered)
{
    // A remark on one step of Q is used to see that the import takes over more than the fields
    // checked on the screen. It is looked for in P's stored routing at the end.
    direct(QStringLiteral("UPDATE TEA003 SET WorkingProDemand = '先检' WHERE TechnicsNo = 'T1' AND WorkingProNo = 'W2'"));
    auto form = make<TTEA002_2Form>(1000, 700);
    form->Query(QStringLiteral("PrdWithinNo = 'P'"));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "PrdWithinNo", QStringLiteral("P"));
    form->CopyPrd->SetValue(QStringLiteral("Q"));
    boxes.answers = {IDCANCEL};
    // Answering no to the question must leave the new routing without any step. The same import is
    // then started by its button with a yes.
    EXPECT_FALSE(form->ImportRoutingFrom(QStringLiteral("Q")));
    EXPECT_EQ(form->datasetDetail.RecordCount(), 0);
    boxes.answers = {IDOK};
    form->Action(QStringLiteral("ActCopyNew"))->Execute();
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("TechnicsName")).AsString(), QStringLiteral("冰柜工艺"));
    // Reads the steps from a clone, so the current step of the form stays where it is. They are
    // sorted by step number, because the dataset need not hold them in that order and "下填" and
    // "排序" depend on it.
    const auto steps = [&form] {
        QStringList out;
        TDataSet rows;
        rows.Clone(form->datasetDetail);
        std::vector<std::pair<int, QString>> all;
        for (rows.First(); !rows.Eof(); rows.Next())
            all.emplace_back(rows.FieldByName(QStringLiteral("WorkingProSn")).AsInteger(),
                             rows.FieldByName(QStringLiteral("WorkingProNo")).AsString() + u'=' +
                                 rows.FieldByName(QStringLiteral("StandardWorkTime")).Value().toCurrency().toString());
        std::sort(all.begin(), all.end());
        for (const auto& [sn, step] : all) out << QString::number(sn) + u':' + step;
        return out.join(u' ');
    };
    EXPECT_EQ(steps(), QStringLiteral("1:W1=1 2:W2=1 3:W3=1"));
    type(*form, "TechnicsCode", QStringLiteral("BX2"));
    // Down from the second step: it and the third take its time, the first keeps its own.
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("WorkingProNo"), Variant(QStringLiteral("W2"))));
    form->datasetDetail.Edit();
    form->datasetDetail.FieldByName(QStringLiteral("StandardWorkTime")).SetValue(Variant(2.5));
    form->datasetDetail.Post();
    form->Action(QStringLiteral("ActFillValues"))->Execute();
    EXPECT_EQ(steps(), QStringLiteral("1:W1=1 2:W2=2.5 3:W3=2.5"));
    // 1 + 2.5 + 2.5 = 6, so the total follows values filled in by the program as well as typed
    // ones.
    EXPECT_EQ(form->TotalWorkTime()->text(), QStringLiteral("6"));
    QStringList offered;
    form->runSort = [&offered](TVQTaxiDialog& dialog) {
        offered = dialog.Texts();
        // Moves the third entry to the front. The steps become W3, W1, W2, and each keeps its own
        // time: only the step numbers change.
        dialog.MoveEntry(2, 0);
        return int(mrOk);
    };
    ASSERT_TRUE(form->ActSortExecute());
    EXPECT_EQ(offered, (QStringList{QStringLiteral("下料"), QStringLiteral("焊接"), QStringLiteral("装配")}));
    EXPECT_EQ(steps(), QStringLiteral("1:W3=2.5 2:W1=1 3:W2=2.5"));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT WorkingProDemand FROM TEA003 S JOIN TEA002 R ON R.TechnicsNo = S.TechnicsNo WHERE R.PrdWithinNo = 'P' "
                                  "AND S.WorkingProNo = 'W2'")),
              QStringLiteral("先检"));
    EXPECT_EQ(text(QStringLiteral("SELECT S.WorkingProNo FROM TEA003 S JOIN TEA002 R ON R.TechnicsNo = S.TechnicsNo WHERE R.PrdWithinNo = 'P' "
                                  "AND S.WorkingProSn = 1")),
              QStringLiteral("W3"));
}

// The editor of a routing that an open job ticket follows says so as the edit starts, keeps the operations
// (no step added or taken away) and saves a changed time.
TEST_P(StructureListsTest, ARoutingOpenTicketsFollowKeepsItsOperationsInTheEditor)
{
    const QString bill = readyBill("Q", 1, "0");
    ASSERT_EQ(makeTickets(bill, "1"), QString());
    auto form = make<TTEA002_2Form>(1000, 700);
    form->Query(QStringLiteral("PrdWithinNo = 'Q'"));
    boxes.requests.clear();
    // The message comes when the edit starts and not with the save, so the user knows beforehand
    // what can be changed. The edit opens all the same.
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该商品对应工艺已被未完工的随工单引用，只能部分修改"));
    EXPECT_TRUE(form->OperationsLocked());
    TDataSet& steps = form->datasetDetail;
    const int before = steps.RecordCount();
    // Adding is refused by its result and deleting is seen in the unchanged count. The operation
    // itself is read-only too, because exchanging one for another would change the routing just as
    // much.
    EXPECT_FALSE(form->Action(QStringLiteral("actAppendDetail"))->Execute());
    form->Action(QStringLiteral("actDeleteDetail"))->Execute();
    EXPECT_EQ(steps.RecordCount(), before);
    EXPECT_TRUE(steps.FieldByName(QStringLiteral("WorkingProNo")).ReadOnly());
    ASSERT_TRUE(steps.Locate(QStringLiteral("WorkingProNo"), Variant(QStringLiteral("W2"))));
    steps.Edit();
    steps.FieldByName(QStringLiteral("StandardWorkTime")).SetValue(Variant(3.5));
    steps.Post();
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT StandardWorkTime FROM TEA003 WHERE TechnicsNo = 'T1' AND WorkingProNo = 'W2'")).toDouble(), 3.5);
    // The lock belongs to the edit and is released when the edit has been saved.
    EXPECT_FALSE(form->OperationsLocked());
}

// A step shows the product of its routing as soon as the routing is chosen, in a new step and a changed one.
TEST_P(StructureListsTest, ARoutingStepShowsTheProductOfItsRouting)
{
    direct(QStringLiteral("INSERT INTO TEA002 (TechnicsNo, TechnicsName, TechnicsCode, PrdWithinNo) VALUES ('T2', '冰箱工艺', 'BX', 'P')"));
    auto steps = make<TTEA003Form>(1000, 700);
    // The product is only displayed here: it follows from the routing and is not stored in the
    // step, so the box cannot be used by hand.
    EXPECT_FALSE(steps->RoutingProduct->isEnabled());
    ASSERT_TRUE(steps->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(steps->RoutingProduct->Value(), QString());
    type(*steps, "TechnicsNo", QStringLiteral("T2"));
    EXPECT_EQ(steps->RoutingProduct->Value(), QStringLiteral("P"));
    type(*steps, "TechnicsNo", QStringLiteral("T1"));
    // The routing is changed while the step is being entered, and the product has to follow from P
    // to Q each time. An existing step must show it as soon as its edit starts, without the
    // routing being typed.
    EXPECT_EQ(steps->RoutingProduct->Value(), QStringLiteral("Q"));
    steps->Action(QStringLiteral("actCancel"))->Execute();
    direct(QStringLiteral("INSERT INTO TEA003 (TechnicsNo, RowNo, RowMark, WorkingProNo, WorkingProSn, StandardWorkTime) VALUES "
                          "('T2', 1, 1, 'W2', 1, 1)"));
    steps->Query(QStringLiteral("TechnicsNo = 'T2'"));
    ASSERT_TRUE(steps->Action(QStringLiteral("actEdit"))->Execute());
    EXPECT_EQ(steps->RoutingProduct->Value(), QStringLiteral("P"));
    steps->Action(QStringLiteral("actCancel"))->Execute();
}

} // namespace

ORVIA_BOTH_BACKENDS(StructureListsTest);

namespace {

class MaterialMaintenanceTest : public ProductionTest {};

// Works on the materials of one order line in the maintenance window: adding rows, replacing them
// by those of the bill of materials, and saving. The IDs of the rows are compared before and
// after, so a save that deleted everything and wrote it anew would be noticed.
TEST_P(MaterialMaintenanceTest, TheBillOfMaterialsReplacesTheShownRowsKeepingTheirIds)
{
    ASSERT_EQ(bom("P", {{"M1", 0.5}, {"M2", 2}, {"M3", 1}}), QString());
    const QString order = newOrder({{"P", 10}});
    TTEB001_KForm k(*dm);
    // The order has to be set before Prepare, which loads the rows for it.
    k.OrderBlNo = order;
    k.Prepare();
    ASSERT_EQ(k.EditRecord->text(), QStringLiteral("3"));
    // Two rows more, stored: five.
    k.Action("ActEdit")->Execute();
    for (const char* material : {"A", "B"}) {
        k.Action("ActDetailAdd")->Execute();
        type(k.DataSetMaterial, "PrdWithinNo", QString::fromLatin1(material));
        type(k.DataSetMaterial, "DrawWorkingProNo", QStringLiteral("W1"));
        k.DataSetMaterial.Post();
    }
    // An appended row left empty is dropped.
    k.Action("ActDetailAdd")->Execute();
    boxes.requests.clear();
    // Moving away from the new row while nothing is typed in it must drop it without a message.
    // Otherwise the save below would stumble over a row without a material.
    k.DataSetMaterial.Prior();
    k.Action("ActOK")->Execute();
    ASSERT_EQ(boxes.requests.isEmpty() ? QString() : boxes.requests.last().text, QString());
    // No quantity was typed for A and B. They are stored with 10, which equals the quantity of the
    // order line. The five rows keep the order in which they were entered.
    EXPECT_EQ(materials(order), QStringLiteral("1:M1=5 1:M2=20 1:M3=10 1:A=10 1:B=10"));
    const auto ids = [&] {
        auto c = db->query(QStringLiteral("SELECT ID FROM TEB007 WHERE BlNo = '%1' ORDER BY RowNo").arg(order));
        QStringList out;
        while (c->next()) out << QString::number(c->getInt64(0));
        return out;
    };
    // The IDs are noted now so that the first three can be compared after the bill's rows have
    // taken the place of all five.
    const QStringList before = ids();
    // "取BOM数据": three rows stay, the first three with their IDs.
    k.Action("ActEdit")->Execute();
    boxes.answers = {IDYES};
    k.Action("ActGetBOM")->Execute();
    EXPECT_EQ(k.EditRecord->text(), QStringLiteral("3"));
    // The current row needs its operation.
    boxes.requests.clear();
    k.Action("ActOK")->Execute();
    // Loading from the bill leaves the operation empty, and the save asks for it. After it is
    // typed in the first row, which is then the current one, the save goes through.
    EXPECT_EQ(boxes.requests.isEmpty() ? QString() : boxes.requests.last().text, QStringLiteral("\"领料工序\" 没有填写！"));
    k.DataSetMaterial.First();
    type(k.DataSetMaterial, "DrawWorkingProNo", QStringLiteral("W1"));
    k.Action("ActOK")->Execute();
    EXPECT_EQ(materials(order), QStringLiteral("1:M1=5 1:M2=20 1:M3=10"));
    // The three rows left were written into the first three existing ones, and only the last two
    // were deleted. Whatever refers to a row by its ID therefore still finds it.
    EXPECT_EQ(ids(), before.mid(0, 3));
    // A material twice is refused by the server too, whatever the client sent.
    const QString mark = text(QStringLiteral("SELECT RowMark FROM TEB002 WHERE BlNo = '%1'").arg(order));
    // The rows go to the procedure as one text, with tabs between the values and a line break
    // between the rows. Both rows name M1, so the call must fail and the list must stay as it was.
    EXPECT_ANY_THROW(bills::callProcedure(dm->DBConn, QStringLiteral("TEB001LineMaterials;1"),
                                          {{QStringLiteral("@BlNo"), order}, {QStringLiteral("@RowMark"), Variant(mark.toInt())},
                                           {QStringLiteral("@Rows"), QStringLiteral("\tM1\t1\t\t\n\tM1\t2\t\t")}}));
    EXPECT_EQ(materials(order), QStringLiteral("1:M1=5 1:M2=20 1:M3=10"));
}

} // namespace

ORVIA_BOTH_BACKENDS(MaterialMaintenanceTest);
