// Documents saved, read and changed as operators do it, through the data
// server: who may save a kind (its managers, the managers of a catalogue on
// its path, the super user), the readers a save leaves, the pictures of a
// body stored once under the mark of their contents, attachments with their
// editions, a save that is all or nothing, and the commands on documents.
#include "tests/modules/documents/DocumentsFixture.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "modules/documents/core/DocumentMedia.h"

#include <QCryptographicHash>

using namespace orvia;
using namespace orvia::modules::documents;
using namespace orvia::testing;

namespace {

class DocumentRulesTest : public DocumentsTest {
protected:
    QString readers(const QString& docId)
    {
        return rows(QStringLiteral("SELECT COALESCE(ReadManNo, '-') || '/' || COALESCE(ReadDeptNo, '-') FROM TAM008 WHERE DocNo = '%1' ORDER BY ID").arg(docId))
            .join(u' ');
    }
};

TEST_P(DocumentRulesTest, OnlyTheManagersOfAKindSaveItsDocuments)
{
    struct Case {
        const char* kind;
        const char* catalogueManagers; // of C1, above every kind's catalogue
        bool superUser;
        bool saves;
    };
    const Case cases[] = {
        {"K1", nullptr, false, true},   // "A01,0002" names him
        {"K3", nullptr, false, false},  // "00021,B0002" does not
        {"K2", nullptr, false, false},  // C2's manager is 0031
        {"K2", "X1,0002", false, true}, // a catalogue on the path names him
        {"K3", nullptr, true, true},    // the super user manages every kind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.catalogueManagers ? c.catalogueManagers : "") + (c.superUser ? " super" : ""));
        direct(c.catalogueManagers ? QStringLiteral("UPDATE TAM006 SET Managemanlist = '%1' WHERE CatalogNo = 'C1'").arg(QLatin1String(c.catalogueManagers))
                                   : QStringLiteral("UPDATE TAM006 SET Managemanlist = NULL WHERE CatalogNo = 'C1'"));
        c.superUser ? asSuperUser() : asOperator();
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM TAM007"));
        const QString why = refusal([&] { saved(document(c.kind, QStringLiteral("通知"))); });
        EXPECT_EQ(why.isEmpty(), c.saves) << why.toStdString();
        if (!c.saves) EXPECT_TRUE(why.contains(QStringLiteral("你不是所属文档种类的管理人"))) << why.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAM007")), before + (c.saves ? 1 : 0));
    }
    // A request of his own making is refused by the server the same way.
    asOperator();
    const QString why = refusal([&] {
        bills::callProcedure(dm->DBConn, QStringLiteral("SaveDocument;1"),
                             {{QStringLiteral("@Mode"), Variant(0)}, {QStringLiteral("@DocID"), Variant(QStringLiteral("X9"))},
                              {QStringLiteral("@KindNo"), Variant(QStringLiteral("K3"))}, {QStringLiteral("@Title"), Variant(QStringLiteral("绕过"))}});
    });
    EXPECT_TRUE(why.contains(QStringLiteral("你不是所属文档种类的管理人"))) << why.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAM007 WHERE DocID = 'X9'")), 0);
    // The document is the session's operator's, numbered by its kind's counter when asked.
    auto d = document("K1", QStringLiteral("编号的"));
    d.autoDocNo = true;
    d.docNoFashion = 1;
    rule().Save(0, d);
    EXPECT_EQ(text(QStringLiteral("SELECT PublishManNo FROM TAM007 WHERE DocID = '%1'").arg(d.docId)), u"0002");
    EXPECT_EQ(text(QStringLiteral("SELECT DocNo FROM TAM007 WHERE DocID = '%1'").arg(d.docId)), u"K10001");
    EXPECT_EQ(refusal([&] { saved(document("K1", QStringLiteral("  "))); }), QStringLiteral("\"标题\" 没有填写！"));
}

TEST_P(DocumentRulesTest, TheReadListBecomesTheOneGiven)
{
    struct Step {
        int range;
        const char* list;
        const char* readers; // afterwards, "man/dept" in order
        int common;
    };
    const Step steps[] = {
        {1, "02", "0002/02 -/02", 0},           // his reading of 02 is no entry of the list
        {1, "0201", "-/0201", 0},               // a department gone takes its readings along
        {0, "", "", 0},                         // employees: the departments go; nothing given
        {0, "0031,0032", "0031/- 0032/-", 0},   // none before: each given one
        {0, "0032,0001", "0032/- 0001/-", 0},   // both: the new ones added, the gone ones removed
        {0, "", "", 0},                         // an empty list: no readers at all
        {2, "0031", "", 1},                     // everybody: no list, for all
    };
    const QString id = saved(document("K1", QStringLiteral("阅读")));
    // His reading of a department entry is a row of his own.
    direct(QStringLiteral("INSERT INTO TAM008 (DocNo, ReadManNo, ReadDeptNo, ReadItm) VALUES ('%1', '0002', '02', 1)").arg(id));
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.range) + " " + s.list);
        auto d = document("K1", QStringLiteral("阅读"));
        d.docId = id;
        d.applyReadList = true;
        d.readRange = s.range;
        d.readList = QString::fromLatin1(s.list);
        d.mustRead = s.range == 1;
        rule().Save(1, d);
        EXPECT_EQ(readers(id), QString::fromLatin1(s.readers));
        EXPECT_EQ(count(QStringLiteral("SELECT IfCommon FROM TAM007 WHERE DocID = '%1'").arg(id)), s.common);
        EXPECT_EQ(count(QStringLiteral("SELECT IfMustRead FROM TAM007 WHERE DocID = '%1'").arg(id)), s.range == 1 ? 1 : 0);
    }
}

TEST_P(DocumentRulesTest, PicturesAreStoredOnceUnderTheMarkOfTheirContents)
{
    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000d49444154789c63f8cfc0f01f0005"
                                               "0001ff89993d1d0000000049454e44ae426082");
    const QString picture = file(QStringLiteral("图 1.png"), png);
    const QString url = QUrl::fromLocalFile(picture).toString(QUrl::FullyEncoded);
    auto d = document("K1", QStringLiteral("有图"),
                      QStringLiteral("<p><img src=\"%1\"/> 与 <img src='%2'/> <img src=\"http://example.invalid/a.png\"/></p>").arg(picture, url));
    rule().Save(0, d);
    const QString mark = QStringLiteral("DocTemp\\") + d.docId + u'\\' + QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Md5).toHex()) +
                         QStringLiteral(".png");
    EXPECT_EQ(rows(QStringLiteral("SELECT MediaMark FROM TAM003 WHERE DocID = '%1'").arg(d.docId)), QStringList{mark});
    EXPECT_EQ(bills::openRows(dm->DBConn, QStringLiteral("SELECT MediaText FROM TAM003 WHERE DocID = :Id"), {{QStringLiteral("Id"), Variant(d.docId)}})
                  ->Fields(0)
                  .AsBytes(),
              png);
    const QString body = text(QStringLiteral("SELECT Text FROM TAM007 WHERE DocID = '%1'").arg(d.docId));
    EXPECT_EQ(body.count(mark), 2) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("<img src=\"\""))) << "a web address loses its source";

    // The body as the reader shows it again (the mark, with slashes) keeps its medium; the file itself is gone.
    QFile::remove(picture);
    QString reloaded = body;
    reloaded.replace(mark, QString(mark).replace(u'\\', u'/'));
    d.html = reloaded;
    rule().Save(1, d);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAM003 WHERE DocID = '%1'").arg(d.docId)), 1);
    // No picture left: no medium left.
    d.html = QStringLiteral("<p>没有图了</p>");
    rule().Save(1, d);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAM003 WHERE DocID = '%1'").arg(d.docId)), 0);
    // A medium whose mark does not name its contents is refused.
    const QString why = refusal([&] {
        bills::callProcedure(dm->DBConn, QStringLiteral("AddDocMedium;1"),
                             {{QStringLiteral("@DocID"), Variant(d.docId)}, {QStringLiteral("@MediaMark"), Variant(mark)},
                              {QStringLiteral("@MediaText"), Variant(QByteArray("other bytes"))}});
    });
    EXPECT_TRUE(why.contains(QStringLiteral("标记与其内容不符"))) << why.toStdString();
}

TEST_P(DocumentRulesTest, AttachmentsKeepTheirBytesAndEditions)
{
    const QByteArray binary("\x00\x01\xff\xfe zip", 8), plain("plain, ascii text\n");
    auto d = document("K1", QStringLiteral("附件"));
    for (const auto& [name, bytes] : {std::pair{QStringLiteral("a.bin"), binary}, std::pair{QStringLiteral("说明.txt"), plain}}) {
        const QFileInfo info(file(name, bytes));
        DocAttachment a;
        a.name = info.fileName();
        a.folder = info.absolutePath() + u'/';
        a.newEdition = true;
        d.attachments.push_back(a);
    }
    rule().Save(0, d);
    const auto stored = [&] {
        QStringList out;
        auto r = bills::openRows(dm->DBConn, QStringLiteral("SELECT ID, AttachName, EditionNo, FileSize, AttachText FROM TAM002 WHERE DocID = :Id ORDER BY ListSn"),
                                 {{QStringLiteral("Id"), Variant(d.docId)}});
        for (r->First(); !r->Eof(); r->Next())
            out << QStringLiteral("%1 e%2 %3 %4").arg(r->Fields(1).AsString()).arg(r->Fields(2).AsInteger()).arg(r->Fields(3).AsInteger())
                       .arg(QString::fromLatin1(rule().AttachmentContents(r->Fields(0).AsInteger()).toHex()));
        return out;
    };
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("a.bin e1 8 ") + QString::fromLatin1(binary.toHex()),
                                     QStringLiteral("说明.txt e1 18 ") + QString::fromLatin1(plain.toHex())}));
    auto ids = rows(QStringLiteral("SELECT ID FROM TAM002 WHERE DocID = '%1' ORDER BY ListSn").arg(d.docId));
    // Unchanged, the first keeps its bytes though its file is gone; the second gets a new edition.
    QFile::remove(m_files.filePath(QStringLiteral("a.bin")));
    file(QStringLiteral("说明.txt"), "second edition");
    d.attachments[0].id = ids[0].toLongLong();
    d.attachments[0].newEdition = false;
    d.attachments[1].id = ids[1].toLongLong();
    rule().Save(1, d);
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("a.bin e1 8 ") + QString::fromLatin1(binary.toHex()),
                                     QStringLiteral("说明.txt e2 14 ") + QString::fromLatin1(QByteArray("second edition").toHex())}));
    // A changed edition whose file is missing refuses the save, naming it: the stored edition stays.
    d.attachments[0].newEdition = true;
    const QString why = refusal([&] { rule().Save(1, d); });
    EXPECT_TRUE(why.contains(QStringLiteral("a.bin")) && why.contains(QStringLiteral("不存在"))) << why.toStdString();
    EXPECT_EQ(stored().size(), 2);
    // An attachment left out goes.
    d.attachments.erase(d.attachments.begin());
    rule().Save(1, d);
    EXPECT_EQ(stored().size(), 1);
}

TEST_P(DocumentRulesTest, AFailingPartLeavesNoDocument)
{
    // A file that cannot be read refuses the save before anything is sent.
    auto d = document("K1", QStringLiteral("失败"));
    DocAttachment missing;
    missing.name = QStringLiteral("没有的.doc");
    missing.folder = m_files.path() + u'/';
    missing.newEdition = true;
    d.attachments.push_back(missing);
    EXPECT_TRUE(refusal([&] { rule().Save(0, d); }).contains(QStringLiteral("没有的.doc")));
    // A part the server refuses takes the whole request back.
    d.attachments.clear();
    d.attachments.push_back(DocAttachment{});
    d.attachments[0].name = QStringLiteral("附.txt");
    d.attachments[0].folder = QFileInfo(file(QStringLiteral("附.txt"), "x")).absolutePath() + u'/';
    d.attachments[0].newEdition = true;
    const QString docIds = text(QStringLiteral("SELECT COUNT(*) FROM TAM007"));
    TADOTransaction t(dm->DBConn);
    rule().Save(0, d); // inside the caller's transaction the parts wait for its commit
    bills::callProcedure(dm->DBConn, QStringLiteral("SaveDocAttachment;1"),
                         {{QStringLiteral("@DocID"), Variant(QStringLiteral("nonesuch"))}, {QStringLiteral("@AttachName"), Variant(QStringLiteral("x"))}});
    EXPECT_FALSE(refusal([&] { t.commit(); }).isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TAM007")), docIds);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAM002")), 0);
}

TEST_P(DocumentRulesTest, InformationValuesGoWithTheSaveAndAreCheckedByTheirType)
{
    direct(QStringLiteral("INSERT INTO TAM013 (DocFormatKindNo, DocFormatName, StopUseState) VALUES ('F1', '文章信息', 1)"));
    direct(QStringLiteral("INSERT INTO TAM012 (DocKindNo, DocFormatNo, RelevancyType) VALUES ('K1', 'F1', 1)"));
    direct(QStringLiteral("INSERT INTO TAM014 (FieldNo, DocFormatKindNo, FieldName, FieldType, Sn) VALUES ('FA', 'F1', '作者', 'C', 1), "
                          "('FP', 'F1', '页数', 'N', 2), ('FD', 'F1', '成文日期', 'D', 3)"));
    const auto values = [&](const QString& id) {
        return rows(QStringLiteral("SELECT FieldNo || '=' || FieldValue FROM TAM015 WHERE DocID = '%1' ORDER BY FieldNo").arg(id));
    };
    auto d = document("K1", QStringLiteral("有信息"));
    d.values = {{QStringLiteral("FA"), QStringLiteral("张三")}, {QStringLiteral("FP"), QStringLiteral("12")}, {QStringLiteral("FD"), QStringLiteral("2026-12-01")}};
    rule().Save(0, d);
    EXPECT_EQ(values(d.docId), (QStringList{"FA=张三", "FD=2026-12-01", "FP=12"}));
    struct Case {
        const char *field, *value, *refusal;
    };
    for (const Case& c : {Case{"FP", "十二", "页数"}, Case{"FD", "2026-13-01", "成文日期"}, Case{"FX", "1", "不属于"}}) {
        auto bad = d;
        bad.title = QStringLiteral("改过的");
        bad.values = {{QStringLiteral("FA"), QStringLiteral("李四")}, {QString::fromLatin1(c.field), QString::fromUtf8(c.value)}};
        const QString why = refusal([&] { rule().Save(1, bad); });
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.refusal))) << why.toStdString();
        EXPECT_EQ(values(d.docId), (QStringList{"FA=张三", "FD=2026-12-01", "FP=12"}));
        EXPECT_EQ(text(QStringLiteral("SELECT Title FROM TAM007 WHERE DocID = '%1'").arg(d.docId)), u"有信息");
    }
    // A new document with a value refused is not saved at all; an emptied value goes.
    auto fresh = document("K1", QStringLiteral("新的"));
    fresh.values = {{QStringLiteral("FP"), QStringLiteral("x")}};
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM TAM007"));
    EXPECT_FALSE(refusal([&] { rule().Save(0, fresh); }).isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAM007")), before);
    d.values = {{QStringLiteral("FA"), QString()}};
    rule().Save(1, d);
    EXPECT_EQ(values(d.docId), (QStringList{"FD=2026-12-01", "FP=12"}));
}

TEST_P(DocumentRulesTest, CommandsAreTheManagersAndDeleteTakesEverything)
{
    asSuperUser();
    const QString others = saved(document("K3", QStringLiteral("别人的")));
    asOperator();
    auto d = document("K1", QStringLiteral("要删的"));
    d.addToFrequent = true;
    d.applyReadList = true;
    d.readList = QStringLiteral("0031");
    rule().Save(0, d);
    const QString id = d.docId;
    direct(QStringLiteral("INSERT INTO TAM016 (PointNo, PointName) VALUES ('P1', '结点')"));
    direct(QStringLiteral("INSERT INTO TAM018 (PigeOnHoleTypeNo, PigeOnHoleTypeName, StartState, ListSn) VALUES ('T1', '年度', 1, 1)"));
    direct(QStringLiteral("INSERT INTO TAM019 (PigeOnHoleNoNo, PigeOnHoleNoName, StartState, PigeOnHoleTypeNo) VALUES ('N1', '2026', 1, 'T1')"));
    for (const char* row : {"INSERT INTO TAM009 (DocID) VALUES ('%1')", "INSERT INTO TAM010 (DocID, RelevancyDocID) VALUES ('other', '%1')",
                            "INSERT INTO TAM015 (DocID, FieldNo, FieldValue) VALUES ('%1', 'F1', 'v')", "INSERT INTO TAM017 (PointNo, DocID, listsn) VALUES ('P1', '%1', 1)",
                            "INSERT INTO TDF009 (TaskNo, DocID) VALUES ('T1', '%1')"})
        direct(QString::fromLatin1(row).arg(id));

    // Not his kind: every command is refused.
    for (DocCommand c : {DocCommand::Delete, DocCommand::Stop, DocCommand::Publish})
        EXPECT_TRUE(refusal([&] { rule().Command(others, c); }).contains(QStringLiteral("管理人"))) << DocCommandName(c).toStdString();
    // Share is for the publisher alone.
    EXPECT_TRUE(refusal([&] { rule().Command(id, DocCommand::Share); }).isEmpty());
    asSuperUser();
    rule().Command(others, DocCommand::Share);
    direct(QStringLiteral("UPDATE TAM001 SET Managemanlist = '0002' WHERE KindNo = 'K3'"));
    asOperator();
    EXPECT_TRUE(refusal([&] { rule().Command(others, DocCommand::Unshare); }).contains(QStringLiteral("发布人")));
    // Published or filed, it is neither changed nor deleted.
    rule().Command(id, DocCommand::Publish);
    EXPECT_TRUE(refusal([&] { rule().Command(id, DocCommand::Delete); }).contains(QStringLiteral("已发布")));
    EXPECT_TRUE(refusal([&] { rule().Save(1, d); }).contains(QStringLiteral("已发布")));
    rule().Command(id, DocCommand::Withdraw);
    rule().File(id, QStringLiteral("N1"), false);
    EXPECT_TRUE(refusal([&] { rule().Command(id, DocCommand::Delete); }).contains(QStringLiteral("已归档")));
    EXPECT_TRUE(refusal([&] { rule().File(id, QString(), true); }).contains(QStringLiteral("取消归档")));
    asSuperUser();
    rule().File(id, QString(), true);
    rule().File(id, QStringLiteral("N1"), false);
    asOperator();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAM020 WHERE DocID = '%1' AND PigeOnHoleManNo = '0001'").arg(id)), 1);
    asSuperUser();
    rule().File(id, QStringLiteral("N1"), true);
    asOperator();
    rule().Command(id, DocCommand::Stop);
    EXPECT_EQ(count(QStringLiteral("SELECT StartUseState FROM TAM007 WHERE DocID = '%1'").arg(id)), 0);
    rule().Command(id, DocCommand::Start);
    rule().Command(id, DocCommand::Delete);
    for (const char* table : {"TAM002", "TAM003", "TAM009", "TAM011", "TAM015", "TAM017", "TAM020", "TDF009", "TAM007"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DocID = '%2'").arg(QLatin1String(table), id)), 0) << table;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAM008 WHERE DocNo = '%1'").arg(id)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAM010 WHERE RelevancyDocID = '%1'").arg(id)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAM007 WHERE DocID = '%1'").arg(others)), 1);
    // Each change of his is in the operation log with the operation it was.
    EXPECT_EQ(rows(QStringLiteral("SELECT Operation FROM TAS060 WHERE BlKindNo = 'TAM007' AND BlNo = '%1' AND LoginID = 2 ORDER BY ID").arg(id)),
              (QStringList{"存盘201", "发布112", "取消发布112", "归档", "停用106", "启用105", "存盘204"}));
}

ORVIA_BOTH_BACKENDS(DocumentRulesTest);

} // namespace
