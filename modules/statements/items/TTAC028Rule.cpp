/*
 * Checks and stores report items (TAC028) and their formulas (TAF222). BeforeSave refuses a bad
 * record and keeps the stored consolidation mark and path in m_stored; BeforeEditPost compares
 * against them, so it relies on BeforeSave having run first. The append and edit hooks settle the
 * item's number and column break, then rebuild the tree paths once the row is posted. Formulas
 * take a separate route: SetItemExpression writes them in its own transaction and derives the
 * TAC037 links through CashFlowLinksOf.
 */
#include "modules/statements/items/TTAC028Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QRegularExpression>

namespace orvia::modules::statements {

namespace {

// Numbers for GetPhrase. The three label phrases go through filled, which puts the item's name in
// place of "%s"; the first two are shown as they are.
constexpr int ColumnBreakPrintedPhrase = 7129;
constexpr int FormulaKeepsItemPhrase = 7131;
constexpr int LabelWithItemsPhrase = 7132;
constexpr int LabelWithFormulaPhrase = 7133;
constexpr int LabelAboveItemPhrase = 7134;
constexpr int ModifyHandle = 203;

// The rows of a subtree: the path begins with the head's (its trailing slash
// keeps "/RM1/" from taking "/RM12/").
const QString InSubtree = QStringLiteral("LEFT(NoPath, LEN(:Path)) = :Path");

// A phrase of the phrase table with its "%s" filled.
QString filled(const QString& phrase, const QString& value)
{
    QString out = phrase;
    return out.replace(QLatin1String("%s"), value);
}

} // namespace

// Finds each DPN11 or DPN12 call, in any letter case and with round or square brackets, and turns
// its arguments into links. "DPN11(J|1001,JD|1002)" gives 1001 with debit only and 1002 with debit
// and credit. The argument list ends at the first closing bracket of either kind.
std::vector<CashFlowLink> CashFlowLinksOf(const QString& formula)
{
    std::vector<CashFlowLink> out;
    static const QRegularExpression call(QStringLiteral("DPN1[12]\\s*[\\[(]([^\\])]*)[\\])]"), QRegularExpression::CaseInsensitiveOption);
    for (auto m = call.globalMatch(formula); m.hasNext();) {
        QString arguments = m.next().captured(1);
        arguments.remove(u'\'').remove(u'"');
        // "SubjectNo=J|1001" names its parameter before the list.
        if (const qsizetype eq = arguments.indexOf(u'='); eq >= 0) arguments = arguments.mid(eq + 1);
        for (const QString& argument : arguments.split(u',', Qt::SkipEmptyParts)) {
            const QString a = argument.trimmed();
            const qsizetype bar = a.indexOf(u'|');
            // An argument without a bar, or with nothing before it, names no side and gives no
            // link.
            if (bar < 1) continue;
            // Only the first two characters before the bar are read, so "J", "D", "JD" and "DJ"
            // all work, in small letters too.
            const QString letters = a.left(qMin<qsizetype>(bar, 2)).toUpper();
            CashFlowLink link{a.mid(bar + 1).trimmed(), letters.contains(u'J'), letters.contains(u'D')};
            if (!link.subject.isEmpty()) out.push_back(link);
        }
    }
    return out;
}

TTAC028Rule::TTAC028Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                         TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
}

// A missing field, a null and a blank text all come back as an empty string, so callers test only
// for empty.
QString TTAC028Rule::masterText(const char* field) const
{
    const TField* f = GetDatasetInfo(DatasetKind::Master)->DataSet->FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

bool TTAC028Rule::masterFlag(const char* field) const
{
    const TField* f = GetDatasetInfo(DatasetKind::Master)->DataSet->FindField(QString::fromLatin1(field));
    return f && !f->IsNull() && f->AsInteger() != 0;
}

// Order matters here: the stored row is read first, a delete leaves early with its own checks, and
// otherwise the record is tidied and posted to the dataset before the checks read it back through
// masterText. The base class runs last, after every refusal.
void TTAC028Rule::BeforeSave()
{
    TADODataSet& m = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    const QString item = masterText("ReportProjNo");
    // Cleared on each save, so that an append, which has no stored row, cannot pick up the mark
    // and path of the item saved before it.
    m_stored = {};
    if (SaveMode != SaveModes::Append) {
        auto stored = bills::openRows(*Connection(), QStringLiteral("SELECT UniteReportMark, NoPath FROM TAC028 WHERE ReportProjNo = :No"),
                                      {{QStringLiteral("No"), Variant(item)}});
        if (!stored->IsEmpty()) m_stored = {true, stored->Fields(0).AsInteger() != 0, stored->Fields(1).AsString().trimmed()};
    }
    // Counts any TAF222 row of the item, also those with a ReportColumnNo, which ItemExpression
    // and SetItemExpression leave out. An item whose formula shows as empty can therefore still be
    // held by a column's formula.
    const auto hasFormula = [&] {
        return !bills::openRows(*Connection(), QStringLiteral("SELECT ID FROM TAF222 WHERE ReportProjNo = :No"), {{QStringLiteral("No"), Variant(item)}})
                    ->IsEmpty();
    };
    const auto hasChildren = [&] {
        return !bills::openRows(*Connection(), QStringLiteral("SELECT ID FROM TAC028 WHERE ParentReportProjNo = :No"),
                                {{QStringLiteral("No"), Variant(item)}})
                    ->IsEmpty();
    };
    if (SaveMode == SaveModes::Delete) {
        if (hasFormula()) throw EDatabaseError(GetPhrase(FormulaKeepsItemPhrase));
        // The items below would be left without a parent.
        if (hasChildren()) throw EDatabaseError(QStringLiteral("报表项目“%1”下还有项目，不能删除！").arg(masterText("ReportProjName")));
        TDescribedRule::BeforeSave();
        return;
    }
    if (m.State() == dsBrowse) m.Edit();
    if (TField& name = m.FieldByName(QStringLiteral("ReportProjName")); !name.IsNull()) name.SetValue(name.AsString().trimmed());
    // A blank parent becomes null, so a top item is stored in one way only.
    if (TField& parent = m.FieldByName(QStringLiteral("ParentReportProjNo")); !parent.IsNull() && parent.AsString().trimmed().isEmpty())
        parent.SetValue(Variant::null());
    m.Post();
    checks::CheckRequiredFields(m, QStringLiteral("ReportProjName,DataOrientation"));
    const QString name = masterText("ReportProjName");
    const QString parent = masterText("ParentReportProjNo");
    // The parent must exist, must not be a label and must belong to the same template. An item
    // with no template of its own skips the last test.
    if (!parent.isEmpty()) {
        auto up = bills::openRows(*Connection(), QStringLiteral("SELECT ReportProjName, TextMark, TemplateNo FROM TAC028 WHERE ReportProjNo = :No"),
                                  {{QStringLiteral("No"), Variant(parent)}});
        if (up->IsEmpty()) throw EDatabaseError(QStringLiteral("上级报表项目不存在！"));
        if (up->Fields(1).AsInteger() != 0) throw EDatabaseError(filled(GetPhrase(LabelAboveItemPhrase), up->Fields(0).AsString().trimmed()));
        // The parent list offers the items of every template of the object: an item stays in its own template's tree.
        if (const QString own = masterText("TemplateNo"); !own.isEmpty() && up->Fields(2).AsString().trimmed() != own)
            throw EDatabaseError(QStringLiteral("上级报表项目“%1”不是本模板的项目！").arg(up->Fields(0).AsString().trimmed()));
    }
    bool number = false;
    // Works on a copy with the white space taken out, so "1 000" is refused as the number 1000
    // while the name itself keeps its spaces.
    QString(name).remove(QRegularExpression(QStringLiteral("\\s"))).toDouble(&number);
    if (number) throw EDatabaseError(QStringLiteral("报表项目名称不能为数字。"));
    if (name.contains(u'\'') || name.contains(u'‘') || name.contains(u'’')) throw EDatabaseError(QStringLiteral("报表项目名称不能含有单引号。"));
    if (masterFlag("IfColumnbreakStart") && masterFlag("NOPrintMark")) throw EDatabaseError(GetPhrase(ColumnBreakPrintedPhrase));
    // Only a modified item can already have items below it or a formula, so an append is not
    // asked.
    if (SaveMode == SaveModes::Modify && masterFlag("TextMark")) {
        if (hasChildren()) throw EDatabaseError(filled(GetPhrase(LabelWithItemsPhrase), name));
        if (hasFormula()) throw EDatabaseError(filled(GetPhrase(LabelWithFormulaPhrase), name));
    }
    // Siblings under one parent have names of their own; the top items are not compared.
    if (!parent.isEmpty()) {
        // An append passes an empty :No, which compares with every sibling; a modify passes its
        // own number, or the item would collide with its own stored row.
        auto same = bills::openRows(*Connection(), QStringLiteral("SELECT ID FROM TAC028 WHERE ReportProjName = :Name AND ParentReportProjNo = :Parent "
                                                                  "AND (:No = '' OR ReportProjNo <> :No)"),
                                    {{QStringLiteral("Name"), Variant(name)}, {QStringLiteral("Parent"), Variant(parent)},
                                     {QStringLiteral("No"), Variant(SaveMode == SaveModes::Append ? QString() : masterText("ReportProjNo"))}});
        if (!same->IsEmpty()) throw EDatabaseError(QStringLiteral("同一节点下的项目名称不能重复。"));
    }
    TDescribedRule::BeforeSave();
}

void TTAC028Rule::BeforeAppendPost()
{
    TDescribedRule::BeforeAppendPost();
    TADODataSet& m = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    const QString number = masterText("ReportProjNo");
    // "12" becomes "RM12", and a number that already has the prefix is left alone. This comes
    // before the column breaks are cleared, because that update spares the item by its final
    // number.
    if (!number.startsWith(u"RM")) {
        m.Edit();
        m.FieldByName(QStringLiteral("ReportProjNo")).SetValue(QString(QStringLiteral("RM") + number));
        m.Post();
    }
    if (masterFlag("IfColumnbreakStart")) clearOtherColumnBreaks();
}

// Leaves the saved item as the only column break among its template's items. Items of the same
// object with no template are cleared as well, whichever template the saved item has.
void TTAC028Rule::clearOtherColumnBreaks()
{
    const QString templateNo = masterText("TemplateNo");
    bills::execute(*Connection(),
                   QStringLiteral("UPDATE TAC028 SET IfColumnbreakStart = 0 WHERE IfColumnbreakStart = 1 AND ReportObjectNo = :Object "
                                  "AND ReportProjNo <> :No AND (TemplateNo IS NULL OR TemplateNo = :Template)"),
                   {{QStringLiteral("Object"), Variant(masterText("ReportObjectNo").toInt())},
                    {QStringLiteral("No"), Variant(masterText("ReportProjNo"))},
                    {QStringLiteral("Template"), Variant(templateNo)}});
}

// Works from the item's number and parent as posted, so it is called from the After hooks, when
// the row is in the table.
void TTAC028Rule::rebuildPaths()
{
    ExecUpdateTreePath(QStringLiteral("TAC028"), QStringLiteral("ReportProjNo"), Variant(masterText("ReportProjNo")), QStringLiteral("ReportProjName"),
                       QStringLiteral("ParentReportProjNo"), QStringLiteral("NoPath"), QStringLiteral("NamePath"), QStringLiteral("Level"),
                       Connection());
}

void TTAC028Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    rebuildPaths();
}

void TTAC028Rule::BeforeEditPost()
{
    TDescribedRule::BeforeEditPost();
    const bool mark = masterFlag("UniteReportMark");
    // Only a changed mark touches the subtree.
    if (m_stored.found && mark != m_stored.uniteMark && !m_stored.noPath.isEmpty())
        bills::execute(*Connection(), QStringLiteral("UPDATE TAC028 SET UniteReportMark = :Mark WHERE ") + InSubtree,
                       {{QStringLiteral("Mark"), Variant(mark ? 1 : 0)}, {QStringLiteral("Path"), Variant(m_stored.noPath)}});
    if (masterFlag("IfColumnbreakStart")) clearOtherColumnBreaks();
}

void TTAC028Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    rebuildPaths();
}

void TTAC028Rule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    // Items below it and offset vouchers keep it: the server asks again inside the delete.
    bills::callProcedure(*Connection(), QStringLiteral("CheckStatementRecord;1"),
                         {{QStringLiteral("@Kind"), Variant(QStringLiteral("TAC028"))}, {QStringLiteral("@Key"), Variant(masterText("ReportProjNo"))},
                          {QStringLiteral("@Mode"), Variant(QStringLiteral("DELETE"))}});
    // The links go with the item, so no TAC037 row is left naming a deleted one.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAC037 WHERE CashProjNo = :No"), {{QStringLiteral("No"), Variant(masterText("ReportProjNo"))}});
}

// Reads the item's own formula, the row without a ReportColumnNo. No row and a blank formula both
// give an empty string.
QString TTAC028Rule::ItemExpression(const QString& itemNo) const
{
    auto row = bills::openRows(*Connection(), QStringLiteral("SELECT Expressions FROM TAF222 WHERE ReportProjNo = :No AND ReportColumnNo IS NULL"),
                               {{QStringLiteral("No"), Variant(itemNo)}});
    return row->IsEmpty() ? QString() : row->Fields(0).AsString().trimmed();
}

// Stores, replaces or, for an empty text, deletes the item's formula, and rewrites its links in
// the same transaction, so the two cannot drift apart.
void TTAC028Rule::SetItemExpression(const QString& itemNo, const QString& formula)
{
    auto item = bills::openRows(*Connection(), QStringLiteral("SELECT ReportProjName, TextMark FROM TAC028 WHERE ReportProjNo = :No"),
                                {{QStringLiteral("No"), Variant(itemNo)}});
    if (item->IsEmpty()) throw EDatabaseError(QStringLiteral("请选择一个报表项目！"));
    const QString text = formula.trimmed();
    // Only a non-empty formula is refused on a label; clearing one is still allowed.
    if (!text.isEmpty() && item->Fields(1).AsInteger() != 0)
        throw EDatabaseError(QStringLiteral("项目“%1”是标签项，不能设置公式！").arg(item->Fields(0).AsString().trimmed()));
    auto stored = bills::openRows(*Connection(), QStringLiteral("SELECT DataOriginNo FROM TAF222 WHERE ReportProjNo = :No AND ReportColumnNo IS NULL"),
                                  {{QStringLiteral("No"), Variant(itemNo)}});
    QString origin = stored->IsEmpty() ? QString() : stored->Fields(0).AsString().trimmed();
    const bool exists = !stored->IsEmpty();
    // A stored DataOriginNo is kept when the formula changes; a number is drawn only for a new row
    // or one that has none, and not when the formula is being cleared.
    if (!text.isEmpty() && origin.isEmpty()) {
        TBillNumber numbers(Connection(), QStringLiteral("TAF222"), 2);
        Variant drawn;
        numbers.GetSaveBillNo(1, drawn);
        origin = drawn.toString().trimmed();
    }
    const bills::SqlArgs key{{QStringLiteral("No"), Variant(itemNo)}};
    TOperationScope tx(*Connection(), TOperation::OfObject(ObjectNo.toIntOr(0), ModifyHandle));
    // The server reads it as the statements will: a formula it cannot read is not stored.
    bills::callProcedure(*Connection(), QStringLiteral("CheckItemFormula;1"), {{QStringLiteral("@Expressions"), Variant(text)}});
    if (text.isEmpty())
        bills::execute(*Connection(), QStringLiteral("DELETE FROM TAF222 WHERE ReportProjNo = :No AND ReportColumnNo IS NULL"), key);
    else if (exists)
        bills::execute(*Connection(),
                       QStringLiteral("UPDATE TAF222 SET Expressions = :Text, DataOriginNo = :Origin WHERE ReportProjNo = :No AND ReportColumnNo IS NULL"),
                       {{QStringLiteral("Text"), Variant(text)}, {QStringLiteral("Origin"), Variant(origin)}, {QStringLiteral("No"), Variant(itemNo)}});
    else
        bills::execute(*Connection(), QStringLiteral("INSERT INTO TAF222 (ReportProjNo, DataOriginNo, Expressions) VALUES (:No, :Origin, :Text)"),
                       {{QStringLiteral("No"), Variant(itemNo)}, {QStringLiteral("Origin"), Variant(origin)}, {QStringLiteral("Text"), Variant(text)}});
    // The item's links are rewritten whole: a formula without DPN11 or DPN12 leaves none.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAC037 WHERE CashProjNo = :No"), key);
    // One row for each side: "JD|1002" inserts 1002 twice, with CashFlowDirec 1 for debit and 0
    // for credit. A link with neither letter inserts nothing.
    for (const CashFlowLink& link : CashFlowLinksOf(text))
        for (const auto& [on, direction] : {std::pair{link.debit, 1}, std::pair{link.credit, 0}})
            if (on)
                bills::execute(*Connection(), QStringLiteral("INSERT INTO TAC037 (SubjectNo, CashProjNo, CashFlowDirec) VALUES (:Subject, :No, :Side)"),
                               {{QStringLiteral("Subject"), Variant(link.subject)}, {QStringLiteral("No"), Variant(itemNo)},
                                {QStringLiteral("Side"), Variant(direction)}});
    // Reached only when the check and all the writes went through; an exception above leaves the
    // scope without a commit.
    tx.commit();
}

} // namespace orvia::modules::statements
