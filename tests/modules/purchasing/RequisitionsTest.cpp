// Goods requisitions and the plans made from their lines: the requisition's
// refusals; lines taken into a plan carry its number, are no longer offered
// and are taken once; a requisition a plan took is neither changed nor
// deleted, also past the form's guard; deleting the plan frees it; a goods
// requisition and a finished-goods request of one number never stand for
// each other.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/data/bills/BillSql.h"
#include "modules/purchasing/orders/TTBA001Form.h"
#include "modules/purchasing/plans/TTBA013Form.h"
#include "modules/purchasing/requests/TTBA012Form.h"
#include "modules/purchasing/requisitions/TTBA010Form.h"
#include "modules/purchasing/requisitions/TTBA010_KForm.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QComboBox>
#include <QRadioButton>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

// The requisition form with its own guard left out, as a client that skips it would save.
class UnguardedRequisitionForm : public TTBA010Form {
protected:
    // Calls the base class two levels up and so passes over the check of TTBA010Form. A refusal
    // that still comes then stems from the save itself and not from the form.
    bool FormEditBefore() override { return TvqQueryInputForm::FormEditBefore(); }
    bool FormDeleteBefore() override { return TvqQueryInputForm::FormDeleteBefore(); }
};

// The seed gives two requisitions of the same number QG1 under different kinds, so a statement
// that matches by number alone and forgets the kind changes both and is caught. The helpers named,
// namedLines and offered turn the tables into short texts that a test compares before and after an
// action.
class RequisitionsTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // QG1 of both kinds, approved, two lines each; the second line of the goods requisition has only a temporary name.
        for (const char* kind : {"TBA010", "TBA010_1"})
            direct(QStringLiteral("INSERT INTO TBA010 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, OperationEmpNo, RecManNo, RecDt, "
                                  "OperationTypeNo, BlProcStateNo, BlActStateNo) VALUES ('%1', 'QG1', '2026-12-01', 'C9', 'D9', 'E9', "
                                  "'E9', '2026-12-01', 'TBA010_9', 'REA', 'Active')")
                       .arg(QString::fromLatin1(kind)));
        // The finished-goods request has no temporary names at first, so a temporary name at the
        // start belongs to the goods requisition alone.
        direct(QStringLiteral("INSERT INTO TBA011 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, PrdTempName) VALUES "
                              "('TBA010', 'QG1', 1, 1, '9001', '71', 6, NULL), ('TBA010', 'QG1', 2, 2, NULL, '71', 2, '蓝色文件夹'), "
                              "('TBA010_1', 'QG1', 1, 1, '9003', '71', 4, NULL), ('TBA010_1', 'QG1', 2, 2, '9002', '71', 1, NULL)"));
    }
    // The date of 10 December 2026 is the day that the wanted days in the tests are measured
    // against: the 10th itself is accepted and the 9th refused.
    static void typeRequisition(TvqBaseInputForm& form)
    {
        type(form.datasetMaster, "ComNo", QStringLiteral("C9"));
        type(form.datasetMaster, "DeptNo", QStringLiteral("D9"));
        type(form.datasetMaster, "OperationEmpNo", QStringLiteral("E9"));
        type(form.datasetMaster, "RecManNo", QStringLiteral("E9"));
        type(form.datasetMaster, "OperationTypeNo", QStringLiteral("TBA010_9"));
        type(form.datasetMaster, "OperationDt", Variant(DateTime::fromDate(2026, 12, 10)));
    }
    // A new plan of the requisition lines (kind, row mark, product, quantity), as the picking dialog leaves it.
    std::unique_ptr<TTBA013Form> planFrom(std::initializer_list<std::tuple<const char*, int, const char*, double>> taken)
    {
        // The plan is returned unsaved, so the caller can expect either a save or a refusal.
        auto form = make<TTBA013Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(form->datasetMaster, "ComNo", QStringLiteral("C9"));
        type(form->datasetMaster, "DeptNo", QStringLiteral("D9"));
        type(form->datasetMaster, "OperationEmpNo", QStringLiteral("E9"));
        type(form->datasetMaster, "RecManNo", QStringLiteral("E9"));
        type(form->datasetMaster, "OperationTypeNo", QStringLiteral("TBA013_9"));
        TDataSet& links = form->TBA019DataSet;
        for (const auto& [kind, mark, product, num] : taken) {
            // The detail line comes first, because the link below reads the row mark from the line
            // the dataset stands on.
            line(*form, product, {{"Num", Variant(num)}, {"ApplyStockNum", Variant(num)}});
            links.Append();
            links.FieldByName(QStringLiteral("BlKindNo")).SetValue(QString::fromLatin1(kind));
            links.FieldByName(QStringLiteral("BlNo")).SetValue(QStringLiteral("QG1"));
            links.FieldByName(QStringLiteral("TBA010RowMark")).SetValue(Variant(mark));
            links.FieldByName(QStringLiteral("ShiftOutBlKindNo")).SetValue(QStringLiteral("TBA013"));
            // A plan that is not saved has no number yet, so the link carries "1" for the time
            // being; the save has to put the drawn number in its place.
            links.FieldByName(QStringLiteral("ShiftOutBlNo")).SetValue(QStringLiteral("1"));
            links.FieldByName(QStringLiteral("ShiftOutBlRowMark")).SetValue(form->datasetDetail.FieldByName(QStringLiteral("RowMark")).Value());
            links.FieldByName(QStringLiteral("RelevancyNum")).SetValue(Variant(num));
            links.Post();
        }
        return form;
    }
    // "kind:number>plan" of the requisitions.
    QString named()
    {
        // A requisition that no plan took ends at the sign, so a free QG1 reads TBA010:QG1>.
        auto c = db->query(QStringLiteral("SELECT BlKindNo, BlNo, ShiftOutBlNo FROM TBA010 ORDER BY BlKindNo"));
        QStringList out;
        while (c->next()) out << c->getString(0) + u':' + c->getString(1) + u'>' + (c->isNull(2) ? QString() : c->getString(2));
        return out.join(u' ');
    }
    // "kind/line=product@unit" of the lines with a temporary name.
    QString namedLines()
    {
        // A line still without a product shows nothing after the equals sign, as in
        // TBA010/QG2/3=@71.
        auto c = db->query(QStringLiteral("SELECT BlKindNo, BlNo, RowMark, PrdWithinNo, MainMeasUnitNo FROM TBA011 WHERE PrdTempName IS NOT NULL "
                                          "ORDER BY BlKindNo, BlNo, RowMark"));
        QStringList out;
        while (c->next())
            out << QStringLiteral("%1/%2/%3=%4@%5").arg(c->getString(0), c->getString(1)).arg(c->getInt64(2)).arg(c->getString(3), c->getString(4));
        return out.join(u' ');
    }
    // Runs "确定商品名称" giving each (name, unit as read) its product and answering the question with Yes; the dialog's result.
    int setFormalNames(TTBA010Form& form, std::initializer_list<std::tuple<const char*, const char*, const char*>> products)
    {
        // Cleared first, so the messages a test reads afterwards come from this run only.
        boxes.requests.clear();
        boxes.answers = {IDYES};
        // Stays -1 if the form never opens the dialog, which no test takes for mrOk.
        int result = -1;
        form.runNameDialog = [&](TTBA010_KForm& dialog) {
            TDataSet& rows = dialog.DataSetPrd;
            for (const auto& [name, unit, product] : products) {
                // The dialog has one row for a name and a unit together, so the name alone would
                // not tell apart the same name read in units 71 and 72.
                EXPECT_TRUE(rows.Locate(QStringLiteral("PrdTempName;ReadUnitNo"), {Variant(QString::fromUtf8(name)), Variant(QString::fromLatin1(unit))}))
                    << name << " " << unit;
                rows.Edit();
                rows.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QString::fromLatin1(product));
                rows.Post();
            }
            // Confirm does the writing and sets the result; after a refusal the result is
            // something other than mrOk.
            dialog.Confirm();
            // The result goes to the form, which acts on it as on a real dialog, and is kept for
            // the caller as well.
            return result = dialog.ModalResult();
        };
        form.SetFormalNames();
        return result;
    }
    // "kind/mark" of the requisition lines still offered.
    QString offered()
    {
        auto c = db->query(QStringLiteral("SELECT BlKindNo, RowMark FROM VBA011 ORDER BY BlKindNo, RowMark"));
        QStringList out;
        while (c->next()) out << QStringLiteral("%1/%2").arg(c->getString(0)).arg(c->getInt64(1));
        return out.join(u' ');
    }
};

TEST_P(RequisitionsTest, ARequisitionLineNamesAProductOrATemporaryNameAndIsNotWantedBeforeTheRequisition)
{
    // Each case fills only the fields it names, so the expected refusal can be put down to one
    // cause. The two wanted days, the 10th and the 9th, lie on either side of the requisition's
    // own day.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, Variant>> values;
        const char* refusal; // none: saved
    } cases[] = {
        {"a temporary name", {{"PrdTempName", Variant(QStringLiteral("红色胶带"))}, {"MainMeasUnitNo", Variant(QStringLiteral("71"))}}, nullptr},
        {"neither product nor name", {{"MainMeasUnitNo", Variant(QStringLiteral("71"))}}, "商品名称和商品临时名称不能同时为空"},
        {"wanted on the day", {{"PrdWithinNo", Variant(QStringLiteral("9001"))}, {"ExpecArriveDt", Variant(DateTime::fromDate(2026, 12, 10))}}, nullptr},
        {"wanted the day before", {{"PrdWithinNo", Variant(QStringLiteral("9001"))}, {"ExpecArriveDt", Variant(DateTime::fromDate(2026, 12, 9))}},
         "期望到货日期不能小于请购日期"},
        {"a quantity of 0", {{"PrdWithinNo", Variant(QStringLiteral("9001"))}, {"Num", Variant(0)}}, "必须大于零"},
    };
    int saved = 0;
    for (const Case& c : cases) {
        // A new form for each case, so that the rows of a refused requisition do not reach the
        // next one.
        auto form = make<TTBA010Form>(1000, 700);
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        typeRequisition(*form);
        form->datasetDetail.Append();
        for (const auto& [field, value] : c.values) form->datasetDetail.FieldByName(QString::fromLatin1(field)).SetValue(value);
        // Only a missing quantity is filled in; the explicit 0 of the last case is not null and
        // stays to be refused.
        if (form->datasetDetail.FieldByName(QStringLiteral("Num")).IsNull()) form->datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(2));
        form->datasetDetail.Post();
        const QString shown = save(*form);
        if (c.refusal) {
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.refusal))) << c.what << ": " << shown.toStdString();
        } else {
            EXPECT_EQ(shown, QString()) << c.what;
            ++saved;
        }
    }
    // Two of the five cases save, and the count leaves out the seeded QG1, so a refused
    // requisition that was stored in spite of its message would be noticed.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA010 WHERE BlNo <> 'QG1' AND BlKindNo = 'TBA010'")), saved);
}

TEST_P(RequisitionsTest, TheWantedDayOfTheRequisitionGoesIntoItsLinesAndIsNotBeforeTheRequisition)
{
    auto form = make<TTBA010Form>(1000, 700);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    typeRequisition(*form);
    form->ExpectedDateBox()->setDate(QDate(2026, 12, 15));
    // Called by hand in place of the user leaving the box; setting the date alone is not relied on
    // to reach the lines.
    form->ExpectedDateLeft();
    line(*form, "9001");
    // This line brings its own day, which the requisition's day must not overwrite without asking.
    line(*form, "9003", {{"ExpecArriveDt", Variant(DateTime::fromDate(2026, 12, 18))}});
    // Walks through the whole detail dataset and so leaves it on the last line, which is the line
    // whose quantity is read below.
    const auto wanted = [&] {
        QStringList days;
        for (form->datasetDetail.First(); !form->datasetDetail.Eof(); form->datasetDetail.Next())
            days << form->datasetDetail.FieldByName(QStringLiteral("ExpecArriveDt")).AsDateTime().toQDateTime().date().toString(
                QStringLiteral("MMdd"));
        return days.join(u',');
    };
    EXPECT_EQ(wanted(), QStringLiteral("1215,1218")) << "a new line is wanted on the requisition's day";
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("Num")).AsFloat(), 1.0);

    // Before the requisition's own day: refused, the former day back.
    boxes.requests.clear();
    form->ExpectedDateBox()->setDate(QDate(2026, 12, 9));
    form->ExpectedDateLeft();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("期望到货日期应该比请购日期大"));
    // The former day comes back, so the box never disagrees with the lines that were left alone.
    EXPECT_EQ(form->ExpectedDateBox()->date(), QDate(2026, 12, 15));

    // A later day, declined and then taken, for every line.
    for (const auto& [answer, days] : {std::pair{IDNO, "1215,1218"}, {IDYES, "1220,1220"}}) {
        boxes.requests.clear();
        boxes.answers = {answer};
        // Two different days are used, so an answer of No that was carried out anyway would show
        // as 1219. With Yes the 20th also replaces the 18th that was typed for the second line.
        form->ExpectedDateBox()->setDate(answer == IDNO ? QDate(2026, 12, 19) : QDate(2026, 12, 20));
        form->ExpectedDateLeft();
        ASSERT_FALSE(boxes.requests.isEmpty());
        // The compared text ends before the day, because the day differs between the two rounds.
        EXPECT_TRUE(boxes.requests.last().text.startsWith(QStringLiteral("是否将商品明细中的 '期望到货日期' 全部改为 '2026-12-")));
        EXPECT_EQ(wanted(), QString::fromLatin1(days));
    }
    EXPECT_EQ(save(*form), QString());
}

TEST_P(RequisitionsTest, TheStatesAboveTheListNarrowItWithoutANewQuery)
{
    // QG2 went into a plan and waits for its approval; QG1 is approved and not planned.
    direct(QStringLiteral("INSERT INTO TBA010 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, OperationEmpNo, RecManNo, RecDt, OperationTypeNo, "
                          "BlProcStateNo, BlActStateNo) VALUES ('TBA010', 'QG2', '%1', 'C9', 'D9', 'E9', 'E9', '%1', 'TBA010_9', 'STA', "
                          "'Active')")
               .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-ddT00:00:00"))));
    // QG1 gets today's date like QG2, so the dates do not separate the two and only the states do.
    direct(QStringLiteral("UPDATE TBA010 SET OperationDt = '%1' WHERE BlNo = 'QG1'").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-ddT00:00:00"))));
    direct(QStringLiteral("INSERT INTO TBA011 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num) VALUES "
                          "('TBA010', 'QG2', 1, 1, '9001', '71', 3)"));
    // The link alone makes QG2 count as planned: no plan JH9 is stored anywhere in this test.
    direct(QStringLiteral("INSERT INTO TBA019 (BlKindNo, BlNo, TBA010RowMark, ShiftOutBlKindNo, ShiftOutBlNo, ShiftOutBlRowMark, RelevancyNum) "
                          "VALUES ('TBA010', 'QG2', 1, 'TBA013', 'JH9', 1, 3)"));
    auto form = make<TTBA010Form>(1000, 700);
    // The only query for the first six checks; listed changes nothing but the two boxes, so the
    // list has to be narrowed in what is already loaded.
    form->QueryWithRights();
    const auto listed = [&](int plan, int examined) {
        form->PlanStateBox()->setCurrentIndex(plan);
        form->ExamineStateBox()->setCurrentIndex(examined);
        QStringList bills;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            bills << form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString();
        bills.sort();
        return bills.join(u',');
    };
    // In both boxes 0 shows everything. The plan box has 1 for not planned and 2 for planned, the
    // other box 1 for approved and 2 for waiting.
    EXPECT_EQ(listed(0, 0), QStringLiteral("QG1,QG2"));
    EXPECT_EQ(listed(1, 0), QStringLiteral("QG1"));
    EXPECT_EQ(listed(2, 0), QStringLiteral("QG2"));
    EXPECT_EQ(listed(0, 1), QStringLiteral("QG1"));
    // Empty, because the two boxes apply together: the planned bill is the one that is not
    // approved.
    EXPECT_EQ(listed(2, 1), QString());
    EXPECT_EQ(listed(0, 2), QStringLiteral("QG2"));

    // The query panel's states are conditions of the query itself.
    form->PlanStateBox()->setCurrentIndex(0);
    // Both boxes go back to "everything", so the shorter list that follows can only come from the
    // query.
    form->ExamineStateBox()->setCurrentIndex(0);
    form->QueryPlanState()->setCurrentIndex(2);
    form->Query(form->GetStartCondition().LiteralText());
    EXPECT_EQ(listed(0, 0), QStringLiteral("QG2"));
}

TEST_P(RequisitionsTest, LinesTakenIntoAPlanAreTakenOnceAndHoldTheRequisitionUntilThePlanIsDeleted)
{
    // The starting point: all four lines are open, and the end of the test expects exactly this
    // text again.
    EXPECT_EQ(offered(), QStringLiteral("TBA010/1 TBA010/2 TBA010_1/1 TBA010_1/2"));
    auto plan = planFrom({{"TBA010", 1, "9001", 6}});
    ASSERT_EQ(save(*plan), QString());
    // No other plan exists here, so the statement needs no condition to find the new number.
    const QString no = text(QStringLiteral("SELECT BlNo FROM TBA013"));
    // The link carries the plan's number; the requisition names the plan; its line is no longer offered,
    // and the finished-goods request of the same number is untouched.
    EXPECT_EQ(text(QStringLiteral("SELECT ShiftOutBlNo FROM TBA019")), no);
    EXPECT_EQ(named(), QStringLiteral("TBA010:QG1>%1 TBA010_1:QG1>").arg(no));
    EXPECT_EQ(offered(), QStringLiteral("TBA010/2 TBA010_1/1 TBA010_1/2"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VBA010 WHERE PlanStateNo = 1")), 1);

    // A second plan of the same line is refused and leaves nothing.
    auto again = planFrom({{"TBA010", 1, "9001", 6}});
    // The refusal has to undo the whole save: a plan head or link written before the check would
    // raise one of the two counts below.
    EXPECT_NE(save(*again), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA013")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA019")), 1);

    // The requisition is kept as it is: by its form, and in the save's batch past the form's guard.
    {
        auto form = make<TTBA010Form>(1000, 700);
        form->QueryBlNo()->setText(QStringLiteral("QG1"));
        form->RunQuery(form->GetStartCondition(), false, true);
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("QG1"))));
        boxes.requests.clear();
        form->Action(QStringLiteral("actEdit"))->Execute();
        EXPECT_EQ(form->GetFormState(), FormStates::Browse);
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该商品请购单已被转出,不能修改"));
    }
    {
        // With the guard left out the form does enter Edit, so the refusal must now come while
        // saving.
        auto form = make<UnguardedRequisitionForm>();
        form->QueryBlNo()->setText(QStringLiteral("QG1"));
        form->RunQuery(form->GetStartCondition(), false, true);
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("QG1"))));
        ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
        ASSERT_EQ(form->GetFormState(), FormStates::Edit);
        type(form->datasetMaster, "Memo", QStringLiteral("改了"));
        EXPECT_TRUE(save(*form).contains(QStringLiteral("该商品请购单已被转出,不能修改")));
        // The refused save leaves the form in its edit state, which has to end before the delete
        // can be tried.
        form->Action(QStringLiteral("actCancel"))->Execute();
        boxes.requests.clear();
        boxes.answers = {IDOK, IDYES, IDOK};
        form->Action(QStringLiteral("actDelete"))->Execute();
        // Counts QG1 of the goods kind only; the request of the same number would hide a deletion
        // if both were counted.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA010 WHERE BlKindNo = 'TBA010'")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA010 WHERE Memo IS NOT NULL")), 0);
    }

    // Deleting the plan frees the requisition and offers its line again.
    plan->QueryWithRights();
    ASSERT_TRUE(plan->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    boxes.answers = {IDOK, IDYES, IDOK};
    plan->Action(QStringLiteral("actDelete"))->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA013")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA019")), 0);
    EXPECT_EQ(named(), QStringLiteral("TBA010:QG1> TBA010_1:QG1>"));
    EXPECT_EQ(offered(), QStringLiteral("TBA010/1 TBA010/2 TBA010_1/1 TBA010_1/2"));
}

// Calls the server procedure directly, with no form in between. The result depends on the kind, on
// the quantity already turned over and on the mode.
TEST_P(RequisitionsTest, TheServerRefusesToDeleteAnOrderedPlanOrAReceivedOrder)
{
    // JH9 has nothing ordered and JH8 has 2 of 5 ordered, so a part is already enough to hold a
    // plan. The lines stand without bill heads, which the check evidently does not need.
    direct(QStringLiteral("INSERT INTO TBA014 (BlKindNo, BlNo, RowMark, Num, AddupTurnNum) VALUES ('TBA013', 'JH9', 1, 5, 0), "
                          "('TBA013', 'JH8', 1, 5, 2)"));
    direct(QStringLiteral("INSERT INTO TBA002 (BlKindNo, BlNo, RowMark, Num, AddupTurnNum) VALUES ('TBA001', 'CD9', 1, 5, 1)"));
    // Turns the exception into its text, and no exception into an empty string, so allowed and
    // refused calls can be compared alike.
    const auto refusal = [&](const char* kind, const char* no, const char* mode) -> QString {
        try {
            bills::callProcedure(dm->DBConn, QStringLiteral("CheckBillNotTaken;1"),
                                 {{QStringLiteral("@BlKindNo"), QString::fromLatin1(kind)},
                                  {QStringLiteral("@BlNo"), QString::fromLatin1(no)},
                                  {QStringLiteral("@Mode"), QString::fromLatin1(mode)}});
            return {};
        } catch (const Exception& e) {
            return e.message();
        }
    };
    EXPECT_EQ(refusal("TBA013", "JH9", "DELETE"), QString());
    EXPECT_EQ(refusal("TBA013", "JH8", "DELETE"), QStringLiteral("该采购计划已有采购订单，不能删除。"));
    // The same plan that cannot be deleted may still be changed; the mode alone makes the
    // difference.
    EXPECT_EQ(refusal("TBA013", "JH8", "MODIFY"), QString());
    EXPECT_EQ(refusal("TBA001", "CD9", "DELETE"), QStringLiteral("该采购订单已有后续单据，不能删除。"));
    // No plan has taken QG1 in this test, so its deletion is allowed.
    EXPECT_EQ(refusal("TBA010", "QG1", "DELETE"), QString());
}

TEST_P(RequisitionsTest, FormalProductsGoIntoTheGoodsRequisitionLinesOfTheirTemporaryNameAndUnitThatHaveNone)
{
    // A second goods requisition: the name in another unit, a line of the name that has a product, a name left alone;
    // the finished-goods request's line of the name is not the dialog's.
    direct(QStringLiteral("INSERT INTO TBA010 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, OperationEmpNo, RecManNo, RecDt, OperationTypeNo, "
                          "BlProcStateNo, BlActStateNo) VALUES ('TBA010', 'QG2', '2026-12-01', 'C9', 'D9', 'E9', 'E9', '2026-12-01', "
                          "'TBA010_9', 'REA', 'Active')"));
    direct(QStringLiteral("INSERT INTO TBA011 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, PrdTempName) VALUES "
                          "('TBA010', 'QG2', 1, 1, NULL, '72', 3, '蓝色文件夹'), ('TBA010', 'QG2', 2, 2, '9003', '71', 1, '蓝色文件夹'), "
                          "('TBA010', 'QG2', 3, 3, NULL, '71', 1, '红色笔'), ('TBA010_1', 'QG1', 3, 3, NULL, '71', 1, '蓝色文件夹')"));
    // Kept for the two refused attempts, after which each name, product and unit must read exactly
    // as now.
    const QString before = namedLines();
    auto form = make<TTBA010Form>(1000, 700);

    // All or none: a product that does not exist refuses the whole write, the dialog stays open.
    EXPECT_NE(setFormalNames(*form, {{"蓝色文件夹", "71", "9001"}, {"蓝色文件夹", "72", "NO-SUCH"}}), mrOk);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("NO-SUCH"))) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(namedLines(), before);

    // An operator without "确定商品名称" is refused by the server.
    direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2"));
    // The user's rights are first emptied and then given back for this one HandleNo, so the
    // refusal is due to the missing right for the names.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) SELECT 2, ObjectNo, '104' FROM TAS030 WHERE BlKindNo = 'TBA010'"));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    // The form was made under the first login and stays open, so the server must judge by the
    // current login.
    EXPECT_NE(setFormalNames(*form, {{"蓝色文件夹", "71", "9001"}}), mrOk);
    // The first user logs in again before any ASSERT can end the test, and the steps below need
    // that user's rights.
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("权限"))) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(namedLines(), before);

    // Each unit as read gets its own product, with the product's unit; lines with a product and the request keep theirs.
    EXPECT_EQ(setFormalNames(*form, {{"蓝色文件夹", "71", "9001"}, {"蓝色文件夹", "72", "9002"}}), mrOk);
    // QG2's first line was read in unit 72 and now shows 71 with product 9002. Its second line
    // keeps 9003 although the name matches, and the request's line keeps no product although both
    // name and unit match.
    EXPECT_EQ(namedLines(), QStringLiteral("TBA010/QG1/2=9001@71 TBA010/QG2/1=9002@71 TBA010/QG2/2=9003@71 TBA010/QG2/3=@71 "
                                           "TBA010_1/QG1/3=@71"));
    // The line is offered to plans now; only the name left stays in the dialog.
    EXPECT_TRUE(offered().contains(QStringLiteral("TBA010/2"))) << offered().toStdString();
    TTBA010_KForm dialog(dm->DBConn);
    dialog.Open();
    // The row left is 红色笔, the only goods requisition name without a product.
    EXPECT_EQ(dialog.DataSetPrd.RecordCount(), 1);
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    direct(QStringLiteral("UPDATE TBA011 SET PrdWithinNo = '9003' WHERE PrdTempName = '红色笔'"));
    // Opening again reads the rows anew; with none left there is nothing to confirm and the button
    // goes off.
    dialog.Open();
    EXPECT_EQ(dialog.DataSetPrd.RecordCount(), 0);
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
}

// QG3 differs from QG1 in each field the panel can ask for, so every condition can be tried alone
// and must pick the right one of the two.
TEST_P(RequisitionsTest, EveryFilledConditionOfTheQueryPanelNarrowsTheList)
{
    // QG3: another company, a department below D9, its own requester, type and maker, a line of 9002, made on 5 November.
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C8', 'C8', '华东八公司', 1)"));
    // The path /D9/D8/ is what puts D8 below D9. D7 has no requisition, so it adds a department
    // without adding a bill.
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, NamePath, StopUseState) VALUES "
                          "('D8', 'CG8', '采购八组', 'D9', '/D9/D8/', '/采购九部/采购八组/', 1), "
                          "('D7', 'CG7', '采购七组', 'D9', '/D9/D7/', '/采购九部/采购七组/', 1)"));
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E8', 'LS8', '李八', 1)"));
    direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) VALUES "
                          "('TBA010_8', 'JJ', '紧急请购', 'TBA010', 1)"));
    direct(QStringLiteral("INSERT INTO TBA010 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, OperationEmpNo, RecManNo, RecDt, OperationTypeNo, "
                          "BlProcStateNo, BlActStateNo) VALUES ('TBA010', 'QG3', '2026-12-02T00:00:00', 'C8', 'D8', 'E8', 'E8', "
                          "'2026-11-05T10:00:00', 'TBA010_8', 'STA', 'Active')"));
    direct(QStringLiteral("INSERT INTO TBA011 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num) VALUES "
                          "('TBA010', 'QG3', 1, 1, '9002', '71', 1)"));
    direct(QStringLiteral("UPDATE TBA010 SET RecDt = '2026-12-01T00:00:00' WHERE BlNo = 'QG1'"));
    auto form = make<TTBA010Form>(1000, 700);
    const auto listed = [&] { return queriedBills(*form); };
    const auto cleared = [&] {
        // The choice of request days comes first, because under making days their boxes are
        // closed. The rest is emptied so that no condition of the former case lives on.
        form->ByRequestDay()->click();
        form->QueryDateFrom()->clearDate();
        form->QueryDateTo()->clearDate();
        for (TvqLookUpComboBox2* choice : {form->QueryCompany(), form->QueryRequester(), form->QueryOperationType(), form->QueryMaker(),
                                           form->QueryProduct()})
            choice->SetValue(QString());
        form->QueryDepartments()->ClearChecks();
    };
    // The conditions are functions rather than values, since each case works a different control
    // and must do so only after the panel was cleared.
    const struct {
        const char* name;
        std::function<void()> fill;
        const char* expected;
    } cases[] = {
        {"nothing filled", [] {}, "QG1,QG3"},
        {"company", [&] { form->QueryCompany()->SetValue(QStringLiteral("C8")); }, "QG3"},
        {"a department with the one below it", [&] { form->QueryDepartments()->SetValues(QStringLiteral("D9")); }, "QG1,QG3"},
        {"the department below", [&] { form->QueryDepartments()->SetValues(QStringLiteral("D8")); }, "QG3"},
        {"requester", [&] { form->QueryRequester()->SetValue(QStringLiteral("E9")); }, "QG1"},
        {"business type", [&] { form->QueryOperationType()->SetValue(QStringLiteral("TBA010_8")); }, "QG3"},
        {"maker", [&] { form->QueryMaker()->SetValue(QStringLiteral("E8")); }, "QG3"},
        {"product of a line", [&] { form->QueryProduct()->SetValue(QStringLiteral("9002")); }, "QG3"},
        {"request days", [&] {
             form->QueryDateFrom()->setDate(QDate(2026, 12, 2));
             form->QueryDateTo()->setDate(QDate(2026, 12, 2));
         }, "QG3"},
        // The making days' "to" day takes the whole day; the request days close and empty.
        {"making days", [&] {
             form->ByMakingDay()->click();
             // From and to are both 5 November while QG3 was made at 10:00 that day. An upper
             // limit at midnight would miss it.
             form->QueryMadeFrom()->setDate(QDate(2026, 11, 5));
             form->QueryMadeTo()->setDate(QDate(2026, 11, 5));
         }, "QG3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cleared();
        c.fill();
        EXPECT_EQ(listed(), QString::fromLatin1(c.expected));
    }
    // Making days is the last case and nothing is cleared after it, so the panel still shows its
    // state here. A case added behind it would break these two checks.
    EXPECT_FALSE(form->QueryDateFrom()->isEnabled());
    EXPECT_TRUE(form->QueryDateFrom()->isEmpty());
    // Reversed days stop the query.
    cleared();
    // The panel was set back to request days just before; otherwise these boxes would be closed.
    form->QueryDateFrom()->setDate(QDate(2026, 12, 3));
    form->QueryDateTo()->setDate(QDate(2026, 12, 2));
    EXPECT_THROW(form->GetStartCondition(), Exception);
}

// Two rules over the same staff: the query panel offers more people the fewer departments are
// ticked, while a bill without a department offers nobody. The two lambdas hold one rule each and
// run on every form that has it.
TEST_P(RequisitionsTest, ABillsEmployeeIsOfItsDepartmentsStaffAndTheQueryOffersTheTickedDepartmentsStaff)
{
    departmentStaff();
    // Asked for: the staff of the ticked departments, a stopped assignment not counted; none ticked, everyone.
    const auto asked = [&](TRequisitionBillForm& form) {
        TvqLookUpComboBox2& requester = *form.QueryRequester();
        for (const auto& [ticked, offered] : {std::pair{"D8", "E8"}, {"D9", "E7 E8 E9"}, {"D7", "E7"}, {"", "E7 E8 E9"}}) {
            SCOPED_TRACE(ticked);
            form.QueryDepartments()->ClearChecks();
            // The empty entry leaves all departments unticked, the case in which everyone is
            // offered.
            if (*ticked) form.QueryDepartments()->SetValues(QString::fromLatin1(ticked));
            // The offer is narrowed when the box gets the focus, so the event has to be sent
            // before the list is read.
            focus(requester, QEvent::FocusIn);
            EXPECT_EQ(offeredStaff(requester), QLatin1String(offered));
            focus(requester, QEvent::FocusOut);
        }
    };
    // Entered: the staff of the bill's department, another department clearing the one chosen; without one,
    // nobody until it is chosen; left, everyone again, so any employee's name shows.
    const auto entered = [&](TvqBaseInputForm& form, const char* staffField) {
        ASSERT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        auto* staff = qobject_cast<TvqDBLookUpComboBox2*>(form.MasterControl(QString::fromLatin1(staffField)));
        ASSERT_TRUE(staff);
        for (const auto& [dept, offered] : {std::pair{"D8", "E8"}, {"D9", "E9"}, {"", ""}}) {
            SCOPED_TRACE(dept);
            // An employee is set before each change of department, so there is something to clear.
            // E7 belongs to neither D8 nor D9 and must go in each round.
            type(form.datasetMaster, staffField, QStringLiteral("E7"));
            type(form.datasetMaster, "DeptNo", *dept ? Variant(QString::fromLatin1(dept)) : Variant::null());
            EXPECT_TRUE(form.datasetMaster.FieldByName(QString::fromLatin1(staffField)).IsNull());
            focus(*staff, QEvent::FocusIn);
            // Has the list loaded before it is read, so the comparison does not see the entries of
            // the round before.
            staff->EnsureItems();
            EXPECT_EQ(offeredStaff(*staff), QLatin1String(offered));
        }
        focus(*staff, QEvent::FocusOut);
        staff->EnsureItems();
        EXPECT_EQ(offeredStaff(*staff), QStringLiteral("E7 E8 E9"));
        // Answers the question that cancelling a filled bill may raise, so the form can be closed.
        boxes.answers = {IDOK};
        form.Action(QStringLiteral("actCancel"))->Execute();
    };
    {
        SCOPED_TRACE("goods requisition");
        auto form = make<TTBA010Form>(1000, 700);
        asked(*form);
        entered(*form, "OperationEmpNo");
    }
    {
        SCOPED_TRACE("finished-goods request");
        auto form = make<TTBA012Form>(1000, 700);
        asked(*form);
        entered(*form, "OperationEmpNo");
    }
    {
        SCOPED_TRACE("plan");
        // Only the entry rule is tried on the plan and the order; the other lambda takes a
        // TRequisitionBillForm. The form made here lives until the call has ended.
        entered(*make<TTBA013Form>(1000, 700), "OperationEmpNo");
    }
    {
        SCOPED_TRACE("order");
        entered(*make<TTBA001Form>(1000, 700), "EmpNo");
    }
}

TEST_P(RequisitionsTest, ATemporaryNameIsTypedAndItsUnitChosenOnlyOnALineWithoutProduct)
{
    auto form = make<TTBA010Form>(1000, 700);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    typeRequisition(*form);
    TDBGridColumns& columns = form->DetailGrid()->Columns();
    // Gives name and unit as 1 for locked and 0 for open, so 1/1 is a line whose product settles
    // both.
    const auto locked = [&] {
        return QStringLiteral("%1/%2").arg(columns.FindColumnByField(QStringLiteral("PrdTempName"))->ReadOnly())
            .arg(columns.FindColumnByField(QStringLiteral("MainMeasUnitNo"))->ReadOnly());
    };
    line(*form, "9001");
    EXPECT_EQ(locked(), QStringLiteral("1/1"));
    form->datasetDetail.Append();
    form->datasetDetail.FieldByName(QStringLiteral("PrdTempName")).SetValue(QStringLiteral("蓝色文件夹"));
    // Open already while the row is being typed, before it is posted; otherwise the unit could not
    // be chosen together with the name.
    EXPECT_EQ(locked(), QStringLiteral("0/0"));
    form->datasetDetail.Post();
    form->datasetDetail.First();
    // The locks belong to the columns and not to the rows, so each move to another line has to set
    // them again. Going back and forth checks both directions.
    EXPECT_EQ(locked(), QStringLiteral("1/1"));
    form->datasetDetail.Last();
    EXPECT_EQ(locked(), QStringLiteral("0/0"));
}

} // namespace

ORVIA_BOTH_BACKENDS(RequisitionsTest);
