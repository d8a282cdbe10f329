/*
 * Decides whether a change to a customer record may go ahead, and answers with the text of the
 * refusal or an empty string. customerRecordRefusal chooses the check by kind and mode;
 * CheckCustomerRecord throws its text and AskCustomerRecord returns it, so both follow the same
 * rules. These checks only read, and several judge the record as it is stored at that moment. The
 * writing part is replaceClassLink, which keeps a member to one class link under each class root.
 */
#include "database/procedures/customers/CustomerChecks.h"

#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/Schema.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

// A place that names a unit in a column not called CAUnitNo. Table, column and the further
// condition go into the SQL as text, so they must stay fixed literals; the caption is shown to the
// user in the refusal.
struct UnitUse {
    const char* table;
    const char* column;
    const char* also; // a further condition, or none
    const char* caption;
};

// The records besides the bills (every table with a CAUnitNo column) that name a unit.
constexpr UnitUse unitUses[] = {
    {"TCC010", "SquareManNo", "SquareManTypeNo = 'WLDW'", "往来账"},
    {"TAF217", "CustNo", nullptr, "信誉额度"},
    {"TBD007", "UserNo", nullptr, "设备登记"},
    {"TDF005", "ExteriorUnitNo", nullptr, "项目"},
};

// Only the key is a bound value. One matching row is enough, so nothing is counted.
bool usedBy(ProcSql& sql, const QString& table, const QString& column, const char* also, const QString& key)
{
    QString text = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, column);
    if (also) text += QStringLiteral(" AND ") + QLatin1String(also);
    return bool(sql.scalar(text, {Variant(key)}));
}

// Rows of a unit's own that its delete takes with it: no use of the unit.
constexpr const char* unitOwnRows[] = {"TAF073"};

bool isUnitOwnRow(const QString& table)
{
    // A table listed here no longer blocks a delete, so it belongs in the list only if deleting
    // the unit really removes its rows.
    for (const char* own : unitOwnRows)
        if (table.compare(QLatin1String(own), Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString inUse(const QString& caption) { return QStringLiteral("该记录已被其它单据使用，不能删除。（%1）").arg(caption); }

// Goes by the schema, so a new table with a CAUnitNo column blocks the delete without a change
// here. A table that names units in another column needs an entry in unitUses. The first use found
// ends the search and gives the message.
QString unitDeleteRefusal(ProcSql& sql, const QString& unit)
{
    const schema::Schema& set = schema::Schema::accountSet();
    for (const schema::Table& t : set.tables()) {
        // TAF071 is left out because the unit's own row would always match and no unit could ever
        // be deleted.
        if (t.isView() || t.name.compare(u"TAF071", Qt::CaseInsensitive) == 0 || isUnitOwnRow(t.name) || !t.column(QStringLiteral("CAUnitNo")))
            continue;
        if (usedBy(sql, t.name, QStringLiteral("CAUnitNo"), nullptr, unit)) return inUse(t.caption.isEmpty() ? t.name : t.caption);
    }
    for (const UnitUse& use : unitUses) {
        // An entry whose table or column is not in the schema is passed over, so no query runs
        // against something that does not exist.
        const schema::Table* t = set.table(QLatin1String(use.table));
        if (t && t->column(QLatin1String(use.column)) && usedBy(sql, t->name, QLatin1String(use.column), use.also, unit))
            return inUse(QString::fromUtf8(use.caption));
    }
    return {};
}

// The account set's wording of a phrase, or ours when it has none.
QString phrase(ProcSql& sql, int no, const char* fallback)
{
    // A null or blank phrase counts as none. Where the fallback has %s marks, the stored wording
    // needs them too, in the same order, or the names will not appear.
    const auto text = sql.scalar(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = ?"), {Variant(no)});
    return text && !text->isNull() && !text->toString().trimmed().isEmpty() ? text->toString().trimmed() : QString::fromUtf8(fallback);
}

QString areaRefusal(ProcSql& sql, const QString& area, const QString& mode)
{
    // For a delete any unit in the area counts, stopped or not.
    if (mode == u"DELETE")
        return sql.scalar(QStringLiteral("SELECT 1 FROM TAF071 WHERE ExteriorUnitAreaNo = ?"), {Variant(area)}) ? inUse(QStringLiteral("外部单位"))
                                                                                                            : QString();
    // A stopped area (or one about to be) that a unit in use names.
    if (mode == u"SAVE" && sql.scalar(QStringLiteral("SELECT 1 FROM TAD004 WHERE AdminAreaNo = ? AND StopUseState = 1"), {Variant(area)}))
        return {};
    // Here 1 in StopUseState means in use, as the message shows. A SAVE of an area stored with 1
    // has already returned above, so this point is reached by a SAVE of a stopped area or by
    // another mode, such as one asked before stopping.
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TAF071 WHERE ExteriorUnitAreaNo = ? AND StopUseState = 1"), {Variant(area)}))
        return phrase(sql, 2094, "该地域下还有在用的外部单位，不能停用！");
    return {};
}

// An address a department of its unit uses stays that unit's and is not deleted.
QString addressRefusal(ProcSql& sql, const QString& address, const QString& mode)
{
    const QString dept = QStringLiteral("SELECT U.CAUnitNm, D.CustDeptName FROM TAD003 D LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = D.CustNo "
                                        "WHERE D.ExteriorUnitAddressNo = ?");
    // For a delete any department using the address counts. Otherwise only departments of a unit
    // other than the address's stored owner do, so a change of owner is noticed only once the new
    // owner has been written.
    auto rows = mode == u"DELETE"
                    ? sql.open(dept, {Variant(address)})
                    : sql.open(dept + QStringLiteral(" AND D.CustNo <> (SELECT A.ExteriorUnitNo FROM TBD030 A WHERE A.ExteriorUnitAddressNo = ?)"),
                               {Variant(address), Variant(address)});
    if (!rows->next()) return {};
    QString text = mode == u"DELETE" ? phrase(sql, 2002, "该地址已被外部单位“%s”的部门“%s”使用，不能删除！")
                                     : phrase(sql, 2001, "该地址已被外部单位“%s”的部门“%s”使用，不能改为其它单位的地址！");
    // Column 0 is the unit's name and column 1 the department's, filled into the first %s still
    // left each time. A wording with one %s gets only the unit's name, and one with none stays as
    // it is.
    for (int i = 0; i < 2; ++i)
        if (const int at = text.indexOf(QStringLiteral("%s")); at >= 0) text.replace(at, 2, rows->isNull(i) ? QString() : rows->getString(i).trimmed());
    return text;
}

// A class of a person tree, or a link to one, is its operator's alone.
QString personClassRefusal(ProcSql& sql, const QString& kind, const QString& key, const std::optional<OperatorLogin>& login)
{
    // Without a login, or for a super user, ownership is not checked.
    if (!login || login->isSuperUser()) return {};
    // The key is a class number for TAD001 but the ID of a link for TAD002, whose class is then
    // looked up. The ID is compared as text, so a key that is not a number finds nothing instead
    // of failing to convert.
    const auto owner = kind == u"TAD001"
                           ? sql.scalar(QStringLiteral("SELECT ClsEmpNo FROM TAD001 WHERE ExteriorManClsNo = ?"), {Variant(key)})
                           : sql.scalar(QStringLiteral("SELECT C.ClsEmpNo FROM TAD002 L JOIN TAD001 C ON C.ExteriorManClsNo = L.ExteriorManClsNo "
                                                       "WHERE CAST(L.ID AS VARCHAR(20)) = ?"),
                                        {Variant(key)});
    // A class that is not found, or has no owner, is open to everyone.
    if (!owner || owner->isNull() || owner->toString().trimmed() == login->handlerNo.trimmed()) return {};
    return QStringLiteral("外部人员分类属于其它操作员，不能修改。");
}

// A person dragged into a class is one the operator is assigned.
QString droppedPersonRefusal(ProcSql& sql, const QString& key, const std::optional<OperatorLogin>& login)
{
    if (!login || login->isSuperUser()) return {};
    // Goes from the link to its person and on to that person's assignment to this operator. A link
    // that does not exist is refused as well, unlike in personClassRefusal, where it passes.
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TAD002 L JOIN TAD012 A ON A.CAManNo = L.CustManNo AND A.EmpNo = ? "
                                  "WHERE CAST(L.ID AS VARCHAR(20)) = ?"),
                   {Variant(login->handlerNo.trimmed()), Variant(key)}))
        return {};
    return QStringLiteral("该外部人员未分配给当前操作员，不能分类。");
}

// A credit line: an audited one is neither changed nor deleted, one bills
// use is not deleted, one with a used amount is not stopped.
QString creditLineRefusal(ProcSql& sql, const QString& line, const QString& mode)
{
    // A line that is not found gives no refusal. Null in either column counts as not audited or as
    // nothing used.
    auto rows = sql.open(QStringLiteral("SELECT AuditState, AlUseSum FROM VAF217 WHERE CredStandingNo = ?"), {Variant(line)});
    if (!rows->next()) return {};
    const bool audited = !rows->isNull(0) && rows->getInt64(0) == 1;
    const Currency used = rows->isNull(1) ? Currency() : rows->getCurrency(1);
    // Starting and stopping are settled before the audit is looked at, so an audited line can
    // still be started, or stopped while its used amount is not above zero.
    if (mode == u"START") return {};
    if (mode == u"STOP") return used > Currency() ? phrase(sql, 8066, "该信誉金已被使用，不能停用！") : QString();
    // Every mode other than START, STOP and DELETE counts as a change. For a line not audited,
    // only a delete has a further check, on the bills in TAF218.
    if (audited) return mode == u"DELETE" ? phrase(sql, 8203, "该信誉金已审核，不能删除！") : phrase(sql, 8202, "该信誉金已审核，不能修改！");
    if (mode == u"DELETE" && sql.scalar(QStringLiteral("SELECT 1 FROM TAF218 WHERE CredStandingNo = ?"), {Variant(line)}))
        return phrase(sql, 8065, "该信誉金已被单据使用，不能删除！");
    return {};
}

// A customer taken off credit control keeps no line bills use.
QString creditControlRefusal(ProcSql& sql, const QString& unit)
{
    // The flag is read as stored, so the check is meaningful once the new value has been written.
    // A customer still under control passes at once; a null flag counts as not controlled.
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TAF071 WHERE CAUnitNo = ? AND COALESCE(IfCredStandingContl, 0) = 1"), {Variant(unit)}))
        return {};
    // One bill on any of the customer's lines is enough to refuse.
    const bool used = bool(sql.scalar(QStringLiteral("SELECT 1 FROM TAF218 B INNER JOIN TAF217 L ON L.CredStandingNo = B.CredStandingNo "
                                                     "WHERE L.CustNo = ?"),
                                      {Variant(unit)}));
    return used ? phrase(sql, 8071, "该客户的信誉金已被单据使用，不能取消授信控制！") : QString();
}

} // namespace

QString customerRecordRefusal(ProcSql& sql, const QString& kind, const QString& key, const QString& mode,
                              const std::optional<OperatorLogin>& login)
{
    // The checks compare mode and kind with capital letters exactly, so they depend on the
    // trimming and upper-casing done here.
    const QString k = kind.trimmed().toUpper(), m = mode.trimmed().toUpper(), no = key.trimmed();
    // An empty key names no record, so there is nothing to check.
    if (no.isEmpty()) return {};
    if (k == u"TAF071" && m == u"DELETE") return unitDeleteRefusal(sql, no);
    if (k == u"TAD004") return areaRefusal(sql, no, m);
    if (k == u"TAF217") return creditLineRefusal(sql, no, m);
    if (k == u"TAF071_CRED" && m == u"SAVE") return creditControlRefusal(sql, no);
    if (k == u"TBD030") return addressRefusal(sql, no, m);
    // An empty answer does not end the matter here: a DROP on TAD002 must pass the owner check of
    // the class first and then the assignment check of the person.
    if ((k == u"TAD001" || k == u"TAD002") && m != u"DELETE")
        if (QString refusal = personClassRefusal(sql, k, no, login); !refusal.isEmpty()) return refusal;
    if (k == u"TAD002" && m == u"DROP") return droppedPersonRefusal(sql, no, login);
    // A kind or mode without a rule is not refused, so a new kind stays unchecked until it gets a
    // line above.
    return {};
}

namespace {

// Describes one class tree and the table linking members to it, so one statement can serve all of
// them. The names go into the SQL as text and must stay fixed literals.
struct LinkTable {
    const char* kind;       // the link table
    const char* classTable;
    const char* classKey;
    // Column of the class table with the class's place in the tree, written like /A/B/.
    const char* path;
    const char* member;
    // Column of the link table that names the class; classKey is its counterpart in the class
    // table.
    const char* cls;
    // Column that identifies the link row itself.
    const char* key;
};
constexpr LinkTable linkTables[] = {
    {"TAD010", "TAD011", "CustClsNo", "ClsNoPath", "CustNo", "CustClsNo", "BlNo"},
    {"TAF041", "TAF040", "SplClsNo", "NoPath", "SplNo", "SplClsNo", "BlNo"},
    {"TAD002", "TAD001", "ExteriorManClsNo", "NoPath", "CustManNo", "ExteriorManClsNo", "ID"},
};

} // namespace

// Finds the root of the class just linked and deletes the member's other links below that root.
// Does nothing for an unknown kind, a table the schema lacks, or a class without a path.
void replaceClassLink(ProcSql& sql, const QString& kind, const QString& member, const QString& cls, const QString& key)
{
    for (const LinkTable& t : linkTables) {
        if (kind.trimmed().compare(QLatin1String(t.kind), Qt::CaseInsensitive) != 0) continue;
        const schema::Schema& set = schema::Schema::accountSet();
        if (!set.table(QLatin1String(t.kind)) || !set.table(QLatin1String(t.classTable))) return;
        const auto path = sql.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(QLatin1String(t.path), QLatin1String(t.classTable),
                                                                                          QLatin1String(t.classKey)),
                                     {Variant(cls.trimmed())});
        // The path starts with a slash, so part 0 is empty and part 1 is the root: "/A/B/" gives
        // "A".
        const QString root = path && !path->isNull() ? path->toString().trimmed().section(u'/', 1, 1) : QString();
        if (root.isEmpty()) return;
        // The member's links to the other classes under the same root go; the link itself stays.
        QString escaped;
        // In LIKE, % and _ are wildcards. Without the escape a root "A_1" would also match "/AB1/"
        // and links under a foreign root would be deleted.
        for (const QChar ch : root) {
            if (ch == u'%' || ch == u'_' || ch == u'\\') escaped += u'\\';
            escaped += ch;
        }
        // A member has link 7 to /A/B/, link 8 to /D/E/ and the new link 9 to /A/C/. With key 9
        // the pattern is "/A/%": link 7 goes, 8 lies under another root and 9 is spared by its
        // key. The slash after the root keeps "/AB/" from matching. Keys are compared as text,
        // whatever the type of their column.
        sql.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND CAST(%3 AS VARCHAR(20)) <> ? AND %4 IN "
                                   "(SELECT %5 FROM %6 WHERE %7 LIKE ? ESCAPE '\\')")
                        .arg(QLatin1String(t.kind), QLatin1String(t.member), QLatin1String(t.key), QLatin1String(t.cls),
                             QLatin1String(t.classKey), QLatin1String(t.classTable), QLatin1String(t.path)),
                    {Variant(member.trimmed()), Variant(key.trimmed()), Variant(QLatin1Char('/') + escaped + QStringLiteral("/%"))});
        return;
    }
}

std::vector<ProcedureDefinition> customerCheckProcedures()
{
    // Shared by both procedures below, so asking beforehand and checking cannot come to different
    // rules.
    const auto refusalOf = [](const ProcedureCall& call) {
        ProcSql sql(call.connection());
        return customerRecordRefusal(sql, textParam(call, "@Kind"), textParam(call, "@Key"), textParam(call, "@Mode"),
                                     requireClientLogin(call));
    };
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("CheckCustomerRecord"),
                   {returnValue(), input("@Kind", ftString, 20), input("@Key", ftString, 50), input("@Mode", ftString, 10)},
                   [refusalOf](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       // A refusal leaves as an exception with the text as its message, so the
                       // caller's work stops there.
                       if (const QString refusal = refusalOf(call); !refusal.isEmpty()) throw EDatabaseError(refusal);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    out.push_back({QStringLiteral("AskCustomerRecord"),
                   {returnValue(), input("@Kind", ftString, 20), input("@Key", ftString, 50), input("@Mode", ftString, 10),
                    output("@Refusal", ftString, 200)},
                   [refusalOf](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       // Here a refusal is an ordinary result: the return value is 0 either way,
                       // and an empty @Refusal means the change is allowed.
                       call.param(QStringLiteral("@Refusal")).value = Variant(refusalOf(call));
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    // Queued after a class link is appended or changed.
    out.push_back({QStringLiteral("ReplaceClassLink"),
                   {returnValue(), input("@Kind", ftString, 20), input("@Member", ftString, 50), input("@Class", ftString, 50),
                    input("@Key", ftString, 50)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       // The link must already be stored under @Key when this runs. If the key
                       // matches no link of the member, nothing is spared and all its links under
                       // that root are deleted.
                       ProcSql sql(call.connection());
                       replaceClassLink(sql, textParam(call, "@Kind"), textParam(call, "@Member"), textParam(call, "@Class"),
                                        textParam(call, "@Key"));
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    return out;
}

} // namespace orvia::procedures
