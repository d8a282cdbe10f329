// The ledgers as an accountant reads them after entering, checking and
// posting vouchers: the detail ledger of a subject with its opening, its
// entries with the running balance and side, the month totals and the year's
// cumulative rows starting again in January; the general ledger by month
// over a subject's subtree; only posted vouchers, only the operator's
// companies (refused by the server however the call is made).
#include "tests/modules/ledger/LedgerFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/print/PrintTarget.h"
#include "modules/ledger/books/LedgerPrinting.h"
#include "modules/ledger/books/TKMMXZFrm.h"
#include "tests/forms/PdfText.h"
#include "modules/ledger/books/TTCC001_1Form.h"
#include "modules/ledger/books/TTCC002Form.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTreeWidget>
#include <QSpinBox>

using namespace orvia;
using namespace orvia::modules::ledger;
using namespace orvia::testing;

namespace {

class LedgerBooksTest : public LedgerFormsTest {
protected:
    void SetUp() override
    {
        LedgerFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* c : {"C1", "C2"})
            direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState, TotalStartAccountDt) VALUES ('%1', '%1', '%1', 1, "
                                  "'2025-11-01 00:00:00.000')")
                       .arg(QLatin1String(c)));
        // Cash; a bank parent over two banks; two credit subjects whose paths
        // begin alike (/X1/ and /X12/); income.
        direct(QStringLiteral(
            "INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, SubjectTypeNo, ParentSubjectNo, SubjectLevel, NoPath, JDOrientation, StartState) "
            "VALUES ('K', '1001', '库存现金', '1', NULL, 1, '/K/', 1, 1), ('B', '1002', '银行存款', '1', NULL, 1, '/B/', 1, 1), "
            "('B1', '100201', '工行', '1', 'B', 2, '/B/B1/', 1, 1), ('B2', '100202', '建行', '1', 'B', 2, '/B/B2/', 1, 1), "
            "('X1', '2201', '应付职工薪酬', '2', NULL, 1, '/X1/', -1, 1), ('X12', '2212', '其他应付', '2', NULL, 1, '/X12/', -1, 1), "
            "('R', '6001', '主营业务收入', '5', NULL, 1, '/R/', -1, 1)"));
    }
    // The books of the fixture: C1 opens with 1,000 cash; December and January
    // move cash, a bank and the two credit subjects; an unposted voucher and
    // company C2's voucher must stay out of C1's books.
    void enterTheMonths()
    {
        typeOpenings("C1", {{"K", 1000}});
        enter("C1", "2025-12-05", {{"K", 300, 0, "销售收款"}, {"R", 0, 300, "销售收款"}});
        enter("C1", "2025-12-20", {{"B1", 500, 0, "存现"}, {"K", 0, 500, "存现"}});
        enter("C1", "2026-01-10", {{"K", 100, 0, "预提工资"}, {"X1", 0, 100, "预提工资"}});
        enter("C1", "2026-01-15", {{"K", 999, 0, "未记账"}, {"R", 0, 999, "未记账"}}, false);
        enter("C1", "2026-01-20", {{"X12", 50, 0, "其他"}, {"K", 0, 50, "其他"}});
        enter("C1", "2026-01-25", {{"X1", 100, 0, "发工资"}, {"K", 0, 100, "发工资"}});
        enter("C2", "2026-01-05", {{"K", 77, 0, "二公司"}, {"R", 0, 77, "二公司"}});
    }
    // The shown rows of a ledger: kind, summary, debit, credit, balance, side.
    static QStringList shown(TDataSet& rows, std::initializer_list<const char*> fields)
    {
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            QStringList cells;
            for (const char* f : fields) cells << rows.FieldByName(QString::fromLatin1(f)).AsString();
            out << cells.join(u'|');
        }
        rows.First();
        return out;
    }
    static QStringList detail(TTCC002Form& form) { return shown(form.ADOStoredProc1, {"RecType", "Brief", "LenSum", "LoanSum", "Banlance", "JDOrientation"}); }
    std::unique_ptr<TTCC002Form> detailLedger(const char* company, const char* subject, const char* from, const char* to, const char* brief = "")
    {
        auto form = make<TTCC002Form>(1000, 600);
        form->QComNo->SetValue(QString::fromLatin1(company));
        form->SubjectTree->SetValue(QString::fromLatin1(subject));
        form->wwDBDateTimePicker1->setDate(QDate::fromString(QString::fromLatin1(from), Qt::ISODate));
        form->wwDBDateTimePicker4->setDate(QDate::fromString(QString::fromLatin1(to), Qt::ISODate));
        form->QBrief->setText(QString::fromUtf8(brief));
        form->Findex->click();
        return form;
    }
};

TEST_P(LedgerBooksTest, TheDetailLedgerRunsTheBalanceOverPostedEntriesAndStartsTheYearAgain)
{
    enterTheMonths();
    auto form = detailLedger("C1", "K", "2025-12-01", "2026-01-31");
    EXPECT_EQ(form->CurrentSubject(), QStringLiteral("K"));
    EXPECT_EQ(detail(*form), (QStringList{
                                 "4|期初余额|||1000|借",
                                 "0|销售收款|300|0|1300|借",
                                 "0|存现|0|500|800|借",
                                 "1|本月合计|300|500|800|借",
                                 "2|本年累计|300|500|800|借",
                                 // January starts the year's sums again; the unposted 999 is not there.
                                 "0|预提工资|100|0|900|借",
                                 "0|其他|0|50|850|借",
                                 "0|发工资|0|100|750|借",
                                 "1|本月合计|100|150|750|借",
                                 "2|本年累计|100|150|750|借",
                             }));
    // The credit subject: a credit balance shown as an amount on the credit side, zero on the debit side.
    form = detailLedger("C1", "X1", "2026-01-01", "2026-01-31");
    EXPECT_EQ(detail(*form), (QStringList{"4|期初余额|||0|借", "0|预提工资|0|100|100|贷", "0|发工资|100|0|0|借", "1|本月合计|100|100|0|借",
                                          "2|本年累计|100|100|0|借"}));
    // A summary filter shows its entries and keeps the month's true totals and balance.
    form = detailLedger("C1", "K", "2026-01-01", "2026-01-31", "预提");
    EXPECT_EQ(detail(*form), (QStringList{"4|期初余额|||800|借", "0|预提工资|100|0|900|借", "1|本月合计|100|150|750|借", "2|本年累计|100|150|750|借"}));
    // The summary is matched as typed: "%" is no wildcard.
    form = detailLedger("C1", "K", "2026-01-01", "2026-01-31", "%");
    EXPECT_EQ(detail(*form), (QStringList{"4|期初余额|||800|借", "1|本月合计|100|150|750|借", "2|本年累计|100|150|750|借"}));
    // A month without entries still starts the year again (December's sums are not January's).
    form = detailLedger("C1", "B1", "2025-12-01", "2026-01-31");
    EXPECT_EQ(detail(*form), (QStringList{"4|期初余额|||0|借", "0|存现|500|0|500|借", "1|本月合计|500|0|500|借", "2|本年累计|500|0|500|借",
                                          "1|本月合计|0|0|500|借", "2|本年累计|0|0|500|借"}));
    // A double click opens an entry's voucher, and nothing on a total row.
    QStringList opened;
    form->openVoucher = [&](const QString& id) { opened << id; };
    form->ADOStoredProc1.First();
    form->gridResultDblClick();
    form->ADOStoredProc1.Next();
    form->gridResultDblClick();
    form->ADOStoredProc1.Next();
    form->gridResultDblClick();
    EXPECT_EQ(opened, QStringList{text(QStringLiteral("SELECT VoucherID FROM TCC001 WHERE VoucherDt = '2025-12-20 00:00:00.000'"))});
}

TEST_P(LedgerBooksTest, TheConditionsAreCheckedBeforeTheLedgerIsRead)
{
    auto form = make<TTCC002Form>(1000, 600);
    const struct {
        const char* from;
        const char* to;
        const char* subject;
        QString message;
    } cases[] = {
        {"", "2026-01-31", "K", QStringLiteral("请输入查询的起止日期！")},
        {"2026-02-01", "2026-01-31", "K", QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。")},
        {"2026-01-01", "2026-01-31", "", QStringLiteral("请选择要查询的末级会计科目！")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        if (*c.from) form->wwDBDateTimePicker1->setDate(QDate::fromString(QString::fromLatin1(c.from), Qt::ISODate));
        else form->wwDBDateTimePicker1->clearDate();
        form->wwDBDateTimePicker4->setDate(QDate::fromString(QString::fromLatin1(c.to), Qt::ISODate));
        form->SubjectTree->SetValue(QString::fromLatin1(c.subject));
        boxes.requests.clear();
        form->Findex->click();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, c.message);
    }
}

TEST_P(LedgerBooksTest, TheGeneralLedgerAddsUpTheSubtreeByMonthAndOpensTheMonthsDetail)
{
    enterTheMonths();
    auto form = make<TTCC001_1Form>(1000, 600);
    const auto read = [&](const char* subject, int year) {
        form->QComNo->SetValue(QStringLiteral("C1"));
        form->Year->setValue(year);
        form->SubjectTree->SetValue(QString::fromLatin1(subject));
        form->Findex->click();
        return shown(form->CalAccount, {"month", "Brief", "CPDebitpSum", "CPLendpSum", "Balance", "Orientation"}).mid(0, 5);
    };
    // The bank's months are its banks' (B1 under /B/).
    EXPECT_EQ(read("B", 2025), (QStringList{"1|年初余额|||0|借", "1|本月合计|0|0|0|借", "1|本年累计|0|0|0|借", "2|本月合计|0|0|0|借",
                                           "2|本年累计|0|0|0|借"}));
    QStringList december = shown(form->CalAccount, {"month", "Brief", "CPDebitpSum", "CPLendpSum", "Balance", "Orientation"});
    EXPECT_TRUE(december.contains(QStringLiteral("12|本月合计|500|0|500|借"))) << december.join(u'\n').toStdString();
    // X1 does not take X12's rows; cash opens the year on what December left.
    EXPECT_EQ(read("X1", 2026).mid(0, 1), QStringList{"1|年初余额|||0|借"});
    QStringList january = shown(form->CalAccount, {"month", "Brief", "CPDebitpSum", "CPLendpSum", "Balance", "Orientation"});
    EXPECT_TRUE(january.contains(QStringLiteral("1|本月合计|100|100|0|借"))) << january.join(u'\n').toStdString();
    read("K", 2026);
    january = shown(form->CalAccount, {"month", "Brief", "CPDebitpSum", "CPLendpSum", "Balance", "Orientation"});
    EXPECT_EQ(january.mid(0, 1), QStringList{"1|年初余额|||800|借"});
    // Every month's total is the raw sum of the posted rows of the subtree.
    const QString raw = rows(QStringLiteral("SELECT SUM(CASE WHEN L.JDOrientation = 1 THEN L.Sum ELSE 0 END), SUM(CASE WHEN L.JDOrientation = -1 "
                                            "THEN L.Sum ELSE 0 END) FROM TCC002 L INNER JOIN TCC001 V ON V.VoucherID = L.VoucherID "
                                            "WHERE V.ComNo = 'C1' AND L.SubjectNo = 'K' AND V.VoucherYM = 202601 AND V.EnterManNo IS NOT NULL"))
                            .join(u';');
    EXPECT_EQ(raw, QStringLiteral("100 | 150"));
    EXPECT_TRUE(january.contains(QStringLiteral("1|本月合计|100|150|750|借"))) << january.join(u'\n').toStdString();

    // Only a month's total opens its detail: the month of the chosen subject, a parent showing its first child.
    read("B", 2025);
    int opened = 0;
    form->runMonthDetail = [&](TKMMXZFrm& dialog) {
        ++opened;
        dialog.show();
    };
    ASSERT_TRUE(form->CalAccount.Locate(QStringLiteral("month;Brief"), {Variant(QStringLiteral("12")), Variant(QStringLiteral("本年累计"))}));
    form->gridResultDblClick();
    EXPECT_EQ(opened, 0);
    ASSERT_TRUE(form->CalAccount.Locate(QStringLiteral("month;Brief"), {Variant(QStringLiteral("12")), Variant(QStringLiteral("本月合计"))}));
    form->gridResultDblClick();
    ASSERT_EQ(opened, 1);
    TTCC002Form* month = form->MonthDetail()->Ledger();
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->CurrentSubject(), QStringLiteral("B1"));
    EXPECT_EQ(month->wwDBDateTimePicker1->date(), QDate(2025, 12, 1));
    EXPECT_EQ(month->wwDBDateTimePicker4->date(), QDate(2025, 12, 31));
    EXPECT_EQ(detail(*month), (QStringList{"4|期初余额|||0|借", "0|存现|500|0|500|借", "1|本月合计|500|0|500|借", "2|本年累计|500|0|500|借"}));
}

TEST_P(LedgerBooksTest, APrintOfSeveralSubjectsShowsEachAsTheScreenDoes)
{
    enterTheMonths();
    auto form = detailLedger("C1", "K", "2026-01-01", "2026-01-31");
    const QString pdf = QDir(QDir::tempPath()).filePath(QStringLiteral("ledger-%1.pdf").arg(QCoreApplication::applicationPid()));
    SetPrintToPdf(pdf);
    QStringList offered;
    LedgerPrint::RunSubjectChoice = [&](TSubjectSelectDialog& choice) {
        offered = choice.GetCheckedSubjects();
        // The bank's branch and the credit subject besides cash.
        for (QTreeWidgetItemIterator it(choice.Tree()); *it; ++it)
            if (QStringList{"K", "B", "X1"}.contains((*it)->data(0, Qt::UserRole).toString())) (*it)->setCheckState(0, Qt::Checked);
        return choice.Accept() ? mrOk : mrCancel;
    };
    const auto printed = [&] { return count(QStringLiteral("SELECT COUNT(*) FROM TAF199 WHERE BlKindNo = 'KMMXZ'")); };
    EXPECT_TRUE(form->PrintLedgers());
    LedgerPrint::RunSubjectChoice = nullptr;
    SetPrintToPdf(QString());
    EXPECT_EQ(offered, QStringList{"K"});
    const QString shown = pdfText(pdf).normalized(QString::NormalizationForm_KC);
    QFile::remove(pdf);
    // Cash ends January on 750 debit; the payroll subject goes to 100 credit and back to 0.
    for (const char* expected : {"750", "900", "发工资", "预提工资"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(expected).normalized(QString::NormalizationForm_KC))) << expected << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("贷").normalized(QString::NormalizationForm_KC))) << shown.toStdString();
    EXPECT_EQ(printed(), 1);
}

TEST_P(LedgerBooksTest, AnotherCompanysBooksAreRefusedByTheServer)
{
    enterTheMonths();
    // Operator 2 may see C1's ledgers only.
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList) VALUES (2, 3471, 'C1'), (2, 3472, 'C1')"));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    const auto open = [&](const char* procedure, const char* company, const bills::SqlArgs& more) {
        auto proc = std::make_unique<TADOStoredProc>();
        proc->Prepare(dm->DBConn, QString::fromLatin1(procedure));
        proc->Parameters().ParamByName(QStringLiteral("@ComNo")).SetValue(Variant(QString::fromLatin1(company)));
        for (const auto& [name, value] : more) proc->Parameters().ParamByName(name).SetValue(value);
        proc->Open();
        return proc;
    };
    const auto call = [&](const char* procedure, const char* company, const bills::SqlArgs& more) -> QString {
        try {
            open(procedure, company, more);
            return QStringLiteral("ok");
        } catch (const Exception& e) {
            return e.message();
        }
    };
    const bills::SqlArgs detailArgs{{QStringLiteral("@SubjectNo"), Variant(QStringLiteral("K"))},
                                                              {QStringLiteral("@fdate"), day("2026-01-01")},
                                                              {QStringLiteral("@tdate"), day("2026-01-31")},
                                                              {QStringLiteral("@Brief"), Variant(QString())}};
    const bills::SqlArgs generalArgs{{QStringLiteral("@Year"), Variant(QStringLiteral("2026"))},
                                                               {QStringLiteral("@SubjectNo"), Variant(QStringLiteral("K"))}};
    EXPECT_EQ(call("SubjectList", "C1", detailArgs), QStringLiteral("ok"));
    EXPECT_TRUE(call("SubjectList", "C2", detailArgs).contains(QStringLiteral("没有查看公司“C2”账簿的权限"))) << call("SubjectList", "C2", detailArgs).toStdString();
    EXPECT_TRUE(call("SubjectList", "C1,C2", detailArgs).contains(QStringLiteral("C2")));
    EXPECT_TRUE(call("TCC001_1;1", "C2", generalArgs).contains(QStringLiteral("没有查看公司“C2”账簿的权限")));
    // No company named: his companies only, so C2's 77 is not in the cash ledger.
    auto rows = open("SubjectList", "", detailArgs);
    QStringList briefs;
    for (rows->First(); !rows->Eof(); rows->Next()) briefs << rows->FieldByName(QStringLiteral("Brief")).AsString();
    EXPECT_FALSE(briefs.contains(QStringLiteral("二公司")));
    EXPECT_TRUE(briefs.contains(QStringLiteral("发工资")));
    logIn(dm->DBConn, 1, seededPassword(1));
}

ORVIA_BOTH_BACKENDS(LedgerBooksTest);

} // namespace
