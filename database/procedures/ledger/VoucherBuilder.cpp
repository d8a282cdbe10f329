/*
 * Computes the rows of a voucher from chosen bills and their posting templates, using only
 * queries. A Builder serves one voucher: prefetch loads the heads and lines of all bills, then
 * bill runs once per bill, picks the templates its posting mode calls for and passes each template
 * row with its amount to addRow. That method settles side, party and currency and may merge the
 * amount into an earlier row, also one of another bill. Each bill line that fed a row is recorded
 * as a link to it. A refusal anywhere unwinds as a Failure to buildVoucher, which empties the
 * voucher and returns the reason.
 */
#include "database/procedures/ledger/VoucherBuilder.h"

#include "database/procedures/ProcedureSupport.h"
#include "domain/posting/BillFamilies.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QHash>
#include <map>
#include <optional>

namespace orvia::procedures::posting {

namespace {

using namespace domain::posting;

// One entry of a posting template. Rows with the same templateNo and rowMark are alternatives, of
// which templateRows keeps one. A side of 0 means that the template names none; bill fills it in
// for templates used by company account.
struct TemplateRow {
    QString templateNo;
    int rowMark = 0;
    int side = 1;
    QString subjectNo;
    QString sumOrigin;
    bool unite = false;
    QString brief;
};

// What a voucher row needs to know of an account subject. The defaults describe a subject that was
// not found: not usable and without a code.
struct Subject {
    bool usable = false;
    QString code, name;
    bool caCalc = false, deptCalc = false;
    QString exteriorMoneyNo;
};

// Carries a refusal out of nested calls as an exception; buildVoucher catches it, so it does not
// leave this unit.
struct Failure {
    BuildRefusal refusal;
};

// The codes used here are 1 for a missing kind or counter template or an unknown amount source, 2
// for a missing account or class template, 3 for an unusable subject and 4 for a bill that cannot
// be taken.
[[noreturn]] void refuse(int code, const QString& message) { throw Failure{{code, message}}; }

// The head data of one bill, read by prefetch. Party and department reach a voucher row only where
// its subject calls for them.
struct Party {
    QString type, no, dept, emp;
    QStringList subItems; // the values of the family's head sub-items, in their order
    QString account;      // the company account of a fund bill
};
struct Line {
    int rowMark = 0;
    QString classNo;
    // Parallel to the family's amounts: entry i belongs to item i there, already multiplied by the
    // sign of the bill kind.
    std::vector<Currency> amounts;
};

// Holds references to the connection wrapper and the output voucher, so both must outlive it.
// prefetch has to run before bill, which looks up heads and lines in memory only. Templates,
// subjects and kind names are cached across the bills.
class Builder {
public:
    Builder(ProcSql& sql, BuiltVoucher& out) : m_sql(sql), m_out(out)
    {
        const auto text = m_sql.scalar(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = ?"), {Variant(ModeConfigNo)});
        m_modes = text && !text->isNull() ? text->toString() : QString();
    }

    void bill(const BillKey& key)
    {
        const BillFamily* family = familyOf(key.kind);
        if (!family) refuse(4, QStringLiteral("单据种类“%1”的单据不能出账。").arg(key.kind));
        const QString kindName = kindNameOf(key.kind);
        // prefetch files heads and lines under this same key, kind and number joined by a line
        // break; the two places must stay alike.
        const QString billKey = key.kind + u'\n' + key.no;
        if (!m_heads.contains(billKey)) refuse(4, QStringLiteral("单据“%1 %2”不存在。").arg(kindName, key.no));
        const Party party = m_heads.value(billKey);

        // Mode "1" has two meanings: for a family with product lines it posts by product class,
        // for one with an account side it posts by company account. In other cases the totals go
        // to the templates of the kind.
        const bool detail = family->productLines && modeOf(m_modes, family->modeKey) == u"1";
        // The rows every bill takes on its totals: by company account the
        // counter side's and the account's templates, else the kind's own and
        // those of its head's sub-items.
        std::vector<TemplateRow> general;
        const auto add = [&general](std::vector<TemplateRow> rows) { general.insert(general.end(), rows.begin(), rows.end()); };
        if (family->accountSide != 0 && modeOf(m_modes, family->modeKey) == u"1") {
            std::vector<TemplateRow> counter = templateRows(CounterTemplateKind, QString(), 0);
            for (size_t i = 0; i < family->headSubItems.size(); ++i)
                if (const QString& value = party.subItems.value(qsizetype(i)); !value.isEmpty()) {
                    const std::vector<TemplateRow> own = templateRows(CounterTemplateKind, value, family->headSubItems[i].second);
                    counter.insert(counter.end(), own.begin(), own.end());
                }
            // Both sides must have templates before anything is added, as the counter rows and the
            // account rows together make up the entry.
            if (counter.empty())
                refuse(1, QStringLiteral("单据“%1 %2”的收付种类还没有设置按公司账户出账的往来类型模板。").arg(kindName, key.no));
            std::vector<TemplateRow> account =
                party.account.isEmpty() ? std::vector<TemplateRow>{} : templateRows(AccountTemplateKind, party.account, AccountFieldType);
            if (account.empty())
                refuse(2, QStringLiteral("单据“%1 %2”的公司账户还没有设置出账模板。").arg(kindName, key.no));
            // These templates name no side: the account takes the money in or pays it out, the counter side the other.
            for (TemplateRow& t : counter)
                if (t.side == 0) t.side = -family->accountSide;
            // With an accountSide of 1, a side of 0 becomes 1 on these rows and -1 on the counter
            // rows. A side the template does name is left alone.
            for (TemplateRow& t : account)
                if (t.side == 0) t.side = family->accountSide;
            add(std::move(counter));
            add(std::move(account));
        } else {
            add(templateRows(family->templateKind, QString(), 0));
            for (size_t i = 0; i < family->headSubItems.size(); ++i)
                if (const QString& value = party.subItems.value(qsizetype(i)); !value.isEmpty())
                    add(templateRows(family->templateKind, value, family->headSubItems[i].second));
        }
        // When posting by class, missing general templates are no obstacle yet, because the
        // templates of each line's class can supply the rows; that is checked per line below.
        if (general.empty() && !detail)
            refuse(1, QStringLiteral("单据种类“%1”还没有设置出账模板。").arg(kindNameOf(family->templateKind)));

        const std::vector<Line> read = m_lines.value(billKey);

        int firstRowOfBill = 0;
        if (!general.empty()) {
            // General templates post the bill's sums: lines of 100 and 50 for an item give one
            // amount of 150. A bill without lines sums to nothing and adds no row.
            std::vector<Currency> totals(family->amounts.size());
            for (const Line& l : read)
                for (size_t i = 0; i < totals.size(); ++i) totals[i] += l.amounts[i];
            for (const TemplateRow& t : general) {
                const int mark = addRow(*family, t, amountOf(*family, t, totals), party, kindName, key.no);
                // addRow answers 0 when it adds nothing, so this ends up as the first row that
                // really took an amount.
                if (!firstRowOfBill) firstRowOfBill = mark;
            }
        }
        for (const Line& l : read) {
            // A line is linked to one row only. It starts with the bill's first general row and
            // moves to the first row its own class templates feed. With a general row 1 and class
            // rows answering 0, 3 and 4, the link ends at 3.
            int fed = firstRowOfBill;
            if (detail) {
                const std::vector<TemplateRow> own = templateRows(family->templateKind, l.classNo, 4);
                if (own.empty() && general.empty())
                    refuse(2, QStringLiteral("单据“%1 %2”第%3行的商品类别还没有设置出账模板。").arg(kindName, key.no).arg(l.rowMark));
                for (const TemplateRow& t : own) {
                    const int mark = addRow(*family, t, amountOf(*family, t, l.amounts), party, kindName, key.no);
                    if (!fed || fed == firstRowOfBill) fed = mark ? mark : fed;
                }
            }
            // A line that fed no row, for instance because its amounts are nothing, leaves no
            // link.
            if (fed) m_out.links.push_back({fed, key.kind, key.no, l.rowMark});
        }
    }

    // Reads the heads and lines of the bills, one statement each per kind.
    void prefetch(const std::vector<BillKey>& bills)
    {
        QHash<QString, QStringList> byKind;
        QStringList kinds;
        for (const BillKey& b : bills) {
            if (!byKind.contains(b.kind)) kinds << b.kind;
            byKind[b.kind] << b.no;
        }
        for (const QString& kind : kinds) {
            const BillFamily* family = familyOf(kind);
            // Unknown kinds are passed over here; bill refuses them when their turn comes.
            if (!family) continue;
            const QStringList& numbers = byKind.value(kind);
            // The numbers stand in the statement as literals: a list of a hundred
            // parameters is planned once for any values on PostgreSQL, which
            // then reads the lines whole.
            const std::vector<Variant> args = family->kindColumn.isEmpty() ? std::vector<Variant>{} : std::vector<Variant>{Variant(kind)};
            // The placeholder and its argument appear together or not at all. A family without a
            // kind column gets a condition that holds for any row and an empty argument list.
            const QString kindTerm = family->kindColumn.isEmpty() ? QStringLiteral("1 = 1") : QStringLiteral("%1 = ?").arg(family->kindSql(QStringLiteral("L")));
            QStringList literals;
            // Numbers come from the caller's list and stand in the statement text, so each has to
            // pass through the quoting function.
            for (const QString& no : numbers) literals << sql::quotedLiteral(no);
            const QString in = literals.join(u',');
            const QString partyColumns = family->partyType.isEmpty()
                                             ? QStringLiteral("NULL, NULL")
                                             : QStringLiteral("L.%1, L.%2").arg(family->partyType, family->party);
            // Missing columns are selected as NULL to keep positions fixed: number 0, party type
            // to employee 1 to 4, sub-items from 5, then the account. With two sub-items the
            // account is column 7.
            QString extra;
            for (const auto& [column, fieldType] : family->headSubItems) extra += QStringLiteral(", L.") + column;
            extra += family->accountSide != 0 ? QStringLiteral(", L.AccountNo") : QStringLiteral(", NULL");
            const auto column = [](const QString& name) { return name.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("L.") + name; };
            auto heads = m_sql.open(QStringLiteral("SELECT L.%1, %2, %3, %4%5 FROM %6 L WHERE %7 AND L.%1 IN (%8)")
                                        .arg(family->noColumn, partyColumns, column(family->dept), column(family->emp), extra, family->head, kindTerm, in),
                                    std::span<const Variant>(args));
            const int subItems = int(family->headSubItems.size());
            while (heads->next()) {
                Party p{text(*heads, 1), text(*heads, 2), text(*heads, 3), text(*heads, 4), {}, text(*heads, 5 + subItems)};
                for (int i = 0; i < subItems; ++i) p.subItems << text(*heads, 5 + i);
                m_heads.insert(kind + u'\n' + text(*heads, 0), std::move(p));
            }
            // The lines with every amount item of the family, and the product's class; a bill without lines is its own single line.
            QStringList items;
            // The amount expressions follow number, row mark and class, so item i is read from
            // column i + 3. Their order must stay that of the family's amounts.
            for (const auto& [name, expression] : family->amounts) items << expression;
            const QString classColumn = family->productLines ? QStringLiteral("P.PrdClsNo") : QStringLiteral("NULL");
            const QString productJoin =
                family->productLines ? QStringLiteral(" LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo") : QString();
            const QString lineText =
                family->lines.isEmpty()
                    ? QStringLiteral("SELECT L.%1, 1, %2, %3 FROM %4 L WHERE %5 AND L.%1 IN (%6)")
                          .arg(family->noColumn, classColumn, items.join(QStringLiteral(", ")), family->head, kindTerm, in)
                    : QStringLiteral("SELECT L.BlNo, L.RowMark, %1, %2 FROM %3 L%4 WHERE %5 AND L.BlNo IN (%6) ORDER BY L.BlNo, L.RowMark")
                          .arg(classColumn, items.join(QStringLiteral(", ")), family->lines, productJoin, kindTerm, in);
            auto lines = m_sql.open(lineText, std::span<const Variant>(args));
            // A sign of -1 makes the amounts negative, which addRow later turns into postings on
            // the opposite side.
            const Currency sign = Currency::fromInt(billSign(kind));
            while (lines->next()) {
                Line l{int(lines->isNull(1) ? 0 : lines->getInt64(1)), text(*lines, 2), {}};
                for (size_t i = 0; i < family->amounts.size(); ++i)
                    l.amounts.push_back(lines->isNull(int(i) + 3) ? Currency() : lines->getCurrency(int(i) + 3) * sign);
                m_lines[kind + u'\n' + text(*lines, 0)].push_back(std::move(l));
            }
        }
    }

private:

    static QString text(const db::Cursor& c, int i) { return c.isNull(i) ? QString() : c.getString(i).trimmed(); }

    // Falls back to the kind's number when no name is stored, and remembers that answer too, so
    // each kind is queried once.
    QString kindNameOf(const QString& kind)
    {
        auto it = m_kindNames.find(kind);
        if (it != m_kindNames.end()) return *it;
        const auto name = m_sql.scalar(QStringLiteral("SELECT BlKindName FROM TAS030 WHERE BlKindNo = ?"), {Variant(kind)});
        const QString out = name && !name->isNull() && !name->toString().trimmed().isEmpty() ? name->toString().trimmed() : kind;
        return *m_kindNames.insert(kind, out);
    }

    // Template rows for a kind, or for one sub-item value of it, reduced to one per group. Empty
    // results are cached as well. An empty value with a field type other than 0 gives no rows and
    // no query, so a line without a class does not pick up the kind's own template.
    std::vector<TemplateRow> templateRows(const QString& kind, const QString& field, int fieldType)
    {
        const QString key = kind + u'\n' + field + u'\n' + QString::number(fieldType);
        if (auto it = m_templates.find(key); it != m_templates.end()) return it->second;
        std::vector<TemplateRow> out;
        if (field.isEmpty() && fieldType == 0) {
            auto rows = m_sql.open(QStringLiteral("SELECT R.TemplateNo, R.RowMark, R.JDOrientation, R.AcctSubjectNo, R.SumOrigin, R.UniteMark, R.Brief "
                                                  "FROM TAC032 R INNER JOIN TAC031 T ON T.TemplateNo = R.TemplateNo "
                                                  "WHERE T.BlKindNo = ? AND (T.BlField IS NULL OR T.BlField = '') ORDER BY R.RowMark, R.RowNo, R.ID"),
                                   {Variant(kind)});
            read(*rows, out);
        } else if (!field.isEmpty()) {
            auto rows = m_sql.open(QStringLiteral("SELECT R.TemplateNo, R.RowMark, R.JDOrientation, R.AcctSubjectNo, R.SumOrigin, R.UniteMark, R.Brief "
                                                  "FROM TAC032 R INNER JOIN TAC031 T ON T.TemplateNo = R.TemplateNo "
                                                  "WHERE T.BlKindNo = ? AND T.BlField = ? AND T.FieldType = ? ORDER BY R.RowMark, R.RowNo, R.ID"),
                                   {Variant(kind), Variant(field), Variant(fieldType)});
            read(*rows, out);
        }
        // Alternative entries of a group make one row: the first of the group.
        std::vector<TemplateRow> firsts;
        // Comparing with the last kept row is enough because the queries sort by RowMark first.
        // Marks 1, 1 and 2 in one template leave the first and the third row.
        for (const TemplateRow& t : out)
            if (firsts.empty() || firsts.back().templateNo != t.templateNo || firsts.back().rowMark != t.rowMark) firsts.push_back(t);
        m_templates.emplace(key, firsts);
        return firsts;
    }

    // A null side is read as 1, while a stored 0 stays 0 so that bill can tell that no side was
    // named.
    static void read(db::Cursor& rows, std::vector<TemplateRow>& out)
    {
        while (rows.next())
            out.push_back({text(rows, 0), int(rows.isNull(1) ? 0 : rows.getInt64(1)), int(rows.isNull(2) ? 1 : rows.getInt64(2)), text(rows, 3),
                           text(rows, 4), !rows.isNull(5) && rows.getInt64(5) != 0, rows.isNull(6) ? QString() : rows.getString(6).trimmed()});
    }

    Currency amountOf(const BillFamily& family, const TemplateRow& t, const std::vector<Currency>& amounts)
    {
        // The template names its amount by the item's name, compared without regard to case. An
        // unknown name refuses the voucher, as posting nothing for it would hide the mistake.
        for (size_t i = 0; i < family.amounts.size(); ++i)
            if (family.amounts[i].first.compare(t.sumOrigin, Qt::CaseInsensitive) == 0) return amounts[i];
        refuse(1, QStringLiteral("出账模板%1的金额来源“%2”不是该单据种类的金额。").arg(t.templateNo, t.sumOrigin));
    }

    // Also caches subjects that do not exist. The reference points into the hash and may dangle
    // after the next insertion, so use it up before asking for another subject, as addRow does.
    const Subject& subject(const QString& no)
    {
        if (auto it = m_subjects.find(no); it != m_subjects.end()) return *it;
        Subject s;
        auto row = m_sql.open(QStringLiteral("SELECT SubjectCode, SubjectName, LastLevel, StartState, CACalcMark, DeptCalcMark, ExteriorMoneyNo "
                                             "FROM VAF134 WHERE SubjectNo = ?"),
                              {Variant(no)});
        if (row->next()) {
            s.code = text(*row, 0);
            s.name = text(*row, 1);
            // Usable means LastLevel 1 and StartState 1; a null in either counts as not usable.
            s.usable = !row->isNull(2) && row->getInt64(2) == 1 && !row->isNull(3) && row->getInt64(3) == 1;
            s.caCalc = !row->isNull(4) && row->getInt64(4) != 0;
            s.deptCalc = !row->isNull(5) && row->getInt64(5) != 0;
            s.exteriorMoneyNo = text(*row, 6);
        }
        return *m_subjects.insert(no, s);
    }

    // Adds (or merges) the row of a template row; its voucher row mark, 0 when the amount is nothing.
    int addRow(const BillFamily&, const TemplateRow& t, Currency amount, const Party& party, const QString& kindName, const QString& billNo)
    {
        const Subject& s = subject(t.subjectNo);
        if (!s.usable)
            refuse(3, QStringLiteral("出账模板%1的会计科目“%2”不存在、不是末级科目或已停用。")
                          .arg(t.templateNo, s.code.isEmpty() ? t.subjectNo : s.code + u' ' + s.name));
        // Rounding comes before the test for nothing, so 0.004 yields no row instead of one with a
        // sum of 0.00. The subject was checked earlier, so an unusable one refuses even when the
        // amount is nothing.
        amount = amount.rounded(2);
        if (amount == Currency()) return 0;
        int side = t.side == -1 ? -1 : 1;
        // Sums on rows are kept positive: -120.00 on side 1 becomes 120.00 on side -1.
        if (amount < Currency()) {
            side = -side;
            amount = -amount;
        }
        BuiltRow row;
        row.templateNo = t.templateNo;
        row.templateRowMark = t.rowMark;
        row.subjectNo = t.subjectNo;
        row.brief = t.brief.isEmpty() ? kindName + u' ' + billNo : t.brief;
        row.side = side;
        row.sum = amount;
        row.caCalc = s.caCalc;
        row.deptCalc = s.deptCalc;
        // Set before the merge key is built: rows of a subject that keeps no party have an empty
        // one and can merge across bills of different parties.
        if (s.caCalc) {
            row.partyType = party.type;
            row.party = party.no;
        }
        if (s.deptCalc) {
            row.deptNo = party.dept;
            row.empNo = party.emp;
        }
        if (!s.exteriorMoneyNo.isEmpty()) foreign(row, s.exteriorMoneyNo);
        if (t.unite) {
            // Everything that must agree for two amounts to share a row. The brief is not part of
            // it, so a merged row keeps the brief of the first bill.
            const QString key = QStringList{row.templateNo, QString::number(row.templateRowMark), row.subjectNo, QString::number(side),
                                            row.partyType, row.party, row.deptNo, row.empNo}
                                    .join(u'\n');
            if (auto it = m_merged.find(key); it != m_merged.end()) {
                BuiltRow& into = m_out.rows[size_t(*it - 1)];
                into.sum += row.sum;
                // Converted anew from the merged sum, so that rounding does not add up. At a rate
                // of 3, two sums of 10 would give 3.33 + 3.33 = 6.66, while 20 / 3 gives 6.67.
                if (into.exchangeRate > 0) into.exteriorSum = Currency::fromDouble(into.sum.toDouble() / into.exchangeRate).rounded(2);
                return *it;
            }
            // This is the mark the row receives just below. Marks are positions in the voucher's
            // rows counted from 1, which is why the merge above subtracts 1; rows must not be
            // removed or reordered while building.
            m_merged.insert(key, int(m_out.rows.size()) + 1);
        }
        row.rowMark = int(m_out.rows.size()) + 1;
        m_out.rows.push_back(std::move(row));
        return m_out.rows.back().rowMark;
    }

    // A subject kept in a foreign currency: its latest rate, and the amount in it.
    void foreign(BuiltRow& row, const QString& money)
    {
        row.exteriorMoneyNo = money;
        auto kind = m_sql.open(QStringLiteral("SELECT MoneyKindName FROM TAC062 WHERE MoneyKindNo = ?"), {Variant(money)});
        if (kind->next()) row.moneyKindName = text(*kind, 0);
        // Sorted newest first and read once, so the latest rate applies whatever the date of the
        // bill.
        auto rate = m_sql.open(QStringLiteral("SELECT ExchangeRate FROM TAC063 WHERE MoneyKindNo = ? ORDER BY ExchangeRateDt DESC"), {Variant(money)});
        if (rate->next() && !rate->isNull(0)) row.exchangeRate = rate->getDouble(0);
        // The rate is local money per foreign unit: 720 at a rate of 7.2 gives 100.00. Without a
        // positive rate no foreign amount is computed.
        if (row.exchangeRate > 0) row.exteriorSum = Currency::fromDouble(row.sum.toDouble() / row.exchangeRate).rounded(2);
    }

    ProcSql& m_sql;
    BuiltVoucher& m_out;
    QString m_modes;
    QHash<QString, QString> m_kindNames;
    std::map<QString, std::vector<TemplateRow>> m_templates;
    QHash<QString, Subject> m_subjects;
    // From merge key to the mark of the row that collects it, kept for the whole voucher so that
    // later bills can join.
    QHash<QString, int> m_merged;
    QHash<QString, Party> m_heads;
    QHash<QString, std::vector<Line>> m_lines;
};

} // namespace

// Reads one bill per line, kind and number parted by the first tab. Lines lacking either are
// dropped. Repeats are dropped too, since a bill listed twice would post its amounts twice; the
// order of first appearance is kept.
std::vector<BillKey> parseBillKeys(const QString& text)
{
    std::vector<BillKey> out;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const QString kind = line.section(u'\t', 0, 0).trimmed(), no = line.section(u'\t', 1).trimmed();
        if (kind.isEmpty() || no.isEmpty()) continue;
        bool seen = false;
        for (const BillKey& k : out) seen = seen || (k.kind == kind && k.no == no);
        if (!seen) out.push_back({kind, no});
    }
    return out;
}

// The one entry to the building: checks the size of the list, then loads and posts the bills in
// the given order, which also decides the order of the rows. A default refusal means success.
BuildRefusal buildVoucher(ProcSql& sql, const std::vector<BillKey>& bills, BuiltVoucher& voucher)
{
    voucher = {};
    if (bills.empty()) return {4, QStringLiteral("没有选择需要出账的单据。")};
    if (bills.size() > size_t(MaxBillsPerVoucher))
        return {4, QStringLiteral("一张凭证最多只能包含%1张单据。").arg(MaxBillsPerVoucher)};
    try {
        Builder builder(sql, voucher);
        builder.prefetch(bills);
        for (const BillKey& key : bills) builder.bill(key);
    } catch (const Failure& f) {
        // Bills before the refused one may already have added rows, so the voucher is emptied to
        // keep a partial one from the caller.
        voucher = {};
        return f.refusal;
    }
    return {};
}

} // namespace orvia::procedures::posting
