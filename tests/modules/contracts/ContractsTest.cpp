// The three kinds of contract over the demo account set: each opens from its
// menu and numbers its contracts with its own prefix; the rule's checks as a
// table of cases, with contract and bill numbers unique over every kind even
// past the rule; the class decides whether the sum is typed and which side is
// party A; the sum shows in capitals; a contract that bills were made from is
// not deleted, any other takes what hangs on it along.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/common/ChineseCapital.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "modules/cash/CashModule.h"
#include "modules/contracts/ContractsModule.h"
#include "modules/contracts/forms/TTBC046_1Form.h"
#include "modules/contracts/forms/TTBC046_2Form.h"
#include "modules/contracts/forms/TTBC046_3Form.h"
#include "modules/contracts/rules/TTBC046Rule.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Edits.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules;
using namespace orvia::testing;
using contracts::TTBC046_1Form;
using contracts::TTBC046_2Form;
using contracts::TTBC046_3Form;

namespace {

// The using-declaration makes GetStartCondition public here, so a test can build the condition
// from the panel's choices and pass it to RunQuery itself, and can also catch what the building
// throws.
class ExpenseQuery : public TTBC046_2Form {
public:
    using TTBC046_2Form::GetStartCondition;
};

// Does for the purchase window what ExpenseQuery does for the expense window.
class PurchaseQuery : public TTBC046_1Form {
public:
    using TTBC046_1Form::GetStartCondition;
};

// Joins the trimmed bill numbers of the rows with spaces. They are sorted first, so an expected
// list does not depend on the order the query returned. No rows give an empty string, which is
// what the cases expecting nothing compare with. The walk leaves the dataset at its end.
QString listedContracts(TDataSet& rows)
{
    QStringList out;
    for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    out.sort();
    return out.join(u' ');
}

// The tests work through the windows and the rule, then check the stored rows with SQL. They name
// contracts of the demo account set, such as HT2612150001, with their sums and plan rows, so a
// change to those demo rows changes the results expected here.
class ContractsTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be asked for here before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        cash::registerCashModule();
        contracts::registerContractsModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
    // Starts a new contract and types its fields (a null value leaves the field empty).
    static void typeContract(TvqBaseInputForm& form, const char* cls, const char* contractNo, const char* inure, const char* end, const char* sum)
    {
        form.Action(QStringLiteral("actAppend"))->Execute();
        // A failed ASSERT leaves this helper but not the test that called it, and it needs the
        // helper to return void. The caller then goes on to its own post, whose result it checks.
        ASSERT_EQ(form.GetFormState(), FormStates::Append);
        for (const auto& [f, v] : {std::pair{"ContractName", "新合同"}, {"ContractClsNo", cls}, {"ContractTypeNo", "01"}, {"ComNo", "01"},
                                   {"ExteriorUnitNo", "0011"}, {"OperationDeptNo", "030101"}, {"OperationEmpNo", "0003"}})
            type(form, f, QString::fromUtf8(v));
        // A null pointer stands for a number left blank, which the case expecting "没有填写" uses.
        type(form, "ContractNo", contractNo ? Variant(QString::fromUtf8(contractNo)) : Variant::null());
        const auto day = [](const char* d) { return Variant(DateTime::fromQDate(QDate::fromString(QString::fromLatin1(d), Qt::ISODate))); };
        type(form, "InureDt", day(inure));
        // An open end is given as an empty string, not as a null pointer, because the first
        // character is read here. The start day has no such form and must be an ISO date.
        type(form, "EndDt", *end ? day(end) : Variant::null());
        // The parse result is dereferenced at once, so the sum has to be text that Currency::parse
        // accepts, such as "-0.01".
        type(form, "ContractSum", Variant(*Currency::parse(QString::fromLatin1(sum))));
    }
};

// Goes through the three kinds with one table: the menu rows, the window opened by code, the
// contracts it lists, and the values a new contract starts with.
TEST_P(ContractsTest, EachKindOpensFromItsMenuAndNumbersItsContractsWithItsOwnPrefix)
{
    // The counts are exact, so a menu entry installed twice fails here just as a missing one does.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF227 WHERE CatalogNo = '24' AND SysObjectMark IN ('3408', '3409', '3410')")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF227 WHERE CatalogNo = '22' AND SysObjectMark IN ('3408', '3409')")), 2);
    const struct {
        const char *code, *listed, *prefix, *caption;
        const QMetaObject* form;
    } kinds[] = {{"TBC046_1", "CGHT2612010001", "CGHT", "采购合同", &TTBC046_1Form::staticMetaObject},
                 {"TBC046_2", "ZCHT2612050001", "ZCHT", "支出合同", &TTBC046_2Form::staticMetaObject},
                 {"TBC046_3", "HT2612150001", "HT", "销售合同", &TTBC046_3Form::staticMetaObject}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.code);
        std::unique_ptr<QWidget> made(OpenObjectFormByCode(*dm, QString::fromLatin1(k.code), -1));
        ASSERT_NE(made, nullptr);
        // The exact class is compared, so a window of a base or derived class fails too. The
        // static_cast on the next line relies on this check.
        ASSERT_EQ(made->metaObject(), k.form);
        auto* form = static_cast<contracts::TTBC046_BaseForm*>(made.get());
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(k.caption));
        form->resize(1000, 700);
        form->show();
        // The condition "1=1" restricts nothing, so the narrowing to one kind that the loop below
        // checks has to come from the window itself.
        form->Query(QStringLiteral("1=1"));
        EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QString::fromLatin1(k.listed))));
        form->datasetResult.First();
        for (; !form->datasetResult.Eof(); form->datasetResult.Next())
            EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed(), QString::fromLatin1(k.code));

        form->Action(QStringLiteral("actAppend"))->Execute();
        ASSERT_EQ(form->GetFormState(), FormStates::Append);
        const auto shown = [&](const char* f) { return form->datasetMaster.FieldByName(QString::fromLatin1(f)).AsString().trimmed(); };
        // The prefixes tell the kinds apart although two of them end in HT: a number starting with
        // CGHT or ZCHT does not start with HT.
        EXPECT_TRUE(shown("BlNo").startsWith(QString::fromLatin1(k.prefix))) << shown("BlNo").toStdString();
        // Five starting values are compared as one string, for the first kind
        // "TBC046_1/STA/Active/GS/0". A failure then shows them together.
        EXPECT_EQ(QStringList({shown("BlKindNo"), shown("BlProcStateNo"), shown("BlActStateNo"), shown("JiaFang"), shown("ContractSum")}).join(u'/'),
                  QStringLiteral("%1/STA/Active/GS/0").arg(QString::fromLatin1(k.code)));
        EXPECT_EQ(shown("RecManNo"), dm->LoginInfo.HandlerNo.trimmed());
        EXPECT_FALSE(form->datasetMaster.FieldByName(QStringLiteral("RecDt")).IsNull());
        // The new contract is dropped before the window is destroyed at the end of the round, so
        // nothing typed here is stored.
        form->Action(QStringLiteral("actCancel"))->Execute();
    }
}

TEST_P(ContractsTest, TheRuleChecksEveryKindAndTheNumbersStayUniqueOverAllKinds)
{
    auto form = make<TTBC046_2Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    // The order of the cases matters. The sixth is saved, with a sum of exactly zero and no end
    // date, and the seventh is refused because it uses the same number ZC-N. An empty expected
    // text means that the save must succeed.
    const struct {
        const char *contractNo, *inure, *end, *sum, *said;
    } cases[] = {{"XS-2026-001", "2027-01-01", "2027-12-31", "100", "合同号不能重复！"}, // a sales contract's number
                 {"CG-2026-001", "2027-01-01", "2027-12-31", "100", "合同号不能重复！"}, // a purchase contract's
                 {nullptr, "2027-01-01", "2027-12-31", "100", "没有填写"},
                 {"ZC-N", "2027-02-02", "2027-02-01", "100", "结束日期必须大于生效日期！"},
                 {"ZC-N", "2027-01-01", "2027-12-31", "-0.01", "合同金额必须大于等于零！"},
                 {"ZC-N", "2027-02-01", "", "0", ""},
                 {"ZC-N", "2027-01-01", "2027-12-31", "5", "合同号不能重复！"}}; // its own number, now taken
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        typeContract(*form, "ZC02", c.contractNo, c.inure, c.end, c.sum);
        const QString said = post(*form);
        // The refusal is searched for the expected words, not compared whole, so other text around
        // them does not fail the case.
        if (*c.said) EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
        else EXPECT_EQ(said, QString());
    }
    EXPECT_EQ(text(QStringLiteral("SELECT BlKindNo || '/' || SUBSTR(BlNo, 1, 4) FROM TBC046 WHERE ContractNo = 'ZC-N'")),
              QStringLiteral("TBC046_2/ZCHT"));
    // Saving the contract again under its own number passes.
    ASSERT_TRUE(editRow(*form, "ContractNo", "ZC-N"));
    // The number stays ZC-N and just the name changes, so the duplicate check has to leave the
    // contract's own row out of its search.
    type(*form, "ContractName", QStringLiteral("改名"));
    EXPECT_EQ(post(*form), QString());

    // Past the rule (two clients checking at once), the indexes refuse the second number.
    const auto refused = [&](const char* kind, const char* no, const char* contractNo) {
        // The insert goes straight to the table, past the window and the rule. Any exception
        // counts as a refusal, whatever its cause, so this result needs the accepted insert below
        // to mean something.
        try {
            direct(QStringLiteral("INSERT INTO TBC046 (BlKindNo, BlNo, ContractNo, ContractSum) VALUES ('%1', '%2', '%3', 1)")
                       .arg(QString::fromLatin1(kind), QString::fromLatin1(no), QString::fromLatin1(contractNo)));
        } catch (const std::exception&) {
            return true;
        }
        return false;
    };
    EXPECT_TRUE(refused("TBC046_1", "ZCHX1", "ZC-N")) << "the same contract number in another kind";
    EXPECT_TRUE(refused("TBC046_1", "HT2612150001", "CG-NEW")) << "the same bill number in another kind";
    // The same columns with two unused numbers are accepted, which shows that the two refusals
    // came from the repeated values and not from the shape of the insert. CG-NEW is free here
    // because the refused row before it was not stored.
    EXPECT_FALSE(refused("TBC046_1", "CGHT-NEW", "CG-NEW"));
}

TEST_P(ContractsTest, TheClassDecidesWhetherTheSumIsTypedAndWhoIsPartyA)
{
    auto form = make<TTBC046_2Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    form->Action(QStringLiteral("actAppend"))->Execute();
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    QWidget* sum = form->MasterControl(QStringLiteral("ContractSum"));
    ASSERT_NE(sum, nullptr);
    EXPECT_FALSE(sum->isEnabled()) << "no class yet: the sum is not typed";
    // The classes are typed one after another into the same new contract, so the sum's control has
    // to switch both ways: off without a class, on for ZC02, off again for ZC01.
    type(*form, "ContractClsNo", QStringLiteral("ZC02"));
    EXPECT_TRUE(sum->isEnabled()) << "a class without lines";
    EXPECT_EQ(form->MasterLabel(QStringLiteral("ComNo"))->text(), QStringLiteral("公司(甲方):"));
    type(*form, "ContractClsNo", QStringLiteral("ZC01"));
    EXPECT_FALSE(sum->isEnabled()) << "payout lines make the sum";
    // A new contract starts with GS as its JiaFang. ZC01 turns it to WLDW, and the captions of
    // both parties must change sides with it.
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("JiaFang")).AsString().trimmed(), QStringLiteral("WLDW"));
    EXPECT_EQ(form->MasterLabel(QStringLiteral("ComNo"))->text(), QStringLiteral("公司(乙方):"));
    EXPECT_EQ(form->MasterLabel(QStringLiteral("ExteriorUnitNo"))->text(), QStringLiteral("外部单位(甲方):"));
    type(*form, "ContractClsNo", QStringLiteral("NOSUCH"));
    EXPECT_FALSE(sum->isEnabled()) << "an unknown class";

    // The sum's control is disabled at this point, yet the capitals still have to follow the new
    // value.
    type(*form, "ContractSum", Variant(*Currency::parse(QStringLiteral("1234.5"))));
    EXPECT_EQ(form->ChsContractSum()->text(), AmountToChineseCapital(1234.5));
    // The comparison above would also hold if both sides were empty or wrong in the same way, so
    // the start of the text for 1234.5 is checked on its own.
    EXPECT_TRUE(form->ChsContractSum()->text().startsWith(QStringLiteral("壹千"))) << form->ChsContractSum()->text().toStdString();
    form->Action(QStringLiteral("actCancel"))->Execute();

    // A purchase contract whose class has goods lines keeps its sum as its lines make it.
    auto purchase = make<TTBC046_1Form>(1000, 700);
    purchase->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*purchase, "BlNo", "CGHT2612010001"));
    ASSERT_NE(purchase->MasterControl(QStringLiteral("ContractSum")), nullptr);
    EXPECT_FALSE(purchase->MasterControl(QStringLiteral("ContractSum"))->isEnabled());
    purchase->Action(QStringLiteral("actCancel"))->Execute();
}

TEST_P(ContractsTest, AContractBillsWereMadeFromStaysAndAnyOtherTakesWhatHangsOnItAlong)
{
    auto sales = make<TTBC046_3Form>(1000, 700);
    sales->Query(QStringLiteral("1=1"));
    // The message has to name the very bill that holds the contract, here the receipt
    // XSK2612160001, and the row must still be there afterwards.
    const QString said = deleteRow(*sales, "BlNo", "HT2612150001");
    EXPECT_TRUE(said.contains(QStringLiteral("收款单(XSK2612160001)"))) << said.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC046 WHERE BlNo = 'HT2612150001'")), 1);

    // The planned sales contract received nothing: it goes with its plan rows.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBF001 WHERE BlNo = 'HT2612150002'")), 2);
    EXPECT_EQ(deleteRow(*sales, "BlNo", "HT2612150002"), QString());
    // Neither count can be negative, so a sum of zero means that both the contract and its plan
    // rows are gone. The two plan rows counted before the deletion show that there was something
    // to remove.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC046 WHERE BlNo = 'HT2612150002'")) +
                  count(QStringLiteral("SELECT COUNT(*) FROM TBF001 WHERE BlNo = 'HT2612150002'")),
              0);
}

TEST_P(ContractsTest, TheQueryPanelListsTheContractsOfItsChoicesWithTheTypedTextAsItself)
{
    direct(QStringLiteral("UPDATE TBC046 SET ContractName = '50%_折扣' WHERE BlNo = 'ZCHT2612200001'"));
    // The expense contracts get the same signing day and the same effect day, so a date range
    // takes in the whole list or none of it, and the other choices decide what remains.
    direct(QStringLiteral("UPDATE TBC046 SET EndorseDt = '%1', InureDt = '%2' WHERE BlKindNo = 'TBC046_2'")
               .arg(storedDay(DateTime::fromQDate(QDate(2026, 12, 5))), storedDay(DateTime::fromQDate(QDate(2027, 1, 15)))));
    auto form = make<ExpenseQuery>(1000, 700);
    ExpenseQuery& q = *form;
    // Brings the panel back to one known state, since choices made by one case would otherwise
    // carry into the next. The signing range is chosen before its days are set, because ranges not
    // in use are emptied, and an earlier case may have switched to the effect date.
    const auto reset = [&q] {
        for (QLineEdit* e : {q.QBlNo, q.QContractNo, q.QContractName, q.QProjNo}) e->clear();
        q.ChooseDateRange(q.QEndorseDt);
        q.QEndorseDt.from->setDate(QDate(2026, 12, 1));
        q.QEndorseDt.to->setDate(QDate(2026, 12, 5));
        q.DJGroup->setCurrentIndex(0);
        q.GBGroup->setCurrentIndex(0);
    };
    const QString all = QStringLiteral("ZCHT2606010001 ZCHT2612050001 ZCHT2612200001");
    // Each case changes the reset panel and names the bills left. The typed "%_" must find just
    // the name holding those two characters; read as wildcards it would match any name that is not
    // empty. The text with quotes must likewise be looked for as it stands, so it finds nothing.
    const struct {
        const char* name;
        std::function<void()> choose;
        QString listed;
    } cases[] = {
        {"signed in the range, its last day whole", [] {}, all},
        {"signed up to the day before", [&] { q.QEndorseDt.to->setDate(QDate(2026, 12, 4)); }, QString()},
        {"not approved", [&] { q.DJGroup->setCurrentIndex(2); }, QStringLiteral("ZCHT2612200001")},
        {"stopped", [&] { q.GBGroup->setCurrentIndex(2); }, QStringLiteral("ZCHT2606010001")},
        {"open", [&] { q.GBGroup->setCurrentIndex(1); }, QStringLiteral("ZCHT2612050001 ZCHT2612200001")},
        {"a contract number", [&] { q.QContractNo->setText(QStringLiteral(" -001 ")); }, QStringLiteral("ZCHT2612050001")},
        {"a name with the wildcards matched as themselves", [&] { q.QContractName->setText(QStringLiteral("%_")); },
         QStringLiteral("ZCHT2612200001")},
        {"a name with a quote", [&] { q.QContractName->setText(QStringLiteral("x' OR '1'='1")); }, QString()},
        {"a typed code, whatever the other choices", [&] {
             // The open contracts chosen on the next line do not include this stopped one, as the
             // "open" case shows. That it is listed all the same proves that a typed code sets the
             // other choices aside.
             q.QBlNo->setText(QStringLiteral("2606"));
             q.GBGroup->setCurrentIndex(1);
         },
         QStringLiteral("ZCHT2606010001")},
        {"the effect date in use instead", [&] {
             q.QInureDt.choice->click();
             q.QInureDt.from->setDate(QDate(2027, 1, 15));
             q.QInureDt.to->setDate(QDate(2027, 1, 15));
         },
         all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        c.choose();
        form->RunQuery(form->GetStartCondition(), false, true);
        EXPECT_EQ(listedContracts(form->datasetResult), c.listed);
    }
    reset();
    EXPECT_TRUE(q.QEndorseDt.from->isEnabled());
    q.QRecDt.choice->click();
    EXPECT_FALSE(q.QEndorseDt.from->isEnabled());
    EXPECT_TRUE(q.QEndorseDt.from->isEmpty()) << "the ranges not in use are emptied";

    reset();
    // The reset left the range ending on 5 December, so a start on the 6th reverses it. Building
    // the condition must then throw before a query is run.
    q.QEndorseDt.from->setDate(QDate(2026, 12, 6));
    try {
        (void)form->GetStartCondition();
        ADD_FAILURE() << "a range ending before it starts";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    }
}

TEST_P(ContractsTest, APurchaseContractIsListedByWhatWasReceivedAndPaidOfIt)
{
    // A second purchase contract, half paid.
    auto form = make<PurchaseQuery>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    typeContract(*form, "01", "CG-N", "2027-01-01", "2027-12-31", "0");
    ASSERT_EQ(post(*form), QString());
    const QString second = text(QStringLiteral("SELECT BlNo FROM TBC046 WHERE ContractNo = 'CG-N'"));
    // The sum is put straight into the table after the save. With the payment of 400 inserted
    // next, the contract is paid in part, 400 of 1000.
    direct(QStringLiteral("UPDATE TBC046 SET ContractSum = 1000 WHERE ContractNo = 'CG-N'"));
    direct(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, ComNo, SquareSum, ContractNo, BlProcStateNo) "
                          "VALUES ('FK-1', 'TCB002_1', '01', 400, 'CG-N', 'REA')"));
    PurchaseQuery& q = *form;
    // Index 0 leaves a choice open, so the first case lists both contracts. Of the payment
    // choices, 2 finds the one paid in part, 3 the one with nothing paid, and 1 neither.
    const struct {
        int shift, paid;
        QString listed;
    } cases[] = {{0, 0, QStringLiteral("CGHT2612010001 ") + second}, {3, 0, QStringLiteral("CGHT2612010001 ") + second},
                 {1, 0, QString()},          {0, 2, second},
                 {0, 3, QStringLiteral("CGHT2612010001")}, {0, 1, QString()}};
    for (const auto& c : cases) {
        // The trace number holds both indexes, so 30 means shift 3 and paid 0.
        SCOPED_TRACE(c.shift * 10 + c.paid);
        // With both ends empty the signing day does not narrow the list, and the two state choices
        // alone decide it.
        q.QEndorseDt.from->clearDate();
        q.QEndorseDt.to->clearDate();
        q.QShiftState->setCurrentIndex(c.shift);
        q.FKGroup->setCurrentIndex(c.paid);
        form->RunQuery(form->GetStartCondition(), false, true);
        EXPECT_EQ(listedContracts(form->datasetResult), c.listed);
    }
}

TEST_P(ContractsTest, PlanRowsStayWithinTheContractSumAndLinesMakeTheSumOfTheirClass)
{
    contracts::TTBC046Rule rule(dm->DBConn);
    TADODataSet rows;
    const QString kind = QStringLiteral("TBC046_3"), no = QStringLiteral("HT2612150001"); // 8,000.00, no plan yet
    // Opens the plan afresh for each row, so a row refused earlier is not carried into the next
    // save. The result is that of SavePlanRow, with the reason left in the rule's LastError.
    const auto plan = [&](const char* type, const char* sum) {
        rule.OpenPlanRows(kind, no, rows);
        rows.Append();
        rows.FieldByName(QStringLiteral("GathPayFundType")).SetValue(QString::fromUtf8(type));
        rows.FieldByName(QStringLiteral("GathPayFundDt")).SetValue(Variant(DateTime::fromQDate(QDate(2027, 3, 1))));
        rows.FieldByName(QStringLiteral("Sum")).SetValue(Variant(*Currency::parse(QString::fromLatin1(sum))));
        return rule.SavePlanRow(rows, kind, no);
    };
    const auto stored = [&] {
        return text(QStringLiteral("SELECT COUNT(*) || '/' || CAST(SUM(Sum) AS INTEGER) FROM TBF001 WHERE BlKindNo = 'TBC046_3' AND BlNo = 'HT2612150001'"));
    };
    EXPECT_TRUE(plan("首付款", "5000")) << rule.LastError().toStdString();
    EXPECT_TRUE(plan("尾款", "3000")) << rule.LastError().toStdString() << " the exact contract sum passes";
    // The two saved rows already make 5,000 + 3,000 = 8,000, the whole contract sum, so one more
    // cent is too much.
    EXPECT_FALSE(plan("追加", "0.01"));
    EXPECT_TRUE(rule.LastError().startsWith(QStringLiteral("不能保存数据：\r\n")));
    EXPECT_TRUE(rule.LastError().endsWith(QStringLiteral("金额合计不能大于合同金额！"))) << rule.LastError().toStdString();
    // A zero row would leave the total at 8,000 and so pass the limit. It has to be refused by the
    // check on the amount itself, with that check's own message.
    EXPECT_FALSE(plan("零", "0"));
    EXPECT_EQ(rule.LastError(), QStringLiteral("不能保存数据：\r\n金额必须大于0！"));
    EXPECT_EQ(stored(), QStringLiteral("2/8000")) << "a refused row leaves nothing";

    // The rows numbered by the server; a deleted row's followers move up, their marks kept.
    const auto numbered = [&] {
        rule.OpenPlanRows(kind, no, rows);
        QStringList out;
        // The rows are taken in the order the rule delivers them, without sorting, so that order
        // is checked along with the numbers.
        for (rows.First(); !rows.Eof(); rows.Next())
            out << rows.FieldByName(QStringLiteral("RowNo")).AsString() + u':' + rows.FieldByName(QStringLiteral("RowMark")).AsString();
        return out.join(u' ');
    };
    EXPECT_EQ(numbered(), QStringLiteral("1:1 2:2"));
    // Removing the row of 5,000 leaves the one of 3,000, which moves up to RowNo 1 but keeps
    // RowMark 2.
    EXPECT_TRUE(rule.DeletePlanRow(kind, no, 1));
    EXPECT_EQ(numbered(), QStringLiteral("1:2"));
    // 3,000 + 5,000 fits the contract sum exactly again. The new row must get mark 3: a mark taken
    // from the number of rows would be 2, which the remaining row still holds.
    EXPECT_TRUE(plan("追加", "5000"));
    EXPECT_EQ(numbered(), QStringLiteral("1:2 2:3"));

    // A sum typed below the plans is refused in the contract's save.
    auto sales = make<TTBC046_3Form>(1000, 700);
    sales->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*sales, "BlNo", "HT2612150002"));
    // One cent below the stored 6,000.00 is already under the total of the plan rows. The sum read
    // back afterwards shows that the refused save changed nothing.
    type(*sales, "ContractSum", Variant(*Currency::parse(QStringLiteral("5999.99"))));
    EXPECT_TRUE(post(*sales).contains(QStringLiteral("金额合计不能大于合同金额！")));
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(ContractSum AS INTEGER) FROM TBC046 WHERE BlNo = 'HT2612150002'")), QStringLiteral("6000"));

    // A class of goods lines: the contract's sum is its lines', whatever it held before.
    direct(QStringLiteral("UPDATE TBC046 SET ContractSum = 1 WHERE BlNo = 'CGHT2612010001'"));
    auto purchase = make<TTBC046_1Form>(1000, 700);
    purchase->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*purchase, "BlNo", "CGHT2612010001"));
    // Just the name is edited, so the sum must be worked out again by the save itself: the 1
    // written above has to become 2850.
    type(*purchase, "ContractName", QStringLiteral("办公用品年度采购（续）"));
    EXPECT_EQ(post(*purchase), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(ContractSum AS INTEGER) FROM TBC046 WHERE BlNo = 'CGHT2612010001'")), QStringLiteral("2850"));
}

} // namespace

// TEST_P cases run for the parameters their suite is instantiated with, which this line supplies,
// so a test added above on the same fixture needs no entry of its own.
ORVIA_BOTH_BACKENDS(ContractsTest);
