// The procedures that number, change the approval of, or approve the bills of
// a kind act only for an operator with a right on that kind: the seeded
// ordinary operator holds rights on the purchase receipts only, and every such
// procedure called for the sales invoices is refused and changes nothing; the
// super user may call them for any kind.
#include "tests/support/ClientFixture.h"
#include "tests/support/LogIn.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/approval/ApprovalEngineProcedures.h"
#include "database/procedures/approval/ExamineProcedureCall.h"
#include "database/seed/AccountSetSeed.h"
#include "domain/approval/ApprovalProcedureNames.h"

#include <QCryptographicHash>

using namespace orvia;
using namespace orvia::testing;

namespace {

struct KindCall {
    QString procedure;
    // Inputs; "{KIND}" stands for the bill kind.
    std::vector<std::pair<const char*, const char*>> inputs;
};

const std::vector<KindCall>& kindCalls()
{
    namespace procs = approval::procs;
    static const std::vector<KindCall> calls = {
        {QStringLiteral("GetBillNoForNew"), {{"@BLTYSN", "{KIND}"}}},
        {QStringLiteral("GetBillNoForSave"), {{"@BLTYSN", "{KIND}"}, {"@Num", "5"}}},
        {QStringLiteral("Paw_InsertExamineOrder;1"), {{"@ExamineBlKindNo", "{KIND}"}, {"@BillNo", "B1"}}},
        {QStringLiteral("Paw_Examine;1"),
         {{"@BillNo", "B1"}, {"@BlTypeNo", "{KIND}"}, {"@ExamineManNo", ""}, {"@ExamineResultNo", "YES"}}},
        {QStringLiteral("RAW024"), {{"@BlKindNo", "{KIND}"}, {"@BillList", "B1"}}},
        {QStringLiteral("GetObjectAllOperatorEmpList"), {{"@BlKindNo", "{KIND}"}, {"@BlNo", "B1"}}},
        {procs::BuildBillSteps, {{"@BlKindNo", "{KIND}"}, {"@BlNo", "B1"}}},
        {procs::AfterDynamicOperation, {{"@BlKindNo", "{KIND}"}, {"@BlNo", "B1"}, {"@ExamineManNo", ""}}},
        {procs::AfterDynamicCancel, {{"@BlKindNo", "{KIND}"}, {"@BlNo", "B1"}, {"@ExamineManNo", ""}}},
        {procs::DeleteBillSteps, {{"@BlKindNo", "{KIND}"}, {"@BlNo", "B1"}}},
        {procs::SetCurrentStep, {{"@BlKindNo", "{KIND}"}, {"@BlNo", "B1"}, {"@Forward", "1"}}},
        {procs::ExamineBills, {{"@BlKindNo", "{KIND}"}, {"@BillList", "B1"}, {"@Agree", "1"}, {"@ExamineManNo", ""}}},
        {procs::CancelBillsExamine, {{"@BlKindNo", "{KIND}"}, {"@BillList", "B1"}, {"@ExamineManNo", ""}}},
        {procs::CreateFlowForBills, {{"@BlKindNo", "{KIND}"}, {"@BillList", "B1"}}},
        {procs::StartForPendingBills, {{"@BlKindNo", "{KIND}"}}},
        {procs::WriteExamineLog,
         {{"@BlKindNo", "{KIND}"}, {"@BlNo", "B1"}, {"@StateAfter", "REA"}, {"@AffirmManNo", ""}, {"@HandleNo", "501"}}},
        {procs::HistoryText, {{"@BlKindNo", "{KIND}"}, {"@BlNo", "B1"}}},
    };
    return calls;
}

class KindRightsTest : public ClientTest {
protected:
    void SetUp() override
    {
        approval::registerApprovalEngineProcedures();
        // A step of the engine that calls the procedure a bill kind names (in
        // TAW023, which clients write), as the engine does.
        static const bool once = [] {
            procedures::ProcedureDefinition step;
            step.name = QStringLiteral("TestEngineStep");
            step.parameters = {{QStringLiteral("@Procedure"), ftString, pdInput, 100, {}},
                               {QStringLiteral("@Kind"), ftString, pdInput, 30, {}}};
            step.body = [](const procedures::ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                approval::callByName(call.connection(), call.param(QStringLiteral("@Procedure")).value.toString(),
                                     {{QStringLiteral("@BLTYSN"), call.param(QStringLiteral("@Kind")).value}});
                return nullptr;
            };
            return procedures::ProcedureRegistry::instance().registerProcedure(std::move(step));
        }();
        (void)once;
        ClientTest::SetUp();
    }

    // Runs the call for the kind; the error's text, or empty when it ran.
    static QString run(TADOConnection& conn, const KindCall& call, const QString& kind)
    {
        TADOStoredProc p;
        p.SetConnection(&conn);
        p.SetProcedureName(call.procedure);
        try {
            p.Parameters().Refresh();
            for (const auto& [name, value] : call.inputs) {
                QString v = QString::fromLatin1(value);
                v.replace(QStringLiteral("{KIND}"), kind);
                p.Parameters().ParamByName(QString::fromLatin1(name)).SetValue(v.isEmpty() ? Variant::null() : Variant(v));
            }
            p.ExecProc();
        } catch (const Exception& e) {
            return e.message();
        }
        return {};
    }

    // A digest of the tables these procedures write.
    QByteArray written()
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const char* t : {"NumberCounter", "TAW021", "TAW022", "TAW025", "TAS034", "TAW003", "TAW004"}) {
            auto c = suite->query(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(t));
            while (c->next())
                for (int i = 0; i < c->columnCount(); ++i) hash.addData(QByteArray(c->value(i).toString().toUtf8() + '\x1f'));
        }
        return hash.result();
    }
};

TEST_P(KindRightsTest, AnOperatorWithoutARightOnTheKindCanNeitherNumberNorChangeNorApproveIt)
{
    const QString without = QString::fromLatin1(seed::seeded::SalesInvoice);
    const QString with = QString::fromLatin1(seed::seeded::PurchaseReceipt);
    const QString refusal = procedures::noRightOnKindMessage(without);
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = loggedIn(path);
        const QByteArray before = written();
        for (const KindCall& call : kindCalls()) {
            SCOPED_TRACE(call.procedure.toStdString());
            EXPECT_EQ(run(*conn, call, without), refusal);
        }
        EXPECT_EQ(written(), before) << "a refused call changes nothing";
        // On his own kind the rights check lets every one of them through (what
        // they make of a bill that does not exist is their own business).
        for (const KindCall& call : kindCalls()) {
            SCOPED_TRACE(call.procedure.toStdString());
            EXPECT_NE(run(*conn, call, with), procedures::noRightOnKindMessage(with));
        }
    }
}

TEST_P(KindRightsTest, AProcedureTheEngineCallsInTurnActsForTheSameClient)
{
    const QString without = QString::fromLatin1(seed::seeded::SalesInvoice);
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = loggedIn(path);
        const QByteArray before = written();
        KindCall step{QStringLiteral("TestEngineStep"), {{"@Procedure", "GetBillNoForSave"}, {"@Kind", "{KIND}"}}};
        EXPECT_EQ(run(*conn, step, without), procedures::noRightOnKindMessage(without))
            << "the nested call draws no number for a kind the operator has no right on";
        EXPECT_EQ(written(), before);
        EXPECT_EQ(run(*conn, step, QString::fromLatin1(seed::seeded::PurchaseReceipt)), QString());
    }
}

TEST_P(KindRightsTest, TheSuperUserMayCallThemForAnyKind)
{
    const QString kind = QString::fromLatin1(seed::seeded::SalesInvoice);
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = loggedIn(path, seed::seeded::SuperUserLoginId);
        for (const KindCall& call : kindCalls()) {
            SCOPED_TRACE(call.procedure.toStdString());
            EXPECT_NE(run(*conn, call, kind), procedures::noRightOnKindMessage(kind));
        }
    }
}

ORVIA_BOTH_BACKENDS(KindRightsTest);

} // namespace
