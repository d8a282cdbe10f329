/*
 * Shows the figures of one project in a grid and traces a clicked figure back to the bills behind
 * it. A frame needs its data module first; SetProjNo then loads the view that the derived frame
 * names. TraceBack collects the numbers of the bills from the figure's table and hands them to the
 * trace dialog, which lists their lines with sums and opens a single bill. The table in sourceOf
 * and the selects in traceSelect describe the same figures and have to stay in step.
 */
#include "modules/projects/figures/TProjDataFrame.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/ObjectMenuRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/BillOpening.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/MessageRoutines.h"
#include "platform/db/Field.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridEhLink.h"
#include "platform/ui/grid/DataSetGridModel.h"

#include <QFont>
#include <QVBoxLayout>

#include <stdexcept>

namespace orvia::modules::projects {

namespace {

// These names are view columns, link columns and keys of sourceOf at once. A figure added here
// needs an entry there and a fitting select in traceSelect, or a click on it throws.
const QStringList Figures = {QStringLiteral("TBC003"),   QStringLiteral("TBC009_3"), QStringLiteral("TBC009_4"), QStringLiteral("TBC028"),
                             QStringLiteral("TBC009"),   QStringLiteral("TBC003_4"), QStringLiteral("TCA004")};
// Shared by the dialog's footer and by Totals; a name that the current figure's select lacks is
// passed over. Prices and tax rates are absent because adding them up means nothing.
const QStringList Summed = {QStringLiteral("Num"),        QStringLiteral("TxSum"),   QStringLiteral("UnTxSum"), QStringLiteral("Tax"),
                            QStringLiteral("ExpenseSum"), QStringLiteral("CostSum"), QStringLiteral("SaleCost"), QStringLiteral("GrossPro")};

// Where a figure's bills name the record, and the kinds it gathers (the first the one opened).
struct Source {
    const char* figure;
    const char* table;
    const char* number;
    const char* link;
    QStringList kinds;
};
// Gives the figure's entry, which lives as long as the program, so callers may hold the reference.
// The whole name is compared, so TBC009 is not mistaken for TBC009_3; an unknown name throws.
const Source& sourceOf(const QString& figure)
{
    // TBC009 gathers the kinds of TBC009_3 and TBC009_4 from the same table. TCA004 has no kinds,
    // so its statements carry no condition on BlKindNo.
    static const std::vector<Source> sources = {
        {"TBC009_3", "TBC009", "BlNo", "Batch", {QStringLiteral("TBC009_3")}},
        {"TBC009_4", "TBC009", "BlNo", "Batch", {QStringLiteral("TBC009_4")}},
        {"TBC009", "TBC009", "BlNo", "Batch", {QStringLiteral("TBC009_3"), QStringLiteral("TBC009_4")}},
        {"TBC028", "TBC028", "BlNo", "ProjNo", {QStringLiteral("TBC028"), QStringLiteral("TBC028_1")}},
        {"TBC003", "TBC003", "BlNo", "Batch", {QStringLiteral("TBC003"), QStringLiteral("TBC003_2")}},
        {"TBC003_4", "TBC003", "BlNo", "Batch", {QStringLiteral("TBC003_4")}},
        {"TCA004", "TCA004", "ChargeExpenseNo", "ProjNo", {}},
    };
    for (const Source& s : sources)
        if (figure == QLatin1String(s.figure)) return s;
    throw std::invalid_argument("unknown project figure");
}

// The trace rows of each figure: returns (and, for "TBC009", the returns of lending) negated.
QString traceSelect(const QString& figure)
{
    // The sign turns the sums into net figures: 10 pieces on a TBC003 bill and 3 on a TBC003_2
    // bill appear as 10 and -3, and the footer gives 7. Price and Taxrate keep their values, since
    // they are not added up.
    const QString sign3 = QStringLiteral("CASE WHEN L.BlKindNo = 'TBC003_2' THEN -1 ELSE 1 END");
    const QString sign9 = QStringLiteral("CASE WHEN L.BlKindNo = 'TBC009_3' THEN 1 ELSE -1 END");
    const QString sign28 = QStringLiteral("CASE WHEN L.BlKindNo = 'TBC028' THEN 1 ELSE -1 END");
    // A missing SaleCost counts as 0 in the gross profit: an UnTxSum of 100 with a SaleCost of 80
    // gives 20, without one 100, and on a return the result is negated.
    if (figure == u"TBC003")
        return QStringLiteral("SELECT L.BlKindNo, K.BlKindName, L.BlNo, L.PrdWithinNo, L.PrdNm, L.MainMeasUnitName, L.Num * %1 AS Num, L.Price, L.Taxrate, "
                              "L.TxSum * %1 AS TxSum, L.UnTxSum * %1 AS UnTxSum, L.Tax * %1 AS Tax, L.SaleCost * %1 AS SaleCost, "
                              "(L.UnTxSum - COALESCE(L.SaleCost, 0)) * %1 AS GrossPro FROM VBC004 L")
            .arg(sign3);
    if (figure == u"TBC009")
        return QStringLiteral("SELECT L.BlKindNo, K.BlKindName, L.BlNo, L.PrdWithinNo, L.PrdNm, L.Num * %1 AS Num, L.Price, L.TxSum * %1 AS TxSum, L.Taxrate, "
                              "L.UnTxSum * %1 AS UnTxSum, L.Tax * %1 AS Tax FROM VBC010 L")
            .arg(sign9);
    // Reached by TBC009_3 and TBC009_4, since TBC009 itself has returned above; that order matters
    // because the prefix fits it too. With a single kind in the list there is nothing to offset,
    // so the amounts keep their sign.
    if (figure.startsWith(u"TBC009"))
        return QStringLiteral("SELECT L.BlKindNo, K.BlKindName, L.BlNo, L.PrdWithinNo, L.PrdNm, L.Num, L.Price, L.TxSum, L.Taxrate, L.UnTxSum, L.Tax FROM VBC010 L");
    if (figure == u"TBC028")
        return QStringLiteral("SELECT L.BlKindNo, CASE WHEN L.BlKindNo = 'TBC028' THEN '领用单' ELSE '领用退货单' END AS BlKindName, L.BlNo, L.PrdWithinNo, L.PrdNm, "
                              "L.CostPrice, L.Taxrate, L.Num * %1 AS Num, L.CostSum * %1 AS CostSum, L.TxSum * %1 AS TxSum, L.Tax * %1 AS Tax FROM VBC029 L")
            .arg(sign28);
    // These rows have no kind of their own, so kind and name are constants, and ChargeExpenseNo is
    // renamed BlNo so that the grid, the link and the footer can treat it like the others.
    if (figure == u"TCA004")
        return QStringLiteral("SELECT 'TCA004' AS BlKindNo, '支出报销单' AS BlKindName, L.ChargeExpenseNo AS BlNo, L.ExpenseSum FROM VCA004 L");
    // What remains is TBC003_4, whose lines name a service charge instead of a product.
    return QStringLiteral("SELECT L.BlKindNo, K.BlKindName, L.BlNo, L.ServiceChargeName, L.MainMeasUnitName, L.Num, L.Price, L.TxSum, L.Taxrate, L.UnTxSum, "
                          "L.Tax FROM VBC027 L");
}

} // namespace

TProjDataFrame::TProjDataFrame(QWidget* parent) : QFrame(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_grid = new TDBGrid(this);
    m_grid->setObjectName(QStringLiteral("GridFigures"));
    m_grid->SetReadOnly(true);
    m_grid->SetDataSet(&Rows);
    column->addWidget(m_grid);
    // The figures are links: blue and underlined.
    m_grid->OnGetCellParams = [](TCellParams& cell) {
        if (cell.column && IsFigure(cell.column->FieldName())) {
            cell.textColor = QColor(Qt::blue);
            cell.font.setUnderline(true);
        }
    };
    // The click is accepted for a figure of any value; TraceBack itself turns away null and zero.
    m_grid->OnCellClick = [this](TColumn& column) {
        if (IsFigure(column.FieldName())) TraceBack(column.FieldName());
    };
    // Over a figure that is not naught the mouse shows it leads somewhere.
    auto* links = new TGridEhLink(m_grid);
    links->SetLinkFields(Figures.join(u','));
    // Text that is empty or not a number converts to 0 and so shows no link.
    links->IsLink = [](const TColumn&, int, const QString& text) { return text.toDouble() != 0; };
}

// Rows is a member and is destroyed before the base class deletes the child grid, so the grid has
// to let go of it first. The dialog below does the same.
TProjDataFrame::~TProjDataFrame() { m_grid->SetDataSet(nullptr); }

bool TProjDataFrame::IsFigure(const QString& field) { return Figures.contains(field, Qt::CaseInsensitive); }

// The rows are closed before the connection changes and are not reloaded here; the grid stays
// empty until the next SetProjNo or Load.
void TProjDataFrame::SetDataModule(TvqDM* dm)
{
    if (dm == m_dm) return;
    Rows.Close();
    m_dm = dm;
    if (dm) Rows.SetConnection(&dm->DBConn);
}

void TProjDataFrame::SetProjNo(const QString& projNo)
{
    m_projNo = projNo.trimmed();
    Load();
}

// The view name is put into the statement as text and must be a constant of the program; the
// project number is bound. Columns not in the shown list are hidden yet stay readable, which
// GetPrdWithinNo needs. Without a data module the rows simply remain closed.
void TProjDataFrame::open(const QString& view, const QStringList& shown)
{
    Rows.Close();
    if (!m_dm) return;
    Rows.SetCommandText(QStringLiteral("SELECT * FROM %1 WHERE ProjNo = :No").arg(view));
    Rows.Parameters().ParamByName(QStringLiteral("No")).SetValue(Variant(m_projNo));
    Rows.Open();
    TDatasetTranslation(&Rows, 0).TranslateFields(view);
    for (int i = 0; i < Rows.FieldCount(); ++i) Rows.Fields(i).SetVisible(shown.contains(Rows.Fields(i).FieldName(), Qt::CaseInsensitive));
}

// Returns the numbers as one comma-separated text, which ShowRows splits again, so a bill number
// must not contain a comma. For TBC028 it looks in table TBC028 for the project in ProjNo with the
// kinds TBC028 and TBC028_1. Blank numbers are dropped, and DISTINCT names a bill once.
QString TProjDataFrame::GetBillNumbers(TADOConnection& connection, const QString& figure, const QString& projNo)
{
    const Source& s = sourceOf(figure);
    TSqlCondition c;
    c.sql(QStringLiteral("SELECT DISTINCT %1 AS No FROM %2 WHERE %3 = ").arg(QLatin1String(s.number), QLatin1String(s.table), QLatin1String(s.link)))
        .value(Variant(projNo.trimmed()));
    if (!s.kinds.isEmpty()) c.sql(QStringLiteral(" AND ")).inList(QStringLiteral("BlKindNo"), s.kinds);
    c.sql(QStringLiteral(" ORDER BY 1"));
    bills::SqlArgs args(c.Params().begin(), c.Params().end());
    QStringList numbers;
    auto rows = bills::openRows(connection, c.Text(), args);
    for (rows->First(); !rows->Eof(); rows->Next())
        if (const QString no = rows->FieldByName(QStringLiteral("No")).AsString().trimmed(); !no.isEmpty()) numbers << no;
    return numbers.join(u',');
}

// The login with ID 1 passes without a lookup. Others need an object number above 0 for the kind
// and the right to open that object; if either is missing the same message appears and the result
// is false.
bool TProjDataFrame::CanOpenKind(TvqDM& dm, const QString& kind, QWidget* owner)
{
    if (dm.LoginInfo.LoginID == 1) return true;
    const int objectNo = dm.GetObjectNoOfBillKind(kind);
    if (objectNo > 0 && ObjectOpenAllowed(dm, objectNo, kind)) return true;
    (void)owner;
    ShowMsg(GetPhraseText(1017, &dm.DBConn));
    return false;
}

void TProjDataFrame::TraceBack(const QString& figure)
{
    if (!m_dm || !Rows.Active() || Rows.IsEmpty()) return;
    const TField* value = Rows.FindField(figure);
    // Nothing lies behind a null or zero figure, so the click ends here, before a right is asked
    // for or a message can appear.
    if (!value || value->IsNull() || value->AsFloat() == 0) return;
    const Source& s = sourceOf(figure);
    // The right is asked for the first kind in the entry, so TBC009 is judged by TBC009_3; TCA004,
    // having no kinds, is judged by its own name.
    if (!CanOpenKind(*m_dm, s.kinds.isEmpty() ? figure : s.kinds.front(), this)) return;
    {
        // The block ends the wait cursor before the dialog opens; otherwise it would last as long
        // as the modal dialog.
        WaitCursor wait;
        // The dialog is made at the first trace and used again afterwards; ShowRows replaces its
        // content.
        if (!m_trace) m_trace = std::make_unique<TVQProjViewDataFrm>(*m_dm, this);
        m_trace->ShowRows(figure, GetBillNumbers(m_dm->DBConn, figure, m_projNo), GetPrdWithinNo());
    }
    if (RunTrace) RunTrace(*m_trace);
    else m_trace->ShowModal();
}

void TProjPrdDataFrame::Load()
{
    open(QStringLiteral("VBC009_07"), {QStringLiteral("PrdNm"), QStringLiteral("TBC009_3"), QStringLiteral("TBC009_4"), QStringLiteral("TBC009"),
                                       QStringLiteral("TBC028"), QStringLiteral("TBC003")});
}

// Reads the product of the current row, from a column that Load leaves hidden. An empty result
// means that the trace is not narrowed to a product.
QString TProjPrdDataFrame::GetPrdWithinNo() const
{
    const TField* f = Rows.Active() && !Rows.IsEmpty() ? Rows.FindField(QStringLiteral("PrdWithinNo")) : nullptr;
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

void TProjFinDataFrame::Load()
{
    open(QStringLiteral("VBC009_06"), {QStringLiteral("TBC003_4"), QStringLiteral("TBC003"), QStringLiteral("TBC028"), QStringLiteral("TCA004"),
                                       QStringLiteral("FactGrossPro")});
}

TVQProjViewDataFrm::TVQProjViewDataFrm(TvqDM& dm, QWidget* parent) : TvqDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("VQProjViewDataFrm"));
    setWindowTitle(QStringLiteral("数据回溯"));
    panButton()->hide();
    auto* column = new QVBoxLayout(ClientArea());
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("GridTrace"));
    m_grid->SetReadOnly(true);
    m_grid->SetDataSet(&Rows);
    column->addWidget(m_grid);
    Rows.SetConnection(&dm.DBConn);
    m_grid->OnGetCellParams = [](TCellParams& cell) {
        if (cell.column && cell.column->FieldName().compare(QLatin1String("BlNo"), Qt::CaseInsensitive) == 0) {
            cell.textColor = QColor(Qt::blue);
            cell.font.setUnderline(true);
        }
    };
    m_grid->OnCellClick = [this](TColumn& column) {
        if (column.FieldName().compare(QLatin1String("BlNo"), Qt::CaseInsensitive) == 0) OpenCurrentBill();
    };
    auto* links = new TGridEhLink(m_grid);
    links->SetLinkFields(QStringLiteral("BlNo"));
    links->Mode = 2;
    SetModalSize(QPoint(760, 420));
}

TVQProjViewDataFrm::~TVQProjViewDataFrm() { m_grid->SetDataSet(nullptr); }

// Lists the lines of the given bills for one figure, replacing the rows shown before. Calling
// sourceOf first means that an unknown figure throws before the open rows are touched.
void TVQProjViewDataFrm::ShowRows(const QString& figure, const QString& billNos, const QString& prdWithinNo)
{
    const Source& s = sourceOf(figure);
    TSqlCondition c;
    c.sql(traceSelect(figure));
    // TCA004 brings its kind name as a constant and its view is not asked for BlKindNo, so the
    // join is left out. The outer join keeps lines whose kind has no entry in TAS030.
    if (figure != u"TCA004") c.sql(QStringLiteral(" LEFT OUTER JOIN TAS030 K ON K.BlKindNo = L.BlKindNo"));
    c.sql(QStringLiteral(" WHERE "));
    c.inList(figure == u"TCA004" ? QStringLiteral("L.ChargeExpenseNo") : QStringLiteral("L.BlNo"), billNos.split(u',', Qt::SkipEmptyParts));
    if (!s.kinds.isEmpty()) c.sql(QStringLiteral(" AND ")).inList(QStringLiteral("L.BlKindNo"), s.kinds);
    // Narrows the lines to one product, as a bill can hold several. TCA004 and TBC003_4 list
    // expenses and service charges, so a product given for them is ignored.
    if (!prdWithinNo.trimmed().isEmpty() && figure != u"TCA004" && figure != u"TBC003_4")
        c.sql(QStringLiteral(" AND L.PrdWithinNo = ")).value(Variant(prdWithinNo.trimmed()));
    c.sql(QStringLiteral(" ORDER BY 1, 3"));
    Rows.Close();
    Rows.SetCommandText(c.Text());
    for (const auto& [name, value] : c.Params()) Rows.Parameters().ParamByName(name).SetValue(value);
    Rows.Open();
    // Kind and product are hidden from the grid only; OpenCurrentBill still reads the kind of the
    // current row.
    if (TField* kind = Rows.FindField(QStringLiteral("BlKindNo"))) kind->SetVisible(false);
    if (TField* product = Rows.FindField(QStringLiteral("PrdWithinNo"))) product->SetVisible(false);
    // The footer: the number column's caption and the sums.
    m_grid->SetFooterRowCount(1);
    TDBGridColumns& columns = m_grid->Columns();
    // Set anew after each opening, because the columns differ from figure to figure.
    for (int i = 0; i < columns.Count(); ++i) {
        const QString name = columns[i].FieldName();
        if (name.compare(QLatin1String("BlNo"), Qt::CaseInsensitive) == 0) columns[i].SetFooter({fvtStaticText, GetPhraseText(7322, &m_dm.DBConn), {}});
        else if (Summed.contains(name, Qt::CaseInsensitive)) columns[i].SetFooterValueType(fvtSum);
    }
}

// Sums over a clone, so the grid's current row does not move. Null counts as 0; a column the
// select lacks gets no entry, and without rows the result is empty.
QHash<QString, double> TVQProjViewDataFrm::Totals() const
{
    QHash<QString, double> sums;
    if (!Rows.Active()) return sums;
    TADODataSet rows;
    rows.Clone(const_cast<TADODataSet&>(Rows));
    for (rows.First(); !rows.Eof(); rows.Next())
        for (const QString& name : Summed)
            if (const TField* f = rows.FindField(name)) sums[name] += f->IsNull() ? 0.0 : f->AsFloat();
    return sums;
}

// The kind comes from the row, not from the figure, so a TBC009 trace can open bills of either
// kind. For TCA004 the key is named ChargeExpenseNo, because BlNo is just the trace's alias for
// it.
void TVQProjViewDataFrm::OpenCurrentBill()
{
    if (!Rows.Active() || Rows.IsEmpty()) return;
    const QString kind = Rows.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed();
    OpenBill(kind, Rows.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), kind == u"TCA004" ? QStringLiteral("ChargeExpenseNo") : QStringLiteral("BlNo"));
}

} // namespace orvia::modules::projects
