/*
 * Implements the dialogs around the price lists: choosing a kind's products, editing its prices,
 * copying prices from other kinds, and naming and counting the price items. The price window loads
 * rows of VBB030 into a batch dataset, so typed, copied and posted prices stay in memory until
 * Post sends them as text to SaveKindPrices. SetKind must set connection, kind and items before
 * rows are opened, and openWhere is the shared path that loads rows and then sets up the columns.
 * The narrower window for ticked rows reuses this path with its own row conditions and opens the
 * product chooser, which saves its changes itself.
 */
#include "modules/sales/prices/TPriceWindows.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/forms/sheet/GridExport.h"
#include "modules/sales/prices/PriceItems.h"
#include "modules/sales/prices/TProductFilterPanel.h"
#include "modules/sales/prices/TTBB029_3_1Frm.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScopeGuard>
#include <QHash>
#include <QSignalBlocker>
#include <map>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::sales {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

QString failureText(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace

// Builds one line per row: the product number, then item=value pairs divided by tabs. A row of
// product 1001 with Prc1 at 12.346 and Prc2 null reads 1001, "Prc1=12.35", "Prc2=". A null price
// and an item the dataset lacks both give an empty value. The walk moves the dataset's cursor,
// which is put back afterwards.
QString PriceRowsText(TDataSet& rows, const QStringList& items, const QString& productField)
{
    QStringList lines;
    const int at = rows.RecNo();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        QStringList cells{rows.FieldByName(productField).AsString().trimmed()};
        for (const QString& item : items) {
            const TField* price = rows.FindField(item);
            cells << item + u'=' + (!price || price->IsNull() ? QString() : price->AsCurrency().rounded(2).toString());
        }
        lines << cells.join(u'\t');
    }
    if (at > 0) rows.SetRecNo(at);
    return lines.join(u'\n');
}

// ---- the product chooser

TTBB029_Select_3From::TTBB029_Select_3From(QWidget* parent, const QString& kind, const QStringList& otherIds)
    : TSimpleRelatFrom(parent), m_kind(kind), m_otherIds(otherIds)
{
    setObjectName(QStringLiteral("TBB029_Select_3From"));
    setWindowTitle(QStringLiteral("设置商品窗"));
    // The filters on the left of the candidates, their stock per depot below them.
    Filters = new TProductFilterPanel(QStringLiteral(" 类别"), true, this);
    Filters->setFixedWidth(190);
    // The panel goes in front of what the base form already laid out. Both lookups go by object
    // name, so renaming MainPanel or MainLeftPanel in the base form would leave these controls
    // outside the layout.
    if (auto* main = findChild<QWidget*>(QStringLiteral("MainPanel")))
        if (auto* row = qobject_cast<QBoxLayout*>(main->layout())) row->insertWidget(0, Filters);
    dsDepotDataSet.SetName(QStringLiteral("dsDepotDataSet"));
    gridTBB029 = new TDBGrid(this);
    gridTBB029->setObjectName(QStringLiteral("gridTBB029"));
    gridTBB029->SetReadOnly(true);
    gridTBB029->SetDataSet(&dsDepotDataSet);
    gridTBB029->setMaximumHeight(120);
    if (auto* left = findChild<QWidget*>(QStringLiteral("MainLeftPanel")))
        if (auto* column = qobject_cast<QBoxLayout*>(left->layout())) column->addWidget(gridTBB029);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("过滤:"), this));
    FilterText = new QLineEdit(this);
    FilterText->setObjectName(QStringLiteral("FilterText"));
    row->addWidget(FilterText, 1);
    if (RelatTopPanel) {
        // The base panel may come without a layout; one is created first so that the filter row
        // has a place to go.
        if (!RelatTopPanel->layout()) new QHBoxLayout(RelatTopPanel);
        if (auto* box = qobject_cast<QBoxLayout*>(RelatTopPanel->layout())) box->addLayout(row);
        RelatTopPanel->show();
    }
    connect(FilterText, &QLineEdit::textChanged, this, [this] { filtersChanged(); });
    connect(Filters, &TProductFilterPanel::changed, this, [this] { filtersChanged(); });
    // The depot has its own handler because its limit is part of the candidate query, while the
    // text and the panel's other filters act on rows already loaded.
    connect(Filters, &TProductFilterPanel::depotChanged, this, [this] { depotChanged(); });
    // Scrolling, opening and clicking all refresh the stock grid, so that it shows the depots of
    // the current candidate.
    AllDataSet.AfterScroll.add([this](TDataSet&) { followCandidate(); });
    AllDataSet.AfterOpen.add([this](TDataSet&) { followCandidate(); });
    connect(AllGrid, &QAbstractItemView::clicked, this, [this] { followCandidate(); });
}

void TTBB029_Select_3From::FormShow()
{
    TSimpleRelatFrom::FormShow();
    // Without a data module the method leaves before `m_filled` is set, so a later show can still
    // fill the choices. Once filled, showing the window again keeps the user's filters.
    if (m_filled || !DataModule()) return;
    m_filled = true;
    // The whole class tree: a kind may take any product.
    Filters->FillChoices(DataModule()->DBConn);
    Filters->BuildClassTree(DataModule()->DBConn);
    followCandidate();
}

void TTBB029_Select_3From::filtersChanged()
{
    // Any other filter lifts a depot's limit.
    if (m_depot != u"-1") {
        m_depot = QStringLiteral("-1");
        if (Filters->DepotBox) {
            // Without the blocker, resetting the box could signal a depot change and run
            // depotChanged in the middle of this method.
            const QSignalBlocker quiet(Filters->DepotBox);
            Filters->DepotBox->setCurrentIndex(0);
        }
        // The depot limit sits in GetCandidateWhere, so lifting it takes a new read of the
        // candidates; the row filter alone could not bring the missing products back.
        RefreshCandidates();
    }
    FilterCandidates(!GetCandidateFilter().isEmpty());
    followCandidate();
}

void TTBB029_Select_3From::depotChanged()
{
    WaitCursor wait;
    // The depot must be stored before the refresh, since GetCandidateWhere reads `m_depot`.
    m_depot = TProductFilterPanel::ChoiceOf(Filters->DepotBox);
    RefreshCandidates();
    FilterCandidates(!GetCandidateFilter().isEmpty());
    followCandidate();
}

// Reloads the stock per depot of the current candidate. It uses the shared data module when the
// form has none of its own, and does nothing when neither exists.
void TTBB029_Select_3From::followCandidate()
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (!dm || !gridTBB029) return;
    const bool any = AllDataSet.Active() && !AllDataSet.IsEmpty();
    dsDepotDataSet.Close();
    dsDepotDataSet.SetConnection(&dm->DBConn);
    dsDepotDataSet.SetCommandText(QStringLiteral(
        "SELECT S.DepotNo, W.DepotName, S.PrdWithinNo, S.SepDepotStNum FROM TBC017 S LEFT OUTER JOIN TAF062 W ON W.DepotNo = S.DepotNo "
        "WHERE S.SepDepotStNum <> 0 AND S.PrdWithinNo = :Product ORDER BY S.DepotNo"));
    // Without a candidate the parameter is null. An SQL comparison with null matches no row, so
    // the grid is empty but the fields labelled below still exist.
    dsDepotDataSet.Parameters().ParamByName(QStringLiteral("Product"))
        .SetValue(any ? AllDataSet.FieldByName(QStringLiteral("PrdWithinNo")).Value() : Variant());
    dsDepotDataSet.Open();
    for (int i = 0; i < dsDepotDataSet.FieldCount(); ++i) {
        TField& f = dsDepotDataSet.Fields(i);
        f.SetVisible(f.FieldName() == u"DepotName" || f.FieldName() == u"SepDepotStNum");
    }
    dsDepotDataSet.FieldByName(QStringLiteral("DepotName")).SetDisplayLabel(QStringLiteral("仓库"));
    dsDepotDataSet.FieldByName(QStringLiteral("SepDepotStNum")).SetDisplayLabel(QStringLiteral("库存数量"));
}

// The left joins keep products that have no brand class or no class path; these come with a null
// BrdNo or NoPath. HomemadeMark is turned from null to 0, so a filter on 0 finds them as well.
QString TTBB029_Select_3From::GetSourceSQL()
{
    return QStringLiteral("SELECT P.PrdWithinNo, P.PrdCode, P.PrdNm, P.MainMeasUnitNo, P.Taxrate, P.PrdSpec, P.FactNo, B.BrdNo, C.NoPath, P.BrdClsNo, "
                          "P.PrdCatenaNo, ISNULL(P.HomemadeMark, 0) AS HomemadeMark FROM TAF068 P LEFT OUTER JOIN TAF075 B ON B.BrdClsNo = "
                          "P.BrdClsNo LEFT OUTER JOIN TAF067 C ON C.ClsNo = B.ClsNo WHERE P.StopUseState = 1");
}

// Leaves out the products of the rows the calling window was not opened for, so they appear on
// neither side of the chooser. Ids are converted to numbers before they enter the SQL: "8" and "9"
// give IN (8,9). Without such ids nothing is added.
QString TTBB029_Select_3From::othersOut() const
{
    if (m_otherIds.isEmpty()) return {};
    QStringList ids;
    for (const QString& id : m_otherIds) ids << QString::number(id.toLongLong());
    return QStringLiteral(" AND PrdWithinNo NOT IN (SELECT PrdNo FROM TBB030 WHERE ID IN (%1))").arg(ids.join(u','));
}

// The right side of the chooser: products the kind holds now, less those removed by othersOut.
QString TTBB029_Select_3From::GetSelectedWhere()
{
    return QStringLiteral(" 1=1 AND PrdWithinNo IN (SELECT PrdNo FROM TBB030 WHERE PrcProjKindNo = %1)").arg(sql::quotedLiteral(m_kind)) + othersOut();
}

QString TTBB029_Select_3From::GetCandidateWhere()
{
    // Products no kind of the same depot holds (among the general kinds for a general one).
    const QString kind = sql::quotedLiteral(m_kind);
    QString c;
    // While a depot is chosen, only the products it has in stock.
    if (m_depot != u"-1")
        c = QStringLiteral(" PrdWithinNo IN (SELECT DISTINCT PrdWithinNo FROM TBC017 WHERE SepDepotStNum <> 0 AND DepotNo = %1) AND")
                .arg(sql::quotedLiteral(m_depot));
    // COALESCE makes a null and an empty PrcdiffCondGroup equal, so two kinds without a group
    // exclude each other's products. The kind itself belongs to its own group, which also keeps
    // its present products out of the candidates.
    c += QStringLiteral(
             " 1=1 AND PrdWithinNo NOT IN (SELECT PrdNo FROM TBB030 WHERE PrcProjKindNo IN (SELECT PrcProjKindNo FROM TBB029 WHERE "
             "COALESCE(PrcdiffCondGroup, '') = (SELECT COALESCE(PrcdiffCondGroup, '') FROM TBB029 WHERE PrcProjKindNo = %1)))")
             .arg(kind);
    // Products moved over in this session are not in TBB030 until SaveRelation runs, so the
    // subquery above cannot exclude them and they are named here.
    if (!AddedKeys.isEmpty()) c += QStringLiteral(" AND PrdWithinNo NOT IN (%1)").arg(AddedKeys.join(u','));
    return c + othersOut();
}

// Combines the panel's row filter with the typed text. Typing "ab" gives a bracketed group that
// looks for '*ab*' in four columns joined by OR; the brackets keep the group together when the
// panel's filter is joined by AND.
QString TTBB029_Select_3From::GetCandidateFilter()
{
    QStringList parts;
    if (const QString panel = Filters ? Filters->RowFilter() : QString(); !panel.isEmpty()) parts << panel;
    if (const QString text = FilterText ? FilterText->text().trimmed() : QString(); !text.isEmpty()) {
        const QString pattern = sql::quotedLiteral(u'*' + text + u'*');
        QStringList any;
        for (const char* f : {"FactNo", "PrdWithinNo", "PrdCode", "PrdNm"}) any << QStringLiteral("%1 LIKE %2").arg(QLatin1String(f), pattern);
        parts << u'(' + any.join(QStringLiteral(" OR ")) + u')';
    }
    return parts.join(QStringLiteral(" AND "));
}

// Sends added and removed products in one procedure call. With no changes it reports success
// without a call or a message. On failure it shows the reason and returns false, and the key lists
// keep their content for another try.
bool TTBB029_Select_3From::SaveRelation()
{
    if (AddedKeys.isEmpty() && RemovedKeys.isEmpty()) return true;
    try {
        WaitCursor wait;
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("SetKindProducts;1"),
                             {{QStringLiteral("@Kind"), Variant(m_kind)},
                              {QStringLiteral("@Added"), Variant(PlainKeys(AddedKeys).join(u','))},
                              {QStringLiteral("@Removed"), Variant(PlainKeys(RemovedKeys).join(u','))}});
    } catch (const std::exception& e) {
        MessageBox(this, failureText(e), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    MessageBox(this, GetPhrase(7000), GetPhrase(7008) + QStringLiteral("(7000)"), MB_OK | MB_ICONINFORMATION);
    return true;
}

void TTBB029_Select_3From::ActOkExecute()
{
    // A failed save leaves the window open with the choice intact; the lists are cleared only
    // after the save succeeded.
    if (!SaveRelation()) return;
    SetEditMode(0);
    clearKeyLists();
    setModalResult(mrOk);
}

// Drops the moved keys without writing them, as the lists reach the database only through
// SaveRelation.
void TTBB029_Select_3From::ActCancelExecute()
{
    SetEditMode(0);
    clearKeyLists();
    setModalResult(mrCancel);
}

// ---- the price windows

TTBB029_3Form::TTBB029_3Form(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TBB029_3Form"));
    setWindowTitle(QStringLiteral("销售价格管理_设置价格窗"));
    resize(800, 460);
    auto* column = new QVBoxLayout(ClientArea());
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("价目表种类:"), ClientArea()));
    PriceType = new QComboBox(ClientArea());
    PriceType->setObjectName(QStringLiteral("PriceType"));
    top->addWidget(PriceType, 1);
    ActPrcProjKindNo = new QPushButton(QStringLiteral("选择参考价目种类"), ClientArea());
    ActPrcProjKindNo->setObjectName(QStringLiteral("ActPrcProjKindNo"));
    top->addWidget(ActPrcProjKindNo);
    column->addLayout(top);
    m_source = new TDataSource(this);
    m_source->setDataSet(&dsTBB030);
    gridTBB030 = new TDBGrid(ClientArea());
    gridTBB030->setObjectName(QStringLiteral("gridTBB030"));
    gridTBB030->SetDataSource(m_source);
    column->addWidget(gridTBB030, 1);
    BitBtnOK = AddButton(QStringLiteral("BitBtnOK"), QStringLiteral("确定"));
    BtnImport = AddButton(QStringLiteral("btnImport"), QStringLiteral("导入"));
    BtnExport = AddButton(QStringLiteral("btnExport"), QStringLiteral("导出"));
    btnCancel()->setText(QStringLiteral("取消"));
    connect(BtnImport, &QPushButton::clicked, this, [this] { ImportPrices(); });
    connect(BtnExport, &QPushButton::clicked, this, [this] {
        if (!dsTBB030.IsEmpty()) ExportPrices();
    });
    connect(BitBtnOK, &QPushButton::clicked, this, [this] {
        // A save that fails leaves the window open, so the typed prices are not lost.
        if (Post()) setModalResult(mrOk);
    });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(ActPrcProjKindNo, &QPushButton::clicked, this, [this] { ChooseReference(); });
    // `activated` comes from the user's choice and also fires when the same entry is picked again.
    // The comparison with `m_kind` then avoids a reload that would discard prices not yet saved.
    connect(PriceType, &QComboBox::activated, this, [this] {
        if (m_connection && PriceType->currentData().toString() != m_kind) SetKind(*m_connection, PriceType->currentData().toString());
    });
}

// Refills the box and selects the current kind; the blocker keeps this from signalling changes. An
// unknown or empty kind gives index -1, so no entry is selected. `m_connection` must be set before
// the call.
void TTBB029_3Form::fillKinds()
{
    const QSignalBlocker quiet(PriceType);
    PriceType->clear();
    for (auto kinds = bills::openRows(*m_connection, QStringLiteral("SELECT PrcProjKindNo, PrcProjKindName FROM TBB029 ORDER BY ID")); !kinds->Eof();
         kinds->Next())
        PriceType->addItem(kinds->Fields(1).AsString().trimmed(), kinds->Fields(0).AsString().trimmed());
    PriceType->setCurrentIndex(PriceType->findData(m_kind));
}

void TTBB029_3Form::FormShow()
{
    TvqDialog::FormShow();
    // Opened by its code: the data module's connection, no kind until one is chosen.
    if (!m_connection && DataModule()) {
        m_connection = &DataModule()->DBConn;
        // The box is filled before SetKind because its first entry is the kind to open. Without
        // entries an empty kind is passed.
        fillKinds();
        SetKind(*m_connection, PriceType->count() ? PriceType->itemData(0).toString() : QString());
    }
}

// Makes a kind current and loads its rows. Without `ids` the whole kind is shown; with `ids` only
// those of its rows. PriceColumns reduces the kind's item list to known columns, and a kind that
// is not found has no items, so Post has nothing to write for it.
void TTBB029_3Form::SetKind(TADOConnection& connection, const QString& kind, const std::optional<QStringList>& ids)
{
    m_connection = &connection;
    m_kind = kind.trimmed();
    auto items = bills::openRows(connection, QStringLiteral("SELECT PrcProjList FROM TBB029 WHERE PrcProjKindNo = :Kind"), {{QStringLiteral("Kind"), Variant(m_kind)}});
    m_items = items->Eof() ? QStringList() : PriceColumns(items->Fields(0).AsString());
    QString where = QStringLiteral("PrcProjKindNo = %1").arg(sql::quotedLiteral(m_kind));
    // An id that is not a number is dropped: "5", " 7" and "x" give ID IN (5,7). When none
    // remains, the condition "1 = 2" opens an empty grid, since leaving the condition out would
    // show the whole kind.
    if (ids) {
        QStringList numbers;
        for (const QString& id : *ids) {
            bool ok = false;
            const qlonglong n = id.trimmed().toLongLong(&ok);
            if (ok) numbers << QString::number(n);
        }
        where = numbers.isEmpty() ? QStringLiteral("1 = 2") : where + QStringLiteral(" AND ID IN (%1)").arg(numbers.join(u','));
    }
    openWhere(where);
}

// Loads the rows for a condition and sets up box and columns. Rows not yet sent by Post are lost
// here, because the dataset is closed and read anew.
void TTBB029_3Form::openWhere(const QString& where)
{
    dsTBB030.Close();
    dsTBB030.SetConnection(m_connection);
    // With batch locking, posting a row changes the dataset and not the table. The prices are
    // written by the procedure call in Post.
    dsTBB030.SetLockType(ltBatchOptimistic);
    dsTBB030.SetCommandText(QStringLiteral("SELECT * FROM VBB030 WHERE %1 ORDER BY PrdCode").arg(where));
    dsTBB030.Open();
    fillKinds();
    ShowColumns();
}

// Runs the same command again, which brings in prices written by the import window. Before the
// first openWhere there is no command, so nothing happens.
void TTBB029_3Form::Reopen()
{
    if (!m_connection || dsTBB030.CommandText().isEmpty()) return;
    dsTBB030.Close();
    dsTBB030.Open();
    ShowColumns();
}

// Exports the grid to the given file, or through ExportGridToExcel under a proposed name with the
// server's date when no file is given. The field labels are changed for the time of the export.
void TTBB029_3Form::ExportPrices(const QString& fileName)
{
    if (!m_connection) return;
    // Titled as the import reads them: the product name and each item under its own name.
    std::vector<std::pair<TField*, QString>> labels;
    const auto relabel = [&](const QString& name, const QString& label) {
        // The old label is kept before it is replaced, so the guard below can put it back.
        if (TField* f = dsTBB030.FindField(name)) {
            labels.emplace_back(f, f->DisplayLabel());
            f->SetDisplayLabel(label);
        }
    };
    relabel(field("PrdNm"), QStringLiteral("商品名称"));
    // Takes the part after the last bar, so the group title set by ShowColumns is left out:
    // "价格信息|零售价" becomes "零售价".
    for (const QString& item : m_items)
        if (const TField* f = dsTBB030.FindField(item)) relabel(item, f->DisplayLabel().section(u'|', -1));
    // The grid's columns take their titles from the fields, so they are rebuilt after relabelling
    // and again when the labels are restored.
    gridTBB030->Columns().RebuildFromFields(dsTBB030);
    // The guard also runs on the early return and when the export throws, so the window does not
    // keep the export's titles.
    const auto restore = qScopeGuard([&] {
        for (const auto& l : labels) l.first->SetDisplayLabel(l.second);
        gridTBB030->Columns().RebuildFromFields(dsTBB030);
    });
    if (!fileName.isEmpty()) {
        WriteGridToExcel(*gridTBB030, fileName);
        return;
    }
    ExportGridToExcel(*gridTBB030, QStringLiteral("商品价格信息") +
                                       GetServerDateTime(m_connection).toQDateTime().toString(QStringLiteral("yyMMdd")));
}

void TTBB029_3Form::ImportPrices()
{
    if (!m_connection || m_kind.isEmpty()) return;
    // The walk below leaves the current row, so a pending edit is posted first.
    if (dsTBB030.State() == dsEdit || dsTBB030.State() == dsInsert) dsTBB030.Post();
    std::vector<TPriceWindowRow> rows;
    const int at = dsTBB030.RecNo();
    for (dsTBB030.First(); !dsTBB030.Eof(); dsTBB030.Next())
        rows.push_back({dsTBB030.FieldByName(field("PrdNm")).AsString(), dsTBB030.FieldByName(field("PrdWithinNo")).AsString()});
    if (at > 0) dsTBB030.SetRecNo(at);
    {
        // The inner block ends the import window before the rows are read again.
        // `RunImportWindow`, when set, runs in place of the modal call.
        TTBB029_3_1Frm window(*m_connection, m_kind, std::move(rows), this);
        window.setDataModule(DataModule());
        if (RunImportWindow) RunImportWindow(window);
        else window.ShowModal();
    }
    Reopen();
}

// Sets which fields are seen and edited. It first hides and locks every field, then shows the
// product columns, then shows and unlocks the kind's items. It has to run after each opening of
// the dataset, because the items depend on the kind.
void TTBB029_3Form::ShowColumns()
{
    std::map<QString, QString> names;
    for (auto rows = bills::openRows(*m_connection, QStringLiteral("SELECT PrcProjNo, PrcProjName FROM TBB028")); !rows->Eof(); rows->Next())
        names[rows->Fields(0).AsString().trimmed()] = rows->Fields(1).AsString().trimmed();
    for (int i = 0; i < dsTBB030.FieldCount(); ++i) {
        TField& f = dsTBB030.Fields(i);
        f.SetVisible(false);
        f.SetReadOnly(true);
    }
    for (const char* shown : {"PrdWithinNo", "PrdCode", "PrdNm", "PrdSpec", "RelevancyNo"})
        if (TField* f = dsTBB030.FindField(QLatin1String(shown))) f->SetVisible(true);
    // The kind's items, under one group title.
    for (const QString& item : m_items)
        if (TField* f = dsTBB030.FindField(item)) {
            f->SetVisible(true);
            f->SetReadOnly(false);
            // The bar separates the group title from the column title, and ExportPrices relies on
            // it to cut the group off.
            f->SetDisplayLabel(QStringLiteral("价格信息|") + names[item]);
        }
    gridTBB030->Columns().RebuildFromFields(dsTBB030);
    // An empty grid is locked, as prices can be set only on rows that exist.
    gridTBB030->SetReadOnly(dsTBB030.IsEmpty());
}

QStringList TTBB029_3Form::productsOfRows()
{
    QStringList products;
    const int at = dsTBB030.RecNo();
    for (dsTBB030.First(); !dsTBB030.Eof(); dsTBB030.Next()) products << dsTBB030.FieldByName(field("PrdWithinNo")).AsString().trimmed();
    if (at > 0) dsTBB030.SetRecNo(at);
    return products;
}

// Offers the prices other kinds have for the products now in the grid, and copies the chosen ones
// into it. A pending edit is posted first, since productsOfRows moves through the rows.
void TTBB029_3Form::ChooseReference()
{
    if (!m_connection || dsTBB030.IsEmpty()) return;
    if (dsTBB030.State() == dsEdit) dsTBB030.Post();
    TSetPrcProjKindForm dialog(*m_connection, m_kind, productsOfRows(), m_allReferencePrices, this);
    dialog.setDataModule(DataModule());
    // The dialog opens its dataset in the constructor, so an empty offer is noticed before the
    // window is shown.
    if (dialog.ADOMasterDataSet.IsEmpty()) {
        MessageBox(this, QStringLiteral("无可参考价目种类，不可选择参考价目种类!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if ((RunReferenceDialog ? RunReferenceDialog(dialog) : dialog.ShowModal()) == mrOk) CopyReferencePrices(dialog.Chosen);
}

// Copies the kind's items from the chosen TBB030 records into the grid rows of the same product.
// Rows whose product has no chosen record keep their prices. The changes stay in the dataset until
// Post.
void TTBB029_3Form::CopyReferencePrices(const QStringList& ids)
{
    QStringList numbers;
    for (const QString& id : ids) numbers << QString::number(id.trimmed().toLongLong());
    if (numbers.isEmpty()) return;
    auto chosen = bills::openRows(*m_connection, QStringLiteral("SELECT * FROM TBB030 WHERE ID IN (%1)").arg(numbers.join(u',')));
    // Collects the prices by product, then item. If two chosen records had the same product, the
    // one read last would win; the dialog avoids this by keeping one tick per product.
    QHash<QString, std::map<QString, Variant>> byProduct;
    for (; !chosen->Eof(); chosen->Next())
        for (const QString& item : m_items) byProduct[chosen->FieldByName(field("PrdNo")).AsString().trimmed()][item] = chosen->FieldByName(item).Value();
    const int at = dsTBB030.RecNo();
    for (dsTBB030.First(); !dsTBB030.Eof(); dsTBB030.Next()) {
        const auto found = byProduct.constFind(dsTBB030.FieldByName(field("PrdWithinNo")).AsString().trimmed());
        if (found == byProduct.constEnd()) continue;
        dsTBB030.Edit();
        // A null reference price is written as a default Currency value, so it replaces the row's
        // old price and does not leave it standing.
        for (const auto& [item, value] : found.value())
            dsTBB030.FieldByName(item).SetValue(value.isNull() ? Variant(Currency()) : Variant(value.toCurrency()));
        dsTBB030.Post();
    }
    if (at > 0) dsTBB030.SetRecNo(at);
}

// Sends the item prices of the loaded rows, changed or not, in one procedure call. A pending edit
// is posted first so that its values are in the text. With no connection, rows or items it returns
// true, and the window can close with OK. On failure it shows the reason and returns false.
bool TTBB029_3Form::Post()
{
    if (dsTBB030.State() == dsEdit || dsTBB030.State() == dsInsert) dsTBB030.Post();
    if (!m_connection || dsTBB030.IsEmpty() || m_items.isEmpty()) return true;
    try {
        WaitCursor wait;
        bills::callProcedure(*m_connection, QStringLiteral("SaveKindPrices;1"),
                             {{QStringLiteral("@Kind"), Variant(m_kind)}, {QStringLiteral("@Rows"), Variant(PriceRowsText(dsTBB030, m_items))}});
    } catch (const std::exception& e) {
        MessageBox(this, failureText(e), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

// Sets up the price window for the rows ticked by the caller: the kind is fixed, and import,
// export and the reference button are hidden. The rows not ticked are remembered once, so the
// later conditions and the product chooser can leave them out.
TTBB029_3ExForm::TTBB029_3ExForm(TADOConnection& connection, const QString& kind, const QStringList& ids, QWidget* parent)
    : TTBB029_3Form(parent)
{
    setObjectName(QStringLiteral("TBB029_3ExForm"));
    setWindowTitle(QStringLiteral("设置价格窗"));
    m_allReferencePrices = false;
    PriceType->setEnabled(false);
    ActPrcProjKindNo->hide();
    BtnImport->hide();
    BtnExport->hide();
    btnAddPrd = AddButton(QStringLiteral("btnAddPrd"), QStringLiteral("添加商品"));
    NOSelectPrd = new QCheckBox(QStringLiteral("含未勾选商品"), ClientArea());
    NOSelectPrd->setObjectName(QStringLiteral("NOSelectPrd"));
    NOSelectPrd->hide();
    SelectPrd = new QCheckBox(QStringLiteral("包含勾选商品"), ClientArea());
    SelectPrd->setObjectName(QStringLiteral("SelectPrd"));
    // Ticked before the signal is connected, so that this does not already start a refresh.
    SelectPrd->setChecked(true);
    SelectPrd->hide();
    connect(btnAddPrd, &QPushButton::clicked, this, [this] { AddProducts(); });
    connect(NOSelectPrd, &QCheckBox::toggled, this, [this] { ActRefurbishTBB029Execute(); });
    connect(SelectPrd, &QCheckBox::toggled, this, [this] { ActRefurbishTBB029Execute(); });
    // Only numeric ids are kept, since the list is later joined into SQL text.
    for (const QString& id : ids) {
        bool ok = false;
        const qlonglong n = id.trimmed().toLongLong(&ok);
        if (ok) m_chosenIds << QString::number(n);
    }
    // collectOtherRowIds reads the connection and the kind, so both are set before it and not left
    // to SetKind.
    m_connection = &connection;
    m_kind = kind.trimmed();
    collectOtherRowIds();
    SetKind(connection, kind, m_chosenIds);
}

// Notes the ids of the kind's rows that were not chosen. With rows 3, 5, 8 and 9 and the choice 3
// and 5, it keeps 8 and 9. With an empty choice it keeps all rows of the kind.
void TTBB029_3ExForm::collectOtherRowIds()
{
    m_otherIds.clear();
    QString sql = QStringLiteral("SELECT ID FROM VBB030 WHERE PrcProjKindNo = %1").arg(sql::quotedLiteral(m_kind));
    if (!m_chosenIds.isEmpty()) sql += QStringLiteral(" AND ID NOT IN (%1)").arg(m_chosenIds.join(u','));
    for (auto rows = bills::openRows(*m_connection, sql); !rows->Eof(); rows->Next()) m_otherIds << QString::number(rows->Fields(0).AsInteger());
}

// Turns the two check boxes into a row condition: both show the kind, one shows its own part, none
// shows an empty grid.
void TTBB029_3ExForm::ActRefurbishTBB029Execute()
{
    if (!m_connection) return;
    const QString kind = QStringLiteral("PrcProjKindNo = %1").arg(sql::quotedLiteral(m_kind));
    // The chosen part is expressed as "not among the others", so products added after opening
    // appear too. If 8 and 9 are the others, a new row 12 passes NOT IN (8,9), while a list of the
    // ids first chosen would miss it.
    const QString others = m_otherIds.join(u',');
    QString where;
    if (NOSelectPrd->isChecked() && SelectPrd->isChecked()) where = kind;
    else if (NOSelectPrd->isChecked()) where = others.isEmpty() ? QStringLiteral("1 = 2") : kind + QStringLiteral(" AND ID IN (%1)").arg(others);
    else if (SelectPrd->isChecked()) where = others.isEmpty() ? kind : kind + QStringLiteral(" AND ID NOT IN (%1)").arg(others);
    else where = QStringLiteral("1 = 2");
    openWhere(where);
}

// Opens the chooser with the rows not ticked left out of it. The chooser has already written its
// changes when it returns mrOk, so reading the rows again is enough.
void TTBB029_3ExForm::AddProducts()
{
    if (!m_connection) return;
    TTBB029_Select_3From chooser(this, m_kind, m_otherIds);
    chooser.setDataModule(DataModule());
    if ((RunProductChooser ? RunProductChooser(chooser) : chooser.ShowModal()) == mrOk) ActRefurbishTBB029Execute();
}

// Hides the product number, code and specification for the time of the export, so the base method
// exports the remaining columns. Only fields that were visible are noted, so restoring does not
// reveal others.
void TTBB029_3ExForm::ExportPrices(const QString& fileName)
{
    QList<TField*> hidden;
    for (const char* name : {"PrdWithinNo", "PrdCode", "PrdSpec"})
        if (TField* f = dsTBB030.FindField(QLatin1String(name)); f && f->Visible()) hidden << f;
    for (TField* f : hidden) f->SetVisible(false);
    const auto restore = qScopeGuard([&] {
        for (TField* f : hidden) f->SetVisible(true);
        // The base method's own guard runs first and rebuilds the columns while these fields are
        // still hidden, so a second rebuild is needed here.
        gridTBB030->Columns().RebuildFromFields(dsTBB030);
    });
    TTBB029_3Form::ExportPrices(fileName);
}

// Runs the base setup first, because that resets the visibility and locks of the fields and would
// undo what is set here. The columns are rebuilt at the end to take over the changes.
void TTBB029_3ExForm::ShowColumns()
{
    TTBB029_3Form::ShowColumns();
    // The lowest price only; a window without rows has nothing to edit.
    for (int i = 2; i <= MaxPriceItems; ++i)
        if (TField* f = dsTBB030.FindField(QStringLiteral("Prc%1").arg(i))) f->SetVisible(false);
    if (TField* lowest = dsTBB030.FindField(field("Prc1"))) {
        lowest->SetVisible(true);
        lowest->SetReadOnly(dsTBB030.IsEmpty());
        lowest->SetDisplayLabel(QStringLiteral("最低价"));
    }
    for (const char* hidden : {"PrdWithinNo", "RelevancyNo"})
        if (TField* f = dsTBB030.FindField(QLatin1String(hidden))) f->SetVisible(false);
    gridTBB030->Columns().RebuildFromFields(dsTBB030);
}

// ---- the reference dialog

TSetPrcProjKindForm::TSetPrcProjKindForm(TADOConnection& connection, const QString& kindLeftOut, const QStringList& products, bool allPrices,
                                         QWidget* parent)
    : TvqDialog(parent)
{
    setObjectName(QStringLiteral("SetPrcProjKindForm"));
    setWindowTitle(QStringLiteral("选择参考价目种类"));
    resize(760, 400);
    // A record is offered when at least one of the ten prices is set.
    QStringList any;
    for (int i = 1; i <= MaxPriceItems; ++i) any << QStringLiteral("Prc%1 IS NOT NULL").arg(i);
    QStringList quoted;
    for (const QString& p : products) quoted << sql::quotedLiteral(p);
    // Mark is not read from the view; it is a calculated field that the selection helper below
    // uses as its tick column.
    ADOMasterDataSet.CreateField(QStringLiteral("Mark"), ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    ADOMasterDataSet.SetConnection(&connection);
    // Without products the query is one that returns no rows, since an empty IN list is not valid
    // SQL. The kind being edited is left out, so it cannot serve as its own reference.
    ADOMasterDataSet.SetCommandText(
        quoted.isEmpty() ? QStringLiteral("SELECT * FROM VBB030 WHERE 1 = 2")
                         : QStringLiteral("SELECT * FROM VBB030 WHERE PrcProjKindNo <> %1 AND PrdWithinNo IN (%2) AND (%3) ORDER BY PrdWithinNo")
                               .arg(sql::quotedLiteral(kindLeftOut), quoted.join(u','), any.join(QStringLiteral(" OR "))));
    ADOMasterDataSet.Open();
    for (int i = 0; i < ADOMasterDataSet.FieldCount(); ++i) ADOMasterDataSet.Fields(i).SetVisible(false);
    for (const char* shown : {"Mark", "PrcProjKindName", "PrdNm", "PrdWithinNo", "FactNo", "PrdCode", "DepotStNum", "CostPrice"})
        if (TField* f = ADOMasterDataSet.FindField(QLatin1String(shown))) f->SetVisible(true);
    // Without `allPrices` only Prc1 is shown, which matches the single price the narrower window
    // edits.
    for (int i = 1; i <= (allPrices ? MaxPriceItems : 1); ++i)
        if (TField* f = ADOMasterDataSet.FindField(QStringLiteral("Prc%1").arg(i))) f->SetVisible(true);
    if (!allPrices)
        if (TField* f = ADOMasterDataSet.FindField(field("Prc1"))) f->SetDisplayLabel(QStringLiteral("最低价"));
    m_source = new TDataSource(this);
    m_source->setDataSet(&ADOMasterDataSet);
    gridPrcProj = new TDBGrid(ClientArea());
    gridPrcProj->setObjectName(QStringLiteral("gridPrcProj"));
    gridPrcProj->SetDataSource(m_source);
    gridPrcProj->SetReadOnly(true);
    gridPrcProj->SetFrozenCols(1);
    (new QVBoxLayout(ClientArea()))->addWidget(gridPrcProj);
    m_marks = std::make_unique<TGridSelect>(gridPrcProj, QStringLiteral("Mark"), field("ID"));
    m_marks->Checkable = true;
    // One reference per product: ticking a record unticks the other ticked one of its product.
    m_marks->OnChange = [this](const QStringList& keys) {
        // `m_keeping` stops the handler from acting on changes it makes itself through Unselect.
        // With fewer than two ticks there can be no conflict.
        if (m_keeping || keys.size() < 2) return;
        // The last key of the list is taken as the tick just set, and it is the one that stays.
        const QString newest = keys.last();
        QHash<QString, QString> productOf;
        const int at = ADOMasterDataSet.RecNo();
        for (ADOMasterDataSet.First(); !ADOMasterDataSet.Eof(); ADOMasterDataSet.Next())
            productOf.insert(ADOMasterDataSet.FieldByName(field("ID")).AsString(), ADOMasterDataSet.FieldByName(field("PrdWithinNo")).AsString().trimmed());
        if (at > 0) ADOMasterDataSet.SetRecNo(at);
        m_keeping = true;
        // If 4 (product A) and 7 (product B) are ticked and 9 (product A) follows, 4 is unticked
        // and 7 stays.
        for (const QString& key : keys)
            if (key != newest && productOf.value(key) == productOf.value(newest)) m_marks->Unselect(Variant(key.toInt()));
        m_keeping = false;
    };
    BitBtnOK = AddButton(QStringLiteral("OKBitBtn"), QStringLiteral("确定"));
    btnCancel()->setText(QStringLiteral("取消"));
    // Confirm returns false both for an empty choice and for a "no", so in both cases OK closes
    // the dialog as cancelled.
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { setModalResult(Confirm() ? mrOk : mrCancel); });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

// Defined in this source because the unique_ptr in `m_marks` needs the complete type TGridSelect
// to delete its object.
TSetPrcProjKindForm::~TSetPrcProjKindForm() = default;

// Fills `Chosen` with the ids of the ticked records and asks before they are used. After a "no"
// the list stays filled, so the dialog result decides whether to copy and not the list.
bool TSetPrcProjKindForm::Confirm()
{
    Chosen.clear();
    m_marks->GetSelectedList(Chosen);
    if (Chosen.isEmpty()) return false;
    return MessageBox(this, QStringLiteral("是否从参照价目种类导入商品价格信息？"), QStringLiteral("消息"), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// ---- price item names and count

TTBB029_2Form::TTBB029_2Form(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TBB029_2Form"));
    setWindowTitle(QStringLiteral("价格项维护窗"));
    auto* form = new QFormLayout(ClientArea());
    // When the setting does not begin with a number there is no count, and all ten names are
    // shown.
    const std::optional<int> count = PriceItemCount(GetSysCfgText(PriceCountKey, &connection));
    std::map<QString, QString> names;
    for (auto rows = bills::openRows(connection, QStringLiteral("SELECT PrcProjNo, PrcProjName FROM TBB028")); !rows->Eof(); rows->Next())
        names[rows->Fields(0).AsString().trimmed()] = rows->Fields(1).AsString().trimmed();
    for (int i = 0; i < MaxPriceItems; ++i) {
        Prc[i] = new QLineEdit(names[QStringLiteral("Prc%1").arg(i + 1)], ClientArea());
        Prc[i]->setObjectName(QStringLiteral("Prc%1").arg(i + 1));
        auto* label = new QLabel(QStringLiteral("价格%1名称:").arg(i + 1), ClientArea());
        form->addRow(label, Prc[i]);
        // With a count of 3 the fields for Prc4 to Prc10 are hidden. They are still created,
        // because Save reads all ten edits.
        const bool hidden = count && i + 1 > std::min(*count, MaxPriceItems);
        label->setVisible(!hidden);
        Prc[i]->setVisible(!hidden);
    }
    QPushButton* save = AddButton(QStringLiteral("btnSaveData"), QStringLiteral("保存"));
    connect(save, &QPushButton::clicked, this, [this] {
        if (Save()) setModalResult(mrOk);
    });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

// Writes the ten names in one transaction; the commit is reached only when no update has thrown.
// Hidden names are written back too. These are updates only, so an item without a row in TBB028
// gets none here.
bool TTBB029_2Form::Save()
{
    try {
        TADOTransaction tx(m_connection);
        for (int i = 0; i < MaxPriceItems; ++i) {
            const QString typed = Prc[i]->text().trimmed();
            // An empty name is replaced by a default: the third field left blank is stored as
            // "价格3".
            bills::execute(m_connection, QStringLiteral("UPDATE TBB028 SET PrcProjName = :Name WHERE PrcProjNo = :No"),
                           {{QStringLiteral("Name"), Variant(typed.isEmpty() ? QStringLiteral("价格%1").arg(i + 1) : typed)},
                            {QStringLiteral("No"), Variant(QStringLiteral("Prc%1").arg(i + 1))}});
        }
        tx.commit();
    } catch (const std::exception& e) {
        MessageBox(this, GetPhrase(1048) + u'\n' + failureText(e), GetPhrase(7008), MB_OK | MB_ICONERROR);
        return false;
    }
    MessageBox(this, GetPhrase(7000), GetPhrase(7008) + QStringLiteral("(7000)"), MB_OK | MB_ICONINFORMATION);
    return true;
}

TPriceCountDialog::TPriceCountDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("PriceNumDialog"));
    setWindowTitle(QStringLiteral("选择价格数量"));
    auto* form = new QFormLayout(ClientArea());
    // Shows only the count, so "3,Prc1,Prc2,Prc3" appears as 3.
    PriceNum = new QLineEdit(GetSysCfgText(PriceCountKey).section(u',', 0, 0).trimmed(), ClientArea());
    PriceNum->setObjectName(QStringLiteral("PriceNum"));
    form->addRow(QStringLiteral("价格数量："), PriceNum);
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Save()) setModalResult(mrOk);
    });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

// Checks the typed count and stores it together with its item list: 2 is saved as "2,Prc1,Prc2". A
// refused count is explained and nothing is stored.
bool TPriceCountDialog::Save()
{
    int count = 0;
    if (const QString refusal = PriceCountRefusal(PriceNum->text(), count); !refusal.isEmpty()) {
        MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    SaveSysCfgText(PriceCountKey, PriceCountSetting(count), QStringLiteral("价格的数量"), 2);
    return true;
}

} // namespace orvia::modules::sales
