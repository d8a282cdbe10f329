// Changes registered with an approval: written, applied, undone by disapproval
// and cancel, on both backends.

#include "tests/support/ProcedureFixture.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/approval/BillExamineFlow.h"
#include "database/procedures/approval/ExamineChange.h"
#include "platform/core/BusinessClock.h"

namespace orvia::testing {
namespace {

using namespace orvia::approval;

// Approves, disapproves and cancels steps of bill B1 and follows the change list that travels with
// an approval. A registration appears as one row in TAW033 with its details in TAW034, and a step
// whose changes were applied carries ChangeMark in TAW021. The procedures named in TAW023 are
// replaced by recorders that write to ChangeCalls, which shows whether apply or undo ran and with
// which registration number. The later tests look at the steps before an approval: who may
// register changes, and how the list offered for editing is built.
const QString kKind = QStringLiteral("TBC001");
const QString kSuper = QStringLiteral("0001");

// Records each call as "name:number" in ChangeCalls.
void registerChangeRecorder(const char* name)
{
    // The lambda keeps its own copy of the name in tag, since it runs long after this function has
    // returned. It writes through the connection of the call, so the line lands in the same
    // database as the work that triggered it. The null cursor means that the procedure returns no
    // rows.
    procedures::ProcedureRegistry::instance().registerProcedure(
        {QString::fromLatin1(name),
         {procedures::returnValue(), procedures::input("@ExamineChangeRegNo", ftInteger)},
         [tag = QString::fromLatin1(name)](const procedures::ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
             procedures::ProcSql(call.connection())
                 .execute(QStringLiteral("INSERT INTO ChangeCalls (Line) VALUES (?)"),
                          {QString(tag + u':' + procedures::textParam(call, "@ExamineChangeRegNo"))});
             return nullptr;
         }});
}

class ExamineChangeTest : public ProcedureTest {
protected:
    void SetUp() override
    {
        ProcedureTest::SetUp();
        // A skip or a fatal failure in the base SetUp does not end this function. Without the
        // return, the lines below would go on to use the suite.
        if (IsSkipped() || HasFatalFailure()) return;
        sql = std::make_unique<procedures::ProcSql>(*suite);
        suite->executeScript(QStringLiteral("CREATE TABLE ChangeCalls (Line varchar(100))"));
        // The levels go in before CreateBillExamineFlow runs below, so the kind already requires
        // check and audit when B1 gets its steps.
        sql->execute(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck, IfNeedAudit) VALUES (?, 1, 1)"), {kKind});
        registerChangeRecorder("TestApplyChange");
        registerChangeRecorder("TestUndoChange");
        QString s;
        CreateBillExamineFlow({}, kKind, QStringLiteral("B1"), s, *suite);
    }
    // Type 5 names the procedure that applies a registration and type 6 the one that undoes it.
    // This is kept out of SetUp so that a test chooses whether the kind has procedures.
    void withProcedures()
    {
        sql->execute(QStringLiteral("INSERT INTO TAW023 (BlKindNo, FunctionType, StorageProcName) VALUES "
                                    "(?, '5', 'TestApplyChange'), (?, '6', 'TestUndoChange')"),
                     {kKind, kKind});
    }
    QStringList calls()
    {
        auto rows = sql->open(QStringLiteral("SELECT Line FROM ChangeCalls"));
        QStringList out;
        while (rows->next()) out << rows->getString(0);
        return out;
    }
    // A table name cannot be a bound parameter, so it is put into the statement text. Pass
    // literals only.
    int64_t count(const char* table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt64(); }
    int64_t marked() { return scalar(QStringLiteral("SELECT COUNT(*) FROM TAW021 WHERE ChangeMark = 1")).toInt64(); }
    // Always agrees, as user 0001 and with change type T1. The opinion is decoded as UTF-8 because
    // its default is Chinese text, whereas the handle is plain ASCII.
    bool approve(const char* handle, const ExamineChangeList* changes, const char* opinion = "同意")
    {
        return ExamineBill({}, kKind, QStringLiteral("B1"), QString::fromLatin1(handle), kSuper, QString::fromUtf8(opinion),
                           BusinessClock::now(), true, *suite, changes, QStringLiteral("T1"));
    }

    std::unique_ptr<procedures::ProcSql> sql;
    // Three fields are listed but only two carry a new value. The null one for Price is what
    // separates a listed field from a changed one.
    const ExamineChangeList twoOfThree = {{QStringLiteral("Amount"), QStringLiteral("金额"), QStringLiteral("10"), QStringLiteral("12")},
                                          {QStringLiteral("Price"), QStringLiteral("单价"), QStringLiteral("5"), QString()},
                                          {QStringLiteral("Qty"), QStringLiteral("数量"), QStringLiteral("2"), QStringLiteral("3")}};
};

TEST_P(ExamineChangeTest, ApprovalRegistersAppliesAndListsTheChangesAndDisapprovalUndoesThem)
{
    withProcedures();
    ASSERT_TRUE(approve("236", &twoOfThree));
    // One registration with two detail rows: Price has no new value and gets none.
    EXPECT_EQ(count("TAW033"), 1);
    EXPECT_EQ(count("TAW034"), 2);
    EXPECT_EQ(marked(), 1);
    // The opinion names all three fields, also the unchanged Price, whose line ends after 改为. Each
    // entry stands on its own line after the opinion.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AffirmNotion FROM TAW025")).toString(),
              QStringLiteral("同意\r\n【金额由10改为12】\r\n【单价由5改为】\r\n【数量由2改为3】"));
    // Read now, because the disapproval below deletes the row and the undo call has to be compared
    // with this number.
    const QString reg = scalar(QStringLiteral("SELECT ExamineChangeRegNo FROM TAW033")).toString();
    EXPECT_EQ(calls(), QStringList{QStringLiteral("TestApplyChange:") + reg});

    // The disapproval is given at the next step, 223, and brings no change list. It still undoes
    // what was registered at 236.
    ASSERT_TRUE(ExamineBill({}, kKind, QStringLiteral("B1"), QStringLiteral("223"), kSuper, {}, BusinessClock::now(), false,
                            *suite));
    EXPECT_EQ(calls().last(), QStringLiteral("TestUndoChange:") + reg);
    EXPECT_EQ(count("TAW033"), 0);
    EXPECT_EQ(count("TAW034"), 0);
    EXPECT_EQ(marked(), 0);
}

TEST_P(ExamineChangeTest, CancelUndoesTheStepsRegistrationAndAKindWithoutProceduresOnlyWritesIt)
{
    withProcedures();
    // With an empty opinion the change text must start at once, without a line break in front.
    ASSERT_TRUE(approve("236", &twoOfThree, ""));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT AffirmNotion FROM TAW025")).toString().startsWith(QStringLiteral("【金额")));
    // Here the step that made the registration is itself cancelled, in contrast to the disapproval
    // at a later step. This also frees 236 for the second approval below.
    ASSERT_TRUE(CancelBillExamine({}, kKind, QStringLiteral("B1"), *suite, BusinessClock::now(), {}, kSuper, QStringLiteral("236")));
    EXPECT_EQ(count("TAW033"), 0);
    EXPECT_EQ(marked(), 0);

    sql->execute(QStringLiteral("DELETE FROM TAW023"));
    // A list without a single new value still produces the registration row, but no detail rows.
    const ExamineChangeList none = {{QStringLiteral("Amount"), QStringLiteral("金额"), QStringLiteral("10"), QString()}};
    ASSERT_TRUE(approve("236", &none));
    EXPECT_EQ(count("TAW033"), 1);
    EXPECT_EQ(count("TAW034"), 0);
    EXPECT_EQ(marked(), 0); // not applied: a disapproval leaves it alone
}

TEST_P(ExamineChangeTest, WhoMayRegisterAndWhetherTheBillMayBeEdited)
{
    // User 0001 needs no entry, while 0002 is refused until TAW035 names him for the kind.
    EXPECT_TRUE(MayRegisterChange(kKind, kSuper, *suite));
    EXPECT_FALSE(MayRegisterChange(kKind, QStringLiteral("0002"), *suite));
    sql->execute(QStringLiteral("INSERT INTO TAW035 (BlkindNo, ExamineManNo) VALUES (?, '0002')"), {kKind});
    EXPECT_TRUE(MayRegisterChange(kKind, QStringLiteral("0002"), *suite));
    // Filled beforehand, so that an empty text afterwards proves that the call cleared it.
    QString message = QStringLiteral("x");
    EXPECT_TRUE(CanEditDuringApproval(kKind, QStringLiteral("B1"), QStringLiteral("T1"), message, *suite));
    EXPECT_TRUE(message.isEmpty());
}

TEST_P(ExamineChangeTest, ChangeListShowsTheFieldsOfTheTypeWithNamesAndCurrentValues)
{
    suite->executeScript(QStringLiteral("CREATE TABLE TestBillValues (BlNo varchar(30), Amount varchar(20), Price varchar(20))"));
    sql->execute(QStringLiteral("INSERT INTO TestBillValues (BlNo, Amount, Price) VALUES ('B1', '10', NULL)"));
    // The %2 in the stored statement marks the place of the bill number. T1 lists fields that its
    // statement returns. T2 lists Nope, which its statement does not select, and so must be
    // refused.
    sql->execute(QStringLiteral("INSERT INTO TAW032 (BlKindNo, ExamineChangeTypeNo, ExamineChangeTypeName, "
                                "ExamineChangePrimalSQL, ExamineChangeFieldList, chsviewname) VALUES (?, 'T1', ?, "
                                "'SELECT Amount, Price FROM TestBillValues WHERE BlNo = %2', 'Amount,Price', 'VTest'), "
                                "(?, 'T2', ?, 'SELECT Amount FROM TestBillValues WHERE BlNo = %2', 'Amount,Nope', 'VTest')"),
                 {kKind, QStringLiteral("改金额"), kKind, QStringLiteral("坏的")});
    sql->execute(QStringLiteral("INSERT INTO TAS005 (ViewName, FieldName, FieldChsName) VALUES ('VTest', 'Amount', ?)"),
                 {QStringLiteral("金额")});

    const ExamineChangeList list = BuildChangeList(kKind, QStringLiteral("B1"), QStringLiteral("T1"), *suite);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ((QStringList{list[0].fieldName, list[0].displayName, list[0].primalValue, list[0].newValue}),
              (QStringList{QStringLiteral("Amount"), QStringLiteral("金额"), QStringLiteral("10"), QString()}));
    // Price has neither a name in TAS005 nor a value in the bill. Both come back empty and the
    // field stays in the list.
    EXPECT_EQ((QStringList{list[1].fieldName, list[1].displayName, list[1].primalValue}),
              (QStringList{QStringLiteral("Price"), QString(), QString()}));
    // The bill number is a value, not statement text.
    const ExamineChangeList odd = BuildChangeList(kKind, QStringLiteral("X' OR '1'='1"), QStringLiteral("T1"), *suite);
    // Taken as statement text, this number would match every row and yield 10. The empty value
    // shows that no bill was found, and the fields are listed all the same.
    EXPECT_TRUE(odd.at(0).primalValue.isEmpty());
    EXPECT_THROW(BuildChangeList(kKind, QStringLiteral("B1"), QStringLiteral("T2"), *suite), Exception);

    auto types = OpenChangeTypes(kKind, *suite);
    ASSERT_TRUE(types->next());
    EXPECT_EQ(types->getString(0), QStringLiteral("改金额"));
}

ORVIA_BOTH_BACKENDS(ExamineChangeTest);

} // namespace
} // namespace orvia::testing
