/*
 * Shows the bill lines whose material the depot cannot cover and brings the user's corrections
 * back into the bill. The caller gives the lines through SetDetail and the bill through SetDepot,
 * then runs BuildList, which copies the short lines into PrdNumDataSet. Editing, deleting and the
 * check box change only this in-memory list; the bill's lines change in applyList, which
 * ActPostExecute calls. GoOn tells the caller whether the save may continue, so it has to be read
 * after the dialog and not only the modal result.
 */
#include "modules/production/materials/TVqPrdStockNumForm.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <vector>

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// A null or unreadable number counts as 0, so sums and comparisons need no test of their own.
double numberOf(const TField& f) { return f.IsNull() ? 0.0 : f.Value().toDoubleOr(0.0); }

} // namespace

TVqPrdStockNumForm::TVqPrdStockNumForm(TADOConnection& connection, QWidget* parent) : TvqBaseCustDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("VqPrdStockNumForm"));
    setWindowTitle(QStringLiteral("负库存商品列表"));
    PrdNumDataSet.FieldDefs().Add(field("RowNo"), ftInteger);
    PrdNumDataSet.FieldDefs().Add(field("RowMark"), ftInteger);
    PrdNumDataSet.FieldDefs().Add(field("PrdWithinNo"), ftWideString, 20);
    PrdNumDataSet.FieldDefs().Add(field("SepDepotstNum"), ftFloat);
    PrdNumDataSet.FieldDefs().Add(field("Num"), ftFloat);
    PrdNumDataSet.FieldDefs().Add(field("ListedNum"), ftFloat);
    PrdNumDataSet.CreateDataSet();
    for (const auto& [name, label] : {std::pair{"RowNo", "行号"}, {"PrdWithinNo", "商品"}, {"SepDepotstNum", "库存数量"}, {"Num", "数量"}})
        PrdNumDataSet.FieldByName(field(name)).SetDisplayLabel(QString::fromUtf8(label));
    // RowMark ties a list row to its bill line, and ListedNum remembers the quantity it was listed
    // with; both are working data kept out of the grid.
    for (const char* hidden : {"RowMark", "ListedNum"}) PrdNumDataSet.FieldByName(field(hidden)).SetVisible(false);
    m_source = new TDataSource(this);
    m_source->setDataSet(&PrdNumDataSet);
    Grid = new TDBGrid(pnlMain);
    Grid->setObjectName(QStringLiteral("PrdNumGrid"));
    Grid->SetDataSource(m_source);
    wwCheckBox1 = new QCheckBox(QStringLiteral("是否默认为库存数:"), pnlMain);
    wwCheckBox1->setObjectName(QStringLiteral("wwCheckBox1"));
    auto* box = new QVBoxLayout(pnlMain);
    box->addWidget(Grid);
    box->addWidget(wwCheckBox1);
    pnlMain->show();
    auto* remove = new QAction(QStringLiteral("删除"), Grid);
    remove->setObjectName(QStringLiteral("ActDelete"));
    Grid->addAction(remove);
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(remove, &QAction::triggered, this, [this] { ActDeleteExecute(); });
    connect(wwCheckBox1, &QCheckBox::clicked, this, [this] { wwCheckBox1Click(); });
    YesAction = new QAction(this);
    connect(YesAction, &QAction::triggered, this, [this] { ActPostExecute(); });
}

TVqPrdStockNumForm::~TVqPrdStockNumForm() = default;

void TVqPrdStockNumForm::SetDepot(const QString& company, const QString& depot, const QString& blKindNo, const QString& blNo)
{
    m_company = company.trimmed();
    m_depot = depot.trimmed();
    m_kind = blKindNo.trimmed();
    m_billNo = blNo.trimmed();
}

void TVqPrdStockNumForm::BuildList()
{
    while (!PrdNumDataSet.IsEmpty()) {
        PrdNumDataSet.First();
        PrdNumDataSet.Delete();
    }
    m_deletedMarks.clear();
    m_rowCount = 0;
    // Stays false until the list proves empty or the user confirms, so a dialog closed some other
    // way does not let the save continue.
    GoOn = false;
    if (!m_lines) return;
    // Only the quantity of a listed row is the user's to change.
    for (const char* fixed : {"RowNo", "PrdWithinNo", "SepDepotstNum"}) PrdNumDataSet.FieldByName(field(fixed)).SetReadOnly(false);
    // The guard locks the fields again on every way out from here, also when a query throws.
    const auto fixAgain = qScopeGuard([this] {
        for (const char* fixed : {"RowNo", "PrdWithinNo", "SepDepotstNum"}) PrdNumDataSet.FieldByName(field(fixed)).SetReadOnly(true);
    });
    // What this bill takes of each material now, against what it took as stored and what the depot holds.
    std::map<QString, double> wanted, stored, stock;
    // A material may stand on several lines; their quantities add up, so lines of 4 and 6 make 10
    // wanted.
    for (m_lines->First(); !m_lines->Eof(); m_lines->Next())
        wanted[m_lines->FieldByName(field("PrdWithinNo")).AsString().trimmed()] += numberOf(m_lines->FieldByName(field("Num")));
    // What the stored bill took has already left the depot's stock, so it is read here to be
    // subtracted from the need below.
    auto saved = bills::openRows(m_connection,
                                 QStringLiteral("SELECT PrdWithinNo, SUM(Num) FROM TEC002 WHERE BlKindNo = :Kind AND BlNo = :No GROUP BY PrdWithinNo"),
                                 {{field("Kind"), m_kind}, {field("No"), m_billNo}});
    for (saved->First(); !saved->Eof(); saved->Next()) stored[saved->Fields(0).AsString().trimmed()] = numberOf(saved->Fields(1));
    // The depot's stock of the bill's materials only (a depot holds far more), a few hundred at a time.
    std::vector<QString> products;
    for (const auto& [product, num] : wanted) products.push_back(product);
    // With 1200 materials this makes three queries, of 500, 500 and 200; the parameter names start
    // again at P0 in each.
    for (size_t from = 0; from < products.size(); from += 500) {
        QStringList marks;
        bills::SqlArgs args{{field("Com"), m_company}, {field("Depot"), m_depot}};
        for (size_t i = from; i < std::min(products.size(), from + 500); ++i) {
            marks << QStringLiteral(":P%1").arg(i - from);
            args.push_back({QStringLiteral("P%1").arg(i - from), products[i]});
        }
        auto held = bills::openRows(m_connection,
                                    QStringLiteral("SELECT PrdWithinNo, SepDepotStNum FROM TBC017 WHERE ComNo = :Com AND DepotNo = :Depot AND "
                                                   "PrdWithinNo IN (%1)").arg(marks.join(u',')),
                                    args);
        for (held->First(); !held->Eof(); held->Next()) stock[held->Fields(0).AsString().trimmed()] = numberOf(held->Fields(1));
    }
    for (m_lines->First(); !m_lines->Eof(); m_lines->Next()) {
        const QString product = m_lines->FieldByName(field("PrdWithinNo")).AsString().trimmed();
        const double onHand = stock.count(product) ? stock[product] : 0.0;
        const double need = wanted[product] - (stored.count(product) ? stored[product] : 0.0);
        // With 12 wanted, 10 stored and 1 on hand, 2 more are needed and the line is listed; with
        // 2 on hand it is skipped. A material already below zero is listed even when the bill
        // takes nothing more. The small margin absorbs rounding in the sums of doubles.
        if (onHand >= 0 && need <= onHand + 0.00005) continue;
        const double num = numberOf(m_lines->FieldByName(field("Num")));
        PrdNumDataSet.Append();
        PrdNumDataSet.FieldByName(field("RowNo")).SetValue(m_lines->FieldByName(field("RowNo")).Value());
        PrdNumDataSet.FieldByName(field("RowMark")).SetValue(m_lines->FieldByName(field("RowMark")).Value());
        PrdNumDataSet.FieldByName(field("PrdWithinNo")).SetValue(product);
        PrdNumDataSet.FieldByName(field("SepDepotstNum")).SetValue(Variant(onHand));
        PrdNumDataSet.FieldByName(field("Num")).SetValue(Variant(num));
        PrdNumDataSet.FieldByName(field("ListedNum")).SetValue(Variant(num));
        PrdNumDataSet.Post();
        ++m_rowCount;
    }
    PrdNumDataSet.First();
    // No line is short, so there is nothing to ask and the save may continue.
    if (m_rowCount == 0) GoOn = true;
}

void TVqPrdStockNumForm::ActDeleteExecute()
{
    if (PrdNumDataSet.IsEmpty()) return;
    // Only the mark is noted, and before the row goes; the bill line itself is deleted in
    // applyList, so leaving without confirming keeps it.
    m_deletedMarks << PrdNumDataSet.FieldByName(field("RowMark")).AsInteger();
    PrdNumDataSet.Delete();
}

void TVqPrdStockNumForm::wwCheckBox1Click()
{
    const bool toStock = wwCheckBox1->isChecked();
    for (PrdNumDataSet.First(); !PrdNumDataSet.Eof(); PrdNumDataSet.Next()) {
        PrdNumDataSet.Edit();
        const double onHand = numberOf(PrdNumDataSet.FieldByName(field("SepDepotstNum")));
        // Ticked, a row takes its stock, a negative one as 0: 7 on hand gives 7, and -3 gives 0.
        // Unticked, it returns to the quantity it was listed with, and anything typed in between
        // is lost.
        PrdNumDataSet.FieldByName(field("Num")).SetValue(
            toStock ? Variant(onHand < 0 ? 0.0 : onHand) : PrdNumDataSet.FieldByName(field("ListedNum")).Value());
        PrdNumDataSet.Post();
    }
    PrdNumDataSet.First();
}

// Each list row reaches its own bill line by the line's row mark.
void TVqPrdStockNumForm::applyList()
{
    // A row still being edited is posted first, so the last typed quantity is among those applied.
    if (PrdNumDataSet.State() != dsBrowse) PrdNumDataSet.Post();
    for (int mark : m_deletedMarks)
        if (m_lines->Locate(field("RowMark"), Variant(mark))) m_lines->Delete();
    // Cleared once applied, since ActPostExecute can run again after the user answers no.
    m_deletedMarks.clear();
    for (PrdNumDataSet.First(); !PrdNumDataSet.Eof(); PrdNumDataSet.Next()) {
        // A row whose line is no longer in the bill is passed over.
        if (!m_lines->Locate(field("RowMark"), PrdNumDataSet.FieldByName(field("RowMark")).Value())) continue;
        m_lines->Edit();
        m_lines->FieldByName(field("Num")).SetValue(PrdNumDataSet.FieldByName(field("Num")).Value());
        m_lines->Post();
    }
}

void TVqPrdStockNumForm::ActPostExecute()
{
    auto depot = bills::openRows(m_connection, QStringLiteral("SELECT DepotName, MinusStockMark FROM TAF062 WHERE DepotNo = :No"),
                                 {{field("No"), m_depot}});
    const bool known = !depot->Eof();
    // A depot that is not found, or has no mark, counts as allowing negative stock. The other
    // branch therefore has a row to read the name from.
    const bool allowed = !known || depot->Fields(1).IsNull() || depot->Fields(1).AsInteger() != 0;
    if (allowed) {
        const int answer = MessageBox(this, QStringLiteral("是否负库存领料？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION);
        // The list is applied whatever the answer: after a no, the changed quantities are already
        // in the bill, but GoOn is false and no modal result is set.
        applyList();
        if (answer != IDYES) {
            GoOn = false;
            return;
        }
    } else {
        MessageBox(this, QStringLiteral("仓库%1不允许负库存，不能领取负库存材料").arg(depot->Fields(0).AsString().trimmed()),
                   QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        applyList();
    }
    // If the user dropped every line there is nothing to issue, so GoOn is false although the
    // dialog still ends with mrOk.
    GoOn = !m_lines->IsEmpty();
    CloseConfirmed = true;
    setModalResult(mrOk);
}

} // namespace orvia::modules::production
