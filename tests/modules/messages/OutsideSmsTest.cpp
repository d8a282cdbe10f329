// Short messages to outside persons and the short messages that came in:
// the outside message window over the data server, the operator's range of
// persons decided on the server, the chooser, the stand-in gateway taking the
// copies and bringing messages in, and the incoming list with its rights.
#include "tests/modules/messages/MessagesFixture.h"

#include "framework/data/bills/BillSql.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/FormDataInterface.h"
#include "framework/registry/TVQMethodRegist.h"
#include "modules/customers/persons/TTAD007_Form.h"
#include "modules/messages/MessagesModule.h"
#include "modules/messages/forms/TSelNodeListForm.h"
#include "modules/messages/outside/TWEditForm.h"
#include "modules/messages/outside/TWInfoOwner.h"
#include "modules/messages/outside/TWMesDispatch.h"
#include "modules/messages/outside/TWSelCustomerForm.h"
#include "platform/net/ServiceThread.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/GridSelect.h"
#include "services/smsgateway/SmsGateway.h"
#include "database/schema/SchemaInstaller.h"

#include <QScopeGuard>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace orvia;
using namespace orvia::modules::messages;
using namespace orvia::testing;
using orvia::modules::customers::TTAD007_Form;
using orvia::smsgateway::SmsGatewayService;

namespace {

// Plain functions are checked here without fixture or server: reading receivers, completing the
// option digits, and building the text that is sent.
TEST(OutsideSmsTexts, ReceiversOptionsAndTypedNumbers)
{
    // Each entry reads name:number@mobile. The empty piece between the two commas is dropped, so
    // three pieces give two receivers.
    const TInfoManList parsed = ParseOutsideReceivers(QStringLiteral("孙丽:P1@13912345678,,P2@13688885555"));
    ASSERT_EQ(parsed.size(), 2u);
    // The three fields are joined with a bar so that one comparison shows a value that slipped
    // into the wrong field.
    EXPECT_EQ(parsed[0].ManNm + u'|' + parsed[0].ManNo + u'|' + parsed[0].MobileNo, QStringLiteral("孙丽|P1|13912345678"));
    EXPECT_EQ(parsed[1].ManNm + u'|' + parsed[1].ManNo + u'|' + parsed[1].MobileNo, QStringLiteral("|P2|13688885555")) << "no name without \":\"";
    EXPECT_EQ(parsed[1].ManType, int(PartyType::OutsidePerson));
    EXPECT_TRUE(ParseOutsideReceivers(QString()).empty());

    // Given digits are kept and the missing places are filled from the defaults of the kind. "1"
    // becomes 10100102 for kind 2 but 10101105 for kind 1, which differs in the fifth and eighth
    // digits. Seven digits gain just the eighth, and eight digits pass through unchanged, as the
    // closing 9 shows.
    const struct {
        const char *given;
        int kind;
        const char* whole;
    } options[] = {{"", 2, "00100102"}, {"1", 2, "10100102"}, {"1", 1, "10101105"}, {"1111111", 2, "11111112"}, {"11111119", 2, "11111119"}};
    for (const auto& c : options) EXPECT_EQ(CompleteOutsideInscribeSet(QLatin1String(c.given), c.kind), QLatin1String(c.whole)) << c.given;
    // Blanks around the numbers and empty pieces go. Each number keeps a leading @ because no
    // person number stands before it, the same number@mobile form the chosen receivers use.
    EXPECT_EQ(TypedNumbersText(QStringLiteral(" 13900000001,,13900000002, ")), QStringLiteral("@13900000001,@13900000002"));

    // Eight options carry the priority and the hint; seven do not.
    const QString t251 = QString(251, u'字');
    // The eighth digit is the priority, here 2. With seven digits there is none to read and the
    // answer falls back to 5.
    EXPECT_EQ(orvia::messages::smsPriority(QStringLiteral("00100102")), 2);
    EXPECT_EQ(orvia::messages::smsPriority(QStringLiteral("0010010")), 5);
    // Both option strings have 1 as their seventh digit, so the length decides: with eight digits
    // the 251 characters come out as a text of 50, with seven they stay 251.
    EXPECT_EQ(orvia::messages::smsBody(QStringLiteral("00100012"), t251).size(), 50);
    EXPECT_EQ(orvia::messages::smsBody(QStringLiteral("0010001"), t251).size(), 251);
    const orvia::messages::SenderSignature me{QStringLiteral("总部"), QString(), QStringLiteral("采购员"), QString()};
    // The fifth digit puts the message number in front, reduced to its last four places without
    // leading zeros: 30057 gives 57, and 20000 below gives 0. Kind 2 signs in parentheses after
    // the text. Kind 1 signs before it with a colon, and the first digit set to 1 adds 总部 to the
    // signature.
    EXPECT_EQ(orvia::messages::smsText(QStringLiteral("00101002"), QStringLiteral("30057"), me, QStringLiteral("到货"), 2),
              QStringLiteral("57@到货(采购员)"));
    EXPECT_EQ(orvia::messages::smsText(QStringLiteral("10101002"), QStringLiteral("20000"), me, QStringLiteral("到货"), 1),
              QStringLiteral("0@总部采购员:到货"));
}

// Three units: 甲客户 managed by 0031, 乙供应商, 丙客户 assigned to 0032; six
// persons, one without a mobile number and one with a malformed one.
class OutsideSmsTest : public GatewayMessagesTest {
protected:
    void SetUp() override
    {
        // The base class goes first, since the inserts below need the database it prepares.
        GatewayMessagesTest::SetUp();
        // A skip or a fatal failure in the base only returns from the base's own SetUp, so without
        // this check the inserts would run against a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // U1 is tied to 0031 by ManageManNo in its own row. U3 has no manager here and gets its
        // tie to 0032 from the TAD006 row below, so the two ways into a range are tested apart.
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, Start1Dt, ManageManNo) VALUES "
                              "('U1', 'U1', '甲客户', 1, 1, '2026-01-01', '0031'), ('U2', 'U2', '乙供应商', 2, 1, '2026-01-01', NULL), "
                              "('U3', 'U3', '丙客户', 1, 1, '2026-01-01', NULL)"));
        struct Person {
            const char *no, *unit, *name, *mobile;
        };
        // A null mobile is written as a bare NULL and a present one gets quotes, so P5 has no
        // value at all rather than the text NULL. P6 has eleven characters like a good number but
        // ends in letters, which leads to a different refusal in the chooser.
        for (const Person& p : {Person{"P1", "U1", "孙丽", "13912345678"}, Person{"P2", "U1", "周强", "13688885555"},
                                Person{"P3", "U2", "吴敏", "15000000003"}, Person{"P4", "U3", "郑伟", "13900000004"},
                                Person{"P5", "U1", "冯军", nullptr}, Person{"P6", "U1", "陈静", "1390000abcd"}})
            direct(QStringLiteral("INSERT INTO TAD007 (CustManNo, Name, CustNo, MobileNo, StopUseState) VALUES ('%1', '%2', '%3', %4, 1)")
                       .arg(QLatin1String(p.no), QString::fromUtf8(p.name), QLatin1String(p.unit),
                            p.mobile ? u'\'' + QLatin1String(p.mobile) + u'\'' : QStringLiteral("NULL")));
        // This row alone ties 0032 to a unit. The department leash test expects exactly P4 because
        // of it.
        direct(QStringLiteral("INSERT INTO TAD006 (BlNo, EmpNo, CustNo, Start1Dt, AutoMark) VALUES (9901, '0032', 'U3', '2026-01-01', 0)"));
        // Two levels, C1 with C11 below it, because the chooser treats a top class differently
        // from a lower one. Only U1 is filed, under C11.
        direct(QStringLiteral("INSERT INTO TAD011 (CustClsNo, CustClsCode, CustClsName, ParentClsNo, ClsNoPath, StopUseState) VALUES "
                              "('C1', 'C1', '按地区', NULL, '/C1/', 1), ('C11', 'C11', '华东', 'C1', '/C1/C11/', 1)"));
        direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES ('B9901', 'U1', 'C11')"));
        // The table is emptied first so that the two groups below are the only ones. Their third
        // column is a LIKE pattern: %888% fits P2's 13688885555 and none of the other persons.
        direct(QStringLiteral("DELETE FROM TDA014"));
        direct(QStringLiteral("INSERT INTO TDA014 (NoGroupNo, NoGroupName, NoGroupCharacter) VALUES ('G1', '移动139', '139%'), "
                              "('G2', '含888', '%888%')"));
        // The runner is shared by the forms of the process, so one left over from elsewhere must
        // not answer for this test's windows.
        TVQInfoRootForm::ModalRunner() = nullptr;
    }
    void TearDown() override
    {
        // Runners may hold references to locals of the test body, as the one counting the incoming
        // list's rows does. They are dropped here before anything else is taken down.
        TVQInfoRootForm::ModalRunner() = nullptr;
        GatewayMessagesTest::TearDown();
    }
    void leash(const char* column, const char* value)
    {
        // The value stays on the operator's row until it is set again, so a test that tries a
        // second leash has to put the first one back itself.
        direct(QStringLiteral("UPDATE TAQ005 SET %1 = '%2' WHERE LoginID = %3").arg(QLatin1String(column), QLatin1String(value)).arg(seed::seeded::OperatorLoginId));
    }
    // The persons in range the server answers, of this fixture's.
    QStringList rangePersons()
    {
        TADOStoredProc proc;
        proc.SetConnection(&dm->DBConn);
        proc.SetProcedureName(QStringLiteral("GetOutsidePersonRange;1"));
        // The parameter list is fetched from the procedure, so this has to come before a parameter
        // is looked up by name.
        proc.Parameters().Refresh();
        proc.Parameters().ParamByName(QStringLiteral("@Kind")).SetValue(Variant(2));
        proc.Open();
        QStringList out;
        for (proc.First(); !proc.Eof(); proc.Next()) {
            // Only numbers starting with P belong to this fixture. Other persons in the database
            // are passed over so that the expected lists can be exact.
            const QString no = proc.FieldByName(QStringLiteral("CustManNo")).AsString().trimmed();
            if (no.startsWith(u'P')) out << no;
        }
        // Sorted here, so the tests do not depend on the order in which the procedure answers.
        out.sort();
        return out;
    }
    // The window answers as the operator types: the text, then 发送.
    void typeAndSend(const QString& body)
    {
        // The text is captured by value because the runner is called after this method has
        // returned. The cast to a reference throws if some other window opens, and a text the
        // window refuses ends as a cancel instead of an OK.
        TVQInfoRootForm::ModalRunner() = [body](TvqRootForm& form) {
            auto& w = dynamic_cast<TWEditForm&>(form);
            w.show();
            w.MainMemo->setPlainText(body);
            return w.Send() ? mrOk : mrCancel;
        };
    }

};

TEST_P(OutsideSmsTest, TheRangeIsTheOperatorsOnTheServerAndACraftedReceiverOutsideItIsRefused)
{
    const QStringList all{"P1", "P2", "P3", "P4", "P5", "P6"};
    EXPECT_EQ(rangePersons(), all) << "no leash: everybody";
    leash("EmpLeash", "0031");
    // P5 and P6 are in the range although no message can reach them: the range follows the units
    // and does not look at mobile numbers.
    EXPECT_EQ(rangePersons(), (QStringList{"P1", "P2", "P5", "P6"})) << "the persons of the unit he manages";
    // EmpLeash goes to -1 before DeptLeash is tried, so the next answer comes from the department
    // alone.
    leash("EmpLeash", "-1");
    leash("DeptLeash", "02");
    EXPECT_EQ(rangePersons(), QStringList{"P4"}) << "the persons of the unit assigned to his department's 0032";

    // The operator may name P4, not P1, whatever his client sends.
    EXPECT_TRUE(crafted("RDA002_NewInfo", {{"@InfoKind", 0}, {"@ReManList", "P1"}, {"@ReManType", 2}, {"@InfoText", "到货了"}, {"@IFSend", 1}, {"@IfNeedRevert", 0},
                                           {"@ReManCallList", "P1@13912345678"}})
                    .contains(QStringLiteral("P1")));
    // The refusal names P1, and no copy for him was stored either.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA003 WHERE ReceiveManNo = 'P1'")), 0);
    // An empty answer means the request was accepted. The department leash is still in force, so
    // P4 is inside the range; the mobile number in the request is deliberately a wrong one.
    EXPECT_EQ(crafted("RDA002_NewInfo", {{"@InfoKind", 0}, {"@ReManList", "P4"}, {"@ReManType", 2}, {"@InfoText", "到货了"}, {"@IFSend", 1}, {"@IfNeedRevert", 0},
                                         {"@ReManCallList", "P4@18000000000"}}),
              QString());
    EXPECT_EQ(text(QStringLiteral("SELECT MobileNo FROM TDA003 WHERE ReceiveManNo = 'P4'")), QStringLiteral("13900000004"))
        << "the person's own number, not the one the request names";
    // The super user has no range.
    asSuperUser();
    // The leash is still on the operator's row; the full list comes from the change of user.
    EXPECT_EQ(rangePersons(), all);
}

TEST_P(OutsideSmsTest, AMessageToThreePersonsReachesTheGatewayWithItsSignatureAndAFailureStoresNothing)
{
    deliver(); // the gateway has answered
    TWInfoOwner owner(dm->DBConn, nullptr);
    const TInfoManList receivers = owner.ParseReceivers(QStringLiteral("孙丽:P1@13912345678,周强:P2@13688885555,郑伟:P4@13900000004"));
    typeAndSend(QStringLiteral("样品明天到"));
    ASSERT_TRUE(owner.SendInfo(receivers));
    // No options were given, so this is the completed default for kind 2, as in the first test of
    // the texts.
    EXPECT_EQ(owner.EditForm().InscribeSet, QStringLiteral("00100102"));
    EXPECT_EQ(owner.EditForm().ReManEdit->text(), QStringLiteral("孙丽 , 周强 , 郑伟"));
    deliver();
    const auto taken = m_gateway->taken();
    // The three copies go to the gateway as one submission with three numbers, not as three.
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].numbers, (QStringList{"13912345678", "13688885555", "13900000004"}));
    // The fifth option digit is 0, so no message number stands in front. The signature follows in
    // parentheses, and the eighth digit gives the priority 2 checked next.
    EXPECT_EQ(taken[0].text, QStringLiteral("样品明天到(采购员)"));
    EXPECT_EQ(taken[0].priority, 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA006 WHERE ReceiveManType = 2")), 3);

    // Outside his range the server refuses, and nothing of the message stays.
    leash("EmpLeash", "0031");
    // Counted before the second attempt, so that the comparison afterwards shows whether a message
    // row was left behind.
    const int messages = count(QStringLiteral("SELECT COUNT(*) FROM TDA002"));
    typeAndSend(QStringLiteral("第二批"));
    try {
        // P1 and P2 are within the leash and only P4 is outside. One such receiver is enough to
        // refuse the whole message.
        owner.SendInfo(receivers);
        ADD_FAILURE() << "a receiver outside the range was taken";
    } catch (const std::exception& e) {
        // Only the beginning is compared, since what follows is the detail of the failure.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("短信发送失败！"))) << e.what();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA002")), messages);
    // Three copies and three receiver rows remain from the first message, so nothing was kept for
    // P1 and P2 of the second either.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA003")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA006")), 3);
}

TEST_P(OutsideSmsTest, WithTheGatewayDownTheWindowAsksOnceAndTheMessagesGoWhenItIsBack)
{
    m_gateway->setAvailable(false);
    // This pass lets the outbox meet the closed gateway, so that the server state the window asks
    // for shows it as down.
    deliver();
    TWInfoOwner owner(dm->DBConn, nullptr);
    const TInfoManList receivers = owner.ParseReceivers(QStringLiteral("孙丽:P1@13912345678"));
    typeAndSend(QStringLiteral("请回电"));
    boxes.requests.clear();
    boxes.answers = {IDNO};
    // Answering no gives up the sending: the call returns false and no copy is stored.
    EXPECT_FALSE(owner.SendInfo(receivers));
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_TRUE(boxes.requests[0].text.contains(QStringLiteral("短信服务器"))) << boxes.requests[0].text.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA003")), 0);

    boxes.requests.clear();
    boxes.answers = {IDYES};
    // Answering yes stores the message although the gateway is still down. It then waits on the
    // server, and the next pass hands nothing over.
    EXPECT_TRUE(owner.SendInfo(receivers));
    EXPECT_EQ(boxes.requests.size(), 1);
    deliver();
    EXPECT_TRUE(m_gateway->taken().empty());
    m_gateway->setAvailable(true);
    deliver();
    ASSERT_EQ(m_gateway->taken().size(), 1u);
    EXPECT_EQ(m_gateway->taken()[0].numbers, QStringList{"13912345678"});
}

TEST_P(OutsideSmsTest, TheWindowChecksItsInputBeforeItCloses)
{
    deliver();
    TWEditForm w;
    w.setDataModule(dm.get());
    w.SetReceivers(ParseOutsideReceivers(QStringLiteral("孙丽:P1@13912345678")));
    w.SendNoteBox->setChecked(true);
    w.show();
    boxes.answers = {IDOK};
    ASSERT_FALSE(w.NodeNmEdit->text().trimmed().isEmpty());
    // What the signature and the nickname add to the text.
    w.MainMemo->clear();
    // With an empty memo the count holds just what is added to the text. The limit of 250 applies
    // to the total: if 10 were added, 240 typed characters would pass and 241 would make 251 and
    // be refused.
    const int extra = w.CharCount;
    // The refusal is a part of the expected message. "251" is looked for because the message names
    // the counted length; the same length passes once the hint is on.
    const struct {
        QString body;
        bool hint;
        const char* refusal; // empty: closes with OK
    } cases[] = {
        {QStringLiteral("   "), false, "消息正文不能为空！"},
        {QString(250 - extra, u'字'), false, ""},
        {QString(251 - extra, u'字'), false, "251"},
        {QString(251 - extra, u'字'), true, ""},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the last request belongs to this text and not to an
        // earlier one.
        boxes.requests.clear();
        w.HintBox->setChecked(c.hint);
        w.MainMemo->setPlainText(c.body);
        EXPECT_EQ(w.Send(), !*c.refusal) << c.body.size();
        if (*c.refusal) {
            ASSERT_FALSE(boxes.requests.isEmpty());
            EXPECT_TRUE(boxes.requests.last().text.contains(QString::fromUtf8(c.refusal))) << boxes.requests.last().text.toStdString();
        } else {
            // The numbers are handed on as person number@mobile; the name from the receiver text
            // is left out.
            EXPECT_EQ(w.SmsNumbers, QStringLiteral("P1@13912345678"));
        }
    }
    // Typed numbers stand for the receivers.
    w.SetDirectNumbers(true);
    w.HintBox->setChecked(false);
    w.MainMemo->setPlainText(QStringLiteral("到货"));
    boxes.requests.clear();
    // P1 is still set as receiver, yet the window asks for a mobile number: once numbers are typed
    // directly, the chosen persons no longer count.
    EXPECT_FALSE(w.Send());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("手机号码")));
    w.CallEdit->setText(QStringLiteral("13900000001,,13900000002"));
    EXPECT_TRUE(w.Send());
    EXPECT_EQ(w.SmsNumbers, QStringLiteral("@13900000001,@13900000002"));
}

TEST_P(OutsideSmsTest, TheChooserNarrowsByClassUnitGroupAndKeepsTheChosenOutOfTheCandidates)
{
    TWSelCustomerForm chooser(dm->DBConn);
    chooser.show();
    // The candidates are read afresh at each call, so the same helper serves after every change of
    // the filters.
    auto mine = [&] {
        QStringList out;
        for (const QString& n : chooser.CandidateNumbers())
            if (n.startsWith(u'P')) out << n;
        out.sort();
        return out;
    };
    // P3 is missing because his unit is a supplier, type 2. P5 and P6 are offered in spite of
    // their numbers, which are checked when a person is added.
    EXPECT_EQ(mine(), (QStringList{"P1", "P2", "P4", "P5", "P6"})) << "the customers' persons";
    chooser.CheckClass(QStringLiteral("C11"), true);
    // U1 is the one unit filed under C11 by the fixture.
    EXPECT_EQ(chooser.UnitNames(), QStringList{QStringLiteral("甲客户")});
    chooser.CheckClass(QStringLiteral("C1"), true);
    // 丙客户 is filed under no class at all and still appears.
    EXPECT_TRUE(chooser.UnitNames().contains(QStringLiteral("丙客户"))) << "a top class lists every unit of the type";
    // Both classes are cleared so that the number group below is tried against all customers'
    // persons.
    chooser.CheckClass(QStringLiteral("C1"), false);
    chooser.CheckClass(QStringLiteral("C11"), false);
    chooser.SelectNumberGroup(chooser.NoGroupBox->findText(QStringLiteral("含888(%888%)")));
    EXPECT_EQ(mine(), QStringList{"P2"});
    // The first entry lifts the group again. Otherwise P3, whose number has no 888, could not show
    // up further down.
    chooser.SelectNumberGroup(0);

    boxes.answers = {IDOK};
    boxes.requests.clear();
    // A missing number and a malformed one are told apart: P5 has none, P6 has letters in his.
    // Each attempt brings up its own box and returns false.
    EXPECT_FALSE(chooser.Add(QStringLiteral("P5")));
    EXPECT_FALSE(chooser.Add(QStringLiteral("P6")));
    ASSERT_EQ(boxes.requests.size(), 2);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("没有手机号码！"));
    EXPECT_EQ(boxes.requests[1].text, QStringLiteral("错误的手机号码格式！"));
    EXPECT_TRUE(chooser.Add(QStringLiteral("P1")));
    EXPECT_FALSE(mine().contains(QStringLiteral("P1")));
    // The search leaves only the persons of 甲客户, so adding all takes P2 and passes over P5 and P6,
    // while P4 of another unit is not touched. P1 was chosen before.
    chooser.SetUnitSearch(QStringLiteral("甲"));
    chooser.AddAll();
    EXPECT_EQ(chooser.ChosenNumbers(), (QStringList{"P1", "P2"})) << "the invalid numbers skipped";
    chooser.SetUnitSearch(QStringLiteral("没有这个单位"));
    EXPECT_TRUE(chooser.CandidateNumbers().isEmpty());
    // The search text fits no unit, yet the supplier's person appears, so changing the type also
    // drops the search.
    chooser.SetCustType(QStringLiteral("供应商"));
    EXPECT_EQ(mine(), QStringList{"P3"});
    chooser.Confirm();
    // The chosen persons outlast the later changes of search and type, and they come in the order
    // they were added.
    ASSERT_EQ(chooser.Result().size(), 2u);
    EXPECT_EQ(chooser.Result()[1].ManNm + u'@' + chooser.Result()[1].MobileNo, QStringLiteral("周强@13688885555"));

    // An operator with a leash sees only his range; receivers outside it are not taken over.
    leash("EmpLeash", "0031");
    // A new chooser is built after the leash is set, so that its lists are read under the narrower
    // range.
    TWSelCustomerForm limited(dm->DBConn);
    EXPECT_EQ(limited.UnitNames(), QStringList{QStringLiteral("甲客户")});
    // P4 belongs to U3, outside the range of 0031, and is dropped from the earlier selection
    // without stopping P1.
    limited.LoadSelection(ParseOutsideReceivers(QStringLiteral("P1@13912345678,P4@13900000004")), true);
    EXPECT_EQ(limited.ChosenNumbers(), QStringList{"P1"});
}

TEST_P(OutsideSmsTest, IncomingMessagesArriveOnceAndTheListShowsQueriesAndDeletesThemUnderItsRight)
{
    // One sender of each sort: a known person, an unknown number, an employee, and a person whose
    // message is marked as dealt with below. They do not arrive in order of time, so the list has
    // to sort them, and 23:59 tests the end of a day.
    m_gateway->receive(QStringLiteral("13912345678"), QStringLiteral("收到，谢谢"), QStringLiteral("2026-12-30 10:00:00"));
    m_gateway->receive(QStringLiteral("18600000000"), QStringLiteral("请问价格？"), QStringLiteral("2026-12-30 23:59:00"));
    m_gateway->receive(QStringLiteral("13900000031"), QStringLiteral("我是张三"), QStringLiteral("2026-12-30 11:00:00"));
    m_gateway->receive(QStringLiteral("13688885555"), QStringLiteral("已处理的"), QStringLiteral("2026-12-29 09:00:00"));
    deliver();
    deliver();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA007")), 4) << "each message once";
    // The view finds the sender by his number, outside persons in CustName and employees in EmpNm.
    EXPECT_EQ(text(QStringLiteral("SELECT CustName FROM VDA007 WHERE CallNo = '13912345678'")), QStringLiteral("孙丽"));
    EXPECT_EQ(text(QStringLiteral("SELECT EmpNm FROM VDA007 WHERE CallNo = '13900000031'")), QStringLiteral("张三"));
    // Marked straight in the table, so that the list has a message it should leave out.
    direct(QStringLiteral("UPDATE TDA007 SET TransactMark = 1 WHERE CallNo = '13688885555'"));

    // What he may not do, the server refuses: a delete outside an operation, and one without 204.
    const QString anyId = text(QStringLiteral("SELECT MIN(ID) FROM TDA007"));
    // The first delete runs without any operation. The second opens one naming 204, which this
    // operator does not hold; the exception leaves the scope before it is committed.
    EXPECT_THROW(bills::execute(dm->DBConn, QStringLiteral("DELETE FROM TDA007 WHERE ID = ") + anyId), std::exception);
    EXPECT_THROW(
        {
            TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TDA007"), 204, {}));
            bills::execute(dm->DBConn, QStringLiteral("DELETE FROM TDA007 WHERE ID = ") + anyId);
            scope.commit();
        },
        std::exception);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA007")), 4);

    asSuperUser();
    TWMesDispatch list(dm->DBConn);
    list.show();
    // Of the four messages, the employee's and the marked one are left out. The remaining two
    // stand at 23:59 and 10:00.
    EXPECT_EQ(list.Column(QStringLiteral("CallNo")), (QStringList{"18600000000", "13912345678"})) << "newest first, no employee, nothing dealt with";
    EXPECT_EQ(list.Column(QStringLiteral("ReceiveTime")).last(), QStringLiteral("2026-12-30 10:00"));
    // Conditions that are not named keep their defaults. A typed % finds nothing, so it is taken
    // as a character and not as a wildcard. An end date covers its whole day, including 23:59. The
    // 29th gives nothing because its one message is dealt with, and U1 lacks P2's for the same
    // reason.
    const struct {
        IncomingSmsConditions c;
        QStringList numbers;
    } queries[] = {
        {{.CallNo = QStringLiteral("1391")}, {"13912345678"}},
        {{.MessageText = QStringLiteral("谢谢")}, {"13912345678"}},
        {{.MessageText = QStringLiteral("%")}, {}},
        {{.CustNo = QStringLiteral("U1")}, {"13912345678"}},
        {{.From = QDate(2026, 12, 30), .To = QDate(2026, 12, 30)}, {"18600000000", "13912345678"}},
        {{.To = QDate(2026, 12, 29)}, {}},
    };
    for (const auto& q : queries) {
        list.Query(q.c);
        EXPECT_EQ(list.Column(QStringLiteral("CallNo")), q.numbers) << q.c.CallNo.toStdString() << q.c.MessageText.toStdString();
    }
    // A start after the end is refused with an exception and not answered with an empty list.
    EXPECT_THROW(list.Query({.From = QDate(2026, 12, 30), .To = QDate(2026, 12, 29)}), std::exception);

    // Empty conditions bring both rows back after the last query that ran.
    list.Query({});
    EXPECT_FALSE(list.actDelete->isEnabled());
    // The Mark column holds the key by which a row is marked. The first row is the newest, from
    // the unknown number 18600000000, so P1's message is the one left after the delete.
    const QString unknown = list.Column(QStringLiteral("Mark")).first();
    list.SetMarked(unknown, true);
    EXPECT_TRUE(list.actDelete->isEnabled());
    boxes.answers = {IDYES};
    list.DeleteMarked();
    EXPECT_EQ(list.Column(QStringLiteral("CallNo")), QStringList{"13912345678"});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA007")), 3);
}

TEST_P(OutsideSmsTest, ThePersonFormSendsThroughTheOutsideWindowAndOpensTheIncomingList)
{
    registerMessagesModule();
    asSuperUser();
    deliver();
    TTAD007_Form form;
    form.setDataModule(dm.get());
    // No menu opens the form here, so the test hands over its object number and rights itself,
    // ahead of Initialize.
    form.ObjectNo = 1542;
    form.Permission = dm->Permission;
    form.TakeRights(dm->Permission->RightsOn(1542));
    form.Initialize();
    form.show();
    // The employee condition is emptied so that the query is not narrowed to one employee's
    // persons.
    form.EmpNo->SetValue(QString());
    form.RunQuery();
    EXPECT_TRUE(form.Action(QStringLiteral("actMesDis"))->isVisible());
    // Sending takes two steps: this starts the choice of rows, and the OK further down opens the
    // message window for the rows selected between.
    form.actSendNoteStartExecute();
    for (const char* p : {"P1", "P4", "P5"}) form.RowSelect()->Select(Variant(QLatin1String(p)));
    // The runner has to be in place before the OK, because the window opens and is answered inside
    // that call.
    typeAndSend(QStringLiteral("周五来访"));
    form.ActionOKExecute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA003 WHERE ReceiveManNo IN ('P1', 'P4')")), 2) << "P5 has no number";
    // Both copies carry the same text, so MIN merely brings it down to one value. The signature is
    // now the super user's.
    EXPECT_EQ(text(QStringLiteral("SELECT MIN(SendText) FROM TDA003")), QStringLiteral("周五来访(系统管理员)"));

    m_gateway->receive(QStringLiteral("13912345678"), QStringLiteral("好的"));
    deliver();
    // No list can have -1 rows, so this value remains visible if the window never opens.
    int shown = -1;
    // This takes the place of the runner that typed the message; the next modal window has to be
    // the incoming list or the cast throws.
    TVQInfoRootForm::ModalRunner() = [&shown](TvqRootForm& w) {
        shown = dynamic_cast<TWMesDispatch&>(w).RowCount();
        return mrCancel;
    };
    form.Action(QStringLiteral("actMesDis"))->Execute();
    EXPECT_EQ(shown, 1);
}

// Pictures for people (build/screens/): the outside message window, the chooser and the incoming list.
TEST_P(OutsideSmsTest, Screenshots)
{
    deliver();
    TWEditForm w;
    w.setDataModule(dm.get());
    w.SetReceivers(ParseOutsideReceivers(QStringLiteral("孙丽:P1@13912345678,郑伟:P4@13900000004")));
    w.AllowCustomerChoice(true);
    w.SendNoteBox->setChecked(true);
    w.show();
    w.MainMemo->setPlainText(QStringLiteral("您好，样品已于今日发出，请注意查收。"));
    // An empty answer from the saving fails the test. How the picture looks is left to the people
    // viewing it.
    EXPECT_FALSE(saveScreenshot(&w, QStringLiteral("outside-sms-window")).isEmpty());
    TWSelCustomerForm chooser(dm->DBConn);
    chooser.show();
    chooser.Add(QStringLiteral("P1"));
    EXPECT_FALSE(saveScreenshot(&chooser, QStringLiteral("outside-person-chooser")).isEmpty());
    m_gateway->receive(QStringLiteral("13912345678"), QStringLiteral("收到，谢谢！"), QStringLiteral("2026-12-30 10:00:00"));
    m_gateway->receive(QStringLiteral("18600000000"), QStringLiteral("请问报价？"), QStringLiteral("2026-12-30 11:00:00"));
    deliver();
    // The incoming list is opened as super user, so the change of user comes before it is built.
    asSuperUser();
    TWMesDispatch list(dm->DBConn);
    list.show();
    EXPECT_FALSE(saveScreenshot(&list, QStringLiteral("incoming-sms-manager")).isEmpty());
}

// After a restart of the data server nobody has opened the account set yet; the
// outbox finds it where the account sets are kept (the data folder, or on
// PostgreSQL the service program's list of them) and sends what waits.
TEST_P(OutsideSmsTest, WhatWaitsGoesOutAfterARestartBeforeAnyoneOpensTheAccountSet)
{
    deliver(); // the gateway has answered
    TWInfoOwner owner(dm->DBConn, nullptr);
    typeAndSend(QStringLiteral("夜间提醒"));
    // No pass of the outbox follows here, so the message is still waiting when the server is
    // restarted.
    ASSERT_TRUE(owner.SendInfo(owner.ParseReceivers(QStringLiteral("孙丽:P1@13912345678"))));

    // The settings are taken from the running server and used again for the restart. The name of
    // the system database is set on PostgreSQL alone and stays empty otherwise.
    auto config = serverConfig();
    QString systemDatabase;
    if (isPg()) {
        // The service program's system database, listing this account set, readable by the server's role.
        systemDatabase = config.systemDatabase;
        // PostgreSQL creates a database only over a connection to another one, so the existing
        // postgres database is used for it.
        db::ConnectionSettings admin = settings();
        admin.database = QStringLiteral("postgres");
        db::Connection::open(admin)->executeScript(QStringLiteral("CREATE DATABASE %1").arg(systemDatabase));
        db::ConnectionSettings sys = admin;
        sys.database = systemDatabase;
        auto c = schema::openSystemDatabase(sys);
        c->executeScript(QStringLiteral("INSERT INTO TAS000 (SuiteName) VALUES ('%1')").arg(m_accountSet));
        // A server with a role of its own needs the right to read the list. Without a role there
        // is nobody to grant it to.
        if (!serverRole().isEmpty()) c->executeScript(QStringLiteral("GRANT SELECT ON TAS000 TO %1").arg(serverRole()));
    }
    // The guard also runs when an ASSERT leaves the test early, so the extra database is not left
    // behind. It is declared after the name it refers to and so runs while that still exists.
    // FORCE ends the connections the restarted server may still hold, which would otherwise block
    // the drop.
    const auto dropSystemDatabase = qScopeGuard([&] {
        if (systemDatabase.isEmpty()) return;
        db::ConnectionSettings admin = settings();
        admin.database = QStringLiteral("postgres");
        db::Connection::open(admin)->executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(systemDatabase));
    });
    // The clients are disconnected and none is opened again before the pass, so the outbox has to
    // find the account set by itself.
    DisconnectDataClients();
    startServer(config);
    deliver();
    const auto taken = m_gateway->taken();
    ASSERT_FALSE(taken.empty());
    // The last submission is checked without counting them, as the test is about the waiting
    // message arriving at all.
    EXPECT_EQ(taken.back().numbers, QStringList{"13912345678"});
    EXPECT_EQ(taken.back().text, QStringLiteral("夜间提醒(采购员)"));
}

// The parameterized tests above are run on both database backends. The plain test of the texts
// needs no database and is not among them.
ORVIA_BOTH_BACKENDS(OutsideSmsTest);

} // namespace
