/*
 * Enters and lists requests for finished products and shows which components they need. Two extra
 * detail pages, one for the entry and one for the list, each have a product choice, a set count
 * and a grid on a dataset of their own. Coming to a page or choosing a product fills that dataset:
 * on the entry page from the kits read by ReadKitComponents while a bill is being entered,
 * otherwise through the procedure RAF012. LoadCurrentBill closes both datasets, so the pages are
 * filled anew when next shown.
 */
#include "modules/purchasing/requests/TTBA012Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/input/TControlCellEditor.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/requests/PurchaseKits.h"
#include "modules/purchasing/requests/TTBA012Rule.h"
#include "modules/purchasing/requisitions/TTBA010Form.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <map>

namespace orvia::modules::purchasing {

namespace {

// No row meets 1=2: the query only gives an empty set with the columns of TBA011, to which rows
// are appended.
const QString EntryComponentsSelect = QStringLiteral("SELECT * FROM TBA011 WHERE 1=2");
const QString ListComponentsSelect =
    QStringLiteral("SELECT PrdWithinNo, BlKindNo, BlKindName, BlNo, PrdNm, MeasUnitName, Num, RowNo, PrdCode, FactNo, RationNum, "
                   "CTableRowMark FROM VBA011_1 WHERE 1=2");

QString textOf(const TDataSet& ds, const char* field) { return ds.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

// Whole sets of the product over the lines: the running sum rounded (halves to even) after each line; empty quantities skipped.
double setCount(TDataSet& lines, const QString& product)
{
    double sets = 0;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const TField& num = lines.FieldByName(QStringLiteral("Num"));
        // Rounding goes on at each step, so the way the quantities are split over lines counts:
        // 0.5 and 0.5 give 0, while 1.5 and 1 give 2 and then 3.
        if (textOf(lines, "PrdWithinNo") == product && !num.IsNull()) sets = std::nearbyint(sets + num.AsFloat());
    }
    return sets;
}

// "产品名称:" and the read-only "产成品套数:" above a page's grid.
void addProductRow(QWidget* page, const QString& productCaption, const QString& productName, const QString& code, const QString& countCaption,
                   const QString& countName, TvqLookUpComboBox2*& product, QLineEdit*& count)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(productCaption, page));
    product = new TvqLookUpComboBox2(page);
    product->setObjectName(productName);
    product->setDispatchCode(code);
    row->addWidget(product);
    row->addWidget(new QLabel(countCaption, page));
    count = new QLineEdit(page);
    count->setObjectName(countName);
    count->setReadOnly(true);
    row->addWidget(count);
    row->addStretch();
    // The page must already have a QVBoxLayout, since the cast checks nothing.
    static_cast<QVBoxLayout*>(page->layout())->insertLayout(0, row);
}

// What one set takes has a meaning for a single product only, so callers show the ration when one
// is chosen. FindField lets a dataset without these fields pass.
void showRation(TDataSet& rows, bool shown)
{
    if (TField* f = rows.FindField(QStringLiteral("RationNum"))) f->SetVisible(shown);
    if (TField* f = rows.FindField(QStringLiteral("CTableRowMark"))) f->SetVisible(false);
}

} // namespace

// Static because the constructor hands the result to its base before this object exists. Whatever
// is not set here stays as TTBA010Form describes it.
TBillFormDescriptor TTBA012Form::Describe()
{
    // The master is the requisitions' own; the lines are finished products by number of sets.
    TBillFormDescriptor d = TTBA010Form::Describe();
    d.BillKind = TTBA012Rule::Kind();
    // A goods requisition may carry the same number: the kind is part of every read.
    d.Master.SelectSQL = QStringLiteral("SELECT * FROM TBA010 WHERE BlKindNo = 'TBA010_1'");
    d.Detail = {QStringLiteral("TBA012"), QStringLiteral("SELECT * FROM TBA012 WHERE BlKindNo = 'TBA010_1'"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PrdWithinNo,Num,MainMeasUnitNo"), QStringLiteral("RowNo")};
    d.Result.SelectSQL = QStringLiteral("SELECT * FROM VBA010 WHERE BlKindNo = 'TBA010_1'");
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("PrdWithinNo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("商品")},
                       {QStringLiteral("MainMeasUnitNo"), 60, TCellEditorKind::Auto, true, false, QStringLiteral("单位")},
                       {QStringLiteral("Num"), 70, TCellEditorKind::Number, false, true, QStringLiteral("套数")}};
    d.Rule = RuleOf<TTBA012Rule>();
    d.PrintTemplate = TTBA012Rule::Kind();
    return d;
}

TTBA012Form::TTBA012Form(QWidget* parent)
    : TRequisitionBillForm(Describe(), {QStringLiteral("该请购单已被转出,不修改"), QStringLiteral("该请购单已被转出,不能删除")}, parent)
{
    setObjectName(QStringLiteral("TBA012Form"));
    setWindowTitle(QStringLiteral("产成品请购单"));
    datasetDetail2.SetName(QStringLiteral("datasetDetail2"));
    dataSetResultDetail2.SetName(QStringLiteral("dataSetResultDetail2"));
    // Batch locking keeps appended rows in memory until a batch update, which this form does not
    // call on these two, so filling the pages changes nothing in the database.
    for (TADODataSet* ds : {&datasetDetail2, &dataSetResultDetail2}) ds->SetLockType(ltBatchOptimistic);

    // "商品明细" of the entry: read-only, a whole row at a time.
    auto* source = new TDataSource(this);
    source->setDataSet(&datasetDetail2);
    m_grid2 = AddGridPage(PgCtlDetail(), source, QStringLiteral("TabSheetComponents"), QStringLiteral("Grid2"), QStringLiteral("商品明细"), true);
    m_grid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_componentsPage = m_grid2->parentWidget();
    addProductRow(m_componentsPage, QStringLiteral("产品名称:"), QStringLiteral("QPrdLU2"), QStringLiteral("TAF068"),
                  QStringLiteral("产成品套数:"), QStringLiteral("EditDetaiNum2"), m_product, m_setCount);
    // "商品明细" of the list.
    auto* resultSource = new TDataSource(this);
    resultSource->setDataSet(&dataSetResultDetail2);
    m_resultGrid2 = AddGridPage(PageControl1(), resultSource, QStringLiteral("TabSheetResultComponents"), QStringLiteral("GridDetail2"),
                                QStringLiteral("商品明细"), true);
    m_resultComponentsPage = m_resultGrid2->parentWidget();
    addProductRow(m_resultComponentsPage, QStringLiteral("产品名称："), QStringLiteral("QPrdLU"), QStringLiteral("TAF068_All"),
                  QStringLiteral("产成品套数："), QStringLiteral("EditDetailNum"), m_resultProduct, m_resultSetCount);

    // A move to another page changes nothing. offerLineProducts comes before ShowComponents
    // because it clears the choice, so the page opens on the whole request.
    connect(PgCtlDetail(), &QTabWidget::currentChanged, this, [this](int) {
        if (PgCtlDetail()->currentWidget() != m_componentsPage) return;
        // The line being typed counts; the request stays in its entry.
        if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
        offerLineProducts(m_product, datasetDetail);
        ShowComponents();
    });
    connect(m_product, &TvqLookUpComboBox2::VQOnChange, this, [this] { ShowComponents(); });
    connect(PageControl1(), &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl1()->currentWidget() != m_resultComponentsPage) return;
        offerLineProducts(m_resultProduct, dataSetResultDetail);
        ShowResultComponents();
    });
    connect(m_resultProduct, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (!entering()) ShowResultComponents();
    });
}

// The handler captures this but hangs on a dataset of the base class, which is destroyed later, so
// the connection is given up first.
TTBA012Form::~TTBA012Form() { m_productSet = {}; }

// Decides between preview and stored rows, which products the lines offer, and whether a chosen
// product sets a quantity.
bool TTBA012Form::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

void TTBA012Form::InitNewRecord()
{
    TRequisitionBillForm::InitNewRecord();
    FillNewOperatorBill(*this, datasetMaster, TTBA012Rule::Kind());
}

// Runs for each dataset that opens, but only the lines get helpers here. These are made anew at
// every opening, the former ones being destroyed first so that two sets do not serve one dataset.
void TTBA012Form::DataSetOpened(TDataSet& dataSet)
{
    TRequisitionBillForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetDetail) return;
    m_lineHelpers.clear();
    m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    // RowMark ties a component to its product line: the preview and the saved components both
    // carry it as CTableRowMark.
    m_lineHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QString()));
    m_lineHelpers.push_back(std::make_unique<TDataSetBringFieldsValue>(
        &datasetDetail, QStringLiteral("TAF068"), QStringLiteral("PrdWithinNo"), QStringLiteral("PrdWithinNo"),
        QStringLiteral("MainMeasUnitNo"), QStringLiteral("MainMeasUnitNo"), DataModule() ? &DataModule()->DBConn : nullptr));
    // A product chosen is wanted as one set unless said otherwise.
    m_productSet = datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).OnChange.connect([this](TField& product) {
        // Showing a stored request must not alter its quantities, and clearing a product asks for
        // no sets. During entry a quantity of null or 0 becomes 1, while a typed 3 stays 3 when
        // the product changes.
        if (!entering() || product.AsString().trimmed().isEmpty()) return;
        TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
        if (num.IsNull() || num.AsFloat() == 0) num.SetValue(Variant(1));
    });
}

// The base goes first, for entering() must see the new state. Without a lines grid or a product
// column there is no editor to switch.
void TTBA012Form::SetFormState(uint8_t state)
{
    TRequisitionBillForm::SetFormState(state);
    TColumn* product = DetailGrid() ? DetailGrid()->Columns().FindColumnByField(QStringLiteral("PrdWithinNo")) : nullptr;
    if (!product) return;
    const QString code = entering() ? QStringLiteral("TAF068_TAF091") : QStringLiteral("TAF068");
    const auto* current = dynamic_cast<const TControlCellEditor*>(product->Editor().get());
    // The editor is replaced only when it is of another class or has another code, so a state that
    // offers the same products keeps the one in place.
    if (!current || current->DispatchCode() != code) product->SetEditor(TControlCellEditor::For(*product, TCellEditorKind::Auto, code));
}

void TTBA012Form::LoadCurrentBill()
{
    TRequisitionBillForm::LoadCurrentBill();
    // Each bill is shown from its first pages, with no product chosen.
    for (QTabWidget* pages : {PgCtlDetail(), PageControl1()}) {
        // A page change or a cleared choice would run the handlers connected in the constructor
        // and read components nobody has asked for yet, so signals are held back here and below.
        const QSignalBlocker quiet(pages);
        pages->setCurrentIndex(0);
    }
    for (TvqLookUpComboBox2* choice : {m_product, m_resultProduct}) {
        const QSignalBlocker quiet(choice);
        choice->SetValue(QString());
    }
    // Closed rather than refilled, so that components of the former bill cannot stay beside the
    // new one.
    for (TADODataSet* rows : {&datasetDetail2, &dataSetResultDetail2}) rows->Close();
}

// Builds one filter from the lines: products A, B and A give two terms, joined by "or". Signals
// are blocked while the choice is emptied, because the tab handlers read the components themselves
// right after.
void TTBA012Form::offerLineProducts(TvqLookUpComboBox2* choice, TDataSet& lines)
{
    QStringList terms;
    if (lines.Active())
        for (lines.First(); !lines.Eof(); lines.Next())
            if (const QString product = textOf(lines, "PrdWithinNo"); !product.isEmpty())
                terms << QStringLiteral("ID=") + sql::quotedLiteral(product);
    terms.removeDuplicates();
    const QSignalBlocker quiet(choice);
    choice->SetValue(QString());
    // Without products the filter asks for a blank ID, since an empty filter would not narrow the
    // choice.
    choice->setFilter(terms.isEmpty() ? QStringLiteral(" ID=' ' ") : terms.join(QStringLiteral(" or ")));
    choice->setFiltered(true);
}

void TTBA012Form::ShowComponents()
{
    if (!DataModule()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors stack in Qt, so the one set above must be taken back once on each way out,
    // an exception included.
    try {
        if (entering()) buildPreview();
        else if (datasetMaster.Active() && !datasetMaster.IsEmpty())
            readStored(datasetDetail2, EntryComponentsSelect, textOf(datasetMaster, "BlNo"), datasetDetail, m_product->Value(), m_setCount);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

void TTBA012Form::ShowResultComponents()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty() || !dataSetResultDetail.Active() || dataSetResultDetail.IsEmpty())
        return;
    readStored(dataSetResultDetail2, ListComponentsSelect, textOf(datasetResult, "BlNo"), dataSetResultDetail, m_resultProduct->Value(),
               m_resultSetCount);
}

// Works in two passes: the typed lines are collected first, together with the set count, then one
// read gets the kits of their products and the components are merged into the dataset.
void TTBA012Form::buildPreview()
{
    TADOConnection& connection = DataModule()->DBConn;
    datasetDetail2.Close();
    datasetDetail2.SetConnection(&connection);
    datasetDetail2.SetCommandText(EntryComponentsSelect);
    datasetDetail2.Open();
    const QString chosen = m_product->Value().trimmed();
    struct Line {
        QString product;
        double num;
        Variant rowMark;
    };
    std::vector<Line> lines;
    QStringList products;
    int withoutProduct = 0, count = 0;
    double sets = 0;
    bool anySets = false;
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        ++count;
        const QString product = textOf(datasetDetail, "PrdWithinNo");
        const TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
        if (product.isEmpty()) ++withoutProduct;
        // The sum is shown as typed, so lines of 1.5 and 1 show 2.5. anySets tells a sum of 0 from
        // no quantity at all, which leaves the count blank.
        if (!chosen.isEmpty() && product == chosen && !num.IsNull()) {
            sets += num.AsFloat();
            anySets = true;
        }
        if (product.isEmpty() || num.IsNull() || (!chosen.isEmpty() && product != chosen)) continue;
        lines.push_back({product, num.AsFloat(), datasetDetail.FieldByName(QStringLiteral("RowMark")).Value()});
        products << product;
    }
    m_setCount->setText(!chosen.isEmpty() && anySets ? QString::number(sets) : QString());
    showRation(datasetDetail2, !chosen.isEmpty());
    // With no line, or just one that has no product yet, the empty dataset opened above is the
    // result.
    if (count == 0 || (count == 1 && withoutProduct == 1)) return;
    products.removeDuplicates();
    std::map<QString, std::vector<TKitComponent>> kits;
    for (TKitComponent& k : ReadKitComponents(connection, products))
        if (k.bought) kits[k.kitProduct].push_back(std::move(k));
    // A component several lines need is one line of the preview.
    std::map<QString, int> shown;
    // row is at once the line number and the record number. This holds because rows are only
    // appended, each posted before the next, and shown relies on it to find a component again.
    int row = 0;
    for (const Line& line : lines) {
        // Sets are rounded line by line, halves to even, before the ration applies: 2.5 sets at 4
        // each give 8.
        const double whole = std::nearbyint(line.num);
        for (const TKitComponent& k : kits[line.product]) {
            const QString component = k.product.toString().trimmed();
            // Products that share a component meet here: 2 sets at 3 each give 6, then 1 set of
            // another product at 4 brings Num to 10.
            if (auto at = shown.find(component); at != shown.end()) {
                datasetDetail2.SetRecNo(at->second);
                datasetDetail2.Edit();
                TField& num = datasetDetail2.FieldByName(QStringLiteral("Num"));
                num.SetValue(Variant(num.AsFloat() + whole * k.ration));
                TField& ration = datasetDetail2.FieldByName(QStringLiteral("RationNum"));
                ration.SetValue(Variant(ration.AsFloat() + k.ration));
            } else {
                datasetDetail2.Append();
                shown.emplace(component, ++row);
                datasetDetail2.FieldByName(QStringLiteral("RowNo")).SetValue(Variant(row));
                datasetDetail2.FieldByName(QStringLiteral("RowMark")).SetValue(Variant(row));
                datasetDetail2.FieldByName(QStringLiteral("BlKindNo")).SetValue(TTBA012Rule::Kind());
                datasetDetail2.FieldByName(QStringLiteral("BlNo")).SetValue(datasetMaster.FieldByName(QStringLiteral("BlNo")).Value());
                datasetDetail2.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(k.product);
                datasetDetail2.FieldByName(QStringLiteral("MainMeasUnitNo")).SetValue(k.unit);
                datasetDetail2.FieldByName(QStringLiteral("Num")).SetValue(Variant(whole * k.ration));
                datasetDetail2.FieldByName(QStringLiteral("RationNum")).SetValue(Variant(k.ration));
            }
            // Set for new and merged rows alike, so a merged component carries the mark of the
            // last line that needed it.
            datasetDetail2.FieldByName(QStringLiteral("CTableRowMark")).SetValue(line.rowMark);
            datasetDetail2.Post();
        }
    }
    datasetDetail2.First();
}

// Serves both pages: it sets the count, runs the procedure for the bill number, then copies the
// result into a dataset opened empty. The product lines are walked only when a product is chosen.
void TTBA012Form::readStored(TADODataSet& rows, const QString& emptySelect, const QString& bill, TDataSet& lines, const QString& product,
                             QLineEdit* count)
{
    TADOConnection& connection = DataModule()->DBConn;
    const QString chosen = product.trimmed();
    // 1 goes with the whole request. For a chosen product the mark of its first line replaces the
    // 0, which stays if no line has that product.
    Variant firstMark(chosen.isEmpty() ? 1 : 0);
    if (!chosen.isEmpty()) {
        count->setText(QString::number(setCount(lines, chosen)));
        for (lines.First(); !lines.Eof(); lines.Next())
            if (textOf(lines, "PrdWithinNo") == chosen) {
                firstMark = lines.FieldByName(QStringLiteral("RowMark")).Value();
                break;
            }
    } else {
        count->clear();
    }
    TADOStoredProc stored;
    stored.SetConnection(&connection);
    stored.SetProcedureName(QStringLiteral("RAF012"));
    // Refresh fetches the parameter list from the server, so it has to come before the ParamByName
    // calls.
    stored.Parameters().Refresh();
    stored.Parameters().ParamByName(QStringLiteral("@BlNo")).SetValue(Variant(bill));
    stored.Parameters().ParamByName(QStringLiteral("@QPrdLU2")).SetValue(chosen.isEmpty() ? Variant::null() : Variant(chosen));
    stored.Parameters().ParamByName(QStringLiteral("@CTableRowMark")).SetValue(firstMark);
    stored.Open();
    rows.Close();
    rows.SetConnection(&connection);
    rows.SetCommandText(emptySelect);
    rows.Open();
    for (stored.First(); !stored.Eof(); stored.Next()) {
        rows.Append();
        // Fields are matched by name and not by position, so a column the target lacks is passed
        // over and the procedure may return more than the page shows.
        for (int i = 0; i < stored.FieldCount(); ++i)
            if (TField* to = rows.FindField(stored.Fields(i).FieldName())) to->SetValue(stored.Fields(i).Value());
        rows.Post();
    }
    showRation(rows, !chosen.isEmpty());
    rows.First();
}

} // namespace orvia::modules::purchasing
