#include "modules/messages/outside/TWSelCustomerForm.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::messages {

namespace {

QString field(TADODataSet& rows, const char* name) { return rows.FieldByName(QString::fromLatin1(name)).AsString().trimmed(); }

QTableWidget* grid(QWidget* parent, const char* name, const QStringList& titles)
{
    auto* g = new QTableWidget(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setColumnCount(int(titles.size()));
    g->setHorizontalHeaderLabels(titles);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    g->setSortingEnabled(true);
    return g;
}

QTreeWidget* tree(QWidget* parent, const char* name, TADOConnection& c, const QString& sql, const char* key, const char* parentKey,
                  const char* text, QSet<QString>* tops = nullptr)
{
    auto* t = new QTreeWidget(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setHeaderHidden(true);
    QHash<QString, QTreeWidgetItem*> nodes;
    auto rows = bills::openRows(c, sql);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString no = field(*rows, key);
        QTreeWidgetItem* up = nodes.value(field(*rows, parentKey));
        auto* node = up ? new QTreeWidgetItem(up) : new QTreeWidgetItem(t);
        if (!up && tops) tops->insert(no);
        node->setText(0, field(*rows, text));
        node->setData(0, Qt::UserRole, no);
        node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
        node->setCheckState(0, Qt::Unchecked);
        nodes.insert(no, node);
    }
    t->expandAll();
    return t;
}

void setRow(QTableWidget* g, int row, const QStringList& cells, const QString& key)
{
    for (int c = 0; c < cells.size(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        item->setData(Qt::UserRole, key);
        g->setItem(row, c, item);
    }
}

bool validMobile(const QString& mobile)
{
    bool ok = false;
    mobile.trimmed().toLongLong(&ok);
    return ok;
}

} // namespace

TWSelCustomerForm::TWSelCustomerForm(TADOConnection& connection, QWidget* parent) : TVQInfoRootForm(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TWSelCustomerForm"));
    setWindowTitle(QStringLiteral("选择外部人员"));
    resize(900, 560);
    auto* layout = new QGridLayout(ClientArea());

    auto* types = new QHBoxLayout;
    CustTypeCustomer = new QRadioButton(QStringLiteral("客户"), ClientArea());
    CustTypeCustomer->setObjectName(QStringLiteral("CustTypeCustomer"));
    CustTypeSupplier = new QRadioButton(QStringLiteral("供应商"), ClientArea());
    CustTypeSupplier->setObjectName(QStringLiteral("CustTypeSupplier"));
    CustTypeCustomer->setChecked(true);
    CAUnitCheckBox = new QCheckBox(QStringLiteral("关联的外部单位"), ClientArea());
    CAUnitCheckBox->setObjectName(QStringLiteral("CAUnitCheckBox"));
    Label7 = new QLabel(QStringLiteral("全部外部人员"), ClientArea());
    Label7->setObjectName(QStringLiteral("Label7"));
    types->addWidget(CustTypeCustomer);
    types->addWidget(CustTypeSupplier);
    types->addWidget(CAUnitCheckBox);
    types->addWidget(Label7);
    types->addStretch(1);
    layout->addLayout(types, 0, 0, 1, 4);

    CustClsTree = tree(ClientArea(), "CustClsTree", m_connection,
                       QStringLiteral("SELECT CustClsNo, CustClsName, ParentClsNo FROM TAD011 WHERE StopUseState = 1 ORDER BY ClsNoPath"), "CustClsNo",
                       "ParentClsNo", "CustClsName", &m_topClasses);
    SplClsTree = tree(ClientArea(), "SplClsTree", m_connection,
                      QStringLiteral("SELECT SplClsNo, SplClsName, ParentClsNo FROM TAF040 WHERE Start1State = 1 ORDER BY NoPath"), "SplClsNo",
                      "ParentClsNo", "SplClsName", &m_topClasses);
    RoleTree = tree(ClientArea(), "RoleTree", m_connection, QStringLiteral("SELECT PartNo, PartName, ParentPartNo FROM TAD008 ORDER BY NoPath"),
                    "PartNo", "ParentPartNo", "PartName");
    auto* trees = new QVBoxLayout;
    trees->addWidget(CustClsTree, 2);
    trees->addWidget(SplClsTree, 2);
    trees->addWidget(new QLabel(QStringLiteral("角色："), ClientArea()));
    trees->addWidget(RoleTree, 1);
    layout->addLayout(trees, 1, 0);

    auto* units = new QVBoxLayout;
    auto* unitSearch = new QHBoxLayout;
    auto* unitLabel = new QLabel(QStringLiteral("客户查询:"), ClientArea());
    unitLabel->setObjectName(QStringLiteral("UnitSearchLabel"));
    UnitSearch = new QLineEdit(ClientArea());
    UnitSearch->setObjectName(QStringLiteral("UnitSearch"));
    unitSearch->addWidget(unitLabel);
    unitSearch->addWidget(UnitSearch, 1);
    units->addLayout(unitSearch);
    CustGrid = grid(ClientArea(), "CustDBGridEh", {QStringLiteral("客户")});
    CustGrid->setSortingEnabled(false);
    units->addWidget(CustGrid, 1);
    UnitCount = new QLabel(ClientArea());
    UnitCount->setObjectName(QStringLiteral("UnitCount"));
    units->addWidget(UnitCount);
    layout->addLayout(units, 1, 1);

    auto* persons = new QVBoxLayout;
    auto* personSearch = new QHBoxLayout;
    auto* personLabel = new QLabel(QStringLiteral("客户人员查询:"), ClientArea());
    personLabel->setObjectName(QStringLiteral("PersonSearchLabel"));
    PersonSearch = new QLineEdit(ClientArea());
    PersonSearch->setObjectName(QStringLiteral("PersonSearch"));
    personSearch->addWidget(personLabel);
    personSearch->addWidget(PersonSearch, 1);
    persons->addLayout(personSearch);
    NoGroupBox = new QComboBox(ClientArea());
    NoGroupBox->setObjectName(QStringLiteral("NoGroupBox"));
    persons->addWidget(NoGroupBox);
    CallNoGrid = grid(ClientArea(), "CallNoDBGridEh", {QStringLiteral("客户人员"), QStringLiteral("手机号码")});
    persons->addWidget(CallNoGrid, 1);
    PersonCount = new QLabel(ClientArea());
    PersonCount->setObjectName(QStringLiteral("PersonCount"));
    persons->addWidget(PersonCount);
    layout->addLayout(persons, 1, 2);

    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    auto move = [&](const char* name, const char* caption, std::function<void()> work) {
        auto* b = new QPushButton(QString::fromUtf8(caption), ClientArea());
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedWidth(40);
        connect(b, &QPushButton::clicked, this, std::move(work));
        moves->addWidget(b);
    };
    move("actAdd", ">", [this] {
        if (CallNoGrid->currentRow() >= 0) Add(CallNoGrid->item(CallNoGrid->currentRow(), 0)->data(Qt::UserRole).toString());
    });
    move("actAllAdd", ">>", [this] { AddAll(); });
    move("actDel", "<", [this] {
        if (MainGrid->currentRow() >= 0) Remove(MainGrid->item(MainGrid->currentRow(), 0)->data(Qt::UserRole).toString());
    });
    move("actAllDel", "<<", [this] { RemoveAll(); });
    moves->addStretch(1);
    layout->addLayout(moves, 1, 3);

    auto* chosen = new QVBoxLayout;
    MainGrid = grid(ClientArea(), "MainDBGridEh", {QStringLiteral("外部人员"), QStringLiteral("手机号码"), QStringLiteral("外部单位")});
    chosen->addWidget(MainGrid, 1);
    ChosenCount = new QLabel(ClientArea());
    ChosenCount->setObjectName(QStringLiteral("ChosenCount"));
    chosen->addWidget(ChosenCount);
    layout->addLayout(chosen, 1, 4);

    BitBtn5 = AddButton(QStringLiteral("BitBtn5"), QStringLiteral("确定"));
    BitBtn5->setDefault(true);
    connect(BitBtn5, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(CustTypeCustomer, &QRadioButton::clicked, this, [this] { SetCustType(QStringLiteral("客户")); });
    connect(CustTypeSupplier, &QRadioButton::clicked, this, [this] { SetCustType(QStringLiteral("供应商")); });
    connect(CAUnitCheckBox, &QCheckBox::clicked, this, [this](bool on) { SetRelatedOnly(on); });
    connect(UnitSearch, &QLineEdit::textEdited, this, [this](const QString& t) { SetUnitSearch(t); });
    connect(PersonSearch, &QLineEdit::textEdited, this, [this](const QString& t) { SetPersonSearch(t); });
    connect(CustGrid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0) SelectUnit(row);
    });
    connect(CallNoGrid, &QTableWidget::cellDoubleClicked, this, [this](int row) { Add(CallNoGrid->item(row, 0)->data(Qt::UserRole).toString()); });
    connect(MainGrid, &QTableWidget::cellDoubleClicked, this, [this](int row) { Remove(MainGrid->item(row, 0)->data(Qt::UserRole).toString()); });
    for (QTreeWidget* t : {CustClsTree, SplClsTree, RoleTree})
        connect(t, &QTreeWidget::itemChanged, this, [this, t](QTreeWidgetItem* item) {
            const QString no = item->data(0, Qt::UserRole).toString();
            const bool on = item->checkState(0) == Qt::Checked;
            if (t == RoleTree) CheckRole(no, on);
            else CheckClass(no, on);
        });
    connect(NoGroupBox, &QComboBox::activated, this, [this](int i) { SelectNumberGroup(i); });

    try {
        loadData();
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("数据集初始化错误\r\n") + QString::fromUtf8(e.what()));
    }
    SplClsTree->hide();
    reloadUnits();
}

void TWSelCustomerForm::loadData()
{
    QStringList groups;
    TFiltrNumGroup::FillGroupList(m_connection, groups);
    for (const QString& line : groups) NoGroupBox->addItem(line.section(u'\t', 0, 0), line.section(u'\t', 1));
    for (int kind : {1, 2}) {
        auto call = std::make_unique<TADOStoredProc>();
        call->SetConnection(&m_connection);
        call->SetProcedureName(QStringLiteral("GetOutsidePersonRange;1"));
        call->Parameters().Refresh();
        call->Parameters().ParamByName(QStringLiteral("@Kind")).SetValue(Variant(kind));
        call->Open();
        for (call->First(); !call->Eof(); call->Next()) {
            if (kind == 1) {
                const QString no = call->FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed();
                m_unitOrder << no;
                m_unitNames.insert(no, call->FieldByName(QStringLiteral("CAUnitNm")).AsString().trimmed());
                m_unitTypes.insert(no, call->FieldByName(QStringLiteral("CAUnitTypeNo")).AsInteger());
                continue;
            }
            auto text = [&](const char* f) { return call->FieldByName(QString::fromLatin1(f)).AsString().trimmed(); };
            m_persons.push_back({text("CustNo"), text("CustNm"), text("Name"), text("MobileNo"), text("CustManNo"), text("CustManPartNo")});
        }
    }
    for (const auto& [sql, target] : {std::pair{"SELECT CustNo AS UnitNo, CustClsNo AS ClsNo FROM TAD010", &m_customerClasses},
                                      {"SELECT SplNo AS UnitNo, SplClsNo AS ClsNo FROM TAF041", &m_supplierClasses}}) {
        auto rows = bills::openRows(m_connection, QString::fromLatin1(sql));
        for (rows->First(); !rows->Eof(); rows->Next()) (*target)[field(*rows, "UnitNo")].insert(field(*rows, "ClsNo"));
    }
    auto mine = bills::openRows(m_connection, QStringLiteral("SELECT CustNo FROM TAD006 WHERE EmpNo = :EmpNo"),
                                {{QStringLiteral("EmpNo"), Variant(SenderProfile::Current().EmpNo)}});
    for (mine->First(); !mine->Eof(); mine->Next()) m_myUnits.insert(field(*mine, "CustNo"));
}

bool TWSelCustomerForm::unitOfType(const QString& custNo) const
{
    const int type = m_unitTypes.value(custNo, -1);
    return type == 3 || type == (m_customers ? 1 : 2);
}

QSet<QString> TWSelCustomerForm::visibleUnits() const
{
    QSet<QString> checked;
    for (const QString& c : m_checkedClasses)
        if (!m_topClasses.contains(c)) checked.insert(c);
    const bool anyTop = std::any_of(m_checkedClasses.begin(), m_checkedClasses.end(), [this](const QString& c) { return m_topClasses.contains(c); });
    const auto& classes = m_customers ? m_customerClasses : m_supplierClasses;
    QSet<QString> out;
    for (const QString& no : m_unitOrder) {
        if (!unitOfType(no)) continue;
        if (m_relatedOnly && !m_myUnits.contains(no)) continue;
        if (!anyTop && !checked.isEmpty() && !classes.value(no).intersects(checked)) continue;
        out.insert(no);
    }
    return out;
}

void TWSelCustomerForm::reloadUnits()
{
    const QSet<QString> visible = visibleUnits();
    m_shownUnits.clear();
    for (const QString& no : m_unitOrder)
        if (visible.contains(no) && (m_unitSearch.isEmpty() || m_unitNames.value(no).contains(m_unitSearch))) m_shownUnits << no;
    {
        const QSignalBlocker quiet(CustGrid);
        CustGrid->setRowCount(int(m_shownUnits.size()) + 1);
        setRow(CustGrid, 0, {QStringLiteral(" <全部>")}, QString());
        for (int i = 0; i < m_shownUnits.size(); ++i) setRow(CustGrid, i + 1, {m_unitNames.value(m_shownUnits[i])}, m_shownUnits[i]);
        m_unitRow = 0;
        CustGrid->setCurrentCell(0, 0);
    }
    UnitCount->setText(QString::number(m_shownUnits.size()) + QStringLiteral(" 个"));
    applyPersonFilter();
}

bool TWSelCustomerForm::passesFilter(const Person& p) const
{
    if (m_chosen.contains(p.CustManNo)) return false;
    if (m_unitRow > 0) {
        if (p.CustNo != m_shownUnits.value(m_unitRow - 1)) return false;
    } else if (!m_unitSearch.isEmpty() && !p.CustNm.contains(m_unitSearch)) {
        return false;
    }
    if (!m_personSearch.isEmpty() && !p.Name.contains(m_personSearch)) return false;
    if (!m_checkedRoles.isEmpty() && !m_checkedRoles.contains(p.CustManPartNo)) return false;
    return m_group.Matches(p.MobileNo);
}

void TWSelCustomerForm::applyPersonFilter()
{
    const QSet<QString> units = visibleUnits();
    const QSignalBlocker quiet(CallNoGrid);
    CallNoGrid->setSortingEnabled(false);
    CallNoGrid->setRowCount(0);
    // With no unit listed there is nobody to choose.
    if (!m_shownUnits.isEmpty())
        for (const Person& p : m_persons) {
            if (!units.contains(p.CustNo) || !passesFilter(p)) continue;
            const int row = CallNoGrid->rowCount();
            CallNoGrid->insertRow(row);
            setRow(CallNoGrid, row, {p.Name, p.MobileNo}, p.CustManNo);
        }
    CallNoGrid->setSortingEnabled(true);
    CallNoGrid->resizeColumnsToContents();
    PersonCount->setText(QString::number(CallNoGrid->rowCount()) + QStringLiteral(" 人"));
}

void TWSelCustomerForm::SetCustType(const QString& type)
{
    const bool customers = type != u"供应商";
    if (customers == m_customers) return;
    m_customers = customers;
    const QSignalBlocker a(CustTypeCustomer), b(CustTypeSupplier);
    CustTypeCustomer->setChecked(customers);
    CustTypeSupplier->setChecked(!customers);
    CustClsTree->setVisible(customers);
    SplClsTree->setVisible(!customers);
    const QString unit = customers ? QStringLiteral("客户") : QStringLiteral("供应商");
    CustGrid->setHorizontalHeaderLabels({unit});
    CallNoGrid->setHorizontalHeaderLabels({unit + QStringLiteral("人员"), QStringLiteral("手机号码")});
    findChild<QLabel*>(QStringLiteral("UnitSearchLabel"))->setText(unit + QStringLiteral("查询:"));
    findChild<QLabel*>(QStringLiteral("PersonSearchLabel"))->setText(unit + QStringLiteral("人员查询:"));
    m_unitSearch.clear();
    m_personSearch.clear();
    UnitSearch->clear();
    PersonSearch->clear();
    reloadUnits();
}

void TWSelCustomerForm::SetRelatedOnly(bool on)
{
    m_relatedOnly = on;
    CAUnitCheckBox->setChecked(on);
    Label7->setText(on ? QStringLiteral("与我关联的外部单位的外部人员") : QStringLiteral("全部外部人员"));
    m_unitSearch.clear();
    m_personSearch.clear();
    UnitSearch->clear();
    PersonSearch->clear();
    reloadUnits();
}

void TWSelCustomerForm::SetUnitSearch(const QString& text)
{
    m_unitSearch = text.trimmed();
    if (UnitSearch->text() != text) UnitSearch->setText(text);
    reloadUnits();
}

void TWSelCustomerForm::SetPersonSearch(const QString& text)
{
    m_personSearch = text.trimmed();
    if (PersonSearch->text() != text) PersonSearch->setText(text);
    applyPersonFilter();
}

void TWSelCustomerForm::SelectUnit(int row)
{
    if (row < 0 || row > m_shownUnits.size()) return;
    if (row != m_unitRow) {
        m_personSearch.clear();
        PersonSearch->clear();
    }
    m_unitRow = row;
    applyPersonFilter();
}

void TWSelCustomerForm::CheckClass(const QString& classNo, bool on)
{
    if (on) m_checkedClasses.insert(classNo);
    else m_checkedClasses.remove(classNo);
    reloadUnits();
}

void TWSelCustomerForm::CheckRole(const QString& roleNo, bool on)
{
    if (on) m_checkedRoles.insert(roleNo);
    else m_checkedRoles.remove(roleNo);
    applyPersonFilter();
}

void TWSelCustomerForm::SelectNumberGroup(int index)
{
    NoGroupBox->setCurrentIndex(index);
    const QString items = NoGroupBox->itemData(index).toString();
    m_group.SetFilter(index <= 0 || items == u"-1" ? QString() : items);
    applyPersonFilter();
}

QStringList TWSelCustomerForm::UnitNames() const
{
    QStringList out;
    for (const QString& no : m_shownUnits) out << m_unitNames.value(no);
    return out;
}

QStringList TWSelCustomerForm::CandidateNumbers() const
{
    QStringList out;
    for (int r = 0; r < CallNoGrid->rowCount(); ++r) out << CallNoGrid->item(r, 0)->data(Qt::UserRole).toString();
    return out;
}

QStringList TWSelCustomerForm::ChosenNumbers() const { return m_chosen; }

const TWSelCustomerForm::Person* TWSelCustomerForm::person(const QString& custManNo) const
{
    for (const Person& p : m_persons)
        if (p.CustManNo == custManNo) return &p;
    return nullptr;
}

bool TWSelCustomerForm::Add(const QString& custManNo)
{
    const Person* p = person(custManNo);
    if (!p || m_chosen.contains(custManNo)) return false;
    if (p->MobileNo.trimmed().isEmpty()) {
        MessageBox(this, QStringLiteral("没有手机号码！"), QStringLiteral("提示"), MB_ICONINFORMATION);
        return false;
    }
    if (!validMobile(p->MobileNo)) {
        MessageBox(this, QStringLiteral("错误的手机号码格式！"), QStringLiteral("提示"), MB_ICONINFORMATION);
        return false;
    }
    m_chosen << custManNo;
    fillChosen();
    applyPersonFilter();
    return true;
}

void TWSelCustomerForm::AddAll()
{
    for (const QString& no : CandidateNumbers()) {
        const Person* p = person(no);
        if (p && validMobile(p->MobileNo) && !m_chosen.contains(no)) m_chosen << no;
    }
    fillChosen();
    applyPersonFilter();
}

void TWSelCustomerForm::Remove(const QString& custManNo)
{
    m_chosen.removeAll(custManNo);
    fillChosen();
    applyPersonFilter();
}

void TWSelCustomerForm::RemoveAll()
{
    m_chosen.clear();
    fillChosen();
    applyPersonFilter();
}

void TWSelCustomerForm::fillChosen()
{
    MainGrid->setSortingEnabled(false);
    MainGrid->setRowCount(int(m_chosen.size()));
    for (int i = 0; i < m_chosen.size(); ++i) {
        const Person* p = person(m_chosen[i]);
        setRow(MainGrid, i, {p->Name, p->MobileNo, p->CustNm}, p->CustManNo);
    }
    MainGrid->setSortingEnabled(true);
    MainGrid->resizeColumnsToContents();
    ChosenCount->setText(QStringLiteral("已选外部人员: %1 人").arg(m_chosen.size()));
}

void TWSelCustomerForm::LoadSelection(const TInfoManList& receivers, bool load)
{
    SelectNumberGroup(0);
    m_chosen.clear();
    if (load)
        for (const TInfoMan& m : receivers)
            if (person(m.ManNo) && !m_chosen.contains(m.ManNo)) m_chosen << m.ManNo;
    fillChosen();
    applyPersonFilter();
}

void TWSelCustomerForm::Confirm()
{
    m_result.clear();
    for (const QString& no : m_chosen) {
        const Person* p = person(no);
        TInfoMan man;
        man.ManNo = p->CustManNo;
        man.ManNm = p->Name;
        man.MobileNo = p->MobileNo;
        man.ManType = int(PartyType::OutsidePerson);
        m_result.push_back(man);
    }
    setModalResult(mrOk);
}

} // namespace orvia::modules::messages
