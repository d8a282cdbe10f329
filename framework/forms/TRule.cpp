/*
 * Reads and saves a bill through datasets registered by kind: master, details, list, renumbered
 * and linked rows. Query puts the rights before the caller's condition, keeps the result in
 * m_condition and fills the list, from which the result details follow; later refreshes build on
 * that kept text. SaveBill checks the operation, lets DoSave pick AppendSave, EditSave or
 * DeleteSave, and commits the rows together with their log entry. These three run their checks
 * first, then share the transaction that OpenTransaction begins and SaveBill commits or rolls
 * back.
 */
#include "framework/forms/TRule.h"

#include <QRegularExpression>
#include <tuple>

#include "framework/data/checks/BillStateChecks.h"
#include "framework/data/checks/FieldConstraints.h"

#include "framework/common/DateRoutines.h"
#include "framework/data/bills/ApprovalClient.h"
#include "domain/approval/ApprovalProcedureNames.h"
#include "domain/bills/BillStates.h"
#include "framework/data/bills/OperationLog.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/ExamineLists.h"
#include "framework/data/datamodules/TDBWriter.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "framework/data/datamodules/TPhrase.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/ado/TADOCommand.h"
#include "framework/data/rights/PopeWhere.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

namespace orvia {

namespace {

// One builder serves every rule of the process. Being a local static it is made on first use, so
// it can be set before other globals of this file exist.
PopeConditionBuilder& popeBuilder()
{
    static PopeConditionBuilder builder;
    return builder;
}

// Decides whether DeleteRowsByKeys binds its keys as text or as integers.
bool isTextField(const TField& f)
{
    const TFieldType t = f.DataType();
    return t == ftString || t == ftFixedChar || t == ftWideString || t == ftMemo;
}

// A condition as one operand: an OR inside it cannot reach past the brackets.
QString bracketed(const QString& condition) { return u'(' + condition + u')'; }

// Blank text would leave an empty pair of brackets or a WHERE with nothing behind it, so it
// becomes a condition that is true for all rows.
QString blankIsAll(const QString& condition)
{
    return condition.trimmed().isEmpty() ? QStringLiteral(" 1=1 ") : condition;
}

// The controls of a dataset stay disabled for the life of the scope.
class ControlsOff {
public:
    explicit ControlsOff(TDataSet* ds) : m_ds(ds)
    {
        if (m_ds) m_ds->DisableControls();
    }
    ~ControlsOff()
    {
        if (m_ds) m_ds->EnableControls();
    }
    // A copy would enable the controls a second time for one disabling, so copying is ruled out.
    ControlsOff(const ControlsOff&) = delete;
    ControlsOff& operator=(const ControlsOff&) = delete;

private:
    TDataSet* m_ds;
};

} // namespace

// Takes effect for rules that have not yet built their rights; one that has keeps the condition
// cached in m_popeCondition.
void SetPopeConditionBuilder(PopeConditionBuilder builder) { popeBuilder() = std::move(builder); }

TRule::TRule(TADOConnection* connection, std::unique_ptr<TBillNumber> billNumber)
    : m_connection(connection), m_billNumber(std::move(billNumber)),
      m_log(std::make_unique<TOperationLogByDB>(connection))
{
    // The bill kind comes from the numbering object. A rule made without one has no kind from
    // here, and the marker, finish, remark and approval steps of a save are skipped while the kind
    // is empty.
    if (m_billNumber) m_blKindNo = m_billNumber->Key;
    if (TvqDM* dm = TvqDM::Instance()) OperatorNo = dm->LoginInfo.HandlerNo;
}

TRule::~TRule() = default;

// ------------------------------------------------------------------ datasets

void TRule::AddDataSet(const Variant& key, const TDatasetInfo& info)
{
    // A key registered again is overwritten in place: its position in the order and the pointers
    // already handed out stay valid.
    if (TDatasetInfo* existing = m_dataSets.Find(key)) {
        *existing = info;
        return;
    }
    // The list holds plain pointers, so the descriptions are owned one by one on the heap; they do
    // not move when m_owned grows.
    m_owned.push_back(std::make_unique<TDatasetInfo>(info));
    m_dataSets.Add(key, m_owned.back().get());
}

// The first one registered of the kind wins, so the order of the AddDataSet calls decides which
// master or list the rule works with. Null when the kind is not registered, which callers must
// test.
TDatasetInfo* TRule::GetDatasetInfo(uint8_t kind) const
{
    for (int i = 0; i < m_dataSets.GetCount(); ++i)
        if (m_dataSets.GetItem(i)->Kind == kind) return m_dataSets.GetItem(i);
    return nullptr;
}

TDatasetInfo* TRule::GetLastDatasetInfo(uint8_t kind) const
{
    for (int i = m_dataSets.GetCount() - 1; i >= 0; --i)
        if (m_dataSets.GetItem(i)->Kind == kind) return m_dataSets.GetItem(i);
    return nullptr;
}

std::vector<TADODataSet*> TRule::GetDataSets(uint8_t kind) const
{
    std::vector<TADODataSet*> out;
    for (int i = 0; i < m_dataSets.GetCount(); ++i)
        if (m_dataSets.GetItem(i)->Kind == kind) out.push_back(m_dataSets.GetItem(i)->DataSet);
    return out;
}

// ------------------------------------------------------------------ the bill

Variant TRule::GetBillNo() const
{
    // An empty Variant stands for every case without a number: no master, a closed or empty
    // dataset, a cursor past the last row, or a missing number field.
    const TDatasetInfo* master = GetDatasetInfo(DatasetKind::Master);
    if (!master || !master->DataSet || !master->DataSet->Active() || master->DataSet->IsEmpty() ||
        master->DataSet->Eof())
        return Variant();
    const TField* f = master->DataSet->FindField(master->NumberField);
    return f ? f->Value() : Variant();
}

namespace {
QString masterText(const TDatasetInfo* master, const QString& field)
{
    if (!master || !master->DataSet || !master->DataSet->Active() || master->DataSet->IsEmpty()) return {};
    const TField* f = master->DataSet->FindField(field);
    return f ? f->AsString() : QString();
}
} // namespace

QString TRule::GetBlProcState() const
{
    return masterText(GetDatasetInfo(DatasetKind::Master), QStringLiteral("BlProcStateNo"));
}

QString TRule::GetBlActState() const
{
    return masterText(GetDatasetInfo(DatasetKind::Master), QStringLiteral("BlActStateNo"));
}

Variant TRule::GetNewBillNo()
{
    Variant number;
    if (m_billNumber) m_billNumber->GetNewBillNo(number);
    return number;
}

// ------------------------------------------------------------------ reading

QString TRule::GetPopeCondition()
{
    // Built once per rule and kept whole, not just as text: the text returned here may name
    // parameters, whose values bindRights later takes from the same object. An installed builder
    // gives plain text, so that branch has no values to bind.
    if (!m_popeCondition) {
        const PopeConditionBuilder& build = popeBuilder();
        if (build) {
            TSqlCondition given;
            given.sql(build(m_blKindNo, GetQueryHandleNo()));
            m_popeCondition = given;
        } else {
            m_popeCondition = BuildPopeCondition(m_blKindNo, GetQueryHandleNo());
        }
    }
    return m_popeCondition->Text();
}

TSqlCondition TRule::GetPeriodCondition(const QString& blKindNo, const QString& billNoField, const Variant& operatorValue,
                                        const QString& periodList, TDataSet& selections)
{
    SqlCondition period, man;
    period.text = man.text = QStringLiteral(" 1=1 ");
    const QStringList items = periodList.split(u',');
    // Five entries are needed: a text, two whole numbers and two days as yyyy-MM-dd. With fewer,
    // both parts keep their 1=1. An empty list splits into one entry, so with a blank custom
    // condition the result is "( 1=1 ) AND ( 1=1 ) AND ( 1=1 )".
    if (items.size() > 4) {
        const auto day = [](const QString& text) {
            return DateTime::fromQDate(QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd")));
        };
        period = BuildApplyRegWhere(blKindNo, billNoField, items[0], items[1].toInt(), items[2].toInt(), day(items[3]),
                                    day(items[4]), selections);
        man = BuildApplyRegManWhere(blKindNo, billNoField, items[0], m_connection, selections, operatorValue);
    }
    // The three parts stand in brackets of their own, so an OR inside one cannot loosen the
    // others.
    TSqlCondition out(QStringLiteral("PeriodV"));
    out.sql(QStringLiteral("(")).statement(period.text, period.args).sql(QStringLiteral(") AND ("));
    out.statement(man.text, man.args).sql(QStringLiteral(") AND ("));
    out.sql(blankIsAll(GetCustomCondition(periodList))).sql(QStringLiteral(")"));
    return out;
}

// Tells whether the text still uses one of the condition's parameters, matching whole names and
// ignoring case. For a parameter V1 the text ":V1)" counts, while ":V10" does not, because the
// character after the name is still part of a word; the search then goes on behind that place.
bool TRule::namesParameters(const QString& text, const TSqlCondition& condition)
{
    for (const auto& [name, value] : condition.Params()) {
        static const QRegularExpression word(QStringLiteral("[A-Za-z0-9_]"));
        for (qsizetype at = text.indexOf(u':' + name, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(u':' + name, at + 1, Qt::CaseInsensitive)) {
            const qsizetype end = at + 1 + name.size();
            if (end >= text.size() || !word.match(text.mid(end, 1)).hasMatch()) return true;
        }
    }
    return false;
}

// Runs after the command text is set and before the dataset opens, as the statement must already
// name the parameters that get their values here. Datasets that are not ADO ones are left alone.
void TRule::bindRights(TDataSet& dataSet) const
{
    auto* ado = dynamic_cast<TCustomADODataSet*>(&dataSet);
    if (!ado) return;
    if (m_popeCondition && !m_popeCondition->Params().empty()) m_popeCondition->Bind(ado->Parameters());
    if (m_queryCondition && !m_queryCondition->Params().empty()) m_queryCondition->Bind(ado->Parameters());
}

int TRule::GetQueryHandleNo()
{
    TvqDM* dm = TvqDM::Instance();
    const int type = dm ? dm->GetObjectTypeOfBillKind(m_blKindNo) : -1;
    return type == 1 ? 202 : type == 3 ? 104 : -1;
}

void TRule::read(TDatasetInfo& info, const QString& condition)
{
    if (!info.DataSet) return;
    ControlsOff off(info.DataSet);
    readInto(*info.DataSet, info, condition);
}

void TRule::readInto(TDataSet& target, const TDatasetInfo& info, const QString& condition) const
{
    TDBReader reader(info.SelectSQL);
    const QString fields = info.FieldList.isEmpty() ? QStringLiteral("*") : info.FieldList;
    auto* ado = dynamic_cast<TCustomADODataSet*>(&target);
    // Without bound values the reader does the whole job. With them the statement has to be set,
    // given its values and opened in separate steps, which needs an ADO dataset.
    const bool bound = (m_popeCondition && !m_popeCondition->Params().empty())
                       || (m_queryCondition && !m_queryCondition->Params().empty());
    if (!ado || !bound) {
        reader.ReadData(target, condition, fields, info.OrderField);
        return;
    }
    target.Close();
    ado->SetCommandText(reader.StatementFor(condition, fields, info.OrderField));
    bindRights(target);
    target.Open();
}

void TRule::Query(const TSqlCondition& condition, bool addToCurrent, bool withRights)
{
    if (addToCurrent) {
        // An added condition goes in with its values written as literals. m_queryCondition holds
        // one set of values, and replacing it would unbind the names that m_condition still
        // carries from the earlier query.
        Query(condition.LiteralText(), true, withRights);
        return;
    }
    m_queryCondition = condition;
    // Tells the text overload that the stored condition belongs to this very call, so it is not
    // dropped there.
    m_keepQueryCondition = true;
    // Lowers the flag even when the query raises; left standing, it would keep these values for
    // later conditions that do not name them.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_keepQueryCondition};
    Query(condition.Text(), false, withRights);
}

void TRule::Query(const QString& condition, bool addToCurrent, bool withRights)
{
    // A condition read again (refresh, the re-read after a save, a delete or
    // a filing) still names the kept values: they stay bound.
    if (!m_keepQueryCondition && m_queryCondition && !namesParameters(condition, *m_queryCondition)) m_queryCondition.reset();
    // The rights stand as one operand in front of the module's condition on
    // every path: an OR in either condition cannot widen past them.
    QString own = condition;
    // With A as the current condition, B added and R the rights, own becomes "(B) or (A)" and the
    // kept condition "(R) AND ((B) or (A))". A blank addition leaves the current condition as it
    // is.
    if (addToCurrent && !m_condition.trimmed().isEmpty() && !condition.trimmed().isEmpty())
        own = bracketed(condition) + QStringLiteral(" or ") + bracketed(m_condition);
    else if (addToCurrent && condition.trimmed().isEmpty())
        own = m_condition;
    const QString rights = withRights ? GetPopeCondition().trimmed() : QString();
    m_condition = rights.isEmpty() ? blankIsAll(own)
                                   : bracketed(rights) + QStringLiteral(" AND ") + bracketed(blankIsAll(own));
    TDatasetInfo* list = GetDatasetInfo(DatasetKind::List);
    // m_condition is already set at this point, so RefreshQuery and ReadListRows can build on it
    // only after a list dataset is registered too.
    if (!list) return;
    read(*list, m_condition);
    QueryResultDetail();
}

void TRule::RefreshQuery(const QString& condition, TDataSet& target, bool checkFirst)
{
    // Raises on a refusal before m_condition is touched, so a refused refresh leaves the current
    // query as it was.
    if (checkFirst) CheckConstrain();
    // The current condition already carries the rights; the new bills are
    // read under them too.
    const QString rights = GetPopeCondition().trimmed();
    // The new rows alone go into the target. For rights R and condition N this reads "(R) AND
    // (N)".
    const QString newOnly = rights.isEmpty() ? blankIsAll(condition)
                                             : bracketed(rights) + QStringLiteral(" AND ") + bracketed(blankIsAll(condition));
    // The kept condition grows by the new rows, "(old) or ((R) AND (N))", so a later full read
    // finds them as well. If the given condition is blank, the kept one stays as it stands.
    if (!m_condition.trimmed().isEmpty() && !condition.trimmed().isEmpty())
        m_condition = bracketed(m_condition) + QStringLiteral(" or ") + bracketed(newOnly);
    else
        m_condition = blankIsAll(m_condition.trimmed().isEmpty() ? newOnly : m_condition);
    TDatasetInfo* list = GetDatasetInfo(DatasetKind::List);
    if (!list) return;
    // A list that is not open gets its statement and values prepared but is not opened here;
    // opening it afterwards reads the widened condition. An open list is left as it is, and its
    // new rows are in the target.
    if (auto* ado = dynamic_cast<TCustomADODataSet*>(list->DataSet); ado && !ado->Active()) {
        QString text = QStringLiteral("SELECT %1 FROM (%2) AS VI WHERE %3")
                           .arg(list->FieldList.isEmpty() ? QStringLiteral("*") : list->FieldList, list->SelectSQL,
                                m_condition);
        if (!list->OrderField.isEmpty()) text += QStringLiteral(" order by ") + list->OrderField;
        ado->SetCommandText(text);
        bindRights(*ado);
    }
    readInto(target, *list, newOnly);
}

void TRule::ReadListRows(const QString& condition, TDataSet& target)
{
    TDatasetInfo* list = GetDatasetInfo(DatasetKind::List);
    if (!list) return;
    // Narrows the current list without changing m_condition. Before a first query the rights alone
    // set the bounds. The caller's condition must not be blank, as it is bracketed as given.
    const QString current = m_condition.trimmed().isEmpty() ? blankIsAll(GetPopeCondition()) : m_condition;
    readInto(target, *list, bracketed(current) + QStringLiteral(" AND ") + bracketed(condition));
}

void TRule::QueryResultDetail()
{
    const TDatasetInfo* list = GetDatasetInfo(DatasetKind::List);
    // Without a result detail there is nothing to follow the list, so nothing more is read.
    if (!list || !list->DataSet || !GetDatasetInfo(DatasetKind::ResultDetail)) return;
    const TDatasetInfo* master = GetDatasetInfo(DatasetKind::Master);
    for (int i = 0; i < m_dataSets.GetCount(); ++i) {
        TDatasetInfo& d = *m_dataSets.GetItem(i);
        if (d.Kind != DatasetKind::ResultDetail || !d.DataSet) continue;
        if (!list->DataSet->Active() || list->DataSet->IsEmpty()) {
            // A condition that is never true empties the detail but still opens it with its
            // columns.
            read(d, QStringLiteral("1=2"));
            continue;
        }
        // The keys are put into an IN list as they come, so the event must return them ready for
        // SQL, with text keys already quoted. Empty text means that no rows are selected, and the
        // current row decides instead.
        const QString keys = SelectedKeysEvent ? SelectedKeysEvent() : QString();
        if (!keys.isEmpty()) {
            // The built statement is written back into the description. The next selection finds
            // its "%s", or the "NULL" of a detail that cannot be grouped, and skips the probe.
            d.AggregateText = BuildResultDetailSQL(d, d.AggregateText, m_connection);
            if (d.AggregateText != u"NULL") {
                TDatasetInfo built = d;
                // The keys replace "%s" in a copy, so the stored template can serve the next
                // selection.
                built.SelectSQL = QString(d.AggregateText).replace(QStringLiteral("%s"), keys);
                ControlsOff off(d.DataSet);
                TDBReader reader(built.SelectSQL);
                reader.ReadData(*d.DataSet, QStringLiteral(" 1=1 "),
                                d.FieldList.isEmpty() ? QStringLiteral("*") : d.FieldList, d.OrderField);
            } else {
                // No grouping is possible here, so the plain detail rows of all the selected bills
                // are read.
                read(d, QStringLiteral("%1 IN (%2)").arg(d.NumberField, keys));
            }
            continue;
        }
        // The list is searched by the master's number field when a master exists, while the
        // condition is written with the detail's own name, as the two may differ.
        const QString numberField = master ? master->NumberField : d.NumberField;
        const TField* f = list->DataSet->FindField(numberField);
        const Variant v = f ? f->Value() : Variant();
        // A text number is quoted; any other goes in as a whole number, with 0 for an empty one.
        if (f && (f->DataType() == ftString || f->DataType() == ftFixedChar))
            read(d, QStringLiteral("%1=%2").arg(d.NumberField, sql::quotedLiteral(v.toString())));
        else
            read(d, QStringLiteral("%1=%2").arg(d.NumberField).arg(v.isEmpty() ? 0 : v.toInt64()));
    }
}

QString TRule::BuildResultDetailSQL(const TDatasetInfo& description, const QString& templateText,
                                    TADOConnection* connection)
{
    // A text that already has its "%s", or the mark "NULL", is finished. What remains is either
    // blank, which groups by product, or a list of aggregates such as "SUM(QTY);GROUP BY(PRDNO)".
    if (templateText.contains(QStringLiteral("%s")) || templateText == u"NULL") return templateText;
    // The fields of the detail as its inner SQL gives them.
    TADODataSet probe;
    TDataSet* fields = description.DataSet;
    if (connection) {
        probe.SetConnection(connection);
        // Opens the inner statement with a false condition: the field names and types arrive
        // without any rows. Without a connection the dataset's own fields have to do.
        probe.SetCommandText(QStringLiteral(" SELECT * FROM (%1) AS Temp_1 WHERE 1 = 2").arg(description.SelectSQL));
        probe.Open();
        fields = &probe;
    }
    if (!fields) return QStringLiteral("NULL");
    QStringList items;
    QString groups;
    // Fields PrdWithinNo, Qty (float) and Name (text) give "PrdWithinNo,SUM(Qty) AS Qty,MAX(Name)
    // AS Name", grouped by PrdWithinNo. MAX is there because a column outside the grouping must be
    // aggregated.
    if (templateText.trimmed().isEmpty()) {
        bool product = false, visibleSum = false;
        for (int i = 0; i < fields->FieldCount(); ++i) {
            const TField& f = fields->Fields(i);
            const QString n = f.FieldName();
            const TFieldType t = f.DataType();
            if (n.compare(u"PrdWithinNo", Qt::CaseInsensitive) == 0) {
                items << QStringLiteral("PrdWithinNo");
                product = true;
            } else if (t == ftFloat || t == ftCurrency || t == ftBCD || t == ftFMTBcd) {
                items << QStringLiteral("SUM(%1) AS %1").arg(n);
                if (f.Visible()) visibleSum = true;
            } else if (t == ftBoolean) {
                // SQL Server has no MAX for bit columns, so a grouped row shows a constant 0 and
                // still keeps the column.
                items << QStringLiteral("CONVERT(Bit,0) AS %1").arg(n);
            } else {
                items << QStringLiteral("MAX(%1) AS %1").arg(n);
            }
        }
        // Grouping makes sense only with a product to group by and a visible amount to add up.
        // Otherwise the emptied list leads to "NULL" further down.
        if (!(product && visibleSum)) items.clear();
        groups = QStringLiteral("PrdWithinNo");
    } else {
        // The remaining list holds the fields that no aggregate has used yet. With fields BLNO,
        // PRDNO, QTY and NAME the template "SUM(QTY);GROUP BY(PRDNO)" ends as "PRDNO,SUM(QTY) AS
        // QTY,MAX(BLNO) AS BLNO,MAX(NAME) AS NAME". Everything is compared in upper case.
        QStringList remaining;
        QStringList booleans;
        for (int i = 0; i < fields->FieldCount(); ++i) {
            remaining << fields->Fields(i).FieldName().toUpper();
            if (fields->Fields(i).DataType() == ftBoolean) booleans << fields->Fields(i).FieldName().toUpper();
        }
        QStringList aggregates;
        bool grouped = false;
        for (const QString& raw : templateText.toUpper().split(u';', Qt::SkipEmptyParts)) {
            const QString part = raw.trimmed();
            const qsizetype open = part.indexOf(u'('), close = part.indexOf(u')');
            const QString inner = open >= 0 && close > open ? part.mid(open + 1, close - open - 1).trimmed() : QString();
            // The group fields are taken from between the brackets, so the template has to write
            // them as GROUP BY(A,B).
            if (part.contains(QStringLiteral("GROUP BY")) || part.contains(QStringLiteral("GROUP "))) {
                groups = inner;
                grouped = true;
            } else if (!inner.isEmpty() && remaining.contains(inner)) {
                // The aggregate keeps the plain field name, so the grid columns still find it. A
                // part naming an unknown field, or one already used, is passed over.
                aggregates << QStringLiteral("%1 AS %2").arg(part, inner);
                remaining.removeAll(inner);
            }
        }
        if (!grouped) return QStringLiteral("NULL");
        items << groups;
        items << aggregates;
        const QString billNo = description.NumberField.toUpper();
        // The bill number is put back even when an aggregate has used it up, so the result keeps a
        // column of that name.
        if (!remaining.contains(billNo)) remaining << billNo;
        for (const QString& g : groups.split(u',', Qt::SkipEmptyParts)) remaining.removeAll(g.trimmed());
        for (const QString& f : remaining)
            items << (booleans.contains(f) ? QStringLiteral("CONVERT(Bit,0) AS %1").arg(f) : QStringLiteral("MAX(%1) AS %1").arg(f));
    }
    const QString select = items.join(u',').remove(u'"');
    if (select.isEmpty()) return QStringLiteral("NULL");
    // The "%s" is no place marker for arg() and stays in the text until QueryResultDetail puts the
    // selected keys there.
    return QStringLiteral(" SELECT %1 FROM (%2) AS VIEW_TEMP WHERE  %3 IN (%s) GROUP BY %4 ")
        .arg(select, description.SelectSQL, description.NumberField, groups);
}

// ------------------------------------------------------------------ checks

void TRule::CheckUniqueFields(const QString& fieldList)
{
    const TDatasetInfo* master = GetDatasetInfo(DatasetKind::Master);
    if (!master || !master->DataSet) return;
    TDataSet& ds = *master->DataSet;
    const TField* number = ds.FindField(master->NumberField);
    for (const QString& raw : fieldList.split(u',', Qt::SkipEmptyParts)) {
        const QString name = raw.trimmed();
        const TField& f = ds.FieldByName(name);
        TADOCommand probe; // a read through a dataset: the command has no rows
        TADODataSet rows;
        rows.SetConnection(m_connection);
        QString text = QStringLiteral("SELECT 1 AS Found FROM %1 WHERE %2 = :Value").arg(master->TableName, name);
        // A bill that already has a number is left out of the search, or saving it unchanged would
        // find its own row as a duplicate.
        if (number && !number->IsNull()) text += QStringLiteral(" AND %1 <> :BillNo").arg(master->NumberField);
        rows.SetCommandText(text);
        rows.Parameters().ParamByName(QStringLiteral("Value")).SetValue(f.AsString());
        if (number && !number->IsNull())
            rows.Parameters().ParamByName(QStringLiteral("BillNo")).SetValue(number->Value());
        rows.Open();
        // The first field with a duplicate ends the check, so later fields of the list are not
        // looked at.
        if (!rows.IsEmpty()) throw EDatabaseError(f.DisplayLabel() + QStringLiteral("字段值不允许重复！"));
    }
}

bool TRule::CheckApprovalAction(const QString& billNo, int handleNo)
{
    int wanted = handleNo;
    bool cancel = false;
    // Each cancelling operation is mapped to the one it takes back: 224 to 223, 237 to 236, 2325
    // to 2324 and 2327 to 2326. Other numbers are refused without a query.
    switch (handleNo) {
    case 223: case 236: case 2324: case 2326: break;
    case 224: wanted = 223; cancel = true; break;
    case 237: wanted = 236; cancel = true; break;
    case 2325: wanted = 2324; cancel = true; break;
    case 2327: wanted = 2326; cancel = true; break;
    default: return false;
    }
    TADODataSet step;
    step.SetConnection(m_connection);
    // A cancel looks at the step examined last (highest Sn with the mark 1), any other action at
    // the first one still open (lowest Sn with the mark 0). For 224 the last finished step must
    // therefore carry operation 223.
    step.SetCommandText(
        cancel ? QStringLiteral("SELECT HandleNo, OriginTypeNo FROM VAW021 WHERE BlKindNo = :Kind AND BlNo = :BlNo AND "
                                "DealWithExamineMark = 1 AND AlreadyExamineMark = 1 ORDER BY Sn DESC")
               : QStringLiteral("SELECT HandleNo, OriginTypeNo FROM VAW021 WHERE BlKindNo = :Kind AND BlNo = :BlNo AND "
                                "DealWithExamineMark = 1 AND AlreadyExamineMark = 0 ORDER BY Sn"));
    step.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(m_blKindNo);
    step.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(billNo);
    step.Open();
    if (step.IsEmpty()) return false;
    // The step must also have the origin type -1; a matching operation alone is not enough.
    return step.FieldByName(QStringLiteral("HandleNo")).AsString().trimmed() == QString::number(wanted) &&
           step.FieldByName(QStringLiteral("OriginTypeNo")).AsString().trimmed() == u"-1";
}

void TRule::RefreshApprovalByBlKind(const QString& blKindNo)
{
    TvqDM* dm = TvqDM::Instance();
    approval::StartExamineForPendingBills(blKindNo, dm ? dm->ProductNoList : QString(), *m_connection);
}

bool TRule::RebuildApprovalList(const QString& billNoList)
{
    QString notStarted, started;
    TvqDM* dm = TvqDM::Instance();
    approval::CreateExamineFlowForBills(*m_connection, dm ? dm->ProductNoList : QString(), m_blKindNo, notStarted,
                                        started, QStringLiteral("BlProcStateNo"), GetBillNoField(), billNoList);
    // True as soon as one bill of the list was started, even when others were not.
    return !started.trimmed().isEmpty();
}

void TRule::CheckConstrain()
{
    // Set before the flag is looked at, so the login is current even when the constraint check is
    // switched off.
    if (TvqDM* dm = TvqDM::Instance()) LoginID = dm->LoginInfo.LoginID;
    if (!CheckConstrainFlag) return;
    // The request is made from the rule's own fields, so whatever fills them has to run before
    // this check.
    const checks::ConstrainRequest request{LoginID, ObjectNo, HandleNo, ComNo,        DeptNo,
                                           EmpNo,   CustNo,   Money,    BillDatetime, OperationType};
    TDatasetInfo* master = GetDatasetInfo(DatasetKind::Master);
    QString refusal;
    if (!checks::CheckConstrain(request, refusal, master ? master->DataSet : nullptr, m_connection))
        throw EDatabaseError(refusal);
}

// ------------------------------------------------------------------ saving

bool TRule::CanPutToPool(const QString& blKindNo, const QString& state) { return checks::CanBillPutToPool(blKindNo, state); }

bool TRule::CanOutAccount(const QString& blKindNo, const QString& state)
{
    return checks::CanBillOutAccount(blKindNo, state, m_connection);
}

QString TRule::masterNumberText() const
{
    const Variant n = GetBillNo();
    return n.isEmpty() || n.isNull() ? QString() : n.toString();
}

void TRule::SaveBill(int mode)
{
    const TDatasetInfo* master = GetDatasetInfo(DatasetKind::Master);
    QString number;
    bool numberKnown = false;
    // Reads the number once and keeps the first answer, because the moment matters: an appended
    // bill has its number only after DoSave, and a deleted one has lost its row by then. Later
    // calls change nothing.
    auto readNumber = [&] {
        if (numberKnown || !master) return;
        const Variant n = GetBillNo();
        number = n.isEmpty() || n.isNull() ? QStringLiteral("未标识编码") : n.toString();
        numberKnown = true;
    };
    const QString operation = QStringLiteral("存盘") % HandleNo.toString();
    try {
        // Stands inside the try block, so a refused right is logged like any other failed save.
        checkSaveRight(mode);
        step(QStringLiteral("BeforeSaveBill"));
        BeforeSaveBill();
        // An existing bill's number is taken before DoSave, since a delete removes the master row
        // it is read from.
        if (mode != SaveModes::Append && master) readNumber();
        DoSave(mode);
        readNumber();
        // The log entry of a save goes in the save's own transaction: the bill
        // and its entry are stored together or not at all, and one request
        // carries both.
        if (master) {
            step(QStringLiteral("Log"));
            WriteOperationLog(m_blKindNo, number, operation, QStringLiteral("增删改数据存盘"));
        }
        // Still within the transaction: an exception from this handler rolls the whole save back.
        if (OnBeforeCommit) {
            step(QStringLiteral("BeforeCommit"));
            OnBeforeCommit(number);
        }
        if (m_transaction) {
            step(QStringLiteral("Commit"));
            // The guard ends its level whether the commit succeeds or raises.
            m_transaction->commit();
            m_transaction.reset();
        }
        if (master) m_log->TakeQueuedAnswer();
    } catch (const std::exception& e) {
        // The rollback comes before the log entry; written the other way round, the note of the
        // failure would be undone together with the save.
        m_transaction.reset(); // rolls back
        readNumber();
        step(QStringLiteral("Rollback"));
        // A log that fails too must not hide the first error, so its own exception ends here and
        // the original one is passed on below.
        try {
            const auto* own = dynamic_cast<const Exception*>(&e);
            const QString note = QStringLiteral("增删改操存盘 错误提示：") + (own ? own->message() : QString::fromUtf8(e.what()));
            WriteOperationLog(m_blKindNo, number, operation, note);
        } catch (const std::exception&) {
        }
        throw;
    }
    m_transaction.reset();
}

void TRule::SetSaveHandle(int mode, int handleNo)
{
    if (mode >= SaveModes::Append && mode <= SaveModes::Delete) m_saveHandles[mode] = handleNo;
}

int TRule::SaveHandle(int mode) const
{
    // 0 stands for a mode without an operation of its own. checkSaveRight then lets the save pass,
    // and OpenTransaction falls back to its default numbers.
    return mode >= SaveModes::Append && mode <= SaveModes::Delete ? m_saveHandles[mode] : 0;
}

void TRule::checkSaveRight(int mode)
{
    // Hiding an action is not the only guard: whoever calls the save, the
    // operator must hold the operation on the object.
    const int handle = SaveHandle(mode);
    TvqDM* dm = TvqDM::Instance();
    // The right is checked only when the mode has an operation, the rule has an object and a data
    // module exists; otherwise the save goes on and HandleNo keeps its value.
    if (handle <= 0 || ObjectNo.toInt() <= 0 || !dm) return;
    LoginID = dm->LoginInfo.LoginID;
    // Login 1 passes without a look at the list, and without the two settings at the end of this
    // method.
    if (dm->LoginInfo.LoginID == 1) return;
    if (!dm->Permission) throw EDatabaseError(QStringLiteral("无法读取操作权限，不能保存。"));
    TDataSet held;
    // Rights that cannot be read count as refused, not as granted.
    if (!dm->Permission->GetOperateList(ObjectNo.toInt(), held))
        throw EDatabaseError(QStringLiteral("无法读取操作权限，不能保存。"));
    bool holds = false;
    // The first column of the list holds the operation numbers. They are compared as trimmed text,
    // and the loop stops at the first match.
    for (held.First(); !held.Eof() && !holds; held.Next()) holds = held.Fields(0).AsString().trimmed() == QString::number(handle);
    if (!holds) throw EDatabaseError(QStringLiteral("您没有该操作的权限，不能保存。"));
    // From here on the save runs as this operation: CheckConstrain, called by the save methods,
    // now tests its constraints instead of returning early.
    HandleNo = handle;
    CheckConstrainFlag = true;
}

void TRule::OpenTransaction(const QString& billNo)
{
    // A second call within one save changes nothing, so a hook may open the transaction earlier
    // than the save method does.
    if (m_transaction) return;
    m_transaction.emplace(*m_connection);
    // The server checks the save's operation once, at the head of its batch,
    // and lets the batch write the kind's tables.
    const int mode = SaveMode;
    // The transaction is open by now; only the operation is left out, when the mode is none of the
    // three or the rule has neither a kind nor an object. SaveMode must therefore be set before
    // this call.
    if (mode < SaveModes::Append || mode > SaveModes::Delete || (m_blKindNo.isEmpty() && ObjectNo.toIntOr(0) <= 0)) return;
    // An operation set for the mode goes first. Without one, append uses 201, modify 203 and
    // delete 204.
    const int handle = SaveHandle(mode) > 0 ? SaveHandle(mode) : mode == SaveModes::Append ? 201 : mode == SaveModes::Modify ? 203 : 204;
    // An append passes its number in, because the master row receives it only after the
    // transaction is open. The other modes read it from the master.
    const QString number = billNo.isEmpty() ? masterNumberText() : billNo;
    TOperation operation{ObjectNo.toIntOr(0), m_blKindNo, handle, number.isEmpty() ? QStringList() : QStringList{number},
                         GetBillNoField()};
    OpenOperation(*m_connection, operation);
}

void TRule::DoSave(int mode)
{
    switch (mode) {
    case SaveModes::Append: AppendSave(); break;
    case SaveModes::Modify: EditSave(); break;
    case SaveModes::Delete: DeleteSave(); break;
    default:
        // No save of a bill: no operation of its kind to open.
        if (!m_transaction) m_transaction.emplace(*m_connection);
        break;
    }
}

void TRule::WriteDataSet(TADODataSet& dataSet, const QString& tableName, const QString& keyField,
                         const QString& fieldList, int mode)
{
    QString fields = fieldList.trimmed();
    // A blank list or "*" means the stored fields: calculated and lookup fields have no column in
    // the table and would break the write.
    if (fields.isEmpty() || fields == u"*") {
        QStringList all;
        for (int i = 0; i < dataSet.FieldCount(); ++i)
            if (dataSet.Fields(i).FieldKind() == fkData) all << dataSet.Fields(i).FieldName();
        fields = all.join(u',');
    }
    TDBWriter writer(tableName, keyField, fields);
    writer.Command->SetConnection(m_connection);
    // -1 stands for the rule's own write mode; another value is passed on as given.
    writer.SaveChanges(dataSet, mode == -1 ? GetWriteMode() : mode);
}

void TRule::WriteDescription(TDatasetInfo& info)
{
    if (!info.DataSet) return;
    ControlsOff off(info.DataSet);
    WriteDataSet(*info.DataSet, info.TableName, info.KeyField, info.FieldList, -1);
}

void TRule::SetFieldValueAll(TDataSet& dataSet, const QString& fieldName, const Variant& value)
{
    // The clone has a cursor of its own, so the current row of the dataset, and with it the form,
    // stays in place while the rows are walked.
    TDataSet clone;
    clone.Clone(dataSet);
    for (clone.First(); !clone.Eof(); clone.Next()) {
        TField& f = clone.FieldByName(fieldName);
        // Rows that already hold the value are not edited, so they do not turn into changed rows
        // that would be written for nothing.
        if (f.Value() == value) continue;
        clone.Edit();
        f.SetValue(value);
        clone.Post();
    }
}

void TRule::GetDetailNumbers(TDatasetInfo& description, uint8_t numberingKind)
{
    if (!description.DataSet || description.DataSet->RecordCount() == 0) {
        // Clears what an earlier save left, so old numbers are not handed to new rows.
        description.NumberMap.clear();
        return;
    }
    TBillNumber numbers(m_connection, description.NumberingKind, numberingKind, 0);
    Variant drawn;
    numbers.GetSaveBillNo(description.DataSet->RecordCount(), drawn);
    // NumberMap holds two forms in turn: here the drawn numbers, such as "101,102", and after
    // AssignNewNumbers the pairs of old and new.
    description.NumberMap = drawn.toString();
}

void TRule::AssignNewNumbers(TDatasetInfo& description)
{
    if (description.NumberMap.isEmpty() || !description.DataSet) return;
    const QStringList numbers = description.NumberMap.split(u',');
    TDataSet clone;
    clone.Clone(*description.DataSet);
    QStringList pairs;
    int i = 0;
    // Numbers are dealt out in row order, until either the rows or the numbers end. Rows numbered
    // 1 and 2 with "101,102" become 101 and 102, and the map becomes "1=101,2=102".
    for (clone.First(); !clone.Eof() && i < numbers.size(); clone.Next(), ++i) {
        TField& f = clone.FieldByName(description.NumberField);
        // The old number is read before the edit overwrites it, as the linked rows still refer to
        // it.
        const QString old = f.AsString();
        clone.Edit();
        f.SetValue(numbers[i].trimmed());
        clone.Post();
        pairs << old + u'=' + numbers[i].trimmed();
    }
    description.NumberMap = pairs.join(u',');
}

void TRule::ApplyNumberMap(const TDatasetInfo& renumbered, TDatasetInfo& linked)
{
    if (!linked.DataSet) return;
    QHash<QString, QString> map;
    // With "1=101,2=102" a linked row that holds 2 gets 102. If an old number occurs twice, its
    // last pair counts.
    for (const QString& pair : renumbered.NumberMap.split(u',', Qt::SkipEmptyParts))
        map.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    TDataSet clone;
    clone.Clone(*linked.DataSet);
    for (clone.First(); !clone.Eof(); clone.Next()) {
        TField& f = clone.FieldByName(linked.NumberField);
        clone.Edit();
        // A number that is not in the map becomes empty text, so the rows must come here with old
        // numbers that the followed dataset really had.
        f.SetValue(map.value(f.AsString()));
        clone.Post();
    }
}

void TRule::DeleteRowsByKeys(const TDatasetInfo& description, const QString& keyList)
{
    const QStringList keys = deletedKeysOf(keyList);
    // Without keys there is no statement to run, as "IN ()" is not valid SQL.
    if (keys.isEmpty() || !description.DataSet) return;
    const TField* key = description.DataSet->FindField(description.KeyField);
    const bool text = key && isTextField(*key);
    QStringList marks;
    // Each key travels as a parameter: two keys give "IN (:K0,:K1)". The type follows the key
    // field of the dataset, and a field that is not found there is treated as an integer.
    for (int i = 0; i < keys.size(); ++i) marks << QStringLiteral(":K%1").arg(i);
    TADOCommand command;
    command.SetConnection(m_connection);
    command.SetCommandText(
        QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)").arg(description.TableName, description.KeyField, marks.join(u',')));
    for (int i = 0; i < keys.size(); ++i) {
        TParameter& p = command.Parameters().ParamByName(QStringLiteral("K%1").arg(i));
        p.SetDataType(text ? ftString : ftInteger);
        p.SetValue(text ? Variant(keys[i]) : Variant(Variant(keys[i].trimmed()).toInt()));
    }
    command.Execute();
}

namespace {

// A bill's files or remarks going with its delete, in the delete's batch: the
// parameters are declared here, so no request asks the server for them.
void dropWithBill(TADOConnection* connection, const QString& procedure,
                  std::initializer_list<std::tuple<const char*, TFieldType, TParameterDirection, Variant>> params)
{
    TADOStoredProc proc;
    proc.SetProcedureName(procedure);
    // ADO expects the return value as the first parameter of a procedure, so it is declared ahead
    // of the others.
    proc.Parameters().CreateParameter(QStringLiteral("@RETURN_VALUE"), ftInteger, pdReturnValue, 0, Variant());
    for (const auto& [name, type, direction, value] : params)
        proc.Parameters().CreateParameter(QString::fromLatin1(name), type, direction, 0, value);
    proc.SetConnection(connection);
    proc.ExecProc();
}

} // namespace

void TRule::DeleteTAF310Rows(const QString& blKindNo, const QString& billNo)
{
    // Nothing kept and nothing added: the bill's files go.
    dropWithBill(m_connection, QStringLiteral("SaveBillAttachments;1"),
                 {{"@BlKindNo", ftString, pdInput, Variant(blKindNo)},
                  {"@BlNo", ftString, pdInput, Variant(billNo)},
                  {"@KeptNos", ftMemo, pdInput, Variant(QString())},
                  {"@Files", ftMemo, pdInput, Variant(QString())},
                  {"@AttachNos", ftMemo, pdInputOutput, Variant()}});
}

void TRule::DeleteBillRemarks(const QString& blKindNo, const QString& billNo)
{
    dropWithBill(m_connection, QStringLiteral("SaveBillRemark;1"),
                 {{"@Mode", ftInteger, pdInput, Variant(3)},
                  {"@ID", ftInteger, pdInputOutput, Variant()},
                  {"@BlKindNo", ftString, pdInput, Variant(blKindNo)},
                  {"@BlNo", ftString, pdInput, Variant(billNo)},
                  {"@Memo", ftString, pdInput, Variant(QString())}});
}

void TRule::WriteOperationLog(const Variant& blKindNo, const Variant& billNo, const Variant& operation,
                              const Variant& note)
{
    // One log object serves all entries of the rule, so the four values are set anew each time and
    // nothing remains from the entry before.
    m_log->SetBlKindNo(blKindNo);
    m_log->SetBlNo(billNo);
    m_log->SetOperation(operation);
    m_log->SetNote(note);
    m_log->Write();
}

void TRule::writeDetails(const QString& billNo)
{
    for (int i = 0; i < m_dataSets.GetCount(); ++i) {
        TDatasetInfo& d = *m_dataSets.GetItem(i);
        if (!d.DataSet) continue;
        if (d.Kind == DatasetKind::Detail) {
            ControlsOff off(d.DataSet);
            // The bill number reaches the rows before the hook and the write, so rows added in the
            // form belong to the bill. With an empty number the rows keep what they have.
            if (!billNo.isEmpty()) SetFieldValueAll(*d.DataSet, d.NumberField, billNo);
            step(QStringLiteral("BeforeSaveDetail"));
            BeforeSaveDetail(*d.DataSet);
            WriteDescription(d);
            step(QStringLiteral("AfterSaveDetail"));
            AfterSaveDetail(*d.DataSet);
        } else if (d.Kind == DatasetKind::SecondDetail) {
            // Second details are written as they are: no number is filled in and no hook is
            // called.
            WriteDescription(d);
        }
    }
}

void TRule::writeNumbered(uint8_t first, uint8_t second)
{
    // The caller picks the order. An append writes the renumbered rows before the links that refer
    // to them; edit and delete take the links first.
    for (uint8_t kind : {first, second})
        for (int i = 0; i < m_dataSets.GetCount(); ++i) {
            TDatasetInfo& d = *m_dataSets.GetItem(i);
            // A linked dataset is written only when the dataset it follows is registered.
            if (d.Kind == kind && (kind == DatasetKind::Renumbered || m_dataSets.Find(d.FollowedKey))) WriteDescription(d);
        }
}

void TRule::writeMarker(const QString& billNo)
{
    // The row is written in the save's transaction, so it disappears with a rollback. Callers make
    // sure that both the kind and the number are filled.
    step(QStringLiteral("Marker"));
    TADOCommand marker;
    marker.SetConnection(m_connection);
    marker.SetCommandText(QStringLiteral("INSERT INTO TAF342 (BlKindNo, BlNo) VALUES (:Kind, :BlNo)"));
    marker.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(m_blKindNo);
    marker.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(billNo);
    marker.Execute();
}

void TRule::queueFinish(int mode, const QString& billNo)
{
    const TDatasetInfo* master = GetDatasetInfo(DatasetKind::Master);
    // The bill flow takes part only if the rule uses it and the master has the state field that
    // the procedure is told to work with.
    const bool flow = UseBillFlow() && master && master->DataSet &&
                      master->DataSet->FindField(QStringLiteral("BlProcStateNo"));
    // The rule decides here, state by state, which ones may go to the pool. The procedure receives
    // the outcome as a comma list, which is empty when none may.
    QStringList poolStates;
    for (const QString& s : {bills::BillState::MAK, bills::BillState::STA, bills::BillState::INS, bills::BillState::REA,
                             bills::BillState::MID, bills::BillState::END})
        if (CanPutToPool(m_blKindNo, s)) poolStates << s;
    TvqDM* dm = TvqDM::Instance();
    // Declared here, so no request asks the server for them.
    TADOStoredProc proc;
    proc.SetProcedureName(approval::procs::FinishBillSave);
    TParameters& p = proc.Parameters();
    auto add = [&](const char* name, TFieldType type, const Variant& value) {
        p.CreateParameter(QString::fromLatin1(name), type, pdInput, 0, value);
    };
    p.CreateParameter(QStringLiteral("@RETURN_VALUE"), ftInteger, pdReturnValue, 0, Variant());
    add("@Mode", ftInteger, mode);
    add("@PrdNo", ftString, dm ? dm->ProductNoList : QString());
    add("@BlKindNo", ftString, m_blKindNo);
    add("@BlNo", ftString, billNo);
    add("@UseBillFlow", ftBoolean, flow);
    add("@StateField", ftString, QStringLiteral("BlProcStateNo"));
    add("@KeyField", ftString, GetBillNoField());
    add("@LimitedEdit", ftBoolean, LimitedEdit);
    add("@MayRestartApproval", ftBoolean, MayRestartApproval);
    add("@PoolStates", ftString, poolStates.join(u','));
    add("@LoginInstanceId", ftString, LoginInstanceId());
    proc.SetConnection(m_connection);
    step(QStringLiteral("FinishSteps"));
    proc.ExecProc();
}

void TRule::AppendSave()
{
    // Set first, as OpenTransaction picks the operation by this mode.
    SaveMode = SaveModes::Append;
    step(QStringLiteral("BeforeSave"));
    BeforeSave();
    step(QStringLiteral("CheckConstrain"));
    CheckConstrain();
    Variant number;
    if (m_billNumber) {
        step(QStringLiteral("Numbering"));
        // Drawn before the transaction opens further down, so its rollback does not undo the draw.
        // A rule without numbering goes on with an empty Variant.
        m_billNumber->GetSaveBillNo(1, number);
    }
    step(QStringLiteral("SetNewBillNo"));
    SetNewBillNo(number);
    // Numbers of the renumbered rows, then the links that follow them.
    for (int i = 0; i < m_dataSets.GetCount(); ++i)
        if (TDatasetInfo& d = *m_dataSets.GetItem(i); d.Kind == DatasetKind::Renumbered) GetDetailNumbers(d, 0);
    // The passes stay apart: numbers are drawn for all renumbered datasets, then dealt out, and
    // the links are mapped last. A linked dataset may be registered before the one it follows, and
    // in a single pass it would find no finished map.
    for (int i = 0; i < m_dataSets.GetCount(); ++i)
        if (TDatasetInfo& d = *m_dataSets.GetItem(i); d.Kind == DatasetKind::Renumbered) {
            step(QStringLiteral("Renumber"));
            AssignNewNumbers(d);
        }
    for (int i = 0; i < m_dataSets.GetCount(); ++i)
        if (TDatasetInfo& d = *m_dataSets.GetItem(i); d.Kind == DatasetKind::Linked)
            if (const TDatasetInfo* followed = m_dataSets.Find(d.FollowedKey)) ApplyNumberMap(*followed, d);

    step(QStringLiteral("BeginTransaction"));
    OpenTransaction(number.isEmpty() || number.isNull() ? QString() : number.toString());
    TDatasetInfo* master = GetDatasetInfo(DatasetKind::Master);
    if (master && master->DataSet) {
        ControlsOff off(master->DataSet);
        // The number enters the master row before the hook and the write, so both see the final
        // bill.
        if (!number.isEmpty() && !number.isNull()) {
            master->DataSet->Edit();
            master->DataSet->FieldByName(master->NumberField).SetValue(number);
            master->DataSet->Post();
        }
        step(QStringLiteral("BeforeAppendPost"));
        BeforeAppendPost();
        // A master marked NoWrite still carries the number for the details; only its own row is
        // not written.
        if (!master->NoWrite) {
            step(QStringLiteral("WriteMaster"));
            WriteDescription(*master);
        }
    }
    // Read back from the master, so a number set by a hook instead of being drawn reaches the
    // details as well.
    const QString billNo = masterNumberText();
    writeDetails(billNo);
    writeNumbered(DatasetKind::Renumbered, DatasetKind::Linked);
    step(QStringLiteral("AfterAppendPost"));
    AfterAppendPost();
    // Kindless records, and bills without a number, end here without a marker or finishing steps.
    if (!m_blKindNo.isEmpty() && !billNo.isEmpty()) {
        writeMarker(billNo);
        queueFinish(SaveModes::Append, billNo);
    }
}

void TRule::EditSave()
{
    SaveMode = SaveModes::Modify;
    step(QStringLiteral("BeforeSave"));
    // The hook runs ahead of the check, so it can still set the values that CheckConstrain reads.
    // Both come before the transaction, and a refusal has no written rows to undo.
    BeforeSave();
    step(QStringLiteral("CheckConstrain"));
    CheckConstrain();
    step(QStringLiteral("BeforeEditSave"));
    BeforeEditSave();
    step(QStringLiteral("BeginTransaction"));
    OpenTransaction();
    TDatasetInfo* master = GetDatasetInfo(DatasetKind::Master);
    QString billNo;
    if (master && master->DataSet) {
        ControlsOff off(master->DataSet);
        // Taken before the hook and the write; without a master dataset it stays empty, and the
        // details keep their own numbers.
        billNo = masterNumberText();
        step(QStringLiteral("BeforeEditPost"));
        BeforeEditPost();
        if (!master->NoWrite) {
            step(QStringLiteral("WriteMaster"));
            WriteDescription(*master);
        }
    }
    writeDetails(billNo);
    writeNumbered(DatasetKind::Linked, DatasetKind::Renumbered);
    step(QStringLiteral("AfterEditPost"));
    AfterEditPost();
    if (!m_blKindNo.isEmpty() && !billNo.isEmpty()) {
        writeMarker(billNo);
        if (master) queueFinish(SaveModes::Modify, billNo);
    }
}

void TRule::BeforeDeleteBill()
{
    const TDatasetInfo* master = GetDatasetInfo(DatasetKind::Master);
    if (!master || !master->DataSet) return;
    // The files are filed under kind and number, so both must be known. This runs while the master
    // row still exists, as the number is read from it.
    if (master->DataSet->FindField(GetBillNoField()) && !m_blKindNo.isEmpty() && !masterNumberText().isEmpty())
        DeleteTAF310Rows(m_blKindNo, masterNumberText());
    // The older engine's order and the pool entry go with the bill.
    if (master->DataSet->FindField(QStringLiteral("BlProcStateNo")) && !masterNumberText().isEmpty())
        queueFinish(SaveModes::Delete, masterNumberText());
}

void TRule::DeleteSave()
{
    step(QStringLiteral("CheckConstrain"));
    // A delete checks before its mode is set and before BeforeSave runs, unlike append and edit,
    // so the checked values must be in place before the save is called.
    CheckConstrain();
    SaveMode = SaveModes::Delete;
    step(QStringLiteral("BeforeSave"));
    BeforeSave();
    step(QStringLiteral("BeforeDeleteSave"));
    BeforeDeleteSave();
    step(QStringLiteral("BeginTransaction"));
    OpenTransaction();
    // Kept in a variable because the master row is deleted below, while the approval rows are
    // removed by this number after that.
    const QString billNo = masterNumberText();
    step(QStringLiteral("BeforeDeleteBill"));
    BeforeDeleteBill();
    // The bill's remarks go with it.
    if (!m_blKindNo.isEmpty() && !billNo.isEmpty()) DeleteBillRemarks(m_blKindNo, billNo);
    for (int i = 0; i < m_dataSets.GetCount(); ++i) {
        TDatasetInfo& d = *m_dataSets.GetItem(i);
        if (!d.DataSet) continue;
        if (d.Kind == DatasetKind::Detail) {
            ControlsOff off(d.DataSet);
            step(QStringLiteral("DeleteDetailRows"));
            // The keys of the rows the form loaded, as the filter text lists them.
            DeleteRowsByKeys(d, d.DataSet->Filter());
        } else if (d.Kind == DatasetKind::SecondDetail && d.DataSet->Active() && !d.DataSet->IsEmpty()) {
            // Removes the current row in the dataset; the write after it carries that change to
            // the table.
            d.DataSet->Delete();
            WriteDescription(d);
        }
    }
    TDatasetInfo* master = GetDatasetInfo(DatasetKind::Master);
    if (master && master->DataSet && master->DataSet->Active() && !master->DataSet->IsEmpty()) {
        ControlsOff off(master->DataSet);
        step(QStringLiteral("DeleteMaster"));
        // The writer deletes the keys the filter text lists: the bill's own is one of them.
        if (const TField* key = master->DataSet->FindField(master->KeyField); key && !key->IsNull()) {
            const QString filter = master->DataSet->Filter();
            // For key 12 the filter "5,9" becomes "5,9,12,", an empty one becomes "12,", and one
            // that already lists 12 stays unchanged. The comma is put in first where it is
            // missing, or 9 and 12 would run together as 912.
            if (!deletedKeysOf(filter).contains(key->AsString())) {
                const QString joined = filter.isEmpty() || filter.endsWith(u',') ? filter : filter + u',';
                master->DataSet->SetFilter(joined + key->AsString() + u',');
            }
        }
        master->DataSet->Delete();
        WriteDataSet(*master->DataSet, master->TableName, master->KeyField, master->FieldList, -1);
    }
    writeNumbered(DatasetKind::Linked, DatasetKind::Renumbered);
    // A record of a kindless code table has no approval to drop (and the server refuses an empty kind).
    if (!billNo.isEmpty() && !m_blKindNo.isEmpty()) {
        step(QStringLiteral("DeleteApprovalRows"));
        TvqDM* dm = TvqDM::Instance();
        // Runs within the same transaction, so a failure here brings the bill and its rows back.
        approval::DeleteBillExamineFlow(dm ? dm->ProductNoList : QString(), m_blKindNo, billNo, *m_connection);
    }
    step(QStringLiteral("AfterDeleteSave"));
    AfterDeleteSave();
}

// ------------------------------------------------------------------ progress, phrases

void TRule::ShowProgress(const QString& text, int maximum, int position)
{
    // Maximum and position are cut to their low 16 bits: 70000 would arrive as 4464, so callers
    // should scale larger counts. Without an owner form no progress is shown.
    if (OwnerForm) OwnerForm->ShowRuleProgress(text, maximum & 0xFFFF, position & 0xFFFF);
}

void TRule::HideProgress()
{
    if (OwnerForm) OwnerForm->HideRuleProgress();
}

int TRule::MessageBox(const QString& text, const QString& caption, unsigned flags, int kind)
{
    // Without a form no question is asked and 0 comes back, so callers must not take 0 for a
    // button the user pressed.
    return OwnerForm ? OwnerForm->ShowRuleMessage(text, caption, flags, kind, true) : 0;
}

int TRule::AppMessageBox(const QString& text, const QString& caption, unsigned flags, int kind)
{
    return OwnerForm ? OwnerForm->ShowRuleMessage(text, caption, flags, kind, false) : 0;
}

void TRule::ShowMessage(const QString& text, int kind)
{
    if (OwnerForm) OwnerForm->ShowRuleMessageText(text, kind);
}

QString TRule::GetPhrase(const Variant& phraseNo) const
{
    TvqDM* dm = TvqDM::Instance();
    // Renamed terms are put into phrases from the table. Without the data module or its phrases
    // the caller gets the trimmed phrase number itself, or empty text for null.
    if (dm && dm->Phrases) return ReplaceIndividuationNames(dm->Phrases->GetPhrase(phraseNo));
    return phraseNo.isNull() ? QString() : phraseNo.toString().trimmed();
}

QString TRule::GetDateTimeText(const DateTime& value) { return DateTimeToText(value); }
QString TRule::GetDateText(const DateTime& value) { return DateToText(value); }

} // namespace orvia
