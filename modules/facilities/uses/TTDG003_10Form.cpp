#include "modules/facilities/uses/TTDG003_10Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TConditionRows.h"
#include "platform/core/Exceptions.h"
#include "modules/facilities/uses/TTDG007Form.h"
#include "modules/facilities/uses/TTDG007Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::facilities {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// ":K0, :K1, …" for the keys, bound in the same order.
QString keyList(const QStringList& keys, bills::SqlArgs& args)
{
    QStringList names;
    for (const QString& key : keys) {
        names << QStringLiteral(":K%1").arg(names.size());
        args.emplace_back(names.last().mid(1), Variant(key.trimmed()));
    }
    return names.join(u',');
}

QDate firstOfMonth(const QDate& day) { return QDate(day.year(), day.month(), 1); }

} // namespace

TTDG003_10Form::TTDG003_10Form(TvqDM& dm, QWidget* parent) : TvqDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("TTDG003_10Form"));
    setDataModule(&dm);
    setWindowTitle(QStringLiteral("设施使用登记"));
    LabelCaption()->setText(windowTitle());
    auto* column = new QVBoxLayout(ClientArea());
    auto* fields = new QWidget;
    new QFormLayout(fields);
    column->addWidget(fields);
    TConditionRows rows(*fields);
    m_billNo = rows.Edit("BlNo_3", "单据号:");
    m_billNo->setReadOnly(true);
    m_user = rows.Lookup("UsedManNo_3", "TAF074", "使用人:");
    m_number = rows.Lookup("UsedNoNo_3", "TDG005", "设施/使用号:");
    m_start = new TDateEdit;
    m_start->setObjectName(QStringLiteral("StartDt_3"));
    m_start->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    rows.Add(QStringLiteral("借出日期:"), m_start);
    m_end = new TDateEdit;
    m_end->setObjectName(QStringLiteral("EndDt_3"));
    m_end->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_end->clearDate();
    rows.Add(QStringLiteral("还入日期:"), m_end);
    m_memo = rows.Edit("Memo_3", "备 注:");
    m_memo->setMaxLength(250);
    // The numbers of a one-to-many registration or of a return.
    m_source = new TDataSource(this);
    m_source->setDataSet(&Rows);
    m_source->AutoEdit = false;
    m_grid = new TDBGrid;
    m_grid->setObjectName(QStringLiteral("GridOneToMul"));
    m_grid->SetDataSource(m_source);
    m_grid->SetReadOnly(true);
    m_grid->SetRowSelect(true);
    m_grid->setVisible(false);
    column->addWidget(m_grid, 1);
    m_post = AddButton(QStringLiteral("btnPost"), QStringLiteral("确定"));
    connect(m_post, &QPushButton::clicked, this, [this] {
        if (Post().isEmpty()) setModalResult(mrOk);
    });
    Rows.SetConnection(&dm.DBConn);
    resize(360, 480);
}

TTDG003_10Form::~TTDG003_10Form() { m_grid->SetDataSource(nullptr); }

TTDG007Form& TTDG003_10Form::bills()
{
    if (!m_bills) {
        // Made as the menu makes it: its object, the operator's rights on it.
        m_bills.reset(qobject_cast<TTDG007Form*>(CreateObjectForm(&TTDG007Form::staticMetaObject, TTDG007Rule::Kind(), ShowHidden)));
        if (!m_bills) throw EDatabaseError(QStringLiteral("没有设施使用登记单的权限！"));
        // Its lists open on no bill: the dialog appends one, or looks up the one it returns.
        m_bills->RunQuery(TSqlCondition().sql(QStringLiteral("1=0")), false, true);
    }
    return *m_bills;
}

QString TTDG003_10Form::refuse(const QString& text)
{
    MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return text;
}

void TTDG003_10Form::SetRegMode(int mode, const QString& action)
{
    m_mode = mode == OneToMul || mode == MulToMul ? mode : OneToOne;
    m_action = action.trimmed().toLower() == u"stop" ? QStringLiteral("stop") : QStringLiteral("new");
    const bool single = m_mode == OneToOne && m_action == u"new";
    m_number->setVisible(single);
    if (QWidget* label = qobject_cast<QFormLayout*>(m_number->parentWidget()->layout())->labelForField(m_number)) label->setVisible(single);
    m_grid->setVisible(!single);
    const QDate today = GetServerDateTime(&m_dm.DBConn).date();
    if (m_action == u"stop") {
        // The return: its day, the bill's numbers listed, nothing else to type.
        setWindowTitle(QStringLiteral("设施还入登记"));
        m_post->setText(QStringLiteral("还入"));
        m_user->setVisible(false);
        if (QWidget* label = qobject_cast<QFormLayout*>(m_user->parentWidget()->layout())->labelForField(m_user)) label->setVisible(false);
        m_start->setEnabled(false);
        m_memo->setReadOnly(true);
        m_end->setDate(today);
        resize(530, 400);
    } else {
        setWindowTitle(QStringLiteral("设施使用登记"));
        m_post->setText(QStringLiteral("确定"));
        m_start->setDate(firstOfMonth(today));
        TTDG007Form& form = bills();
        if (form.GetFormState() != FormStates::Append) form.Action(QStringLiteral("actAppend"))->Execute();
        m_billNo->setText(form.datasetMaster.FieldByName(field("BlNo")).AsString().trimmed());
        resize(m_mode == OneToOne ? 360 : 650, 480);
    }
    LabelCaption()->setText(windowTitle());
}

void TTDG003_10Form::PresetUseNumber(const QString& usedNoNo) { m_number->SetValue(usedNoNo.trimmed()); }

void TTDG003_10Form::openRows(const QString& sql, const QStringList& keys, const QString& bill)
{
    bills::SqlArgs args;
    if (!bill.isEmpty()) args.emplace_back(QStringLiteral("Bill"), Variant(bill));
    const QString list = keyList(keys, args);
    Rows.Close();
    Rows.SetCommandText(QString(sql).replace(QStringLiteral("%KEYS%"), list.isEmpty() ? QStringLiteral("NULL") : list));
    for (const auto& [name, value] : args) Rows.Parameters().ParamByName(name).SetValue(value);
    Rows.Open();
    SetDisplayLabels(Rows, field("VDG006"));
    for (int i = 0; i < Rows.FieldCount(); ++i) Rows.Fields(i).SetVisible(false);
    for (const char* shown : {"NamePath", "Name", "EmpNm", "GH", "StartDtTime"})
        if (TField* f = Rows.FindField(field(shown))) f->SetVisible(true);
    if (TField* day = Rows.FindField(field("StartDtTime"))) day->SetDisplayFormat(QStringLiteral("yyyy-mm-dd"));
    m_grid->Columns().RebuildFromFields(Rows);
}

bool TTDG003_10Form::LoadFreeUseNumbers(const QStringList& facilities)
{
    if (facilities.isEmpty()) return false;
    openRows(QStringLiteral("SELECT UsedNoNo, EstablishmentNo, EstablishmentKindNo, UsedNoName, EstablishmentName, NamePath, Name, IfStartUsedNo, "
                            "EmpNm, GH, StartDtTime FROM VDG006_ALL WHERE UsedStateNo = 0 AND StartState = 1 AND EstablishmentStartState = 1 AND "
                            "EstablishmentNo IN (%KEYS%) ORDER BY EstablishmentNo, ListSn, UsedNoNo"),
             facilities);
    return !Rows.IsEmpty();
}

bool TTDG003_10Form::LoadUsesToReturn(const QString& billNo, const QStringList& keys, int kind)
{
    m_returnBill = billNo.trimmed();
    // A number stopped while lent comes back too.
    openRows(QStringLiteral("SELECT UsedNoNo, EstablishmentNo, UsedNoName, EstablishmentName, NamePath, Name, IfStartUsedNo, EmpNm, GH, StartDtTime "
                            "FROM VDG006_ALL WHERE UsedStateNo = 1 AND BlNo = :Bill AND %1 IN (%KEYS%) ORDER BY EstablishmentNo, ListSn, UsedNoNo")
                 .arg(kind == 2 ? QStringLiteral("EstablishmentNo") : QStringLiteral("UsedNoNo")),
             keys, m_returnBill);
    m_returnNumbers.clear();
    m_billNo->setText(m_returnBill);
    for (Rows.First(); !Rows.Eof(); Rows.Next()) m_returnNumbers << Rows.FieldByName(field("UsedNoNo")).AsString().trimmed();
    Rows.First();
    if (!Rows.IsEmpty()) m_start->setDate(Rows.FieldByName(field("StartDtTime")).AsDateTime().date());
    return !m_returnNumbers.isEmpty();
}

QString TTDG003_10Form::Post() { return m_action == u"stop" ? postReturn() : postNew(); }

QString TTDG003_10Form::postNew()
{
    const QString user = m_user->Value().trimmed();
    QStringList numbers;
    if (m_mode == OneToOne) {
        if (user.isEmpty()) return refuse(QStringLiteral("请填选使用人！"));
        if (m_number->Value().trimmed().isEmpty()) return refuse(QStringLiteral("请填选使用号！"));
        numbers << m_number->Value().trimmed();
    } else {
        if (user.isEmpty()) return refuse(QStringLiteral("请填写使用人！"));
        for (Rows.First(); Rows.Active() && !Rows.Eof(); Rows.Next()) numbers << Rows.FieldByName(field("UsedNoNo")).AsString().trimmed();
        if (numbers.isEmpty()) return refuse(QStringLiteral("请填选设施！"));
    }
    if (m_start->isEmpty()) return refuse(QStringLiteral("请填选开始日期！"));
    if (!m_end->isEmpty() && m_end->date() < m_start->date()) return refuse(QStringLiteral("开始日期不能大于结束日期！"));
    TTDG007Form& form = bills();
    if (form.GetFormState() != FormStates::Append) form.Action(QStringLiteral("actAppend"))->Execute();
    // The rows of a refused attempt give way to those typed now.
    while (!form.datasetDetail.IsEmpty()) {
        form.datasetDetail.First();
        form.datasetDetail.Delete();
    }
    form.datasetMaster.Edit();
    form.datasetMaster.FieldByName(field("Memo")).SetValue(m_memo->text().trimmed().isEmpty() ? Variant::null() : Variant(m_memo->text().trimmed()));
    for (const QString& number : numbers) {
        form.datasetDetail.Append();
        form.datasetDetail.FieldByName(field("UsedManNo")).SetValue(Variant(user));
        form.datasetDetail.FieldByName(field("UsedNoNo")).SetValue(Variant(number));
        form.datasetDetail.FieldByName(field("StartDtTime")).SetValue(Variant(DateTime::fromQDate(m_start->date())));
        form.datasetDetail.FieldByName(field("EndDtTime")).SetValue(m_end->isEmpty() ? Variant::null() : Variant(DateTime::fromQDate(m_end->date())));
        form.datasetDetail.Post();
    }
    form.Action(QStringLiteral("actPost"))->Execute();
    // The form told the user what refused the save; the dialog keeps what he typed.
    if (form.GetFormState() != FormStates::Browse) return QStringLiteral("保存数据失败！");
    return {};
}

QString TTDG003_10Form::postReturn()
{
    if (m_end->isEmpty()) return refuse(QStringLiteral("请填选结束日期！"));
    if (m_returnNumbers.isEmpty()) return refuse(QStringLiteral("请选择要还入的设施使用号！"));
    TTDG007Form& form = bills();
    form.RunQuery(TSqlCondition().sql(QStringLiteral("BlNo = ")).value(Variant(m_returnBill)), false, true);
    return form.ReturnUses(m_returnNumbers, m_end->date());
}

} // namespace orvia::modules::facilities
