/*
 * Checks records before they are saved or deleted and turns database errors into text for the
 * user. The dataset checks stop at the first bad field with an exception; those that visit several
 * rows do so under a RowWalk, which restores the current row and the controls even then. The name
 * check throws or shows a notice as the caller wishes, the class deletion asks first and returns
 * false on refusal or failure, and the identity card functions work on text alone.
 * TranslateDBError and IsUniqueViolation recognise the same two error types, one from the data
 * server and one from a local driver.
 */
#include "framework/data/checks/RecordChecks.h"

#include "framework/data/checks/CheckNotice.h"
#include "framework/data/checks/CheckSql.h"
#include "framework/data/transport/DataServerClient.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/drivers/DbError.h"

#include <QDate>

namespace orvia::checks {

namespace {

// Tolerates spaces and stray commas: "A, ,B" gives A and B.
QStringList fieldNames(const QString& list)
{
    QStringList out;
    for (const QString& name : list.split(u',', Qt::SkipEmptyParts))
        if (!name.trimmed().isEmpty()) out << name.trimmed();
    return out;
}

// Walks every row with controls disabled; the row, the controls come back in every case.
class RowWalk {
public:
    // The bookmark is taken while the dataset still stands on the user's row, so the guard has to
    // be created before the first move.
    explicit RowWalk(TDataSet& ds) : m_ds(ds), m_at(ds.GetBookmark()) { ds.DisableControls(); }
    ~RowWalk()
    {
        // The row may have gone, and returning to it can fail. Nothing may escape the destructor,
        // and EnableControls must run in either case, or the screen would stay frozen.
        try {
            if (m_at && m_ds.BookmarkValid(m_at)) m_ds.GotoBookmark(m_at);
        } catch (...) {
        }
        m_ds.EnableControls();
    }

private:
    TDataSet& m_ds;
    TBookmark m_at;
};

// Decides how CheckFieldsNotEmpty tests a field: the types listed must not be blank, while the
// others are read as numbers and must not be zero either.
bool isTextOrDate(TFieldType t)
{
    switch (t) {
    case ftString: case ftWideString: case ftFixedChar: case ftMemo: case ftFmtMemo: case ftGuid:
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp:
        return true;
    default:
        return false;
    }
}

} // namespace

// Looks at the current row only and does not move, so a guard for the controls is enough. A value
// of spaces counts as not filled in.
void CheckRequiredFields(TDataSet& DataSet, const QString& FieldList)
{
    DataSet.DisableControls();
    struct Enable {
        TDataSet& ds;
        ~Enable() { ds.EnableControls(); }
    } enable{DataSet};
    for (const QString& name : fieldNames(FieldList)) {
        TField& f = DataSet.FieldByName(name);
        if (f.IsNull() || f.AsString().trimmed().isEmpty())
            throw EDatabaseError(u'"' + f.DisplayLabel() + u'"' + QStringLiteral(" 没有填写！"));
    }
}

void CheckNonZeroFields(TDataSet& DataSet, const QString& FieldList)
{
    const QStringList names = fieldNames(FieldList);
    RowWalk walk(DataSet);
    for (DataSet.First(); !DataSet.Eof(); DataSet.Next())
        for (const QString& name : names) {
            TField& f = DataSet.FieldByName(name);
            // Null passes here; only an entered zero is refused. CheckFieldsNotEmpty is the
            // stricter one and refuses both.
            if (!f.IsNull() && f.AsFloat() == 0)
                throw EDatabaseError(QStringLiteral("字段") + f.DisplayLabel() + QStringLiteral(" 不能为零！"));
        }
}

void CheckFieldsNotEmpty(TDataSet& DataSet, const QString& FieldList)
{
    // A pending edit is stored first, so the walk tests what the user has typed. If Post fails,
    // its exception leaves before the controls are disabled.
    if (DataSet.State() == dsEdit || DataSet.State() == dsInsert) DataSet.Post();
    const QStringList names = fieldNames(FieldList);
    RowWalk walk(DataSet);
    for (DataSet.First(); !DataSet.Eof(); DataSet.Next())
        for (const QString& name : names) {
            TField& f = DataSet.FieldByName(name);
            const bool blank = f.IsNull() || f.AsString().trimmed().isEmpty();
            // The text "0" passes because it is not blank, while a 0 in a numeric field is
            // refused.
            if (isTextOrDate(f.DataType())) {
                if (blank) throw EDatabaseError(QStringLiteral("属性“%1”，不能为空。").arg(f.DisplayLabel()));
            } else if (blank || f.AsFloat() == 0) {
                throw EDatabaseError(QStringLiteral("'%1'不能为零").arg(f.DisplayLabel()));
            }
        }
}

void NullEmptyFields(TDataSet& DataSet, int AllRows)
{
    if (!DataSet.Active() || DataSet.IsEmpty()) return;
    if (DataSet.State() == dsEdit || DataSet.State() == dsInsert) DataSet.Post();
    // The scroll events stay silent while the rows are visited. Both guards are declared before
    // the RowWalk, so they are destroyed after it and its return to the bookmark is silent too.
    auto quietBefore = DataSet.BeforeScroll.suspend();
    auto quietAfter = DataSet.AfterScroll.suspend();
    auto clearRow = [&DataSet] {
        for (int i = 0; i < DataSet.FieldCount(); ++i) {
            TField& f = DataSet.Fields(i);
            // Calculated and lookup fields hold nothing to store, and the ID column is left alone.
            if (f.FieldKind() != fkData || f.FieldName().compare(u"ID", Qt::CaseInsensitive) == 0) continue;
            // Only a value that is present but has no text is cleared. Spaces stay, although the
            // checks above treat them as blank.
            if (f.IsNull() || !f.AsString().isEmpty()) continue;
            const bool ro = f.ReadOnly();
            f.SetReadOnly(false);
            try {
                // Each cleared field is edited and posted by itself, so a row with three empty
                // texts is posted three times. The read-only flag is lifted just for that and is
                // put back on failure as well.
                DataSet.Edit();
                f.Clear();
                DataSet.Post();
            } catch (...) {
                f.SetReadOnly(ro);
                throw;
            }
            f.SetReadOnly(ro);
        }
    };
    if (AllRows == 1) {
        RowWalk walk(DataSet);
        for (DataSet.First(); !DataSet.Eof(); DataSet.Next()) clearRow();
    } else {
        // Any AllRows value other than 1 treats the current row alone. The walk is still used, to
        // return to the row should posting move it.
        RowWalk walk(DataSet);
        clearRow();
    }
}

bool CheckUnitNameUnique(const QString& Name, const QString& OwnNo, int Kind, int ShowOnly, TADOConnection* Conn)
{
    TADOConnection& conn = connectionOr(Conn);
    const QString q = QStringLiteral("“") + Name + QStringLiteral("”");
    struct Source {
        const char* table;
        const char* keyField;
        const char* nameField;
        int ownKind; // the kind whose own record this table holds
    };
    static const Source sources[] = {{"TAF071", "CAUnitNo", "CAUnitNm", 3},
                                     {"TAF074", "EmpNo", "EmpNm", 2},
                                     {"TAF022", "ComNo", "ComNm", 1}};
    // Indexed by kind minus one: 1 is a company, 2 an employee, 3 an outside unit. The ownKind
    // values above follow the same numbering.
    const QString what[] = {QStringLiteral("公司"), QStringLiteral("员工"), QStringLiteral("外部单位")};
    // This must come before the loop, which uses Kind - 1 as an index. For other kinds nothing is
    // checked.
    if (Kind < 1 || Kind > 3) return true;
    QStringList clashes;
    for (const Source& s : sources) {
        QString text = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :Name").arg(QLatin1String(s.table),
                                                                                     QLatin1String(s.nameField));
        SqlArgs args{{QStringLiteral("Name"), Name}};
        const bool own = s.ownKind == Kind;
        // The record being saved must not clash with itself. Employee E7 keeping its name is left
        // out of the count, whereas with an empty OwnNo each equal name in the table counts.
        if (own && !OwnNo.isEmpty()) {
            text += QStringLiteral(" AND %1 <> :Own").arg(QLatin1String(s.keyField));
            args.push_back({QStringLiteral("Own"), OwnNo});
        }
        if (firstValue(conn, text, args).toIntOr(0) == 0) continue;
        const QString self = what[Kind - 1];
        const QString other = what[s.ownKind - 1];
        clashes << (own ? QString(self + QStringLiteral("名称不能重复。"))
                        : QString(self + QStringLiteral("名称不能与") + other + QStringLiteral("名称重复。"))) +
                       other + QStringLiteral("中已存在为") + q + QStringLiteral("的名称。");
    }
    if (clashes.isEmpty()) return true;
    QString joined;
    for (const QString& c : clashes) joined += QStringLiteral("    ") + c;
    // Puts a line break after the first sentence. That sentence is fixed wording ahead of the
    // quoted name, so a full stop inside the name cannot be found first.
    const int firstStop = joined.indexOf(u'。');
    const QString text = joined.left(firstStop + 1) + QStringLiteral("\r\n    ") + joined.mid(firstStop + 1);
    if (ShowOnly == 0) throw EDatabaseError(text);
    ShowNotice(text, QStringLiteral("提示"), MbOk);
    return false;
}

// Multiplies each digit by its weight and uses the sum modulo 11 as an index into checks.
// Seventeen ones add up to 100, 100 % 11 is 1, and checks[1] is '0'. Text that is too short or
// holds a non-digit gives a null character, which matches no typed one.
QChar GetIDCardCheckChar(const QString& First17)
{
    static const int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static const char checks[] = "10X98765432";
    if (First17.size() < 17) return QChar();
    int sum = 0;
    for (int i = 0; i < 17; ++i) {
        const QChar c = First17[i];
        if (c < u'0' || c > u'9') return QChar();
        sum += (c.unicode() - u'0') * weights[i];
    }
    return QChar::fromLatin1(checks[sum % 11]);
}

bool IsValidIDCardNo(const QString& Text)
{
    if (Text.size() != 15 && Text.size() != 18) return false;
    for (int i = 0; i < Text.size(); ++i) {
        const QChar c = Text[i];
        const bool digit = c >= u'0' && c <= u'9';
        // Index 17 exists only in the 18-character form, so an X is refused anywhere in a 15-digit
        // number.
        if (!digit && !(i == 17 && (c == u'X' || c == u'x'))) return false;
    }
    // The 15-digit form has a two-digit year, so "19" goes in before it: birth digits 800229
    // become 19800229, and both forms can then be cut at the same positions.
    const QString full = Text.size() == 15 ? Text.left(6) + QStringLiteral("19") + Text.mid(6) : Text;
    const QDate birth(full.mid(6, 4).toInt(), full.mid(10, 2).toInt(), full.mid(12, 2).toInt());
    // Rejects days that do not exist, such as 30 February.
    if (!birth.isValid()) return false;
    // Only the long form carries a check character. The computed one is an upper-case X, so a
    // typed x is raised before comparing.
    if (Text.size() == 18) return Text[17].toUpper() == GetIDCardCheckChar(Text.left(17));
    return true;
}

bool DeleteClassRelations(const QString& TableName, const QString& ClassName, const QString& KeyField,
                          const QString& KeyValue, TADOConnection* Conn)
{
    TADOConnection& conn = connectionOr(Conn);
    const QString table = bills::identifier(TableName);
    const QString field = bills::identifier(KeyField);
    const SqlArgs args{{QStringLiteral("Key"), KeyValue}};
    // Counting first spares the user the question when there is nothing to delete. An error in
    // this query is not caught here and reaches the caller.
    const int used =
        firstValue(conn, QStringLiteral("Select Count(*) as CountNum from %1 where %2 = :Key").arg(table, field), args)
            .toIntOr(0);
    if (used == 0) return true;
    const QString ask = u'"' + ClassName + QStringLiteral("\"分类已经用于分类关联，") + u'\r' +
                        QStringLiteral("将其删除后，该分类的所有分类关联将同时被删除。") + u'\r' +
                        QStringLiteral("继续吗？");
    if (ShowNotice(ask, QStringLiteral("提示"), MbOkCancel | MbIconInformation | 0x100) != IdOk) return false;
    // A failed delete is reported here and gives the same false as a cancelled question, so the
    // caller must not show the error again.
    try {
        bills::execute(conn, QStringLiteral("Delete %1 Where %2 = :Key").arg(table, field), args);
    } catch (const Exception&) {
        ShowNotice(QStringLiteral("删除数据出错，请刷新数据后重新执行！"), QStringLiteral("出错信息"), 0x10);
        return false;
    }
    return true;
}

QString TranslateDBError(const Exception& Error, TADOConnection* Conn)
{
    std::optional<db::DbErrorKind> kind;
    QString table;
    if (const auto* remote = dynamic_cast<const EDataServerDbError*>(&Error)) {
        kind = remote->kind();
        table = remote->table();
    } else if (const auto* local = dynamic_cast<const db::EDbError*>(&Error)) {
        kind = local->kind();
        table = local->table();
    }
    // An error of neither type keeps its own message, as do kinds other than the two handled
    // below.
    if (!kind) return Error.message();
    if (*kind == db::DbErrorKind::ForeignKey) return QStringLiteral("该记录已被其它单据使用，不能删除。");
    if (*kind != db::DbErrorKind::UniqueViolation) return Error.message();
    if (!table.isEmpty()) {
        // A table whose name is registered as a bill kind holds bills, so the duplicate is blamed
        // on the numbering scheme and not on a name the user typed. This runs a query, so the
        // connection must be usable while the error is handled.
        const Variant isBillKind = firstValue(connectionOr(Conn),
                                              QStringLiteral("SELECT COUNT(*) FROM TAS030 WHERE BlKindNo = :Kind"),
                                              {{QStringLiteral("Kind"), table}});
        if (isBillKind.toIntOr(0) > 0)
            return QStringLiteral("单据编码方式冲突，请到单据识别码设置中填入当前单据种类\r\n的用户标识，并选择带前缀的编码方式。");
    }
    return QStringLiteral("该名称已经存在。");
}

// Needs no connection and runs no query, so it can be called wherever an exception is caught;
// other exception types give false.
bool IsUniqueViolation(const std::exception& Error)
{
    if (const auto* remote = dynamic_cast<const EDataServerDbError*>(&Error)) return remote->kind() == db::DbErrorKind::UniqueViolation;
    if (const auto* local = dynamic_cast<const db::EDbError*>(&Error)) return local->kind() == db::DbErrorKind::UniqueViolation;
    return false;
}

} // namespace orvia::checks
