// The demo's seller matches his customer's open delivery against a cash
// receipt by hand in the matching window, with his own rights, and the ageing
// report shows the receivable gone and what is left of the receipt.

#include "tests/modules/ModuleFormsFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "framework/forms/TvqRootForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/current/CurrentModule.h"
#include "modules/current/adjustments/TTCB005Form.h"
#include "modules/current/reports/TReportTCC010_4Form.h"
#include "modules/current/verification/TTCC010ExtendForm.h"
#include "platform/ui/Action.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace orvia;
using namespace orvia::modules::current;
using namespace orvia::testing;

namespace {

// Parameterised fixture: every test logs in as a seeded operator first, then creates its forms,
// because a form takes its rights from the operator at creation. The tests work on the seeded rows
// through the real forms and read the outcome back from a dataset or by SQL.
class CurrentDemoTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before db is dereferenced for seeding.
        if (IsSkipped() || HasFatalFailure()) return;
        seed::seedDemo(*db);
        registerCurrentModule();
    }
    // The form of the object, made as the menu makes it: with the operator's rights on it.
    template <class Form>
    static std::unique_ptr<Form> opened(const char* code)
    {
        // The cast gives null when the created form is of another class than Form, so callers
        // assert the result before using it.
        std::unique_ptr<Form> form(qobject_cast<Form*>(CreateObjectForm(&Form::staticMetaObject, QString::fromLatin1(code), ShowHidden)));
        if (form) {
            form->resize(1200, 700);
            form->show();
        }
        return form;
    }
    // The open amount the ageing report lists for the bill, "-" when it lists none.
    static QString openInReport(TReportTCC010_4Form& report, const char* blNo)
    {
        // Locate moves the report's cursor to the bill, and the amount is then read from that row.
        // "-" keeps a bill that is not listed apart from one listed with an amount of 0.
        if (!report.ResultDataset.Locate(QStringLiteral("BlNo"), Variant(QString::fromLatin1(blNo)))) return QStringLiteral("-");
        return report.ResultDataset.FieldByName(QStringLiteral("NoVerifySum")).AsCurrency().toString();
    }
    // Text of the latest message box, appended to failed assertions to show what the form
    // answered. The empty check is needed because last() must not be called on an empty list.
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
};

TEST_P(CurrentDemoTest, TheSellerMatchesADeliveryAgainstAReceiptAndItsReceivableLeavesTheAgeingReport)
{
    ASSERT_EQ(dm->Permission->Login(seed::seeded::SalesOperatorLoginId, seededPassword(seed::seeded::SalesOperatorLoginId)), 0);
    const char* const delivery = "XH2612200001";
    const char* const receipt = "XSK2612170001";

    auto report = opened<TReportTCC010_4Form>("TCC010_04Report");
    ASSERT_TRUE(report);
    // The company is chosen by its stored data "01", so the test depends neither on the caption
    // nor on the position in the list.
    report->QComNo->setCurrentIndex(report->QComNo->findData(QStringLiteral("01")));
    report->BtnQuery->click();
    // Starting amounts: the closing checks of this test are measured against these 450 and 1500.
    EXPECT_EQ(openInReport(*report, delivery), QStringLiteral("450")) << lastBox().toStdString();
    EXPECT_EQ(openInReport(*report, receipt), QStringLiteral("1500"));

    // In the matching window: his company, the customer, the delivery and the receipt ticked, "核销".
    auto matching = opened<TTCC010ExtendForm>("TCC010_1");
    ASSERT_TRUE(matching);
    ASSERT_TRUE(matching->actAppend->isVisible() && matching->actAppend->isEnabled()) << "核销 is his";
    matching->QComNo()->SetValue(QStringLiteral("01"));
    matching->RunQuery();
    ASSERT_TRUE(matching->SquareDt.Locate(QStringLiteral("SquareManNo"), Variant(QStringLiteral("0001")))) << lastBox().toStdString();
    // The demo's customer 0002 has an open group; its balanced one shows with "已核完".
    const auto groupsOf = [&](const char* party) {
        // This moves the cursor of SquareDt and leaves it on the party asked for, so a caller that
        // needs another customer afterwards has to locate him again.
        matching->SquareDt.Locate(QStringLiteral("SquareManNo"), Variant(QString::fromLatin1(party)));
        matching->OpenGroups();
        QStringList out;
        // Walks the groups just opened for that customer. The numbers are trimmed because
        // contains() compares whole strings and padding would defeat it.
        for (matching->MoneyVerifyNoMaster.First(); !matching->MoneyVerifyNoMaster.Eof(); matching->MoneyVerifyNoMaster.Next())
            out << matching->MoneyVerifyNoMaster.FieldByName(QStringLiteral("MoneyVerifyNoSelf")).AsString().trimmed();
        return out;
    };
    EXPECT_TRUE(groupsOf("0002").contains(QStringLiteral("900002")));
    EXPECT_FALSE(groupsOf("0002").contains(QStringLiteral("900001")));
    // The box works as a toggle: the balanced group 900001 is missing before this click and listed
    // after it. The second click below restores the first state for the rest of the test.
    matching->MasterStateBox(2)->click();
    EXPECT_TRUE(groupsOf("0002").contains(QStringLiteral("900001")));
    matching->MasterStateBox(2)->click();
    // groupsOf left the list on customer 0002, while the entries to be ticked belong to 0001.
    ASSERT_TRUE(matching->SquareDt.Locate(QStringLiteral("SquareManNo"), Variant(QStringLiteral("0001"))));
    // The groups of the customer on whom the list rests.
    const auto caNoOf = [&](const char* blNo) { return text(QStringLiteral("SELECT CANo FROM TCC010 WHERE BlNo = '%1'").arg(QLatin1String(blNo))); };
    // Waits up to five seconds with events running until the detail list holds the delivery's
    // entry. Active() is tested first so that Locate is not tried on a closed dataset.
    ASSERT_TRUE(QTest::qWaitFor([&] { return matching->MoneyVerifyNoDetail.Active() && matching->MoneyVerifyNoDetail.Locate(QStringLiteral("CANo"), Variant(caNoOf(delivery))); }, 5000));
    EXPECT_EQ(matching->PartyName()->text().left(4), QStringLiteral("结算人:"));
    // Entries are ticked by their CANo, which is looked up in TCC010 from the bill number.
    matching->TickEntry(caNoOf(delivery), true);
    matching->TickEntry(caNoOf(receipt), true);
    // The difference is debit less credit: 450.00 - 1,500.00 = -1,050.00, negative because the
    // receipt is the larger.
    EXPECT_EQ(matching->SumLabel()->text(), QStringLiteral("勾选合计：借方: 450.00元 贷方: 1,500.00元 借贷差额: -1,050.00元"));
    // Emptied so that a box reported below can only come from the matching itself.
    boxes.requests.clear();
    matching->actAppend->Execute();
    // COALESCE turns a missing group number into an empty string, so the assertion below covers
    // both null and empty.
    const QString group = text(QStringLiteral("SELECT COALESCE(MoneyVerifyNo, '') FROM TCC010 WHERE BlNo = '%1'").arg(QLatin1String(delivery)));
    ASSERT_FALSE(group.isEmpty()) << lastBox().toStdString();
    // The group's own row in TCC009 must carry the handler number of the operator logged in.
    EXPECT_EQ(text(QStringLiteral("SELECT RecManNo FROM TCC009 WHERE MoneyVerifyNo = '%1'").arg(group)), dm->LoginInfo.HandlerNo);

    // The receivable is settled whole and 1,050.00 of the receipt is left open.
    report->BtnQuery->click();
    EXPECT_EQ(openInReport(*report, delivery), QStringLiteral("-"));
    EXPECT_EQ(openInReport(*report, receipt), QStringLiteral("1050"));
}

TEST_P(CurrentDemoTest, EveryWindowOfTheCurrentAccountsOpensForTheSeller)
{
    ASSERT_EQ(dm->Permission->Login(seed::seeded::SalesOperatorLoginId, seededPassword(seed::seeded::SalesOperatorLoginId)), 0);
    for (const char* code : {"TCC010", "TCC010_5", "TCC010_1", "TCC010_2", "TCC010_8", "TCB005", "TCC020Int", "TAC033", "TCC010_04Report",
                             "TCC010_5REPORT", "TAC034", "TCC010_13REPORT", "TCC010_09Report", "TCC010_7", "TCC010_12REPORT",
                             "TCC010_14Report"}) {
        // Names the code in any failure message. A failed ASSERT leaves the whole test, so the
        // codes after it are then not tried.
        SCOPED_TRACE(code);
        const QMetaObject* window = GetBillClass(QString::fromLatin1(code));
        ASSERT_NE(window, nullptr);
        // Owned inside the loop, so each window is destroyed before the next one is created.
        std::unique_ptr<QWidget> form(CreateObjectForm(window, QString::fromLatin1(code), ShowHidden));
        ASSERT_TRUE(form) << lastBox().toStdString();
        form->resize(1100, 700);
        form->show();
        EXPECT_TRUE(form->isVisible());
    }
}

TEST_P(CurrentDemoTest, EachSidesEntriesOpenUnderTheirOwnObjectForTheAccountant)
{
    ASSERT_EQ(dm->Permission->Login(seed::seeded::AccountantLoginId, seededPassword(seed::seeded::AccountantLoginId)), 0);
    // The first element spells out std::pair, which fixes the element type for the plain braces
    // after it.
    for (const auto& [code, caption] : {std::pair{"TCC010_6", "付款录入"}, {"TCC010_7", "收款录入"}, {"TCC010", "往来录入"}}) {
        SCOPED_TRACE(code);
        boxes.requests.clear();
        std::unique_ptr<QWidget> form(OpenObjectFormByCode(*dm, QString::fromLatin1(code), -1));
        ASSERT_TRUE(form) << lastBox().toStdString();
        auto* root = qobject_cast<TvqRootForm*>(form.get());
        ASSERT_NE(root, nullptr);
        // The form must carry the object number registered for its own code, as well as the
        // caption of its side.
        EXPECT_EQ(root->ObjectNo, dm->GetObjectNoOfBillKind(QString::fromLatin1(code)));
        EXPECT_EQ(root->windowTitle(), QString::fromUtf8(caption));
    }
    // Objects of their own: the rights on "往来录入" are not theirs.
    EXPECT_NE(dm->GetObjectNoOfBillKind(QStringLiteral("TCC010_6")), dm->GetObjectNoOfBillKind(QStringLiteral("TCC010")));
}

TEST_P(CurrentDemoTest, TheSellerConfirmsTheDemosAdjustmentAndItsPartsBecomeEntries)
{
    ASSERT_EQ(dm->Permission->Login(seed::seeded::SalesOperatorLoginId, seededPassword(seed::seeded::SalesOperatorLoginId)), 0);
    auto form = opened<TTCB005Form>("TCB005");
    ASSERT_TRUE(form);
    form->Query(QStringLiteral("AdjustBlNo = 'WLTZ2612200001'"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("AdjustBlNo"), Variant(QStringLiteral("WLTZ2612200001"))));
    ASSERT_TRUE(form->Confirm(true)) << lastBox().toStdString();
    // ORDER BY makes the expected list stable. In both new entries NoVerifySum equals Sum, so
    // nothing of the 200 or the 100 has been matched yet.
    EXPECT_EQ(rows(QStringLiteral("SELECT SquareManNo, Orientation, Sum, NoVerifySum FROM TCC010 WHERE BlKindNo = 'TCB005' AND AdjustBN IS NULL "
                                  "ORDER BY SquareManNo")),
              (QStringList{"0002 | -1 | 200 | 200", "0011 | -1 | 100 | 100"}));
    // Confirming also leaves nothing open on entry 90000002.
    EXPECT_EQ(text(QStringLiteral("SELECT NoVerifySum FROM TCC010 WHERE CANo = '90000002'")), QStringLiteral("0"));
}

} // namespace

// TEST_P bodies run only once the suite is instantiated with parameters, so the tests above depend
// on this line.
ORVIA_BOTH_BACKENDS(CurrentDemoTest);
