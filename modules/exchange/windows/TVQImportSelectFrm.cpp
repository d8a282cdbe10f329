#include "modules/exchange/windows/TVQImportSelectFrm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvia::modules::exchange {

namespace {

const QDate NoDate(1900, 1, 1);
const QString Check = QStringLiteral("SelectMark");

QDateEdit* dateEdit(QWidget* parent, const char* name)
{
    auto* e = new QDateEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    e->setMinimumDate(NoDate);
    e->setSpecialValueText(QStringLiteral(" "));
    e->setCalendarPopup(true);
    e->setDate(NoDate);
    return e;
}

QDate dateOf(QWidget* w)
{
    auto* e = qobject_cast<QDateEdit*>(w);
    return e && e->date() != NoDate ? e->date() : QDate();
}

// The names of the entries chosen in a code-table combo, each one value.
QStringList chosenNames(TvqLookUpComboBox2* combo)
{
    QStringList keys = combo->ChosenKeys();
    if (keys.isEmpty() && !combo->Value().isEmpty()) keys << combo->Value();
    QStringList names;
    TDataSet* list = combo->GetLookupDataSet();
    for (const QString& key : keys)
        if (list && list->Locate(QStringLiteral("ID"), Variant(key)) && list->FindField(QStringLiteral("Name")))
            names << list->FieldByName(QStringLiteral("Name")).AsString().trimmed();
    return names;
}

} // namespace

TVQImportSelectFrm::TVQImportSelectFrm(const ImportSelectKind& kind, TvqDM* dm, QWidget* parent)
    : TvqRootForm(parent), m_kind(kind), m_dm(dm)
{
    setObjectName(QStringLiteral("VQImportSelectFrm"));
    setDataModule(dm);
    setCaption(QString::fromUtf8(kind.caption));
    resize(820, 520);
    auto* layout = new QVBoxLayout(this);
    auto* query = new QGridLayout;
    layout->addLayout(query);
    query->addWidget(new QLabel(QStringLiteral("服务器:"), this), 0, 0);
    cbServer = new QComboBox(this);
    cbServer->setObjectName(QStringLiteral("cbServer"));
    query->addWidget(cbServer, 0, 1);
    query->addWidget(new QLabel(QStringLiteral("数据库:"), this), 0, 2);
    cbDatabase = new QComboBox(this);
    cbDatabase->setObjectName(QStringLiteral("cbDatabase"));
    query->addWidget(cbDatabase, 0, 3);
    connect(cbServer, &QComboBox::currentIndexChanged, this, [this] { fillDatabases(); });

    switch (kind.conditions) {
    case ImportSelectKind::Goods:
        addCombo(query, "公司:", "QComNo", "TAF022", "ComNm");
        addCombo(query, "部门:", "QDeptNo", "TAF066", "DeptNm");
        addCombo(query, "业务员:", "QEmpNo", "TAF074", "EmpNm");
        addCombo(query, QString::fromLatin1(kind.party) == u"TAF071_2" ? "客户:" : "供应商:", "QCAUnitNo", kind.party, "CAUnitNm");
        addDates(query, "业务日期:", "QdtFrom", "QdtTo", "OperationDt", false);
        break;
    case ImportSelectKind::Cash: {
        addCombo(query, "公司:", "QComNo", "TAF022", "ComNm");
        const int row = query->rowCount();
        query->addWidget(new QLabel(QStringLiteral("单位类型:"), this), row, 0);
        m_partyType = new QComboBox(this);
        m_partyType->setObjectName(QStringLiteral("QSquareManTypeNo"));
        m_partyType->addItem(QStringLiteral("外部单位"), QStringLiteral("WLDW"));
        m_partyType->addItem(QStringLiteral("员工"), QStringLiteral("YG"));
        m_partyType->addItem(QStringLiteral("公司"), QStringLiteral("GS"));
        query->addWidget(m_partyType, row, 1);
        addCombo(query, "往来单位:", "QSquareManNo", "VAF120", "SquareManNm");
        if (auto* party = qobject_cast<TvqLookUpComboBox2*>(Control(QStringLiteral("QSquareManNo")))) {
            auto typeChanged = [this, party] {
                party->setFilter(QStringLiteral("SquareManTypeNo= '") + m_partyType->currentData().toString() + u'\'');
                party->setFiltered(true);
                party->SetValue(QString());
            };
            connect(m_partyType, &QComboBox::currentIndexChanged, this, typeChanged);
            typeChanged();
        }
        addDates(query, "日期:", "SquareStartDtFrom", "SquareStartDtTo", "SquareDt", false);
        addCombo(query, "业务部门:", "QDeptNo", "TAF066", "DeptNm");
        addCombo(query, "业务员:", "QEmpNo", "TAF074", "EmpNm");
        addText(query, "合同号:", "QContractNo", "ContractNo", "like");
        addCombo(query, "项目名称:", "QProjNo", "TAF081", "ProjNm");
        break;
    }
    case ImportSelectKind::Projects:
        addText(query, "项目名称:", "ProjName", "ProjName", "like");
        addDates(query, "开始日期:", "StartDtFrom", "StartDtTo", "StartDt", true);
        addDates(query, "结束日期:", "EndDtFrom", "EndDtTo", "EndDt", true);
        addCombo(query, "完结人:", "QEndManNo", "TAF074", "EndManNo");
        addCombo(query, "登记人:", "RegManNo", "TAF074", "RegManNo");
        addDates(query, "登记日期:", "RegTimeFrom", "RegTimeTo", "RegTime", true);
        break;
    case ImportSelectKind::Codes: {
        const QStringList columns = QString::fromLatin1(kind.codeColumns).split(u',');
        const bool dept = columns.value(0) == u"DeptNo";
        addText(query, dept ? "部门编码:" : "资金收付类型编码:", "edtNo", "", "=");
        addText(query, dept ? "部门名称:" : "资金收付类型名称:", "edtName", "", "like");
        addText(query, dept ? "部门简称:" : "资金收付类型简称:", "edtCode", "", "like");
        for (int i = 0; i < 3 && i < columns.size(); ++i) m_terms[size_t(i)].column = columns[i];
        break;
    }
    }
    ToolButtonQuery = new QPushButton(QStringLiteral("查询"), this);
    ToolButtonQuery->setObjectName(QStringLiteral("ToolButtonQuery"));
    query->addWidget(ToolButtonQuery, query->rowCount(), 3);
    connect(ToolButtonQuery, &QPushButton::clicked, this, [this] { Query(); });

    CheckAll = new QCheckBox(QStringLiteral("全选"), this);
    CheckAll->setObjectName(QStringLiteral("CheckAll"));
    layout->addWidget(CheckAll);
    connect(CheckAll, &QCheckBox::toggled, this, [this](bool on) { CheckAllRows(on); });
    gridResult = new TDBGrid(this);
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetReadOnly(true);
    layout->addWidget(gridResult, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("ButtomPanel"));
    buttons->addStretch(1);
    btnActionImport = new QPushButton(QStringLiteral("确定"), this);
    btnActionImport->setObjectName(QStringLiteral("btnActionImport"));
    btnActionCancel = new QPushButton(QStringLiteral("取消"), this);
    btnActionCancel->setObjectName(QStringLiteral("btnActionCancel"));
    buttons->addWidget(btnActionImport);
    buttons->addWidget(btnActionCancel);
    layout->addLayout(buttons);
    connect(btnActionImport, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(btnActionCancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    fillServers();
}

TVQImportSelectFrm::~TVQImportSelectFrm()
{
    // The choice watches the grid and its dataset: it goes first.
    m_select.reset();
}

QWidget* TVQImportSelectFrm::Control(const QString& name) const { return findChild<QWidget*>(name); }

void TVQImportSelectFrm::addCombo(QGridLayout* grid, const char* label, const char* name, const char* dispatch, const char* column)
{
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
    auto* combo = new TvqLookUpComboBox2(this);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setDispatchCode(QString::fromLatin1(dispatch));
    grid->addWidget(combo, row, 1, 1, 3);
    m_terms.push_back({combo, nullptr, QString::fromLatin1(column), QStringLiteral("in")});
}

void TVQImportSelectFrm::addDates(QGridLayout* grid, const char* label, const char* from, const char* to, const char* column, bool dayEnd)
{
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
    QDateEdit* a = dateEdit(this, from);
    QDateEdit* b = dateEdit(this, to);
    grid->addWidget(a, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("至"), this), row, 2);
    grid->addWidget(b, row, 3);
    m_terms.push_back({a, b, QString::fromLatin1(column), QStringLiteral("range"), dayEnd});
}

void TVQImportSelectFrm::addText(QGridLayout* grid, const char* label, const char* name, const char* column, const char* op)
{
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    grid->addWidget(edit, row, 1, 1, 3);
    m_terms.push_back({edit, nullptr, QString::fromLatin1(column), QString::fromLatin1(op)});
}

void TVQImportSelectFrm::fillServers()
{
    cbServer->clear();
    if (!m_dm) return;
    auto rows = bills::openRows(m_dm->DBConn, QStringLiteral("SELECT DISTINCT DataOriginServiceName FROM TAF340 WHERE StopUseState = 1 "
                                                             "ORDER BY DataOriginServiceName"));
    for (rows->First(); !rows->Eof(); rows->Next()) cbServer->addItem(rows->Fields(0).AsString().trimmed());
    SelectOrigin(GetKindOrigin(m_dm->DBConn, QString::fromLatin1(m_kind.kind)));
}

void TVQImportSelectFrm::fillDatabases()
{
    cbDatabase->clear();
    if (!m_dm) return;
    auto rows = bills::openRows(m_dm->DBConn,
                                QStringLiteral("SELECT DataOriginNo, DataOriginSuiteNmName FROM TAF340 WHERE StopUseState = 1 AND "
                                               "DataOriginServiceName = :Server ORDER BY DataOriginNo"),
                                {{QStringLiteral("Server"), cbServer->currentText()}});
    for (rows->First(); !rows->Eof(); rows->Next())
        cbDatabase->addItem(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
}

QString TVQImportSelectFrm::OriginNo() const { return cbDatabase->currentData().toString(); }

void TVQImportSelectFrm::SelectOrigin(const QString& originNo)
{
    if (originNo.isEmpty() || !m_dm) return;
    auto rows = bills::openRows(m_dm->DBConn, QStringLiteral("SELECT DataOriginServiceName FROM TAF340 WHERE DataOriginNo = :No"),
                                {{QStringLiteral("No"), originNo}});
    if (rows->IsEmpty()) return;
    cbServer->setCurrentText(rows->Fields(0).AsString().trimmed());
    fillDatabases();
    cbDatabase->setCurrentIndex(cbDatabase->findData(originNo));
}

bool TVQImportSelectFrm::BuildFilter(OutsideFilter& filter)
{
    if (m_kind.bankMark >= 0) filter.Equals(QStringLiteral("BankMark"), m_kind.bankMark);
    for (const Term& t : m_terms) {
        if (t.column.isEmpty()) continue;
        if (auto* combo = qobject_cast<TvqLookUpComboBox2*>(t.control)) {
            // Projects name their people by number; the others match by the chosen entries' names.
            const bool byKey = m_kind.conditions == ImportSelectKind::Projects;
            QStringList values = byKey ? combo->ChosenKeys() : chosenNames(combo);
            if (byKey && values.isEmpty() && !combo->Value().isEmpty()) values << combo->Value();
            if (!values.isEmpty()) filter.In(t.column, values);
        } else if (auto* edit = qobject_cast<QLineEdit*>(t.control)) {
            const QString typed = edit->text().trimmed();
            if (typed.isEmpty()) continue;
            if (t.op == u"like") {
                QString escaped = typed;
                escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
                filter.Compare(t.column, QStringLiteral("like"), Variant(QString(u'%' + escaped + u'%')));
            } else {
                filter.Equals(t.column, Variant(typed));
            }
        } else if (t.op == u"range") {
            const QDate from = dateOf(t.control), to = dateOf(t.second);
            if (from.isValid() && to.isValid() && from > to && t.dayEnd) {
                ShowMessage(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
                return false;
            }
            if (from.isValid()) filter.Compare(t.column, QStringLiteral(">="), Variant(from.toString(QStringLiteral("yyyy-MM-dd"))));
            if (to.isValid())
                filter.Compare(t.column, QStringLiteral("<="),
                               Variant(QString(to.toString(QStringLiteral("yyyy-MM-dd")) + (t.dayEnd ? QStringLiteral(" 23:59:59") : QString()))));
        }
    }
    return true;
}

QStringList TVQImportSelectFrm::mappedKeys(const QString& originNo) const
{
    const QString sql = m_kind.baseData
                            ? QStringLiteral("SELECT ThirdpartyNo FROM TAF341 WHERE BasedKind = :Kind AND DataOriginNo = :Origin")
                            : QStringLiteral("SELECT ExteriorBlNo FROM TBC040 WHERE BlKindNo = :Kind AND DataOriginNo = :Origin");
    auto rows = bills::openRows(m_dm->DBConn, sql,
                                {{QStringLiteral("Kind"), QString::fromLatin1(m_kind.kind)}, {QStringLiteral("Origin"), originNo}});
    QStringList out;
    for (rows->First(); !rows->Eof(); rows->Next()) out << rows->Fields(0).AsString().trimmed();
    return out;
}

bool TVQImportSelectFrm::Query()
{
    const QString origin = OriginNo();
    if (origin.isEmpty()) {
        ShowMessage(QStringLiteral("请选择数据来源！"));
        return false;
    }
    OutsideFilter filter;
    if (!BuildFilter(filter)) return false;
    const QString kind = QString::fromLatin1(m_kind.kind), view = QString::fromLatin1(m_kind.view);
    try {
        if (!HasOutsideView(m_dm->DBConn, origin, kind, view)) {
            ShowMessage(QStringLiteral("数据来源中没有视图“%1”，不能导入！").arg(view));
            return false;
        }
        std::unique_ptr<TADOStoredProc> rows = OpenOutsideRows(m_dm->DBConn, origin, kind, view, filter);
        // The rows taken over from this origin for this kind are not offered again.
        const QStringList mapped = mappedKeys(origin);
        m_select.reset();
        gridResult->SetDataSet(nullptr);
        ViewDataSet.Close();
        while (ViewDataSet.FieldCount() > 0) ViewDataSet.RemoveField(ViewDataSet.Fields(ViewDataSet.FieldCount() - 1));
        ViewDataSet.FieldDefs().Clear();
        for (int i = 0; i < rows->FieldCount(); ++i)
            ViewDataSet.CreateField(rows->Fields(i).FieldName(), rows->Fields(i).DataType(), rows->Fields(i).Size());
        ViewDataSet.CreateField(Check, ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
        ViewDataSet.CreateDataSet();
        const QString key = QString::fromLatin1(m_kind.keyField);
        for (rows->First(); !rows->Eof(); rows->Next()) {
            if (mapped.contains(rows->FieldByName(key).AsString().trimmed())) continue;
            ViewDataSet.Append();
            for (int i = 0; i < rows->FieldCount(); ++i) ViewDataSet.Fields(i).SetValue(rows->Fields(i).AsVariant());
            ViewDataSet.Post();
        }
        ViewDataSet.First();
        gridResult->SetDataSet(&ViewDataSet);
        const QStringList visible = QString::fromLatin1(m_kind.visibleFields).split(u',', Qt::SkipEmptyParts);
        if (!visible.isEmpty())
            for (int i = 0; i < ViewDataSet.FieldCount(); ++i) {
                TField& f = ViewDataSet.Fields(i);
                const bool shown = f.FieldName() == Check ||
                                   std::any_of(visible.begin(), visible.end(), [&](const QString& v) { return v.compare(f.FieldName(), Qt::CaseInsensitive) == 0; });
                f.SetVisible(shown);
            }
        m_select = std::make_unique<TGridSelect>(gridResult, Check, key);
        m_select->Checkable = true;
        return true;
    } catch (const std::exception& e) {
        ShowMessage(QString::fromUtf8(e.what()));
        return false;
    }
}

void TVQImportSelectFrm::CheckAllRows(bool on)
{
    if (!m_select) return;
    if (on) m_select->SelectAll();
    else m_select->UnselectAll();
}

QStringList TVQImportSelectFrm::GetSelectedKeys() const
{
    QStringList keys;
    if (m_select) m_select->GetSelectedList(keys);
    if (keys.isEmpty() && ViewDataSet.Active() && !ViewDataSet.IsEmpty())
        keys << ViewDataSet.FieldByName(QString::fromLatin1(m_kind.keyField)).AsString().trimmed();
    return keys;
}

bool TVQImportSelectFrm::Confirm()
{
    if (GetSelectedKeys().isEmpty()) return false;
    setModalResult(mrOk);
    return true;
}

} // namespace orvia::modules::exchange
