// A voucher row spread over projects as an accountant enters it: the first
// project takes the whole amount, "取差额" puts the rest on another, the
// spread is saved with the voucher; a spread that does not add up to its row
// is refused by the dialog, by the rule and, when the row changes under it,
// by the server.
#include "tests/modules/ledger/LedgerFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/ledger/vouchers/TTCC001_SetProjForm.h"

using namespace orvia;
using namespace orvia::modules::ledger;
using namespace orvia::testing;

namespace {

class ProjectSharesTest : public LedgerFormsTest {
protected:
    void SetUp() override
    {
        LedgerFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState, TotalStartAccountDt) VALUES "
                              "('C1', 'C1', '一公司', 1, '2026-01-01 00:00:00.000')"));
        direct(QStringLiteral(
            "INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, SubjectTypeNo, ParentSubjectNo, SubjectLevel, NoPath, JDOrientation, StartState, "
            "CalcProjMark) VALUES ('K', '1001', '库存现金', '1', NULL, 1, '/K/', 1, 1, 0), ('SP', '6602', '项目费用', '5', NULL, 1, '/SP/', 1, 1, 1)"));
        direct(QStringLiteral("INSERT INTO TDF005 (ProjNo, ProjName) VALUES ('P1', '一号项目'), ('P2', '二号项目')"));
    }
    // Starts a voucher of a 100 project expense paid in cash, the expense row current.
    std::unique_ptr<TTCC001Form> startVoucher()
    {
        auto form = make<TTCC001Form>(1000, 700);
        form->Action(QStringLiteral("actAppend"))->Execute();
        type(*form, "ComNo", QStringLiteral("C1"));
        type(*form, "VoucherDt", day("2026-02-10"));
        TADODataSet& rows = form->datasetDetail;
        for (const auto& [subject, field] : {std::pair{"SP", "DebitSum"}, {"K", "CreditSum"}}) {
            if (rows.State() != dsInsert || !rows.FieldByName(QStringLiteral("SubjectNo")).IsNull()) rows.Append();
            rows.FieldByName(QStringLiteral("Brief")).SetValue(QStringLiteral("项目支出"));
            rows.FieldByName(QStringLiteral("SubjectNo")).SetValue(QString::fromLatin1(subject));
            rows.FieldByName(QString::fromLatin1(field)).SetValue(Variant(Currency::fromInt(100)));
            rows.Post();
        }
        EXPECT_TRUE(rows.Locate(QStringLiteral("SubjectNo"), Variant(QStringLiteral("SP"))));
        return form;
    }
    QString shares() { return rows(QStringLiteral("SELECT VoucherRecordNo, CalcProjNo, Sum FROM TCC036 ORDER BY CalcProjNo")).join(u';'); }
};

TEST_P(ProjectSharesTest, ASpreadAddsUpToItsRowAndIsSavedWithTheVoucher)
{
    auto form = startVoucher();
    const QString mark = form->datasetDetail.FieldByName(QStringLiteral("RowMark")).AsString();
    QString refused;
    form->runProjectDialog = [&](TTCC001_SetProjForm& d) {
        d.SetCalcProj->SetValue(QStringLiteral("P1"));
        d.AddProject();
        d.SetCalcProj->SetValue(QStringLiteral("P2"));
        d.AddProject();
        EXPECT_EQ(d.ApportTotal(), Currency::fromInt(100));
        // 60 on the first; the second takes the difference.
        d.DataSetProjApportSum.First();
        d.DataSetProjApportSum.Edit();
        d.DataSetProjApportSum.FieldByName(QStringLiteral("Sum")).SetValue(Variant(Currency::fromInt(60)));
        d.DataSetProjApportSum.Post();
        boxes.requests.clear();
        EXPECT_FALSE(d.Accept());
        refused = boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
        d.DataSetProjApportSum.Last();
        d.TakeDifference();
        return d.Accept() ? mrOk : mrCancel;
    };
    EXPECT_TRUE(form->SetRowProjects());
    EXPECT_EQ(refused, QStringLiteral("核算项目金额与凭证金额不相等！"));
    EXPECT_EQ(shares(), QString());
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(shares(), QStringLiteral("%1 | P1 | 60;%1 | P2 | 40").arg(mark));
    // A row that is no project subject's has no spread.
    form->Action(QStringLiteral("actAppend"))->Execute();
    form->datasetDetail.Append();
    form->datasetDetail.FieldByName(QStringLiteral("SubjectNo")).SetValue(QStringLiteral("K"));
    boxes.requests.clear();
    EXPECT_FALSE(form->SetRowProjects());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("当前科目不是核算项目科目！"));
}

TEST_P(ProjectSharesTest, AnUnequalSpreadIsRefusedByTheRuleAndTheServer)
{
    auto form = startVoucher();
    const int mark = form->datasetDetail.FieldByName(QStringLiteral("RowMark")).AsInteger();
    form->VoucherRule()->SetRowShares(mark, {{QStringLiteral("P1"), Currency::fromInt(60)}, {QStringLiteral("P2"), Currency::fromInt(30)}});
    EXPECT_EQ(post(*form), failed(QStringLiteral("核算项目金额与凭证金额不相等！")));
    EXPECT_EQ(shares(), QString());
    // Saved whole, then the row's amount changed under its spread.
    form = startVoucher();
    form->VoucherRule()->SetRowShares(form->datasetDetail.FieldByName(QStringLiteral("RowMark")).AsInteger(),
                                      {{QStringLiteral("P1"), Currency::fromInt(100)}});
    ASSERT_EQ(post(*form), QString());
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "VoucherID", text(QStringLiteral("SELECT MAX(VoucherID) FROM TCC001")).toLatin1().constData()));
    TADODataSet& rows = form->datasetDetail;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // The voucher's rows, not the empty ones shown to type in.
        if (rows.FieldByName(QStringLiteral("SubjectNo")).IsNull()) continue;
        rows.Edit();
        rows.FieldByName(rows.FieldByName(QStringLiteral("JDOrientation")).AsInteger() == 1 ? QStringLiteral("DebitSum") : QStringLiteral("CreditSum"))
            .SetValue(Variant(Currency::fromInt(120)));
        rows.Post();
    }
    const QString message = post(*form);
    EXPECT_TRUE(message.contains(QStringLiteral("核算项目金额与凭证金额不相等"))) << message.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC002 WHERE Sum = 120")), 0);
}

// "项目归集" of the processing window: the current row of a listed voucher
// spread and saved with it; a checked voucher keeps its spread.
TEST_P(ProjectSharesTest, TheProcessingWindowSpreadsARowOfAListedVoucher)
{
    auto entry = startVoucher();
    const QString mark = entry->datasetDetail.FieldByName(QStringLiteral("RowMark")).AsString();
    ASSERT_EQ(post(*entry), QString());
    entry.reset();
    const QString id = text(QStringLiteral("SELECT MAX(VoucherID) FROM TCC001"));
    auto processing = make<TTCC001Check_AcountForm>(1000, 700);
    processing->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(processing->datasetResult.Locate(QStringLiteral("VoucherID"), Variant(id)));
    ASSERT_TRUE(processing->dataSetResultDetail.Locate(QStringLiteral("SubjectNo"), Variant(QStringLiteral("SP"))));
    processing->runProjectDialog = [](TTCC001_SetProjForm& d) {
        d.SetCalcProj->SetValue(QStringLiteral("P2"));
        d.AddProject();
        return d.Accept() ? mrOk : mrCancel;
    };
    EXPECT_TRUE(processing->SetCurrentRowProjects()) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    EXPECT_EQ(shares(), QStringLiteral("%1 | P2 | 100").arg(mark));
    EXPECT_EQ(processing->GetFormState(), FormStates::Browse);

    // Checked, the voucher is not opened for the spread.
    ASSERT_TRUE(processing->datasetResult.Locate(QStringLiteral("VoucherID"), Variant(id)));
    ASSERT_TRUE(processing->RunStateOperation(VoucherModes::Check));
    ASSERT_TRUE(processing->datasetResult.Locate(QStringLiteral("VoucherID"), Variant(id)));
    ASSERT_TRUE(processing->dataSetResultDetail.Locate(QStringLiteral("SubjectNo"), Variant(QStringLiteral("SP"))));
    processing->runProjectDialog = [](TTCC001_SetProjForm& d) {
        d.SetCalcProj->SetValue(QStringLiteral("P1"));
        d.AddProject();
        return d.Accept() ? mrOk : mrCancel;
    };
    EXPECT_FALSE(processing->SetCurrentRowProjects());
    EXPECT_EQ(shares(), QStringLiteral("%1 | P2 | 100").arg(mark));
}

ORVIA_BOTH_BACKENDS(ProjectSharesTest);

} // namespace
