// The demo's buyer texts the people of his customers from the person list and
// deals with the short messages that came back, logged in with his own rights
// and range on the data server's path, over the demo rows only.
#include "tests/modules/messages/MessagesFixture.h"
#include "tests/modules/DemoOperatorFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "modules/customers/CustomersModule.h"
#include "modules/customers/persons/TTAD007_Form.h"
#include "modules/messages/MessagesModule.h"
#include "modules/messages/outside/TWEditForm.h"
#include "modules/messages/outside/TWMesDispatch.h"
#include "modules/messages/outside/TWSelCustomerForm.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/GridSelect.h"

#include <QPlainTextEdit>

using namespace orvia;
using namespace orvia::modules::messages;
using namespace orvia::testing;
using orvia::modules::customers::TTAD007_Form;

namespace {

class OutsideSmsDemoTest : public WithSmsGateway<ProgramPath<DemoOperatorTest>> {
protected:
    void SetUp() override
    {
        WithSmsGateway<ProgramPath<DemoOperatorTest>>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        seed::seedDemo(*db);
        modules::customers::registerCustomersModule();
        registerMessagesModule();
        TVQInfoRootForm::ModalRunner() = nullptr;
    }
    void TearDown() override
    {
        TVQInfoRootForm::ModalRunner() = nullptr;
        WithSmsGateway<ProgramPath<DemoOperatorTest>>::TearDown();
    }
    // Logged in as the login dialog logs the operator in, his signature read again.
    void logInAs(int loginId)
    {
        ASSERT_NO_FATAL_FAILURE(DemoOperatorTest::logInAs(loginId));
        SenderProfile::Current() = {};
        SenderProfile::Current().Load(dm->DBConn);
    }
    // The numbers of the stored incoming messages, in one order on every backend.
    QStringList incoming()
    {
        QStringList out;
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT CallNo FROM TDA007"));
        for (rows->First(); !rows->Eof(); rows->Next()) out << rows->Fields(0).AsString().trimmed();
        out.sort();
        return out;
    }
};

TEST_P(OutsideSmsDemoTest, TheBuyerTextsHisCustomersPeopleAndClearsAnIncomingMessage)
{
    deliver(); // the gateway has answered
    logInAs(seed::seeded::OperatorLoginId);

    auto persons = opened<TTAD007_Form>("TAD007");
    ASSERT_TRUE(persons);
    persons->EmpNo->SetValue(QString()); // everybody's people, not only those of the customers linked to him
    persons->RunQuery();
    TAction* send = persons->Action(QStringLiteral("actSendNoteStart"));
    ASSERT_TRUE(send && send->isVisible() && send->isEnabled());
    persons->actSendNoteStartExecute();
    for (const char* p : {"51", "52"}) persons->RowSelect()->Select(Variant(QLatin1String(p)));
    QString shownReceivers;
    TVQInfoRootForm::ModalRunner() = [&](TvqRootForm& form) {
        auto& w = dynamic_cast<TWEditForm&>(form);
        w.show();
        shownReceivers = w.ReManEdit->text();
        w.MainMemo->setPlainText(QStringLiteral("新品样册已寄出，请查收。"));
        return w.Send() ? mrOk : mrCancel;
    };
    persons->ActionOKExecute();
    EXPECT_EQ(shownReceivers, QStringLiteral("孙丽 , 周强"));
    deliver();
    const auto taken = m_gateway->taken(); // the demo's waiting message went first
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.back().numbers, (QStringList{"13912345678", "13688885555"}));
    EXPECT_EQ(taken.back().text, QStringLiteral("新品样册已寄出，请查收。(采购员)"));

    // 孙丽 answers; in 外来短信管理 he finds her answer beside the demo's and deletes the unknown number's.
    m_gateway->receive(QStringLiteral("13912345678"), QStringLiteral("已收到样册。"));
    deliver();
    TAction* dispatch = persons->Action(QStringLiteral("actMesDis"));
    ASSERT_TRUE(dispatch && dispatch->isVisible());
    QStringList listed, left;
    TVQInfoRootForm::ModalRunner() = [&](TvqRootForm& form) {
        auto& list = dynamic_cast<TWMesDispatch&>(form);
        list.show();
        listed = list.Column(QStringLiteral("CallNo"));
        const QStringList marks = list.Column(QStringLiteral("Mark"));
        const qsizetype unknown = listed.indexOf(QStringLiteral("18600000000"));
        if (unknown < 0) return mrCancel;
        list.SetMarked(marks[unknown], true);
        boxes.answers = {IDYES};
        list.DeleteMarked();
        left = list.Column(QStringLiteral("CallNo"));
        return mrCancel;
    };
    dispatch->Execute();
    EXPECT_EQ(listed, (QStringList{"13912345678", "18600000000", "15000000003", "13912345678"})) << "newest first";
    EXPECT_EQ(left, (QStringList{"13912345678", "15000000003", "13912345678"}));
    EXPECT_FALSE(incoming().contains(QStringLiteral("18600000000")));
}

TEST_P(OutsideSmsDemoTest, TheBuyerChoosesOnlyTheOutsidePeopleOfHisOwnRangeAndTheSellerMayNotDeleteIncomingMessages)
{
    const auto persons = [&](TWSelCustomerForm& chooser) {
        QStringList out = chooser.CandidateNumbers();
        out.sort();
        return out;
    };
    logInAs(seed::seeded::SuperUserLoginId);
    TWSelCustomerForm everybody(dm->DBConn);
    EXPECT_EQ(persons(everybody), (QStringList{"1", "2", "51", "52", "54"})) << "the customers' people";
    everybody.SetCustType(QStringLiteral("供应商"));
    EXPECT_EQ(persons(everybody), (QStringList{"3", "53", "55"}));

    logInAs(seed::seeded::OperatorLoginId);
    TWSelCustomerForm his(dm->DBConn);
    EXPECT_EQ(persons(his), (QStringList{"1", "2", "51", "52", "54"})) << "the people of the customers he manages or is linked to";
    his.SetCustType(QStringLiteral("供应商"));
    EXPECT_TRUE(persons(his).isEmpty()) << "the suppliers' people are another's";

    // The seller holds no right on the incoming messages: the server refuses his delete.
    logInAs(seed::seeded::SalesOperatorLoginId);
    const QStringList before = incoming();
    TWMesDispatch list(dm->DBConn);
    list.show();
    ASSERT_FALSE(list.Column(QStringLiteral("Mark")).isEmpty());
    list.SetMarked(list.Column(QStringLiteral("Mark")).first(), true);
    boxes.answers = {IDYES};
    try {
        list.DeleteMarked();
    } catch (const std::exception&) {
    }
    EXPECT_EQ(incoming(), before);
}

ORVIA_BOTH_BACKENDS(OutsideSmsDemoTest);

} // namespace
