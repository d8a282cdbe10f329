/*
 * Carries out a document's save, its commands and its reads through server procedures and queries
 * on one connection. A save checks the required fields, gets an id, reads pictures and attachments
 * into memory, and only then opens a transaction in which the document row, media, attachments,
 * field values and nodes are sent in that order. Attachments can also be saved alone through the
 * same two steps of reading and sending. Publishing to web sites leaves this connection and runs
 * on a thread that opens its own.
 */
#include "modules/documents/core/TDocumentRule.h"

#include "framework/data/ado/FileContents.h"
#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "modules/documents/core/DocumentMedia.h"
#include "modules/documents/core/TDocThread.h"
#include "platform/core/Exceptions.h"

namespace orvia::modules::documents {

using bills::callProcedure;

namespace {

Variant dateOrNull(const std::optional<DateTime>& d) { return d ? Variant(*d) : Variant::null(); }
// Blank text, spaces included, is sent as NULL and other text is trimmed: "  A1 " becomes "A1".
Variant textOrNull(const QString& s) { return s.trimmed().isEmpty() ? Variant::null() : Variant(s.trimmed()); }

} // namespace

// These words travel to the server as @Command of DocumentCommand, so changing one here means
// changing the procedure too. A value outside the enumeration gives an empty string.
QString DocCommandName(DocCommand command)
{
    switch (command) {
    case DocCommand::Delete: return QStringLiteral("delete");
    case DocCommand::Stop: return QStringLiteral("stop");
    case DocCommand::Start: return QStringLiteral("start");
    case DocCommand::Publish: return QStringLiteral("publish");
    case DocCommand::Withdraw: return QStringLiteral("withdraw");
    case DocCommand::Share: return QStringLiteral("share");
    case DocCommand::Unshare: return QStringLiteral("unshare");
    case DocCommand::ChangeKind: return QStringLiteral("kind");
    }
    return {};
}

TDocumentRule::TDocumentRule(TADOConnection& connection) : m_connection(connection) {}

// The thread takes a copy of WebPublish, so fill that in before the call; later changes do not
// reach a run already started. A second call makes PublishThread point to the new run while the
// earlier one goes on by itself. The returned pointer is valid only until the thread deletes
// itself, whereas PublishThread then turns null.
TDocThread* TDocumentRule::StartWebPublish(const QString& docId)
{
    if (docId.trimmed().isEmpty()) throw Exception(QStringLiteral("没有指定文档。"));
    auto* thread = new TDocThread(m_connection, docId.trimmed(), WebPublish);
    PublishThread = thread;
    thread->start();
    return thread;
}

QStringList TDocumentRule::StoredMarks(const QString& docId)
{
    // A document without an id has no stored marks, and the query is skipped.
    QStringList marks;
    if (docId.isEmpty()) return marks;
    auto rows = bills::openRows(m_connection, QStringLiteral("SELECT MediaMark FROM TAM003 WHERE DocID = :Id"), {{QStringLiteral("Id"), Variant(docId)}});
    for (rows->First(); !rows->Eof(); rows->Next()) marks << rows->Fields(0).AsString();
    return marks;
}

// Raises when the row is gone, so a caller can tell a deleted attachment from one with contents.
QByteArray TDocumentRule::AttachmentContents(qint64 id)
{
    auto rows = bills::openRows(m_connection, QStringLiteral("SELECT AttachText FROM TAM002 WHERE ID = :Id"), {{QStringLiteral("Id"), Variant(id)}});
    if (rows->IsEmpty()) throw Exception(QStringLiteral("附件已不存在。"));
    return StoredFileContents(rows->Fields(0));
}

void TDocumentRule::Save(int mode, DocumentInput& doc)
{
    // Publishing returns before the checks below, since only the id is used from doc. Save comes
    // back as soon as the thread is started; refusals by the sites are shown later by the thread
    // and do not raise here.
    if (mode == WebPublishMode) {
        StartWebPublish(doc.docId);
        return;
    }
    if (doc.title.trimmed().isEmpty()) throw Exception(QStringLiteral("\"标题\" 没有填写！"));
    if (doc.kindNo.trimmed().isEmpty()) throw Exception(QStringLiteral("\"文档种类\" 没有填写！"));
    // Worked on as a local copy, so doc keeps its old id if a later step raises.
    QString docId = doc.docId;
    if (mode == 0) {
        // The number is drawn after the field checks, so a missing title or kind uses none up, and
        // before the transaction, because CaptureMedia already needs the id.
        TBillNumber number(&m_connection, QStringLiteral("TAM007"), 2);
        Variant drawn;
        number.GetSaveBillNo(1, drawn);
        docId = drawn.toString();
    }
    // Every file is read before anything is sent.
    const MediaCapture media = CaptureMedia(doc.html, docId, mode == 0 ? QStringList() : StoredMarks(docId));
    // Runs parallel to doc.attachments: contents[i] belongs to attachments[i], so the list must
    // not be reordered before SendAttachments.
    const std::vector<QByteArray> contents = ReadAttachmentFiles(doc.attachments);
    // From here on the calls belong together; commit is reached only when not one of them has
    // raised.
    TADOTransaction transaction(m_connection);
    callProcedure(m_connection, QStringLiteral("SaveDocument;1"),
                  {{QStringLiteral("@Mode"), Variant(mode)},
                   {QStringLiteral("@DocID"), Variant(docId)},
                   {QStringLiteral("@KindNo"), Variant(doc.kindNo.trimmed())},
                   {QStringLiteral("@Title"), Variant(doc.title.trimmed())},
                   {QStringLiteral("@Text"), Variant(media.html)},
                   {QStringLiteral("@PublishDeptNo"), textOrNull(doc.publishDeptNo)},
                   {QStringLiteral("@PublishTime"), dateOrNull(doc.publishTime)},
                   {QStringLiteral("@AutoDocNo"), Variant(doc.autoDocNo ? 1 : 0)},
                   {QStringLiteral("@DocNoFashion"), Variant(doc.docNoFashion)},
                   {QStringLiteral("@DocNo"), textOrNull(doc.docNo)},
                   {QStringLiteral("@ApplyReadList"), Variant(doc.applyReadList ? 1 : 0)},
                   {QStringLiteral("@ReadRange"), Variant(doc.readRange)},
                   {QStringLiteral("@ReadList"), Variant(doc.readList)},
                   {QStringLiteral("@MustRead"), Variant(doc.mustRead ? 1 : 0)},
                   {QStringLiteral("@AddToFrequent"), Variant(doc.addToFrequent ? 1 : 0)},
                   {QStringLiteral("@IfShare"), doc.shared ? Variant(*doc.shared ? 1 : 0) : Variant::null()},
                   {QStringLiteral("@Sn"), doc.sn ? Variant(*doc.sn) : Variant::null()}});
    // The marks the new body refers to go as one comma-separated text, empty when the body has no
    // pictures. This comes before the new pictures are added one by one below.
    callProcedure(m_connection, QStringLiteral("KeepDocMedia;1"),
                  {{QStringLiteral("@DocID"), Variant(docId)}, {QStringLiteral("@Marks"), Variant(media.referenced.join(u','))}});
    for (const DocMedium& m : media.added)
        callProcedure(m_connection, QStringLiteral("AddDocMedium;1"),
                      {{QStringLiteral("@DocID"), Variant(docId)},
                       {QStringLiteral("@MediaMark"), Variant(m.mark)},
                       {QStringLiteral("@MediaName"), Variant(m.name)},
                       {QStringLiteral("@UpLoadPath"), Variant(m.folder)},
                       {QStringLiteral("@MediaText"), FileContentsValue(m.bytes)}});
    SendAttachments(docId, doc.attachments, contents);
    for (const auto& [field, value] : doc.values)
        callProcedure(m_connection, QStringLiteral("SaveDocValue;1"),
                      {{QStringLiteral("@DocID"), Variant(docId)}, {QStringLiteral("@FieldNo"), Variant(field)}, {QStringLiteral("@FieldValue"), Variant(value)}});
    // No value skips the call and leaves the stored nodes alone, while a present but empty list is
    // still sent, as an empty text.
    if (doc.nodes) SaveNodes(docId, *doc.nodes);
    transaction.commit();
    // Handed back only after the commit, so a failed save does not leave the caller with the id of
    // an unsaved document. The attachments are not refreshed: new ones still have id 0 in doc, and
    // their stored ids come from Attachments().
    doc.docId = docId;
    doc.html = media.html;
}

// Gives one slot per attachment and fills only those whose file must be sent. With ids 0, 7 and 8,
// where 8 is a new edition, slots 0 and 2 hold bytes and slot 1 stays empty.
std::vector<QByteArray> TDocumentRule::ReadAttachmentFiles(const std::vector<DocAttachment>& attachments)
{
    std::vector<QByteArray> contents(attachments.size());
    for (size_t i = 0; i < attachments.size(); ++i) {
        const DocAttachment& a = attachments[i];
        if (a.id == 0 || a.newEdition) contents[i] = ReadFileToStore(a.path());
        // An empty slot means "no new contents" to SendAttachments, so an empty file has to be
        // refused here; it could not be told from an unchanged attachment later.
        if ((a.id == 0 || a.newEdition) && contents[i].isEmpty())
            throw Exception(QStringLiteral("附件“%1”是空文件，不能保存。").arg(a.path()));
    }
    return contents;
}

// Opens no transaction of its own: both callers hold one, so that the keep list and the single
// saves stand or fall together. The contents must come from ReadAttachmentFiles for the same list.
void TDocumentRule::SendAttachments(const QString& docId, const std::vector<DocAttachment>& attachments, const std::vector<QByteArray>& contents)
{
    QStringList kept;
    for (const DocAttachment& a : attachments)
        if (a.id != 0) kept << QString::number(a.id);
    // Ids 0, 7 and 8 give "7,8". The list goes first because new attachments have no id yet; sent
    // after the loop, it would not name the rows just added.
    callProcedure(m_connection, QStringLiteral("KeepDocAttachments;1"),
                  {{QStringLiteral("@DocID"), Variant(docId)}, {QStringLiteral("@IDs"), Variant(kept.join(u','))}});
    for (size_t i = 0; i < attachments.size(); ++i) {
        const DocAttachment& a = attachments[i];
        // An attachment without a positive listSn takes its place in the list, so the second one
        // gets 2. A page count of 0 is sent as NULL, and so are the contents when the slot is
        // empty.
        callProcedure(m_connection, QStringLiteral("SaveDocAttachment;1"),
                      {{QStringLiteral("@DocID"), Variant(docId)},
                       {QStringLiteral("@ID"), Variant(a.id)},
                       {QStringLiteral("@AttachName"), Variant(a.name)},
                       {QStringLiteral("@UpLoadPath"), Variant(a.folder)},
                       {QStringLiteral("@AttachNo"), textOrNull(a.attachNo)},
                       {QStringLiteral("@KindNo"), textOrNull(a.kindNo)},
                       {QStringLiteral("@HandleManNo"), textOrNull(a.handleManNo)},
                       {QStringLiteral("@PagesNum"), a.pagesNum > 0 ? Variant(a.pagesNum) : Variant::null()},
                       {QStringLiteral("@EstabDt"), dateOrNull(a.estabDt)},
                       {QStringLiteral("@ListSn"), Variant(a.listSn > 0 ? a.listSn : int(i) + 1)},
                       {QStringLiteral("@NewEdition"), Variant(a.newEdition ? 1 : 0)},
                       {QStringLiteral("@AttachText"), contents[i].isEmpty() ? Variant::null() : FileContentsValue(contents[i])}});
    }
}

// Pass the complete list, since a stored attachment left out is missing from the ids to keep.
// Files are read before the transaction opens, so slow disks do not prolong it.
void TDocumentRule::SaveAttachments(const QString& docId, const std::vector<DocAttachment>& attachments)
{
    const std::vector<QByteArray> contents = ReadAttachmentFiles(attachments);
    TADOTransaction transaction(m_connection);
    SendAttachments(docId, attachments, contents);
    transaction.commit();
}

// The rows come back with newEdition false and their ids set, so handing the list unchanged to
// SaveAttachments reads no file and sends no contents.
std::vector<DocAttachment> TDocumentRule::Attachments(const QString& docId)
{
    std::vector<DocAttachment> out;
    auto rows = bills::openRows(m_connection,
                                QStringLiteral("SELECT ID, AttachName, UpLoadPath, AttachNo, HandleManNo, KindNo, PagesNum, EstabDt, ListSn, "
                                               "EditionNo, FileSize FROM TAM002 WHERE DocID = :Id ORDER BY ListSn, ID"),
                                {{QStringLiteral("Id"), Variant(docId)}});
    for (rows->First(); !rows->Eof(); rows->Next()) {
        DocAttachment a;
        a.id = rows->FieldByName(QStringLiteral("ID")).AsInteger();
        a.name = rows->FieldByName(QStringLiteral("AttachName")).AsString();
        a.folder = rows->FieldByName(QStringLiteral("UpLoadPath")).AsString();
        a.attachNo = rows->FieldByName(QStringLiteral("AttachNo")).AsString();
        a.handleManNo = rows->FieldByName(QStringLiteral("HandleManNo")).AsString();
        a.kindNo = rows->FieldByName(QStringLiteral("KindNo")).AsString();
        a.pagesNum = rows->FieldByName(QStringLiteral("PagesNum")).AsInteger();
        // A NULL date stays an empty optional, which dateOrNull turns back into NULL on the next
        // save.
        if (!rows->FieldByName(QStringLiteral("EstabDt")).IsNull()) a.estabDt = rows->FieldByName(QStringLiteral("EstabDt")).AsDateTime();
        a.listSn = rows->FieldByName(QStringLiteral("ListSn")).AsInteger();
        // An edition number below 1 is raised to 1, the number a new DocAttachment starts with.
        a.editionNo = std::max(1, rows->FieldByName(QStringLiteral("EditionNo")).AsInteger());
        a.fileSize = rows->FieldByName(QStringLiteral("FileSize")).AsInteger();
        out.push_back(a);
    }
    return out;
}

// The kind number goes along with every command, as an empty text when the caller gives none.
void TDocumentRule::Command(const QString& docId, DocCommand command, const QString& kindNo)
{
    callProcedure(m_connection, QStringLiteral("DocumentCommand;1"),
                  {{QStringLiteral("@DocID"), Variant(docId)},
                   {QStringLiteral("@Command"), Variant(DocCommandName(command))},
                   {QStringLiteral("@KindNo"), Variant(kindNo)}});
}

void TDocumentRule::MarkRead(const QString& docId, const QString& memo)
{
    callProcedure(m_connection, QStringLiteral("MarkDocRead;1"), {{QStringLiteral("@DocID"), Variant(docId)}, {QStringLiteral("@Memo"), Variant(memo)}});
}

void TDocumentRule::SetFrequent(const QString& docId, bool on)
{
    callProcedure(m_connection, QStringLiteral("SetFrequentDoc;1"), {{QStringLiteral("@DocID"), Variant(docId)}, {QStringLiteral("@Flag"), Variant(on ? 1 : 0)}});
}

void TDocumentRule::File(const QString& docId, const QString& number, bool cancel)
{
    callProcedure(m_connection, QStringLiteral("FileDocument;1"),
                  {{QStringLiteral("@DocID"), Variant(docId)}, {QStringLiteral("@PigeOnHoleNoNo"), Variant(number)}, {QStringLiteral("@Cancel"), Variant(cancel ? 1 : 0)}});
}

// Uses the same procedure as File with the cancel flag set, but names the filings by id instead of
// archive number: ids 4 and 9 are sent as "4,9".
void TDocumentRule::CancelFilings(const QString& docId, const QList<qint64>& ids)
{
    QStringList list;
    for (qint64 id : ids) list << QString::number(id);
    callProcedure(m_connection, QStringLiteral("FileDocument;1"),
                  {{QStringLiteral("@DocID"), Variant(docId)}, {QStringLiteral("@Cancel"), Variant(1)}, {QStringLiteral("@IDs"), Variant(list.join(u','))}});
}

// The range uses the codes of DocumentInput::readRange. Nothing else of the document is sent, so
// its body and attachments need not be loaded.
void TDocumentRule::SaveReadList(const QString& docId, int range, const QString& list, bool mustRead)
{
    callProcedure(m_connection, QStringLiteral("SaveDocReaders;1"),
                  {{QStringLiteral("@DocID"), Variant(docId)},
                   {QStringLiteral("@ReadRange"), Variant(range)},
                   {QStringLiteral("@ReadList"), Variant(list)},
                   {QStringLiteral("@MustRead"), Variant(mustRead ? 1 : 0)}});
}

// Within Save this call runs inside the open transaction; called alone it stands by itself. The
// numbers are joined by commas, so none may contain one.
void TDocumentRule::SaveNodes(const QString& docId, const QStringList& nodes)
{
    callProcedure(m_connection, QStringLiteral("SaveDocNodes;1"), {{QStringLiteral("@DocID"), Variant(docId)}, {QStringLiteral("@Nodes"), Variant(nodes.join(u','))}});
}

DocRights TDocumentRule::Rights()
{
    // The answers are output parameters, not rows, so the procedure object is kept until both are
    // read.
    auto proc = callProcedure(m_connection, QStringLiteral("DocumentRights;1"), {});
    DocRights r;
    r.administrator = proc->Parameters().ParamByName(QStringLiteral("@Administrator")).Value.toInt() != 0;
    // Empty parts are dropped: an empty text gives an empty list, not a list with one blank kind.
    r.managedKinds = proc->Parameters().ParamByName(QStringLiteral("@ManagedKinds")).Value.toString().split(u',', Qt::SkipEmptyParts);
    return r;
}

} // namespace orvia::modules::documents
