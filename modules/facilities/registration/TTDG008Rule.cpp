/*
 * Checks and completes the lines of a registration bill before it is stored, then passes the
 * facilities to the stored procedure FacilityRegistration. BeforeSave does the checking: it fills
 * each line's kind, compares a changed bill with its stored rows and numbers the new lines. What
 * it finds removed waits in m_removed until BeforeEditPost, so BeforeSave has to run first. The
 * After… steps send the finished lines as text. Every refusal is an EDatabaseError, which stops
 * the step that raised it.
 */
#include "modules/facilities/registration/TTDG008Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QHash>
#include <QSet>

namespace orvia::modules::facilities {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// Marks a node that is a whole kind instead of a class; the kind number follows directly, as in
// "Kind3".
const QString KindNode = QStringLiteral("Kind");

} // namespace

const QString& TTDG008Rule::Kind()
{
    static const QString kind = QStringLiteral("TDG008");
    return kind;
}

TTDG008Rule::TTDG008Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                         TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
}

// A kind's own node carries its number, so "Kind3" gives "3" without a read; any other node is
// looked up as a class in TDG002. A class not found gives an empty string, which BeforeSave turns
// into a refusal.
QString TTDG008Rule::KindOfNode(TADOConnection& connection, const QString& node)
{
    if (node.startsWith(KindNode)) return node.mid(KindNode.size());
    auto cls = bills::openRows(connection, QStringLiteral("SELECT EstablishmentKindNo FROM TDG002 WHERE EstablishmentClsNo = :Cls"),
                               {{field("Cls"), Variant(node)}});
    return cls->IsEmpty() ? QString() : cls->Fields(0).AsString().trimmed();
}

void TTDG008Rule::BeforeSave()
{
    TDescribedRule::BeforeSave();
    // Cleared on every save, deletes included, so that a list left by an earlier save is not sent
    // again.
    m_removed.clear();
    if (SaveMode == SaveModes::Delete) return;
    TADODataSet& master = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    // An empty state marks a bill not yet completed: it gets its kind and "Active" here. A bill
    // that has a state keeps both fields as they are.
    if (master.FieldByName(field("BlActStateNo")).IsNull()) {
        if (master.State() == dsBrowse) master.Edit();
        master.FieldByName(field("BlKindNo")).SetValue(Variant(Kind()));
        master.FieldByName(field("BlActStateNo")).SetValue(Variant(QStringLiteral("Active")));
        master.Post();
    }
    TADODataSet& lines = *GetDatasetInfo(DatasetKind::Detail)->DataSet;
    if (lines.IsEmpty()) throw EDatabaseError(QStringLiteral("明细记录不能为空。"));
    QHash<QString, bool> numbered; // kind -> its facilities have several use numbers
    QSet<QString> names;
    int fresh = 0;
    const TBookmark at = lines.GetBookmark();
    // One pass checks and fills the lines. Names are compared trimmed, so "A1" and "A1 " count as
    // the same facility name.
    for (lines.First(); !lines.Eof(); lines.Next()) {
        checks::CheckRequiredFields(lines, QStringLiteral("ClsNo,EstablishmentName,TotalNum"));
        const QString name = lines.FieldByName(field("EstablishmentName")).AsString().trimmed();
        if (names.contains(name)) throw EDatabaseError(QStringLiteral("“设施名称”重复！"));
        names.insert(name);
        if (lines.FieldByName(field("TotalNum")).AsInteger() <= 0) throw EDatabaseError(QStringLiteral("使用号总数不能为零"));
        const QString kind = KindOfNode(*Connection(), lines.FieldByName(field("ClsNo")).AsString().trimmed());
        if (kind.isEmpty()) throw EDatabaseError(QStringLiteral("设施%1的设施类型不存在！").arg(name));
        if (!numbered.contains(kind)) {
            auto row = bills::openRows(*Connection(), QStringLiteral("SELECT IfStartUsedNo FROM TDG001 WHERE EstablishmentKindNo = :Kind"),
                                       {{field("Kind"), Variant(kind)}});
            // Kept per kind, so ten lines of one kind cost one read. A kind not found, or with an
            // empty flag, counts as having no use numbers.
            numbered.insert(kind, !row->IsEmpty() && !row->Fields(0).IsNull() && row->Fields(0).AsBoolean());
        }
        lines.Edit();
        lines.FieldByName(field("EstablishmentKindNo")).SetValue(Variant(kind));
        // A kind without use numbers: a facility is one place.
        if (!numbered.value(kind)) lines.FieldByName(field("TotalNum")).SetValue(Variant(1));
        // A line without a facility number is a new one. It is only counted here; its number comes
        // after the whole pass, when every line has been accepted. Its counts start at zero and it
        // starts in use.
        if (lines.FieldByName(field("EstablishmentNo")).IsNull()) {
            ++fresh;
            lines.FieldByName(field("BlKindNo")).SetValue(Variant(Kind()));
            lines.FieldByName(field("UsedNum")).SetValue(Variant(0));
            lines.FieldByName(field("StopUseNum")).SetValue(Variant(0));
            lines.FieldByName(field("StartState")).SetValue(Variant(true));
        }
        lines.Post();
    }
    // Runs after the pass, because it compares the kind's forced count of 1 and not what was
    // typed, and before the draw, so that a bill refused here uses up no numbers.
    if (SaveMode == SaveModes::Modify) checkStored(lines);
    if (fresh > 0) {
        // The new facilities' numbers in one draw.
        const std::vector<Variant> drawn = TBillNumber(Connection(), QStringLiteral("TDG003"), 1).DrawSequence(fresh);
        size_t next = 0;
        for (lines.First(); !lines.Eof(); lines.Next()) {
            if (!lines.FieldByName(field("EstablishmentNo")).IsNull() || next >= drawn.size()) continue;
            lines.Edit();
            lines.FieldByName(field("EstablishmentNo")).SetValue(Variant(drawn[next].toString()));
            lines.FieldByName(field("ListSn")).SetValue(Variant(drawn[next].toInt()));
            lines.Post();
            ++next;
        }
    }
    // Both passes and checkStored move the cursor, so the line that was current at the start is
    // made current again.
    lines.GotoBookmark(at);
}

// Compares the bill's stored facilities with the lines now in it. Those without a line are
// collected in m_removed; the others are checked for changes their use forbids. Works only on
// stored rows, so new lines are not looked at.
void TTDG008Rule::checkStored(TADODataSet& lines)
{
    const Variant bill = GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(field("BlNo")).Value();
    // ClsNo is rebuilt as the line holds it: the smallest class linked to the facility, or "Kind"
    // with the kind number when it has no class link. Lent is 1 as soon as any of the facility's
    // use numbers appears in a use row, returned or not.
    auto stored = bills::openRows(*Connection(),
                                  QStringLiteral("SELECT F.EstablishmentNo, F.EstablishmentName, F.EstablishmentCode, F.TotalNum, F.StartState, F.UsedNum, "
                                                 "COALESCE((SELECT MIN(L.EstablishmentClsNo) FROM TDG004 L WHERE L.EstablishmentNo = F.EstablishmentNo), "
                                                 "'Kind' + F.EstablishmentKindNo) AS ClsNo, CASE WHEN EXISTS (SELECT 1 FROM TDG006 R INNER JOIN TDG005 U "
                                                 "ON U.UsedNoNo = R.UsedNoNo WHERE U.EstablishmentNo = F.EstablishmentNo) THEN 1 ELSE 0 END AS Lent "
                                                 "FROM TDG003 F WHERE F.BlNo = :No"),
                                  {{field("No"), bill}});
    QHash<QString, int> current; // facility number -> its line's position
    int position = 0;
    // New lines have no number yet and all land under the empty key, which does no harm because
    // only stored numbers are looked up.
    for (lines.First(); !lines.Eof(); lines.Next(), ++position) current.insert(lines.FieldByName(field("EstablishmentNo")).AsString().trimmed(), position);
    QStringList removed;
    for (stored->First(); !stored->Eof(); stored->Next()) {
        const QString no = stored->Fields(0).AsString().trimmed();
        if (!current.contains(no)) {
            removed << no;
            continue;
        }
        // Moves to the line by its position: for position 2, First and then two Next. The
        // comparisons below read the current line, so the cursor has to stand on it first.
        lines.First();
        for (int i = current.value(no); i > 0; --i) lines.Next();
        const QString name = stored->Fields(1).AsString().trimmed();
        const auto differs = [&](const char* line, int column) {
            return lines.FieldByName(field(line)).AsString().trimmed() != stored->Fields(column).AsString().trimmed();
        };
        // Lent looks at the whole past and locks the facility's description; the next check looks
        // at UsedNum, the present use, and locks only the in-use state. A facility lent once and
        // returned may therefore still be switched off, but not renamed.
        if (stored->Fields(7).AsInteger() == 1 &&
            (differs("EstablishmentName", 1) || differs("EstablishmentCode", 2) || differs("TotalNum", 3) || differs("ClsNo", 6)))
            throw EDatabaseError(QStringLiteral("设施%1已登记使用过，不能操作！").arg(name));
        if (lines.FieldByName(field("StartState")).AsBoolean() != stored->Fields(4).AsBoolean() && stored->Fields(5).AsInteger() != 0)
            throw EDatabaseError(QStringLiteral("设施%1正在被使用，不能更改启用状态！").arg(name));
    }
    m_removed = removed.join(u',');
}

// One row per line, facility number and node parted by a tab, rows parted by a line feed: facility
// 21 under class 5 and 22 under kind 3 give "21⇥5" and "22⇥Kind3". Needs the numbers BeforeSave
// has given out.
QString TTDG008Rule::links()
{
    TADODataSet& lines = *GetDatasetInfo(DatasetKind::Detail)->DataSet;
    QStringList out;
    const TBookmark at = lines.GetBookmark();
    for (lines.First(); !lines.Eof(); lines.Next())
        out << lines.FieldByName(field("EstablishmentNo")).AsString().trimmed() + u'\t' + lines.FieldByName(field("ClsNo")).AsString().trimmed();
    lines.GotoBookmark(at);
    return out.join(u'\n');
}

// The one call to the procedure for all modes. "remove" fills only the facilities, "save" only the
// links, and "delete" neither, as the bill number is enough.
void TTDG008Rule::queue(const char* mode, const QString& facilities, const QString& links)
{
    bills::callProcedure(*Connection(), QStringLiteral("FacilityRegistration;1"),
                         {{field("@BlNo"), GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(field("BlNo")).Value()},
                          {field("@Mode"), Variant(QString::fromLatin1(mode))},
                          {field("@Facilities"), Variant(facilities)},
                          {field("@Links"), Variant(links)}});
}

void TTDG008Rule::BeforeEditPost()
{
    TDescribedRule::BeforeEditPost();
    // Sends the list gathered by checkStored; when no line was taken out there is nothing to call.
    if (!m_removed.isEmpty()) queue("remove", m_removed, QString());
}

void TTDG008Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    queue("save", QString(), links());
}

void TTDG008Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    queue("save", QString(), links());
}

// Calls the procedure first and the base step second, the reverse of the other steps here.
void TTDG008Rule::BeforeDeleteBill()
{
    queue("delete", QString(), QString());
    TDescribedRule::BeforeDeleteBill();
}

} // namespace orvia::modules::facilities
