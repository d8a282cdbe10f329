// Cash-flow items of voucher rows: the counter-entries of vouchers that move
// cash wait for an item where their subject offers more than one, the ticked
// rows take the one chosen, and the server writes an item only where the
// row's subject offers it on the row's side, never on a cash row.

#include "tests/modules/ledger/LedgerFixture.h"

#include "modules/ledger/cashflow/TTCC002Form_Set.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QTimer>
#include <functional>

namespace orvia::testing {

namespace {

using modules::ledger::TTCC002Form_Set;

class CashFlowItemsTest : public LedgerFormsTest {
protected:
    void SetUp() override
    {
        LedgerFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C1', 'C1', '一公司', 1)"));
        direct(QStringLiteral(
            "INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, SubjectTypeNo, ParentSubjectNo, SubjectLevel, NoPath, JDOrientation, StartState, "
            "CashMark, CACalcMark) VALUES ('K', '1001', '库存现金', '1', NULL, 1, '/K/', 1, 1, 1, 0), "
            "('A', '1122', '应收账款', '1', NULL, 1, '/A/', 1, 1, 0, 0), ('Q', '4001', '实收资本', '3', NULL, 1, '/Q/', -1, 1, 0, 0), "
            "('R', '6001', '主营业务收入', '5', NULL, 1, '/R/', -1, 1, 0, 0), ('R1', '600101', '商品收入', '5', 'R', 2, '/R/R1/', -1, 1, 0, 0)"));
        // Items of the statement; income offers two on its credit side (given
        // on the parent subject), capital one; the label item is never offered.
        direct(QStringLiteral("INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName, ReportObjectNo, TextMark) VALUES "
                              "('T1', '101', '销售商品收到的现金', 2022, 0), ('T1', '102', '其他经营收到的现金', 2022, 0), "
                              "('T1', '103', '吸收投资收到的现金', 2022, 0), ('T1', '100', '经营活动', 2022, 1)"));
        direct(QStringLiteral("INSERT INTO TAC037 (SubjectNo, CashProjNo, CashFlowDirec) VALUES ('R', '101', 0), ('R', '102', 0), "
                              "('R', '100', 0), ('R', '103', 1), ('Q', '103', 0)"));
    }
    std::unique_ptr<TTCC002Form_Set> collection(TTCC002Form_Set::State state)
    {
        auto form = make<TTCC002Form_Set>(1000, 600);
        form->ask = [this](const QString& text, const QString&, int) {
            asked << text;
            return IDYES;
        };
        form->FComNo->SetValue(QStringLiteral("C1"));
        form->VoucherDtFrom->setDate(QDate(2024, 3, 1));
        form->SetSettingState(state);
        form->Query();
        return form;
    }
    QStringList listed(TTCC002Form_Set& form)
    {
        QStringList rows;
        TDataSet& d = form.DataSetVCC002;
        for (d.First(); !d.Eof(); d.Next())
            rows << d.FieldByName(QStringLiteral("SubjectNo")).AsString().trimmed() + u':' + d.FieldByName(QStringLiteral("ReportProjName")).AsString();
        return rows;
    }
    QString rowOf(const char* subject, int sum)
    {
        return text(QStringLiteral("SELECT MIN(ID) FROM TCC002 WHERE SubjectNo = '%1' AND Sum = %2").arg(QLatin1String(subject)).arg(sum));
    }
    QString itemOf(const QString& row) { return text(QStringLiteral("SELECT CashProjNo FROM TCC002 WHERE ID = ") + row); }
    QStringList asked;
};

TEST_P(CashFlowItemsTest, WaitingRowsTakeTheChosenItemAndGiveItBack)
{
    enter("C1", "2024-03-05", {{"K", 100, 0}, {"R1", 0, 100, "货款", "GS", "C1"}}, false);
    enter("C1", "2024-03-06", {{"K", 50, 0}, {"Q", 0, 50}}, false);  // one item offered: nothing to choose
    enter("C1", "2024-03-07", {{"A", 30, 0}, {"R1", 0, 30}}, false); // no cash moves
    enter("C1", "2024-04-02", {{"K", 70, 0}, {"R1", 0, 70}}, false); // another month

    auto form = collection(TTCC002Form_Set::Waiting);
    ASSERT_EQ(listed(*form), QStringList{QStringLiteral("R1:")});
    const QString income = rowOf("R1", 100);
    EXPECT_EQ(form->DataSetVCC002.FieldByName(QStringLiteral("SquareManName")).AsString(), QStringLiteral("一公司"));
    // The row's counterpart: the subject on the other side of its voucher.
    EXPECT_EQ(form->DataSetVCC002.FieldByName(QStringLiteral("CashObject")).DisplayText(), QStringLiteral("库存现金"));
    QString opened;
    form->openVoucher = [&](const QString& id) { opened = id; };
    form->OpenVoucher();
    EXPECT_EQ(opened, text(QStringLiteral("SELECT VoucherID FROM TCC002 WHERE ID = ") + income));
    // The bottom list offers what the listed rows offer.
    QStringList offered;
    for (const QString& item : form->QCashProjNo->Items()) offered << item.section(u'\t', 0, 0);
    EXPECT_TRUE(offered.contains(QStringLiteral("101")) && offered.contains(QStringLiteral("102"))) << offered.join(u',').toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("103")) || offered.contains(QStringLiteral("100"))) << offered.join(u',').toStdString();

    // Nothing ticked: the box, nothing written.
    form->ModifyOperant();
    EXPECT_EQ(asked.value(0), QStringLiteral("勾选凭证分录后，才能设置！"));
    form->Tick(income);
    bool refused = true;
    EXPECT_EQ(form->CommonCandidates(&refused), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
    EXPECT_FALSE(refused);

    // An item the row's subject does not offer on its side is not written.
    EXPECT_TRUE(form->SaveItem({income}, QStringLiteral("103")));
    EXPECT_EQ(itemOf(income), QString());
    // Nor does a cash row ever take one.
    EXPECT_TRUE(form->SaveItem({rowOf("K", 100)}, QStringLiteral("101")));
    EXPECT_EQ(itemOf(rowOf("K", 100)), QString());

    // Choosing the item keeps the rows it is offered to, and the choice starts again.
    form->QCashProjNo->SetValue(QStringLiteral("102"));
    EXPECT_EQ(listed(*form), QStringList{QStringLiteral("R1:")});
    EXPECT_TRUE(form->TickedRows().isEmpty());
    form->Tick(income);
    form->ModifyOperant();
    EXPECT_EQ(itemOf(income), QStringLiteral("102"));
    EXPECT_TRUE(listed(*form).isEmpty());

    auto collected = collection(TTCC002Form_Set::Collected);
    ASSERT_EQ(listed(*collected), QStringList{QStringLiteral("R1:其他经营收到的现金")});
    // "更改设置" with the other item, then "取消设置".
    collected->chooseItem = [](const QStringList& items, QString& chosen) {
        chosen = items.value(0);
        return true;
    };
    collected->Tick(income);
    collected->ChangeItems();
    EXPECT_EQ(itemOf(income), QStringLiteral("101"));
    collected->Tick(income);
    collected->ModifyOperant();
    EXPECT_EQ(asked.last(), QStringLiteral("取消所选分录与现金项目的对应关系,\r\n是否继续？"));
    EXPECT_EQ(itemOf(income), QString());
    EXPECT_TRUE(listed(*collected).isEmpty());
}

// With versions of the statement, a month is offered the items of the version in effect for it.
TEST_P(CashFlowItemsTest, AMonthIsOfferedTheItemsOfTheStatementInEffect)
{
    direct(QStringLiteral("INSERT INTO TAC061 (TemplateNo, TemplateName, ReportObjectNo, StopUseState, StartDt, EndDt) VALUES "
                          "('T1', '现金流量表', 2022, 0, NULL, '2024-02-29 00:00:00.000'), "
                          "('T2', '现金流量表（新）', 2022, 0, '2024-03-01 00:00:00.000', NULL)"));
    direct(QStringLiteral("INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName, ReportObjectNo, TextMark) VALUES "
                          "('T2', '201', '销售商品、提供劳务收到的现金', 2022, 0), ('T2', '202', '收到其他与经营活动有关的现金', 2022, 0)"));
    direct(QStringLiteral("INSERT INTO TAC037 (SubjectNo, CashProjNo, CashFlowDirec) VALUES ('R', '201', 0), ('R', '202', 0)"));
    enter("C1", "2024-02-05", {{"K", 40, 0}, {"R1", 0, 40}}, false);
    enter("C1", "2024-03-05", {{"K", 100, 0}, {"R1", 0, 100}}, false);
    const auto offered = [](TTCC002Form_Set& form) {
        QStringList ids;
        for (const char* id : {"101", "102", "201", "202"})
            if (form.QCashProjNo->Filter().contains(QStringLiteral("'%1'").arg(QLatin1String(id)))) ids << QLatin1String(id);
        return ids;
    };
    auto form = collection(TTCC002Form_Set::Waiting);
    ASSERT_EQ(listed(*form), QStringList{QStringLiteral("R1:")});
    EXPECT_EQ(offered(*form), (QStringList{"201", "202"}));
    // The chosen item of the version in effect is written; one of the old version is not offered there.
    const QString march = rowOf("R1", 100);
    form->SaveItem({march}, QStringLiteral("101"));
    EXPECT_EQ(itemOf(march), QString());
    EXPECT_TRUE(form->SaveItem({march}, QStringLiteral("201")));
    EXPECT_EQ(itemOf(march), QStringLiteral("201"));
    // Another month asks again once the typing pauses; the query itself ends the wait.
    form->VoucherDtFrom->setDate(QDate(2024, 2, 1));
    EXPECT_TRUE(form->QueryTimer->isActive());
    form->Query();
    EXPECT_FALSE(form->QueryTimer->isActive());
    EXPECT_EQ(offered(*form), (QStringList{"101", "102"}));
}

TEST_P(CashFlowItemsTest, RowsOfDifferentOffersAreRefusedTogether)
{
    direct(QStringLiteral("INSERT INTO TAC037 (SubjectNo, CashProjNo, CashFlowDirec) VALUES ('A', '101', 0), ('A', '103', 0)"));
    enter("C1", "2024-03-05", {{"K", 100, 0}, {"R1", 0, 60}, {"A", 0, 40}}, false);
    auto form = collection(TTCC002Form_Set::Waiting);
    ASSERT_EQ(listed(*form).size(), 2);
    EXPECT_EQ(form->GridVCC002->FooterText(*form->GridVCC002->Columns().FindColumnByField(QStringLiteral("DSum"))), QStringLiteral("100.00"));
    for (const auto& [item, rows] : {std::pair{"102", QStringList{QStringLiteral("R1:")}}, std::pair{"103", QStringList{QStringLiteral("A:")}},
                                     std::pair{"101", QStringList{QStringLiteral("R1:"), QStringLiteral("A:")}}, std::pair{"", QStringList{QStringLiteral("R1:"), QStringLiteral("A:")}}}) {
        form->QCashProjNo->SetValue(QString::fromLatin1(item));
        QStringList shown = listed(*form);
        shown.sort();
        QStringList expected = rows;
        expected.sort();
        EXPECT_EQ(shown, expected) << item;
    }
    form->Tick(rowOf("R1", 60));
    form->Tick(rowOf("A", 40));
    form->ModifyOperant();
    EXPECT_EQ(asked.last(), QStringLiteral("分录所属现金项目不同，不能进行此操作！"));
    EXPECT_EQ(itemOf(rowOf("R1", 60)), QString());
    EXPECT_EQ(itemOf(rowOf("A", 40)), QString());
}

TEST_P(CashFlowItemsTest, RowsTheOperatorMayNotChangeKeepTheirItems)
{
    enter("C1", "2024-03-05", {{"K", 100, 0}, {"R1", 0, 100}}, false);
    const struct {
        const char* why;
        std::function<void()> make;
        const char* refusal;
    } cases[] = {
        {"no right", [&] { ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0); }, "“现金项目归集”的修改权限"},
        {"closed month", [&] { direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, TotalCheckoutState) VALUES ('C1', 2024, 3, 1)")); },
         "已结账"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto form = collection(TTCC002Form_Set::Waiting);
        c.make();
        EXPECT_FALSE(form->SaveItem({rowOf("R1", 100)}, QStringLiteral("101")));
        EXPECT_TRUE(asked.last().contains(QString::fromUtf8(c.refusal))) << asked.last().toStdString();
        EXPECT_EQ(itemOf(rowOf("R1", 100)), QString());
        logIn(dm->DBConn, 1, seededPassword(1));
    }
}

ORVIA_BOTH_BACKENDS(CashFlowItemsTest);

} // namespace

} // namespace orvia::testing
