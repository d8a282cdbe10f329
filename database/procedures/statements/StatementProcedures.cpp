/*
 * Values financial statement templates and keeps their stored figures, as procedures that
 * statementProcedures hands over for registration. loadTemplate reads a template into a
 * TemplateModel, and a StatementRun values its items for one company list and one period, calling
 * other registered procedures for ledger figures. The display procedures turn such runs, or stored
 * figures, into rows. The storing procedures check the operator's right, work out or check the new
 * figures and then replace heads in TAC070 and lines in TAC071. The refusal checks at the end
 * return a message when a record may not be saved or deleted.
 */
#include "database/procedures/statements/StatementProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/OperatorRestriction.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/ledger/LedgerBooks.h"
#include "database/procedures/reports/FormulaProcedures.h"
#include "database/procedures/statements/StatementFormula.h"
#include "database/procedures/statements/ItemOpenings.h"
#include "database/procedures/statements/PostingStatistics.h"
#include "database/procedures/statements/SubjectBalanceReport.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <map>

namespace orvia::procedures {

namespace {

// Compared with TAC061.ReportObjectNo. BalanceSheet changes how year, quarter and beginning
// figures are reckoned, because balances are taken at a date and not summed. CashFlowStatement
// picks the form whose rights apply and the templates that RAC070_3 accepts.
constexpr int BalanceSheet = 2015;
constexpr int CashFlowStatement = 2022;
// The report kind whose restriction gives the companies an operator's statements may show.
constexpr const char* StatementKind = "TAC070_1";

// A blank parameter gives an invalid date and no error, so the caller decides between a default
// (as for @BeginDate in subjectAmount) and a message of its own. Text that cannot be read as a
// date is an error here. The time of day is dropped.
QDate dayOf(const ProcedureCall& call, const char* name)
{
    const Variant& v = call.param(QString::fromLatin1(name)).value;
    if (v.isEmpty()) return {};
    if (v.type() == VarType::DateTime) return v.toDateTime().date();
    DateTime day;
    if (!DateTime::tryParse(v.toString().trimmed(), day)) throw EDatabaseError(QStringLiteral("日期“%1”无效").arg(v.toString()));
    return day.date();
}

// The subjects a function names, by number or by code.
QStringList subjectsNamed(ProcSql& sql, const QString& text)
{
    QStringList out;
    for (const QString& given : CodesOfList(text)) {
        // The entry is bound twice, once for each half of the union. One that matches neither a
        // number nor a code raises an error, so a mistyped subject cannot pass for a figure of
        // zero.
        const auto no = sql.scalar(QStringLiteral("SELECT SubjectNo FROM TAF134 WHERE SubjectNo = ? UNION ALL "
                                                  "SELECT SubjectNo FROM TAF134 WHERE SubjectCode = ?"),
                                   {given, given});
        if (!no) throw EDatabaseError(QStringLiteral("科目“%1”不存在。").arg(given));
        out << no->toString().trimmed();
    }
    return out;
}

// One row with one currency column. StatementRun::run takes the first column of the first row, so
// a get-data procedure used in formulas has to answer in this shape.
std::unique_ptr<db::Cursor> oneSum(const Currency& total)
{
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("Sum", ftCurrency)});
    out->addRow({total});
    return out;
}

// StatementRun sets @QueryType to 0 before it calls a procedure, so formulas get the sum, and a
// caller that wants the rows behind it passes 1.
bool detailAsked(const ProcedureCall& call) { return call.param(QStringLiteral("@QueryType")).value.toIntOr(0) == 1; }

// The posted voucher rows behind a figure: the subjects' rows in the companies
// between the two days (both included), oldest first.
std::unique_ptr<db::Cursor> voucherRowsBehind(ProcSql& sql, const QStringList& companies, const QString& subjectText, const QDate& begin,
                                              const QDate& end)
{
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("VoucherID", ftInteger), column("VoucherNo", ftString, 30), column("VoucherDt", ftDateTime), column("ComNm", ftString, 100),
        column("SubjectName", ftString, 100), column("Brief", ftString, 500), column("LenSum", ftCurrency), column("LoanSum", ftCurrency)});
    // A missing or reversed period gives an empty list and not an error. Leaving here without
    // companies also keeps the first IN list below from being empty.
    if (companies.isEmpty() || !begin.isValid() || !end.isValid() || begin > end) return out;
    QStringList subjects;
    // Each subject named is widened to the subjects of its subtree, so asking for a parent subject
    // shows the rows entered on the subjects below it.
    for (const QString& subject : subjectsNamed(sql, subjectText)) subjects << subtreeOf(sql, subject).subjects;
    if (subjects.isEmpty()) return out;
    // Filled in the order of the marks in the query: companies, subjects, first day, end.
    std::vector<Variant> args;
    for (const QString& c : companies) args.emplace_back(c);
    for (const QString& s : subjects) args.emplace_back(s);
    args.emplace_back(DateTime::fromQDate(begin));
    // The bound is the day after the end and is compared with <, so a voucher with a time on the
    // last day is kept: for 2024-03-31 the test is VoucherDt < 2024-04-01.
    args.emplace_back(DateTime::fromQDate(end.addDays(1)));
    auto rows = sql.open(QStringLiteral("SELECT V.VoucherID, V.VoucherNo, V.VoucherDt, V.ComNm, S.SubjectName, L.Brief, L.JDOrientation, L.Sum "
                                        "FROM TCC002 L INNER JOIN VCC001 V ON V.VoucherID = L.VoucherID "
                                        "LEFT OUTER JOIN TAF134 S ON S.SubjectNo = L.SubjectNo "
                                        "WHERE V.ComNo IN (%1) AND L.SubjectNo IN (%2) AND V.VoucherDt >= ? AND V.VoucherDt < ? "
                                        "AND V.EnterManNo IS NOT NULL AND V.EnterManNo <> '' ORDER BY V.VoucherDt, V.VoucherID, L.RowNo")
                             .arg(parameterMarks(companies.size()), parameterMarks(subjects.size())),
                         std::span<const Variant>(args));
    while (rows->next()) {
        const Currency sum = rows->isNull(7) ? Currency() : rows->getCurrency(7);
        // Only -1 means credit; other values go to the debit column. The column not used is filled
        // with zero and not null, so both can be added up.
        const bool credit = rows->getInt64(6) == -1;
        out->addRow({rows->value(0), rows->value(1), rows->value(2), rows->value(3), rows->value(4), rows->value(5),
                     credit ? Variant(Currency()) : Variant(sum), credit ? Variant(sum) : Variant(Currency())});
    }
    return out;
}

// The balance of the named subjects at @EndDate, each taken on its own normal side and added up.
// No company left for the operator gives a sum of zero, while a missing date is an error because
// there is nothing to reckon the balance at.
std::unique_ptr<db::Cursor> subjectBalance(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QStringList companies = companiesOfCall(call, sql, StatementKind);
    const QDate end = dayOf(call, "@EndDate");
    if (!end.isValid()) throw EDatabaseError(QStringLiteral("请输入取数的截止日期。"));
    // The balance's own rows: what the year's vouchers moved up to the day.
    if (detailAsked(call)) return voucherRowsBehind(sql, companies, textParam(call, "@SubjectNo"), QDate(end.year(), 1, 1), end);
    Currency total;
    if (companies.isEmpty()) return oneSum(total);
    for (const QString& subject : subjectsNamed(sql, textParam(call, "@SubjectNo"))) {
        const Subtree tree = subtreeOf(sql, subject);
        // Asked for the day after @EndDate, so that the movements of the end day itself are in the
        // balance: for 2024-12-31 the opening before 2025-01-01 is taken.
        const Currency debitSide = openingBefore(sql, companies, tree, end.addDays(1), true);
        // The balance comes as debits less credits. For a credit subject the sign is turned, so a
        // debit-side figure of -500 is returned as 500.
        total += tree.side.at(subject) == -1 ? -debitSide : debitSide;
    }
    return oneSum(total);
}

// What the named subjects moved between the two days, on each subject's normal side alone. It
// shares its parameters and its detail list with subjectBalance, but there the start of the period
// plays no part in the sum.
std::unique_ptr<db::Cursor> subjectAmount(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QStringList companies = companiesOfCall(call, sql, StatementKind);
    const QDate end = dayOf(call, "@EndDate");
    if (!end.isValid()) throw EDatabaseError(QStringLiteral("请输入取数的截止日期。"));
    QDate begin = dayOf(call, "@BeginDate");
    // Without a first day the amount runs from the start of the end date's year: an end of
    // 2024-05-31 begins on 2024-01-01.
    if (!begin.isValid()) begin = QDate(end.year(), 1, 1);
    if (detailAsked(call)) return voucherRowsBehind(sql, companies, textParam(call, "@SubjectNo"), begin, end);
    Currency total;
    if (companies.isEmpty() || begin > end) return oneSum(total);
    for (const QString& subject : subjectsNamed(sql, textParam(call, "@SubjectNo"))) {
        const Subtree tree = subtreeOf(sql, subject);
        const bool credit = tree.side.at(subject) == -1;
        // Just the subject's own side is added and the other side is not taken off: a credit
        // subject with debits of 30 and credits of 100 gives 100. The end is again the day after,
        // so the last day counts.
        for (const auto& [month, sums] : monthSums(sql, companies, tree, DateTime::fromQDate(begin), DateTime::fromQDate(end.addDays(1))))
            total += credit ? sums.credit : sums.debit;
    }
    return oneSum(total);
}

struct Item {
    QString no, name, parent, path;
    // An orientation of -1 makes the parent subtract this item when it sums its children; the
    // item's own figure keeps its sign. listSn orders the item among its siblings.
    int listSn = 0, orientation = 1;
    // A label is a heading: it shows no figure, and a formula that refers to it reads zero.
    bool label = false, columnBreak = false, auxiliary = false;
    // Positions in TemplateModel::items and not pointers; they hold as long as that vector is not
    // reordered after loadTemplate has linked the tree.
    std::vector<size_t> children;
};

// One valuation of a template's items over one period.
class StatementRun {
public:
    using Sources = std::map<QString, std::vector<std::pair<QString, QString>>>; // item -> (subject, procedure)
    // Takes the template's collections by reference, so the TemplateModel and the call must
    // outlive the run. The company may be a comma-separated list; it is passed on unchanged as
    // @ComNo of the procedures called.
    StatementRun(const ProcedureCall& call, const std::vector<Item>& items, const QHash<QString, size_t>& byNo,
                 const std::map<QString, StatementFormula>& formulas, const Sources& sources, const QString& company, const QDate& begin,
                 const QDate& end)
        : m_call(call), m_items(items), m_byNo(byNo), m_formulas(formulas), m_sources(sources), m_company(company), m_begin(begin), m_end(end)
    {
    }

    // Keeps a heading apart from an item that amounts to zero: the first gives no value and is
    // shown or stored as nothing, the second gives 0.
    std::optional<Currency> figure(size_t at)
    {
        if (m_items[at].label) return std::nullopt;
        return valueAt(at);
    }

private:
    // Values an item by the first source that applies: its formula, then for a leaf its data
    // sources, then the sum of its children. The order matters, because a formula on a parent item
    // replaces the sum of the items below it. A leaf with neither formula nor source ends in the
    // last branch and is zero.
    Currency valueAt(size_t at)
    {
        // Each item is valued once per run, however many formulas and parents ask for it. The
        // figures hold for this company and period, so another period needs another StatementRun.
        if (const auto done = m_values.constFind(at); done != m_values.cend()) return *done;
        const Item& item = m_items[at];
        // An item is busy from here until its value is stored. If A refers to B and B to A,
        // valuing A leads to B and back to A, which is still busy; without this test the calls
        // would never end.
        if (m_busy.contains(at)) {
            m_named = true;
            throw EDatabaseError(QStringLiteral("报表项目“%1”的公式循环引用了它自己。").arg(item.name));
        }
        // Taken out again only on success. After an error the entry and m_named remain as they
        // are, so a run that has thrown is to be dropped and not asked for more figures.
        m_busy.insert(at);
        Currency value;
        if (item.label) {
            // A heading has no figure; a reference to it reads nothing.
        } else if (const auto formula = m_formulas.find(item.no); formula != m_formulas.end()) {
            try {
                value = formula->second.Value([&](const QString& no) { return cell(no); },
                                       [&](const QString& function, const QString& arguments) { return fetch(function, arguments); });
            } catch (const EDatabaseError& e) {
                // The item whose own formula failed is named, once.
                if (m_named) throw;
                // If A refers to B and B divides by zero, the inner call names B and sets the
                // flag; the outer catch for A then passes the message on unchanged, and the user
                // sees the item that is really at fault.
                m_named = true;
                throw EDatabaseError(QStringLiteral("报表项目“%1”无法计算：%2").arg(item.name, e.message()));
            }
        } else if (const auto links = m_sources.find(item.no); links != m_sources.end() && item.children.empty()) {
            // A leaf without a formula takes its subjects' figures, each by its data source's procedure.
            for (const auto& [subject, procedure] : links->second)
                value += run(procedure, procedure, {{QStringLiteral("@SubjectNo"), subject}});
        } else {
            // With children of 100 and 30, the second with orientation -1, the parent is 70. The
            // direction is read from the child and not from the parent.
            for (size_t child : item.children) {
                const Currency part = valueAt(child);
                value += m_items[child].orientation == -1 ? -part : part;
            }
        }
        m_busy.remove(at);
        m_values.insert(at, value);
        return value;
    }
    Currency cell(const QString& no)
    {
        // References reach only as far as the template itself. An unknown number is an error and
        // not zero, since a zero would look like a real figure.
        const auto at = m_byNo.constFind(no);
        if (at == m_byNo.cend()) throw EDatabaseError(QStringLiteral("引用的报表项目%1不在本模板中").arg(no));
        return valueAt(*at);
    }
    // A get-data function runs the stored procedure TAF224 names for it, for the company and the period.
    Currency fetch(const QString& function, const QString& arguments)
    {
        // Remembers results by function and argument text as written, so a call repeated in
        // several formulas runs its procedure once per run. The same arguments spaced differently
        // count as another call.
        const QString key = function + u'\n' + arguments;
        if (const auto done = m_fetched.constFind(key); done != m_fetched.cend()) return *done;
        ProcSql sql(m_call.connection());
        // The comparison uses UPPER on the column alone, because the formula tree already passes
        // the function name in upper case.
        const auto procedure = sql.scalar(QStringLiteral("SELECT StorageProc FROM TAF224 WHERE UPPER(GetDataProcNo) = ?"), {function});
        const QString name = procedure ? procedure->toStringOr(QString()).trimmed() : QString();
        if (name.isEmpty()) throw EDatabaseError(QStringLiteral("没有找到对应的函数[%1]。").arg(function));
        std::vector<std::pair<QString, QString>> given;
        if (arguments.contains(u'=')) {
            // SubjectNo=1001;DeptNo=02 becomes @SubjectNo = 1001 and @DeptNo = 02. A part without
            // an equals sign among them is taken as a parameter name with an empty value.
            // Arguments holding no equals sign at all are one subject list: '1001,1002' goes whole
            // to @SubjectNo.
            for (const QString& pair : arguments.split(u';', Qt::SkipEmptyParts)) {
                const qsizetype eq = pair.indexOf(u'=');
                given.emplace_back(u'@' + pair.left(eq).trimmed().remove(u'\''), eq < 0 ? QString() : pair.mid(eq + 1).trimmed().remove(u'\''));
            }
        } else {
            given.emplace_back(QStringLiteral("@SubjectNo"), QString(arguments).remove(u'\'').trimmed());
        }
        const Currency value = run(function, name, given);
        m_fetched.insert(key, value);
        return value;
    }

public:
    // The procedure with the company, the period and the arguments given (by name).
    Currency run(const QString& function, const QString& procedureName, const std::vector<std::pair<QString, QString>>& given)
    {
        const ProcedureDefinition* definition = ProcedureRegistry::instance().find(procedureName);
        if (!definition) throw EDatabaseError(QStringLiteral("函数[%1]的取数过程%2不存在。").arg(function, procedureName));
        // A copy, because the definition belongs to the registry and is shared by later calls;
        // values set on it would still be there the next time.
        std::vector<ProcedureParameter> parameters = definition->parameters;
        // Says whether the procedure declares the parameter. For the period, the company and
        // @QueryType the answer is ignored, so a procedure may do without them.
        const auto set = [&](const QString& parameter, const Variant& value) {
            for (ProcedureParameter& p : parameters)
                if (p.name.compare(parameter, Qt::CaseInsensitive) == 0) {
                    p.value = value;
                    return true;
                }
            return false;
        };
        set(QStringLiteral("@BeginDate"), DateTime::fromQDate(m_begin));
        set(QStringLiteral("@EndDate"), DateTime::fromQDate(m_end));
        set(QStringLiteral("@ComNo"), m_company);
        set(QStringLiteral("@QueryType"), 0);
        // Applied after the defaults, so an argument written in the formula wins over the period
        // or company of the run. A name the procedure does not declare is an error here, as the
        // figure would otherwise be worked out without the condition asked for.
        for (const auto& [parameter, value] : given)
            if (!set(parameter, value)) throw EDatabaseError(QStringLiteral("函数[%1]没有参数“%2”。").arg(function, parameter.mid(1)));
        // The procedure runs on the same connection, client and account sets as the outer call, so
        // it sees what the current transaction has written and acts for the same operator.
        ProcedureCall inner(m_call.connection(), parameters, m_call.client(), m_call.accountSets());
        auto rows = definition->body(inner);
        Currency value;
        // No row, or a null in the first column, counts as zero. Other rows and columns are not
        // read.
        if (rows && rows->next() && !rows->isNull(0)) value = rows->getCurrency(0);
        return value;
    }

private:
    // The references come from the TemplateModel and the procedure's call; the run owns just its
    // period, its company text and the caches below.
    const ProcedureCall& m_call;
    const std::vector<Item>& m_items;
    const QHash<QString, size_t>& m_byNo;
    const std::map<QString, StatementFormula>& m_formulas;
    const Sources& m_sources;
    QString m_company;
    QDate m_begin, m_end;
    // Finished figures by position of the item; an item enters when it leaves m_busy.
    QHash<size_t, Currency> m_values;
    QSet<size_t> m_busy;
    // Set once the error on its way up already names an item, so that outer items do not wrap it
    // again.
    bool m_named = false;
    QHash<QString, Currency> m_fetched;
};

// A template's items as a tree, their formulas and their data sources, read once for every run over it.
struct TemplateModel {
    int object = 0;
    std::vector<Item> items;
    // Item number to position in items. Parents, formulas, cell references and stored lines all
    // find their item through it, by the trimmed number.
    QHash<QString, size_t> byNo;
    // The items without a usable parent, in display order; treeOrder starts from these.
    std::vector<size_t> tops;
    std::map<QString, StatementFormula> formulas;
    StatementRun::Sources sources;

    // The run keeps references into this model, so it must not be used after the model is gone.
    StatementRun run(const ProcedureCall& call, const QString& companies, const QDate& begin, const QDate& end) const
    {
        return StatementRun(call, items, byNo, formulas, sources, companies, begin, end);
    }
    // Every item with its level, parents before their children, siblings in their order.
    std::vector<std::pair<size_t, int>> treeOrder() const
    {
        // A walk with its own stack. Entries are pushed in reverse so that they come off in order:
        // with tops A and B and A's children A1 and A2, the result is A, A1, A2, B with levels 1,
        // 2, 2, 1.
        std::vector<std::pair<size_t, int>> out, stack;
        for (auto top = tops.rbegin(); top != tops.rend(); ++top) stack.push_back({*top, 1});
        QSet<size_t> shown;
        while (!stack.empty()) {
            const auto [at, level] = stack.back();
            stack.pop_back();
            // An item is listed once, even if it is reached a second time; this also ends a walk
            // over parents that form a circle.
            if (shown.contains(at)) continue;
            shown.insert(at);
            out.emplace_back(at, level);
            for (auto child = items[at].children.rbegin(); child != items[at].children.rend(); ++child) stack.push_back({*child, level + 1});
        }
        return out;
    }
};

// Reads everything a valuation needs in a few queries, so that later runs over many months touch
// the template tables no more. A template that does not exist, or one formula that cannot be
// parsed, stops the load with an error.
TemplateModel loadTemplate(ProcSql& sql, const QString& templateNo)
{
    TemplateModel model;
    const auto object = sql.scalar(QStringLiteral("SELECT ReportObjectNo FROM TAC061 WHERE TemplateNo = ?"), {templateNo});
    if (!object) throw EDatabaseError(QStringLiteral("报表模板“%1”不存在。").arg(templateNo));
    model.object = object->toInt();
    std::vector<Item>& items = model.items;
    QHash<QString, size_t>& byNo = model.byNo;
    auto rows = sql.open(QStringLiteral("SELECT ReportProjNo, ReportProjName, ParentReportProjNo, NoPath, ListSn, DataOrientation, TextMark, "
                                        "IfColumnbreakStart, AuxiliaryMark FROM TAC028 WHERE TemplateNo = ?"),
                         {templateNo});
    while (rows->next()) {
        // The fields are given in the order Item declares them; a field added to Item has to be
        // added here in the same place. A null direction, or a value other than -1, counts as 1.
        Item item{rows->getString(0).trimmed(), rows->getString(1).trimmed(), rows->isNull(2) ? QString() : rows->getString(2).trimmed(),
                  rows->isNull(3) ? QString() : rows->getString(3).trimmed(), rows->isNull(4) ? 0 : int(rows->getInt64(4)),
                  !rows->isNull(5) && rows->getInt64(5) == -1 ? -1 : 1, !rows->isNull(6) && rows->getInt64(6) != 0,
                  !rows->isNull(7) && rows->getInt64(7) != 0, !rows->isNull(8) && rows->getInt64(8) != 0, {}};
        // Has to precede the push: the size at this moment is the position the item is about to
        // take.
        byNo.insert(item.no, items.size());
        items.push_back(std::move(item));
    }
    rows.reset();
    // A second pass, since the query has no order and a child may be read before its parent. An
    // item whose parent is empty, not in this template or the item itself becomes a top, so it
    // still gets a row.
    for (size_t i = 0; i < items.size(); ++i) {
        const auto parent = byNo.constFind(items[i].parent);
        if (items[i].parent.isEmpty() || parent == byNo.cend() || *parent == i) model.tops.push_back(i);
        else items[*parent].children.push_back(i);
    }
    // Siblings go by ListSn, then ordinary items before auxiliary ones, then by number compared as
    // text, where RM10 comes before RM9. The last key makes the order the same on each load.
    const auto ordered = [&](std::vector<size_t>& list) {
        std::sort(list.begin(), list.end(), [&](size_t a, size_t b) {
            return std::tuple(items[a].listSn, items[a].auxiliary, items[a].no) < std::tuple(items[b].listSn, items[b].auxiliary, items[b].no);
        });
    };
    // Sorted after linking and not before: the lists hold positions, so they can be ordered
    // without moving the items they point to.
    ordered(model.tops);
    for (Item& item : items) ordered(item.children);

    auto stored = sql.open(QStringLiteral("SELECT F.ReportProjNo, F.Expressions FROM TAF222 F INNER JOIN TAC028 I ON I.ReportProjNo = F.ReportProjNo "
                                          "WHERE I.TemplateNo = ? AND (F.ReportColumnNo IS NULL OR F.ReportColumnNo = '' OR UPPER(F.ReportColumnNo) = 'COL1')"),
                           {templateNo});
    while (stored->next()) {
        const QString no = stored->getString(0).trimmed();
        const QString text = stored->isNull(1) ? QString() : stored->getString(1).trimmed();
        // Blank text counts as no formula, which lets the item take its data sources or the sum of
        // its children.
        if (text.isEmpty()) continue;
        try {
            // Parsed at load time, so a faulty formula is reported before a figure is worked out
            // or stored. Should an item have several rows, the one read last stays.
            model.formulas.insert_or_assign(no, StatementFormula(text));
        } catch (const EDatabaseError& e) {
            const auto at = byNo.constFind(no);
            throw EDatabaseError(QStringLiteral("报表项目“%1”无法计算：%2").arg(at == byNo.cend() ? no : items[*at].name, e.message()));
        }
    }
    stored.reset();

    // The sources are taken in order of their ID. A link without a procedure name is left out, and
    // valueAt looks at them just for leaves that have no formula.
    auto linked = sql.open(QStringLiteral("SELECT D.ReportProjNo, D.DataOrigin, F.CalcExpressions FROM TAC029 D INNER JOIN TAC028 I ON I.ReportProjNo = D.ReportProjNo "
                                          "INNER JOIN TAC030 F ON F.ID = D.ExpressionsNo WHERE I.TemplateNo = ? ORDER BY D.ID"),
                           {templateNo});
    while (linked->next())
        if (!linked->isNull(2) && !linked->getString(2).trimmed().isEmpty())
            model.sources[linked->getString(0).trimmed()].emplace_back(linked->getString(1).trimmed(), linked->getString(2).trimmed());
    return model;
}

// One statement for one company and one month, with a row per item in tree order. It is a
// procedure of its own, and storeStatement calls it with its own call to get the figures to store.
std::unique_ptr<db::Cursor> calcStatement(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString templateNo = textParam(call, "@TemplateNo").trimmed();
    const TemplateModel model = loadTemplate(sql, templateNo);
    if (textParam(call, "@ComNo").trimmed().isEmpty()) throw EDatabaseError(QStringLiteral("请选择编制报表的公司。"));
    const QStringList companies = companiesOfCall(call, sql, StatementKind);
    // Tested after the operator's rights have been applied, so a list that leaves no company or
    // several is refused alike.
    if (companies.size() != 1) throw EDatabaseError(QStringLiteral("一张报表只能由一个公司编制。"));
    const QDate day = dayOf(call, "@YearMonth");
    if (!day.isValid()) throw EDatabaseError(QStringLiteral("请输入报表的年月。"));

    // The last day is found through the next month, which handles lengths and leap years:
    // 2024-02-10 gives 2024-02-01 and 2024-02-29.
    const QDate first(day.year(), day.month(), 1), last = first.addMonths(1).addDays(-1);
    const bool balanceSheet = model.object == BalanceSheet;
    // The balance sheet's year figure is the balance where the year began; the others' the year so far.
    StatementRun month = model.run(call, companies[0], first, last);
    // For March 2024 a balance sheet's year run covers 2023-01-01 to 2023-12-31, while another
    // statement's covers 2024-01-01 to 2024-03-31. Each run has its own caches, so month and year
    // figures cannot mix.
    StatementRun year = model.run(call, companies[0], balanceSheet ? QDate(day.year() - 1, 1, 1) : QDate(day.year(), 1, 1),
                                  balanceSheet ? QDate(day.year() - 1, 12, 31) : last);

    // storeStatement reads the item number from column 0 and the month's figure from column 8 of
    // this cursor; a column added before Sum would shift what it stores.
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("ReportProjNo", ftString, 30), column("ReportProjName", ftString, 100), column("ParentReportProjNo", ftString, 30),
        column("Level", ftInteger), column("ListSn", ftInteger), column("TextMark", ftBoolean), column("IfColumnbreakStart", ftBoolean),
        column("AuxiliaryMark", ftBoolean), column("Sum", ftCurrency), column("YearSum", ftCurrency)});
    for (const auto& [at, level] : model.treeOrder()) {
        const Item& item = model.items[at];
        const auto figure = month.figure(at), yearFigure = year.figure(at);
        out->addRow({item.no, item.name, item.parent.isEmpty() ? Variant::null() : Variant(item.parent), level, item.listSn, item.label,
                     item.columnBreak, item.auxiliary, figure ? Variant(*figure) : Variant::null(),
                     yearFigure ? Variant(*yearFigure) : Variant::null()});
    }
    return out;
}

// The working paper of a template over the companies and months: per item
// the companies' figure before adjustment (OldTotal, the statement over the
// whole period), the adjustment vouchers' debits and credits on it (TCC031 of
// the companies' vouchers of those months), the adjusted total, the offset
// vouchers' debits and credits on the items marked for consolidation (TAC068
// of the companies' offsets of those months) and the consolidated figure. A
// debit adds on an item of debit consolidation side and takes off on one of
// credit side; a parent's adjustments and offsets are its children's, each
// signed by its direction.
std::unique_ptr<db::Cursor> workingPaper(const ProcedureCall& call, ProcSql& sql, const QString& templateNo, const TemplateModel& model,
                                         const QStringList& companies, const QDate& first, const QDate& lastMonth)
{
    // Fixes the order of the rows and, read backwards, the order in which sums are carried up to
    // the parents.
    const std::vector<std::pair<size_t, int>> order = model.treeOrder();
    // One entry per item, at the same position as in model.items. before stays empty for a
    // heading, and for every item when no company is left.
    struct Paper {
        std::optional<Currency> before;
        Currency adjDebit, adjCredit, offDebit, offCredit;
    };
    std::vector<Paper> papers(model.items.size());
    QHash<QString, int> sides;
    QSet<QString> consolidated;
    // Read apart from the model, which does not hold these two marks. The consolidation side
    // decides how debits and credits act on the item and is not the direction by which a parent
    // adds its children.
    auto marks = sql.open(QStringLiteral("SELECT ReportProjNo, UniteOrientation, UniteReportMark FROM TAC028 WHERE TemplateNo = ?"), {templateNo});
    while (marks->next()) {
        const QString no = marks->getString(0).trimmed();
        sides.insert(no, !marks->isNull(1) && marks->getInt64(1) == -1 ? -1 : 1);
        if (!marks->isNull(2) && marks->getInt64(2) != 0) consolidated.insert(no);
    }
    marks.reset();
    if (!companies.isEmpty()) {
        const QDate end = lastMonth.addMonths(1).addDays(-1);
        // A single run for all companies together: each ledger call gets the joined list, so a
        // formula that divides works on the companies' totals and not on a sum of separate
        // results.
        StatementRun run = model.run(call, companies.join(u','), first, end);
        for (const auto& [at, level] : order) papers[at].before = run.figure(at);
        QStringList places;
        // Template, first day, end and then the companies: both queries below keep their marks in
        // this order, so they can share the list. The end is the first day after the last month.
        std::vector<Variant> args{templateNo, Variant(DateTime::fromQDate(first)), Variant(DateTime::fromQDate(lastMonth.addMonths(1)))};
        for (const QString& company : companies) {
            places << QStringLiteral("?");
            args.push_back(company);
        }
        // Runs one of the two queries and spreads its rows over the papers. The queries group by
        // item and side, so debits and credits of an item arrive as separate rows; offsets decides
        // which pair of fields they go to.
        const auto add = [&](const QString& query, bool offsets) {
            auto rows = sql.open(query.arg(places.join(u',')), std::span<const Variant>(args));
            while (rows->next()) {
                const auto at = model.byNo.constFind(rows->getString(0).trimmed());
                if (at == model.byNo.cend() || rows->isNull(2)) continue;
                // Offsets count just on items marked for consolidation; adjustments are not held
                // to that mark.
                if (offsets && !consolidated.contains(model.items[*at].no)) continue;
                const Currency sum = rows->getCurrency(2);
                Paper& p = papers[*at];
                if (!rows->isNull(1) && rows->getInt64(1) == 1) (offsets ? p.offDebit : p.adjDebit) += sum;
                else if (!rows->isNull(1) && rows->getInt64(1) == -1) (offsets ? p.offCredit : p.adjCredit) += sum;
            }
        };
        add(QStringLiteral("SELECT R.ReportProjNo, R.JDOrientation, SUM(R.Sum) FROM TCC031 R INNER JOIN TCC030 V ON V.AdjVoucherBN = R.AdjVoucherBN "
                           "WHERE R.ReportTemplateNo = ? AND V.AdjDt >= ? AND V.AdjDt < ? AND V.ComNo IN (%1) GROUP BY R.ReportProjNo, R.JDOrientation"),
            false);
        add(QStringLiteral("SELECT R.ReportProjNo, R.JDOrientation, SUM(R.Sum) FROM TAC068 R INNER JOIN TAC069 V ON V.CounteractVoucherID = R.CounteractVoucherID "
                           "INNER JOIN TAC028 I ON I.ReportProjNo = R.ReportProjNo "
                           "WHERE I.TemplateNo = ? AND V.CounteractDt >= ? AND V.CounteractDt < ? AND V.ComNo IN (%1) GROUP BY R.ReportProjNo, R.JDOrientation"),
            true);
        // Children before parents: each parent takes its children's entries by their direction.
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            // Because the walk is backwards, an item has already received the sums of its own
            // children when it is added to its parent. Entries made directly on the parent stay
            // and the children's are added to them.
            const Item& item = model.items[it->first];
            for (size_t child : item.children) {
                const Paper& c = papers[child];
                Paper& p = papers[it->first];
                // A child with orientation -1 and adjustment debits of 20 lowers the parent's
                // debits by 20. Debits stay in the debit field and do not change over to credit.
                const bool minus = model.items[child].orientation == -1;
                p.adjDebit += minus ? -c.adjDebit : c.adjDebit;
                p.adjCredit += minus ? -c.adjCredit : c.adjCredit;
                p.offDebit += minus ? -c.offDebit : c.offDebit;
                p.offCredit += minus ? -c.offCredit : c.offCredit;
            }
        }
    }
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("id", ftInteger), column("PID", ftInteger), column("RcdFlg", ftInteger), column("ReportProjNo", ftString, 30),
        column("ReportItemName", ftString, 100), column("JDOrg", ftInteger), column("OldTotal", ftCurrency), column("AdjDebit", ftCurrency),
        column("AdjLender", ftCurrency), column("Total", ftCurrency), column("Debit", ftCurrency), column("Lender", ftCurrency),
        column("CoalitionNum", ftCurrency)});
    QHash<QString, int> ids;
    // Numbers the rows 1, 2, 3 in the order they are written. All numbers are given before the
    // first row is built, so that a parent's id can be looked up at once.
    for (const auto& [at, level] : order) ids.insert(model.items[at].no, int(ids.size()) + 1);
    for (const auto& [at, level] : order) {
        const Item& item = model.items[at];
        // The parent's id is 0 for a top and also where the parent is not among the items shown,
        // so that no row points to an id that does not exist.
        std::vector<Variant> row{Variant(ids.value(item.no)), item.parent.isEmpty() || !ids.contains(item.parent) ? Variant(0) : Variant(ids.value(item.parent)),
                                 Variant(item.children.empty() ? 0 : 1), item.no, item.name, Variant(item.orientation)};
        const Paper& p = papers[at];
        if (item.label || !p.before) {
            // Seven blanks stand for the seven amount columns, keeping the row as wide as the
            // header.
            for (int i = 0; i < 7; ++i) row.push_back(Variant::null());
        } else {
            const int side = sides.value(item.no, 1);
            // On debit side, 1000 with adjustments of 50 debit and 20 credit gives 1030, and an
            // offset credit of 200 leaves 830. On credit side the same entries give 970 and then
            // 1170.
            const Currency total = *p.before + (side == 1 ? p.adjDebit - p.adjCredit : p.adjCredit - p.adjDebit);
            const Currency consolidatedFigure = total + (side == 1 ? p.offDebit - p.offCredit : p.offCredit - p.offDebit);
            for (const Currency& v : {*p.before, p.adjDebit, p.adjCredit, total, p.offDebit, p.offCredit, consolidatedFigure}) row.push_back(Variant(v));
        }
        out->addRow(std::move(row));
    }
    return out;
}

// The statement of a template over one or several companies and a run of
// months, as the statement forms show it: one row per item in tree order (id,
// the parent's id as PID, RcdFlg 1 for an item with items below it), the
// figure of the year before (Beginning), the year to the last month
// (Ending), and for each month its own column "yyyyMM", the quarter to it
// "yyyyMM_M" and the year to it "yyyyMM_Y" (balances at their ends in the
// balance sheet). Companies are those asked that the operator may see; when
// none is left the statement has its rows and no figures. From stored data
// the figures are the sums of the companies' stored statements of the months,
// every company having each month stored.
// The statement form whose company rights limit a statement: the working paper, a consolidated
// statement (made from stored statements) or a plain one, of the template's statement.
const char* statementFormKind(int object, int kind, bool fromData)
{
    if (kind == 2) return "TAC028_5REPORT";
    const bool stored = fromData;
    if (object == BalanceSheet) return stored ? "TAC070_1REPORT" : "TAC028_2REPORT";
    if (object == CashFlowStatement) return stored ? "TAC070_3REPORT" : "TAC028_3REPORT";
    // Every object other than the balance sheet and the cash-flow statement ends here, whatever
    // its number.
    return stored ? "TAC070_2REPORT" : "TAC028REPORT";
}

// Checks the request, then takes one of three ways: the working paper for kind 2, stored figures,
// or fresh runs over the ledger. The last two fill the same table of figures by position, and one
// loop at the end writes it out, so both ways must agree on what each position means.
std::unique_ptr<db::Cursor> consolidatedStatement(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString templateNo = textParam(call, "@TemplateNo").trimmed();
    if (templateNo.isEmpty()) throw EDatabaseError(QStringLiteral("请选择需要制表的报表模板。"));
    const TemplateModel model = loadTemplate(sql, templateNo);
    // Read before the companies are, because the kind and the source of the figures choose the
    // form whose company rights apply. A blank kind means an ordinary statement.
    const int kind = textParam(call, "@Kind").trimmed().isEmpty() ? 1 : intParam(call, "@Kind");
    const bool fromData = !textParam(call, "@FromData").trimmed().isEmpty() && intParam(call, "@FromData") != 0;
    const QStringList companies = companiesOfCall(call, sql, statementFormKind(model.object, kind, fromData));
    const QDate from = dayOf(call, "@BeginMonth"), to = dayOf(call, "@EndMonth");
    if (!from.isValid() || !to.isValid()) throw EDatabaseError(QStringLiteral("请输入制表的起止月份。"));
    // Moved to the first of the month, so the comparisons and the loop below work on whole months,
    // whatever day was passed.
    const QDate first(from.year(), from.month(), 1), lastMonth(to.year(), to.month(), 1);
    if (lastMonth < first) throw EDatabaseError(QStringLiteral("制表的结束月份不能早于起始月份。"));
    // Up to 120 months are let through: from 2014-01 the last month allowed is 2023-12, as 2014-01
    // plus 120 months is 2024-01. Each month adds three columns and, without stored data, three
    // runs.
    if (first.addMonths(120) <= lastMonth) throw EDatabaseError(QStringLiteral("一次制表不能超过十年。"));
    if (kind == 2) return workingPaper(call, sql, templateNo, model, companies, first, lastMonth);
    if (kind != 1) throw EDatabaseError(QStringLiteral("制表类型%1无效。").arg(kind));
    const bool balanceSheet = model.object == BalanceSheet;

    std::vector<QDate> months;
    for (QDate m = first; m <= lastMonth; m = m.addMonths(1)) months.push_back(m);
    std::vector<db::ColumnInfo> columns{column("id", ftInteger),          column("PID", ftInteger),         column("RcdFlg", ftInteger),
                                        column("ReportProjNo", ftString, 30), column("ReportItemName", ftString, 100), column("JDOrg", ftInteger),
                                        column("Beginning", ftCurrency),  column("Ending", ftCurrency)};
    // March 2024 adds the columns 202403, 202403_M and 202403_Y, in that order; the positions used
    // when the figures are filled rest on it.
    for (const QDate& m : months)
        for (const char* suffix : {"", "_M", "_Y"}) {
            db::ColumnInfo c = column("", ftCurrency);
            c.name = m.toString(QStringLiteral("yyyyMM")) + QLatin1String(suffix);
            columns.push_back(c);
        }
    const std::vector<std::pair<size_t, int>> order = model.treeOrder();
    // Each row's figures in the order of the columns after JDOrg; none for a label or where nothing was made.
    std::vector<std::vector<std::optional<Currency>>> figures(model.items.size(), std::vector<std::optional<Currency>>(2 + 3 * months.size()));

    if (!companies.isEmpty() && fromData) {
        // Every company must have every month stored: a month missing, or none at all, is named.
        QStringList missing;
        // All companies are checked before an error is raised, so the message names every one that
        // lacks a month. DISTINCT keeps two heads of one month from hiding a gap elsewhere.
        for (const QString& company : companies) {
            const auto stored = sql.scalar(QStringLiteral("SELECT COUNT(DISTINCT YearMonth) FROM TAC070 WHERE ReportTemplateNo = ? AND ComNo = ? "
                                                          "AND YearMonth >= ? AND YearMonth < ?"),
                                           {templateNo, company, Variant(DateTime::fromQDate(first)),
                                            Variant(DateTime::fromQDate(lastMonth.addMonths(1)))});
            if (!stored || stored->toInt() < int(months.size())) {
                const auto name = sql.scalar(QStringLiteral("SELECT ComNm FROM TAF022 WHERE ComNo = ?"), {company});
                missing << (name && !name->isEmpty() ? name->toString().trimmed() : company);
            }
        }
        if (!missing.isEmpty())
            throw EDatabaseError(QStringLiteral("不能制表！\r以下公司在%1到%2期间内存在没有报表数据的月份。\r%3")
                                     .arg(first.toString(QStringLiteral("yyyy-MM-dd")), lastMonth.toString(QStringLiteral("yyyy-MM-dd")),
                                          missing.join(u'\r')));
        // An item without a stored line for a month has no entry here; monthOf turns that into
        // zero.
        std::map<std::pair<QString, int>, Currency> stored; // (item, month index) -> sum over the companies
        QStringList marks;
        std::vector<Variant> args{templateNo, Variant(DateTime::fromQDate(first)), Variant(DateTime::fromQDate(lastMonth.addMonths(1)))};
        for (const QString& company : companies) {
            marks << QStringLiteral("?");
            args.push_back(company);
        }
        auto rows = sql.open(QStringLiteral("SELECT F.ReportProjNo, H.YearMonth, SUM(F.Sum) FROM TAC071 F INNER JOIN TAC070 H ON H.FinanceDataID = F.FinanceDataID "
                                            "WHERE H.ReportTemplateNo = ? AND H.YearMonth >= ? AND H.YearMonth < ? AND H.ComNo IN (%1) "
                                            "AND (F.AscrpFieldSn IS NULL OR F.AscrpFieldSn <= 1) GROUP BY F.ReportProjNo, H.YearMonth")
                                 .arg(marks.join(u',')),
                             std::span<const Variant>(args));
        while (rows->next()) {
            const QDate m = rows->getDateTime(1).date();
            // Counts months from the first one across years: with a first month of 2023-11,
            // February 2024 has index 12 + 2 - 11 = 3.
            const int index = (m.year() - first.year()) * 12 + m.month() - first.month();
            // Added and not assigned: the query groups by the exact YearMonth, so heads dated on
            // different days of a month come as several rows with one index.
            if (!rows->isNull(2)) stored[{rows->getString(0).trimmed(), index}] += rows->getCurrency(2);
        }
        rows.reset();
        for (const auto& entry : order) {
            const size_t at = entry.first;
            // The figures of a heading stay empty and reach the row as null.
            if (model.items[at].label) continue;
            auto& line = figures[at];
            const auto monthOf = [&](int index) {
                const auto found = stored.find({model.items[at].no, index});
                return found == stored.end() ? Currency() : found->second;
            };
            // What the stored months give of the months from `begin` to `index`: the last balance, or the sum of the amounts.
            const auto span = [&](int begin, int index) {
                // Balances are not added over months, so for the balance sheet quarter and year
                // both show the balance of their last month.
                if (balanceSheet) return monthOf(index);
                Currency sum;
                // A quarter or year may begin before the first month asked for, which gives a
                // negative index; the sum then starts at the first month read.
                for (int i = std::max(begin, 0); i <= index; ++i) sum += monthOf(i);
                return sum;
            };
            for (int i = 0; i < int(months.size()); ++i) {
                // Positions 0 and 1 are Beginning and Ending, and month i has positions 2 + 3i, 3
                // + 3i and 4 + 3i for month, quarter and year.
                line[2 + 3 * i] = monthOf(i);
                // The subtraction goes back to the first month of the quarter: for May it is (5 -
                // 1) % 3 = 1, so with January at index 0 the span runs from 3, April, to 4.
                line[3 + 3 * i] = span(i - (months[i].month() - 1) % 3, i);
                line[4 + 3 * i] = span(i - (months[i].month() - 1), i);
            }
            // Ending is the year to the last month, which is the year column of that month.
            line[1] = line[4 + 3 * (months.size() - 1)];
        }
    } else if (!companies.isEmpty()) {
        const QString list = companies.join(u',');
        // Fills one column for all items by one run over the given days. Each column needs a run
        // of its own because a StatementRun holds one period; n months make 3n + 2 runs.
        const auto fill = [&](int slot, const QDate& begin, const QDate& end) {
            StatementRun run = model.run(call, list, begin, end);
            for (const auto& [at, level] : order) figures[at][size_t(slot)] = run.figure(at);
        };
        // The year before the one in which the first month lies: for a start in 2024-03 it runs
        // from 2023-01-01 to 2023-12-31. GetSubjectBalance takes no notice of the first day, so a
        // formula built on it gives the balance at the end of that year.
        fill(0, QDate(first.year() - 1, 1, 1), QDate(first.year() - 1, 12, 31));
        const QDate end = lastMonth.addMonths(1).addDays(-1);
        fill(1, QDate(lastMonth.year(), 1, 1), end);
        for (int i = 0; i < int(months.size()); ++i) {
            const QDate m = months[size_t(i)], monthEnd = m.addMonths(1).addDays(-1);
            fill(2 + 3 * i, m, monthEnd);
            // Starts at the quarter's first month: from 2024-05-01 one month is taken off, which
            // gives 2024-04-01. Unlike the stored figures, this reaches back before the first
            // month asked for.
            fill(3 + 3 * i, m.addMonths(-((m.month() - 1) % 3)), monthEnd);
            fill(4 + 3 * i, QDate(m.year(), 1, 1), monthEnd);
        }
    }

    auto out = std::make_unique<RowsCursor>(std::move(columns));
    QHash<QString, int> ids;
    // Row ids are given in the order of the rows and before any row is built, as the parent's id
    // must be known.
    for (const auto& [at, level] : order) ids.insert(model.items[at].no, int(ids.size()) + 1);
    for (const auto& [at, level] : order) {
        const Item& item = model.items[at];
        std::vector<Variant> row{Variant(ids.value(item.no)), item.parent.isEmpty() || !ids.contains(item.parent) ? Variant(0) : Variant(ids.value(item.parent)),
                                 Variant(item.children.empty() ? 0 : 1), item.no, item.name, Variant(item.orientation)};
        // The positions follow the columns after JDOrg one for one, so a column added to the
        // header needs its position in figures as well.
        for (const auto& figure : figures[at]) row.push_back(figure ? Variant(*figure) : Variant::null());
        out->addRow(std::move(row));
    }
    return out;
}

// Asked for by the calls that store, carry over, replace and copy, on the kind of the template's
// object. The calls for whole ranges of months ask for the closing right on the general ledger
// instead.
constexpr int ModifyHandle = 203;

// The items window's kind of a report object: its operations are the statements' of the object.
QString kindOfObject(int object) { return object == BalanceSheet ? QStringLiteral("TAC028_2") : QStringLiteral("TAC028"); }

struct TemplateRow {
    QString no, name;
    int object = 0;
    QDate start;
};

// Gives no value for an unknown number, so each caller can word its own message. A template
// without a start date is treated as starting on 1900-01-01, which puts it before dated ones.
std::optional<TemplateRow> templateRow(ProcSql& sql, const QString& no)
{
    auto row = sql.open(QStringLiteral("SELECT TemplateNo, TemplateName, ReportObjectNo, StartDt FROM TAC061 WHERE TemplateNo = ?"), {no});
    if (!row->next()) return std::nullopt;
    return TemplateRow{row->getString(0).trimmed(), row->getString(1).trimmed(), int(row->getInt64(2)),
                       row->isNull(3) ? QDate(1900, 1, 1) : row->getDateTime(3).date()};
}

// The template of the same object with the latest start before this one's.
std::optional<TemplateRow> previousTemplate(ProcSql& sql, const TemplateRow& of)
{
    // The same substitute date as in templateRow is used in the filter and in the sorting, so
    // undated templates compare alike in both. The comparison is strict: a template with the same
    // start is not a previous one, and an undated template has none.
    auto row = sql.open(QStringLiteral("SELECT TemplateNo FROM TAC061 WHERE ReportObjectNo = ? AND TemplateNo <> ? AND "
                                       "COALESCE(StartDt, ?) < ? ORDER BY COALESCE(StartDt, ?) DESC"),
                        {of.object, of.no, Variant(DateTime::fromQDate(QDate(1900, 1, 1))), Variant(DateTime::fromQDate(of.start)),
                         Variant(DateTime::fromQDate(QDate(1900, 1, 1)))});
    if (!row->next()) return std::nullopt;
    const QString no = row->getString(0).trimmed();
    row.reset();
    return templateRow(sql, no);
}

// Rows written a few hundred to a statement, within the 2,100 values a statement may bind.
void insertRows(ProcSql& sql, const QString& head, const std::vector<std::vector<Variant>>& rows)
{
    // Also guards the lines below, which take the width from the first row. All rows must be as
    // wide as that one, because they share its group of marks.
    if (rows.empty()) return;
    // Some 400 values a statement: SQLite binds long parameter lists slowly, so
    // more per statement costs more than the round trips it saves.
    const size_t width = rows.front().size(), chunk = std::max<size_t>(1, 400 / width);
    QStringList marks;
    for (size_t i = 0; i < width; ++i) marks << QStringLiteral("?");
    const QString one = u'(' + marks.join(u',') + u')';
    // With 6 columns a statement takes 400 / 6 = 66 rows, or 396 values; 150 rows go in three
    // statements of 66, 66 and 18.
    for (size_t from = 0; from < rows.size(); from += chunk) {
        const size_t to = std::min(rows.size(), from + chunk);
        QStringList values;
        std::vector<Variant> args;
        for (size_t r = from; r < to; ++r) {
            values << one;
            args.insert(args.end(), rows[r].begin(), rows[r].end());
        }
        // The head is expected to end after its column list; the word VALUES and the groups of
        // marks are added here.
        sql.execute(head + QStringLiteral(" VALUES ") + values.join(u','), std::span<const Variant>(args));
    }
}

// The head of a template, company and month, made anew: the old head's figures go with it.
int64_t replaceHead(ProcSql& sql, const QString& templateNo, const QString& company, const QDate& month, const Variant& maker, const Variant& made)
{
    const Variant first = DateTime::fromQDate(QDate(month.year(), month.month(), 1));
    const Variant next = DateTime::fromQDate(QDate(month.year(), month.month(), 1).addMonths(1));
    // The lines go before the heads, since they are found through them; the other way round they
    // would stay behind without a head. The range takes in heads dated on any day of the month.
    sql.execute(QStringLiteral("DELETE FROM TAC071 WHERE FinanceDataID IN (SELECT FinanceDataID FROM TAC070 WHERE ReportTemplateNo = ? AND ComNo = ? "
                               "AND YearMonth >= ? AND YearMonth < ?)"),
                {templateNo, company, first, next});
    sql.execute(QStringLiteral("DELETE FROM TAC070 WHERE ReportTemplateNo = ? AND ComNo = ? AND YearMonth >= ? AND YearMonth < ?"),
                {templateNo, company, first, next});
    // The number is drawn even when a head was just deleted, so the old number is not used again.
    // Callers need the one returned to write the lines that belong to the head.
    const int64_t id = drawCounter(sql.connection(), QStringLiteral("inc|tac070"));
    sql.execute(QStringLiteral("INSERT INTO TAC070 (FinanceDataID, ReportTemplateNo, ComNo, YearMonth, EstabReportManNo, EstabReportDt) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {Variant(id), templateNo, company, first, maker, made});
    return id;
}

// CarryOverStatements: every statement of the template before carried into
// this one through the item map, each new item the sum of its old items per
// column; the new template's statements of those months are replaced, so a
// second run gives the same figures. The call is one transaction.
std::unique_ptr<db::Cursor> carryOverStatements(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const auto fresh = templateRow(sql, textParam(call, "@NewTemplateNo").trimmed());
    if (!fresh) throw EDatabaseError(QStringLiteral("报表模板“%1”不存在。").arg(textParam(call, "@NewTemplateNo")));
    // The right is asked for on the new template's object before anything is deleted.
    requireHandleOnKind(call, kindOfObject(fresh->object), ModifyHandle);
    const auto old = previousTemplate(sql, *fresh);
    if (!old) throw EDatabaseError(QStringLiteral("没有可关联的旧报表模板！"));
    // The new template's heads of the carried months go with their figures; the new heads take
    // numbers drawn in one block and are written a few hundred to a statement.
    const QString carried = QStringLiteral("SELECT N.FinanceDataID FROM TAC070 N INNER JOIN TAC070 O ON O.ComNo = N.ComNo AND O.YearMonth = N.YearMonth "
                                           "WHERE N.ReportTemplateNo = ? AND O.ReportTemplateNo = ?");
    // Lines first, because the subquery finds them through the heads that the next statement
    // removes.
    sql.execute(QStringLiteral("DELETE FROM TAC071 WHERE FinanceDataID IN (%1)").arg(carried), {fresh->no, old->no});
    // The subquery is wrapped in a derived table because some databases refuse a DELETE whose
    // subquery reads the same table directly.
    sql.execute(QStringLiteral("DELETE FROM TAC070 WHERE FinanceDataID IN (SELECT FinanceDataID FROM (%1) AS C)").arg(carried), {fresh->no, old->no});
    const auto counted = sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TAC070 WHERE ReportTemplateNo = ?"), {old->no});
    const int64_t count = counted ? counted->toInt64() : 0;
    if (count > 0) {
        // The counter is moved by the whole count and returns the last number of the block. If it
        // returns 130 for 30 heads, base is 100 and the heads take 101 to 130.
        const int64_t base = drawCounter(sql.connection(), QStringLiteral("inc|tac070"), count) - count;
        std::vector<std::vector<Variant>> copies;
        // Remembers which new head stands for which old one; the lines are copied pair by pair
        // after all the heads are written.
        std::vector<std::pair<int64_t, Variant>> pairs; // new head, old head
        auto heads = sql.open(QStringLiteral("SELECT FinanceDataID, ComNo, YearMonth, EstabReportManNo, EstabReportDt FROM TAC070 WHERE ReportTemplateNo = ? "
                                             "ORDER BY FinanceDataID"),
                              {old->no});
        int64_t next = base;
        while (heads->next()) {
            // Company, month, maker and date are taken over from the old head, so a carried
            // statement still shows who made it and when.
            copies.push_back({Variant(++next), fresh->no, heads->value(1), heads->value(2), heads->value(3), heads->value(4)});
            pairs.emplace_back(next, heads->value(0));
        }
        heads.reset();
        insertRows(sql, QStringLiteral("INSERT INTO TAC070 (FinanceDataID, ReportTemplateNo, ComNo, YearMonth, EstabReportManNo, EstabReportDt)"), copies);
        // Each statement's figures by the map: a plan every backend makes alike (one old head, its figures by item).
        const QString lines = QStringLiteral("INSERT INTO TAC071 (FinanceDataID, ReportProjNo, Sum, AscrpFieldSn) "
                                             "SELECT ?, I.ReportProjNo, SUM(COALESCE(F.Sum, 0)), F.AscrpFieldSn FROM TAC028 I "
                                             "LEFT OUTER JOIN TCC029 M ON M.NewTemplateNo = I.TemplateNo AND M.NewProjNo = I.ReportProjNo AND M.PrimaryTemplateNo = ? "
                                             "LEFT OUTER JOIN TAC071 F ON F.FinanceDataID = ? AND F.ReportProjNo = M.PrimaryProjNo "
                                             "WHERE I.TemplateNo = ? GROUP BY I.ReportProjNo, F.AscrpFieldSn");
        // The values follow the marks: new head, old template, old head, new template. If old
        // items with 100 and 50 are both mapped to one new item, it gets 150. The outer joins give
        // a new item without a mapping a line of zero.
        for (const auto& [to, from] : pairs) sql.execute(lines, {Variant(to), old->no, from, fresh->no});
    }
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("Heads", ftInteger)});
    // The answer is the number of statements carried, 0 when the old template has none stored.
    out->addRow({Variant(count)});
    return out;
}

// StoreStatement: the statement of the template, company and month valued and stored in place of the one before.
std::unique_ptr<db::Cursor> storeStatement(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const auto of = templateRow(sql, textParam(call, "@TemplateNo").trimmed());
    if (!of) throw EDatabaseError(QStringLiteral("报表模板“%1”不存在。").arg(textParam(call, "@TemplateNo")));
    const std::optional<OperatorLogin> login = requireHandleOnKind(call, kindOfObject(of->object), ModifyHandle);
    // Valued before anything is deleted, from the same call, so a formula that fails leaves the
    // stored statement as it was. calcStatement also checks the company and the month, and the
    // lines below rely on that.
    auto figures = calcStatement(call);
    std::vector<std::pair<QString, Currency>> lines;
    // Column 8 is the month's figure; the year's is not stored. Headings are null there and get no
    // line.
    while (figures->next())
        if (!figures->isNull(8)) lines.emplace_back(figures->getString(0), figures->getCurrency(8));
    const QDate month = dayOf(call, "@YearMonth");
    const int64_t id = replaceHead(sql, of->no, textParam(call, "@ComNo").trimmed(), month,
                                   login ? Variant(login->handlerNo) : Variant::null(), Variant(BusinessClock::now()));
    for (const auto& [item, sum] : lines)
        sql.execute(QStringLiteral("INSERT INTO TAC071 (FinanceDataID, ReportProjNo, Sum) VALUES (?, ?, ?)"), {Variant(id), item, Variant(sum)});
    return nullptr;
}

// CalcStatementData: the statement of the template for the company valued
// and stored for every month from @BeginDate's to @EndDate's, each month in
// place of the one before; the month-end rebuild, so the call asks for the
// general ledger's closing right and the operator's company under it. One
// transaction: a template whose formula cannot be valued stores nothing.
std::unique_ptr<db::Cursor> calcStatementData(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const auto of = templateRow(sql, textParam(call, "@TemplateNo").trimmed());
    if (!of) throw EDatabaseError(QStringLiteral("报表模板“%1”不存在。").arg(textParam(call, "@TemplateNo")));
    const QString closingKind = QStringLiteral("TCC004_1");
    std::optional<OperatorLogin> login = requireHandleOnKind(call, closingKind, 231);
    // When the first check returns no login, one is asked for on its own; the maker of the heads
    // stays null if that gives none either.
    if (!login) login = requireClientLogin(call);
    const QStringList companies = companiesOfObject(call, sql, objectOfKind(call.connection(), closingKind));
    if (companies.size() != 1 || companies.front().isEmpty()) throw EDatabaseError(QStringLiteral("一张报表只能由一个公司编制。"));
    const QDate from = dayOf(call, "@BeginDate"), to = dayOf(call, "@EndDate");
    if (!from.isValid() || !to.isValid()) throw EDatabaseError(QStringLiteral("请输入报表的年月。"));
    // Loaded once for all the months, so a faulty formula is found before the first month is
    // replaced.
    const TemplateModel model = loadTemplate(sql, of->no);
    const Variant maker = login ? Variant(login->handlerNo) : Variant::null();
    int months = 0;
    // Counts by months and compares the first of each with the end: 2024-01-15 to 2024-03-01 makes
    // January, February and March. An end before the starting month makes none, and the answer is
    // 0.
    for (QDate first(from.year(), from.month(), 1); first <= to; first = first.addMonths(1), ++months) {
        // A new run for each month, since its caches hold one period. The figures are gathered
        // before replaceHead takes the old ones away.
        StatementRun run = model.run(call, companies.front(), first, first.addMonths(1).addDays(-1));
        std::vector<std::pair<QString, Currency>> lines;
        // Goes through the items as loaded, because stored lines need no display order.
        for (size_t at = 0; at < model.items.size(); ++at)
            if (const auto figure = run.figure(at)) lines.emplace_back(model.items[at].no, *figure);
        const int64_t id = replaceHead(sql, of->no, companies.front(), first, maker, Variant(BusinessClock::now()));
        for (const auto& [item, sum] : lines)
            sql.execute(QStringLiteral("INSERT INTO TAC071 (FinanceDataID, ReportProjNo, Sum) VALUES (?, ?, ?)"), {Variant(id), item, Variant(sum)});
    }
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("Months", ftInteger)});
    out->addRow({Variant(months)});
    return out;
}

// DeleteStatementData: the stored statements of the companies (a list; none:
// every one the operator may close) and templates (a list; none: all) from
// @BeginDate's month to @EndDate's, before they are stored again; under the
// general ledger's closing right.
std::unique_ptr<db::Cursor> deleteStatementData(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString closingKind = QStringLiteral("TCC004_1");
    if (!requireHandleOnKind(call, closingKind, 231)) requireClientLogin(call);
    const QStringList companies = companiesOfObject(call, sql, objectOfKind(call.connection(), closingKind));
    const QDate from = dayOf(call, "@BeginDate"), to = dayOf(call, "@EndDate");
    if (!from.isValid() || !to.isValid()) throw EDatabaseError(QStringLiteral("请输入报表的年月。"));
    // Entries may be quoted or have blanks around them; what is empty after trimming is skipped.
    // An empty result means all templates and leaves that condition out.
    QStringList templates;
    for (const QString& item : textParam(call, "@TemplateNo").split(u',', Qt::SkipEmptyParts))
        if (const QString no = item.trimmed().remove(u'\''); !no.isEmpty()) templates << no;
    std::vector<Variant> args{Variant(DateTime::fromQDate(QDate(from.year(), from.month(), 1))),
                              Variant(DateTime::fromQDate(QDate(to.year(), to.month(), 1)))};
    // The upper bound is the first day of the last month and is included, which fits the heads as
    // replaceHead writes them, dated on the first of the month.
    QString where = QStringLiteral("YearMonth >= ? AND YearMonth <= ?");
    // Adds a condition and its values together, so the marks in the text and the entries in args
    // stay in step; a condition added in another way would have to do the same.
    const auto among = [&](const char* column, const QStringList& values) {
        QStringList marks;
        for (const QString& v : values) {
            marks << QStringLiteral("?");
            args.emplace_back(v);
        }
        where += QStringLiteral(" AND %1 IN (%2)").arg(QLatin1String(column), marks.join(u','));
    };
    // Without a company nothing is deleted. Leaving the company condition out instead would delete
    // the statements of all companies.
    if (companies.isEmpty()) return nullptr;
    among("ComNo", companies);
    if (!templates.isEmpty()) among("ReportTemplateNo", templates);
    // The same condition and values serve both statements, and the lines go first because they are
    // found through the heads.
    sql.execute(QStringLiteral("DELETE FROM TAC071 WHERE FinanceDataID IN (SELECT FinanceDataID FROM TAC070 WHERE %1)").arg(where), std::span<const Variant>(args));
    sql.execute(QStringLiteral("DELETE FROM TAC070 WHERE %1").arg(where), std::span<const Variant>(args));
    return nullptr;
}

// ReplaceStatementData: one company-month of a template replaced by the
// figures given, one per line "item<TAB>column<TAB>sum" (an empty column for a
// single-column statement); every line is checked before anything is written,
// and the call is one transaction.
std::unique_ptr<db::Cursor> replaceStatementData(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString statementNo = textParam(call, "@TemplateNo").trimmed();
    auto of = templateRow(sql, statementNo);
    // A user report (TAF220) without a template of its own stores its figures
    // under its report number, over its own items, with the right to change
    // the report registration.
    bool userReport = false;
    // Looks for a user report only when there is no template of that number, so a template wins if
    // both exist. A report found is put into the same structure with object 0, and the rest of the
    // code treats the two alike except for the right and the items.
    if (!of) {
        auto report = sql.open(QStringLiteral("SELECT ReportNo, ReportName FROM TAF220 WHERE ReportNo = ?"), {statementNo});
        if (report->next()) of = TemplateRow{report->getString(0).trimmed(), report->getString(1).trimmed(), 0, QDate(1900, 1, 1)};
        userReport = of.has_value();
    }
    if (!of) throw EDatabaseError(QStringLiteral("报表模板“%1”不存在。").arg(textParam(call, "@TemplateNo")));
    const std::optional<OperatorLogin> login =
        requireHandleOnKind(call, userReport ? QStringLiteral("TAF220") : kindOfObject(of->object), ModifyHandle);
    const QString company = textParam(call, "@ComNo").trimmed();
    if (company.isEmpty()) throw EDatabaseError(QStringLiteral("无法导入，公司名称没有填写。"));
    if (!sql.scalar(QStringLiteral("SELECT ComNo FROM TAF022 WHERE ComNo = ?"), {company}))
        throw EDatabaseError(QStringLiteral("无法导入，公司“%1”不存在。").arg(company));
    const QDate month = dayOf(call, "@YearMonth");
    if (!month.isValid()) throw EDatabaseError(QStringLiteral("无法导入，年月不正确。"));
    // The numbers a line may use, taken from the table that belongs to the template or to the user
    // report.
    QSet<QString> items;
    auto owned = sql.open(userReport ? QStringLiteral("SELECT ReportProjNo FROM TAF221 WHERE ReportNo = ?")
                                     : QStringLiteral("SELECT ReportProjNo FROM TAC028 WHERE TemplateNo = ?"),
                          {of->no});
    while (owned->next()) items.insert(owned->getString(0).trimmed());
    owned.reset();
    struct Figure {
        QString item;
        Variant column;
        Currency sum;
    };
    std::vector<Figure> figures;
    // Blank lines are skipped. Each field is trimmed, so a carriage return left at the end of a
    // line does no harm to the sum.
    for (const QString& line : textParam(call, "@Figures").split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u'\t');
        // value() gives empty text for a field that is not there: a line with just the item number
        // means no column and a sum of zero.
        const QString item = parts.value(0).trimmed();
        if (!items.contains(item)) throw EDatabaseError(QStringLiteral("报表项目“%1”不是模板“%2”的项目。").arg(item, of->name));
        // Starts as true because toInt sets it only when there is a column text to convert.
        bool numbered = true;
        const QString columnText = parts.value(1).trimmed();
        const int column = columnText.isEmpty() ? 0 : columnText.toInt(&numbered);
        const auto sum = Currency::parse(parts.value(2).trimmed().isEmpty() ? QStringLiteral("0") : parts.value(2).trimmed());
        if (!numbered || column < 0 || !sum) throw EDatabaseError(QStringLiteral("报表项目“%1”的数据“%2”不是金额。").arg(item, line.trimmed()));
        // Column 0 and an empty column are both stored as null, the form that single-column
        // statements use.
        figures.push_back({item, column > 0 ? Variant(column) : Variant::null(), *sum});
    }
    // Reached when every line has passed, so a bad line leaves the old figures in place. With no
    // lines at all the month keeps a new head without figures.
    const int64_t id = replaceHead(sql, of->no, company, month, login ? Variant(login->handlerNo) : Variant::null(), Variant(BusinessClock::now()));
    for (const Figure& f : figures)
        sql.execute(QStringLiteral("INSERT INTO TAC071 (FinanceDataID, ReportProjNo, Sum, AscrpFieldSn) VALUES (?, ?, ?, ?)"),
                    {Variant(id), f.item, Variant(f.sum), f.column});
    return nullptr;
}

// Every CELL reference to a copied item renumbered old -> new in one pass:
// each reference's item is looked up whole, so "RM1" never hits "RM12".
QString renumberedCells(const QString& formula, const QHash<QString, QString>& numbers)
{
    // The first group is the opening up to the item and the second the item itself, which ends at
    // a bar, a quote or the closing bracket.
    static const QRegularExpression cell(QStringLiteral("(CELL\\s*\\[\\s*'?)([^|\\]']+)"), QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype at = 0;
    for (auto m = cell.globalMatch(formula); m.hasNext();) {
        const auto match = m.next();
        out += formula.mid(at, match.capturedStart(2) - at);
        const QString item = match.captured(2).trimmed();
        // With RM1 -> RM201 and RM12 -> RM212, CELL[RM1|COL1]+CELL[RM12] becomes
        // CELL[RM201|COL1]+CELL[RM212]. An item not in the map is written back as it stood. The
        // output is not searched again, so a new number that equals some old one is not replaced
        // twice.
        out += numbers.value(item, match.captured(2));
        at = match.capturedEnd(2);
    }
    return out + formula.mid(at);
}

// RAC061: the target template's items (with their formulas, links and data
// sources) replaced by copies of the source template's, each with a new
// number; parents, paths and every CELL reference follow the new numbers.
std::unique_ptr<db::Cursor> copyTemplateItems(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const auto target = templateRow(sql, textParam(call, "@TemplateNo").trimmed());
    const auto source = templateRow(sql, textParam(call, "@SourceTemplateNo").trimmed());
    if (!target || !source) throw EDatabaseError(QStringLiteral("报表模板不存在。"));
    if (target->no == source->no) throw EDatabaseError(QStringLiteral("设置的模板与来源模板不能相同。"));
    if (target->object != source->object) throw EDatabaseError(QStringLiteral("来源模板不是同一报表对象的模板。"));
    requireHandleOnKind(call, kindOfObject(target->object), ModifyHandle);
    const QString owned = QStringLiteral("(SELECT ReportProjNo FROM TAC028 WHERE TemplateNo = ?)");
    // These rows are found through the target's items, so they must go before the items are
    // deleted from TAC028 below.
    for (const QString& table : {QStringLiteral("TAF222 WHERE ReportProjNo"), QStringLiteral("TAC037 WHERE CashProjNo"),
                                 QStringLiteral("TAC029 WHERE ReportProjNo")})
        sql.execute(QStringLiteral("DELETE FROM %1 IN %2").arg(table, owned), {target->no});
    sql.execute(QStringLiteral("DELETE FROM TCC029 WHERE NewTemplateNo = ?"), {target->no});
    sql.execute(QStringLiteral("DELETE FROM TAC028 WHERE TemplateNo = ?"), {target->no});

    // The order counts: the code below uses position 0 as the number, 2 as the parent and 3 as the
    // path, and reads 15 values. A column added here has to change that count too.
    const QString columns = QStringLiteral("ReportProjNo, ReportProjName, ParentReportProjNo, NoPath, NamePath, Level, ListSn, DataOrientation, TextMark, "
                                           "IfColumnbreakStart, NOPrintMark, UniteReportMark, AuxiliaryMark, ProjAttribute, UniteOrientation");
    std::vector<std::vector<Variant>> items;
    auto rows = sql.open(QStringLiteral("SELECT %1 FROM TAC028 WHERE TemplateNo = ? ORDER BY ID").arg(columns), {source->no});
    while (rows->next()) {
        std::vector<Variant> row;
        for (int i = 0; i < 15; ++i) row.push_back(rows->value(i));
        items.push_back(std::move(row));
    }
    rows.reset();
    // The target has been cleared by now, so copying from a template without items leaves it
    // empty.
    if (items.empty()) return nullptr;
    QHash<QString, QString> numbers;
    const int64_t last = drawCounter(sql.connection(), QStringLiteral("inc|tac028"), int64_t(items.size()));
    // The counter returns the last number of the block: for 10 items and a result of 250 the new
    // numbers are RM241 to RM250. The map is complete before any row is changed, so a parent
    // listed after its child is still found.
    int64_t next = last - int64_t(items.size());
    for (const auto& row : items) numbers.insert(row[0].toString().trimmed(), QStringLiteral("RM%1").arg(++next));
    // Replaces the path part by part: with RM1 -> RM241 and RM5 -> RM245, RM1/RM5 becomes
    // RM241/RM245. Parts that are not item numbers of the source stay as they are.
    const auto renumberedPath = [&](const QString& path) {
        QStringList parts = path.split(u'/');
        for (QString& p : parts) p = numbers.value(p, p);
        return parts.join(u'/');
    };
    std::vector<std::vector<Variant>> rowsOut;
    for (auto& row : items) {
        row[0] = numbers.value(row[0].toString().trimmed());
        // A parent that is not among the copied items keeps its old text; a top keeps its empty
        // parent.
        if (!row[2].isEmpty()) row[2] = numbers.value(row[2].toString().trimmed(), row[2].toString());
        row[3] = renumberedPath(row[3].toStringOr(QString()));
        // The template and object of the target come first, in front of the 15 copied columns, as
        // in the column list of the insert.
        std::vector<Variant> out{target->no, Variant(target->object)};
        out.insert(out.end(), row.begin(), row.end());
        rowsOut.push_back(std::move(out));
    }
    insertRows(sql, QStringLiteral("INSERT INTO TAC028 (TemplateNo, ReportObjectNo, %1)").arg(columns), rowsOut);

    std::vector<std::vector<Variant>> formulas;
    auto stored = sql.open(QStringLiteral("SELECT F.ReportProjNo, F.Expressions, F.ReportColumnNo FROM TAF222 F WHERE F.ReportProjNo IN %1").arg(owned),
                           {source->no});
    // The second field is left blank for now: its number comes from a counter that is moved once
    // by the number of formulas, known after the loop.
    while (stored->next())
        formulas.push_back({numbers.value(stored->getString(0).trimmed()), Variant(),
                            renumberedCells(stored->isNull(1) ? QString() : stored->getString(1), numbers), stored->value(2)});
    stored.reset();
    if (!formulas.empty()) {
        int64_t origin = drawCounter(sql.connection(), QStringLiteral("inc|taf222"), int64_t(formulas.size())) - int64_t(formulas.size());
        for (auto& f : formulas) f[1] = QString::number(++origin);
        insertRows(sql, QStringLiteral("INSERT INTO TAF222 (ReportProjNo, DataOriginNo, Expressions, ReportColumnNo)"), formulas);
    }
    // The cash-flow links follow the copied items.
    std::vector<std::vector<Variant>> links;
    // The subject and the direction are copied as they are, and the item takes its new number. The
    // order of the fields changes here to that of the insert.
    auto linked = sql.open(QStringLiteral("SELECT CashProjNo, SubjectNo, CashFlowDirec FROM TAC037 WHERE CashProjNo IN %1").arg(owned), {source->no});
    while (linked->next()) links.push_back({linked->value(1), numbers.value(linked->getString(0).trimmed()), linked->value(2)});
    linked.reset();
    insertRows(sql, QStringLiteral("INSERT INTO TAC037 (SubjectNo, CashProjNo, CashFlowDirec)"), links);
    return nullptr;
}

// What a save of a template or an item may not do, read inside its batch:
// a template that starts in or before the last month the general ledger has
// closed (of any company) is neither added, moved nor deleted; a template or
// an item that offset vouchers use, or an item with items below it, is not deleted.
QString statementRecordRefusal(ProcSql& sql, const ProcedureCall& call)
{
    // Answers with the reason for refusing, or with empty text when the save may go on. Checks run
    // from the template's start to its use in vouchers, and the first that applies gives the
    // message.
    const QString kind = textParam(call, "@Kind").trimmed().toUpper();
    const QString key = textParam(call, "@Key").trimmed();
    const QString mode = textParam(call, "@Mode").trimmed().toUpper();
    const bool deleting = mode == QLatin1String("DELETE");
    if (kind == QLatin1String("TAC061")) {
        auto row = sql.open(QStringLiteral("SELECT TemplateName, StartDt FROM TAC061 WHERE TemplateNo = ?"), {key});
        // A record that is not there leaves nothing to refuse.
        if (!row->next()) return {};
        const QString name = row->getString(0).trimmed();
        const QDate start = row->isNull(1) ? QDate() : row->getDateTime(1).date();
        row.reset();
        // Year and month are joined into one number, so 202312 and 202401 compare in the right
        // order.
        const auto closed = sql.scalar(QStringLiteral("SELECT MAX(YearFen * 100 + MonthFen) FROM TCC004 WHERE TotalCheckoutState = 1"));
        // With 202403 as the last closed month, a start in March 2024 or before is refused and one
        // in April is allowed. A template without a start, or a ledger with no closed month,
        // passes this test.
        if (start.isValid() && closed && !closed->isEmpty() && start.year() * 100 + start.month() <= closed->toInt())
            return QStringLiteral("报表模板“%1”的启用年月%2已经总账结账，不能%3！")
                .arg(name, start.toString(QStringLiteral("yyyy-MM")),
                     deleting ? QStringLiteral("删除") : mode == QLatin1String("APPEND") ? QStringLiteral("新增") : QStringLiteral("修改"));
        if (deleting && sql.scalar(QStringLiteral("SELECT L.ReportProjNo FROM TAC068 L INNER JOIN TAC028 I ON I.ReportProjNo = L.ReportProjNo "
                                                  "WHERE I.TemplateNo = ?"),
                                   {key}))
            return QStringLiteral("报表模板“%1” 在抵消凭证已经使用，不能删除！").arg(name);
        return {};
    }
    // Items are checked when they are deleted; adding or changing one falls through to the empty
    // answer at the end.
    if (kind == QLatin1String("TAC028") && deleting) {
        const auto name = sql.scalar(QStringLiteral("SELECT ReportProjName FROM TAC028 WHERE ReportProjNo = ?"), {key});
        if (!name) return {};
        if (sql.scalar(QStringLiteral("SELECT ReportProjNo FROM TAC028 WHERE ParentReportProjNo = ?"), {key}))
            return QStringLiteral("报表项目“%1”下还有项目，不能删除！").arg(name->toString().trimmed());
        if (sql.scalar(QStringLiteral("SELECT ReportProjNo FROM TAC068 WHERE ReportProjNo = ?"), {key}))
            return QStringLiteral("报表项目“%1” 在抵消凭证已经使用，不能删除！").arg(name->toString().trimmed());
        return {};
    }
    // A kind that is neither of the two is an error and not silence, which a caller would take for
    // permission.
    if (kind != QLatin1String("TAC028")) throw EDatabaseError(QStringLiteral("不能检查“%1”的记录。").arg(kind));
    return {};
}

// The parameters of a get-data function: the five a report run passes by position first.
std::vector<ProcedureParameter> fetchParameters()
{
    // StatementRun fills these by name and refuses an argument whose name is not declared, so a
    // formula can pass just the parameters listed here.
    return {returnValue(),
            input("@BeginDate", ftDateTime),
            input("@EndDate", ftDateTime),
            input("@SubjectNo", ftString, 4000),
            input("@Condition", ftString, 4000),
            input("@QueryType", ftInteger),
            input("@ComNo", ftString, 4000),
            input("@DeptNo", ftString, 4000),
            input("@DateType", ftInteger),
            input("@CashProjNo", ftString, 30),
            input("@RsField", ftString, 50)};
}

constexpr int AdjustVoucherObject = 2019;

// What an adjustment voucher may not be, read inside its save: debits unequal
// to credits (to the cent), a row whose item is not of its template, or a
// company outside the operator's data rights on the vouchers.
QString adjustVoucherRefusal(ProcSql& sql, const ProcedureCall& call)
{
    const QString number = textParam(call, "@AdjVoucherBN").trimmed();
    auto head = sql.open(QStringLiteral("SELECT ComNo FROM TCC030 WHERE AdjVoucherBN = ?"), {number});
    if (!head->next()) return QStringLiteral("调整凭证“%1”不存在。").arg(number);
    const QString company = head->getString(0).trimmed();
    head.reset();
    // The company is checked when there is a login that is not a superuser. An empty result for
    // the companies means no restriction, while an empty list would allow none.
    if (const std::optional<OperatorLogin> login = requireClientLogin(call); login && !login->isSuperUser()) {
        const auto allowed = restrictionOfOperator(call.connection(), login->loginId, AdjustVoucherObject).companies;
        if (allowed && !allowed->contains(company)) return QStringLiteral("当前操作员没有公司“%1”的调整凭证权限。").arg(company);
    }
    Currency debit, credit;
    // The outer join keeps rows whose item does not exist; their template comes back null and they
    // are refused below instead of dropping out of the check.
    auto rows = sql.open(QStringLiteral("SELECT R.RowNo, R.JDOrientation, R.Sum, I.TemplateNo, R.ReportTemplateNo FROM TCC031 R "
                                        "LEFT OUTER JOIN TAC028 I ON I.ReportProjNo = R.ReportProjNo WHERE R.AdjVoucherBN = ? ORDER BY R.RowNo"),
                         {number});
    while (rows->next()) {
        if (rows->isNull(3) || rows->getString(3).trimmed() != (rows->isNull(4) ? QString() : rows->getString(4).trimmed()))
            return QStringLiteral("第%1行的报表项目不是所选报表模板的项目。").arg(rows->isNull(0) ? 0 : rows->getInt64(0));
        // Each row is rounded before it is added, so three debits of 33.333 make 99.99 and do not
        // match a credit of 100.
        const Currency sum = rows->isNull(2) ? Currency() : rows->getCurrency(2).rounded(2);
        const int64_t side = rows->isNull(1) ? 0 : rows->getInt64(1);
        if (side == 1) debit += sum;
        else if (side == -1) credit += sum;
    }
    // A row with neither side counts in neither sum, and a voucher without rows passes as zero
    // against zero.
    if (debit != credit) return QStringLiteral("借贷金额不相等，请检查！");
    return {};
}

// One statement procedure per report object: a template of another object is refused.
ProcedureDefinition consolidation(const QString& name, int object)
{
    // The three procedures share their parameters and body and differ in the object captured here.
    return {name,
            {returnValue(), input("@TemplateNo", ftString, 30), input("@ComNo", ftString, 4000), input("@BeginMonth", ftDateTime),
             input("@EndMonth", ftDateTime), input("@Kind", ftInteger), input("@FromData", ftInteger)},
            [object](const ProcedureCall& call) {
                ProcSql sql(call.connection());
                const QString no = textParam(call, "@TemplateNo").trimmed();
                const auto of = sql.scalar(QStringLiteral("SELECT ReportObjectNo FROM TAC061 WHERE TemplateNo = ?"), {no});
                // A template that does not exist is let through, since consolidatedStatement has
                // its own messages for a blank and for an unknown number.
                if (of && of->toInt() != object) throw EDatabaseError(QStringLiteral("报表模板“%1”不是本报表的模板。").arg(no));
                return consolidatedStatement(call);
            }};
}

} // namespace

std::vector<ProcedureDefinition> statementProcedures()
{
    // Names and parameters are what callers go by. StoreStatement declares the same parameters as
    // CalcStatement because it passes its own call on to it.
    std::vector<ProcedureDefinition> out{{QStringLiteral("CalcStatement"),
             {returnValue(), input("@TemplateNo", ftString, 30), input("@ComNo", ftString, 20), input("@YearMonth", ftDateTime)},
             calcStatement},
            consolidation(QStringLiteral("RAC070_1"), BalanceSheet),
            consolidation(QStringLiteral("RAC070_2"), 2013),
            consolidation(QStringLiteral("RAC070_3"), CashFlowStatement),
            {QStringLiteral("StoreStatement"),
             {returnValue(), input("@TemplateNo", ftString, 30), input("@ComNo", ftString, 20), input("@YearMonth", ftDateTime)},
             storeStatement},
            {QStringLiteral("CalcStatementData"),
             {returnValue(), input("@TemplateNo", ftString, 30), input("@ComNo", ftString, 20), input("@BeginDate", ftDateTime),
              input("@EndDate", ftDateTime)},
             calcStatementData},
            {QStringLiteral("DeleteStatementData"),
             {returnValue(), input("@TemplateNo", ftString, 4000), input("@ComNo", ftString, 4000), input("@BeginDate", ftDateTime),
              input("@EndDate", ftDateTime)},
             deleteStatementData},
            {QStringLiteral("CarryOverStatements"), {returnValue(), input("@NewTemplateNo", ftString, 30)}, carryOverStatements},
            {QStringLiteral("ReplaceStatementData"),
             {returnValue(), input("@TemplateNo", ftString, 30), input("@ComNo", ftString, 20), input("@YearMonth", ftDateTime),
              input("@Figures", ftString, 1000000)},
             replaceStatementData},
            {QStringLiteral("RAC061"), {returnValue(), input("@TemplateNo", ftString, 30), input("@SourceTemplateNo", ftString, 30)}, copyTemplateItems},
            refusalCheck(QStringLiteral("CheckItemFormula"), {returnValue(), input("@Expressions", ftString, 4000)},
                         [](ProcSql&, const ProcedureCall& call) -> QString {
                             const QString text = textParam(call, "@Expressions").trimmed();
                             // An item may have no formula, so blank text is accepted.
                             if (text.isEmpty()) return QString();
                             try {
                                 // Building the object is the whole check. It proves the syntax;
                                 // whether the items and functions named exist shows only when the
                                 // formula is valued.
                                 StatementFormula{text};
                             } catch (const EDatabaseError& e) {
                                 return QString(QStringLiteral("公式设置错误！") + e.message());
                             }
                             return QString();
                         }),
            refusalCheck(QStringLiteral("CheckStatementRecord"),
                         {returnValue(), input("@Kind", ftString, 20), input("@Key", ftString, 30), input("@Mode", ftString, 10)},
                         statementRecordRefusal),
            refusalCheck(QStringLiteral("CheckAdjustVoucher"), {returnValue(), input("@AdjVoucherBN", ftString, 50)}, adjustVoucherRefusal),
            {QStringLiteral("GetSubjectBalance"), fetchParameters(), subjectBalance},
            {QStringLiteral("GetSubjectAmount"), fetchParameters(), subjectAmount}};
    // The definitions of the neighbouring modules are moved out of their temporary lists into the
    // one list returned, so registering this one covers them as well.
    for (ProcedureDefinition& def : subjectBalanceReportProcedures()) out.push_back(std::move(def));
    for (ProcedureDefinition& def : postingStatisticsProcedures()) out.push_back(std::move(def));
    for (ProcedureDefinition& def : itemOpeningProcedures()) out.push_back(std::move(def));
    return out;
}

} // namespace orvia::procedures
