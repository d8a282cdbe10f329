// The message procedures through the data server, for the session's operator:
// the sender is his own employee (only the super user names another), only
// the sender changes his message, a receiver confirms only for himself, the
// sending limit keeps receivers inside the permitted departments, and a
// message is stored whole with its receivers, attachments, bill link and
// short messages or not at all.
#include "tests/modules/messages/MessagesFixture.h"

#include "framework/data/datamodules/TMesOnLine.h"
#include "modules/messages/core/MessageRoutines.h"
#include "modules/messages/core/MessageTempFolder.h"
#include "modules/messages/core/TInfoManage.h"
#include "modules/messages/forms/AttachmentDownload.h"
#include "modules/messages/forms/TSelNodeListForm.h"
#include "modules/messages/core/TInfoOwner.h"
#include "framework/data/bills/BillSql.h"
#include <QFileInfo>
#include "platform/core/BusinessClock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace orvia;
using namespace orvia::modules::messages;
using namespace orvia::testing;

namespace {

class MessageProceduresTest : public MessagesTest {
protected:
    QString sent(const char* body, std::initializer_list<const char*> receivers, const QString& sms = {})
    {
        TInfoModule module(dm->DBConn);
        TVQInformation info = message(QString::fromUtf8(body), receivers);
        module.NewInfo(info, true, true, sms);
        return info.InfoNo;
    }
    QString sender(const QString& infoNo) { return text(QStringLiteral("SELECT SendManNo FROM TDA002 WHERE InfoNo = '%1'").arg(infoNo)); }
    int messages() { return count(QStringLiteral("SELECT COUNT(*) FROM TDA002")); }
    // A file the operator attaches, in the folder.
    static QString attachable(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(dir.path()).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size()) << path.toStdString();
        return path;
    }
};

TEST_P(MessageProceduresTest, TheSenderIsTheOperatorsOwnEmployeeUnlessTheSuperUserNamesAnother)
{
    TInfoModule module(dm->DBConn);
    TVQInformation forged = message(QStringLiteral("月底盘点请准备"), {"0031"});
    forged.Sender = employee("0001");
    module.NewInfo(forged, true);
    ASSERT_FALSE(forged.InfoNo.isEmpty());
    EXPECT_EQ(sender(forged.InfoNo), QStringLiteral("0002"));
    EXPECT_GT(forged.SendTime.serial(), 0);
    EXPECT_GT(forged.RegTime.serial(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA006 WHERE InfoNo = '%1' AND ReceiveManNo = '0031' AND IfBrowse = 1 AND "
                                   "AffirmTime IS NULL").arg(forged.InfoNo)),
              1);
    EXPECT_EQ(text(QStringLiteral("SELECT InfoTitle FROM TDA002 WHERE InfoNo = '%1'").arg(forged.InfoNo)), QStringLiteral("月底盘点请准备"));

    asSuperUser();
    TVQInformation named = message(QStringLiteral("代发通知"), {"0032"});
    named.Sender = employee("0031");
    module.NewInfo(named, true);
    EXPECT_EQ(sender(named.InfoNo), QStringLiteral("0031"));
}

TEST_P(MessageProceduresTest, OnlyTheSenderChangesHisMessageAndAReceiverConfirmsOnlyForHimself)
{
    asSuperUser();
    TInfoModule module(dm->DBConn);
    TVQInformation other = message(QStringLiteral("张三的消息"), {"0002", "0032"});
    other.Sender = employee("0031");
    module.NewInfo(other, false);
    const QString no = other.InfoNo;
    asOperator();

    // Every change of another's message is refused and changes nothing.
    const QString refused = QStringLiteral("只有消息的发送人才能修改消息“%1”。").arg(no);
    struct Case {
        const char* procedure;
        std::initializer_list<std::pair<const char*, Variant>> inputs;
    };
    const Case cases[] = {
        {"RDA002_EditInfo", {{"@InfoNo", no}, {"@InfoText", "改过的"}, {"@InfoKind", 1}, {"@ReManList", "0033"}, {"@ReManType", 1}}},
        {"RDA002_DeleteInfo", {{"@InfoNo", no}}},
        {"RDA002_SendInfo", {{"@InfoNo", no}}},
        {"RDA002_SetInfoUsed", {{"@InfoNo", no}, {"@IfUsed", 0}}},
        {"RDA006_AddLookMans", {{"@InfoNo", no}, {"@LookMansList", "0033"}}},
        {"RDA006_EditReManList", {{"@InfoNo", no}, {"@ReManType", 1}, {"@ReManList", "0033"}}},
        {"RDA003_SendNode", {{"@InfoNo", no}, {"@InfoText", "x"}, {"@ReManCallList", "0032@13688800032"}, {"@ReManType", 1}}},
        {"RDA010_SAVEATTACH", {{"@InfoNo", no}, {"@AttachNo", 1}, {"@AttachName", "a.txt"}, {"@AttachText", Variant(QByteArray("x"))}}},
        {"RDA028_SavePublish", {{"@InfoNo", no}, {"@ExamineDept", "01"}, {"@IfPublish", 1}}},
    };
    for (const Case& c : cases) EXPECT_TRUE(crafted(c.procedure, c.inputs).contains(refused)) << c.procedure;
    EXPECT_EQ(text(QStringLiteral("SELECT InfoText || '/' || CAST(StopUseState AS VARCHAR(5)) FROM TDA002 WHERE InfoNo = '%1'").arg(no)),
              QStringLiteral("张三的消息/1"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT SendTime FROM TDA002 WHERE InfoNo = '%1'").arg(no)).isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA006 WHERE InfoNo = '%1'").arg(no)), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA003")) + count(QStringLiteral("SELECT COUNT(*) FROM TDA010")) +
                  count(QStringLiteral("SELECT COUNT(*) FROM TDA028")),
              0);

    // Confirming for another receiver is refused; his own confirmation comes back.
    EXPECT_TRUE(crafted("RDA006_AffirmInfo", {{"@InfoNo", no}, {"@ReManNo", "0032"}}).contains(QStringLiteral("只能确认自己收到的消息。")));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT AffirmTime FROM TDA006 WHERE InfoNo = '%1' AND ReceiveManNo = '0032'").arg(no)).isEmpty());
    module.AffirmInfo(other);
    EXPECT_GT(FindMan(other.Receivers, QStringLiteral("0002"))->AffirmTime.serial(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA006 WHERE InfoNo = '%1' AND ReceiveManNo = '0002' AND AffirmTime IS NOT NULL "
                                   "AND IfBrowse = 0").arg(no)),
              1);
    // Not a party of a message: nothing to confirm.
    const QString mine = sent("采购计划", {"0031"});
    EXPECT_THROW(
        {
            TVQInformation m;
            m.InfoNo = mine;
            module.AffirmInfo(m);
        },
        Exception);
}

TEST_P(MessageProceduresTest, TheSenderEditsSendsAndDeletesHisOwnMessageUntilAReceiverHasConfirmedIt)
{
    TInfoModule module(dm->DBConn);
    TVQInformation info = message(QStringLiteral("草稿"), {"0031"});
    module.NewInfo(info, false);
    EXPECT_EQ(info.SendTime.serial(), 0);
    info.InfoText = QStringLiteral("正式通知");
    info.Receivers = {employee("0031"), employee("0033")};
    module.EditInfo(info, false, true);
    module.SendInfo(info);
    EXPECT_GT(info.SendTime.serial(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA006 WHERE InfoNo = '%1'").arg(info.InfoNo)), 2);
    info.ReaderList = {employee("0032")};
    module.AddLookMans(info);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA006 WHERE InfoNo = '%1' AND ReceiveManHandleType = 2").arg(info.InfoNo)), 1);
    module.SetInfoUsed(info, false);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA002 WHERE InfoNo = '%1' AND StopUseState = 0").arg(info.InfoNo)), 1);

    module.DeleteInfo(info);
    EXPECT_EQ(messages(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA006")), 0);

    // Once a receiver has confirmed, the receivers change keeping who confirmed, the text no more.
    asSuperUser();
    TVQInformation notice = message(QStringLiteral("请确认"), {"0002", "0031"});
    notice.Sender = employee("0001");
    module.NewInfo(notice, true);
    asOperator();
    module.AffirmInfo(notice);
    asSuperUser();
    notice.Receivers = {employee("0002"), employee("0032")};
    module.EditReManList(notice);
    EXPECT_EQ(text(QStringLiteral("SELECT MIN(ReceiveManNo) || '/' || CAST(COUNT(*) AS VARCHAR(5)) FROM TDA006 WHERE InfoNo = '%1' AND "
                                  "ReceiveManHandleType = 1 AND AffirmTime IS NOT NULL").arg(notice.InfoNo)),
              QStringLiteral("0002/1"));
    notice.InfoText = QStringLiteral("再改");
    try {
        module.EditInfo(notice, false, true);
        ADD_FAILURE() << "a confirmed message was edited";
    } catch (const Exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("编辑出错！\r\n该消息已有收件人确认，不能再修改！"));
    }
    module.DeleteInfo(notice);
    EXPECT_EQ(messages(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA006")), 0);
}

TEST_P(MessageProceduresTest, WithTheSendingLimitOnReceiversOutsideThePermittedDepartmentsAreRefused)
{
    // The operator's message rights allow 综合部 (01) only.
    const int object = count(QStringLiteral("SELECT ObjectNo FROM TAS030 WHERE BlKindNo = 'COLOOK'"));
    ASSERT_GT(object, 0);
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, DeptList) VALUES (2, %1, '01')").arg(object));
    EXPECT_FALSE(sent("限制关闭时", {"0032"}).isEmpty());

    direct(QStringLiteral("UPDATE TAS007 SET CfgText = '启用' WHERE CfgNo = '发送消息权限'"));
    const int before = messages();
    TInfoModule module(dm->DBConn);
    TVQInformation outside = message(QStringLiteral("给采购部"), {"0031", "0032"});
    try {
        module.NewInfo(outside, true);
        ADD_FAILURE() << "a receiver outside the permitted departments was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("新增出错！\r\n您没有给员工“0032”所在部门发送消息的权限。"));
    }
    EXPECT_EQ(messages(), before);
    const QString inside = sent("给综合部", {"0031"});
    EXPECT_FALSE(inside.isEmpty());
    // Nor can a receiver be added afterwards.
    EXPECT_TRUE(crafted("RDA006_EditReManList", {{"@InfoNo", inside}, {"@ReManType", 1}, {"@ReManList", "0031,0032"}})
                    .contains(QStringLiteral("0032")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA006 WHERE InfoNo = '%1'").arg(inside)), 1);
    // The super user is not limited.
    asSuperUser();
    EXPECT_FALSE(sent("管理员通知", {"0032"}).isEmpty());
}

TEST_P(MessageProceduresTest, AFailingBillLinkLeavesNoMessageShortMessageOrAttachment)
{
    QTemporaryDir dir;
    const QString file = attachable(dir, QStringLiteral("报价单.txt"), "quote");
    TInfoModule module(dm->DBConn);
    const QString temporary = module.SaveAttachments(QString(), {{1, file}});
    ASSERT_TRUE(temporary.startsWith(u'{'));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA010 WHERE InfoNo = '%1' AND FileSize = 5").arg(temporary)), 1);

    TVQInformation info = message(QStringLiteral("请审核这张单据"), {"0031"});
    info.InfoNo = temporary;
    info.BlKindNo = QStringLiteral("NOSUCH");
    info.BlNo = QStringLiteral("JD0001");
    EXPECT_THROW(module.NewInfo(info, true, true, QStringLiteral("0031@13900000031")), Exception);
    EXPECT_EQ(messages(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA003")) + count(QStringLiteral("SELECT COUNT(*) FROM TDA006")) +
                  count(QStringLiteral("SELECT COUNT(*) FROM TDA021")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA010 WHERE InfoNo = '%1'").arg(temporary)), 1);

    // With a real bill kind everything is stored under the new number.
    info.BlKindNo = QStringLiteral("TBC001");
    module.NewInfo(info, true, true, QStringLiteral("0031@13900000031"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA010 WHERE InfoNo = '%1'").arg(info.InfoNo)), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA021 WHERE InfoNo = '%1' AND RelevancyBlNo = 'JD0001' AND RelevancyBlKindNo = "
                                   "'TBC001'").arg(info.InfoNo)),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA003 WHERE InfoNo = '%1'").arg(info.InfoNo)), 1);
    // Another's message number is no temporary number to take attachments from.
    TVQInformation thief = message(QStringLiteral("拿附件"), {"0031"});
    thief.InfoNo = info.InfoNo;
    EXPECT_THROW(module.NewInfo(thief, true), Exception);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA010 WHERE InfoNo = '%1'").arg(info.InfoNo)), 1);

    // The attachment comes back whole; a download that cannot be written leaves the target as it was.
    int found = -1;
    const QString target = QDir(dir.path()).filePath(QStringLiteral("下载.txt"));
    module.DownloadAttachment(info.InfoNo, 1, found, target);
    EXPECT_EQ(found, 1);
    QFile back(target);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray("quote"));
    module.DownloadAttachment(info.InfoNo, 9, found, target);
    EXPECT_EQ(found, 0);
}

TEST_P(MessageProceduresTest, AShortMessageCopyIsQueuedOncePerReceiverWithAMobileNumberAndTheSendersSignature)
{
    // 0033 has no mobile number; the number typed for 0031 is not the one he registered.
    const QString no = sent("明天九点开会", {"0031", "0033"}, QStringLiteral("0031@13111111111,0033@"));
    auto row = [&](const char* column) {
        return text(QStringLiteral("SELECT %1 FROM TDA003 WHERE InfoNo = '%2' AND ReceiveManNo = '0031'").arg(QLatin1String(column), no));
    };
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA003 WHERE InfoNo = '%1'").arg(no)), 1);
    EXPECT_EQ(row("MobileNo"), QStringLiteral("13900000031"));
    EXPECT_EQ(row("SendText"), QString::number(no.toLongLong() % 10000) + QStringLiteral("@采购员:明天九点开会"));
    EXPECT_EQ(row("SendPriority"), QStringLiteral("5"));
    EXPECT_FALSE(row("MessageNo").isEmpty());

    // One who is no receiver gets none.
    TInfoModule module(dm->DBConn);
    TVQInformation info = message(QStringLiteral("明天九点开会"), {"0031", "0033"});
    info.InfoNo = no;
    try {
        module.SendNode(info, QStringLiteral("0032@13688800032"));
        ADD_FAILURE() << "a short message went to one who is no receiver";
    } catch (const Exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("发送短信错误！\r\n“0032”不是消息“%1”的收件人，不能给他发送短信。").arg(no));
    }
    // The waiting ones show in the server's state until a gateway answers.
    const SmsServerState state = GetSmsServerState(dm->DBConn);
    EXPECT_EQ(state.state, 1);
    EXPECT_EQ(state.waiting, 1);
}

// Who takes his messages as SMS follows his presence row: the mark for being
// online while he reports in, the offline one otherwise; one who never ran a
// client takes a copy the sender asks for but no forwarding.
TEST_P(MessageProceduresTest, TheForwardingMarksOfTheReceiversPresenceDecideWhoTakesShortMessages)
{
    TMesOnLine presence(dm->DBConn, QStringLiteral("0002"));
    presence.Start();
    ASSERT_TRUE(presence.Registered());
    presence.SetOfflineTransmitMark(presence.ApplicationMark, 1);
    EXPECT_EQ(presence.GetSendNoteList(false, QStringLiteral("0002,0031")), QString());
    EXPECT_EQ(GetSendNoteList(dm->DBConn, true, QStringLiteral("0002,0031")), QStringLiteral("0031"));
    presence.SetOnlineTransmitMark(presence.ApplicationMark, 1);
    EXPECT_EQ(GetSendNoteList(dm->DBConn, false, QStringLiteral("0031,0002")), QStringLiteral("0002"));
    // Gone quiet for longer than three minutes, he is offline: his offline mark holds.
    presence.SetOfflineTransmitMark(presence.ApplicationMark, 0);
    ScopedTestClock later(BusinessClock::now().addDays(1.0 / 24));
    EXPECT_EQ(GetSendNoteList(dm->DBConn, false, QStringLiteral("0002")), QString());
}

// A stored attachment opens from this run's own folder, each opening a copy of
// its own; sizes read as the attachment grid shows them.
TEST_P(MessageProceduresTest, AStoredAttachmentOpensAsAFreshCopyInTheRunsOwnFolder)
{
    QTemporaryDir dir;
    const QString file = attachable(dir, QStringLiteral("合同.pdf"), "contract");
    TInfoModule module(dm->DBConn);
    TVQInformation info = message(QStringLiteral("合同请看附件"), {"0031"});
    info.InfoNo = module.SaveAttachments(QString(), {{1, file}});
    module.NewInfo(info, true);
    QStringList opened;
    auto& opener = TInfoOwner::Opener();
    const auto kept = opener;
    opener = [&](const QString& path) { opened << QFileInfo(path).fileName(); };
    TInfoOwner owner(dm->DBConn);
    EXPECT_EQ((QFileInfo(MessageTempFolder()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup)), QFileDevice::Permissions());
    QTemporaryDir copies;
    const QString folder = copies.path();
    owner.OpenStoredAttachment(folder, info.InfoNo, 1, QStringLiteral("合同.pdf"));
    owner.OpenStoredAttachment(folder, info.InfoNo, 1, QStringLiteral("合同.pdf"));
    EXPECT_EQ(opened, (QStringList{"~temp1合同.pdf", "~temp2合同.pdf"}));
    EXPECT_THROW(owner.OpenStoredAttachment(folder, info.InfoNo, 7, QStringLiteral("没有.pdf")), Exception);
    opener = kept;
    // A download without the attachment's extension gets it; an existing target is replaced whole.
    const QString target = DownloadTarget(QDir(dir.path()).filePath(QStringLiteral("下载")), QStringLiteral("合同.pdf"));
    EXPECT_TRUE(target.endsWith(QStringLiteral("下载.pdf")));
    owner.DownloadAttachment(target, info.InfoNo, 1, QStringLiteral("合同.pdf"));
    QFile back(target);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray("contract"));
    for (const auto& [bytes, shown] : std::vector<std::pair<qint64, const char*>>{
             {1023, "1023 字节"}, {1024, "1.00 KB"}, {1048575, "1024.00 KB"}, {1048576, "1.00 MB"}, {1073741824, "1.00 GB"}})
        EXPECT_EQ(FileSizeText(bytes), QString::fromUtf8(shown)) << bytes;
}

// The attachments are read through the server by the message's own people:
// its sender, its receivers, those a sent bulletin is published to; a
// client's own SQL reads none (nor what else only the server reads of
// messages), and a crafted call for another's message is refused.
TEST_P(MessageProceduresTest, AMessagesAttachmentsAreReadOnlyByItsOwnPeople)
{
    QTemporaryDir dir;
    const QString file = attachable(dir, QStringLiteral("工资表.xlsx"), "salaries");
    // Written by 0031 (the super user naming him): one to 0032, one to the operator, a bulletin to everybody.
    asSuperUser();
    TInfoModule module(dm->DBConn);
    const auto written = [&](const char* body, std::initializer_list<const char*> receivers, int kind) {
        TVQInformation info = message(QString::fromUtf8(body), receivers);
        info.Sender = employee("0031");
        info.InfoKind = kind;
        info.InfoNo = module.SaveAttachments(QString(), {{1, file}});
        module.NewInfo(info, true);
        if (kind == 3) module.SavePublishSettings(info.InfoNo, QString(), true, DateTime());
        return info.InfoNo;
    };
    const QString other = written("工资表请看附件", {"0032"}, 0);
    const QString his = written("你的工资条请看附件", {"0002"}, 0);
    const QString bulletin = written("全体员工请看新的考勤制度", {}, 3);
    EXPECT_EQ(StoredAttachments(dm->DBConn, other).size(), 1u) << "the super user";

    asOperator();
    // The messages, their publishing and readers, attachments, short messages, reminder ones and their links, send results, bill links.
    for (const char* table : {"TDA002", "TDA028", "TDA029", "TDA010", "TDA003", "TDA004", "TDA017", "TDA005", "TDA021"}) {
        QString refusal;
        try {
            bills::openRows(dm->DBConn, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
        } catch (const std::exception& e) {
            refusal = QString::fromUtf8(e.what());
        }
        EXPECT_TRUE(refusal.contains(QStringLiteral("受保护的表"))) << table << ": " << refusal.toStdString();
    }
    EXPECT_THROW(StoredAttachments(dm->DBConn, other), std::exception);
    EXPECT_THROW(IsSmsSent(dm->DBConn, QStringLiteral("0032"), other), std::exception);
    EXPECT_FALSE(MessageExists(dm->DBConn, other)) << "not there for him";
    EXPECT_TRUE(MessageExists(dm->DBConn, his));
    // His own reminders alone.
    EXPECT_NE(crafted("RDA002_UnreadMessages", {{"@EmpNo", "0032"}}), QString());
    EXPECT_EQ(crafted("RDA002_UnreadMessages", {{"@EmpNo", "0002"}}), QString());
    int found = -1;
    const QString peek = QDir(dir.path()).filePath(QStringLiteral("偷看.xlsx"));
    EXPECT_THROW(module.DownloadAttachment(other, 1, found, peek), Exception);
    EXPECT_FALSE(QFileInfo::exists(peek));
    for (const QString& number : {other, QStringLiteral("没有的消息")})
        EXPECT_NE(crafted("RDA010_GetAttach", {{"@InfoNo", Variant(number)}, {"@AttachNo", 1}}), QString()) << number.toStdString();
    for (const QString& readable : {his, bulletin}) {
        EXPECT_EQ(StoredAttachments(dm->DBConn, readable).size(), 1u) << readable.toStdString();
        const QString target = QDir(dir.path()).filePath(readable.left(8) + QStringLiteral(".xlsx"));
        module.DownloadAttachment(readable, 1, found, target);
        EXPECT_EQ(found, 1);
        QFile back(target);
        ASSERT_TRUE(back.open(QIODevice::ReadOnly));
        EXPECT_EQ(back.readAll(), QByteArray("salaries"));
    }
}

// A name stored by a crafted call cannot lead a download out of the folder
// the operator chose, nor an opened copy out of the run's own folder.
TEST_P(MessageProceduresTest, AStoredAttachmentsNameNeverLeadsOutOfTheChosenFolder)
{
    const QString temporary = NewGuidText();
    EXPECT_EQ(crafted("RDA010_SAVEATTACH", {{"@InfoNo", temporary}, {"@AttachNo", 1}, {"@AttachName", "../../逃出.txt"}, {"@FileSize", 3},
                                            {"@UpLoadPath", "/tmp/"}, {"@AttachText", Variant(QByteArray("out"))}}),
              QString());
    TInfoModule module(dm->DBConn);
    TVQInformation info = message(QStringLiteral("请看附件"), {"0031"});
    info.InfoNo = temporary;
    module.NewInfo(info, true);
    std::vector<AttachmentRow> rows = StoredAttachments(dm->DBConn, info.InfoNo);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].AttachName, QStringLiteral("逃出.txt"));
    rows[0].Mark = true;
    QTemporaryDir dir;
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("a/b")));
    const auto keptDialog = AttachmentSaveDialog();
    AttachmentSaveDialog() = [&](QWidget*, const QString& offered) { return root.filePath(QStringLiteral("a/b/") + QFileInfo(offered).fileName()); };
    const auto keptRunner = TVQInfoRootForm::ModalRunner();
    TVQInfoRootForm::ModalRunner() = [](TvqRootForm&) { return int(mrOk); };
    DownloadAttachments(nullptr, dm->DBConn, rows, 0);
    AttachmentSaveDialog() = keptDialog;
    TVQInfoRootForm::ModalRunner() = keptRunner;
    EXPECT_TRUE(QFileInfo::exists(root.filePath(QStringLiteral("a/b/逃出.txt"))));
    EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("逃出.txt"))));
    for (const auto& [stored, safe] : {std::pair{"..\\..\\x.doc", "x.doc"}, {"..", "附件"}, {"a/b/", "附件"}, {"合同.pdf", "合同.pdf"}})
        EXPECT_EQ(AttachmentFileName(QString::fromUtf8(stored)), QString::fromUtf8(safe)) << stored;
}

// The sent box's receiver lists: each receiver filled in from the employee
// and mobile rows the box was given, one missing there named by his number,
// a party not known filled again, the box's data sets copied once per purpose.
TEST_P(MessageProceduresTest, TheSentBoxBuildsItsReceiverListsFromTheRowsItWasGiven)
{
    TInfoModule module(dm->DBConn);
    TVQInformation info = message(QStringLiteral("周报请看"), {"0031", "0033"});
    module.NewInfo(info, true);
    const auto rows = [this](const QString& text) { return bills::openRows(dm->DBConn, text); };
    TInfoManage manage;
    EXPECT_EQ(manage.CurrentBox(), TInfoManage::History);
    manage.SetEmployees(rows(QStringLiteral("SELECT E.EmpNo, E.EmpNm, R.DeptNo, D.DeptNm, '' AS ComNm FROM TAF074 E LEFT OUTER JOIN TAF183 R "
                                            "ON R.EmpNo = E.EmpNo AND R.StopUseState = 1 LEFT OUTER JOIN TAF066 D ON D.DeptNo = R.DeptNo "
                                            "WHERE E.EmpNo <> '0033'")));
    manage.SetMobiles(rows(QStringLiteral("SELECT ManNo, MessageReg FROM VAX017_MobileNo")));
    manage.SetBoxDataSets(TInfoManage::Sent, rows(QStringLiteral("SELECT InfoNo, ReceiveManNo, ReceiveManType, ReceiveManHandleType, AffirmTime "
                                                                 "FROM TDA006 WHERE InfoNo = '%1'")
                                                      .arg(info.InfoNo)));
    EXPECT_FALSE(manage.CreateReManList(info.InfoNo)) << "no rows in the history box";
    manage.SetBox(TInfoManage::Sent);
    const auto shown = [](const TInfoManList& list) {
        QStringList out;
        for (const TInfoMan& m : list) out << m.ManNo + u'/' + m.ManNm + u'/' + m.DeptNm + u'/' + m.MobileNo + u'/' + QString::number(m.AffirmTime.serial());
        return out;
    };
    std::optional<TInfoManList> list = manage.GetReManList(info.InfoNo);
    ASSERT_TRUE(list);
    EXPECT_EQ(shown(*list), (QStringList{"0031/张三/综合部/13900000031/0", "0033/0033///0"}));
    EXPECT_FALSE(manage.CreateReManList(QStringLiteral("999999")));
    manage.FillManInfo(info.InfoNo, QStringLiteral("0031"), false, true, list->front(), 1);
    EXPECT_EQ(list->front().AffirmTime.serial(), -1);
    list = manage.GetReManList(info.InfoNo, list);
    EXPECT_EQ(shown(*list).front(), QStringLiteral("0031/张三/综合部/13900000031/0"));

    TADODataSet* copy = manage.GetBoxDataSet(QStringLiteral("list"), TInfoManage::ReceiverRows);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->RecordCount(), 2);
    EXPECT_EQ(manage.GetBoxDataSet(QStringLiteral("list"), TInfoManage::ReceiverRows), copy);
    EXPECT_EQ(manage.GetBoxDataSet(QStringLiteral("list"), TInfoManage::SecondRows), copy) << "cached under its purpose";
    EXPECT_EQ(manage.GetBoxDataSet(QStringLiteral("other"), TInfoManage::SecondRows), nullptr);
    // One record in two boxes outlives the emptying of one of them.
    auto shared = std::make_shared<TVQInformation>(info);
    manage.BoxList(TInfoManage::Sent).push_back(shared);
    manage.BoxList(TInfoManage::History).push_back(shared);
    manage.FreeBox(TInfoManage::Sent);
    EXPECT_TRUE(manage.BoxList(TInfoManage::Sent).empty());
    ASSERT_EQ(manage.BoxList(TInfoManage::History).size(), 1u);
    EXPECT_EQ(manage.BoxList(TInfoManage::History).front()->InfoText, QStringLiteral("周报请看"));
}

ORVIA_BOTH_BACKENDS(MessageProceduresTest);

} // namespace
