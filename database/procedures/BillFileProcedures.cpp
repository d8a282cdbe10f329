/*
 * Stores, changes and removes what is attached to a bill: remark rows in TAF208 and file rows in
 * TAF310, both found by bill kind and bill number together. Two procedure bodies carry the work,
 * saveBillRemark, which branches on @Mode, and saveBillAttachments, which replaces the bill's set
 * of files. Input is parsed and checked by small helpers that raise EDatabaseError. Rights are
 * asked just before the writes they guard and only when there is something to change, so a bill's
 * delete can call both for a bill that has neither remarks nor files. Results go back through the
 * output parameters and the return value, not through a cursor.
 */
#include "database/procedures/BillFileProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/WriteRights.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace orvia::procedures {

namespace {

// Must stay equal to the number requireSaveRight uses for mode 2, since requireBillDelete accepts
// either the open operation with this number or that check.
constexpr int BillDeleteHandle = 204;

// These are the values callers send in @Mode, compared with the integer as it arrives, so
// renumbering them changes what existing calls do.
enum RemarkMode { AddRemark = 0, ChangeRemark = 1, DeleteRemark = 2, DropBillRemarks = 3 };

// Being noreturn, it lets the code after each guard rely on the refused condition not holding.
[[noreturn]] void refuseBillFile(const QString& why) { throw EDatabaseError(why); }

QString billFileKind(const ProcedureCall& call)
{
    // An empty kind is refused, but an empty bill number is not: files stored without a number
    // belong to the kind itself.
    const QString kind = textParam(call, "@BlKindNo").trimmed();
    if (kind.isEmpty()) refuseBillFile(QStringLiteral("单据种类不允许为空!"));
    return kind;
}

// The super user, or an operator of the all-rights type.
bool mayChangeAnyRemark(ProcSql& sql, const OperatorLogin& login)
{
    // The type is compared as trimmed text, so padding around the "1" does not matter. A login
    // without a row in TAQ005 gets false.
    if (login.isSuperUser()) return true;
    const auto type = sql.scalar(QStringLiteral("SELECT HandlerTypeNo FROM TAQ005 WHERE LoginID = ?"), {login.loginId});
    return type && type->toString().trimmed() == u"1";
}

QString billMainTable(ProcSql& sql, const QString& kind)
{
    // Empty when the kind has no main table registered. requireBillInRestriction then refuses the
    // bill, but only if the operator is restricted in some way.
    const auto table = sql.scalar(QStringLiteral("SELECT TableName FROM TAS003 WHERE BlKindNo = ?"), {kind});
    return table && !table->isEmpty() ? table->toString().trimmed() : QString();
}

// Raises unless the client's operator may work on the bill: a right on its
// kind and, for a bill rather than the kind as a whole, the bill inside his
// restriction of the kind's object.
void requireWorkOnBill(const ProcedureCall& call, const QString& kind, const QString& blNo)
{
    // No login here means one of the server's own calls, which pass like the super user. A client
    // that is not logged in is refused inside requireClientLogin.
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    if (!login || login->isSuperUser()) return;
    ProcSql sql(call.connection());
    // A bill kind's object, a base-data kind's, or a report kind's (a report keeps files of its kind too).
    int object = objectOfKind(call.connection(), kind);
    // Tried only when neither a bill kind nor a base-data kind gave an object, so a report kind
    // never overrides them.
    if (object < 0)
        if (const auto report = sql.scalar(QStringLiteral("SELECT ObjectNo FROM TAS051 WHERE ReportKindNo = ? AND ObjectNo IS NOT NULL"), {kind});
            report && !report->isEmpty())
            object = report->toInt();
    // One row for the object is enough, whichever operation it grants: working on files does not
    // ask for a particular one.
    if (object < 0 || !sql.scalar(QStringLiteral("SELECT TOP 1 ID FROM TAQ001 WHERE LoginID = ? AND ObjectNo = ?"), {login->loginId, object}))
        refuseBillFile(noRightOnKindMessage(kind));
    // Files of the kind as a whole have no bill row that could be compared with a restriction, so
    // the right on the object decides alone.
    if (blNo.isEmpty()) return;
    const QString main = billMainTable(sql, kind);
    requireBillInRestriction(call.connection(), login->loginId, kind, object, main, kindBillColumn(main, QString()), blNo);
}

// Raises unless the request deletes the bill: its open operation is the
// delete of this bill (checked when it opened), or, outside such a request,
// the operator holds the delete of the bill.
void requireBillDelete(const ProcedureCall& call, const QString& kind, const QString& blNo)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    if (!login || login->isSuperUser()) return;
    // Inside a checked request, holding the delete right is not enough: the open operation itself
    // must be 204, for this kind and with this number in its list. An open change (203) of the
    // same bill is therefore refused.
    if (WriteRights* rights = WriteRights::current(); rights && rights->checks()) {
        const OperationEntry* op = rights->operation();
        const bool deletesIt = op && op->handleNo == BillDeleteHandle && op->blKindNo.trimmed().compare(kind, Qt::CaseInsensitive) == 0 &&
                               std::any_of(op->billNos.begin(), op->billNos.end(),
                                           [&](const QString& b) { return b.trimmed() == blNo; });
        if (!deletesIt) refuseBillFile(QStringLiteral("单据的全部批注只能随单据一起删除。"));
        return;
    }
    ProcSql sql(call.connection());
    // Mode 2 asks for the delete operation. For a restricted operator it also reads the bill's
    // main row, so the remarks have to go before that row does.
    requireSaveRight(call, kind, blNo, kindBillColumn(billMainTable(sql, kind), QString()), 2);
}

QString checkedRemark(const ProcedureCall& call)
{
    // The length is counted in GBK bytes, not characters: 300 Chinese characters make 600 bytes
    // and pass, 301 make 602 and are refused. Replacing what GBK cannot encode affects only the
    // count; the text returned keeps its characters.
    const QString memo = textParam(call, "@Memo").trimmed();
    if (memo.isEmpty()) refuseBillFile(QStringLiteral("备注内容不能为空"));
    if (toGbk(memo, GbkUnencodable::Replace).size() > MaxBillRemarkBytes)
        refuseBillFile(QStringLiteral("批注内容不能超过%1个字节（一个汉字占两个字节）。").arg(MaxBillRemarkBytes));
    return memo;
}

Variant newRemarkId(db::Connection& connection)
{
    // Both queries report the last key generated on this connection, so this must run directly
    // after the insert, on the same connection, before another insert draws a key.
    auto c = connection.query(connection.backend() == db::Backend::PostgreSQL ? QStringLiteral("SELECT lastval()")
                                                                               : QStringLiteral("SELECT last_insert_rowid()"));
    return c->next() ? Variant(c->getInt64(0)) : Variant();
}

std::unique_ptr<db::Cursor> saveBillRemark(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const int mode = intParam(call, "@Mode");
    // Held by reference because adding writes the new key back into it; change and delete read the
    // key of their remark from the same parameter.
    ProcedureParameter& id = call.param(QStringLiteral("@ID"));
    // Handled before the other modes because it concerns the whole bill: it needs the delete of
    // the bill, not authorship of each remark.
    if (mode == DropBillRemarks) {
        const QString kind = billFileKind(call);
        const QString blNo = textParam(call, "@BlNo").trimmed();
        // Every bill's delete calls it: one without remarks asks for nothing.
        if (sql.scalar(QStringLiteral("SELECT TOP 1 ID FROM TAF208 WHERE BlKindNo = ? AND BlNo = ?"), {kind, blNo})) {
            requireBillDelete(call, kind, blNo);
            sql.execute(QStringLiteral("DELETE FROM TAF208 WHERE BlKindNo = ? AND BlNo = ?"), {kind, blNo});
        }
        call.setReturnValue(0);
        return nullptr;
    }
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    if (mode == AddRemark) {
        const QString kind = billFileKind(call);
        const QString blNo = textParam(call, "@BlNo").trimmed();
        const QString memo = checkedRemark(call);
        // The remark is the session's operator's, at the server's time, whatever the client says.
        const QString author = login ? login->handlerNo.trimmed() : QString();
        sql.execute(QStringLiteral("INSERT INTO TAF208 (BlNo, BlKindNo, BlMemo, RecordManNo, RecordTime) VALUES (?, ?, ?, ?, ?)"),
                    {blNo, kind, memo, author, BusinessClock::now()});
        id.value = newRemarkId(call.connection());
        call.setReturnValue(0);
        return nullptr;
    }
    // Without this test an unknown mode would fall into the final else below and delete the
    // remark.
    if (mode != ChangeRemark && mode != DeleteRemark) refuseBillFile(QStringLiteral("批注的操作方式“%1”无效。").arg(mode));
    const Variant key = intParam(call, "@ID");
    auto row = sql.open(QStringLiteral("SELECT RecordManNo FROM TAF208 WHERE ID = ?"), {key});
    if (!row->next()) refuseBillFile(QStringLiteral("该批注已不存在。"));
    const QString author = row->isNull(0) ? QString() : row->getString(0).trimmed();
    // An empty author matches nobody, so a remark stored by a server call without a login can be
    // changed only by an all-rights operator or the super user. The server's own calls skip the
    // test.
    if (login && !(author == login->handlerNo.trimmed() && !author.isEmpty()) && !mayChangeAnyRemark(sql, *login))
        refuseBillFile(mode == ChangeRemark ? QStringLiteral("该批注不是您录入的，不能修改!") : QStringLiteral("该批注不是您录入的，不能删除!"));
    // The text is checked only here, so a delete needs no @Memo. The update leaves the author and
    // the time as first recorded.
    if (mode == ChangeRemark)
        sql.execute(QStringLiteral("UPDATE TAF208 SET BlMemo = ? WHERE ID = ?"), {checkedRemark(call), key});
    else
        sql.execute(QStringLiteral("DELETE FROM TAF208 WHERE ID = ?"), {key});
    call.setReturnValue(0);
    return nullptr;
}

// One entry of @Files after decoding, ready to be inserted.
struct NewBillFile {
    QString name, type;
    QByteArray bytes; // the file's own bytes, as stored
};

std::vector<NewBillFile> newBillFiles(const ProcedureCall& call)
{
    // Empty input means no new files and is no error; that is how a caller only removes files. The
    // whole list is decoded before the caller writes anything, so one bad entry refuses the list
    // with the stored files untouched.
    const QString given = textParam(call, "@Files").trimmed();
    std::vector<NewBillFile> files;
    if (given.isEmpty()) return files;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(given.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) refuseBillFile(QStringLiteral("附件列表的格式无效。"));
    for (const QJsonValue& v : doc.array()) {
        // An array element that is not an object becomes an empty object here and is refused below
        // for having no name.
        const QJsonObject o = v.toObject();
        NewBillFile f;
        // Only a bare name is kept: a stored name never leads into a folder.
        f.name = QFileInfo(o.value(QStringLiteral("name")).toString().trimmed()).fileName().left(500);
        f.type = o.value(QStringLiteral("type")).toString().trimmed().left(20);
        // Tested after the folder part is cut: "docs/a.pdf" is kept as "a.pdf", while "docs/"
        // leaves nothing and is refused.
        if (f.name.isEmpty()) refuseBillFile(QStringLiteral("附件没有文件名。"));
        // A list of files travels as text: each file's bytes are base64 within it
        // and are stored as themselves.
        const auto bytes = QByteArray::fromBase64Encoding(o.value(QStringLiteral("text")).toString().toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
        if (!bytes) refuseBillFile(QStringLiteral("附件“%1”的内容无效。").arg(f.name));
        // A missing or empty "text" decodes without error to no bytes, so it needs this test of
        // its own.
        if ((*bytes).isEmpty()) refuseBillFile(QStringLiteral("附件“%1”是空文件，不能保存。").arg(f.name));
        f.bytes = *bytes;
        files.push_back(std::move(f));
    }
    return files;
}

std::unique_ptr<db::Cursor> saveBillAttachments(const ProcedureCall& call)
{
    const QString kind = billFileKind(call);
    const QString blNo = textParam(call, "@BlNo").trimmed();
    const std::vector<NewBillFile> files = newBillFiles(call);
    // Blank entries are dropped, so "12, ,15" keeps 12 and 15.
    QStringList kept;
    for (const QString& no : textParam(call, "@KeptNos").split(u',', Qt::SkipEmptyParts))
        if (!no.trimmed().isEmpty()) kept << no.trimmed();
    ProcSql sql(call.connection());
    // A NULL number is the kind's own, as an empty one.
    const QString bill = QStringLiteral("BlKindNo = ? AND COALESCE(BlNo, '') = ?");
    // The arguments follow the order of the question marks: kind, number, then the kept numbers.
    // The count and the delete share both condition and arguments, so they see the same rows.
    std::vector<Variant> args{kind, blNo};
    QString notKept;
    // With nothing kept the clause is left out, since an empty NOT IN list is not valid SQL
    // everywhere, and all the bill's files go. Keeping 12 and 15 gives "NOT IN (?,?)" and two more
    // arguments.
    if (!kept.isEmpty()) {
        notKept = QStringLiteral(" AND AttachNo NOT IN (%1)").arg(QStringList(kept.size(), QStringLiteral("?")).join(u','));
        for (const QString& no : kept) args.emplace_back(no);
    }
    const auto going = sql.open(QStringLiteral("SELECT COUNT(*) FROM TAF310 WHERE ") + bill + notKept, args);
    const bool removes = going->next() && going->getInt64(0) > 0;
    // Nothing to store and nothing to remove asks for no right (a bill's delete calls it for every bill).
    if (!removes && files.empty()) {
        call.param(QStringLiteral("@AttachNos")).value = QString();
        call.setReturnValue(0);
        return nullptr;
    }
    // Stands before the first write, and is asked for a removal as well as for new files.
    requireWorkOnBill(call, kind, blNo);
    if (removes) sql.execute(QStringLiteral("DELETE FROM TAF310 WHERE ") + bill + notKept, args);
    QStringList numbers;
    if (!files.empty()) {
        // One draw reserves a number for every file, and the counter's new value is the last of
        // them. With 3 files and 47 returned, next starts at 47 - 3 + 1 = 45 and the files get 45,
        // 46 and 47.
        const int64_t last = drawCounter(call.connection(), QStringLiteral("inc|taf310"), int64_t(files.size()));
        int64_t next = last - int64_t(files.size()) + 1;
        for (const NewBillFile& f : files) {
            const QString no = QString::number(next++);
            sql.execute(QStringLiteral("INSERT INTO TAF310 (AttachNo, BlKindNo, BlNo, AttachType, AttachName, AttachText) "
                                       "VALUES (?, ?, ?, ?, ?, ?)"),
                        {no, kind, blNo, f.type, f.name, Variant(f.bytes)});
            numbers << no;
        }
    }
    call.param(QStringLiteral("@AttachNos")).value = numbers.join(u',');
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> billFileProcedures()
{
    // The names must match those the bodies read. SaveBillRemark reads @BlKindNo and @BlNo only in
    // modes 0 and 3; modes 1 and 2 find their remark by @ID alone.
    return {{QStringLiteral("SaveBillRemark;1"),
             {returnValue(), input("@Mode", ftInteger), output("@ID", ftInteger), input("@BlKindNo", ftString, 30),
              input("@BlNo", ftString, 30), input("@Memo", ftString, 600)},
             saveBillRemark},
            {QStringLiteral("SaveBillAttachments;1"),
             {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30), input("@KeptNos", ftMemo),
              input("@Files", ftMemo), output("@AttachNos", ftMemo)},
             saveBillAttachments}};
}

} // namespace orvia::procedures
