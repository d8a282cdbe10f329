/*
 * Shows documents of one information format in a grid and lets the user narrow, print, export and
 * inspect them. LoadFormatValues sets up what the other methods index into: grid column c is
 * m_columns[c] and grid row r is m_docIds[r]. Moving to another row lays its document out
 * read-only on the second tab. Print and export take their text from the grid instead of reading
 * the values again; for print it is copied into a dataset that a template binds. A query replaces
 * the listed rows but keeps the full list, so that refresh can bring it back.
 */
#include "modules/documents/forms/TTAM013_FormatMessageForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqDialog.h"
#include "framework/forms/print/TvqPrintDesignForm.h"
#include "framework/forms/print/TvqPrintDialog.h"
#include "framework/print/TCellElement.h"
#include "framework/print/TStaticTemplate.h"
#include "modules/documents/core/DocumentQuery.h"
#include "modules/documents/forms/TDocDynamicDefinedControl.h"
#include "modules/documents/forms/TDocQueryDialog.h"
#include "platform/core/Exceptions.h"
#include "platform/db/ClientDataSet.h"
#include "platform/sheet/TXlsxWriter.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QComboBox>
#include <QFileDialog>
#include <QMenu>
#include <QToolBar>

#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::documents {

namespace {

// The fixed columns of the list before the fields.
const char* const FixedColumns[][2] = {{"RowNo", "行号"}, {"DocNo", "文档编号"}, {"KindName", "文档种类"}, {"Title", "标题"}, {"PublishTime", "发布时间"}};

} // namespace

TTAM013_FormatMessageForm::TTAM013_FormatMessageForm(TADOConnection& connection, QWidget* parent) : TvqRootForm(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TAM013_FormatMessageForm"));
    setCaption(QStringLiteral("文档信息浏览窗"));
    resize(800, 600);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The object name set here is what Action() searches for. The grid's context menu below and
    // the print code look actions up that way, so the actions must exist before the menus are
    // filled.
    const auto add = [&](const char* name, const QString& caption, auto slot) {
        QAction* a = bar->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
    };
    add("ActFormatQuery", QStringLiteral("查询"), [this] { query(); });
    add("ActRefresh", QStringLiteral("刷新"), [this] { LoadFormatValues(m_formatNo, m_allDocIds); });
    add("ActFormatPrint", QStringLiteral("打印"), [this] { printList(false); });
    add("ActFormatPrintDesign", QStringLiteral("打印设计"), [this] { designPrint(); });
    add("actFormatPreview", QStringLiteral("打印预览"), [this] { printList(true); });
    add("ActViewCol", QStringLiteral("列表字段"), [this] { chooseColumns(); });
    add("ActExport", QStringLiteral("导出"), [this] { exportList(); });
    add("ActFormatClose", QStringLiteral("退出"), [this] { close(); });
    // The dialogs run through replaceable functions, so a caller can answer them without a window.
    // By default only mrYes counts as a query to carry out.
    RunQuery = [](TDocQueryDialog& dialog) { return dialog.ShowModal() == mrYes; };
    RunColumnChooser = [](TvqDialog& dialog, QListWidget&) { return dialog.ShowModal(); };
    AskExportFile = [this] {
        // Takes what follows the first full-width colon of the label, so "格式种类：合同" suggests
        // "合同.xlsx". A further colon inside the format's name is kept.
        return QFileDialog::getSaveFileName(this, QStringLiteral("导出"), LabelFormat->text().section(u'：', 1) + QStringLiteral(".xlsx"),
                                            QStringLiteral("Excel (*.xlsx)"));
    };
    layout->addWidget(bar);
    LabelFormat = new QLabel(this);
    GridFormat = new QTableWidget(this);
    GridFormat->setObjectName(QStringLiteral("GridFormat"));
    GridFormat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridFormat->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridFormat->verticalHeader()->hide();
    CheckBoxField = new QCheckBox(QStringLiteral("全选"), this);
    CheckBoxField->setObjectName(QStringLiteral("CheckBoxField"));
    CheckBoxField->setToolTip(QStringLiteral("全选"));
    // Connected to clicked, which setChecked does not emit: code may set the box without changing
    // the marks of the rows.
    connect(CheckBoxField, &QCheckBox::clicked, this, [this](bool on) {
        for (int r = 0; r < GridFormat->rowCount(); ++r) SetMarked(r, on);
        CheckBoxField->setToolTip(on ? QStringLiteral("全不选") : QStringLiteral("全选"));
    });
    auto* listPage = new QWidget(this);
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(CheckBoxField);
    listLayout->addWidget(GridFormat, 1);
    Pages = new QTabWidget(this);
    Pages->addTab(listPage, QStringLiteral("文档信息列表"));
    auto* singlePanel = new QWidget(Pages);
    singlePanel->setObjectName(QStringLiteral("PanelSingle"));
    auto* singleLayout = new QVBoxLayout(singlePanel);
    singleLayout->setContentsMargins(0, 0, 0, 0);
    m_single = new TDocDynamicDefinedControl(singlePanel, connection);
    singleLayout->addWidget(m_single);
    Pages->addTab(singlePanel, QStringLiteral("文档信息内容"));
    // The list offers its query and export by the right button, the laid-out document its query.
    GridFormat->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const char* name : {"ActFormatQuery", "ActFormatPrint", "ActFormatPrintDesign", "actFormatPreview", "ActViewCol", "ActExport"})
        GridFormat->addAction(Action(QLatin1String(name)));
    m_single->PopupMenu = new QMenu(this);
    m_single->PopupMenu->setObjectName(QStringLiteral("PopupMenuSinglePrint"));
    m_single->PopupMenu->addAction(Action(QStringLiteral("ActFormatQuery")));
    layout->addWidget(LabelFormat);
    layout->addWidget(Pages, 1);
    // The row is -1 when no cell is current, hence the lower bound. A move between columns of the
    // same row arrives here too and lays the document out again.
    connect(GridFormat, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && row < int(m_docIds.size())) ShowSingleDocument(m_docIds[row]);
    });
}

QAction* TTAM013_FormatMessageForm::Action(const QString& name) const { return findChild<QAction*>(name); }

// Defined here because the header only forward-declares the types held by its unique_ptr members.
// Members are destroyed in reverse order, so the template goes before the rows it was bound to.
TTAM013_FormatMessageForm::~TTAM013_FormatMessageForm() = default;

void TTAM013_FormatMessageForm::SetMarked(int row, bool marked)
{
    // A mark exists only as the check state of the row number's item in column 0. A row outside
    // the grid has no item and is ignored.
    if (QTableWidgetItem* number = GridFormat->item(row, 0)) number->setCheckState(marked ? Qt::Checked : Qt::Unchecked);
}

TClientDataSet& TTAM013_FormatMessageForm::BuildPrintDataSet()
{
    // The same dataset object is refilled each time and never replaced, because the template is
    // handed its address when a default layout is built and again in OnFill.
    if (!m_printRows) m_printRows = std::make_unique<TClientDataSet>();
    TClientDataSet& rows = *m_printRows;
    // The previous build's fields are taken away from the last one down, as the shown columns or
    // the format may have changed since.
    rows.Close();
    while (rows.FieldCount() > 0) rows.RemoveField(rows.Fields(rows.FieldCount() - 1));
    rows.FieldDefs().Clear();
    // Maps dataset fields to grid columns. With only column 2 hidden it holds 0, 1, 3, 4 and so
    // on, so field 2 takes its text and label from grid column 3.
    std::vector<int> shown;
    for (int c = 0; c < GridFormat->columnCount(); ++c)
        if (!GridFormat->isColumnHidden(c)) {
            shown.push_back(c);
            rows.FieldDefs().Add(m_columns[c], ftString, 4000);
        }
    rows.CreateDataSet();
    for (size_t i = 0; i < shown.size(); ++i)
        if (const QTableWidgetItem* head = GridFormat->horizontalHeaderItem(shown[i])) rows.Fields(int(i)).SetDisplayLabel(head->text());
    // Rows go out in the grid's order with their listed numbers: marking rows 2 and 5 prints the
    // numbers 2 and 5, not 1 and 2.
    std::vector<int> printed;
    for (int r = 0; r < GridFormat->rowCount(); ++r)
        if (const QTableWidgetItem* number = GridFormat->item(r, 0); number && number->checkState() == Qt::Checked) printed.push_back(r);
    if (printed.empty())
        for (int r = 0; r < GridFormat->rowCount(); ++r) printed.push_back(r);
    for (int r : printed) {
        rows.Append();
        for (size_t i = 0; i < shown.size(); ++i)
            if (const QTableWidgetItem* item = GridFormat->item(r, shown[i])) rows.Fields(int(i)).SetValue(Variant(item->text()));
        rows.Post();
    }
    rows.First();
    return rows;
}

print::TDocDefinedFormTemplate& TTAM013_FormatMessageForm::printTemplate()
{
    // One template serves the form's whole life. OnFill looks at m_printRows when it is called, so
    // the template may be created before any rows were built.
    if (!m_template) {
        m_template = std::make_unique<print::TDocDefinedFormTemplate>(&m_connection);
        m_template->PKName = QStringLiteral("DocID");
        m_template->SetSourcePanel(GridFormat->parentWidget());
        m_template->OnFill = [this](print::TStaticTemplate& t) {
            if (m_printRows) t.BindDetail(*m_printRows);
        };
    }
    // Set on every call, not just at creation, because the style contains the format number and
    // another format may have been loaded meanwhile.
    m_template->BlStyle = printStyle();
    return *m_template;
}

void TTAM013_FormatMessageForm::buildDefaultTemplate(print::TDocDefinedFormTemplate& t)
{
    // Expects BuildPrintDataSet() to have run, since the grid table below is laid out from
    // m_printRows. Clearing first lets the designer ask for the default layout again without
    // doubling the elements.
    t.ClearElements();
    const QString name = LabelFormat->text().section(u'：', 1);
    auto* title = new print::TCellElement(false);
    title->FontName = LabelFormat->font().family();
    title->FontStyle = print::fsBold;
    title->TextContent = name;
    // The title's width follows its text (template units are hundredths of a millimetre).
    const int width = std::max(1000, int(QFontMetrics(LabelFormat->font()).horizontalAdvance(name) * 2540 / 96) + 400);
    title->SetBounds({8000, 1000, 8000 + width, 1500});
    t.AddElement(title);
    t.AddGridTable(nullptr, m_printRows.get(), 1650, 800, PhraseOr(7342, QStringLiteral("文档信息")));
    t.AddDefaultBorder();
    t.Refresh();
}

bool TTAM013_FormatMessageForm::choosePrintTemplate()
{
    print::TDocDefinedFormTemplate& t = printTemplate();
    const QStringList names = t.GetTemplateNames(false);
    // With no stored template the user is sent to the designer, or told so by a message if that
    // action is hidden or disabled. Either way the result is false, so closing the designer does
    // not start a print.
    if (names.isEmpty()) {
        QAction* design = Action(QStringLiteral("ActFormatPrintDesign"));
        if (design->isVisible() && design->isEnabled())
            design->trigger();
        else
            messageBox(this, GetPhrase(1042), GetPhrase(7008) + QStringLiteral("(1042)"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    TvqPrintDialog dialog(this);
    dialog.TemplateNames = names;
    if (!dialog.Execute() || !t.LoadTemplateXml(dialog.ChosenTemplateName)) return false;
    // Built only once a template is chosen and loaded, from the marks and columns as they stand
    // then, and before OpenData so that the rows are there to bind.
    BuildPrintDataSet();
    t.OpenData(QString());
    return true;
}

void TTAM013_FormatMessageForm::printList(bool preview)
{
    if (!choosePrintTemplate()) return;
    print::TDocDefinedFormTemplate& t = printTemplate();
    if (!preview) {
        t.Print();
        return;
    }
    // Only the preview is given the style, the user's number and the server's time; direct
    // printing has already returned. Without a data module the user's number is empty.
    TvqDM* dm = DataModule();
    t.SetPermitInfo(printStyle(), QString(), dm ? dm->LoginInfo.HandlerNo : QString(), GetServerDateTime(&m_connection).serial());
    t.Preview();
}

void TTAM013_FormatMessageForm::chooseColumns()
{
    TvqDialog dialog(this);
    dialog.setDataModule(DataModule());
    dialog.setCaption(QStringLiteral("列表字段"));
    dialog.resize(300, 400);
    auto* columns = new QListWidget(dialog.ClientArea());
    columns->setObjectName(QStringLiteral("ListColumns"));
    (new QVBoxLayout(dialog.ClientArea()))->addWidget(columns);
    // The row number carries the marks: it stays.
    for (int c = 1; c < GridFormat->columnCount(); ++c) {
        const QTableWidgetItem* head = GridFormat->horizontalHeaderItem(c);
        auto* item = new QListWidgetItem(head ? head->text() : m_columns.value(c), columns);
        // The grid column travels with the item, because the list starts at column 1 and its own
        // index is therefore one less.
        item->setData(Qt::UserRole, c);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(GridFormat->isColumnHidden(c) ? Qt::Unchecked : Qt::Checked);
    }
    QPushButton* ok = dialog.AddButton(QStringLiteral("btnOk"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, &dialog, [&dialog] { dialog.setModalResult(mrOk); });
    if (RunColumnChooser(dialog, *columns) != mrOk) return;
    // Rebuilt by name rather than by index: after another format is loaded the same index may
    // belong to a different field, while a fixed column such as Title stays hidden. Cancelling
    // leaves the set untouched.
    m_hiddenColumns.clear();
    for (int i = 0; i < columns->count(); ++i) {
        const int c = columns->item(i)->data(Qt::UserRole).toInt();
        const bool hidden = columns->item(i)->checkState() != Qt::Checked;
        GridFormat->setColumnHidden(c, hidden);
        if (hidden) m_hiddenColumns.insert(m_columns.value(c));
    }
}

void TTAM013_FormatMessageForm::designPrint()
{
    WaitCursor wait;
    print::TDocDefinedFormTemplate& t = printTemplate();
    TvqPrintDesignForm designer(this);
    designer.SetTemplate(&t);
    // The designer's argument is not used: printTemplate() returns the same object that was given
    // to SetTemplate. The rows are built before the layout that refers to them.
    designer.DefaultTemplateBuilder = [this](print::TBillPrintTemplate&) {
        BuildPrintDataSet();
        buildDefaultTemplate(printTemplate());
        printTemplate().OpenData(QString());
    };
    designer.DataOpener = [](print::TBillPrintTemplate& tt) { tt.OpenData(QString()); };
    designer.PrintLabelBox()->setVisible(false);
    BuildPrintDataSet();
    // When no first template can be loaded, the design starts from the default layout. The rows
    // built just above are needed in both cases.
    if (!designer.LoadTemplate(designer.GetFirstTemplateName())) buildDefaultTemplate(t);
    t.OpenData(QString());
    designer.Execute();
}

void TTAM013_FormatMessageForm::query()
{
    TDocQueryDialog dialog(m_connection, this);
    dialog.setDataModule(DataModule());
    dialog.setCaption(QStringLiteral("文档格式信息查询窗"));
    // findData gives -1 for a format the box does not hold, and the first entry is then shown. The
    // box is locked because the list's columns belong to m_formatNo.
    dialog.FormatBox->setCurrentIndex(std::max(0, dialog.FormatBox->findData(m_formatNo)));
    dialog.FormatBox->setEnabled(false);
    dialog.SetFormat(m_formatNo);
    dialog.ShowFormatPanel(true);
    if (!RunQuery(dialog)) return;
    // Only the information conditions: the list is what the viewer handed over.
    DocQuery q;
    q.formatNo = m_formatNo;
    q.inUse = -1;
    // Only the field conditions are copied from the dialog; whatever else it offers has no effect
    // on the result.
    q.fields = dialog.Query().fields;
    DocCondition condition = BuildDocQueryCondition(m_connection, q);
    QStringList found;
    // An empty list needs no statement, as nothing could be kept. Otherwise the search covers all
    // documents and the listed ones are picked out here.
    if (!m_allDocIds.isEmpty()) {
        // The listed ones that meet the condition, in the list's order (a
        // list of any length: the listed IDs are not sent).
        QSet<QString> hits;
        auto rows = bills::openRows(m_connection, QStringLiteral("SELECT D.DocID FROM TAM007 D WHERE ") + condition.text, condition.args);
        for (rows->First(); !rows->Eof(); rows->Next()) hits.insert(rows->Fields(0).AsString().trimmed());
        for (const QString& id : m_allDocIds)
            if (hits.contains(id)) found << id;
    }
    // LoadFormatValues overwrites m_allDocIds with what it lists, so the full list is saved and
    // put back. If 5 documents are narrowed to 2, the next query again searches the 5, and refresh
    // shows all 5.
    const QStringList all = m_allDocIds;
    LoadFormatValues(m_formatNo, found);
    m_allDocIds = all;
}

void TTAM013_FormatMessageForm::exportList()
{
    const QString name = AskExportFile();
    if (name.isEmpty()) return;
    // Close() is inside the try block too, so an error thrown while the workbook is being finished
    // is also shown to the user.
    try {
        TXlsxWriter sheet(name);
        sheet.AddSheet(LabelFormat->text().section(u'：', 1));
        TCellFormat head;
        head.bold = true;
        // Covers the whole grid, hidden columns and unmarked rows included, unlike printing.
        // Headings take sheet row 0, so grid row r lands in sheet row r + 1.
        for (int c = 0; c < GridFormat->columnCount(); ++c)
            sheet.WriteText(0, c, GridFormat->horizontalHeaderItem(c) ? GridFormat->horizontalHeaderItem(c)->text() : QString(), head);
        for (int r = 0; r < GridFormat->rowCount(); ++r)
            for (int c = 0; c < GridFormat->columnCount(); ++c)
                if (const QTableWidgetItem* item = GridFormat->item(r, c)) sheet.WriteText(r + 1, c, item->text());
        sheet.Close();
    } catch (const std::exception& e) {
        messageBox(this, QString::fromUtf8(e.what()), captionHint(), MB_OK | MB_ICONERROR);
    }
}

void TTAM013_FormatMessageForm::ShowSingleDocument(const QString& docId)
{
    // Format and document number are both set before Reload(), which works from them. The grid and
    // its current row are not touched.
    m_single->SetFormatNo(m_formatNo);
    m_single->DocID = docId;
    m_single->Reload();
    m_single->SetReadOnly(true);
}

void TTAM013_FormatMessageForm::LoadFormatValues(const QString& formatNo, const QStringList& docIds)
{
    m_columns.clear();
    // Refresh and query pass this form's own members by reference, so docIds may be m_allDocIds
    // and formatNo may be m_formatNo. Clearing either member before these assignments would empty
    // the argument as well.
    m_docIds = docIds;
    m_allDocIds = docIds;
    m_formatNo = formatNo;
    QStringList captions;
    for (const auto& c : FixedColumns) {
        m_columns << QLatin1String(c[0]);
        captions << QString::fromUtf8(c[1]);
    }
    auto format = bills::openRows(m_connection, QStringLiteral("SELECT DocFormatName FROM TAM013 WHERE DocFormatKindNo = :F"), {{QStringLiteral("F"), Variant(formatNo)}});
    // A format without a row in TAM013 is labelled with its number. Print title, sheet name and
    // export file name are all cut from this text, so the colon must stay.
    LabelFormat->setText(QStringLiteral("格式种类：") + (format->IsEmpty() ? formatNo : format->Fields(0).AsString()));
    auto fields = bills::openRows(m_connection, QStringLiteral("SELECT FieldNo, FieldName FROM TAM014 WHERE DocFormatKindNo = :F ORDER BY Sn, FieldNo"),
                                  {{QStringLiteral("F"), Variant(formatNo)}});
    // Remembers the grid column of each field. The five fixed columns take 0 to 4, so the first
    // field of the format gets column 5.
    QHash<QString, int> fieldColumn;
    for (fields->First(); !fields->Eof(); fields->Next()) {
        const QString no = fields->Fields(0).AsString().trimmed();
        fieldColumn.insert(no, int(m_columns.size()));
        m_columns << no;
        captions << (fields->Fields(1).AsString().isEmpty() ? no : fields->Fields(1).AsString());
    }
    GridFormat->clear();
    GridFormat->setColumnCount(int(m_columns.size()));
    GridFormat->setHorizontalHeaderLabels(captions);
    // Set for every column, shown ones too: clear() removes the items but not the hidden state,
    // which would otherwise pass to whatever field now has that index.
    for (int c = 0; c < int(m_columns.size()); ++c) GridFormat->setColumnHidden(c, m_hiddenColumns.contains(m_columns[c]));
    GridFormat->setRowCount(int(docIds.size()));
    QHash<QString, int> rowOf;
    for (int r = 0; r < int(docIds.size()); ++r) {
        // Rows are found again by document number. Numbers read back are trimmed, so those handed
        // in must be trimmed and distinct for each row to be filled.
        rowOf.insert(docIds[r], r);
        auto* number = new QTableWidgetItem(QString::number(r + 1));
        number->setFlags(number->flags() | Qt::ItemIsUserCheckable);
        number->setCheckState(Qt::Unchecked);
        GridFormat->setItem(r, 0, number);
    }
    // The documents' own columns, then every value of the format's fields in
    // one pass, 2,000 documents a statement (a call carries at most 2,100 values).
    constexpr qsizetype Chunk = 2000;
    // 4,500 documents make three rounds, starting at 0, 2000 and 4000, the last with 500. A full
    // round carries 2,001 values with the format number.
    for (qsizetype from = 0; from < docIds.size(); from += Chunk) {
        bills::SqlArgs args{{QStringLiteral("F"), Variant(formatNo)}};
        QStringList marks;
        for (qsizetype i = from; i < std::min(docIds.size(), from + Chunk); ++i) {
            // Numbering restarts in each round, so document 2000 is :D0 again. The argument's name
            // is the mark without its colon.
            marks << QStringLiteral(":D%1").arg(i - from);
            args.emplace_back(marks.last().mid(1), Variant(docIds[i]));
        }
        const QString in = marks.join(u',');
        // The format number stands first in args and is skipped here, because this statement has
        // no :F; the second one uses them all. The outer join keeps documents whose kind is not
        // found.
        auto docs = bills::openRows(m_connection,
                                    QStringLiteral("SELECT D.DocID, D.DocNo, K.KindName, D.Title, D.PublishTime FROM TAM007 D LEFT OUTER JOIN TAM001 K "
                                                   "ON K.KindNo = D.KindNo WHERE D.DocID IN (%1)").arg(in),
                                    bills::SqlArgs(args.begin() + 1, args.end()));
        for (docs->First(); !docs->Eof(); docs->Next()) {
            const int r = rowOf.value(docs->Fields(0).AsString().trimmed(), -1);
            if (r < 0) continue;
            // The selected columns line up with the fixed grid columns, DocID standing where the
            // row number is, so one index serves both. A null publishing time leaves its cell
            // without an item.
            for (int c = 1; c < 4; ++c) GridFormat->setItem(r, c, new QTableWidgetItem(docs->Fields(c).AsString()));
            if (!docs->Fields(4).IsNull())
                GridFormat->setItem(r, 4, new QTableWidgetItem(docs->Fields(4).AsDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
        }
        auto values = bills::openRows(m_connection,
                                      QStringLiteral("SELECT V.DocID, V.FieldNo, V.FieldValue FROM TAM015 V INNER JOIN TAM014 F ON F.FieldNo = V.FieldNo "
                                                     "AND F.DocFormatKindNo = :F WHERE V.DocID IN (%1) ORDER BY V.DocID")
                                          .arg(in),
                                      args);
        for (values->First(); !values->Eof(); values->Next()) {
            const int r = rowOf.value(values->Fields(0).AsString().trimmed(), -1);
            // A field that has no column gives -1 and its value is dropped. A document without a
            // value for a field keeps an empty cell.
            const int c = fieldColumn.value(values->Fields(1).AsString().trimmed(), -1);
            if (r >= 0 && c >= 0) GridFormat->setItem(r, c, new QTableWidgetItem(values->Fields(2).AsString()));
        }
    }
    GridFormat->resizeColumnsToContents();
}

bool TTAM013_FormatMessageForm::Locate(const QString& docId)
{
    // Searches the rows listed now, so a document left out by a query is not found. Moving the
    // current cell also shows the document on the second tab through currentCellChanged.
    const int r = int(m_docIds.indexOf(docId));
    if (r < 0) return false;
    GridFormat->setCurrentCell(r, 0);
    return true;
}

QString TTAM013_FormatMessageForm::Value(const QString& docId, const QString& column) const
{
    // Reads the grid's text, so hidden columns answer as well. RowNo gives the position counted
    // from 1.
    const int r = int(m_docIds.indexOf(docId)), c = int(m_columns.indexOf(column));
    const QTableWidgetItem* item = r >= 0 && c >= 0 ? GridFormat->item(r, c) : nullptr;
    return item ? item->text() : QString();
}

} // namespace orvia::modules::documents
