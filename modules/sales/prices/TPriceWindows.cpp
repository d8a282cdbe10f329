#include "modules/sales/prices/TPriceWindows.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/sales/prices/PriceItems.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::sales {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

QString failureText(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace

QString PriceRowsText(TDataSet& rows, const QStringList& items, const QString& productField)
{
    QStringList lines;
    const int at = rows.RecNo();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        QStringList cells{rows.FieldByName(productField).AsString().trimmed()};
        for (const QString& item : items) {
            const TField* price = rows.FindField(item);
            cells << item + u'=' + (!price || price->IsNull() ? QString() : price->AsCurrency().rounded(2).toString());
        }
        lines << cells.join(u'\t');
    }
    if (at > 0) rows.SetRecNo(at);
    return lines.join(u'\n');
}

// ---- the product chooser

TTBB029_Select_3From::TTBB029_Select_3From(QWidget* parent, const QString& kind, const QStringList& otherIds)
    : TSimpleRelatFrom(parent), m_kind(kind), m_otherIds(otherIds)
{
    setObjectName(QStringLiteral("TBB029_Select_3From"));
    setWindowTitle(QStringLiteral("选择商品"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("过滤:"), this));
    FilterText = new QLineEdit(this);
    FilterText->setObjectName(QStringLiteral("FilterText"));
    row->addWidget(FilterText, 1);
    if (RelatTopPanel) {
        if (!RelatTopPanel->layout()) new QHBoxLayout(RelatTopPanel);
        if (auto* box = qobject_cast<QBoxLayout*>(RelatTopPanel->layout())) box->addLayout(row);
        RelatTopPanel->show();
    }
    connect(FilterText, &QLineEdit::textChanged, this, [this](const QString& text) { FilterCandidates(!text.trimmed().isEmpty()); });
}

QString TTBB029_Select_3From::GetSourceSQL()
{
    return QStringLiteral("SELECT P.PrdWithinNo, P.PrdCode, P.PrdNm, P.MainMeasUnitNo, P.Taxrate, P.PrdSpec, P.FactNo, C.NoPath, P.BrdClsNo, "
                          "P.PrdCatenaNo, ISNULL(P.HomemadeMark, 0) AS HomemadeMark FROM TAF068 P LEFT OUTER JOIN TAF075 B ON B.BrdClsNo = "
                          "P.BrdClsNo LEFT OUTER JOIN TAF067 C ON C.ClsNo = B.ClsNo WHERE P.StopUseState = 1");
}

QString TTBB029_Select_3From::othersOut() const
{
    if (m_otherIds.isEmpty()) return {};
    QStringList ids;
    for (const QString& id : m_otherIds) ids << QString::number(id.toLongLong());
    return QStringLiteral(" AND PrdWithinNo NOT IN (SELECT PrdNo FROM TBB030 WHERE ID IN (%1))").arg(ids.join(u','));
}

QString TTBB029_Select_3From::GetSelectedWhere()
{
    return QStringLiteral(" 1=1 AND PrdWithinNo IN (SELECT PrdNo FROM TBB030 WHERE PrcProjKindNo = %1)").arg(sql::quotedLiteral(m_kind)) + othersOut();
}

QString TTBB029_Select_3From::GetCandidateWhere()
{
    // Products no kind of the same depot holds (among the general kinds for a general one).
    const QString kind = sql::quotedLiteral(m_kind);
    QString c = QStringLiteral(
                    " 1=1 AND PrdWithinNo NOT IN (SELECT PrdNo FROM TBB030 WHERE PrcProjKindNo IN (SELECT PrcProjKindNo FROM TBB029 WHERE "
                    "COALESCE(PrcdiffCondGroup, '') = (SELECT COALESCE(PrcdiffCondGroup, '') FROM TBB029 WHERE PrcProjKindNo = %1)))")
                    .arg(kind);
    if (!AddedKeys.isEmpty()) c += QStringLiteral(" AND PrdWithinNo NOT IN (%1)").arg(AddedKeys.join(u','));
    return c + othersOut();
}

QString TTBB029_Select_3From::GetCandidateFilter()
{
    const QString text = FilterText ? FilterText->text().trimmed() : QString();
    if (text.isEmpty()) return {};
    const QString pattern = sql::quotedLiteral(u'*' + text + u'*');
    QStringList parts;
    for (const char* f : {"FactNo", "PrdWithinNo", "PrdCode", "PrdNm"}) parts << QStringLiteral("%1 LIKE %2").arg(QLatin1String(f), pattern);
    return parts.join(QStringLiteral(" OR "));
}

bool TTBB029_Select_3From::SaveRelation()
{
    if (AddedKeys.isEmpty() && RemovedKeys.isEmpty()) return true;
    try {
        WaitCursor wait;
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("SetKindProducts;1"),
                             {{QStringLiteral("@Kind"), Variant(m_kind)},
                              {QStringLiteral("@Added"), Variant(PlainKeys(AddedKeys).join(u','))},
                              {QStringLiteral("@Removed"), Variant(PlainKeys(RemovedKeys).join(u','))}});
    } catch (const std::exception& e) {
        MessageBox(this, failureText(e), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    MessageBox(this, GetPhrase(7000), GetPhrase(7008) + QStringLiteral("(7000)"), MB_OK | MB_ICONINFORMATION);
    return true;
}

void TTBB029_Select_3From::ActOkExecute()
{
    if (!SaveRelation()) return;
    SetEditMode(0);
    clearKeyLists();
    setModalResult(mrOk);
}

void TTBB029_Select_3From::ActCancelExecute()
{
    SetEditMode(0);
    clearKeyLists();
    setModalResult(mrCancel);
}

// ---- the price window

TTBB029_3ExForm::TTBB029_3ExForm(TADOConnection& connection, const QString& kind, const QStringList& ids, QWidget* parent)
    : TvqDialog(parent), m_connection(connection), m_kind(kind)
{
    setObjectName(QStringLiteral("TBB029_3ExForm"));
    setWindowTitle(QStringLiteral("设置商品价格"));
    resize(760, 420);
    auto* column = new QVBoxLayout(ClientArea());
    auto items = bills::openRows(connection, QStringLiteral("SELECT PrcProjList, PrcProjKindName FROM TBB029 WHERE PrcProjKindNo = :Kind"),
                                 {{QStringLiteral("Kind"), Variant(kind)}});
    m_items = items->Eof() ? QStringList() : PriceColumns(items->Fields(0).AsString());
    column->addWidget(new QLabel(QStringLiteral("价目种类:") + (items->Eof() ? QString() : items->Fields(1).AsString().trimmed()), ClientArea()));
    QStringList numbers;
    for (const QString& id : ids) {
        bool ok = false;
        const qlonglong n = id.trimmed().toLongLong(&ok);
        if (ok) numbers << QString::number(n);
    }
    dsTBB030.SetConnection(&connection);
    dsTBB030.SetLockType(ltBatchOptimistic);
    dsTBB030.SetCommandText(numbers.isEmpty() ? QStringLiteral("SELECT * FROM VBB030 WHERE 1 = 2")
                                              : QStringLiteral("SELECT * FROM VBB030 WHERE ID IN (%1) AND PrcProjKindNo = %2")
                                                    .arg(numbers.join(u','), sql::quotedLiteral(kind)));
    dsTBB030.Open();
    // The lowest price only; a window without rows has nothing to edit.
    for (int i = 0; i < dsTBB030.FieldCount(); ++i) {
        TField& f = dsTBB030.Fields(i);
        f.SetVisible(false);
        f.SetReadOnly(true);
    }
    for (const char* shown : {"PrdCode", "PrdNm", "PrdSpec", "FactNo"})
        if (TField* f = dsTBB030.FindField(QLatin1String(shown))) f->SetVisible(true);
    if (TField* lowest = dsTBB030.FindField(field("Prc1"))) {
        lowest->SetVisible(true);
        lowest->SetReadOnly(dsTBB030.IsEmpty());
        lowest->SetDisplayLabel(QStringLiteral("最低价"));
    }
    m_source = new TDataSource(this);
    m_source->setDataSet(&dsTBB030);
    gridTBB030 = new TDBGrid(ClientArea());
    gridTBB030->setObjectName(QStringLiteral("gridTBB030"));
    gridTBB030->SetDataSource(m_source);
    gridTBB030->SetReadOnly(dsTBB030.IsEmpty());
    column->addWidget(gridTBB030, 1);
    BitBtnOK = AddButton(QStringLiteral("BitBtnOK"), QStringLiteral("确定"));
    btnCancel()->setText(QStringLiteral("取消"));
    connect(BitBtnOK, &QPushButton::clicked, this, [this] {
        if (Post()) setModalResult(mrOk);
    });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

bool TTBB029_3ExForm::Post()
{
    if (dsTBB030.State() == dsEdit || dsTBB030.State() == dsInsert) dsTBB030.Post();
    if (dsTBB030.IsEmpty() || m_items.isEmpty()) return true;
    try {
        WaitCursor wait;
        bills::callProcedure(m_connection, QStringLiteral("SaveKindPrices;1"),
                             {{QStringLiteral("@Kind"), Variant(m_kind)}, {QStringLiteral("@Rows"), Variant(PriceRowsText(dsTBB030, m_items))}});
    } catch (const std::exception& e) {
        MessageBox(this, failureText(e), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

// ---- price item names and count

TTBB029_2Form::TTBB029_2Form(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TBB029_2Form"));
    setWindowTitle(QStringLiteral("价格项维护窗"));
    auto* form = new QFormLayout(ClientArea());
    const std::optional<int> count = PriceItemCount(GetSysCfgText(PriceCountKey, &connection));
    std::map<QString, QString> names;
    for (auto rows = bills::openRows(connection, QStringLiteral("SELECT PrcProjNo, PrcProjName FROM TBB028")); !rows->Eof(); rows->Next())
        names[rows->Fields(0).AsString().trimmed()] = rows->Fields(1).AsString().trimmed();
    for (int i = 0; i < MaxPriceItems; ++i) {
        Prc[i] = new QLineEdit(names[QStringLiteral("Prc%1").arg(i + 1)], ClientArea());
        Prc[i]->setObjectName(QStringLiteral("Prc%1").arg(i + 1));
        auto* label = new QLabel(QStringLiteral("价格%1名称:").arg(i + 1), ClientArea());
        form->addRow(label, Prc[i]);
        const bool hidden = count && i + 1 > std::min(*count, MaxPriceItems);
        label->setVisible(!hidden);
        Prc[i]->setVisible(!hidden);
    }
    QPushButton* save = AddButton(QStringLiteral("btnSaveData"), QStringLiteral("保存"));
    connect(save, &QPushButton::clicked, this, [this] {
        if (Save()) setModalResult(mrOk);
    });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

bool TTBB029_2Form::Save()
{
    try {
        TADOTransaction tx(m_connection);
        for (int i = 0; i < MaxPriceItems; ++i) {
            const QString typed = Prc[i]->text().trimmed();
            bills::execute(m_connection, QStringLiteral("UPDATE TBB028 SET PrcProjName = :Name WHERE PrcProjNo = :No"),
                           {{QStringLiteral("Name"), Variant(typed.isEmpty() ? QStringLiteral("价格%1").arg(i + 1) : typed)},
                            {QStringLiteral("No"), Variant(QStringLiteral("Prc%1").arg(i + 1))}});
        }
        tx.commit();
    } catch (const std::exception& e) {
        MessageBox(this, GetPhrase(1048) + u'\n' + failureText(e), GetPhrase(7008), MB_OK | MB_ICONERROR);
        return false;
    }
    MessageBox(this, GetPhrase(7000), GetPhrase(7008) + QStringLiteral("(7000)"), MB_OK | MB_ICONINFORMATION);
    return true;
}

TPriceCountDialog::TPriceCountDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("PriceNumDialog"));
    setWindowTitle(QStringLiteral("选择价格数量"));
    auto* form = new QFormLayout(ClientArea());
    PriceNum = new QLineEdit(GetSysCfgText(PriceCountKey).section(u',', 0, 0).trimmed(), ClientArea());
    PriceNum->setObjectName(QStringLiteral("PriceNum"));
    form->addRow(QStringLiteral("价格数量："), PriceNum);
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Save()) setModalResult(mrOk);
    });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

bool TPriceCountDialog::Save()
{
    int count = 0;
    if (const QString refusal = PriceCountRefusal(PriceNum->text(), count); !refusal.isEmpty()) {
        MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    SaveSysCfgText(PriceCountKey, PriceCountSetting(count), QStringLiteral("价格的数量"), 2);
    return true;
}

} // namespace orvia::modules::sales
