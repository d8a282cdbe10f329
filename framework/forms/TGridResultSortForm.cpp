#include "framework/forms/TGridResultSortForm.h"

#include "framework/data/ado/TADOCommand.h"
#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

struct Item {
    Variant id;
    QString name;
};

// In the order shown: a title sort is the list's own view, which a clone would not share.
std::vector<Item> itemsOf(TDataSet& list)
{
    std::vector<Item> out;
    for (list.First(); !list.Eof(); list.Next())
        out.push_back({list.FieldByName(QStringLiteral("ID")).Value(), list.FieldByName(QStringLiteral("Name")).AsString()});
    return out;
}

// Rewritten in place: the list keeps its rows, only their values move.
void writeItems(TDataSet& list, const std::vector<Item>& items)
{
    size_t i = 0;
    for (list.First(); !list.Eof() && i < items.size(); list.Next(), ++i) {
        list.Edit();
        list.FieldByName(QStringLiteral("ID")).SetValue(items[i].id);
        list.FieldByName(QStringLiteral("Name")).SetValue(items[i].name);
        list.Post();
    }
}

} // namespace

TGridResultSortForm::TGridResultSortForm(QWidget* parent, TADOConnection* connection)
    : TvqDialog(parent), m_list(std::make_unique<TDataSet>())
{
    setWindowTitle(QStringLiteral("排序"));
    resize(276, 425);
    m_connection = connection ? connection : (TvqDM::Instance() ? &TvqDM::Instance()->DBConn : nullptr);
    auto* layout = new QVBoxLayout(ClientArea());
    m_source = new TDataSource(this);
    m_source->setDataSet(m_list.get());
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("GridShift"));
    m_grid->SetDataSource(m_source);
    m_grid->SetReadOnly(true);
    m_grid->SetRowSelect(true);
    m_grid->viewport()->installEventFilter(this);
    m_grid->OnTitleClick = [this](TColumn&) { AdoptSortedOrder(); };
    layout->addWidget(m_grid);
    QPushButton* ok = AddButton(QStringLiteral("BitBtnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] {
        ActPostExecute();
        setModalResult(mrOk);
        close();
    });
}

TGridResultSortForm::~TGridResultSortForm() = default;

void TGridResultSortForm::SetParams(const QString& listSql, const QString& tableName, const QString& keyField,
                                    const QString& orderField, const QString& groupField, const Variant& groupValue,
                                    const QString& extraCondition)
{
    m_table = tableName;
    m_key = keyField;
    m_order = orderField;
    m_groupField = groupField;
    m_groupValue = groupValue;
    m_extra = extraCondition;
    TADODataSet read;
    read.SetConnection(m_connection);
    read.SetCommandText(listSql);
    read.Open();
    m_list = std::make_unique<TDataSet>();
    m_list->CreateField("ID", read.FieldByName(QStringLiteral("ID")).DataType(), 40);
    m_list->CreateField("Name", ftString, 200);
    m_list->CreateDataSet();
    for (read.First(); !read.Eof(); read.Next())
        m_list->AppendRecord({read.FieldByName(QStringLiteral("ID")).Value(), read.FieldByName(QStringLiteral("Name")).AsString()});
    m_list->First();
    m_source->setDataSet(m_list.get());
    m_list->FieldByName(QStringLiteral("ID")).SetVisible(false);
    m_list->FieldByName(QStringLiteral("Name")).SetDisplayLabel(QStringLiteral(" "));
    TGridColumnAutoFit(m_grid).AutoFit();
}

void TGridResultSortForm::MoveRow(int source, int target)
{
    std::vector<Item> items = itemsOf(*m_list);
    const int n = int(items.size());
    if (source < 1 || target < 1 || source > n || target > n || source == target) return;
    const Item moved = items[size_t(source - 1)];
    items.erase(items.begin() + (source - 1));
    items.insert(items.begin() + (target - 1), moved);
    writeItems(*m_list, items);
    m_list->SetRecNo(target);
}

void TGridResultSortForm::AdoptSortedOrder()
{
    const std::vector<Item> sorted = itemsOf(*m_list);
    m_list->SetSort(QString());
    writeItems(*m_list, sorted);
    m_list->First();
}

void TGridResultSortForm::ActPostExecute()
{
    if (m_table.isEmpty() || m_key.isEmpty() || m_order.isEmpty() || !m_connection) return;
    QString extra = m_extra;
    const bool byGroup = extra.isEmpty() && !m_groupField.isEmpty();
    if (byGroup) extra = QStringLiteral(" AND %1 = :GroupValue").arg(m_groupField);
    const std::vector<Item> items = itemsOf(*m_list);
    if (items.empty()) return;
    TADOTransaction transaction(*m_connection);
    int n = 0;
    for (const Item& item : items) {
        TADOCommand update;
        update.SetConnection(m_connection);
        update.SetCommandText(
            QStringLiteral("UPDATE %1 SET %2 = :Position WHERE %3 = :RowKey").arg(m_table, m_order, m_key) + extra);
        update.Parameters().ParamByName(QStringLiteral("Position")).SetValue(++n);
        update.Parameters().ParamByName(QStringLiteral("RowKey")).SetValue(item.id);
        if (byGroup) update.Parameters().ParamByName(QStringLiteral("GroupValue")).SetValue(m_groupValue);
        update.Execute();
    }
    transaction.commit();
}

bool TGridResultSortForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const QModelIndex at = m_grid->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            m_dragRow = at.isValid() ? at.row() + 1 : 0;
        } else if (event->type() == QEvent::MouseButtonRelease && m_dragRow > 0) {
            const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint() - QPoint(2, 0);
            const QModelIndex at = m_grid->indexAt(p);
            const int source = m_dragRow;
            m_dragRow = 0;
            if (at.isValid()) MoveRow(source, at.row() + 1);
        }
    }
    return TvqDialog::eventFilter(watched, event);
}

} // namespace orvia
