#include "modules/documents/forms/TTAM013_FormatMessageForm.h"

#include "framework/data/bills/BillSql.h"
#include "modules/documents/core/DocumentQuery.h"
#include "modules/documents/forms/TDocDynamicDefinedControl.h"
#include "modules/documents/forms/TDocQueryDialog.h"
#include "platform/core/Exceptions.h"
#include "platform/sheet/TXlsxWriter.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QMenu>
#include <QToolBar>

#include <QHash>
#include <QHeaderView>
#include <QLabel>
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
    const auto add = [&](const char* name, const QString& caption, auto slot) {
        QAction* a = bar->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
    };
    add("ActFormatQuery", QStringLiteral("查询"), [this] { query(); });
    add("ActRefresh", QStringLiteral("刷新"), [this] { LoadFormatValues(m_formatNo, m_allDocIds); });
    add("ActExport", QStringLiteral("导出"), [this] { exportList(); });
    add("ActFormatClose", QStringLiteral("退出"), [this] { close(); });
    RunQuery = [](TDocQueryDialog& dialog) { return dialog.ShowModal() == mrYes; };
    AskExportFile = [this] {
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
    Pages = new QTabWidget(this);
    Pages->addTab(GridFormat, QStringLiteral("文档信息列表"));
    auto* singlePanel = new QWidget(Pages);
    singlePanel->setObjectName(QStringLiteral("PanelSingle"));
    auto* singleLayout = new QVBoxLayout(singlePanel);
    singleLayout->setContentsMargins(0, 0, 0, 0);
    m_single = new TDocDynamicDefinedControl(singlePanel, connection);
    singleLayout->addWidget(m_single);
    Pages->addTab(singlePanel, QStringLiteral("文档信息内容"));
    // The list offers its query and export by the right button, the laid-out document its query.
    GridFormat->setContextMenuPolicy(Qt::ActionsContextMenu);
    GridFormat->addActions({Action(QStringLiteral("ActFormatQuery")), Action(QStringLiteral("ActExport"))});
    m_single->PopupMenu = new QMenu(this);
    m_single->PopupMenu->setObjectName(QStringLiteral("PopupMenuSinglePrint"));
    m_single->PopupMenu->addAction(Action(QStringLiteral("ActFormatQuery")));
    layout->addWidget(LabelFormat);
    layout->addWidget(Pages, 1);
    connect(GridFormat, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && row < int(m_docIds.size())) ShowSingleDocument(m_docIds[row]);
    });
}

QAction* TTAM013_FormatMessageForm::Action(const QString& name) const { return findChild<QAction*>(name); }

void TTAM013_FormatMessageForm::query()
{
    TDocQueryDialog dialog(m_connection, this);
    dialog.setDataModule(DataModule());
    dialog.setCaption(QStringLiteral("文档格式信息查询窗"));
    dialog.FormatBox->setCurrentIndex(std::max(0, dialog.FormatBox->findData(m_formatNo)));
    dialog.FormatBox->setEnabled(false);
    dialog.SetFormat(m_formatNo);
    dialog.ShowFormatPanel(true);
    if (!RunQuery(dialog)) return;
    // Only the information conditions: the list is what the viewer handed over.
    DocQuery q;
    q.formatNo = m_formatNo;
    q.inUse = -1;
    q.fields = dialog.Query().fields;
    DocCondition condition = BuildDocQueryCondition(m_connection, q);
    QStringList found;
    if (!m_allDocIds.isEmpty()) {
        // The listed ones that meet the condition, in the list's order (a
        // list of any length: the listed IDs are not sent).
        QSet<QString> hits;
        auto rows = bills::openRows(m_connection, QStringLiteral("SELECT D.DocID FROM TAM007 D WHERE ") + condition.text, condition.args);
        for (rows->First(); !rows->Eof(); rows->Next()) hits.insert(rows->Fields(0).AsString().trimmed());
        for (const QString& id : m_allDocIds)
            if (hits.contains(id)) found << id;
    }
    const QStringList all = m_allDocIds;
    LoadFormatValues(m_formatNo, found);
    m_allDocIds = all;
}

void TTAM013_FormatMessageForm::exportList()
{
    const QString name = AskExportFile();
    if (name.isEmpty()) return;
    try {
        TXlsxWriter sheet(name);
        sheet.AddSheet(LabelFormat->text().section(u'：', 1));
        TCellFormat head;
        head.bold = true;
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
    m_single->SetFormatNo(m_formatNo);
    m_single->DocID = docId;
    m_single->Reload();
    m_single->SetReadOnly(true);
}

void TTAM013_FormatMessageForm::LoadFormatValues(const QString& formatNo, const QStringList& docIds)
{
    m_columns.clear();
    m_docIds = docIds;
    m_allDocIds = docIds;
    m_formatNo = formatNo;
    QStringList captions;
    for (const auto& c : FixedColumns) {
        m_columns << QLatin1String(c[0]);
        captions << QString::fromUtf8(c[1]);
    }
    auto format = bills::openRows(m_connection, QStringLiteral("SELECT DocFormatName FROM TAM013 WHERE DocFormatKindNo = :F"), {{QStringLiteral("F"), Variant(formatNo)}});
    LabelFormat->setText(QStringLiteral("格式种类：") + (format->IsEmpty() ? formatNo : format->Fields(0).AsString()));
    auto fields = bills::openRows(m_connection, QStringLiteral("SELECT FieldNo, FieldName FROM TAM014 WHERE DocFormatKindNo = :F ORDER BY Sn, FieldNo"),
                                  {{QStringLiteral("F"), Variant(formatNo)}});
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
    GridFormat->setRowCount(int(docIds.size()));
    QHash<QString, int> rowOf;
    for (int r = 0; r < int(docIds.size()); ++r) {
        rowOf.insert(docIds[r], r);
        GridFormat->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
    }
    // The documents' own columns, then every value of the format's fields in
    // one pass, 2,000 documents a statement (a call carries at most 2,100 values).
    constexpr qsizetype Chunk = 2000;
    for (qsizetype from = 0; from < docIds.size(); from += Chunk) {
        bills::SqlArgs args{{QStringLiteral("F"), Variant(formatNo)}};
        QStringList marks;
        for (qsizetype i = from; i < std::min(docIds.size(), from + Chunk); ++i) {
            marks << QStringLiteral(":D%1").arg(i - from);
            args.emplace_back(marks.last().mid(1), Variant(docIds[i]));
        }
        const QString in = marks.join(u',');
        auto docs = bills::openRows(m_connection,
                                    QStringLiteral("SELECT D.DocID, D.DocNo, K.KindName, D.Title, D.PublishTime FROM TAM007 D LEFT OUTER JOIN TAM001 K "
                                                   "ON K.KindNo = D.KindNo WHERE D.DocID IN (%1)").arg(in),
                                    bills::SqlArgs(args.begin() + 1, args.end()));
        for (docs->First(); !docs->Eof(); docs->Next()) {
            const int r = rowOf.value(docs->Fields(0).AsString().trimmed(), -1);
            if (r < 0) continue;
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
            const int c = fieldColumn.value(values->Fields(1).AsString().trimmed(), -1);
            if (r >= 0 && c >= 0) GridFormat->setItem(r, c, new QTableWidgetItem(values->Fields(2).AsString()));
        }
    }
    GridFormat->resizeColumnsToContents();
}

bool TTAM013_FormatMessageForm::Locate(const QString& docId)
{
    const int r = int(m_docIds.indexOf(docId));
    if (r < 0) return false;
    GridFormat->setCurrentCell(r, 0);
    return true;
}

QString TTAM013_FormatMessageForm::Value(const QString& docId, const QString& column) const
{
    const int r = int(m_docIds.indexOf(docId)), c = int(m_columns.indexOf(column));
    const QTableWidgetItem* item = r >= 0 && c >= 0 ? GridFormat->item(r, c) : nullptr;
    return item ? item->text() : QString();
}

} // namespace orvia::modules::documents
