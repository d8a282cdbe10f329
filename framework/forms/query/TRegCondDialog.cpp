#include "framework/forms/query/TRegCondDialog.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/query/TVQTaxiDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia {

namespace {

enum Column { CName, CField, CGroupNo, CGroupType, CBuild, CTable, COnly, CParam, ColumnCount };
const QStringList GroupTypes{QStringLiteral("普通"), QStringLiteral("互斥"), QStringLiteral("同选")};
const QStringList BuildTypes{QStringLiteral("一般编码"), QStringLiteral("树型编码"), QStringLiteral("单值"),
                             QStringLiteral("范围值"), QStringLiteral("包含")};

QComboBox* codeCombo(QWidget* parent, const QStringList& names, int code, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(names);
    c->setCurrentIndex(std::clamp(code, 1, int(names.size())) - 1);
    return c;
}

} // namespace

TRegCondDialog::TRegCondDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("RegCondDialog"));
    setWindowTitle(QStringLiteral("条件注册编辑窗"));
    resize(760, 380);
    auto* v = new QVBoxLayout(ClientArea());
    Grid = new QTableWidget(0, ColumnCount, ClientArea());
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("条件名称"), QStringLiteral("字段名"), QStringLiteral("组号"),
                                     QStringLiteral("组类型"), QStringLiteral("形成方式"), QStringLiteral("所属数据表"),
                                     QStringLiteral("唯一性"), QStringLiteral("特殊参数")});
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    v->addWidget(Grid);
    ActOK = new QAction(QStringLiteral("确定"), this);
    ActOK->setObjectName(QStringLiteral("ActOK"));
    ActSetOrder = new QAction(QStringLiteral("排序"), this);
    ActSetOrder->setObjectName(QStringLiteral("ActSetOrder"));
    ActAddField = new QAction(QStringLiteral("附加字段"), this);
    ActAddField->setObjectName(QStringLiteral("ActAddField"));
    ActDelete = new QAction(QStringLiteral("删除"), this);
    ActDelete->setObjectName(QStringLiteral("ActDelete"));
    for (QAction* a : {ActOK, ActSetOrder, ActAddField}) {
        QPushButton* b = AddButton(QStringLiteral("btn") + a->objectName(), a->text());
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
    }
    connect(ActOK, &QAction::triggered, this, [this] {
        SaveConditions();
        ShowMessage(GetPhrase(7000));
        if (Grid->rowCount()) Grid->setCurrentCell(0, 0);
    });
    connect(ActAddField, &QAction::triggered, this, [this] {
        AddFieldConditions();
        if (Grid->rowCount()) Grid->setCurrentCell(0, 0);
    });
    connect(ActSetOrder, &QAction::triggered, this, [this] {
        QStringList names;
        for (const RegisteredCondition& r : Rows()) names << r.CondName;
        TVQTaxiDialog sorter(QStringLiteral("字段排序窗"), 280, this);
        sorter.SetItems(names);
        if (sorter.ShowModal() == mrOk) ApplyOrder(sorter.Texts());
    });
    connect(ActDelete, &QAction::triggered, this, [this] {
        if (Grid->currentRow() >= 0) Grid->removeRow(Grid->currentRow());
    });
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("DeleteItemMenu"));
        ActDelete->setEnabled(Grid->rowCount() > 0);
        menu.addAction(ActDelete);
        menu.exec(Grid->viewport()->mapToGlobal(at));
    });
}

void TRegCondDialog::Execute(const QString& objectNo, TDataSet* list, const QString& listTable)
{
    m_objectNo = objectNo;
    m_list = list;
    m_listTable = listTable;
    SetRows(TRegisteredConditions(TvqDM::Instance()->DBConn, objectNo).Load());
    if (Grid->rowCount() == 0) AddFieldConditions();
    Grid->resizeColumnsToContents();
}

std::vector<RegisteredCondition> TRegCondDialog::Rows() const
{
    std::vector<RegisteredCondition> out;
    for (int r = 0; r < Grid->rowCount(); ++r) {
        RegisteredCondition c;
        auto text = [&](int col) { return Grid->item(r, col) ? Grid->item(r, col)->text() : QString(); };
        c.CondName = text(CName);
        c.CondField = text(CField);
        c.GroupNo = text(CGroupNo);
        c.GroupType = qobject_cast<QComboBox*>(Grid->cellWidget(r, CGroupType))->currentIndex() + 1;
        c.CondBuildType = qobject_cast<QComboBox*>(Grid->cellWidget(r, CBuild))->currentIndex() + 1;
        c.AscrpDataTable = text(CTable);
        c.OnlyAttribute = Grid->item(r, COnly) && Grid->item(r, COnly)->checkState() == Qt::Checked;
        c.EspecialParame = text(CParam);
        c.CondNo = Grid->item(r, CName) ? Grid->item(r, CName)->data(Qt::UserRole).toString() : QString();
        c.CondSn = Grid->item(r, CName) ? Grid->item(r, CName)->data(Qt::UserRole + 1).toInt() : 0;
        out.push_back(std::move(c));
    }
    return out;
}

void TRegCondDialog::SetRows(const std::vector<RegisteredCondition>& rows)
{
    Grid->setRowCount(0);
    for (const RegisteredCondition& c : rows) {
        const int r = Grid->rowCount();
        Grid->insertRow(r);
        auto* name = new QTableWidgetItem(c.CondName);
        name->setData(Qt::UserRole, c.CondNo);
        name->setData(Qt::UserRole + 1, c.CondSn);
        Grid->setItem(r, CName, name);
        Grid->setItem(r, CField, new QTableWidgetItem(c.CondField));
        Grid->setItem(r, CGroupNo, new QTableWidgetItem(c.GroupNo));
        Grid->setCellWidget(r, CGroupType, codeCombo(Grid, GroupTypes, c.GroupType, "GroupTypeNo"));
        Grid->setCellWidget(r, CBuild, codeCombo(Grid, BuildTypes, c.CondBuildType, "BuildTypeNo"));
        Grid->setItem(r, CTable, new QTableWidgetItem(c.AscrpDataTable));
        auto* only = new QTableWidgetItem;
        only->setFlags(only->flags() | Qt::ItemIsUserCheckable);
        only->setCheckState(c.OnlyAttribute ? Qt::Checked : Qt::Unchecked);
        Grid->setItem(r, COnly, only);
        Grid->setItem(r, CParam, new QTableWidgetItem(c.EspecialParame));
    }
}

void TRegCondDialog::AddFieldConditions()
{
    if (!m_list) return;
    std::vector<RegisteredCondition> rows = Rows();
    for (RegisteredCondition& c : TRegisteredConditions::MissingFields(*m_list, rows, m_listTable)) rows.push_back(std::move(c));
    SetRows(rows);
}

void TRegCondDialog::SaveConditions()
{
    TRegisteredConditions(TvqDM::Instance()->DBConn, m_objectNo).Save(Rows());
    SetRows(TRegisteredConditions(TvqDM::Instance()->DBConn, m_objectNo).Load());
}

void TRegCondDialog::ApplyOrder(const QStringList& names)
{
    std::vector<RegisteredCondition> rows = Rows();
    for (qsizetype k = 0; k < names.size(); ++k) {
        auto at = std::find_if(rows.begin(), rows.end(), [&](const RegisteredCondition& r) { return r.CondName == names[k]; });
        if (at != rows.end()) at->CondSn = int(k) + 1;
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.CondSn < b.CondSn; });
    SetRows(rows);
}

} // namespace orvia
