// Adjustment vouchers of the consolidation as the group's accountant enters
// them: a company and a month, rows on the items of a statement template in
// a debit and a credit column; debits equal credits to the cent, every item
// of its row's template, the company one the operator may adjust.
#include "tests/modules/statements/StatementsFixture.h"

#include "framework/data/bills/BillSql.h"
#include "modules/statements/adjustments/TTCC030Form.h"

using namespace orvia;
using namespace orvia::modules::statements;
using namespace orvia::testing;

namespace {

class AdjustVouchersTest : public StatementsTest {
protected:
    void SetUp() override
    {
        StatementsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAC061 (TemplateNo, TemplateName, ReportObjectNo, StopUseState, StartDt) VALUES "
                              "('T1', '资产负债表', 2015, 0, '2025-01-01 00:00:00.000'), ('T2', '利润表', 2013, 0, '2025-01-01 00:00:00.000')"));
        direct(QStringLiteral("INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName, ReportObjectNo, ListSn) VALUES "
                              "('T1', 'P1', '应收账款', 2015, 1), ('T1', 'P2', '应付账款', 2015, 2), ('T2', 'R1', '营业收入', 2013, 1)"));
    }
    struct Line {
        const char* templateNo;
        const char* item;
        const char* field;
        const char* sum;
    };
    // Enters a voucher of the company for February: empty when saved, else the message.
    QString adjust(const char* company, std::initializer_list<Line> lines)
    {
        auto form = make<TTCC030Form>(1000, 700);
        form->Action(QStringLiteral("actAppend"))->Execute();
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("RecManNo")).AsString().trimmed().isEmpty(), false);
        type(*form, "ComNo", QString::fromLatin1(company));
        type(*form, "AdjDt", day("2026-02-01"));
        TADODataSet& rows = form->datasetDetail;
        for (const Line& l : lines) {
            if (rows.State() != dsInsert || !rows.FieldByName(QStringLiteral("ReportProjNo")).IsNull()) rows.Append();
            rows.FieldByName(QStringLiteral("ReportTemplateNo")).SetValue(QString::fromLatin1(l.templateNo));
            rows.FieldByName(QStringLiteral("ReportProjNo")).SetValue(QString::fromLatin1(l.item));
            rows.FieldByName(QString::fromLatin1(l.field)).SetValue(Variant(*Currency::parse(QString::fromLatin1(l.sum))));
            rows.FieldByName(QStringLiteral("Brief")).SetValue(QStringLiteral("内部往来"));
            rows.Post();
        }
        return post(*form);
    }
};

TEST_P(AdjustVouchersTest, AVoucherBalancesToTheCentOnItemsOfItsTemplates)
{
    const struct {
        std::initializer_list<Line> lines;
        QString message; // a part of the message shown; none: saved
    } cases[] = {
        {{{"T1", "P1", "JIESum", "100.01"}, {"T1", "P2", "DAISum", "100"}}, QStringLiteral("借贷金额不相等，请检查！")},
        {{}, QStringLiteral("明细记录不能为空。")},
        // The item is checked against its row's template on the server.
        {{{"T2", "P1", "JIESum", "50"}, {"T1", "P2", "DAISum", "50"}}, QStringLiteral("第1行的报表项目不是所选报表模板的项目。")},
        {{{"T1", "P1", "JIESum", "100.004"}, {"T1", "P2", "DAISum", "100"}}, QString()},
        {{{"T1", "P1", "JIESum", "300"}, {"T2", "R1", "DAISum", "100"}, {"T1", "P2", "DAISum", "200"}}, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        const QString shown = adjust("C1", c.lines);
        EXPECT_TRUE(c.message.isEmpty() ? shown.isEmpty() : shown.contains(c.message)) << shown.toStdString();
    }
    // Two vouchers numbered in turn, their rows under the number, shown on their sides with names.
    EXPECT_EQ(rows(QStringLiteral("SELECT V.ComNm, R.RowNo, R.TemplateName, R.ReportProjName, R.JIESum, R.DAISum FROM VCC031 R "
                                  "INNER JOIN VCC030 V ON V.AdjVoucherBN = R.AdjVoucherBN ORDER BY V.ID, R.RowNo")),
              (QStringList{"C1 | 1 | 资产负债表 | 应收账款 | 100 | NULL", "C1 | 2 | 资产负债表 | 应付账款 | NULL | 100",
                           "C1 | 1 | 资产负债表 | 应收账款 | 300 | NULL", "C1 | 2 | 利润表 | 营业收入 | NULL | 100",
                           "C1 | 3 | 资产负债表 | 应付账款 | NULL | 200"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT AdjVoucherBN) FROM TCC030")), 2);
}

TEST_P(AdjustVouchersTest, AnotherCompanysVoucherIsRefusedByTheServer)
{
    // Operator 2 may add vouchers, of C1 only.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 2019, '201')"));
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList) VALUES (2, 2019, 'C1')"));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    const std::initializer_list<Line> balanced{{"T1", "P1", "JIESum", "10"}, {"T1", "P2", "DAISum", "10"}};
    EXPECT_TRUE(adjust("C2", balanced).contains(QStringLiteral("当前操作员没有公司“C2”的调整凭证权限。")));
    EXPECT_EQ(adjust("C1", balanced), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC030")), 1);
}

// Vouchers written past the window are checked by the server alike: to the cent, on items of their templates.
TEST_P(AdjustVouchersTest, TheServerChecksAVoucherWrittenPastTheWindow)
{
    const struct {
        const char* number;
        const char* debit;
        const char* credit;
        const char* creditItem;
        QString refusal; // empty: accepted
    } cases[] = {{"TZ1", "100.004", "100", "P2", QString()},
                 {"TZ2", "100.01", "100", "P2", QStringLiteral("借贷金额不相等，请检查！")},
                 {"TZ3", "50", "50", "R1", QStringLiteral("第2行的报表项目不是所选报表模板的项目。")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        direct(QStringLiteral("INSERT INTO TCC030 (AdjVoucherBN, ComNo, AdjDt, RecDt, RecManNo) VALUES ('%1', 'C1', '2026-02-01 00:00:00.000', "
                              "'2026-02-01 00:00:00.000', '0001')")
                   .arg(QLatin1String(c.number)));
        direct(QStringLiteral("INSERT INTO TCC031 (AdjVoucherBN, RowNo, ReportTemplateNo, ReportProjNo, JDOrientation, Sum) VALUES "
                              "('%1', 1, 'T1', 'P1', 1, %2), ('%1', 2, 'T1', '%4', -1, %3)")
                   .arg(QLatin1String(c.number), QLatin1String(c.debit), QLatin1String(c.credit), QLatin1String(c.creditItem)));
        QString refused;
        try {
            bills::callProcedure(dm->DBConn, QStringLiteral("CheckAdjustVoucher;1"), {{QStringLiteral("@AdjVoucherBN"), Variant(QString::fromLatin1(c.number))}});
        } catch (const Exception& e) {
            refused = e.message();
        }
        EXPECT_TRUE(c.refusal.isEmpty() ? refused.isEmpty() : refused.contains(c.refusal)) << refused.toStdString();
    }
}

ORVIA_BOTH_BACKENDS(AdjustVouchersTest);

} // namespace
