// The grant window as a user works it through the data server: "未发查询"
// lists the rows that may be granted, the ticked rows are granted with their
// tax, and "取消发放" takes the bill's grant back.
#include "tests/modules/payroll/PayrollFixture.h"

#include "modules/payroll/grant/TTCE001_2Form.h"
#include "modules/payroll/grant/TTCE001_GrantQueryForm.h"
#include <QLineEdit>
#include "platform/ui/Edits.h"
#include <QTableWidget>
#include <QLabel>
#include <QCheckBox>

#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::payroll;
using namespace orvia::testing;

namespace {

class IncomeGrantWindowTest : public PayrollTest {};

TEST_P(IncomeGrantWindowTest, TickedRowsAreGrantedWithTheirTaxAndTheBillsGrantIsCancelled)
{
    bill("B1", "1", "REA", {"E1=3000@2027-03", "E2=1800"});
    bill("B2", "1", "STA", {"E1=500@2027-03"}); // not approved: not offered
    auto form = make<TTCE001_2Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    int asked = 0;
    form->AskGrantMonth = [&]() -> std::optional<QDate> {
        ++asked;
        return QDate(2027, 3, 1);
    };
    QStringList offered, left;
    form->OnGrantQuery = [&](TTCE001_GrantQueryForm& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("未发查询窗"));
        EXPECT_FALSE(window.btnSave->isHidden()) << "the super user may grant";
        offered = window.ListedIds();
        boxes.requests.clear();
        window.btnSave->click();
        ASSERT_EQ(boxes.requests.size(), 1);
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请勾选发放记录"));
        for (const QString& id : offered) window.Tick(id);
        boxes.requests.clear();
        window.btnSave->click();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("发放成功！"));
        left = window.ListedIds();
    };
    form->ActGrant->Execute();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("B1-1"), QStringLiteral("B1-2")}));
    EXPECT_TRUE(left.isEmpty()) << "granted rows leave the list";
    EXPECT_EQ(asked, 1) << "a row has no grant month";
    EXPECT_EQ(taxes("2027-03"), (QStringList{QStringLiteral("E1:-300"), QStringLiteral("E2:-130"), QStringLiteral("E1:-")}))
        << "the bill not approved stays ungranted and untaxed";

    boxes.requests.clear();
    form->ActGrant->Execute();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("无可发放的收入！"));

    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("B1"))));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("GrantStateName")).AsString().trimmed(), QStringLiteral("已发放"));
    boxes.requests.clear();
    boxes.answers = {IDYES, IDOK};
    form->ActCancelGrant->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("取消发放成功！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE002 WHERE BlNo = 'B1' AND GrantState = 0 AND IncomeTaxSum IS NULL")), 2);
}

TEST_P(IncomeGrantWindowTest, CheckingAllOfMoreThanFiveHundredOfferedRowsAsksFirst)
{
    bill("B1", "1", "REA", {"E1=10@2027-03"});
    QStringList rows;
    for (int i = 2; i <= 600; ++i)
        rows << QStringLiteral("('TCE001', 'B1', %1, %1, 'E1', 'PD1', 10, 'P1', '2027-03-01 00:00:00.000', 'B1-%1', 0, 0)").arg(i);
    direct(QStringLiteral("INSERT INTO TCE002 (BlKindNo, BlNo, RowNo, RowMark, IncomeManNo, IncomeDeptNo, IncomeSum, GrantComNo, GrantDt, IncomeID, "
                          "GrantState, DecreaseMark) VALUES %1").arg(rows.join(u',')));
    TTCE001_GrantQueryForm window(dm->DBConn, QStringLiteral("未发查询窗"), true);
    ASSERT_TRUE(window.Load());
    EXPECT_EQ(window.RecordCount->text(), QStringLiteral("记录数：600"));
    EXPECT_EQ(window.Footer->text(), QStringLiteral(" 合计: 6000"));
    const auto ticked = [&] {
        int n = 0;
        for (int r = 0; r < window.Rows->rowCount(); ++r) n += window.Rows->item(r, 0)->checkState() == Qt::Checked;
        return n;
    };
    for (const auto& [answer, expected] : {std::pair{IDNO, 0}, {IDYES, 500}}) {
        boxes.answers = {answer};
        boxes.requests.clear();
        window.IfCheckAll->setChecked(true);
        EXPECT_EQ(boxes.requests.isEmpty() ? QString() : boxes.requests.last().text, QStringLiteral("当前的记录数为600，是否只勾选前500条记录？"));
        EXPECT_EQ(ticked(), expected);
        EXPECT_EQ(window.IfCheckAll->isChecked(), expected > 0);
        window.IfCheckAll->setChecked(false);
        EXPECT_EQ(ticked(), 0);
    }

    // The filter bar narrows what is offered: grant month, granting companies, business days.
    const auto offered = [&] { return int(window.ListedIds().size()); };
    window.dtGrant->setDate(QDate(2027, 4, 1));
    EXPECT_EQ(offered(), 0);
    window.dtGrant->setDate(QDate(2027, 3, 1));
    EXPECT_EQ(offered(), 600);
    window.dtGrant->clearDate();
    for (const auto& [companies, rows] : {std::pair{"P2", 0}, {"P2,P1", 600}, {"", 600}}) {
        window.GrantComNo->setText(QString::fromLatin1(companies));
        window.Load();
        EXPECT_EQ(offered(), rows) << companies;
    }
    window.OperationDtFrom->setDate(QDate(2027, 3, 2));
    EXPECT_EQ(offered(), 0);
    window.OperationDtFrom->setDate(QDate(2027, 3, 1));
    window.OperationDtTo->setDate(QDate(2027, 3, 1));
    EXPECT_EQ(offered(), 600);
}

} // namespace

ORVIA_BOTH_BACKENDS(IncomeGrantWindowTest);
