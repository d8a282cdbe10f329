/*
 * Collects the search conditions for vouchers and turns them into SQL terms. LoadTrees fills the
 * project and subject trees from the database, and PrepareToShow empties some of the boxes before
 * a showing. AddConditions then writes the filled boxes into the caller's condition: terms on the
 * voucher itself go there directly, while terms on its rows are gathered apart and added as one
 * subselect. UnknownBill is a separate check that the caller can use to tell the user about a
 * document number that has no match.
 */
#include "modules/ledger/vouchers/TVoucherQueryDialog.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "modules/ledger/common/ConditionLine.h"
#include "modules/ledger/vouchers/TSubjectCellEditor.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/DataSet.h"
#include "platform/ui/tree/VQLookUpTreeView.h"
#include "platform/ui/MessageBox.h"

#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace orvia::modules::ledger {

namespace {

// An empty or unreadable text gives no value at all, so a typed 0 still counts as a bound.
std::optional<double> amount(const QLineEdit* e)
{
    bool ok = false;
    const double v = e->text().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// "JieSum >= from AND JieSum <= to" of the rows on one side; false when no bound is set.
bool sideBounds(TSqlCondition& c, int side, const QLineEdit* from, const QLineEdit* to)
{
    // Bounds of 100 and 500 on side 1 give "(JDOrientation = 1 AND JieSum >= 100 AND JieSum <=
    // 500)", with the numbers passed as values. One bound alone is enough. When there is none,
    // nothing is written to the condition, and the caller relies on that when it joins the two
    // sides.
    const auto low = amount(from), high = amount(to);
    if (!low && !high) return false;
    const QString column = side == 1 ? QStringLiteral("JieSum") : QStringLiteral("DaiSum");
    c.sql(QStringLiteral("(JDOrientation = ")).value(Variant(side));
    if (low) c.sql(QStringLiteral(" AND %1 >= ").arg(column)).value(Variant(*low));
    if (high) c.sql(QStringLiteral(" AND %1 <= ").arg(column)).value(Variant(*high));
    c.sql(QStringLiteral(")"));
    return true;
}

} // namespace

TVoucherQueryDialog::TVoucherQueryDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("VoucherQueryDialog"));
    setWindowTitle(QStringLiteral("凭证查询"));
    resize(350, 450);
    auto* form = new QFormLayout(ClientArea());
    const auto lookup = [&](const char* name, const char* code, const char* caption) {
        auto* combo = new TvqLookUpComboBox2(ClientArea());
        combo->setObjectName(QLatin1String(name));
        combo->setDispatchCode(QLatin1String(code));
        form->addRow(QString::fromUtf8(caption), combo);
        return combo;
    };
    const auto edit = [&](const char* name, const char* caption) {
        auto* e = new QLineEdit(ClientArea());
        e->setObjectName(QLatin1String(name));
        if (caption) form->addRow(QString::fromUtf8(caption), e);
        return e;
    };
    // Puts two number boxes on one form row and stores them through the references, so the members
    // passed in are set when it returns.
    const auto bounds = [&](const char* fromName, const char* toName, const char* caption, QLineEdit*& from, QLineEdit*& to) {
        auto* line = new QWidget(ClientArea());
        auto* box = new QHBoxLayout(line);
        box->setContentsMargins(0, 0, 0, 0);
        for (auto [name, target] : {std::pair{fromName, &from}, {toName, &to}}) {
            *target = new QLineEdit(line);
            (*target)->setObjectName(QLatin1String(name));
            (*target)->setPlaceholderText(QStringLiteral("请输入数字"));
            auto* digits = new QDoubleValidator(*target);
            digits->setDecimals(4);
            (*target)->setValidator(digits);
            box->addWidget(*target);
        }
        form->addRow(QString::fromUtf8(caption), line);
    };
    QShiftToType = lookup("QShiftToType", "TCC007", "出账类型");
    RecManNo = lookup("RecManNo", "TAF074", "制单人");
    CheckManNo = lookup("CheckManNo", "TAF074", "复核人");
    EnterManNo = lookup("EnterManNo", "TAF074", "记账人");
    QBrief = edit("QBrief", "摘要");
    RecBlNo = edit("RecBlNo", "关联单据号");
    // PathField names the path column. Both statements in LoadTrees select a column of that name,
    // and addTerms applies the trees' conditions to tables that have it; a change of the name has
    // to be made in all these places.
    const auto tree = [&](const char* name, const char* caption) {
        auto* t = new TvqLookUpTreeView(ClientArea());
        t->setObjectName(QLatin1String(name));
        t->PathField = QStringLiteral("Nopath");
        form->addRow(QString::fromUtf8(caption), t);
        return t;
    };
    QCalcProjNo = tree("QCalcProjNo", "核算项目");
    QSubjectNo = tree("QSubjectNo", "科目名称");
    bounds("jiesumfrom", "jiesumto", "借方金额", jiesumfrom, jiesumto);
    bounds("daisumfrom", "daisumto", "贷方金额", daisumfrom, daisumto);
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    ok->setDefault(true);
    // The button ends the dialog without checking the input; the boxes are read later by
    // AddConditions.
    connect(ok, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消")), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

std::vector<TTreeComboBox::Node> TVoucherQueryDialog::SubjectTreeNodes(TADOConnection& connection)
{
    std::vector<TTreeComboBox::Node> nodes;
    auto subjects = bills::openRows(connection, QStringLiteral("SELECT SubjectNo, SubjectCode, NamePath, SubjectName, ParentSubjectNo FROM TAF134 "
                                                               "ORDER BY SubjectCode, NoPath"));
    // Fields are taken by position, so the order of the SELECT must stay: 0 is the node's key, 4
    // its parent's key, and 1 to 3 make the text shown.
    for (subjects->First(); !subjects->Eof(); subjects->Next()) {
        nodes.push_back({subjects->Fields(0).AsString().trimmed(), subjects->Fields(4).AsString().trimmed(),
                         SubjectPathText(subjects->Fields(1).AsString(), subjects->Fields(2).AsString(), subjects->Fields(3).AsString())});
    }
    return nodes;
}

void TVoucherQueryDialog::LoadTrees(TADOConnection& connection)
{
    // Drops the datasets of an earlier load, so calling this again does not pile them up.
    m_treeRows.clear();
    const auto load = [&](TvqLookUpTreeView& tree, const QString& sql) {
        auto rows = std::make_unique<TADODataSet>();
        rows->SetConnection(&connection);
        rows->SetCommandText(sql);
        rows->Open();
        tree.LoadFromDataSet(*rows);
        // The dataset is moved into the member list and so stays alive after the tree has been
        // filled from it.
        m_treeRows.push_back(std::move(rows));
    };
    // The subject types are the roots; a subject lies below its parent, a
    // first-level one below its type; a stopped subject and what lies below
    // it are not offered. Siblings: the types by number, the subjects by code.
    load(*QSubjectNo, QStringLiteral("SELECT id, pid, name, nopath, OrderNo FROM (SELECT T.ID AS id, NULL AS pid, T.SubjectTypeCode + ' ' + "
                                     "T.SubjectTypeName AS name, '/' + T.ID + '/' AS nopath, T.ID AS OrderNo FROM TAF135 T UNION ALL "
                                     "SELECT S.SubjectNo, CASE WHEN COALESCE(S.ParentSubjectNo, '') = '' THEN S.SubjectTypeNo ELSE S.ParentSubjectNo END, "
                                     "S.SubjectCode + ' ' + S.SubjectName, '/' + COALESCE(S.SubjectTypeNo, '') + S.NoPath, 'Z' + S.SubjectCode FROM TAF134 S "
                                     "WHERE NOT EXISTS (SELECT 1 FROM TAF134 H WHERE H.StartState = 0 AND LEFT(S.NoPath, LEN(H.NoPath)) = H.NoPath)) X "
                                     "ORDER BY nopath"));
    // Projects without a name are left out.
    load(*QCalcProjNo, QStringLiteral("SELECT CalcProjNo AS id, ParentProjNo AS pid, CalcProjName AS name, NoPath AS nopath FROM TCC024 "
                                      "WHERE COALESCE(CalcProjName, '') <> '' ORDER BY NoPath"));
}

void TVoucherQueryDialog::PrepareToShow()
{
    // Just the boxes named here are emptied; the rest keep what they held at the last showing.
    for (QLineEdit* e : {jiesumfrom, jiesumto, QBrief}) e->clear();
    for (TvqLookUpComboBox2* c : {RecManNo, CheckManNo, EnterManNo}) c->SetValue(QString());
}

// The dialog may be null, in which case only the panel's subject limits the list. With both empty,
// the condition is left as it came.
void TVoucherQueryDialog::AddConditions(TSqlCondition& condition, const TVoucherQueryDialog* dialog, const QString& panelSubject)
{
    // The terms on single rows: a voucher is listed when one of its rows meets them all.
    TSqlCondition rows;
    // This matches the one subject exactly, unlike the dialog's tree, whose condition works on
    // paths.
    if (!panelSubject.isEmpty()) ConditionLine::And(rows).sql(QStringLiteral("SubjectNo = ")).value(Variant(panelSubject));
    if (dialog) dialog->addTerms(condition, rows);
    // All row terms share one subselect, so a brief and an amount must be found on the same row; a
    // subselect for each would also list vouchers that meet them on different rows. Without row
    // terms it is left out, as its WHERE would have nothing after it.
    if (!rows.isEmpty())
        ConditionLine::And(condition)
            .sql(QStringLiteral("VoucherID IN (SELECT VoucherID FROM VCC001_03 WHERE "))
            .statement(rows.Text(), rows.Params())
            .sql(QStringLiteral(")"));
}

// Terms put into condition concern the voucher, those put into rows a single row of it. The
// project term brings its own subselect and goes into condition, so the row that carries the
// project need not be the one that meets the terms in rows.
void TVoucherQueryDialog::addTerms(TSqlCondition& condition, TSqlCondition& rows) const
{
    // The box's value may be several keys joined by commas: "a,b" becomes a list of two, and empty
    // parts are dropped. The column names are fixed here, and the chosen keys go in as values.
    for (auto [combo, column] : {std::pair{RecManNo, "RecManNo"}, {CheckManNo, "CheckManNo"}, {EnterManNo, "EnterManNo"}})
        if (const QString chosen = TQueryConditionBuilder::ControlValue(*combo); !chosen.isEmpty())
            ConditionLine::And(condition).sql(QStringLiteral("%1 IN ").arg(QLatin1String(column))).valueList(chosen.split(u',', Qt::SkipEmptyParts));
    // The voucher's number is cast to text for the comparison with the VoucherID of TCC007.
    if (const QString bill = RecBlNo->text().trimmed(); !bill.isEmpty())
        ConditionLine::And(condition)
            .sql(QStringLiteral("CAST(VoucherID AS VARCHAR(20)) IN (SELECT VoucherID FROM TCC007 WHERE BlNo = "))
            .value(Variant(bill))
            .sql(QStringLiteral(")"));
    // The trees' conditions hold only quoted paths of their own nodes.
    if (const QString items = QCalcProjNo->GetCondition(); !items.trimmed().isEmpty())
        ConditionLine::And(condition).sql(
            QStringLiteral("VoucherID IN (SELECT VoucherID FROM VCC001_03 WHERE CalcProjNo IN (SELECT CalcProjNo FROM TCC024 WHERE %1))").arg(items));
    // The brief is searched for as part of the text. ESCAPE makes a backslash in the pattern mark
    // the next character as a plain one, so the clause and LikeContainsPattern must agree on that
    // character.
    if (const QString brief = QBrief->text().trimmed(); !brief.isEmpty())
        ConditionLine::And(rows).sql(QStringLiteral("Brief LIKE ")).value(Variant(LikeContainsPattern(brief))).sql(QStringLiteral(" ESCAPE '\\'"));
    // The inner select builds the path just as LoadTrees does, with the type's number in front:
    // type 1 and NoPath "/5/9/" give "/1/5/9/". The tree's condition refers to such paths and
    // would not match the bare NoPath.
    if (const QString subjects = QSubjectNo->GetCondition(); !subjects.trimmed().isEmpty())
        ConditionLine::And(rows).sql(QStringLiteral("SubjectNo IN (SELECT SubjectNo FROM (SELECT SubjectNo, '/' + COALESCE(SubjectTypeNo, '') + NoPath AS Nopath "
                                                    "FROM TAF134) P WHERE %1)")
                                         .arg(subjects));
    // The debit bounds hold for debit rows, the credit bounds for credit rows; with both, either.
    TSqlCondition sums;
    const bool debit = sideBounds(sums, 1, jiesumfrom, jiesumto);
    // The OR has to be written before the credit side is added, because sideBounds appends at
    // once; hence the look at the credit boxes first. A debit from 100 and a credit up to 50 give
    // "(JDOrientation = 1 AND JieSum >= 100) OR (JDOrientation = -1 AND DaiSum <= 50)".
    if (debit && (amount(daisumfrom) || amount(daisumto))) sums.sql(QStringLiteral(" OR "));
    const bool credit = sideBounds(sums, -1, daisumfrom, daisumto);
    // The outer brackets keep the OR together; without them the other row terms, joined by AND,
    // would bind to one side only.
    if (debit || credit) ConditionLine::And(rows).sql(QStringLiteral("(")).statement(sums.Text(), sums.Params()).sql(QStringLiteral(")"));
}

bool TVoucherQueryDialog::UnknownBill(TADOConnection& connection)
{
    const QString bill = RecBlNo->text().trimmed();
    // No number typed means there is nothing to look up, so no message is shown.
    if (bill.isEmpty()) return false;
    // Looks for the same trimmed number in the same column as addTerms does. True comes back only
    // after the user has been told; without this check such a number would simply give an empty
    // list.
    auto found = bills::openRows(connection, QStringLiteral("SELECT VoucherID FROM TCC007 WHERE BlNo = :No"), {{QStringLiteral("No"), Variant(bill)}});
    if (!found->IsEmpty()) return false;
    MessageBox(this, GetPhrase(7191), GetPhrase(2008) + QStringLiteral("(7191)"),
               MB_OK | MB_ICONINFORMATION);
    return true;
}

} // namespace orvia::modules::ledger
