// The lines of a purchase plan as they are typed: a product brings its unit,
// one piece and its stock; a supplier brings his price to a line without one
// and his reference price; the supplier cell offers the product's suppliers
// first with their prices; "刷新供应商" names the only supplier of a product;
// a plan made from requisitions or taken by an order keeps its lines.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "modules/purchasing/plans/TTBA013Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridCellEditor.h"
#include "platform/ui/grid/GridColumns.h"

#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

class PlanLinesTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // 9001: 7 in C9's depot and 5 in C8's; S2 also offers 9003 (without naming a price) and 9002 at 30.
        direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum) VALUES ('C9', '81', '9001', 7), "
                              "('C8', '82', '9001', 5)"));
        direct(QStringLiteral("INSERT INTO TAF090 (SplNo, PrdWithinNo, Prc) VALUES ('S2', '9002', 30), ('S2', '9003', NULL), "
                              "('S1', '9003', 4)"));
    }
    std::unique_ptr<TTBA013Form> newPlan()
    {
        auto form = make<TTBA013Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        return form;
    }
    QString lastOffered;
    static QString value(TDataSet& ds, const char* field)
    {
        const TField& f = ds.FieldByName(QString::fromLatin1(field));
        return f.IsNull() ? QStringLiteral("null") : QString::number(f.AsFloat());
    }
    // "price/reference/amount" of the current line.
    static QString prices(TDataSet& ds)
    {
        return value(ds, "Price") + u'/' + value(ds, "ConsultPrc") + u'/' + value(ds, "TxSum");
    }
};

TEST_P(PlanLinesTest, AProductBringsOnePieceAndItsStockAndASupplierHisPriceOnlyToALineWithoutOne)
{
    auto form = newPlan();
    TADODataSet& lines = form->datasetDetail;
    lines.Append();
    type(lines, "PrdWithinNo", QStringLiteral("9001"));
    // No supplier yet: one piece, no price (a number being entered reads 0 for none), the stock of every
    // company and depot.
    EXPECT_EQ(value(lines, "Num"), QStringLiteral("1"));
    EXPECT_EQ(prices(lines), QStringLiteral("0/0/0"));
    EXPECT_EQ(value(lines, "DepotStock"), QStringLiteral("12"));
    EXPECT_EQ(lines.FieldByName(QStringLiteral("MainMeasUnitNo")).AsString(), QStringLiteral("71"));
    type(lines, "Num", Variant(2));
    const struct {
        const char* step;
        const char* field;
        Variant typed;
        const char* expected;
    } steps[] = {
        {"S1 offers it at 12.50", "SquareManNo", Variant(QStringLiteral("S1")), "12.5/12.5/25"},
        {"S2 does not offer it: the price stays", "SquareManNo", Variant(QStringLiteral("S2")), "12.5/0/25"},
        {"a price typed", "Price", Variant(Currency::fromInt(11)), "11/0/22"},
        {"S1 again: the typed price stays", "SquareManNo", Variant(QStringLiteral("S1")), "11/12.5/22"},
        {"a product S1 offers at 4: the price stays", "PrdWithinNo", Variant(QStringLiteral("9003")), "11/4/22"},
        {"a supplier naming no price", "SquareManNo", Variant(QStringLiteral("S2")), "11/0/22"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        type(lines, s.field, s.typed);
        EXPECT_EQ(prices(lines), QString::fromLatin1(s.expected));
    }
    // A product without stock rows has no stock; a price of 0 is no price.
    lines.Post();
    lines.Append();
    type(lines, "PrdWithinNo", QStringLiteral("9002"));
    EXPECT_EQ(value(lines, "DepotStock"), QStringLiteral("0"));
    type(lines, "Price", Variant(Currency()));
    type(lines, "SquareManNo", QStringLiteral("S2"));
    EXPECT_EQ(prices(lines), QStringLiteral("30/30/30"));
}

TEST_P(PlanLinesTest, TheSupplierCellOffersTheProductsSuppliersFirstWithTheirPrices)
{
    direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark, Start1Dt) "
                          "VALUES ('A0', 'A0', '内部单位', 1, 1, 1, '2026-01-01')"));
    auto form = newPlan();
    TADODataSet& lines = form->datasetDetail;
    lines.Append();
    TColumn* column = form->DetailGrid()->Columns().FindColumnByField(QStringLiteral("SquareManNo"));
    ASSERT_TRUE(column && column->Editor());
    TDataSource source;
    source.setDataSet(&lines);
    QWidget host;
    const auto offered = [&](const char* product) {
        type(lines, "PrdWithinNo", QString::fromLatin1(product));
        std::unique_ptr<QWidget> editor(column->Editor()->Create(&host, &source, QStringLiteral("SquareManNo")));
        auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(editor.get());
        if (!combo) return QStringList{QStringLiteral("(no combo)")};
        combo->DropDown();
        QStringList names;
        for (const QString& item : combo->Items()) names << item.section(u'\t', 0, 0).section(u' ', 1);
        combo->CloseUp(false);
        return names;
    };
    // A unit of type 1 is not a supplier; the one offering the product comes first, his price after his name.
    EXPECT_EQ(offered("9001"), (QStringList{"(海光电器厂)12.50", "山河贸易"}));
    // Read again for the next product; a row without a price names none.
    EXPECT_EQ(offered("9002"), (QStringList{"(山河贸易)30.00", "海光电器厂"}));
    EXPECT_EQ(offered("9003"), (QStringList{"(海光电器厂)4.00", "(山河贸易)"}));
}

TEST_P(PlanLinesTest, RefreshingSuppliersNamesTheOnlySupplierOfAProductOnLinesWithoutOne)
{
    auto form = newPlan();
    line(*form, "9001", {{"Price", Variant(Currency::fromInt(10))}});
    line(*form, "9003");
    line(*form, "9002", {{"SquareManNo", Variant(QStringLiteral("S1"))}});
    ASSERT_TRUE(form->ActionList()->findAction(QStringLiteral("ActResetquareMan"))->Execute());
    // 9001 has one supplier (his price is the reference, the line's stays); 9003 has two; 9002 kept its own.
    EXPECT_EQ(listOf(form->datasetDetail, {"PrdWithinNo", "SquareManNo", "ConsultPrc", "Price"}),
              (QStringList{"9001/S1/12.5/10", "9003//0/0", "9002/S1/0/0"}));
    // The button is there, hidden in the standard layout.
    auto* button = form->findChild<QPushButton*>(QStringLiteral("btnResetquareMan"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isHidden());
}

TEST_P(PlanLinesTest, APlanMadeFromRequisitionsOrTakenByAnOrderKeepsItsLinesWhenChanged)
{
    storedPlans();
    direct(QStringLiteral("INSERT INTO TBA019 (BlKindNo, BlNo, TBA010RowMark, ShiftOutBlKindNo, ShiftOutBlNo, ShiftOutBlRowMark, "
                          "RelevancyNum) VALUES ('TBA010', 'QG1', 1, 'TBA013', 'JH1', 1, 10)"));
    direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TBA013'"));
    direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('TBA013', 1)"));
    direct(QStringLiteral("UPDATE TBA013 SET BlProcStateNo = 'STA'"));
    auto form = make<TTBA013Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    const auto lineActions = [&] {
        return QStringLiteral("%1/%2/%3")
            .arg(form->LinesLocked())
            .arg(form->Action(QStringLiteral("actAppendDetail"))->isEnabled())
            .arg(form->Action(QStringLiteral("actDeleteDetail"))->isEnabled());
    };
    const struct {
        const char* name;
        std::function<void()> arrange;
        const char* expected;
    } cases[] = {
        {"a plan typed by hand", [] {}, "0/1/1"},
        {"made from requisitions", [] {}, "1/0/0"},
        {"taken by an order", [&] {
             storedOrder(QStringLiteral("DD1"), QStringLiteral("STA"), "9001", 1200);
             direct(QStringLiteral("UPDATE TBA001 SET ShiftToBlKindNo = 'TBA013'"));
             direct(QStringLiteral("INSERT INTO TBA017 (PlanBN, PlanRowMark, StockBN, StockRowMark, StockNum) VALUES "
                                   "('JH2', 1, 'DD1', 1, 1)"));
         }, "1/0/0"},
    };
    const char* plans[] = {"JH2", "JH1", "JH2"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].name);
        cases[i].arrange();
        boxes.answers = {IDOK, IDOK};
        editBill(*form, QString::fromLatin1(plans[i]));
        EXPECT_EQ(lineActions(), QString::fromLatin1(cases[i].expected));
        if (form->LinesLocked()) {
            const int before = form->datasetDetail.RecordCount();
            form->Action(QStringLiteral("actDeleteDetail"))->Execute();
            EXPECT_EQ(form->datasetDetail.RecordCount(), before);
        }
        form->Cancel(false);
        // Ended, the plan's lock goes with it.
        EXPECT_FALSE(form->LinesLocked());
    }
}

TEST_P(PlanLinesTest, AnOperatorOtherThanTheSuperUserIsOfferedOnlyThePurchaseClassesHeAnswersFor)
{
    direct(QStringLiteral("INSERT INTO TAF086 (StockClsNo, StockClsCode, StockClsName) VALUES ('K1', 'K1', '家电'), ('K2', 'K2', '日用')"));
    const QString man = text(QStringLiteral("SELECT HandlerNo FROM TAQ005 WHERE LoginID = 2")).trimmed();
    const auto offered = [&] {
        // The form reads who is logged in as it is made.
        const auto before = dm->LoginInfo;
        dm->LoginInfo.LoginID = 2;
        dm->LoginInfo.HandlerNo = man;
        auto form = make<TTBA013Form>(1000, 700);
        dm->LoginInfo = before;
        TDataSet& classes = form->OperatorPurchaseClasses();
        QStringList names;
        for (classes.First(); classes.Active() && !classes.Eof(); classes.Next()) names << classes.FieldByName(QStringLiteral("Name")).AsString();
        lastOffered = names.join(u',');
    };
    direct(QStringLiteral("INSERT INTO TAF087 (DutyManNo, StockClsNo) VALUES ('%1', 'K2')").arg(man));
    offered();
    EXPECT_EQ(lastOffered, QStringLiteral("日用"));
    direct(QStringLiteral("INSERT INTO TAF087 (DutyManNo, StockClsNo) VALUES ('%1', '-1')").arg(man));
    offered();
    EXPECT_EQ(lastOffered, QStringLiteral("家电,日用")) << "a duty man of every class";
    // The super user sees every class; the entry panel's combo waits for a change of a plan.
    auto form = make<TTBA013Form>(1000, 700);
    EXPECT_EQ(form->QueryPurchaseClass()->DispatchCode(), QStringLiteral("TAF086_1"));
    EXPECT_FALSE(form->EntryPurchaseClass()->isEnabled());
}

} // namespace

ORVIA_BOTH_BACKENDS(PlanLinesTest);
