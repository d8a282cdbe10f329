/*
 * Lets the user query source bills, tick their detail rows and copy these into the bill being
 * edited. A query fills ImportMaster; LoadSourceRows reads the current bill's rows into
 * ImportDetail, whose AfterOpen rebuilds ImportDetailEx, the copy that carries the ticks.
 * m_selectedCount and the product lists follow those ticks, and ActionImport is judged anew when
 * they change. Import checks first and only then writes to TargetMaster and TargetDetail.
 * PrepareImport has to run after the SQL texts and field lists are set, because it splits the
 * lists and opens both sets empty.
 */
#include "framework/forms/import/TvqImportDialog.h"

#include "framework/common/AmountRounding.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/checks/FieldConstraints.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/PopeWhere.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "framework/forms/TRule.h"
#include "framework/forms/import/ImportRows.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace orvia {

namespace {

const QString CheckField = QStringLiteral("check");
const char* const QueryKeys[] = {"ComFNm", "DeptFNm", "EmpFNm", "OperTypeFNm"};

// "ID = '3' or ID = '5'" of a comma list of keys.
QString idListToFilter(const QString& list)
{
    // Each key is quoted as a literal, so the ID column is compared as text. An empty list gives
    // an empty string, which the caller must treat as no filter.
    QStringList terms;
    for (const QString& id : import::splitList(list)) terms << QStringLiteral("ID = ") + sql::quotedLiteral(id);
    return terms.join(QStringLiteral(" or "));
}

// Looks up a "key=value" line: with "ComFNm=ComNo" the key "comfnm" gives "ComNo". The first
// matching line wins, lines without a key before the "=" are passed over, and an unknown key gives
// an empty string.
QString valueOfKey(const QStringList& map, const QString& key)
{
    for (const QString& line : map) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && line.left(eq).compare(key, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
    }
    return {};
}

} // namespace

TvqImportDialog::TvqImportDialog(QWidget* parent) : TvqMasterDetailQueryDialog(parent)
{
    setObjectName(QStringLiteral("vqImportDialog"));
    ImportMaster.SetName(QStringLiteral("ImportMaster"));
    ImportDetail.SetName(QStringLiteral("ImportDetail"));
    ImportDetailEx.SetName(QStringLiteral("ImportDetailEx"));
    ImportMaster.SetLockType(ltBatchOptimistic);
    ImportDetail.SetLockType(ltBatchOptimistic);
    SetResultDataSet(&ImportMaster);
    // The lower grid works on the copy, not on ImportDetail, so ticks, sorting and filtering leave
    // the rows as read untouched.
    SetDetailDataSet(&ImportDetailEx);

    DBGridEh2 = gridResult;
    DBGridEh2->setObjectName(QStringLiteral("DBGridEh2"));
    GridPageControl->setObjectName(QStringLiteral("DedtailPageControl"));
    GridSheet->setObjectName(QStringLiteral("DedtailSheet"));
    // The check title ticks and unticks; the other titles sort.
    DBGridEh2->AutoSortMarking = false;
    DBGridEh2->OnTitleClick = [this](TColumn& column) {
        if (column.FieldName().compare(CheckField, Qt::CaseInsensitive) == 0)
            CheckTitleClick();
        else
            DBGridEh2->TitleClick(column, false);
    };
    DBGridEh2->OnCellClick = [this](TColumn& column) {
        if (column.FieldName().compare(CheckField, Qt::CaseInsensitive) == 0) ToggleCurrentRow();
    };
    // After the grid sorted the source list, the rows of the bill now current.
    DBGridEh1->OnTitleClick = [this](TColumn&) { loadRowsAfterScroll(); };

    auto action = [this](const char* name, const QString& caption) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        addAction(a);
        return a;
    };
    ActionImport = action("ActionImport", QStringLiteral("确定"));
    ActSelPrd = action("ActSelPrd", QStringLiteral("选择商品"));
    ActionSelectAll = action("ActionSelectAll", QStringLiteral("全选"));
    ActionCannotSel = action("ActionCannotSel", QStringLiteral("取消全选"));
    connect(ActionImport, &QAction::triggered, this, &TvqImportDialog::Import);
    connect(ActSelPrd, &QAction::triggered, this, &TvqImportDialog::ChooseProducts);
    connect(ActionSelectAll, &QAction::triggered, this, [this] { CheckAllRows(ImportDetailEx, m_selectedCount); });
    connect(ActionCannotSel, &QAction::triggered, this, [this] { UncheckAllRows(ImportDetailEx, m_selectedCount); });
    DBGridEh2->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGridEh2->addAction(ActionSelectAll);
    DBGridEh2->addAction(ActionCannotSel);

    // OK and a double click on a source bill import.
    disconnect(ActionOK, &QAction::triggered, this, &TvqQueryDialog::ChooseOk);
    connect(ActionOK, &QAction::triggered, this, &TvqImportDialog::Import);
    disconnect(DBGridEh1, &QAbstractItemView::doubleClicked, this, &TvqQueryDialog::ChooseOk);
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, &TvqImportDialog::Import);
    buildPanel();

    // Captions, visibility and formats are put on again at each opening, since every query closes
    // and reopens the list.
    m_links.push_back(ImportMaster.AfterOpen.connect([this](TDataSet&) {
        SetImportDisplayLabels(ImportMaster, GetMasterLabelTable());
        ShowOnlyFields(ImportMaster, MasterFields);
        FormatAmounts(ImportMaster);
    }));
    // m_quietMaster mutes this while the list is opened only for its columns, when there is no
    // bill whose rows could be read.
    m_links.push_back(ImportMaster.AfterScroll.connect([this](TDataSet&) {
        if (!m_quietMaster) MasterScrolled();
    }));
    // Every reading of ImportDetail therefore ends with a fresh copy and no ticks; code that sets
    // ticks must run after the reading.
    m_links.push_back(ImportDetail.AfterOpen.connect([this](TDataSet&) { RebuildDetailCopy(); }));
}

TvqImportDialog::~TvqImportDialog() = default;

void TvqImportDialog::buildPanel()
{
    auto* panel = new QFrame(ClientArea());
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
    SelectGroup = new QGroupBox(panel);
    SelectGroup->setObjectName(QStringLiteral("SelectGroup"));
    auto* radios = new QHBoxLayout(SelectGroup);
    radios->setContentsMargins(4, 0, 4, 0);
    m_selectButtons = new QButtonGroup(this);
    const char* names[] = {"rbShowAll", "rbShowChecked", "rbShowUnchecked"};
    const QString captions[] = {QStringLiteral("显示全部"), QStringLiteral("显示选中"), QStringLiteral("显示未选")};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(captions[i], SelectGroup);
        b->setObjectName(QString::fromLatin1(names[i]));
        // The button ids 0, 1 and 2 are the values SelectIndex returns and GetSelectFilter
        // switches on, so the order of names and captions must stay in step with them.
        m_selectButtons->addButton(b, i);
        radios->addWidget(b);
    }
    m_selectButtons->button(0)->setChecked(true);
    // idClicked answers to clicks only, not to setChecked; that is why SetSelectIndex calls
    // filterRows itself.
    connect(m_selectButtons, &QButtonGroup::idClicked, this, [this] { filterRows(); });
    row->addWidget(SelectGroup);
    row->addStretch(1);
    auto button = [&](const char* name, const QString& caption, QAction* a) {
        auto* b = new QPushButton(caption, panel);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        row->addWidget(b);
        return b;
    };
    SelPrdBtn = button("SelPrdBtn", QStringLiteral("选商品"), ActSelPrd);
    SelPrdBtn->hide();
    btnActionImport = button("btnActionImport", QStringLiteral("确定"), ActionImport);
    btnActionCancel = button("btnActionCancel", QStringLiteral("取消"), ActionCancel);
    ClientArea()->layout()->addWidget(panel);
    // The button copies the action's enabled state. The connection stands before the
    // setEnabled(false) below, so that first change already reaches the button.
    connect(ActionImport, &QAction::changed, btnActionImport, [this] { btnActionImport->setEnabled(ActionImport->isEnabled()); });
    ActionImport->setEnabled(false);
}

void TvqImportDialog::SetConnection(TADOConnection* connection)
{
    m_connection = connection;
    ImportMaster.SetConnection(connection);
    ImportDetail.SetConnection(connection);
}

TADOConnection* TvqImportDialog::DataConnection() const
{
    // A connection set by the host comes first, then the form's own data module, then the shared
    // instance; with none of them it raises instead of returning null.
    if (m_connection) return m_connection;
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (!dm) throw Exception(QStringLiteral("没有数据模块，无法读取导入的单据。"));
    return &dm->DBConn;
}

TvqDM& TvqImportDialog::module() const
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (!dm) throw Exception(QStringLiteral("没有数据模块，无法读取操作员的数据权限。"));
    return *dm;
}

void TvqImportDialog::FormCreate()
{
    TvqMasterDetailQueryDialog::FormCreate();
    RegisterQueryControls();
    RegisterRightsFields();
    RegisterQueryFields();
}

// ------------------------------------------------------------------ preparing

void TvqImportDialog::PrepareImport()
{
    m_masterSource = import::splitList(MasterSourceFields);
    m_detailSource = import::splitList(DetailSourceFields);
    m_masterTarget = import::splitList(MasterTargetFields);
    m_detailTarget = import::splitList(DetailTargetFields);
    PrepareReaders();
    // PrepareReaders must have opened ImportDetail by now, since the field can only be found in an
    // open set. Without a product field the choice of products stays hidden and the product lists
    // are not kept.
    m_productChoice = ImportDetail.FindField(ProductField) != nullptr;
    ActSelPrd->setVisible(m_productChoice);
    SelPrdBtn->setVisible(false);
}

// Reads both lists with a condition that matches no row, so the grids have their columns before
// the first query. Connections the host has already set are kept.
void TvqImportDialog::PrepareReaders()
{
    if (!ImportMaster.Connection()) ImportMaster.SetConnection(DataConnection());
    if (!ImportDetail.Connection()) ImportDetail.SetConnection(DataConnection());
    m_masterReader.SetSQL(MasterSQL);
    m_detailReader.SetSQL(DetailSQL);
    {
        // Held for this block only: opening the empty source list must not start a reading of
        // detail rows.
        QuietMaster quiet(m_quietMaster);
        ReadList(ImportMaster, m_masterReader, import::noRows(), BlNoField);
    }
    ReadList(ImportDetail, m_detailReader, import::noRows());
}

void TvqImportDialog::FormShow()
{
    // The rows of an earlier use go; the copy is made again from the empty rows.
    ImportDetailEx.Close();
    // Field definitions and remembered structure are dropped together, so the copy's columns are
    // built anew. The empty reading that follows triggers that through ImportDetail's AfterOpen.
    ImportDetailEx.FieldDefs().Clear();
    m_structure.clear();
    if (ImportDetail.Active()) ReadList(ImportDetail, m_detailReader, import::noRows());
    if (!m_sourceKinds.isEmpty()) {
        // Kinds known from before get their limits applied again, which also empties the query
        // controls. A failure is shown and the dialog still opens.
        try {
            LimitQueryControls(m_sourceKinds);
        } catch (const std::exception& e) {
            MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        }
    } else {
        // Applies the limits itself; an empty default kind changes nothing.
        SetSourceBlKindNo(GetDefaultSourceBlKindNo());
    }
    TvqMasterDetailQueryDialog::FormShow();
    DBGridEh1->setFocus();
}

// Wraps the title handler that is set at the moment of the call, so it has to run after the
// constructor has installed that handler, and once only: a second call would wrap the wrapper and
// renumber twice.
void TvqImportDialog::RenumberAfterDetailSort()
{
    auto sortDetail = DBGridEh2->OnTitleClick;
    DBGridEh2->OnTitleClick = [this, sortDetail](TColumn& column) {
        sortDetail(column);
        // A click on the check title changes ticks, not the order, and a sort by RowNo would lose
        // its meaning if the numbers were given out again right after it.
        if (column.FieldName().compare(u"check", Qt::CaseInsensitive) != 0 &&
            column.FieldName().compare(u"RowNo", Qt::CaseInsensitive) != 0)
            import::RenumberRows(ImportDetailEx);
    };
}

// Kind 1 is the upper grid's panel, kind 2 the detail panel; other values do nothing. Each action
// is triggered only while its panel still shows, for the detail panel from a height of 2 upwards.
void TvqImportDialog::HideGridPanel(int kind)
{
    if (kind == 1 && ResultPageControl->isVisible())
        actHideMastPan->trigger();
    else if (kind == 2 && GridPageControl->height() >= 2)
        ActHideDetailPan->trigger();
}

// ------------------------------------------------------------------ querying

void TvqImportDialog::Query()
{
    const int r = ShowConditionDialog();
    // Result 3, or 0 during the first query, means no reading. The lists are still prepared if the
    // source list was never opened, so the dialog shows its columns.
    if (r == 3 || (InFirstQuery() && r == 0)) {
        if (InFirstQuery() && !ImportMaster.Active()) PrepareImport();
        return;
    }
    RunQuery(GetWhereParams());
}

void TvqImportDialog::RunQuery(const TSqlCondition& condition)
{
    {
        WaitCursor wait;
        try {
            // Both bracketed, so that an "or" of the condition cannot reach past the rights.
            TSqlCondition where(QStringLiteral("ImpQ"));
            where.sql(QStringLiteral("(")).statement(condition.Text(), condition.Params()).sql(QStringLiteral(") AND "));
            const TSqlCondition& rights = BuildRightsCondition();
            where.statement(rights.Text(), rights.Params());
            ReadList(ImportMaster, m_masterReader, where, BlNoField);
        } catch (const std::exception& e) {
            MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return;
        }
    }
    ShowRecordCount();
    if (ImportMaster.IsEmpty()) {
        MessageBox(this, QStringLiteral("找不到相应的单据记录！"), QStringLiteral("提示"), MB_OK);
        // An empty result of the first query leads back to the condition dialog, and so on until
        // bills are found or the dialog is left with one of the results that end Query.
        if (InFirstQuery()) Query();
        return;
    }
    LoadGridIndividuation(DBGridEh2);
}

void TvqImportDialog::loadRowsAfterScroll()
{
    Reported([this] { LoadSourceRows(); });
}

// For work started by grid events: an exception must not travel out through Qt's event handling,
// so it ends here as a message.
void TvqImportDialog::Reported(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
}

// Rereads the current bill's rows at once when the source list is open; otherwise the new text
// waits for the next reading. Errors reach the caller, as this does not go through Reported.
void TvqImportDialog::ChangeDetailSQL(const QString& sqlText)
{
    DetailSQL = sqlText;
    m_detailReader.SetSQL(DetailSQL);
    if (ImportMaster.Active()) LoadSourceRows();
}

// Reads the rows of the current source bill, then sets the starting ticks. The reading resets
// count, product lists and ActionImport through RebuildDetailCopy, so the order of the two halves
// cannot be turned round.
void TvqImportDialog::LoadSourceRows()
{
    if (!ImportMaster.Active() || !ImportDetail.Connection()) return;
    const TSqlCondition link =
        ImportMaster.IsEmpty() ? import::noRows() : LinkCondition(ImportMaster, import::splitList(LinkFields));
    ReadList(ImportDetail, m_detailReader, link);
    {
        import::FilterLifted lifted(ImportDetailEx);
        // The filter of the radio buttons is lifted here so that hidden rows are covered too.
        // After ticking everything the next click on the check title must untick, otherwise it
        // must tick; m_checkTitleChecks records which.
        if (CheckAllOnScroll) {
            CheckAllRows(ImportDetailEx, m_selectedCount);
            m_checkTitleChecks = false;
        } else {
            CollectProducts(ImportDetailEx);
            m_checkTitleChecks = true;
        }
    }
    // The product button appears only for longer lists: 10 rows leave it hidden, 11 show it.
    SelPrdBtn->setVisible(m_productChoice && ImportDetailEx.RecordCount() > 10);
    ActionImport->setEnabled(ImportAllowed());
}

// Builds "1=1 and BlNo=" plus a bound value for each link field. The leading "1=1" lets every term
// start with " and "; an empty list of links leaves it alone and so matches all rows. The names go
// into the text as they are and must exist in both the source set and the detail statement.
TSqlCondition TvqImportDialog::LinkCondition(TDataSet& source, const QStringList& links) const
{
    TSqlCondition c(QStringLiteral("ImpL"));
    c.sql(QStringLiteral("1=1"));
    for (const QString& name : links) {
        const TField& f = source.FieldByName(name);
        c.sql(QStringLiteral(" and ") + name + QStringLiteral("=")).value(f.Value());
    }
    return c;
}

// The parameters are bound after the command text because they belong to it. The AfterOpen
// handlers run inside Open, so when this returns for ImportDetail the copy has already been
// rebuilt.
void TvqImportDialog::ReadList(TADODataSet& dataSet, TDBReader& reader, const TSqlCondition& condition,
                               const QString& order)
{
    dataSet.Close();
    dataSet.SetCommandText(reader.StatementFor(condition.Text(), QStringLiteral("*"), order));
    condition.Bind(dataSet.Parameters());
    dataSet.Open();
}

// ------------------------------------------------------------------ the working copy

void TvqImportDialog::RebuildDetailCopy()
{
    m_selectedCount = 0;
    import::buildCheckedCopy(ImportDetail, ImportDetailEx, m_structure);
    SetImportDisplayLabels(ImportDetail, GetDetailLabelTable());
    import::takeLabels(ImportDetail, ImportDetailEx);
    ShowOnlyFields(ImportDetailEx, DetailFields);
    FormatAmounts(ImportDetailEx);
    if (m_productChoice) {
        m_allProducts.clear();
        m_chosenProducts.clear();
    }
    DBGridEh2->SetFrozenCols(1);
    filterRows();
    ActionImport->setEnabled(false);
}

// An empty list leaves the visibility of the fields alone. The check column stays visible even
// when the list does not name it, as the user could not tick rows otherwise.
void TvqImportDialog::ShowOnlyFields(TDataSet& dataSet, const QString& fields)
{
    const QStringList shown = import::splitList(fields);
    if (shown.isEmpty()) return;
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        TField& f = dataSet.Fields(i);
        f.SetVisible(f.FieldName().compare(CheckField, Qt::CaseInsensitive) == 0 ||
                     shown.contains(f.FieldName(), Qt::CaseInsensitive));
    }
}

void TvqImportDialog::FormatAmounts(TDataSet& dataSet)
{
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        TField& f = dataSet.Fields(i);
        // Changes only what is shown, 1234.5 as 1,234.50; the value copied into the bill keeps its
        // further decimals.
        if (import::isAmountType(f.DataType()) || f.DataType() == ftFloat) f.SetDisplayFormat(QStringLiteral("#,##0.00"));
    }
}

void TvqImportDialog::SetImportDisplayLabels(TDataSet& dataSet, const QString& table)
{
    if (table.trimmed().isEmpty() || !dataSet.Active()) return;
    try {
        SetDisplayLabels(dataSet, table);
    } catch (const std::exception&) {
        // Captions are a courtesy: a dictionary that cannot be read leaves the field names.
    }
}

// ------------------------------------------------------------------ ticks

void TvqImportDialog::ToggleCurrentRow()
{
    if (!ImportDetailEx.Active() || ImportDetailEx.IsEmpty()) return;
    TField& check = ImportDetailEx.FieldByName(CheckField);
    // A row whose check is null cannot be ticked by hand.
    if (check.IsNull()) return;
    const bool now = !check.AsBoolean();
    ImportDetailEx.Edit();
    check.SetValue(now);
    // Read before Post: with the view limited to ticked or unticked rows, posting can drop this
    // row out of the filter and make another one current.
    const QString product = productOfCurrent();
    ImportDetailEx.Post();
    m_selectedCount += now ? 1 : -1;
    if (m_productChoice) {
        if (now && !m_chosenProducts.contains(product)) m_chosenProducts << product;
        if (!now) m_chosenProducts.removeAll(product);
    }
    ActionImport->setEnabled(ImportAllowed());
}

QString TvqImportDialog::productOfCurrent() const
{
    const TField* f = ImportDetailEx.FindField(ProductField);
    return f ? f->AsString().trimmed() : QString();
}

void TvqImportDialog::CheckTitleClick()
{
    if (m_checkTitleChecks)
        CheckAllRows(ImportDetailEx, m_selectedCount);
    else
        UncheckAllRows(ImportDetailEx, m_selectedCount);
    m_checkTitleChecks = !m_checkTitleChecks;
}

// Adds to count only the rows it really changes: of 5 rows with 2 ticked, count grows by 3. The
// product lists are rebuilt along the way, but only when the set is ImportDetailEx, since
// productOfCurrent reads from that one.
void TvqImportDialog::CheckAllRows(TDataSet& dataSet, int& count)
{
    if (!dataSet.Active() || !dataSet.FindField(CheckField)) return;
    const bool products = m_productChoice && &dataSet == &ImportDetailEx;
    if (products) {
        m_allProducts.clear();
        m_chosenProducts.clear();
    }
    import::forEachRow(dataSet, [&] {
        TField& check = dataSet.FieldByName(CheckField);
        if (!check.AsBoolean()) {
            dataSet.Edit();
            check.SetValue(true);
            dataSet.Post();
            ++count;
        }
        if (products) {
            const QString p = productOfCurrent();
            if (!m_allProducts.contains(p)) m_allProducts << p;
            if (!m_chosenProducts.contains(p)) m_chosenProducts << p;
        }
    });
    if (&dataSet == &ImportDetailEx) ActionImport->setEnabled(ImportAllowed());
}

// The mirror of CheckAllRows: count falls by the rows that were ticked. m_allProducts is kept,
// because the rows and their products are still there to choose from.
void TvqImportDialog::UncheckAllRows(TDataSet& dataSet, int& count)
{
    if (!dataSet.Active() || !dataSet.FindField(CheckField)) return;
    import::forEachRow(dataSet, [&] {
        TField& check = dataSet.FieldByName(CheckField);
        if (check.AsBoolean()) {
            dataSet.Edit();
            check.SetValue(false);
            dataSet.Post();
            --count;
        }
    });
    if (m_productChoice && &dataSet == &ImportDetailEx) m_chosenProducts.clear();
    if (&dataSet == &ImportDetailEx) ActionImport->setEnabled(ImportAllowed());
}

// Lists each product of the rows once, in row order. Both lists get the same entries, so the
// product dialog opens with every product selected; the ticks themselves are not touched.
void TvqImportDialog::CollectProducts(TDataSet& dataSet)
{
    if (!m_productChoice || &dataSet != &ImportDetailEx || !dataSet.Active()) return;
    m_allProducts.clear();
    m_chosenProducts.clear();
    import::forEachRow(dataSet, [&] {
        const QString p = productOfCurrent();
        if (!m_allProducts.contains(p)) m_allProducts << p;
        if (!m_chosenProducts.contains(p)) m_chosenProducts << p;
    });
}

// Sets every check to the value, null ones included, and returns how many rows changed.
// m_selectedCount, the product lists and ActionImport are left alone, so a caller that uses it on
// ImportDetailEx has to bring them up to date.
int TvqImportDialog::SetAllChecks(TDataSet& dataSet, bool value)
{
    if (!dataSet.Active() || !dataSet.FindField(CheckField)) return 0;
    int changed = 0;
    import::forEachRow(dataSet, [&] {
        TField& check = dataSet.FieldByName(CheckField);
        if (check.IsNull() || check.AsBoolean() != value) {
            dataSet.Edit();
            check.SetValue(value);
            dataSet.Post();
            ++changed;
        }
    });
    return changed;
}

QString TvqImportDialog::GetSelectFilter() const
{
    switch (SelectIndex()) {
    case 1: return QStringLiteral("check = true");
    case 2: return QStringLiteral("check = false");
    default: return {};
    }
}

void TvqImportDialog::SetSelectIndex(int index)
{
    if (QAbstractButton* b = m_selectButtons->button(index)) b->setChecked(true);
    filterRows();
}

// checkedId is -1 when no button is checked; that counts as 0, show all.
int TvqImportDialog::SelectIndex() const { return std::max(0, m_selectButtons->checkedId()); }

void TvqImportDialog::filterRows()
{
    if (!ImportDetailEx.Active()) return;
    const QString filter = GetSelectFilter();
    ImportDetailEx.SetFilter(filter);
    ImportDetailEx.SetFiltered(!filter.isEmpty());
    // When all rows are shown again and no sort is set, they return to the order of RowNo; a sort
    // the user chose is kept.
    if (filter.isEmpty() && ImportDetailEx.FindField(QStringLiteral("RowNo")) && ImportDetailEx.Sort().isEmpty())
        ImportDetailEx.SetSort(QStringLiteral("RowNo"));
}

void TvqImportDialog::ChooseProducts()
{
    // The dialog is created once and used again; its request and the company of the current source
    // bill are filled in anew before each Prepare.
    if (!m_productDialog) {
        m_productDialog = new TPickDialog(this);
        m_productDialog->SetDefinitionName(QStringLiteral("TVQSelectPrdDialog"));
    }
    TLookupSelectRequest& r = m_productDialog->request;
    r.markedIds = m_allProducts;
    r.selectedIds = m_chosenProducts;
    r.multiple = true;
    const TField* company = ImportMaster.Active() ? ImportMaster.FindField(QStringLiteral("ComNo")) : nullptr;
    m_productDialog->Context[QStringLiteral("ComNo")] = company ? company->AsString() : QString();
    m_productDialog->Prepare();
    if (m_productDialog->exec() == QDialog::Accepted) ApplyProductChoice(m_productDialog->SelectedIds);
}

// Makes the ticks follow the chosen products: a row is ticked exactly when its trimmed product is
// in the list. The count moves by the difference, so one row unticked and two ticked raise it by
// 1.
void TvqImportDialog::ApplyProductChoice(const QStringList& chosen)
{
    m_chosenProducts = chosen;
    if (!ImportDetailEx.Active()) return;
    import::forEachRow(ImportDetailEx, [&] {
        TField& check = ImportDetailEx.FieldByName(CheckField);
        if (check.IsNull()) return false;
        const bool want = chosen.contains(productOfCurrent());
        if (check.AsBoolean() != want) {
            ImportDetailEx.Edit();
            check.SetValue(want);
            ImportDetailEx.Post();
            m_selectedCount += want ? 1 : -1;
        }
        return true;
    });
    ActionImport->setEnabled(ImportAllowed());
}

// ------------------------------------------------------------------ importing

void TvqImportDialog::Import()
{
    RunImport([this] {
        CheckImport();
        DoImportMaster();
    });
}

// Runs the steps and sets mrOk only when all of them return. Any exception resets the result to
// mrNone, so the dialog stays open and the user can correct the choice.
void TvqImportDialog::RunImport(const std::function<void()>& steps)
{
    try {
        steps();
    } catch (const EAbort&) {
        setModalResult(mrNone);
        return;
    } catch (const std::exception& e) {
        setModalResult(mrNone);
        const QString message = QString::fromUtf8(e.what());
        if (!message.isEmpty())
            MessageBox(this, FailedOperationText(message), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    setModalResult(mrOk);
}

// Runs before the target bill is touched, so a refusal here leaves nothing to take back.
void TvqImportDialog::CheckImport()
{
    if (!ImportDetail.Active() || ImportDetail.IsEmpty() || m_selectedCount <= 0)
        throw Exception(QStringLiteral("明细记录为空，不能执行导入操作"));
    CheckTransferConstraint();
}

// Checks the operator's constraints against company, department and employee of the current source
// bill. With "ComFNm=ComNo" registered, the company is read from ImportMaster's ComNo. No
// registered fields, or three blank values, mean there is nothing to check.
void TvqImportDialog::CheckTransferConstraint()
{
    if (m_queryFieldMap.isEmpty()) return;
    auto sourceValue = [this](const char* key) {
        const QString field = valueOfKey(m_queryFieldMap, QString::fromLatin1(key)).trimmed();
        const TField* f = field.isEmpty() ? nullptr : ImportMaster.FindField(field);
        // A missing field, a null and a blank text all become an empty Variant, so the checks
        // below need to know only one kind of "no value".
        return f && !f->IsNull() && !f->AsString().trimmed().isEmpty() ? Variant(f->AsString().trimmed()) : Variant();
    };
    checks::ConstrainRequest request;
    request.ComNo = sourceValue("ComFNm");
    request.DeptNo = sourceValue("DeptFNm");
    request.EmpNo = sourceValue("EmpFNm");
    if (request.ComNo.isEmpty() && request.DeptNo.isEmpty() && request.EmpNo.isEmpty()) return;
    TRule* rule = Rule();
    if (!rule) throw Exception(QStringLiteral("没有单据的业务规则，无法检查“转入”操作约束条件。"));
    TvqDM& dm = module();
    request.LoginID = dm.LoginInfo.LoginID;
    // Object and handle come from the rule's bill kind, not from m_sourceKinds.
    request.ObjectNo = dm.GetObjectNoOfBillKind(rule->BlKindNo());
    request.HandleNo = rule->HandleNo;
    QString refusal;
    if (checks::CheckConstrain(request, refusal, &ImportMaster, &dm.DBConn)) return;
    // An operator constraint is not the user's to wave through: the import stops here.
    MessageBox(this, QStringLiteral("当前单据不符合\"转入\"操作约束条件，不能导入数据。\r\n") + refusal,
               QStringLiteral("提示"), MB_OK | MB_ICONWARNING);
    throw EAbort(QString());
}

// Pairs the names by position and stops at the shorter list: "A,B,C" to "X,Y" copies A to X and B
// to Y. Read-only targets are written too.
void TvqImportDialog::CopyFields(TDataSet& source, const QStringList& from, TDataSet& target, const QStringList& to)
{
    const qsizetype n = std::min(from.size(), to.size());
    for (qsizetype i = 0; i < n; ++i)
        import::assignLiftingReadOnly(target.FieldByName(to[i]), source.FieldByName(from[i]).Value());
}

// A row counts as imported when its RowMark already stands in the target's ShiftToBlRowMark.
// Without either field, or with a null mark, it counts as new. Locate can move the target's
// current row, so ask before appending.
bool TvqImportDialog::IsRowImported()
{
    const TField* mark = ImportDetailEx.FindField(QStringLiteral("RowMark"));
    if (!mark || mark->IsNull() || !TargetDetail || !TargetDetail->FindField(QStringLiteral("ShiftToBlRowMark")))
        return false;
    return TargetDetail->Locate(QStringLiteral("ShiftToBlRowMark"), mark->Value());
}

void TvqImportDialog::DoImportMaster()
{
    if (!TargetMaster || !TargetDetail) throw Exception(QStringLiteral("没有接收导入数据的单据。"));
    import::TargetUndo undo(*TargetMaster, m_masterTarget);
    // A bill already in insert or edit state is written to as it stands.
    if (TargetMaster->State() == dsBrowse) TargetMaster->Edit();
    CopyFields(ImportMaster, m_masterSource, *TargetMaster, m_masterTarget);
    // The blank row a new bill starts with goes; rows the user filled stay.
    if (TargetDetail->State() == dsInsert) TargetDetail->Cancel();
    TargetDetail->CheckBrowseMode();
    {
        import::FilterLifted lifted(ImportDetailEx);
        import::forEachRow(ImportDetailEx, [&] {
            // The filter is lifted for this loop, so ticked rows are imported even while the radio
            // buttons hide them.
            if (!ImportDetailEx.FieldByName(CheckField).AsBoolean()) return;
            if (!CanImportRow(ImportDetailEx, *TargetDetail) || IsRowImported()) return;
            TargetDetail->Append();
            CopyFields(ImportDetailEx, m_detailSource, *TargetDetail, m_detailTarget);
            TargetDetail->Post();
            // Told after Post, so only rows that really reached the target are recorded.
            undo.appended(*TargetDetail);
        });
    }
    ImportFurtherRows(undo);
    NormalizeAmounts(*TargetDetail);
    undo.commit();
}

// Brings the rows to whole cents with sum = net + tax. It goes over all rows of the set, not just
// the imported ones, and does nothing unless all four amount fields exist with an amount type.
void TvqImportDialog::NormalizeAmounts(TDataSet& dataSet)
{
    TField* price = dataSet.FindField(QStringLiteral("Price"));
    TField* sum = dataSet.FindField(QStringLiteral("TxSum"));
    TField* net = dataSet.FindField(QStringLiteral("UnTxSum"));
    TField* tax = dataSet.FindField(QStringLiteral("Tax"));
    for (const TField* f : {price, sum, net, tax})
        if (!f || !import::isAmountType(f->DataType())) return;
    auto whole = [](const TField* f) { return RoundCurrency2(f->AsCurrency()) == f->AsCurrency(); };
    import::forEachRow(dataSet, [&] {
        // Price 10.00, sum 113.00, net 100.00 and tax 13.00 pass untouched, as 100.00 + 13.00 =
        // 113.00; with a sum of 113.01 the row is edited.
        if (whole(price) && whole(sum) && whole(net) && whole(tax) && sum->AsCurrency() == net->AsCurrency() + tax->AsCurrency())
            return;
        dataSet.Edit();
        // Setting the sum, even to the value it had, lets the bill form's
        // row calculation derive the other amounts from it.
        import::assignLiftingReadOnly(*sum, Variant(RoundCurrency2(sum->AsCurrency())));
        dataSet.Post();
    });
}

// ------------------------------------------------------------------ rights and query controls

QString TvqImportDialog::GetQueryKeyName(int kind)
{
    return kind >= 0 && kind < 4 ? QString::fromLatin1(QueryKeys[kind]) : QString::fromLatin1(QueryKeys[0]);
}

// The way back from key to kind. The search starts at 1 because 0 is the answer both for "ComFNm"
// and for an unknown key.
int TvqImportDialog::GetQueryKindOfKey(const QString& key)
{
    for (int i = 1; i < 4; ++i)
        if (key.compare(QLatin1String(QueryKeys[i]), Qt::CaseInsensitive) == 0) return i;
    return 0;
}

// Exactly one of the three control pointers is set in each entry; LimitQueryControls tells by it
// which kind of control it has. A control added later stays unlimited until that method runs
// again.
void TvqImportDialog::AddQueryCombo(TvqDBLookUpComboBox2* combo, int kind)
{
    m_queryControls.push_back({GetQueryKeyName(kind), combo, nullptr, nullptr});
}

void TvqImportDialog::AddQueryLookUp(TvqLookUpComboBox2* combo, int kind)
{
    m_queryControls.push_back({GetQueryKeyName(kind), nullptr, combo, nullptr});
}

void TvqImportDialog::AddQueryTree(TvqLookUpTreeView* tree, int kind)
{
    m_queryControls.push_back({GetQueryKeyName(kind), nullptr, nullptr, tree});
}

// Adds a line such as "ComFNm=ComNo", which CheckTransferConstraint reads. For a key registered
// twice the first line counts.
void TvqImportDialog::AddQueryField(int kind, const QString& fieldName)
{
    m_queryFieldMap << QStringLiteral("%1=%2").arg(GetQueryKeyName(kind), fieldName);
}

void TvqImportDialog::AddRightsField(int kind, const QString& fieldName)
{
    m_rightsFieldMap << QStringLiteral("%1=%2").arg(GetQueryKeyName(kind), fieldName);
    m_rightsFieldsRegistered = true;
    // The cached condition was built with the old field map and has to be built again.
    ResetRightsCondition();
}

// Once a single field is registered all four keys are written, the others with an empty value:
// "ComFNm=ComNo;DeptFNm=;EmpFNm=;OperTypeFNm=". With none registered the result is empty.
QString TvqImportDialog::GetRightsFieldMap() const
{
    if (!m_rightsFieldsRegistered) return {};
    QStringList parts;
    for (const char* key : QueryKeys)
        parts << QStringLiteral("%1=%2").arg(QLatin1String(key), valueOfKey(m_rightsFieldMap, QString::fromLatin1(key)));
    return parts.join(u';');
}

// An empty or unchanged list is ignored, so controls the user has filled are not cleared for
// nothing. m_limitsApplied stays false if limiting the controls raises.
void TvqImportDialog::SetSourceBlKindNo(const QString& kinds)
{
    if (kinds.isEmpty() || kinds == m_sourceKinds) return;
    m_sourceKinds = kinds;
    m_limitsApplied = false;
    ResetRightsCondition();
    m_severalKinds = kinds.contains(u',');
    LimitQueryControls(kinds);
}

void TvqImportDialog::ResetRightsCondition()
{
    m_rightsBuilt = false;
    m_rights = TSqlCondition(QStringLiteral("ImpR"));
}

int TvqImportDialog::GetSourceHandleNo(const QString& kind) const
{
    const int type = module().GetObjectTypeOfBillKind(kind.trimmed());
    // The handle depends on the object type of the source kind: 202 for type 1, 104 for type 3, -1
    // for the rest.
    return type == 1 ? 202 : type == 3 ? 104 : -1;
}

// Built at the first query and kept until the kinds or the rights fields change. Each source kind
// has rights of its own, so with several kinds every part is tied to its kind.
const TSqlCondition& TvqImportDialog::BuildRightsCondition()
{
    if (m_rightsBuilt) return m_rights;
    TvqDM& dm = module();
    const QString map = GetRightsFieldMap();
    const QStringList kinds = import::splitList(m_sourceKinds);
    TSqlCondition out(QStringLiteral("ImpR"));
    auto rightsOf = [&](const QString& kind) { return BuildPopeCondition(kind, GetSourceHandleNo(kind), map, 0, &dm); };
    if (kinds.size() <= 1) {
        const TSqlCondition p = rightsOf(kinds.value(0));
        out.statement(p.Text(), p.Params());
    } else {
        // (((K = k1) AND r1) or ((K = k2) AND r2)) ..., written from the left.
        out.sql(QString(kinds.size(), u'('));
        for (qsizetype i = 0; i < kinds.size(); ++i) {
            const TSqlCondition p = rightsOf(kinds[i]);
            out.sql(i == 0 ? QStringLiteral("(") : QStringLiteral(") or (("));
            out.sql(BlKindNoField + QStringLiteral(" = ")).value(kinds[i]).sql(QStringLiteral(") AND "));
            out.statement(p.Text(), p.Params());
            if (i > 0) out.sql(QStringLiteral(")"));
        }
        out.sql(QStringLiteral(")"));
    }
    // Stored only when complete; an exception on the way leaves m_rightsBuilt false and the next
    // call starts over.
    m_rights = std::move(out);
    m_rightsBuilt = true;
    return m_rights;
}

// Empties every registered control and limits its choice to what the rights on a single source
// kind allow. With several kinds no common list is made, and the controls are left without limits.
void TvqImportDialog::LimitQueryControls(const QString& kinds)
{
    const bool single = !kinds.contains(u',');
    int handle = -1, objectNo = -1;
    TvqDM* dm = nullptr;
    // Data module and numbers are fetched only when a control needs them, so a dialog without
    // query controls does not raise here for a missing module.
    if (single && !m_queryControls.empty()) {
        dm = &module();
        handle = GetSourceHandleNo(kinds);
        objectNo = dm->GetObjectNoOfBillKind(kinds.trimmed());
    }
    for (const QueryControl& c : m_queryControls) {
        const QString allowed = single ? GetPopeListText(c.key, objectNo, handle, 0, dm).trimmed() : QString();
        if (c.dbCombo) {
            c.dbCombo->SetValueToField(QString());
            // An empty list of allowed keys switches the filter off instead of matching nothing.
            // The items are ensured last, once value and filter are set.
            c.dbCombo->SetFilter(allowed.isEmpty() ? QString() : idListToFilter(allowed));
            c.dbCombo->SetFiltered(!allowed.isEmpty());
            c.dbCombo->EnsureItems();
        } else if (c.combo) {
            c.combo->SetValue(QString());
            c.combo->setLimitIDs(allowed);
        } else if (c.tree) {
            c.tree->ClearChecks();
            c.tree->SetLimitIDs(allowed);
        }
    }
    m_limitsApplied = true;
}

} // namespace orvia
