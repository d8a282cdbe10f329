/*
 * Lets the user look up expense claims and pick one or more for import, with the receipt lines of
 * the current claim shown below the list. Query fills the upper list, either by the typed number
 * or by the caller's fixed condition, and each move to another claim reloads the lines. Marks
 * gathered through Mark last until the next Query. Import turns them into SelectedClaimNos, which
 * the caller reads once the dialog has closed with OK.
 */
#include "modules/expenses/claims/TTCA004_SelDialog.h"

#include "framework/common/TextSearchConditions.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::expenses {

namespace {

TDBGrid* grid(QWidget* parent, TDataSet& rows, const char* name)
{
    // Source and grid both belong to the parent widget, which deletes them; the dataset stays with
    // the dialog.
    auto* source = new TDataSource(parent);
    source->setDataSet(&rows);
    auto* g = new TDBGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->SetDataSource(source);
    g->SetReadOnly(true);
    return g;
}

void open(TADODataSet& rows, TADOConnection& connection, const QString& text, const bills::SqlArgs& args)
{
    // Closed first because the same dataset is opened again with each search or scroll. The
    // parameters are filled after the command text, since they are looked up by the names that
    // occur in it.
    rows.Close();
    rows.SetConnection(&connection);
    rows.SetCommandText(text);
    for (const auto& [name, value] : args) rows.Parameters().ParamByName(name).SetValue(value);
    rows.Open();
}

} // namespace

TTCA004_SelDialog::TTCA004_SelDialog(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TTCA004_SelDialog"));
    setWindowTitle(QStringLiteral("报销单选择窗"));
    LabelCaption()->setText(windowTitle());
    auto* column = new QVBoxLayout(ClientArea());
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("报销单号:"), ClientArea()));
    m_no = new QLineEdit(ClientArea());
    m_no->setObjectName(QStringLiteral("QChargeExpenseNo"));
    bar->addWidget(m_no);
    auto* find = new QPushButton(QStringLiteral("查询"), ClientArea());
    find->setObjectName(QStringLiteral("btnQuery"));
    connect(find, &QPushButton::clicked, this, [this] { Query(); });
    bar->addWidget(find);
    column->addLayout(bar);
    m_claims = grid(ClientArea(), Claims, "gridMaster");
    column->addWidget(m_claims);
    column->addWidget(grid(ClientArea(), Lines, "gridDetail"));
    Claims.AfterScroll.add([this](TDataSet&) { loadLines(); });
    QObject::connect(AddButton(QStringLiteral("btnImport"), QStringLiteral("导入")), &QPushButton::clicked, this, [this] {
        // Import raises when there is nothing to choose from; the message is shown here and the
        // dialog stays open.
        try {
            if (Import()) setModalResult(mrOk);
        } catch (const Exception& e) {
            MessageBox(this, QStringLiteral("操作失败：") + e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        }
    });
    resize(900, 520);
}

void TTCA004_SelDialog::SetFixedCondition(const QString& sql, const bills::SqlArgs& args)
{
    // Only stored here and applied by the next Query. The text goes into the WHERE clause as
    // written, so values belong in args under the parameter names it uses.
    m_fixed = sql;
    m_fixedArgs = args;
}

void TTCA004_SelDialog::Query()
{
    // Marks belong to one result list, so a new search starts without any.
    m_marked.clear();
    // Gives the fixed condition something to follow with AND. It is added in brackets, so an OR
    // inside it stays together: 1=1 AND (a OR b).
    QString where = QStringLiteral("1=1");
    bills::SqlArgs args;
    // A number typed finds its claims whatever else is set.
    if (const QString no = m_no->text().trimmed(); !no.isEmpty()) {
        where = QStringLiteral("ChargeExpenseNo LIKE :QNo ESCAPE '\\'");
        // The typed text is bound as a parameter; with the ESCAPE clause, a backslash in the
        // pattern makes the following % or _ an ordinary character.
        args.emplace_back(QStringLiteral("QNo"), Variant(LikeContainsPattern(no)));
    } else if (!m_fixed.isEmpty()) {
        where += QStringLiteral(" AND (") + m_fixed + u')';
        args = m_fixedArgs;
    }
    open(Claims, m_connection,
         QStringLiteral("SELECT ChargeExpenseNo, ComNm, ExpenseSum, DeptNm, EmpNm, SquareManTypeName, SquareManName, BudgetSubjectName, PayOutStateNm, pDt, "
                        "RecDt, RenderAccountDt, BlProcStateName FROM VCA004 WHERE %1 ORDER BY ChargeExpenseNo")
             .arg(where),
         args);
    SetDisplayLabels(Claims, QStringLiteral("VCA004"));
    // Called directly so that the lines do not depend on a scroll event; when no claim was found,
    // this replaces the lines of the previous one.
    loadLines();
}

void TTCA004_SelDialog::loadLines()
{
    // With no current claim the query still runs, with an empty number, so the lines of an earlier
    // claim do not stay on view.
    const QString no = Claims.Active() && !Claims.IsEmpty() ? Claims.FieldByName(QStringLiteral("ChargeExpenseNo")).AsString().trimmed() : QString();
    open(Lines, m_connection, QStringLiteral("SELECT RowNo, BillTypeName, Pages, Sum1 FROM VCA005 WHERE ChargeExpenseNo = :No ORDER BY RowNo"),
         {{QStringLiteral("No"), Variant(no)}});
    SetDisplayLabels(Lines, QStringLiteral("VCA005"));
}

void TTCA004_SelDialog::Mark(const QString& claimNo, bool on)
{
    // The number is not checked against the list here; Import ignores marks that are not listed.
    // It compares with trimmed numbers, so claimNo must come without surrounding blanks.
    if (on) m_marked.insert(claimNo);
    else m_marked.remove(claimNo);
}

QStringList TTCA004_SelDialog::ListedClaims() const
{
    QStringList out;
    if (!Claims.Active()) return out;
    // Walks a clone so that the current row of Claims stays where it is; Import falls back on that
    // row right after calling this.
    TDataSet walk;
    walk.Clone(const_cast<TADODataSet&>(Claims));
    for (walk.First(); !walk.Eof(); walk.Next()) out << walk.FieldByName(QStringLiteral("ChargeExpenseNo")).AsString().trimmed();
    return out;
}

bool TTCA004_SelDialog::Import()
{
    if (!Claims.Active() || Claims.IsEmpty()) throw Exception(GetPhrase(7012));
    SelectedClaimNos.clear();
    // Follows the order of the list, not that of marking: with A, B and C listed, marking C and
    // then A gives A, C.
    for (const QString& no : ListedClaims())
        if (m_marked.contains(no)) SelectedClaimNos << no;
    // With nothing marked, the claim the cursor is on is taken, so a single claim needs no mark.
    if (SelectedClaimNos.isEmpty()) SelectedClaimNos << Claims.FieldByName(QStringLiteral("ChargeExpenseNo")).AsString().trimmed();
    return true;
}

} // namespace orvia::modules::expenses
