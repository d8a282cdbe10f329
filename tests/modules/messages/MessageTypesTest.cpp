// The message types: names and short names are a type's own, and a type a
// message names is neither deleted nor stopped, checked on the server in the
// delete's own batch.
#include "tests/modules/messages/MessagesFixture.h"

#include "modules/messages/types/TTDA016Form.h"
#include "platform/ui/Action.h"

using namespace orvia;
using namespace orvia::modules::messages;
using namespace orvia::testing;

namespace {

// Drives the type window and the server check with the same two types, one named by a sent message
// and one not. The types are first saved through the window, which also refuses duplicates; then a
// message is stored with the first type. Delete and stop are tried on that type through the
// window, and finally the check procedure is called directly for both. The steps build on each
// other's rows, so their order matters.
class MessageTypesTest : public MessagesTest {};

TEST_P(MessageTypesTest, ATypeIsItsOwnAndAUsedTypeIsNeitherDeletedNorStopped)
{
    asSuperUser();
    auto form = make<TTDA016Form>();
    // The order counts: the last two rows collide with what the first two saved. " 审批 " has a new
    // short name, so only its name can be refused, and the spaces around it do not make it
    // different. "其他" is a new name with the short name SP already taken. An empty refusal means
    // the row is saved.
    const struct {
        const char *name, *code;
        QString refusal;
    } cases[] = {
        {"审批", "SP", {}},
        {"通知", "TZ", {}},
        {" 审批 ", "X", QStringLiteral("消息类型名称不能重复，\n已存在名称为“审批”的消息类型")},
        {"其他", "SP", QStringLiteral("消息类型简称不能重复，\n已存在简称为“SP”的消息类型")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "InfoTypeName", Variant(QString::fromUtf8(c.name)));
        type(*form, "InfoTypeCode", Variant(QString::fromUtf8(c.code)));
        const QString shown = post(*form);
        if (c.refusal.isEmpty()) EXPECT_EQ(shown, QString());
        else EXPECT_TRUE(shown.contains(c.refusal)) << shown.toStdString();
    }
    // The numbers are not typed in the window, so they are read back by name.
    const QString used = text(QStringLiteral("SELECT InfoTypeNo FROM TDA016 WHERE InfoTypeName = '审批'"));
    const QString unused = text(QStringLiteral("SELECT InfoTypeNo FROM TDA016 WHERE InfoTypeName = '通知'"));
    ASSERT_FALSE(used.isEmpty());
    ASSERT_NE(used, unused);

    TInfoModule module(dm->DBConn);
    TVQInformation info = message(QStringLiteral("请审批"), {"0031"});
    info.InfoTypeNo = used;
    // Storing this message is what makes the type a used one.
    module.NewInfo(info, true);

    // The condition 1=1 loads all the types, so that both rows can be located below.
    form->Query(QStringLiteral("1=1"));
    // The refusal comes as a message box, so the text returned by the helper is empty and the box
    // is checked separately.
    EXPECT_EQ(deleteRow(*form, "InfoTypeNo", used.toLatin1().constData(), {IDOK}), QString());
    EXPECT_EQ(boxes.requests.isEmpty() ? QString() : boxes.requests.last().text, QStringLiteral("该消息类型编码已经被引用，不能删除！"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("InfoTypeNo"), Variant(used)));
    // Without clearing, the box left by the refused delete could be taken for the answer to the
    // stop.
    boxes.requests.clear();
    form->SetStopUse();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该消息类型编码已经被引用，不能停用！"));
    // Two active rows show that the refused stop changed nothing and that neither duplicate was
    // stored.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA016 WHERE StopUseState = 1")), 2);

    // The server refuses the delete of a used type even when the window's check is passed by.
    procedures::ProcSql sql(*db);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("InfoTypeNo"), Variant(unused)));
    boxes.answers = {IDOK};
    form->SetStopUse();
    // StopUseState 0 is the stopped state, so the unused type can be stopped with the confirmation
    // queued above.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA016 WHERE InfoTypeNo = '%1' AND StopUseState = 0").arg(unused)), 1);
    // The procedure is called directly, without the window: a reason comes back for the used type,
    // an empty text for the unused one.
    EXPECT_NE(crafted("CheckRecordUnused", {{"@Kind", "TDA016"}, {"@Key", used}}), QString());
    EXPECT_EQ(crafted("CheckRecordUnused", {{"@Kind", "TDA016"}, {"@Key", unused}}), QString());
}

ORVIA_BOTH_BACKENDS(MessageTypesTest);

} // namespace
