// Conversations and short notes in their windows, through the data server:
// only a conversation's two people reply, confirm, change or withdraw, each
// refusal says why and changes nothing; a note is replied to by its receiver
// and confirmed by its sender once replied, every line of it shown.
#include "tests/modules/messages/MessagesFixture.h"

#include "framework/data/bills/BillSql.h"

#include "modules/messages/forms/TAddresseeForm.h"
#include "modules/messages/notes/TMsgManage.h"
#include "modules/messages/notes/TMsgSend.h"
#include "platform/core/BusinessClock.h"
#include "platform/ui/Screenshot.h"

#include <QColor>
#include <QDateEdit>
#include <QHeaderView>
#include <QTest>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace orvia;
using namespace orvia::modules::messages;
using namespace orvia::testing;

namespace {

class ConversationsTest : public MessagesTest {
protected:
    void TearDown() override
    {
        TVQInfoRootForm::ModalRunner() = {};
        MessagesTest::TearDown();
    }
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
    QString rows(const QString& no)
    {
        QStringList out;
        auto c = db->query(QStringLiteral("SELECT Sn, SendManNo, ReceiveManNo, AffirmMark FROM TDA001 WHERE InfoNo = '%1' ORDER BY Sn").arg(no));
        while (c->next()) out << QStringLiteral("%1:%2>%3%4").arg(c->getInt64(0)).arg(c->getString(1), c->getString(2), c->isNull(3) ? "" : "+");
        return out.join(u' ');
    }
};

TEST_P(ConversationsTest, OnlyTheTwoPeopleOfAConversationReplyConfirmChangeOrWithdraw)
{
    // The super user (0001) starts one with the operator (0002) and one with 张三.
    asSuperUser();
    TMsgManage admin;
    admin.setDataModule(dm.get());
    admin.show();
    admin.StartConversations({"0002"}, QStringLiteral("下午开会"));
    const QString ours = admin.CurrentConversation();
    admin.StartConversations({"0031"}, QStringLiteral("张三你好"));
    const QString theirs = admin.CurrentConversation();
    EXPECT_EQ(rows(ours), QStringLiteral("1:0001>0002"));

    asOperator();
    // He reads his own conversations alone: not the other pair's, nor the table with his own SQL.
    EXPECT_NE(crafted("RDA001_ConversationText", {{"@InfoNo", theirs}}), QString());
    for (const char* table : {"TDA001", "VDA001"})
        EXPECT_THROW(bills::openRows(dm->DBConn, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table))), std::exception) << table;
    TMsgManage form;
    form.setDataModule(dm.get());
    form.show();
    ASSERT_EQ(form.ReceivedPeople->count(), 1);
    EXPECT_EQ(form.ReceivedPeople->item(0)->text(), QStringLiteral("系统管理员"));
    form.Tabs->setCurrentIndex(1);
    form.ReceivedPeople->setCurrentRow(0);
    ASSERT_EQ(form.Conversations->rowCount(), 1);
    EXPECT_EQ(form.Conversations->item(0, 2)->text(), QStringLiteral("未确认"));
    EXPECT_TRUE(form.ConversationText->toPlainText().contains(QStringLiteral(" 系统管理员\n下午开会\n")));
    // The period: from the first of the server's month to today.
    EXPECT_EQ(form.DateTimePickerFrom->date(), QDate(BusinessClock::currentDate().year(), BusinessClock::currentDate().month(), 1));
    EXPECT_EQ(form.DateTimePickerTo->date(), BusinessClock::currentDate());
    // The other spoke last: he answers or confirms, and has nothing of his own to change.
    const auto enabled = [&form] {
        QString out;
        for (QPushButton* b : {form.actReply, form.actConfirm, form.actEdit, form.actDelete}) out += b->isEnabled() ? u'1' : u'0';
        return out;
    };
    EXPECT_EQ(enabled(), QStringLiteral("1100"));
    // A reply or a change is typed in the text window (OK only with a text); what it offered is kept.
    QString offeredText;
    bool okWithoutText = true;
    const auto typing = [&](const QString& typed) {
        TVQInfoRootForm::ModalRunner() = [&offeredText, &okWithoutText, typed](TvqRootForm& shown) {
            auto& dialog = dynamic_cast<TMsgSend&>(shown);
            EXPECT_TRUE(dialog.ReceiverPanel->isHidden()) << "a text alone";
            offeredText = dialog.Msgtext->toPlainText();
            dialog.Msgtext->clear();
            okWithoutText = dialog.ActionOK->isEnabled();
            dialog.Msgtext->setPlainText(typed);
            dialog.ActionOK->click();
            return dialog.ModalResult();
        };
    };
    typing(QStringLiteral("好的"));
    form.actReply->click();
    EXPECT_FALSE(okWithoutText);
    EXPECT_EQ(rows(ours), QStringLiteral("1:0001>0002+ 2:0002>0001"));
    EXPECT_EQ(enabled(), QStringLiteral("0011")) << "he spoke last, unconfirmed";
    // His own reply he changes (offered for changing), or withdraws (the message he answered waits again).
    typing(QStringLiteral("好的，三点到"));
    form.actEdit->click();
    EXPECT_EQ(offeredText, QStringLiteral("好的"));
    EXPECT_EQ(text(QStringLiteral("SELECT InfoText FROM TDA001 WHERE InfoNo = '%1' AND Sn = 2").arg(ours)), QStringLiteral("好的，三点到"));
    TVQInfoRootForm::ModalRunner() = {};
    boxes.answers = {IDNO};
    form.actDelete->click();
    EXPECT_EQ(lastBox(), QStringLiteral("是否删除这条信息？"));
    EXPECT_EQ(rows(ours), QStringLiteral("1:0001>0002+ 2:0002>0001")) << "not without his yes";
    boxes.answers = {IDYES};
    form.actDelete->click();
    EXPECT_EQ(rows(ours), QStringLiteral("1:0001>0002"));
    typing(QStringLiteral("收到"));
    form.actReply->click();
    TVQInfoRootForm::ModalRunner() = {};
    EXPECT_FALSE(saveScreenshot(&form, QStringLiteral("messages-short-message-manager")).isEmpty());

    // "发送": a conversation with each employee chosen in the send window (never himself), all with its text.
    QStringList offered;
    bool okBeforeText = true;
    TVQInfoRootForm::ModalRunner() = [&](TvqRootForm& shown) {
        auto& send = dynamic_cast<TMsgSend&>(shown);
        send.SelectNode(QStringLiteral("-2"));
        offered << send.EmployeeNames().join(u',');
        send.SelectNode(QStringLiteral("02"));
        offered << send.EmployeeNames().join(u',');
        send.SelectNode(QStringLiteral("01"));
        offered << send.EmployeeNames().join(u',');
        send.AddSelected({0, 1});
        // A title click orders the employees by that column, the other way round at the next click.
        QHeaderView* titles = send.gridResult->horizontalHeader();
        for (int click = 0; click < 2; ++click)
            QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(titles->sectionViewportPosition(0) + 4, titles->height() / 2));
        offered << send.EmployeeNames().join(u',');
        okBeforeText = send.ActionOK->isEnabled();
        send.Msgtext->setPlainText(QStringLiteral("明天见"));
        send.ActionOK->click();
        return send.ModalResult();
    };
    form.actNew->click();
    TVQInfoRootForm::ModalRunner() = {};
    EXPECT_EQ(offered, (QStringList{"", "李四", "张三,王五,系统管理员", "系统管理员,王五,张三"}));
    EXPECT_FALSE(okBeforeText);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA001 WHERE SendManNo = '0002' AND Sn = 1 AND InfoText = '明天见' AND "
                                   "ReceiveManNo IN ('0031', '0033')")),
              2);

    // Another pair's conversation: every change is refused and nothing moves.
    for (const auto& [procedure, inputs] :
         std::vector<std::pair<const char*, std::vector<std::pair<const char*, Variant>>>>{
             {"RDA001_Reply", {{"@InfoNo", theirs}, {"@InfoText", "插话"}}},
             {"RDA001_Confirm", {{"@InfoNo", theirs}}},
             {"RDA001_UpdateLast", {{"@InfoNo", theirs}, {"@InfoText", "改掉"}}},
             {"RDA001_DeleteLast", {{"@InfoNo", theirs}}}}) {
        TADOStoredProc proc;
        proc.SetConnection(&dm->DBConn);
        proc.SetProcedureName(QString::fromLatin1(procedure) + QStringLiteral(";1"));
        proc.Parameters().Refresh();
        for (const auto& [p, v] : inputs) proc.Parameters().ParamByName(QString::fromLatin1(p)).SetValue(v);
        try {
            proc.ExecProc();
            ADD_FAILURE() << procedure << " ran for one who is no party";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("您不是该会话的参与人"))) << procedure;
        }
    }
    EXPECT_EQ(rows(theirs), QStringLiteral("1:0001>0031"));
    // A period without the conversations shows nobody.
    form.DateTimePickerFrom->setDate(BusinessClock::currentDate().addDays(1));
    EXPECT_EQ(form.SentPeople->count() + form.ReceivedPeople->count(), 0);
    // What the other confirmed he cannot change.
    asSuperUser();
    admin.Reload();
    TMsgAccess(dm->DBConn).Confirm(ours);
    asOperator();
    EXPECT_NE(crafted("RDA001_UpdateLast", {{"@InfoNo", ours}, {"@InfoText", "再改"}}).indexOf(QStringLiteral("对方已确认")), -1);
    EXPECT_EQ(rows(ours), QStringLiteral("1:0001>0002+ 2:0002>0001+"));
}

TEST_P(ConversationsTest, ANoteIsRepliedToByItsReceiverAndConfirmedByItsSender)
{
    // A note another part of the system left for the operator, its last line without "#13".
    direct(QStringLiteral("INSERT INTO TDA001 (SendManNo, ReceiveManNo, SendTime, InfoText) VALUES ('0001', '0002', '%1', "
                          "'第一行#13第二行')")
               .arg(storedDay(BusinessClock::today())));
    TNoteRecvForm form;
    form.setDataModule(dm.get());
    form.show();
    ASSERT_EQ(form.NoteCount(), 1);
    form.ChooseNote(0);
    EXPECT_EQ(form.NoteText->toPlainText(), QStringLiteral("第一行\n第二行"));
    EXPECT_TRUE(form.CanRevert());
    EXPECT_FALSE(form.CanConfirm());
    EXPECT_EQ(form.RowColour(0), QColor(128, 128, 128)) << "his to answer";
    const int id = count(QStringLiteral("SELECT ID FROM TDA001"));
    // The receiver cannot confirm his own reply; the sender can, once.
    EXPECT_NE(crafted("RDA001_AffirmNote", {{"@ID", id}}), QString());
    form.RevertText->setPlainText(QStringLiteral("已处理\n明天交"));
    form.actRevert->click();
    EXPECT_EQ(text(QStringLiteral("SELECT RevertInfoText FROM TDA001 WHERE ID = %1").arg(id)), QStringLiteral("已处理#13明天交#13"));
    asSuperUser();
    EXPECT_NE(crafted("RDA001_ReplyNote", {{"@ID", id}, {"@RevertInfoText", "代回"}}), QString());
    form.LoadUserMessages();
    form.ChooseNote(0);
    EXPECT_TRUE(form.CanConfirm());
    EXPECT_EQ(form.RowColour(0), QColor(192, 192, 192)) << "his note has a reply";
    form.actOK->click();
    EXPECT_EQ(form.Notes->item(0, 0)->background().color(), QColor(192, 192, 192)) << "replied to, and so it stays";
    EXPECT_FALSE(scalar(QStringLiteral("SELECT AffirmTime FROM TDA001 WHERE ID = %1").arg(id)).isEmpty());
    // Confirmed, the receiver's reply stays as it was.
    asOperator();
    EXPECT_NE(crafted("RDA001_ReplyNote", {{"@ID", id}, {"@RevertInfoText", "改回复"}}), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT RevertInfoText FROM TDA001 WHERE ID = %1").arg(id)), QStringLiteral("已处理#13明天交#13"));
}

ORVIA_BOTH_BACKENDS(ConversationsTest);

} // namespace
