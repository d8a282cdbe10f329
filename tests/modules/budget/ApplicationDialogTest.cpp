// The rights application dialog offscreen: what its modes ask before it
// shows, what its OK writes through the rights procedures, the choice it
// offers for a missing list, and an approval refused for an operator
// without the viewers' operation.
#include "tests/modules/budget/BudgetFixture.h"

#include "modules/reports/budget/rights/TTAF220Report_ApplyPopeFrm.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::budget;
using namespace orvia::testing;

namespace {

class ApplicationDialogTest : public BudgetTest {
protected:
    std::unique_ptr<TTAF220Report_ApplyPopeFrm> dialog()
    {
        auto d = std::make_unique<TTAF220Report_ApplyPopeFrm>();
        d->setDataModule(dm.get());
        d->chooseOperators = [this](const QStringList& preset) -> std::optional<QStringList> {
            asked << QStringLiteral("operators:") + preset.join(u',');
            return operatorsChosen;
        };
        d->chooseReports = [this](const QStringList& preset) -> std::optional<QStringList> {
            asked << QStringLiteral("reports:") + preset.join(u',');
            return reportsChosen;
        };
        d->runModal = [this](TTAF220Report_ApplyPopeFrm& shown) {
            shownLists = shown.ListReports->count() + shown.ListOperators->count();
            boxes.requests.clear();
            shown.BtnOK->click();
            return shown.ModalResult();
        };
        return d;
    }
    QStringList asked;
    std::optional<QStringList> operatorsChosen, reportsChosen;
    int shownLists = -1;
};

TEST_P(ApplicationDialogTest, ModesAskTheirChoicesFirstAndOkWritesTheApplication)
{
    auto d = dialog();
    // Mode 1: the report choice comes first; cancelled, nothing shows and nothing is written.
    EXPECT_NE(d->OpenApplication({"2"}, {"N1"}, 1), mrOk);
    EXPECT_EQ(asked, QStringList{"reports:N1"});
    EXPECT_EQ(shownLists, -1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC038")), 0);

    // Mode 0 over the lists given: the name proposed from the operator and the day, and a pending application.
    dm->LoginInfo.HandlerNm = QStringLiteral("张三");
    asked.clear();
    EXPECT_EQ(d->OpenApplication({"2"}, {"N1", "N3"}, 0), mrOk);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(shownLists, 3);
    EXPECT_TRUE(d->EdtApplyName->text().startsWith(QStringLiteral("张三"))) << d->EdtApplyName->text().toStdString();
    EXPECT_EQ(d->EdtApplyName->text().size(), 2 + 8);
    EXPECT_EQ(text(QStringLiteral("SELECT ApplyReportList FROM TCC038")), QStringLiteral("'N1','N3'"));
    EXPECT_EQ(text(QStringLiteral("SELECT PopeUsedManList FROM TCC038")), QStringLiteral("'2'"));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("申请成功！"));

    // Mode 2 asks the operators, then the reports.
    asked.clear();
    operatorsChosen = QStringList{"2"};
    reportsChosen = QStringList{"N3"};
    EXPECT_EQ(d->OpenApplication({"1"}, {"N1"}, 2), mrOk);
    EXPECT_EQ(asked, (QStringList{"operators:1", "reports:N1"}));
    EXPECT_EQ(d->BtnOK->text(), QStringLiteral("保存"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC038")), 2);

    // Mode 3 only shows: no OK, and nothing written.
    EXPECT_NE(d->OpenApplication({"2"}, {"N1"}, 3), mrOk);
    EXPECT_FALSE(d->BtnOK->isVisibleTo(d.get()));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC038")), 2);
}

TEST_P(ApplicationDialogTest, AMissingListIsOfferedAndAnApprovalNeedsTheViewersOperation)
{
    auto d = dialog();
    reportsChosen = QStringList{"N1"};
    boxes.answers = {IDOK};
    // No operator: the box offers the choice; the save waits for the next OK.
    d->runModal = [this](TTAF220Report_ApplyPopeFrm& shown) {
        boxes.requests.clear();
        operatorsChosen = QStringList{"7"};
        boxes.answers = {IDOK};
        shown.BtnOK->click();
        EXPECT_EQ(shown.ModalResult(), 0);
        EXPECT_EQ(boxes.requests.size(), 1);
        EXPECT_EQ(boxes.requests.value(0).text, QStringLiteral("请先选择要授权的操作者！"));
        EXPECT_EQ(shown.Operators(), QStringList{"7"});
        return shown.ModalResult();
    };
    EXPECT_NE(d->OpenApplication({}, {"N1"}, 0), mrOk);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC038")), 0);

    // An approval by operator 2, who lacks operation 171: refused, the viewers stay.
    direct(QStringLiteral("INSERT INTO TCC038 (ApplyNo, ApplyName, ApplyMan, ApplyReportList, PopeUsedManList, ApplyTime, TransactState) "
                          "VALUES ('A1', '申请', '2', '''N1''', '''7''', '2026-12-30', 0)"));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    auto approving = dialog();
    EXPECT_NE(approving->OpenApplication({"7"}, {"N1"}, 4, QStringLiteral("A1")), mrOk);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_NE(boxes.requests.last().text, QStringLiteral("保存成功！"));
    EXPECT_EQ(text(QStringLiteral("SELECT ExamineManList FROM TAF220 WHERE ReportNo = 'N1'")), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT TransactState FROM TCC038 WHERE ApplyNo = 'A1'")), 0);
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);

    // The super user approves; then adds a viewer directly.
    EXPECT_EQ(approving->OpenApplication({"7"}, {"N1"}, 4, QStringLiteral("A1")), mrOk);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("保存成功！"));
    EXPECT_EQ(text(QStringLiteral("SELECT ExamineManList FROM TAF220 WHERE ReportNo = 'N1'")), QStringLiteral("'7'"));
    operatorsChosen = QStringList{"5", "7"};
    reportsChosen = QStringList{"N1"};
    EXPECT_EQ(approving->AddViewers(), mrOk);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("添加成功！"));
    EXPECT_EQ(text(QStringLiteral("SELECT ExamineManList FROM TAF220 WHERE ReportNo = 'N1'")), QStringLiteral("'7','5'"));
}

} // namespace

ORVIA_BOTH_BACKENDS(ApplicationDialogTest);
