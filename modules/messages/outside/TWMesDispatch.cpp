#include "modules/messages/outside/TWMesDispatch.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::messages {

namespace {

constexpr const char* Kind = "TDA007";

// The listed columns: field, title; the first is the mark.
const QList<QPair<QString, QString>>& columns()
{
    static const QList<QPair<QString, QString>> c{{QStringLiteral("Mark"), QString()},
                                                  {QStringLiteral("CallNo"), QStringLiteral("手机号码")},
                                                  {QStringLiteral("CustName"), QStringLiteral("姓名")},
                                                  {QStringLiteral("CAUnitNm"), QStringLiteral("外部单位")},
                                                  {QStringLiteral("ReceiveTime"), QStringLiteral("发送时间")},
                                                  {QStringLiteral("MessageText"), QStringLiteral("短信息正文")},
                                                  {QStringLiteral("TransactMark"), QStringLiteral("是否处理")}};
    return c;
}

DateTime dayStart(const QDate& d) { return DateTime::fromDate(d.year(), d.month(), d.day()); }

} // namespace

TWMesDispatch::TWMesDispatch(TADOConnection& connection, QWidget* parent) : TVQInfoRootForm(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TWMesDispatch"));
    setWindowTitle(QStringLiteral("外来短信管理"));
    resize(820, 520);
    auto* layout = new QVBoxLayout(ClientArea());
    auto* bar = new QHBoxLayout;
    auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), ClientArea());
        b->setObjectName(QString::fromLatin1(name));
        bar->addWidget(b);
        return b;
    };
    actRefresh = button("actRefresh", "刷新");
    ActQuery = button("ActQuery", "查询");
    actDelete = button("actDelete", "删除");
    bar->addStretch(1);
    layout->addLayout(bar);
    Grid = new QTableWidget(ClientArea());
    Grid->setObjectName(QStringLiteral("DBGridEh1"));
    Grid->setColumnCount(int(columns().size()));
    QStringList titles;
    for (const auto& c : columns()) titles << c.second;
    Grid->setHorizontalHeaderLabels(titles);
    Grid->verticalHeader()->hide();
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(Grid, 3);
    TextMemo = new QPlainTextEdit(ClientArea());
    TextMemo->setObjectName(QStringLiteral("TextMemo"));
    TextMemo->setReadOnly(true);
    layout->addWidget(TextMemo, 1);
    connect(actRefresh, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(actDelete, &QPushButton::clicked, this, [this] { DeleteMarked(); });
    connect(ActQuery, &QPushButton::clicked, this, [this] { OpenQueryDialog(); });
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        TextMemo->setPlainText(row >= 0 && Grid->item(row, 5) ? Grid->item(row, 5)->text() : QString());
    });
    connect(Grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_loading || item->column() != 0) return;
        SetMarked(item->data(Qt::UserRole).toString(), item->checkState() == Qt::Checked);
    });
    // A click on the mark column's title clears the marks, or marks every row.
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section != 0) {
            Grid->sortItems(section);
            return;
        }
        const bool any = !m_marked.isEmpty();
        for (int r = 0; r < Grid->rowCount(); ++r) SetMarked(Grid->item(r, 0)->data(Qt::UserRole).toString(), !any);
    });
    applyRights();
    load();
}

void TWMesDispatch::applyRights()
{
    TvqDM* dm = TvqDM::Instance();
    if (!dm || dm->LoginInfo.LoginID == 1) return;
    const int object = dm->GetObjectNoOfBillKind(QString::fromLatin1(Kind));
    const QStringList held = object > 0 ? GetPermittedHandles(object).split(u',', Qt::SkipEmptyParts) : QStringList();
    ActQuery->setVisible(held.contains(QStringLiteral("104")));
    actDelete->setVisible(held.contains(QStringLiteral("204")));
}

void TWMesDispatch::Query(const IncomingSmsConditions& c)
{
    if (c.From.isValid() && c.To.isValid() && c.To < c.From) throw Exception(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    m_conditions = c;
    load();
}

void TWMesDispatch::Refresh() { load(); }

void TWMesDispatch::load()
{
    // Only what does not come from an employee's number, and not yet dealt with.
    QString sql = QStringLiteral("SELECT ID, CallNo, CustName, CAUnitNm, ReceiveTime, MessageText, TransactMark FROM VDA007 "
                                 "WHERE ((CustManNo IS NULL AND EmpNo IS NULL) OR CustManNo IS NOT NULL) AND TransactMark IS NULL");
    bills::SqlArgs args;
    auto add = [&](const QString& term, const QString& name, const Variant& value) {
        sql += QStringLiteral(" AND ") + term;
        args.push_back({name, value});
    };
    const IncomingSmsConditions& c = m_conditions;
    if (!c.CustNo.trimmed().isEmpty()) add(QStringLiteral("CustNo = :CustNo"), QStringLiteral("CustNo"), Variant(c.CustNo.trimmed()));
    if (!c.CustManNo.trimmed().isEmpty()) add(QStringLiteral("CustManNo = :CustManNo"), QStringLiteral("CustManNo"), Variant(c.CustManNo.trimmed()));
    if (!c.CallNo.trimmed().isEmpty())
        add(QStringLiteral("CallNo LIKE :CallNo ESCAPE '\\'"), QStringLiteral("CallNo"), Variant(LikeContainsPattern(c.CallNo.trimmed())));
    // The end date takes its whole day.
    if (c.From.isValid()) add(QStringLiteral("ReceiveTime >= :FromTime"), QStringLiteral("FromTime"), Variant(dayStart(c.From)));
    if (c.To.isValid()) add(QStringLiteral("ReceiveTime < :ToTime"), QStringLiteral("ToTime"), Variant(dayStart(c.To.addDays(1))));
    if (!c.MessageText.trimmed().isEmpty())
        add(QStringLiteral("MessageText LIKE :Text ESCAPE '\\'"), QStringLiteral("Text"), Variant(LikeContainsPattern(c.MessageText.trimmed())));
    sql += QStringLiteral(" ORDER BY ReceiveTime DESC, ID DESC");
    auto rows = bills::openRows(m_connection, sql, args);
    m_loading = true;
    m_marked.clear();
    Grid->setSortingEnabled(false);
    Grid->setRowCount(0);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const int r = Grid->rowCount();
        Grid->insertRow(r);
        const QString id = rows->FieldByName(QStringLiteral("ID")).AsString();
        for (int col = 0; col < columns().size(); ++col) {
            auto* item = new QTableWidgetItem;
            item->setData(Qt::UserRole, id);
            if (col == 0) {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            } else if (columns()[col].first == u"ReceiveTime") {
                item->setText(rows->FieldByName(QStringLiteral("ReceiveTime")).Value().toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")));
            } else {
                item->setText(rows->FieldByName(columns()[col].first).AsString().trimmed());
            }
            Grid->setItem(r, col, item);
        }
    }
    m_loading = false;
    Grid->resizeColumnsToContents();
    if (Grid->rowCount() > 0) Grid->setCurrentCell(0, 1);
    else TextMemo->clear();
    updateActions();
}

void TWMesDispatch::SetMarked(const Variant& id, bool on)
{
    const QString key = id.toString();
    if (on) m_marked.insert(key);
    else m_marked.remove(key);
    m_loading = true;
    for (int r = 0; r < Grid->rowCount(); ++r)
        if (Grid->item(r, 0)->data(Qt::UserRole).toString() == key) Grid->item(r, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    m_loading = false;
    updateActions();
}

void TWMesDispatch::updateActions() { actDelete->setEnabled(!m_marked.isEmpty()); }

void TWMesDispatch::DeleteMarked()
{
    if (m_marked.isEmpty()) return;
    if (MessageBox(this, QStringLiteral("是否要删除所选择的消息？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
    QStringList marks;
    bills::SqlArgs args;
    for (const QString& id : m_marked) {
        const QString name = QStringLiteral("ID%1").arg(args.size());
        marks << u':' + name;
        args.push_back({name, Variant(id.toLongLong())});
    }
    try {
        TOperationScope scope(m_connection, TOperation::OfBill(QString::fromLatin1(Kind), 204, {}));
        bills::execute(m_connection, QStringLiteral("DELETE FROM TDA007 WHERE ID IN (%1)").arg(marks.join(u',')), args);
        scope.commit();
    } catch (const std::exception& e) {
        load();
        MessageBox(this, QStringLiteral("删除信息出错！\r\n") + QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_ICONERROR);
        return;
    }
    load();
}

int TWMesDispatch::RowCount() const { return Grid->rowCount(); }

QStringList TWMesDispatch::Column(const QString& field) const
{
    int col = -1;
    for (int i = 0; i < columns().size(); ++i)
        if (columns()[i].first == field) col = i;
    QStringList out;
    for (int r = 0; r < Grid->rowCount(); ++r) out << (col == 0 ? Grid->item(r, 0)->data(Qt::UserRole).toString() : Grid->item(r, col)->text());
    return out;
}

void TWMesDispatch::OpenQueryDialog()
{
    TvqDialog dialog(this);
    dialog.setObjectName(QStringLiteral("QueryDialog"));
    dialog.setWindowTitle(QStringLiteral("查询框"));
    dialog.resize(325, 235);
    auto* form = new QFormLayout(dialog.ClientArea());
    auto* unit = new QComboBox(dialog.ClientArea());
    unit->setObjectName(QStringLiteral("CustNo"));
    unit->addItem(QStringLiteral("  <全  部>"), QString());
    auto units = bills::openRows(m_connection, QStringLiteral("SELECT CAUnitNo, CAUnitNm FROM TAF071 WHERE StopUseState = 1 ORDER BY CAUnitNm"));
    for (units->First(); !units->Eof(); units->Next())
        unit->addItem(units->FieldByName(QStringLiteral("CAUnitNm")).AsString().trimmed(), units->FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed());
    auto* person = new QComboBox(dialog.ClientArea());
    person->setObjectName(QStringLiteral("CustManNo"));
    auto fillPersons = [this, person, unit] {
        person->clear();
        person->addItem(QStringLiteral("  <全  部>"), QString());
        const QString custNo = unit->currentData().toString();
        if (custNo.isEmpty()) return;
        auto rows = bills::openRows(m_connection, QStringLiteral("SELECT CustManNo, Name FROM TAD007 WHERE CustNo = :CustNo ORDER BY Name"),
                                    {{QStringLiteral("CustNo"), Variant(custNo)}});
        for (rows->First(); !rows->Eof(); rows->Next())
            person->addItem(rows->FieldByName(QStringLiteral("Name")).AsString().trimmed(), rows->FieldByName(QStringLiteral("CustManNo")).AsString().trimmed());
    };
    fillPersons();
    connect(unit, &QComboBox::currentIndexChanged, &dialog, fillPersons);
    auto* number = new QLineEdit(m_conditions.CallNo, dialog.ClientArea());
    number->setObjectName(QStringLiteral("CallNo"));
    auto dateRow = [&](const char* name, const QDate& value) {
        auto* row = new QHBoxLayout;
        auto* on = new QCheckBox(dialog.ClientArea());
        on->setObjectName(QString::fromLatin1(name) + QStringLiteral("Set"));
        auto* edit = new QDateEdit(value.isValid() ? value : BusinessClock::currentDate(), dialog.ClientArea());
        edit->setObjectName(QString::fromLatin1(name));
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setCalendarPopup(true);
        on->setChecked(value.isValid());
        row->addWidget(on);
        row->addWidget(edit, 1);
        return std::pair{row, std::pair{on, edit}};
    };
    auto [fromRow, from] = dateRow("ReceiveTimeFrom", m_conditions.From);
    auto [toRow, to] = dateRow("ReceiveTimeTo", m_conditions.To);
    auto* text = new QLineEdit(m_conditions.MessageText, dialog.ClientArea());
    text->setObjectName(QStringLiteral("MessageText"));
    form->addRow(QStringLiteral("外部单位:"), unit);
    form->addRow(QStringLiteral("外部人员:"), person);
    form->addRow(QStringLiteral("手机号码:"), number);
    form->addRow(QStringLiteral("发送时间:"), fromRow);
    form->addRow(QStringLiteral("至:"), toRow);
    form->addRow(QStringLiteral("短信内容:"), text);
    auto* ok = dialog.AddButton(QStringLiteral("ActDoQuery"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, &dialog, [&, fromPair = from, toPair = to] {
        IncomingSmsConditions c;
        c.CustNo = unit->currentData().toString();
        c.CustManNo = person->currentData().toString();
        c.CallNo = number->text();
        c.MessageText = text->text();
        if (fromPair.first->isChecked()) c.From = fromPair.second->date();
        if (toPair.first->isChecked()) c.To = toPair.second->date();
        try {
            Query(c);
            dialog.setModalResult(mrOk);
        } catch (const std::exception& e) {
            MessageBox(&dialog, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_ICONINFORMATION);
        }
    });
    connect(dialog.btnCancel(), &QPushButton::clicked, &dialog, [&dialog] { dialog.setModalResult(mrCancel); });
    RunModal(dialog);
}

} // namespace orvia::modules::messages
