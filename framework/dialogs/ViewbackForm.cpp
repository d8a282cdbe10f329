/*
 * Shows the bills related to a given bill, with one tab for each relation that has rows.
 * ShowVoucherRelations or ShowRelations reads the relation definitions from the database, stores
 * them in Relations, queries them and adds the tabs; showFirstTab then fills the view. A single
 * grid serves all tabs: changing tabs points BillDs at that relation's dataset and moves the grid
 * into the page. A double click hands the row's kind and number to the application-wide opener.
 */
#include "framework/dialogs/ViewbackForm.h"
#include "platform/db/sql/SqlLiteral.h"

#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "platform/ui/grid/GridColumns.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia {

using bills::VQDestinationBill;

namespace {

// Ties a tab page to its place in Relations. The tab's own index will not do, because relations
// without rows stay in the vector but get no tab: if the second of three is empty, tabs 0 and 1
// carry 0 and 2.
constexpr char RelationProperty[] = "relationIndex";

} // namespace

// Quotes each part of a comma list for use inside IN (...); the caller adds the brackets. A,B
// becomes two literals joined by a comma. Parts are not trimmed, so a space after a comma becomes
// part of the value, and an empty text still gives one empty literal.
QString quotedSqlList(const QString& commaList)
{
    QStringList items;
    for (const QString& item : commaList.split(u','))
        items << sql::quotedLiteral(item);
    return items.join(u',');
}

// One opener shared by all these forms. The reference lets the application assign it; until then
// it is empty, which DBGridEh1DblClick checks before calling.
std::function<void(const QString&, const QString&)>& TTViewbackForm::OpenRelatedBill()
{
    static std::function<void(const QString&, const QString&)> opener;
    return opener;
}

TTViewbackForm::TTViewbackForm(TADOConnection& connection, QWidget* parent) : TForm(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TViewbackForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    ToolPanel = new QWidget(this);
    ToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    auto* tools = new QHBoxLayout(ToolPanel);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->addStretch();
    CloseBtn = new QPushButton(QStringLiteral("退出"), ToolPanel);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    tools->addWidget(CloseBtn);
    ViewColBtn = new QPushButton(QStringLiteral("字段"), ToolPanel);
    ViewColBtn->setObjectName(QStringLiteral("ViewColBtn"));
    ViewColBtn->setToolTip(QStringLiteral("显示（隐藏）字段"));
    tools->addWidget(ViewColBtn);
    connect(ViewColBtn, &QPushButton::clicked, this, [this] { actViewColExecute(); });
    ColumnDialog = new TDialogFilterColumn(this);
    ColumnDialog->setWindowFlags(Qt::Dialog);
    connect(CloseBtn, &QPushButton::clicked, this, [this] { ActCloseExecute(); });
    layout->addWidget(ToolPanel);

    FTitleLable = new QLabel(this);
    FTitleLable->setObjectName(QStringLiteral("FTitleLable"));
    FTitleLable->hide();
    layout->addWidget(FTitleLable);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

    // Stays hidden until a relation is shown, then moves from page to page through their layouts.
    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->SetReadOnly(true);
    DBGridEh1->SetRowSelect(true);
    DBGridEh1->setCursor(Qt::PointingHandCursor);
    DBGridEh1->SetDataSource(&BillDs);
    DBGridEh1->hide();
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, [this] { DBGridEh1DblClick(); });
    m_fitter = new TGridColumnAutoFit(DBGridEh1);
}

// BillDs still points at a dataset obtained from a relation, so it must let go before the
// relations are destroyed. They are removed here, newest first, while the grid and the rest of the
// form still exist.
TTViewbackForm::~TTViewbackForm()
{
    BillDs.setDataSet(nullptr);
    while (!Relations.empty()) Relations.pop_back();
}

// Reads one relation per TAS101 row registered for the bill kind, without running the relations'
// own queries. Non-empty registrations narrow the rows to those message numbers. RelationCaption
// is set as a side effect and keeps its earlier value when no row is found. The left join keeps
// relations whose kind has no TAS030 entry.
std::vector<std::unique_ptr<VQDestinationBill>> TTViewbackForm::readRelations(const QString& blKindNo, const QString& blNo,
                                                                              const QString& linkedKindNo,
                                                                              const QString& linkedNo,
                                                                              const QString& registrations)
{
    QString text = QStringLiteral("SELECT RelevancyType,TAS030.BlKindName,TAS101.*  FROM TAS100 INNER JOIN TAS101 ON  "
                                  "TAS100.RegMessageNo = TAS101.RegMessageNo  LEFT JOIN TAS030 ON  TAS100.BlKindNo = "
                                  "TAS030.BlKindNo  WHERE TAS100.BlKindNo=") +
                   sql::quotedLiteral(blKindNo);
    if (!registrations.isEmpty()) text += QStringLiteral(" AND TAS100.RegMessageNo IN (") + quotedSqlList(registrations) + u')';
    TADODataSet rows;
    rows.SetConnection(&m_connection);
    rows.SetCommandText(text);
    rows.Open();
    std::vector<std::unique_ptr<VQDestinationBill>> found;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        auto field = [&](const char* name) { return rows.FieldByName(QString::fromLatin1(name)).AsString(); };
        RelationCaption = QStringLiteral("与") + field("BlKindName") + QStringLiteral("关联的单据");
        // The relation type decides which bill the relation starts from: for INPUT the linked kind
        // and number, for other types the bill's own.
        const bool input = field("RelevancyType") == u"INPUT";
        auto relation = std::make_unique<VQDestinationBill>(input ? linkedKindNo : blKindNo, input ? linkedNo : blNo,
                                                            &m_connection);
        relation->Name = field("BlKindNo");
        relation->Table = field("TableName");
        relation->View = field("ViewName");
        relation->DisPlayField = field("ListField");
        relation->BlKindName = field("BlKindFieldName");
        relation->BlNoName = field("BlNoFieldName");
        relation->SQL = field("SQLSentence");
        found.push_back(std::move(relation));
    }
    return found;
}

// The relation must already be in Relations, since the page gets its index by comparing addresses.
// Without that property ActiveRelation answers null and the tab shows nothing.
void TTViewbackForm::addTab(VQDestinationBill& relation)
{
    auto* page = new QWidget(PageControl1);
    page->setLayout(new QVBoxLayout);
    page->layout()->setContentsMargins(0, 0, 0, 0);
    for (size_t i = 0; i < Relations.size(); ++i)
        if (Relations[i].get() == &relation) page->setProperty(RelationProperty, qulonglong(i));
    // The first tab added becomes current and would signal a change at once; blocking this leaves
    // the first filling to showFirstTab.
    const QSignalBlocker block(PageControl1);
    PageControl1->addTab(page, relation.Name);
    HasRelations = true;
}

void TTViewbackForm::showFirstTab()
{
    if (PageControl1->count() == 0) return;
    {
        // Index 0 is usually current already, in which case no signal would come. Blocking the
        // signal and calling PageControl1Change directly fills the grid exactly once in either
        // case.
        const QSignalBlocker block(PageControl1);
        PageControl1->setCurrentIndex(0);
    }
    PageControl1Change();
    // With one tab its caption stands as a title over the tab row.
    FTitleLable->setVisible(PageControl1->count() == 1);
    if (PageControl1->count() == 1) FTitleLable->setText(PageControl1->tabText(0));
}

void TTViewbackForm::ShowVoucherRelations(const QString& blKindNo, const QString& blNo, const QString& linkedKindNo,
                                          const QString& linkedNo)
{
    for (auto& relation : readRelations(blKindNo, blNo, linkedKindNo, linkedNo, {})) {
        // Stored even if no tab follows, so that addTab can find it. The vector holds pointers, so
        // the reference r and the datasets stay valid as it grows.
        Relations.push_back(std::move(relation));
        VQDestinationBill& r = *Relations.back();
        // Relations of another kind are skipped before QueryIfNamed is called.
        if (r.GetValue1() == linkedKindNo && r.QueryIfNamed() > 0) addTab(r);
    }
    showFirstTab();
    setCaption(RelationCaption);
}

void TTViewbackForm::ShowRelations(const QString& blKindNo, const QString& blNo, const QString& linkedKindNo,
                                   const QString& linkedNo, const QString& registrations)
{
    for (auto& relation : readRelations(blKindNo, blNo, linkedKindNo, linkedNo, registrations)) {
        Relations.push_back(std::move(relation));
        VQDestinationBill& r = *Relations.back();
        if (r.TryQuery() > 0) addTab(r);
    }
    // Without tabs the form's caption stays as it was, whereas ShowVoucherRelations sets it even
    // then.
    if (PageControl1->count() == 0) return;
    showFirstTab();
    // With registrations given, the form shows the first relation's grid alone. showFirstTab has
    // already put the grid into a tab page, so it must be moved to the form's own layout or it
    // would vanish with the hidden tab widget.
    if (!registrations.isEmpty()) {
        setCaption(PageControl1->tabText(0));
        PageControl1->hide();
        layout()->addWidget(DBGridEh1);
        DBGridEh1->show();
    } else {
        setCaption(RelationCaption);
        PageControl1->show();
    }
}

// Answers null when there is no current page, when the page has no index, or when the index lies
// outside Relations; callers must check for it.
VQDestinationBill* TTViewbackForm::ActiveRelation() const
{
    QWidget* page = PageControl1->currentWidget();
    if (!page) return nullptr;
    const QVariant index = page->property(RelationProperty);
    if (!index.isValid() || index.toULongLong() >= Relations.size()) return nullptr;
    return Relations[index.toULongLong()].get();
}

void TTViewbackForm::PageControl1Change()
{
    VQDestinationBill* relation = ActiveRelation();
    if (!relation) return;
    TDataSet& ds = relation->DataSet();
    BillDs.setDataSet(&ds);
    // Before the form is shown the grid goes into the page in any case. Once it is on screen, a
    // hidden tab widget means that the form's layout holds the grid, and it must stay there.
    if (PageControl1->isVisibleTo(this) || !isVisible()) {
        PageControl1->currentWidget()->layout()->addWidget(DBGridEh1);
        DBGridEh1->show();
    }
    // Formats come before AutoFit because the widths follow the formatted texts. 1234.5 reads
    // 1,234.5 in a float field and 1,234.50 in a decimal or currency field.
    for (int i = 0; i < ds.FieldCount(); ++i) {
        TField& f = ds.Fields(i);
        if (f.DataType() == ftFloat) f.SetDisplayFormat(QStringLiteral("#,##0.##"));
        else if (f.DataType() == ftBCD || f.DataType() == ftFMTBcd || f.DataType() == ftCurrency)
            f.SetDisplayFormat(QStringLiteral("#,##0.00"));
    }
    // Each relation's bills have columns of their own: widths follow their texts.
    m_fitter->AutoFit();
}

// The clicked cell only has to hold some text; which bill opens depends on the row's number and
// kind fields, whose names come from the relation. If the dataset lacks either field, nothing
// happens.
void TTViewbackForm::DBGridEh1DblClick()
{
    VQDestinationBill* relation = ActiveRelation();
    TColumn* column = DBGridEh1->SelectedColumn();
    TDataSet* ds = DBGridEh1->DataSet();
    if (!relation || !column || !ds || !column->Field() || column->Field()->AsString().isEmpty()) return;
    TField* numberField = ds->FindField(relation->BlNoName);
    TField* kindField = ds->FindField(relation->BlKindName);
    if (!numberField || !kindField) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on leaving the method, even if the opener throws.
    struct RestoreCursor {
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restore;
    // Both values are copied out first, so the opener gets texts that do not change if the dataset
    // moves or closes while it runs.
    const QString kind = kindField->AsString(), number = numberField->AsString();
    if (!kind.isEmpty() && !number.isEmpty() && OpenRelatedBill()) OpenRelatedBill()(kind, number);
}

void TTViewbackForm::actViewColExecute()
{
    TDataSet* ds = DBGridEh1->DataSet();
    if (ds && ds->Active()) ShowFilterFrmExecute(*DBGridEh1);
}

// One ColumnDialog serves all relations, so it is loaded from the grid at each call. The grid
// changes only after mrOk.
void TTViewbackForm::ShowFilterFrmExecute(TDBGrid& grid)
{
    ColumnDialog->LoadFromGridEh(grid);
    if (runColumnDialog(*ColumnDialog) == mrOk) ColumnDialog->ApplyToGridEh(grid);
}

// Keeps the vertical place and the height, and sets only the left edge and the width: a screen
// 1920 wide gives a form of 1570. Without a primary screen the width stays too.
void TTViewbackForm::FormShow()
{
    move(20, y());
    if (QScreen* screen = QGuiApplication::primaryScreen()) resize(screen->geometry().width() - 350, height());
}

} // namespace orvia
