#include "modules/documents/forms/TTAM013_FormatMessageForm.h"

#include "framework/data/bills/BillSql.h"
#include "modules/documents/forms/TDocDynamicDefinedControl.h"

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
    layout->addWidget(LabelFormat);
    layout->addWidget(Pages, 1);
    connect(GridFormat, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && row < int(m_docIds.size())) ShowSingleDocument(m_docIds[row]);
    });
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
    if (docIds.isEmpty()) return;
    // The documents' own columns, then every value of the format's fields in one pass.
    bills::SqlArgs args{{QStringLiteral("F"), Variant(formatNo)}};
    QStringList marks;
    for (int i = 0; i < int(docIds.size()); ++i) {
        marks << QStringLiteral(":D%1").arg(i);
        args.emplace_back(QStringLiteral("D%1").arg(i), Variant(docIds[i]));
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
