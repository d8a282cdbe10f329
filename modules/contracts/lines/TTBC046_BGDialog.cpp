#include "modules/contracts/lines/TTBC046_BGDialog.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <map>
#include <set>

namespace orvia::modules::contracts {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

Currency total(TDataSet& rows, const char* amount)
{
    Currency sum;
    TDataSet view;
    view.Clone(rows);
    for (view.First(); !view.Eof(); view.Next())
        if (const TField& f = view.FieldByName(field(amount)); !f.IsNull()) sum += f.AsCurrency();
    return sum;
}

// What the contract has received (a sales contract) or paid (the others): its sum may not go below it.
struct SettledView {
    const char *kind, *view, *column, *refusal;
};
constexpr SettledView Settled[] = {{"TBC046_3", "VBC046_6", "GathSum", "变更后，合同金额不能小于已收款金额"},
                                   {"TBC046_1", "VBC046_4", "PaySum", "变更后，合同金额不能小于已付款金额"},
                                   {"TBC046_2", "VBC046_5", "PaySum", "变更后，合同金额不能小于已付款金额"}};

} // namespace

TTBC046_BGDialog::TTBC046_BGDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TBC046_BGDialog"));
    OldLines.SetLockType(ltBatchOptimistic);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(new QLabel(QStringLiteral("原明细"), ClientArea()));
    m_oldSource = new TDataSource(this);
    m_oldSource->setDataSet(&OldLines);
    m_oldGrid = new TDBGrid(ClientArea());
    m_oldGrid->setObjectName(QStringLiteral("GridOld"));
    m_oldGrid->SetDataSource(m_oldSource);
    m_oldGrid->SetReadOnly(true);
    layout->addWidget(m_oldGrid);
    layout->addWidget(new QLabel(QStringLiteral("新明细"), ClientArea()));
    m_newSource = new TDataSource(this);
    m_newGrid = new TDBGrid(ClientArea());
    m_newGrid->setObjectName(QStringLiteral("GridNew"));
    m_newGrid->SetDataSource(m_newSource);
    layout->addWidget(m_newGrid);
    auto* reason = new QFormLayout;
    EditionExp = new QLineEdit(ClientArea());
    EditionExp->setObjectName(QStringLiteral("EditionExp"));
    reason->addRow(QStringLiteral("变更原因:"), EditionExp);
    layout->addLayout(reason);

    m_actions = new TActionList(this, QStringLiteral("ActionList"));
    ActDelete = AddActionButton(*m_actions, QStringLiteral("ActDelete"), QStringLiteral("删除"), QStringLiteral("删除"), [this] {
        if (m_new && m_new->Active() && !m_new->IsEmpty()) m_new->Delete();
    });
    ActAppend = AddActionButton(*m_actions, QStringLiteral("ActAppend"), QStringLiteral("新增"), QStringLiteral("新增"), [this] {
        if (m_new && m_new->Active()) m_new->Append();
    });
    ActPost = AddActionButton(*m_actions, QStringLiteral("ActPost"), QStringLiteral("确定"), QStringLiteral("确定"), [this] {
        if (m_new && (m_new->State() == dsEdit || m_new->State() == dsInsert)) m_new->Post();
        const QString refusal = CheckLines();
        if (!refusal.isEmpty()) {
            messageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return;
        }
        if (isModalRunning()) setModalResult(mrOk);
        hide();
    });
    resize(760, 520);
}

TTBC046_BGDialog::~TTBC046_BGDialog() = default;

const TTBC046_BGDialog::TLineKind& TTBC046_BGDialog::GoodsLines()
{
    static const TLineKind goods{QStringLiteral("VBC048"), QStringLiteral(" AND COALESCE(MaterialMark, 0) = 0"), "TxSum", "AddupTurnNum",
                                 [](TDataSet& rows) -> QString {
                                     const auto text = [&](const char* name) { return rows.FieldByName(field(name)).AsString().trimmed(); };
                                     if (text("PrdWithinNo").isEmpty() && text("PrdName").isEmpty())
                                         return QStringLiteral("商品编码和商品临时名称不能同时为空！");
                                     if (rows.FieldByName(field("Taxrate")).IsNull()) {
                                         rows.Edit();
                                         rows.FieldByName(field("Taxrate")).SetValue(Variant(0.0));
                                         rows.Post();
                                     }
                                     try {
                                         checks::CheckRequiredFields(rows, QStringLiteral("MainMeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum,Tax"));
                                     } catch (const Exception& e) {
                                         return e.message();
                                     }
                                     if (!(rows.FieldByName(field("Num")).AsCurrency() > Currency())) return QStringLiteral("商品数量必须大于0！");
                                     if (!(rows.FieldByName(field("Price")).AsCurrency() > Currency())) return QStringLiteral("商品单价必须大于0！");
                                     return {};
                                 }};
    return goods;
}

void TTBC046_BGDialog::Setup(const QString& caption, const QString& blKindNo, const QString& blNo, const QStringList& ids, TADODataSet& newLines,
                             const TLineKind& kind)
{
    setWindowTitle(caption);
    m_kind = blKindNo;
    m_no = blNo;
    m_lines = &kind;
    m_new = &newLines;
    m_newSource->setDataSet(m_new);
    OldLines.Close();
    if (!DataModule()) return;
    TSqlCondition c;
    c.sql(QStringLiteral("SELECT * FROM %1 WHERE BlKindNo = ").arg(kind.view)).value(Variant(blKindNo)).sql(QStringLiteral(" AND BlNo = ")).value(Variant(blNo));
    c.sql(kind.condition);
    if (!ids.isEmpty()) c.sql(QStringLiteral(" AND ID IN ")).valueList(ids);
    c.sql(QStringLiteral(" ORDER BY RowNo"));
    OpenSqlCondition(OldLines, DataModule()->DBConn, c);
    SetDisplayLabels(OldLines, kind.view);
}

QString TTBC046_BGDialog::GetReason() const { return EditionExp->text().trimmed(); }

QString TTBC046_BGDialog::CheckLines()
{
    if (!m_new || !m_new->Active()) return QStringLiteral("没有可变更的明细！");
    // What later bills took of each stored line, by its ID.
    std::map<qint64, double> taken;
    if (m_lines->taken) {
        TDataSet old;
        old.Clone(OldLines);
        for (old.First(); !old.Eof(); old.Next())
            taken[old.FieldByName(field("ID")).AsLargeInt()] = old.FieldByName(field(m_lines->taken)).Value().toDoubleOr(0.0);
    }
    TDataSet rows;
    rows.Clone(*m_new);
    std::set<qint64> kept;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const auto text = [&](const char* name) { return rows.FieldByName(field(name)).AsString().trimmed(); };
        if (const QString refusal = m_lines->check(rows); !refusal.isEmpty()) return refusal;
        const TField& id = rows.FieldByName(field("ID"));
        if (m_lines->taken && !id.IsNull()) {
            const double num = rows.FieldByName(field("Num")).Value().toDoubleOr(0.0);
            kept.insert(id.AsLargeInt());
            // Compared as stored, to the unit's own decimals: 0.4 delivered blocks 0.39 and allows 0.4.
            if (auto it = taken.find(id.AsLargeInt()); it != taken.end() && num + 1e-9 < it->second)
                return QStringLiteral("第%1行商品数量不能小于已执行数量！").arg(text("RowNo"));
        }
    }
    for (const auto& [id, num] : taken)
        if (num > 1e-9 && !kept.count(id)) return QStringLiteral("已执行的商品明细不能删除！");
    if (!m_lines->amount) return {};
    const Currency before = total(OldLines, m_lines->amount), after = total(*m_new, m_lines->amount);
    for (const SettledView& s : Settled) {
        if (m_kind != QLatin1String(s.kind) || !DataModule()) continue;
        auto row = bills::openRows(DataModule()->DBConn,
                                   QStringLiteral("SELECT ContractSum, %1 FROM %2 WHERE BlKindNo = :Kind AND BlNo = :No")
                                       .arg(QLatin1String(s.column), QLatin1String(s.view)),
                                   {{QStringLiteral("Kind"), Variant(m_kind)}, {QStringLiteral("No"), Variant(m_no)}});
        if (row->IsEmpty()) break;
        const Currency sum = row->Fields(0).IsNull() ? Currency() : row->Fields(0).AsCurrency();
        const Currency settled = row->Fields(1).IsNull() ? Currency() : row->Fields(1).AsCurrency();
        if (sum - before + after < settled) return QString::fromUtf8(s.refusal);
    }
    return {};
}

} // namespace orvia::modules::contracts
