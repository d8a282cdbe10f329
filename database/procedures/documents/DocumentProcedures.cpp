/*
 * Carries out the server-side procedures on documents: saving, deleting, publishing, filing,
 * classifying, marking as read, and keeping their attachments, media, field values and form
 * layouts. A handler takes a ProcedureCall, reads its parameters by name, works out who is
 * calling, and in most cases checks that caller's rights over the document's kind before it writes
 * through the call's connection. Lasting state is in the database tables, with the DocID tying a
 * document's rows together. A failed check throws through refuse, which ends the handler at once.
 * The table at the end binds procedure names and parameters to the handlers.
 */
#include "database/procedures/documents/DocumentProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/messages/ReminderMessages.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

namespace orvia::procedures {

namespace {

// Being noreturn, a call to this ends the handler's path: code after a failed check can rely on
// the checked condition without an else branch.
[[noreturn]] void refuse(const QString& why) { throw EDatabaseError(why); }

// Order of first appearance is kept, while blanks and repeats drop out: "a, b,,a" gives a and b.
// Callers rely on the items being distinct when they build one placeholder or one row per item.
QStringList commaItems(const QString& list)
{
    QStringList out;
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts))
        if (const QString t = item.trimmed(); !t.isEmpty() && !out.contains(t)) out << t;
    return out;
}

// A manager list names the employee as one of its comma-separated items.
bool listNames(const QString& list, const QString& empNo)
{
    // Whole items are compared, so "12" is not found in "112,120". The empty check keeps a caller
    // without an employee number from counting as a manager.
    return !empNo.isEmpty() && commaItems(list).contains(empNo);
}

// Folds three cases into an empty string: no row, a null or empty value, and a value of blanks
// only. Callers then need a single isEmpty test.
QString text(const std::optional<Variant>& v) { return v && !v->isEmpty() ? v->toString().trimmed() : QString(); }

// Works in two steps: collect the system numbers assigned to the handler, then look for one of
// them in the paths of three fixed objects. One match is enough.
bool isDocAdministrator(ProcSql& sql, const QString& handlerNo)
{
    if (handlerNo.isEmpty()) return false;
    QStringList systems;
    // A handler may have several rows, each holding a comma-separated list, so the lists are
    // gathered into one. A system may appear twice in it, which only repeats a comparison.
    for (auto rows = sql.open(QStringLiteral("SELECT PopesysAggre FROM TAQ005 WHERE HandlerNo = ?"), {handlerNo}); rows->next();)
        if (!rows->isNull(0)) systems << commaItems(rows->getString(0));
    if (systems.isEmpty()) return false;
    for (auto rows = sql.open(QStringLiteral("SELECT NoPath FROM VAS030_01 WHERE ObjectNo IN (20001, 20002, 20003)")); rows->next();) {
        const QString path = rows->isNull(0) ? QString() : rows->getString(0);
        // The slashes on both sides make this a match of a whole path step: system 12 is found in
        // "/1/12/" but not in "/1/112/".
        for (const QString& sys : systems)
            if (path.contains(u'/' + sys + u'/')) return true;
    }
    return false;
}

// Who a call acts for. When server is true the login is left at its defaults, so its handler
// number must not be taken for a person's.
struct Operator {
    OperatorLogin login;
    bool server = false; // the server's own call
};

// requireClientLogin yields no login for the server's own call; that absence is what sets the
// server flag here.
Operator caller(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    return login ? Operator{*login, false} : Operator{{}, true};
}

// The conditions are ordered by cost: the server flag and the super user test need no query, and
// the administrator lookup runs only when both fail.
bool managesAll(ProcSql& sql, const Operator& op)
{
    return op.server || op.login.isSuperUser() || isDocAdministrator(sql, op.login.handlerNo.trimmed());
}

// Rights over a kind come from one of three places, tried in turn: rights over everything, the
// kind's own manager list, or the manager list of a catalogue on the path of the catalogue the
// kind belongs to. A kind that doesn't exist is managed only by those who manage everything.
bool managesKind(ProcSql& sql, const Operator& op, const QString& kindNo)
{
    if (managesAll(sql, op)) return true;
    const QString me = op.login.handlerNo.trimmed();
    // The outer join keeps a kind without a catalogue in the result, so its own manager list still
    // counts; its path is then null and the catalogue step below is skipped.
    auto kind = sql.open(QStringLiteral("SELECT K.Managemanlist, C.NoPath FROM TAM001 K LEFT OUTER JOIN TAM006 C ON C.CatalogNo = K.AscrpCatalogNo "
                                        "WHERE K.KindNo = ?"),
                         {kindNo});
    if (!kind->next()) return false;
    if (!kind->isNull(0) && listNames(kind->getString(0), me)) return true;
    const QString path = kind->isNull(1) ? QString() : kind->getString(1);
    if (path.isEmpty()) return false;
    // Rights are inherited down the tree: for a kind whose catalogue path is "/1/5/", a manager
    // listed on catalogue 1 manages the kind just as one listed on catalogue 5 does.
    for (auto rows = sql.open(QStringLiteral("SELECT CatalogNo, Managemanlist FROM TAM006 WHERE Managemanlist IS NOT NULL")); rows->next();)
        if (path.contains(u'/' + rows->getString(0).trimmed() + u'/') && listNames(rows->getString(1), me)) return true;
    return false;
}

// An empty result stands for a kind that is missing as well as one without a name; callers treat
// both as a kind that doesn't exist.
QString kindName(ProcSql& sql, const QString& kindNo)
{
    return text(sql.scalar(QStringLiteral("SELECT KindName FROM TAM001 WHERE KindNo = ?"), {kindNo}));
}

// A snapshot of the columns that decide what may be done with a document. It is read once per
// check and does not follow later updates in the same call.
struct StoredDoc {
    QString kindNo, publisher;
    // The filed flag has no column of its own in the document row: it is derived from whether an
    // archive entry exists.
    bool published = false, filed = false, shared = false;
};

// Refuses when the document is missing, so a caller that gets a value back knows the row was
// there. Null flags read as false and null texts as empty.
StoredDoc storedDoc(ProcSql& sql, const QString& docId)
{
    auto row = sql.open(QStringLiteral("SELECT KindNo, PublishManNo, IfPublish, IfShare FROM TAM007 WHERE DocID = ?"), {docId});
    if (!row->next()) refuse(QStringLiteral("文档“%1”已不存在。").arg(docId));
    StoredDoc d;
    d.kindNo = row->isNull(0) ? QString() : row->getString(0).trimmed();
    d.publisher = row->isNull(1) ? QString() : row->getString(1).trimmed();
    d.published = !row->isNull(2) && row->getInt64(2) != 0;
    d.shared = !row->isNull(3) && row->getInt64(3) != 0;
    // One entry is enough to count as filed, whatever its archive type, hence TOP 1 and a test for
    // a row and not for its value.
    d.filed = sql.scalar(QStringLiteral("SELECT TOP 1 ID FROM TAM020 WHERE DocID = ?"), {docId}).has_value();
    return d;
}

void requireKindManager(ProcSql& sql, const Operator& op, const QString& kindNo)
{
    if (!managesKind(sql, op, kindNo)) refuse(QStringLiteral("你不是所属文档种类的管理人，不能选择此文档种类！"));
}

// The document may be changed: its kind is the operator's to manage, and it
// is neither published nor filed.
StoredDoc requireChangeable(ProcSql& sql, const Operator& op, const QString& docId)
{
    // The order decides which message the caller sees: a missing document first, then lacking
    // rights, then the document's state. The snapshot is returned so that callers need not read
    // the row again.
    StoredDoc d = storedDoc(sql, docId);
    requireKindManager(sql, op, d.kindNo);
    if (d.published) refuse(QStringLiteral("该文档已发布，不能修改或删除！"));
    if (d.filed) refuse(QStringLiteral("该文档已归档，不能修改或删除！"));
    return d;
}

// The operation log's row of a change of the document, in the change's transaction.
void logDocOperation(ProcSql& sql, const Operator& op, const QString& docId, const QString& operation, const QString& note)
{
    // A null LoginID marks a change made by the server itself. BlNo receives the DocID, not the
    // document's visible number, so the log can still be matched after a renumbering.
    sql.execute(QStringLiteral("INSERT INTO TAS060 (LoginID, BlKindNo, BlNo, Operation, OperTime, Note) VALUES (?, 'TAM007', ?, ?, ?, ?)"),
                {op.server ? Variant::null() : Variant(op.login.loginId), docId, operation, BusinessClock::now(), note});
}

QString docIdParam(const ProcedureCall& call)
{
    const QString id = textParam(call, "@DocID").trimmed();
    if (id.isEmpty()) refuse(QStringLiteral("没有指定文档。"));
    return id;
}

// An absent or empty parameter reads as false, and every nonzero number as true. Where absent must
// differ from zero, as with @IfShare, the caller has to test the parameter itself.
bool flagParam(const ProcedureCall& call, const char* name)
{
    const Variant& v = call.param(QString::fromLatin1(name)).value;
    return !v.isEmpty() && v.toInt() != 0;
}

// The new number of a document of the kind: one counter per kind; fashion 1
// puts the kind before it, otherwise the year and month of the server's day.
QString newDocNo(ProcSql& sql, int fashion, const QString& kindNo)
{
    // The key is lower-cased, so spellings of a kind that differ only in case draw from the same
    // counter. It contains no month, so the count runs on when the month changes.
    const int64_t n = drawCounter(sql.connection(), u"docno|" + kindNo.toLower());
    // Four digits are a minimum and not a limit: 7 becomes "0007" and 12345 stays "12345". With
    // kind K01 and counter 7, fashion 1 gives "K010007", and any other fashion in May 2024 gives
    // "2024050007".
    const QString counter = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    if (fashion == 1) return kindNo + counter;
    return BusinessClock::now().toString(QStringLiteral("yyyyMM")) + counter;
}

// Range 0 lists employees, 1 departments, 2 everybody (no list): the rows of
// the other range go, the list's rows are made to be the given ones (reads
// kept for readers who stay), and IfCommon and IfMustRead follow.
void saveReadList(ProcSql& sql, const QString& docId, int range, const QString& list, bool mustRead)
{
    // The DocNo column of TAM008 holds the DocID, not the document's visible number. Each
    // statement on this table therefore passes docId.
    if (range == 2) {
        sql.execute(QStringLiteral("DELETE FROM TAM008 WHERE DocNo = ?"), {docId});
    } else {
        // The column name is spliced into the SQL texts below, which works only because it is one
        // of these two literals; values go through placeholders.
        const QString column = range == 1 ? QStringLiteral("ReadDeptNo") : QStringLiteral("ReadManNo");
        // An employee's reading under a department carries both numbers. Changing to departments
        // must keep such rows, so only rows without a department go; changing to employees removes
        // them together with the department entries.
        if (range == 1)
            sql.execute(QStringLiteral("DELETE FROM TAM008 WHERE DocNo = ? AND ReadManNo IS NOT NULL AND ReadDeptNo IS NULL"), {docId});
        else
            sql.execute(QStringLiteral("DELETE FROM TAM008 WHERE DocNo = ? AND ReadDeptNo IS NOT NULL"), {docId});
        // The list's own entries: an employee's reading of a department entry is not one.
        const QString own = range == 1 ? QStringLiteral(" AND ReadManNo IS NULL") : QStringLiteral(" AND ReadDeptNo IS NULL");
        QStringList current;
        for (auto rows = sql.open(QStringLiteral("SELECT %1 FROM TAM008 WHERE DocNo = ? AND %1 IS NOT NULL%2 ORDER BY ID").arg(column, own), {docId});
             rows->next();)
            if (const QString v = rows->getString(0).trimmed(); !current.contains(v)) current << v;
        const QStringList wanted = commaItems(list);
        // An empty list removes the readings too, yet IfCommon is still set to 0 below. Having no
        // listed readers is thus not the same as range 2, which opens the document to everybody.
        if (wanted.isEmpty()) {
            sql.execute(QStringLiteral("DELETE FROM TAM008 WHERE DocNo = ?"), {docId});
        } else {
            // The DocID comes first because its placeholder stands first in the statement. With A,
            // B, C stored and B, D wanted, gone ends as DocID, A, C with two marks, D is inserted,
            // and B keeps its row and its reading count.
            std::vector<Variant> gone{Variant(docId)};
            QStringList marks;
            for (const QString& v : current)
                if (!wanted.contains(v)) {
                    gone.emplace_back(v);
                    marks << QStringLiteral("?");
                }
            // Without this test the statement would end in an empty IN list, which is not valid
            // SQL. For departments the delete has no filter on ReadManNo, so the readings made
            // under a removed department go with its entry.
            if (!marks.isEmpty())
                sql.execute(QStringLiteral("DELETE FROM TAM008 WHERE DocNo = ? AND %1 IN (%2)").arg(column, marks.join(u',')), gone);
            // A new entry starts with a count of 0, which means listed but not yet read;
            // markDocRead raises it.
            for (const QString& v : wanted)
                if (!current.contains(v))
                    sql.execute(QStringLiteral("INSERT INTO TAM008 (DocNo, %1, ReadItm) VALUES (?, ?, 0)").arg(column), {docId, v});
        }
    }
    // Runs for every range, so the two flags in the document row always match the list just
    // stored, even when no reader changed.
    sql.execute(QStringLiteral("UPDATE TAM007 SET IfCommon = ?, IfMustRead = ? WHERE DocID = ?"),
                {Variant(range == 2 ? 1 : 0), Variant(mustRead ? 1 : 0), docId});
}

// Brings the mark to the wanted state whichever state it is in: setting it twice leaves one row,
// and removing a missing one does nothing. A caller without an employee number, such as the
// server, has no marks.
void setFrequent(ProcSql& sql, const QString& docId, const QString& empNo, bool on)
{
    if (empNo.isEmpty()) return;
    if (!on) {
        sql.execute(QStringLiteral("DELETE FROM TAM011 WHERE DocID = ? AND RegManno = ?"), {docId, empNo});
        return;
    }
    if (!sql.scalar(QStringLiteral("SELECT TOP 1 ID FROM TAM011 WHERE DocID = ? AND RegManno = ?"), {docId, empNo}))
        sql.execute(QStringLiteral("INSERT INTO TAM011 (DocID, RegManno) VALUES (?, ?)"), {docId, empNo});
}

// Mode 0 creates a document and mode 1 changes one. The checks common to both run first, then the
// mode's own checks and its write, then the reader list, the frequent mark and the log row, which
// need the document to be in place.
std::unique_ptr<db::Cursor> saveDocument(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const Operator op = caller(call);
    const int mode = intParam(call, "@Mode");
    if (mode != 0 && mode != 1) refuse(QStringLiteral("文档的保存方式“%1”无效。").arg(mode));
    const QString docId = docIdParam(call);
    const QString kindNo = textParam(call, "@KindNo").trimmed();
    const QString title = textParam(call, "@Title").trimmed();
    const QString body = textParam(call, "@Text");
    if (title.isEmpty()) refuse(QStringLiteral("\"标题\" 没有填写！"));
    // A new document may be stored without a body, but an edit must not leave one empty.
    if (mode == 1 && body.trimmed().isEmpty()) refuse(QStringLiteral("\"内容\" 没有填写！"));
    if (kindNo.isEmpty()) refuse(QStringLiteral("\"文档种类\" 没有填写！"));
    if (kindName(sql, kindNo).isEmpty()) refuse(QStringLiteral("文档种类“%1”不存在。").arg(kindNo));
    // This checks the kind being chosen. The kind the document has so far is checked separately in
    // mode 1, so moving a document by an edit needs rights over both kinds.
    requireKindManager(sql, op, kindNo);
    // The fallback holds for both modes: an edit that gives no time sets the publish time to now
    // and doesn't keep the stored one.
    const Variant publishTime = call.param(QStringLiteral("@PublishTime")).value.isEmpty() ? Variant(BusinessClock::now())
                                                                                          : call.param(QStringLiteral("@PublishTime")).value;
    const QString dept = textParam(call, "@PublishDeptNo").trimmed();
    QString docNo = textParam(call, "@DocNo").trimmed();
    const QString me = op.login.handlerNo.trimmed();
    // The serial number as given (none: none); the share flag only when given, and only by the publisher.
    const Variant sn = call.param(QStringLiteral("@Sn")).value.isEmpty() ? Variant::null() : Variant(intParam(call, "@Sn"));
    // Keeps "not given" apart from "given as 0": the first leaves a stored share flag alone, the
    // second asks to take it away.
    const bool shareGiven = !call.param(QStringLiteral("@IfShare")).value.isEmpty();
    const int shared = flagParam(call, "@IfShare") ? 1 : 0;
    if (mode == 0) {
        // Tested before a number is drawn, so a repeated DocID is refused without using up a
        // number of the kind's counter.
        if (sql.scalar(QStringLiteral("SELECT DocID FROM TAM007 WHERE DocID = ?"), {docId})) refuse(QStringLiteral("文档“%1”已存在。").arg(docId));
        if (flagParam(call, "@AutoDocNo")) docNo = newDocNo(sql, intParam(call, "@DocNoFashion"), kindNo);
        // A new document starts in use, unpublished, not common and not a must-read. The caller
        // becomes its publisher, and the update in the other branch leaves that column alone.
        sql.execute(QStringLiteral("INSERT INTO TAM007 (DocID, DocNo, KindNo, StartUseState, Title, PublishDeptNo, PublishManNo, PublishTime, Text, "
                                   "PublishState, UserID, IfPublish, IfMustRead, IfShare, IfCommon, Sn) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, 0, ?, 0, 0, ?, 0, ?)"),
                    {docId, docNo, kindNo, title, dept, me, publishTime, body, Variant(QString::number(op.login.loginId)), Variant(shareGiven ? shared : 0),
                     sn});
    } else {
        const StoredDoc stored = requireChangeable(sql, op, docId);
        if (stored.kindNo != kindNo) requireKindManager(sql, op, stored.kindNo);
        // Only a real change of the flag needs the publisher: another manager of the kind may save
        // the document while sending back the value already stored.
        if (shareGiven && (shared != 0) != stored.shared && stored.publisher != me)
            refuse(QStringLiteral("只有发布人才能共享或取消共享文档。"));
        sql.execute(QStringLiteral("UPDATE TAM007 SET DocNo = ?, KindNo = ?, Title = ?, PublishDeptNo = ?, PublishTime = ?, Text = ?, Sn = ? WHERE DocID = ?"),
                    {docNo, kindNo, title, dept, publishTime, body, sn, docId});
        if (shareGiven && (shared != 0) != stored.shared) sql.execute(QStringLiteral("UPDATE TAM007 SET IfShare = ? WHERE DocID = ?"), {Variant(shared), docId});
    }
    // The reader list is touched only on request; without the flag an edit leaves the readers and
    // both reader flags as they are.
    if (flagParam(call, "@ApplyReadList"))
        saveReadList(sql, docId, intParam(call, "@ReadRange"), textParam(call, "@ReadList"), flagParam(call, "@MustRead"));
    // Applied on every save, so a call that omits @AddToFrequent removes the caller's existing
    // mark.
    setFrequent(sql, docId, me, flagParam(call, "@AddToFrequent"));
    logDocOperation(sql, op, docId, mode == 0 ? QStringLiteral("存盘201") : QStringLiteral("存盘203"), QStringLiteral("增删改数据存盘"));
    call.setReturnValue(0);
    return nullptr;
}

// The readers alone, also of a published document.
std::unique_ptr<db::Cursor> saveDocReaders(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString docId = docIdParam(call);
    // storedDoc is used here and not requireChangeable, because the latter would refuse a
    // published or filed document.
    requireKindManager(sql, caller(call), storedDoc(sql, docId).kindNo);
    saveReadList(sql, docId, intParam(call, "@ReadRange"), textParam(call, "@ReadList"), flagParam(call, "@MustRead"));
    call.setReturnValue(0);
    return nullptr;
}

// "DocTemp\<DocID>\<md5 of the bytes>.<ext>": the mark a body refers to a stored medium by.
void requireMediaMark(const QString& docId, const QString& mark, const QByteArray& bytes)
{
    const QString prefix = QStringLiteral("DocTemp\\") + docId + u'\\';
    // toHex writes lower-case digits and the comparison is case-sensitive, so a mark with an
    // upper-case digest is refused.
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
    // The extension is optional, but if present it must be a dot and 1 to 10 letters or digits up
    // to the end of the mark. This rules out further folder separators after the digest.
    static const QRegularExpression ext(QStringLiteral("^(\\.[A-Za-z0-9]{1,10})?$"));
    // The mark is taken apart by position: the prefix, exactly 32 digest characters, then the
    // rest. For document D1 the digest begins after "DocTemp\D1\", at index 11, and the extension
    // at index 43.
    if (!mark.startsWith(prefix) || mark.mid(prefix.size(), 32) != digest || !ext.match(mark.mid(prefix.size() + 32)).hasMatch())
        refuse(QStringLiteral("图片“%1”的标记与其内容不符。").arg(mark));
}

// Removes the media that a body no longer refers to, working from the marks to keep. It adds
// nothing; a listed mark with no stored medium is simply passed over, and addDocMedium supplies
// the contents.
std::unique_ptr<db::Cursor> keepDocMedia(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString docId = docIdParam(call);
    requireChangeable(sql, caller(call), docId);
    const QStringList kept = textParam(call, "@Marks").split(u',', Qt::SkipEmptyParts);
    std::vector<Variant> args{Variant(docId)};
    QStringList marks;
    for (const QString& m : kept) {
        args.emplace_back(m.trimmed());
        marks << QStringLiteral("?");
    }
    // An empty list means that no medium is kept, so the whole set goes. It needs its own
    // statement because NOT IN with an empty list is not valid SQL.
    sql.execute(marks.isEmpty() ? QStringLiteral("DELETE FROM TAM003 WHERE DocID = ?")
                                : QStringLiteral("DELETE FROM TAM003 WHERE DocID = ? AND MediaMark NOT IN (%1)").arg(marks.join(u',')),
                args);
    call.setReturnValue(0);
    return nullptr;
}

std::unique_ptr<db::Cursor> addDocMedium(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString docId = docIdParam(call);
    requireChangeable(sql, caller(call), docId);
    const QString mark = textParam(call, "@MediaMark").trimmed();
    const QByteArray bytes = fileContentsParam(call, "@MediaText");
    // Checked before the lookup below, because skipping the insert for a known mark is right only
    // if the mark truly belongs to these bytes.
    requireMediaMark(docId, mark, bytes);
    // A mark names its contents: one stored under it already is the same file.
    if (!sql.scalar(QStringLiteral("SELECT TOP 1 ID FROM TAM003 WHERE DocID = ? AND MediaMark = ?"), {docId, mark}))
        sql.execute(QStringLiteral("INSERT INTO TAM003 (DocID, MediaMark, MediaText, UpLoadPath, MediaName) VALUES (?, ?, ?, ?, ?)"),
                    {docId, mark, Variant(bytes), textParam(call, "@UpLoadPath").left(500), textParam(call, "@MediaName").left(300)});
    call.setReturnValue(0);
    return nullptr;
}

// Turns a comma-separated list into numeric arguments and appends one placeholder per number to
// marks, so both stay equally long. "5, 7" gives 5 and 7 and two question marks. One item that is
// not a number refuses the entire list.
std::vector<Variant> idList(const QString& list, QStringList& marks)
{
    std::vector<Variant> out;
    for (const QString& item : commaItems(list)) {
        bool ok = false;
        const qint64 id = item.toLongLong(&ok);
        if (!ok) refuse(QStringLiteral("附件号“%1”无效。").arg(item));
        out.emplace_back(id);
        marks << QStringLiteral("?");
    }
    return out;
}

// The counterpart of keepDocMedia for attachments: @IDs names those to keep, and an empty list
// removes them all. A malformed ID is refused before the delete, so it can't widen what is
// removed.
std::unique_ptr<db::Cursor> keepDocAttachments(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString docId = docIdParam(call);
    requireChangeable(sql, caller(call), docId);
    QStringList marks;
    std::vector<Variant> args{Variant(docId)};
    // The vector returned by idList lives until the loop ends, so its elements can be moved out.
    // They follow the DocID, matching the placeholder order below.
    for (Variant& v : idList(textParam(call, "@IDs"), marks)) args.push_back(std::move(v));
    sql.execute(marks.isEmpty() ? QStringLiteral("DELETE FROM TAM002 WHERE DocID = ?")
                                : QStringLiteral("DELETE FROM TAM002 WHERE DocID = ? AND ID NOT IN (%1)").arg(marks.join(u',')),
                args);
    call.setReturnValue(0);
    return nullptr;
}

// Handles three cases: an ID of 0 or none adds an attachment, an ID with @NewEdition replaces the
// contents, and an ID alone changes only the descriptive columns.
std::unique_ptr<db::Cursor> saveDocAttachment(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const Operator op = caller(call);
    const QString docId = docIdParam(call);
    const StoredDoc doc = requireChangeable(sql, op, docId);
    const Variant& idValue = call.param(QStringLiteral("@ID")).value;
    const qint64 id = idValue.isEmpty() ? 0 : idValue.toInt64();
    // Only a bare name is kept: a stored name never leads into a folder.
    const QString name = QFileInfo(textParam(call, "@AttachName").trimmed()).fileName().left(255);
    if (name.isEmpty()) refuse(QStringLiteral("附件没有文件名。"));
    // A new attachment always counts as a new edition, which makes the check for empty contents
    // below apply to it as well.
    const bool newEdition = flagParam(call, "@NewEdition") || id == 0;
    const QByteArray bytes = fileContentsParam(call, "@AttachText");
    if (newEdition && bytes.isEmpty()) refuse(QStringLiteral("附件“%1”是空文件，不能保存。").arg(name));
    // Without a kind of its own the attachment takes the document's kind as it is now; a later
    // change of the document's kind does not alter this column.
    const QString kind = textParam(call, "@KindNo").trimmed().isEmpty() ? doc.kindNo : textParam(call, "@KindNo").trimmed();
    const Variant attachNo = textParam(call, "@AttachNo").trimmed().isEmpty() ? Variant::null() : Variant(textParam(call, "@AttachNo").trimmed());
    // These four values are passed on as received, so an omitted one overwrites the stored value
    // on an update as well.
    const Variant& handler = call.param(QStringLiteral("@HandleManNo")).value;
    const Variant& pages = call.param(QStringLiteral("@PagesNum")).value;
    const Variant& made = call.param(QStringLiteral("@EstabDt")).value;
    const Variant& sn = call.param(QStringLiteral("@ListSn")).value;
    const Variant path = Variant(textParam(call, "@UpLoadPath").left(500));
    if (id == 0) {
        // The stored file's own name within the document: a new GUID with the file's extension.
        const QString suffix = QFileInfo(name).suffix();
        // Only the last extension is used: "report.tar.gz" gives a mark ending in ".gz". The
        // updates below don't touch AttachMark, so the attachment keeps this name through later
        // editions and renames.
        const QString mark = QUuid::createUuid().toString(QUuid::WithBraces).toUpper() + (suffix.isEmpty() ? QString() : u'.' + suffix);
        sql.execute(QStringLiteral("INSERT INTO TAM002 (DocID, AttachMark, AttachName, FileSize, AttachNo, UpLoadPath, KindNo, PutInManNo, PutInTime, "
                                   "HandleManNo, PagesNum, EstabDt, AttachText, ListSn, EditionNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                    {docId, mark, name, Variant(qint64(bytes.size())), attachNo, path, kind, op.login.handlerNo.trimmed(), BusinessClock::now(),
                     handler, pages, made, Variant(bytes), sn});
    } else {
        // Asking for ID and DocID together proves that the attachment belongs to the document
        // whose rights were checked. The updates below filter by ID alone and depend on this.
        auto row = sql.open(QStringLiteral("SELECT EditionNo FROM TAM002 WHERE ID = ? AND DocID = ?"), {Variant(id), docId});
        if (!row->next()) refuse(QStringLiteral("附件“%1”已不存在。").arg(name));
        // A row without an edition number counts as edition 1, so its next edition becomes 2.
        const int edition = row->isNull(0) ? 1 : int(row->getInt64(0));
        // Replacing the contents also renews the size, the path, and who put the file in and when.
        // The other branch leaves these alone, so correcting a name or a page count doesn't look
        // like a new upload.
        if (newEdition)
            sql.execute(QStringLiteral("UPDATE TAM002 SET AttachName = ?, FileSize = ?, AttachNo = ?, UpLoadPath = ?, KindNo = ?, HandleManNo = ?, "
                                       "PagesNum = ?, EstabDt = ?, ListSn = ?, AttachText = ?, EditionNo = ?, PutInManNo = ?, PutInTime = ? WHERE ID = ?"),
                        {name, Variant(qint64(bytes.size())), attachNo, path, kind, handler, pages, made, sn, Variant(bytes), Variant(edition + 1),
                         op.login.handlerNo.trimmed(), BusinessClock::now(), Variant(id)});
        else
            sql.execute(QStringLiteral("UPDATE TAM002 SET AttachName = ?, AttachNo = ?, KindNo = ?, HandleManNo = ?, PagesNum = ?, EstabDt = ?, "
                                       "ListSn = ? WHERE ID = ?"),
                        {name, attachNo, kind, handler, pages, made, sn, Variant(id)});
    }
    call.setReturnValue(0);
    return nullptr;
}

// What goes with a document: its attachments, media, readers, further and
// related rows, frequent marks, information values, nodes, archive entries,
// reminders and its links to tasks (the tasks stay).
void deleteDocumentParts(ProcSql& sql, const QString& docId)
{
    // These tables share one pattern, a single DocID placeholder, which is why one loop can run
    // them. A table needing other arguments, as TAM010 does, gets its own statement.
    for (const char* statement :
         {"DELETE FROM TAM002 WHERE DocID = ?", "DELETE FROM TAM003 WHERE DocID = ?", "DELETE FROM TAM008 WHERE DocNo = ?",
          "DELETE FROM TAM009 WHERE DocID = ?", "DELETE FROM TAM011 WHERE DocID = ?", "DELETE FROM TAM015 WHERE DocID = ?",
          "DELETE FROM TAM017 WHERE DocID = ?", "DELETE FROM TAM020 WHERE DocID = ?", "DELETE FROM TDF009 WHERE DocID = ?"})
        sql.execute(QString::fromLatin1(statement), {docId});
    // Relations are removed in both directions, so no other document is left pointing to the
    // deleted one.
    sql.execute(QStringLiteral("DELETE FROM TAM010 WHERE DocID = ? OR RelevancyDocID = ?"), {docId, docId});
    // The reminders' short messages go with them.
    std::vector<QString> reminders;
    // The IDs are collected first and the messages handled afterwards, so this cursor is no longer
    // open while keepReminderMessage works on the connection. The reminder rows are deleted last
    // because their IDs are needed to find the messages.
    for (auto rows = sql.open(QStringLiteral("SELECT ID FROM TAX062 WHERE RemindType = 'TAM007' AND RelevancyNo = ?"), {docId}); rows->next();)
        reminders.push_back(QString::number(rows->getInt64(0)));
    for (const QString& id : reminders) keepReminderMessage(sql, QStringLiteral("TAX062"), id, ReminderChange::Deleted, false, {});
    sql.execute(QStringLiteral("DELETE FROM TAX062 WHERE RemindType = 'TAM007' AND RelevancyNo = ?"), {docId});
}

// Runs one named command on a stored document. The caller must manage the document's present kind
// for each of them; some commands add conditions of their own, and an unknown name is refused
// without a write.
std::unique_ptr<db::Cursor> documentCommand(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const Operator op = caller(call);
    const QString docId = docIdParam(call);
    const QString command = textParam(call, "@Command").trimmed().toLower();
    const StoredDoc doc = storedDoc(sql, docId);
    requireKindManager(sql, op, doc.kindNo);
    // The column name is spliced into the statement, so it must come from a literal in this
    // function and never from a parameter.
    const auto set = [&](const char* column, int value) {
        sql.execute(QStringLiteral("UPDATE TAM007 SET %1 = ? WHERE DocID = ?").arg(QLatin1String(column)), {Variant(value), docId});
    };
    if (command == u"delete") {
        // The published and filed flags are tested in this branch and not for all commands, since
        // withdraw has to work on a published document.
        if (doc.published) refuse(QStringLiteral("该文档已发布，不能修改或删除！"));
        if (doc.filed) refuse(QStringLiteral("该文档已归档，不能修改或删除！"));
        // The dependent rows go before the document's own row, and the log row is written last; it
        // survives the document because deleteDocumentParts leaves TAS060 alone.
        deleteDocumentParts(sql, docId);
        sql.execute(QStringLiteral("DELETE FROM TAM007 WHERE DocID = ?"), {docId});
        logDocOperation(sql, op, docId, QStringLiteral("存盘204"), QStringLiteral("增删改数据存盘"));
    } else if (command == u"stop" || command == u"start") {
        set("StartUseState", command == u"start" ? 1 : 0);
        logDocOperation(sql, op, docId, command == u"start" ? QStringLiteral("启用105") : QStringLiteral("停用106"),
                        command == u"start" ? QStringLiteral("启用操作") : QStringLiteral("停用操作"));
    } else if (command == u"publish" || command == u"withdraw") {
        set("IfPublish", command == u"publish" ? 1 : 0);
        logDocOperation(sql, op, docId, command == u"publish" ? QStringLiteral("发布112") : QStringLiteral("取消发布112"),
                        command == u"publish" ? QStringLiteral("发布操作") : QStringLiteral("取消发布操作"));
    } else if (command == u"share" || command == u"unshare") {
        // Managing the kind is not enough for sharing. The server and a super user are exempt from
        // the publisher rule, but a document administrator is not.
        if (!op.server && !op.login.isSuperUser() && doc.publisher != op.login.handlerNo.trimmed())
            refuse(QStringLiteral("只有文档的发布人才能共享或取消共享！"));
        set("IfShare", command == u"share" ? 1 : 0);
    } else if (command == u"kind") {
        const QString kindNo = textParam(call, "@KindNo").trimmed();
        if (kindName(sql, kindNo).isEmpty()) refuse(QStringLiteral("文档种类“%1”不存在。").arg(kindNo));
        // The rights over the old kind were checked at the top; this is the check for the kind the
        // document moves to.
        if (!managesKind(sql, op, kindNo)) refuse(QStringLiteral("你不是所选种类的管理人，不能进行该操作！"));
        // Choosing the kind it already has is a success with nothing to do, so the return value
        // must be set before leaving early.
        if (kindNo == doc.kindNo) {
            call.setReturnValue(0);
            return nullptr;
        }
        const auto format = [&](const QString& kind) {
            // MIN yields a row even when the kind has no format, with a null that text turns into
            // an empty string.
            return text(sql.scalar(QStringLiteral("SELECT MIN(DocFormatNo) FROM TAM012 WHERE DocKindNo = ? AND RelevancyType = 1"), {kind}));
        };
        const QString oldFormat = format(doc.kindNo);
        // Information values belong to the fields of a format. Moving from format F1 to F2, or to
        // a kind without one, drops them; between two kinds that share F1 they stay.
        if (!oldFormat.isEmpty() && oldFormat != format(kindNo)) sql.execute(QStringLiteral("DELETE FROM TAM015 WHERE DocID = ?"), {docId});
        sql.execute(QStringLiteral("UPDATE TAM007 SET KindNo = ? WHERE DocID = ?"), {kindNo, docId});
    } else {
        refuse(QStringLiteral("文档命令“%1”无效。").arg(command));
    }
    call.setReturnValue(0);
    return nullptr;
}

// The operator's department (his first active one); empty when he has none.
QString employeeDept(ProcSql& sql, const QString& empNo)
{
    // With several active departments, MIN picks the lowest number, so the same department is
    // found on each call.
    return text(sql.scalar(QStringLiteral("SELECT MIN(DeptNo) FROM TAF183 WHERE EmpNo = ? AND StopUseState = 1"), {empNo}));
}

QString deptPath(ProcSql& sql, const QString& deptNo)
{
    return text(sql.scalar(QStringLiteral("SELECT NoPath FROM TAF066 WHERE DeptNo = ?"), {deptNo}));
}

// Counts a reading where the reader list provides for it. An entry naming the employee takes
// precedence; otherwise the entry of a department on his department's path is used. A document
// with neither gets no row, and the call still succeeds.
std::unique_ptr<db::Cursor> markDocRead(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const Operator op = caller(call);
    const QString docId = docIdParam(call);
    const QString me = op.login.handlerNo.trimmed();
    const QString memo = textParam(call, "@Memo").left(200);
    const DateTime now = BusinessClock::now();
    // Set ahead of the work because several paths below return early, and each of them is a
    // success.
    call.setReturnValue(0);
    if (me.isEmpty()) return nullptr;
    // ReadDeptNo IS NULL singles out the employee's own entry in the list, as opposed to his
    // earlier readings under a department.
    if (auto own = sql.scalar(QStringLiteral("SELECT ID FROM TAM008 WHERE DocNo = ? AND ReadManNo = ? AND ReadDeptNo IS NULL"), {docId, me})) {
        sql.execute(QStringLiteral("UPDATE TAM008 SET ReadItm = COALESCE(ReadItm, 0) + 1, ReadTime = ?, Memo = ? WHERE ID = ?"), {now, memo, *own});
        return nullptr;
    }
    // A department entry on the path of his department: his reading of it is a row of his own under that department.
    const QString path = deptPath(sql, employeeDept(sql, me));
    QString dept;
    bool any = false;
    for (auto rows = sql.open(QStringLiteral("SELECT ReadDeptNo FROM TAM008 WHERE DocNo = ? AND ReadManNo IS NULL AND ReadDeptNo IS NOT NULL ORDER BY ID"),
                              {docId});
         rows->next();) {
        any = true;
        const QString d = rows->getString(0).trimmed();
        // A later match replaces an earlier one, so the entry with the highest ID wins. For path
        // "/1/4/" with department 1 listed first and 4 second, the reading is recorded under 4.
        if (!path.isEmpty() && path.contains(u'/' + d + u'/')) dept = d;
    }
    if (!any || dept.isEmpty()) return nullptr;
    // The first reading under a department creates the employee's row with a count of 1 and later
    // ones raise it. The department's own entry is never counted up, so it keeps serving as the
    // list entry.
    if (auto mine = sql.scalar(QStringLiteral("SELECT ID FROM TAM008 WHERE DocNo = ? AND ReadManNo = ? AND ReadDeptNo = ?"), {docId, me, dept}))
        sql.execute(QStringLiteral("UPDATE TAM008 SET ReadItm = COALESCE(ReadItm, 0) + 1, ReadTime = ?, Memo = ? WHERE ID = ?"), {now, memo, *mine});
    else
        sql.execute(QStringLiteral("INSERT INTO TAM008 (DocNo, ReadManNo, ReadDeptNo, ReadItm, ReadTime, Memo) VALUES (?, ?, ?, 1, ?, ?)"),
                    {docId, me, dept, now, memo});
    return nullptr;
}

std::unique_ptr<db::Cursor> setFrequentDoc(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const Operator op = caller(call);
    const QString docId = docIdParam(call);
    // Called only for its refusal when the document is missing. No rights over the kind are asked
    // for, since the mark concerns the caller alone.
    storedDoc(sql, docId);
    setFrequent(sql, docId, op.login.handlerNo.trimmed(), flagParam(call, "@Flag"));
    call.setReturnValue(0);
    return nullptr;
}

// Filing keeps one filing per document and archive type: filing under
// another number of a type the document is filed under moves that filing.
// Cancelling takes the listed filings (@IDs; none listed: those of @PigeOnHoleNoNo,
// or all), one already gone counting as taken.
std::unique_ptr<db::Cursor> fileDocument(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const Operator op = caller(call);
    const QString docId = docIdParam(call);
    const QString number = textParam(call, "@PigeOnHoleNoNo").trimmed();
    const StoredDoc doc = storedDoc(sql, docId);
    const QString me = op.login.handlerNo.trimmed();
    const QString name = text(sql.scalar(QStringLiteral("SELECT EmpNm FROM TAF074 WHERE EmpNo = ?"), {me}));
    // Holds the filing change and its log row together: a refusal thrown below leaves before the
    // commit, so a bad ID late in the list doesn't leave the earlier deletions committed.
    db::Transaction tx(call.connection());
    if (flagParam(call, "@Cancel")) {
        // Taking a document out of the archive is for the super user or a document administrator.
        if (!managesAll(sql, op)) refuse(QStringLiteral("只有系统管理员或文档管理员才能取消归档！"));
        const QStringList ids = commaItems(textParam(call, "@IDs"));
        if (!ids.isEmpty()) {
            for (const QString& id : ids) {
                bool ok = false;
                const qint64 n = id.toLongLong(&ok);
                if (!ok) refuse(QStringLiteral("归档记录“%1”无效。").arg(id));
                // The DocID in the condition confines the delete to this document: an ID that
                // belongs to another document's filing matches nothing.
                sql.execute(QStringLiteral("DELETE FROM TAM020 WHERE DocID = ? AND ID = ?"), {docId, Variant(n)});
            }
        } else if (number.isEmpty()) {
            sql.execute(QStringLiteral("DELETE FROM TAM020 WHERE DocID = ?"), {docId});
        } else {
            sql.execute(QStringLiteral("DELETE FROM TAM020 WHERE DocID = ? AND PigeOnHoleNoNo = ?"), {docId, number});
        }
        logDocOperation(sql, op, docId, QStringLiteral("取消归档"), name + QStringLiteral(" 取消归档"));
    } else {
        requireKindManager(sql, op, doc.kindNo);
        // The number must exist and be active. Its type decides whether an earlier filing is moved
        // or a new one is added.
        auto chosen = sql.open(QStringLiteral("SELECT PigeOnHoleTypeNo, PigeOnHoleNoName FROM TAM019 WHERE PigeOnHoleNoNo = ? AND StartState = 1"), {number});
        if (!chosen->next()) refuse(QStringLiteral("归档号“%1”不存在或已停用。").arg(number));
        const QString type = chosen->isNull(0) ? QString() : chosen->getString(0).trimmed();
        const QString numberName = chosen->isNull(1) ? number : chosen->getString(1).trimmed();
        // Releases the cursor before further statements run on the same connection; type and
        // numberName were copied out above.
        chosen.reset();
        // With a filing under number A of type T, filing under B of the same type changes that row
        // to B with a new person and time, while a number of type U gets a row of its own.
        const auto same = sql.scalar(QStringLiteral("SELECT MIN(F.ID) FROM TAM020 F INNER JOIN TAM019 N ON N.PigeOnHoleNoNo = F.PigeOnHoleNoNo "
                                                    "WHERE F.DocID = ? AND N.PigeOnHoleTypeNo = ?"),
                                     {docId, type});
        // MIN returns a row even when nothing matches, so having a value is not enough: it must
        // also not be null.
        if (same && !same->isEmpty())
            sql.execute(QStringLiteral("UPDATE TAM020 SET PigeOnHoleNoNo = ?, PigeOnHoleManNo = ?, PigeOnHoleTime = ? WHERE ID = ?"),
                        {number, me, BusinessClock::now(), *same});
        else
            sql.execute(QStringLiteral("INSERT INTO TAM020 (PigeOnHoleNoNo, DocID, PigeOnHoleManNo, PigeOnHoleTime) VALUES (?, ?, ?, ?)"),
                        {number, docId, me, BusinessClock::now()});
        logDocOperation(sql, op, docId, QStringLiteral("归档"), name + QStringLiteral(" 归档") + numberName);
    }
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

// One information value of the document, a field of its kind's format: a
// number field takes only a number, a date field only a date; an empty value
// removes the stored one.
std::unique_ptr<db::Cursor> saveDocValue(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString docId = docIdParam(call);
    const StoredDoc doc = requireChangeable(sql, caller(call), docId);
    const QString fieldNo = textParam(call, "@FieldNo").trimmed();
    const QString value = textParam(call, "@FieldValue").trimmed();
    // The join runs from the kind through its format to the field, so a field of another kind's
    // format is not found. This holds for clearing a value too.
    auto field = sql.open(QStringLiteral("SELECT F.FieldName, F.FieldType FROM TAM014 F INNER JOIN TAM012 K ON K.DocFormatNo = F.DocFormatKindNo "
                                         "AND K.RelevancyType = 1 WHERE K.DocKindNo = ? AND F.FieldNo = ?"),
                          {doc.kindNo, fieldNo});
    if (!field->next()) refuse(QStringLiteral("信息字段“%1”不属于该文档种类的信息格式。").arg(fieldNo));
    const QString name = field->getString(0).trimmed(), type = field->isNull(1) ? QString() : field->getString(1).trimmed().toUpper();
    if (!value.isEmpty()) {
        bool ok = true;
        // N takes a whole number, so "12.5" fails there but passes as NF. D looks only at the
        // leading date, so "2024-03-05 10:00" and "20240305" both pass and "2024-02-30" does not.
        // Other types are not checked, and the text is stored as given, without conversion.
        if (type == u"N") value.toLongLong(&ok);
        else if (type == u"NF") value.toDouble(&ok);
        else if (type == u"D") ok = QDate::fromString(value.left(10), QStringLiteral("yyyy-MM-dd")).isValid() ||
                                    QDate::fromString(value.left(8), QStringLiteral("yyyyMMdd")).isValid();
        if (!ok) refuse(QStringLiteral("“%1”的值“%2”无效。").arg(name, value));
    }
    // Deleting first leaves at most one row per document and field, and does the whole job when
    // the new value is empty. It stands after the validation, so a refused value leaves the stored
    // one in place.
    sql.execute(QStringLiteral("DELETE FROM TAM015 WHERE DocID = ? AND FieldNo = ?"), {docId, fieldNo});
    if (!value.isEmpty()) sql.execute(QStringLiteral("INSERT INTO TAM015 (DocID, FieldNo, FieldValue) VALUES (?, ?, ?)"), {docId, fieldNo, value});
    call.setReturnValue(0);
    return nullptr;
}

// The nodes the document is classified under become the listed ones; a node
// it newly joins numbers it after the node's others.
std::unique_ptr<db::Cursor> saveDocNodes(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString docId = docIdParam(call);
    requireKindManager(sql, caller(call), storedDoc(sql, docId).kindNo);
    const QStringList nodes = commaItems(textParam(call, "@Nodes"));
    std::vector<Variant> args{Variant(docId)};
    QStringList marks;
    for (const QString& n : nodes) {
        // Every node is verified in this loop before the delete below, so an unknown node is
        // refused with the classification unchanged.
        if (!sql.scalar(QStringLiteral("SELECT PointNo FROM TAM016 WHERE PointNo = ?"), {n})) refuse(QStringLiteral("文档结点“%1”不存在。").arg(n));
        args.emplace_back(n);
        marks << QStringLiteral("?");
    }
    sql.execute(marks.isEmpty() ? QStringLiteral("DELETE FROM TAM017 WHERE DocID = ?")
                                : QStringLiteral("DELETE FROM TAM017 WHERE DocID = ? AND PointNo NOT IN (%1)").arg(marks.join(u',')),
                args);
    for (const QString& n : nodes) {
        // A node the document is already under is skipped, so the document keeps its position
        // there.
        if (sql.scalar(QStringLiteral("SELECT ID FROM TAM017 WHERE DocID = ? AND PointNo = ?"), {docId, n})) continue;
        const auto last = sql.scalar(QStringLiteral("SELECT MAX(listsn) FROM TAM017 WHERE PointNo = ?"), {n});
        // A node whose highest number is 7 gives the document 8; a node without documents has a
        // null maximum and gives 1.
        sql.execute(QStringLiteral("INSERT INTO TAM017 (PointNo, DocID, listsn) VALUES (?, ?, ?)"),
                    {n, docId, Variant((last && !last->isEmpty() ? last->toInt() : 0) + 1)});
    }
    call.setReturnValue(0);
    return nullptr;
}

// What the session's operator may see and manage of the documents: whether
// he manages every kind, and the kinds he manages.
std::unique_ptr<db::Cursor> documentRights(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const Operator op = caller(call);
    const bool all = managesAll(sql, op);
    QStringList kinds;
    for (auto rows = sql.open(QStringLiteral("SELECT KindNo FROM TAM001 ORDER BY KindNo")); rows->next();)
        if (const QString k = rows->getString(0).trimmed(); all || managesKind(sql, op, k)) kinds << k;
    call.param(QStringLiteral("@Administrator")).value = Variant(all ? 1 : 0);
    call.param(QStringLiteral("@ManagedKinds")).value = Variant(kinds.join(u','));
    call.setReturnValue(0);
    return nullptr;
}

// A kind's form layout (a print template of style "TAM001_<kind>_DEFINED"),
// stored or deleted by a manager of the kind.
std::unique_ptr<db::Cursor> saveDocLayout(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString kindNo = textParam(call, "@KindNo").trimmed(), suite = textParam(call, "@SuiteName").trimmed();
    // The kind is checked for existence first, because a caller who manages everything would pass
    // the rights check even for an unknown kind.
    if (!sql.scalar(QStringLiteral("SELECT KindNo FROM TAM001 WHERE KindNo = ?"), {kindNo}))
        refuse(QStringLiteral("文档种类“%1”不存在。").arg(kindNo));
    requireKindManager(sql, caller(call), kindNo);
    if (suite.isEmpty()) refuse(QStringLiteral("格式名称没有填写！"));
    const QString style = QStringLiteral("TAM001_") + kindNo + QStringLiteral("_DEFINED");
    // Style and suite name together identify a layout. Saving under an existing pair replaces only
    // its XML and keeps its TemplateID and print settings; deleting a pair that isn't stored does
    // nothing.
    if (flagParam(call, "@Delete")) {
        sql.execute(QStringLiteral("DELETE FROM TAF200 WHERE BlStyle = ? AND SuiteName = ?"), {style, suite});
    } else if (sql.scalar(QStringLiteral("SELECT ID FROM TAF200 WHERE BlStyle = ? AND SuiteName = ?"), {style, suite})) {
        sql.execute(QStringLiteral("UPDATE TAF200 SET XML = ? WHERE BlStyle = ? AND SuiteName = ?"), {textParam(call, "@XML"), style, suite});
    } else {
        sql.execute(QStringLiteral("INSERT INTO TAF200 (TemplateID, BlStyle, SuiteName, XML, Ord, IfBillPrint, IfInurePrint) VALUES (?, ?, ?, ?, 0, 0, 0)"),
                    {QUuid::createUuid().toString(QUuid::WithoutBraces), style, suite, textParam(call, "@XML")});
    }
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

// Lets other code ask the same question the handlers ask. The operator is built with server set to
// false, so the answer rests on the login alone.
bool isDocManager(db::Connection& connection, const OperatorLogin& login, const QString& kindNo)
{
    ProcSql sql(connection);
    return managesKind(sql, Operator{login, false}, kindNo);
}

// Declares each procedure's name, parameters and handler. The handlers look parameters up by these
// names as strings, so renaming one here means changing it in the handler too, and the compiler
// won't point out a mismatch.
std::vector<ProcedureDefinition> documentProcedures()
{
    return {
        {QStringLiteral("SaveDocument;1"),
         {returnValue(), input("@Mode", ftInteger), input("@DocID", ftString, 20), input("@KindNo", ftString, 30), input("@Title", ftString, 200),
          input("@Text", ftMemo), input("@PublishDeptNo", ftString, 30), input("@PublishTime", ftDateTime), input("@AutoDocNo", ftInteger),
          input("@DocNoFashion", ftInteger), input("@DocNo", ftString, 30), input("@ApplyReadList", ftInteger), input("@ReadRange", ftInteger),
          input("@ReadList", ftMemo), input("@MustRead", ftInteger), input("@AddToFrequent", ftInteger), input("@IfShare", ftInteger),
          input("@Sn", ftInteger)},
         saveDocument},
        {QStringLiteral("SaveDocReaders;1"),
         {returnValue(), input("@DocID", ftString, 20), input("@ReadRange", ftInteger), input("@ReadList", ftMemo), input("@MustRead", ftInteger)},
         saveDocReaders},
        {QStringLiteral("KeepDocMedia;1"), {returnValue(), input("@DocID", ftString, 20), input("@Marks", ftMemo)}, keepDocMedia},
        {QStringLiteral("AddDocMedium;1"),
         {returnValue(), input("@DocID", ftString, 20), input("@MediaMark", ftString, 200), input("@MediaName", ftString, 300),
          input("@UpLoadPath", ftString, 500), input("@MediaText", ftBlob)},
         addDocMedium},
        {QStringLiteral("KeepDocAttachments;1"), {returnValue(), input("@DocID", ftString, 20), input("@IDs", ftMemo)}, keepDocAttachments},
        {QStringLiteral("SaveDocAttachment;1"),
         {returnValue(), input("@DocID", ftString, 20), input("@ID", ftInteger), input("@AttachName", ftString, 255),
          input("@UpLoadPath", ftString, 500), input("@AttachNo", ftString, 30), input("@KindNo", ftString, 30), input("@HandleManNo", ftString, 30),
          input("@PagesNum", ftInteger), input("@EstabDt", ftDateTime), input("@ListSn", ftInteger), input("@NewEdition", ftInteger),
          input("@AttachText", ftBlob)},
         saveDocAttachment},
        {QStringLiteral("DocumentCommand;1"),
         {returnValue(), input("@DocID", ftString, 20), input("@Command", ftString, 20), input("@KindNo", ftString, 30)}, documentCommand},
        {QStringLiteral("MarkDocRead;1"), {returnValue(), input("@DocID", ftString, 20), input("@Memo", ftString, 200)}, markDocRead},
        {QStringLiteral("SetFrequentDoc;1"), {returnValue(), input("@DocID", ftString, 20), input("@Flag", ftInteger)}, setFrequentDoc},
        {QStringLiteral("SaveDocValue;1"),
         {returnValue(), input("@DocID", ftString, 20), input("@FieldNo", ftString, 30), input("@FieldValue", ftMemo)}, saveDocValue},
        {QStringLiteral("SaveDocNodes;1"), {returnValue(), input("@DocID", ftString, 20), input("@Nodes", ftMemo)}, saveDocNodes},
        {QStringLiteral("DocumentRights;1"),
         {returnValue(), output("@Administrator", ftInteger), output("@ManagedKinds", ftMemo)}, documentRights},
        {QStringLiteral("SaveDocLayout;1"),
         {returnValue(), input("@KindNo", ftString, 30), input("@SuiteName", ftString, 60), input("@XML", ftMemo), input("@Delete", ftInteger)},
         saveDocLayout},
        {QStringLiteral("FileDocument;1"),
         {returnValue(), input("@DocID", ftString, 20), input("@PigeOnHoleNoNo", ftString, 30), input("@Cancel", ftInteger), input("@IDs", ftMemo)},
         fileDocument},
    };
}

} // namespace orvia::procedures
